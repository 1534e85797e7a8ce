// varnholt-openvpn: runs the openvpn client as root for the user that pkexec names, on a
// configuration that the user may read, after checking it against the client options that
// cannot run code or touch files as root. Varnholt starts it with the arguments it gives the
// client; see README.md, "Real configurations".

#include "clientconfig/AllowList.h"
#include "clientconfig/ConfigParser.h"
#include "clientconfig/ConfigWriter.h"
#include "roothelper/AdminConfiguration.h"
#include "roothelper/Arguments.h"
#include "roothelper/AsUser.h"
#include "roothelper/Capabilities.h"
#include "roothelper/CleanStart.h"
#include "roothelper/HelperSlots.h"
#include "roothelper/Output.h"
#include "roothelper/Relay.h"
#include "roothelper/RunFolder.h"
#include "roothelper/TunnelDns.h"
#include "roothelper/TunnelRoutes.h"
#include "roothelper/system/Cgroup.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
// Debian 12's C library declares these without C linkage.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace varnholt;
using namespace varnholt::roothelper;

namespace {

constexpr char kClient[] = "/usr/sbin/openvpn";

// Most bytes of all files a configuration names, together.
constexpr std::size_t kMaxNamedBytes = 8 * 1024 * 1024;

// A line for the pane that may be empty: said when it is not.
void sayAny(const std::string& line)
{
    if (!line.empty())
        Output::say(line);
}

int refuse(const std::string& sentence)
{
    Output::say(sentence);
    return 1;
}

// The configuration as the client gets it: checked and written afresh, with every file it
// names read with the user's rights and put inline. Empty with the reasons told when it is
// refused.
std::optional<std::string> checkedConfiguration(const std::string& path, AsUser& asUser)
{
    const AsUser::Bytes text = asUser.read(path);
    if (!text.ok) {
        Output::say("Refused: the configuration " + path + " cannot be read with your rights: " + text.content + '.');
        return std::nullopt;
    }
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    std::size_t named = 0;
    const clientconfig::ReadFile readFile = [&](const std::string& written) -> clientconfig::ReadResult {
        // Relative names are found beside the configuration, as the client would find them
        // when started in its folder.
        const AsUser::Bytes bytes = asUser.read(!written.empty() && written.front() == '/' ? written : folder + written);
        named += bytes.content.size();
        if (named > kMaxNamedBytes)
            return {false, {}, "the files the configuration names are larger than " + std::to_string(kMaxNamedBytes) + " bytes together"};
        if (!bytes.ok)
            return {false, {}, "with your rights, " + bytes.content};
        return {true, bytes.content, {}};
    };
    const clientconfig::Checked checked = clientconfig::check(clientconfig::parse(text.content), readFile);
    for (const clientconfig::Note& note : checked.notes)
        Output::say("Note: line " + std::to_string(note.line) + ": " + note.text);
    for (const clientconfig::Refusal& refusal : checked.refusals)
        Output::say("Refused: line " + std::to_string(refusal.line) + ": " + refusal.option + ": " + refusal.reason);
    if (!checked.refusals.empty())
        return std::nullopt;
    return clientconfig::write(checked.kept);
}

// The client's end of the channel, in the helper's folder.
int listenAt(const std::string& path, std::string& error)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        error = "The helper's socket name " + path + " is too long.";
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0) {
        error = "The helper could not open its end of the channel: " + std::string(std::strerror(errno)) + ".";
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// Starts the client with a fixed environment, in a session of its own, so that no signal from
// the caller's terminal reaches it. It gets SIGTERM when the helper dies, so that it removes
// its routes and addresses on its way out; once it runs as nobody (the kernel then forgets
// that), its end of the channel closing with the helper stops it the same way. Its stdout
// and stderr are output, a pipe that the helper reads, never the caller's descriptors.
pid_t startClient(const std::vector<std::string>& arguments, const std::string& folder, int output)
{
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("openvpn"));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    char path[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
    char* environment[] = {path, nullptr};
    sigset_t none;
    sigemptyset(&none);
    for (const int number : {SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU})
        ::signal(number, SIG_DFL);
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent || null < 0 || ::dup2(null, STDIN_FILENO) != 0
        || ::dup2(output, STDOUT_FILENO) != STDOUT_FILENO || ::dup2(output, STDERR_FILENO) != STDERR_FILENO || ::setsid() < 0 || ::close_range(3, ~0U, 0) != 0 || ::chdir(folder.c_str()) != 0 || ::sigprocmask(SIG_SETMASK, &none, nullptr) != 0)
        ::_exit(127);
    ::execve(kClient, argv.data(), environment);
    ::_exit(127);
}

int run(int argc, char** argv)
{
    const std::string unclean = startClean();
    // The environment came from the user's side; nothing of it is kept but the caller's id.
    const char* pkexecUid = std::getenv("PKEXEC_UID");
    const std::string uidText = pkexecUid ? pkexecUid : "";
    ::clearenv();
    ::umask(077);
    if (::geteuid() != 0 || ::getuid() != 0)
        return refuse("This program runs as root, started through pkexec.");
    if (!unclean.empty())
        return refuse(unclean);
    std::string error;
    const std::optional<User> user = callerFromPolkit(pkexecUid ? uidText.c_str() : nullptr, error);
    if (!user)
        return refuse(error);
    const std::optional<Request> request = parseArguments(std::vector<std::string>(argv + 1, argv + argc), user->uid, error);
    if (!request)
        return refuse(error);
    // First of all, so that no refusal can wait on the caller's stdout; its writer stays in
    // the caller's cgroups, where it counts against her.
    if (!Output::start(user->uid, user->gid, error))
        return refuse(error);
    // Out of the caller's reach before anything changes, and counted before any work.
    if (const std::string why = leaveCallersCgroups(); !why.empty())
        return refuse(why);
    const std::unique_ptr<HelperSlots> slots = HelperSlots::take(user->uid, error);
    if (!slots)
        return refuse(error);

    // SIGCHLD and the stopping signals come through a descriptor, so that none is lost
    // between starting the client and waiting for it.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int number : {SIGCHLD, SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        sigaddset(&signals, number);
    ::sigprocmask(SIG_BLOCK, &signals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    const int signalFd = ::signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signalFd < 0)
        return refuse("The helper could not watch for signals.");

    TunnelDns::undoLeftovers();
    for (const std::string& line : TunnelRoutes::putBackLeftovers())
        sayAny(line);
    RunFolder::removeLeftovers();

    std::unique_ptr<AsUser> asUser = AsUser::start(*user, error);
    if (!asUser)
        return refuse(error);
    const bool admin = isAdminConfiguration(request->configuration);
    std::optional<std::string> configuration;
    if (!admin) {
        configuration = checkedConfiguration(request->configuration, *asUser);
        if (!configuration)
            return 1;
    }
    std::unique_ptr<RunFolder> folder = RunFolder::make(error);
    if (!folder)
        return refuse(error);
    if (configuration && !folder->write("client.conf", *configuration, error))
        return refuse(error);
    const int listener = listenAt(folder->file("channel.sock"), error);
    if (listener < 0)
        return refuse(error);
    // Connected by the child with the user's rights and handed over (SCM_RIGHTS), rather
    // than with setfsuid around connect(): the path's permissions would then be the user's,
    // but the peer would still see uid 0 (SO_PEERCRED), so a link that the user put in place
    // of the socket could reach a service that trusts root, such as the system bus.
    const int varnholt = asUser->connect(request->channel, error);
    if (varnholt < 0) {
        ::close(listener);
        return refuse("Could not reach Varnholt's control channel " + request->channel + ": " + error + ".");
    }
    ::fcntl(varnholt, F_SETFL, ::fcntl(varnholt, F_GETFL) | O_NONBLOCK);

    // The channel's options come after the configuration, so they win over it. A checked
    // configuration runs no scripts; the administrator's runs as it was written.
    std::vector<std::string> arguments{"--auth-retry", "interact", "--config",
                                       admin ? request->configuration : folder->file("client.conf"),
                                       "--management", folder->file("channel.sock"), "unix", "--management-client",
                                       "--management-query-passwords", "--management-hold",
                                       "--setenv", "IV_SSO", "webauth,openurl,crtext"};
    // Once the tunnel is up, a checked configuration's client runs as nobody. openvpn keeps
    // CAP_NET_ADMIN alone (it is built with libcap-ng and netlink), which restarts need to
    // set addresses and routes again and its end needs to remove them; the device stays open
    // across restarts, and the keys it holds are not read again.
    if (!admin) {
        arguments.insert(arguments.end(), {"--management-up-down", "--script-security", "1", "--user", "nobody", "--group",
                                           "nogroup", "--persist-tun", "--persist-key"});
        // A tun device, which the helper tells as its client's by the descriptor it holds,
        // before it applies DNS to it; a kernel-offloaded device has none.
        arguments.push_back("--disable-dco");
        // A server could push a longer wait after SIGTERM than the helper grants before its
        // SIGKILL, which takes nothing away. Before the configuration, since the first filter
        // that matches wins.
        arguments.insert(arguments.begin(), {"--pull-filter", "ignore", "explicit-exit-notify"});
    }
    // Watched before the client starts, so that none of its route changes goes unseen.
    TunnelRoutes routes;
    sayAny(routes.watch());
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0 || ::fcntl(output[0], F_SETFL, O_NONBLOCK) != 0) {
        ::close(listener);
        ::close(varnholt);
        return refuse("The helper could not make a pipe for the client's output: " + std::string(std::strerror(errno)) + ".");
    }
    const pid_t client = startClient(arguments, admin ? kAdminFolder : folder->path(), output[1]);
    ::close(output[1]);
    // The client is watched and signalled through a descriptor of its own, which never stands
    // for another process once it is reaped. Not reaped yet, the process id is still its own.
    const int clientFd = client < 0 ? -1 : ::pidfd_open(client, 0);
    if (clientFd < 0) {
        const std::string why = std::strerror(errno);
        if (client >= 0)
            ::kill(client, SIGKILL);
        ::close(listener);
        ::close(varnholt);
        ::close(output[0]);
        return refuse("Could not start the client: " + why + ".");
    }
    sayAny(routes.keep(client));
    TunnelDns dns(client);
    // Varnholt checks who connected to its channel by the process; the reader that connected
    // stays until Varnholt's first words show that it took the connection.
    Relay relay({signalFd, listener, varnholt, client, clientFd, output[0]}, dns, routes, [&asUser] { asUser->finish(); },
                [] { return Capabilities::keepOnlyKept(TunnelDns::throughResolvconf()); });
    return relay.run();
}

} // namespace

int main(int argc, char** argv)
{
    const int status = run(argc, argv);
    Output::finish();
    return status;
}
