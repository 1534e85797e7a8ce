#include "core/list/ConfigurationFiles.h"

#include "clientconfig/ConfigParser.h"

#include <string>
#include <string_view>

namespace varnholt::ConfigurationFiles {

namespace {

using clientconfig::Directive;

// The options of openvpn 2.6 whose first argument names a file the client reads (but for
// inline blocks), and those where it names a folder.
constexpr std::string_view kFileOptions[] = {
    "ca", "cert", "key", "tls-auth", "tls-crypt", "tls-crypt-v2", "pkcs12", "crl-verify", "secret",
    "extra-certs", "dh", "http-proxy-user-pass", "auth-user-pass", "askpass", "capath",
};

bool isFileOption(std::string_view name)
{
    for (std::string_view option : kFileOptions) {
        if (option == name)
            return true;
    }
    return false;
}

QString text(const std::string &word)
{
    return QString::fromStdString(word);
}

// "stdin" asks on the terminal (or, here, through the control channel), "none" means no
// parameters for dh, and [[INLINE]] stands for a block: none of them is a file.
bool namesNoFile(const std::string &word)
{
    return word.empty() || word == "stdin" || word == "[[INLINE]]";
}

void collect(const std::vector<Directive> &directives, Reading &reading)
{
    for (const Directive &directive : directives) {
        const std::vector<std::string> &words = directive.words;
        const std::string &name = words.front();
        if (directive.inlineBlock) {
            if (name == "connection" && words.size() > 1)
                collect(clientconfig::parse(words[1]).directives, reading);
            continue;
        }
        if (name == "remote" && words.size() > 1) {
            if (!reading.isConfiguration) {
                const QString host = text(words[1]);
                reading.server = words.size() > 2 ? (host.contains(u':') ? QStringLiteral("[%1]:%2") : QStringLiteral("%1:%2"))
                                                        .arg(host, text(words[2]))
                                                  : host;
            }
            reading.isConfiguration = true;
            continue;
        }
        // http-proxy HOST PORT [auto|auto-nct|stdin|CREDENTIALS-FILE [METHOD]]
        if (name == "http-proxy") {
            if (words.size() > 3 && words[3] != "auto" && words[3] != "auto-nct" && !namesNoFile(words[3]))
                reading.files.append({text(name), text(words[3]), false});
            continue;
        }
        if (!isFileOption(name) || words.size() < 2 || namesNoFile(words[1]))
            continue;
        if (name == "dh" && words[1] == "none")
            continue;
        const bool folder = name == "capath" || (name == "crl-verify" && words.size() > 2 && words[2] == "dir");
        reading.files.append({text(name), text(words[1]), folder});
    }
}

} // namespace

Reading read(const QByteArray &text)
{
    Reading reading;
    // A configuration is text: a NUL byte is a binary file (a certificate in DER, an archive).
    if (text.contains('\0'))
        return reading;
    const clientconfig::Parsed parsed = clientconfig::parse(std::string_view(text.constData(), std::size_t(text.size())));
    collect(parsed.directives, reading);
    if (!parsed.problems.empty())
        reading.problem = QStringLiteral("line %1: %2").arg(parsed.problems.front().line).arg(QString::fromStdString(parsed.problems.front().text));
    return reading;
}

} // namespace varnholt::ConfigurationFiles
