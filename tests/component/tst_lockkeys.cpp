/*
 * Tests the lock-key state against a running X server, over the X connection that Qt itself uses.
 * One test changes Caps Lock on the server and waits for LockKeys to follow; the other counts X
 * requests while key events are delivered. Both need the display that initTestCase() fetches, and
 * a failure there keeps them from running.
 */
#include "gui/app/CMainFrame.h"
#include "gui/app/LockKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <X11/XKBlib.h>
// Xlib names these as macros; here they are Qt's event types.
#undef KeyPress
#undef KeyRelease

using namespace varnholt;

// The lock-key indicators on a real X server: they follow the server's keyboard, and a key
// press in the main window asks the server nothing.
class TestLockKeys final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void followsTheServersIndicators();
    void keyPressesAskTheServerNothing();

private:
    // Belongs to Qt, so it is not closed here.
    Display *m_display = nullptr;
};

void TestLockKeys::initTestCase()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    m_display = x11 ? x11->display() : nullptr;
    QVERIFY2(m_display, "runs on an X server (xvfb-run)");
}

void TestLockKeys::followsTheServersIndicators()
{
    LockKeys keys;
    QSignalSpy changed(&keys, &LockKeys::changed);
    QVERIFY(!keys.caps());
    // The first mask says which modifiers to change, the second their new state: LockMask locks, 0
    // unlocks. Xlib only queues the request, hence the XFlush().
    XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask, LockMask);
    XFlush(m_display);
    QTRY_VERIFY_WITH_TIMEOUT(keys.caps(), 20000);
    QVERIFY(changed.size() >= 1);
    XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask, 0);
    XFlush(m_display);
    QTRY_VERIFY_WITH_TIMEOUT(!keys.caps(), 20000);
}

void TestLockKeys::keyPressesAskTheServerNothing()
{
    CMainFrame window;
    window.OnCreate();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lets work left over from showing the window finish, so that its requests are not counted
    // below.
    QCoreApplication::processEvents();
    const unsigned long before = XNextRequest(m_display);
    for (int i = 0; i < 10; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&window, &release);
    }
    // XNextRequest() gives the serial number of the next request, so an equal value means none was
    // made. sendEvent() calls the handlers directly, with no event loop turn in between.
    QCOMPARE(XNextRequest(m_display), before);
}

QTEST_MAIN(TestLockKeys)
#include "tst_lockkeys.moc"
