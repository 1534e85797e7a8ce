#include "roothelper/Arguments.h"
#include "roothelper/Relay.h"

#include <QTest>

using namespace varnholt::roothelper;

// The root helper's rules for what comes from the user's side: the argument shape that it
// takes, and the channel commands that it passes on to a client running as root.
class TestRootHelperRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arguments_data();
    void arguments();
    void channelCommands_data();
    void channelCommands();
};

namespace {

constexpr uid_t kUser = 1000;

std::vector<std::string> shape(const std::string& path, const std::string& socket)
{
    return {"--auth-retry", "interact", "--config", path, "--management", socket, "unix", "--management-client",
            "--management-query-passwords", "--management-hold", "--setenv", "IV_SSO", "webauth,openurl,crtext"};
}

} // namespace

void TestRootHelperRules::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("accepted");

    const auto row = [](const char* name, const std::vector<std::string>& words, bool accepted) {
        QStringList list;
        for (const std::string& word : words)
            list.append(QString::fromStdString(word));
        QTest::newRow(name) << list << accepted;
    };
    const std::string socket = "/run/user/1000/varnholt/4242-0.sock";
    row("Varnholt's shape", shape("/home/u/Downloads/vpn.ovpn", socket), true);
    row("blanks in the path", shape("/home/u/my vpn/a b.ovpn", socket), true);
    row("relative path", shape("vpn.ovpn", socket), false);
    row("empty path", shape("", socket), false);
    row("another user's runtime folder", shape("/home/u/vpn.ovpn", "/run/user/1001/varnholt/4242-0.sock"), false);
    row("root's runtime folder", shape("/home/u/vpn.ovpn", "/run/user/0/varnholt/4242-0.sock"), false);
    row("socket out of the folder", shape("/home/u/vpn.ovpn", "/run/user/1000/varnholt/../../../dbus/system_bus_socket"), false);
    row("socket in a subfolder", shape("/home/u/vpn.ovpn", "/run/user/1000/varnholt/x/4242-0.sock"), false);
    row("socket name not numbers", shape("/home/u/vpn.ovpn", "/run/user/1000/varnholt/a-0.sock"), false);
    row("socket without the second number", shape("/home/u/vpn.ovpn", "/run/user/1000/varnholt/4242-.sock"), false);
    row("socket elsewhere", shape("/home/u/vpn.ovpn", "/tmp/varnholt/4242-0.sock"), false);
    row("uid with a leading zero", shape("/home/u/vpn.ovpn", "/run/user/01000/varnholt/4242-0.sock"), false);
    std::vector<std::string> extra = shape("/home/u/vpn.ovpn", socket);
    extra.insert(extra.end(), {"--up", "/tmp/x"});
    row("an option added", extra, false);
    std::vector<std::string> swapped = shape("/home/u/vpn.ovpn", socket);
    swapped[6] = "tcp";
    row("a fixed word changed", swapped, false);
    row("the configuration alone", {"--config", "/home/u/vpn.ovpn"}, false);
    row("nothing", {}, false);
}

void TestRootHelperRules::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);

    std::vector<std::string> words;
    for (const QString& word : std::as_const(arguments))
        words.push_back(word.toStdString());
    std::string error;
    const std::optional<Request> request = parseArguments(words, kUser, error);
    QCOMPARE(request.has_value(), accepted);
    QCOMPARE(error.empty(), accepted);
    if (accepted) {
        QCOMPARE(request->configuration, words.at(3));
        QCOMPARE(request->channel, words.at(5));
    }
}

void TestRootHelperRules::channelCommands_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("allowed");

    // Every command that Varnholt gives.
    for (const char* line : {"state on\n", "bytecount 1\n", "hold off\n", "hold release\n", "auth-retry interact\n",
                             "signal SIGTERM\n", "signal SIGUSR1\n", "username \"Auth\" \"me\"\n",
                             "password \"Auth\" \"s3cret with blanks\"\n", "needok \"token\" ok\n",
                             "needstr \"x\" \"y\"\n", "cr-response Zm9v\n", "remote ACCEPT\n", "state on\r\n"})
        QTest::newRow(line) << QByteArray(line) << true;
    // Commands that Varnholt never gives.
    for (const char* line : {"remote MOD evil.example 443\n", "proxy HTTP evil.example 8080\n", "log on all\n",
                             "env-filter 0\n", "kill 1\n", "pkcs11-id-get 0\n", "certificate\n", "exit\n",
                             "state\ron\n", "sta\x01te on\n", "hold\trelease\n", "\n", " state on\n", "STATE on\n"})
        QTest::newRow(line) << QByteArray(line) << false;
    // A command longer than the client's buffer: the client drops its start and runs the rest.
    QTest::newRow("signal, then a command past the client's buffer")
        << QByteArray("signal " + QByteArray(1017, 'A') + "Xpid\n") << false;
    QTest::newRow("password filling the client's buffer")
        << QByteArray("password \"Auth\" \"" + QByteArray(1100, 'p') + "\"\n") << false;
    QTest::newRow("longest command passed on") << QByteArray("cr-response " + QByteArray(988, 'Z') + "\n") << true;
    for (const char* line : {"signal SIGKILL\n", "signal SIGTERM x\n", "signal 9\n", "signal\n"})
        QTest::newRow(line) << QByteArray(line) << false;
    for (const char* line : {"signal SIGHUP\n", "signal SIGUSR2\n"})
        QTest::newRow(line) << QByteArray(line) << true;
}

void TestRootHelperRules::channelCommands()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, allowed);
    QCOMPARE(channelCommandAllowed(line.toStdString()), allowed);
}

QTEST_GUILESS_MAIN(TestRootHelperRules)
#include "tst_roothelperrules.moc"
