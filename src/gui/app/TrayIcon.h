#pragma once

#include <QObject>
#include <QSystemTrayIcon>

namespace varnholt {

// The program's icon in the desktop's notification area. Exists even where no area is
// available, so that its activation can always be driven.
class TrayIcon final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayIcon)

public:
    TrayIcon(const QIcon &icon, const QString &toolTip, QObject *parent = nullptr);
    ~TrayIcon() override;

    void add();
    void remove();
    // Whether the icon is in a notification area now, so that a hidden window can return.
    bool isShown() const;
    // Whether the area speaks the StatusNotifierItem protocol, which reports activations
    // but never double-clicks.
    static bool usesStatusNotifier();

    QSystemTrayIcon *systemTrayIcon() { return &m_icon; }

    // How an activation of the icon is answered: true brings the main window back.
    static bool restoresOn(QSystemTrayIcon::ActivationReason reason, bool statusNotifier);

Q_SIGNALS:
    void restoreRequested();

private:
    QSystemTrayIcon m_icon;
    bool m_statusNotifier = false;
};

} // namespace varnholt
