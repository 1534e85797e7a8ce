#include "gui/app/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

namespace varnholt {

Translations::~Translations()
{
    for (const auto &translator : m_installed)
        QCoreApplication::removeTranslator(translator.get());
}

QString Translations::folder(const QString &programFolder)
{
    const QString built = programFolder + QStringLiteral("/translations");
    if (QFileInfo(built).isDir())
        return built;
    return QStringLiteral(VARNHOLT_DATA_DIR "/varnholt/translations");
}

QString Translations::install(const QStringList &languages, const QString &folder)
{
    for (const QString &language : languages) {
        if (!load(QStringLiteral("varnholt_") + language, folder))
            continue;
        // Qt's own texts in the same language, where Debian's package of them is installed
        // (qt_LL loads Qt's modules' catalogs).
        load(QStringLiteral("qt_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return language;
    }
    // English is the source text; its catalogue holds only the plural forms ("1 match").
    load(QStringLiteral("varnholt_en"), folder);
    return {};
}

bool Translations::load(const QString &file, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator.get()))
        return false;
    m_installed.push_back(std::move(translator));
    return true;
}

} // namespace varnholt
