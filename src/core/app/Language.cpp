/*
 * Turns the locale variables of an environment into an ordered list of translation names. Each
 * name is stripped and checked by languageOf, then added with its parent language by
 * addWithParent, whose false result stops the walk at English.
 */
#include "core/app/Language.h"

namespace varnholt {

namespace {

// "pt_BR.UTF-8@euro" is "pt_BR"; a name that is not a language is left out.
QString languageOf(const QString &locale)
{
    QString name = locale.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return {};
    // Only ASCII letters, digits and underscores pass, so an entry such as "../de" gives an empty
    // name.
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('_'))
            return {};
    }
    return name;
}

bool isEnglish(const QString &language)
{
    return language == QLatin1String("en") || language.startsWith(QLatin1String("en_"));
}

// English is the source text: it ends the list, as a translation found there would.
bool addWithParent(QStringList &languages, const QString &language)
{
    if (isEnglish(language))
        return false;
    // "de" is its own parent and goes in once; "pt_BR" then "pt_PT" gives pt_BR, pt, pt_PT.
    for (const QString &name : {language, language.section(QLatin1Char('_'), 0, 0)}) {
        if (!languages.contains(name))
            languages.append(name);
    }
    return true;
}

} // namespace

QStringList preferredLanguages(const QProcessEnvironment &environment)
{
    QString messages;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = environment.value(QLatin1String(name));
        if (!messages.isEmpty())
            break;
    }
    // With all three variables unset the name is empty too, and LANGUAGE is not read.
    const QString messagesLanguage = languageOf(messages);
    if (messagesLanguage.isEmpty())
        return {};

    QStringList languages;
    for (const QString &entry : environment.value(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString language = languageOf(entry);
        // "de:en:fr" gives just "de": the return also skips the messages locale.
        if (!language.isEmpty() && !addWithParent(languages, language))
            return languages;
    }
    addWithParent(languages, messagesLanguage);
    return languages;
}

} // namespace varnholt
