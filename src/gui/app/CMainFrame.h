#pragma once

#include "gui/framework/MdiFrame.h"

class QLabel;

namespace varnholt {

class DocumentManager;
class TrayIcon;

// The main window: the MDI frame with toolbar and status bar, and the program's icon in the
// notification area. Minimising hides it while the icon is there; activating the icon brings
// it back.
class CMainFrame final : public MdiFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMainFrame)

public:
    enum TrayMessage { NIM_ADD = 0, NIM_DELETE = 2 };

    explicit CMainFrame(QWidget *parent = nullptr);
    ~CMainFrame() override;

    // Adds the status-bar indicators and the notification icon; false when they cannot be
    // made.
    bool OnCreate();
    bool NotifyTrayIcon(TrayMessage message);
    TrayIcon *trayIcon() const { return m_trayIcon; }

    // Back from the notification area: normal placement, in front, with the focus.
    void restoreFromTray();

Q_SIGNALS:
    // The window is closing: every document is to be closed.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateIndicators();

    TrayIcon *m_trayIcon = nullptr;
    QLabel *m_caps = nullptr;
    QLabel *m_num = nullptr;
    QLabel *m_scroll = nullptr;
};

} // namespace varnholt
