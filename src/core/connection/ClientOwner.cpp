#include "core/connection/ClientOwner.h"

#include "core/connection/ClientProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace varnholt {

namespace {
// The stop sequence ends a client within about a second; this bounds the wait at exit.
constexpr int kExitDeadlineMs = 5000;
} // namespace

ClientOwner::ClientOwner(QObject* parent)
    : QObject(parent)
{
}

ClientOwner::~ClientOwner()
{
    qDeleteAll(std::exchange(m_clients, {}));
}

QString ClientOwner::findWatchdog(const QString& programFolder)
{
    for (const QString& candidate : {programFolder + QStringLiteral("/varnholt-watchdog"),
                                     QStringLiteral(VARNHOLT_LIBEXEC_DIR "/varnholt/varnholt-watchdog")}) {
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    return {};
}

ClientProcess* ClientOwner::create()
{
    auto* client = new ClientProcess;
    client->setWatchdog(m_watchdog);
    m_clients.append(client);
    return client;
}

void ClientOwner::release(ClientProcess* client)
{
    Q_ASSERT(m_clients.contains(client));
    // Whoever listened to it is going away.
    client->disconnect();
    client->stop();
    if (!client->isRunning()) {
        remove(client);
        return;
    }
    connect(client, &ClientProcess::finished, this, [this, client] { remove(client); });
}

void ClientOwner::remove(ClientProcess* client)
{
    m_clients.removeOne(client);
    // Deferred: the client may be inside one of its own signals.
    client->deleteLater();
}

void ClientOwner::stopAllAndWait()
{
    const auto running = [this] {
        return std::any_of(m_clients.cbegin(), m_clients.cend(), [](const ClientProcess* c) { return c->isRunning(); });
    };
    if (running()) {
        QEventLoop loop;
        for (ClientProcess* client : std::as_const(m_clients)) {
            client->stop();
            connect(client, &ClientProcess::finished, &loop, [&] {
                if (!running())
                    loop.quit();
            });
        }
        QTimer::singleShot(kExitDeadlineMs, &loop, &QEventLoop::quit);
        if (running())
            loop.exec();
    }
    // Clients whose deletion was deferred go now; no event loop may follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace varnholt
