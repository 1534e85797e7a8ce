#include "gui/app/CMainFrame.h"

#include "gui/app/LockKeys.h"
#include "gui/app/TrayIcon.h"
#include "gui/res/Resources.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QLabel>

namespace varnholt {

namespace {
constexpr auto kTrayTip = QT_TRANSLATE_NOOP("varnholt::CMainFrame", "Morvane VPN Management Window");
constexpr int kTrayTipMax = 63;
constexpr int kTrayWatchMs = 1000;
} // namespace

CMainFrame::CMainFrame(QWidget *parent)
    : MdiFrame(res::mainFrameResources(), parent)
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(QIcon(res::iconPath(res::IDR_MAINFRAME)));
    resize(980, 640);
    // Only the interval is set here; hideInTray() starts the timer.
    m_trayWatch.setInterval(kTrayWatchMs);
    connect(&m_trayWatch, &QTimer::timeout, this, &CMainFrame::checkTrayWhileHidden);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::OnCreate()
{
    m_caps = addIndicator(res::string(res::ID_INDICATOR_CAPS));
    m_num = addIndicator(res::string(res::ID_INDICATOR_NUM));
    m_scroll = addIndicator(res::string(res::ID_INDICATOR_SCRL));
    m_caps->setObjectName(QStringLiteral("indicatorCaps"));
    m_num->setObjectName(QStringLiteral("indicatorNum"));
    m_scroll->setObjectName(QStringLiteral("indicatorScrl"));
    m_lockKeys = new LockKeys(this);
    connect(m_lockKeys, &LockKeys::changed, this, &CMainFrame::updateIndicators);
    updateIndicators();

    m_trayIcon = new TrayIcon(QIcon(res::iconPath(res::IDR_MAINFRAME)),
                              tr(kTrayTip).left(kTrayTipMax), this);
    connect(m_trayIcon, &TrayIcon::restoreRequested, this, &CMainFrame::restoreFromTray);
    m_trayIcon->add();
}

void CMainFrame::restoreFromTray()
{
    m_trayWatch.stop();
    // Clearing the maximised flag too means that a window minimised from full size comes back at
    // its normal size.
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowActive);
    showNormal();
    raise();
    activateWindow();
}

// m_trayIcon needs no null check, since the timer is started only after hideInTray() has found an
// icon. A window that was shown by some other path just ends the watch.
void CMainFrame::checkTrayWhileHidden()
{
    if (isVisible())
        m_trayWatch.stop();
    else if (!m_trayIcon->isShown())
        restoreFromTray();
}

bool CMainFrame::hideInTray()
{
    if (!m_trayIcon || !m_trayIcon->isShown())
        return false;
    hide();
    m_trayWatch.start();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // Stopped first, because a watch still running once the icon is removed could bring the
    // closing window back.
    m_trayWatch.stop();
    if (m_trayIcon)
        m_trayIcon->remove();
    hide();
    // Slots connected directly run before the event is accepted, so the application closes its
    // documents and asks the event loop to quit while this frame still exists.
    Q_EMIT closing();
    event->accept();
}

void CMainFrame::showEvent(QShowEvent *event)
{
    MdiFrame::showEvent(event);
    // A Wayland compositor never tells a window that it is minimised, so Qt takes the state
    // of a minimise request (the title bar's button) back before the widget hears of it: the
    // request, which the native window reports, is all there is to go by.
    QWindow *window = windowHandle();
    if (!window || window == m_watchedWindow || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    m_watchedWindow = window;
    connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state == Qt::WindowMinimized && m_trayIcon && m_trayIcon->isShown())
            QMetaObject::invokeMethod(this, [this] { hideInTray(); }, Qt::QueuedConnection);
    });
}

void CMainFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_trayIcon && m_trayIcon->isShown()) {
        // Hiding from within the state change confuses some window managers; hide once it
        // has been handled.
        QMetaObject::invokeMethod(this, [this] {
            // Checked again because the window may have been restored before the queued call runs.
            if (isMinimized())
                hideInTray();
        }, Qt::QueuedConnection);
    }
    MdiFrame::changeEvent(event);
}

void CMainFrame::updateIndicators()
{
    // Like a lamp: the indicator shows its text while the key is on and is blank otherwise;
    // its width stays, so the status bar does not jump.
    const auto show = [](QLabel *label, int text, bool on) { label->setText(on ? res::string(text) : QString()); };
    show(m_caps, res::ID_INDICATOR_CAPS, m_lockKeys->caps());
    show(m_num, res::ID_INDICATOR_NUM, m_lockKeys->num());
    show(m_scroll, res::ID_INDICATOR_SCRL, m_lockKeys->scroll());
}

} // namespace varnholt
