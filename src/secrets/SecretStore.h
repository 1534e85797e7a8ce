#pragma once

#include "core/connection/CredentialStore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

namespace varnholt {

// A user name and password kept for one configuration file in the desktop's secret store,
// through the Secret Service API (libsecret), never in a file of the program's own. Each
// entry is labelled "Varnholt: <file name>" and found by the file's canonical path.
//
// Every call returns at once; its answer comes later, from the event loop, never within the
// call. The library's callbacks need GLib's main loop, which Qt runs on Linux unless
// QT_NO_GLIB turns it off: without it, and without a session bus (none is started here), the
// store is unavailable.
class SecretStore final : public QObject, public CredentialStore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SecretStore)

public:
    // How long a lookup may take, unlocking the store included, before it is given up as
    // unavailable: a user waits for no dialog longer.
    static constexpr int kLookupTimeoutMs = 5000;

    // Calls about one configuration run one after the other, in the order they were made, so
    // that a lookup sees what a store or forget made before it left.
    explicit SecretStore(QObject *parent = nullptr);
    // Cancels what is under way: no answer comes after.
    ~SecretStore() override;

    // What is kept for the configuration; withPassword false leaves the password in the store.
    void lookup(const QString &configuration, bool withPassword, LookupDone done) override;
    // Keeps user and password for the configuration, in place of whatever was kept for it. The
    // password is copied into the library's own memory (wiped when it lets go) before this
    // returns, so the caller may wipe its own at once.
    void store(const QString &configuration, QByteArrayView user, QByteArrayView password, Done done) override;
    // Deletes what is kept for the configuration.
    void forget(const QString &configuration, Done done) override;

private:
    struct Operation;
    quint64 begin(Operation *operation);
    void finish(quint64 id);
    // Starts the oldest call about the configuration that waits, unless one is under way.
    void startNext(const QByteArray &configuration);

    // Those under way and those waiting for an earlier one about the same configuration, in
    // the order they were made.
    std::map<quint64, Operation *> m_operations;
    quint64 m_nextId = 1;
};

} // namespace varnholt
