#include "roothelper/Arguments.h"
#include "roothelper/Relay.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Debian 12's C library declares it without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

using namespace varnholt::roothelper;

// The root helper's rules for what comes from the user's side: the argument shape that it
// takes, the channel commands that it passes on to a client running as root, and how much of
// Varnholt's side it holds.
class TestRootHelperRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arguments_data();
    void arguments();
    void channelCommands_data();
    void channelCommands();
    void relayStopsReadingVarnholtThatDoesNotRead();
    void relayEndsAClientThatWaitsAfterSigterm();
};

namespace {

constexpr uid_t kUser = 1000;

std::vector<std::string> shape(const std::string& path, const std::string& socket)
{
    return {"--auth-retry", "interact", "--config", path, "--management", socket, "unix", "--management-client",
            "--management-query-passwords", "--management-hold", "--setenv", "IV_SSO", "webauth,openurl,crtext"};
}

// What a relay runs with: SIGCHLD through a descriptor, the channel's listener in a folder of
// the test's, and a child that stands in for the client on that channel.
class RelayEnds
{
public:
    RelayEnds()
    {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGCHLD);
        ::pthread_sigmask(SIG_BLOCK, &m_signals, &m_before);
        signalFd = ::signalfd(-1, &m_signals, SFD_NONBLOCK | SFD_CLOEXEC);
        const std::string path = m_folder.filePath(QStringLiteral("channel.sock")).toStdString();
        m_address.sun_family = AF_UNIX;
        std::memcpy(m_address.sun_path, path.c_str(), path.size() + 1);
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listener >= 0
            && (::bind(listener, reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address) != 0 || ::listen(listener, 1) != 0)) {
            ::close(listener);
            listener = -1;
        }
    }
    ~RelayEnds()
    {
        for (const int fd : {signalFd, listener, clientFd})
            if (fd >= 0)
                ::close(fd);
        ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
    RelayEnds(const RelayEnds&) = delete;
    RelayEnds& operator=(const RelayEnds&) = delete;

    bool ready() const { return m_folder.isValid() && signalFd >= 0 && listener >= 0; }

    // What the relay takes, and closes: the listener and the client's pidfd are its own then.
    Relay::Ends handOver(int varnholt)
    {
        const Relay::Ends ends{signalFd, std::exchange(listener, -1), varnholt, client, std::exchange(clientFd, -1)};
        return ends;
    }

    // Forks the stand-in, which connects to the channel with no signal blocked and then runs
    // body, and opens its pidfd; false when either fails.
    bool startClient(void (*body)())
    {
        client = ::fork();
        if (client == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int channel = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(channel, reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address) != 0)
                ::_exit(2);
            // The test's handlers (QtTest's for fatal signals) are not the stand-in's.
            for (int number = 1; number < NSIG; ++number)
                ::signal(number, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            body();
            ::_exit(0);
        }
        clientFd = client > 0 ? ::pidfd_open(client, 0) : -1;
        return clientFd >= 0;
    }

    int signalFd = -1;
    int listener = -1;
    pid_t client = -1;
    int clientFd = -1;

private:
    QTemporaryDir m_folder;
    sockaddr_un m_address{};
    sigset_t m_signals{};
    sigset_t m_before{};
};

// Where the stand-in tells each SIGTERM it gets.
int g_told = -1;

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
    row("line end in the path", shape("/home/u/x\nDNS: 10.0.0.1.ovpn", socket), false);
    row("tab in the path", shape("/home/u/a\tb.ovpn", socket), false);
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
    QTest::newRow("longest command passed on") << QByteArray("cr-response " + QByteArray(688, 'Z') + "\n") << true;
    // The client reads 256 bytes at a time beside an unfinished line: a longer line and its
    // neighbour could overflow the buffer together.
    QTest::newRow("a line the buffer cannot hold with the next read")
        << QByteArray("cr-response " + QByteArray(689, 'Z') + "\n") << false;
    // SIGHUP would have a client that runs as nobody read its root-only configuration again,
    // and end it.
    for (const char* line : {"signal SIGKILL\n", "signal SIGTERM x\n", "signal 9\n", "signal\n", "signal SIGHUP\n"})
        QTest::newRow(line) << QByteArray(line) << false;
    QTest::newRow("signal SIGUSR2") << QByteArray("signal SIGUSR2\n") << true;
}

void TestRootHelperRules::channelCommands()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, allowed);
    QCOMPARE(channelCommandAllowed(line.toStdString()), allowed);
}

// Varnholt's side sends refused lines and never reads the answers: the relay stops taking its
// lines once the answers pile up, so that its writes block, rather than holding ever more
// answers in root's memory. A child stands in for the client on the relay's channel.
void TestRootHelperRules::relayStopsReadingVarnholtThatDoesNotRead()
{
    constexpr std::size_t kWrittenAtMost = 4 * 1024 * 1024;
    constexpr int kBlockedForMs = 5000;

    RelayEnds ends;
    QVERIFY(ends.ready());
    QVERIFY(ends.startClient([] {
        for (;;)
            ::pause();
    }));

    int varnholt[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, varnholt), 0);
    const pid_t writer = ::fork();
    QVERIFY(writer >= 0);
    if (writer == 0) {
        ::close(varnholt[0]);
        std::string chunk;
        for (int i = 0; i < 32 * 1024; ++i)
            chunk += "x\n";
        std::size_t written = 0;
        while (written < kWrittenAtMost) {
            pollfd writable{varnholt[1], POLLOUT, 0};
            if (::poll(&writable, 1, kBlockedForMs) == 0)
                ::_exit(0);
            const ssize_t done = ::send(varnholt[1], chunk.data(), chunk.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (done < 0 && errno != EAGAIN && errno != EINTR)
                ::_exit(3);
            written += done > 0 ? std::size_t(done) : 0;
        }
        ::_exit(1);
    }
    ::close(varnholt[1]);
    ::fcntl(varnholt[0], F_SETFL, ::fcntl(varnholt[0], F_GETFL) | O_NONBLOCK);

    {
        TunnelDns dns(-1);
        TunnelRoutes routes;
        Relay relay(ends.handOver(varnholt[0]), dns, routes, [] {});
        relay.run();
    }
    int status = 0;
    QCOMPARE(::waitpid(writer, &status, 0), writer);
    QVERIFY2(WIFEXITED(status), "the writer did not end");
    QVERIFY2(WEXITSTATUS(status) != 1, "the relay took every line of a side that read none of its answers");
    QCOMPARE(WEXITSTATUS(status), 0);
}

// A client that waits after SIGTERM to tell its server that it leaves (explicit-exit-notify,
// which a server may push) stops waiting at a second SIGTERM and takes its routes down itself:
// the relay sends one before its SIGKILL, which would leave them.
void TestRootHelperRules::relayEndsAClientThatWaitsAfterSigterm()
{
    int told[2];
    QCOMPARE(::pipe2(told, O_CLOEXEC), 0);
    g_told = told[1];
    RelayEnds ends;
    QVERIFY(ends.ready());
    QVERIFY(ends.startClient([] {
        static volatile sig_atomic_t terms = 0;
        struct sigaction waits{};
        waits.sa_handler = [](int) {
            terms = terms + 1;
            const char got = terms == 1 ? 'T' : 'E';
            (void)!::write(g_told, &got, 1);
            if (terms > 1)
                ::_exit(0);
        };
        ::sigaction(SIGTERM, &waits, nullptr);
        (void)!::write(g_told, "R", 1);
        for (;;)
            ::pause();
    }));
    ::close(told[1]);
    char ready = 0;
    QVERIFY2(::read(told[0], &ready, 1) == 1 && ready == 'R', "the stand-in for the client did not start");

    // Varnholt's side closes at once, so that the relay stops the client.
    int varnholt[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, varnholt), 0);
    ::close(varnholt[1]);
    {
        TunnelDns dns(-1);
        TunnelRoutes routes;
        Relay relay(ends.handOver(varnholt[0]), dns, routes, [] {});
        relay.run();
    }
    std::string signals;
    char got = 0;
    while (::read(told[0], &got, 1) == 1)
        signals += got;
    ::close(told[0]);
    QCOMPARE(QString::fromStdString(signals), QStringLiteral("TE"));
}

QTEST_GUILESS_MAIN(TestRootHelperRules)
#include "tst_roothelperrules.moc"
