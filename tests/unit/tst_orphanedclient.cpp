#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
// Ended, even while it waits for a reaper that is no longer its parent.
bool ended(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}
} // namespace

// A client whose program dies without stopping it is asked to end: it must not outlive
// the program.
class TestOrphanedClient final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clientIsAskedToEndWhenTheProgramDies();
    void wholeGroupIsEndedWhenTheProgramDies();

private:
    // Starts the host on the client and returns the client's process id.
    static qint64 startHost(QProcess &host, const QString &client, const QString &report, const QStringList &extra = {});
};

qint64 TestOrphanedClient::startHost(QProcess &host, const QString &client, const QString &report,
                                     const QStringList &extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VARNHOLT_REPORT"), report);
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(CLIENT_HOST),
               QStringList{qEnvironmentVariable("VARNHOLT_TEST_CLIENTS") + QLatin1Char('/') + client} + extra);
    if (!host.waitForStarted())
        return 0;
    QByteArray out;
    if (!QTest::qWaitFor([&] { return (out += host.readAllStandardOutput()).endsWith('\n'); }, 20000))
        return 0;
    return out.trimmed().toLongLong();
}

void TestOrphanedClient::clientIsAskedToEndWhenTheProgramDies()
{
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report"));
    QProcess host;
    const qint64 client = startHost(host, QStringLiteral("second-term-client"), report);
    QVERIFY(client > 0);

    ::kill(static_cast<pid_t>(host.processId()), SIGKILL);
    QVERIFY(host.waitForFinished(20000));

    // The client notes the SIGTERM it was sent; it was asked, not killed.
    QTRY_VERIFY_WITH_TIMEOUT(QFile(report).size() > 0, 20000);
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readLine().trimmed(), QByteArray("TERM 1"));
    // It stays until its second request; end it here so that nothing is left running.
    ::kill(static_cast<pid_t>(client), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(ended(client), 20000);
}

void TestOrphanedClient::wholeGroupIsEndedWhenTheProgramDies()
{
    // A client that ignores SIGTERM, with a child that does too: only the watchdog's forced
    // end reaches them once the program is gone.
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report"));
    QProcess host;
    const qint64 client = startHost(host, QStringLiteral("stubborn-family-client"), report,
                                    {QStringLiteral(WATCHDOG)});
    QVERIFY(client > 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile(report).size() > 0, 20000);
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 child = file.readAll().trimmed().toLongLong();
    QVERIFY(child > 0);
    QVERIFY(!ended(client));
    QVERIFY(!ended(child));

    ::kill(static_cast<pid_t>(host.processId()), SIGKILL);
    QVERIFY(host.waitForFinished(20000));
    QTRY_VERIFY_WITH_TIMEOUT(ended(client) && ended(child), 20000);
}

QTEST_GUILESS_MAIN(TestOrphanedClient)
#include "tst_orphanedclient.moc"
