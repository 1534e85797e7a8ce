#pragma once

#include <QObject>
#include <QSet>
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

    // The tooltip: the program's tip, then these lines (one per connection).
    void setLines(const QStringList &lines);
    void setIcon(const QIcon &icon);
    // The menu the icon opens (right click, or the area's own menu); not owned.
    void setMenu(QMenu *menu);

    void add();
    void remove();
    // Whether the icon is in a notification area now, so that a hidden window can return.
    bool isShown() const;

    QSystemTrayIcon *systemTrayIcon() { return &m_icon; }

    // How an activation of the icon is answered: true brings the main window back. Areas
    // that speak the StatusNotifierItem protocol report activations but never double-clicks.
    static bool restoresOn(QSystemTrayIcon::ActivationReason reason, bool statusNotifier);

Q_SIGNALS:
    void restoreRequested();

private:
    void watchStatusNotifier();
    Q_SLOT void nameOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);

    QSystemTrayIcon m_icon;
    QString m_toolTip;
    QStringList m_lines;
    bool m_statusNotifier = false;
    bool m_statusNotifierSeen = false;
    bool m_watching = false;
    // The StatusNotifier hosts on the bus by name. A watcher can outlive every host (kded5's
    // outlives plasmashell and goes on saying that one is registered), so once a host has
    // been seen, none left means that the area is gone.
    QSet<QString> m_hosts;
    bool m_hostSeen = false;
};

} // namespace varnholt
