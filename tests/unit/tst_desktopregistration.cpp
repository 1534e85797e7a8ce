/*
 * Puts a symbolic link where the autostart entry belongs, switches autostart on, and checks that a
 * real file took the link's place. The data function supplies two cases, a link to an existing
 * file and a dangling one. The link has to be in place before setStartsWithDesktop runs, and the
 * checks afterwards look at both ends: the entry itself and the file the link named.
 */
#include "core/app/DesktopRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace varnholt;

namespace {

// A file that cannot be opened reads as empty, so a non-empty text has to be expected for a
// missing file to fail.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The desktop's autostart entry, as Start with the desktop writes it.
class TestDesktopRegistration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linkInPlaceOfTheEntryIsReplaced_data();
    void linkInPlaceOfTheEntryIsReplaced();
};

void TestDesktopRegistration::linkInPlaceOfTheEntryIsReplaced_data()
{
    QTest::addColumn<bool>("targetExists");
    // Written through, the link would overwrite the file it names, or make one where it points.
    QTest::newRow("link to a file of the user's") << true;
    QTest::newRow("link to nothing yet") << false;
}

void TestDesktopRegistration::linkInPlaceOfTheEntryIsReplaced()
{
    QFETCH(bool, targetExists);
    const QString entry = DesktopRegistration::autostartEntryPath();
    QVERIFY(QDir().mkpath(QFileInfo(entry).absolutePath()));
    // QFile::link does not replace an existing name, so an entry left over must go first.
    QFile::remove(entry);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("bashrc"));
    const QByteArray kept = "export KEPT=1\n";
    if (targetExists) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kept);
    }
    QVERIFY(QFile::link(target, entry));
    // A failing QVERIFY returns from the function at once; the guard removes the entry on that
    // path too.
    const auto removeEntry = qScopeGuard([&] { QFile::remove(entry); });

    QVERIFY(DesktopRegistration::setStartsWithDesktop(QStringLiteral("/usr/bin/varnholt"), true));
    const QFileInfo written(entry);
    QVERIFY(!written.isSymLink());
    QVERIFY(written.isFile());
    QVERIFY(contents(entry).contains("Exec=/usr/bin/varnholt /tray\n"));
    if (targetExists)
        QCOMPARE(contents(target), kept);
    else
        QVERIFY(!QFileInfo::exists(target));
    QVERIFY(DesktopRegistration::startsWithDesktop());
}

QTEST_GUILESS_MAIN(TestDesktopRegistration)
#include "tst_desktopregistration.moc"
