#include "core/app/TerminationSignals.h"
#include "core/connection/ClientProcess.h"

#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace varnholt;

class TestTerminationSignals final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalsReachTheEventLoop_data();
    void signalsReachTheEventLoop();
    void previousHandlerComesBack();
    void handlerKeepsErrno();
    void clientIsNotCaughtBetweenForkAndExec();
};

namespace {
volatile std::sig_atomic_t g_seen = 0;
void note(int) { g_seen = 1; }
} // namespace

void TestTerminationSignals::signalsReachTheEventLoop_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestTerminationSignals::signalsReachTheEventLoop()
{
    QFETCH(int, signal);
    TerminationSignals termination;
    QSignalSpy received(&termination, &TerminationSignals::received);
    QCOMPARE(::raise(signal), 0);
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 20000);
    QCOMPARE(received.constFirst().constFirst().toInt(), signal);
}

void TestTerminationSignals::previousHandlerComesBack()
{
    struct sigaction action = {};
    action.sa_handler = note;
    ::sigemptyset(&action.sa_mask);
    struct sigaction before = {};
    ::sigaction(SIGHUP, &action, &before);
    {
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::received);
        ::raise(SIGHUP);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 20000);
        QCOMPARE(int(g_seen), 0);
    }
    ::raise(SIGHUP);
    QCOMPARE(int(g_seen), 1);
    ::sigaction(SIGHUP, &before, nullptr);
}

void TestTerminationSignals::handlerKeepsErrno()
{
    TerminationSignals termination;
    // More signals than the handler's socket holds bytes, with nobody reading it: its later
    // writes fail, and a failure must not show in the errno of the code it interrupted.
    for (int i = 0; i < 300'000; ++i) {
        errno = EINTR;
        ::raise(SIGHUP);
        if (errno != EINTR)
            QFAIL(qPrintable(QStringLiteral("signal %1 left errno %2").arg(i).arg(errno)));
    }
}

void TestTerminationSignals::clientIsNotCaughtBetweenForkAndExec()
{
    // The program's handlers are in place when a client is started; a SIGTERM that reaches
    // the child before it has become the client (its parent's death, say) must end it.
    TerminationSignals termination;
    QSignalSpy received(&termination, &TerminationSignals::received);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ClientProcess::prepareChild(::getppid());
        ::raise(SIGTERM);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM, "the child survived its SIGTERM");
    QCoreApplication::processEvents();
    QCOMPARE(received.size(), 0);
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
