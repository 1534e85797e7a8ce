#pragma once

#include <QString>

namespace varnholt {

// A tooltip that shows text from outside (the client, its control channel, file names) as it
// is written. Qt guesses whether a tooltip is rich text, and a guessed document loads what
// its markup names (an image from /dev/zero or a FIFO holds the program); the text is given
// as rich text of our own instead, with its markup escaped.
QString plainToolTip(const QString &text);

} // namespace varnholt
