/*
 * Keeps a target's commands in a map from number to functions, which CommandRouter looks up
 * through binding().
 */
#include "core/framework/CommandTarget.h"

namespace varnholt {

CommandTarget::~CommandTarget() = default;

const CommandTarget::Binding *CommandTarget::binding(int command) const
{
    const auto it = m_bindings.find(command);
    return it == m_bindings.end() ? nullptr : &it->second;
}

void CommandTarget::bindCommand(int command, std::function<void()> run, std::function<bool()> enabled,
                                std::function<bool()> checked)
{
    // Binding a number again replaces its earlier functions.
    m_bindings[command] = Binding{std::move(run), std::move(enabled), std::move(checked)};
}

} // namespace varnholt
