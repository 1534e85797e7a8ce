/*
 * Decodes the bytes as UTF-8 before dropping direction controls, since each is a single UTF-16
 * unit only then: "a", U+202E, "b" becomes "ab".
 */
#include "core/connection/ChannelText.h"

namespace varnholt::ChannelText {

namespace {

bool isDirectionControl(char16_t c)
{
    return c == u'\u061C' || c == u'\u200E' || c == u'\u200F' || (c >= u'\u202A' && c <= u'\u202E')
           || (c >= u'\u2066' && c <= u'\u2069');
}

} // namespace

QString shown(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.removeIf([](QChar c) { return isDirectionControl(c.unicode()); });
    return text;
}

} // namespace varnholt::ChannelText
