#include "gui/app/CMainFrame.h"

#include "gui/app/LockKeys.h"
#include "gui/app/TrayIcon.h"
#include "core/framework/StandardCommands.h"
#include "gui/res/Resources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

namespace varnholt {

namespace {
constexpr auto kTrayTip = "Morvane VPN Management Window";
constexpr int kTrayTipMax = 63;
} // namespace

CMainFrame::CMainFrame(QWidget *parent)
    : MdiFrame(res::mainFrameResources(), parent)
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(QIcon(res::iconPath(res::IDR_MAINFRAME)));
    resize(980, 640);
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
}

bool CMainFrame::OnCreate()
{
    m_caps = addIndicator(res::string(59137));
    m_num = addIndicator(res::string(59138));
    m_scroll = addIndicator(res::string(59139));
    m_caps->setObjectName(QStringLiteral("indicatorCaps"));
    m_num->setObjectName(QStringLiteral("indicatorNum"));
    m_scroll->setObjectName(QStringLiteral("indicatorScrl"));
    // The lock keys change with key presses anywhere in the program, and while it is in the
    // background; both are seen here, so no timer polls them.
    qApp->installEventFilter(this);
    updateIndicators();

    m_trayIcon = new TrayIcon(QIcon(res::iconPath(res::IDR_MAINFRAME)),
                              QString::fromLatin1(kTrayTip).left(kTrayTipMax), this);
    connect(m_trayIcon, &TrayIcon::restoreRequested, this, &CMainFrame::restoreFromTray);
    NotifyTrayIcon(NIM_ADD);
    return true;
}

bool CMainFrame::NotifyTrayIcon(TrayMessage message)
{
    if (!m_trayIcon)
        return false;
    if (message == NIM_ADD)
        m_trayIcon->add();
    else
        m_trayIcon->remove();
    return true;
}

void CMainFrame::restoreFromTray()
{
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowActive);
    showNormal();
    raise();
    activateWindow();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    NotifyTrayIcon(NIM_DELETE);
    hide();
    Q_EMIT closing();
    event->accept();
}

void CMainFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_trayIcon && m_trayIcon->isShown()) {
        // Hiding from within the state change confuses some window managers; hide once it
        // has been handled.
        QMetaObject::invokeMethod(this, [this] {
            if (isMinimized())
                hide();
        }, Qt::QueuedConnection);
    }
    MdiFrame::changeEvent(event);
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ApplicationActivate:
        updateIndicators();
        break;
    default:
        break;
    }
    return MdiFrame::eventFilter(watched, event);
}

void CMainFrame::updateIndicators()
{
    const LockKeys keys = LockKeys::current();
    // Like a lamp: the indicator shows its text while the key is on and is blank otherwise;
    // its width stays, so the status bar does not jump.
    const auto show = [](QLabel *label, int text, bool on) { label->setText(on ? res::string(text) : QString()); };
    show(m_caps, 59137, keys.caps);
    show(m_num, 59138, keys.num);
    show(m_scroll, 59139, keys.scroll);
}

} // namespace varnholt
