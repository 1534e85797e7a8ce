#pragma once

#include <QProcessEnvironment>
#include <QStringList>

namespace varnholt {

// Which languages the user asked for, as gettext reads the environment: the locale of
// messages is the first set of LC_ALL, LC_MESSAGES and LANG; unless that is "C" or "POSIX",
// LANGUAGE (a list split at ':') comes before it. Each name is given as the translation files
// are named, "pt_BR" then "pt", without codeset or modifier; none for English or the C locale.
QStringList preferredLanguages(const QProcessEnvironment &environment);

} // namespace varnholt
