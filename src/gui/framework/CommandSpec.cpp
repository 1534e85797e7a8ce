/*
 * Cuts a command's prompt at its line feeds: the first part is the status text, the second the
 * tool tip, and a missing part comes back empty.
 */
#include "gui/framework/CommandSpec.h"

namespace varnholt {

namespace {
QString promptPart(const CommandSpec &spec, int part)
{
    const QStringList parts = spec.prompt.split(QLatin1Char('\n'));
    return part < parts.size() ? parts.at(part) : QString();
}
} // namespace

QString statusText(const CommandSpec &spec)
{
    return promptPart(spec, 0);
}

QString toolTipText(const CommandSpec &spec)
{
    return promptPart(spec, 1);
}

} // namespace varnholt
