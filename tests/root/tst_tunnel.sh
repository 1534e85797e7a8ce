#!/bin/bash
# shellcheck disable=SC2016,SC2317  # conditions are eval'ed later by wait_for; the cleanup runs from a trap
# A connection over a real tunnel: two network namespaces of this test's own, joined by a
# veth pair (198.18.0.1/30 on the server's side, 198.18.0.2/30 on the client's), a real
# openvpn server with a tun device in the one (tunnel address 198.19.0.1), and Varnholt's
# connection in the other: tst_tunnel (the component fixture with the real client, run
# command "/usr/sbin/openvpn --config "%1"") runs there through `ip netns exec`, its tunnel
# address 198.19.0.2. The control channel's unix socket needs no network, so it works
# across the namespaces. All test traffic stays inside the two namespaces.
#
# usage: tst_tunnel.sh /path/to/tst_tunnel
# Needs root, network namespaces and /dev/net/tun; without them it says why and exits 77,
# which CTest reports as skipped. When it exits, whether it passed, failed or was
# interrupted, it ends the processes it started (by pid), deletes the namespaces and
# removes its files.
set -u
. "$(dirname "$0")/../e2e/lib.sh"

TEST_BIN=${1:-}
if [ -z "$TEST_BIN" ] || [ ! -x "$TEST_BIN" ]; then
    echo "usage: $0 /path/to/tst_tunnel" >&2
    exit 2
fi

skip() {
    echo "SKIP: $*"
    exit 77
}

[ "$(id -u)" -eq 0 ] || skip "needs root to make network namespaces and a tun device (running as uid $(id -u))"
if [ ! -c /dev/net/tun ]; then
    why=$(modprobe tun 2>&1) || skip "there is no /dev/net/tun and \"modprobe tun\" failed: $why"
    [ -c /dev/net/tun ] || skip "there is no /dev/net/tun, even after \"modprobe tun\""
fi
OPENVPN=/usr/sbin/openvpn
for tool in "$OPENVPN" ip openssl ping; do
    # The test command installs every tool; one missing here is a broken setup.
    command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
done

SERVER_NS=varnholt-server-$$
CLIENT_NS=varnholt-client-$$
SERVER_ADDRESS=198.18.0.1
CLIENT_ADDRESS=198.18.0.2
SERVER_TUNNEL=198.19.0.1
CLIENT_TUNNEL=198.19.0.2
PORT=1194
NAMESPACES=()
TEST_PID=

tunnel_cleanup() {
    local ns
    # The fixture, if it still runs, before the server; the namespaces once nothing of ours
    # is left in them.
    [ -n "$TEST_PID" ] && stop_pid "$TEST_PID"
    e2e_cleanup
    for ns in "${NAMESPACES[@]}"; do
        ip netns delete "$ns" || log "could not delete the network namespace $ns"
    done
}

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/varnholt-tunnel.XXXXXX") || exit 2
chmod 700 "$E2E_TMP"
trap tunnel_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
DIR="$E2E_TMP/files"
mkdir -m 700 "$DIR" "$E2E_TMP/config" "$E2E_TMP/etc-xdg" "$E2E_TMP/data" "$E2E_TMP/cache" "$E2E_TMP/runtime" "$E2E_TMP/home"

for ns in "$SERVER_NS" "$CLIENT_NS"; do
    why=$(ip netns add "$ns" 2>&1) || skip "cannot make a network namespace here: $why"
    NAMESPACES+=("$ns")
done
ip link add vh-server netns "$SERVER_NS" type veth peer name vh-client netns "$CLIENT_NS" ||
    fail "could not make the veth pair between $SERVER_NS and $CLIENT_NS"
{
    ip -n "$SERVER_NS" address add "$SERVER_ADDRESS/30" dev vh-server &&
        ip -n "$CLIENT_NS" address add "$CLIENT_ADDRESS/30" dev vh-client &&
        ip -n "$SERVER_NS" link set lo up && ip -n "$CLIENT_NS" link set lo up &&
        ip -n "$SERVER_NS" link set vh-server up && ip -n "$CLIENT_NS" link set vh-client up
} || fail "could not give the veth pair its addresses"
log "namespaces $SERVER_NS ($SERVER_ADDRESS) and $CLIENT_NS ($CLIENT_ADDRESS)"

# Self-signed certificates, each side accepting exactly the other's by its fingerprint, as
# examples/loopback-demo.sh does.
for who in server client; do
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -sha256 -days 2 \
        -subj "/CN=varnholt-tunnel-$who" -keyout "$DIR/$who.key" -out "$DIR/$who.crt" >/dev/null 2>&1 ||
        fail "openssl could not make the $who's certificate"
done
fingerprint() { openssl x509 -noout -fingerprint -sha256 -in "$1" | sed 's/^.*=//'; }

cat >"$DIR/server.conf" <<EOF
tls-server
proto udp4
local $SERVER_ADDRESS
lport $PORT
dev tun
ifconfig $SERVER_TUNNEL $CLIENT_TUNNEL
cert server.crt
key server.key
dh none
peer-fingerprint $(fingerprint "$DIR/client.crt")
keepalive 10 60
verb 3
EOF
CONFIG="$DIR/tunnel.ovpn"
cat >"$CONFIG" <<EOF
tls-client
proto udp4
remote $SERVER_ADDRESS $PORT
nobind
dev tun
ifconfig $CLIENT_TUNNEL $SERVER_TUNNEL
cert client.crt
key client.key
peer-fingerprint $(fingerprint "$DIR/server.crt")
keepalive 10 60
explicit-exit-notify
verb 3
EOF

# ip netns exec replaces itself with the command: $! is the server's pid.
ip netns exec "$SERVER_NS" "$OPENVPN" --cd "$DIR" --config server.conf </dev/null >"$DIR/server.log" 2>&1 &
SERVER_PID=$!
track_pid "$SERVER_PID"
server_ready() {
    grep -qF "link local (bound): [AF_INET]$SERVER_ADDRESS:$PORT" "$DIR/server.log" &&
        ip -n "$SERVER_NS" -o -4 address show | grep -qF "inet $SERVER_TUNNEL peer $CLIENT_TUNNEL"
}
wait_for 'server_ready' "the server to listen on $SERVER_ADDRESS:$PORT with its tunnel address" 60 ||
    { tail -n 20 "$DIR/server.log" | sed 's/^/#   /'; fail "the openvpn server did not come up"; }
log "openvpn server pid $SERVER_PID in $SERVER_NS"

ip netns exec "$CLIENT_NS" env \
    XDG_CONFIG_HOME="$E2E_TMP/config" XDG_CONFIG_DIRS="$E2E_TMP/etc-xdg" XDG_DATA_HOME="$E2E_TMP/data" \
    XDG_CACHE_HOME="$E2E_TMP/cache" XDG_RUNTIME_DIR="$E2E_TMP/runtime" HOME="$E2E_TMP/home" QT_QPA_PLATFORM=offscreen \
    VARNHOLT_TUNNEL_NAMESPACE="$CLIENT_NS" VARNHOLT_TUNNEL_CONFIG="$CONFIG" VARNHOLT_TUNNEL_SERVER_LOG="$DIR/server.log" \
    VARNHOLT_TUNNEL_LOCAL="$CLIENT_TUNNEL" VARNHOLT_TUNNEL_REMOTE="$SERVER_TUNNEL" \
    "$TEST_BIN" &
TEST_PID=$!
status=0
wait "$TEST_PID" || status=$?
TEST_PID=
if [ "$status" -ne 0 ]; then
    log "server log (last lines):"
    tail -n 20 "$DIR/server.log" | sed 's/^/#   /'
    fail "tst_tunnel failed (exit status $status)"
fi
ok "tst_tunnel: connected over the tunnel, and Close removed the tun device"

# Nothing that the connection started stays behind in the client's namespace.
wait_for '[ -z "$(ip netns pids "$CLIENT_NS")" ]' "the client's namespace to be empty" ||
    fail "processes left in $CLIENT_NS: $(ip netns pids "$CLIENT_NS" | tr '\n' ' ')"
ok "no process is left in the client's namespace"
process_running "$SERVER_PID" || fail "the openvpn server ended during the test"
e2e_finish
