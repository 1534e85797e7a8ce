#pragma once

#include "core/connection/SignIn.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace varnholt {

// The sign-in conversation of one connection, without a channel or a window: the client's
// questions go in; out come the commands that answer from memory, or the one question for
// the user that is open. A connection has at most one open question: a newer question takes
// its place, a repeated one is the same question, and one that the client no longer asks is
// withdrawn. What the user gave is kept per question type for the connection's life, so
// that a reconnection is answered without asking and no answer goes to the wrong party.
class SignInSession final
{
    Q_DECLARE_TR_FUNCTIONS(varnholt::SignInSession)

public:
    // A question for the user: what it asks in a sentence (with why it asks again), the
    // fields to fill, and the user name to offer.
    struct Question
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

        // A user name and password for the VPN server alone, which a store may keep.
        bool isRememberable() const;
    };
    // What the user gave; its values are wiped once used.
    struct Answer
    {
        QByteArray user;
        QByteArray password;
        QByteArray response;
    };

    SignInSession() = default;
    ~SignInSession();
    SignInSession(const SignInSession &) = delete;
    SignInSession &operator=(const SignInSession &) = delete;

    // A question or verdict of the client's. Returns whether the open question changed
    // (asked, replaced or withdrawn).
    bool handle(const SignIn::Request &request);
    // The client is connected: it waits for no answer any more.
    bool connected();
    // The client has ended: nothing is asked any more, and nothing is kept.
    bool ended();

    std::optional<Question> question() const { return m_question; }
    // The answer to question number `number`; ignored unless that question is still open.
    // Returns whether it was taken.
    bool answer(quint64 number, Answer answer);
    // The user would rather not answer question `number`. True when the connection is to end
    // (a confirmation is declined to the client instead).
    bool cancel(quint64 number);

    // The commands to send, in order, since the last call; they hold secrets: wipe them once
    // sent.
    QList<QByteArray> takeCommands();

    // Wipes every secret kept for reconnections.
    void forget();

private:
    bool ask(const SignIn::Request &request, bool user, bool password, bool response, bool responseEchoed);
    bool withdraw();
    void send(QList<QByteArray> commands);

    struct Credentials
    {
        QByteArray user;
        QByteArray password;
    };

    std::optional<Question> m_question;
    quint64 m_questions = 0;
    QList<QByteArray> m_outbox;
    // Why the last answer was refused, until the next is sent.
    QString m_failure;
    // A dynamic challenge, answered once at the next question for the user's password.
    std::optional<SignIn::Request> m_challenge;
    // User names and passwords by the client's name for the question ("Auth", "HTTP Proxy"),
    // and the other secrets the same way. One-time responses are never kept.
    QMap<QString, Credentials> m_credentials;
    QMap<QString, QByteArray> m_secrets;
    // How long the client waits for the answer to a pending sign-in, in seconds; 0 unknown.
    int m_pendingTimeout = 0;
};

} // namespace varnholt
