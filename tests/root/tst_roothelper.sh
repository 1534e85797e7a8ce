#!/bin/bash
# shellcheck disable=SC2015,SC2016,SC2153,SC2317  # "A && B || fail" is meant; conditions are eval'ed later by wait_for; TEST_BIN comes from namespaces.sh; the cleanup runs from a trap
# The root helper (varnholt-openvpn) for an ordinary user, with a real tunnel between two
# network namespaces (see namespaces.sh) and Varnholt's side played by tst_roothelper (the
# component fixture) as that user, in the client's namespace.
#
# Everything runs in a mount namespace of the test's own, so that the machine's users, sudo
# rules, /run and /etc/resolv.conf stay as they are: a private /run and a private copy of
# /etc, with the test user and a sudo rule that lets the stand-in for pkexec start the helper
# as root with PKEXEC_UID set, as pkexec does (the real pkexec and polkit are tested by
# tst_polkit.sh).
#
# Checks: connect, the DNS applied (to the private /etc/resolv.conf) and its line in the
# window, ping through the tunnel, a restart through the channel, Close; the connected client
# runs as nobody with CAP_NET_ADMIN alone; kill -9 of Varnholt's side ends the client within
# 2 s; kill -9 of the helper ends the client and leaves no tunnel device, address or route,
# and the next start of the helper removes the dead one's folder and undoes its DNS; hostile configurations are refused with the option and its line
# named, before anything runs or is read as root; an administrator's file is told from others;
# kill -9 of the client itself (redirect-gateway with and without def1, over IPv6, routes
# through another host of the network) leaves the routes as they were before, put back by the
# helper or, when the helper died too, by its next start, while the client's host route shows
# that it did not clean up; a default route that the client did not remove is never put back;
# another client's changes meanwhile are not undone with a killed client's; a program that
# holds the client's netlink address has the client stopped.
#
# usage: tst_roothelper.sh /path/to/tst_roothelper /path/to/varnholt-openvpn
# Needs root, namespaces, /dev/net/tun and sudo; without them it says why and exits 77.
set -u
. "$(dirname "$0")/helper_user.sh"
helper_mounts_enter rh "$@"
HELPER=${2:-}
[ -x "$HELPER" ] || { echo "usage: $0 /path/to/tst_roothelper /path/to/varnholt-openvpn" >&2; exit 2; }

. "$(dirname "$0")/namespaces.sh"
namespaces_setup roothelper "${1:-}"

SERVER_TUNNEL=198.19.0.1
CLIENT_TUNNEL=198.19.0.2
KILLED_END_BOUND_MS=2000

helper_user varnholt-rh 43000 "$E2E_TMP/user/home"
RESOLV_BEFORE=$(cat /etc/resolv.conf)

# The user's tree, reachable through the test's folder (which lists nothing to it).
chmod 711 "$E2E_TMP"
USER_TREE="$E2E_TMP/user"
mkdir -m 700 "$USER_TREE" "$USER_TREE/home" "$USER_TREE/config" "$USER_TREE/data" "$USER_TREE/cache" \
    "$USER_TREE/etc-xdg" "$USER_TREE/vpn"
helper_pkexec "$HELPER"
cp "$TEST_BIN" "$E2E_TMP/bin/tst_roothelper"

cp "$DIR/client.crt" "$DIR/client.key" "$USER_TREE/vpn/"
write_tunnel_server "keepalive 10 60"
CONFIG="$USER_TREE/vpn/tunnel.ovpn"
write_tunnel_client "$CONFIG" \
    "keepalive 10 60" "dhcp-option DNS $SERVER_TUNNEL" "dhcp-option DOMAIN corp.example"
chown -R "$TEST_UID:$TEST_UID" "$USER_TREE" "/run/user/$TEST_UID"

start_server 'grep -qF "link local (bound): [AF_INET]$SERVER_ADDRESS:$PORT" "$DIR/server.log" &&
    ip -n "$SERVER_NS" -o -4 address show | grep -qF "inet $SERVER_TUNNEL peer $CLIENT_TUNNEL"'

# The sanitizers' settings reach the fixture, with their files where the user can read them.
USER_ENV=(PATH=/usr/bin:/bin HOME="$USER_TREE/home" XDG_CONFIG_HOME="$USER_TREE/config" XDG_DATA_HOME="$USER_TREE/data"
    XDG_CACHE_HOME="$USER_TREE/cache" XDG_CONFIG_DIRS="$USER_TREE/etc-xdg" XDG_RUNTIME_DIR="/run/user/$TEST_UID" VARNHOLT_HELPER_RUNTIME="/run/user/$TEST_UID"
    QT_QPA_PLATFORM=offscreen VARNHOLT_HELPER_CONFIG="$CONFIG" VARNHOLT_HELPER_REMOTE="$SERVER_TUNNEL" VARNHOLT_HELPER_DNS="DNS $SERVER_TUNNEL"
    VARNHOLT_HELPER_RUN="$E2E_TMP/bin/pkexec $HELPER" VARNHOLT_TEST_CLIENTS="${VARNHOLT_TEST_CLIENTS:-}")
sanitizer_environment USER_ENV "$E2E_TMP/bin"

# as_user [VAR=value...]: the fixture as the test user in the client's namespace, in the
# background; sets TEST_PID.
as_user() {
    ip netns exec "$CLIENT_NS" setpriv --reuid "$TEST_UID" --regid "$TEST_UID" --clear-groups \
        env -i "${USER_ENV[@]}" "$@" "$E2E_TMP/bin/tst_roothelper" >"$E2E_TMP/fixture.log" 2>&1 &
    TEST_PID=$!
}

# The client's namespace holds no tunnel device, tunnel address or route through one.
no_tunnel_left() {
    [ -z "$(ip -n "$CLIENT_NS" -o link show type tun)" ] &&
        ! ip -n "$CLIENT_NS" -o address show | grep -qF "$CLIENT_TUNNEL" &&
        ! ip -n "$CLIENT_NS" route show | grep -qE "$SERVER_TUNNEL|tun"
}
helper_folders() { find /run/varnholt -mindepth 1 -maxdepth 1 -name '*-*.*' 2>/dev/null; }
# The newest process in the client's namespace whose command line starts with $1: other root
# tests on the machine may run the same programs in namespaces of their own.
pid_of() {
    local pid found=
    # The helper's own children with the user's ids (its reader, its output's writer) start
    # with the same command line; the helper is root's.
    for pid in $(ip netns pids "$CLIENT_NS"); do
        tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "^$1" && [ "$(stat -c %u "/proc/$pid" 2>/dev/null)" = 0 ] &&
            found=$pid
    done
    echo "$found"
}
fixture_log_tail() { tail -n 60 "$E2E_TMP/fixture.log" | sed 's/^/#   /'; }
# fixture_ended FAILURE: Varnholt's side sees the connection end and passes, else FAILURE.
fixture_ended() {
    wait_for '! process_running "$TEST_PID"' "Varnholt's side to see the connection end" 60 ||
        { fixture_log_tail; fail "Varnholt's side did not see the connection end"; }
    wait "$TEST_PID" || { fixture_log_tail; fail "$1"; }
    TEST_PID=
}

# Connect, restart, Close.
as_user
wait "$TEST_PID" && status=0 || status=$?
TEST_PID=
if [ "$status" -ne 0 ]; then
    fixture_log_tail
    server_log_tail
    fail "tst_roothelper failed (exit status $status)"
fi
grep -qF "PASS   : TestRootHelper::connectsReconnectsAndCloses()" "$E2E_TMP/fixture.log" ||
    { fixture_log_tail; fail "the connection through the helper was not tested"; }
ok "as an ordinary user through the helper: connected, DNS line shown, ping, restart through the channel, Close"
wait_for '[ -z "$(ip netns pids "$CLIENT_NS")" ]' "the helper and the client to end after Close" 15 ||
    fail "left after Close: $(ip netns pids "$CLIENT_NS" | tr '\n' ' ')"
no_tunnel_left || fail "a tunnel device, address or route is left after Close"
[ -z "$(helper_folders)" ] || fail "the helper left its folder after Close: $(helper_folders)"
[ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ] || fail "the DNS is not as it was after Close: $(cat /etc/resolv.conf)"
ok "Close ended the root client and the helper; no tunnel, DNS or folder of the helper's are left"

# hold [VAR=value...]: the fixture connects and waits; sets CLIENT_PID and HELPER_PID.
hold() {
    rm -f "$USER_TREE/held"
    as_user VARNHOLT_HELPER_HOLD="$USER_TREE/held" "$@"
    wait_for '[ -e "$USER_TREE/held" ]' "the fixture to connect through the helper" 120 ||
        { fixture_log_tail; server_log_tail; fail "no connection through the helper to kill"; }
    HELPER_PID=$(pid_of "$HELPER")
    # The helper's own child: other tests on the machine may run clients of their own.
    CLIENT_PID=$([ -n "$HELPER_PID" ] && pgrep -P "$HELPER_PID" -x openvpn)
    [ -n "$HELPER_PID" ] && [ -n "$CLIENT_PID" ] || fail "the helper or its client is not running"
    # Connected, the helper keeps CAP_NET_ADMIN and CAP_KILL alone, for what it starts too.
    local set
    for set in CapEff CapPrm CapBnd; do
        grep -qx "$set:[[:space:]]*0000000000001020" "/proc/$HELPER_PID/status" ||
            fail "the connected helper's $set is not CAP_NET_ADMIN and CAP_KILL alone: $(grep -E '^Cap' "/proc/$HELPER_PID/status" | tr '\n' ' ')"
    done
    grep -qx 'CapInh:[[:space:]]*0000000000000000' "/proc/$HELPER_PID/status" || fail "the connected helper keeps inheritable rights"
    # Connected, the client runs as nobody with no right but CAP_NET_ADMIN (bit 12), which its
    # restarts and its end need.
    local status
    status=$(grep -E '^(Uid|Gid|Groups|CapEff|CapPrm|CapAmb):' "/proc/$CLIENT_PID/status" | tr -s '\t ' ' ' | sed 's/ *$//')
    [ "$status" = "$(printf 'Uid: 65534 65534 65534 65534\nGid: 65534 65534 65534 65534\nGroups:\nCapPrm: 0000000000001000\nCapEff: 0000000000001000\nCapAmb: 0000000000000000')" ] ||
        fail "the connected client kept more rights than it needs: $(echo "$status" | tr '\n' ';')"
    wait_for 'grep -qx "nameserver $SERVER_TUNNEL" /etc/resolv.conf' "the tunnel's DNS server in /etc/resolv.conf" 30 ||
        fail "the helper did not apply the DNS: $(cat /etc/resolv.conf)"
    # The client reads the helper's copy, in a folder of root's alone, never the user's file.
    local folder
    folder=$(helper_folders | grep "/$HELPER_PID-")
    [ "$(stat -c '%u %a' "$folder")" = "0 700" ] && [ "$(stat -c '%u %a' "$folder/client.conf")" = "0 600" ] ||
        fail "the helper's folder or copy is not root's alone: $(stat -c '%n %u %a' "$folder" "$folder/client.conf")"
    tr '\0' ' ' <"/proc/$CLIENT_PID/cmdline" | grep -qF -- "--config $folder/client.conf " ||
        fail "the client does not run on the helper's copy: $(tr '\0' ' ' <"/proc/$CLIENT_PID/cmdline")"
}

# kill -9 of Varnholt's side: the helper sees its channel close and ends the client.
hold
kill -KILL "$TEST_PID"
killed_at=$(date +%s%N)
wait "$TEST_PID" 2>/dev/null
TEST_PID=
wait_for '! process_running "$CLIENT_PID"' "the root client to end after kill -9 of Varnholt's side" 30 ||
    fail "the root client outlived Varnholt's side"
elapsed_ms=$((($(date +%s%N) - killed_at) / 1000000))
log "kill -9 of Varnholt's side to the end of the root client: $elapsed_ms ms"
[ "$elapsed_ms" -le "$KILLED_END_BOUND_MS" ] ||
    fail "the root client ended $elapsed_ms ms after kill -9 of Varnholt's side (more than $KILLED_END_BOUND_MS ms)"
wait_for '! process_running "$HELPER_PID" && no_tunnel_left && [ -z "$(helper_folders)" ] &&
    [ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ]' \
    "the helper to end and clean up" 15 || fail "the helper did not end cleanly after Varnholt's side died"
ok "kill -9 of Varnholt's side ended the root client within $KILLED_END_BOUND_MS ms, and the helper cleaned up"

# kill -9 of the helper: the client gets SIGTERM from the kernel and takes its tunnel down.
hold
kill -KILL "$HELPER_PID"
wait_for '! process_running "$CLIENT_PID" && no_tunnel_left' "the client to end after kill -9 of the helper" 30 ||
    fail "the client or its tunnel outlived the helper"
fixture_ended "tst_roothelper failed after kill -9 of the helper"
[ -n "$(helper_folders)" ] && grep -qx "nameserver $SERVER_TUNNEL" /etc/resolv.conf ||
    fail "the killed helper's folder or DNS is gone already: nothing is left for the next start to undo"
ok "kill -9 of the helper ended the client; no tunnel device, address or route is left"

# run_helper PATH [NAMESPACE]: the helper as pkexec starts it for the user, on a
# configuration, with a channel that nobody listens on, in the machine's network namespace or
# the one named; sets OUTPUT and STATUS.
run_helper() {
    local in=()
    [ -n "${2:-}" ] && in=(ip netns exec "$2")
    STATUS=0
    OUTPUT=$(cd / && PKEXEC_UID=$TEST_UID "${in[@]}" "$HELPER" --auth-retry interact --config "$1" \
        --management "/run/user/$TEST_UID/varnholt/1-1.sock" unix --management-client --management-query-passwords \
        --management-hold --setenv IV_SSO webauth,openurl,crtext 2>&1) || STATUS=$?
}

# hostile NAME LINE OPTION: the helper, started for the user on "$USER_TREE/vpn/NAME.ovpn",
# refuses it naming OPTION on LINE, and runs nothing.
hostile() {
    local name=$1 line=$2 option=$3 output status
    run_helper "$USER_TREE/vpn/$name.ovpn"
    output=$OUTPUT status=$STATUS
    [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1: $output"
    printf '%s\n' "$output" | grep -qF "Refused: line $line: $option" ||
        fail "$name: the refusal does not name $option on line $line: $output"
    [ ! -e "$E2E_TMP/canary" ] || fail "$name: something ran as root (the canary file exists)"
    [ -z "$(helper_folders)" ] || fail "$name: a folder of the helper's is left: $(helper_folders)"
    printf '%s\n' "$output" | grep -qF "ROOT-ONLY-SECRET" && fail "$name: a root-only file reached the output"
    ok "$name: refused, naming $option on line $line"
}
printf '#!/bin/sh\ntouch %s\n' "$E2E_TMP/canary" >"$USER_TREE/vpn/canary.sh"
chmod 755 "$USER_TREE/vpn/canary.sh"
mkdir -m 700 "$E2E_TMP/root-only"
echo ROOT-ONLY-SECRET >"$E2E_TMP/root-only/secret.pem"
chmod 600 "$E2E_TMP/root-only/secret.pem"
ln -s "$E2E_TMP/root-only/secret.pem" "$USER_TREE/vpn/linked-ca.pem"
mkdir -m 700 "$USER_TREE/vpn/closed"
cp "$USER_TREE/vpn/client.key" "$USER_TREE/vpn/closed/client.key"
chown root:root "$USER_TREE/vpn/closed" "$USER_TREE/vpn/closed/client.key"
head -n 4 "$CONFIG" >"$USER_TREE/vpn/base"
{ cat "$USER_TREE/vpn/base"; echo "script-security 2"; echo "up $USER_TREE/vpn/canary.sh"; } >"$USER_TREE/vpn/up.ovpn"
{ cat "$USER_TREE/vpn/base"; echo "setenv opt script-security 2"; echo "setenv opt up $USER_TREE/vpn/canary.sh"; } \
    >"$USER_TREE/vpn/setenv-opt.ovpn"
{ cat "$USER_TREE/vpn/base"; echo "ca linked-ca.pem"; } >"$USER_TREE/vpn/linked-ca.ovpn"
{ cat "$USER_TREE/vpn/base"; echo "cert client.crt"; echo "key closed/client.key"; } >"$USER_TREE/vpn/closed-key.ovpn"
chown "$TEST_UID:$TEST_UID" "$USER_TREE"/vpn/*.ovpn "$USER_TREE/vpn/base" "$USER_TREE/vpn/canary.sh"
chown -h "$TEST_UID:$TEST_UID" "$USER_TREE/vpn/linked-ca.pem"

# The first start after the killed helper removes its folder and undoes its DNS.
hostile up 6 up
[ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ] ||
    fail "the next start of the helper did not undo the dead one's DNS: $(cat /etc/resolv.conf)"
ok "the next start of the helper undid the DNS that the killed one left"
hostile setenv-opt 5 setenv
hostile linked-ca 5 ca
hostile closed-key 6 key
[ ! -e "$E2E_TMP/canary" ] || fail "the canary script ran"

# What the helper reads with the user's rights: no more than its limit, regular files only
# (a FIFO would hold it, a device never end), none of /proc (the reader's own would tell the
# helper's memory layout), each refused with a sentence and nothing run.
refused_with() {
    local path=$1 text=$2
    run_helper "$path"
    [ "$STATUS" -eq 1 ] && printf '%s\n' "$OUTPUT" | grep -qF "$text" ||
        fail "$(basename "$path"): not refused with \"$text\" (status $STATUS): $OUTPUT"
    [ -z "$(helper_folders)" ] || fail "$(basename "$path"): a folder of the helper's is left: $(helper_folders)"
    ok "$(basename "$path"): refused with \"$text\""
}
{ cat "$USER_TREE/vpn/base"; yes 'verb 3' | head -n 200000; } >"$USER_TREE/vpn/large.ovpn"
mkfifo "$USER_TREE/vpn/fifo.ovpn"
{ cat "$USER_TREE/vpn/base"; echo "ca /dev/zero"; } >"$USER_TREE/vpn/device-ca.ovpn"
ln -s /proc/self/maps "$USER_TREE/vpn/maps.ovpn"
chown -h "$TEST_UID:$TEST_UID" "$USER_TREE/vpn/large.ovpn" "$USER_TREE/vpn/fifo.ovpn" "$USER_TREE/vpn/device-ca.ovpn" \
    "$USER_TREE/vpn/maps.ovpn"
refused_with "$USER_TREE/vpn/large.ovpn" "it is larger than 1048576 bytes"
refused_with "$USER_TREE/vpn/fifo.ovpn" "it is not a regular file"
refused_with "$USER_TREE/vpn/device-ca.ovpn" "Refused: line 5: ca"
refused_with "$USER_TREE/vpn/maps.ovpn" "it is a file of /proc"

# An administrator's configuration in /etc/openvpn/client/ (in the private /etc) is passed to
# the client as it is, scripts and all; the same file that others may change, or reached
# through a link there, is checked like a user's. The helper stops at the channel, which
# nobody listens on here, before it starts the client.
ADMIN_DIR=/etc/openvpn/client
mkdir -p "$ADMIN_DIR"
install -m 644 -o root -g root "$USER_TREE/vpn/up.ovpn" "$ADMIN_DIR/admin.conf"
run_helper "$ADMIN_DIR/admin.conf"
[ "$STATUS" -eq 1 ] && printf '%s\n' "$OUTPUT" | grep -qF "Could not reach Varnholt's control channel" &&
    ! printf '%s\n' "$OUTPUT" | grep -q "^Refused" ||
    fail "the administrator's configuration was not taken as it is: $OUTPUT"
ok "a configuration of root's alone in $ADMIN_DIR is taken as it is"
chmod 664 "$ADMIN_DIR/admin.conf"
run_helper "$ADMIN_DIR/admin.conf"
printf '%s\n' "$OUTPUT" | grep -qF "Refused: line 6: up" ||
    fail "a configuration in $ADMIN_DIR that others may change was not checked: $OUTPUT"
ln -s "$USER_TREE/vpn/up.ovpn" "$ADMIN_DIR/linked.conf"
run_helper "$ADMIN_DIR/linked.conf"
printf '%s\n' "$OUTPUT" | grep -qF "Refused: line 6: up" ||
    fail "a link in $ADMIN_DIR to a user's configuration was not checked: $OUTPUT"
ok "a file in $ADMIN_DIR that others may change, or a link there, is checked like a user's"
install -m 600 -o root -g root "$E2E_TMP/root-only/secret.pem" "$ADMIN_DIR/admin.pass"
run_helper "$ADMIN_DIR/admin.pass"
[ "$STATUS" -eq 1 ] && printf '%s\n' "$OUTPUT" | grep -qF "cannot be read with your rights" &&
    ! printf '%s\n' "$OUTPUT" | grep -qF "ROOT-ONLY-SECRET" ||
    fail "a file of root's in $ADMIN_DIR that is no .conf was not read with the user's rights: $OUTPUT"
ok "a file of root's in $ADMIN_DIR whose name does not end in .conf is read with the user's rights"
[ ! -e "$E2E_TMP/canary" ] || fail "the canary script ran"
[ -z "$(helper_folders)" ] || fail "a folder of the helper's is left: $(helper_folders)"

# What the user sets before pkexec, which passes it on, does not reach the helper or the
# client: with SIGCHLD ignored (the kernel would reap the client unasked), a soft CPU limit of
# one second, nice 19, the idle scheduling class and an oom_score_adj of 1000, the client runs
# with root's limits, default scheduling and no blocked or ignored signal, in a session of its
# own (a terminal's Ctrl-\ or Ctrl-Z would reach it otherwise), and the helper still sees it
# end and ends too. Varnholt's side is played by a listener as
# the user, which ends the client through the channel when the test says so.
cat >"$E2E_TMP/bin/channel_end.py" <<'EOF'
import socket, sys
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(sys.argv[1])
listener.listen(1)
print("listening", flush=True)
channel, _ = listener.accept()
said = b""
while b">HOLD:" not in said:
    got = channel.recv(4096)
    if not got:
        sys.exit("the channel closed before the client held")
    said += got
print("held", flush=True)
sys.stdin.readline()
channel.sendall(b"signal SIGTERM\n")
while channel.recv(4096):
    pass
print("closed", flush=True)
EOF
SIGCHLD_NUMBER=$(kill -l CHLD)
install -d -m 700 -o "$TEST_UID" -g "$TEST_UID" "/run/user/$TEST_UID/varnholt"
rm -f "/run/user/$TEST_UID/varnholt/1-1.sock"
mkfifo -m 600 "$E2E_TMP/channel-go"
setpriv --reuid "$TEST_UID" --regid "$TEST_UID" --clear-groups /usr/bin/python3 "$E2E_TMP/bin/channel_end.py" \
    "/run/user/$TEST_UID/varnholt/1-1.sock" <"$E2E_TMP/channel-go" >"$E2E_TMP/channel.log" 2>&1 &
track_pid $!
exec 7>"$E2E_TMP/channel-go"
wait_for 'grep -qx listening "$E2E_TMP/channel.log"' "the user's end of the channel to listen" ||
    fail "the user's end of the channel did not start: $(cat "$E2E_TMP/channel.log")"
(
    cd / && trap '' CHLD && ulimit -S -t 1 &&
        PKEXEC_UID=$TEST_UID exec nice -n 19 chrt --idle 0 choom -n 1000 -- "$HELPER" --auth-retry interact --config "$CONFIG" \
            --management "/run/user/$TEST_UID/varnholt/1-1.sock" unix --management-client --management-query-passwords \
            --management-hold --setenv IV_SSO webauth,openurl,crtext
) >"$E2E_TMP/helper.log" 2>&1 &
HELPER_PID=$!
track_pid "$HELPER_PID"
wait_for 'grep -qx held "$E2E_TMP/channel.log"' "the client to hold on its channel" ||
    fail "the client did not reach its channel: $(cat "$E2E_TMP/channel.log" "$E2E_TMP/helper.log")"
CLIENT_PID=$(pgrep -P "$HELPER_PID" -x openvpn)
[ -n "$CLIENT_PID" ] || fail "the helper's client is not running"
# Fields of /proc/PID/stat: 6 the session, 19 the nice value, 41 the scheduling policy.
read -r session nice policy < <(awk '{ print $6, $19, $41 }' "/proc/$CLIENT_PID/stat")
[ "$session" = "$CLIENT_PID" ] && [ "$nice" = 0 ] && [ "$policy" = 0 ] && [ "$(cat "/proc/$CLIENT_PID/oom_score_adj")" = 0 ] ||
    fail "the client kept the caller's session or scheduling: session $session, nice $nice, policy $policy, oom_score_adj $(cat "/proc/$CLIENT_PID/oom_score_adj")"
grep -qE '^Max cpu time +unlimited' "/proc/$CLIENT_PID/limits" ||
    fail "the client runs with the user's CPU limit: $(grep 'Max cpu time' "/proc/$CLIENT_PID/limits")"
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$CLIENT_PID/status")
grep -qx 'SigBlk:[[:space:]]*0*' "/proc/$CLIENT_PID/status" && (( ((16#$ignored) >> (SIGCHLD_NUMBER - 1) & 1) == 0 )) ||
    fail "the client inherited blocked signals or an ignored SIGCHLD: $(grep -E 'Sig(Blk|Ign)' "/proc/$CLIENT_PID/status" | tr '\n' ' ')"
echo go >&7
exec 7>&-
wait_for '! process_running "$HELPER_PID"' "the helper to end after its client ended" 30 ||
    fail "the helper did not see its client end with SIGCHLD ignored by the user: $(cat "$E2E_TMP/helper.log")"
wait "$HELPER_PID" 2>/dev/null
[ -z "$(helper_folders)" ] || fail "the helper left its folder after its client ended: $(helper_folders)"
ok "with SIGCHLD ignored, a CPU limit, nice, idle scheduling and oom_score_adj set before the helper, the client runs with root's limits, default scheduling, a session of its own, and the helper sees it end"

# A reader with the user's rights that does not answer (here its connect to Varnholt's socket,
# whose queue the user keeps full, waits for ever) holds the helper no longer than its
# deadline: the helper says why and ends, and with it its slot.
cat >"$E2E_TMP/bin/channel_full.py" <<'EOF'
import socket, sys
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(sys.argv[1])
listener.listen(0)
filler = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
filler.connect(sys.argv[1])
print("full", flush=True)
sys.stdin.readline()
EOF
rm -f "/run/user/$TEST_UID/varnholt/1-1.sock" "$E2E_TMP/full-go"
mkfifo -m 600 "$E2E_TMP/full-go"
setpriv --reuid "$TEST_UID" --regid "$TEST_UID" --clear-groups /usr/bin/python3 "$E2E_TMP/bin/channel_full.py" \
    "/run/user/$TEST_UID/varnholt/1-1.sock" <"$E2E_TMP/full-go" >"$E2E_TMP/full.log" 2>&1 &
track_pid $!
exec 7>"$E2E_TMP/full-go"
wait_for 'grep -qx full "$E2E_TMP/full.log"' "the user's socket to fill its queue" ||
    fail "the user's socket did not start: $(cat "$E2E_TMP/full.log")"
(
    cd / && PKEXEC_UID=$TEST_UID exec ip netns exec "$CLIENT_NS" "$HELPER" --auth-retry interact --config "$CONFIG" \
        --management "/run/user/$TEST_UID/varnholt/1-1.sock" unix --management-client --management-query-passwords \
        --management-hold --setenv IV_SSO webauth,openurl,crtext
) >"$E2E_TMP/stalled-helper.log" 2>&1 &
HELPER_PID=$!
track_pid "$HELPER_PID"
wait_for '! process_running "$HELPER_PID"' "the helper to give up on a reader that does not answer" 60 ||
    fail "the helper waited on a reader that does not answer: $(cat "$E2E_TMP/stalled-helper.log")"
wait "$HELPER_PID" 2>/dev/null
HELPER_PID=
grep -qF "the reader with the user's rights is gone or did not answer in time" "$E2E_TMP/stalled-helper.log" ||
    fail "the helper did not say why it gave up: $(cat "$E2E_TMP/stalled-helper.log")"
echo go >&7
exec 7>&-
[ -z "$(helper_folders)" ] || fail "the helper left its folder: $(helper_folders)"
ok "a reader with the user's rights that does not answer holds the helper no longer than its deadline"

# A caller who never reads the helper's output holds up neither the helper nor its client:
# with its stdout a pipe that is full from the start and never read, the client connects, the
# server's DNS is applied, and when the channel ends the client, the helper undoes it and
# ends, leaving nothing. Before, the client blocked on its first line of output. The caller
# also sends no "state on", which once kept the helper from giving up its other rights, and
# a stop from the terminal (SIGTSTP) does not stop it; its stderr is its own pipe too.
cat >"$E2E_TMP/bin/channel_connect.py" <<'EOF'
import socket, sys
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(sys.argv[1])
listener.listen(1)
print("listening", flush=True)
channel, _ = listener.accept()
channel.sendall(b"hold off\nhold release\nhold on\n")
said = b""
while said.count(b"\r\n") < 3 or b"SUCCESS: hold release" not in said:
    got = channel.recv(4096)
    if not got:
        sys.exit("the channel closed before the client was released: " + said[-300:].decode(errors="replace"))
    said += got
print("released", flush=True)
print("hold on refused" if b"ERROR: the root helper passes on only" in said else "hold on passed", flush=True)
sys.stdin.readline()
channel.sendall(b"signal SIGTERM\n")
while channel.recv(4096):
    pass
print("closed", flush=True)
EOF
rm -f "/run/user/$TEST_UID/varnholt/1-1.sock" "$E2E_TMP/channel-go" "$E2E_TMP/unread"
mkfifo -m 600 "$E2E_TMP/channel-go" "$E2E_TMP/unread"
setpriv --reuid "$TEST_UID" --regid "$TEST_UID" --clear-groups /usr/bin/python3 "$E2E_TMP/bin/channel_connect.py" \
    "/run/user/$TEST_UID/varnholt/1-1.sock" <"$E2E_TMP/channel-go" >"$E2E_TMP/channel.log" 2>&1 &
track_pid $!
exec 7>"$E2E_TMP/channel-go"
wait_for 'grep -qx listening "$E2E_TMP/channel.log"' "the user's end of the channel to listen" ||
    fail "the user's end of the channel did not start: $(cat "$E2E_TMP/channel.log")"
# The test holds the only reader, and fills the pipe through a writer of its own.
exec 8<>"$E2E_TMP/unread"
python3 -c 'import os, sys
out = os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)
try:
    while True:
        os.write(out, b"x" * 4096)
except BlockingIOError:
    pass' "$E2E_TMP/unread" || fail "could not fill the pipe"
ip netns exec "$CLIENT_NS" env PKEXEC_UID="$TEST_UID" "$HELPER" --auth-retry interact --config "$CONFIG" \
    --management "/run/user/$TEST_UID/varnholt/1-1.sock" unix --management-client --management-query-passwords \
    --management-hold --setenv IV_SSO webauth,openurl,crtext >"$E2E_TMP/unread" 2>"$E2E_TMP/helper.log" &
HELPER_PID=$!
track_pid "$HELPER_PID"
wait_for 'grep -qx released "$E2E_TMP/channel.log"' "the client to be released while its output is not read" 60 ||
    fail "the client was not released while the caller read none of its output: $(cat "$E2E_TMP/channel.log" "$E2E_TMP/helper.log")"
grep -qx 'hold on refused' "$E2E_TMP/channel.log" || fail "the relay passed hold on"
wait_for 'grep -qx "nameserver $SERVER_TUNNEL" /etc/resolv.conf' "the server's DNS to be applied" 60 ||
    fail "the server's DNS was not applied while the caller read no output: $(cat /etc/resolv.conf)"
wait_for 'grep -qx "CapEff:[[:space:]]*0000000000001020" "/proc/$HELPER_PID/status"' "the helper to give up its other rights" 30 ||
    fail "the helper kept its other rights with its tunnel up: $(grep -E '^Cap' "/proc/$HELPER_PID/status" | tr '\n' ' ')"
[ "$(readlink "/proc/$HELPER_PID/fd/2")" = "$(readlink "/proc/$HELPER_PID/fd/1")" ] ||
    fail "the helper's stderr is still the caller's: $(readlink "/proc/$HELPER_PID/fd/2")"
kill -TSTP "$HELPER_PID"
echo go >&7
exec 7>&-
wait_for 'grep -qx closed "$E2E_TMP/channel.log"' "the client to end through the channel" 30 ||
    fail "the client did not end through the channel: $(cat "$E2E_TMP/channel.log")"
wait_for '! process_running "$HELPER_PID"' "the helper to end while its output is not read" 30 ||
    fail "the helper did not end while the caller read none of its output"
wait "$HELPER_PID" 2>/dev/null
HELPER_PID=
[ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ] || fail "the DNS is not as it was after the end: $(cat /etc/resolv.conf)"
[ -z "$(helper_folders)" ] || fail "the helper left its folder: $(helper_folders)"
no_tunnel_left || fail "a tunnel device, address or route is left"
# The writer of the caller's output, the user's own process, ends once nobody reads.
exec 8<&-
ok "a caller who never reads the helper's output holds up neither the helper nor its client"

# The routes after kill -9 of the client itself, which then takes nothing away: with
# redirect-gateway the client deletes the default route (without def1) and adds a host route
# to its server through the old gateway; the routes through its tunnel go with the device.
# Over IPv6 (redirect-gateway ipv6) it adds the host route when the redirected prefixes cover
# the server's address: a second server listens on an IPv6 address of its own, beyond the
# client's link. The helper puts back the default route and removes the host route, and so
# does the next start of the helper when the helper died too; never while the client runs.
# Only what the client itself changed is undone: with a second IPv4 default of a higher
# metric, which the client leaves, the one it deleted still comes back; an IPv6 default
# withdrawn during the session (as a router withdraws its advertisement) stays away. Routes
# through a host of the client's network other than its gateway (two halves of the address
# space and a host route) are removed too. When the default route that the client replaces
# has a metric, and a second default has another, the one it deleted comes back with its
# metric (metric); a default route of another gateway that arrives while a def1 client is
# connected stays, and the client's host route goes (new-default).
client_routes() { ip -n "$CLIENT_NS" route show table main; ip -n "$CLIENT_NS" -6 route show table main; }
route_records() { find /run/varnholt/routes -mindepth 1 2>/dev/null; }
records_told() { route_records | while read -r record; do echo "$record: $(tr '\n' ' ' <"$record")"; done; }
SERVER6=fd00:198:20::1
{
    ip -n "$SERVER_NS" -6 address add fd00:198:18::1/64 dev vh-server nodad &&
        ip -n "$CLIENT_NS" -6 address add fd00:198:18::2/64 dev vh-client nodad &&
        ip -n "$SERVER_NS" -6 address add "$SERVER6/128" dev lo &&
        ip -n "$CLIENT_NS" route add default via "$SERVER_ADDRESS" dev vh-client &&
        ip -n "$CLIENT_NS" -6 route add default via fd00:198:18::1 dev vh-client &&
        ip -n "$CLIENT_NS" address add 198.18.2.2/24 dev vh-client
} || fail "could not give the client's namespace its default routes"
LAN_HOST=198.18.2.66
LAN_ROUTES=("0.0.0.0/1" "128.0.0.0/1" "198.51.100.7")
ROUTES_BEFORE=$(client_routes)
BYPASS="$SERVER_ADDRESS via $SERVER_ADDRESS dev vh-client"
BYPASS6="$SERVER6 via fd00:198:18::1 dev vh-client"
routes_as_before() {
    [ "$(client_routes)" = "$ROUTES_BEFORE" ] ||
        fail "$1: the routes are not as before: $(diff <(echo "$ROUTES_BEFORE") <(client_routes) | tr '\n' ' ')"
    wait_for 'ip netns exec "$CLIENT_NS" ping -c 1 -W 2 "$SERVER_ADDRESS" >/dev/null &&
        ip netns exec "$CLIENT_NS" ping -6 -c 1 -W 2 "$SERVER6" >/dev/null' "the server's outer addresses to answer" 30 ||
        fail "$1: the server's outer addresses do not answer"
}
{
    printf '%s\n' tls-server "proto udp6" "local $SERVER6" "lport 1195" "dev tun" "ifconfig 198.19.1.1 198.19.1.2" \
        "ifconfig-ipv6 fd00:198:21::1/64 fd00:198:21::2" "cert server.crt" "key server.key" "dh none" \
        "peer-fingerprint $(fingerprint "$DIR/client.crt")" "verb 3" "keepalive 10 60"
} >"$DIR/server6.conf"
ip netns exec "$SERVER_NS" "$OPENVPN" --cd "$DIR" --config server6.conf </dev/null >"$DIR/server6.log" 2>&1 &
SERVER6_PID=$!
track_pid "$SERVER6_PID"
wait_for 'grep -qF "link local (bound): [AF_INET6]$SERVER6" "$DIR/server6.log" &&
    ip -n "$SERVER_NS" -o -4 address show | grep -qF "inet 198.19.1.1 peer 198.19.1.2"' "the IPv6 server to listen" 60 ||
    fail "the openvpn server on $SERVER6 did not come up: $(tail -n 20 "$DIR/server6.log")"
# redirect_config NAME OPTION: a configuration of the user's that redirects the default route.
redirect_config() {
    write_tunnel_client "$USER_TREE/vpn/$1.ovpn" "keepalive 10 60" "dhcp-option DNS $SERVER_TUNNEL" "$2"
    chown "$TEST_UID:$TEST_UID" "$USER_TREE/vpn/$1.ovpn"
}
redirect_config replace "redirect-gateway"
redirect_config def1 "redirect-gateway def1"
printf '%s\n' tls-client "proto udp6" "remote $SERVER6 1195" nobind "dev tun" "ifconfig 198.19.1.2 198.19.1.1" \
    "ifconfig-ipv6 fd00:198:21::2/64 fd00:198:21::1" "cert client.crt" "key client.key" \
    "peer-fingerprint $(fingerprint "$DIR/server.crt")" "verb 3" "keepalive 10 60" "dhcp-option DNS $SERVER_TUNNEL" \
    "redirect-gateway ipv6 !ipv4" >"$USER_TREE/vpn/ipv6.ovpn"
chown "$TEST_UID:$TEST_UID" "$USER_TREE/vpn/ipv6.ovpn"
redirect_config lan "route 0.0.0.0 128.0.0.0 $LAN_HOST"
printf '%s\n' "route 128.0.0.0 128.0.0.0 $LAN_HOST" "route 198.51.100.7 255.255.255.255 $LAN_HOST" >>"$USER_TREE/vpn/lan.ovpn"
# lan_routes_there: each of the routes through the host of the network is in the main table.
lan_routes_there() {
    local route
    for route in "${LAN_ROUTES[@]}"; do
        ip -n "$CLIENT_NS" route show table main | grep -qx "$route via $LAN_HOST dev vh-client *" || return 1
    done
}
SECOND_DEFAULT=(default via "$SERVER_ADDRESS" dev vh-client metric 600)
FIRST_METRIC=(default via "$SERVER_ADDRESS" dev vh-client metric 100)
NEW_DEFAULT=(default via 198.18.2.1 dev vh-client metric 300)
for variant in replace def1 ipv6 lan metric new-default; do
    remote=$SERVER_TUNNEL
    config=$variant
    case $variant in
    metric) config=replace ;;
    new-default) config=def1 ;;
    esac
    case $variant in
    replace | metric) said="Routes: 1 route that the client had added was removed and 1 route that the client had deleted was put back." ;;
    def1 | ipv6 | new-default) said="Routes: 1 route that the client had added was removed." ;;
    lan) said="Routes: 3 routes that the client had added were removed." ;;
    esac
    [ "$variant" = ipv6 ] && remote=198.19.1.1
    case $variant in
    replace) ip -n "$CLIENT_NS" route add "${SECOND_DEFAULT[@]}" || fail "could not add a second default route" ;;
    metric)
        ip -n "$CLIENT_NS" route del default via "$SERVER_ADDRESS" dev vh-client &&
            ip -n "$CLIENT_NS" route add "${FIRST_METRIC[@]}" && ip -n "$CLIENT_NS" route add "${SECOND_DEFAULT[@]}" ||
            fail "could not give the default routes their metrics"
        ;;
    esac
    hold VARNHOLT_HELPER_CONFIG="$USER_TREE/vpn/$config.ovpn" VARNHOLT_HELPER_REMOTE="$remote" VARNHOLT_HELPER_ENDED_LINE="$said"
    case $variant in
    ipv6) ip -n "$CLIENT_NS" -6 route show table main | grep -q "^$BYPASS6 " ;;
    lan) lan_routes_there ;;
    *) ip -n "$CLIENT_NS" route show table main | grep -qx "$BYPASS *" ;;
    esac || fail "$variant: the client added no host route to its server, or not its routes: $(client_routes | tr '\n' ' ')"
    case $variant in
    replace)
        ip -n "$CLIENT_NS" route show default | grep -q "dev tun" &&
            ! ip -n "$CLIENT_NS" route show default | grep -qx "default via $SERVER_ADDRESS dev vh-client *" &&
            ip -n "$CLIENT_NS" route show default | grep -qx "${SECOND_DEFAULT[*]} *" ||
            fail "$variant: the client did not replace the first default route alone: $(client_routes | tr '\n' ' ')"
        ;;
    metric)
        ip -n "$CLIENT_NS" route show default | grep -q "dev tun" &&
            ! ip -n "$CLIENT_NS" route show default | grep -qx "${FIRST_METRIC[*]} *" &&
            ip -n "$CLIENT_NS" route show default | grep -qx "${SECOND_DEFAULT[*]} *" ||
            fail "$variant: the client did not replace the default route of the lower metric alone: $(client_routes | tr '\n' ' ')"
        ;;
    ipv6)
        ip -n "$CLIENT_NS" -6 route del default via fd00:198:18::1 dev vh-client ||
            fail "$variant: could not withdraw the IPv6 default route"
        ;;
    new-default) ip -n "$CLIENT_NS" route add "${NEW_DEFAULT[@]}" || fail "$variant: could not add another gateway's default route" ;;
    esac
    kill -KILL "$CLIENT_PID"
    wait_for '! process_running "$HELPER_PID"' "the helper to end after kill -9 of its client" 30 ||
        fail "$variant: the helper outlived its killed client"
    fixture_ended "$variant: Varnholt's side did not show \"$said\""
    case $variant in
    replace)
        ip -n "$CLIENT_NS" route show default | grep -qx "${SECOND_DEFAULT[*]} *" &&
            ip -n "$CLIENT_NS" route del "${SECOND_DEFAULT[@]}" ||
            fail "$variant: the second default route did not stay: $(client_routes | tr '\n' ' ')"
        ;;
    metric)
        [ "$(ip -n "$CLIENT_NS" route show default | sed 's/ *$//')" = "$(printf '%s\n' "${FIRST_METRIC[*]}" "${SECOND_DEFAULT[*]}")" ] &&
            ip -n "$CLIENT_NS" route del "${FIRST_METRIC[@]}" && ip -n "$CLIENT_NS" route del "${SECOND_DEFAULT[@]}" &&
            ip -n "$CLIENT_NS" route add default via "$SERVER_ADDRESS" dev vh-client ||
            fail "$variant: the default route the client deleted did not come back with its metric beside the second: $(client_routes | tr '\n' ' ')"
        ;;
    new-default)
        ip -n "$CLIENT_NS" route show default | grep -qx "${NEW_DEFAULT[*]} *" &&
            ip -n "$CLIENT_NS" route del "${NEW_DEFAULT[@]}" ||
            fail "$variant: the default route that arrived while the client was connected did not stay: $(client_routes | tr '\n' ' ')"
        ;;
    ipv6)
        [ -z "$(ip -n "$CLIENT_NS" -6 route show default)" ] ||
            fail "$variant: the helper put back an IPv6 default route that the client had not removed: $(client_routes | tr '\n' ' ')"
        ip -n "$CLIENT_NS" -6 route add default via fd00:198:18::1 dev vh-client || fail "could not add the IPv6 default route again"
        ;;
    esac
    routes_as_before "$variant"
    no_tunnel_left && [ -z "$(helper_folders)" ] && [ -z "$(route_records)" ] && [ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ] ||
        fail "$variant: the helper left its tunnel, folder, record of the routes or DNS: $(helper_folders) $(records_told)"
    ok "$variant: after kill -9 of the client the helper put the routes back as they were and said so"
done

# A second helper whose client waits at its hold, on a channel of Varnholt's that a script
# plays as the user, which releases the hold when the test says so (state reports on).
cat >"$E2E_TMP/bin/channel_hold.py" <<'EOF'
import socket, sys
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(sys.argv[1])
listener.listen(1)
print("listening", flush=True)
channel, _ = listener.accept()
said = b""
while b">HOLD:" not in said:
    got = channel.recv(4096)
    if not got:
        sys.exit("the channel closed before the client held")
    said += got
print("held", flush=True)
sys.stdin.readline()
channel.sendall(b"state on\nhold release\n")
told = False
while True:
    got = channel.recv(4096)
    if not got:
        break
    said += got
    if not told and b",CONNECTED," in said:
        told = True
        print("connected", flush=True)
print("closed", flush=True)
EOF
# start_held CONFIG: that helper for the user in the client's namespace, its client held;
# sets HELD_HELPER, HELD_CLIENT and HOLD_END_PID (the user's end of the channel) and opens
# descriptor 8, a line on which releases the hold.
start_held() {
    rm -f "/run/user/$TEST_UID/varnholt/1-1.sock" "$E2E_TMP/hold-go"
    mkfifo -m 600 "$E2E_TMP/hold-go"
    setpriv --reuid "$TEST_UID" --regid "$TEST_UID" --clear-groups /usr/bin/python3 "$E2E_TMP/bin/channel_hold.py" \
        "/run/user/$TEST_UID/varnholt/1-1.sock" <"$E2E_TMP/hold-go" >"$E2E_TMP/hold.log" 2>&1 &
    HOLD_END_PID=$!
    track_pid "$HOLD_END_PID"
    exec 8>"$E2E_TMP/hold-go"
    wait_for 'grep -qx listening "$E2E_TMP/hold.log"' "the user's end of the second channel to listen" ||
        fail "the user's end of the second channel did not start: $(cat "$E2E_TMP/hold.log")"
    (
        cd / && PKEXEC_UID=$TEST_UID exec ip netns exec "$CLIENT_NS" "$HELPER" --auth-retry interact --config "$1" \
            --management "/run/user/$TEST_UID/varnholt/1-1.sock" unix --management-client --management-query-passwords \
            --management-hold --setenv IV_SSO webauth,openurl,crtext
    ) >"$E2E_TMP/held-helper.log" 2>&1 &
    HELD_HELPER=$!
    track_pid "$HELD_HELPER"
    wait_for 'grep -qx held "$E2E_TMP/hold.log"' "the second client to hold on its channel" 30 ||
        fail "the second client did not reach its channel: $(cat "$E2E_TMP/hold.log" "$E2E_TMP/held-helper.log")"
    HELD_CLIENT=$(pgrep -P "$HELD_HELPER" -x openvpn)
    [ -n "$HELD_CLIENT" ] || fail "the second helper's client is not running"
}
# held_ended: the second helper ended, and with it its client.
held_ended() {
    wait_for '! process_running "$HELD_HELPER"' "the second helper to end" 30 ||
        fail "the second helper did not end: $(cat "$E2E_TMP/held-helper.log")"
    wait "$HELD_HELPER" 2>/dev/null
    exec 8>&-
}

# Two clients of the same server address, with redirect-gateway, the second's helper started
# before the first connects and its client connected after: when the second is killed, what
# the first changed meanwhile (its host route to the server, the default route it replaced)
# stays, the default route through the first's tunnel that the second replaced comes back,
# and the first's tunnel still carries traffic. The second server listens on another port of
# the same address, since a point-to-point server takes one client at a time; the second
# client takes it for a server on its link (redirect-gateway local), since it would otherwise
# reach it through the first's tunnel, the gateway it finds.
{
    printf '%s\n' tls-server "proto udp4" "local $SERVER_ADDRESS" "lport 1196" "dev tun" "ifconfig 198.19.2.1 198.19.2.2" \
        "cert server.crt" "key server.key" "dh none" "peer-fingerprint $(fingerprint "$DIR/client.crt")" "verb 3" "keepalive 10 60"
} >"$DIR/server-same.conf"
ip netns exec "$SERVER_NS" "$OPENVPN" --cd "$DIR" --config server-same.conf </dev/null >"$DIR/server-same.log" 2>&1 &
track_pid $!
wait_for 'grep -qF "link local (bound): [AF_INET]$SERVER_ADDRESS:1196" "$DIR/server-same.log"' "the second server to listen" 60 ||
    fail "the second openvpn server did not come up: $(tail -n 20 "$DIR/server-same.log")"
sed -e "s/^remote .*/remote $SERVER_ADDRESS 1196/" -e "s/^ifconfig .*/ifconfig 198.19.2.2 198.19.2.1/" \
    -e "s/^redirect-gateway\$/redirect-gateway local/" \
    "$USER_TREE/vpn/replace.ovpn" >"$USER_TREE/vpn/same-server.ovpn"
chown "$TEST_UID:$TEST_UID" "$USER_TREE/vpn/same-server.ovpn"
start_held "$USER_TREE/vpn/same-server.ovpn"
hold VARNHOLT_HELPER_CONFIG="$USER_TREE/vpn/replace.ovpn"
[ "$HELPER_PID" != "$HELD_HELPER" ] || fail "the first helper was taken for the second"
ROUTES_FIRST=$(client_routes)
echo go >&8
wait_for 'grep -qx connected "$E2E_TMP/hold.log"' "the second client to connect" 60 ||
    fail "the second client did not connect: $(cat "$E2E_TMP/hold.log" "$E2E_TMP/held-helper.log"; tail -n 20 "$DIR/server-same.log")"
kill -KILL "$HELD_CLIENT"
held_ended
[ "$(client_routes)" = "$ROUTES_FIRST" ] ||
    fail "the killed second client's helper changed the first's routes: $(diff <(echo "$ROUTES_FIRST") <(client_routes) | tr '\n' ' '); it said: $(cat "$E2E_TMP/held-helper.log")"
process_running "$CLIENT_PID" && ip netns exec "$CLIENT_NS" ping -c 1 -W 5 "$SERVER_TUNNEL" >/dev/null ||
    fail "the first client is no longer connected after the second was killed"
kill -KILL "$CLIENT_PID"
wait_for '! process_running "$HELPER_PID"' "the first helper to end after kill -9 of its client" 30 ||
    fail "the first helper outlived its killed client"
fixture_ended "the first connection did not end after kill -9 of its client"
routes_as_before "two clients of one server"
ok "a killed client's helper undid none of what another client of the same server changed meanwhile"

# A program of the user's binds a NETLINK_ROUTE socket to the client's process id before the
# client asks for its first route, so that the client's requests come from other port ids:
# the helper says that it can no longer tell the client's route changes, and the connection
# goes on (any user may take any port: stopping the client would let one user end another's
# connection); at Close the client takes its routes away itself. Its server is the second
# one, so that the first does not wait for a client that left without a word.
sed -e "s/^remote .*/remote $SERVER_ADDRESS 1196/" -e "s/^ifconfig .*/ifconfig 198.19.2.2 198.19.2.1/" \
    "$USER_TREE/vpn/lan.ovpn" >"$USER_TREE/vpn/lan-second.ovpn"
chown "$TEST_UID:$TEST_UID" "$USER_TREE/vpn/lan-second.ovpn"
start_held "$USER_TREE/vpn/lan-second.ovpn"
ip netns exec "$CLIENT_NS" setpriv --reuid "$TEST_UID" --regid "$TEST_UID" --clear-groups /usr/bin/python3 -c '
import signal, socket, sys
squatter = socket.socket(socket.AF_NETLINK, socket.SOCK_RAW, socket.NETLINK_ROUTE)
squatter.bind((int(sys.argv[1]), 0))
print("bound", flush=True)
signal.pause()' "$HELD_CLIENT" >"$E2E_TMP/squatter.log" 2>&1 &
SQUATTER_PID=$!
track_pid "$SQUATTER_PID"
wait_for 'grep -qx bound "$E2E_TMP/squatter.log"' "the user's program to bind the client's netlink address" 30 ||
    fail "could not bind the client's netlink address: $(cat "$E2E_TMP/squatter.log")"
echo go >&8
wait_for 'grep -qx connected "$E2E_TMP/hold.log"' "the client to connect with its address taken" 60 ||
    fail "the client did not connect with its address taken: $(cat "$E2E_TMP/hold.log" "$E2E_TMP/held-helper.log")"
wait_for "grep -qxF \"Routes: another program holds the client's netlink address, so its route changes can no longer be told from others' and are not put back should it be killed.\" \"\$E2E_TMP/held-helper.log\"" \
    "the helper to say that the client's address is taken" 30 ||
    fail "the helper did not say that the client's address is taken: $(cat "$E2E_TMP/held-helper.log")"
process_running "$HELD_CLIENT" || fail "the client was stopped for an address that another user can take"
kill "$HOLD_END_PID"
held_ended
kill "$SQUATTER_PID"
no_tunnel_left || fail "the client left its tunnel at the end"
routes_as_before "a taken netlink address"
ok "a program that holds the client's netlink address is named in the window, and the connection goes on and ends cleanly"

# The network's first default route goes away while a client with redirect-gateway is held
# on its channel, before it connects; the client then replaces the second default, of a
# higher metric, with its own. After kill -9 of the client the helper puts back the second
# alone and removes the client's host route: the first, which someone else removed, stays
# away. Its server is the second one, which is free again.
sed -e "s/^remote .*/remote $SERVER_ADDRESS 1196/" -e "s/^ifconfig .*/ifconfig 198.19.2.2 198.19.2.1/" \
    "$USER_TREE/vpn/replace.ovpn" >"$USER_TREE/vpn/replace-second.ovpn"
chown "$TEST_UID:$TEST_UID" "$USER_TREE/vpn/replace-second.ovpn"
ip -n "$CLIENT_NS" route add "${SECOND_DEFAULT[@]}" || fail "could not add a second default route"
start_held "$USER_TREE/vpn/replace-second.ovpn"
ip -n "$CLIENT_NS" route del default via "$SERVER_ADDRESS" dev vh-client metric 0 ||
    fail "could not remove the first default route while the client was held"
echo go >&8
wait_for 'grep -qx connected "$E2E_TMP/hold.log"' "the client to connect after the first default route went" 60 ||
    fail "the client did not connect after the first default route went: $(cat "$E2E_TMP/hold.log" "$E2E_TMP/held-helper.log")"
ip -n "$CLIENT_NS" route show table main | grep -qx "$BYPASS *" && ip -n "$CLIENT_NS" route show default | grep -q "dev tun" &&
    ! ip -n "$CLIENT_NS" route show default | grep -qx "${SECOND_DEFAULT[*]} *" ||
    fail "the client did not replace the second default route: $(client_routes | tr '\n' ' ')"
kill -KILL "$HELD_CLIENT"
held_ended
[ "$(ip -n "$CLIENT_NS" route show default | sed 's/ *$//')" = "${SECOND_DEFAULT[*]}" ] &&
    ! ip -n "$CLIENT_NS" route show table main | grep -qx "$BYPASS *" ||
    fail "after kill -9 of the client the default routes are not the second alone, or its host route is left: $(client_routes | tr '\n' ' '); the helper said: $(cat "$E2E_TMP/held-helper.log")"
said="Routes: 1 route that the client had added was removed and 1 route that the client had deleted was put back."
grep -qxF "$said" "$E2E_TMP/held-helper.log" || fail "the helper did not say \"$said\": $(cat "$E2E_TMP/held-helper.log")"
ip -n "$CLIENT_NS" route del "${SECOND_DEFAULT[@]}" && ip -n "$CLIENT_NS" route add default via "$SERVER_ADDRESS" dev vh-client ||
    fail "could not give the client's namespace its default route again"
routes_as_before "a default route that went while the client connected"
[ -z "$(route_records)" ] && [ -z "$(helper_folders)" ] && [ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ] ||
    fail "the helper left its record of the routes, its folder or DNS: $(records_told) $(helper_folders)"
ok "a default route that someone else removed while the client connected is not put back after kill -9 of the client"

# A client that replaced the default route restarts through the channel and, at Close, puts
# the route back itself, with no right left but CAP_NET_ADMIN. The fixture pings an address of
# the server's that answers only through the tunnel, since the default route now reaches the
# server's namespace outside it.
ip -n "$SERVER_NS" address add 198.19.9.1/32 dev lo &&
    ip -n "$SERVER_NS" rule add from 198.19.9.1 to "$CLIENT_ADDRESS" prohibit ||
    fail "could not give the server an address that answers only through the tunnel"
as_user VARNHOLT_HELPER_CONFIG="$USER_TREE/vpn/replace.ovpn" VARNHOLT_HELPER_REMOTE=198.19.9.1
wait "$TEST_PID" && status=0 || status=$?
TEST_PID=
[ "$status" -eq 0 ] && grep -qF "PASS   : TestRootHelper::connectsReconnectsAndCloses()" "$E2E_TMP/fixture.log" ||
    { fixture_log_tail; server_log_tail; fail "connect, restart and Close with redirect-gateway failed (exit status $status)"; }
wait_for '[ -z "$(ip netns pids "$CLIENT_NS")" ]' "the helper and the client to end after Close" 15 ||
    fail "left after Close: $(ip netns pids "$CLIENT_NS" | tr '\n' ' ')"
routes_as_before "Close of a client that replaced the default route"
! grep -q "Routes:" "$E2E_TMP/fixture.log" || fail "the helper mended routes after a client that ended by itself"
ok "a client that replaced the default route restarts and, at Close, puts it back itself as nobody"

# The client stopped, its helper killed and then the client killed: nothing cleans up until
# the next start of the helper, which leaves the record alone while the client still runs.
# stop_client_kill_helper: a connection held with replace.ovpn, its client stopped (so that
# it takes nothing away) and its helper killed.
stop_client_kill_helper() {
    hold VARNHOLT_HELPER_CONFIG="$USER_TREE/vpn/replace.ovpn"
    kill -STOP "$CLIENT_PID"
    kill -KILL "$HELPER_PID"
    wait_for '! process_running "$HELPER_PID"' "the helper to end after kill -9" 30 ||
        { kill -KILL "$CLIENT_PID"; fail "the helper outlived kill -9"; }
}
# kill_stopped_client: and then its client; Varnholt's side sees the connection end.
kill_stopped_client() {
    kill -KILL "$CLIENT_PID"
    wait_for '! process_running "$CLIENT_PID"' "the stopped client to end after kill -9" 30 || fail "the client outlived kill -9"
    fixture_ended "tst_roothelper failed after kill -9 of the helper and its client"
}
stop_client_kill_helper
run_helper "$USER_TREE/vpn/up.ovpn" "$CLIENT_NS"
left_alone=yes
[ "$STATUS" -eq 1 ] && ! printf '%s\n' "$OUTPUT" | grep -q '^Routes' && [ -n "$(route_records)" ] &&
    ip -n "$CLIENT_NS" route show table main | grep -qx "$BYPASS *" || left_alone=no
kill_stopped_client
[ "$left_alone" = yes ] ||
    fail "a start of the helper while the dead helper's client still ran changed its routes or record (status $STATUS): $OUTPUT"
ok "a start of the helper leaves the routes and the record of a dead helper alone while its client runs"
no_tunnel_left && [ -z "$(ip -n "$CLIENT_NS" route show default)" ] && ip -n "$CLIENT_NS" route show table main | grep -qx "$BYPASS *" ||
    fail "the killed client did not leave the routes that the next start is to mend: $(client_routes | tr '\n' ' ')"
run_helper "$USER_TREE/vpn/up.ovpn" "$CLIENT_NS"
said="Routes: 1 route that an earlier client had added was removed and 1 route that an earlier client had deleted was put back."
[ "$STATUS" -eq 1 ] && printf '%s\n' "$OUTPUT" | grep -qxF "$said" ||
    fail "the next start of the helper did not say \"$said\" (status $STATUS): $OUTPUT"
routes_as_before "the next start"
[ -z "$(route_records)" ] && [ -z "$(helper_folders)" ] && [ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ] ||
    fail "the next start left the dead helper's record, folder or DNS: $(records_told) $(helper_folders)"
ok "after kill -9 of the helper and of its client, the next start of the helper put the routes back as they were"

# The same, but the client's host route is gone by the next start, as when the client saw its
# helper die and cleaned up, and the network lost its default route since: the next start
# puts nothing back, and drops the record.
stop_client_kill_helper
kill_stopped_client
ip -n "$CLIENT_NS" route del "$SERVER_ADDRESS" via "$SERVER_ADDRESS" dev vh-client ||
    fail "the killed client left no host route to its server: $(client_routes | tr '\n' ' ')"
run_helper "$USER_TREE/vpn/up.ovpn" "$CLIENT_NS"
[ "$STATUS" -eq 1 ] && ! printf '%s\n' "$OUTPUT" | grep -q '^Routes' && [ -z "$(ip -n "$CLIENT_NS" route show default)" ] &&
    [ -z "$(route_records)" ] ||
    fail "the next start put back routes without the dead helper's client's host route (status $STATUS): $OUTPUT $(client_routes | tr '\n' ' ') $(records_told)"
ip -n "$CLIENT_NS" route add default via "$SERVER_ADDRESS" dev vh-client || fail "could not add the default route again"
routes_as_before "the next start without the client's host route"
ok "after kill -9 of the helper and of its client, the next start puts nothing back once the client's host route is gone"

client_namespace_empty
process_running "$SERVER_PID" && process_running "$SERVER6_PID" || fail "an openvpn server ended during the test"
e2e_finish
