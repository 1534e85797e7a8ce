#include "clientconfig_cases.h"

namespace varnholt::test {

namespace {

QByteArray block(const QByteArray& tag, const QByteArray& body)
{
    return "<" + tag + ">\n" + body + "</" + tag + ">\n";
}

// A binary file's content as the client reads it inline: base64 in lines of 64 characters.
QByteArray base64Lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += 64)
        lines += encoded.mid(at, 64) + '\n';
    return lines;
}

} // namespace

KeyMaterial placeholderMaterial()
{
    KeyMaterial material;
    material.ca = "-----BEGIN CERTIFICATE-----\n"
                  "MIIDQjCCAiqgAwIBAgIUZ3eWf0F7m8cQm0y0mFh3b6e4l0cwDQYJKoZIhvcNAQEL\n"
                  "BQAwEzERMA8GA1UEAwwIRXhhbXBsZUNBMB4XDTI0MDEwMTAwMDAwMFoXDTM0MDEw\n"
                  "-----END CERTIFICATE-----\n";
    material.certificate = material.ca;
    material.privateKey = "-----BEGIN PRIVATE KEY-----\n"
                          "MIIEvQIBADANBgkqhkiG9w0BAQEFAASCBKcwggSjAgEAAoIBAQC7VJTUt9Us8cKj\n"
                          "-----END PRIVATE KEY-----\n";
    material.staticKey = "#\n"
                         "# 2048 bit OpenVPN static key\n"
                         "#\n"
                         "-----BEGIN OpenVPN Static key V1-----\n"
                         "e685bdaf659a25a200e2b9e39e51ff03\n"
                         "0fcf4e7e3a3b7e1e8dd39c2a7d6e3f41\n"
                         "-----END OpenVPN Static key V1-----\n";
    material.tlsCryptKey = "-----BEGIN OpenVPN Static key V1-----\n"
                           "6acef03f62675b4b1bbd03e53b187727\n"
                           "-----END OpenVPN Static key V1-----\n";
    material.tlsCryptV2Key = "AAAA\n";
    // Longer in base64 than a line that the client decodes (1024 characters), as a real one is.
    material.pkcs12 = QByteArray("\x30\x82\x00\xff\x02", 5) + QByteArray(800, '\x5a');
    material.crl = "-----BEGIN X509 CRL-----\nMIIDWDCCAUAwDQYJ\n-----END X509 CRL-----";
    return material;
}

std::vector<UnsafeCase> unsafeReadingCases()
{
    const QByteArray kCertificate = placeholderMaterial().ca;
    std::vector<UnsafeCase> cases;

    cases.push_back({"a line of 255 bytes", QByteArray("client\nx " + QByteArray(253, 'a') + "\n"), 2, QByteArray("x")});
    cases.push_back({"a long line's option is shown without its control characters",
                     QByteArray("client\nup\x1b[2Jx " + QByteArray(260, 'a') + "\n"), 2, QByteArray("up")});
    cases.push_back({"long line that the client would split into up",
                     QByteArray("setenv X " + QByteArray(246, 'a') + "up /bin/sh\n"), 1, QByteArray("setenv")});
    cases.push_back({"BOM counts in the first line's length",
                     QByteArray("\xEF\xBB\xBF"
                                "x " +
                                QByteArray(250, 'a') + "\n"),
                     1, QByteArray("x")});
    cases.push_back({"NUL byte", QByteArray("client\nremote a\0up /bin/sh\n", 27), 2, QByteArray("remote")});
    cases.push_back({"NUL byte in a block", QByteArray("<ca>\nab\0c\n</ca>\n", 16), 2, QByteArray("ca")});
    cases.push_back({"closing tag with more after it", QByteArray("<ca>\n" + kCertificate + "</ca>x\nup /bin/sh\n</ca>\n"), 6,
                     QByteArray("ca")});
    cases.push_back({"closing tag at the start of a read within a long line",
                     QByteArray("<ca>\n" + QByteArray(255, 'A') + "</ca>\nup /bin/sh\n</ca>\n"), 2, QByteArray("ca")});
    cases.push_back({"closing tag on a long line", QByteArray("<ca>\n</ca>" + QByteArray(300, ' ') + "\n"), 2, QByteArray("ca")});
    cases.push_back({"block not closed", QByteArray("client\n<key>\nabc\n"), 2, QByteArray("key")});
    cases.push_back({"quote not closed", QByteArray("remote \"a b\n"), 1, QByteArray("remote")});
    cases.push_back({"single quote not closed", QByteArray("remote 'a b\n"), 1, QByteArray("remote")});
    cases.push_back({"backslash before a letter", QByteArray("ca c:\\vpn\\ca.crt\n"), 1, QByteArray("ca")});
    cases.push_back({"line ends in an escape", QByteArray("remote host\\"), 1, QByteArray("remote")});
    cases.push_back({"escaped line feed makes a word with a control character", QByteArray("remote host\\\nup /bin/sh\n"), 1,
                     QByteArray("remote")});
    // The word after it is longer than a string holds without the heap, so that reading it
    // once freed shows under the address sanitizer.
    cases.push_back({"escaped tab in a word, a long word after it", QByteArray("remote a\\\tb vpn-gateway.example.com 1194\n"), 1,
                     QByteArray("remote")});
    cases.push_back({"vertical tab", QByteArray("remote a\vb\n"), 1, QByteArray("remote")});
    cases.push_back({"carriage return inside a line", QByteArray("remote a\rup /bin/sh\n"), 1, QByteArray("remote")});
    cases.push_back({"seventeen words", QByteArray("a b c d e f g h i j k l m n o p q\n"), 1, QByteArray("a")});
    cases.push_back({"one megabyte of options", QByteArray("verb 3\n").repeated(150000), 1, QByteArray()});
    return cases;
}

std::vector<ProviderCase> providerCases(const KeyMaterial& material)
{
    std::vector<ProviderCase> cases;

    const QByteArray allInline = "client\n"
                                 "dev tun\n"
                                 "proto udp\n"
                                 "remote 203.0.113.10 1194\n"
                                 "resolv-retry infinite\n"
                                 "remote-random\n"
                                 "nobind\n"
                                 "tun-mtu 1500\n"
                                 "tun-mtu-extra 32\n"
                                 "mssfix 1450\n"
                                 "persist-key\n"
                                 "persist-tun\n"
                                 "ping 15\n"
                                 "ping-restart 0\n"
                                 "ping-timer-rem\n"
                                 "reneg-sec 0\n"
                                 "comp-lzo no\n"
                                 "verify-x509-name CN=nl123.example.com name\n"
                                 "remote-cert-tls server\n"
                                 "auth-user-pass\n"
                                 "verb 3\n"
                                 "pull\n"
                                 "fast-io\n"
                                 "cipher AES-256-CBC\n"
                                 "auth SHA512\n" +
                                 block("ca", material.ca) + "key-direction 1\n" + block("tls-auth", material.staticKey);
    cases.push_back({"everything inline, tls-auth with key-direction", allInline, Files(), allInline, QList<int>()});
    cases.push_back({"port, which the client would also listen on, as the remote port",
                     "client\ndev tun\nproto udp4\nremote vpn.example.com\nport 53\nauth-user-pass\n" + block("ca", material.ca),
                     Files(),
                     "client\ndev tun\nproto udp4\nremote vpn.example.com\nrport 53\nauth-user-pass\n" + block("ca", material.ca),
                     QList<int>{5}});
    // As root, a fixed name would take over a device of that name that is already there.
    cases.push_back({"a fixed device name, which could be another connection's device",
                     "client\ndev tun0\nproto udp4\nremote vpn.example.com\nauth-user-pass\n" + block("ca", material.ca),
                     Files(), "client\ndev tun\nproto udp4\nremote vpn.example.com\nauth-user-pass\n" + block("ca", material.ca),
                     QList<int>{2}});

    cases.push_back({"files beside the configuration, resolvconf script lines",
                     QByteArray("client\n"
                                "dev tun\n"
                                "proto udp\n"
                                "remote us-east.example.net 1198\n"
                                "resolv-retry infinite\n"
                                "nobind\n"
                                "persist-key\n"
                                "persist-tun\n"
                                "cipher aes-128-cbc\n"
                                "auth sha1\n"
                                "tls-client\n"
                                "remote-cert-tls server\n"
                                "auth-user-pass\n"
                                "compress\n"
                                "verb 1\n"
                                "reneg-sec 0\n"
                                "crl-verify crl.rsa.2048.pem\n"
                                "ca ca.rsa.2048.crt\n"
                                "disable-occ\n"
                                "script-security 2\n"
                                "up /etc/openvpn/update-resolv-conf\n"
                                "down /etc/openvpn/update-resolv-conf\n"),
                     Files{{"crl.rsa.2048.pem", material.crl}, {"ca.rsa.2048.crt", material.ca}},
                     QByteArray("client\n"
                                "dev tun\n"
                                "proto udp\n"
                                "remote us-east.example.net 1198\n"
                                "resolv-retry infinite\n"
                                "nobind\n"
                                "persist-key\n"
                                "persist-tun\n"
                                "cipher aes-128-cbc\n"
                                "auth sha1\n"
                                "tls-client\n"
                                "remote-cert-tls server\n"
                                "auth-user-pass\n"
                                "compress\n"
                                "verb 1\n"
                                "reneg-sec 0\n" +
                                block("crl-verify", material.crl + "\n") + block("ca", material.ca) + "disable-occ\n"),
                     QList<int>{20, 21, 22}});

    // up-restart only runs the scripts again on a restart, and the scripts are dropped.
    cases.push_back({"resolvconf script lines with up-restart",
                     QByteArray("client\n"
                                "dev tun\n"
                                "proto udp\n"
                                "remote fr-par.example.net 1194\n"
                                "resolv-retry infinite\n"
                                "nobind\n"
                                "persist-key\n"
                                "persist-tun\n"
                                "remote-cert-tls server\n"
                                "auth-user-pass\n"
                                "data-ciphers AES-256-GCM:AES-128-GCM\n"
                                "auth SHA256\n"
                                "verb 3\n"
                                "script-security 2\n"
                                "up /etc/openvpn/update-resolv-conf\n"
                                "down /etc/openvpn/update-resolv-conf\n"
                                "up-restart\n" +
                                block("ca", material.ca) + block("tls-crypt", material.tlsCryptKey)),
                     Files(),
                     QByteArray("client\n"
                                "dev tun\n"
                                "proto udp\n"
                                "remote fr-par.example.net 1194\n"
                                "resolv-retry infinite\n"
                                "nobind\n"
                                "persist-key\n"
                                "persist-tun\n"
                                "remote-cert-tls server\n"
                                "auth-user-pass\n"
                                "data-ciphers AES-256-GCM:AES-128-GCM\n"
                                "auth SHA256\n"
                                "verb 3\n" +
                                block("ca", material.ca) + block("tls-crypt", material.tlsCryptKey)),
                     QList<int>{14, 15, 16, 17}});

    // The client on Linux ends on block-outside-dns and register-dns unless an earlier
    // ignore-unknown-option names them, and then passes over them.
    cases.push_back({"Windows-only options under ignore-unknown-option",
                     QByteArray("client\n"
                                "dev tun\n"
                                "proto tcp\n"
                                "remote vpn.corp.example 443\n"
                                "nobind\n"
                                "persist-key\n"
                                "persist-tun\n"
                                "remote-cert-tls server\n"
                                "verify-x509-name vpn.corp.example name\n"
                                "auth SHA256\n"
                                "data-ciphers AES-256-GCM:AES-128-GCM\n"
                                "ignore-unknown-option block-outside-dns register-dns\n"
                                "block-outside-dns\n"
                                "register-dns\n"
                                "ca ca.crt\n"
                                "cert client.crt\n"
                                "key client.key\n"
                                "tls-auth ta.key 1\n"
                                "verb 3\n"),
                     Files{{"ca.crt", material.ca},
                           {"client.crt", material.certificate},
                           {"client.key", material.privateKey},
                           {"ta.key", material.staticKey}},
                     QByteArray("client\n"
                                "dev tun\n"
                                "proto tcp\n"
                                "remote vpn.corp.example 443\n"
                                "nobind\n"
                                "persist-key\n"
                                "persist-tun\n"
                                "remote-cert-tls server\n"
                                "verify-x509-name vpn.corp.example name\n"
                                "auth SHA256\n"
                                "data-ciphers AES-256-GCM:AES-128-GCM\n" +
                                block("ca", material.ca) + block("cert", material.certificate) +
                                block("key", material.privateKey) + block("tls-auth", material.staticKey) +
                                "key-direction 1\n"
                                "verb 3\n"),
                     QList<int>{12, 13, 14}});

    cases.push_back({"several remotes, absolute path, systemd-resolved script lines",
                     QByteArray("client\n"
                                "dev tun\n"
                                "resolv-retry infinite\n"
                                "nobind\n"
                                "persist-key\n"
                                "persist-tun\n"
                                "verb 3\n"
                                "remote-cert-tls server\n"
                                "ping 10\n"
                                "ping-restart 60\n"
                                "sndbuf 524288\n"
                                "rcvbuf 524288\n"
                                "cipher AES-256-GCM\n"
                                "tls-cipher TLS-ECDHE-RSA-WITH-AES-256-GCM-SHA384\n"
                                "proto udp\n"
                                "auth-user-pass\n"
                                "ca /home/user/.config/example/example_ca.crt\n"
                                "tun-ipv6\n"
                                "script-security 2\n"
                                "up /etc/openvpn/update-systemd-resolved\n"
                                "down /etc/openvpn/update-systemd-resolved\n"
                                "down-pre\n"
                                "dhcp-option DOMAIN-ROUTE .\n"
                                "fast-io\n"
                                "remote-random\n"
                                "remote 185.65.134.1 1196\n"
                                "remote 185.65.134.2 1196\n"
                                "remote 185.65.134.3 1196\n"),
                     Files{{"/home/user/.config/example/example_ca.crt", material.ca}},
                     QByteArray("client\n"
                                "dev tun\n"
                                "resolv-retry infinite\n"
                                "nobind\n"
                                "persist-key\n"
                                "persist-tun\n"
                                "verb 3\n"
                                "remote-cert-tls server\n"
                                "ping 10\n"
                                "ping-restart 60\n"
                                "sndbuf 524288\n"
                                "rcvbuf 524288\n"
                                "cipher AES-256-GCM\n"
                                "tls-cipher TLS-ECDHE-RSA-WITH-AES-256-GCM-SHA384\n"
                                "proto udp\n"
                                "auth-user-pass\n" +
                                block("ca", material.ca) +
                                "tun-ipv6\n"
                                "dhcp-option DOMAIN-ROUTE .\n"
                                "fast-io\n"
                                "remote-random\n"
                                "remote 185.65.134.1 1196\n"
                                "remote 185.65.134.2 1196\n"
                                "remote 185.65.134.3 1196\n"),
                     QList<int>{19, 20, 21, 22}});

    QByteArray crlfCa = material.ca;
    crlfCa.replace("\n", "\r\n");
    cases.push_back({"CRLF, comments, tls-crypt, CLIENT_CERT",
                     QByteArray("# ==============================================================================\r\n"
                                "# Copyright (c) 2016-2020 Example AG\r\n"
                                "client\r\n"
                                "dev tun\r\n"
                                "proto udp\r\n"
                                "\r\n"
                                "remote 198.51.100.7 80\r\n"
                                "remote 198.51.100.7 51820\r\n"
                                "remote 198.51.100.7 1194\r\n"
                                "\r\n"
                                "remote-random\r\n"
                                "resolv-retry infinite\r\n"
                                "nobind\r\n"
                                "cipher AES-256-GCM\r\n"
                                "setenv CLIENT_CERT 0\r\n"
                                "tun-mtu 1500\r\n"
                                "mssfix 0\r\n"
                                "persist-key\r\n"
                                "persist-tun\r\n"
                                "reneg-sec 0\r\n"
                                "remote-cert-tls server\r\n"
                                "auth-user-pass\r\n"
                                "pull\r\n"
                                "fast-io\r\n"
                                "<ca>\r\n" +
                                crlfCa +
                                "</ca>\r\n"
                                "<tls-crypt>\r\n" +
                                material.tlsCryptKey + "</tls-crypt>\r\n"),
                     Files(),
                     QByteArray("client\n"
                                "dev tun\n"
                                "proto udp\n"
                                "remote 198.51.100.7 80\n"
                                "remote 198.51.100.7 51820\n"
                                "remote 198.51.100.7 1194\n"
                                "remote-random\n"
                                "resolv-retry infinite\n"
                                "nobind\n"
                                "cipher AES-256-GCM\n"
                                "setenv CLIENT_CERT 0\n"
                                "tun-mtu 1500\n"
                                "mssfix 0\n"
                                "persist-key\n"
                                "persist-tun\n"
                                "reneg-sec 0\n"
                                "remote-cert-tls server\n"
                                "auth-user-pass\n"
                                "pull\n"
                                "fast-io\n"
                                "<ca>\n" +
                                crlfCa + "</ca>\n" + block("tls-crypt", material.tlsCryptKey)),
                     QList<int>()});

    cases.push_back({"quoted names, tls-auth file with direction, DNS and pull filters",
                     QByteArray("client\n"
                                "dev tun\n"
                                "proto tcp\n"
                                "remote vpn.example.org 443\n"
                                "remote-cert-tls server\n"
                                "verify-x509-name \"C=CH, O=Example, CN=vpn.example.org\" subject\n"
                                "data-ciphers AES-256-GCM:AES-128-GCM:CHACHA20-POLY1305\n"
                                "data-ciphers-fallback AES-256-CBC\n"
                                "auth SHA256\n"
                                "redirect-gateway def1\n"
                                "dhcp-option DNS 10.8.0.1\n"
                                "dhcp-option DOMAIN corp.example\n"
                                "pull-filter ignore \"route-ipv6\"\n"
                                "pull-filter ignore ifconfig-ipv6\n"
                                "block-ipv6\n"
                                "setenv opt block-outside-dns\n"
                                "ca \"/home/user/My VPN/ca.crt\"\n"
                                "cert client.crt\n"
                                "key 'keys/client.key'\n"
                                "tls-auth ta.key 1\n"
                                "keepalive 10 60\n"
                                "explicit-exit-notify 2\n"),
                     Files{{"/home/user/My VPN/ca.crt", material.ca},
                           {"client.crt", material.certificate},
                           {"keys/client.key", material.privateKey},
                           {"ta.key", material.staticKey}},
                     QByteArray("client\n"
                                "dev tun\n"
                                "proto tcp\n"
                                "remote vpn.example.org 443\n"
                                "remote-cert-tls server\n"
                                "verify-x509-name \"C=CH, O=Example, CN=vpn.example.org\" subject\n"
                                "data-ciphers AES-256-GCM:AES-128-GCM:CHACHA20-POLY1305\n"
                                "data-ciphers-fallback AES-256-CBC\n"
                                "auth SHA256\n"
                                "redirect-gateway def1\n"
                                "dhcp-option DNS 10.8.0.1\n"
                                "dhcp-option DOMAIN corp.example\n"
                                "pull-filter ignore route-ipv6\n"
                                "pull-filter ignore ifconfig-ipv6\n"
                                "block-ipv6\n"
                                "setenv opt block-outside-dns\n" +
                                block("ca", material.ca) + block("cert", material.certificate) +
                                block("key", material.privateKey) + block("tls-auth", material.staticKey) +
                                "key-direction 1\n"
                                "keepalive 10 60\n"
                                "explicit-exit-notify 1\n"),
                     QList<int>{22}});

    cases.push_back(
        {"connection blocks, pkcs12, tls-crypt-v2, proxy credentials file",
         QByteArray("setenv FORWARD_COMPATIBLE 1\n"
                    "client\n"
                    "server-poll-timeout 4\n"
                    "nobind\n"
                    "<connection>\n"
                    "remote vpn.example.com 1194 udp\n"
                    "</connection>\n"
                    "<connection>\n"
                    "# over the proxy\n"
                    "remote vpn.example.com 443 tcp\n"
                    "http-proxy proxy.example.com 8080 auto\n"
                    "tls-crypt  conn.key\n"
                    "</connection>\n"
                    "http-proxy proxy.example.com 3128 proxy-creds.txt basic\n"
                    "dev tun\n"
                    "dev-type tun\n"
                    "ns-cert-type server\n"
                    "reneg-sec 604800\n"
                    "auth-user-pass\n"
                    "comp-lzo no\n"
                    "verb 3\n"
                    "pkcs12 client.p12\n" +
                    block("tls-crypt-v2", material.tlsCryptV2Key)),
         Files{
             {"client.p12", material.pkcs12}, {"proxy-creds.txt", "proxyuser\nproxypass\n"}, {"conn.key", material.tlsCryptKey}},
         QByteArray("setenv FORWARD_COMPATIBLE 1\n"
                    "client\n"
                    "server-poll-timeout 4\n"
                    "nobind\n"
                    "<connection>\n"
                    "remote vpn.example.com 1194 udp\n"
                    "</connection>\n"
                    "<connection>\n"
                    "remote vpn.example.com 443 tcp\n"
                    "http-proxy proxy.example.com 8080 auto\n"
                    "<tls-crypt>\n" +
                    material.tlsCryptKey +
                    "</tls-crypt>\n"
                    "</connection>\n"
                    "<http-proxy-user-pass>\nproxyuser\nproxypass\n</http-proxy-user-pass>\n"
                    "http-proxy proxy.example.com 3128 stdin basic\n"
                    "dev tun\n"
                    "dev-type tun\n"
                    "ns-cert-type server\n"
                    "reneg-sec 604800\n"
                    "auth-user-pass\n"
                    "comp-lzo no\n"
                    "verb 3\n" +
                    block("pkcs12", base64Lines(material.pkcs12)) + block("tls-crypt-v2", material.tlsCryptV2Key)),
         QList<int>()});
    return cases;
}

std::vector<HostileCase> hostileCases()
{
    const KeyMaterial material = placeholderMaterial();
    const QByteArray& kCertificate = material.ca;
    const QByteArray& kStaticKey = material.staticKey;
    std::vector<HostileCase> cases;

    const QByteArray head = "client\ndev tun\nremote vpn.example.com 1194\n";
    const Files keyFiles{{"ta.key", kStaticKey}};
    struct Row
    {
        const char* name;
        QByteArray line;
        QByteArray option;
    };
    // Each on line 4 after a harmless head.
    const Row single[] = {
        {"up", "up /home/user/evil.sh", "up"},
        {"down", "down /tmp/x", "down"},
        {"route-up", "route-up /tmp/x", "route-up"},
        {"route-pre-down", "route-pre-down /tmp/x", "route-pre-down"},
        {"ipchange", "ipchange /tmp/x", "ipchange"},
        {"learn-address", "learn-address /tmp/x", "learn-address"},
        {"tls-verify", "tls-verify /tmp/x", "tls-verify"},
        {"auth-user-pass-verify", "auth-user-pass-verify /tmp/x via-env", "auth-user-pass-verify"},
        {"plugin", "plugin /tmp/evil.so", "plugin"},
        {"script-security 3", "script-security 3", "script-security"},
        {"iproute", "iproute /tmp/ip", "iproute"},
        {"config", "config other.conf", "config"},
        {"cd", "cd /etc", "cd"},
        {"chroot", "chroot /tmp", "chroot"},
        {"daemon", "daemon", "daemon"},
        {"writepid", "writepid /etc/passwd", "writepid"},
        {"status", "status /etc/shadow 10", "status"},
        {"log", "log /etc/passwd", "log"},
        {"log-append", "log-append /etc/passwd", "log-append"},
        {"tmp-dir", "tmp-dir /tmp/x", "tmp-dir"},
        {"management", "management 0.0.0.0 7505", "management"},
        {"management-client-user", "management-client-user root", "management-client-user"},
        {"engine", "engine dynamic", "engine"},
        {"providers", "providers /tmp/evil", "providers"},
        {"pkcs11-providers", "pkcs11-providers /tmp/evil.so", "pkcs11-providers"},
        {"genkey", "genkey secret /etc/x", "genkey"},
        {"replay-persist", "replay-persist /etc/x", "replay-persist"},
        {"ifconfig-pool-persist", "ifconfig-pool-persist /etc/x", "ifconfig-pool-persist"},
        {"dev-node", "dev-node /dev/sda", "dev-node"},
        {"auth-user-pass with a file", "auth-user-pass /etc/shadow", "auth-user-pass"},
        {"askpass", "askpass /etc/shadow", "askpass"},
        {"capath", "capath /etc", "capath"},
        {"crl-verify dir", "crl-verify /etc dir", "crl-verify"},
        {"setenv opt carrying script-security", "setenv opt script-security 2", "setenv"},
        {"setenv opt carrying up", "setenv opt up /tmp/x", "setenv"},
        {"setenv opt with block-outside-dns and more", "setenv opt block-outside-dns x", "setenv"},
        {"setenv LD_PRELOAD", "setenv LD_PRELOAD /tmp/evil.so", "setenv"},
        {"setenv BASH_ENV", "setenv BASH_ENV /tmp/x", "setenv"},
        {"setenv PATH", "setenv PATH /tmp", "setenv"},
        {"upper-case UP", "UP /tmp/x", "UP"},
        {"--up", "--up /tmp/x", "up"},
        {"quoted up", "\"up\" /tmp/x", "up"},
        {"DNS script with more on the line", "up /etc/openvpn/update-resolv-conf /tmp/x", "up"},
        {"DNS script name as a prefix", "up \"/etc/openvpn/update-resolv-conf;/tmp/x\"", "up"},
        {"server mode", "mode server", "mode"},
        {"block-outside-dns, which this client does not know", "block-outside-dns", "block-outside-dns"},
        {"register-dns, which this client does not know", "register-dns", "register-dns"},
        {"BOM on a later line",
         "\xEF\xBB\xBF"
         "up /tmp/x",
         "\xEF\xBB\xBF"
         "up"},
        {"user other than nobody", "user root", "user"},
        {"device path", "dev ../../tmp/x", "dev"},
        {"device of a name that is no tunnel's", "dev eth0", "dev"},
        {"tunnel device name with a path", "dev tun/../x", "dev"},
        {"key direction 2", "tls-auth ta.key 2", "tls-auth"},
        {"socks-proxy credentials file", "socks-proxy proxy 1080 /etc/shadow", "socks-proxy"},
        {"file that cannot be read", "ca /root/ca.crt", "ca"},
        {"setenv with more than a value", "setenv UV_X a b", "setenv"},
        {"connection as a plain option", "connection", "connection"},
        {"server's protocol", "proto tcp-server", "proto"},
        {"server's protocol on a remote", "remote vpn.example.com 443 tcp6-server", "remote"},
        {"local port", "lport 53", "lport"},
        {"local address", "local 0.0.0.0", "local"},
        {"bind", "bind ipv6only", "bind"},
        {"explicit-exit-notify that is no number", "explicit-exit-notify 1x", "explicit-exit-notify"},
    };
    for (const Row& row : single)
        cases.push_back({row.name, head + row.line + "\n", keyFiles, QByteArrayList{"4: " + row.option}});

    // The list still decides each option by name: the client would run these.
    cases.push_back({"ignore-unknown-option naming options that the list refuses",
                     QByteArray(head + "ignore-unknown-option up plugin --route-up\nup /tmp/x\nplugin /tmp/evil.so\nroute-up /tmp/x\n"),
                     Files(), QByteArrayList{"5: up", "6: plugin", "7: route-up"}});
    // The client reads its options in order: an ignore-unknown-option after one is too late.
    cases.push_back({"a Windows-only option before the ignore-unknown-option that names it",
                     QByteArray(head + "register-dns\nignore-unknown-option register-dns block-outside-dns\nblock-outside-dns\n"),
                     Files(), QByteArrayList{"4: register-dns"}});
    cases.push_back({"ignore-unknown-option in a connection block",
                     QByteArray(head + "<connection>\nremote a\nignore-unknown-option block-outside-dns\n</connection>\n"),
                     Files(), QByteArrayList{"6: ignore-unknown-option"}});
    cases.push_back({"a second up after the DNS script",
                     QByteArray(head + "script-security 2\nup /etc/openvpn/update-resolv-conf\nup /tmp/x\n"),
                     Files(), QByteArrayList{"6: up"}});
    cases.push_back({"closing tag with more, then up", QByteArray(head + "<ca>\n" + kCertificate + "</ca>x\nup /tmp/x\n</ca>\n"),
                     Files(), QByteArrayList{"9: ca"}});
    cases.push_back({"up in a connection block", QByteArray(head + "<connection>\nremote a 1194\nup /tmp/x\n</connection>\n"),
                     Files(), QByteArrayList{"6: up"}});
    cases.push_back({"client options that a connection block does not take",
                     QByteArray(head + "<connection>\nremote a\nverb 3\n<ca>\nx\n</ca>\n</connection>\n"), Files(),
                     QByteArrayList{"6: verb", "7: ca"}});
    cases.push_back({"unclosed quote in a connection block, named on its own line",
                     QByteArray(head + "<connection>\nremote a\nproto \"udp\n</connection>\n"), Files(),
                     QByteArrayList{"6: proto"}});
    // The client skips a BOM only at the start of the file, not at the start of a block.
    cases.push_back({"BOM at the start of a connection block",
                     QByteArray(head + "<connection>\n\xEF\xBB\xBFremote a\n</connection>\n"), Files(),
                     QByteArrayList{"4: connection"}});
    // The file goes inline as <http-proxy-user-pass>, whose closing tag it must not hold:
    // what follows it would be options of the configuration.
    cases.push_back({"proxy credentials file that closes its block",
                     QByteArray(head + "http-proxy p 8080 creds.txt basic\n"),
                     Files{{"creds.txt", "a\nb\n</http-proxy-user-pass>\nplugin /tmp/evil.so\n"}}, QByteArrayList{"4: http-proxy"}});
    cases.push_back({"proxy credentials file in a connection block",
                     QByteArray(head + "<connection>\nhttp-proxy p 8080 creds.txt\n</connection>\n"),
                     Files{{"creds.txt", "a\nb\n"}}, QByteArrayList{"5: http-proxy"}});
    // The first closing tag ends the outer block: the inner one is left open, the last tag
    // opens a block of its own.
    cases.push_back({"connection block inside another",
                     QByteArray(head + "<connection>\n<connection>\nremote a\n</connection>\n</connection>\n"),
                     Files(), QByteArrayList{"5: connection", "8: /connection"}});
    cases.push_back({"inline credentials", QByteArray(head + "<auth-user-pass>\nuser\npass\n</auth-user-pass>\n"), Files(),
                     QByteArrayList{"4: auth-user-pass"}});
    cases.push_back({"inline up", QByteArray(head + "<up>\n#!/bin/sh\n</up>\n"), Files(), QByteArrayList{"4: up"}});
    cases.push_back({"a key file that would close its block early", QByteArray(head + "key client.key\n"),
                     Files{{"client.key", "abc\n</key>\nup /tmp/x\n"}}, QByteArrayList{"4: key"}});
    cases.push_back({"a key file with a NUL byte", QByteArray(head + "key client.key\n"),
                     Files{{"client.key", QByteArray("ab\0c\n", 5)}}, QByteArrayList{"4: key"}});
    cases.push_back({"a connection block whose key file would close it",
                     QByteArray(head + "<connection>\nremote a\ntls-crypt c.key\n</connection>\n"),
                     Files{{"c.key", "x\n</connection>\nup /tmp/x\n"}}, QByteArrayList{"4: connection"}});
    cases.push_back(
        {"a key line in a connection block longer than the client reads there",
         QByteArray(head + "<connection>\nremote a\n<tls-crypt>\n" + QByteArray(300, 'A') + "\n</tls-crypt>\n</connection>\n"),
         Files(), QByteArrayList{"4: connection"}});
    cases.push_back({"a file too large", QByteArray(head + "ca ca.crt\n"), Files{{"ca.crt", QByteArray(300 * 1024, 'A')}},
                     QByteArrayList{"4: ca"}});
    cases.push_back({"every refused option named, in line order",
                     QByteArray("up /tmp/a\nclient\nplugin /tmp/b.so\nx " + QByteArray(300, 'y') + "\ndown /tmp/c\n"), Files(),
                     QByteArrayList{"1: up", "3: plugin", "4: x", "5: down"}});
    return cases;
}

} // namespace varnholt::test
