#!/bin/bash
# shellcheck disable=SC2015,SC2016,SC2034,SC2054,SC2153,SC2317  # "A && B || fail" is meant; the commas are in an argument; conditions are eval'ed later by wait_for; TEST_BIN comes from namespaces.sh; the cleanup runs from a trap
# What keeps a member of the group varnholt from harming other connections through the root
# helper (varnholt-openvpn), started through the stand-in for pkexec (see helper_user.sh) as
# an ordinary user of the test's own, on the argument shape that Varnholt uses, with
# Varnholt's end of the channel played by channel_end.py:
#
#   cgroup  the caller runs in a cgroup delegated to the user (cgroup v2 and the v1 freezer,
#           made by the test); she freezes it, then kills all in it: the helper and its
#           client still answer on the channel, and end and clean up once it closes.
#   slots   more helpers than one user may run are started at once: exactly the limit run,
#           the rest are refused with a sentence; no child holds a slot; once they end, as
#           many start again.
#   zombie  a connected helper whose caller is stopped is killed and stays a zombie: the
#           next helper removes its folder and undoes its DNS.
#
# usage: tst_helperguards.sh cgroup|slots|zombie /path/to/varnholt-openvpn
# Needs root, namespaces, /dev/net/tun and sudo; without them it says why and exits 77.
set -u
. "$(dirname "$0")/helper_user.sh"
helper_mounts_enter "guards-${1:-}" "$@"
CASE=${1:-}
HELPER=${2:-}
case $CASE in cgroup | slots | zombie) ;; *) echo "usage: $0 cgroup|slots|zombie /path/to/varnholt-openvpn" >&2; exit 2 ;; esac
[ -x "$HELPER" ] || { echo "usage: $0 $CASE /path/to/varnholt-openvpn" >&2; exit 2; }

. "$(dirname "$0")/namespaces.sh"
namespaces_setup helperguards "$HELPER"

SERVER_TUNNEL=198.19.0.1
CLIENT_TUNNEL=198.19.0.2
PER_USER=8
CGROUPS=()

helper_user varnholt-hg 44000 "$E2E_TMP/user/home"
RESOLV_BEFORE=$(cat /etc/resolv.conf)
chmod 711 "$E2E_TMP"
USER_TREE="$E2E_TMP/user"
mkdir -m 700 "$USER_TREE" "$USER_TREE/home" "$USER_TREE/vpn" "$USER_TREE/out"
helper_pkexec "$HELPER"
cp "$(dirname "$0")/channel_end.py" "$E2E_TMP/bin/channel_end.py"
chmod 755 "$E2E_TMP/bin/channel_end.py"
cp "$DIR/client.crt" "$DIR/client.key" "$USER_TREE/vpn/"
write_tunnel_server "keepalive 10 60"
CONFIG="$USER_TREE/vpn/tunnel.ovpn"
write_tunnel_client "$CONFIG" "keepalive 10 60" "dhcp-option DNS $SERVER_TUNNEL"
install -d -m 700 -o "$TEST_UID" -g "$TEST_UID" "/run/user/$TEST_UID/varnholt"
chown -R "$TEST_UID:$TEST_UID" "$USER_TREE"
CHANNEL="/run/user/$TEST_UID/varnholt/1-1.sock"
CHANNEL_LOG="$USER_TREE/out/channel.log"

# The cgroups that the test made go with it, once nothing is in them.
guards_cleanup() {
    local group
    for group in "${CGROUPS[@]}"; do
        [ -f "$group/cgroup.freeze" ] && echo 0 >"$group/cgroup.freeze"
        [ -f "$group/freezer.state" ] && echo THAWED >"$group/freezer.state"
    done
    namespaces_cleanup
    for group in "${CGROUPS[@]}"; do
        rmdir "$group" || { echo "not ok - could not remove the cgroup $group that the test made"; CLEANUP_FAILED=1; }
    done
    [ -z "${CLEANUP_FAILED:-}" ] || exit 1
}
trap guards_cleanup EXIT

as_user() { setpriv --reuid "$TEST_UID" --regid "$TEST_UID" --clear-groups env -i PATH=/usr/bin:/bin "$@"; }

# channel_start [--release]: Varnholt's end of the channel, as the user; sets CHANNEL_PID.
channel_start() {
    rm -f "$CHANNEL_LOG"
    # Not through as_user: $! is then the program itself, which the test signals.
    setpriv --reuid "$TEST_UID" --regid "$TEST_UID" --clear-groups env -i PATH=/usr/bin:/bin \
        "$E2E_TMP/bin/channel_end.py" "$CHANNEL" "$CHANNEL_LOG" "$@" &
    CHANNEL_PID=$!
    track_pid "$CHANNEL_PID"
    wait_for '[ -S "$CHANNEL" ]' "Varnholt's end of the channel to listen" 30 || fail "the channel end did not start"
}
# channel_close: closes every connection; the helpers see Varnholt's side end.
channel_close() {
    kill -TERM "$CHANNEL_PID"
    wait "$CHANNEL_PID" 2>/dev/null
}
channel_lines() { grep -c "$1" "$CHANNEL_LOG" 2>/dev/null || true; }

# start_caller OUT [PREFIX...]: the user's side starts the helper as Varnholt does, in the
# client's namespace (after PREFIX, outside it), with its output to OUT; sets CALLER_PID.
HELPER_ARGS=(--auth-retry interact --config "$CONFIG" --management "$CHANNEL" unix --management-client
    --management-query-passwords --management-hold --setenv IV_SSO webauth,openurl,crtext)
start_caller() {
    local out=$1
    shift
    "$@" ip netns exec "$CLIENT_NS" setpriv --reuid "$TEST_UID" --regid "$TEST_UID" --clear-groups \
        env -i PATH=/usr/bin:/bin "$E2E_TMP/bin/pkexec" "$HELPER" "${HELPER_ARGS[@]}" >"$out" 2>&1 &
    CALLER_PID=$!
    track_pid "$CALLER_PID"
}

# The helpers that run now (the copy that the stand-in starts) and a helper's client.
helper_pids() {
    local pid
    for pid in $(pgrep -x varnholt-openvp); do
        # Its reader runs the same program with the user's ids.
        [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$HELPER" ] && grep -q "^Uid:[[:space:]]*0[[:space:]]" "/proc/$pid/status" &&
            echo "$pid"
    done
}
client_of() { pgrep -P "$1" -x openvpn; }
helper_folders() { find /run/varnholt -mindepth 1 -maxdepth 1 -name '*-*.*' 2>/dev/null; }
dns_records() { find /run/varnholt/dns -name '*.state' 2>/dev/null; }
all_ended() { [ -z "$(helper_pids)" ] && [ -z "$(ip netns pids "$CLIENT_NS")" ]; }
cleaned_up() {
    all_ended && [ -z "$(helper_folders)" ] && [ -z "$(dns_records)" ] && [ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ] &&
        [ -z "$(ip -n "$CLIENT_NS" -o link show type tun)" ]
}
outputs() { tail -n 5 "$USER_TREE"/out/*.out 2>/dev/null | sed 's/^/#   /'; }

case_cgroup() {
    local unified freezer groups=() group pid state
    # A cgroup of the user's own, as systemd delegates one: the folder and its files hers.
    if [ -f /sys/fs/cgroup/cgroup.procs ] && [ "$(stat -f -c %T /sys/fs/cgroup)" = cgroup2fs ]; then
        unified=/sys/fs/cgroup
    elif [ "$(stat -f -c %T /sys/fs/cgroup/unified 2>/dev/null)" = cgroup2fs ]; then
        unified=/sys/fs/cgroup/unified
    else
        skip "no cgroup v2 hierarchy is mounted"
    fi
    groups+=("$unified/varnholt-guards-$$")
    [ "$(stat -f -c %T /sys/fs/cgroup/freezer 2>/dev/null)" = cgroupfs ] && freezer=/sys/fs/cgroup/freezer/varnholt-guards-$$ &&
        groups+=("$freezer")
    for group in "${groups[@]}"; do
        mkdir "$group" || fail "could not make the cgroup $group"
        CGROUPS+=("$group")
        chown -R "$TEST_UID:$TEST_UID" "$group"
    done
    [ -f "${groups[0]}/cgroup.freeze" ] || skip "cgroup v2 here cannot freeze (no cgroup.freeze)"

    channel_start
    # Root puts the caller there, as logind does; from there on it is the user's.
    start_caller "$USER_TREE/out/caller.out" env VARNHOLT_GROUPS="${groups[*]}" \
        sh -c 'for group in $VARNHOLT_GROUPS; do echo $$ >"$group/cgroup.procs" || exit 1; done; exec "$@"' sh
    wait_for '[ "$(channel_lines "^0< >HOLD:")" -ge 1 ]' "the client to wait for its hold release" 60 ||
        { outputs; fail "the helper's client did not reach Varnholt's end"; }
    HELPER_PID=$(helper_pids)
    CLIENT_PID=$(client_of "$HELPER_PID")
    [ -n "$HELPER_PID" ] && [ -n "$CLIENT_PID" ] || fail "the helper or its client is not running"

    as_user sh -c "echo 1 >${groups[0]}/cgroup.freeze" || fail "the user could not freeze her cgroup"
    [ -n "${freezer:-}" ] && { as_user sh -c "echo FROZEN >$freezer/freezer.state" || fail "the user could not use the freezer"; }
    wait_for 'grep -qx "frozen 1" "${groups[0]}/cgroup.events" && { [ -z "${freezer:-}" ] || grep -qx FROZEN "$freezer/freezer.state"; }' \
        "the user's cgroup to be frozen" 30 || fail "the user's cgroup did not freeze"
    kill -USR1 "$CHANNEL_PID"
    wait_for '[ "$(channel_lines "^0< END")" -ge 1 ]' "the client to answer state through the helper" 30 ||
        fail "frozen with the user's cgroup, the helper or its client did not answer"
    ok "the user froze her cgroup: the helper and its client still answer"
    as_user sh -c "echo 0 >${groups[0]}/cgroup.freeze"
    [ -n "${freezer:-}" ] && as_user sh -c "echo THAWED >$freezer/freezer.state"

    # Killed all at once with cgroup.kill, which reaches every process in the cgroup whoever
    # owns it; a kernel without it leaves the user no way to kill root's processes.
    [ -f "${groups[0]}/cgroup.kill" ] || skip "this kernel has no cgroup.kill"
    as_user sh -c "echo 1 >${groups[0]}/cgroup.kill" || fail "the user could not kill her cgroup"
    wait_for '! process_running "$CALLER_PID"' "the caller to be killed" 30 || fail "the user's kill did not end the caller"
    wait "$CALLER_PID" 2>/dev/null
    state=$(process_running "$HELPER_PID" && process_running "$CLIENT_PID" && echo running)
    [ "$state" = running ] || fail "killing all in the user's cgroup ended the helper or its client"
    kill -USR1 "$CHANNEL_PID"
    wait_for '[ "$(channel_lines "^0< END")" -ge 2 ]' "the client to answer state again" 30 ||
        fail "after the user killed her cgroup, the helper or its client did not answer"
    ok "the user killed all in her cgroup: the helper and its client run on and answer"

    channel_close
    wait_for cleaned_up "the helper to end its client and clean up once Varnholt's side closed" 30 ||
        fail "the helper did not clean up once Varnholt's side closed: $(helper_pids) $(helper_folders)"
    ok "once Varnholt's side closed, the helper ended its client and cleaned up"
}

case_slots() {
    local round count started refused holders pid
    for round in first again; do
        channel_start
        count=$([ "$round" = first ] && echo $((PER_USER + 3)) || echo "$PER_USER")
        rm -f "$USER_TREE"/out/*.out
        for ((started = 0; started < count; started++)); do
            start_caller "$USER_TREE/out/$started.out"
        done
        # The refused ones end; the others wait on a channel that never releases the hold.
        wait_for '[ "$(channel_lines "< >HOLD:")" -ge "$PER_USER" ] &&
            [ "$(grep -lxF "Refused: you already run $PER_USER connections through the helper, the most one user may run at once." "$USER_TREE"/out/*.out | wc -l)" -eq $((count - PER_USER)) ]' \
            "$PER_USER helpers to run and $((count - PER_USER)) to be refused" 60 ||
            { outputs; fail "$round: $(channel_lines "< >HOLD:") of $count helpers run (the most is $PER_USER)"; }
        [ "$(helper_pids | wc -l)" -eq "$PER_USER" ] || fail "$round: $(helper_pids | wc -l) helpers run, not $PER_USER"
        # Only the helpers themselves hold their slots: not their clients nor their readers.
        # A process of another test's may hold a slot of its own /run: only the files of this
        # test's folder count, by device and inode.
        holders=
        ours=$(stat -c '%d:%i' /run/varnholt/slots/* 2>/dev/null)
        for pid in /proc/[0-9]*; do
            for fd in $(find "$pid/fd" -lname '/run/varnholt/slots/*' 2>/dev/null); do
                grep -qxF "$(stat -L -c '%d:%i' "$fd" 2>/dev/null)" <<<"$ours" && { holders="$holders ${pid#/proc/}"; break; }
            done
        done
        [ "$(echo "$holders" | tr ' ' '\n' | sed '/^$/d' | sort)" = "$(helper_pids | sort)" ] ||
            fail "$round: the slots are held by$holders, not by the helpers $(helper_pids | tr '\n' ' ')"
        ok "$round: of $count helpers started at once, $PER_USER run and $((count - PER_USER)) are refused; only those that run hold slots"
        channel_close
        wait_for cleaned_up "the helpers to end once Varnholt's side closed" 60 ||
            fail "$round: the helpers did not end once Varnholt's side closed: $(helper_pids | tr '\n' ' ')"
    done
}

case_zombie() {
    local folder caller
    start_server 'grep -qF "link local (bound): [AF_INET]$SERVER_ADDRESS:$PORT" "$DIR/server.log" &&
        ip -n "$SERVER_NS" -o -4 address show | grep -qF "inet $SERVER_TUNNEL peer $CLIENT_TUNNEL"'
    channel_start --release
    start_caller "$USER_TREE/out/caller.out"
    wait_for 'grep -qx "nameserver $SERVER_TUNNEL" /etc/resolv.conf && [ -n "$(dns_records)" ]' "the helper to connect and apply the DNS" 120 ||
        { outputs; server_log_tail; fail "the helper did not connect and apply the DNS"; }
    HELPER_PID=$(helper_pids)
    CLIENT_PID=$(client_of "$HELPER_PID")
    folder=$(helper_folders)
    caller=$(awk '{ print $4 }' "/proc/$HELPER_PID/stat")
    [ -n "$CLIENT_PID" ] && [ -n "$folder" ] && [ "$(stat -c %u "/proc/$caller")" = 0 ] ||
        fail "no connected helper with a client, a folder and a caller of root's (the stand-in's sudo)"
    # Its caller stopped, the helper that ends is reaped by nobody.
    kill -STOP "$caller"
    kill -KILL "$HELPER_PID"
    wait_for '[ "$(awk "{ print \$3 }" "/proc/$HELPER_PID/stat")" = Z ] && ! process_running "$CLIENT_PID"' \
        "the helper to be a zombie and its client to end" 30 || { kill -CONT "$caller"; fail "the helper is not a zombie"; }
    [ -n "$(helper_folders)" ] && [ -n "$(dns_records)" ] || { kill -CONT "$caller"; fail "the killed helper left nothing to undo"; }
    channel_close
    # The next start undoes what the zombie left, then stops at the channel nobody listens on.
    PKEXEC_UID=$TEST_UID ip netns exec "$CLIENT_NS" "$HELPER" "${HELPER_ARGS[@]}" >"$USER_TREE/out/next.out" 2>&1
    local undone=yes
    [ -z "$(helper_folders)" ] && [ -z "$(dns_records)" ] && [ "$(cat /etc/resolv.conf)" = "$RESOLV_BEFORE" ] || undone=no
    kill -CONT "$caller"
    wait_for '! process_running "$caller" && [ ! -e "/proc/$HELPER_PID" ]' "the caller to reap the helper and end" 30 ||
        fail "the caller did not end once continued"
    [ "$undone" = yes ] ||
        fail "the next helper left the zombie's folder or DNS: $(helper_folders) $(dns_records) $(cat /etc/resolv.conf)"
    ok "the next helper removed the folder and undid the DNS of a helper that is a zombie"
    wait_for cleaned_up "nothing of the helpers' to be left" 30 || fail "something of the helpers' is left"
}

"case_$CASE"
client_namespace_empty
e2e_finish
