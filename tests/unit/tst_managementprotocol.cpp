/*
 * Checks the two stages that turn a client's management output into messages: LineSplitter cuts
 * arriving chunks into lines, and parse() turns one line into a Message. The parse rows pair a
 * line with the full Message expected, built by small helpers, and cover well-formed lines as well
 * as malformed ones, which must come out as Kind::Unknown. The split tests feed chunks to a single
 * splitter in order, because it carries an unfinished line from one chunk to the next. They
 * require the same lines wherever the chunks end, a password prompt reported without waiting for a
 * line end, and overlong lines dropped without harm to their neighbours.
 */
#include "core/connection/ManagementProtocol.h"

#include <QTest>

using namespace varnholt;
using ManagementProtocol::Kind;
using ManagementProtocol::LineSplitter;
using ManagementProtocol::Message;

namespace {

// Fields not set here keep the defaults of Message. As parse() compares them all, a row built with
// this also demands that the parser leaves the time, addresses and counts alone.
Message message(Kind kind, const QByteArray &text)
{
    Message result;
    result.kind = kind;
    result.text = text;
    return result;
}

// A state line's message; text is what follows ">STATE:".
Message state(const QByteArray &text, qint64 time, const QByteArray &name, const QByteArray &description = {},
              const QByteArray &tunnel = {}, const QByteArray &server = {}, const QByteArray &port = {},
              const QByteArray &tunnelV6 = {})
{
    // A state message keeps its raw text beside the fields taken from it, so a row has to give
    // both.
    Message result = message(Kind::State, text);
    result.time = time;
    result.stateName = name;
    result.description = description;
    result.tunnelAddress = tunnel;
    result.serverAddress = server;
    result.serverPort = port;
    result.tunnelAddressV6 = tunnelV6;
    return result;
}

Message byteCount(const QByteArray &text, quint64 in, quint64 out)
{
    Message result = message(Kind::ByteCount, text);
    result.bytesIn = in;
    result.bytesOut = out;
    return result;
}

// Bytes that may hold NUL.
template <qsizetype N>
QByteArray raw(const char (&bytes)[N])
{
    // N includes the NUL that ends the literal, hence N - 1. Passing the length keeps NUL bytes
    // inside the text, where a constructor that looks for the end would stop at the first one.
    return QByteArray(bytes, N - 1);
}

// One splitter takes all the chunks, so a line begun in one can end in a later one. Whatever is
// still unfinished after the last chunk is not in the result.
QList<QByteArray> splitAll(const QList<QByteArray> &chunks)
{
    LineSplitter splitter;
    QList<QByteArray> lines;
    for (const QByteArray &chunk : chunks)
        lines += splitter.append(chunk);
    return lines;
}

// What a client says from the greeting to a connection, with a refused question of the
// channel's own at the end, as it arrives: CR LF after every line but the prompt.
const QByteArray kTranscript =
    ">INFO:OpenVPN Management Interface Version 5 -- type 'help' for more info\r\n"
    ">HOLD:Waiting for hold release:0\r\n"
    "SUCCESS: auth-retry=none\r\n"
    "SUCCESS: real-time state notification set to ON\r\n"
    "SUCCESS: bytecount interval changed\r\n"
    "SUCCESS: hold flag set to OFF\r\n"
    "SUCCESS: hold release succeeded\r\n"
    ">STATE:1797358930,WAIT,,,,,,\r\n"
    ">STATE:1797358931,ASSIGN_IP,,10.8.0.2,,,,\r\n"
    ">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,11940,,\r\n"
    ">BYTECOUNT:1410,1364\r\n"
    "\r\n"
    "ENTER PASSWORD:";

// The line ends are gone, but the empty line before the prompt stays as an entry of its own. The
// prompt is reported too, although nothing ends it.
const QList<QByteArray> kTranscriptLines{
    ">INFO:OpenVPN Management Interface Version 5 -- type 'help' for more info",
    ">HOLD:Waiting for hold release:0",
    "SUCCESS: auth-retry=none",
    "SUCCESS: real-time state notification set to ON",
    "SUCCESS: bytecount interval changed",
    "SUCCESS: hold flag set to OFF",
    "SUCCESS: hold release succeeded",
    ">STATE:1797358930,WAIT,,,,,,",
    ">STATE:1797358931,ASSIGN_IP,,10.8.0.2,,,,",
    ">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,11940,,",
    ">BYTECOUNT:1410,1364",
    "",
    "ENTER PASSWORD:",
};

} // namespace

class TestManagementProtocol final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void split_data();
    void split();
    void splitAtEveryPosition();
    void longLine_data();
    void longLine();
};

// The expected text shows how far parsing got. For a known type it is what follows the first
// colon, even when the fields are bad and the kind is Unknown: ">STATE:,CONNECTED" leaves
// ",CONNECTED". When no type is recognized it is the whole line, as with ">INFO".
void TestManagementProtocol::parse_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<Message>("expected");

    // What real clients send.
    QTest::newRow("greeting") << QByteArray(">INFO:OpenVPN Management Interface Version 5 -- type 'help' for more info")
                              << message(Kind::Info, "OpenVPN Management Interface Version 5 -- type 'help' for more info");
    QTest::newRow("hold") << QByteArray(">HOLD:Waiting for hold release:0")
                          << message(Kind::Hold, "Waiting for hold release:0");
    QTest::newRow("state without details") << QByteArray(">STATE:1797358931,ASSIGN_IP,,,,,,")
                                           << state("1797358931,ASSIGN_IP,,,,,,", 1797358931, "ASSIGN_IP");
    // Five fields instead of eight. The missing server address and port must read as empty and not
    // make the line malformed.
    QTest::newRow("state of an older client, fewer fields")
        << QByteArray(">STATE:1797358929,CONNECTING,,,") << state("1797358929,CONNECTING,,,", 1797358929, "CONNECTING");
    QTest::newRow("connected") << QByteArray(">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,11940,,")
                               << state("1797358932,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,11940,,", 1797358932,
                                        "CONNECTED", "SUCCESS", "10.8.0.2", "127.0.0.1", "11940");
    QTest::newRow("connected with local address and IPv6")
        << QByteArray(">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,198.51.100.7,1194,192.0.2.10,51234,fd00::1000")
        << state("1797358932,CONNECTED,SUCCESS,10.8.0.2,198.51.100.7,1194,192.0.2.10,51234,fd00::1000", 1797358932,
                 "CONNECTED", "SUCCESS", "10.8.0.2", "198.51.100.7", "1194", "fd00::1000");
    QTest::newRow("reconnecting") << QByteArray(">STATE:1797358990,RECONNECTING,ping-restart,,,,,")
                                  << state("1797358990,RECONNECTING,ping-restart,,,,,", 1797358990, "RECONNECTING",
                                           "ping-restart");
    // The name is the three bytes ff, fe and 00. It is passed on as it came, so code that uses the
    // name must cope with unknown and unprintable ones.
    QTest::newRow("state name the program does not know")
        << raw(">STATE:1797358931,\xff\xfe\x00,,")
        << state(raw("1797358931,\xff\xfe\x00,,"), 1797358931, raw("\xff\xfe\x00"));
    QTest::newRow("byte count") << QByteArray(">BYTECOUNT:1410,1364") << byteCount("1410,1364", 1410, 1364);
    // This is 2^64 - 1, the most a quint64 holds. The "byte count too large" row is one higher and
    // must be refused, not wrapped round to 0.
    QTest::newRow("largest byte count") << QByteArray(">BYTECOUNT:18446744073709551615,0")
                                        << byteCount("18446744073709551615,0", 18446744073709551615ULL, 0);
    QTest::newRow("answer") << QByteArray("SUCCESS: auth-retry=nointeract")
                            << message(Kind::Success, "auth-retry=nointeract");
    // Blanks on both sides of an answer's text are removed, so it can be compared without regard
    // to spacing.
    QTest::newRow("answer with blanks around") << QByteArray("SUCCESS:  hold release succeeded ")
                                               << message(Kind::Success, "hold release succeeded");
    QTest::newRow("error") << QByteArray("ERROR: unknown command, enter 'help' for more options")
                           << message(Kind::Error, "unknown command, enter 'help' for more options");
    QTest::newRow("password needed") << QByteArray(">PASSWORD:Need 'Auth' username/password")
                                     << message(Kind::Password, "Need 'Auth' username/password");
    // The same kind as a request for a password; only the text tells a refusal from a question.
    QTest::newRow("password refused") << QByteArray(">PASSWORD:Verification Failed: 'Auth'")
                                      << message(Kind::Password, "Verification Failed: 'Auth'");
    QTest::newRow("fatal") << QByteArray(">FATAL:Cannot open TUN/TAP dev /dev/net/tun: No such file or directory (errno=2)")
                           << message(Kind::Fatal, "Cannot open TUN/TAP dev /dev/net/tun: No such file or directory (errno=2)");
    QTest::newRow("challenge") << QByteArray(">INFOMSG:CR_TEXT:R,E:Enter the code from your phone")
                               << message(Kind::InfoMessage, "CR_TEXT:R,E:Enter the code from your phone");
    // Only the first colon ends the type. The colons after OPEN_URL and https belong to the text
    // and must survive.
    QTest::newRow("web sign-in") << QByteArray(">INFOMSG:OPEN_URL:https://sso.example.com/auth?session=4f2a")
                                 << message(Kind::InfoMessage, "OPEN_URL:https://sso.example.com/auth?session=4f2a");
    QTest::newRow("need ok")
        << QByteArray(">NEED-OK:Need 'token-insertion-request' confirmation MSG:Please insert your cryptographic token")
        << message(Kind::NeedOk, "Need 'token-insertion-request' confirmation MSG:Please insert your cryptographic token");
    QTest::newRow("need string") << QByteArray(">NEED-STR:Need 'name' input MSG:Please specify your name")
                                 << message(Kind::NeedString, "Need 'name' input MSG:Please specify your name");
    QTest::newRow("remote") << QByteArray(">REMOTE:vpn.example.com,1194,udp")
                            << message(Kind::Remote, "vpn.example.com,1194,udp");
    QTest::newRow("proxy") << QByteArray(">PROXY:1,UDP,vpn.example.com") << message(Kind::Proxy, "1,UDP,vpn.example.com");
    QTest::newRow("signature") << QByteArray(">PK_SIGN:dGhpcyBpcyBhIGRpZ2VzdA==,RSA_PKCS1_PADDING")
                               << message(Kind::Signature, "dGhpcyBpcyBhIGRpZ2VzdA==,RSA_PKCS1_PADDING");
    // Both signature requests give the same kind. The newer form keeps the padding name after the
    // comma in its text, the older one has none.
    QTest::newRow("signature of an older client") << QByteArray(">RSA_SIGN:dGhpcyBpcyBhIGRpZ2VzdA==")
                                                  << message(Kind::Signature, "dGhpcyBpcyBhIGRpZ2VzdA==");
    QTest::newRow("certificate") << QByteArray(">NEED-CERTIFICATE:macosx-keychain:subject:o=OpenVPN-TEST")
                                 << message(Kind::NeedCertificate, "macosx-keychain:subject:o=OpenVPN-TEST");
    // Log and echo lines share one general kind. Their fields are not taken apart, so the time at
    // the front stays in the text and the time field keeps its default.
    QTest::newRow("log line") << QByteArray(">LOG:1797358932,I,Initialization Sequence Completed")
                              << message(Kind::Notice, "1797358932,I,Initialization Sequence Completed");
    QTest::newRow("echo") << QByteArray(">ECHO:1797358932,forget-passwords")
                          << message(Kind::Notice, "1797358932,forget-passwords");
    // A server's count per client is not the client's own count.
    QTest::newRow("server's byte count") << QByteArray(">BYTECOUNT_CLI:5,1410,1364") << message(Kind::Notice, "5,1410,1364");
    // The prompt carries no text, and it has to match to the last byte: one more blank makes it
    // Unknown, as a later row shows.
    QTest::newRow("password prompt") << QByteArray("ENTER PASSWORD:") << message(Kind::EnterPassword, {});
    QTest::newRow("end of a multi-line answer") << QByteArray("END") << message(Kind::Unknown, "END");
    QTest::newRow("binary password text") << raw(">PASSWORD:\x00\x80Need")
                                          << message(Kind::Password, raw("\x00\x80Need"));

    // Malformed lines: nothing is made up from them.
    QTest::newRow("empty") << QByteArray() << message(Kind::Unknown, {});
    // A state needs at least a valid time and a name that is not empty. The rows from here to the
    // oversized time break one of these each.
    QTest::newRow("state without fields") << QByteArray(">STATE:") << message(Kind::Unknown, {});
    QTest::newRow("state without name") << QByteArray(">STATE:1797358931") << message(Kind::Unknown, "1797358931");
    QTest::newRow("state with empty name") << QByteArray(">STATE:1797358931,,x") << message(Kind::Unknown, "1797358931,,x");
    QTest::newRow("state with bad time") << QByteArray(">STATE:17973589x1,CONNECTED,SUCCESS")
                                         << message(Kind::Unknown, "17973589x1,CONNECTED,SUCCESS");
    QTest::newRow("state without time") << QByteArray(">STATE:,CONNECTED") << message(Kind::Unknown, ",CONNECTED");
    // One more than 9223372036854775807, the largest qint64.
    QTest::newRow("state with time too large") << QByteArray(">STATE:9223372036854775808,CONNECTED")
                                               << message(Kind::Unknown, "9223372036854775808,CONNECTED");
    // A byte count is exactly two unsigned decimal numbers. One field, three fields, empty fields,
    // a sign or a hexadecimal number make the line Unknown, and both counts keep their defaults.
    QTest::newRow("byte count with one field") << QByteArray(">BYTECOUNT:1410") << message(Kind::Unknown, "1410");
    QTest::newRow("byte count with three fields") << QByteArray(">BYTECOUNT:1410,1364,5")
                                                  << message(Kind::Unknown, "1410,1364,5");
    QTest::newRow("byte count with empty fields") << QByteArray(">BYTECOUNT:,") << message(Kind::Unknown, ",");
    QTest::newRow("negative byte count") << QByteArray(">BYTECOUNT:-1,1364") << message(Kind::Unknown, "-1,1364");
    QTest::newRow("byte count not a number") << QByteArray(">BYTECOUNT:1410,0x10") << message(Kind::Unknown, "1410,0x10");
    QTest::newRow("byte count too large") << QByteArray(">BYTECOUNT:18446744073709551616,0")
                                          << message(Kind::Unknown, "18446744073709551616,0");
    QTest::newRow("type without colon") << QByteArray(">INFO") << message(Kind::Unknown, ">INFO");
    QTest::newRow("marker alone") << QByteArray(">") << message(Kind::Unknown, ">");
    QTest::newRow("colon without type") << QByteArray(">:text") << message(Kind::Unknown, ">:text");
    // Without the leading marker a real-time type means nothing, just as ">" alone or with no type
    // does.
    QTest::newRow("real-time type without marker") << QByteArray("STATE:1797358932,CONNECTED")
                                                   << message(Kind::Unknown, "STATE:1797358932,CONNECTED");
    // The line is not trimmed before its first byte is looked at, and the words are matched with
    // their case.
    QTest::newRow("blank before marker") << QByteArray(" >FATAL:x") << message(Kind::Unknown, " >FATAL:x");
    QTest::newRow("answer in lower case") << QByteArray("success: x") << message(Kind::Unknown, "success: x");
    QTest::newRow("answer without colon") << QByteArray("SUCCESS") << message(Kind::Unknown, "SUCCESS");
    QTest::newRow("prompt with more after it") << QByteArray("ENTER PASSWORD: ") << message(Kind::Unknown, "ENTER PASSWORD: ");
    // The marker counts only as the first byte, so a ">STATE:" further in is plain data.
    QTest::newRow("binary bytes") << raw("\xff\x00>STATE:\x01") << message(Kind::Unknown, raw("\xff\x00>STATE:\x01"));
}

void TestManagementProtocol::parse()
{
    QFETCH(QByteArray, line);
    QFETCH(Message, expected);

    const Message parsed = ManagementProtocol::parse(line);
    // Comparing field by field makes a failure name the field that differs. It also catches values
    // left over from a refused line, such as a time set before the name turned out to be empty.
    QCOMPARE(parsed.kind, expected.kind);
    QCOMPARE(parsed.text, expected.text);
    QCOMPARE(parsed.time, expected.time);
    QCOMPARE(parsed.stateName, expected.stateName);
    QCOMPARE(parsed.description, expected.description);
    QCOMPARE(parsed.tunnelAddress, expected.tunnelAddress);
    QCOMPARE(parsed.serverAddress, expected.serverAddress);
    QCOMPARE(parsed.serverPort, expected.serverPort);
    QCOMPARE(parsed.tunnelAddressV6, expected.tunnelAddressV6);
    QCOMPARE(parsed.bytesIn, expected.bytesIn);
    QCOMPARE(parsed.bytesOut, expected.bytesOut);
}

void TestManagementProtocol::split_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("lines");

    using Lines = QList<QByteArray>;
    QTest::newRow("line feeds") << Lines{"a\nb\n"} << Lines{"a", "b"};
    QTest::newRow("CR LF") << Lines{">INFO:x\r\n>HOLD:y\r\n"} << Lines{">INFO:x", ">HOLD:y"};
    // A CR at the end of a chunk may be half of a line end, so what to do with it is known only
    // when the next byte arrives.
    QTest::newRow("CR LF across chunks") << Lines{">INFO:x\r", "\n>HOLD:y\r", "\n"} << Lines{">INFO:x", ">HOLD:y"};
    QTest::newRow("CR inside a line kept") << Lines{"a\rb\r\n"} << Lines{"a\rb"};
    // Of two CRs before the line feed, just the last belongs to the line end; the other is
    // content.
    QTest::newRow("only one CR taken") << Lines{"a\r\r\n"} << Lines{"a\r"};
    QTest::newRow("empty lines") << Lines{"\n\r\n"} << Lines{"", ""};
    QTest::newRow("unfinished line held back") << Lines{"a\nb"} << Lines{"a"};
    // The "b" waits in the splitter, the empty chunk changes nothing, and "c" with its line feed
    // completes "bc".
    QTest::newRow("unfinished line finished later") << Lines{"a\nb", "", "c\n"} << Lines{"a", "bc"};
    QTest::newRow("NUL bytes kept") << Lines{raw("a\0b\n")} << Lines{raw("a\0b")};
    // The client waits for the password after this prompt and sends no line end. Holding the text
    // back like any other unfinished line would leave both sides waiting.
    QTest::newRow("prompt without newline") << Lines{"ENTER PASSWORD:"} << Lines{"ENTER PASSWORD:"};
    QTest::newRow("prompt in pieces") << Lines{"ENTER PASS", "WORD", ":"} << Lines{"ENTER PASSWORD:"};
    QTest::newRow("prompt after a line") << Lines{"SUCCESS: x\r\nENTER PASSWORD:"} << Lines{"SUCCESS: x", "ENTER PASSWORD:"};
    QTest::newRow("prompt, then the answer's line") << Lines{"ENTER PASSWORD:", "SUCCESS: password is correct\r\n"}
                                                    << Lines{"ENTER PASSWORD:", "SUCCESS: password is correct"};
    // Where the chunks end must not change what a line is.
    QTest::newRow("prompt and the answer's line in one chunk") << Lines{"ENTER PASSWORD:SUCCESS: password is correct\r\n"}
                                                               << Lines{"ENTER PASSWORD:", "SUCCESS: password is correct"};
    // The prompt counts only at the start of a line. Here it follows "x ", so this is an ordinary
    // unfinished line and nothing comes out until the line feed in the next row.
    QTest::newRow("prompt text inside a line") << Lines{"x ENTER PASSWORD:"} << Lines{};
    QTest::newRow("prompt text inside a finished line") << Lines{"x ENTER PASSWORD:", "\n"} << Lines{"x ENTER PASSWORD:"};
    // The first 14 bytes agree with the prompt and the fifteenth is "S" instead of a colon, so the
    // splitter must not decide early.
    QTest::newRow("not quite the prompt") << Lines{"ENTER PASSWORDS\n"} << Lines{"ENTER PASSWORDS"};
    // After a prompt a new line begins at once, so the second prompt again stands at a line start.
    QTest::newRow("prompt twice") << Lines{"ENTER PASSWORD:ENTER PASSWORD:"} << Lines{"ENTER PASSWORD:", "ENTER PASSWORD:"};
}

void TestManagementProtocol::split()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, lines);

    QCOMPARE(splitAll(chunks), lines);
}

void TestManagementProtocol::splitAtEveryPosition()
{
    // Starts with the transcript in one chunk, then goes to the other extreme of one byte per
    // chunk, before trying the cuts in between.
    QCOMPARE(splitAll({kTranscript}), kTranscriptLines);

    QList<QByteArray> bytes;
    for (const char c : kTranscript)
        bytes.append(QByteArray(1, c));
    QCOMPARE(splitAll(bytes), kTranscriptLines);

    const qsizetype size = kTranscript.size();
    for (qsizetype first = 0; first <= size; ++first) {
        // Two cuts give three chunks, for every pair with first <= second: a text of 3 bytes would
        // have 10 such pairs. Equal cuts, and cuts at either end, produce empty chunks, which must
        // change nothing.
        for (qsizetype second = first; second <= size; ++second) {
            const QList<QByteArray> chunks{kTranscript.first(first), kTranscript.sliced(first, second - first),
                                           kTranscript.sliced(second)};
            // A plain comparison with QFAIL puts the two cut positions in the message; QCOMPARE
            // would show only that the lists differ.
            if (splitAll(chunks) != kTranscriptLines)
                QFAIL(qPrintable(QStringLiteral("different lines for chunks cut at %1 and %2").arg(first).arg(second)));
        }
    }
}

void TestManagementProtocol::longLine_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<qsizetype>("chunkSize");
    QTest::addColumn<bool>("kept");

    // The cap applies to the line without its end. A line of exactly this length followed by CR LF
    // is kept, even when the CR arrives alone and the splitter briefly holds one byte more.
    const qsizetype cap = LineSplitter::kMaxLineBytes;
    // Large enough to pass the whole input as one chunk: the longest is 3 * cap + 79 bytes with
    // the lines around it, which fits for a cap of 79 or more.
    const qsizetype whole = 4 * cap;
    QTest::newRow("at the cap") << cap << QByteArray("\n") << whole << true;
    QTest::newRow("at the cap, CR LF") << cap << QByteArray("\r\n") << whole << true;
    // The cast matters, because Qt Test checks a value's type against its column and a bare 1000
    // would be an int.
    QTest::newRow("at the cap, in chunks") << cap << QByteArray("\r\n") << qsizetype(1000) << true;
    QTest::newRow("at the cap, byte by byte") << cap << QByteArray("\r\n") << qsizetype(1) << true;
    QTest::newRow("over the cap") << cap + 1 << QByteArray("\n") << whole << false;
    QTest::newRow("over the cap, CR LF") << cap + 1 << QByteArray("\r\n") << whole << false;
    QTest::newRow("over the cap, in chunks") << cap + 1 << QByteArray("\r\n") << qsizetype(1000) << false;
    QTest::newRow("over the cap, byte by byte") << cap + 1 << QByteArray("\r\n") << qsizetype(1) << false;
    // Dropped whole, not cut into lines of the cap.
    QTest::newRow("several times the cap") << 3 * cap + 7 << QByteArray("\n") << whole << false;
    // The line runs over many chunks after it has passed the cap, so the splitter has to remember
    // that it is skipping until the line feed comes.
    QTest::newRow("several times the cap, in chunks") << 3 * cap + 7 << QByteArray("\r\n") << qsizetype(4093) << false;
}

void TestManagementProtocol::longLine()
{
    QFETCH(qsizetype, length);
    QFETCH(QByteArray, lineEnd);
    QFETCH(qsizetype, chunkSize);
    QFETCH(bool, kept);

    // ">LOG:" takes 5 bytes, so the whole line is exactly the length asked for.
    const QByteArray line = ">LOG:" + QByteArray(length - 5, 'x');
    // The long line stands between short ones. The state line and the prompt show that splitting
    // resumes right after the dropped line's end.
    const QByteArray input = ">HOLD:before\r\n" + line + lineEnd + ">STATE:1797358932,CONNECTED,SUCCESS,,,,,\r\nENTER PASSWORD:";
    QList<QByteArray> chunks;
    // The last chunk takes only what is left, since sliced() must not reach past the end of the
    // input.
    for (qsizetype at = 0; at < input.size(); at += chunkSize)
        chunks.append(input.sliced(at, qMin(chunkSize, input.size() - at)));

    QList<QByteArray> expected{">HOLD:before"};
    // A dropped line leaves no trace, not even an empty entry in its place.
    if (kept)
        expected.append(line);
    expected += QList<QByteArray>{">STATE:1797358932,CONNECTED,SUCCESS,,,,,", "ENTER PASSWORD:"};
    QCOMPARE(splitAll(chunks), expected);
}

QTEST_GUILESS_MAIN(TestManagementProtocol)
#include "tst_managementprotocol.moc"
