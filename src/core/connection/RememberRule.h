#pragma once

#include "core/connection/CredentialStore.h"
#include "core/connection/SignInSession.h"

#include <QSet>
#include <QString>

namespace varnholt {

// Which sign-in answers the secret store keeps (Remember), and when a kept one answers for the
// user: only a user name and password for the VPN server, only with a store at hand, and never
// a kept password that the server refused, until the user gives another.
class RememberRule final
{
public:
    using Status = CredentialStore::Entry::Status;
    using Question = SignInSession::Question;
    // What the user's answer does to the store.
    enum class Keep { Nothing, Store, Forget };
    // Remember in the dialog: whether it is offered, and ticked at first.
    struct Offer
    {
        bool offered = false;
        bool ticked = false;

        bool operator==(const Offer &) const = default;
    };

    explicit RememberRule(bool haveStore) : m_haveStore(haveStore) {}

    // Whether the store is asked before the question is put; not while a dialog of the
    // connection is open, since it keeps what the user has typed.
    bool looksUp(const Question &question, bool dialogOpen) const;
    // Whether a kept password may answer the question without a dialog, and so is fetched at all.
    bool mayAnswer(const QString &configuration, const Question &question) const;
    // kept: what the store keeps for the configuration.
    static Offer offer(const Question &question, Status kept);
    // The user answered; asked: the question still asked, if the answer is for it (else null).
    Keep answered(const QString &configuration, const Question *asked, Status kept, bool ticked);
    // Only the server's verdict on its own user name and password can concern a kept one.
    static bool concernsKept(const QString &refusedType);
    // The server refused the kept password of the configuration.
    void refused(const QString &configuration) { m_refused.insert(configuration); }

private:
    bool m_haveStore;
    QSet<QString> m_refused;
};

} // namespace varnholt
