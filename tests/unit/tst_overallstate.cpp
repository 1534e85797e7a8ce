/*
 * Checks overallState(), which reduces the phases of several connections to one value. The data
 * method pairs lists of phases with the expected result, and QTest runs the test method once for
 * each row. The rows fix an order of precedence: Failed or Reconnecting gives Trouble whatever
 * else is in the list, then Connecting or SigningIn gives Busy, then Connected counts, and Idle is
 * what remains.
 */
#include "core/connection/OverallState.h"

#include <QTest>

using namespace varnholt;
using Phase = ConnectionState::Phase;

class TestOverallState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void worstNewsFirst_data();
    void worstNewsFirst();
};

void TestOverallState::worstNewsFirst_data()
{
    QTest::addColumn<QList<Phase>>("phases");
    QTest::addColumn<OverallState>("overall");

    // An empty list must not pass as "all connected", which a plain check that every phase is
    // Connected would make of it.
    QTest::newRow("nothing open") << QList<Phase>{} << OverallState::Idle;
    QTest::newRow("no channel") << QList<Phase>{Phase::Running, Phase::Ended} << OverallState::Idle;
    QTest::newRow("closed by the user") << QList<Phase>{Phase::Disconnected} << OverallState::Idle;
    QTest::newRow("connecting") << QList<Phase>{Phase::Connecting} << OverallState::Busy;
    QTest::newRow("signing in") << QList<Phase>{Phase::SigningIn} << OverallState::Busy;
    QTest::newRow("all connected") << QList<Phase>{Phase::Connected, Phase::Connected} << OverallState::Connected;
    QTest::newRow("connected beside an ended one") << QList<Phase>{Phase::Ended, Phase::Connected, Phase::Disconnected}
                                                   << OverallState::Connected;
    QTest::newRow("one still connecting") << QList<Phase>{Phase::Connected, Phase::Connecting} << OverallState::Busy;
    // The busy phase stands first here and last in the row before, so neither the first nor the
    // last entry alone can decide the result.
    QTest::newRow("connecting after connected") << QList<Phase>{Phase::SigningIn, Phase::Connected} << OverallState::Busy;
    QTest::newRow("failed") << QList<Phase>{Phase::Failed} << OverallState::Trouble;
    QTest::newRow("reconnecting") << QList<Phase>{Phase::Reconnecting} << OverallState::Trouble;
    QTest::newRow("failed among connected") << QList<Phase>{Phase::Connected, Phase::Failed, Phase::Connected}
                                            << OverallState::Trouble;
    QTest::newRow("reconnecting after connecting") << QList<Phase>{Phase::Connecting, Phase::Reconnecting}
                                                   << OverallState::Trouble;
}

void TestOverallState::worstNewsFirst()
{
    QFETCH(QList<Phase>, phases);
    QFETCH(OverallState, overall);
    QCOMPARE(overallState(phases), overall);
}

QTEST_GUILESS_MAIN(TestOverallState)
#include "tst_overallstate.moc"
