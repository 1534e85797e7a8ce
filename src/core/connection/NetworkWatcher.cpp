#include "core/connection/NetworkWatcher.h"

namespace varnholt {

namespace {

using Reachability = QNetworkInformation::Reachability;
using Medium = QNetworkInformation::TransportMedium;

// NetworkManager goes from connecting to its site and on to the internet within a second or
// two; a change is told once that is done.
constexpr int kSettleMs = 1500;

} // namespace

NetworkWatcher::NetworkWatcher(QObject *parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        m_up = true;
        Q_EMIT changed();
    });
}

NetworkWatcher::~NetworkWatcher() = default;

bool NetworkWatcher::watchSystem()
{
    // Only NetworkManager's backend: the others guess from the routes, which a VPN changes.
    if (!QNetworkInformation::loadBackendByName(u"networkmanager"))
        return false;
    QNetworkInformation *information = QNetworkInformation::instance();
    if (!information || !information->supports(QNetworkInformation::Feature::Reachability))
        return false;
    m_watching = true;
    const auto refresh = [this, information] { update(information->reachability(), information->transportMedium()); };
    connect(information, &QNetworkInformation::reachabilityChanged, this, refresh);
    connect(information, &QNetworkInformation::transportMediumChanged, this, refresh);
    // What is there at the start is no change.
    const Reachability reachability = information->reachability();
    m_medium = information->transportMedium();
    if (reachability != Reachability::Unknown)
        m_up = reachability == Reachability::Site || reachability == Reachability::Online;
    if (!m_up)
        Q_EMIT lost();
    return true;
}

void NetworkWatcher::update(Reachability reachability, Medium medium)
{
    // NetworkManager connecting or asleep: nothing known yet.
    if (reachability == Reachability::Unknown)
        return;
    if (reachability == Reachability::Disconnected || reachability == Reachability::Local) {
        m_settle.stop();
        if (m_up) {
            m_up = false;
            Q_EMIT lost();
        }
        return;
    }
    const bool otherMedium = medium != Medium::Unknown && m_medium != Medium::Unknown && medium != m_medium;
    if (medium != Medium::Unknown)
        m_medium = medium;
    // Each step on the way starts the wait anew.
    if (!m_up || otherMedium || m_settle.isActive())
        m_settle.start();
}

} // namespace varnholt
