#pragma once

#include "core/connection/ClientOwner.h"
#include "core/connection/OverallState.h"
#include "core/framework/CommandTarget.h"
#include "core/secrets/SecretStore.h"
#include "gui/app/CMainFrame.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>
#include <optional>

class QPrinter;

namespace varnholt {

class CVarnholtDoc;
class Dialogs;
class DocumentManager;
struct DocTemplate;
struct ShellCommandLine;
class DesktopNotifier;
class TrayMenu;

// The application: prepares the program, registers its document type, creates the main
// window and answers Open, Print Setup and About. It owns every client the connections
// start, so that at the end it can stop them all together.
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
    ClientOwner &clients() { return m_clients; }
    // Made at its first use: loading the printing system would slow the start.
    QPrinter *printer();
    Dialogs &dialogs() const { return *m_dialogs; }
    // Before InitInstance only.
    void setDialogs(std::unique_ptr<Dialogs> dialogs);
    // Where user names and passwords are remembered; none: Remember is never offered.
    void setSecretStore(std::unique_ptr<SecretStore> secrets);

    void OnAppAbout();
    void OnFileOpen();
    void OnFilePrintSetup();

private:
    DocTemplate connectionTemplate();
    bool processShellCommand(const ShellCommandLine &commandLine);
    // The notification icon as the connections are: its picture (and the window's), one line
    // per connection under its tip (file, state, for how long), and its menu.
    void updateTray();
    void chooseFromTray(const QString &path, bool open);
    // A desktop notification about the connection, when the user wants them.
    void tell(const CVarnholtDoc *doc, const QString &summary, const QString &body);
    // The user clicked a notification: the connection's window, in front.
    void showConnection(const QString &path);
    // Puts the connection's pending sign-in question to the user, and hands on the answer; a
    // user name and password remembered for the configuration answer without a dialog.
    void askSignIn(CVarnholtDoc *doc);
    // remembered: what the secret store keeps for the configuration (Unavailable: no store).
    void showSignIn(CVarnholtDoc *doc, const SecretStore::Entry &remembered);

    // Declared first, so that it goes last: every connection hands its client back to it.
    ClientOwner m_clients;
    QPointer<CMainFrame> m_mainFrame;
    DocumentManager *m_documents = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<Dialogs> m_dialogs;
    TrayMenu *m_trayMenu = nullptr;
    DesktopNotifier *m_notifier = nullptr;
    bool m_notifications = true;
    std::optional<OverallState> m_overall;
    // While a connection lasts, its time in the tooltip and the menu moves on.
    QTimer m_trayClock;
    std::unique_ptr<SecretStore> m_secrets;
    // Configurations whose last sign-in was answered from the store, until they connect.
    QSet<QString> m_answeredFromStore;
    int m_exitCode = 0;
    bool m_exited = false;
};

} // namespace varnholt
