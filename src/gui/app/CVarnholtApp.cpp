#include "gui/app/CVarnholtApp.h"

#include "core/app/DesktopRegistration.h"
#include "core/app/ShellCommandLine.h"
#include "core/app/TerminationSignals.h"
#include "core/app/Version.h"
#include "core/connection/CVarnholtDoc.h"
#include "core/connection/ConnectionNews.h"
#include "core/framework/Settings.h"
#include "core/framework/StandardCommands.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CChildFrame.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/SignInDialog.h"
#include "gui/app/TrayIcon.h"
#include "gui/app/TrayMenu.h"
#include "gui/framework/DesktopNotifier.h"
#include "gui/framework/Dialogs.h"
#include "gui/framework/DocumentManager.h"
#include "gui/res/Resources.h"
#include "gui/view/CVarnholtView.h"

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
    m_clients.setWatchdog(ClientOwner::findWatchdog(QCoreApplication::applicationDirPath()));
    bindCommand(cmd::AppAbout, [this] { OnAppAbout(); });
    bindCommand(cmd::FileOpen, [this] { OnFileOpen(); });
    bindCommand(cmd::FilePrintSetup, [this] { OnFilePrintSetup(); });
    m_trayClock.setInterval(30'000);
    connect(&m_trayClock, &QTimer::timeout, this, &CVarnholtApp::updateTray);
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
            auto *doc = new CVarnholtDoc(m_clients);
            doc->setSaveUi({[this](const QString &suggested) { return m_dialogs->saveFileName(m_mainFrame, suggested); },
                            [this](const QString &message) { m_dialogs->warning(m_mainFrame, message); }});
            connect(doc, &Document::stateChanged, this, &CVarnholtApp::updateTray);
            connect(doc, &Document::stateChanged, this, [this, doc, before = doc->connectionState().phase()]() mutable {
                const ConnectionState &state = doc->connectionState();
                if (const auto news = newsOf(doc->title(), std::exchange(before, state.phase()), state))
                    tell(doc, news->summary, news->body);
                if (state.phase() == ConnectionState::Phase::Connected)
                    m_answeredFromStore.remove(doc->pathName());
            });
            connect(doc, &Document::titleChanged, this, &CVarnholtApp::updateTray);
            // Queued: the dialog runs an event loop of its own, which must not run inside
            // the channel's reading.
            connect(doc, &CVarnholtDoc::signInRequested, this, [this, doc] { askSignIn(doc); }, Qt::QueuedConnection);
            // Queued: the list of documents no longer holds it once it is gone.
            connect(doc, &QObject::destroyed, this, &CVarnholtApp::updateTray, Qt::QueuedConnection);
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
    m_trayMenu = new TrayMenu(this);
    m_mainFrame->trayIcon()->setMenu(m_trayMenu->menu());
    connect(m_trayMenu, &TrayMenu::aboutToShow, this, &CVarnholtApp::updateTray);
    connect(m_trayMenu, &TrayMenu::showRequested, m_mainFrame, &CMainFrame::restoreFromTray);
    connect(m_trayMenu, &TrayMenu::exitRequested, m_mainFrame, &QWidget::close);
    connect(m_trayMenu, &TrayMenu::entryChosen, this, &CVarnholtApp::chooseFromTray);
    m_notifications = Settings::notifications();
    m_trayMenu->setNotifications(m_notifications);
    connect(m_trayMenu, &TrayMenu::notificationsToggled, this, [this](bool on) {
        m_notifications = on;
        Settings::setNotifications(on);
    });
    m_trayMenu->setStartsWithDesktop(DesktopRegistration::startsWithDesktop());
    connect(m_trayMenu, &TrayMenu::startsWithDesktopToggled, this, [this](bool on) {
        if (DesktopRegistration::setStartsWithDesktop(QCoreApplication::applicationFilePath(), on))
            return;
        m_trayMenu->setStartsWithDesktop(!on);
        const QString failure = on ? QStringLiteral("%1 could not be written.") : QStringLiteral("%1 could not be removed.");
        m_mainFrame->statusBar()->showMessage(failure.arg(DesktopRegistration::autostartEntryPath()));
    });
    m_notifier = new DesktopNotifier(res::string(res::AFX_IDS_APP_TITLE), QStringLiteral("varnholt"), this);
    connect(m_notifier, &DesktopNotifier::activated, this, &CVarnholtApp::showConnection);
    m_mainFrame->setDocumentManager(m_documents);
    m_mainFrame->setApplicationTarget(this);
    connect(m_mainFrame, &CMainFrame::closing, this, [this] {
        m_documents->closeAllDocuments();
        QCoreApplication::quit();
    });
    connect(m_documents, &DocumentManager::openFailed, m_mainFrame, [this](const QString &, const QString &reason) {
        if (!reason.isEmpty())
            m_mainFrame->statusBar()->showMessage(reason);
    });

    const ShellCommandLine commandLine = ShellCommandLine::parse(arguments);
    if (!processShellCommand(commandLine))
        return false;

    updateTray();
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

void CVarnholtApp::ExitInstance()
{
    if (m_exited || !m_mainFrame)
        return;
    m_exited = true;
    m_trayClock.stop();
    if (m_mainFrame->trayIcon())
        m_mainFrame->trayIcon()->remove();
    m_mainFrame->hide();
    m_documents->recentFiles().write(*Settings::open());
    // No answer of the store's is wanted any more.
    m_secrets.reset();
    // Destroying the frames destroys the views, and every view hands its client back to be
    // stopped at once; the clients then end together, not one after another.
    delete m_mainFrame;
    m_clients.stopAllAndWait();
}

void CVarnholtApp::updateTray()
{
    // At the exit the main window is being destroyed while its connections stop.
    if (m_exited || !m_mainFrame || !m_mainFrame->trayIcon() || !m_documents)
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList lines;
    QList<ConnectionState::Phase> phases;
    QList<TrayMenu::Entry> entries;
    bool lasting = false;
    for (Document *doc : m_documents->documents()) {
        const auto *connection = qobject_cast<CVarnholtDoc *>(doc);
        if (!connection)
            continue;
        const ConnectionState &state = connection->connectionState();
        const QString line = connection->title() + QStringLiteral(": ") + state.lasting(now);
        lines.append(line);
        phases.append(state.phase());
        entries.append({connection->pathName(), line, true});
        lasting = lasting || !state.hasEnded();
    }
    for (const QString &path : m_documents->recentFiles().paths()) {
        if (!m_documents->findDocument(path))
            entries.append({path, QFileInfo(path).fileName(), false});
    }
    TrayIcon *tray = m_mainFrame->trayIcon();
    tray->setLines(lines);
    m_trayMenu->setEntries(entries);
    const OverallState overall = overallState(phases);
    if (overall != m_overall) {
        m_overall = overall;
        const QIcon icon(res::stateIconPath(overall));
        tray->setIcon(icon);
        m_mainFrame->setWindowIcon(icon);
    }
    if (lasting && !m_trayClock.isActive())
        m_trayClock.start();
    else if (!lasting)
        m_trayClock.stop();
}

void CVarnholtApp::chooseFromTray(const QString &path, bool open)
{
    if (!open) {
        m_documents->openDocumentFile(path);
        return;
    }
    if (Document *doc = m_documents->findDocument(path))
        doc->closeDocument();
}

void CVarnholtApp::tell(const CVarnholtDoc *doc, const QString &summary, const QString &body)
{
    if (m_notifications && !m_exited)
        m_notifier->notify(doc->pathName(), summary, body);
}

void CVarnholtApp::showConnection(const QString &path)
{
    if (!m_mainFrame || !m_documents->findDocument(path))
        return;
    m_mainFrame->restoreFromTray();
    // Brings the open connection's window to the front.
    m_documents->openDocumentFile(path);
}

void CVarnholtApp::askSignIn(CVarnholtDoc *connection)
{
    const QPointer<CVarnholtDoc> doc(connection);
    const auto question = doc->pendingSignIn();
    if (!question || !m_mainFrame)
        return;
    // A user name and password alone: a challenge's response is asked anew each time.
    const bool rememberable = question->request.kind == SignIn::Request::Kind::UserPassword && question->user
                              && question->password && !question->response;
    if (!m_secrets || !rememberable) {
        showSignIn(doc, {});
        return;
    }
    // After a refusal the stored password is the refused one: only whether one is kept counts.
    // So it is too when the kept password was the last answer and no connection has been
    // made with it since: a client that ends on a refusal leaves no refusal to the next one.
    const QString path = doc->pathName();
    const bool refused = question->refused || m_answeredFromStore.contains(path);
    const quint64 number = question->number;
    m_secrets->lookup(path, !refused, [this, doc, path, refused, number](SecretStore::Entry entry) {
        // The connection may have closed, or moved on to another question, meanwhile.
        if (!doc || !doc->pendingSignIn() || doc->pendingSignIn()->number != number) {
            SignIn::wipe(entry.password);
            return;
        }
        if (entry.status == SecretStore::Entry::Status::Found && !refused) {
            m_answeredFromStore.insert(path);
            doc->answerSignIn({std::move(entry.user), std::move(entry.password), {}});
            return;
        }
        SignIn::wipe(entry.password);
        showSignIn(doc, entry);
    });
}

void CVarnholtApp::showSignIn(CVarnholtDoc *connection, const SecretStore::Entry &remembered)
{
    const QPointer<CVarnholtDoc> doc(connection);
    const auto question = doc->pendingSignIn();
    if (!question || !m_mainFrame)
        return;
    if (!m_mainFrame->isVisible() || m_mainFrame->isMinimized())
        tell(doc, QStringLiteral("%1 asks you to sign in").arg(doc->title()), question->text);
    const bool passphrase = question->request.kind == SignIn::Request::Kind::Secret
                            && question->request.type == QStringLiteral("Private Key");
    SignInDialog dialog(doc->title(), question->text,
                        {question->user, question->password, question->response, question->responseEchoed, passphrase},
                        question->userName.isEmpty() ? QString::fromUtf8(remembered.user) : question->userName,
                        m_mainFrame);
    if (question->request.kind == SignIn::Request::Kind::OpenUrl)
        dialog.setAddress(question->request.url);
    using Status = SecretStore::Entry::Status;
    const bool offered = remembered.status != Status::Unavailable;
    const bool kept = remembered.status == Status::Found;
    if (offered)
        dialog.offerRemember(kept);
    const bool accepted = m_dialogs->exec(dialog) == QDialog::Accepted;
    // The connection may have closed while the dialog was shown.
    if (!doc)
        return;
    if (!accepted) {
        doc->cancelSignIn();
        return;
    }
    QByteArray user = dialog.user();
    QByteArray password = dialog.password();
    if (offered && m_secrets && (dialog.remember() || kept)) {
        const auto report = [this](const QString &failure) {
            if (!failure.isEmpty() && m_mainFrame)
                m_mainFrame->statusBar()->showMessage(
                    QStringLiteral("The secret store did not take the change: %1.").arg(failure));
        };
        if (dialog.remember())
            m_secrets->store(doc->pathName(), user, password, report);
        else
            m_secrets->forget(doc->pathName(), report);
    }
    doc->answerSignIn({std::move(user), std::move(password), dialog.response()});
}

void CVarnholtApp::setDialogs(std::unique_ptr<Dialogs> dialogs)
{
    // Views keep the dialogs they were made with.
    Q_ASSERT(!m_mainFrame);
    m_dialogs = std::move(dialogs);
}

void CVarnholtApp::setSecretStore(std::unique_ptr<SecretStore> secrets)
{
    Q_ASSERT(!m_mainFrame);
    m_secrets = std::move(secrets);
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
