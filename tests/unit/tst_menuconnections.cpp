/*
 * Builds a real connection store in a temporary folder for each row and compares the names
 * menuConnections() picks from it. Entries are written as small files, imported, given their last
 * use and marked open, and only then are some removed, so the menu's list is made from a store
 * that has been through the usual changes. Open connections come first, then the latest used, then
 * those never used, ten at most.
 */
#include "core/list/ConnectionStore.h"
#include "core/list/MenuConnections.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace varnholt;

// Which of the list's connections the icon's menu lists, and in which order, with a real
// store: each row imports its entries, marks when each was last connected, opens some and
// removes some.
class TestMenuConnections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listed_data();
    void listed();
};

void TestMenuConnections::listed_data()
{
    // An entry: "name:days since it was last connected, or - for never[:open]".
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("none") << QStringList() << QStringList() << QStringList();
    QTest::newRow("the latest used first") << QStringList{QStringLiteral("a:2"), QStringLiteral("b:0"), QStringLiteral("c:1")}
                                           << QStringList() << QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")};
    // Among the open ones the same order holds: c was used, if five days ago, and so goes before
    // d, which never was.
    QTest::newRow("open ones first, whenever used")
        << QStringList{QStringLiteral("a:3"), QStringLiteral("b:1"), QStringLiteral("c:5:open"), QStringLiteral("d:-:open")}
        << QStringList() << QStringList{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("a")};
    QTest::newRow("never used after the used, by name in any case")
        << QStringList{QStringLiteral("beta:-"), QStringLiteral("gamma:40"), QStringLiteral("Alpha:-"), QStringLiteral("alps:-")}
        << QStringList()
        << QStringList{QStringLiteral("gamma"), QStringLiteral("Alpha"), QStringLiteral("alps"), QStringLiteral("beta")};

    // e01 was used one day ago and e12 twelve days ago, so the first ten names are also the ten
    // latest.
    QStringList twelve;
    QStringList tenLatest;
    for (int i = 1; i <= 12; ++i) {
        const QString name = QStringLiteral("e%1").arg(i, 2, 10, QLatin1Char('0'));
        twelve.append(name + QLatin1Char(':') + QString::number(i));
        if (i <= 10)
            tenLatest.append(name);
    }
    QTest::newRow("at most ten") << twelve << QStringList() << tenLatest;
    QStringList oldestOpen = twelve;
    oldestOpen.last() += QStringLiteral(":open");
    // e12 is the oldest and would fall outside the ten. Being open it goes to the front, and e10
    // drops out for it.
    QTest::newRow("an open one keeps its place among ten")
        << oldestOpen << QStringList() << QStringList{QStringLiteral("e12")} + tenLatest.mid(0, 9);
    // Without e01 and e05 the list is e02 to e04, e06 to e10, then e11 and e12 moving up: 3 + 5 +
    // 2 = 10.
    QTest::newRow("removed ones gone, the next one listed")
        << twelve << QStringList{QStringLiteral("e01"), QStringLiteral("e05")}
        << tenLatest.mid(1, 3) + tenLatest.mid(5) + QStringList{QStringLiteral("e11"), QStringLiteral("e12")};
    // The set of open paths still holds b's path after the removal, and that alone must not bring
    // b back into the menu.
    QTest::newRow("an open one removed")
        << QStringList{QStringLiteral("a:1"), QStringLiteral("b:2:open"), QStringLiteral("c:-")} << QStringList{QStringLiteral("b")}
        << QStringList{QStringLiteral("a"), QStringLiteral("c")};
}

void TestMenuConnections::listed()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, listed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("download"))));
    QStringList files;
    for (const QString &entry : entries) {
        // The file's name becomes the entry's name, by which the steps below find it again, so
        // names within a row must differ.
        const QString path = dir.filePath(QStringLiteral("download/%1.ovpn").arg(entry.section(QLatin1Char(':'), 0, 0)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("client\nremote 127.0.0.1\n") > 0);
        files.append(path);
    }
    ConnectionStore store(dir.filePath(QStringLiteral("connections")));
    if (!files.isEmpty())
        QCOMPARE(store.import(files).imported.size(), entries.size());

    // Taken once for all entries, so their times differ by whole days and not by how long the loop
    // takes.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QSet<QString> open;
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        // Looked up by name, as the store need not keep the order of the row. If the name is
        // missing, -1 fails the check below before it is used as an index.
        int row = -1;
        for (int i = 0; i < store.entries().size(); ++i) {
            if (store.entries()[i].name == parts[0])
                row = i;
        }
        QVERIFY2(row >= 0, qPrintable(parts[0]));
        const QString path = store.path(store.entries()[row]);
        // An entry with "-" gets no time at all, which is what makes it never used.
        if (parts[1] != QLatin1String("-"))
            store.setLastConnected(path, now.addDays(-parts[1].toInt()));
        // value() gives an empty string for an entry without a third part, where parts[2] would be
        // out of range.
        if (parts.value(2) == QLatin1String("open"))
            open.insert(path);
    }
    for (const QString &name : removed) {
        for (int i = 0; i < store.entries().size(); ++i) {
            // A removal that answers with a message fails the row here, before the lists are
            // compared.
            if (store.entries()[i].name == name)
                QCOMPARE(store.remove(i, nullptr), QString());
        }
    }

    QStringList names;
    // The result holds rows of store.entries(), valid only while the store stays as it is, so they
    // are turned into names at once.
    for (const int row : menuConnections(store, open))
        names.append(store.entries()[row].name);
    QCOMPARE(names, listed);
}

QTEST_GUILESS_MAIN(TestMenuConnections)
#include "tst_menuconnections.moc"
