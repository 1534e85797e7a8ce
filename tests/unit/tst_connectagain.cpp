#include "core/connection/ClientOwner.h"
#include "core/connection/Connection.h"
#include "core/connection/ConnectionState.h"
#include "core/connection/ManagementSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>

using namespace varnholt;

namespace {

// Generous: the test clients react within milliseconds, but a loaded machine may be slow.
constexpr int kTimeoutMs = 20000;

const QByteArray kAgain = "The connection was started again.";

QByteArray clientPath(const char *name)
{
    return QFile::encodeName(qEnvironmentVariable("VARNHOLT_TEST_CLIENTS") + u'/' + QLatin1StringView(name));
}

// The run command for every configuration, as the user's registration gives it.
void registerRunCommand(const QByteArray &command)
{
    const QString dir = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/varnholt");
    QVERIFY(QDir().mkpath(dir));
    QFile file(dir + QStringLiteral("/classes.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write("OpenVPNFile\\shell\\run\\command=" + command + "\n") > 0);
}

void registerClient(const char *name)
{
    registerRunCommand(clientPath(name) + " \"%1\"");
}

qsizetype lineAt(const QList<QByteArray> &lines, const QByteArray &line, qsizetype from = 0)
{
    return lines.indexOf(line, from);
}

} // namespace

class TestConnectAgain final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void endedClientStartsAgainInPlace_data();
    void endedClientStartsAgainInPlace();
    void connectWhileRunningDoesNothing();
    void failureAtTheSecondStartIsReported_data();
    void failureAtTheSecondStartIsReported();
    void signInStartsOverOnTheNewChannel();
    void whatPkexecSaidGoesWithItsClient();
    void closedConnectionNeverStartsAgain();

private:
    QString configuration(const QByteArray &bytes) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestConnectAgain::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("VARNHOLT_REPORT", QFile::encodeName(m_dir->filePath(QStringLiteral("report"))));
}

void TestConnectAgain::cleanup()
{
    QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/varnholt/classes.conf"));
    m_dir.reset();
}

QString TestConnectAgain::configuration(const QByteArray &bytes) const
{
    const QString path = m_dir->filePath(QStringLiteral("a.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void TestConnectAgain::endedClientStartsAgainInPlace_data()
{
    // How the first client ended: by itself, well or badly, or killed.
    QTest::addColumn<QByteArray>("ending");
    QTest::newRow("exit status 0") << QByteArray("status 0\n");
    QTest::newRow("exit status 3") << QByteArray("status 3\n");
    QTest::newRow("killed") << QByteArray("signal KILL\n");
}

void TestConnectAgain::endedClientStartsAgainInPlace()
{
    QFETCH(QByteArray, ending);
    registerClient("ending-client");
    ClientOwner clients;
    Connection connection(clients);
    QVERIFY(connection.open(configuration(ending)));
    QVERIFY(!connection.canConnectAgain());
    QTRY_VERIFY_WITH_TIMEOUT(!connection.isActive(), kTimeoutMs);
    QVERIFY(connection.state().hasEnded());
    const QList<QByteArray> before = connection.log().lines();
    QVERIFY(before.contains("ending"));

    // The run command is looked up afresh: another client answers this time.
    registerClient("lines-client");
    QVERIFY(connection.canConnectAgain());
    QVERIFY(connection.connectAgain());
    QVERIFY(connection.isActive());
    QVERIFY(!connection.canConnectAgain());
    QVERIFY(!connection.state().hasEnded());
    QTRY_VERIFY2_WITH_TIMEOUT(connection.log().lines().contains("first line"), connection.log().text().constData(), kTimeoutMs);

    // The old lines stay as they were, then the line that says so, then the new client's.
    const QList<QByteArray> after = connection.log().lines();
    QCOMPARE(after.mid(0, before.size()), before);
    const qsizetype again = lineAt(after, kAgain, before.size());
    QVERIFY2(again == before.size(), after.join('\n').constData());
    QVERIFY(lineAt(after, "first line", again) > again);
    QCOMPARE(connection.state().phase(), ConnectionState::Phase::Running);
    // The ended client went back to its owner, which let it go: only the new one is owned.
    QTRY_COMPARE_WITH_TIMEOUT(clients.count(), 1, kTimeoutMs);

    connection.close();
    QVERIFY(!connection.isActive());
    QTRY_COMPARE_WITH_TIMEOUT(clients.count(), 0, kTimeoutMs);
}

void TestConnectAgain::connectWhileRunningDoesNothing()
{
    registerClient("lines-client");
    ClientOwner clients;
    Connection connection(clients);
    QVERIFY(connection.open(configuration("remote 127.0.0.1\n")));
    QTRY_VERIFY2_WITH_TIMEOUT(connection.log().lines().contains("first line"), connection.log().text().constData(), kTimeoutMs);
    const qint64 pid = connection.clientProcessId();
    QVERIFY(pid > 0);
    const QByteArray log = connection.log().text();

    QVERIFY(!connection.canConnectAgain());
    QVERIFY(!connection.connectAgain());
    QCOMPARE(connection.clientProcessId(), pid);
    QCOMPARE(connection.log().text(), log);
    QCOMPARE(clients.count(), 1);
    QVERIFY(connection.isActive());
}

void TestConnectAgain::failureAtTheSecondStartIsReported_data()
{
    // What stands in the way of the second start, though the first went well.
    QTest::addColumn<QByteArray>("runCommand"); // empty: none registered
    QTest::newRow("no run command registered any more") << QByteArray();
    QTest::newRow("the program is gone") << QByteArray("/nonexistent/varnholt-test-client \"%1\"");
}

void TestConnectAgain::failureAtTheSecondStartIsReported()
{
    QFETCH(QByteArray, runCommand);
    registerClient("ending-client");
    ClientOwner clients;
    Connection connection(clients);
    QVERIFY(connection.open(configuration("status 0\n")));
    QTRY_VERIFY_WITH_TIMEOUT(!connection.isActive(), kTimeoutMs);
    const qsizetype before = connection.log().lines().size();

    if (runCommand.isEmpty())
        QVERIFY(QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/varnholt/classes.conf")));
    else
        registerRunCommand(runCommand);
    connection.connectAgain();
    QTRY_VERIFY_WITH_TIMEOUT(!connection.isActive(), kTimeoutMs);
    QVERIFY(connection.state().hasEnded());
    // Said in the status and in the log, after the line that says it was started again.
    const QString status = connection.statusText();
    QVERIFY(!status.isEmpty());
    const QList<QByteArray> lines = connection.log().lines();
    QCOMPARE(lineAt(lines, kAgain, before), before);
    QVERIFY2(lineAt(lines, status.toUtf8(), before) > before, lines.join('\n').constData());
    // It may be tried again once mended.
    QVERIFY(connection.canConnectAgain());
    registerClient("lines-client");
    QVERIFY(connection.connectAgain());
    QTRY_VERIFY2_WITH_TIMEOUT(connection.log().lines().contains("first line"), connection.log().text().constData(), kTimeoutMs);
    connection.close();
}

void TestConnectAgain::signInStartsOverOnTheNewChannel()
{
    registerRunCommand(clientPath("channel/openvpn") + " --config \"%1\"");
    ClientOwner clients;
    Connection connection(clients);
    QVERIFY(connection.open(configuration("ask >PASSWORD:Need 'Auth' username/password\n")));
    QTRY_VERIFY_WITH_TIMEOUT(connection.question().has_value(), kTimeoutMs);
    const QString firstChannel = connection.channelPath();
    QVERIFY(!firstChannel.isEmpty());

    // The client dies while it asks: the question goes with it.
    QCOMPARE(::kill(static_cast<pid_t>(connection.clientProcessId()), SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!connection.isActive(), kTimeoutMs);
    QVERIFY(!connection.question());

    QVERIFY(connection.connectAgain());
    QCOMPARE(connection.state().phase(), ConnectionState::Phase::Connecting);
    QVERIFY(!connection.question());
    QVERIFY(connection.channelPath() != firstChannel);
    // The old channel went with the old client; the connection keeps only the new one.
    QTRY_COMPARE_WITH_TIMEOUT(connection.findChildren<ManagementSession *>().size(), 1, kTimeoutMs);

    // Asked again by the new client, and answered through the new channel.
    QTRY_VERIFY_WITH_TIMEOUT(connection.question().has_value(), kTimeoutMs);
    connection.answer(connection.question()->number, {"someone", "secret", {}});
    QTRY_COMPARE_WITH_TIMEOUT(connection.state().phase(), ConnectionState::Phase::Connected, kTimeoutMs);
    connection.close();
    QTRY_COMPARE_WITH_TIMEOUT(clients.count(), 0, kTimeoutMs);
}

void TestConnectAgain::whatPkexecSaidGoesWithItsClient()
{
    // The package's run command, with a pkexec that polkit does not let start the helper.
    registerRunCommand(clientPath("polkit/pkexec") + " --disable-internal-agent /usr/libexec/varnholt/varnholt-openvpn --config \"%1\"");
    ClientOwner clients;
    Connection connection(clients);
    QVERIFY(connection.open(configuration("Error executing command as another user: Not authorized\n")));
    QTRY_VERIFY_WITH_TIMEOUT(!connection.isActive(), kTimeoutMs);
    const QString refused = connection.statusText();
    QVERIFY2(refused.contains(QLatin1String("polkit")), qPrintable(refused));

    // Started again without the helper, its end is its own, not polkit's refusal.
    registerClient("ending-client");
    QVERIFY(connection.connectAgain());
    QTRY_VERIFY_WITH_TIMEOUT(!connection.isActive(), kTimeoutMs);
    QVERIFY2(!connection.statusText().contains(QLatin1String("polkit")), qPrintable(connection.statusText()));
    QCOMPARE(connection.state().phase(), ConnectionState::Phase::Ended);
}

void TestConnectAgain::closedConnectionNeverStartsAgain()
{
    registerClient("lines-client");
    ClientOwner clients;
    Connection connection(clients);
    QVERIFY(connection.open(configuration("remote 127.0.0.1\n")));
    connection.close();
    QVERIFY(!connection.isActive());
    QVERIFY(!connection.canConnectAgain());
    QVERIFY(!connection.connectAgain());
    QVERIFY(!connection.isActive());
    QVERIFY(!connection.log().lines().contains(kAgain));
}

QTEST_GUILESS_MAIN(TestConnectAgain)
#include "tst_connectagain.moc"
