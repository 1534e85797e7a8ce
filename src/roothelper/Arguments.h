#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace varnholt::roothelper {

// The user who asked for the connection, as polkit told it: PKEXEC_UID, never an argument.
struct User
{
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;
};

// The user named by PKEXEC_UID, with the groups of its account; nullopt with a sentence in
// error when the value is not a plain number or no account has that id.
std::optional<User> callerFromPolkit(const char* pkexecUid, std::string& error);

// What Varnholt asked for.
struct Request
{
    std::string configuration;
    std::string channel;
};

// The one argument shape Varnholt uses (its channel's arguments around the configuration):
//   --auth-retry interact --config PATH --management SOCK unix --management-client
//   --management-query-passwords --management-hold --setenv IV_SSO webauth,openurl,crtext
// PATH must be absolute; SOCK must be Varnholt's socket in the user's runtime folder,
// /run/user/UID/varnholt/N-N.sock. Anything else is refused with a sentence in error.
std::optional<Request> parseArguments(const std::vector<std::string>& arguments, uid_t user, std::string& error);

} // namespace varnholt::roothelper
