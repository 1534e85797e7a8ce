#!/bin/bash
# shellcheck disable=SC2016  # conditions are eval'ed later by wait_for
# A connection over a real tunnel, in two network namespaces of this test's own (see
# namespaces.sh): a point-to-point openvpn server with a tun device in the one (tunnel
# address 198.19.0.1), and Varnholt's connection in the other: tst_tunnel (the component
# fixture with the real client, run command "/usr/sbin/openvpn --config "%1"") runs there
# through `ip netns exec`, its tunnel address 198.19.0.2.
#
# usage: tst_tunnel.sh /path/to/tst_tunnel
# Needs root, network namespaces and /dev/net/tun; without them it says why and exits 77,
# which CTest reports as skipped.
set -u
. "$(dirname "$0")/namespaces.sh"
namespaces_setup tunnel "${1:-}"

SERVER_TUNNEL=198.19.0.1
CLIENT_TUNNEL=198.19.0.2

write_tunnel_server "keepalive 10 60"
CONFIG="$DIR/tunnel.ovpn"
write_tunnel_client "$CONFIG" \
    "keepalive 10 60" explicit-exit-notify

start_server 'grep -qF "link local (bound): [AF_INET]$SERVER_ADDRESS:$PORT" "$DIR/server.log" &&
    ip -n "$SERVER_NS" -o -4 address show | grep -qF "inet $SERVER_TUNNEL peer $CLIENT_TUNNEL"'

status=0
run_in_client VARNHOLT_TUNNEL_NAMESPACE="$CLIENT_NS" VARNHOLT_TUNNEL_CONFIG="$CONFIG" VARNHOLT_TUNNEL_SERVER_LOG="$DIR/server.log" \
    VARNHOLT_TUNNEL_LOCAL="$CLIENT_TUNNEL" VARNHOLT_TUNNEL_REMOTE="$SERVER_TUNNEL" "$TEST_BIN" || status=$?
if [ "$status" -ne 0 ]; then
    server_log_tail
    fail "tst_tunnel failed (exit status $status)"
fi
ok "tst_tunnel: connected over the tunnel, and Close removed the tun device"

client_namespace_empty
process_running "$SERVER_PID" || fail "the openvpn server ended during the test"
e2e_finish
