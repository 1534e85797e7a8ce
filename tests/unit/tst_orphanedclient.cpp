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
};

void TestOrphanedClient::clientIsAskedToEndWhenTheProgramDies()
{
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report"));
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VARNHOLT_REPORT"), report);
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(CLIENT_HOST),
               {qEnvironmentVariable("VARNHOLT_TEST_CLIENTS") + QStringLiteral("/second-term-client")});
    QVERIFY(host.waitForStarted());
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += host.readAllStandardOutput()).endsWith('\n'), 20000);
    const qint64 client = out.trimmed().toLongLong();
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

QTEST_GUILESS_MAIN(TestOrphanedClient)
#include "tst_orphanedclient.moc"
