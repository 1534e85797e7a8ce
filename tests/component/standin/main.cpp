// Stands in for the system services that Varnholt listens to, on a bus of the test's own:
// logind (its sleep announcements) and NetworkManager (the state that Qt's network
// information reads). Takes the bus's address as its argument and one command a line on
// standard input; answers each with "ok" on standard output once the bus has routed what it
// sent, so that what the test does next comes after it:
//   login1               owns org.freedesktop.login1
//   sleep | wake         PrepareForSleep(true | false) from logind's name
//   impostor-wake        the same signal from another connection, which owns no name
//   network STATE TYPE   NetworkManager's State and its primary connection's device type
//                        (the first use owns org.freedesktop.NetworkManager)
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QSocketNotifier>
#include <QTextStream>
#include <QVariantMap>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr auto kNm = "org.freedesktop.NetworkManager";

class Manager final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(uint State MEMBER state)
    Q_PROPERTY(uint Connectivity MEMBER connectivity)
    Q_PROPERTY(QDBusObjectPath PrimaryConnection MEMBER primary)
    Q_PROPERTY(uint Metered MEMBER metered)

public:
    uint state = 70;
    uint connectivity = 4;
    QDBusObjectPath primary{QStringLiteral("/")};
    uint metered = 0;
};

class ActiveConnection final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Connection.Active")
    Q_PROPERTY(QList<QDBusObjectPath> Devices MEMBER devices)

public:
    QList<QDBusObjectPath> devices;
};

class Device final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Device")
    Q_PROPERTY(uint DeviceType MEMBER type)
    Q_PROPERTY(uint Metered MEMBER metered)

public:
    uint type = 0;
    uint metered = 0;
};

class Services final : public QObject
{
public:
    explicit Services(const QString &address)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("services")))
        , m_impostor(QDBusConnection::connectToBus(address, QStringLiteral("impostor")))
    {
    }

    bool isConnected() const { return m_bus.isConnected() && m_impostor.isConnected(); }

    QString run(const QStringList &words)
    {
        const QString verb = words.value(0);
        if (verb == QLatin1String("login1")) {
            if (!m_bus.registerService(QStringLiteral("org.freedesktop.login1")))
                return QStringLiteral("error: the name is taken");
        } else if (verb == QLatin1String("sleep") || verb == QLatin1String("wake")) {
            prepareForSleep(m_bus, verb == QLatin1String("sleep"));
        } else if (verb == QLatin1String("impostor-wake")) {
            prepareForSleep(m_impostor, false);
        } else if (verb == QLatin1String("network") && words.size() == 3) {
            if (!network(words.at(1).toUInt(), words.at(2).toUInt()))
                return QStringLiteral("error: NetworkManager's name is taken");
        } else {
            return QStringLiteral("error: unknown command");
        }
        // A call after the signals returns once the bus has routed them.
        m_bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
        m_impostor.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
        return QStringLiteral("ok");
    }

private:
    static void prepareForSleep(QDBusConnection &bus, bool start)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForSleep"));
        signal << start;
        bus.send(signal);
    }

    bool network(uint state, uint type)
    {
        if (!m_owned) {
            m_bus.registerObject(QStringLiteral("/org/freedesktop/NetworkManager"), &m_manager,
                                 QDBusConnection::ExportAllProperties);
            if (!m_bus.registerService(QLatin1String(kNm)))
                return false;
            m_owned = true;
        }
        QVariantMap changed;
        if (state != m_manager.state) {
            m_manager.state = state;
            changed.insert(QStringLiteral("State"), state);
        }
        if (type != m_type) {
            m_type = type;
            // A new primary connection on a device of that type, as when another network is joined.
            ++m_serial;
            const QString connection = QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/%1").arg(m_serial);
            const QString device = QStringLiteral("/org/freedesktop/NetworkManager/Devices/%1").arg(m_serial);
            auto *active = new ActiveConnection;
            active->devices = {QDBusObjectPath(device)};
            auto *hardware = new Device;
            hardware->type = type;
            active->setParent(this);
            hardware->setParent(this);
            m_bus.registerObject(connection, active, QDBusConnection::ExportAllProperties);
            m_bus.registerObject(device, hardware, QDBusConnection::ExportAllProperties);
            m_manager.primary = QDBusObjectPath(connection);
            changed.insert(QStringLiteral("PrimaryConnection"), QVariant::fromValue(m_manager.primary));
        }
        if (!changed.isEmpty()) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/NetworkManager"),
                                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                                             QStringLiteral("PropertiesChanged"));
            signal << QString::fromLatin1(kNm) << changed << QStringList();
            m_bus.send(signal);
        }
        return true;
    }

    QDBusConnection m_bus;
    QDBusConnection m_impostor;
    Manager m_manager;
    bool m_owned = false;
    uint m_type = 0;
    int m_serial = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUS-ADDRESS\n", argv[0]);
        return 2;
    }
    Services services(QString::fromLocal8Bit(argv[1]));
    if (!services.isConnected()) {
        std::fprintf(stderr, "cannot reach the bus at %s\n", argv[1]);
        return 1;
    }
    QTextStream out(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[512];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, got);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            out << services.run(line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) << Qt::endl;
        }
    });
    out << "ready" << Qt::endl;
    return QCoreApplication::exec();
}

#include "main.moc"
