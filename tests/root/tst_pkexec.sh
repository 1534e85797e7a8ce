#!/bin/bash
# shellcheck disable=SC2015,SC2016,SC2153,SC2317  # "A && B || fail" is meant; conditions are eval'ed later by wait_for; TEST_BIN comes from namespaces.sh; the cleanup runs from a trap
# The whole way a user meets the root helper, as the package sets it up: in a mount namespace
# of the test's own (private_system.sh) with a private /etc and /run, a private system bus
# and the real polkitd with the package's action and rule, the built helper at its installed
# place (/usr/libexec/varnholt, on a private overlay of /usr), the package's run command in
# /etc/xdg/varnholt/classes.conf, and a user of the test's own in the group varnholt, who
# is not root and has no sudo right. A real openvpn server in its own network namespace
# (namespaces.sh) pushes a DNS server and a domain; a DNS responder of the test's own on the
# server's tunnel address knows one name. Varnholt's side is tst_pkexec (the component
# fixture) as that user, in the client's namespace.
#
# Checks: the user opens a configuration from their home folder and connects with no
# question; the name resolves through the tunnel; the state line tells the DNS; Close leaves
# /etc/resolv.conf as it was and no tunnel device; a configuration with an up script is
# refused, the window naming the option and its line, and the script never runs; a user
# outside the group, with no polkit agent, is refused and the window says why.
#
# usage: tst_pkexec.sh /path/to/tst_pkexec /path/to/varnholt-openvpn POLICY RULES CLASSES_CONF_IN SESSION_STANDIN
# Needs root, namespaces and /dev/net/tun; without them it says why and exits 77.
set -u
. "$(dirname "$0")/private_system.sh"
. "$(dirname "$0")/namespaces.sh"
private_system_enter "$@"

BUILT_HELPER=${2:-}
POLICY=${3:-}
RULES=${4:-}
CLASSES_IN=${5:-}
STANDIN=${6:-}
[ -x "$BUILT_HELPER" ] && [ -f "$POLICY" ] && [ -f "$RULES" ] && [ -f "$CLASSES_IN" ] && [ -f "$STANDIN" ] ||
    { echo "usage: $0 /path/to/tst_pkexec /path/to/varnholt-openvpn POLICY RULES CLASSES_CONF_IN SESSION_STANDIN" >&2; exit 2; }
PKEXEC=/usr/bin/pkexec
HELPER=/usr/libexec/varnholt/varnholt-openvpn
RESPONDER="$(dirname "$0")/dns_responder.py"
for tool in "$PKEXEC" dbus-daemon dbus-send setpriv getent python3; do
    # The test command installs every tool; one missing here is a broken setup.
    command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
done

# The helper where the package puts it, owned by root.
private_usr
install -D -m 755 -o root -g root "$BUILT_HELPER" "$HELPER" || fail "could not put the helper at $HELPER"

namespaces_setup pkexec "${1:-}"
SERVER_TUNNEL=198.19.0.1
NAME=intranet.vpn.example

# The users: a member of the group varnholt, with a home folder, and someone else.
chmod 711 "$E2E_TMP"
USER_HOME="$E2E_TMP/home/vh-pkuser"
private_user vh-pkuser '!' "$USER_HOME"
private_user vh-pkother '!'
private_group varnholt vh-pkuser
for who in vh-pkuser vh-pkother; do
    [ "$(id -u "$who")" -ne 0 ] && id -nG "$who" | grep -qvwE 'root|sudo' || fail "$who is root or an administrator"
    if command -v sudo >/dev/null; then
        ! setpriv --reuid "$who" --regid "$who" --init-groups -- env -i PATH=/usr/bin:/bin sudo -n true 2>/dev/null ||
            fail "$who may use sudo"
    fi
    install -d -m 700 -o "$who" -g "$who" "/run/user/$(id -u "$who")"
done
chmod 711 "$E2E_TMP/home"
install -d -m 755 -o vh-pkuser -g vh-pkuser "$USER_HOME" "$USER_HOME/Downloads"

start_system_bus
# Both users are in the active local session, as at a desktop; polkit learns it from the
# stand-in for logind's records.
start_polkitd "$POLICY" "$RULES" "$STANDIN" "$(id -u vh-pkuser):local:active $(id -u vh-pkother):local:active"

# The package's registration, with the helper's installed path, where the package puts it.
mkdir -p /etc/xdg/varnholt
sed "s|@VARNHOLT_ROOT_HELPER@|$HELPER|" "$CLASSES_IN" >/etc/xdg/varnholt/classes.conf
grep -qxF "OpenVPNFile\\shell\\run\\command=$PKEXEC --disable-internal-agent $HELPER --config \"%1\"" /etc/xdg/varnholt/classes.conf ||
    fail "the package's run command is not the expected one: $(grep -v '^#' /etc/xdg/varnholt/classes.conf)"

# The private /etc/resolv.conf, a plain file (no resolver service runs here), whose server no
# route reaches from the client's namespace.
rm -f /etc/resolv.conf
printf 'nameserver 192.0.2.53\n' >/etc/resolv.conf
RESOLV_BEFORE=$(cat /etc/resolv.conf)

cat >"$DIR/server.conf" <<EOF
proto udp4
local $SERVER_ADDRESS
lport $PORT
dev tun
topology subnet
server 198.19.0.0 255.255.255.0
push "dhcp-option DNS $SERVER_TUNNEL"
push "dhcp-option DOMAIN vpn.example"
cert server.crt
key server.key
dh none
peer-fingerprint $(fingerprint "$DIR/client.crt")
keepalive 2 20
verb 3
EOF
start_server 'grep -qF "Initialization Sequence Completed" "$DIR/server.log" &&
    ip -n "$SERVER_NS" -o -4 address show | grep -qF "inet $SERVER_TUNNEL/24"'
ip netns exec "$SERVER_NS" python3 "$RESPONDER" "$SERVER_TUNNEL" "$NAME" "$SERVER_TUNNEL" "$DIR/responder.ready" \
    "$DIR/responder.log" </dev/null >"$DIR/responder.out" 2>&1 &
track_pid $!
wait_for '[ -e "$DIR/responder.ready" ]' "the DNS responder on $SERVER_TUNNEL:53" 30 ||
    fail "the DNS responder did not start: $(cat "$DIR/responder.out")"

# The user's configurations, as downloaded from a provider, beside its certificate and key.
VPN="$USER_HOME/Downloads"
cp "$DIR/client.crt" "$DIR/client.key" "$VPN/"
cat >"$VPN/provider.ovpn" <<EOF
client
proto udp4
remote $SERVER_ADDRESS $PORT
nobind
dev tun
cert client.crt
key client.key
peer-fingerprint $(fingerprint "$DIR/server.crt")
verb 3
EOF
CANARY="$E2E_TMP/canary"
printf '#!/bin/sh\ntouch %s\n' "$CANARY" >"$VPN/connected.sh"
chmod 755 "$VPN/connected.sh"
{ cat "$VPN/provider.ovpn"; echo "script-security 2"; echo "up $VPN/connected.sh"; } >"$VPN/with-up.ovpn"
UP_LINE=$(grep -n '^up ' "$VPN/with-up.ovpn" | cut -d: -f1)
chown vh-pkuser:vh-pkuser "$VPN"/*

mkdir -m 755 "$E2E_TMP/bin"
cp "$TEST_BIN" "$E2E_TMP/bin/tst_pkexec"

# The client's namespace holds no tunnel device; the helper left no run folder and no record
# of DNS or routes to undo (only the records' folders).
no_tunnel_left() { [ -z "$(ip -n "$CLIENT_NS" -o link show type tun)" ]; }
helper_leftovers() { find /run/varnholt -mindepth 1 ! -path /run/varnholt/dns ! -path /run/varnholt/routes ! -path /run/varnholt/slots ! -path "/run/varnholt/slots/*" 2>/dev/null; }

# as USER CASE [VAR=value...]: the fixture's CASE as USER in the client's namespace, with
# the package's registration and no run command of the user's own; its output in
# $E2E_TMP/USER.log. Returns its exit status.
as() {
    local user=$1 case=$2 uid status=0 user_env
    shift 2
    uid=$(id -u "$user")
    mkdir -p "$E2E_TMP/xdg-$user"
    chown "$user:$user" "$E2E_TMP/xdg-$user"
    user_env=(PATH=/usr/bin:/bin HOME="$(getent passwd "$user" | cut -d: -f6)" XDG_CONFIG_HOME="$E2E_TMP/xdg-$user"
        XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_HOME="$E2E_TMP/xdg-$user" XDG_CACHE_HOME="$E2E_TMP/xdg-$user"
        XDG_RUNTIME_DIR="/run/user/$uid" VARNHOLT_PKEXEC_RUNTIME="/run/user/$uid" QT_QPA_PLATFORM=offscreen
        VARNHOLT_TEST_CLIENTS="${VARNHOLT_TEST_CLIENTS:-}")
    sanitizer_environment user_env "$E2E_TMP/bin"
    ip netns exec "$CLIENT_NS" setpriv --reuid "$user" --regid "$user" --init-groups -- \
        env -i "${user_env[@]}" "$@" "$E2E_TMP/bin/tst_pkexec" "$case" </dev/null >"$E2E_TMP/$user.log" 2>&1 &
    TEST_PID=$!
    wait "$TEST_PID" || status=$?
    TEST_PID=
    if [ "$status" -ne 0 ] || ! grep -qF "PASS   : TestPkexec::$case()" "$E2E_TMP/$user.log"; then
        tail -n 60 "$E2E_TMP/$user.log" | sed 's/^/#   /'
        polkitd_log_tail
        return 1
    fi
}

as vh-pkuser connectsResolvesAndCloses VARNHOLT_PKEXEC_CONFIG="$VPN/provider.ovpn" VARNHOLT_PKEXEC_NAME="$NAME" \
    VARNHOLT_PKEXEC_ADDRESS="$SERVER_TUNNEL" VARNHOLT_PKEXEC_DNS="DNS $SERVER_TUNNEL; domains vpn.example" ||
    { server_log_tail; fail "a member of varnholt could not connect and resolve $NAME"; }
grep -qE "^198\.19\.0\.[0-9]+ $NAME 1$" "$DIR/responder.log" ||
    fail "the question for $NAME did not come through the tunnel: $(oneline <"$DIR/responder.log")"
ok "a member of varnholt connected a configuration from the home folder through pkexec and the helper, with no question"
ok "$NAME resolved to $SERVER_TUNNEL through the server's pushed DNS, and the state line told the DNS"
wait_for '[ -z "$(ip netns pids "$CLIENT_NS")" ] && no_tunnel_left && [ -z "$(helper_leftovers)" ]' \
    "the helper and the client to end after Close" 15 ||
    fail "left after Close: processes $(ip netns pids "$CLIENT_NS" | tr '\n' ' '), $(ip -n "$CLIENT_NS" -o link show type tun) $(helper_leftovers)"
[ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ] || fail "/etc/resolv.conf is not as it was after Close: $(cat /etc/resolv.conf)"
ok "after Close, /etc/resolv.conf is as it was, and no tunnel device or folder of the helper's is left"

as vh-pkuser refusesTheConfiguration VARNHOLT_PKEXEC_CONFIG="$VPN/with-up.ovpn" \
    VARNHOLT_PKEXEC_REFUSAL="Refused: line $UP_LINE: up" ||
    fail "a configuration with an up script was not refused with the option and its line in the window"
[ ! -e "$CANARY" ] || fail "the up script ran"
no_tunnel_left && [ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ] || fail "the refused configuration left a tunnel or DNS"
ok "a configuration with an up script is refused, the window names up on line $UP_LINE, and the script never ran"

# No agent on the bus, and pkexec's own agent on a terminal turned off: the window says so.
as vh-pkother refusesTheConfiguration VARNHOLT_PKEXEC_CONFIG="$VPN/provider.ovpn" \
    VARNHOLT_PKEXEC_REFUSAL="No polkit authentication agent is running, so the administrator's password cannot be asked for." ||
    fail "a user outside the group, with no polkit agent, was not refused with a reason in the window"
grep -E '^QINFO' "$E2E_TMP/vh-pkother.log" | sed 's/^/# shown: /'
no_tunnel_left || fail "the refused user left a tunnel"
ok "a user outside the group, with no polkit agent, is refused, and the window says why in one sentence"

client_namespace_empty
process_running "$SERVER_PID" || fail "the openvpn server ended during the test"
e2e_finish
