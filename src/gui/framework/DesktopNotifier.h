#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

namespace varnholt {

// Desktop notifications through the desktop's notification server
// (org.freedesktop.Notifications on the session bus). Sent without waiting for an answer:
// without a server, or without a bus, nothing is shown and nothing waits.
class DesktopNotifier final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopNotifier)

public:
    // iconName: the program's icon in the icon theme, also the name of its desktop entry.
    DesktopNotifier(const QString &appName, const QString &iconName, QObject *parent = nullptr);
    ~DesktopNotifier() override;

    // Shows a notification about the thing called key, in place of the last one about it that
    // may still be up. The texts are plain: markup in them is shown as it is written.
    void notify(const QString &key, const QString &summary, const QString &body);

Q_SIGNALS:
    // The user clicked the notification about key.
    void activated(const QString &key);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &action);
    void onClosed(uint id, uint reason);

private:
    struct Text
    {
        QString summary;
        QString body;
    };

    // The one waiting about key, once the server has told the id of the one before, so that
    // each takes the place of the last.
    void sendNext(const QString &key);

    QString m_appName;
    QString m_iconName;
    QHash<uint, QString> m_keys;
    QHash<QString, uint> m_ids;
    // At most one waits about each key while one is being sent: the newest.
    QHash<QString, Text> m_waiting;
    QSet<QString> m_sending;
};

} // namespace varnholt
