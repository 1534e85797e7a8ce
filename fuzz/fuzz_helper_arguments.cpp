// Feeds the root helper's reading of its command line and of the caller that polkit names,
// and checks them against the one shape Varnholt uses: a Request exactly for Varnholt's
// arguments with an absolute configuration path of at most PATH_MAX - 1 bytes and no control
// character, and a channel that is Varnholt's socket /run/user/UID/varnholt/N-N.sock of the
// given user (N of 1 to 10 digits); the Request holds those two words. A refusal says why in
// a sentence without a control character. A caller only for a PKEXEC_UID of 1 to 10 digits
// that names an account, with that account's group among its groups.
//
// Input: a flags byte. With bit 0 set the rest is PKEXEC_UID up to its first NUL (or no
// PKEXEC_UID at all with bit 1). Otherwise 4 bytes of the user id, then words separated by
// the byte 0x1e: with bit 2 set, the configuration path and the channel, put into Varnholt's
// arguments; else all the arguments.

#include "FuzzSupport.h"

#include "roothelper/Arguments.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <pwd.h>

namespace {

using varnholt::roothelper::Request;
using varnholt::roothelper::User;

// The arguments Varnholt gives the client, with the configuration and the channel left open.
const std::vector<std::string> &varnholtArguments()
{
    static const std::vector<std::string> arguments{"--auth-retry",
                                                    "interact",
                                                    "--config",
                                                    "",
                                                    "--management",
                                                    "",
                                                    "unix",
                                                    "--management-client",
                                                    "--management-query-passwords",
                                                    "--management-hold",
                                                    "--setenv",
                                                    "IV_SSO",
                                                    "webauth,openurl,crtext"};
    return arguments;
}
constexpr std::size_t kConfiguration = 3;
constexpr std::size_t kChannel = 5;

bool hasControl(const std::string &text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool isVarnholtShape(const std::vector<std::string> &arguments, uid_t uid)
{
    const std::vector<std::string> &shape = varnholtArguments();
    if (arguments.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (i != kConfiguration && i != kChannel && arguments[i] != shape[i])
            return false;
    }
    const std::string &path = arguments[kConfiguration];
    if (path.empty() || path.front() != '/' || path.size() > PATH_MAX - 1 || hasControl(path))
        return false;
    static const std::regex channel(R"(/run/user/([0-9]+)/varnholt/[0-9]{1,10}-[0-9]{1,10}\.sock)");
    std::smatch match;
    return std::regex_match(arguments[kChannel], match, channel) && match[1] == std::to_string(uid);
}

std::vector<std::string> split(QByteArrayView bytes)
{
    std::vector<std::string> words(1);
    for (const char c : bytes) {
        if (c == '\x1e')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

void checkArguments(varnholt::fuzz::ByteReader &reader, bool shaped)
{
    uid_t uid = 0;
    for (int i = 0; i < 4; ++i)
        uid |= static_cast<uid_t>(reader.byte()) << (8 * i);
    std::vector<std::string> arguments = split(reader.rest());
    if (shaped) {
        std::vector<std::string> words = varnholtArguments();
        words[kConfiguration] = arguments[0];
        words[kChannel] = arguments.size() > 1 ? arguments[1] : std::string();
        arguments = words;
    }
    std::string error;
    const std::optional<Request> request = varnholt::roothelper::parseArguments(arguments, uid, error);
    FUZZ_CHECK(request.has_value() == isVarnholtShape(arguments, uid));
    if (request) {
        FUZZ_CHECK(request->configuration == arguments[kConfiguration]);
        FUZZ_CHECK(request->channel == arguments[kChannel]);
    } else {
        FUZZ_CHECK(!error.empty() && !hasControl(error));
    }
}

void checkCaller(const char *pkexecUid)
{
    std::string error;
    const std::optional<User> user = varnholt::roothelper::callerFromPolkit(pkexecUid, error);
    const std::string value = pkexecUid ? pkexecUid : "";
    const bool digits = !value.empty() && value.size() <= 10
        && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    // (uid_t)-1 is no user's id: it stands for "unchanged" in setresuid().
    const unsigned long long number = digits ? std::stoull(value) : 0;
    const bool id = digits && number < static_cast<uid_t>(-1);
    const passwd *account = id ? ::getpwuid(static_cast<uid_t>(number)) : nullptr;
    FUZZ_CHECK(user.has_value() == (account != nullptr));
    if (!user) {
        FUZZ_CHECK(!error.empty() && !hasControl(error));
        return;
    }
    FUZZ_CHECK(user->uid == number);
    FUZZ_CHECK(user->gid == account->pw_gid);
    FUZZ_CHECK(std::find(user->groups.begin(), user->groups.end(), user->gid) != user->groups.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    varnholt::fuzz::ByteReader reader(data, size);
    const uint8_t flags = reader.byte();
    if (flags & 1) {
        const QByteArrayView rest = reader.rest();
        const std::string value(rest.data(), static_cast<std::size_t>(rest.size()));
        checkCaller(flags & 2 ? nullptr : value.c_str());
        return 0;
    }
    checkArguments(reader, flags & 4);
    return 0;
}
