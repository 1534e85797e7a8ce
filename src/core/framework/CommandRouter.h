#pragma once

#include <QList>

#include <functional>

namespace varnholt {

class CommandTarget;

// Routes a command along a chain of targets (active view, its document, its child frame,
// the main frame, the application): the first target that binds the command answers it.
// A command that nobody answers is disabled.
class CommandRouter
{
public:
    using Chain = std::function<QList<CommandTarget *>()>;

    struct State
    {
        bool answered = false;
        bool enabled = false;
        bool checkable = false;
        bool checked = false;
    };

    explicit CommandRouter(Chain chain);

    State state(int command) const;
    // Runs the command if it is answered and enabled; returns whether it ran.
    bool route(int command) const;

private:
    Chain m_chain;
};

} // namespace varnholt
