/*
 * Checks how a list of arguments turns into a command, a file name, a printer name and a tray
 * flag, and how a program path is written as a desktop entry's Exec value. Qt Test runs a test
 * slot once for each row that the slot of the same name ending in _data has added, and QFETCH
 * takes the row's values back by column name and type. One test has no table: it collects the
 * switches from the manual page's source and from the help text and compares the two lists, so a
 * switch added to one has to be added to the other.
 */
#include "core/app/DesktopRegistration.h"
#include "core/app/ShellCommandLine.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <utility>

using namespace varnholt;

// Makes the enum known to Qt's meta-type system, through which a test table stores its columns and
// QFETCH checks their type. The macro belongs at global scope, because it specialises a Qt
// template.
Q_DECLARE_METATYPE(ShellCommandLine::Command)

// The program's own command line, and the command line that its desktop entry gives.
class TestShellCommandLine final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shellCommandLine_data();
    void shellCommandLine();
    void helpListsTheManualPagesSwitches();
    void trayStart_data();
    void trayStart();
    void execValueQuotesThePath_data();
    void execValueQuotesThePath();
};

void TestShellCommandLine::shellCommandLine_data()
{
    using C = ShellCommandLine::Command;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ShellCommandLine::Command>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("printer");

    QTest::newRow("nothing") << QStringList() << C::Nothing << QString() << QString();
    // A bare path is not reported as the file to act on: fileName is expected to stay empty unless
    // a print switch comes before the name.
    QTest::newRow("file name") << QStringList{QStringLiteral("/home/x.ovpn")} << C::Nothing << QString() << QString();
    QTest::newRow("register") << QStringList{QStringLiteral("/Register")} << C::Register << QString() << QString();
    // Register and unregister have two spellings, take a dash or a slash, and ignore case.
    QTest::newRow("regserver, any case") << QStringList{QStringLiteral("-REGSERVER")} << C::Register << QString()
                                         << QString();
    QTest::newRow("unregister") << QStringList{QStringLiteral("-unregister")} << C::Unregister << QString()
                                << QString();
    QTest::newRow("unregserver") << QStringList{QStringLiteral("/UnRegServer")} << C::Unregister << QString()
                                 << QString();
    QTest::newRow("switch is the whole argument") << QStringList{QStringLiteral("/registered")} << C::Nothing
                                                  << QString() << QString();
    QTest::newRow("double dash is no switch") << QStringList{QStringLiteral("--register")} << C::Nothing << QString()
                                              << QString();
    // These switches give the same result as no arguments: no command, and no file taken from
    // them.
    QTest::newRow("dde, embedding, automation")
        << QStringList{QStringLiteral("/dde"), QStringLiteral("-Embedding"), QStringLiteral("/AUTOMATION")}
        << C::Nothing << QString() << QString();
    QTest::newRow("print") << QStringList{QStringLiteral("-p"), QStringLiteral("/etc/a.conf")} << C::Print
                           << QStringLiteral("/etc/a.conf") << QString();
    // The file and the printer are the two words after the switch; the driver and port that follow
    // change nothing.
    QTest::newRow("print to") << QStringList{QStringLiteral("/PT"), QStringLiteral("a.conf"), QStringLiteral("Office"),
                                             QStringLiteral("driver"), QStringLiteral("port")}
                              << C::PrintTo << QStringLiteral("a.conf") << QStringLiteral("Office");
    QTest::newRow("file before print") << QStringList{QStringLiteral("x.conf"), QStringLiteral("/p"),
                                                      QStringLiteral("y.conf")}
                                       << C::Print << QStringLiteral("y.conf") << QString();
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << C::Version << QString() << QString();
    QTest::newRow("version wins over a later switch")
        << QStringList{QStringLiteral("--version"), QStringLiteral("/Register")} << C::Version << QString()
        << QString();
    // The word after /p would be the file, but --version in that place still counts as a switch,
    // and a.conf is not taken as the file instead.
    QTest::newRow("version is no file name to print")
        << QStringList{QStringLiteral("/p"), QStringLiteral("--version"), QStringLiteral("a.conf")} << C::Version
        << QString() << QString();
    // The double-dash switches are compared exactly, unlike those with one dash or a slash.
    QTest::newRow("version is written in lower case") << QStringList{QStringLiteral("--VERSION")} << C::Nothing
                                                       << QString() << QString();
    QTest::newRow("version with one dash is no switch") << QStringList{QStringLiteral("-version")} << C::Nothing
                                                         << QString() << QString();
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << C::Help << QString() << QString();
    QTest::newRow("short help") << QStringList{QStringLiteral("-h")} << C::Help << QString() << QString();
    QTest::newRow("short help, slash and any case") << QStringList{QStringLiteral("/H")} << C::Help << QString()
                                                    << QString();
    QTest::newRow("help wins over a later switch")
        << QStringList{QStringLiteral("--help"), QStringLiteral("/Register")} << C::Help << QString() << QString();
    // Position does not matter here: the earlier /Unregister leaves no trace in the result.
    QTest::newRow("short help wins over an earlier switch")
        << QStringList{QStringLiteral("/Unregister"), QStringLiteral("-h")} << C::Help << QString() << QString();
    QTest::newRow("help is no file name to print")
        << QStringList{QStringLiteral("/p"), QStringLiteral("-h"), QStringLiteral("a.conf")} << C::Help << QString()
        << QString();
    // With the rows above this fixes the precedence: version first, then help, then the other
    // switches.
    QTest::newRow("version wins over help")
        << QStringList{QStringLiteral("--help"), QStringLiteral("--version")} << C::Version << QString() << QString();
    QTest::newRow("help is written in lower case") << QStringList{QStringLiteral("--HELP")} << C::Nothing
                                                    << QString() << QString();
    QTest::newRow("help with one dash is no switch") << QStringList{QStringLiteral("-help")} << C::Nothing
                                                      << QString() << QString();
}

namespace {

// The switches that the manual page's OPTIONS section lists, in its order: the words that
// begin with "-" or "/" on the tag line after each ".TP".
QStringList manualPageSwitches()
{
    // MANUAL_PAGE has to be a string literal, since QStringLiteral joins a prefix to it. A page
    // that cannot be opened gives an empty list, which the test's first check reports.
    QFile page(QStringLiteral(MANUAL_PAGE));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    // A switch must follow the start, white space or a double quote, so the dash in "x-y" is
    // passed over, while -p "/pt gives -p and /pt. The name ends at the first character that is no
    // letter.
    static const QRegularExpression word(QStringLiteral("(?:^|[\\s\"])((?:--|-|/)[A-Za-z]+)"));
    QStringList switches;
    bool inOptions = false;
    // Set by .TP and cleared by the next line that is read as a tag, so switches mentioned in the
    // descriptions below are not collected.
    bool tagLine = false;
    for (const QByteArray &raw : page.readAll().split('\n')) {
        // The page's source writes a dash as \-; both the pattern and the comparison need the
        // plain one.
        const QString line = QString::fromUtf8(raw).replace(QStringLiteral("\\-"), QStringLiteral("-"));
        if (line.startsWith(QLatin1String(".SH"))) {
            // Any other section heading makes this false again, which ends the collecting.
            inOptions = line == QLatin1String(".SH OPTIONS");
        } else if (inOptions && line == QLatin1String(".TP")) {
            tagLine = true;
        } else if (std::exchange(tagLine, false)) {
            const QString words = line.section(QLatin1Char(' '), 1); // without the macro
            for (const QRegularExpressionMatch &match : word.globalMatch(words))
                switches.append(match.captured(1));
        }
    }
    return switches;
}

// The switches that the help lists, in its order: the first column of its indented lines
// ("  /pt FILE PRINTER   ..."), names separated by ", ", each without its arguments.
QStringList helpSwitches(const QString &help)
{
    // The lazy capture stops at two blanks or the line's end, so single blanks stay inside: "  /pt
    // FILE PRINTER   Prints" gives "/pt FILE PRINTER". Lines indented further do not match.
    static const QRegularExpression column(QStringLiteral("^  ([-/].*?)(?: {2,}|$)"));
    QStringList switches;
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = column.match(line);
        if (!match.hasMatch())
            continue;
        for (const QString &name : match.captured(1).split(QStringLiteral(", ")))
            switches.append(name.section(QLatin1Char(' '), 0, 0));
    }
    return switches;
}

} // namespace

void TestShellCommandLine::helpListsTheManualPagesSwitches()
{
    const QStringList documented = manualPageSwitches();
    // Without this, two empty lists would compare equal and the test would pass without having
    // read the page.
    QVERIFY2(documented.contains(QStringLiteral("--version")) && documented.contains(QStringLiteral("/p")),
             qPrintable(QStringLiteral("the manual page's switches were not found: ") + documented.join(u' ')));
    QCOMPARE(helpSwitches(ShellCommandLine::helpText()), documented);
}

void TestShellCommandLine::trayStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("tray");
    QTest::newRow("tray") << QStringList{QStringLiteral("/tray")} << true;
    QTest::newRow("any case, dash") << QStringList{QStringLiteral("-TRAY")} << true;
    QTest::newRow("a file called tray") << QStringList{QStringLiteral("/trays")} << false;
    QTest::newRow("double dash") << QStringList{QStringLiteral("--tray")} << false;
    QTest::newRow("no switch") << QStringList{QStringLiteral("/home/x.ovpn")} << false;
}

void TestShellCommandLine::trayStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, tray);
    const ShellCommandLine parsed = ShellCommandLine::parse(arguments);
    QCOMPARE(parsed.tray, tray);
    // Tray is a flag beside the command and must not set one.
    QCOMPARE(parsed.command, ShellCommandLine::Command::Nothing);
}

void TestShellCommandLine::shellCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(ShellCommandLine::Command, command);
    QFETCH(QString, file);
    QFETCH(QString, printer);
    const ShellCommandLine parsed = ShellCommandLine::parse(arguments);
    QCOMPARE(parsed.command, command);
    QCOMPARE(parsed.fileName, file);
    QCOMPARE(parsed.printerName, printer);
}

void TestShellCommandLine::execValueQuotesThePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << QStringLiteral("/usr/bin/varnholt") << QStringLiteral("/usr/bin/varnholt");
    QTest::newRow("blank") << QStringLiteral("/opt/my apps/varnholt") << QStringLiteral("\"/opt/my apps/varnholt\"");
    // Two layers of escaping: inside quotes the dollar and backquote get a backslash, and the
    // entry's string format then doubles it. Parentheses need the quotes but no backslash.
    QTest::newRow("shell characters") << QStringLiteral("/opt/$(x)`y`/v")
                                      << QStringLiteral("\"/opt/\\\\$(x)\\\\`y\\\\`/v\"");
    // A lone percent sign would begin a field code in an Exec value, so it is doubled; it needs no
    // quotes.
    QTest::newRow("percent") << QStringLiteral("/opt/100%/v") << QStringLiteral("/opt/100%%/v");
    QTest::newRow("line feed") << QStringLiteral("/opt/a\nb") << QStringLiteral("\"/opt/a\\nb\"");
    // Both layers apply: the one backslash becomes two, then four; the quote becomes backslash and
    // quote, then two backslashes and quote.
    QTest::newRow("backslash and quote") << QStringLiteral("/opt/a\\b\"c") << QStringLiteral("\"/opt/a\\\\\\\\b\\\\\"c\"");
}

void TestShellCommandLine::execValueQuotesThePath()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(DesktopRegistration::execValue(path), exec);
}

// Runs the tests with a core application, so no display is needed.
QTEST_GUILESS_MAIN(TestShellCommandLine)
#include "tst_shellcommandline.moc"
