#pragma once

#include "roothelper/Arguments.h"

#include <memory>
#include <string>

#include <sys/types.h>

namespace varnholt::roothelper {

// A child process with the user's rights alone (its uids, gids and groups), which opens
// files and sockets for the helper, so that nothing the user names is reached with root's
// rights: a link the user plants leads only where the user could go anyway. It talks to
// the helper over a socket pair: a request (an operation and a path), an answer (a status,
// then the bytes or a sentence), and for a socket its descriptor passed with SCM_RIGHTS.
class AsUser
{
public:
    // Longest file read, in bytes.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    struct Bytes
    {
        bool ok = false;
        std::string content; // the file, or why it could not be read
    };

    static std::unique_ptr<AsUser> start(const User& user, std::string& error);
    ~AsUser();
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;

    // A regular file's bytes, read with the user's rights.
    Bytes read(const std::string& path);
    // A stream socket connected to path with the user's rights (so the peer sees the user,
    // never root); -1 with a sentence in error.
    int connect(const std::string& path, std::string& error);
    // Ends the child and reaps it; idempotent.
    void finish();

private:
    AsUser(pid_t pid, int socket);
    bool ask(char operation, const std::string& path, bool& ok, std::string& answer, int* descriptor);

    pid_t m_pid = -1;
    int m_socket = -1;
    long long m_allAnswersBy = 0; // monotonic ms: past it, no answer is waited for
};

} // namespace varnholt::roothelper
