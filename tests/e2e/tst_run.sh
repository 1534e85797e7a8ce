#!/bin/bash
# shellcheck disable=SC2016,SC2034,SC2119,SC2015  # conditions are eval'ed later by wait_for; "A && B || fail" is meant
# The README's first command, as a newcomer runs it: a fresh clone of the repository, then
# `./scripts/run.sh` in it, on a desktop with a notification area (Xvfb with icewm). The
# script installs what is missing, builds the program into the clone's build/release,
# registers the run command, starts the demo server and the program; the test opens the
# demo configuration that the script's output names with Ctrl+O, waits until the client says
# it is connected, ends the program with Connect > Exit, and checks that the script returns 0
# and that the demo server is gone. Then the demo server's own commands of
# examples/README.md (start, status, stop), as written there, in the same clone.
#
# usage: tst_run.sh SOURCE_DIR
# The clone holds what is committed in SOURCE_DIR's repository, as a newcomer's clone does;
# a source tree that is not a git repository is skipped (exit 77). Everything runs with the
# private HOME and XDG_* folders of lib.sh, so the script registers and starts the demo only
# there. The build costs a release build of the program from nothing (BUILD_TIMEOUT).
set -u
SRC=${1:-}
if [ -z "$SRC" ] || [ ! -d "$SRC" ]; then
    echo "usage: $0 SOURCE_DIR" >&2
    exit 2
fi
# The test command installs git; one missing here is a broken setup.
command -v git >/dev/null || { echo "missing tool git" >&2; exit 1; }
if ! git -C "$SRC" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    echo "skipped: $SRC is not a git repository with a commit, so there is nothing to clone"
    exit 77
fi
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
# The program under test is what the script builds; lib.sh's program is the script itself.
e2e_setup "$SRC/scripts/run.sh"

BUILD_TIMEOUT=${BUILD_TIMEOUT:-2400}
CONNECT_TIMEOUT=60
COMPLETED='Initialization Sequence Completed'
CLONE="$E2E_TMP/clone"

git clone -q "$SRC" "$CLONE" || fail "git clone $SRC"
log "cloned $SRC at $(git -C "$CLONE" rev-parse --short HEAD) into $CLONE"

start_xvfb
start_icewm
wait_for_tray

# --- ./scripts/run.sh ---------------------------------------------------------------------

RUN_LOG="$E2E_TMP/run.log"
APP_LOG=$RUN_LOG
started=$SECONDS
(cd "$CLONE" && exec ./scripts/run.sh) >"$RUN_LOG" 2>&1 &
RUN_PID=$!
track_pid "$RUN_PID"
log "./scripts/run.sh pid $RUN_PID"

wait_for 'grep -q "^Varnholt is starting" "$RUN_LOG" || ! process_running "$RUN_PID"' \
    "run.sh to build and start the program" "$BUILD_TIMEOUT" ||
    fail "run.sh did not start the program within ${BUILD_TIMEOUT}s"
grep -q "^Varnholt is starting" "$RUN_LOG" ||
    fail "run.sh ended before it started the program: $(tail -n 5 "$RUN_LOG" | oneline)"
log "run.sh installed, built and started the demo in $((SECONDS - started)) s"

# The configuration is the line after the one that says to open it.
DEMO=$(sed -n '/Connect > Open/{n;s/^ *//p;q}' "$RUN_LOG")
DEMO_DIR=$(dirname "$DEMO")
[ "$DEMO" = "$XDG_STATE_HOME/varnholt-demo/demo.ovpn" ] && [ -f "$DEMO" ] ||
    fail "run.sh named '$DEMO' as the demo configuration, not the private $XDG_STATE_HOME/varnholt-demo/demo.ovpn"
DEMO_PID=$(tr -dc 0-9 <"$DEMO_DIR/server.pid" 2>/dev/null)
[ -n "$DEMO_PID" ] && process_running "$DEMO_PID" || fail "the demo server of $DEMO_DIR does not run"
track_pid "$DEMO_PID"
ok "run.sh names the demo configuration $DEMO and its server runs (pid $DEMO_PID)"

grep -qx 'OpenVPNFile\\shell\\run\\command=/usr/sbin/openvpn --config "%1"' "$XDG_CONFIG_HOME/varnholt/classes.conf" ||
    fail "run.sh did not register openvpn in the private $XDG_CONFIG_HOME/varnholt/classes.conf"
ok "run.sh registered openvpn as the run command in the private configuration folder"

# The program: the script's child, built in the clone's build/release, at the path that the
# build records.
PROGRAM=$(cat "$CLONE/build/release/program-path" 2>/dev/null)
case $PROGRAM in
    "$CLONE/build/release/"*) ;;
    *) fail "the build in $CLONE/build/release records no program of its own ('$PROGRAM')" ;;
esac
program_child() {
    local pid
    for pid in $(pgrep -P "$RUN_PID"); do
        [ "$(readlink "/proc/$pid/exe")" = "$PROGRAM" ] && { echo "$pid"; return 0; }
    done
    return 1
}
wait_for 'program_child' "the program $PROGRAM, started by run.sh" ||
    fail "run.sh runs no $PROGRAM (its children: $(pgrep -a -P "$RUN_PID" | oneline))"
APP_PID=$(program_child)
track_pid "$APP_PID"
wait_for 'find_main_window' "Varnholt's main window" || fail "the main window did not appear"
MAIN_WID=$(find_main_window)
ok "run.sh started $PROGRAM (pid $APP_PID) and its main window appeared"
wait_for 'find_tray_icon' "the icon in the notification area" || fail "the icon is not in the notification area"
ok "the program's icon is in the notification area"
screenshot "$E2E_OUT/$E2E_NAME-started.png" && log "screenshot: $E2E_OUT/$E2E_NAME-started.png"

# --- the demo, as the script's output says ------------------------------------------------

open_with_dialog "$DEMO"
wait_for '[ "$(window_title "$MAIN_WID")" = "Varnholt - demo.ovpn" ]' "the window for demo.ovpn" ||
    fail "Ctrl+O on $DEMO opened no window (title \"$(window_title "$MAIN_WID")\")"
wait_for 'client_pid_for "$DEMO"' "the client on $DEMO" || fail "no client runs on $DEMO"
CLIENT_PID=$(client_pid_for "$DEMO")
wait_for_logged_line demo "$COMPLETED" "$E2E_TMP/files" "$CONNECT_TIMEOUT" ||
    fail "the client on $DEMO did not log \"$COMPLETED\" (last saved log: $(tail -n 3 "$SAVED_LOG" | oneline))"
ok "Ctrl+O on $DEMO connects to the demo server: \"$COMPLETED\""
screenshot "$E2E_OUT/$E2E_NAME-connected.png" && log "screenshot: $E2E_OUT/$E2E_NAME-connected.png"

menu_key c x
wait_for '! process_running "$RUN_PID"' "run.sh to end after Connect > Exit" 60 ||
    fail "run.sh still runs after Connect > Exit (program running: $(process_running "$APP_PID" && echo yes || echo no))"
RUN_STATUS=0
wait "$RUN_PID" 2>/dev/null || RUN_STATUS=$?
[ "$RUN_STATUS" = 0 ] || fail "run.sh returned $RUN_STATUS after Connect > Exit: $(tail -n 5 "$RUN_LOG" | oneline)"
wait_for '! process_running "$APP_PID" && ! process_running "$CLIENT_PID"' "the program and its client to end" ||
    fail "the program or its client still runs after run.sh ended"
ok "Connect > Exit ends the program and its client, and run.sh returns 0"
demo_status=0
"$CLONE/examples/loopback-demo.sh" status "$DEMO_DIR" >/dev/null 2>&1 || demo_status=$?
! process_running "$DEMO_PID" && [ "$demo_status" = 3 ] ||
    fail "the demo server is not gone after run.sh ended (pid $DEMO_PID, status says $demo_status)"
ok "the demo server that run.sh started is gone (loopback-demo.sh status says 3)"

# --- examples/README.md: the demo server's commands, as written there ---------------------

cd "$CLONE" || fail "cd $CLONE"
examples/loopback-demo.sh start >"$E2E_TMP/demo.log" 2>&1 ||
    fail "examples/loopback-demo.sh start: $(tail -n 5 "$E2E_TMP/demo.log" | oneline)"
DEMO_PID=$(tr -dc 0-9 <"$DEMO_DIR/server.pid" 2>/dev/null)
[ -n "$DEMO_PID" ] && process_running "$DEMO_PID" || fail "examples/loopback-demo.sh start left no server running in $DEMO_DIR"
track_pid "$DEMO_PID"
ok "examples/loopback-demo.sh start runs a server with its files in $DEMO_DIR"
examples/loopback-demo.sh status >/dev/null 2>&1 || fail "examples/loopback-demo.sh status returned $? with the server running"
ok "examples/loopback-demo.sh status returns 0 while the server runs"
examples/loopback-demo.sh stop >>"$E2E_TMP/demo.log" 2>&1 || fail "examples/loopback-demo.sh stop returned $?"
! process_running "$DEMO_PID" || fail "the server (pid $DEMO_PID) still runs after examples/loopback-demo.sh stop"
demo_status=0
examples/loopback-demo.sh status >/dev/null 2>&1 || demo_status=$?
[ "$demo_status" = 3 ] || fail "examples/loopback-demo.sh status returned $demo_status after stop, not 3"
ok "examples/loopback-demo.sh stop ends the server, and status then returns 3"

e2e_finish
