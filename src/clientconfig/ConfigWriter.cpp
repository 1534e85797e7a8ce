#include "clientconfig/ConfigWriter.h"

namespace varnholt::clientconfig {

namespace {

// Characters that the client reads the same inside and outside quotes and that end no word.
bool isPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || std::string_view("-_./:,@=+%").find(c) != std::string_view::npos;
}

// A word as the client reads it back: bare when it is plain, else in double quotes with '\'
// and '"' escaped. (The words hold no control characters: the reader refuses them.)
std::string quoted(const std::string& word)
{
    bool plain = !word.empty();
    for (const char c : word)
        plain = plain && isPlain(c);
    if (plain)
        return word;
    std::string out = "\"";
    for (const char c : word) {
        if (c == '\\' || c == '"')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

} // namespace

std::string writeDirective(const Directive& directive)
{
    if (directive.inlineBlock && directive.words.size() == 2) {
        const std::string& tag = directive.words[0];
        std::string out = "<" + tag + ">\n" + directive.words[1];
        if (!directive.words[1].empty() && !directive.words[1].ends_with('\n'))
            out.push_back('\n');
        return out + "</" + tag + ">\n";
    }
    std::string out;
    for (const std::string& word : directive.words) {
        if (!out.empty())
            out.push_back(' ');
        out += quoted(word);
    }
    return out + "\n";
}

std::string write(const std::vector<Directive>& kept)
{
    std::string out;
    for (const Directive& directive : kept)
        out += writeDirective(directive);
    return out;
}

} // namespace varnholt::clientconfig
