#include "clientconfig/AllowList.h"

#include "clientconfig/ClientOptions.h"
#include "clientconfig/ConfigWriter.h"

#include <algorithm>
#include <array>

namespace varnholt::clientconfig {

namespace {

// A file put inline may be as large as a configuration; all of them together, four times that.
constexpr std::size_t kMaxFileBytes = kMaxConfigBytes;
constexpr std::size_t kMaxInlineBytes = 4 * kMaxConfigBytes;
// The client reads a configuration line into 256 bytes; what we write must fit as the user's did.
constexpr std::size_t kMaxWrittenLineBytes = 254;

// The DNS scripts that providers' files name for Linux; the helper applies DNS itself.
constexpr std::array kDnsScripts = {
    std::string_view("/etc/openvpn/update-resolv-conf"),
    std::string_view("/etc/openvpn/update-systemd-resolved"),
};

// The protocols of a client that connects out; "tcp" is tcp-client in a client.
constexpr std::array<std::string_view, 9> kClientProtocols = {"udp", "udp4", "udp6", "tcp", "tcp4", "tcp6",
                                                              "tcp-client", "tcp4-client", "tcp6-client"};

bool isClientProtocol(std::string_view name)
{
    return std::find(kClientProtocols.begin(), kClientProtocols.end(), name) != kClientProtocols.end();
}

// Options that `setenv opt` may carry: ones the client ignores on Linux.
constexpr std::array kSetenvOptOptions = {std::string_view("block-outside-dns")};

// Options that the client knows only on Windows: on Linux it ends on them, unless an earlier
// ignore-unknown-option names them, and then passes over them.
constexpr std::array kWindowsOnly = {std::string_view("block-outside-dns"), std::string_view("register-dns")};

// Variables that `setenv` may set: the peer information that servers read, none of which a
// program, a shell or the dynamic linker looks at.
bool isHarmlessVariable(std::string_view name)
{
    if (name == "FORWARD_COMPATIBLE" || name == "CLIENT_CERT")
        return true;
    if (!name.starts_with("UV_") || name.size() == 3)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// An interface name as the kernel takes it.
bool isDeviceName(std::string_view name)
{
    if (name.empty() || name.size() > 15)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    });
}

bool oneOf(std::string_view value, std::initializer_list<std::string_view> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Base64 in lines of 64 characters, as PEM has it: openvpn 2.6 cannot decode an inline PKCS#12
// file with a line of 1024 characters or more, which a file of 768 bytes makes as one line.
std::string base64Lines(std::string_view bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static constexpr std::size_t kLineBytes = 48; // 64 characters
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4 + bytes.size() / kLineBytes + 1);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        if (at > 0 && at % kLineBytes == 0)
            out.push_back('\n');
        unsigned value = static_cast<unsigned char>(bytes[at]) << 16;
        if (at + 1 < bytes.size())
            value |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        if (at + 2 < bytes.size())
            value |= static_cast<unsigned char>(bytes[at + 2]);
        out.push_back(kAlphabet[(value >> 18) & 63]);
        out.push_back(kAlphabet[(value >> 12) & 63]);
        out.push_back(at + 1 < bytes.size() ? kAlphabet[(value >> 6) & 63] : '=');
        out.push_back(at + 2 < bytes.size() ? kAlphabet[value & 63] : '=');
    }
    out.push_back('\n');
    return out;
}

// Where the options being checked sit: the file itself, or a <connection> block in it.
enum class Scope { File, Connection };

// Checks one configuration's directives in order, filling a Checked.
class Checker final
{
public:
    Checker(const ReadFile& readFile, Checked& checked)
        : m_readFile(readFile)
        , m_checked(checked)
    {
    }

    // Checks `directives` found in `scope`, whose lines count from `lineOffset`, and returns those kept.
    std::vector<Directive> checkAll(const std::vector<Directive>& directives, Scope scope, std::size_t lineOffset)
    {
        std::vector<Directive> kept;
        for (Directive directive : directives) {
            directive.line += lineOffset;
            checkOne(std::move(directive), scope, kept);
        }
        return kept;
    }

private:
    void refuse(const Directive& directive, std::string reason)
    {
        m_checked.refusals.push_back({directive.line, directive.words.front(), std::move(reason)});
    }

    void note(const Directive& directive, std::string text)
    {
        m_checked.notes.push_back({directive.line, std::move(text)});
    }

    void checkOne(Directive directive, Scope scope, std::vector<Directive>& kept)
    {
        const std::string name = directive.words.front();
        const std::optional<ClientOption> option = allowedClientOption(name);
        if (!option) {
            refuse(directive, std::string(refusalReason(name)));
            return;
        }
        if (scope == Scope::Connection && !option->inConnection) {
            refuse(directive, "The client does not take it inside a <connection> block.");
            return;
        }
        if (directive.inlineBlock) {
            checkBlock(std::move(directive), *option, kept);
            return;
        }
        if (name == "connection") {
            refuse(directive, "The client takes it only as a <connection> block.");
            return;
        }
        const std::size_t arguments = directive.words.size() - 1;
        if (arguments < option->minArguments || arguments > option->maxArguments) {
            refuse(directive, countText(*option));
            return;
        }
        switch (option->rule) {
        case ArgumentRule::Plain:
            keep(std::move(directive), kept);
            return;
        case ArgumentRule::File:
            checkFileOption(std::move(directive), kept);
            return;
        case ArgumentRule::Own:
            checkOwn(std::move(directive), scope, kept);
            return;
        }
    }

    static std::string countText(const ClientOption& option)
    {
        if (option.maxArguments == 0)
            return "It takes no arguments.";
        if (option.minArguments == option.maxArguments)
            return "It takes " + std::to_string(option.minArguments) + (option.minArguments == 1 ? " argument." : " arguments.");
        return "It takes " + std::to_string(option.minArguments) + " to " + std::to_string(option.maxArguments) + " arguments.";
    }

    // The written line must be one the client reads whole, as the user's line was.
    void keep(Directive directive, std::vector<Directive>& kept)
    {
        if (!directive.inlineBlock && writeDirective(directive).size() - 1 > kMaxWrittenLineBytes) {
            refuse(directive, "Its line would be too long for the client once quoted.");
            return;
        }
        kept.push_back(std::move(directive));
    }

    void checkBlock(Directive directive, const ClientOption& option, std::vector<Directive>& kept)
    {
        const std::string& tag = directive.words.front();
        if (tag == "connection") {
            checkConnection(std::move(directive), kept);
            return;
        }
        if (!option.inlineBlock) {
            if (tag == "auth-user-pass")
                refuse(directive, "The window asks for the user name and password; a configuration may not hold them.");
            else
                refuse(directive, "The client does not take it as an inline block.");
            return;
        }
        keep(std::move(directive), kept);
    }

    // A <connection> block is read as a configuration of its own, with the options that the
    // client takes there, and written back from what was kept.
    void checkConnection(Directive directive, std::vector<Directive>& kept)
    {
        const std::string& body = directive.words[1];
        if (body.starts_with("\xEF\xBB\xBF")) {
            refuse(directive, "The block starts with a byte order mark, which the client does not skip there.");
            return;
        }
        const Parsed inner = parse(body);
        const std::size_t refusalsBefore = m_checked.refusals.size();
        for (const Problem& problem : inner.problems)
            m_checked.refusals.push_back({directive.line + problem.line, problem.option.empty() ? "connection" : problem.option, problem.text});
        std::vector<Directive> innerKept = checkAll(inner.directives, Scope::Connection, directive.line);
        if (m_checked.refusals.size() != refusalsBefore)
            return;
        std::string written = write(innerKept);
        if (auto problem = inlineBodyProblem("connection", written)) {
            refuse(directive, *problem);
            return;
        }
        // The client reads a block's lines into 256 bytes and puts a line end after each
        // piece of a longer one, which would change a key inside it.
        for (std::size_t start = 0; start < written.size();) {
            const std::size_t end = written.find('\n', start);
            if (end - start > kMaxWrittenLineBytes) {
                refuse(directive, "A line in it is too long for the client.");
                return;
            }
            start = end + 1;
        }
        directive.words[1] = std::move(written);
        kept.push_back(std::move(directive));
    }

    // Reads the file that the option names and puts it inline; a direction argument becomes
    // key-direction, which the client applies to an inline key.
    void checkFileOption(Directive directive, std::vector<Directive>& kept)
    {
        const std::string& name = directive.words[0];
        if (name == "crl-verify" && directive.words.size() > 2) {
            refuse(directive, "It would read a folder as root.");
            return;
        }
        std::optional<std::string> direction;
        if (directive.words.size() == 3) {
            if (!oneOf(directive.words[2], {"0", "1"})) {
                refuse(directive, "Its key direction is neither 0 nor 1.");
                return;
            }
            direction = directive.words[2];
        }
        std::optional<std::string> content = readInline(directive, directive.words[1], name == "pkcs12");
        if (!content)
            return;
        const std::size_t line = directive.line;
        keep({{name, std::move(*content)}, line, true}, kept);
        if (direction)
            keep({{"key-direction", *direction}, line, false}, kept);
    }

    // The file's content as the body of the block <tag>, or nullopt with a refusal. The tag is
    // the option's own name but where the block is another's (a proxy's credentials).
    std::optional<std::string> readInline(const Directive& directive, const std::string& path, bool binary,
                                          const std::string& tag = {})
    {
        const ReadResult read = m_readFile(path);
        if (!read.ok) {
            refuse(directive, "The file " + path + " could not be read: " + read.error);
            return std::nullopt;
        }
        if (read.content.size() > kMaxFileBytes || m_inlineBytes + read.content.size() > kMaxInlineBytes) {
            refuse(directive, "The file " + path + " is too large.");
            return std::nullopt;
        }
        m_inlineBytes += read.content.size();
        std::string body = binary ? base64Lines(read.content) : read.content;
        if (!body.empty() && !body.ends_with('\n'))
            body.push_back('\n');
        if (auto problem = inlineBodyProblem(tag.empty() ? directive.words.front() : tag, body)) {
            refuse(directive, "The file " + path + " cannot be passed on: " + *problem);
            return std::nullopt;
        }
        return body;
    }

    void checkOwn(Directive directive, Scope scope, std::vector<Directive>& kept)
    {
        const std::string& name = directive.words[0];
        const std::vector<std::string>& words = directive.words;
        if (name == "up" || name == "down") {
            if (std::find(kDnsScripts.begin(), kDnsScripts.end(), words[1]) != kDnsScripts.end())
                note(directive, "Dropped \"" + name + " " + words[1] + "\": the helper applies the server's DNS itself.");
            else
                refuse(directive, "It would run a program as root.");
        } else if (name == "down-pre") {
            note(directive, "Dropped \"down-pre\": the helper applies the server's DNS itself.");
        } else if (name == "up-restart") {
            note(directive, "Dropped \"up-restart\": the helper runs no scripts of the configuration.");
        } else if (name == "ignore-unknown-option") {
            // Passed on, it would let the client pass over what it cannot read; every option
            // the helper passes on is one the client knows, and the list decides each by name.
            for (auto word = words.begin() + 1; word != words.end(); ++word)
                m_ignoredUnknown.push_back(word->starts_with("--") ? word->substr(2) : *word);
            note(directive, "Dropped \"ignore-unknown-option\": the helper passes on only options that the client knows.");
        } else if (std::find(kWindowsOnly.begin(), kWindowsOnly.end(), name) != kWindowsOnly.end()) {
            if (std::find(m_ignoredUnknown.begin(), m_ignoredUnknown.end(), name) != m_ignoredUnknown.end())
                note(directive, "Dropped \"" + name + "\": the client takes it only on Windows, and passes over it here as ignore-unknown-option asks.");
            else
                refuse(directive, "The client takes it only on Windows, and ends on it here unless an earlier ignore-unknown-option names it.");
        } else if (name == "script-security") {
            if (oneOf(words[1], {"0", "1", "2"}))
                note(directive, "Dropped \"script-security " + words[1] + "\": the helper runs no scripts of the configuration.");
            else
                refuse(directive, "It would let the client run programs as root.");
        } else if (name == "setenv") {
            checkSetenv(std::move(directive), kept);
        } else if (name == "auth-user-pass") {
            if (words.size() > 1)
                refuse(directive, "The window asks for the user name and password; a configuration may not name a file of them.");
            else
                keep(std::move(directive), kept);
        } else if (name == "http-proxy") {
            checkHttpProxy(std::move(directive), scope, kept);
        } else if (name == "port") {
            // "port" is also the port the client listens on, which as root may be any.
            note(directive, "Kept \"port " + words[1] + "\" as \"rport " + words[1] + "\": the client does not listen on a port of its choosing as root.");
            directive.words[0] = "rport";
            keep(std::move(directive), kept);
        } else if (name == "dev" && words.size() > 1 && words[1] != "tun" && words[1] != "tap" && isDeviceName(words[1])
                   && (words[1].starts_with("tun") || words[1].starts_with("tap"))) {
            // As root, a fixed name would take over a device of that name that is already
            // there, another connection's included.
            const std::string type = words[1].substr(0, 3);
            note(directive, "Kept \"dev " + words[1] + "\" as \"dev " + type + "\": the kernel gives the tunnel a device name that is free.");
            directive.words[1] = type;
            keep(std::move(directive), kept);
        } else if (name == "explicit-exit-notify" && words.size() > 1 && !oneOf(words[1], {"0", "1"})
                   && std::all_of(words[1].begin(), words[1].end(), [](char c) { return c >= '0' && c <= '9'; })) {
            // The client waits that many seconds after SIGTERM before it takes its routes
            // down; the helper does not wait that long before it ends the client.
            note(directive, "Kept \"explicit-exit-notify " + words[1] + "\" as \"explicit-exit-notify 1\": the helper ends a client that takes longer to stop.");
            directive.words[1] = "1";
            keep(std::move(directive), kept);
        } else {
            if (ownArgumentsFit(words))
                keep(std::move(directive), kept);
            else
                refuse(directive, "Its argument " + words.back() + " is not one the client takes here.");
        }
    }

    static bool ownArgumentsFit(const std::vector<std::string>& words)
    {
        const std::string& name = words[0];
        const std::string_view value = words.size() > 1 ? std::string_view(words[1]) : std::string_view();
        if (name == "allow-compression")
            return oneOf(value, {"yes", "no", "asym"});
        if (name == "auth-retry")
            return oneOf(value, {"none", "nointeract", "interact"});
        if (name == "comp-lzo")
            return words.size() == 1 || oneOf(value, {"yes", "no", "adaptive"});
        if (name == "compress")
            return words.size() == 1 || oneOf(value, {"lzo", "lz4", "lz4-v2", "stub", "stub-v2", "migrate"});
        if (name == "dev")
            return oneOf(value, {"tun", "tap", "null"});
        if (name == "dev-type")
            return oneOf(value, {"tun", "tap"});
        if (name == "explicit-exit-notify")
            return words.size() == 1 || oneOf(value, {"0", "1"});
        // A client's forms only: a server's would listen as root.
        if (name == "proto")
            return isClientProtocol(value);
        if (name == "remote")
            return words.size() < 4 || isClientProtocol(words[3]);
        if (name == "key-direction")
            return oneOf(value, {"0", "1"});
        // The client gives up root for these after it opened the tunnel: only to nobody.
        if (name == "user")
            return value == "nobody";
        if (name == "group")
            return oneOf(value, {"nogroup", "nobody"});
        return false;
    }

    void checkSetenv(Directive directive, std::vector<Directive>& kept)
    {
        const std::vector<std::string>& words = directive.words;
        if (words[1] == "opt") {
            if (words.size() == 3 && std::find(kSetenvOptOptions.begin(), kSetenvOptOptions.end(), words[2]) != kSetenvOptOptions.end())
                keep(std::move(directive), kept);
            else
                refuse(directive, "\"setenv opt\" passes options on unchecked; only block-outside-dns may follow it.");
            return;
        }
        if (words.size() != 3) {
            refuse(directive, "It takes a name and a value.");
            return;
        }
        if (isHarmlessVariable(words[1]))
            keep(std::move(directive), kept);
        else
            refuse(directive, "It would set " + words[1] + " for the programs that the client runs as root.");
    }

    // http-proxy HOST PORT [auto|auto-nct|stdin|CREDENTIALS-FILE [METHOD]]: a file of credentials
    // is read and passed inline, and "stdin" then stands in its place (the client prefers the
    // inline credentials, and would ask through the channel without them).
    void checkHttpProxy(Directive directive, Scope scope, std::vector<Directive>& kept)
    {
        std::vector<std::string>& words = directive.words;
        if (words.size() < 4 || oneOf(words[3], {"auto", "auto-nct", "stdin"})) {
            keep(std::move(directive), kept);
            return;
        }
        if (scope == Scope::Connection) {
            refuse(directive, "A proxy's credentials file is passed on only outside <connection> blocks.");
            return;
        }
        std::optional<std::string> content = readInline(directive, words[3], false, "http-proxy-user-pass");
        if (!content)
            return;
        const std::size_t line = directive.line;
        words[3] = "stdin";
        keep({{"http-proxy-user-pass", std::move(*content)}, line, true}, kept);
        keep(std::move(directive), kept);
    }

    const ReadFile& m_readFile;
    Checked& m_checked;
    std::size_t m_inlineBytes = 0;
    std::vector<std::string> m_ignoredUnknown; // the names of ignore-unknown-option lines read so far
};

} // namespace

Checked check(const Parsed& parsed, const ReadFile& readFile)
{
    Checked checked;
    for (const Problem& problem : parsed.problems)
        checked.refusals.push_back({problem.line, problem.option, problem.text});
    Checker checker(readFile, checked);
    checked.kept = checker.checkAll(parsed.directives, Scope::File, 0);
    std::stable_sort(checked.refusals.begin(), checked.refusals.end(), [](const Refusal& a, const Refusal& b) { return a.line < b.line; });
    return checked;
}

} // namespace varnholt::clientconfig
