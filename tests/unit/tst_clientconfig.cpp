/*
 * Checks how OpenVPN configurations are read, judged and written back. parse() turns text into
 * directives with line numbers and a list of problems; check() takes that result and a reader for
 * the files it names, and sorts the directives into kept ones, refusals and notes; write() turns
 * the kept ones into text again. The tests follow this chain and, for accepted configurations,
 * send the written text through it a second time to show that nothing changes. Many of the cases
 * come from tables in clientconfig_cases.h.
 */
#include "clientconfig/AllowList.h"
#include "clientconfig/ConfigParser.h"
#include "clientconfig/ConfigWriter.h"
#include "clientconfig_cases.h"

#include <QByteArrayList>
#include <QMap>
#include <QTest>

#include <algorithm>
#include <string>

using namespace varnholt::clientconfig;
using namespace varnholt::test;

namespace {

std::string toStd(const QByteArray& bytes)
{
    // Copies by length and not up to a NUL, so byte sequences with a NUL reach the parser whole.
    return bytes.toStdString();
}

// Each directive as "LINE: word|word", an inline block as "LINE: <tag>" and its body.
QByteArrayList shown(const std::vector<Directive>& directives)
{
    QByteArrayList out;
    for (const Directive& directive : directives) {
        QByteArray text = QByteArray::number(directive.line) + ": ";
        if (directive.inlineBlock) {
            // An inline block keeps its tag name in the first word and its whole body in the
            // second. at() throws if either is absent, where plain indexing would be undefined.
            text += "<" + QByteArray::fromStdString(directive.words.at(0)) + ">" + QByteArray::fromStdString(directive.words.at(1));
        } else {
            QByteArrayList words;
            for (const std::string& word : directive.words)
                words.append(QByteArray::fromStdString(word));
            // The bars make empty words visible: up, x and an empty word give "up|x|".
            text += words.join('|');
        }
        out.append(text);
    }
    return out;
}

// The refusals as "LINE: option".
QByteArrayList shown(const std::vector<Refusal>& refusals)
{
    QByteArrayList out;
    for (const Refusal& refusal : refusals)
        out.append(QByteArray::number(refusal.line) + ": " + QByteArray::fromStdString(refusal.option));
    return out;
}

// The directives without their lines, to compare what was written with what is read back.
std::vector<Directive> withoutLines(std::vector<Directive> directives)
{
    // The vector is taken by value, so the caller's directives keep their line numbers.
    for (Directive& directive : directives)
        directive.line = 0;
    return directives;
}

// Stands for the user's files, and records which paths were asked for, as written.
struct FakeFiles
{
    Files files;
    // Holds one entry per request, in the order of asking, so a file read twice appears twice.
    QByteArrayList asked;

    ReadFile reader()
    {
        // The lambda captures this, so the FakeFiles object must outlive the reader and stay where
        // it is.
        return [this](const std::string& path) {
            const QByteArray key = QByteArray::fromStdString(path);
            // Recorded before the lookup, so that a request for an unknown path is noted too.
            asked.append(key);
            if (!files.contains(key))
                return ReadResult{false, {}, "Permission denied."};
            return ReadResult{true, toStd(files.value(key)), {}};
        };
    }
};

} // namespace

class TestClientConfig final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAsTheClient_data();
    void readsAsTheClient();
    void unsafeReadingIsAProblem_data();
    void unsafeReadingIsAProblem();
    void providersConfigurationsPass_data();
    void providersConfigurationsPass();
    void hostileConfigurationsAreRefused_data();
    void hostileConfigurationsAreRefused();
    void writtenWordsReadBack_data();
    void writtenWordsReadBack();
};

void TestClientConfig::readsAsTheClient_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("directives");

    QTest::newRow("words, blanks and comments")
        << QByteArray("# comment\n; comment\n\n  remote  vpn.example.com\t1194 udp # trailing\nnobind ;x\n")
        << QByteArrayList{"4: remote|vpn.example.com|1194|udp", "5: nobind"};
    // In double quotes a backslash escapes the next character; in single quotes it is kept, so a\b
    // stays as it is.
    QTest::newRow("double quotes with escapes, single quotes without")
        << QByteArray("verify-x509-name \"C=CH, O=\\\"Ex\\\\ample\\\"\" subject\nsetenv X 'a\\b \"c\"'\n")
        << QByteArrayList{"1: verify-x509-name|C=CH, O=\"Ex\\ample\"|subject", "2: setenv|X|a\\b \"c\""};
    QTest::newRow("escaped blank and quote outside quotes")
        << QByteArray("ca My\\ VPN/ca.crt\nx \\\"y\n") << QByteArrayList{"1: ca|My VPN/ca.crt", "2: x|\"y"};
    // The x directly after the closing quote starts a new word, and the empty quotes give an empty
    // word instead of nothing.
    QTest::newRow("a closing quote ends the word") << QByteArray("\"up\"x \"\"\n") << QByteArrayList{"1: up|x|"};
    QTest::newRow("hash inside a word is no comment") << QByteArray("remote host#1\n") << QByteArrayList{"1: remote|host#1"};
    // The two dashes are dropped only when more follows in the same word; a bare -- stays as the
    // option's name.
    QTest::newRow("leading double dash") << QByteArray("--client\n--dev tun\n-- x\n--\n")
                                         << QByteArrayList{"1: client", "2: dev|tun", "3: --|x", "4: --"};
    // The literal is split in two because the c of client is a hexadecimal digit and would
    // otherwise be read as part of \xBF.
    QTest::newRow("BOM at the very start is skipped")
        << QByteArray("\xEF\xBB\xBF" "client\n") << QByteArrayList{"1: client"};
    QTest::newRow("CRLF line ends") << QByteArray("client\r\ndev tun\r\n") << QByteArrayList{"1: client", "2: dev|tun"};
    QTest::newRow("inline block keeps its lines whole")
        << QByteArray("client\n<ca>\r\n  line one\r\n\tline two\n  </ca>  \r\nnobind\n")
        << QByteArrayList{"1: client", "2: <ca>  line one\r\n\tline two\n", "6: nobind"};
    // The opening tag is recognized after quotes and leading dashes are removed, the same as for
    // any first word.
    QTest::newRow("quoted and dashed block tags")
        << QByteArray("\"<ca>\"\nx\n</ca>\n--<key>\ny\n</key>\n") << QByteArrayList{"1: <ca>x\n", "4: <key>y\n"};
    QTest::newRow("empty block, last line without line feed")
        << QByteArray("<ca>\n</ca>\nverb 3") << QByteArrayList{"1: <ca>", "3: verb|3"};
    // "x " and 252 letters make 254 bytes, not counting the line feed.
    QTest::newRow("a line of 254 bytes") << QByteArray("x " + QByteArray(252, 'a') + "\n")
                                         << QByteArrayList{"1: x|" + QByteArray(252, 'a')};
    QTest::newRow("a block line longer than a read, no tag at a piece's start")
        << QByteArray("<ca>\n" + QByteArray(600, 'A') + "\n</ca>\n") << QByteArrayList{"1: <ca>" + QByteArray(600, 'A') + "\n"};
    QTest::newRow("sixteen words") << QByteArray("a b c d e f g h i j k l m n o p\n")
                                   << QByteArrayList{"1: a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p"};
    QTest::newRow("case kept") << QByteArray("UP x\n") << QByteArrayList{"1: UP|x"};
}

void TestClientConfig::readsAsTheClient()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, directives);

    const Parsed parsed = parse(toStd(text));
    // Problems are looked at first, since directives read from a faulty text prove nothing.
    QVERIFY(parsed.problems.empty());
    QCOMPARE(shown(parsed.directives), directives);
}

void TestClientConfig::unsafeReadingIsAProblem_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("option");

    for (const UnsafeCase& row : unsafeReadingCases())
        QTest::newRow(row.name) << row.text << row.line << row.option;
}

void TestClientConfig::unsafeReadingIsAProblem()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QByteArray, option);

    const Parsed parsed = parse(toStd(text));
    // Exactly one problem is expected, and front() below needs the list not to be empty.
    QCOMPARE(parsed.problems.size(), 1u);
    QCOMPARE(parsed.problems.front().line, std::size_t(line));
    QCOMPARE(QByteArray::fromStdString(parsed.problems.front().option), option);
    QVERIFY(!parsed.problems.front().text.empty());
    // A problem refuses the configuration, whatever else it holds.
    const Checked checked = check(parsed, [](const std::string&) { return ReadResult{true, "x\n", {}}; });
    // The reader given to check() succeeds for every path, so the refusal cannot come from a file
    // that failed to open. The problem's line must lead the list.
    QVERIFY(!checked.refusals.empty());
    QCOMPARE(checked.refusals.front().line, std::size_t(line));
}

void TestClientConfig::providersConfigurationsPass_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QList<int>>("noteLines");

    for (const ProviderCase& row : providerCases(placeholderMaterial()))
        QTest::newRow(row.name) << row.text << row.files << row.written << row.noteLines;
}

void TestClientConfig::providersConfigurationsPass()
{
    QFETCH(QByteArray, text);
    QFETCH(Files, files);
    QFETCH(QByteArray, written);
    QFETCH(QList<int>, noteLines);

    // Starts with an empty record of requests, so each row sees only its own.
    FakeFiles fakeFiles{files, {}};
    const Parsed parsed = parse(toStd(text));
    const Checked checked = check(parsed, fakeFiles.reader());
    QCOMPARE(shown(checked.refusals), QByteArrayList());
    // Compared as text and not as directives, so the quoting and the order of the output are fixed
    // as well.
    QCOMPARE(QByteArray::fromStdString(write(checked.kept)), written);
    // Every named file was read, as written in the configuration, and nothing else.
    QByteArrayList asked = fakeFiles.asked;
    // Requests come in the order of the configuration, while the comparison needs them in the
    // order of files.keys(). Duplicates survive the sort, so reading a file twice fails the test.
    std::sort(asked.begin(), asked.end());
    QCOMPARE(asked, files.keys());
    QList<int> notes;
    for (const Note& note : checked.notes) {
        notes.append(int(note.line));
        QVERIFY(!note.text.empty());
    }
    // The order of the notes counts too, as the lists are compared element by element.
    QCOMPARE(notes, noteLines);
    // What the client is given reads back as the options kept, and passes again unchanged.
    const Parsed reread = parse(write(checked.kept));
    QVERIFY(reread.problems.empty());
    // Line numbers are set aside because dropped comments and inserted file contents shift them.
    QCOMPARE(withoutLines(reread.directives), withoutLines(checked.kept));
    // This reader returns an empty result, so the options can come out equal only if the written
    // text no longer needs the user's files.
    const Checked again = check(reread, [](const std::string&) { return ReadResult{}; });
    QVERIFY(again.refusals.empty());
    QCOMPARE(withoutLines(again.kept), withoutLines(checked.kept));
}

void TestClientConfig::hostileConfigurationsAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QByteArrayList>("refusals");

    for (const HostileCase& row : hostileCases())
        QTest::newRow(row.name) << row.text << row.files << row.refusals;
}

void TestClientConfig::hostileConfigurationsAreRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(Files, files);
    QFETCH(QByteArrayList, refusals);

    FakeFiles fakeFiles{files, {}};
    const Checked checked = check(parse(toStd(text)), fakeFiles.reader());
    // Each expected entry has the form "LINE: option", so a refusal for the right option on the
    // wrong line fails.
    QCOMPARE(shown(checked.refusals), refusals);
    for (const Refusal& refusal : checked.refusals) {
        QVERIFY(!refusal.reason.empty());
        // The reasons are whole sentences and end in a full stop.
        QVERIFY(refusal.reason.ends_with('.'));
    }
    // Nothing that was refused is among the options kept.
    for (const Directive& directive : checked.kept) {
        // A kept directive clashes with a refusal only when both the line and the option name
        // agree.
        for (const Refusal& refusal : checked.refusals)
            QVERIFY(directive.line != refusal.line || directive.words.front() != refusal.option);
    }
}

void TestClientConfig::writtenWordsReadBack_data()
{
    QTest::addColumn<QByteArrayList>("words");

    QTest::newRow("plain") << QByteArrayList{"remote", "vpn.example.com", "1194", "udp"};
    QTest::newRow("blanks and commas") << QByteArrayList{"verify-x509-name", "C=CH, O=Example", "subject"};
    QTest::newRow("quotes and backslashes") << QByteArrayList{"setenv", "UV_X", "a\"b\\c'd"};
    QTest::newRow("comment characters") << QByteArrayList{"static-challenge", "#code; here", "1"};
    // An empty word has to be written as a pair of quotes, or it would vanish and leave two words.
    QTest::newRow("empty word") << QByteArrayList{"pull-filter", "ignore", ""};
    // Dashes and angle brackets matter only in the first word, so here they must come back
    // unchanged.
    QTest::newRow("leading dashes and a block's look") << QByteArrayList{"x", "--y", "<ca>"};
    QTest::newRow("UTF-8") << QByteArrayList{"verify-x509-name", "CN=Zürich VPN", "name"};
}

void TestClientConfig::writtenWordsReadBack()
{
    QFETCH(QByteArrayList, words);

    Directive directive;
    for (const QByteArray& word : words)
        directive.words.push_back(toStd(word));
    // Written twice to show that each directive ends its own line; otherwise the words of both
    // would be read as one.
    const std::string written = write({directive, directive});
    const Parsed parsed = parse(written);
    QVERIFY(parsed.problems.empty());
    // The expected directives still have the default line, which must equal the 0 set by
    // withoutLines().
    QCOMPARE(withoutLines(parsed.directives), std::vector<Directive>(2, directive));
}

QTEST_GUILESS_MAIN(TestClientConfig)
#include "tst_clientconfig.moc"
