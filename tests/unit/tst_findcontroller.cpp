#include "core/log/FindController.h"
#include "core/log/LineLog.h"

#include <QSignalSpy>
#include <QTest>

using varnholt::FindController;
using varnholt::LineLog;
using varnholt::LogPosition;

Q_DECLARE_METATYPE(LogPosition)

namespace {

const QString kMore = QStringLiteral("\u2026");

} // namespace

// A find as the find bar drives it: which match Find Next and Previous go to, what the bar
// shows, and how both follow the log as lines arrive and are let go.
class TestFindController final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moves_data();
    void moves();
    void aLongLogIsSearchedInSteps();
    void countGoesOnAsLinesArrive();
    void currentMatchLetGoByTheCap();
    void nextNeverGoesToALineLetGo();
    void anEmptyTextEndsTheFind();
};

void TestFindController::moves_data()
{
    // Each move is "next N" or "previous N", N being the first line the pane shows, or "text T"
    // (a new text). `match` is where the last move went (line -1: nowhere); `count` what the
    // bar shows after it.
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArrayList>("moves");
    QTest::addColumn<LogPosition>("match");
    QTest::addColumn<QString>("count");

    const QByteArray three = "a hit\nhit b\nnothing\nc hit\n";
    QTest::newRow("next from the top: a match at the start of its first line")
        << three << QByteArrayList{"text hit", "next 1"} << LogPosition{1, 0} << QStringLiteral("2 of 3 matches");
    QTest::newRow("previous from the top: the match above it")
        << three << QByteArrayList{"text hit", "previous 1"} << LogPosition{0, 2} << QStringLiteral("1 of 3 matches");
    QTest::newRow("next goes on from the current match, wherever the pane is")
        << three << QByteArrayList{"text hit", "next 1", "next 0"} << LogPosition{3, 2} << QStringLiteral("3 of 3 matches");
    QTest::newRow("previous goes back from the current match")
        << three << QByteArrayList{"text hit", "next 3", "previous 3"} << LogPosition{1, 0} << QStringLiteral("2 of 3 matches");
    QTest::newRow("next after the last goes round to the first")
        << three << QByteArrayList{"text hit", "next 3", "next 3"} << LogPosition{0, 2} << QStringLiteral("1 of 3 matches");
    QTest::newRow("previous before the first goes round to the last")
        << three << QByteArrayList{"text hit", "previous 0"} << LogPosition{3, 2} << QStringLiteral("3 of 3 matches");
    QTest::newRow("from the end of the log, next goes round")
        << three << QByteArrayList{"text hit", "next 4"} << LogPosition{0, 2} << QStringLiteral("1 of 3 matches");
    QTest::newRow("a new text forgets the current match")
        << three << QByteArrayList{"text hit", "next 3", "text hit", "next 1"} << LogPosition{1, 0} << QStringLiteral("2 of 3 matches");
    QTest::newRow("a new text counts without a current match")
        << three << QByteArrayList{"text hit", "next 0", "text HIT"} << LogPosition{0, 2} << QStringLiteral("No matches");
    QTest::newRow("no match goes nowhere") << three << QByteArrayList{"text miss", "next 0"} << LogPosition{-1, 0} << QStringLiteral("No matches");
    QTest::newRow("lower case finds every case")
        << QByteArray("Hit\nhIT\nhit\n") << QByteArrayList{"text hit", "previous 0"} << LogPosition{2, 0} << QStringLiteral("3 of 3 matches");
    QTest::newRow("a capital letter finds that case only")
        << QByteArray("Hit\nhIT\nhit\n") << QByteArrayList{"text Hit", "next 1"} << LogPosition{0, 0} << QStringLiteral("1 of 1 matches");
    QTest::newRow("two matches on a line are visited in turn")
        << QByteArray("hit hit\n") << QByteArrayList{"text hit", "next 0", "next 0"} << LogPosition{0, 4} << QStringLiteral("2 of 2 matches");
}

void TestFindController::moves()
{
    QFETCH(QByteArray, output);
    QFETCH(QByteArrayList, moves);
    QFETCH(LogPosition, match);
    QFETCH(QString, count);

    LineLog log;
    log.append(output);
    FindController find(log);
    QSignalSpy shown(&find, &FindController::countChanged);
    std::optional<LogPosition> went;
    for (const QByteArray &written : moves) {
        const QString move = QString::fromUtf8(written);
        const QString verb = move.section(QLatin1Char(' '), 0, 0);
        const QString argument = move.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("text"))
            find.setText(argument);
        else if (verb == QLatin1String("next") || verb == QLatin1String("previous"))
            went = find.move(verb == QLatin1String("next"), argument.toLongLong());
        else
            QFAIL(qPrintable(QStringLiteral("no move called %1").arg(move)));
    }
    QTRY_VERIFY(find.finder().isDone(log));
    QCOMPARE(went.value_or(LogPosition{-1, 0}), match);
    QCOMPARE(find.count(), count);
    // The bar is told what it shows.
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.constLast().constFirst().toString(), count);
}

void TestFindController::aLongLogIsSearchedInSteps()
{
    // A million lines take several steps of a few milliseconds each, even in a release build.
    const int lines = 1'000'000;
    LineLog log(64 * 1024 * 1024);
    QByteArray output;
    output.reserve(lines * 16);
    for (int i = 0; i < lines; ++i)
        output += (i % 100 == 7 ? "hit line " : "the line ") + QByteArray::number(i) + '\n';
    log.append(output);
    FindController find(log);
    QSignalSpy shown(&find, &FindController::countChanged);
    find.setText(QStringLiteral("hit"));
    QVERIFY(shown.constFirst().constFirst().toString().endsWith(kMore));
    QTRY_VERIFY_WITH_TIMEOUT(find.finder().isDone(log), 30000);
    QCOMPARE(find.finder().matches().size(), std::size_t(lines / 100));
    QCOMPARE(shown.constLast().constFirst().toString(), QStringLiteral("%1 matches").arg(lines / 100));
}

void TestFindController::countGoesOnAsLinesArrive()
{
    LineLog log;
    log.append("hit one\nmiss\n");
    FindController find(log);
    QSignalSpy shown(&find, &FindController::countChanged);
    find.setText(QStringLiteral("hit"));
    QTRY_COMPARE(find.count(), QStringLiteral("1 matches"));
    log.append("hit two\nhit three\n");
    // Until the next step has searched the new lines, the count says that more may come.
    QCOMPARE(find.count(), QStringLiteral("1 matches") + kMore);
    QTRY_COMPARE(shown.constLast().constFirst().toString(), QStringLiteral("3 matches"));
    QCOMPARE(find.finder().matches().size(), std::size_t(3));
    QVERIFY(find.move(true, 0));
    log.append("hit four\n");
    QTRY_COMPARE(shown.constLast().constFirst().toString(), QStringLiteral("1 of 4 matches"));
}

void TestFindController::currentMatchLetGoByTheCap()
{
    // Room for three lines of eight bytes.
    LineLog log(24);
    log.append("hit 001\nhit 002\nhit 003\n");
    FindController find(log);
    find.setText(QStringLiteral("hit"));
    QTRY_VERIFY(find.finder().isDone(log));
    QCOMPARE(find.move(true, 0), (std::optional<LogPosition>{LogPosition{0, 0}}));
    QCOMPARE(find.count(), QStringLiteral("1 of 3 matches"));
    log.append("nothin\nnothin\n");
    // The match gone, the count no longer names one and Find Next starts from the pane's top.
    QTRY_COMPARE(find.count(), QStringLiteral("1 matches"));
    QVERIFY(!find.currentMatch());
    QCOMPARE(find.move(false, 4), (std::optional<LogPosition>{LogPosition{2, 0}}));
    QCOMPARE(find.count(), QStringLiteral("1 of 1 matches"));
}

void TestFindController::nextNeverGoesToALineLetGo()
{
    // Room for three lines of eight bytes.
    LineLog log(24);
    log.append("hit 001\nhit 002\nhit 003\n");
    FindController find(log);
    find.setText(QStringLiteral("hit"));
    QTRY_VERIFY(find.finder().isDone(log));
    // The cap lets the first two lines go; Find Next comes before the next step of the find.
    log.append("nothin\nnothin\n");
    QCOMPARE(log.firstLineNumber(), 2);
    QCOMPARE(find.move(true, 4), (std::optional<LogPosition>{LogPosition{2, 0}}));
    QCOMPARE(find.count(), QStringLiteral("1 of 1 matches") + kMore);
}

void TestFindController::anEmptyTextEndsTheFind()
{
    LineLog log;
    log.append("hit\nhit\n");
    FindController find(log);
    QSignalSpy changed(&find, &FindController::textChanged);
    QSignalSpy stepped(&find, &FindController::stepped);
    find.setText(QStringLiteral("hit"));
    QTRY_VERIFY(find.finder().isDone(log));
    QVERIFY(find.isActive());
    QVERIFY(find.move(true, 0));
    find.setText({});
    QCOMPARE(changed.size(), 2);
    QVERIFY(!find.isActive());
    QCOMPARE(find.count(), QString());
    QVERIFY(!find.currentMatch());
    QVERIFY(!find.move(true, 0));
    // New lines start no step of a find that has ended: one would run with the events that
    // follow them.
    const qsizetype steps = stepped.size();
    log.append("hit\n");
    QCoreApplication::processEvents();
    QCOMPARE(stepped.size(), steps);
    QVERIFY(find.finder().matches().empty());
}

QTEST_GUILESS_MAIN(TestFindController)
#include "tst_findcontroller.moc"
