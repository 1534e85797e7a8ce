// Drives the root helper's DNS applier for tst_dns.sh, as the helper does:
//
//   dns_driver backend                      prints the applier chosen for this machine
//   dns_driver apply DEVICE ENV_FILE        applies what the client's environment (name=value
//                                           lines, as ">UPDOWN:ENV," tells them) names; then
//                                           each line read from stdin names another ENV_FILE
//                                           to apply instead; at the end of stdin, undoes;
//                                           meanwhile keeps it applied as the helper does,
//                                           telling each line that keeping it says; after the
//                                           first apply it keeps only the rights that the
//                                           helper keeps once connected
//   dns_driver apply-unchecked DEVICE [--server X|--search X|--route X|--default-route]...
//                                           the same with settings that no rule checked
//   dns_driver leftovers                    undoes what drivers that are gone left applied
//   dns_driver read ENV_FILE                only reads ENV_FILE and tells what it names
//
// Prints "DNS: <description>", "DNS not applied: <why>" or "Refused: <name=value>" lines,
// "undone" at the end. Exit status 0, or 3 after a refusal, 4 when not applied, 2 on misuse.
#include "clientconfig/DnsSettings.h"
#include "roothelper/Capabilities.h"
#include "roothelper/dns/DnsApplier.h"

#include <cerrno>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <net/if.h>
#include <poll.h>
#include <unistd.h>

using varnholt::clientconfig::DnsReading;
using varnholt::clientconfig::DnsSettings;
using varnholt::roothelper::DnsApplier;

namespace {

DnsReading readEnvironment(const std::string &path)
{
    std::ifstream file(path);
    std::vector<std::pair<std::string, std::string>> env;
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            env.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return varnholt::clientconfig::dnsFromEnvironment(env);
}

int applyAndReport(DnsApplier &applier, const std::string &device, const DnsReading &reading)
{
    if (!reading.refused.empty()) {
        applier.undo();
        for (const std::string &variable : reading.refused)
            std::cout << "Refused: " << variable << std::endl;
        return 3;
    }
    const std::string why = applier.apply(device, ::if_nametoindex(device.c_str()), reading.settings);
    if (!why.empty()) {
        std::cout << "DNS not applied: " << why << std::endl;
        return 4;
    }
    std::cout << "DNS: " << varnholt::clientconfig::describe(reading.settings) << std::endl;
    return 0;
}

int usage()
{
    std::cerr << "usage: dns_driver backend | apply DEVICE ENV_FILE | apply-unchecked DEVICE [OPTIONS] | leftovers | read ENV_FILE\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "backend") {
        std::cout << DnsApplier::forThisMachine()->name() << std::endl;
        return 0;
    }
    if (args.size() == 1 && args[0] == "leftovers") {
        DnsApplier::undoLeftovers();
        return 0;
    }
    if (args.size() == 2 && args[0] == "read") {
        const DnsReading reading = readEnvironment(args[1]);
        for (const std::string &variable : reading.refused)
            std::cout << "Refused: " << variable << std::endl;
        std::cout << "DNS: " << varnholt::clientconfig::describe(reading.settings) << std::endl;
        return reading.refused.empty() ? 0 : 3;
    }
    if (args.size() < 2 || (args[0] != "apply" && args[0] != "apply-unchecked"))
        return usage();
    const std::string device = args[1];
    DnsReading reading;
    if (args[0] == "apply") {
        if (args.size() != 3)
            return usage();
        reading = readEnvironment(args[2]);
    } else {
        DnsSettings &settings = reading.settings;
        for (std::size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--default-route")
                settings.defaultRoute = true;
            else if (i + 1 == args.size())
                return usage();
            else if (args[i] == "--server")
                settings.servers.push_back(args[++i]);
            else if (args[i] == "--search")
                settings.searchDomains.push_back(args[++i]);
            else if (args[i] == "--route")
                settings.routingDomains.push_back(args[++i]);
            else
                return usage();
        }
    }
    const auto applier = DnsApplier::forThisMachine();
    int status = applyAndReport(*applier, device, reading);
    if (const std::string why = varnholt::roothelper::Capabilities::keepOnlyKept(std::string_view(applier->name()) == "resolvconf");
        !why.empty()) {
        std::cout << why << std::endl;
        return 2;
    }
    std::string input;
    for (bool open = true; open;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {applier->watch(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents) {
            if (const std::string line = applier->keep(); !line.empty())
                std::cout << line << std::endl;
        }
        if (!fds[0].revents)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        open = got > 0 || (got < 0 && errno == EINTR);
        input.append(buffer, got > 0 ? std::size_t(got) : 0);
        for (std::size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1))
            status = applyAndReport(*applier, device, readEnvironment(input.substr(0, end)));
    }
    applier->undo();
    std::cout << "undone" << std::endl;
    return status;
}
