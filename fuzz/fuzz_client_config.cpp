// Reads a fuzzed configuration as the root helper does (parse, check with the named files read,
// write) and checks that what the client would be given reads back as exactly the options
// kept, that they pass the check again unchanged, and that nothing refused or dangerous is
// among them.

#include "FuzzSupport.h"

#include "clientconfig/AllowList.h"
#include "clientconfig/ClientOptions.h"
#include "clientconfig/ConfigParser.h"
#include "clientconfig/ConfigWriter.h"

#include <algorithm>
#include <iterator>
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
