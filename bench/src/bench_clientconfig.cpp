// config-check: how long the root helper takes to read, check and write a provider's
// configuration of 100 KB with its certificates inline, before the client can start.

#include "common.h"
#include "harness.h"

#include "clientconfig/AllowList.h"
#include "clientconfig/ConfigParser.h"
#include "clientconfig/ConfigWriter.h"

#include <string>

#include <time.h>

namespace bench {

namespace {

using namespace varnholt::clientconfig;

// A PEM block of `lines` lines of 64 base64 characters, made up but of the real shape.
std::string pemBlock(const char *label, int lines, unsigned seed)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out = std::string("-----BEGIN ") + label + "-----\n";
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < 64; ++i) {
            seed = seed * 1103515245u + 12345u;
            out.push_back(kAlphabet[(seed >> 16) % 64]);
        }
        out.push_back('\n');
    }
    return out + "-----END " + label + "-----\n";
}

// A provider's file: the usual options, a dozen remotes, and a CA chain inline until the
// whole is `bytes` long.
std::string providerConfiguration(std::size_t bytes)
{
    std::string head = "client\ndev tun\nproto udp\nresolv-retry infinite\nremote-random\nnobind\n"
                       "persist-key\npersist-tun\nremote-cert-tls server\n"
                       "verify-x509-name \"C=CH, O=Example, CN=vpn.example.com\" subject\n"
                       "data-ciphers AES-256-GCM:AES-128-GCM:CHACHA20-POLY1305\nauth SHA256\n"
                       "redirect-gateway def1\ndhcp-option DNS 10.8.0.1\npull-filter ignore \"route-ipv6\"\n"
                       "setenv opt block-outside-dns\nauth-user-pass\nverb 3\n"
                       "script-security 2\nup /etc/openvpn/update-resolv-conf\ndown /etc/openvpn/update-resolv-conf\n";
    for (int i = 0; i < 12; ++i)
        head += "remote 198.51.100." + std::to_string(i + 1) + " 1194\n";
    std::string tail = "<cert>\n" + pemBlock("CERTIFICATE", 30, 7) + "</cert>\n<key>\n" + pemBlock("PRIVATE KEY", 26, 11)
        + "</key>\n<tls-crypt>\n" + pemBlock("OpenVPN Static key V1", 16, 13) + "</tls-crypt>\n";
    std::string chain;
    for (unsigned seed = 17; head.size() + chain.size() + tail.size() < bytes; seed += 2)
        chain += pemBlock("CERTIFICATE", 20, seed);
    return head + "<ca>\n" + chain + "</ca>\n" + tail;
}

// CPU time of this thread: what the check itself costs, without the time that a busy machine
// gives to other processes meanwhile.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

int benchConfigCheck(const Options &options, const Environment &)
{
    const qint64 runs = options.integer(QStringLiteral("--runs"), 2000);
    const std::string text = providerConfiguration(100 * 1000);
    const ReadFile noFiles = [](const std::string &) { return ReadResult{false, {}, "No files here."}; };

    QList<double> ms;
    QList<double> cpuMs;
    std::size_t written = 0;
    for (qint64 run = 0; run < runs; ++run) {
        const qint64 start = monotonicNs();
        const qint64 cpuStart = threadCpuNs();
        const Checked checked = check(parse(text), noFiles);
        const std::string out = write(checked.kept);
        cpuMs.append(nsToMs(threadCpuNs() - cpuStart));
        ms.append(nsToMs(monotonicNs() - start));
        if (!checked.refusals.empty())
            broke(QStringLiteral("the configuration was refused: line %1: %2")
                      .arg(checked.refusals.front().line)
                      .arg(QString::fromStdString(checked.refusals.front().reason)));
        written = out.size();
    }
    figure("config_check_p50_ms", percentile(ms, 50));
    figure("config_check_p99_ms", percentile(ms, 99));
    figure("config_check_max_ms", percentile(ms, 100));
    figure("config_check_cpu_p99_ms", percentile(cpuMs, 99));
    figure("config_check_kb", static_cast<double>(text.size()) / 1000.0);
    figure("config_check_written_kb", static_cast<double>(written) / 1000.0);
    return 0;
}

} // namespace bench
