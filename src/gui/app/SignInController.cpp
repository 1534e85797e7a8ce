/*
 * Brings each connection's sign-in question to an answer or a cancel. questionChanged() either
 * looks in the credential store, which may answer at once, or goes to show(), which opens or
 * reuses the connection's dialog; finished() then updates the store and passes on what was typed.
 * What is known of a connection between these steps is in its m_asking entry. Question numbers tie
 * the parts together: a store lookup or a dialog ends later than it began, and its result counts
 * only for the question it was made for.
 */
#include "gui/app/SignInController.h"

#include "core/connection/Connection.h"
#include "core/connection/ConnectionList.h"
#include "gui/app/SignInDialog.h"
#include "gui/framework/Dialogs.h"

#include <QFileInfo>

#include <utility>

namespace varnholt {

namespace {

using Kind = SignIn::Request::Kind;
using Status = CredentialStore::Entry::Status;

} // namespace

// m_remember is told whether there is a store. The code below uses m_store without testing it, so
// it relies on m_remember asking for no lookup, storing or forgetting when there is none.
SignInController::SignInController(ConnectionList &connections, Dialogs &dialogs, QWidget *window,
                                   CredentialStore *store, QObject *parent)
    : QObject(parent)
    , m_connections(connections)
    , m_dialogs(dialogs)
    , m_window(window)
    , m_store(store)
    , m_remember(store != nullptr)
{
    for (Connection *connection : connections.connections())
        watch(connection);
    connect(&connections, &ConnectionList::added, this, &SignInController::watch);
    connect(&connections, &ConnectionList::removed, this, &SignInController::forgetConnection);
}

SignInController::~SignInController()
{
    // The dialogs are children of the window, not of this object, so they would otherwise stay
    // open after it.
    for (Asking &asking : m_asking)
        closeDialog(asking);
}

SignInDialog *SignInController::dialogOf(const Connection *connection) const
{
    // The cast only fits the hash's key type; the connection is not changed. An entry may exist
    // without a dialog, which gives null as well.
    const auto found = m_asking.constFind(const_cast<Connection *>(connection));
    return found == m_asking.cend() ? nullptr : found->dialog.data();
}

void SignInController::watch(Connection *connection)
{
    connect(connection, &Connection::questionChanged, this, [this, connection] { questionChanged(connection); });
    connect(connection, &Connection::answerRefused, this, [this, connection](const QString &type) {
        Asking &asking = m_asking[connection];
        // Only the server's verdict on the kept password makes the dialog come back next time.
        if (RememberRule::concernsKept(type) && std::exchange(asking.answeredFromStore, false))
            m_remember.refused(connection->path());
    });
    connect(connection, &Connection::stateChanged, this, [this, connection] {
        // Once connected, the stored password has proved good, and a later refusal is not held
        // against it. The contains() test keeps operator[] from adding an entry for a connection
        // that never asked.
        if (connection->state().phase() == ConnectionState::Phase::Connected && m_asking.contains(connection))
            m_asking[connection].answeredFromStore = false;
    });
}

void SignInController::forgetConnection(Connection *connection)
{
    const auto found = m_asking.find(connection);
    if (found == m_asking.end())
        return;
    closeDialog(*found);
    m_asking.erase(found);
}

void SignInController::closeDialog(Asking &asking)
{
    // With 0 here, the next question is taken as new whatever its number.
    asking.number = 0;
    SignInDialog *dialog = std::exchange(asking.dialog, nullptr);
    if (!dialog)
        return;
    // Closed by the program, not by the user: nothing of it is an answer.
    dialog->disconnect(this);
    // The signals are cut off before hiding, so finished() cannot run and cancel a question that
    // has already gone.
    dialog->hide();
    dialog->deleteLater();
}

void SignInController::questionChanged(Connection *connection)
{
    const auto question = connection->question();
    Asking &asking = m_asking[connection];
    if (!question) {
        closeDialog(asking);
        return;
    }
    // The same question signalled again leaves its dialog, or the lookup under way, as it is.
    if (asking.number == question->number)
        return;
    asking.number = question->number;
    if (!m_remember.looksUp(*question, asking.dialog != nullptr)) {
        // No lookup this time, so the status found by an earlier one still decides about the
        // Remember box.
        show(connection, {asking.remembered, {}, {}});
        return;
    }
    // A password that may not answer is not fetched: only whether one is kept counts.
    const QString path = connection->path();
    // When a kept password may not answer, the lookup still runs, and its status goes to the
    // dialog.
    const bool mayAnswer = m_remember.mayAnswer(path, *question);
    const quint64 number = question->number;
    m_store->lookup(path, mayAnswer,
                    [this, alive = QPointer<Connection>(connection), mayAnswer, number](CredentialStore::Entry entry) {
                        // The connection may have closed, or moved on to another question, meanwhile.
                        std::optional<SignInSession::Question> now;
                        if (alive && m_asking.contains(alive.data()))
                            now = alive->question();
                        // If the lookup began for question 3 and the connection now asks question
                        // 4, the password is wiped and dropped; question 4 took its own way
                        // through questionChanged().
                        if (!now || now->number != number) {
                            SignIn::wipe(entry.password);
                            return;
                        }
                        if (entry.status == Status::Found && mayAnswer) {
                            // Set before answering, so that a refusal or a connection resulting
                            // from the answer finds the flag in place.
                            m_asking[alive].answeredFromStore = true;
                            alive->answer(number, {std::move(entry.user), std::move(entry.password), {}});
                            return;
                        }
                        // The dialog needs only the status and the user name, so the password goes
                        // no further.
                        SignIn::wipe(entry.password);
                        show(alive, entry);
                    });
}

void SignInController::show(Connection *connection, const CredentialStore::Entry &remembered)
{
    const auto question = connection->question();
    if (!question || !m_window)
        return;
    Asking &asking = m_asking[connection];
    // A dialog still open is reused for the next question, and what was typed stays if type and
    // kind are the same.
    const bool fresh = !asking.dialog;
    if (fresh) {
        auto *dialog = new SignInDialog(QFileInfo(connection->path()).fileName(), m_window);
        asking.dialog = dialog;
        connect(dialog, &QDialog::finished, this, [this, connection, dialog](int result) {
            finished(connection, dialog, result == QDialog::Accepted);
        });
    } else if (asking.type != question->request.type || asking.kind != question->request.kind) {
        // What was typed was meant for another party.
        asking.dialog->clearTyped();
    }
    SignInDialog *dialog = asking.dialog;
    const SignIn::Request &request = question->request;
    asking.type = request.type;
    asking.kind = request.kind;
    const bool passphrase = request.kind == Kind::Secret && request.type == QStringLiteral("Private Key");
    // A user name that comes with the question goes before the remembered one.
    dialog->setQuestion(question->text,
                        {question->user, question->password, question->response, question->responseEchoed, passphrase,
                         request.kind == Kind::Confirmation || request.kind == Kind::OpenUrl},
                        question->userName.isEmpty() ? QString::fromUtf8(remembered.user) : question->userName,
                        request.kind == Kind::OpenUrl ? request.url : QString());
    // Kept for finished(), where the rule weighs it against the box, and for a following question
    // that is not looked up.
    asking.remembered = remembered.status;
    const RememberRule::Offer offer = RememberRule::offer(*question, remembered.status);
    dialog->offerRemember(offer.offered, offer.ticked);
    // A reused dialog is already on the screen, but asked() is sent for it too.
    if (fresh)
        m_dialogs.show(*dialog);
    Q_EMIT asked(connection, question->text);
}

void SignInController::finished(Connection *connection, SignInDialog *dialog, bool accepted)
{
    const auto found = m_asking.find(connection);
    // A dialog that is no longer the connection's current one has no say.
    if (found == m_asking.end() || found->dialog != dialog)
        return;
    // Number and dialog are let go before cancel() or answer(), since either may bring on a new
    // question, which must find neither of them.
    const quint64 number = std::exchange(found->number, 0);
    const Status remembered = found->remembered;
    found->dialog = nullptr;
    // Deletion waits for the event loop, so the fields can still be read below.
    dialog->deleteLater();
    if (!accepted) {
        connection->cancel(number);
        return;
    }
    QByteArray user = dialog->user();
    QByteArray password = dialog->password();
    const auto question = connection->question();
    const QString path = connection->path();
    // If the connection has moved on to another question, the rule gets null instead of a question
    // that was not the one answered.
    const RememberRule::Keep keep = m_remember.answered(path, question && question->number == number ? &*question : nullptr,
                                                        remembered, dialog->remember());
    // The store may report after this controller is gone, hence the guard. An empty text means
    // that nothing failed.
    const auto report = [this, alive = QPointer<SignInController>(this)](const QString &failure) {
        if (alive && !failure.isEmpty())
            Q_EMIT storeFailed(failure);
    };
    // This comes before the answer, which moves user and password away.
    switch (keep) {
    case RememberRule::Keep::Store:
        m_store->store(path, user, password, report);
        break;
    case RememberRule::Keep::Forget:
        m_store->forget(path, report);
        break;
    case RememberRule::Keep::Nothing:
        break;
    }
    // This answer was typed, so a refusal of it must not count against the kept password.
    found->answeredFromStore = false;
    connection->answer(number, {std::move(user), std::move(password), dialog->response()});
}

} // namespace varnholt
