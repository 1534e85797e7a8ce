/*
 * Tests whether a password typed in the sign-in dialog is kept in the Secret Service, reused,
 * asked for again or dropped. One private bus serves the whole run, while the program's fixture is
 * new for each test, and the keyring is started by the tests that need it. A test queues dialog
 * answers with answerWith, opens the configuration, and then compares three records: what the
 * dialogs showed, what the client was told, and what secret-tool finds. Later connections rewrite
 * the same configuration with a different client script, so the secret stays tied to one path.
 * Queue the answers before opening, and close one connection before opening the next.
 */
#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "secrets/SecretStore.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/framework/DocumentManager.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include <utility>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

// Upper limit for each wait. The polling waits end as soon as their condition holds, so the full
// time is spent only when something fails to happen.
constexpr int kTimeoutMs = 20000;
const QString kSecretsName = QStringLiteral("org.freedesktop.secrets");
const QByteArray kAsking = "ask >PASSWORD:Need 'Auth' username/password\n";
// Two questions with a refusal between them, so a run of this script takes two answers. It is
// built from kAsking and must stay below it, because constants in one source file are initialised
// in order.
const QByteArray kRefusingOnce = kAsking + "refuse >PASSWORD:Verification Failed: 'Auth'\n" + kAsking;

// A bus of the test's own: no service is started on demand, so only what the test starts is
// there.
const char kBusConfiguration[] =
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:path=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

// What the user does in a dialog: a field left empty here is left as it is shown.
struct Typed
{
    // Empty means keep the name the dialog filled in, which is how a second sign-in proves that
    // "alice" was offered again.
    QString user;
    QString password;
    bool remember = false;
};

// What a dialog showed.
struct Shown
{
    QString user;
    // Read with isHidden, which reports whether the box itself was hidden and does not depend on
    // the dialog being on screen.
    bool rememberOffered = false;
    bool rememberTicked = false;
};

// Takes the Secret Service's name and never answers a call: the store's lookup waits.
class SilentService final : public QDBusVirtualObject
{
public:
    // Returning true tells QtDBus that the message was dealt with, so it sends no error of its
    // own. With false the caller would get an error reply at once and the lookup would not have to
    // wait.
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override { return true; }
    QString introspect(const QString &) const override { return {}; }
};

} // namespace

// Remember in the sign-in dialog, with a real Secret Service (gnome-keyring) on a private
// session bus, and the stand-in client asking on its control channel.
class TestSignInRemember : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void notOfferedWithoutAnAnsweringService_data();
    void notOfferedWithoutAnAnsweringService();
    void rememberedAnswersTheNextConnection();
    void refusedRememberedPasswordAsksAgain_data();
    void refusedRememberedPasswordAsksAgain();
    void refusedRememberedPasswordIsNotSentAgainAfterTheClientEnded();
    void keptPasswordStillAnswersAfterASignInCutShort_data();
    void keptPasswordStillAnswersAfterASignInCutShort();

private:
    // Returns the process id, or 0 if the program could not be started. An empty input means the
    // daemon reads from the null device.
    static qint64 startDaemon(const QString &program, const QStringList &arguments,
                              const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                              const QString &input = {});
    // Takes the id by reference and sets it to 0, so a second call for the same daemon does
    // nothing.
    void stopDaemon(qint64 &pid);
    void startKeyring();
    void answerWith(QList<Typed> answers);
    // secret-tool's output (errors included) for the configuration.
    QByteArray secretTool(const QString &command) const;
    // What the client reported from its channel. The text builds up over the connections of one
    // test, which is why the expected counts rise from 1 to 2 to 3.
    QByteArray told() const { return m_main->reportFile(QStringLiteral(".channel")); }
    // Gives null both when the document does not open and when it is not connected in time, so
    // callers need a single check.
    CVarnholtDoc *openConnected(const QString &path);
    void closeConnection(CVarnholtDoc *doc);

    QTemporaryDir m_busDir;
    qint64 m_busPid = 0;
    QString m_busAddress;
    // Made anew by startKeyring, so a test finds no secrets left by the one before it.
    std::unique_ptr<QTemporaryDir> m_keyringHome;
    // Stays 0 in tests that start no keyring, and cleanup then has nothing to stop.
    qint64 m_keyringPid = 0;
    std::unique_ptr<MainWindowFixture> m_main;
    // Path of the configuration. It is also the attribute value secretTool searches by, so it has
    // to stay the same across the connections of a test.
    QString m_configuration;
    // One entry for each sign-in dialog that was answered from the queue, in order. Dialogs that
    // were rejected leave no entry.
    QList<Shown> m_shown;
};

void TestSignInRemember::initTestCase()
{
    // A skip here, in initTestCase, skips the tests of the whole class.
    for (const char *tool : {"dbus-daemon", "gnome-keyring-daemon", "secret-tool"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/install-deps.sh test installs it)")
                                 .arg(QLatin1String(tool))));
    }
    QVERIFY(m_busDir.isValid());
    const QString socket = m_busDir.filePath(QStringLiteral("bus"));
    const QString configuration = m_busDir.filePath(QStringLiteral("bus.conf"));
    QFile file(configuration);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The socket path takes the place of %1 in the listen address. The file is closed before the
    // daemon starts, so that the daemon reads it complete.
    file.write(QString::fromLatin1(kBusConfiguration).arg(socket).toUtf8());
    file.close();
    // Without forking, the process started here is the daemon itself, so the id kept is the one
    // that stopDaemon must signal.
    m_busPid = startDaemon(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + configuration,
                                                          QStringLiteral("--nofork")});
    QVERIFY(m_busPid > 0);
    m_busAddress = QStringLiteral("unix:path=") + socket;
    // The program, the keyring and secret-tool all use this bus, never the desktop's.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
    // The daemon creates the socket when it starts to listen, and nothing can connect before that.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), kTimeoutMs);
}

void TestSignInRemember::cleanupTestCase()
{
    stopDaemon(m_busPid);
}

qint64 TestSignInRemember::startDaemon(const QString &program, const QStringList &arguments,
                                       const QProcessEnvironment &environment, const QString &input)
{
    // Detached, so that the fixture's check for clients left running does not count it; it
    // is stopped by its process id.
    QProcess daemon;
    daemon.setProgram(program);
    daemon.setArguments(arguments);
    daemon.setProcessEnvironment(environment);
    // A daemon with no input gets the null device rather than the test's own standard input.
    daemon.setStandardInputFile(input.isEmpty() ? QProcess::nullDevice() : input);
    qint64 pid = 0;
    return daemon.startDetached(&pid) ? pid : 0;
}

void TestSignInRemember::stopDaemon(qint64 &pid)
{
    // To kill, an id of 0 means the caller's whole process group and a negative one means other
    // groups, so neither may reach it.
    if (pid <= 0)
        return;
    // The id is cleared before the wait because the macro below returns from the function on a
    // timeout, which would otherwise leave the old id behind.
    const qint64 stopping = std::exchange(pid, 0);
    ::kill(pid_t(stopping), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(stopping), kTimeoutMs);
}

void TestSignInRemember::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerRunCommand(QFile::encodeName(MainWindowFixture::clientPath("channel/openvpn"))
                                          + " --config \"%1\"");
    // The program gets a real SecretStore, so its lookups and saves go over the bus to whichever
    // service holds the name.
    QVERIFY(m_main->start({}, std::make_unique<SecretStore>()));
    m_configuration = m_main->makeConfiguration(QStringLiteral("vpn.ovpn"), kAsking);
    m_shown.clear();
}

void TestSignInRemember::cleanup()
{
    // The program ends first, then the keyring it talks to, and the keyring's directory goes last,
    // so nothing is taken away while still in use. In tests without a keyring the last two steps
    // do nothing.
    m_main->finish();
    m_main.reset();
    MainWindowFixture::unregister();
    stopDaemon(m_keyringPid);
    m_keyringHome.reset();
}

void TestSignInRemember::startKeyring()
{
    m_keyringHome = std::make_unique<QTemporaryDir>();
    QVERIFY(m_keyringHome->isValid());
    const QString runtime = m_keyringHome->filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkdir(runtime));
    // A runtime directory has to be accessible to its owner alone.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The copied environment already holds the private bus address set in initTestCase, which is
    // how the keyring joins that bus. The three variables replaced below keep its files inside the
    // temporary directory, away from the user's own keyrings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_keyringHome->path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_keyringHome->filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // The login keyring is made with this password, unlocked.
    const QString password = m_keyringHome->filePath(QStringLiteral("password"));
    QFile input(password);
    QVERIFY(input.open(QIODevice::WriteOnly));
    input.write("keyring password\n");
    // Closed before the daemon starts, so the password is on disk when the daemon reads it from
    // standard input.
    input.close();
    m_keyringPid = startDaemon(QStringLiteral("gnome-keyring-daemon"),
                               {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                QStringLiteral("--components=secrets")},
                               environment, password);
    QVERIFY(m_keyringPid > 0);
    // Ready once its default collection is there to store into.
    const bool ready = [this] {
        // A named connection of its own, so it can be dropped after the check. The lambda ends the
        // life of bus and service before disconnectFromBus is called, since a connection stays
        // open while objects still refer to it.
        const QDBusConnection bus = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("keyring-check"));
        QDBusInterface service(kSecretsName, QStringLiteral("/org/freedesktop/secrets"),
                               QStringLiteral("org.freedesktop.Secret.Service"), bus);
        return QTest::qWaitFor(
            [&] {
                // The name can be on the bus before the collection exists. ReadAlias answers "/"
                // when no collection has the alias, a path of length 1, and a failed call gives an
                // empty path of length 0. Only a real collection path is longer than 1.
                return bus.interface()->isServiceRegistered(kSecretsName)
                       && QDBusReply<QDBusObjectPath>(service.call(QStringLiteral("ReadAlias"), QStringLiteral("default")))
                                  .value()
                                  .path()
                                  .size()
                              > 1;
            },
            kTimeoutMs);
    }();
    QDBusConnection::disconnectFromBus(QStringLiteral("keyring-check"));
    QVERIFY2(ready, "gnome-keyring-daemon did not make its login keyring");
}

void TestSignInRemember::answerWith(QList<Typed> answers)
{
    // The handler owns its copy of the answers and takes one for each dialog, so the queue lasts
    // across the connections of a test. Calling answerWith again replaces what is left.
    m_main->dialogs().answerDialog = [this, answers](QDialog &dialog) mutable {
        // A dialog beyond the queued answers is rejected instead of waiting for a user. The tests
        // notice it through dialogsShown or a connection that is not reached.
        if (answers.isEmpty())
            return int(QDialog::Rejected);
        const Typed typed = answers.takeFirst();
        auto *user = dialog.findChild<QLineEdit *>(QStringLiteral("signInUser"));
        auto *password = dialog.findChild<QLineEdit *>(QStringLiteral("signInPassword"));
        auto *remember = dialog.findChild<QCheckBox *>(QStringLiteral("signInRemember"));
        // A dialog without these three fields is not the sign-in dialog and is rejected, though it
        // has already used up an answer.
        if (!user || !password || !remember)
            return int(QDialog::Rejected);
        // Recorded before anything is typed, so the entry holds what the program filled in.
        m_shown.append({user->text(), !remember->isHidden(), remember->isChecked()});
        if (!typed.user.isEmpty())
            user->setText(typed.user);
        password->setText(typed.password);
        // Set in both directions: false clears a box the program had ticked, and the "unticked"
        // row relies on that.
        remember->setChecked(typed.remember);
        dialog.accept();
        // The dialog's own result is passed on, so one that did not accept the input is not
        // reported as accepted.
        return dialog.result();
    };
}

QByteArray TestSignInRemember::secretTool(const QString &command) const
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{command};
    // With --all the search lists each matching entry, so a test can count them and notice a
    // duplicate.
    if (command == QLatin1String("search"))
        arguments.append(QStringLiteral("--all"));
    arguments << QStringLiteral("configuration") << m_configuration;
    tool.start(QStringLiteral("secret-tool"), arguments);
    // Empty when the tool printed nothing, and also when it did not start or finish in time.
    return tool.waitForFinished(kTimeoutMs) ? tool.readAll() : QByteArray();
}

CVarnholtDoc *TestSignInRemember::openConnected(const QString &path)
{
    CVarnholtDoc *doc = m_main->open(path);
    if (doc && !reaches(doc, Phase::Connected, kTimeoutMs))
        return nullptr;
    return doc;
}

void TestSignInRemember::closeConnection(CVarnholtDoc *doc)
{
    // Waits for both the document and its client process to go, so the next connection starts with
    // neither. Callers must not use doc afterwards; they assign it from the next open.
    doc->closeDocument();
    QTRY_VERIFY_WITH_TIMEOUT(m_main->app().documentManager()->documents().isEmpty(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_main->app().clients().count() == 0, kTimeoutMs);
}

void TestSignInRemember::notOfferedWithoutAnAnsweringService_data()
{
    QTest::addColumn<QString>("service");
    QTest::newRow("no session bus") << QStringLiteral("no bus");
    // The null string matches neither branch of the test, so the bus is there but nobody owns the
    // secrets name.
    QTest::newRow("no secret service on the bus") << QString();
    // Found but silent: the question still comes, once the lookup is given up.
    QTest::newRow("a secret service that never answers") << QStringLiteral("silent");
}

void TestSignInRemember::notOfferedWithoutAnAnsweringService()
{
    QFETCH(QString, service);
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // A failed check returns from the test early, so the address is put back by a guard. Otherwise
    // the tests that follow would run without a session bus.
    const auto restore = qScopeGuard([&] {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        QDBusConnection::disconnectFromBus(QStringLiteral("silent"));
    });
    if (service == QLatin1String("no bus"))
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Declared outside the branch so that it is still alive while the connection below is made.
    SilentService silent;
    if (service == QLatin1String("silent")) {
        QDBusConnection bus = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("silent"));
        // The object is registered before the name is claimed, so a caller that finds the name
        // finds the silent object too. SubPath makes it take calls to the paths below as well.
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/org/freedesktop/secrets"), &silent, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(kSecretsName));
    }
    answerWith({{QStringLiteral("alice"), QStringLiteral("h0rse-Battery"), true}});
    CVarnholtDoc *doc = openConnected(m_configuration);
    QVERIFY(doc);
    QCOMPARE(m_main->dialogs().dialogsShown, 1);
    QCOMPARE(m_shown.size(), 1);
    // The answer asks for Remember, but the box must have been hidden when the dialog came up.
    QVERIFY(!m_shown.at(0).rememberOffered);
    QVERIFY(told().endsWith("password \"Auth\" \"h0rse-Battery\"\n"));
}

void TestSignInRemember::rememberedAnswersTheNextConnection()
{
    startKeyring();
    // Only one answer is queued, so a dialog on the second connection would be rejected and the
    // sign-in would fail.
    answerWith({{QStringLiteral("alice"), QStringLiteral("h0rse-Battery"), true}});
    CVarnholtDoc *doc = openConnected(m_configuration);
    QVERIFY(doc);
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown.at(0).rememberOffered);
    QVERIFY(!m_shown.at(0).rememberTicked);

    // In the secret store, as the desktop's tools see it, under a label that says whose it is.
    QTRY_COMPARE_WITH_TIMEOUT(secretTool(QStringLiteral("lookup")), QByteArray("h0rse-Battery"), kTimeoutMs);
    const QByteArray entry = secretTool(QStringLiteral("search"));
    QVERIFY2(entry.contains("label = Varnholt: vpn.ovpn\n"), entry.constData());
    QVERIFY2(entry.contains("attribute.user = alice\n"), entry.constData());
    // And in no file of the program's.
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        QDirIterator files(qEnvironmentVariable(variable), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QVERIFY2(!readAll(file).contains("h0rse-Battery"), qPrintable(file));
        }
    }

    // The next connection of the same configuration signs in without a dialog.
    closeConnection(doc);
    doc = openConnected(m_configuration);
    QVERIFY(doc);
    // The count covers both connections: one dialog for the first and none for the second.
    QCOMPARE(m_main->dialogs().dialogsShown, 1);
    // The same pair is sent once per connection, typed the first time and taken from the store the
    // second time.
    QCOMPARE(told().count("username \"Auth\" \"alice\"\npassword \"Auth\" \"h0rse-Battery\"\n"), 2);
}

void TestSignInRemember::refusedRememberedPasswordAsksAgain_data()
{
    QTest::addColumn<bool>("remember");
    // What lookup must print at the end: the new password, or nothing when the entry is gone.
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("ticked: the new password replaces it") << true << QByteArray("n3w-Battery");
    QTest::newRow("unticked: it is deleted") << false << QByteArray();
}

void TestSignInRemember::refusedRememberedPasswordAsksAgain()
{
    QFETCH(bool, remember);
    QFETCH(QByteArray, kept);
    startKeyring();
    // The second answer leaves the user name empty, so "alice" in the last reply comes from the
    // dialog's own field.
    answerWith({{QStringLiteral("alice"), QStringLiteral("h0rse-Battery"), true}, {{}, QStringLiteral("n3w-Battery"), remember}});
    CVarnholtDoc *doc = openConnected(m_configuration);
    QVERIFY(doc);
    QTRY_COMPARE_WITH_TIMEOUT(secretTool(QStringLiteral("lookup")), QByteArray("h0rse-Battery"), kTimeoutMs);
    closeConnection(doc);

    // The server refuses the remembered password once.
    QCOMPARE(m_main->makeConfiguration(QStringLiteral("vpn.ovpn"), kRefusingOnce), m_configuration);
    doc = openConnected(m_configuration);
    QVERIFY(doc);
    QCOMPARE(m_main->dialogs().dialogsShown, 2);
    // Sent once when typed and once from the store. After the refusal the client is told the new
    // password, not the old one a third time.
    QCOMPARE(told().count("password \"Auth\" \"h0rse-Battery\"\n"), 2);
    QVERIFY(told().endsWith("username \"Auth\" \"alice\"\npassword \"Auth\" \"n3w-Battery\"\n"));
    // Asked again with the user name, and Remember still ticked.
    QCOMPARE(m_shown.size(), 2);
    QCOMPARE(m_shown.at(1).user, QStringLiteral("alice"));
    QVERIFY(m_shown.at(1).rememberOffered);
    QVERIFY(m_shown.at(1).rememberTicked);

    QTRY_COMPARE_WITH_TIMEOUT(secretTool(QStringLiteral("lookup")), kept, kTimeoutMs);
    const QByteArray entries = secretTool(QStringLiteral("search"));
    // One entry after a replacement shows that the new password took the old one's place and was
    // not added beside it.
    QCOMPARE(entries.count("label = Varnholt: vpn.ovpn\n"), kept.isEmpty() ? 0 : 1);
}

void TestSignInRemember::refusedRememberedPasswordIsNotSentAgainAfterTheClientEnded()
{
    startKeyring();
    // The second answer is meant for the third connection, as the second one fails without showing
    // a dialog.
    answerWith({{QStringLiteral("alice"), QStringLiteral("h0rse-Battery"), true}, {{}, QStringLiteral("n3w-Battery"), true}});
    CVarnholtDoc *doc = openConnected(m_configuration);
    QVERIFY(doc);
    QTRY_COMPARE_WITH_TIMEOUT(secretTool(QStringLiteral("lookup")), QByteArray("h0rse-Battery"), kTimeoutMs);
    closeConnection(doc);

    // The server refuses the kept password and the client ends (auth-retry none): the
    // connection that failed is gone with its refusal.
    QCOMPARE(m_main->makeConfiguration(QStringLiteral("vpn.ovpn"),
                                       kAsking + "refuse >PASSWORD:Verification Failed: 'Auth'\nend\n"),
             m_configuration);
    // Opened directly, because openConnected would wait for a connected phase that this script
    // does not reach.
    doc = m_main->open(m_configuration);
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Failed, kTimeoutMs));
    QCOMPARE(doc->connectionState().reason(), QStringLiteral("sign-in refused"));
    // Still the one dialog of the first connection: the stored password was sent and refused, and
    // the client ended before asking again.
    QCOMPARE(m_main->dialogs().dialogsShown, 1);
    closeConnection(doc);

    // The next connection asks, with the user name and Remember ticked, instead of sending the
    // refused password again.
    QCOMPARE(m_main->makeConfiguration(QStringLiteral("vpn.ovpn"), kAsking), m_configuration);
    doc = openConnected(m_configuration);
    QVERIFY(doc);
    QCOMPARE(m_main->dialogs().dialogsShown, 2);
    // The first connection sent it as typed and the second from the store, so a count of 3 would
    // mean the third had sent the refused password again.
    QCOMPARE(told().count("password \"Auth\" \"h0rse-Battery\"\n"), 2);
    QCOMPARE(m_shown.size(), 2);
    QCOMPARE(m_shown.at(1).user, QStringLiteral("alice"));
    QVERIFY(m_shown.at(1).rememberTicked);
    QTRY_COMPARE_WITH_TIMEOUT(secretTool(QStringLiteral("lookup")), QByteArray("n3w-Battery"), kTimeoutMs);
}

void TestSignInRemember::keptPasswordStillAnswersAfterASignInCutShort_data()
{
    // Script lines added after the question, so they take effect once the client has its answer.
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("closedByTheUser");
    QTest::newRow("closed before it connects") << QByteArray("pause\n") << true;
    QTest::newRow("the network fails before it connects") << QByteArray("fatal Connection refused\n") << false;
}

void TestSignInRemember::keptPasswordStillAnswersAfterASignInCutShort()
{
    QFETCH(QByteArray, after);
    QFETCH(bool, closedByTheUser);
    startKeyring();
    answerWith({{QStringLiteral("alice"), QStringLiteral("h0rse-Battery"), true}});
    CVarnholtDoc *doc = openConnected(m_configuration);
    QVERIFY(doc);
    QTRY_COMPARE_WITH_TIMEOUT(secretTool(QStringLiteral("lookup")), QByteArray("h0rse-Battery"), kTimeoutMs);
    closeConnection(doc);

    // Answered from the store, then cut short before the server had its say.
    QCOMPARE(m_main->makeConfiguration(QStringLiteral("vpn.ovpn"), kAsking + after), m_configuration);
    doc = m_main->open(m_configuration);
    QVERIFY(doc);
    // The connection may be cut short only after the stored password has been sent. Closing
    // earlier would test a sign-in that was never answered.
    QTRY_COMPARE_WITH_TIMEOUT(told().count("password \"Auth\" \"h0rse-Battery\"\n"), 2, kTimeoutMs);
    // In the other row the client pauses and nothing fails by itself, so closeConnection below is
    // what ends the sign-in.
    if (!closedByTheUser)
        QVERIFY(reaches(doc, Phase::Failed, kTimeoutMs));
    closeConnection(doc);

    // Nothing refused the kept password: the next connection is answered from the store too.
    QCOMPARE(m_main->makeConfiguration(QStringLiteral("vpn.ovpn"), kAsking), m_configuration);
    doc = openConnected(m_configuration);
    QVERIFY(doc);
    QCOMPARE(m_main->dialogs().dialogsShown, 1);
    // One typed and two from the store: 1 + 2 = 3, with a single dialog over the three
    // connections.
    QCOMPARE(told().count("password \"Auth\" \"h0rse-Battery\"\n"), 3);
}

// Provides main with the application object that the dialogs need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSignInRemember)
#include "tst_signinremember.moc"
