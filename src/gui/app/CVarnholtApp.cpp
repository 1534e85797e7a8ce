#include "gui/app/CVarnholtApp.h"

#include "core/app/DesktopRegistration.h"
#include "core/app/ShellCommandLine.h"
#include "core/app/TerminationSignals.h"
#include "core/app/Version.h"
#include "core/connection/CVarnholtDoc.h"
#include "core/connection/NetworkWatcher.h"
#include "core/framework/Settings.h"
#include "core/framework/StandardCommands.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CChildFrame.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/DesktopIntegration.h"
#include "gui/app/SignInController.h"
#include "gui/app/SleepWatcher.h"
#include "gui/app/TrayIcon.h"
#include "gui/framework/Dialogs.h"
#include "gui/framework/DocumentManager.h"
#include "gui/res/Resources.h"
#include "gui/view/CVarnholtView.h"
#include "secrets/SecretStore.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStatusBar>

#include <cstdio>

namespace varnholt {

namespace {

// "Varnholt 1.9" on standard output; the exit status tells whether it could be written.
int printVersion()
{
    return std::printf("Varnholt %s\n", qPrintable(programVersion())) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
}

} // namespace

CVarnholtApp::CVarnholtApp(QObject *parent)
    : QObject(parent)
    , m_dialogs(std::make_unique<Dialogs>())
    , m_secrets(std::make_unique<SecretStore>())
{
    m_connections.clients().setWatchdog(ClientOwner::findWatchdog(QCoreApplication::applicationDirPath()));
    bindCommand(cmd::AppAbout, [this] { OnAppAbout(); });
    bindCommand(cmd::FileOpen, [this] { OnFileOpen(); });
    bindCommand(cmd::FilePrintSetup, [this] { OnFilePrintSetup(); });
}

CVarnholtApp::~CVarnholtApp()
{
    ExitInstance();
}

DocTemplate CVarnholtApp::connectionTemplate()
{
    // The dialogs and the printer belong to the application and may be replaced after the
    // template is made, so they are looked up when each document or view is created.
    return DocTemplate{
        [this] {
            auto *doc = new CVarnholtDoc(m_connections);
            doc->setSaveUi({[this](const QString &suggested) { return m_dialogs->saveFileName(m_mainFrame, suggested); },
                            [this](const QString &message) { m_dialogs->warning(m_mainFrame, message); }});
            // The menu lists the configurations by the documents' names.
            connect(doc, &Document::titleChanged, m_desktop, &DesktopIntegration::update);
            return doc;
        },
        [] { return new CChildFrame; },
        [this](Document *doc) {
            return new CVarnholtView(static_cast<CVarnholtDoc *>(doc), m_dialogs.get(), [this] { return printer(); });
        },
        QIcon(res::iconPath(res::IDR_CONNECTIONTYPE)),
    };
}

int CVarnholtApp::run(int argc, char **argv)
{
    // Answered before the application object exists, so that it needs no display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const ShellCommandLine::Command command = ShellCommandLine::parse(arguments).command;
    if (command == ShellCommandLine::Command::Version)
        return printVersion();
    if (command == ShellCommandLine::Command::Help)
        return ShellCommandLine::printHelp();

    QApplication application(argc, argv);
    CVarnholtApp app;
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return app.exitCode();
    // Asked to end by the system: as through Exit, so that every client is stopped.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, app.mainFrame(), &QWidget::close);
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}

bool CVarnholtApp::InitInstance(const QStringList &arguments)
{
    // Common controls need no initialisation under Qt.
    // The application object, message loop and entry are QApplication's.
    // Component-object services have no counterpart on this platform.
    // Neither has the control container.
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(res::string(res::AFX_IDS_APP_TITLE));
    QGuiApplication::setDesktopFileName(QStringLiteral("varnholt"));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    m_mainFrame = new CMainFrame;
    m_documents = new DocumentManager(connectionTemplate(), m_mainFrame->mdiArea(), this);
    m_documents->recentFiles().read(*Settings::open());

    m_mainFrame->OnCreate();
    m_desktop = new DesktopIntegration(m_mainFrame, m_documents, m_connections, this);
    m_signIn = new SignInController(m_connections, *m_dialogs, m_mainFrame, m_secrets.get(), this);
    connect(m_signIn, &SignInController::asked, m_desktop, &DesktopIntegration::signInAsked);
    connect(m_signIn, &SignInController::storeFailed, m_mainFrame, [this](const QString &failure) {
        m_mainFrame->statusBar()->showMessage(QStringLiteral("The secret store did not take the change: %1.").arg(failure));
    });
    // A client that slept with the machine believes in a session that the server has
    // dropped long ago; woken, it is told to restart at once.
    m_sleep = new SleepWatcher(m_systemBus ? *m_systemBus : QDBusConnection::systemBus(), this);
    connect(m_sleep, &SleepWatcher::goingToSleep, &m_connections, &ConnectionList::goingToSleep);
    connect(m_sleep, &SleepWatcher::wokeUp, &m_connections, &ConnectionList::wokeUp);
    // The same when the network comes back or becomes another; while it is gone, the
    // connections wait for it.
    m_network = new NetworkWatcher(this);
    connect(m_network, &NetworkWatcher::lost, &m_connections, [this] { m_connections.setNetworkUp(false); });
    connect(m_network, &NetworkWatcher::changed, &m_connections, &ConnectionList::networkChanged);
    m_network->watchSystem();
    m_mainFrame->setDocumentManager(m_documents);
    m_mainFrame->setApplicationTarget(this);
    connect(m_mainFrame, &CMainFrame::closing, this, [this] {
        m_documents->closeAllDocuments();
        QCoreApplication::quit();
    });
    connect(m_documents, &DocumentManager::openFailed, m_mainFrame, [this](const QString &, const QString &reason) {
        if (reason.isEmpty())
            return;
        m_openFailure = reason;
        m_mainFrame->statusBar()->showMessage(reason);
    });
    // Why an earlier open failed is no longer true once one succeeds.
    connect(m_documents, &DocumentManager::documentOpened, m_mainFrame, [this] {
        if (m_mainFrame->statusBar()->currentMessage() == m_openFailure)
            m_mainFrame->statusBar()->clearMessage();
    });

    const ShellCommandLine commandLine = ShellCommandLine::parse(arguments);
    if (!processShellCommand(commandLine))
        return false;

    // A settings file passed over at start is named, since nothing set now outlasts the run.
    if (const QString refusal = Settings::refusal(); !refusal.isEmpty())
        m_mainFrame->statusBar()->showMessage(refusal);
    connectAtStart();
    m_desktop->update();
    // Started hidden only where the icon can bring the window back.
    if (!commandLine.tray || !m_mainFrame->hideInTray())
        m_mainFrame->show();
    m_mainFrame->updateCommandUI();
    return true;
}

bool CVarnholtApp::processShellCommand(const ShellCommandLine &commandLine)
{
    switch (commandLine.command) {
    case ShellCommandLine::Command::Nothing:
        return true;
    case ShellCommandLine::Command::Register: {
        QFile icon(res::iconPath(res::IDR_MAINFRAME));
        const bool ok = icon.open(QIODevice::ReadOnly)
                        && DesktopRegistration::registerProgram(QCoreApplication::applicationFilePath(), icon.readAll());
        if (!ok)
            std::fprintf(stderr, "varnholt: could not write %s\n", qPrintable(DesktopRegistration::desktopEntryPath()));
        m_exitCode = ok ? 0 : 1;
        return false;
    }
    case ShellCommandLine::Command::Unregister:
        m_exitCode = DesktopRegistration::unregisterProgram() ? 0 : 1;
        return false;
    case ShellCommandLine::Command::Print:
    case ShellCommandLine::Command::PrintTo: {
        if (!commandLine.printerName.isEmpty())
            printer()->setPrinterName(commandLine.printerName);
        Document *doc = commandLine.fileName.isEmpty() ? nullptr : m_documents->openDocumentFile(commandLine.fileName);
        auto *view = doc ? qobject_cast<CVarnholtView *>(doc->views().value(0)) : nullptr;
        const QString failure = view ? view->printDirect() : QStringLiteral("Nothing was opened to print.");
        if (!failure.isEmpty())
            std::fprintf(stderr, "varnholt: %s\n", qPrintable(failure));
        m_exitCode = failure.isEmpty() ? 0 : 1;
        return false;
    }
    case ShellCommandLine::Command::Version:
        m_exitCode = printVersion();
        return false;
    case ShellCommandLine::Command::Help:
        m_exitCode = ShellCommandLine::printHelp();
        return false;
    }
    return true;
}

void CVarnholtApp::connectAtStart()
{
    QStringList gone;
    for (const QString &path : Settings::openAtStart()) {
        if (QFileInfo(path).isFile()) {
            m_documents->openDocumentFile(path);
            continue;
        }
        gone.append(QFileInfo(path).fileName());
        Settings::setOpensAtStart(path, false);
    }
    if (gone.isEmpty())
        return;
    // Short: the active connection's state takes most of the status bar.
    const QString text = gone.size() == 1 ? QStringLiteral("%1 is gone: not connected.")
                                          : QStringLiteral("%1 are gone: not connected.");
    m_mainFrame->statusBar()->showMessage(text.arg(gone.join(QStringLiteral(", "))));
}

void CVarnholtApp::ExitInstance()
{
    if (m_exited || !m_mainFrame)
        return;
    m_exited = true;
    m_desktop->stop();
    m_mainFrame->hide();
    m_documents->recentFiles().write(*Settings::open());
    // No answer of the store's is wanted any more.
    delete std::exchange(m_signIn, nullptr);
    m_secrets.reset();
    // Destroying the frames destroys the views, and every view hands its client back to be
    // stopped at once; the clients then end together, not one after another.
    delete m_mainFrame;
    m_connections.clients().stopAllAndWait();
}

void CVarnholtApp::setDialogs(std::unique_ptr<Dialogs> dialogs)
{
    // Views keep the dialogs they were made with.
    Q_ASSERT(!m_mainFrame);
    m_dialogs = std::move(dialogs);
}

void CVarnholtApp::setSecretStore(std::unique_ptr<CredentialStore> secrets)
{
    Q_ASSERT(!m_mainFrame);
    m_secrets = std::move(secrets);
}

void CVarnholtApp::setSystemBus(const QDBusConnection &bus)
{
    Q_ASSERT(!m_mainFrame);
    m_systemBus = bus;
}

void CVarnholtApp::OnAppAbout()
{
    CAboutDlg dialog(m_mainFrame);
    m_dialogs->exec(dialog);
}

void CVarnholtApp::OnFileOpen()
{
    const QString path = m_dialogs->openFileName(m_mainFrame);
    if (!path.isEmpty())
        m_documents->openDocumentFile(path);
}

void CVarnholtApp::OnFilePrintSetup()
{
    m_dialogs->printSetup(m_mainFrame, printer());
}

QPrinter *CVarnholtApp::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

} // namespace varnholt
