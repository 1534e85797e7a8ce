#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

namespace varnholt {

// Varnholt's own translation and Qt's (its dialogs' buttons), in the first of the user's
// languages that has one, installed into the application for its lifetime.
class Translations final
{
public:
    Translations() = default;
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // Where Varnholt's .qm files are: beside the program in a build, else where the package
    // installs them.
    static QString folder(const QString &programFolder);

    // The language whose translation of Varnholt was installed, or empty for English, whose
    // plural forms are installed then.
    QString install(const QStringList &languages, const QString &folder);

private:
    bool load(const QString &file, const QString &folder);

    std::vector<std::unique_ptr<QTranslator>> m_installed;
};

} // namespace varnholt
