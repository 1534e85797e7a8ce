#include "secrets/SecretStore.h"

#include "core/connection/SignIn.h"

#include <QAbstractEventDispatcher>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <libsecret/secret.h>

#include <memory>
#include <utility>

namespace varnholt {

namespace {

const char kSecretsName[] = "org.freedesktop.secrets";
const char kConfigurationAttribute[] = "configuration";
const char kUserAttribute[] = "user";

// Entries are found by the configuration alone; the user name is kept beside it.
const SecretSchema kSchema = {
    "varnholt.Configuration",
    SECRET_SCHEMA_NONE,
    {{kConfigurationAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}, {kUserAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    0,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// A session bus named by the environment. GLib would otherwise start one of its own
// (dbus-launch), which would outlive the program.
bool sessionBusNamed()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// The library's answers arrive through GLib's main loop, which only Qt's GLib event
// dispatcher runs.
bool glibLoopRuns()
{
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

// Attribute values are copied by the library when a call is made.
GHashTable *attributes(const QByteArray &configuration, const QByteArray *user = nullptr)
{
    GHashTable *table = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(table, const_cast<char *>(kConfigurationAttribute), const_cast<char *>(configuration.constData()));
    if (user)
        g_hash_table_insert(table, const_cast<char *>(kUserAttribute), const_cast<char *>(user->constData()));
    return table;
}

// An answer on its way through the event loop; a password not handed on is wiped with it.
struct LookupAnswer
{
    SecretStore::LookupDone done;
    SecretStore::Entry entry;
    LookupAnswer(SecretStore::LookupDone d, SecretStore::Entry e)
        : done(std::move(d))
        , entry(std::move(e))
    {
    }
    ~LookupAnswer() { SignIn::wipe(entry.password); }
    LookupAnswer(const LookupAnswer &) = delete;
    LookupAnswer &operator=(const LookupAnswer &) = delete;
};

} // namespace

// One call's chain of the library's asynchronous steps: the session bus, whether the Secret
// Service is there (owned or activatable), the service, then the search, or the clearing and
// storing. It deletes itself at the chain's end, which comes even after a cancellation; its
// answer is given once, unless the store has gone.
struct SecretStore::Operation
{
    enum class Kind { Lookup, Store, Forget };

    Kind kind;
    QByteArray configuration;
    QByteArray user;
    QByteArray label;
    bool withPassword = false;
    // The password to store, in the library's memory, which it wipes when freed.
    SecretValue *value = nullptr;
    LookupDone lookupDone;
    Done done;
    // Null once the answer is given or the store has gone.
    SecretStore *owner = nullptr;
    quint64 id = 0;
    bool started = false;
    GCancellable *cancellable = g_cancellable_new();
    GDBusConnection *bus = nullptr;
    SecretService *service = nullptr;

    explicit Operation(Kind k, const QString &path)
        : kind(k)
        , configuration(path.toUtf8())
    {
    }
    ~Operation()
    {
        if (value)
            secret_value_unref(value);
        g_clear_object(&service);
        g_clear_object(&bus);
        g_object_unref(cancellable);
    }
    Operation(const Operation &) = delete;
    Operation &operator=(const Operation &) = delete;

    void start()
    {
        started = true;
        if (!sessionBusNamed() || !glibLoopRuns()) {
            fail(SecretStore::tr("no session bus to reach it by"));
            return;
        }
        g_bus_get(G_BUS_TYPE_SESSION, cancellable, &Operation::busReady, this);
    }

    void answer(Entry entry)
    {
        if (!owner)
            return;
        SecretStore *store = std::exchange(owner, nullptr);
        store->finish(id);
        auto pending = std::make_shared<LookupAnswer>(std::move(lookupDone), std::move(entry));
        QMetaObject::invokeMethod(
            store, [pending] { pending->done(std::exchange(pending->entry, {})); }, Qt::QueuedConnection);
    }

    void answer(const QString &failure)
    {
        if (!owner)
            return;
        SecretStore *store = std::exchange(owner, nullptr);
        store->finish(id);
        QMetaObject::invokeMethod(
            store, [report = std::move(done), failure] { report(failure); }, Qt::QueuedConnection);
    }

    // Ends the chain with a failure, said or the library's.
    void fail(const QString &failure, GError *error = nullptr)
    {
        const QString why = error ? QString::fromUtf8(error->message) : failure;
        g_clear_error(&error);
        if (kind == Kind::Lookup)
            answer(Entry{});
        else
            answer(why);
        delete this;
    }

    // The store has gone or the answer was given: the chain ends.
    bool abandoned(GError *error)
    {
        if (owner)
            return false;
        g_clear_error(&error);
        delete this;
        return true;
    }

    static void busReady(GObject *, GAsyncResult *result, gpointer data)
    {
        auto *op = static_cast<Operation *>(data);
        GError *error = nullptr;
        op->bus = g_bus_get_finish(result, &error);
        if (op->abandoned(error))
            return;
        if (!op->bus) {
            op->fail({}, error);
            return;
        }
        // The store is optional: losing the bus must not end the program, as GLib would.
        g_dbus_connection_set_exit_on_close(op->bus, FALSE);
        op->callBus("NameHasOwner", g_variant_new("(s)", kSecretsName), "(b)", &Operation::ownerKnown);
    }

    void callBus(const char *method, GVariant *parameters, const char *replyType, GAsyncReadyCallback next)
    {
        g_dbus_connection_call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
                               parameters, G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, -1, cancellable, next, this);
    }

    static GVariant *reply(Operation *op, GAsyncResult *result)
    {
        GError *error = nullptr;
        GVariant *value = g_dbus_connection_call_finish(op->bus, result, &error);
        if (op->abandoned(error)) {
            if (value)
                g_variant_unref(value);
            return nullptr;
        }
        if (!value)
            op->fail({}, error);
        return value;
    }

    static void ownerKnown(GObject *, GAsyncResult *result, gpointer data)
    {
        auto *op = static_cast<Operation *>(data);
        GVariant *value = reply(op, result);
        if (!value)
            return;
        gboolean owned = FALSE;
        g_variant_get(value, "(b)", &owned);
        g_variant_unref(value);
        if (owned)
            op->openService();
        else
            op->callBus("ListActivatableNames", nullptr, "(as)", &Operation::activatableKnown);
    }

    static void activatableKnown(GObject *, GAsyncResult *result, gpointer data)
    {
        auto *op = static_cast<Operation *>(data);
        GVariant *value = reply(op, result);
        if (!value)
            return;
        GVariantIter *names = nullptr;
        g_variant_get(value, "(as)", &names);
        bool activatable = false;
        const gchar *name = nullptr;
        while (g_variant_iter_next(names, "&s", &name))
            activatable = activatable || qstrcmp(name, kSecretsName) == 0;
        g_variant_iter_free(names);
        g_variant_unref(value);
        if (activatable)
            op->openService();
        else
            op->fail(SecretStore::tr("no Secret Service on the session bus"));
    }

    void openService()
    {
        secret_service_get(SECRET_SERVICE_OPEN_SESSION, cancellable, &Operation::serviceReady, this);
    }

    static void serviceReady(GObject *, GAsyncResult *result, gpointer data)
    {
        auto *op = static_cast<Operation *>(data);
        GError *error = nullptr;
        op->service = secret_service_get_finish(result, &error);
        if (op->abandoned(error))
            return;
        if (!op->service) {
            op->fail({}, error);
            return;
        }
        GHashTable *found = attributes(op->configuration);
        if (op->kind == Kind::Lookup) {
            // The store is unlocked (the desktop may ask for its password) only to read a password.
            const SecretSearchFlags flags = op->withPassword
                                                ? SecretSearchFlags(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS)
                                                : SECRET_SEARCH_NONE;
            secret_service_search(op->service, &kSchema, found, flags, op->cancellable, &Operation::searched, op);
        } else {
            secret_service_clear(op->service, &kSchema, found, op->cancellable, &Operation::cleared, op);
        }
        g_hash_table_unref(found);
    }

    static void searched(GObject *, GAsyncResult *result, gpointer data)
    {
        auto *op = static_cast<Operation *>(data);
        GError *error = nullptr;
        GList *items = secret_service_search_finish(op->service, result, &error);
        if (op->abandoned(error)) {
            g_list_free_full(items, g_object_unref);
            return;
        }
        if (error) {
            op->fail({}, error);
            return;
        }
        Entry entry;
        entry.status = Entry::Status::NotFound;
        if (items) {
            auto *item = static_cast<SecretItem *>(items->data);
            GHashTable *itemAttributes = secret_item_get_attributes(item);
            entry.user = QByteArray(static_cast<const char *>(g_hash_table_lookup(itemAttributes, kUserAttribute)));
            g_hash_table_unref(itemAttributes);
            entry.status = Entry::Status::Found;
            if (op->withPassword) {
                // None when the store stayed locked: then nothing can be answered from it.
                SecretValue *secret = secret_item_get_secret(item);
                if (secret) {
                    gsize length = 0;
                    const gchar *bytes = secret_value_get(secret, &length);
                    entry.password = QByteArray(bytes, qsizetype(length));
                    secret_value_unref(secret);
                } else {
                    entry = Entry{};
                }
            }
        }
        g_list_free_full(items, g_object_unref);
        op->answer(std::move(entry));
        delete op;
    }

    static void cleared(GObject *, GAsyncResult *result, gpointer data)
    {
        auto *op = static_cast<Operation *>(data);
        GError *error = nullptr;
        // False without an error when there was nothing to delete.
        secret_service_clear_finish(op->service, result, &error);
        if (op->abandoned(error))
            return;
        if (error) {
            op->fail({}, error);
            return;
        }
        if (op->kind == Kind::Forget) {
            op->answer(QString());
            delete op;
            return;
        }
        GHashTable *kept = attributes(op->configuration, &op->user);
        secret_service_store(op->service, &kSchema, kept, SECRET_COLLECTION_DEFAULT, op->label.constData(), op->value,
                             op->cancellable, &Operation::stored, op);
        g_hash_table_unref(kept);
    }

    static void stored(GObject *, GAsyncResult *result, gpointer data)
    {
        auto *op = static_cast<Operation *>(data);
        GError *error = nullptr;
        const bool ok = secret_service_store_finish(op->service, result, &error);
        if (op->abandoned(error))
            return;
        if (!ok) {
            op->fail(SecretStore::tr("not stored"), error);
            return;
        }
        op->answer(QString());
        delete op;
    }
};

SecretStore::SecretStore(QObject *parent)
    : QObject(parent)
{
}

SecretStore::~SecretStore()
{
    for (auto &[id, operation] : m_operations) {
        // One that never started has no chain to end it.
        if (!operation->started) {
            delete operation;
            continue;
        }
        operation->owner = nullptr;
        g_cancellable_cancel(operation->cancellable);
    }
    // The library keeps one connection to the service for the whole process; it goes with the
    // store, so that a store made later starts afresh (with a service that has restarted).
    secret_service_disconnect();
}

quint64 SecretStore::begin(Operation *operation)
{
    const quint64 id = m_nextId++;
    operation->owner = this;
    operation->id = id;
    m_operations.emplace(id, operation);
    startNext(operation->configuration);
    return id;
}

void SecretStore::finish(quint64 id)
{
    const auto it = m_operations.find(id);
    if (it == m_operations.end())
        return;
    const QByteArray configuration = it->second->configuration;
    m_operations.erase(it);
    // Queued, so that the next call's answer cannot come before this one's.
    QMetaObject::invokeMethod(this, [this, configuration] { startNext(configuration); }, Qt::QueuedConnection);
}

void SecretStore::startNext(const QByteArray &configuration)
{
    for (const auto &[id, operation] : m_operations) {
        if (operation->configuration != configuration)
            continue;
        // It may end within start(), when there is no bus to ask.
        if (!operation->started)
            operation->start();
        return;
    }
}

void SecretStore::lookup(const QString &configuration, bool withPassword, LookupDone done)
{
    auto *operation = new Operation(Operation::Kind::Lookup, configuration);
    operation->withPassword = withPassword;
    operation->lookupDone = std::move(done);
    const quint64 id = begin(operation);
    // An answer that does not come in time is given up, so that the question is not lost.
    QTimer::singleShot(kLookupTimeoutMs, this, [this, id] {
        const auto it = m_operations.find(id);
        if (it == m_operations.end())
            return;
        Operation *late = it->second;
        late->answer(Entry{});
        // Still waiting for an earlier call, it has no chain that would end it.
        if (!late->started) {
            delete late;
            return;
        }
        g_cancellable_cancel(late->cancellable);
    });
}

void SecretStore::store(const QString &configuration, QByteArrayView user, QByteArrayView password, Done done)
{
    auto *operation = new Operation(Operation::Kind::Store, configuration);
    operation->user = user.toByteArray();
    operation->label = tr("Varnholt: %1", "the name of a remembered password in the secret store").arg(QFileInfo(configuration).fileName()).toUtf8();
    operation->value = secret_value_new(password.data(), gssize(password.size()), "text/plain");
    operation->done = std::move(done);
    begin(operation);
}

void SecretStore::forget(const QString &configuration, Done done)
{
    auto *operation = new Operation(Operation::Kind::Forget, configuration);
    operation->done = std::move(done);
    begin(operation);
}

} // namespace varnholt
