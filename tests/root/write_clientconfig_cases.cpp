#include "clientconfig_cases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace varnholt::test;

// Writes the configurations of tst_clientconfig's tables out for
// tst_helperconfigs.sh, which runs each through the real helper:
//
//     write_clientconfig_cases DIR [MATERIAL_DIR]
//
// DIR/hostile/NN and DIR/unsafe/NN each hold config.ovpn, the files it names
// beside it, "name" and "expected" (the refusals, one "LINE: option" a line).
// With MATERIAL_DIR (ca.crt, client.crt, client.key, ta.key, tls-crypt.key,
// tls-crypt-v2.key, client.p12, crl.pem), DIR/provider/NN holds the providers'
// configurations with those keys and certificates. A file named by an absolute
// path is written at that path.
namespace {

bool put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
}

bool writeCase(const QString &folder, const char *name, const QByteArray &text, const Files &files,
               const QByteArrayList &expected)
{
    bool written = put(folder + QStringLiteral("/config.ovpn"), text) &&
                   put(folder + QStringLiteral("/name"), QByteArray(name) + '\n') &&
                   put(folder + QStringLiteral("/expected"), expected.isEmpty() ? QByteArray() : expected.join('\n') + '\n');
    for (auto file = files.begin(); written && file != files.end(); ++file) {
        const QString path = QString::fromUtf8(file.key());
        written = put(QDir::isAbsolutePath(path) ? path : folder + QLatin1Char('/') + path, file.value());
    }
    return written;
}

QString numbered(const QString &dir, const char *kind, std::size_t number)
{
    return QStringLiteral("%1/%2/%3").arg(dir, QLatin1String(kind)).arg(number, 2, 10, QLatin1Char('0'));
}

bool readMaterial(const QString &dir, KeyMaterial &material)
{
    const std::pair<const char *, QByteArray *> files[] = {{"ca.crt", &material.ca},
                                                           {"client.crt", &material.certificate},
                                                           {"client.key", &material.privateKey},
                                                           {"ta.key", &material.staticKey},
                                                           {"tls-crypt.key", &material.tlsCryptKey},
                                                           {"tls-crypt-v2.key", &material.tlsCryptV2Key},
                                                           {"client.p12", &material.pkcs12},
                                                           {"crl.pem", &material.crl}};
    for (const auto &[name, bytes] : files) {
        QFile file(dir + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "could not read %s\n", qPrintable(file.fileName()));
            return false;
        }
        *bytes = file.readAll();
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s DIR [MATERIAL_DIR]\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    std::size_t number = 0;
    for (const HostileCase &row : hostileCases()) {
        if (!writeCase(numbered(dir, "hostile", ++number), row.name, row.text, row.files, row.refusals))
            return 1;
    }
    number = 0;
    for (const UnsafeCase &row : unsafeReadingCases()) {
        if (!writeCase(numbered(dir, "unsafe", ++number), row.name, row.text, {},
                       {QByteArray::number(row.line) + ": " + row.option}))
            return 1;
    }
    if (argc == 3) {
        KeyMaterial material;
        if (!readMaterial(QString::fromLocal8Bit(argv[2]), material))
            return 1;
        number = 0;
        for (const ProviderCase &row : providerCases(material)) {
            if (!writeCase(numbered(dir, "provider", ++number), row.name, row.text, row.files, {}))
                return 1;
        }
    }
    return 0;
}
