#include "core/connection/ClassesRegistry.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt {

namespace {

const QString kRelativeFile = QStringLiteral("varnholt/classes.conf");

// Keys compare without regard to ASCII case; Qt 6 lowers ASCII letters only.
QByteArray foldCase(QByteArrayView key)
{
    return key.toByteArray().toLower();
}

} // namespace

QStringList ClassesRegistry::standardFiles()
{
    QStringList files;

    // Relative entries are invalid in the XDG variables and are ignored like unset ones.
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || QDir::isRelativePath(configHome))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    files.append(configHome + QLatin1Char('/') + kRelativeFile);

    QString configDirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (configDirs.isEmpty())
        configDirs = QStringLiteral("/etc/xdg");
    const QStringList dirs = configDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& dir : dirs) {
        if (!QDir::isRelativePath(dir))
            files.append(dir + QLatin1Char('/') + kRelativeFile);
    }
    if (!files.contains(installedFile()))
        files.append(installedFile());
    return files;
}

QString ClassesRegistry::installedFile()
{
    return QStringLiteral(VARNHOLT_SYSCONF_XDG_DIR "/") + kRelativeFile;
}

ClassesRegistry::ClassesRegistry(const QStringList& files)
{
    for (const QString& file : files)
        readFile(file);
}

void ClassesRegistry::readFile(const QString& fileName)
{
    // Opened without waiting, so that a FIFO cannot hold the program up; only a regular file
    // of bounded size is read.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info = {};
    QFile file;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_refusals.append(tr("%1 was not read: it is not a regular file.").arg(fileName));
    } else if (info.st_size > kMaxFileBytes) {
        m_refusals.append(tr("%1 was not read: it is larger than %2 KiB.").arg(fileName).arg(kMaxFileBytes / 1024));
    } else if (file.open(fd, QIODevice::ReadOnly)) {
        // A file that grows while it is read is cut at the limit, never read without end.
        readContents(file.read(kMaxFileBytes));
    }
    ::close(fd);
}

void ClassesRegistry::readContents(QByteArrayView contents)
{
    QByteArrayView rest(contents);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    for (qsizetype start = 0; start < rest.size();) {
        qsizetype end = rest.indexOf('\n', start);
        if (end < 0)
            end = rest.size();
        QByteArrayView line = rest.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        // try_emplace keeps an existing entry, which is how earlier lines and files win.
        m_values.try_emplace(foldCase(line.first(equals)), line.sliced(equals + 1).toByteArray());
    }
}

bool ClassesRegistry::keyExists(QByteArrayView key) const
{
    const QByteArray folded = foldCase(key);
    if (m_values.contains(folded))
        return true;
    // Keys below this one share the prefix "key\" and so sort next to each other.
    const QByteArray prefix = folded + '\\';
    const auto below = m_values.lower_bound(prefix);
    return below != m_values.end() && below->first.startsWith(prefix);
}

std::optional<QByteArray> ClassesRegistry::defaultValue(QByteArrayView key) const
{
    const auto found = m_values.find(foldCase(key));
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

} // namespace varnholt
