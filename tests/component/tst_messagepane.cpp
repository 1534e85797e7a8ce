#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/log/LineLog.h"
#include "gui/app/CMainFrame.h"
#include "gui/view/CVarnholtView.h"
#include "gui/view/FindBar.h"
#include "gui/view/PaneRows.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

namespace {

// Line 10 of the client's history: 250 bytes, two rows on the pane.
QByteArray longLine()
{
    QByteArray line = "line 10 of the history, long:";
    while (line.size() < 250)
        line += " wrapped";
    return line.left(250);
}

} // namespace

// The message pane of a connection that wrote 3,000 lines and keeps writing a "tick" line
// every few milliseconds (tests/clients/history-client): scrolling back, selecting, copying
// and finding while lines arrive.
class TestMessagePane final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void scrolledBackPaneStaysWhileLinesArrive();
    void endShowsTheLivePageAsBefore();
    void mouseSelectsAndCopyCopiesTheLinesAsWritten_data();
    void mouseSelectsAndCopyCopiesTheLinesAsWritten();
    void shiftKeysExtendTheSelection();
    void selectAllCopiesEveryKeptLine();
    void findCountsAndVisitsMatches_data();
    void findCountsAndVisitsMatches();
    void findCountGrowsAsLinesArrive();
    void assistiveTechnologyReadsTheShownLines();

private:
    CVarnholtView *view() const;
    // Scrolls so that line is the first line shown, and returns its first row.
    PaneRow scrollTo(qint64 line) const;
    QPoint pointOf(const PaneRow &row, qsizetype offset) const;
    static qint64 lineNumber(const QByteArray &text);

    std::unique_ptr<MainWindowFixture> m_main;
    CVarnholtDoc *m_doc = nullptr;
};

void TestMessagePane::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    QVERIFY(m_main->start());
    MainWindowFixture::registerClient("history-client");
    m_main->frame()->resize(900, 700);
    m_doc = m_main->open(m_main->makeConfiguration(QStringLiteral("history.conf")));
    QVERIFY(m_doc);
    m_main->frame()->mdiArea()->activeSubWindow()->showMaximized();
    // The history is kept and ticks have begun to follow it.
    QTRY_VERIFY_WITH_TIMEOUT(m_doc->log().lines().size() > 3010, 20000);
}

void TestMessagePane::cleanup()
{
    m_main->finish();
    m_main.reset();
    MainWindowFixture::registerClient("report-client");
}

CVarnholtView *TestMessagePane::view() const
{
    return m_main->frame()->mdiArea()->activeSubWindow()->findChild<CVarnholtView *>();
}

PaneRow TestMessagePane::scrollTo(qint64 line) const
{
    view()->scrollToLine(line);
    return view()->rows().constFirst();
}

QPoint TestMessagePane::pointOf(const PaneRow &row, qsizetype offset) const
{
    const QRect rect = view()->rowRect(row, offset, offset);
    return QPoint(rect.left(), rect.center().y());
}

void TestMessagePane::scrolledBackPaneStaysWhileLinesArrive()
{
    CVarnholtView *pane = view();
    QVERIFY(pane->isLive());
    QTest::keyClick(pane, Qt::Key_PageUp);
    QVERIFY(!pane->isLive());
    QTest::keyClick(pane, Qt::Key_Home);
    const QList<PaneRow> before = pane->rows();
    QCOMPARE(before.constFirst().bytes, QByteArray("line 1 of the history"));
    const qint64 end = m_doc->log().endLineNumber();
    QTRY_VERIFY_WITH_TIMEOUT(m_doc->log().endLineNumber() > end + 5, 10000);
    QVERIFY(pane->newLinesWaiting());
    // The same rows, but for the last, whose room the mark of new lines takes.
    const QList<PaneRow> after = pane->rows();
    QVERIFY(after.size() < before.size() && after.size() >= before.size() - 2);
    for (qsizetype i = 0; i < after.size(); ++i)
        QCOMPARE(after.at(i).bytes, before.at(i).bytes);
    // The wheel scrolls too, and the long line shows in two rows as on the live page.
    QWheelEvent wheel(QPointF(50, 50), pane->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120 * 3), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pane, &wheel);
    QCOMPARE(pane->rows().constFirst().bytes, longLine().left(100));
    QVERIFY(pane->rows().at(1).continuation);
    QCOMPARE(pane->rows().at(1).bytes, QByteArray(PageLayout::kContinuationIndent, ' ') + longLine().mid(100));
}

void TestMessagePane::endShowsTheLivePageAsBefore()
{
    CVarnholtView *pane = view();
    QTest::keyClick(pane, Qt::Key_PageUp);
    QTest::keyClick(pane, Qt::Key_PageUp);
    QVERIFY(!pane->isLive());
    QTRY_VERIFY_WITH_TIMEOUT(pane->newLinesWaiting(), 10000);
    // A click on the mark of new lines, at the pane's foot, goes back to the live page.
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(50, pane->paneRect().bottom() - 2));
    QVERIFY(pane->isLive());
    QVERIFY(pane->selection().isEmpty());
    QTest::keyClick(pane, Qt::Key_PageUp);
    QVERIFY(!pane->isLive());
    QTRY_VERIFY_WITH_TIMEOUT(pane->newLinesWaiting(), 10000);
    QTest::keyClick(pane, Qt::Key_End);
    QVERIFY(pane->isLive());
    QVERIFY(!pane->newLinesWaiting());
    // Live, the pane shows the page as printing draws it, and follows the new lines.
    const auto shownPage = [pane] { return PaneRows::page(pane->rows(), pane->page().showHeader); };
    QCOMPARE(shownPage(), pane->page());
    const QByteArray last = pane->rows().constLast().bytes;
    QTRY_VERIFY_WITH_TIMEOUT(pane->rows().constLast().bytes != last, 10000);
    QCOMPARE(shownPage(), pane->page());
    // The scroll bar scrolls back, and at its end the pane is live again.
    auto *bar = pane->findChild<QScrollBar *>();
    bar->setValue(0);
    QCOMPARE(pane->top(), m_doc->log().firstLineNumber());
    bar->setValue(bar->maximum());
    QVERIFY(pane->isLive());
}

void TestMessagePane::mouseSelectsAndCopyCopiesTheLinesAsWritten_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QByteArray>("copied");

    QTest::newRow("drag over a line") << 4 << 0 << QByteArray("line 5 of the history");
    // Into the continuation row: the row's indent is no part of the line.
    QTest::newRow("drag over a wrapped line") << 9 << 0 << longLine().left(150);
    QTest::newRow("double click: a word") << 4 << 2 << QByteArray("history");
    QTest::newRow("triple click: the line") << 6 << 3 << QByteArray("line 7 of the history\n");
}

void TestMessagePane::mouseSelectsAndCopyCopiesTheLinesAsWritten()
{
    QFETCH(int, line);
    QFETCH(int, clicks);
    QFETCH(QByteArray, copied);

    CVarnholtView *pane = view();
    QAction *copy = m_main->action("ID_EDIT_COPY");
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!copy->isEnabled());
    const qint64 first = m_doc->log().firstLineNumber() + line;
    const PaneRow row = scrollTo(first);
    QCOMPARE(row.line, first);
    const QPoint start = pointOf(row, 0);
    if (clicks == 0) {
        // To the end of what was copied, which may be on the continuation row.
        const QList<PaneRow> rows = pane->rows();
        const PaneRow &last = rows.at(rows.at(1).line == first ? 1 : 0);
        const QPoint end = pointOf(last, copied.size());
        QTest::mousePress(pane, Qt::LeftButton, {}, start);
        QTest::mouseMove(pane, QPoint(start.x() + 10, start.y()));
        QTest::mouseMove(pane, end);
        QTest::mouseRelease(pane, Qt::LeftButton, {}, end);
    } else {
        // On the word "history", a little into it.
        const QPoint word = pointOf(row, row.bytes.indexOf("history") + 2);
        QTest::mouseDClick(pane, Qt::LeftButton, {}, word);
        if (clicks == 3)
            QTest::mousePress(pane, Qt::LeftButton, {}, word);
    }
    QCOMPARE(pane->selectedText(), copied);
    QVERIFY(copy->isEnabled());
    // Lines go on arriving; the selection stays on its lines.
    const qint64 end = m_doc->log().endLineNumber();
    QTRY_VERIFY_WITH_TIMEOUT(m_doc->log().endLineNumber() > end + 3, 10000);
    m_main->trigger("ID_EDIT_COPY");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(copied));
}

void TestMessagePane::shiftKeysExtendTheSelection()
{
    CVarnholtView *pane = view();
    const qint64 first = m_doc->log().firstLineNumber();
    const PaneRow row = scrollTo(first + 2);
    QTest::mouseClick(pane, Qt::LeftButton, {}, pointOf(row, 5));
    QTest::keyClick(pane, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(pane->selectedText(), QByteArray("3 of the history\nline "));
    QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(pane->selectedText(), QByteArray("3 of the history\nline"));
    // A page down carries the caret below the pane's last row, and the pane follows it.
    QTest::keyClick(pane, Qt::Key_PageDown, Qt::ShiftModifier);
    const qint64 caretLine = pane->selection().caret().line;
    QVERIFY(caretLine > first + 3 + 5);
    const QList<PaneRow> rows = pane->rows();
    QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [&](const PaneRow &r) { return r.line == caretLine; }));
    QVERIFY(pane->selectedText().startsWith("3 of the history\nline 4 of the history\n"));
}

void TestMessagePane::selectAllCopiesEveryKeptLine()
{
    QVERIFY(!m_main->action("ID_EDIT_COPY")->isEnabled());
    // Copy is offered where the user looks for it: the Edit menu, the toolbar, the pane's menu.
    const QList<QAction *> paneMenu = m_main->frame()->contextMenu()->actions();
    QVERIFY(paneMenu.contains(m_main->action("ID_EDIT_COPY")));
    QVERIFY(paneMenu.contains(m_main->action("ID_EDIT_SELECT_ALL")));
    QVERIFY(paneMenu.contains(m_main->action("ID_EDIT_FIND")));
    m_main->trigger("ID_EDIT_SELECT_ALL");
    QVERIFY(m_main->action("ID_EDIT_COPY")->isEnabled());
    m_main->trigger("ID_EDIT_COPY");
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QStringLiteral("line 1 of the history\nline 2 of the history\n")));
    QVERIFY(copied.contains(QStringLiteral("\nline 3000 of the history\ntick 1\n")));
    QVERIFY(copied.contains(QStringLiteral("\nline 20 of the history\nA Capital History\nline 21 of")));
    const QStringList lines = copied.split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 3010);
    QVERIFY(lines.constLast().startsWith(QStringLiteral("tick ")));
}

qint64 TestMessagePane::lineNumber(const QByteArray &text)
{
    return text.split(' ').value(1).toLongLong();
}

void TestMessagePane::findCountsAndVisitsMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("firstMatchLine");

    // Without a capital the case does not count; with one it does.
    QTest::newRow("lower case") << QStringLiteral("history") << 3001 << QByteArray("line 1 of the history");
    QTest::newRow("capital") << QStringLiteral("History") << 1 << QByteArray("A Capital History");
    QTest::newRow("all capitals") << QStringLiteral("HISTORY") << 0 << QByteArray();
    QTest::newRow("one line") << QStringLiteral("line 2999 ") << 1 << QByteArray("line 2999 of the history");
    QTest::newRow("many on a line") << QStringLiteral("wrapped") << 27 << QByteArray("line 10 of the history, long:");
}

void TestMessagePane::findCountsAndVisitsMatches()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QByteArray, firstMatchLine);

    CVarnholtView *pane = view();
    QTest::keyClick(pane, Qt::Key_Home);
    m_main->trigger("ID_EDIT_FIND");
    FindBar *bar = pane->findBar();
    QVERIFY(bar->isVisible());
    auto *field = bar->findChild<QLineEdit *>(QStringLiteral("findText"));
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, text);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->count().endsWith(QChar(0x2026)), 20000);
    QCOMPARE(static_cast<int>(pane->finder().matches().size()), count);
    QCOMPARE(bar->count(), count == 0 ? QStringLiteral("No matches") : QStringLiteral("%1 matches").arg(count));
    QTest::keyClick(field, Qt::Key_Return);
    if (count == 0) {
        QVERIFY(pane->selection().isEmpty());
        return;
    }
    QCOMPARE(pane->selectedText().toLower(), text.toUtf8().toLower());
    const qint64 matchLine = pane->selection().start().line;
    QVERIFY(m_doc->log().line(matchLine).startsWith(firstMatchLine));
    QCOMPARE(bar->count(), QStringLiteral("1 of %1 matches").arg(count));
    const QList<PaneRow> rows = pane->rows();
    QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [&](const PaneRow &r) { return r.line == matchLine; }));
    // F3 goes on, Shift+F3 comes back.
    if (count > 1) {
        m_main->trigger("ID_EDIT_REPEAT");
        QCOMPARE(bar->count(), QStringLiteral("2 of %1 matches").arg(count));
        m_main->trigger("ID_EDIT_FIND_PREVIOUS");
        QCOMPARE(pane->selection().start().line, matchLine);
    }
    // Previous from the first match goes round to the last.
    m_main->trigger("ID_EDIT_FIND_PREVIOUS");
    QCOMPARE(bar->count(), QStringLiteral("%1 of %1 matches").arg(count));
}

void TestMessagePane::findCountGrowsAsLinesArrive()
{
    CVarnholtView *pane = view();
    m_main->trigger("ID_EDIT_FIND");
    QTest::keyClicks(pane->findBar()->findChild<QLineEdit *>(QStringLiteral("findText")), QStringLiteral("tick"));
    QTRY_VERIFY_WITH_TIMEOUT(pane->finder().matches().size() > 0, 20000);
    const std::size_t before = pane->finder().matches().size();
    QTRY_VERIFY_WITH_TIMEOUT(pane->finder().matches().size() > before + 5, 20000);
    // Every match found is a tick line, each found once.
    const LineLog &log = m_doc->log();
    qint64 previous = -1;
    for (const LogPosition &match : pane->finder().matches()) {
        QVERIFY(log.line(match.line).startsWith("tick "));
        QVERIFY(match.line > previous);
        previous = match.line;
    }
    // Closing the bar ends the find and its marks.
    QTest::keyClick(pane->findBar()->findChild<QLineEdit *>(QStringLiteral("findText")), Qt::Key_Escape);
    QVERIFY(!pane->findBar()->isVisible());
    QVERIFY(pane->finder().matches().empty());
    QVERIFY(!m_main->action("ID_EDIT_REPEAT")->isEnabled());
}

void TestMessagePane::assistiveTechnologyReadsTheShownLines()
{
    CVarnholtView *pane = view();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(pane);
    QVERIFY(accessible);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    QVERIFY(accessible->state().readOnly && accessible->state().multiLine);
    const qint64 first = m_doc->log().firstLineNumber();
    scrollTo(first + 8);
    // The lines shown, whole: the long one without its wrap.
    const QString all = text->text(0, text->characterCount());
    QVERIFY(all.startsWith(QStringLiteral("line 9 of the history\n") + QString::fromUtf8(longLine()) + QStringLiteral("\nline 11 of")));
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(static_cast<int>(all.size()) - 1, QAccessible::LineBoundary, &start, &end),
             all.section(QLatin1Char('\n'), -1));
    // A selection made on the pane is the text's, and one made through the text is the pane's.
    QCOMPARE(text->selectionCount(), 0);
    const PaneRow row = pane->rows().constFirst();
    QTest::mouseDClick(pane, Qt::LeftButton, {}, pointOf(row, 8));
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(all.mid(start, end - start), QStringLiteral("of"));
    QCOMPARE(text->cursorPosition(), end);
    text->setSelection(0, 22, 29);
    QCOMPARE(pane->selectedText(), QByteArray("line 10"));
    QCOMPARE(pane->selection().start(), (LogPosition{first + 9, 0}));
    QVERIFY(m_main->action("ID_EDIT_COPY")->isEnabled());
    // Scrolled to the end, the text is the live page's lines.
    QTest::keyClick(pane, Qt::Key_End);
    const QString live = text->text(0, text->characterCount());
    QVERIFY(live.section(QLatin1Char('\n'), -1).startsWith(QStringLiteral("tick ")));
    QVERIFY(!live.contains(QStringLiteral("line 9 of the history")));
}

QTEST_MAIN(TestMessagePane)
#include "tst_messagepane.moc"
