/*
 * Decides by name whether a client option may stand in a user's configuration, and supplies the
 * sentence shown when it may not. Two constant tables hold the policy: one describes the allowed
 * options with their argument limits and rule, the other gives particular refused names a reason.
 * A name is meant to go first to allowedClientOption(), and to refusalReason() only when that
 * finds nothing. The first table alone decides, so an option missing from both is still refused,
 * with a general reason. Nothing here changes at run time, and the argument checks themselves are
 * left to the caller.
 */
#include "clientconfig/ClientOptions.h"

#include <array>

namespace varnholt::clientconfig {

namespace {

using enum ArgumentRule;

// The options of openvpn 2.6 that a client needs and that neither run a program, load code,
// nor read or write a file as root; argument counts as the client takes them. Options that
// name a file are read by the helper with the user's rights and passed inline.
constexpr std::array kOptions = {
    // name, arguments min, max, rule, in <connection>, inline
    ClientOption{"allow-compression", 1, 1, Own},
    ClientOption{"allow-pull-fqdn", 0, 0, Plain},
    ClientOption{"auth", 1, 1, Plain},
    ClientOption{"auth-nocache", 0, 0, Plain},
    ClientOption{"auth-retry", 1, 1, Own},
    ClientOption{"auth-user-pass", 0, 1, Own},
    ClientOption{"block-ipv6", 0, 0, Plain},
    ClientOption{"block-outside-dns", 0, 0, Own},
    ClientOption{"ca", 1, 1, File, false, true},
    ClientOption{"cert", 1, 1, File, false, true},
    ClientOption{"cipher", 1, 1, Plain},
    ClientOption{"client", 0, 0, Plain},
    ClientOption{"comp-lzo", 0, 1, Own},
    ClientOption{"compress", 0, 1, Own},
    ClientOption{"connect-retry", 1, 2, Plain, true},
    ClientOption{"connect-retry-max", 1, 1, Plain, true},
    ClientOption{"connect-timeout", 1, 1, Plain, true},
    ClientOption{"connection", 0, 0, Own, false, true},
    ClientOption{"crl-verify", 1, 1, File, false, true},
    ClientOption{"data-ciphers", 1, 1, Plain},
    ClientOption{"data-ciphers-fallback", 1, 1, Plain},
    ClientOption{"dev", 1, 1, Own},
    ClientOption{"dev-type", 1, 1, Own},
    ClientOption{"dh", 1, 1, File, false, true},
    ClientOption{"dhcp-option", 1, 2, Plain},
    ClientOption{"disable-occ", 0, 0, Plain},
    ClientOption{"dns", 1, 15, Plain},
    ClientOption{"down", 1, 1, Own},
    ClientOption{"down-pre", 0, 0, Own},
    ClientOption{"ecdh-curve", 1, 1, Plain},
    ClientOption{"explicit-exit-notify", 0, 1, Own, true},
    ClientOption{"extra-certs", 1, 1, File, false, true},
    ClientOption{"fast-io", 0, 0, Plain},
    ClientOption{"float", 0, 0, Plain, true},
    ClientOption{"fragment", 1, 2, Plain, true},
    ClientOption{"group", 1, 1, Own},
    ClientOption{"hand-window", 1, 1, Plain},
    ClientOption{"http-proxy", 2, 4, Own, true},
    ClientOption{"http-proxy-option", 1, 3, Plain, true},
    ClientOption{"http-proxy-retry", 0, 0, Plain, true},
    ClientOption{"http-proxy-timeout", 1, 1, Plain, true},
    ClientOption{"http-proxy-user-pass", 1, 1, File, false, true},
    ClientOption{"ifconfig", 2, 2, Plain},
    ClientOption{"ifconfig-ipv6", 2, 2, Plain},
    ClientOption{"ifconfig-nowarn", 0, 0, Plain},
    ClientOption{"ignore-unknown-option", 1, 15, Own},
    ClientOption{"inactive", 1, 2, Plain},
    ClientOption{"keepalive", 2, 2, Plain},
    ClientOption{"key", 1, 1, File, false, true},
    ClientOption{"key-direction", 1, 1, Own, true},
    ClientOption{"link-mtu", 1, 1, Plain, true},
    ClientOption{"max-packet-size", 1, 1, Plain, true},
    ClientOption{"max-routes", 1, 1, Plain},
    ClientOption{"mssfix", 0, 2, Plain, true},
    ClientOption{"mtu-disc", 1, 1, Plain, true},
    ClientOption{"mute", 1, 1, Plain},
    ClientOption{"mute-replay-warnings", 0, 0, Plain},
    ClientOption{"ncp-ciphers", 1, 1, Plain},
    ClientOption{"nobind", 0, 0, Plain, true},
    ClientOption{"ns-cert-type", 1, 1, Plain},
    ClientOption{"peer-fingerprint", 1, 1, Plain, false, true},
    ClientOption{"persist-key", 0, 0, Plain},
    ClientOption{"persist-local-ip", 0, 0, Plain},
    ClientOption{"persist-remote-ip", 0, 0, Plain},
    ClientOption{"persist-tun", 0, 0, Plain},
    ClientOption{"ping", 1, 1, Plain},
    ClientOption{"ping-exit", 1, 1, Plain},
    ClientOption{"ping-restart", 1, 1, Plain},
    ClientOption{"ping-timer-rem", 0, 0, Plain},
    ClientOption{"pkcs12", 1, 1, File, false, true},
    ClientOption{"port", 1, 1, Own, true},
    ClientOption{"proto", 1, 1, Own, true},
    ClientOption{"pull", 0, 0, Plain},
    ClientOption{"pull-filter", 2, 2, Plain},
    ClientOption{"push-peer-info", 0, 0, Plain},
    ClientOption{"rcvbuf", 1, 1, Plain},
    ClientOption{"redirect-gateway", 0, 6, Plain},
    ClientOption{"redirect-private", 0, 6, Plain},
    ClientOption{"register-dns", 0, 0, Own},
    ClientOption{"remote", 1, 3, Own, true},
    ClientOption{"remote-cert-eku", 1, 1, Plain},
    ClientOption{"remote-cert-ku", 1, 15, Plain},
    ClientOption{"remote-cert-tls", 1, 1, Plain},
    ClientOption{"remote-random", 0, 0, Plain},
    ClientOption{"remote-random-hostname", 0, 0, Plain},
    ClientOption{"reneg-bytes", 1, 1, Plain},
    ClientOption{"reneg-pkts", 1, 1, Plain},
    ClientOption{"reneg-sec", 1, 2, Plain},
    ClientOption{"replay-window", 1, 2, Plain},
    ClientOption{"resolv-retry", 1, 1, Plain},
    ClientOption{"route", 1, 4, Plain},
    ClientOption{"route-delay", 0, 2, Plain},
    ClientOption{"route-gateway", 1, 1, Plain},
    ClientOption{"route-ipv6", 1, 3, Plain},
    ClientOption{"route-ipv6-gateway", 1, 1, Plain},
    ClientOption{"route-metric", 1, 1, Plain},
    ClientOption{"route-nopull", 0, 0, Plain},
    ClientOption{"rport", 1, 1, Plain, true},
    ClientOption{"script-security", 1, 1, Own},
    ClientOption{"secret", 1, 2, File, false, true},
    ClientOption{"server-poll-timeout", 1, 1, Plain, true},
    ClientOption{"setenv", 2, 3, Own},
    ClientOption{"sndbuf", 1, 1, Plain},
    ClientOption{"socket-flags", 1, 1, Plain},
    ClientOption{"socks-proxy", 1, 2, Plain, true},
    ClientOption{"static-challenge", 2, 3, Plain},
    ClientOption{"suppress-timestamps", 0, 0, Plain},
    ClientOption{"tls-auth", 1, 2, File, true, true},
    ClientOption{"tls-cert-profile", 1, 1, Plain},
    ClientOption{"tls-cipher", 1, 1, Plain},
    ClientOption{"tls-ciphersuites", 1, 1, Plain},
    ClientOption{"tls-client", 0, 0, Plain},
    ClientOption{"tls-crypt", 1, 1, File, true, true},
    ClientOption{"tls-crypt-v2", 1, 1, File, true, true},
    ClientOption{"tls-exit", 0, 0, Plain},
    ClientOption{"tls-groups", 1, 1, Plain},
    ClientOption{"tls-timeout", 1, 1, Plain},
    ClientOption{"tls-version-max", 1, 1, Plain},
    ClientOption{"tls-version-min", 1, 2, Plain},
    ClientOption{"topology", 1, 1, Plain},
    ClientOption{"tran-window", 1, 1, Plain},
    ClientOption{"tun-ipv6", 0, 0, Plain},
    ClientOption{"tun-mtu", 1, 2, Plain, true},
    ClientOption{"tun-mtu-extra", 1, 1, Plain, true},
    ClientOption{"txqueuelen", 1, 1, Plain},
    ClientOption{"up", 1, 1, Own},
    ClientOption{"up-restart", 0, 0, Own},
    ClientOption{"user", 1, 1, Own},
    ClientOption{"verb", 1, 1, Plain},
    ClientOption{"verify-hash", 1, 2, Plain, false, true},
    ClientOption{"verify-x509-name", 1, 2, Plain},
};

// Compares each name with the one before it, using the same byte order as the lookup. In that
// order '-' comes before letters, so "connect-timeout" stands before "connection", and a name
// stands before its own extensions, as "tls-crypt" before "tls-crypt-v2".
constexpr bool sortedByName()
{
    // Starts at 1 because each step looks back at i - 1, which would wrap around for i = 0.
    for (std::size_t i = 1; i < kOptions.size(); ++i) {
        // The test is strict, so a name entered twice fails too; otherwise the lookup would reach
        // only the first of the two entries and the other's limits would be ignored.
        if (!(kOptions[i - 1].name < kOptions[i].name))
            return false;
    }
    return true;
}
// Evaluated while compiling, so an entry added out of order stops the build. Without this, the
// search could pass over a misplaced name and an allowed option would be reported as refused.
static_assert(sortedByName(), "the options are looked up by binary search");

// Pairs a refused name with its reason. Both views point at string literals, which live as long as
// the program, so a reason can be handed out without a copy.
struct Refused
{
    // Compared whole and case-sensitively, and written without the leading "--", which the parser
    // has already removed.
    std::string_view name;
    std::string_view reason;
};

constexpr std::string_view kRunsPrograms = "It would run a program as root.";
// Also given for names that begin with "pkcs11-", which have no entries of their own in the table.
constexpr std::string_view kLoadsCode = "It would load code into the client as root.";
// Allowed options that name a file, such as "ca", avoid this by having the file read with the
// user's rights and put inline.
constexpr std::string_view kTouchesFiles = "It would read or write a file as root.";
constexpr std::string_view kListens = "It would have the client listen on an address or port of its choosing as root.";

// Options worth a reason of their own; every other name off the list gets the general one.
constexpr std::array kRefused = {
    Refused{"auth-user-pass-verify", kRunsPrograms},
    Refused{"bind", kListens},
    Refused{"cd", kTouchesFiles},
    Refused{"chroot", kTouchesFiles},
    Refused{"client-connect", kRunsPrograms},
    Refused{"client-disconnect", kRunsPrograms},
    Refused{"config", kTouchesFiles},
    Refused{"daemon", "The helper keeps the client in the foreground."},
    Refused{"dev-node", kTouchesFiles},
    Refused{"engine", kLoadsCode},
    Refused{"genkey", kTouchesFiles},
    Refused{"ifconfig-pool-persist", kTouchesFiles},
    Refused{"iproute", kRunsPrograms},
    Refused{"ipchange", kRunsPrograms},
    Refused{"learn-address", kRunsPrograms},
    Refused{"local", kListens},
    Refused{"log", kTouchesFiles},
    Refused{"log-append", kTouchesFiles},
    Refused{"lport", kListens},
    Refused{"plugin", kLoadsCode},
    Refused{"providers", kLoadsCode},
    Refused{"replay-persist", kTouchesFiles},
    Refused{"route-pre-down", kRunsPrograms},
    Refused{"route-up", kRunsPrograms},
    Refused{"status", kTouchesFiles},
    Refused{"syslog", "The helper keeps the client's messages for the window."},
    Refused{"tls-export-cert", kTouchesFiles},
    Refused{"tls-verify", kRunsPrograms},
    Refused{"tmp-dir", kTouchesFiles},
    Refused{"writepid", kTouchesFiles},
};

} // namespace

// Finds the first entry whose name is not less than the one asked for, then checks that it is
// equal. The match is case-sensitive and expects no leading "--": "UP" and "--ca" both give
// nullopt, as does an empty name. The entry is returned by value, and its name still points at the
// table's literal, not at the caller's text.
std::optional<ClientOption> allowedClientOption(std::string_view name)
{
    // The range still to search is [low, high): entries before low are less than the name, and
    // entries from high on are not.
    std::size_t low = 0;
    std::size_t high = kOptions.size();
    while (low < high) {
        // Rounds down, so middle stays below high and either branch shrinks the range: with low =
        // 6 and high = 7, middle is 6, and the next step ends with low = 7 or high = 6.
        const std::size_t middle = (low + high) / 2;
        // An equal entry takes the other branch and becomes the new high, so the search closes in
        // on it rather than stepping past it.
        if (kOptions[middle].name < name)
            low = middle + 1;
        else
            high = middle;
    }
    // The bound is tested first because a name after the last entry, such as "writepid", leaves
    // low at the table's size. A name that falls between entries stops at its successor: "bind"
    // stops at "block-ipv6", and the comparison rejects it.
    if (low < kOptions.size() && kOptions[low].name == name)
        return kOptions[low];
    return std::nullopt;
}

// Explains a refusal but does not decide one: for an allowed name such as "ca" it would still
// return the general sentence, so ask allowedClientOption() first. Every path returns a view of a
// literal, which stays valid after the call.
std::string_view refusalReason(std::string_view name)
{
    // A prefix test, so "management" itself and its longer forms get one answer without a table
    // entry for each.
    if (name.starts_with("management"))
        return "The helper sets up the control channel itself.";
    // The prefix keeps its digits and hyphen, so it does not take in "pkcs12", which is an allowed
    // option.
    if (name.starts_with("pkcs11-"))
        return kLoadsCode;
    // Read from start to end, so this table, unlike the allowed one, does not depend on its order.
    for (const Refused& refused : kRefused) {
        // Needs the whole name to match, so "log" and "log-append" each have an entry.
        if (refused.name == name)
            return refused.reason;
    }
    // Reached by misspelt names, names in another case and options new to the client, so an
    // unknown name still gets an answer.
    return "The option is not on the list of client options allowed here.";
}

} // namespace varnholt::clientconfig
