#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::clientconfig {

// One option as the client reads it.
struct Directive
{
    // words[0] is the option's name without a leading "--", spelt as written: the client
    // compares names case-sensitively, so "UP" is another (unknown) option, not "up".
    std::vector<std::string> words;
    // 1-based line of the file where the option starts.
    std::size_t line = 0;
    // <tag>...</tag>: words = {tag, body}, the body being the lines between, each with its
    // line end, as the client passes them on.
    bool inlineBlock = false;

    friend bool operator==(const Directive&, const Directive&) = default;
};

// Why a file cannot be read safely: the client could read it otherwise than we do.
struct Problem
{
    std::size_t line = 0;
    std::string text;
    // The option being read, as far as the line shows it; empty when it does not.
    std::string option;
};

struct Parsed
{
    std::vector<Directive> directives;
    std::vector<Problem> problems;
};

// The longest configuration read; a longer one is a Problem.
inline constexpr std::size_t kMaxConfigBytes = 256 * 1024;

// Reads a configuration as the openvpn 2.6 client reads it (quoting, backslash escapes,
// comments, a leading "--", a UTF-8 BOM at the very start, inline blocks). Wherever the
// client's reading could differ from this one (a line it would split, a NUL byte, a control
// character, a closing tag followed by more, an unclosed block or quote, more words than it
// takes), the file gets a Problem instead of a guess.
Parsed parse(std::string_view text);

// Why the client could not read `body` back as the inline block <tag> exactly (a NUL byte, a
// control character, a line that would close the block early); nullopt when it can.
std::optional<std::string> inlineBodyProblem(std::string_view tag, std::string_view body);

} // namespace varnholt::clientconfig
