#!/bin/bash
# shellcheck disable=SC2016  # conditions are eval'ed later by wait_for
# Sleep and wake over a real tunnel, in two network namespaces of this test's own (see
# namespaces.sh): a point-to-point openvpn server with a tun device in the one, and in the
# other tst_sleep (the component fixture with the real client, and logind stood in for on a
# bus of the test's own), which cuts the client's link while the machine "sleeps" and
# restores it at the wake. The configurations keep openvpn's own ping-restart at 60 seconds.
#
# usage: tst_sleep.sh /path/to/tst_sleep
# Needs root, network namespaces and /dev/net/tun; without them it says why and exits 77,
# which CTest reports as skipped.
set -u
. "$(dirname "$0")/namespaces.sh"
namespaces_setup sleep "${1:-}"

SERVER_TUNNEL=198.19.0.1
CLIENT_TUNNEL=198.19.0.2

write_tunnel_server "keepalive 10 60"
CONFIG="$DIR/sleepy.ovpn"
write_tunnel_client "$CONFIG" \
    "keepalive 10 60"

start_server 'grep -qF "link local (bound): [AF_INET]$SERVER_ADDRESS:$PORT" "$DIR/server.log" &&
    ip -n "$SERVER_NS" -o -4 address show | grep -qF "inet $SERVER_TUNNEL peer $CLIENT_TUNNEL"'

status=0
run_in_client VARNHOLT_SLEEP_NAMESPACE="$CLIENT_NS" VARNHOLT_SLEEP_CONFIG="$CONFIG" VARNHOLT_SLEEP_LINK=vh-client \
    VARNHOLT_SLEEP_REMOTE="$SERVER_TUNNEL" "$TEST_BIN" || status=$?
if [ "$status" -ne 0 ]; then
    server_log_tail
    fail "tst_sleep failed (exit status $status)"
fi
ok "tst_sleep: after the wake the client restarted at once and the tunnel carried traffic again"

client_namespace_empty
process_running "$SERVER_PID" || fail "the openvpn server ended during the test"
e2e_finish
