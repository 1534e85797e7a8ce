#include "core/connection/ManagementChannel.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace varnholt;

// Where the control channel listens, and what it says when it cannot.
class TestManagementChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unusableRuntimeFolderSaysWhatToDo_data();
    void unusableRuntimeFolderSaysWhatToDo();
};

void TestManagementChannel::unusableRuntimeFolderSaysWhatToDo_data()
{
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QStringList>("said");

    // Without XDG_RUNTIME_DIR, Qt falls back to runtime-USER in the temporary folder, which
    // someone else may have made first (here: made open to others, which Qt refuses alike).
    QTest::newRow("fallback folder not the user's own")
        << QString() << QStringList{QStringLiteral("/runtime-"), QStringLiteral("Set XDG_RUNTIME_DIR")};
    // A socket's name holds at most 107 bytes.
    QTest::newRow("runtime path over the socket limit")
        << QStringLiteral("deep/") + QString(100, QLatin1Char('d'))
        << QStringList{QStringLiteral("107 bytes"), QStringLiteral("shorter path")};
}

void TestManagementChannel::unusableRuntimeFolderSaysWhatToDo()
{
    QFETCH(QString, runtime);
    QFETCH(QStringList, said);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        qputenv("TMPDIR", oldTemp);
    });
    if (runtime.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
        const passwd *user = ::getpwuid(::geteuid());
        QVERIFY(user);
        const QString fallback = dir.filePath(QStringLiteral("runtime-") + QFile::decodeName(user->pw_name));
        QVERIFY(QDir().mkdir(fallback));
        QVERIFY(QFile::setPermissions(fallback, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadOther | QFile::ExeOther));
    } else {
        const QString folder = dir.filePath(runtime);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    ManagementChannel channel;
    const QString failure = channel.listen();
    for (const QString &part : said)
        QVERIFY2(failure.contains(part), qPrintable(failure));
    // Never the bare words of the socket layer, nor a folder at the root in place of the
    // runtime folder.
    QVERIFY2(!failure.contains(QLatin1String("Name error")), qPrintable(failure));
    QVERIFY2(!channel.socketPath().startsWith(QLatin1String("/varnholt/")), qPrintable(channel.socketPath()));
}

QTEST_GUILESS_MAIN(TestManagementChannel)
#include "tst_managementchannel.moc"
