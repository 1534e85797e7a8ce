#pragma once

#include <QByteArrayView>
#include <QString>

namespace varnholt::ChannelText {

// Text from the client's control channel (the server's words, addresses, reasons) as it is
// shown: UTF-8, without the controls that set the direction of the text around them
// (embeddings, overrides, isolates and marks), with which it could turn the rest of a line
// around.
QString shown(QByteArrayView bytes);

} // namespace varnholt::ChannelText
