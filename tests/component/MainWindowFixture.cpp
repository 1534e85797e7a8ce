/*
 * Runs the real main window inside a test, with scripted answers in place of the user and its
 * files in a temporary folder. The constructor sets up the environment and the client's
 * registration, which have to be there before start() makes the application, hands it the scripted
 * dialogs and runs its start. Tests then open configurations and trigger commands through the
 * frame, and finish() ends the application and waits until its windows and client processes are
 * gone. That last check reads /proc and passes over the pids given to keepChild(), which are held
 * in one list for the whole test process.
 */
#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/framework/DocumentManager.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace varnholt::test {

QString ScriptedDialogs::openFileName(QWidget *parent)
{
    // Counted before the branch, so a test that uses the real dialog can check the count too.
    ++openCalls;
    if (realOpenDialog)
        return Dialogs::openFileName(parent);
    // Answers are used up from the front; with none left the result is a null string, which is
    // also what Qt's own file dialog gives when cancelled.
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString ScriptedDialogs::saveFileName(QWidget *, const QString &)
{
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

bool ScriptedDialogs::print(QWidget *, QPrinter *)
{
    ++printCalls;
    return true;
}

int ScriptedDialogs::printPreview(QWidget *, QPrinter *printer, int pages, const std::function<void(QPrinter *)> &paint)
{
    previewPagesShown = pages;
    // The page is painted first, since the inspector is there to look at the finished result.
    paint(printer);
    if (previewInspector)
        previewInspector(printer);
    return previewAnswer;
}

int ScriptedDialogs::exec(QDialog &dialog)
{
    ++dialogsShown;
    // 0 is QDialog::Rejected, so an unscripted modal dialog counts as cancelled.
    return answerDialog ? answerDialog(dialog) : 0;
}

void ScriptedDialogs::show(QDialog &shown)
{
    ++dialogsShown;
    shown.show();
    // A QPointer turns null when its dialog is destroyed; such entries are dropped before the new
    // one is added.
    open.removeAll(nullptr);
    open.append(&shown);
    if (!answerDialog)
        return;
    // As a user would: after the dialog has come up, and only while it is still there.
    QTimer::singleShot(0, &shown, [this, dialog = QPointer<QDialog>(&shown)] {
        // The dialog is the timer's context object, so the timer does not fire once the dialog is
        // destroyed. The answer may itself close or destroy it, hence the second look through the
        // QPointer before done().
        const int result = answerDialog(*dialog);
        if (dialog && dialog->isVisible())
            dialog->done(result);
    });
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool reaches(const CVarnholtDoc *doc, ConnectionState::Phase phase, int timeoutMs)
{
    // Only the phase current at a check counts, so one that passes quickly can be missed here;
    // openRecording() catches it through the signal instead.
    if (QTest::qWaitFor([&] { return doc->connectionState().phase() == phase; }, timeoutMs))
        return true;
    qWarning("state: %s\nlog:\n%s", qPrintable(doc->connectionState().summary()), doc->log().text().constData());
    return false;
}

bool processExists(qint64 pid)
{
    const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return false;
    // The process name stands in parentheses and may itself hold spaces or parentheses, so the
    // last one is sought. In "42 (a b) Z 7" it is at index 7, and the state two further on, at 9,
    // is Z: a zombie, which counts as ended.
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || stat.mid(close + 2, 1) != "Z";
}

namespace {
QList<qint64> &keptChildren()
{
    static QList<qint64> kept;
    return kept;
}
} // namespace

void keepChild(qint64 pid)
{
    keptChildren().append(pid);
}

QList<qint64> livingChildren()
{
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        // Entries of /proc that are not numbers are no processes. One that ends between here and
        // the next read gives empty text, hence a single field, and is passed over below.
        if (!numeric || !processExists(pid) || keptChildren().contains(pid))
            continue;
        const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
        // After the name: state, then the parent.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == ::getpid())
            children.append(pid);
    }
    return children;
}

// m_report is built from m_dir, so m_dir has to stay declared before it.
MainWindowFixture::MainWindowFixture()
    : m_report(m_dir.filePath(QStringLiteral("report")))
{
    qputenv("VARNHOLT_REPORT", QFile::encodeName(m_report));
    // The clients' control channels listen here; a short path, as a socket's must be.
    const QString runtime = m_dir.filePath(QStringLiteral("run"));
    QDir().mkdir(runtime);
    // The XDG base directory rules ask for a runtime folder that only its owner can enter,
    // whatever the umask made of it.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    registerClient("report-client");
}

// Defined here because the header only declares CVarnholtApp, and unique_ptr needs the complete
// type to delete it.
MainWindowFixture::~MainWindowFixture() = default;

bool MainWindowFixture::start(const QStringList &arguments, std::unique_ptr<CredentialStore> secrets)
{
    m_app = std::make_unique<CVarnholtApp>();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // Ownership passes to the application, so this pointer, and with it dialogs(), is good only
    // until finish() destroys the application.
    m_dialogs = dialogs.get();
    m_app->setDialogs(std::move(dialogs));
    m_app->setSecretStore(std::move(secrets));
    if (m_systemBus)
        m_app->setSystemBus(*m_systemBus);
    // What was set above has to be in place before this call. False means that the program is not
    // to go on, as after a registration switch, and need not be an error.
    return m_app->InitInstance(arguments);
}

void MainWindowFixture::finish()
{
    // Without an application, because start() was not called or finish() has already run, only the
    // checks for leftovers below are made.
    if (m_app) {
        m_app->ExitInstance();
        QCOMPARE(m_app->clients().count(), 0);
        m_app.reset();
    }
    // The retrying checks keep the event loop turning, so that deferred deletions and the ends of
    // processes can still come through.
    QTRY_VERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window was left behind");
    QTRY_VERIFY2_WITH_TIMEOUT(livingChildren().isEmpty(), "a client still runs", 10000);
}

CMainFrame *MainWindowFixture::frame() const
{
    return m_app->mainFrame();
}

QByteArray MainWindowFixture::reportFile(const QString &suffix) const
{
    return readAll(m_report + suffix);
}

QString MainWindowFixture::clientPath(const char *name)
{
    return qEnvironmentVariable("VARNHOLT_TEST_CLIENTS") + QLatin1Char('/') + QLatin1String(name);
}

void MainWindowFixture::registerClient(const char *name)
{
    registerRunCommand(QFile::encodeName(clientPath(name)) + " \"%1\"");
}

void MainWindowFixture::registerRunCommand(const QByteArray &command)
{
    const QString dir = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/varnholt");
    QVERIFY(QDir().mkpath(dir));
    QFile file(dir + QStringLiteral("/classes.conf"));
    // Opening for writing empties the file, so each registration replaces the one before,
    // including the constructor's.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("OpenVPNFile\\shell\\run\\command=" + command + "\n");
}

void MainWindowFixture::unregister()
{
    QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/varnholt/classes.conf"));
}

QString MainWindowFixture::makeConfiguration(const QString &name, const QByteArray &bytes) const
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    // The file exists from the moment it is opened, so its path resolves here; the bytes are
    // flushed when file is destroyed on return.
    return QFileInfo(file).canonicalFilePath();
}

CVarnholtDoc *MainWindowFixture::openRecording(const QString &path, QList<ConnectionState::Phase> &phases) const
{
    CVarnholtDoc *doc = open(path);
    if (!doc)
        return nullptr;
    // Comes before the connection is made, because the handler reads the last entry and needs the
    // list not to be empty. The list is held by reference: it must outlive the document's signals
    // and must not be cleared meanwhile.
    phases.append(doc->connectionState().phase());
    QObject::connect(doc, &Document::stateChanged, doc, [doc, &phases] {
        // The signal can come without a change of phase; repeats are left out, so A, A, B is
        // recorded as A, B.
        if (phases.constLast() != doc->connectionState().phase())
            phases.append(doc->connectionState().phase());
    });
    return doc;
}

CVarnholtDoc *MainWindowFixture::open(const QString &path) const
{
    return qobject_cast<CVarnholtDoc *>(m_app->documentManager()->openDocumentFile(path));
}

QAction *MainWindowFixture::action(const char *objectName) const
{
    return frame()->findChild<QAction *>(QLatin1String(objectName), Qt::FindDirectChildrenOnly);
}

void MainWindowFixture::trigger(const char *objectName) const
{
    QAction *command = action(objectName);
    // A failed check marks the test as failed but returns only from this helper; the calling test
    // goes on.
    QVERIFY2(command, objectName);
    QVERIFY2(command->isEnabled(), objectName);
    command->trigger();
}

} // namespace varnholt::test
