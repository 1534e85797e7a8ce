#pragma once

#include "core/connection/CredentialStore.h"
#include "core/connection/RememberRule.h"
#include "core/connection/SignIn.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace varnholt {

class Connection;
class ConnectionList;
class Dialogs;
class SignInDialog;

// Puts the connections' sign-in questions to the user: one dialog per connection that asks,
// none holding the program or another, each closed when its question goes (answered,
// replaced, withdrawn, or the connection closed). A user name and password kept for the
// configuration (Remember) answer without a dialog, until the server refuses them; what is
// kept and when it answers is decided in core (RememberRule).
class SignInController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignInController)

public:
    // store: where Remember keeps user names and passwords; none: Remember is never offered.
    SignInController(ConnectionList &connections, Dialogs &dialogs, QWidget *window, CredentialStore *store,
                     QObject *parent = nullptr);
    ~SignInController() override;

    // The dialog open for the connection, if any.
    SignInDialog *dialogOf(const Connection *connection) const;

Q_SIGNALS:
    // A dialog came up with a question of the connection's.
    void asked(Connection *connection, const QString &text);
    // The secret store did not take a change; why, in a few words.
    void storeFailed(const QString &failure);

private:
    struct Asking
    {
        QPointer<SignInDialog> dialog;
        // The question shown or being looked up in the store; 0: none.
        quint64 number = 0;
        // Who the question shown asks for.
        SignIn::Request::Kind kind = SignIn::Request::Kind::None;
        QString type;
        // The last answer came from the store and has not been accepted or refused yet.
        bool answeredFromStore = false;
        // What the store keeps, for the dialog's Remember box.
        CredentialStore::Entry::Status remembered = CredentialStore::Entry::Status::Unavailable;
    };

    void watch(Connection *connection);
    void forgetConnection(Connection *connection);
    void questionChanged(Connection *connection);
    void show(Connection *connection, const CredentialStore::Entry &remembered);
    void finished(Connection *connection, SignInDialog *dialog, bool accepted);
    void closeDialog(Asking &asking);

    ConnectionList &m_connections;
    Dialogs &m_dialogs;
    QPointer<QWidget> m_window;
    CredentialStore *m_store;
    QHash<Connection *, Asking> m_asking;
    RememberRule m_remember;
};

} // namespace varnholt
