/*
 * Both queries walk the list that m_chain yields afresh on each call, so the answer follows the
 * chain as it is at that moment. state() tells what route() would do, so the two have to pick the
 * same target. Null entries are stepped over.
 */
#include "core/framework/CommandRouter.h"

#include "core/framework/CommandTarget.h"

namespace varnholt {

CommandRouter::CommandRouter(Chain chain)
    : m_chain(std::move(chain))
{
}

CommandRouter::State CommandRouter::state(int command) const
{
    for (const CommandTarget *target : m_chain()) {
        if (!target)
            continue;
        if (const auto *binding = target->binding(command)) {
            State result;
            result.answered = true;
            result.enabled = !binding->enabled || binding->enabled();
            result.checkable = static_cast<bool>(binding->checked);
            result.checked = result.checkable && binding->checked();
            return result;
        }
    }
    return {};
}

bool CommandRouter::route(int command) const
{
    for (CommandTarget *target : m_chain()) {
        if (!target)
            continue;
        if (const auto *binding = target->binding(command)) {
            // A disabled binding ends the walk: targets further along are not tried, even if
            // theirs is enabled.
            if (binding->enabled && !binding->enabled())
                return false;
            binding->run();
            return true;
        }
    }
    return false;
}

} // namespace varnholt
