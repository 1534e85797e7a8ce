/*
 * Checks how a ClassesRegistry finds keys and values in an ordered list of files of "key=value"
 * lines, where an earlier file outranks a later one. One table of cases covers parsing and lookup
 * with a user and a system file in a temporary folder; another covers how the list of standard
 * paths is built from HOME and the XDG variables. A further test joins the two by reading real
 * files through those variables, and the last one has an unreadable first file refused while the
 * second still answers. The environment belongs to the whole process, so the tests that change it
 * put the saved values back before they compare anything.
 */
#include "core/connection/ClassesRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using varnholt::ClassesRegistry;

namespace {

// A null QByteArray stands for a file that does not exist.
void writeFile(const QString& fileName, const QByteArray& contents)
{
    // Tests for null, not for empty, so QByteArray("") would still create an empty file.
    if (contents.isNull())
        return;
    // QVERIFY leaves a function with a plain return, so this helper must stay void. A failed check
    // ends only the helper, and the calling test runs on.
    QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile is flushed and closed when it goes out of scope here, so a registry built
    // afterwards sees the full content.
    QCOMPARE(file.write(contents), contents.size());
}

void setEnvironment(const char* name, const QByteArray& value)
{
    // A null value means unset, an empty one set but empty.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

// Qt Test finds the tests as private slots and runs one once for each row of the slot with the
// same name plus "_data", so the two names must be changed together.
class TestClassesRegistry final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookup_data();
    void lookup();
    void standardFiles_data();
    void standardFiles();
    void standardFilesAreRead();
    void onlyRegularFilesOfBoundedSizeAreRead_data();
    void onlyRegularFilesOfBoundedSizeAreRead();
};

void TestClassesRegistry::lookup_data()
{
    QTest::addColumn<QByteArray>("userFile");
    QTest::addColumn<QByteArray>("systemFile");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("hasValue");
    QTest::addColumn<QByteArray>("value");

    // A null array, so writeFile creates nothing at that path.
    const QByteArray none;
    QTest::newRow("user file over system file")
        << QByteArray("a\\b=user\n") << QByteArray("a\\b=system\n") << QByteArray("a\\b") << true
        << true << QByteArray("user");
    QTest::newRow("system file where the user file lacks the key")
        << QByteArray("a\\c=user\n") << QByteArray("a\\b=system\n") << QByteArray("a\\b") << true
        << true << QByteArray("system");
    QTest::newRow("no files") << none << none << QByteArray("a\\b") << false << false
                              << QByteArray();
    QTest::newRow("missing user file") << none << QByteArray("a\\b=system\n") << QByteArray("a\\b")
                                       << true << true << QByteArray("system");
    QTest::newRow("key missing") << QByteArray("a\\x=1\n") << none << QByteArray("a\\b") << false
                                 << false << QByteArray();
    // A key that only has keys below it exists but has no value: the line for a\b\c makes a\b
    // exist, and defaultValue stays without a result.
    QTest::newRow("key exists through a key below it")
        << QByteArray("a\\b\\c=1\n") << none << QByteArray("a\\b") << true << false
        << QByteArray();
    // The user file is present but knows nothing of a\b, so keyExists must go on to the next file
    // for keys below as well.
    QTest::newRow("key exists through a key below it in the system file")
        << QByteArray("x=1\n") << QByteArray("a\\b\\c\\d=1\n") << QByteArray("a\\b") << true
        << false << QByteArray();
    // Both names start with a\b, but the next character is "c" or "." and not a backslash. A plain
    // prefix comparison would wrongly report the key as existing.
    QTest::newRow("a longer name is not below the key")
        << QByteArray("a\\bc=1\na\\b.x\\y=2\n") << none << QByteArray("a\\b") << false << false
        << QByteArray();
    // A null and an empty QByteArray compare equal, so it is the hasValue column that tells an
    // empty value from a missing one.
    QTest::newRow("key with an empty value") << QByteArray("a\\b=\n") << none << QByteArray("a\\b")
                                             << true << true << QByteArray("");
    // Asks for the name with its "#", which would be found if the line were split like an ordinary
    // one.
    QTest::newRow("comment line") << QByteArray("#a\\b=commented\n") << none << QByteArray("#a\\b")
                                  << false << false << QByteArray();
    QTest::newRow("comments and blank lines around a line")
        << QByteArray("# registrations\n\n\na\\b=v\n\n# end\n") << none << QByteArray("a\\b")
        << true << true << QByteArray("v");
    QTest::newRow("line without equals sign") << QByteArray("a\\b\n") << none << QByteArray("a\\b")
                                              << false << false << QByteArray();
    QTest::newRow("key case differs") << QByteArray("OpenVPNFile\\Shell\\RUN\\Command=v\n") << none
                                      << QByteArray("openvpnfile\\shell\\run\\command") << true
                                      << true << QByteArray("v");
    QTest::newRow("key below, case differs")
        << QByteArray("OPENVPNFILE\\SHELL\\RUN\\COMMAND=v\n") << none
        << QByteArray("OpenVPNFile\\shell\\run") << true << false << QByteArray();
    QTest::newRow("user over system, case differs")
        << QByteArray("A\\B=user\n") << QByteArray("a\\b=system\n") << QByteArray("a\\b") << true
        << true << QByteArray("user");
    // Quotes, backslashes, the second equals sign and the two trailing spaces all belong to the
    // value; only the line feed is removed.
    QTest::newRow("value taken literally")
        << QByteArray("k=\"C:\\Program Files\\x\" --opt=1 'q' \\\"%1\\\"  \n") << none
        << QByteArray("k") << true << true
        << QByteArray("\"C:\\Program Files\\x\" --opt=1 'q' \\\"%1\\\"  ");
    QTest::newRow("split at the first equals sign")
        << QByteArray("k==a=b\n") << none << QByteArray("k") << true << true << QByteArray("=a=b");
    // The carriage return must go with the line feed, or the value would be "value\r".
    QTest::newRow("CRLF line ends") << QByteArray("x=1\r\nk=value\r\ny=2\r\n") << none
                                    << QByteArray("k") << true << true << QByteArray("value");
    QTest::newRow("last line without line feed") << QByteArray("k=value") << none
                                                 << QByteArray("k") << true << true
                                                 << QByteArray("value");
    // The literal is split in two because "a" is a hex digit and would otherwise be taken into the
    // \xBF escape. If the mark stayed part of the first name, a\b would be missing from the user
    // file and "system" would be found.
    QTest::newRow("byte order mark before the first line")
        << QByteArray("\xEF\xBB\xBF" "a\\b=user\n") << QByteArray("a\\b=system\n") << QByteArray("a\\b")
        << true << true << QByteArray("user");
    // The names differ only in case and so are duplicates; the later line does not replace the
    // earlier one.
    QTest::newRow("first line in a file wins") << QByteArray("k=first\nK=second\n") << none
                                               << QByteArray("k") << true << true
                                               << QByteArray("first");
}

void TestClassesRegistry::lookup()
{
    QFETCH(QByteArray, userFile);
    QFETCH(QByteArray, systemFile);
    QFETCH(QByteArray, key);
    QFETCH(bool, exists);
    QFETCH(bool, hasValue);
    QFETCH(QByteArray, value);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString userPath = dir.filePath(QStringLiteral("user/classes.conf"));
    const QString systemPath = dir.filePath(QStringLiteral("system/classes.conf"));
    writeFile(userPath, userFile);
    writeFile(systemPath, systemFile);

    // The order of the paths is the order of precedence, user file first.
    const ClassesRegistry registry({userPath, systemPath});
    QCOMPARE(registry.keyExists(key), exists);
    const std::optional<QByteArray> found = registry.defaultValue(key);
    QCOMPARE(found.has_value(), hasValue);
    // The comparison before this has already returned on a mismatch, so the optional holds a value
    // whenever it is dereferenced.
    if (hasValue)
        QCOMPARE(*found, value);
}

void TestClassesRegistry::standardFiles_data()
{
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QByteArray>("configDirs");
    QTest::addColumn<QStringList>("expected");

    const QByteArray unset;
    // To get the folder for XDG_CONFIG_DIRS, path() drops the file name and chopped(9) drops the
    // nine characters of "/varnholt": /x/varnholt/classes.conf would give /x.
    const QString installed = ClassesRegistry::installedFile();
    // The folder that holds the installed file's "varnholt" folder.
    const QByteArray installedDir = QFile::encodeName(QFileInfo(installed).path()).chopped(9);
    // The installed file is expected once, not a second time at the end.
    QTest::newRow("installed folder already listed")
        << QByteArray("/u") << QByteArray("/s1:" + installedDir)
        << QStringList{QStringLiteral("/u/varnholt/classes.conf"), QStringLiteral("/s1/varnholt/classes.conf"),
                       installed};
    QTest::newRow("both set") << QByteArray("/u") << QByteArray("/s1:/s2")
                              << QStringList{QStringLiteral("/u/varnholt/classes.conf"),
                                             QStringLiteral("/s1/varnholt/classes.conf"),
                                             QStringLiteral("/s2/varnholt/classes.conf")};
    QTest::newRow("both unset") << unset << unset
                                << QStringList{QStringLiteral("/home/h/.config/varnholt/classes.conf"),
                                               QStringLiteral("/etc/xdg/varnholt/classes.conf")};
    // Variables that are set but empty give the same defaults as unset ones.
    QTest::newRow("both empty") << QByteArray("") << QByteArray("")
                                << QStringList{QStringLiteral("/home/h/.config/varnholt/classes.conf"),
                                               QStringLiteral("/etc/xdg/varnholt/classes.conf")};
    // The list splits into "", /s1, "", rel, /s2 and "", of which only the two absolute paths are
    // kept. The relative configHome falls back to .config under HOME.
    QTest::newRow("empty and relative entries skipped")
        << QByteArray("relative") << QByteArray(":/s1::rel:/s2:")
        << QStringList{QStringLiteral("/home/h/.config/varnholt/classes.conf"),
                       QStringLiteral("/s1/varnholt/classes.conf"),
                       QStringLiteral("/s2/varnholt/classes.conf")};
}

void TestClassesRegistry::standardFiles()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QByteArray, configDirs);
    QFETCH(QStringList, expected);

    // Saved and restored around the one call under test, ahead of QCOMPARE, which returns on
    // failure and would leave the changed values to later tests.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedConfigDirs = qgetenv("XDG_CONFIG_DIRS");
    // A fixed HOME makes the fallback path predictable for the rows that expect /home/h/.config.
    qputenv("HOME", "/home/h");
    setEnvironment("XDG_CONFIG_HOME", configHome);
    setEnvironment("XDG_CONFIG_DIRS", configDirs);
    const QStringList files = ClassesRegistry::standardFiles();
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfigHome);
    qputenv("XDG_CONFIG_DIRS", savedConfigDirs);

    // The installed file closes the list unless an earlier entry already names it, so the rows
    // need not spell it out. If it were /etc/xdg/varnholt/classes.conf, the rows with the default
    // folders would already contain it and nothing would be added.
    if (!expected.contains(ClassesRegistry::installedFile()))
        expected.append(ClassesRegistry::installedFile());
    QCOMPARE(files, expected);
}

// The keys are spread so that each file has to answer for one: "shared" is in all three,
// system\key in the two system files, and "last" in the second only.
void TestClassesRegistry::standardFilesAreRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("home/varnholt/classes.conf")),
              QByteArray("only\\user=u\nshared=user\n"));
    writeFile(dir.filePath(QStringLiteral("first/varnholt/classes.conf")),
              QByteArray("shared=first\nsystem\\key=first\n"));
    writeFile(dir.filePath(QStringLiteral("second/varnholt/classes.conf")),
              QByteArray("shared=second\nsystem\\key=second\nlast=second\n"));

    const QByteArray savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedConfigDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("first")) + u':'
                                                 + dir.filePath(QStringLiteral("second"))));
    const ClassesRegistry registry(ClassesRegistry::standardFiles());
    qputenv("XDG_CONFIG_HOME", savedConfigHome);
    qputenv("XDG_CONFIG_DIRS", savedConfigDirs);

    // The installed file may follow these three in the list, but each key asked for is found
    // before it, so its content cannot change the results.
    QCOMPARE(registry.defaultValue("only\\user"), std::optional<QByteArray>("u"));
    QCOMPARE(registry.defaultValue("shared"), std::optional<QByteArray>("user"));
    QCOMPARE(registry.defaultValue("system\\key"), std::optional<QByteArray>("first"));
    QCOMPARE(registry.defaultValue("last"), std::optional<QByteArray>("second"));
}

void TestClassesRegistry::onlyRegularFilesOfBoundedSizeAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // An ordinary blocking open of a FIFO for reading waits for a writer, so reading it like a
    // normal file would hang the test.
    QTest::newRow("FIFO that nobody writes to") << QStringLiteral("fifo") << QStringLiteral("not a regular file");
    // The link itself leads to a device whose content never ends, so the check has to apply to the
    // target of the link.
    QTest::newRow("link to an endless device") << QStringLiteral("zero") << QStringLiteral("not a regular file");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("not a regular file");
    QTest::newRow("file over the size limit") << QStringLiteral("large") << QStringLiteral("larger than 64 KiB");
}

void TestClassesRegistry::onlyRegularFilesOfBoundedSizeAreRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString refused = dir.filePath(QStringLiteral("classes.conf"));
    // The large file holds a valid line of 10 bytes and then kMaxFileBytes of "#", which puts it
    // 10 bytes over the limit. Were it read after all, "large" would outrank "system" in the
    // lookup below.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(refused).constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), refused));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(refused));
    else
        writeFile(refused, "a\\b=large\n" + QByteArray(ClassesRegistry::kMaxFileBytes, '#'));
    const QString system = dir.filePath(QStringLiteral("system.conf"));
    writeFile(system, "a\\b=system\n");

    // Returns at once, and the next file still counts.
    const ClassesRegistry registry({refused, system});
    QCOMPARE(registry.defaultValue("a\\b"), std::optional<QByteArray>("system"));
    // Must come before the constFirst() calls, which need a list that is not empty. The count also
    // shows that the second file was not refused.
    QCOMPARE(registry.refusals().size(), 1);
    QVERIFY2(registry.refusals().constFirst().contains(refused), qPrintable(registry.refusals().constFirst()));
    QVERIFY2(registry.refusals().constFirst().contains(reason), qPrintable(registry.refusals().constFirst()));
}

// Needs no display, as only a core application is created. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestClassesRegistry)
#include "tst_classesregistry.moc"
