#include "DemoServer.h"
#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/connection/ClientProcess.h"
#include "core/connection/ManagementChannel.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/TrayIcon.h"
#include "gui/view/CVarnholtView.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScopeGuard>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

#include <csignal>
#include <sys/stat.h>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

QStringList reportedArguments(const MainWindowFixture &main)
{
    QStringList arguments;
    for (const QByteArray &word : main.reportFile(QStringLiteral(".args")).split('\0'))
        arguments.append(QString::fromUtf8(word));
    if (!arguments.isEmpty() && arguments.constLast().isEmpty())
        arguments.removeLast();
    return arguments;
}

} // namespace

// Connections with the real openvpn client and its control channel, against the loopback
// demo server.
class TestChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void goodConnectionIsShownEverywhere();
    void reconnectsByItselfAfterTheServerRestarts();
    void reconnectCommandRestartsTheClient_data();
    void reconnectCommandRestartsTheClient();
    void refusedClientFails();
    void clientKilledFromOutside();
    void closeAsksThroughTheChannel();
    void channelOnlyForTheClient_data();
    void channelOnlyForTheClient();
    void socketFolderAndFileAreTheUsersAlone();
    void configurationsOwnManagementLines_data();
    void configurationsOwnManagementLines();
    void privateKeyPassphrase_data();
    void privateKeyPassphrase();

private:
    CVarnholtDoc *connect(const QString &configuration);
    QString lockedConfiguration(const QString &passphrase, const QByteArray &extraLines);
    QList<Phase> m_phases;
    std::unique_ptr<MainWindowFixture> m_main;
    std::unique_ptr<DemoServer> m_server;
};

void TestChannel::initTestCase()
{
    if (openvpnProgram().isEmpty())
        QSKIP("the openvpn client is not installed (scripts/install-deps.sh installs it)");
}

void TestChannel::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerRunCommand(QFile::encodeName(openvpnProgram()) + " --config \"%1\"");
    QVERIFY(m_main->start());
    m_server = std::make_unique<DemoServer>(m_main->dir() + QStringLiteral("/demo"));
    QVERIFY(m_server->run(QStringLiteral("start")));
    m_phases.clear();
}

void TestChannel::cleanup()
{
    m_main->finish();
    // The server stops first: its folder goes with the fixture's.
    m_server.reset();
    m_main.reset();
    MainWindowFixture::unregister();
}

CVarnholtDoc *TestChannel::connect(const QString &configuration)
{
    return m_main->openRecording(configuration, m_phases);
}

void TestChannel::goodConnectionIsShownEverywhere()
{
    CVarnholtDoc *doc = connect(m_server->configuration());
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, 30000));
    QCOMPARE(m_phases, QList<Phase>({Phase::Connecting, Phase::Connected}));
    QVERIFY(doc->connectionState().serverAddress().startsWith(QLatin1String("127.0.0.1:")));
    // Traffic is counted once a second while connected.
    QTRY_VERIFY_WITH_TIMEOUT(doc->connectionState().bytesIn() > 0, 10000);

    // In the window under the page, in the status bar, and in the icon's tooltip.
    QMdiSubWindow *window = m_main->frame()->mdiArea()->activeSubWindow();
    auto *line = window->findChild<QLabel *>(QStringLiteral("frameStatus"));
    QVERIFY(line);
    QTRY_VERIFY(line->text().startsWith(QLatin1String("Connected since ")));
    QVERIFY2(line->text().contains(QLatin1String("server 127.0.0.1:")), qPrintable(line->text()));
    QVERIFY2(line->text().contains(QLatin1String("in ")), qPrintable(line->text()));
    auto *status = m_main->frame()->statusBar()->findChild<QLabel *>(QStringLiteral("documentStatus"));
    QTRY_COMPARE(status->text(), line->text());
    const QString tip = m_main->frame()->trayIcon()->systemTrayIcon()->toolTip();
    QVERIFY2(tip.contains(QLatin1String("\ndemo.ovpn: Connected for ")), qPrintable(tip));

    // The channel's talk never reaches the pane, whose lines are the client's own.
    for (const QByteArray &row : doc->log().lines())
        QVERIFY2(!row.startsWith('>') && !row.startsWith("SUCCESS:"), row.constData());
    QVERIFY(doc->log().text().contains("Initialization Sequence Completed"));
}

void TestChannel::reconnectsByItselfAfterTheServerRestarts()
{
    // The server pings every 10 s, the client every 5; hearing nothing for 12 s it restarts, as it
    // would after a minute with the demo's own setting.
    QByteArray configuration = readAll(m_server->configuration());
    configuration.replace("keepalive 10 60", "keepalive 5 12");
    CVarnholtDoc *doc = connect(m_main->makeConfiguration(QStringLiteral("demo/patient.ovpn"), configuration));
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, 30000));
    QVERIFY(m_server->run(QStringLiteral("restart")));
    QVERIFY(reaches(doc, Phase::Reconnecting, 30000));
    QVERIFY(!doc->connectionState().reason().isEmpty());
    QVERIFY(reaches(doc, Phase::Connected, 60000));
    QCOMPARE(m_phases, QList<Phase>({Phase::Connecting, Phase::Connected, Phase::Reconnecting, Phase::Connected}));
}

void TestChannel::reconnectCommandRestartsTheClient_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("Connect menu") << QStringLiteral("menu");
    QTest::newRow("window's context menu") << QStringLiteral("context");
    QTest::newRow("icon's menu") << QStringLiteral("icon");
}

void TestChannel::reconnectCommandRestartsTheClient()
{
    QFETCH(QString, place);

    CVarnholtDoc *doc = connect(m_server->configuration());
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, 30000));
    const qint64 pid = doc->clientProcessId();
    QVERIFY(pid > 0);
    CMainFrame *frame = m_main->frame();
    QAction *command = m_main->action("ID_CONNECTION_RECONNECT");
    frame->updateCommandUI();
    QVERIFY(command->isEnabled());

    if (place == QLatin1String("menu")) {
        m_main->trigger("ID_CONNECTION_RECONNECT");
    } else if (place == QLatin1String("context")) {
        // A right click on the page asks for the window's menu, which holds the command.
        QWidget *page = frame->mdiArea()->activeSubWindow()->findChild<CVarnholtView *>();
        QVERIFY(page);
        Q_EMIT page->customContextMenuRequested(QPoint(10, 10));
        QMenu *menu = frame->contextMenu();
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->actions().contains(command));
        QVERIFY(command->isEnabled());
        command->trigger();
        menu->hide();
    } else {
        QMenu *menu = frame->trayIcon()->systemTrayIcon()->contextMenu();
        Q_EMIT menu->aboutToShow();
        QAction *item = menu->findChild<QAction *>(QStringLiteral("trayReconnect"));
        QVERIFY(item);
        QVERIFY(item->isVisible());
        QVERIFY(item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("Reconnect demo.ovpn"));
        item->trigger();
    }

    // The state says why at once; the client restarts and is back, the same process.
    QCOMPARE(doc->connectionState().phase(), Phase::Reconnecting);
    QCOMPARE(doc->connectionState().reason(), QStringLiteral("asked by the user"));
    QVERIFY(reaches(doc, Phase::Connected, 30000));
    QCOMPARE(m_phases, QList<Phase>({Phase::Connecting, Phase::Connected, Phase::Reconnecting, Phase::Connected}));
    QCOMPARE(doc->clientProcessId(), pid);
    QVERIFY(processExists(pid));
    QCOMPARE(m_main->app().clients().count(), 1);
    QCOMPARE(m_main->dialogs().dialogsShown, 0);
    const QByteArray log = doc->log().text();
    QVERIFY2(log.contains("SIGUSR1[hard,] received, process restarting"), log.constData());
    QCOMPARE(log.count("Initialization Sequence Completed"), 2);
}

void TestChannel::refusedClientFails()
{
    // A client whose certificate the server does not know: the server never answers, and
    // the client gives up after its handshake window with an error.
    QByteArray configuration = readAll(m_server->configuration());
    configuration.replace("peer-fingerprint ", "peer-fingerprint 00:");
    configuration.append("hand-window 2\nconnect-retry-max 1\n");
    const QString path = m_main->makeConfiguration(QStringLiteral("demo/wrong.ovpn"), configuration);
    CVarnholtDoc *doc = connect(path);
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(doc->connectionState().hasEnded(), 60000);
    const Phase phase = doc->connectionState().phase();
    QVERIFY2(phase == Phase::Failed || phase == Phase::Disconnected, qPrintable(doc->connectionState().summary()));
    QVERIFY(!doc->connectionState().reason().isEmpty());
    QVERIFY(!doc->isActive());
}

void TestChannel::clientKilledFromOutside()
{
    CVarnholtDoc *doc = connect(m_server->configuration());
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, 30000));
    QVERIFY(::kill(static_cast<pid_t>(doc->clientProcessId()), SIGKILL) == 0);
    QVERIFY(reaches(doc, Phase::Failed, 20000));
    QCOMPARE(doc->connectionState().reason(), QStringLiteral("signal SIGKILL: Killed"));
    QVERIFY(!m_main->frame()->trayIcon()->systemTrayIcon()->toolTip().contains(QLatin1String("Connected")));
}

void TestChannel::closeAsksThroughTheChannel()
{
    CVarnholtDoc *doc = connect(m_server->configuration());
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, 30000));
    ClientProcess *client = doc->client();
    // A second window keeps the connection's document after the first closes.
    m_main->trigger("ID_WINDOW_NEW");
    QMdiSubWindow *first = m_main->frame()->mdiArea()->subWindowList().constFirst();
    first->close();
    QTRY_COMPARE(doc->connectionState().phase(), Phase::Disconnected);
    QCOMPARE(doc->connectionState().reason(), QStringLiteral("closed by the user"));
    // The request went through the channel: no SIGTERM was needed, and the server heard
    // the client's goodbye.
    QTRY_VERIFY_WITH_TIMEOUT(m_main->app().clients().count() == 0, 10000);
    Q_UNUSED(client);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->log().contains("exit message received by peer"), 10000);
}

void TestChannel::channelOnlyForTheClient_data()
{
    QTest::addColumn<QByteArray>("programName");
    QTest::addColumn<QByteArray>("extraLines");
    QTest::addColumn<bool>("channel");
    QTest::newRow("openvpn") << QByteArray("openvpn") << QByteArray() << true;
    QTest::newRow("another program") << QByteArray("report-client") << QByteArray() << false;
    QTest::newRow("turned off") << QByteArray("openvpn") << QByteArray("OpenVPNFile\\shell\\run\\management=off\n") << false;
}

void TestChannel::channelOnlyForTheClient()
{
    QFETCH(QByteArray, programName);
    QFETCH(QByteArray, extraLines);
    QFETCH(bool, channel);
    // Our own client under the name that counts: it reports its arguments and never
    // connects.
    const QString program = m_main->dir() + QStringLiteral("/bin/") + QString::fromLatin1(programName);
    QVERIFY(QDir().mkpath(QFileInfo(program).absolutePath()));
    QVERIFY(QFile::copy(MainWindowFixture::clientPath("report-client"), program));
    MainWindowFixture::registerRunCommand(QFile::encodeName(program) + " --config \"%1\"\n" + extraLines);
    const QString configuration = m_main->makeConfiguration(QStringLiteral("a.ovpn"));
    CVarnholtDoc *doc = m_main->open(configuration);
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!m_main->reportFile().isEmpty(), 20000);
    const QStringList arguments = reportedArguments(*m_main);
    QStringList expected{QStringLiteral("--config"), configuration};
    if (channel) {
        // Before the configuration, so that its own auth-retry line wins.
        expected.prepend(QStringLiteral("interact"));
        expected.prepend(QStringLiteral("--auth-retry"));
        const QString socket = doc->connection().channelPath();
        QVERIFY(socket.startsWith(ManagementChannel::socketFolder() + QLatin1Char('/')));
        expected += {QStringLiteral("--management"), socket, QStringLiteral("unix"), QStringLiteral("--management-client"),
                     QStringLiteral("--management-query-passwords"), QStringLiteral("--management-hold"),
                     QStringLiteral("--setenv"), QStringLiteral("IV_SSO"), QStringLiteral("webauth,openurl,crtext")};
    }
    QCOMPARE(arguments, expected);
    QCOMPARE(doc->commandLine(), QFile::encodeName(program) + " --config   \"" + configuration.toUtf8() + '"');
    QCOMPARE(doc->connectionState().phase(), channel ? Phase::Connecting : Phase::Running);
}

void TestChannel::socketFolderAndFileAreTheUsersAlone()
{
    const QString program = m_main->dir() + QStringLiteral("/bin/openvpn");
    QVERIFY(QDir().mkpath(QFileInfo(program).absolutePath()));
    QVERIFY(QFile::copy(MainWindowFixture::clientPath("report-client"), program));
    MainWindowFixture::registerRunCommand(QFile::encodeName(program) + " --config \"%1\"");
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.ovpn")));
    QVERIFY(doc);
    struct stat folder = {};
    struct stat socket = {};
    QCOMPARE(::lstat(QFile::encodeName(ManagementChannel::socketFolder()).constData(), &folder), 0);
    QCOMPARE(::lstat(QFile::encodeName(doc->connection().channelPath()).constData(), &socket), 0);
    QVERIFY(S_ISDIR(folder.st_mode));
    QCOMPARE(folder.st_mode & 07777, 0700u);
    QVERIFY(S_ISSOCK(socket.st_mode));
    QCOMPARE(socket.st_mode & 07777, 0600u);

    // A process of someone else's is not let in: the socket stays open for the client.
    QProcess stranger;
    stranger.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                                QStringLiteral("import socket,sys; s=socket.socket(socket.AF_UNIX); "
                                                               "s.connect(sys.argv[1]); print(s.recv(1) == b'')"),
                                                doc->connection().channelPath()});
    // The program turns it away on its event loop.
    QTRY_VERIFY_WITH_TIMEOUT(stranger.state() == QProcess::NotRunning, 20000);
    QCOMPARE(stranger.readAllStandardOutput().trimmed(), QByteArray("True"));
    QCOMPARE(doc->connectionState().phase(), Phase::Connecting);
    QVERIFY(QFileInfo::exists(doc->connection().channelPath()));
}

void TestChannel::configurationsOwnManagementLines_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QByteArray>("told");
    QTest::addColumn<bool>("connects");
    QTest::newRow("address") << QByteArray("management 127.0.0.1 %PORT%\n") << QByteArray() << true;
    QTest::newRow("password file") << QByteArray("management 127.0.0.1 %PORT% mgmt-password\n")
                                   << QByteArray("asks for a password on the control channel") << false;
}

void TestChannel::configurationsOwnManagementLines()
{
    QFETCH(QByteArray, lines);
    QFETCH(QByteArray, told);
    QFETCH(bool, connects);
    // A free port of our own, closed again before the client starts.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    QFile password(m_main->dir() + QStringLiteral("/demo/mgmt-password"));
    QVERIFY(password.open(QIODevice::WriteOnly));
    password.write("not-sent\n");
    password.close();
    QByteArray configuration = readAll(m_server->configuration());
    configuration.append(lines.replace("%PORT%", QByteArray::number(port)));
    CVarnholtDoc *doc = connect(m_main->makeConfiguration(QStringLiteral("demo/own.ovpn"), configuration));
    QVERIFY(doc);
    if (connects) {
        QVERIFY(reaches(doc, Phase::Connected, 30000));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(doc->log().text().contains(told), 30000);
        QVERIFY(reaches(doc, Phase::Failed, 20000));
        QCOMPARE(doc->connectionState().reason(), QStringLiteral("the configuration asks for a password for the control channel"));
    }
    // Ours won for the address: nothing listens on the configuration's port.
    QTcpServer again;
    QVERIFY2(again.listen(QHostAddress::LocalHost, port), "the configuration's management port was opened");
}

// The demo's configuration with its client key encrypted under this passphrase.
QString TestChannel::lockedConfiguration(const QString &passphrase, const QByteArray &extraLines)
{
    const QString dir = QFileInfo(m_server->configuration()).absolutePath();
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.setWorkingDirectory(dir);
    // The passphrase reaches openssl on its standard input, as a line.
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-in"), QStringLiteral("client.key"),
                                              QStringLiteral("-aes256"), QStringLiteral("-passout"), QStringLiteral("stdin"),
                                              QStringLiteral("-out"), QStringLiteral("client-locked.key")});
    openssl.write(passphrase.toUtf8() + '\n');
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        qWarning("openssl pkey: %s", openssl.readAll().constData());
        return {};
    }
    if (!readAll(dir + QStringLiteral("/client-locked.key")).startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"))
        return {};
    QByteArray configuration = readAll(m_server->configuration());
    configuration.replace("\nkey client.key\n", "\nkey client-locked.key\n");
    configuration.append(extraLines);
    return m_main->makeConfiguration(QStringLiteral("demo/locked.ovpn"), configuration);
}

void TestChannel::privateKeyPassphrase_data()
{
    // What the user types at each dialog in turn; a null string cancels it.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<Phase>("outcome");
    QTest::addColumn<QByteArray>("extraLines");
    const QString right = QStringLiteral("a b\"c \u00f6l");
    const QString wrong = QStringLiteral("a b\"c ol");
    QTest::newRow("right") << QStringList{right} << Phase::Connected << QByteArray();
    QTest::newRow("wrong, then right") << QStringList{wrong, right} << Phase::Connected << QByteArray();
    // The client would try the wrong one again and again, never asking.
    QTest::newRow("wrong, then right, retrying without asking")
        << QStringList{wrong, right} << Phase::Connected << QByteArray("auth-retry nointeract\n");
    QTest::newRow("cancelled") << QStringList{QString()} << Phase::Disconnected << QByteArray();
}

void TestChannel::privateKeyPassphrase()
{
    QFETCH(QStringList, typed);
    QFETCH(Phase, outcome);
    QFETCH(QByteArray, extraLines);
    const QString passphrase = QStringLiteral("a b\"c \u00f6l");
    const QString configuration = lockedConfiguration(passphrase, extraLines);
    QVERIFY(!configuration.isEmpty());
    QStringList messages;
    QList<QStringList> fieldsShown;
    QStringList titles;
    m_main->dialogs().answerDialog = [&](QDialog &dialog) {
        titles.append(dialog.windowTitle());
        messages.append(dialog.findChild<QLabel *>(QStringLiteral("signInMessage"))->text());
        QStringList fields;
        for (const char *name : {"signInUser", "signInPassword", "signInResponse"}) {
            if (dialog.findChild<QLineEdit *>(QLatin1String(name)))
                fields.append(QLatin1String(name));
        }
        fieldsShown.append(fields);
        const QString answer = typed.isEmpty() ? QString() : typed.takeFirst();
        if (answer.isNull())
            return int(QDialog::Rejected);
        dialog.findChild<QLineEdit *>(QStringLiteral("signInPassword"))->setText(answer);
        dialog.accept();
        return dialog.result();
    };
    // The answers end with this function, and so does what they keep.
    const auto forget = qScopeGuard([this] { m_main->dialogs().answerDialog = nullptr; });
    const int dialogs = int(typed.size());
    CVarnholtDoc *doc = connect(configuration);
    QVERIFY2(doc, qPrintable(m_main->frame()->statusBar()->currentMessage()));
    const qint64 pid = doc->clientProcessId();
    QVERIFY(reaches(doc, outcome, 60000));
    QCOMPARE(m_main->dialogs().dialogsShown, dialogs);
    QVERIFY(typed.isEmpty());

    // The passphrase alone is asked, titled with the configuration's name; asked again, the
    // dialog says why.
    QCOMPARE(fieldsShown, QList<QStringList>(dialogs, {QStringLiteral("signInPassword")}));
    QCOMPARE(titles, QStringList(dialogs, QStringLiteral("locked.ovpn")));
    QCOMPARE(messages.constFirst(), QStringLiteral("The passphrase of the configuration's private key:"));
    if (dialogs > 1) {
        QCOMPARE(messages.at(1), QStringLiteral("The last answer was refused: the passphrase did not unlock the private "
                                                "key. The passphrase of the configuration's private key:"));
        QVERIFY(m_phases.contains(Phase::Reconnecting));
    }
    if (outcome == Phase::Connected) {
        QVERIFY(m_server->log().contains("Peer Connection Initiated with"));
    } else {
        QCOMPARE(doc->connectionState().reason(), QStringLiteral("closed by the user"));
        // The client was stopped, not left waiting for an answer.
        QTRY_VERIFY_WITH_TIMEOUT(m_main->app().clients().count() == 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!processExists(pid), 20000);
        QVERIFY(!m_server->log().contains("Peer Connection Initiated with"));
    }

    // Nowhere but on the channel: not in the pane, nor in any file of the settings.
    const QByteArray secret = passphrase.toUtf8();
    QVERIFY(!doc->log().text().contains(secret));
    QVERIFY(!doc->log().text().contains("c \xc3\xb6l"));
    m_main->app().ExitInstance();
    QDirIterator files(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QVERIFY2(!readAll(file).contains("c \xc3\xb6l"), qPrintable(file));
    }
}

QTEST_MAIN(TestChannel)
#include "tst_channel.moc"
