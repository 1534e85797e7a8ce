// Feeds the root helper's relay what Varnholt's side of the control channel may send, and
// checks every line it passes on against a model of how the client reads a command: the
// client (openvpn's management interface) drops control characters other than the line feed
// and DEL, splits the command into words as it splits a configuration line (quotes,
// backslashes, at most 255 bytes a word), and runs the first word. A line passed on must be
// one command of Varnholt's, without a control character before its line end, at most 700
// bytes, and for `signal`, `hold` and `remote` only what Varnholt sends; a command as
// Varnholt writes it must pass.
//
// Input: a flags byte. With bit 0 set the rest is Varnholt's stream, cut into lines after
// each line feed as the relay cuts it. Otherwise the rest builds one command as
// ManagementSession and SignIn write it: a form byte, then the values of its words (control
// characters left out, quoted by the channel's rules) up to the longest command passed on.

#include "FuzzSupport.h"

#include "roothelper/Relay.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using varnholt::roothelper::channelCommandAllowed;

// Longest command the relay passes on: the client reads 256 bytes at a time into a command
// buffer of 1024 and starts over where that overflows; 68 bytes are kept for the rest.
constexpr std::size_t kMaxCommand = 700;

bool isControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// What the client keeps of a line before it splits it at its line feed.
std::string clientKeeps(const std::string &line)
{
    std::string kept;
    for (const char c : line) {
        if (!isControl(c))
            kept += c;
    }
    return kept;
}

bool clientSpace(char c)
{
    return c == '\0' || c == ' ' || (c >= '\t' && c <= '\r');
}

// The words of a command as the client's parse_line() reads them; none when it refuses the
// line (a stray backslash, an open quote, a word over 255 bytes) or the line is a comment.
std::vector<std::string> clientWords(const std::string &command)
{
    enum class State { Between, Plain, Quoted, SingleQuoted };
    std::vector<std::string> words;
    std::string word;
    State state = State::Between;
    bool escaped = false;
    // The C string the client works on ends at the terminating NUL, which counts as a blank.
    const std::string text = command + '\0';
    for (const char in : text) {
        char out = 0;
        bool done = false;
        if (!escaped && in == '\\' && state != State::SingleQuoted) {
            escaped = true;
            continue;
        }
        switch (state) {
        case State::Between:
            if (!clientSpace(in)) {
                // A comment, escaped or not, ends the words.
                if (in == ';' || in == '#')
                    return words;
                if (!escaped && in == '"')
                    state = State::Quoted;
                else if (!escaped && in == '\'')
                    state = State::SingleQuoted;
                else {
                    out = in;
                    state = State::Plain;
                }
            }
            break;
        case State::Plain:
            if (!escaped && clientSpace(in))
                done = true;
            else
                out = in;
            break;
        case State::Quoted:
            if (!escaped && in == '"')
                done = true;
            else
                out = in;
            break;
        case State::SingleQuoted:
            if (in == '\'')
                done = true;
            else
                out = in;
            break;
        }
        if (done) {
            words.push_back(word);
            word.clear();
            state = State::Between;
        }
        if (escaped && out && out != '\\' && out != '"' && !clientSpace(out))
            return {};
        escaped = false;
        if (out) {
            if (word.size() >= 256)
                return {};
            word += out;
        }
        if (words.size() >= 16)
            return words;
    }
    if (state != State::Between)
        return {};
    return words;
}

const std::set<std::string> &commandNames()
{
    static const std::set<std::string> names{"auth-retry", "bytecount", "cr-response", "hold", "needok", "needstr",
                                             "password", "remote", "signal", "state", "username"};
    return names;
}

void checkPassedOn(const std::string &line)
{
    const std::string kept = clientKeeps(line);
    // The control characters that the client drops are the line's end alone.
    FUZZ_CHECK(line.compare(0, kept.size(), kept) == 0);
    FUZZ_CHECK(std::all_of(line.begin() + static_cast<std::ptrdiff_t>(kept.size()), line.end(),
                           [](char c) { return c == '\r' || c == '\n'; }));
    FUZZ_CHECK(kept.size() <= kMaxCommand);
    // It is written as Varnholt writes its commands: the command's name, then a blank.
    const std::string name = kept.substr(0, kept.find(' '));
    FUZZ_CHECK(commandNames().count(name) == 1);
    const std::vector<std::string> words = clientWords(kept);
    if (words.empty())
        return; // the client runs nothing
    FUZZ_CHECK(words.front() == name);
    const auto only = [&words](std::initializer_list<const char *> arguments) {
        return words.size() == 2 && std::any_of(arguments.begin(), arguments.end(), [&](const char *a) { return words[1] == a; });
    };
    if (name == "signal")
        FUZZ_CHECK(only({"SIGTERM", "SIGUSR1", "SIGUSR2"}));
    if (name == "hold")
        FUZZ_CHECK(only({"release", "off"}));
    if (name == "remote")
        FUZZ_CHECK(only({"ACCEPT"}));
}

void check(const std::string &line)
{
    if (channelCommandAllowed(line))
        checkPassedOn(line);
}

// A value as SignIn quotes it, of at most room bytes quoted.
std::string quoted(varnholt::fuzz::ByteReader &reader, std::size_t room)
{
    const uint8_t size = reader.byte();
    std::string text = "\"";
    for (const char c : reader.take(size)) {
        const std::size_t needs = (c == '\\' || c == '"') ? 2 : 1;
        if (isControl(c) || text.size() + needs + 1 > room)
            continue;
        if (needs == 2)
            text += '\\';
        text += c;
    }
    return text + '"';
}

std::string varnholtCommand(varnholt::fuzz::ByteReader &reader)
{
    const uint8_t form = reader.byte();
    const uint8_t choice = reader.byte();
    switch (form % 11) {
    case 0:
        return "state on";
    case 1:
        return choice % 2 ? "bytecount 1" : "bytecount 0";
    case 2:
        return choice % 2 ? "hold off" : "hold release";
    case 3:
        return "remote ACCEPT";
    case 4:
        return "auth-retry interact";
    case 5:
        return choice % 2 ? "signal SIGTERM" : "signal SIGUSR1";
    case 6:
    case 7:
    case 8: {
        const char *name = form % 11 == 6 ? "username" : form % 11 == 7 ? "password" : "needstr";
        std::string line = std::string(name) + ' ';
        line += quoted(reader, 64);
        line += ' ';
        return line + quoted(reader, kMaxCommand - line.size());
    }
    case 9:
        return "needok " + quoted(reader, 64) + (choice % 2 ? " ok" : " cancel");
    default: {
        static constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string line = "cr-response ";
        for (const char c : reader.rest()) {
            if (line.size() == kMaxCommand)
                break;
            line += kBase64[static_cast<unsigned char>(c) % 64];
        }
        return line;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    varnholt::fuzz::ByteReader reader(data, size);
    const uint8_t flags = reader.byte();
    if (flags & 1) {
        const QByteArrayView rest = reader.rest();
        const std::string stream(rest.data(), static_cast<std::size_t>(rest.size()));
        std::size_t start = 0;
        for (std::size_t end = 0; (end = stream.find('\n', start)) != std::string::npos; start = end + 1)
            check(stream.substr(start, end + 1 - start));
        return 0;
    }
    const std::string command = varnholtCommand(reader) + '\n';
    FUZZ_CHECK(channelCommandAllowed(command));
    checkPassedOn(command);
    return 0;
}
