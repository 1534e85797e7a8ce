#include "gui/app/CVarnholtApp.h"

#include "core/app/DesktopRegistration.h"
#include "core/app/Language.h"
#include "core/app/ShellCommandLine.h"
#include "core/app/TerminationSignals.h"
#include "core/app/Version.h"
#include "core/connection/CVarnholtDoc.h"
#include "core/connection/NetworkWatcher.h"
#include "core/framework/Settings.h"
#include "core/framework/StandardCommands.h"
#include "core/connection/ConnectionCommands.h"
#include "core/list/ConnectionListModel.h"
#include "core/list/ConnectionStore.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CChildFrame.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/ConnectionsPanel.h"
#include "gui/app/DesktopIntegration.h"
#include "gui/app/SignInController.h"
#include "gui/app/SleepWatcher.h"
#include "gui/app/Translations.h"
#include "gui/app/TrayIcon.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/Dialogs.h"
#include "gui/framework/DocumentManager.h"
#include "gui/res/Resources.h"
#include "gui/view/CVarnholtView.h"
#include "secrets/SecretStore.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDockWidget>
#include <QMessageBox>
#include <QShortcut>
#include <QUrl>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcessEnvironment>
#include <QStatusBar>

#include <cstdio>

namespace varnholt {

namespace {

// "Varnholt 1.9" on standard output; the exit status tells whether it could be written.
int printVersion()
{
    return std::printf("Varnholt %s\n", qPrintable(programVersion())) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
}

// The translation of the language the user's environment asks for, from beside the program.
void installUsersLanguage(Translations &translations)
{
    translations.install(preferredLanguages(QProcessEnvironment::systemEnvironment()),
                         Translations::folder(QCoreApplication::applicationDirPath()));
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
    bindCommand(cmd::ConnectionImport, [this] { OnConnectionImport(false); });
    bindCommand(cmd::ConnectionImportFolder, [this] { OnConnectionImport(true); });
    bindCommand(cmd::ConnectionAddToList, [this] { OnConnectionAddToList(); }, [this] {
        const Document *doc = activeDocument();
        return doc && m_store && m_store->indexOfConfiguration(doc->pathName()) < 0;
    });
    bindCommand(
        cmd::ViewConnections,
        [this] {
            if (!m_dock)
                return;
            const bool shown = !m_dock->isVisible();
            m_dock->setVisible(shown);
            Settings::setConnectionsShown(shown);
            m_mainFrame->updateCommandUI();
        },
        {}, [this] { return m_dock && m_dock->isVisible(); });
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
    if (command == ShellCommandLine::Command::Help) {
        // A core application, which needs no display, only to carry the user's translation.
        QCoreApplication core(argc, argv);
        Translations translations;
        installUsersLanguage(translations);
        return ShellCommandLine::printHelp();
    }

    QApplication application(argc, argv);
    Translations translations;
    installUsersLanguage(translations);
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
        m_mainFrame->statusBar()->showMessage(tr("The secret store did not take the change: %1.").arg(failure));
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
    createConnectionsList();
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
            std::fprintf(stderr, "varnholt: %s\n", qPrintable(tr("could not write %1").arg(DesktopRegistration::desktopEntryPath())));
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
        const QString failure = view ? view->printDirect() : tr("Nothing was opened to print.");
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
    // Several names take the plural, whose forms a language counts by how many there are.
    const QString text = gone.size() == 1 ? tr("%1 is gone: not connected.")
                                          : tr("%1 are gone: not connected.", nullptr, int(gone.size()));
    m_mainFrame->statusBar()->showMessage(text.arg(gone.join(QStringLiteral(", "))));
}

void CVarnholtApp::createConnectionsList()
{
    m_store = std::make_unique<ConnectionStore>();
    m_listModel = new ConnectionListModel(*m_store, m_connections, this);
    m_panel = new ConnectionsPanel(*m_listModel);
    m_dock = new QDockWidget(tr("Connections"), m_mainFrame);
    m_dock->setObjectName(QStringLiteral("connectionsDock"));
    m_dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_dock->setWidget(m_panel);
    // On the side where a line begins: Qt does not mirror the dock areas for right to left.
    m_mainFrame->addDockWidget(QApplication::isRightToLeft() ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, m_dock);
    constexpr int kDockWidth = 260;
    m_mainFrame->resizeDocks({m_dock}, {kDockWidth}, Qt::Horizontal);
    m_dock->setVisible(Settings::connectionsShown());
    // The windows of connections keep the room they had beside the list: a window narrower
    // than its page would show it scrolled.
    if (Settings::connectionsShown())
        m_mainFrame->resize(m_mainFrame->width() + kDockWidth, m_mainFrame->height());
    // Closed by its own button: remembered as View › Connections is.
    connect(m_dock, &QDockWidget::visibilityChanged, m_dock, [this](bool visible) {
        if (!visible && m_dock->window()->isVisible() && !m_dock->isVisible())
            Settings::setConnectionsShown(false);
    });
    auto *search = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), m_mainFrame);
    connect(search, &QShortcut::activated, m_panel, [this] { focusConnectionsSearch(); });
    m_desktop->listConnections(*m_store);
    // Chosen in the icon's menu, a connection is connected or disconnected exactly as its entry
    // in the list asks.
    connect(m_desktop, &DesktopIntegration::connectRequested, m_panel, &ConnectionsPanel::connectRequested);
    connect(m_desktop, &DesktopIntegration::disconnectRequested, m_panel, &ConnectionsPanel::disconnectRequested);
    connect(m_desktop, &DesktopIntegration::allConnectionsRequested, m_panel, [this] {
        m_mainFrame->restoreFromTray();
        focusConnectionsSearch();
    });
    if (!m_store->failure().isEmpty())
        m_mainFrame->statusBar()->showMessage(m_store->failure());
    connect(m_panel, &ConnectionsPanel::connectRequested, this, &CVarnholtApp::connectPath);
    // The windows are titled with the entries' names, and follow a rename.
    connect(m_documents, &DocumentManager::documentOpened, this, &CVarnholtApp::nameDocuments);
    connect(m_store.get(), &ConnectionStore::changed, this, &CVarnholtApp::nameDocuments);
    connect(m_store.get(), &ConnectionStore::appended, this, &CVarnholtApp::nameDocuments);
    connect(m_store.get(), &ConnectionStore::removed, this, &CVarnholtApp::nameDocuments);
    connect(m_panel, &ConnectionsPanel::disconnectRequested, this, &CVarnholtApp::disconnectPath);
    connect(m_panel, &ConnectionsPanel::removeRequested, this, &CVarnholtApp::askToRemove);
    connect(m_panel, &ConnectionsPanel::importRequested, this, [this] { OnConnectionImport(false); });
    connect(m_panel, &ConnectionsPanel::showInFolderRequested, this, [](const QString &path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).path()));
    });
    connect(m_panel, &ConnectionsPanel::forgetPasswordRequested, this, [this](const QString &path) {
        if (!m_secrets) {
            m_mainFrame->statusBar()->showMessage(tr("No secret store is at hand: nothing is remembered."));
            return;
        }
        m_secrets->forget(path, [frame = QPointer<CMainFrame>(m_mainFrame)](const QString &failure) {
            if (frame)
                frame->statusBar()->showMessage(failure.isEmpty() ? tr("The remembered password is forgotten.")
                                                                  : tr("The secret store did not take the change: %1.").arg(failure));
        });
    });
    connect(m_listModel, &ConnectionListModel::renameRefused, m_mainFrame,
            [this](const QString &reason) { m_mainFrame->statusBar()->showMessage(reason); });
}

void CVarnholtApp::showConnectionsList()
{
    if (!m_dock->isVisible()) {
        m_dock->show();
        Settings::setConnectionsShown(true);
    }
}

void CVarnholtApp::focusConnectionsSearch()
{
    showConnectionsList();
    m_panel->focusSearch();
}

void CVarnholtApp::OnConnectionImport(bool folder)
{
    const QStringList paths = m_dialogs->importPaths(m_mainFrame, folder);
    if (paths.isEmpty())
        return;
    const ConnectionStore::ImportReport report = m_store->import(paths);
    if (!report.refused.isEmpty()) {
        m_dialogs->warning(m_mainFrame, report.summary());
    } else {
        m_mainFrame->statusBar()->showMessage(report.summary());
    }
    showConnectionsList();
}

void CVarnholtApp::OnConnectionAddToList()
{
    const Document *doc = activeDocument();
    if (!doc || m_store->indexOfConfiguration(doc->pathName()) >= 0)
        return;
    const ConnectionStore::ImportReport report = m_store->import({doc->pathName()});
    if (report.imported.isEmpty()) {
        m_dialogs->warning(m_mainFrame, report.summary());
        return;
    }
    m_mainFrame->statusBar()->showMessage(tr("%1 was added to the list of connections.").arg(report.imported.constFirst()));
    showConnectionsList();
}

void CVarnholtApp::connectPath(const QString &path)
{
    // An open window comes forward; one whose client has ended starts it again. One opened
    // now has just started its client, even if that has ended at once.
    const bool wasOpen = m_documents->findDocument(DocumentManager::normalizedPath(path)) != nullptr;
    auto *doc = qobject_cast<CVarnholtDoc *>(m_documents->openDocumentFile(path));
    if (doc && wasOpen)
        doc->connection().connectAgain();
}

Document *CVarnholtApp::activeDocument() const
{
    const ChildFrame *frame = m_mainFrame ? m_mainFrame->activeChildFrame() : nullptr;
    return frame ? frame->document() : nullptr;
}

void CVarnholtApp::nameDocuments()
{
    for (Document *doc : m_documents->documents()) {
        const int index = m_store->indexOfConfiguration(doc->pathName());
        doc->setTitle(index >= 0 ? m_store->entries()[index].name : QFileInfo(doc->pathName()).fileName());
    }
}

void CVarnholtApp::disconnectPath(const QString &path)
{
    if (Document *doc = m_documents->findDocument(DocumentManager::normalizedPath(path)))
        doc->closeDocument();
}

void CVarnholtApp::askToRemove(const QString &path)
{
    const int index = m_store->indexOfPath(path);
    if (index < 0)
        return;
    auto *question = new QMessageBox(QMessageBox::Question, tr("Remove Connection"),
                                     tr("Remove %1 from the list? Its copy and its remembered password go with it; "
                                        "the file it was imported from stays.")
                                         .arg(m_store->entries()[index].name),
                                     QMessageBox::Yes | QMessageBox::Cancel, m_mainFrame);
    question->setObjectName(QStringLiteral("removeQuestion"));
    question->setTextFormat(Qt::PlainText);
    question->setDefaultButton(QMessageBox::Cancel);
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QDialog::finished, this, [this, path](int result) {
        if (result != QMessageBox::Yes)
            return;
        disconnectPath(path);
        const int row = m_store->indexOfPath(path);
        if (row < 0)
            return;
        const QString failure = m_store->remove(row, m_secrets.get());
        if (!failure.isEmpty())
            m_mainFrame->statusBar()->showMessage(failure);
    });
    m_dialogs->show(*question);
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
