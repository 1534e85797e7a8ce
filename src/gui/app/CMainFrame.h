#pragma once

#include "gui/framework/MdiFrame.h"

#include <QPointer>
#include <QTimer>

class QLabel;
class QWindow;

namespace varnholt {

class LockKeys;
class TrayIcon;

// The main window: the MDI frame with toolbar and status bar, and the program's icon in the
// notification area. Minimising hides it while the icon is there; activating the icon brings
// it back, and so does the loss of the notification area while it is hidden.
class CMainFrame final : public MdiFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMainFrame)

public:
    explicit CMainFrame(QWidget *parent = nullptr);
    ~CMainFrame() override;

    // Adds the status-bar indicators and the notification icon.
    void OnCreate();
    TrayIcon *trayIcon() const { return m_trayIcon; }

    // Back from the notification area: normal placement, in front, with the focus.
    void restoreFromTray();
    // Into the notification area, when there is one; false (and nothing done) when not.
    bool hideInTray();

Q_SIGNALS:
    // The window is closing: every document is to be closed.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateIndicators();
    void checkTrayWhileHidden();

    TrayIcon *m_trayIcon = nullptr;
    LockKeys *m_lockKeys = nullptr;
    QLabel *m_caps = nullptr;
    QLabel *m_num = nullptr;
    QLabel *m_scroll = nullptr;
    // Nothing tells when a notification area goes away; while the window is hidden in one,
    // this looks now and then.
    QTimer m_trayWatch;
    // The native window whose minimise requests are watched (on Wayland only).
    QPointer<QWindow> m_watchedWindow;
};

} // namespace varnholt
