#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace varnholt {

// Where a configuration's user name and password for the VPN server may be kept between
// runs (Remember). Every call returns at once and answers later, from the event loop.
class CredentialStore
{
public:
    struct Entry
    {
        enum class Status {
            Unavailable, // no store answers, an error, or no answer in time
            NotFound,
            Found,
        };
        Status status = Status::Unavailable;
        QByteArray user;
        // Empty unless asked for; wipe it after use.
        QByteArray password;
    };
    using LookupDone = std::function<void(Entry)>;
    // Empty on success, else why it failed (never holding a secret).
    using Done = std::function<void(const QString &failure)>;

    CredentialStore() = default;
    virtual ~CredentialStore() = default;
    CredentialStore(const CredentialStore &) = delete;
    CredentialStore &operator=(const CredentialStore &) = delete;

    // What is kept for the configuration; withPassword false leaves the password in the store.
    virtual void lookup(const QString &configuration, bool withPassword, LookupDone done) = 0;
    // Keeps user and password for the configuration, in place of whatever was kept for it.
    // The caller may wipe its copies as soon as this returns.
    virtual void store(const QString &configuration, QByteArrayView user, QByteArrayView password, Done done) = 0;
    // Deletes what is kept for the configuration.
    virtual void forget(const QString &configuration, Done done) = 0;
};

} // namespace varnholt
