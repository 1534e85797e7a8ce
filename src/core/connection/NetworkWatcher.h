#pragma once

#include <QNetworkInformation>
#include <QObject>
#include <QTimer>

namespace varnholt {

// Whether the machine has a network for its VPN connections, and when that network comes
// back or becomes another, from Qt's network information with NetworkManager's backend. A
// network that reaches at least its site counts; one that reaches only its own link (no
// default route) does not. A network that comes back tells once it has settled, so that
// NetworkManager's steps on the way (site, then online) make one change; a medium it cannot
// name (the VPN's own tunnel, say) is no change, so that a restart never causes the next.
class NetworkWatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkWatcher)

public:
    explicit NetworkWatcher(QObject *parent = nullptr);
    ~NetworkWatcher() override;

    // Listens to NetworkManager through Qt's network information; false where it is not there
    // (no system bus, no NetworkManager), and then it never tells.
    bool watchSystem();
    bool isWatching() const { return m_watching; }

    // What the network is now, as Qt's network information tells it.
    void update(QNetworkInformation::Reachability reachability, QNetworkInformation::TransportMedium medium);
    // Whether the network is there, as last told.
    bool isUp() const { return m_up; }
    // A change waits to settle before it tells.
    bool isSettling() const { return m_settle.isActive(); }

Q_SIGNALS:
    // The network is gone.
    void lost();
    // The network is back, or another one is there.
    void changed();

private:
    QTimer m_settle;
    QNetworkInformation::TransportMedium m_medium = QNetworkInformation::TransportMedium::Unknown;
    bool m_up = true;
    bool m_watching = false;
};

} // namespace varnholt
