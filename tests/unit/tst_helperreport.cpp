/*
 * Feeds chunks of mixed client and helper output to HelperReport and checks what it picks out. The
 * append call collects bytes into lines and returns whether the DNS text changed, dns gives the
 * latest such text, and refusal explains why pkexec did not start the helper. State carries over
 * from one append to the next, so each case starts with a new report.
 */
#include "core/connection/HelperReport.h"

#include <QTest>

using namespace varnholt;

// The root helper's lines about DNS, found among the client's output however it was split.
class TestHelperReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dns_data();
    void dns();
    void splitAnywhere();
    void pkexecRefusals_data();
    void pkexecRefusals();
};

void TestHelperReport::dns_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QString>("dns");
    // Counts the append calls that returned true, not the lines found.
    QTest::addColumn<int>("changes");

    QTest::newRow("applied") << QByteArrayList{"DNS: DNS 10.8.0.1; domains corp.example\n"}
                             << QStringLiteral("DNS 10.8.0.1; domains corp.example") << 1;
    // The carriage return is dropped with the line feed.
    QTest::newRow("none pushed") << QByteArrayList{"DNS: the server pushed no DNS settings\r\n"}
                                 << QStringLiteral("the server pushed no DNS settings") << 1;
    // Only the "DNS: " prefix is taken off; a failure keeps its whole wording, so the two can be
    // told apart.
    QTest::newRow("not applied") << QByteArrayList{"DNS not applied: resolvconf failed.\n"}
                                 << QStringLiteral("DNS not applied: resolvconf failed.") << 1;
    QTest::newRow("among the client's lines")
        << QByteArrayList{"2026-01-01 10:00:00 TUN/TAP device tun0 opened\nDNS: DNS 10.8.0.1\n2026-01-01 10:00:01 "
                          "Initialization Sequence Completed\n"}
        << QStringLiteral("DNS 10.8.0.1") << 1;
    QTest::newRow("the last one counts")
        << QByteArrayList{"DNS: DNS 10.8.0.1\n", "DNS not applied: the server pushed values that fail the checks.\n"}
        << QStringLiteral("DNS not applied: the server pushed values that fail the checks.") << 2;
    QTest::newRow("the same again is no change") << QByteArrayList{"DNS: DNS 10.8.0.1\n", "DNS: DNS 10.8.0.1\n"}
                                                 << QStringLiteral("DNS 10.8.0.1") << 1;
    // The words count only at the start of a line, so a client line that quotes them cannot pass
    // for a report.
    QTest::newRow("not at the start of a line") << QByteArrayList{"2026-01-01 PUSH: DNS: DNS 6.6.6.6\n"} << QString() << 0;
    QTest::newRow("unfinished line") << QByteArrayList{"DNS: DNS 10.8.0.1"} << QString() << 0;
    // The first chunk is 5 bytes over the limit and has no line feed, so the second still belongs
    // to the same line. Emptying the buffer is not enough: the rest must be skipped up to the line
    // feed, or "DNS: tail" would look like a new line.
    QTest::newRow("an overlong line is not read")
        << QByteArrayList{QByteArray("DNS: ") + QByteArray(HelperReport::kMaxLineBytes, 'x'), "DNS: tail\n"}
        << QString() << 0;
    // The line feed ends the skipping, and the next line is read as usual.
    QTest::newRow("after an overlong line") << QByteArrayList{QByteArray(HelperReport::kMaxLineBytes + 1, 'x') + "\nDNS: DNS 10.8.0.2\n"}
                                            << QStringLiteral("DNS 10.8.0.2") << 1;
}

void TestHelperReport::dns()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QString, dns);
    QFETCH(int, changes);

    HelperReport report;
    int changed = 0;
    for (const QByteArray &chunk : std::as_const(chunks))
        changed += report.append(chunk) ? 1 : 0;
    QCOMPARE(report.dns(), dns);
    QCOMPARE(changed, changes);
}

void TestHelperReport::splitAnywhere()
{
    const QByteArray output = "client line\nDNS: DNS 10.8.0.1, 10.8.0.2; domains ~corp.example\nnext\n";
    // The cuts at 0 and at the full length hand over an empty chunk, which must do no harm.
    for (qsizetype cut = 0; cut <= output.size(); ++cut) {
        HelperReport report;
        report.append(output.first(cut));
        report.append(output.sliced(cut));
        QCOMPARE(report.dns(), QStringLiteral("DNS 10.8.0.1, 10.8.0.2; domains ~corp.example"));
    }
}

void TestHelperReport::pkexecRefusals_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("refusal");
    // Two different pkexec messages lead to this one explanation.
    const QString noAgent = QStringLiteral("No polkit authentication agent is running, so the administrator's password cannot be asked for.");
    QTest::newRow("no agent") << QByteArray("Error executing command as another user: No authentication agent found.\n") << noAgent;
    QTest::newRow("no terminal for pkexec's own agent")
        << QByteArray("Error creating textual authentication agent: Error opening current controlling terminal for the "
                      "process (`/dev/tty'): No such device or address\n")
        << noAgent;
    // The lines after the first one must not replace the refusal already found.
    QTest::newRow("refused")
        << QByteArray("Error executing command as another user: Not authorized\n\nThis incident has been reported.\n")
        << QStringLiteral("polkit did not allow the VPN helper to start: an administrator's password is needed, or membership of the group varnholt.");
    // "Not authorized" alone is not enough; the line must be one of pkexec's.
    QTest::newRow("the client's lines") << QByteArray("2026-01-01 Options error: Not authorized\n") << QString();
}

void TestHelperReport::pkexecRefusals()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, refusal);
    HelperReport report;
    // A refusal is not a DNS change, so append returns false even when it finds one.
    QVERIFY(!report.append(output));
    QCOMPARE(report.refusal(), refusal);
    QCOMPARE(report.dns(), QString());
}

QTEST_GUILESS_MAIN(TestHelperReport)
#include "tst_helperreport.moc"
