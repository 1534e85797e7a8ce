#pragma once

#include "core/connection/ConnectionList.h"
#include "core/framework/CommandTarget.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/ConnectionsPanel.h"

#include <QDBusConnection>
#include <QDockWidget>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QPrinter;

namespace varnholt {

class ConnectionListModel;
class ConnectionStore;
class CredentialStore;
class DesktopIntegration;
class Dialogs;
class Document;
class DocumentManager;
class SignInController;
class NetworkWatcher;
class SleepWatcher;
struct DocTemplate;
struct ShellCommandLine;

// The application: the program's start and end and its switches. It owns the list of
// connections, so that at the end it can stop every client together, registers the document
// type, creates the main window, hands the desktop (DesktopIntegration) and the sign-in
// questions (SignInController) to their classes, and answers Open, Print Setup and About.
class CVarnholtApp final : public QObject, public CommandTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CVarnholtApp)

public:
    explicit CVarnholtApp(QObject *parent = nullptr);
    ~CVarnholtApp() override;

    // The program's entry: QApplication, InitInstance, the event loop, ExitInstance.
    static int run(int argc, char **argv);

    // False when the program is to end now, with exitCode().
    bool InitInstance(const QStringList &arguments);
    // Closes every document, waits for their clients to stop, and writes the settings.
    void ExitInstance();
    int exitCode() const { return m_exitCode; }

    CMainFrame *mainFrame() const { return m_mainFrame; }
    DocumentManager *documentManager() const { return m_documents; }
    ConnectionList &connections() { return m_connections; }
    ClientOwner &clients() { return m_connections.clients(); }
    DesktopIntegration *desktop() const { return m_desktop; }
    SignInController *signIn() const { return m_signIn; }
    // Made at its first use: loading the printing system would slow the start.
    QPrinter *printer();
    Dialogs &dialogs() const { return *m_dialogs; }
    // Before InitInstance only.
    void setDialogs(std::unique_ptr<Dialogs> dialogs);
    // Where user names and passwords are remembered; none: Remember is never offered.
    void setSecretStore(std::unique_ptr<CredentialStore> secrets);
    // Where logind tells of sleep: the system bus unless set before InitInstance.
    void setSystemBus(const QDBusConnection &bus);
    SleepWatcher *sleepWatcher() const { return m_sleep; }
    NetworkWatcher *networkWatcher() const { return m_network; }
    ConnectionStore &connectionStore() const { return *m_store; }
    ConnectionsPanel *connectionsPanel() const { return m_panel; }
    QDockWidget *connectionsDock() const { return m_dock; }

    void OnAppAbout();
    void OnFileOpen();
    void OnFilePrintSetup();
    // Imports what the user chooses (files, or a folder) into the list, and says how it went.
    void OnConnectionImport(bool folder);
    // Imports the active window's configuration into the list, as Import does, and says how
    // it went; the window goes on with the file it opened.
    void OnConnectionAddToList();

private:
    DocTemplate connectionTemplate();
    bool processShellCommand(const ShellCommandLine &commandLine);
    // Opens the configurations ticked to connect at start; one that is gone is named in the
    // status bar and taken off the list, with no dialog: the program may start with the
    // desktop, with nobody watching.
    void connectAtStart();
    // The list of connections in a dock of the main window, and what its entries ask for.
    void createConnectionsList();
    // The list shown (remembered), and with the cursor in its search field.
    void showConnectionsList();
    void focusConnectionsSearch();
    // Opens the configuration's window, or brings it forward and starts its ended client again.
    void connectPath(const QString &path);
    void disconnectPath(const QString &path);
    // The document of the active window, or null.
    Document *activeDocument() const;
    // Each open document is titled with its entry's name in the list, else its file's name.
    void nameDocuments();
    // Asks first, without holding the program; then closes its window and removes the entry.
    void askToRemove(const QString &path);

    // Declared first, so that it goes last: every connection hands its client back to it.
    ConnectionList m_connections;
    QPointer<CMainFrame> m_mainFrame;
    DocumentManager *m_documents = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<CredentialStore> m_secrets;
    DesktopIntegration *m_desktop = nullptr;
    SignInController *m_signIn = nullptr;
    // Set by a test; otherwise the system bus, reached only at the start.
    std::optional<QDBusConnection> m_systemBus;
    std::unique_ptr<ConnectionStore> m_store;
    ConnectionListModel *m_listModel = nullptr;
    // Both go with the main window, which may go first.
    QPointer<ConnectionsPanel> m_panel;
    QPointer<QDockWidget> m_dock;
    SleepWatcher *m_sleep = nullptr;
    NetworkWatcher *m_network = nullptr;
    int m_exitCode = 0;
    bool m_exited = false;
    // The last open failure shown in the status bar, taken away by a later open that succeeds.
    QString m_openFailure;
};

} // namespace varnholt
