#pragma once

#include <QString>

namespace varnholt {

// The program's version, "1.9", as the build was configured with it (from debian/changelog).
QString programVersion();

} // namespace varnholt
