#pragma once

#include "core/connection/ClientOwner.h"
#include "core/framework/CommandTarget.h"
#include "core/secrets/SecretStore.h"
#include "gui/app/CMainFrame.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QPrinter;

namespace varnholt {

class CVarnholtDoc;
class Dialogs;
class DocumentManager;
struct DocTemplate;
struct ShellCommandLine;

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
    // One line per connection under the notification icon's tip: its file and its state.
    void updateTrayLines();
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
    std::unique_ptr<SecretStore> m_secrets;
    int m_exitCode = 0;
    bool m_exited = false;
};

} // namespace varnholt
