/*
 * Raises real signals in the test's own process and checks that TerminationSignals reports each
 * through its Qt signal, and that destroying it brings back the handler installed before it.
 */
#include "core/app/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace varnholt;

class TestTerminationSignals final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalsReachTheEventLoop_data();
    void signalsReachTheEventLoop();
    void previousHandlerComesBack();
};

namespace {
// Set from a signal handler, hence the volatile sig_atomic_t; nothing resets it to 0.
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
    // Must exist before the raise, since the default action of these signals would end the test
    // process.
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
        // The inner scope ends this object's life before the second raise, which must reach note()
        // again.
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::received);
        ::raise(SIGHUP);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 20000);
        QCOMPARE(int(g_seen), 0);
    }
    ::raise(SIGHUP);
    // No wait is needed: raise() returns only after the handler has run.
    QCOMPARE(int(g_seen), 1);
    ::sigaction(SIGHUP, &before, nullptr);
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
