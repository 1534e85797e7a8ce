#include "clientconfig/ConfigParser.h"

#include <algorithm>
#include <optional>

namespace varnholt::clientconfig {

namespace {

// The client reads an option line into a 256-byte buffer with fgets() and stops with an error
// when it fills it; a line of 255 bytes and its line feed already does.
constexpr std::size_t kMaxLineBytes = 254;
// Inside an inline block the client reads 255 bytes at a time, and each piece may close it.
constexpr std::size_t kBlockChunkBytes = 255;
// The client keeps the first 16 words of a line and drops the rest without a word.
constexpr std::size_t kMaxWords = 16;
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kControls = std::string_view("\0\x01\x02\x03\x04\x05\x06\x07\x08\x0a\x0b\x0c\x0d\x0e\x0f"
                                                        "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x7f", 32);

// isspace() in the C locale, as the client uses it; NUL ends a word too.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\0';
}

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// A control character other than a tab, or a carriage return other than the line's last byte.
std::optional<std::string> lineControlProblem(std::string_view content)
{
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\0')
            return "The line holds a NUL byte, where the client stops reading it.";
        if (c == '\t' || (c == '\r' && i + 1 == content.size()))
            continue;
        if (isControl(c))
            return "The line holds a control character.";
    }
    return std::nullopt;
}

struct Words
{
    std::vector<std::string> words;
    std::optional<std::string> error;
};

// The client's parse_line(): `line` is what fgets() gave, with its line feed if it had one.
Words splitWords(std::string_view line)
{
    enum class State { Initial, Quoted, Unquoted, SingleQuoted };
    Words result;
    State state = State::Initial;
    bool backslash = false;
    std::string word;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const char in = i < line.size() ? line[i] : '\0';
        char out = 0;
        if (!backslash && in == '\\' && state != State::SingleQuoted) {
            backslash = true;
            continue;
        }
        bool done = false;
        switch (state) {
        case State::Initial:
            if (!isSpace(in)) {
                if (in == ';' || in == '#')
                    return result;
                if (!backslash && in == '"') {
                    state = State::Quoted;
                } else if (!backslash && in == '\'') {
                    state = State::SingleQuoted;
                } else {
                    out = in;
                    state = State::Unquoted;
                }
            }
            break;
        case State::Unquoted:
            if (!backslash && isSpace(in))
                done = true;
            else
                out = in;
            break;
        case State::Quoted:
            if (!backslash && in == '"')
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
            result.words.push_back(std::move(word));
            word.clear();
            state = State::Initial;
        }
        if (backslash && out != 0 && !(out == '\\' || out == '"' || isSpace(out))) {
            result.error = "A backslash stands before a character that it does not escape.";
            return result;
        }
        backslash = false;
        if (out != 0)
            word.push_back(out);
    }
    if (state == State::Quoted || state == State::SingleQuoted)
        result.error = "A quotation is not closed on its line.";
    else if (state != State::Initial)
        result.error = "The line ends in an escape.";
    return result;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view skipLeadingSpace(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] != '\0' && isSpace(text[at]))
        ++at;
    return text.substr(at);
}

bool onlySpace(std::string_view text)
{
    for (const char c : text) {
        if (!isSpace(c) || c == '\0')
            return false;
    }
    return true;
}

enum class BlockLine { Body, Close, Problem };

struct BlockLineReading
{
    BlockLine kind = BlockLine::Body;
    std::string problem;
};

// One physical line inside a block (with its line feed, if it has one), read as the client
// reads it: in pieces of 255 bytes, each of which closes the block when it starts with the
// closing tag after blanks. Only a whole short line that is the tag and blanks closes it here.
BlockLineReading readBlockLine(std::string_view closeTag, std::string_view line)
{
    const std::string_view content = line.substr(0, line.size() - (line.ends_with('\n') ? 1 : 0));
    if (auto problem = lineControlProblem(content))
        return {BlockLine::Problem, *problem};
    for (std::size_t at = 0; at < line.size(); at += kBlockChunkBytes) {
        const std::string_view chunk = skipLeadingSpace(line.substr(at, kBlockChunkBytes));
        if (!startsWith(chunk, closeTag))
            continue;
        if (at == 0 && content.size() <= kMaxLineBytes && onlySpace(content.substr(content.find(closeTag) + closeTag.size())))
            return {BlockLine::Close, {}};
        return {BlockLine::Problem, "The line closes the block with more after the tag, or within a long line."};
    }
    return {BlockLine::Body, {}};
}

// The option's name as far as the start of a line that cannot be read whole shows it.
std::string optionShown(std::string_view line)
{
    // Shown to the user, who may read it on a terminal: no control character goes with it.
    line = line.substr(0, line.find_first_of(kControls));
    Words words = splitWords(line);
    while (!words.words.empty() || words.error) {
        if (!words.words.empty()) {
            std::string name = words.words.front();
            if (name.size() >= 3 && startsWith(name, "--"))
                name.erase(0, 2);
            return name;
        }
        // A broken quote or escape further on: read the line up to its last blank before it.
        const std::size_t blank = line.find_last_of(" \t", line.size() - 1);
        if (blank == std::string_view::npos || blank == 0)
            break;
        line = line.substr(0, blank);
        words = splitWords(line);
    }
    return {};
}

std::string closeTagOf(std::string_view tag)
{
    return "</" + std::string(tag) + ">";
}

} // namespace

std::optional<std::string> inlineBodyProblem(std::string_view tag, std::string_view body)
{
    const std::string closeTag = closeTagOf(tag);
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        const std::string_view line = end == std::string_view::npos ? body : body.substr(0, end + 1);
        const BlockLineReading reading = readBlockLine(closeTag, line);
        if (reading.kind == BlockLine::Close)
            return "A line of the block is its closing tag.";
        if (reading.kind == BlockLine::Problem)
            return reading.problem;
        body.remove_prefix(line.size());
    }
    return std::nullopt;
}

Parsed parse(std::string_view text)
{
    Parsed parsed;
    if (text.size() > kMaxConfigBytes) {
        parsed.problems.push_back({1, "The configuration is larger than 256 KiB.", {}});
        return parsed;
    }
    std::size_t lineNumber = 0;
    // A line with its line feed, if it has one; empty at the end.
    auto nextLine = [&text, &lineNumber]() -> std::string_view {
        const std::size_t end = text.find('\n');
        const std::string_view line = end == std::string_view::npos ? text : text.substr(0, end + 1);
        text.remove_prefix(line.size());
        ++lineNumber;
        return line;
    };
    const bool bom = startsWith(text, kBom);
    while (!text.empty()) {
        std::string_view line = nextLine();
        const std::size_t start = lineNumber;
        // The client counts the BOM in the first line's length, then skips it.
        const std::size_t length = line.size() - (line.ends_with('\n') ? 1 : 0);
        if (start == 1 && bom)
            line.remove_prefix(kBom.size());
        if (length > kMaxLineBytes) {
            parsed.problems.push_back({start, "The line is longer than 254 bytes, where the client would split it.", optionShown(line.substr(0, kMaxLineBytes))});
            continue;
        }
        const std::string_view content = line.substr(0, line.size() - (line.ends_with('\n') ? 1 : 0));
        if (auto problem = lineControlProblem(content)) {
            parsed.problems.push_back({start, *problem, optionShown(content.substr(0, content.find_first_of(kControls)))});
            continue;
        }
        Words words = splitWords(line);
        if (words.error) {
            parsed.problems.push_back({start, *words.error, optionShown(line)});
            continue;
        }
        if (words.words.empty())
            continue;
        if (words.words.size() > kMaxWords) {
            parsed.problems.push_back({start, "The line has more than 16 words, and the client drops the rest.", optionShown(line)});
            continue;
        }
        std::string& name = words.words.front();
        if (name.size() >= 3 && startsWith(name, "--"))
            name.erase(0, 2);
        const bool controlInWord = std::any_of(words.words.begin(), words.words.end(), [](const std::string& word) {
            return std::any_of(word.begin(), word.end(), isControl);
        });
        if (controlInWord) {
            parsed.problems.push_back({start, "A word holds a control character.", optionShown(name)});
            continue;
        }
        if (words.words.size() == 1 && name.size() >= 2 && name.front() == '<' && name.back() == '>') {
            const std::string tag = name.substr(1, name.size() - 2);
            const std::string closeTag = closeTagOf(tag);
            std::string body;
            bool closed = false;
            bool failed = false;
            while (!text.empty() && !closed && !failed) {
                const std::string_view bodyLine = nextLine();
                const BlockLineReading reading = readBlockLine(closeTag, bodyLine);
                if (reading.kind == BlockLine::Close) {
                    closed = true;
                } else if (reading.kind == BlockLine::Problem) {
                    parsed.problems.push_back({lineNumber, reading.problem, tag});
                    failed = true;
                } else {
                    body.append(bodyLine);
                }
            }
            if (failed)
                return parsed;
            if (!closed) {
                parsed.problems.push_back({start, "The block <" + tag + "> is not closed.", tag});
                return parsed;
            }
            parsed.directives.push_back({{tag, std::move(body)}, start, true});
            continue;
        }
        parsed.directives.push_back({std::move(words.words), start, false});
    }
    return parsed;
}

} // namespace varnholt::clientconfig
