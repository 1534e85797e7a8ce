/*
 * Checks which translations preferredLanguages() asks for, and in what order, given the variables
 * gettext reads. Each row pairs a made-up environment with the expected list, most wanted first,
 * and the test function runs once per row. A locale name gives its full form and then the bare
 * language, and what LANGUAGE names goes ahead of the locale that LC_ALL, LC_MESSAGES or LANG
 * sets.
 */
#include "core/app/Language.h"

#include <QTest>

using namespace varnholt;

class TestLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void asGettextReadsTheEnvironment_data();
    void asGettextReadsTheEnvironment();
};

void TestLanguage::asGettextReadsTheEnvironment_data()
{
    // "VAR=value" pairs; an unset variable is left out.
    QTest::addColumn<QByteArrayList>("environment");
    QTest::addColumn<QByteArrayList>("languages");

    QTest::newRow("nothing set") << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("LANG with codeset") << QByteArrayList{"LANG=de_DE.UTF-8"} << QByteArrayList{"de_DE", "de"};
    QTest::newRow("modifier left out") << QByteArrayList{"LANG=de_DE.UTF-8@euro"} << QByteArrayList{"de_DE", "de"};
    QTest::newRow("language alone") << QByteArrayList{"LANG=pl"} << QByteArrayList{"pl"};
    QTest::newRow("LC_MESSAGES before LANG") << QByteArrayList{"LANG=de_DE.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"}
                                             << QByteArrayList{"fr_FR", "fr"};
    QTest::newRow("LC_ALL before LC_MESSAGES") << QByteArrayList{"LC_ALL=it_IT.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"}
                                               << QByteArrayList{"it_IT", "it"};
    QTest::newRow("an empty LC_ALL is not set") << QByteArrayList{"LC_ALL=", "LANG=nl_NL.UTF-8"} << QByteArrayList{"nl_NL", "nl"};
    QTest::newRow("LANGUAGE first, then the locale")
        << QByteArrayList{"LANG=de_DE.UTF-8", "LANGUAGE=pt_BR:es"} << QByteArrayList{"pt_BR", "pt", "es", "de_DE", "de"};
    QTest::newRow("LANGUAGE with empty entries") << QByteArrayList{"LANG=de_DE.UTF-8", "LANGUAGE=:fr::"}
                                                 << QByteArrayList{"fr", "de_DE", "de"};
    QTest::newRow("LANGUAGE ignored in the C locale") << QByteArrayList{"LANG=C", "LANGUAGE=de"} << QByteArrayList{};
    // LC_ALL outranks LANG, so the locale is C.UTF-8 although LANG names German, and LANGUAGE then
    // counts for nothing.
    QTest::newRow("LANGUAGE ignored in C.UTF-8") << QByteArrayList{"LC_ALL=C.UTF-8", "LANGUAGE=de", "LANG=de_DE.UTF-8"}
                                                 << QByteArrayList{};
    QTest::newRow("LANGUAGE ignored without a locale") << QByteArrayList{"LANGUAGE=de"} << QByteArrayList{};
    QTest::newRow("POSIX") << QByteArrayList{"LANG=POSIX"} << QByteArrayList{};
    QTest::newRow("English needs no translation") << QByteArrayList{"LANG=en_GB.UTF-8"} << QByteArrayList{};
    // Neither the "de" behind "en" nor the locale's own de_DE and de may follow: the search would
    // stop at English.
    QTest::newRow("English in LANGUAGE ends the list")
        << QByteArrayList{"LANG=de_DE.UTF-8", "LANGUAGE=fr:en:de"} << QByteArrayList{"fr"};
    QTest::newRow("a name that is no language is left out")
        << QByteArrayList{"LANG=de_DE.UTF-8", "LANGUAGE=../../tmp/x:fr"} << QByteArrayList{"fr", "de_DE", "de"};
    // de_DE gives de_DE and de. de_AT then adds only itself, as de is listed already, and the
    // locale, de_AT again, adds nothing.
    QTest::newRow("the same language once") << QByteArrayList{"LANG=de_AT.UTF-8", "LANGUAGE=de_DE:de_AT"}
                                            << QByteArrayList{"de_DE", "de", "de_AT"};
}

void TestLanguage::asGettextReadsTheEnvironment()
{
    QFETCH(QByteArrayList, environment);
    QFETCH(QByteArrayList, languages);

    // Starts empty, not as a copy of the process's own environment, so the locale of the machine
    // running the test cannot change a result.
    QProcessEnvironment variables;
    for (const QByteArray &pair : environment) {
        // The first '=' splits the pair, so "LC_ALL=" puts in the variable with an empty value, a
        // different case from leaving it out.
        const qsizetype equals = pair.indexOf('=');
        variables.insert(QString::fromUtf8(pair.left(equals)), QString::fromUtf8(pair.mid(equals + 1)));
    }
    QStringList expected;
    for (const QByteArray &language : languages)
        expected.append(QString::fromUtf8(language));
    QCOMPARE(preferredLanguages(variables), expected);
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
