#!/bin/bash
# shellcheck disable=SC2016,SC2015,SC2034,SC2317  # conditions are eval'ed later by wait_for; "A && B || fail" is meant; the cleanup runs from a trap
# The run command through sudo, set up as README's "Real configurations" tells: the real
# program runs as an ordinary user (a system user that this test makes), on a private Xvfb
# with icewm, with the run command
#     /usr/bin/sudo -n /usr/sbin/openvpn --config "%1"
# and a sudoers rule that lets that user run /usr/sbin/openvpn as root without a password,
# on the configurations of one folder only. The configuration is the loopback demo server's
# (examples/loopback-demo.sh, dev null), opened with Ctrl+O through the Open dialog (the
# program starts with an empty workspace whatever its command line names).
# Checks that the client runs as root with the program's control channel and connects;
# that closing its window ends the root client; and that after `kill -9` of the program
# the root client is gone within two seconds (the measured time is printed).
#
# usage: tst_sudo.sh /path/to/varnholt
# Needs root to make the user and the sudoers rule; run by anyone else it says why and
# exits 77, which CTest reports as skipped. The user and the rule are made in a private copy
# of /etc, in a mount namespace of the test's own, so that the machine's users and sudo rules
# never change. When it exits, whether it passed, failed or was interrupted, it ends the
# processes it started (by pid) and removes the sudoers rule, the user and its files.
set -u
. "$(dirname "$0")/../e2e/lib.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: needs root to make a user of its own and a sudoers rule for it (running as uid $(id -u))"
    exit 77
fi
if [ -z "${VARNHOLT_PRIVATE_ETC:-}" ]; then
    command -v unshare >/dev/null || { echo "missing tool unshare" >&2; exit 1; }
    unshare --mount --propagation private true 2>/dev/null || { echo "SKIP: cannot make a mount namespace here"; exit 77; }
    private_etc=$(mktemp -d "${TMPDIR:-/tmp}/varnholt-sudo-etc.XXXXXX") || exit 2
    machine() { cat /etc/passwd /etc/group /etc/shadow; ls -l /etc/sudoers.d; }
    before=$(machine | sha256sum)
    # The test user's id, free here; another container or root on the machine may well run
    # processes with it, as this stranger (in a pid namespace of its own, as there) does.
    # The test runs in a pid namespace of its own too, with its own /proc: the user's
    # processes it finds and ends are the ones it started, never the stranger.
    test_uid=
    for uid in $(seq 990 -1 900); do
        getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null || { test_uid=$uid; break; }
    done
    [ -n "$test_uid" ] || { echo "no free system user id for the test user" >&2; exit 1; }
    unshare --pid --fork setpriv --reuid="$test_uid" --regid="$test_uid" --clear-groups \
        sleep infinity </dev/null >/dev/null 2>&1 &
    stranger=$!
    stranger_sleep() { pgrep -u "$test_uid" -P "$stranger" -x sleep; }
    deadline=$((SECONDS + 30))
    until stranger_sleep >/dev/null || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
    sleeper=$(stranger_sleep) || { echo "the stranger with the test user's id did not start" >&2; kill "$stranger"; exit 1; }
    status=0
    cp -a /etc "$private_etc/etc" &&
        VARNHOLT_PRIVATE_ETC="$private_etc/etc" VARNHOLT_TEST_UID=$test_uid \
            unshare --mount --pid --fork --kill-child --mount-proc --propagation private "$0" "$@" || status=$?
    rm -rf "$private_etc"
    [ "$(machine | sha256sum)" = "$before" ] || { echo "not ok - the machine's users or sudo rules changed"; exit 1; }
    if [ "$(stranger_sleep)" = "$sleeper" ]; then
        echo "ok - a process of another pid namespace that has the test user's id was left alone"
        # The first process of its pid namespace, it takes no signal but SIGKILL from outside.
        kill -KILL "$sleeper"
    else
        echo "not ok - the test ended a process of another pid namespace that has the test user's id"
        status=1
    fi
    wait "$stranger"
    exit "$status"
fi
mount --bind "$VARNHOLT_PRIVATE_ETC" /etc || { echo "could not put the private /etc in place" >&2; exit 1; }
e2e_setup "$@"

OPENVPN=/usr/sbin/openvpn
SUDO=/usr/bin/sudo
for tool in "$OPENVPN" "$SUDO" visudo useradd userdel setpriv openssl pgrep; do
    # The test command installs every tool; one missing here is a broken setup.
    command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
done
WATCHDOG="$(dirname "$VARNHOLT")/varnholt-watchdog"
[ -x "$WATCHDOG" ] || { echo "no varnholt-watchdog beside $VARNHOLT" >&2; exit 1; }

CONNECT_TIMEOUT=60
# Close ends the client within about a second; checked with a generous bound.
CLIENT_END_BOUND=5
# After kill -9 of the program the root client is gone within two seconds.
KILLED_END_BOUND_MS=2000
CONNECTED='Peer Connection Initiated with'     # the server's line for a new client
LEFT='CC-EEN exit message received by peer'    # the server's line for a client that said goodbye
COMPLETED='Initialization Sequence Completed'  # the client's line once connected

TEST_USER=varnholt-test-$$
SUDOERS_FILE=/etc/sudoers.d/varnholt-test-$$   # no dot in the name: sudo skips such files
USER_MADE=
SUDOERS_MADE=
CLIENT_PID=

sudo_cleanup() {
    local uid pid deadline
    uid=$(id -u "$TEST_USER" 2>/dev/null)
    e2e_cleanup
    # A root client that outlived its program, if that pid is still the client.
    if [ -n "$CLIENT_PID" ] && tr '\0' '\n' 2>/dev/null <"/proc/$CLIENT_PID/cmdline" | grep -qxF -- "$CONFIG"; then
        log "the root client pid $CLIENT_PID outlived the program"
        stop_pid "$CLIENT_PID"
    fi
    if [ -n "$SUDOERS_MADE" ]; then
        rm -f "$SUDOERS_FILE"
    fi
    [ -n "$USER_MADE" ] || return 0
    # In the test's own pid namespace the user's processes are the ones this test started
    # (the program, its watchdogs, sudo); they end with the program. Any still there after a
    # while are ended by pid.
    deadline=$((SECONDS + 10))
    while [ -n "$uid" ] && pgrep -u "$uid" >/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
    if [ -n "$uid" ]; then
        for pid in $(pgrep -u "$uid"); do
            log "left behind by $TEST_USER: $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
            stop_pid "$pid"
        done
    fi
    userdel "$TEST_USER" || log "could not remove the user $TEST_USER"
}
trap sudo_cleanup EXIT

# The user and its own tree, reachable through the test's folder (which lists nothing to it).
chmod 711 "$E2E_TMP"
USER_TREE="$E2E_TMP/user"
useradd --system --uid "$VARNHOLT_TEST_UID" --user-group --no-create-home --home-dir "$USER_TREE/home" --shell /usr/sbin/nologin "$TEST_USER" ||
    fail "could not make the user $TEST_USER"
USER_MADE=1
TEST_UID=$(id -u "$TEST_USER")
TEST_GID=$(id -g "$TEST_USER")
mkdir -m 700 "$USER_TREE" "$USER_TREE/home" "$USER_TREE/config" "$USER_TREE/config/varnholt" "$USER_TREE/data" "$USER_TREE/cache" \
    "$USER_TREE/state" "$USER_TREE/runtime" "$USER_TREE/etc-xdg" "$USER_TREE/configurations"
printf 'OpenVPNFile\\shell\\run\\command=%s -n %s --config "%%1"\n' "$SUDO" "$OPENVPN" >"$USER_TREE/config/varnholt/classes.conf"
chown -R "$TEST_UID:$TEST_GID" "$USER_TREE"
log "user $TEST_USER (uid $TEST_UID)"

# The program, where that user may run it (the checkout may sit in root's home), with its
# watchdog beside it as in the build.
mkdir -m 755 "$E2E_TMP/bin"
cp "$VARNHOLT" "$E2E_TMP/bin/varnholt"
cp "$WATCHDOG" "$E2E_TMP/bin/varnholt-watchdog"
PROGRAM="$E2E_TMP/bin/varnholt"

# The demo server, in a folder of the user's, with the client's files the user's own.
DEMO_DIR="$USER_TREE/configurations/demo"
mkdir -m 700 "$DEMO_DIR"
chown "$TEST_UID:$TEST_GID" "$DEMO_DIR"
start_demo_server "$DEMO_DIR" 12040
CONFIG="$DEMO_DIR/demo.ovpn"
chown "$TEST_UID:$TEST_GID" "$CONFIG" "$DEMO_DIR/client.crt" "$DEMO_DIR/client.key"

# The rule is the README's: the client alone, on one configuration file of this folder,
# with the arguments of Varnholt's control channel and nothing else.
configurations=$(printf '%s' "$DEMO_DIR" | sed 's/[.]/\\./g')
runtime=$(printf '%s' "$USER_TREE/runtime" | sed 's/[.]/\\./g')
cat >"$E2E_TMP/sudoers" <<EOF
# Made by Varnholt's tst_sudo.sh for its own user; removed when the test ends.
$TEST_USER ALL=(root) NOPASSWD: $OPENVPN ^--auth-retry interact --config $configurations/[A-Za-z0-9_-]+\\.ovpn --management $runtime/varnholt/[0-9]+-[0-9]+\\.sock unix --management-client --management-query-passwords --management-hold --setenv IV_SSO webauth,openurl,crtext\$
EOF
visudo -cf "$E2E_TMP/sudoers" >/dev/null || fail "visudo refuses the rule: $(cat "$E2E_TMP/sudoers")"
SUDOERS_MADE=1
install -m 0440 -o root -g root "$E2E_TMP/sudoers" "$SUDOERS_FILE" || fail "could not write $SUDOERS_FILE"
visudo -c >/dev/null || fail "sudo's configuration is not valid with $SUDOERS_FILE"

start_xvfb
start_icewm
wait_for_tray

# The sanitizers' settings of the test command reach the program, and so does the file of
# leak suppressions, where the user can read it.
USER_ENV=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$USER_TREE/home" XDG_CONFIG_HOME="$USER_TREE/config"
    XDG_DATA_HOME="$USER_TREE/data" XDG_CACHE_HOME="$USER_TREE/cache" XDG_STATE_HOME="$USER_TREE/state"
    XDG_RUNTIME_DIR="$USER_TREE/runtime" XDG_CONFIG_DIRS="$USER_TREE/etc-xdg" DISPLAY="$DISPLAY"
    QT_QPA_PLATFORM=xcb)
for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    value=${!variable:-}
    [ -n "$value" ] || continue
    if [[ $value =~ suppressions=([^:]+) ]] && [ -r "${BASH_REMATCH[1]}" ]; then
        cp "${BASH_REMATCH[1]}" "$E2E_TMP/bin/$variable.supp"
        value=${value/"${BASH_REMATCH[1]}"/"$E2E_TMP/bin/$variable.supp"}
    fi
    USER_ENV+=("$variable=$value")
done

# --- helpers --------------------------------------------------------------------------------

# "real effective" user ids of a process.
user_ids() { awk '/^Uid:/ { print $2, $3 }' "/proc/$1/status" 2>/dev/null; }

parent_of() { awk '/^PPid:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

# True when ANCESTOR is among the first few ancestors of PID (sudo may put a monitor
# process of its own between itself and the client).
descends_from() {
    local pid=$1 ancestor=$2 i
    for i in 1 2 3 4 5 6; do
        pid=$(parent_of "$pid")
        [ -n "$pid" ] && [ "$pid" -gt 1 ] || return 1
        [ "$pid" = "$ancestor" ] && return 0
    done
    return 1
}

# Prints the pid of the openvpn client that the program runs on $CONFIG: an openvpn process
# below the program whose arguments name the configuration.
root_client_pid() {
    local pid
    for pid in $(pgrep -x openvpn); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/cmdline" | grep -qxF -- "$CONFIG" || continue
        if descends_from "$pid" "$APP_PID"; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}

# Starts the program as the test's user, waits for its main window and opens $CONFIG.
start_program_as_user() {
    APP_LOG="$E2E_TMP/varnholt.$((${#E2E_PIDS[@]})).log"
    (cd "$USER_TREE/home" &&
        exec setpriv --reuid="$TEST_UID" --regid="$TEST_GID" --init-groups -- env -i "${USER_ENV[@]}" "$PROGRAM") \
        >"$APP_LOG" 2>&1 &
    APP_PID=$!
    track_pid "$APP_PID"
    log "varnholt pid $APP_PID as $TEST_USER"
    MAIN_WID=
    wait_for 'find_main_window' "Varnholt's main window" || fail "the main window did not appear"
    MAIN_WID=$(find_main_window)
    [ "$(user_ids "$APP_PID")" = "$TEST_UID $TEST_UID" ] || fail "the program runs as $(user_ids "$APP_PID"), not as $TEST_USER"
    open_with_dialog "$CONFIG"
}

# wait_for_root_client CONNECTIONS RUN: waits until the program's root client on $CONFIG
# runs, the server has logged more than CONNECTIONS connections and the window's log shows
# the client's own "connected" line; sets CLIENT_PID. RUN names the run, for the saved logs
# and the messages.
wait_for_root_client() {
    local before=$1 run=$2 channel
    wait_for 'root_client_pid' "the openvpn client on $CONFIG" "$CONNECT_TIMEOUT" ||
        fail "no openvpn client runs on $CONFIG below the program ($run run; program output: $(tail -n 5 "$APP_LOG" | tr '\n' ' '))"
    CLIENT_PID=$(root_client_pid)
    [ "$(user_ids "$CLIENT_PID")" = "0 0" ] || fail "the client pid $CLIENT_PID runs as $(user_ids "$CLIENT_PID"), not as root ($run run)"
    # The control channel is added for sudo's client too, on the user's own socket.
    channel=$(tr '\0' '\n' <"/proc/$CLIENT_PID/cmdline" | grep -A 2 -x -- --management | tr '\n' ' ')
    [[ $channel == "--management $USER_TREE/runtime/varnholt/"*".sock unix " ]] ||
        fail "the client has no control channel on the user's socket: \"$(tr '\0' ' ' <"/proc/$CLIENT_PID/cmdline")\" ($run run)"
    wait_for '[ "$(count_lines "$DEMO_DIR/server.log" "$CONNECTED")" -gt "$before" ]' \
        "the demo server to log the client's connection" "$CONNECT_TIMEOUT" ||
        fail "the demo server never logged \"$CONNECTED\" ($run run)"
    # The server knows first; a client asked to stop before it is connected too would leave
    # without telling the server.
    wait_for_logged_line "$run" "$COMPLETED" "$USER_TREE/home" "$CONNECT_TIMEOUT" ||
        fail "the window's log does not show \"$COMPLETED\" (last save: $SAVED_LOG; $run run)"
}

# Polls /proc every 20 ms until PID has ended, at most 10 s from START (date +%s%N); sets
# ENDED_MS to the time from START. Returns 1 if it still runs.
measure_end() {
    local pid=$1 start=$2 now
    while :; do
        now=$(date +%s%N)
        if ! process_running "$pid"; then
            ENDED_MS=$(((now - start) / 1000000))
            return 0
        fi
        [ "$now" -lt $((start + 10000000000)) ] || return 1
        sleep 0.02
    done
}

# --- the test ---------------------------------------------------------------------------------

# First run: connect, then close the window.
CONNECTIONS=$(count_lines "$DEMO_DIR/server.log" "$CONNECTED")
start_program_as_user
wait_for_root_client "$CONNECTIONS" first
ok "as $TEST_USER, the program runs the client through sudo as root (pid $CLIENT_PID, uid 0) with its control channel, and the client connects (the server's log and the window's, saved with Ctrl+S)"
LEFT_BEFORE=$(count_lines "$DEMO_DIR/server.log" "$LEFT")
SUDO_PID=$(parent_of "$CLIENT_PID")   # sudo, which runs as the user
menu_key c c
START=$(date +%s%N)
measure_end "$CLIENT_PID" "$START" || fail "the root client pid $CLIENT_PID still runs 10 s after Connect > Close"
log "Connect > Close to the root client's end: $ENDED_MS ms"
[ "$ENDED_MS" -le $((CLIENT_END_BOUND * 1000)) ] ||
    fail "the root client ended $ENDED_MS ms after Connect > Close, more than the generous ${CLIENT_END_BOUND}s"
wait_for '[ "$(count_lines "$DEMO_DIR/server.log" "$LEFT")" -gt "$LEFT_BEFORE" ]' "the server to log the client's exit notification" ||
    fail "the demo server did not log \"$LEFT\": the root client was not asked to stop"
wait_for '! process_running "$SUDO_PID"' "sudo (pid $SUDO_PID) to end" || fail "sudo (pid $SUDO_PID) still runs after Close"
ok "Connect > Close ends the root client in $ENDED_MS ms (bound ${CLIENT_END_BOUND}s), asked to stop: the server logs \"$LEFT\""
menu_key c x
program_exit_status || fail "Varnholt still runs after Connect > Exit"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Connect > Exit (output: $(tail -n 5 "$APP_LOG" | tr '\n' ' '))"
ok "Connect > Exit ends the program with status 0"

# Second run: connect, then kill -9 the program.
CONNECTIONS=$(count_lines "$DEMO_DIR/server.log" "$CONNECTED")
start_program_as_user
wait_for_root_client "$CONNECTIONS" second
ok "second run: the root client (pid $CLIENT_PID) connects again"
START=$(date +%s%N)
kill -KILL "$APP_PID"
measure_end "$CLIENT_PID" "$START" || fail "the root client pid $CLIENT_PID still runs 10 s after kill -9 of the program"
log "kill -9 of the program to the root client's end: $ENDED_MS ms"
[ "$ENDED_MS" -le "$KILLED_END_BOUND_MS" ] ||
    fail "the root client ended $ENDED_MS ms after kill -9 of the program, later than ${KILLED_END_BOUND_MS} ms"
ok "after kill -9 of the program the root client is gone in $ENDED_MS ms (bound ${KILLED_END_BOUND_MS} ms)"
program_exit_status || fail "the killed program is still there"
wait_for '! pgrep -u "$TEST_UID" >/dev/null' "the user's processes (sudo, the watchdog) to end" ||
    fail "processes of $TEST_USER still run after the program died: $(pgrep -a -u "$TEST_UID" | tr '\n' ' ')"
ok "nothing of the user's is left after the program died (sudo and the watchdog ended)"
process_running "$DEMO_SERVER_PID" || fail "the demo server ended during the test"

e2e_finish
