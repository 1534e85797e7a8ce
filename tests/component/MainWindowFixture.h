#pragma once

#include "core/connection/ConnectionState.h"
#include "core/connection/CredentialStore.h"
#include "gui/framework/Dialogs.h"

#include <QDBusConnection>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class QAction;

namespace varnholt {
class CMainFrame;
class CVarnholtApp;
class CVarnholtDoc;

} // namespace varnholt

namespace varnholt::test {

// Dialogs answered by the test: each call takes the next prepared answer.
class ScriptedDialogs final : public Dialogs
{
public:
    QStringList openAnswers;
    // What each Import chooses, files or a folder.
    QList<QStringList> importAnswers;
    // Shows the program's own Open dialog instead, for a test that answers it itself.
    bool realOpenDialog = false;
    QStringList saveAnswers;
    QStringList warnings;
    int openCalls = 0;
    int dialogsShown = 0;
    int printCalls = 0;
    // The preview: the pages the user leaves shown, and what it was shown with.
    int previewAnswer = 1;
    int previewPagesShown = 0;
    std::function<void(QPrinter *)> previewInspector; // sees the printer after the page is drawn
    // Answers the other dialogs: a modal one (About) at once, without it cancelled; one that
    // does not hold the program (a sign-in dialog) from the event loop, with the result given,
    // and without it left open.
    std::function<int(QDialog &)> answerDialog;
    // The dialogs shown without holding the program, that are still open.
    QList<QPointer<QDialog>> open;

    QString openFileName(QWidget *) override;
    QString saveFileName(QWidget *, const QString &) override;
    QStringList importPaths(QWidget *, bool) override { return importAnswers.isEmpty() ? QStringList() : importAnswers.takeFirst(); }
    bool printSetup(QWidget *, QPrinter *) override { return false; }
    bool print(QWidget *, QPrinter *) override;
    int printPreview(QWidget *, QPrinter *printer, int pages, const std::function<void(QPrinter *)> &paint) override;
    void warning(QWidget *, const QString &text) override { warnings.append(text); }
    int exec(QDialog &) override;
    void show(QDialog &dialog) override;
};

// The whole main window of the real program, with its real connection documents, dialogs
// answered by the test, and a private folder for configurations and client reports. Every
// suite makes one in init() and calls finish() in cleanup(), which fails on a window left
// behind or a client that has not ended.
class MainWindowFixture final
{
public:
    MainWindowFixture();
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    // Makes the application and runs its start with these arguments; its result. Without a
    // secret store, which only its own suite uses, Remember is never offered, so that no suite
    // reads or writes the secret store of whoever runs it.
    bool start(const QStringList &arguments = {}, std::unique_ptr<CredentialStore> secrets = {});
    // The bus where the program listens for logind at the next start, instead of the system bus.
    void useSystemBus(const QDBusConnection &bus) { m_systemBus = bus; }
    // Ends the program as Exit does and checks that nothing is left.
    void finish();

    CVarnholtApp &app() const { return *m_app; }
    CMainFrame *frame() const;
    ScriptedDialogs &dialogs() const { return *m_dialogs; }
    QString dir() const { return m_dir.path(); }
    // Where the test clients write what they saw ($VARNHOLT_REPORT).
    QString report() const { return m_report; }
    QByteArray reportFile(const QString &suffix = {}) const;

    // Registers a test client of tests/clients (or any run command) for configurations.
    static void registerClient(const char *name);
    static void registerRunCommand(const QByteArray &command);
    static void unregister();
    static QString clientPath(const char *name);

    QString makeConfiguration(const QString &name, const QByteArray &bytes = "remote 127.0.0.1\n") const;
    CVarnholtDoc *open(const QString &path) const;
    // Opens the configuration and appends to phases each phase its connection goes through,
    // the first included.
    CVarnholtDoc *openRecording(const QString &path, QList<ConnectionState::Phase> &phases) const;
    // Fires the command whose action has this object name, as a menu, key or button does.
    void trigger(const char *objectName) const;
    QAction *action(const char *objectName) const;

private:
    QTemporaryDir m_dir;
    QString m_report;
    std::unique_ptr<CVarnholtApp> m_app;
    ScriptedDialogs *m_dialogs = nullptr;
    std::optional<QDBusConnection> m_systemBus;
};

QByteArray readAll(const QString &path);
// Waits for the connection's phase; on a time-out, says what the connection did instead.
bool reaches(const CVarnholtDoc *doc, ConnectionState::Phase phase, int timeoutMs);
// Whether a process lives (a zombie does not count).
bool processExists(qint64 pid);
// Our own child processes that live, but for the test's own services.
QList<qint64> livingChildren();
// A process the test keeps for all its cases (a bus, a stand-in service), which
// livingChildren() passes over.
void keepChild(qint64 pid);

} // namespace varnholt::test
