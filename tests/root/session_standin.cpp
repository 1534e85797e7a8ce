// A stand-in for logind's records of sessions, preloaded into the polkitd that tst_polkit.sh
// starts. polkit asks libsystemd which session a process is in and whether that session is
// local and active; the test's namespace has no logind, so no process has a session there.
// The test names the users that have one in VARNHOLT_TEST_SESSIONS, as "UID:local|remote:
// active|online" words separated by blanks; a process is in its user's session, named "vt"
// and the user's number.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/types.h>

namespace {

struct Session
{
    bool exists = false;
    bool local = false;
    bool active = false;
};

Session sessionOf(uid_t uid)
{
    const char* sessions = std::getenv("VARNHOLT_TEST_SESSIONS");
    std::istringstream words(sessions ? sessions : "");
    std::string word;
    const std::string prefix = std::to_string(uid) + ":";
    while (words >> word) {
        if (word.rfind(prefix, 0) == 0)
            return {true, word.find(":local:") != std::string::npos, word.ends_with(":active")};
    }
    return {};
}

bool uidOfProcess(pid_t pid, uid_t& uid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Uid:", 0) == 0) {
            uid = static_cast<uid_t>(std::strtoul(line.c_str() + 4, nullptr, 10));
            return true;
        }
    }
    return false;
}

bool uidOfSession(const char* session, uid_t& uid)
{
    if (!session || std::strncmp(session, "vt", 2) != 0)
        return false;
    uid = static_cast<uid_t>(std::strtoul(session + 2, nullptr, 10));
    return sessionOf(uid).exists;
}

} // namespace

extern "C" {

int sd_pid_get_session(pid_t pid, char** session)
{
    uid_t uid = 0;
    if (!uidOfProcess(pid, uid) || !sessionOf(uid).exists)
        return -ENODATA;
    *session = strdup(("vt" + std::to_string(uid)).c_str());
    return 0;
}

int sd_session_get_uid(const char* session, uid_t* uid)
{
    return uidOfSession(session, *uid) ? 0 : -ENXIO;
}

int sd_session_get_seat(const char* session, char** seat)
{
    uid_t uid = 0;
    if (!uidOfSession(session, uid) || !sessionOf(uid).local)
        return -ENODATA;
    *seat = strdup("seat0");
    return 0;
}

int sd_session_is_active(const char* session)
{
    uid_t uid = 0;
    return uidOfSession(session, uid) && sessionOf(uid).active ? 1 : 0;
}

int sd_uid_get_state(uid_t uid, char** state)
{
    const Session session = sessionOf(uid);
    if (!session.exists)
        return -ENXIO;
    *state = strdup(session.active ? "active" : "online");
    return 0;
}

int sd_uid_get_display(uid_t, char**)
{
    return -ENODATA;
}

} // extern "C"
