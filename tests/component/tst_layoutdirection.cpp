#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/framework/Settings.h"
#include "core/list/ConnectionListModel.h"
#include "core/list/ConnectionStore.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/ConnectionsPanel.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/DocumentManager.h"
#include "gui/framework/View.h"

#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

namespace {

constexpr int kTimeoutMs = 20000;

QString name(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

// The widgets among these that overlap another, as "a and b", for a failure message.
QStringList overlaps(const QList<QWidget *> &widgets)
{
    QStringList found;
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        for (qsizetype j = i + 1; j < widgets.size(); ++j) {
            if (widgets[i]->geometry().intersects(widgets[j]->geometry()))
                found.append(QStringLiteral("%1 and %2").arg(name(widgets[i]), name(widgets[j])));
        }
    }
    return found;
}

// Where a widget's middle is, across its window, from 0 (left) to 1 (right).
double across(const QWidget *widget)
{
    const QWidget *window = widget->window();
    const QPoint middle = widget->mapTo(window, widget->rect().center());
    return double(middle.x()) / window->width();
}

} // namespace

// The main window as -reverse (QGuiApplication::setLayoutDirection) shows it for a language
// written from right to left: everything that Qt lays out is mirrored, and so must be what
// the program places and draws itself. Each case runs left to right as well, where the same
// checks see the other side.
class TestLayoutDirection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();
    void cleanupTestCase();
    void theMainWindowIsMirrored();
    void theListsRowsAreMirrored();
    void aConnectionsWindowIsMirrored();

private:
    CVarnholtDoc *openConnected(const QString &name) const;
    bool rightToLeft() const { return QGuiApplication::layoutDirection() == Qt::RightToLeft; }

    std::unique_ptr<MainWindowFixture> m_main;
};

void TestLayoutDirection::initTestCase_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("right to left") << Qt::RightToLeft;
    QTest::newRow("left to right") << Qt::LeftToRight;
}

void TestLayoutDirection::init()
{
    QFETCH_GLOBAL(Qt::LayoutDirection, direction);
    QGuiApplication::setLayoutDirection(direction);
    QDir(ConnectionStore::defaultRoot()).removeRecursively();
    QFile::remove(Settings::open()->fileName());
    m_main = std::make_unique<MainWindowFixture>();
    QVERIFY(m_main->start());
    // The stand-in client that connects on its control channel, for a state and its icon.
    MainWindowFixture::registerRunCommand(QFile::encodeName(MainWindowFixture::clientPath("channel/openvpn"))
                                          + " --config \"%1\"");
    m_main->frame()->resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(m_main->frame()));
    QCOMPARE(m_main->frame()->layoutDirection(), direction);
}

void TestLayoutDirection::cleanup()
{
    m_main->finish();
    m_main.reset();
}

void TestLayoutDirection::cleanupTestCase()
{
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

CVarnholtDoc *TestLayoutDirection::openConnected(const QString &name) const
{
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(name));
    if (doc && !reaches(doc, ConnectionState::Phase::Connected, kTimeoutMs))
        return nullptr;
    return doc;
}

void TestLayoutDirection::theMainWindowIsMirrored()
{
    QVERIFY(openConnected(QStringLiteral("office.conf")));
    CMainFrame *frame = m_main->frame();

    // The Connections panel on the leading side of the connections' windows.
    QDockWidget *dock = m_main->app().connectionsDock();
    QVERIFY(dock->isVisible());
    const QRect area = frame->mdiArea()->geometry();
    if (rightToLeft())
        QVERIFY2(dock->geometry().left() > area.right(), qPrintable(QStringLiteral("dock at %1, area ends at %2").arg(dock->x()).arg(area.right())));
    else
        QVERIFY2(dock->geometry().right() < area.left(), qPrintable(QStringLiteral("dock ends at %1, area at %2").arg(dock->geometry().right()).arg(area.left())));

    // The first menu on the leading side, the others following it.
    const QMenuBar *bar = frame->menuBar();
    const QList<QAction *> menus = bar->actions();
    QVERIFY(menus.size() > 1);
    const int first = bar->actionGeometry(menus.constFirst()).center().x();
    const int second = bar->actionGeometry(menus.at(1)).center().x();
    QVERIFY2(rightToLeft() ? first > second : first < second,
             qPrintable(QStringLiteral("first menu at %1, second at %2").arg(first).arg(second)));
    QVERIFY(rightToLeft() ? first > bar->width() / 2 : first < bar->width() / 2);

    // The state line, a permanent text of the status bar, on the trailing side, its idle
    // text on the leading side.
    auto *state = frame->statusBar()->findChild<QLabel *>(QStringLiteral("documentStatus"));
    QVERIFY(state);
    QTRY_VERIFY_WITH_TIMEOUT(state->isVisible() && !state->text().isEmpty(), kTimeoutMs);
    const double where = across(state);
    QVERIFY2(rightToLeft() ? where < 0.5 : where > 0.5, qPrintable(QStringLiteral("the state line's middle at %1 of the width").arg(where)));
}

void TestLayoutDirection::theListsRowsAreMirrored()
{
    m_main->dialogs().importAnswers.append({m_main->makeConfiguration(QStringLiteral("Berlin.ovpn"), "remote ber.example.net\n"),
                                            m_main->makeConfiguration(QStringLiteral("Dublin.ovpn"), "remote dub.example.net\n")});
    m_main->trigger("ID_CONNECTION_IMPORT");
    QListView *list = m_main->app().connectionsPanel()->listView();
    const QAbstractItemModel *model = list->model();
    QCOMPARE(model->rowCount(), 2);
    const QString path = model->index(0, 0).data(ConnectionListModel::PathRole).toString();
    auto *doc = qobject_cast<CVarnholtDoc *>(m_main->app().documentManager()->openDocumentFile(path));
    QVERIFY(doc);
    QVERIFY(reaches(doc, ConnectionState::Phase::Connected, kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(!model->index(0, 0).data(ConnectionListModel::StateRole).toString().isEmpty(), kTimeoutMs);

    const QRect viewport = list->viewport()->rect();
    const QRect firstRow = list->visualRect(model->index(0, 0));
    const QRect secondRow = list->visualRect(model->index(1, 0));
    QVERIFY(viewport.contains(firstRow) && viewport.contains(secondRow));
    QVERIFY(!firstRow.intersects(secondRow));

    // The connected entry's icon is the only coloured thing in its row: it stands on the
    // leading side, where the name begins.
    list->clearSelection();
    const QImage image = list->viewport()->grab().toImage();
    int left = image.width();
    int right = -1;
    for (int y = firstRow.top(); y <= firstRow.bottom(); ++y) {
        for (int x = firstRow.left(); x <= firstRow.right(); ++x) {
            const QColor colour = image.pixelColor(x * image.width() / viewport.width(), y * image.height() / viewport.height());
            if (colour.hsvSaturation() > 100 && colour.value() > 60) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY2(right >= 0, "the connected entry shows no coloured icon");
    const int middle = firstRow.center().x();
    QVERIFY2(rightToLeft() ? left > middle : right < middle,
             qPrintable(QStringLiteral("the icon spans %1 to %2 of a row from %3 to %4").arg(left).arg(right).arg(firstRow.left()).arg(firstRow.right())));
}

void TestLayoutDirection::aConnectionsWindowIsMirrored()
{
    QVERIFY(openConnected(QStringLiteral("office.conf")));
    auto *child = qobject_cast<ChildFrame *>(m_main->frame()->mdiArea()->activeSubWindow());
    QVERIFY(child);
    child->showMaximized();
    m_main->trigger("ID_EDIT_FIND");
    View *view = child->view();
    auto *findBar = view->findChild<QWidget *>(QStringLiteral("findBar"));
    QVERIFY(findBar);
    QTRY_VERIFY(findBar->isVisible());
    auto *scrollBar = view->findChild<QScrollBar *>(QStringLiteral("messageScrollBar"));
    QVERIFY(scrollBar && scrollBar->isVisible());

    // The pane's scroll bar and the find bar beside each other, inside the view; the scroll
    // bar on the trailing side, as Qt puts a scrolled area's.
    QVERIFY2(overlaps({scrollBar, findBar}).isEmpty(), qPrintable(overlaps({scrollBar, findBar}).join(QLatin1String(", "))));
    QVERIFY(view->rect().contains(scrollBar->geometry()) && view->rect().contains(findBar->geometry()));
    if (rightToLeft())
        QCOMPARE(scrollBar->geometry().left(), 0);
    else
        QCOMPARE(scrollBar->geometry().right(), view->width() - 1);

    // The find bar's label, field, count and buttons one after another from the leading side.
    QList<QWidget *> parts;
    for (QWidget *part : findBar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (part->isVisible())
            parts.append(part);
    }
    QVERIFY(parts.size() > 2);
    const QStringList overlapping = overlaps(parts);
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QLatin1String(", "))));
    auto *field = findBar->findChild<QWidget *>(QStringLiteral("findText"));
    QVERIFY(field);
    const QLabel *label = nullptr;
    for (const QLabel *candidate : findBar->findChildren<QLabel *>()) {
        if (candidate->buddy() == field)
            label = candidate;
    }
    QVERIFY(label);
    QVERIFY2(rightToLeft() ? label->x() > field->x() : label->x() < field->x(),
             qPrintable(QStringLiteral("label at %1, field at %2").arg(label->x()).arg(field->x())));
}

QTEST_MAIN(TestLayoutDirection)
#include "tst_layoutdirection.moc"
