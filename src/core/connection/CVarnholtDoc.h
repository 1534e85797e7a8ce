#pragma once

#include "core/connection/ClientCommandLine.h"
#include "core/connection/ConnectionState.h"
#include "core/connection/SignIn.h"
#include "core/framework/Document.h"
#include "core/log/LineLog.h"

#include <QByteArray>
#include <QMap>

#include <functional>
#include <optional>

namespace varnholt {

class ClientOwner;
class ClientProcess;

// One connection: the VPN client started on one configuration file, and what it prints.
// The configuration file itself is never opened, read or written; only its path is used.
//
// The Windows startup description has no counterpart: QProcess is told the working
// directory, channels and session directly. The client's process information and the read
// end of its output pipe are both held by the ClientProcess, which the ClientOwner keeps.
class CVarnholtDoc final : public Document
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CVarnholtDoc)

public:
    // Asks where to save the log (empty: cancelled), and tells the user of a failure.
    struct SaveUi
    {
        std::function<QString(const QString &suggestedPath)> choosePath;
        std::function<void(const QString &message)> reportFailure;
    };

    explicit CVarnholtDoc(ClientOwner &clients, QObject *parent = nullptr);
    ~CVarnholtDoc() override;

    // False only when the run command cannot be looked up or the command line is refused;
    // a client that cannot start still opens, and its pane says why.
    bool OnOpenDocument(const QString &path) override;

    // The command line as the registration forms it: run command, two blanks, quoted path.
    QByteArray commandLine() const { return m_szCommandLine; }
    const LineLog &log() const { return m_log; }
    ClientProcess *client() const { return m_client; }
    // What the connection is doing; its summary is also the document's status text.
    const ConnectionState &connectionState() const { return m_state; }
    qint64 clientProcessId() const;

    // Stops the client and lets it go; later calls do nothing.
    void stopClient();

    // A question of the client's for the user: what it asks in a sentence (with why it asks
    // again), the fields to fill, and the user name to offer.
    struct SignInQuestion
    {
        SignIn::Request request;
        QString text;
        QString userName;
        bool user = false;
        bool password = false;
        bool response = false;
        bool responseEchoed = true;
        // The last answer was refused, and this question asks again.
        bool refused = false;
        // Counts the connection's questions, so that what was meant for an earlier one is not
        // taken for this one.
        quint64 number = 0;
    };
    // The user's answer to the question asked last; its values are wiped once sent.
    struct SignInAnswer
    {
        QByteArray user;
        QByteArray password;
        QByteArray response;
    };
    std::optional<SignInQuestion> pendingSignIn() const { return m_asking; }
    void answerSignIn(SignInAnswer answer);
    // The user would rather not answer: the connection closes.
    void cancelSignIn();

    void setSaveUi(SaveUi ui) { m_saveUi = std::move(ui); }
    // Writes the log to path; refuses the configuration's own path. Returns an empty string
    // on success, else why it failed.
    QString saveLog(const QString &path) const;
    QString suggestedLogPath() const;

Q_SIGNALS:
    // A question to put to the user; answerSignIn() or cancelSignIn() follows.
    void signInRequested();

private:
    void OnFileSave();
    void handleQuestion(const SignIn::Request &request);
    void ask(const SignIn::Request &request, bool user, bool password, bool response, bool responseEchoed);
    // Sends an answer, and wipes it.
    void send(QList<QByteArray> commands);
    // Wipes every secret kept for reconnections.
    void forgetSecrets();
    void startClient(const QByteArray &runCommand, bool channelOff, const QString &path);
    // Opens the client's control channel where it gets one, and adds its arguments.
    void openChannel(ClientCommandLine::Invocation &invocation, bool channelOff);
    void watchClient();
    void showState(bool changed);
    // A line of the program's own in the pane.
    void tell(const QString &sentence);

    ClientOwner &m_clients;
    QByteArray m_szCommandLine;
    ClientProcess *m_client = nullptr;
    LineLog m_log;
    ConnectionState m_state;
    SaveUi m_saveUi;
    std::optional<SignInQuestion> m_asking;
    quint64 m_questions = 0;
    // Why the last answer was refused, until the next is sent.
    QString m_failure;
    // A dynamic challenge, answered once at the next question for the user's password.
    std::optional<SignIn::Request> m_challenge;
    // What the user gave, kept in memory for the connection's life so that a reconnection
    // that asks again is answered without a dialog: the user name and password, and the
    // other secrets by the client's name for them. One-time responses are never kept.
    QByteArray m_userName;
    QByteArray m_password;
    QMap<QString, QByteArray> m_secrets;
    // How long the client waits for the answer to a pending sign-in, in seconds; 0 unknown.
    int m_pendingTimeout = 0;
};

} // namespace varnholt
