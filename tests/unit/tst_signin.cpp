/*
 * Checks both directions of a sign-in over the client's management channel: a line from the client
 * becomes a Request, and what the user enters becomes the command lines that answer it. Parse rows
 * pass through ManagementProtocol::parse and then SignIn::parse, so they cover the two together.
 * The answer functions run while the tables are built, and the test slots compare or redact what
 * they returned. One set of rules runs through the tables: a value holds at most 255 bytes and no
 * line end or NUL, and an answer that breaks them is an empty list, not a part of one. The last
 * tests look at what is left of a secret, in a redacted command and in memory.
 */
#include "core/connection/ManagementProtocol.h"
#include "core/connection/SignIn.h"

#include <QTest>

// The tables name only the fields that differ from a Request's defaults.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace varnholt;
using SignIn::Request;
using Kind = Request::Kind;
using Lines = QList<QByteArray>;

namespace {

// Bytes that may hold NUL.
template <qsizetype N>
QByteArray raw(const char (&bytes)[N])
{
    // N counts the NUL that ends the literal, hence the minus one: "a\0b" has N = 4 and gives 3
    // bytes. Constructing from a plain pointer would stop at the first NUL and lose the rest.
    return QByteArray(bytes, N - 1);
}

// Expected texts hold letters beyond ASCII, so the conversion from the source's UTF-8 bytes is
// spelled out.
QString str(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Expected by the parse rows and sent back by the answer and redaction rows. The lines in
// parse_data and answers_data spell it out again, so a change here has to be made there too.
const QByteArray kStateId = "Om01u7Fh4LrGBS7uh0SWmzwabUiGiW6l";

} // namespace

// The wipe tests have no tables, because each depends on its own way of sharing or owning a
// QByteArray's buffer, which has to be set up by hand.
class TestSignIn final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void acceptable_data();
    void acceptable();
    void quote_data();
    void quote();
    void answers_data();
    void answers();
    void redacted_data();
    void redacted();
    void wipeSharedBytes();
    void wipeBytesNotOwned();
    void wipeOwnBytes();
};

void TestSignIn::parse_data()
{
    QTest::addColumn<QByteArray>("line");
    // A field that a row leaves out is still compared, at its default, so each row also says what
    // the parser must leave unset.
    QTest::addColumn<Request>("expected");

    // Questions as the client asks them.
    QTest::newRow("user and password") << QByteArray(">PASSWORD:Need 'Auth' username/password")
                                       << Request{.kind = Kind::UserPassword, .type = str("Auth")};
    // A question for a password without a username is a Secret, answered with one command instead
    // of two.
    QTest::newRow("private key") << QByteArray(">PASSWORD:Need 'Private Key' password")
                                 << Request{.kind = Kind::Secret, .type = str("Private Key")};
    // The type is what stands between the quotes, blanks included. It has to be kept as it is,
    // since the answer names it again.
    QTest::newRow("HTTP proxy") << QByteArray(">PASSWORD:Need 'HTTP Proxy' username/password")
                                << Request{.kind = Kind::UserPassword, .type = str("HTTP Proxy")};
    // After SC: come a number, a comma and the text to show. The number 1 has its lowest bit set,
    // so the response may be shown while it is typed.
    QTest::newRow("static challenge, echo on")
        << QByteArray(">PASSWORD:Need 'Auth' username/password SC:1,Please enter token PIN")
        << Request{.kind = Kind::UserPassword, .type = str("Auth"), .hasStaticChallenge = true, .staticEcho = true,
                   .challengeText = str("Please enter token PIN")};
    // The first comma ends the flag; later commas and colons belong to the text.
    QTest::newRow("static challenge, echo off")
        << QByteArray(">PASSWORD:Need 'Auth' username/password SC:0,Code from the app, then: press OK")
        << Request{.kind = Kind::UserPassword, .type = str("Auth"), .hasStaticChallenge = true,
                   .challengeText = str("Code from the app, then: press OK")};
    // The flag is a set of bits; echo is the lowest.
    QTest::newRow("static challenge, echo among other bits")
        << QByteArray(">PASSWORD:Need 'Auth' username/password SC:3,PIN")
        << Request{.kind = Kind::UserPassword, .type = str("Auth"), .hasStaticChallenge = true, .staticEcho = true,
                   .challengeText = str("PIN")};
    // 2 has its lowest bit clear, so echo stays off, while the 3 of the row before has it set.
    // Comparing the flag with 1 instead of testing the bit would fail that row.
    QTest::newRow("static challenge, other bits without echo")
        << QByteArray(">PASSWORD:Need 'Auth' username/password SC:2,PIN")
        << Request{.kind = Kind::UserPassword, .type = str("Auth"), .hasStaticChallenge = true,
                   .challengeText = str("PIN")};
    // The comma makes this a challenge even with nothing after it. Compare the row further down
    // that has no comma, where no challenge is reported.
    QTest::newRow("static challenge without text") << QByteArray(">PASSWORD:Need 'Auth' username/password SC:1,")
                                                   << Request{.kind = Kind::UserPassword, .type = str("Auth"),
                                                              .hasStaticChallenge = true, .staticEcho = true};
    QTest::newRow("static challenge in UTF-8")
        << QByteArray(">PASSWORD:Need 'Auth' username/password SC:0,Geben Sie die PIN für Ihr Gerät ein")
        << Request{.kind = Kind::UserPassword, .type = str("Auth"), .hasStaticChallenge = true,
                   .challengeText = str("Geben Sie die PIN für Ihr Gerät ein")};
    // The fields after CRV1 are flags, state id, user name in base64 and text, parted by colons.
    // Y3Ix is the encoded form of the expected cr1. R asks for a response, E allows echo, and the
    // text is given as the reason too.
    QTest::newRow("dynamic challenge, R and E")
        << QByteArray(">PASSWORD:Verification Failed: 'Auth' ['CRV1:R,E:Om01u7Fh4LrGBS7uh0SWmzwabUiGiW6l:Y3Ix:"
                      "Please enter token PIN']")
        << Request{.kind = Kind::VerificationFailed, .type = str("Auth"), .hasDynamicChallenge = true,
                   .dynamicEcho = true, .stateId = kStateId, .challengeUser = "cr1", .responseRequired = true,
                   .challengeText = str("Please enter token PIN"), .reason = str("Please enter token PIN")};
    QTest::newRow("dynamic challenge, R only")
        << QByteArray(">PASSWORD:Verification Failed: 'Auth' ['CRV1:R:Om01u7Fh4LrGBS7uh0SWmzwabUiGiW6l:Y3Ix:"
                      "Please enter token PIN']")
        << Request{.kind = Kind::VerificationFailed, .type = str("Auth"), .hasDynamicChallenge = true,
                   .stateId = kStateId, .challengeUser = "cr1", .responseRequired = true,
                   .challengeText = str("Please enter token PIN"), .reason = str("Please enter token PIN")};
    // Splitting stops after the user field, so the colon in "Code: see the app" stays in the text.
    // Without R no response is required. The user is kept as decoded bytes, not as a QString,
    // ready to be sent back.
    QTest::newRow("dynamic challenge, E only, text with colons")
        << QByteArray(">PASSWORD:Verification Failed: 'Auth' ['CRV1:E:s1:w6lsb2RpZQ==:Code: see the app']")
        << Request{.kind = Kind::VerificationFailed, .type = str("Auth"), .hasDynamicChallenge = true,
                   .dynamicEcho = true, .stateId = "s1", .challengeUser = str("élodie").toUtf8(),
                   .challengeText = str("Code: see the app"), .reason = str("Code: see the app")};
    // Flags and user may both be empty; the state id may not, as a later row shows.
    QTest::newRow("dynamic challenge without flags, empty user")
        << QByteArray(">PASSWORD:Verification Failed: 'Auth' ['CRV1::s1::Continue']")
        << Request{.kind = Kind::VerificationFailed, .type = str("Auth"), .hasDynamicChallenge = true,
                   .stateId = "s1", .challengeText = str("Continue"), .reason = str("Continue")};
    // As the notes' example shows it, without the type.
    QTest::newRow("dynamic challenge without type")
        << QByteArray(">PASSWORD:Verification Failed: ['CRV1:R,E:Om01u7Fh4LrGBS7uh0SWmzwabUiGiW6l:Y3Ix:"
                      "Please enter token PIN']")
        << Request{.kind = Kind::VerificationFailed, .hasDynamicChallenge = true, .dynamicEcho = true,
                   .stateId = kStateId, .challengeUser = "cr1", .responseRequired = true,
                   .challengeText = str("Please enter token PIN"), .reason = str("Please enter token PIN")};
    // Text in the brackets that does not begin with CRV1 is simply the reason, and no challenge is
    // set.
    QTest::newRow("server's own text") << QByteArray(">PASSWORD:Verification Failed: 'Auth' ['Your account is locked']")
                                       << Request{.kind = Kind::VerificationFailed, .type = str("Auth"),
                                                  .reason = str("Your account is locked")};
    // The apostrophe in "can't" must not end the type: the quote that counts is the last one.
    // Since nothing marks the text as the server's, it ends up as both type and reason.
    QTest::newRow("server's own text in place of the type")
        << QByteArray(">PASSWORD:Verification Failed: 'You can't sign in before 8:00'")
        << Request{.kind = Kind::VerificationFailed, .type = str("You can't sign in before 8:00"),
                   .reason = str("You can't sign in before 8:00")};
    // Without a text in brackets the reason falls back to the type, so it is not empty.
    QTest::newRow("plain failure") << QByteArray(">PASSWORD:Verification Failed: 'Auth'")
                                   << Request{.kind = Kind::VerificationFailed, .type = str("Auth"), .reason = str("Auth")};
    QTest::newRow("private key failure") << QByteArray(">PASSWORD:Verification Failed: 'Private Key'")
                                         << Request{.kind = Kind::VerificationFailed, .type = str("Private Key"),
                                                    .reason = str("Private Key")};
    // This form sets the field echo; staticEcho and dynamicEcho belong to the two password
    // challenges and stay unset.
    QTest::newRow("text challenge") << QByteArray(">INFOMSG:CR_TEXT:R,E:Enter the code from your phone")
                                    << Request{.kind = Kind::PendingText, .responseRequired = true,
                                               .challengeText = str("Enter the code from your phone"), .echo = true};
    // The first colon after CR_TEXT: ends the flags, and later ones are part of the text.
    QTest::newRow("text challenge, R only, text with colons")
        << QByteArray(">INFOMSG:CR_TEXT:R:Code: 6 digits")
        << Request{.kind = Kind::PendingText, .responseRequired = true, .challengeText = str("Code: 6 digits")};
    // Still a pending text, but with responseRequired unset: there is something to show and
    // nothing that must be typed.
    QTest::newRow("text challenge without flags") << QByteArray(">INFOMSG:CR_TEXT::Touch your key")
                                                  << Request{.kind = Kind::PendingText,
                                                             .challengeText = str("Touch your key")};
    // This form has no flags, so the whole rest of the line is the address.
    QTest::newRow("web sign-in, old form")
        << QByteArray(">INFOMSG:OPEN_URL:https://sso.example.com/auth?session=4f2a")
        << Request{.kind = Kind::OpenUrl, .url = str("https://sso.example.com/auth?session=4f2a")};
    // The flags end at the first colon here, and the colons of the address itself are kept.
    QTest::newRow("web sign-in") << QByteArray(">INFOMSG:WEB_AUTH:external:https://sso.example.com/a:b?c=d")
                                 << Request{.kind = Kind::OpenUrl, .url = str("https://sso.example.com/a:b?c=d")};
    QTest::newRow("web sign-in without flags") << QByteArray(">INFOMSG:WEB_AUTH::http://192.0.2.1:8080/login")
                                               << Request{.kind = Kind::OpenUrl, .url = str("http://192.0.2.1:8080/login")};
    // Colons within square brackets do not end the flags. Stopping at the first colon would cut
    // the IPv6 address and take its rest for the web address. The proxy and its credentials do not
    // appear in the Request.
    QTest::newRow("web sign-in through an IPv6 proxy")
        << QByteArray(">INFOMSG:WEB_AUTH:proxy=[2001:db8::1];8080;dXNlcg==;cGFzcw==,hidden:https://sso.example.com/x")
        << Request{.kind = Kind::OpenUrl, .url = str("https://sso.example.com/x")};
    // A pending state sets the time and no kind, so a caller that looks at the kind alone would
    // miss it.
    QTest::newRow("pending sign-in's time") << QByteArray(">STATE:1797358930,AUTH_PENDING,timeout 120,,,,,")
                                            << Request{.timeoutSeconds = 120};
    QTest::newRow("pending sign-in without time") << QByteArray(">STATE:1797358930,AUTH_PENDING,,,,,,") << Request{};

    // No questions.
    QTest::newRow("session token") << QByteArray(">PASSWORD:Auth-Token:bWKhRI48eTW0s0mudv==") << Request{};
    // A line that asks nothing gives a default Request, the same as the lines further down that
    // are refused without being reported.
    QTest::newRow("hold") << QByteArray(">HOLD:Waiting for hold release:0") << Request{};
    // The quoted type is not enough to make a question; this is a command's result, not a
    // notification.
    QTest::newRow("answer") << QByteArray("SUCCESS: 'Auth' password entered, but not yet verified") << Request{};
    QTest::newRow("other info message") << QByteArray(">INFOMSG:SOMETHING:else") << Request{};
    // The word before the first colon decides how a line is read, so a log message that quotes a
    // question is not taken for one.
    QTest::newRow("log line that looks like a question") << QByteArray(">LOG:1797358930,I,Need 'Auth' password")
                                                         << Request{};
    QTest::newRow("connected") << QByteArray(">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,11940,,")
                               << Request{};
    // A time is taken from the AUTH_PENDING state; the same words in another state are ignored.
    QTest::newRow("other state with a time") << QByteArray(">STATE:1797358930,RECONNECTING,timeout 5,,,,,")
                                             << Request{};

    // A plugin's or a token's questions.
    QTest::newRow("confirmation")
        << QByteArray(">NEED-OK:Need 'token-insertion-request' confirmation MSG:Please insert your token")
        << Request{.kind = Kind::Confirmation, .type = str("token-insertion-request"),
                   .challengeText = str("Please insert your token")};
    // The MSG part is optional, and without it the text to show stays empty.
    QTest::newRow("confirmation without a message") << QByteArray(">NEED-OK:Need 'token' confirmation")
                                                    << Request{.kind = Kind::Confirmation, .type = str("token")};
    // NEED-STR expects the word input where NEED-OK expects confirmation; the quoted name and the
    // message are read alike.
    QTest::newRow("text") << QByteArray(">NEED-STR:Need 'name' input MSG:Please specify your name")
                          << Request{.kind = Kind::Text, .type = str("name"), .challengeText = str("Please specify your name")};

    // Questions that cannot be read: nobody would answer them, so they are told apart.
    const auto unsupported = [](const char *text) { return Request{.kind = Kind::Unsupported, .text = str(text)}; };
    // The text kept for an unsupported question is what follows the notification's name and colon,
    // so it can be shown as the client wrote it. The type stays empty, even where it could have
    // been read.
    QTest::newRow("type's quote not closed") << QByteArray(">PASSWORD:Need 'Auth username/password")
                                             << unsupported("Need 'Auth username/password");
    // An empty type could not be answered: the answer functions return no lines for one.
    QTest::newRow("empty type") << QByteArray(">PASSWORD:Need '' password") << unsupported("Need '' password");
    QTest::newRow("nothing asked") << QByteArray(">PASSWORD:Need 'Auth'") << unsupported("Need 'Auth'");
    QTest::newRow("username alone") << QByteArray(">PASSWORD:Need 'Auth' username") << unsupported("Need 'Auth' username");
    // The words after the type must match as a whole, so a trailing word makes the question
    // unsupported instead of being dropped.
    QTest::newRow("more after password") << QByteArray(">PASSWORD:Need 'Private Key' password x")
                                         << unsupported("Need 'Private Key' password x");
    // The challenge has to be set off by a blank. Run together like this, the line is not a known
    // question, unlike the two rows below with a broken SC: part after the blank.
    QTest::newRow("what is asked runs on") << QByteArray(">PASSWORD:Need 'Auth' username/passwordSC:1,x")
                                           << unsupported("Need 'Auth' username/passwordSC:1,x");
    QTest::newRow("confirmation of another form") << QByteArray(">NEED-OK:Need 'token' approval MSG:x")
                                                  << unsupported("Need 'token' approval MSG:x");
    QTest::newRow("confirmation without a name") << QByteArray(">NEED-OK:Need '' confirmation")
                                                 << unsupported("Need '' confirmation");
    // The question has to begin with Need and a quoted name, since the answer must repeat that
    // name.
    QTest::newRow("text not introduced by Need") << QByteArray(">NEED-STR:name input") << unsupported("name input");
    // A challenge that cannot be read is dropped, and the question for user and password still
    // stands, so the user can be asked for those.
    QTest::newRow("static challenge without comma")
        << QByteArray(">PASSWORD:Need 'Auth' username/password SC:1")
        << Request{.kind = Kind::UserPassword, .type = str("Auth")};
    QTest::newRow("static challenge with bad flag")
        << QByteArray(">PASSWORD:Need 'Auth' username/password SC:yes,PIN")
        << Request{.kind = Kind::UserPassword, .type = str("Auth")};
    // The failure is reported even though neither type nor reason can be read; it must not be lost
    // as an unknown line.
    QTest::newRow("failure with quote not closed") << QByteArray(">PASSWORD:Verification Failed: 'Auth")
                                                   << Request{.kind = Kind::VerificationFailed};
    QTest::newRow("failure without type") << QByteArray(">PASSWORD:Verification Failed")
                                          << Request{.kind = Kind::VerificationFailed};
    // An unclosed server text is dropped whole, and the reason falls back to the type as in a
    // plain failure.
    QTest::newRow("server's text not closed") << QByteArray(">PASSWORD:Verification Failed: 'Auth' ['Locked")
                                              << Request{.kind = Kind::VerificationFailed, .type = str("Auth"),
                                                         .reason = str("Auth")};
    // The asterisk is outside the base64 alphabet. A broken challenge sets none of the challenge
    // fields, and its raw text is not offered as the reason; the type is.
    QTest::newRow("dynamic challenge with bad base64")
        << QByteArray(">PASSWORD:Verification Failed: 'Auth' ['CRV1:R,E:s1:Y3I*:PIN']")
        << Request{.kind = Kind::VerificationFailed, .type = str("Auth"), .reason = str("Auth")};
    // One field short: after CRV1 the flags, state id and user are there, but no text.
    QTest::newRow("dynamic challenge missing fields")
        << QByteArray(">PASSWORD:Verification Failed: 'Auth' ['CRV1:R,E:s1:Y3Ix']")
        << Request{.kind = Kind::VerificationFailed, .type = str("Auth"), .reason = str("Auth")};
    // The state id is what ties the response to the challenge, and answerDynamicChallenge refuses
    // an empty one as well.
    QTest::newRow("dynamic challenge without state id")
        << QByteArray(">PASSWORD:Verification Failed: 'Auth' ['CRV1:R,E::Y3Ix:PIN']")
        << Request{.kind = Kind::VerificationFailed, .type = str("Auth"), .reason = str("Auth")};
    // A user with a line feed cannot be sent back.
    QTest::newRow("dynamic challenge with unsendable user")
        << QByteArray(">PASSWORD:Verification Failed: 'Auth' ['CRV1:R,E:s1:YQpi:PIN']")
        << Request{.kind = Kind::VerificationFailed, .type = str("Auth"), .reason = str("Auth")};
    // No colon ends the flags, so this is treated as no question at all, not as one with an empty
    // text.
    QTest::newRow("text challenge without text") << QByteArray(">INFOMSG:CR_TEXT:R,E") << Request{};
    QTest::newRow("web sign-in without address") << QByteArray(">INFOMSG:OPEN_URL:") << Request{};
    QTest::newRow("web sign-in without flags' end") << QByteArray(">INFOMSG:WEB_AUTH:external") << Request{};
    // The bracket stays open to the end, so no later colon can end the flags and no address is
    // found.
    QTest::newRow("web sign-in, bracket not closed")
        << QByteArray(">INFOMSG:WEB_AUTH:proxy=[2001:db8::1;8080,external:https://sso.example.com/x") << Request{};
    // The rows above take http and https addresses. Another scheme, as here and in the next row,
    // leaves the Request at its defaults, so there is no address to open.
    QTest::newRow("address of a file") << QByteArray(">INFOMSG:OPEN_URL:file:///etc/passwd") << Request{};
    QTest::newRow("address of a script") << QByteArray(">INFOMSG:WEB_AUTH::javascript:alert(1)") << Request{};
    // The scheme alone does not do; the address needs a host.
    QTest::newRow("address without host") << QByteArray(">INFOMSG:OPEN_URL:https://") << Request{};
    QTest::newRow("address with blanks") << QByteArray(">INFOMSG:OPEN_URL:https://sso.example.com/a b") << Request{};
    QTest::newRow("negative time") << QByteArray(">STATE:1797358930,AUTH_PENDING,timeout -5,,,,,") << Request{};
    // One more than a signed 32-bit number can hold. The time is left unset, neither wrapped to a
    // negative value nor cut to the maximum.
    QTest::newRow("time too large") << QByteArray(">STATE:1797358930,AUTH_PENDING,timeout 2147483648,,,,,")
                                    << Request{};
    QTest::newRow("largest time") << QByteArray(">STATE:1797358930,AUTH_PENDING,timeout 2147483647,,,,,")
                                  << Request{.timeoutSeconds = 2147483647};
    QTest::newRow("time not a number") << QByteArray(">STATE:1797358930,AUTH_PENDING,timeout soon,,,,,") << Request{};
    // Direction controls in the server's words go; the type is the client's own and stays.
    QTest::newRow("direction controls")
        << QByteArray(">PASSWORD:Need 'Auth' username/password SC:1,Enter \u202Ethe PIN\u200F")
        << Request{.kind = Kind::UserPassword, .type = str("Auth"), .hasStaticChallenge = true, .staticEcho = true,
                   .challengeText = str("Enter the PIN")};
    // The NUL must not cut the type short. 0xff is no valid UTF-8, so the expected type goes
    // through the same conversion and compares as the replacement character.
    QTest::newRow("binary bytes") << raw(">PASSWORD:Need '\x00\xff' password")
                                  << Request{.kind = Kind::Secret, .type = QString::fromUtf8(raw("\x00\xff"))};
}

void TestSignIn::parse()
{
    QFETCH(QByteArray, line);
    QFETCH(Request, expected);

    // The raw line is first taken apart as a management message, and its result is then read as a
    // question, so a failing row may have its cause in either step.
    const Request parsed = SignIn::parse(ManagementProtocol::parse(line));
    // Compared one by one so that a failure names the field; comparing two whole Requests would
    // not tell which differs.
    QCOMPARE(parsed.kind, expected.kind);
    QCOMPARE(parsed.type, expected.type);
    QCOMPARE(parsed.hasStaticChallenge, expected.hasStaticChallenge);
    QCOMPARE(parsed.staticEcho, expected.staticEcho);
    QCOMPARE(parsed.hasDynamicChallenge, expected.hasDynamicChallenge);
    QCOMPARE(parsed.dynamicEcho, expected.dynamicEcho);
    QCOMPARE(parsed.stateId, expected.stateId);
    QCOMPARE(parsed.challengeUser, expected.challengeUser);
    QCOMPARE(parsed.responseRequired, expected.responseRequired);
    QCOMPARE(parsed.challengeText, expected.challengeText);
    QCOMPARE(parsed.reason, expected.reason);
    QCOMPARE(parsed.url, expected.url);
    QCOMPARE(parsed.echo, expected.echo);
    QCOMPARE(parsed.timeoutSeconds, expected.timeoutSeconds);
    // Every field is compared above; this catches one added later and not yet listed there.
    QVERIFY(parsed == expected);
}

void TestSignIn::acceptable_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("accepted");

    // An empty value is allowed, because an empty user name or password is an answer that can be
    // sent.
    QTest::newRow("empty") << QByteArray() << true;
    // Characters that quoting can carry are no reason to refuse a value, the tab included.
    QTest::newRow("blanks and quotes") << QByteArray(" a \"b\" \\c\t") << true;
    QTest::newRow("254 bytes") << QByteArray(254, 'x') << true;
    QTest::newRow("255 bytes") << QByteArray(255, 'x') << true;
    // The limit lies between this row and the one before: 255 bytes pass, 256 do not.
    QTest::newRow("256 bytes") << QByteArray(256, 'x') << false;
    // Bytes count, not letters: 127 two-byte letters and one byte.
    QTest::newRow("255 bytes of UTF-8") << str("ü").toUtf8().repeated(127) + 'x' << true;
    // 128 letters of two bytes make 256 bytes. A limit that counted letters would let this
    // through.
    QTest::newRow("256 bytes of UTF-8") << str("ü").toUtf8().repeated(128) << false;
    // A command ends at its line feed, so the rest of the value would reach the client as a
    // command of its own.
    QTest::newRow("line feed") << QByteArray("made-up\npass") << false;
    QTest::newRow("carriage return") << QByteArray("made-up\rpass") << false;
    // Built with raw, since from a plain literal the value would end before the NUL and be
    // accepted.
    QTest::newRow("NUL") << raw("made-up\0pass") << false;
    // A line end at the very end is refused too, not trimmed, so a caller that reads lines has to
    // remove it first.
    QTest::newRow("line feed at the end") << QByteArray("made-up pass\n") << false;
}

void TestSignIn::acceptable()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, accepted);

    QCOMPARE(SignIn::acceptable(value), accepted);
}

void TestSignIn::quote_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("quoted");

    // The two quotes keep the argument in place; with nothing written the command would be one
    // argument short.
    QTest::newRow("empty") << QByteArray() << QByteArray(R"("")");
    QTest::newRow("word") << QByteArray("alice") << QByteArray(R"("alice")");
    QTest::newRow("blanks") << QByteArray(" made up  pass ") << QByteArray(R"(" made up  pass ")");
    QTest::newRow("tab") << QByteArray("a\tb") << QByteArray("\"a\tb\"");
    // A double quote gets a backslash, or it would end the argument early.
    QTest::newRow("double quotes") << QByteArray(R"(foo"bar")") << QByteArray(R"("foo\"bar\"")");
    QTest::newRow("backslashes") << QByteArray(R"(C:\dir\)") << QByteArray(R"("C:\\dir\\")");
    // Two characters become four, and six with the outer quotes. Both need escaping in one pass:
    // adding backslashes for the quotes first and doubling backslashes afterwards would double the
    // added ones too.
    QTest::newRow("backslash before quote") << QByteArray(R"(\")") << QByteArray(R"("\\\"")");
    // Inside double quotes these have no special meaning and are left alone.
    QTest::newRow("single quote and hash") << QByteArray("it's #1; ok") << QByteArray(R"("it's #1; ok")");
    QTest::newRow("UTF-8 letters") << str("Jürgen Ärger ünd €").toUtf8() << str("\"Jürgen Ärger ünd €\"").toUtf8();
    QTest::newRow("255 bytes") << QByteArray(255, 'x') << '"' + QByteArray(255, 'x') + '"';
    // The limit applies before escaping. The 255 quotes become 510 bytes, and 512 with the outer
    // quotes, and are still accepted.
    QTest::newRow("255 escaped bytes") << QByteArray(255, '"') << '"' + QByteArray("\\\"").repeated(255) + '"';
    // A refused value gives an empty array, which differs from the two quotes that an empty value
    // gives. Callers can tell them apart by isEmpty.
    QTest::newRow("256 bytes") << QByteArray(256, 'x') << QByteArray();
    QTest::newRow("line feed") << QByteArray("a\nb") << QByteArray();
    QTest::newRow("carriage return") << QByteArray("a\rb") << QByteArray();
    QTest::newRow("NUL") << raw("a\0b") << QByteArray();
}

void TestSignIn::quote()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, quoted);

    QCOMPARE(SignIn::quote(value), quoted);
}

void TestSignIn::answers_data()
{
    // This column holds the answer function's result, computed when the row is added, so a crash
    // in one would show up in the data slot.
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Lines>("expected");

    using namespace SignIn;
    const QString kAuth = str("Auth");
    const QByteArray k255(255, 'p');
    const QByteArray k256(256, 'p');

    // The user comes first and the password second; redacted_data picks the lines by these
    // positions.
    QTest::newRow("user and password")
        << answerUserPassword(kAuth, "alice", "made-up pass")
        << Lines{R"(username "Auth" "alice")", R"(password "Auth" "made-up pass")"};
    // The escaping is done on both values, and each keeps its own pair of quotes.
    QTest::newRow("user and password to escape")
        << answerUserPassword(kAuth, R"(DOMAIN\al "ice")", R"(pa\ss"word)")
        << Lines{R"(username "Auth" "DOMAIN\\al \"ice\"")", R"(password "Auth" "pa\\ss\"word")"};
    QTest::newRow("user and password in UTF-8")
        << answerUserPassword(kAuth, str("Jürgen").toUtf8(), str("Käse€").toUtf8())
        << Lines{str(R"(username "Auth" "Jürgen")").toUtf8(), str(R"(password "Auth" "Käse€")").toUtf8()};
    QTest::newRow("HTTP proxy") << answerUserPassword(str("HTTP Proxy"), "proxyuser", "made-up")
                                << Lines{R"(username "HTTP Proxy" "proxyuser")", R"(password "HTTP Proxy" "made-up")"};
    // Both commands are still sent, with an empty argument each.
    QTest::newRow("empty user and password") << answerUserPassword(kAuth, "", "")
                                             << Lines{R"(username "Auth" "")", R"(password "Auth" "")"};
    QTest::newRow("255-byte password") << answerUserPassword(kAuth, "alice", k255)
                                       << Lines{R"(username "Auth" "alice")", R"(password "Auth" ")" + k255 + '"'};
    // One refused value drops both lines. Sending the username alone would leave the client
    // waiting for the password.
    QTest::newRow("256-byte password") << answerUserPassword(kAuth, "alice", k256) << Lines{};
    QTest::newRow("256-byte user") << answerUserPassword(kAuth, QByteArray(256, 'u'), "made-up") << Lines{};
    QTest::newRow("user with line feed") << answerUserPassword(kAuth, "al\nice", "made-up") << Lines{};
    QTest::newRow("password with carriage return") << answerUserPassword(kAuth, "alice", "made\r-up") << Lines{};
    QTest::newRow("password with NUL") << answerUserPassword(kAuth, "alice", raw("made\0-up")) << Lines{};
    // Without a type the client could not tell which question is answered, so nothing is produced.
    QTest::newRow("empty type") << answerUserPassword(QString(), "alice", "made-up") << Lines{};
    // The type ends up in the command line as well, so line ends are refused there too.
    QTest::newRow("type with line feed") << answerUserPassword(str("Au\nth"), "alice", "made-up") << Lines{};

    // The notes' own example: "bar" and "8675309".
    QTest::newRow("static challenge") << answerStaticChallenge(kAuth, "foo", "bar", "8675309")
                                      << Lines{R"(username "Auth" "foo")", R"(password "Auth" "SCRV1:YmFy:ODY3NTMwOQ==")"};
    // The password argument is SCRV1, the password and the response, with a colon between them.
    // Empty parts encode to nothing, but both colons stay so the fields can still be told apart.
    QTest::newRow("static challenge, empty password and response")
        << answerStaticChallenge(kAuth, "foo", "", "")
        << Lines{R"(username "Auth" "foo")", R"(password "Auth" "SCRV1::")"};
    QTest::newRow("static challenge in UTF-8")
        << answerStaticChallenge(kAuth, "foo", str("élodie").toUtf8(), "4711")
        << Lines{R"(username "Auth" "foo")", R"(password "Auth" "SCRV1:w6lsb2RpZQ==:NDcxMQ==")"};
    // Base64 makes it longer: 180 and 6 bytes give 6 + 240 + 1 + 8 = 255 bytes, one more is too many.
    QTest::newRow("static challenge, longest")
        << answerStaticChallenge(kAuth, "foo", QByteArray(180, 'p'), "867530")
        << Lines{R"(username "Auth" "foo")",
                 R"(password "Auth" "SCRV1:)" + QByteArray(180, 'p').toBase64() + R"(:ODY3NTMw")"};
    // 181 bytes encode to 244, and 6 + 244 + 1 + 8 = 259 is over the limit. The sum is what
    // counts: the password alone would have passed.
    QTest::newRow("static challenge, too long") << answerStaticChallenge(kAuth, "foo", QByteArray(181, 'p'), "867530")
                                                << Lines{};
    // Base64 would hide the line feed, but the values are checked before they are encoded, under
    // the same rules as for a plain password.
    QTest::newRow("static challenge, response with line feed")
        << answerStaticChallenge(kAuth, "foo", "bar", "86\n75309") << Lines{};
    QTest::newRow("static challenge, password with NUL") << answerStaticChallenge(kAuth, "foo", raw("b\0ar"), "1")
                                                         << Lines{};
    // The user goes out as a plain quoted argument with its own 255-byte limit, apart from the
    // encoded password's.
    QTest::newRow("static challenge, user too long")
        << answerStaticChallenge(kAuth, QByteArray(256, 'u'), "bar", "1") << Lines{};
    QTest::newRow("static challenge, empty type") << answerStaticChallenge(QString(), "foo", "bar", "1") << Lines{};

    // The notes' own example.
    QTest::newRow("dynamic challenge")
        << answerDynamicChallenge(kAuth, "cr1", kStateId, "8675309")
        << Lines{R"(username "Auth" "cr1")", R"(password "Auth" "CRV1::Om01u7Fh4LrGBS7uh0SWmzwabUiGiW6l::8675309")"};
    // The argument is CRV1, an empty field, the state id, another empty field and the response. An
    // empty response leaves the trailing colons standing.
    QTest::newRow("dynamic challenge, empty response")
        << answerDynamicChallenge(kAuth, "cr1", "s1", "")
        << Lines{R"(username "Auth" "cr1")", R"(password "Auth" "CRV1::s1::")"};
    // Unlike the static form, the response is not encoded here, so its backslash has to be escaped
    // like that of a plain password.
    QTest::newRow("dynamic challenge to escape")
        << answerDynamicChallenge(kAuth, R"(a"b)", "s1", R"(x\y)")
        << Lines{R"(username "Auth" "a\"b")", R"(password "Auth" "CRV1::s1::x\\y")"};
    // 6 + 200 + 2 + 47 = 255 bytes.
    QTest::newRow("dynamic challenge, longest")
        << answerDynamicChallenge(kAuth, "cr1", QByteArray(200, 's'), QByteArray(47, 'r'))
        << Lines{R"(username "Auth" "cr1")",
                 R"(password "Auth" "CRV1::)" + QByteArray(200, 's') + "::" + QByteArray(47, 'r') + '"'};
    // 6 + 200 + 2 + 48 = 256 bytes, one over.
    QTest::newRow("dynamic challenge, too long")
        << answerDynamicChallenge(kAuth, "cr1", QByteArray(200, 's'), QByteArray(48, 'r')) << Lines{};
    // A colon in the state id would shift the fields after it, so that a part of the id would be
    // read as something else.
    QTest::newRow("dynamic challenge, state id with colon") << answerDynamicChallenge(kAuth, "cr1", "s:1", "1")
                                                            << Lines{};
    QTest::newRow("dynamic challenge, empty state id") << answerDynamicChallenge(kAuth, "cr1", "", "1") << Lines{};
    QTest::newRow("dynamic challenge, response with carriage return")
        << answerDynamicChallenge(kAuth, "cr1", "s1", "1\r") << Lines{};
    QTest::newRow("dynamic challenge, user with line feed") << answerDynamicChallenge(kAuth, "c\nr1", "s1", "1")
                                                            << Lines{};

    // The notes' own example.
    QTest::newRow("private key") << answerSecret(str("Private Key"), R"(foo"bar)")
                                 << Lines{R"(password "Private Key" "foo\"bar")"};
    // The limit covers the value alone; the command's name, the type and the quotes are not
    // counted.
    QTest::newRow("private key, 255 bytes") << answerSecret(str("Private Key"), k255)
                                            << Lines{R"(password "Private Key" ")" + k255 + '"'};
    QTest::newRow("private key, 256 bytes") << answerSecret(str("Private Key"), k256) << Lines{};
    QTest::newRow("private key with line feed") << answerSecret(str("Private Key"), "foo\n") << Lines{};
    QTest::newRow("private key, empty type") << answerSecret(QString(), "foo") << Lines{};

    // The notes' own example.
    QTest::newRow("pending answer") << answerPending("Hallo Welt!") << Lines{"cr-response SGFsbG8gV2VsdCE="};
    // An empty answer has no base64 text either, so the quotes stand in for the argument;
    // otherwise the command would have none.
    QTest::newRow("pending answer, empty") << answerPending("") << Lines{R"(cr-response "")"};
    // 189 bytes make 252 of base64, 190 make 256.
    QTest::newRow("pending answer, longest") << answerPending(QByteArray(189, 'r'))
                                             << Lines{"cr-response " + QByteArray(189, 'r').toBase64()};
    QTest::newRow("pending answer, too long") << answerPending(QByteArray(190, 'r')) << Lines{};
    // The raw text is checked before encoding here as well, although the encoded form has no line
    // feed.
    QTest::newRow("pending answer with line feed") << answerPending("12\n34") << Lines{};
    // The reply is the bare word ok or cancel after the quoted name; no text from the user goes
    // into it.
    QTest::newRow("confirmed") << answerConfirmation(str("token-insertion-request"), true)
                               << Lines{R"(needok "token-insertion-request" ok)"};
    // The name comes from the client's question and may hold a quote, so it is escaped like any
    // value.
    QTest::newRow("confirmation declined") << answerConfirmation(str("to\"ken"), false)
                                           << Lines{R"(needok "to\"ken" cancel)"};
    QTest::newRow("confirmation without a name") << answerConfirmation(QString(), true) << Lines{};
    QTest::newRow("text") << answerText(str("name"), "John \"Q\"") << Lines{R"(needstr "name" "John \"Q\"")"};
    QTest::newRow("text with line feed") << answerText(str("name"), "a\nb") << Lines{};
}

void TestSignIn::answers()
{
    // The answers are already in the row, so this slot makes no call to the code under test.
    QFETCH(Lines, lines);
    QFETCH(Lines, expected);

    QCOMPARE(lines, expected);
}

void TestSignIn::redacted_data()
{
    QTest::addColumn<QByteArray>("command");
    // The secret in the forms in which it could show up in the command: plain, escaped or in
    // base64. These are searched for separately from the comparison with the expected text.
    QTest::addColumn<Lines>("secrets");
    QTest::addColumn<QByteArray>("expected");

    using namespace SignIn;
    const QString kAuth = str("Auth");
    // value gives an empty array for an index past the end, so an answer that was refused makes
    // the row fail on comparison instead of reading outside the list.
    const auto row = [](const char *name, const Lines &lines, qsizetype index, const Lines &secrets,
                        const QByteArray &expected) {
        QTest::newRow(name) << lines.value(index) << secrets << expected;
    };

    const Lines userPassword = answerUserPassword(kAuth, "alice", "made-up pass");
    // The user name is not hidden; this line passes through unchanged.
    row("user line", userPassword, 0, {"made-up pass"}, R"(username "Auth" "alice")");
    row("password line", userPassword, 1, {"made-up pass"}, R"(password "Auth" [...])");
    const Lines escaped = answerUserPassword(kAuth, "alice", R"(pa"ss\ word)");
    // The command holds the escaped form, so looking for the typed password alone would miss a
    // leak. The escaped quote must not be taken for the argument's end either, or the part after
    // it would remain.
    row("password to escape", escaped, 1, {R"(pa"ss\ word)", R"(pa\"ss\\ word)"}, R"(password "Auth" [...])");
    const Lines staticChallenge = answerStaticChallenge(kAuth, "foo", "made-up pass", "8675309");
    // Decoding base64 is easy, so the encoded password and response count as secrets just like the
    // plain ones.
    row("static challenge", staticChallenge, 1, {"made-up pass", "8675309", "bWFkZS11cCBwYXNz", "ODY3NTMwOQ=="},
        R"(password "Auth" [...])");
    const Lines dynamicChallenge = answerDynamicChallenge(kAuth, "cr1", kStateId, "8675309");
    // The state id goes as well, since the whole password argument is replaced.
    row("dynamic challenge", dynamicChallenge, 1, {"8675309", kStateId}, R"(password "Auth" [...])");
    row("private key", answerSecret(str("Private Key"), "made-up pass"), 0, {"made-up pass"},
        R"(password "Private Key" [...])");
    // The type is kept as written, with its backslashes. The escaped quotes inside it must not end
    // it early, or part of it would be replaced along with the secret.
    row("type with a quote", answerSecret(str(R"(Odd "Key")"), "made-up pass"), 0, {"made-up pass"},
        R"(password "Odd \"Key\"" [...])");
    row("pending answer", answerPending("Hallo Welt!"), 0, {"Hallo Welt!", "SGFsbG8gV2VsdCE="}, "cr-response [...]");
    // An empty answer looks like any other, so the output does not tell that nothing was typed.
    row("empty pending answer", answerPending(""), 0, {}, "cr-response [...]");
    row("text typed at a plugin's question", answerText(str("pin"), "4711"), 0, {"4711"}, R"(needstr "pin" [...])");

    // Commands of other forms, as the client would read them.
    QTest::newRow("other command") << QByteArray("state on") << Lines{} << QByteArray("state on");
    QTest::newRow("empty") << QByteArray() << Lines{} << QByteArray();
    // Quotes are optional to the client, so the secret has to be found by its position after the
    // type, not by quotes.
    QTest::newRow("password unquoted") << QByteArray("password Auth made-up") << Lines{"made-up"}
                                       << QByteArray("password Auth [...]");
    // A single argument may be the password itself with the type left out, so it is replaced
    // instead of kept as a type.
    QTest::newRow("password with one argument") << QByteArray("password made-up") << Lines{"made-up"}
                                                << QByteArray("password [...]");
    // Blanks around the command are dropped from the result.
    QTest::newRow("password with one argument and blanks") << QByteArray(" password \"made-up\"  ")
                                                           << Lines{"made-up"} << QByteArray("password [...]");
    QTest::newRow("blanks before the name") << QByteArray(" \tpassword \"Auth\" made-up") << Lines{"made-up"}
                                            << QByteArray(R"(password "Auth" [...])");
    // The name is written anew without its quotes, while the type keeps the single quotes it came
    // with.
    QTest::newRow("name in quotes") << QByteArray(R"("password" 'Auth' made-up)") << Lines{"made-up"}
                                    << QByteArray("password 'Auth' [...]");
    // The backslash stands for the next character, so the client reads this name as password.
    // Comparing the raw bytes would miss it and let the secret through.
    QTest::newRow("name escaped") << QByteArray(R"(pass\word Auth made-up)") << Lines{"made-up"}
                                  << QByteArray("password Auth [...]");
    // Where the type ends cannot be told, so everything after the name is replaced.
    QTest::newRow("type's quote not closed") << QByteArray(R"(password "Auth made-up)") << Lines{"made-up"}
                                             << QByteArray("password [...]");
    // The marker appears even without an argument.
    QTest::newRow("name alone") << QByteArray("password") << Lines{} << QByteArray("password [...]");
    // The name is compared as a whole; a longer word that merely begins the same is left alone.
    QTest::newRow("other name beginning alike") << QByteArray("passwords x") << Lines{} << QByteArray("passwords x");
    // This command has one argument and no type, so nothing but the name is kept.
    QTest::newRow("pending answer unquoted") << QByteArray("cr-response bWFkZS11cA==") << Lines{"bWFkZS11cA=="}
                                             << QByteArray("cr-response [...]");
}

void TestSignIn::redacted()
{
    QFETCH(QByteArray, command);
    QFETCH(Lines, secrets);
    QFETCH(QByteArray, expected);

    const QByteArray result = SignIn::redacted(command);
    QCOMPARE(result, expected);
    // Independent of the expected text, which could itself contain a secret by mistake. The
    // message names the form that was found.
    for (const QByteArray &secret : secrets)
        QVERIFY2(!result.contains(secret), secret.constData());
}

void TestSignIn::wipeSharedBytes()
{
    QByteArray secret("made-up pass");
    // Both arrays now share one buffer. Overwriting it would destroy this copy too, so wipe must
    // empty its own array and leave the shared bytes as they are.
    const QByteArray other = secret;
    SignIn::wipe(secret);
    QVERIFY(secret.isEmpty());
    QCOMPARE(other, QByteArray("made-up pass"));
}

void TestSignIn::wipeBytesNotOwned()
{
    const char bytes[] = "made-up pass";
    // The array points at the local bytes without copying or owning them, and they are const, so
    // writing to them would be undefined behaviour. The minus one leaves out the ending NUL.
    QByteArray secret = QByteArray::fromRawData(bytes, sizeof bytes - 1);
    SignIn::wipe(secret);
    QVERIFY(secret.isEmpty());
    // A view of a char array ends at the first NUL, so zeroed bytes would show up here as a
    // shorter text.
    QCOMPARE(QByteArrayView(bytes), QByteArrayView("made-up pass"));
}

void TestSignIn::wipeOwnBytes()
{
    // Chopped bytes are still in the buffer and are wiped too; the array keeps its buffer, so
    // the bytes can be read where the secret was.
    QByteArray secret("made-up pass");
    // Taken before the chop: 12 bytes, the length that has to be zero at the end.
    const qsizetype size = secret.size();
    // Leaves "made-up", 7 bytes, but chop just moves the end: the last letters of the old text are
    // still behind it. A wipe that went by the current size would miss them.
    secret.chop(5);
    SignIn::wipe(secret);
    QVERIFY(secret.isEmpty());
    // Looks past the now empty array's size, over the 12 bytes it first held. This works as long
    // as wipe keeps the allocation; if it freed the buffer, the read would be invalid.
    QCOMPARE(QByteArrayView(secret.constData(), size), QByteArray(size, '\0'));
}

// The class with Q_OBJECT is defined in this source file, so the code that moc generates for it
// has to be included below, after the definition.
QTEST_GUILESS_MAIN(TestSignIn)
#include "tst_signin.moc"
