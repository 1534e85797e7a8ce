// Reads a fuzzed configuration as the root helper does (parse, check with the named files read,
// write) and checks that a model of the client's own reading agrees wherever the reading found
// no problem, that what the client would be given reads back (in both readings) as exactly the
// options kept, that they pass the check again unchanged, and that nothing refused or
// dangerous is among them.

#include "FuzzSupport.h"

#include "clientconfig/AllowList.h"
#include "clientconfig/ClientOptions.h"
#include "clientconfig/ConfigParser.h"
#include "clientconfig/ConfigWriter.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace varnholt::clientconfig;

// The configuration and the content of every file it names are split at this line.
constexpr std::string_view kFileSeparator = "\n\x1e\n";

// Options that run a program, load code or touch files as root; none may ever be kept.
constexpr std::string_view kNeverKept[] = {
    "up", "down", "route-up", "route-pre-down", "ipchange", "learn-address",
    "tls-verify", "auth-user-pass-verify", "plugin", "script-security", "iproute", "config", "cd",
    "chroot", "daemon", "writepid", "status", "log", "log-append", "tmp-dir", "management", "engine",
    "providers", "pkcs11-providers", "genkey", "replay-persist", "ifconfig-pool-persist", "dev-node",
    "down-pre", "askpass", "capath", "ignore-unknown-option", "lport", "local", "bind", "port",
};

// The client's own reading, modelled step by step on its C code: fgets() into fixed buffers,
// strings that end at a NUL byte, the BOM, parse_line() with at most 16 words, and inline
// blocks read 255 bytes at a time. nullopt where the client stops with an error.
class ClientModel
{
public:
    // A configuration file, as read_config_file() reads it.
    static std::optional<std::vector<Directive>> read(std::string_view text)
    {
        ClientModel model(text, false);
        return model.readAll();
    }

    // The body of a <connection> block, as read_config_string() reads it from memory.
    static std::optional<std::vector<Directive>> readConnection(std::string_view body)
    {
        ClientModel model(body, true);
        return model.readAll();
    }

private:
    ClientModel(std::string_view text, bool fromMemory)
        : m_text(text)
        , m_fromMemory(fromMemory)
    {
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\0'; }

    // fgets(buffer, size): up to size - 1 bytes, through the first line feed; then as a C string.
    bool fgets(std::string& out, std::size_t size)
    {
        if (m_at >= m_text.size())
            return false;
        std::size_t count = 0;
        while (count < size - 1 && m_at + count < m_text.size()) {
            if (m_text[m_at + count++] == '\n')
                break;
        }
        out.assign(m_text.substr(m_at, count));
        m_at += count;
        out.resize(std::min(out.size(), out.find('\0')));
        return true;
    }

    // buf_parse(buffer, '\n', line, size): up to a line feed, a NUL or the end, without it;
    // a longer line keeps size - 1 bytes and loses the next one.
    bool bufParse(std::string& out, std::size_t size)
    {
        std::string line;
        bool end = false;
        for (;;) {
            int c = -1;
            if (m_at < m_text.size())
                c = static_cast<unsigned char>(m_text[m_at++]);
            else
                end = true;
            if (c <= 0 || c == '\n')
                c = 0;
            if (line.size() >= size)
                break;
            line.push_back(static_cast<char>(c));
            if (c == 0)
                break;
        }
        if (line.size() >= size)
            line[size - 1] = '\0';
        out = line.substr(0, line.find('\0'));
        return !(end && out.empty());
    }

    // An option line: fgets() into 257 bytes from a file, buf_parse() into 256 from memory.
    bool optionLine(std::string& out) { return m_fromMemory ? bufParse(out, 256) : fgets(out, 257); }

    // in_src_get(): a piece of an inline block, 255 bytes at most; from memory with a line
    // feed put back when there is room.
    bool blockPiece(std::string& out)
    {
        if (!m_fromMemory)
            return fgets(out, 256);
        if (!bufParse(out, 256))
            return false;
        if (out.size() + 1 < 256)
            out.push_back('\n');
        return true;
    }

    // parse_line() of options.c; nullopt on its errors.
    static std::optional<std::vector<std::string>> parseLine(const std::string& line)
    {
        enum { Initial, Quoted, Unquoted, Done, SingleQuoted } state = Initial;
        std::vector<std::string> words;
        std::string parm;
        bool backslash = false;
        for (std::size_t i = 0;; ++i) {
            const char in = i < line.size() ? line[i] : '\0';
            char out = 0;
            if (!backslash && in == '\\' && state != SingleQuoted) {
                backslash = true;
            } else {
                if (state == Initial) {
                    if (!isSpace(in)) {
                        if (in == ';' || in == '#')
                            break;
                        if (!backslash && in == '"')
                            state = Quoted;
                        else if (!backslash && in == '\'')
                            state = SingleQuoted;
                        else {
                            out = in;
                            state = Unquoted;
                        }
                    }
                } else if (state == Unquoted) {
                    if (!backslash && isSpace(in))
                        state = Done;
                    else
                        out = in;
                } else if (state == Quoted) {
                    if (!backslash && in == '"')
                        state = Done;
                    else
                        out = in;
                } else if (state == SingleQuoted) {
                    if (in == '\'')
                        state = Done;
                    else
                        out = in;
                }
                if (state == Done) {
                    words.push_back(parm);
                    parm.clear();
                    state = Initial;
                }
                if (backslash && out && !(out == '\\' || out == '"' || isSpace(out)))
                    return std::nullopt;
                backslash = false;
            }
            if (out) {
                if (parm.size() >= 256)
                    return std::nullopt;
                parm.push_back(out);
            }
            if (words.size() >= 16 || in == '\0')
                break;
        }
        if (state != Initial)
            return std::nullopt;
        return words;
    }

    std::optional<std::vector<Directive>> readAll()
    {
        std::vector<Directive> directives;
        std::string line;
        for (std::size_t number = 1; optionLine(line); ++number) {
            if (!m_fromMemory && line.size() == 256)
                return std::nullopt;
            if (!m_fromMemory && number == 1 && line.starts_with("\xEF\xBB\xBF"))
                line.erase(0, 3);
            std::optional<std::vector<std::string>> words = parseLine(line);
            if (!words)
                return std::nullopt;
            if (words->empty())
                continue;
            std::string& name = words->front();
            if (name.size() >= 3 && name.starts_with("--"))
                name.erase(0, 2);
            if (words->size() == 1 && !name.empty() && name.front() == '<' && name.back() == '>') {
                const std::string tag = name.substr(1, name.size() - 2);
                const std::string closeTag = "</" + tag + ">";
                std::string body;
                std::string piece;
                bool closed = false;
                while (!closed && blockPiece(piece)) {
                    std::size_t start = 0;
                    while (start < piece.size() && isSpace(piece[start]))
                        ++start;
                    if (piece.compare(start, closeTag.size(), closeTag) == 0)
                        closed = true;
                    else
                        body += piece;
                }
                if (!closed)
                    return std::nullopt;
                directives.push_back({{tag, body}, 0, true});
                continue;
            }
            directives.push_back({std::move(*words), 0, false});
        }
        return directives;
    }

    std::string_view m_text;
    bool m_fromMemory;
    std::size_t m_at = 0;
};

std::vector<Directive> withoutLines(std::vector<Directive> directives)
{
    for (Directive& directive : directives)
        directive.line = 0;
    return directives;
}

void checkKept(const std::vector<Directive>& kept)
{
    for (const Directive& directive : kept) {
        FUZZ_CHECK(!directive.words.empty());
        const std::string& name = directive.words.front();
        FUZZ_CHECK(allowedClientOption(name).has_value());
        FUZZ_CHECK(std::find(std::begin(kNeverKept), std::end(kNeverKept), name) == std::end(kNeverKept));
        if (directive.inlineBlock) {
            FUZZ_CHECK(directive.words.size() == 2);
            FUZZ_CHECK(name != "auth-user-pass");
            continue;
        }
        const std::string line = writeDirective(directive);
        FUZZ_CHECK(line.size() <= 255);
        if (name == "auth-user-pass")
            FUZZ_CHECK(directive.words.size() == 1);
        if (name == "setenv" && directive.words[1] == "opt")
            FUZZ_CHECK(directive.words.size() == 3 && directive.words[2] == "block-outside-dns");
        if (name == "setenv")
            FUZZ_CHECK(directive.words[1] != "LD_PRELOAD" && directive.words[1] != "PATH");
        if (name == "proto" || (name == "remote" && directive.words.size() == 4))
            FUZZ_CHECK(directive.words.back().find("server") == std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t separator = input.find(kFileSeparator);
    const std::string_view text = input.substr(0, separator);
    const bool filesReadable = separator != std::string_view::npos;
    const std::string fileContent = filesReadable ? std::string(input.substr(separator + kFileSeparator.size())) : std::string();

    const Parsed parsed = parse(text);
    // Where the reading finds no problem, the client reads the same options.
    if (parsed.problems.empty()) {
        const std::optional<std::vector<Directive>> client = ClientModel::read(text);
        FUZZ_CHECK(client.has_value());
        FUZZ_CHECK(*client == withoutLines(parsed.directives));
    }
    const Checked checked = check(parsed, [&](const std::string&) {
        return filesReadable ? ReadResult{true, fileContent, {}} : ReadResult{false, {}, "No such file."};
    });
    FUZZ_CHECK(checked.refusals.size() >= parsed.problems.size());
    for (const Refusal& refusal : checked.refusals) {
        FUZZ_CHECK(refusal.line >= 1);
        FUZZ_CHECK(!refusal.reason.empty());
        for (const Directive& directive : checked.kept)
            FUZZ_CHECK(directive.line != refusal.line || directive.words.front() != refusal.option || refusal.option.empty());
    }
    checkKept(checked.kept);

    // What the client is given reads back as the options kept...
    const std::string written = write(checked.kept);
    const Parsed reread = parse(written);
    FUZZ_CHECK(reread.problems.empty());
    FUZZ_CHECK(withoutLines(reread.directives) == withoutLines(checked.kept));
    const std::optional<std::vector<Directive>> client = ClientModel::read(written);
    FUZZ_CHECK(client.has_value());
    FUZZ_CHECK(*client == withoutLines(checked.kept));
    // The client reads a connection block's options from memory, with other buffers.
    for (const Directive& directive : checked.kept) {
        if (!directive.inlineBlock || directive.words.front() != "connection")
            continue;
        const Parsed inner = parse(directive.words[1]);
        FUZZ_CHECK(inner.problems.empty());
        const std::optional<std::vector<Directive>> clientInner = ClientModel::readConnection(directive.words[1]);
        FUZZ_CHECK(clientInner.has_value());
        FUZZ_CHECK(*clientInner == withoutLines(inner.directives));
    }
    // ...and passes again as it is, with no file left to read.
    bool fileAsked = false;
    const Checked again = check(reread, [&fileAsked](const std::string&) {
        fileAsked = true;
        return ReadResult{};
    });
    FUZZ_CHECK(!fileAsked);
    FUZZ_CHECK(again.refusals.empty());
    FUZZ_CHECK(withoutLines(again.kept) == withoutLines(checked.kept));
    FUZZ_CHECK(write(again.kept) == written);
    return 0;
}
