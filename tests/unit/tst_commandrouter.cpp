/*
 * Checks that CommandRouter offers a command to the targets of its chain in order, stops at the
 * first that has it bound and passes over null entries.
 */
#include "core/framework/CommandRouter.h"
#include "core/framework/CommandTarget.h"

#include <QTest>

using namespace varnholt;

class TestCommandRouter final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void routerAsksTheChainInOrder();
};

void TestCommandRouter::routerAsksTheChainInOrder()
{
    struct Target : CommandTarget
    {
        QString name;
        QStringList *log;
        Target(const QString &n, QStringList *l, QList<int> commands)
            : name(n)
            , log(l)
        {
            // Each handler notes who ran it, so the log shows the target as well as the command.
            for (int command : commands)
                bindCommand(command, [this, command] { log->append(QStringLiteral("%1:%2").arg(name).arg(command)); });
        }
    };
    QStringList log;
    Target view(QStringLiteral("view"), &log, {1});
    Target doc(QStringLiteral("doc"), &log, {1, 2});
    Target app(QStringLiteral("app"), &log, {2, 3});
    const CommandRouter router([&] { return QList<CommandTarget *>{&view, nullptr, &doc, &app}; });

    QVERIFY(router.route(1));
    QVERIFY(router.route(2));
    QVERIFY(router.route(3));
    QVERIFY(!router.route(4));
    // Command 2 is bound by doc and app, but only doc, the earlier one, has run it.
    QCOMPARE(log, QStringList({QStringLiteral("view:1"), QStringLiteral("doc:2"), QStringLiteral("app:3")}));
    QVERIFY(!router.state(4).enabled);
    QVERIFY(router.state(3).enabled);
}

QTEST_GUILESS_MAIN(TestCommandRouter)
#include "tst_commandrouter.moc"
