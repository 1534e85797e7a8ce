#include "core/connection/NetworkWatcher.h"

#include <QTest>

using namespace varnholt;

namespace {

using Reachability = QNetworkInformation::Reachability;
using Medium = QNetworkInformation::TransportMedium;

struct Report
{
    Reachability reachability;
    Medium medium;
};
using Reports = QList<Report>;

} // namespace

// What the machine's network does, as NetworkManager reports it, and what that means for
// the VPN connections: lost at once, back or another once it has settled, and never a change
// of the VPN's own making.
class TestNetworkWatcher final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changes_data();
    void changes();
};

void TestNetworkWatcher::changes_data()
{
    QTest::addColumn<Reports>("reports");
    QTest::addColumn<QStringList>("told");

    const Report online{Reachability::Online, Medium::Ethernet};
    const Report wifi{Reachability::Online, Medium::WiFi};
    const Report site{Reachability::Site, Medium::Ethernet};
    const Report local{Reachability::Local, Medium::Ethernet};
    const Report gone{Reachability::Disconnected, Medium::Unknown};
    const Report connecting{Reachability::Unknown, Medium::Unknown};
    const Report tunnel{Reachability::Online, Medium::Unknown};
    const QString lost = QStringLiteral("lost");
    const QString changed = QStringLiteral("changed");

    QTest::newRow("the same network") << Reports{online, online, online} << QStringList();
    QTest::newRow("lost and back") << Reports{online, gone, connecting, online} << QStringList{lost, changed};
    // NetworkManager's steps on the way back are one change.
    QTest::newRow("back by steps") << Reports{gone, connecting, local, site, online} << QStringList{lost, changed};
    QTest::newRow("lost again before it settled") << Reports{gone, site, gone} << QStringList{lost};
    QTest::newRow("only the link") << Reports{online, local} << QStringList{lost};
    QTest::newRow("another medium") << Reports{online, wifi} << QStringList{changed};
    QTest::newRow("another medium, and back to the first") << Reports{online, wifi, online} << QStringList{changed};
    // NetworkManager connecting or asleep says nothing yet.
    QTest::newRow("unknown for a while") << Reports{online, connecting, connecting, online} << QStringList();
    // A VPN's tunnel that becomes the primary connection has no medium NetworkManager names.
    QTest::newRow("the tunnel comes and goes") << Reports{online, tunnel, online, tunnel} << QStringList();
}

void TestNetworkWatcher::changes()
{
    QFETCH(Reports, reports);
    QFETCH(QStringList, told);

    NetworkWatcher watcher;
    QStringList heard;
    connect(&watcher, &NetworkWatcher::lost, this, [&heard] { heard.append(QStringLiteral("lost")); });
    connect(&watcher, &NetworkWatcher::changed, this, [&heard] { heard.append(QStringLiteral("changed")); });
    for (const Report &report : reports)
        watcher.update(report.reachability, report.medium);
    QTRY_VERIFY_WITH_TIMEOUT(!watcher.isSettling(), 20000);
    QCOMPARE(heard, told);
    QCOMPARE(watcher.isUp(), told.isEmpty() || told.constLast() == QLatin1String("changed"));
}

QTEST_GUILESS_MAIN(TestNetworkWatcher)
#include "tst_networkwatcher.moc"
