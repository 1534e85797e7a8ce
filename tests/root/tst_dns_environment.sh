#!/bin/bash
# shellcheck disable=SC2016  # conditions are eval'ed later by wait_for
# What the real openvpn client tells about DNS on its control channel with
# --management-up-down, read by the root helper's rules: a tunnel between two network
# namespaces of the test's own (see namespaces.sh), the client's configuration with
# "dhcp-option" lines, the 2.6 "dns" option and "redirect-gateway def1" (a default route in
# the client's namespace lets it take that), the environment of its ">UPDOWN:UP" read by
# updown_env.py and then by dns_driver.
#
# usage: tst_dns_environment.sh /path/to/dns_driver
# Needs root, network namespaces and /dev/net/tun; without them it says why and exits 77,
# which CTest reports as skipped.
set -u
. "$(dirname "$0")/namespaces.sh"
namespaces_setup dns-environment "${1:-}"

SERVER_TUNNEL=198.19.0.1
CLIENT_TUNNEL=198.19.0.2
write_tunnel_server
write_tunnel_client "$DIR/client.conf" \
    "dhcp-option DNS 10.8.0.1" "dhcp-option DOMAIN corp.example" "dhcp-option DOMAIN-SEARCH old.example" \
    "dhcp-option NTP 10.8.0.123" "dns server 1 address 10.8.0.53" "dns server 1 resolve-domains internal.example" \
    "dns search-domains lab.example" "redirect-gateway def1" \
    "management $DIR/client.sock unix" management-hold management-up-down
ip -n "$CLIENT_NS" route add default via "$SERVER_ADDRESS" || fail "could not give the client's namespace a default route"

start_server 'grep -qF "link local (bound): [AF_INET]$SERVER_ADDRESS:$PORT" "$DIR/server.log"'
ip netns exec "$CLIENT_NS" "$OPENVPN" --cd "$DIR" --config client.conf </dev/null >"$DIR/client.log" 2>&1 &
CLIENT_PID=$!
track_pid "$CLIENT_PID"
python3 "$(dirname "$0")/updown_env.py" "$DIR/client.sock" "$DIR/up.env" 60 ||
    { tail -n 30 "$DIR/client.log" | sed 's/^/#   /'; fail "no environment from the client's UP"; }
log "the client's UP: $(grep -E '^(foreign_option|dns_|redirect_gateway|route_redirect|dev=)' "$DIR/up.env" | oneline)"

status=0
out=$("$TEST_BIN" read "$DIR/up.env") || status=$?
[ "$status" -eq 0 ] || fail "the rules refused the real client's environment: $(oneline <<<"$out")"
# openvpn 2.6 puts the "dns" option's servers and search domains in the place of the
# dhcp-option DNS and DOMAIN-SEARCH lines, and keeps DOMAIN.
expected='DNS: DNS 10.8.0.53; domains lab.example, corp.example, ~internal.example; every name through the tunnel'
[ "$out" = "$expected" ] || fail "the real client's environment reads as: $out"
ok "the real client's environment reads as: $expected"

wait_for '! process_running "$CLIENT_PID"' "the client to end" 30 || fail "the client did not end when asked"
client_namespace_empty
e2e_finish
