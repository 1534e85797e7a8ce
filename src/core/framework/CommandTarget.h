#pragma once

#include <functional>
#include <unordered_map>

namespace varnholt {

// Something that can answer commands: a view, a document, a frame or the application.
// A command is answered by the first target on the routing chain that binds it.
class CommandTarget
{
public:
    struct Binding
    {
        std::function<void()> run;
        std::function<bool()> enabled; // empty: always enabled
        std::function<bool()> checked; // empty: not checkable
    };

    CommandTarget() = default;
    virtual ~CommandTarget();
    CommandTarget(const CommandTarget &) = delete;
    CommandTarget &operator=(const CommandTarget &) = delete;

    const Binding *binding(int command) const;

protected:
    void bindCommand(int command, std::function<void()> run, std::function<bool()> enabled = {},
                     std::function<bool()> checked = {});

private:
    std::unordered_map<int, Binding> m_bindings;
};

} // namespace varnholt
