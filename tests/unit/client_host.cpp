// client_host CLIENT [WATCHDOG]: starts one client as the program does (with the watchdog,
// when given), prints the client's process id, and runs until it is killed: the test kills
// it to see what becomes of the client.
#include "core/connection/ClientProcess.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    varnholt::ClientProcess client;
    if (argc > 2)
        client.setWatchdog(QString::fromLocal8Bit(argv[2]));
    QObject::connect(&client, &varnholt::ClientProcess::outputReceived, &client, [&client](const QByteArray &chunk) {
        if (chunk.contains("ready")) {
            std::printf("%lld\n", static_cast<long long>(client.processId()));
            std::fflush(stdout);
        }
    });
    client.start({QString::fromLocal8Bit(argv[1]), {}}, QDir::currentPath());
    return QCoreApplication::exec();
}
