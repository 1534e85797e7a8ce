#pragma once

#include "clientconfig/ConfigParser.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace varnholt::clientconfig {

struct ReadResult
{
    bool ok = false;
    std::string content;
    std::string error;
};

// Reads a file that the configuration names, as written there; the caller resolves a relative
// path beside the configuration and reads with the user's rights.
using ReadFile = std::function<ReadResult(const std::string& pathAsWritten)>;

// An option that the configuration may not have: any refusal means nothing runs.
struct Refusal
{
    std::size_t line = 0;
    // As written in the file (outside text: show it as plain text); empty when the line cannot
    // be read far enough to tell.
    std::string option;
    // One short sentence.
    std::string reason;
};

// Something worth telling that does not stop the connection, such as a dropped DNS script line.
struct Note
{
    std::size_t line = 0;
    std::string text;
};

struct Checked
{
    // The allowed options, with every file they name read and put inline.
    std::vector<Directive> kept;
    std::vector<Refusal> refusals;
    std::vector<Note> notes;
};

// Keeps the options of a client's allow-list whose arguments pass its rules, and refuses
// everything else (and every Problem of the parse), naming the option and its line, in line
// order. With any refusal, `kept` is not a configuration to run.
Checked check(const Parsed& parsed, const ReadFile& readFile);

} // namespace varnholt::clientconfig
