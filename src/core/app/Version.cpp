/*
 * Turns the build's VARNHOLT_VERSION macro, a string literal, into a QString.
 */
#include "core/app/Version.h"

namespace varnholt {

QString programVersion()
{
    return QStringLiteral(VARNHOLT_VERSION);
}

} // namespace varnholt
