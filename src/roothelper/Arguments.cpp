#include "roothelper/Arguments.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <grp.h>
#include <pwd.h>

namespace varnholt::roothelper {

namespace {

// Longest configuration path accepted, in bytes.
constexpr std::size_t kMaxPathBytes = 4095;

bool digitsOnly(const std::string& text, std::size_t maxDigits)
{
    return !text.empty() && text.size() <= maxDigits
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "N-N.sock", each N a process id or a counter.
bool socketName(const std::string& name)
{
    constexpr std::string_view suffix = ".sock";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string stem = name.substr(0, name.size() - suffix.size());
    const std::size_t dash = stem.find('-');
    return dash != std::string::npos && digitsOnly(stem.substr(0, dash), 10) && digitsOnly(stem.substr(dash + 1), 10);
}

} // namespace

std::optional<User> callerFromPolkit(const char* pkexecUid, std::string& error)
{
    const std::string value = pkexecUid ? pkexecUid : "";
    if (!digitsOnly(value, 10)) {
        error = "This program is started through pkexec, which tells it the calling user (PKEXEC_UID is not set to a user id).";
        return std::nullopt;
    }
    const unsigned long number = std::strtoul(value.c_str(), nullptr, 10);
    if (number >= static_cast<unsigned long>(static_cast<uid_t>(-1))) {
        error = "PKEXEC_UID is not a user id.";
        return std::nullopt;
    }
    User user;
    user.uid = static_cast<uid_t>(number);
    errno = 0;
    const passwd* account = ::getpwuid(user.uid);
    if (!account) {
        error = "No account has the user id " + value + ".";
        return std::nullopt;
    }
    user.gid = account->pw_gid;
    // The account's groups, so that files the user reads through a group stay readable.
    int count = 64;
    for (int attempt = 0; attempt < 2; ++attempt) {
        user.groups.resize(static_cast<std::size_t>(count));
        if (::getgrouplist(account->pw_name, account->pw_gid, user.groups.data(), &count) >= 0) {
            user.groups.resize(static_cast<std::size_t>(count));
            return user;
        }
    }
    error = "The groups of user id " + value + " could not be read.";
    return std::nullopt;
}

std::optional<Request> parseArguments(const std::vector<std::string>& arguments, uid_t user, std::string& error)
{
    // The free words are at these places; every other word is fixed.
    static const std::vector<std::string> shape{
        "--auth-retry", "interact", "--config", "", "--management", "", "unix", "--management-client",
        "--management-query-passwords", "--management-hold", "--setenv", "IV_SSO", "webauth,openurl,crtext"};
    constexpr std::size_t kPath = 3;
    constexpr std::size_t kSocket = 5;
    bool fits = arguments.size() == shape.size();
    for (std::size_t i = 0; fits && i < shape.size(); ++i)
        fits = i == kPath || i == kSocket || arguments[i] == shape[i];
    if (!fits) {
        error = "Unexpected arguments: this program takes exactly the arguments that Varnholt gives the client.";
        return std::nullopt;
    }
    Request request{arguments[kPath], arguments[kSocket]};
    if (request.configuration.empty() || request.configuration.front() != '/' || request.configuration.size() > kMaxPathBytes) {
        error = "The configuration must be named by an absolute path.";
        return std::nullopt;
    }
    // The path is told back in the helper's lines, which Varnholt reads one by one: a line
    // end in it could make a line of its own, such as a forged "DNS:" line.
    if (std::any_of(request.configuration.begin(), request.configuration.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        error = "The configuration's path holds a control character.";
        return std::nullopt;
    }
    const std::string folder = "/run/user/" + std::to_string(user) + "/varnholt/";
    if (request.channel.compare(0, folder.size(), folder) != 0 || !socketName(request.channel.substr(folder.size()))) {
        error = "The control channel must be Varnholt's socket in " + folder + ".";
        return std::nullopt;
    }
    return request;
}

} // namespace varnholt::roothelper
