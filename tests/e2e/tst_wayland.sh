#!/bin/bash
# shellcheck disable=SC2016,SC2034  # conditions are eval'ed later by wait_for
# End-to-end test of Varnholt as a Wayland client: headless weston (no X server at all),
# a private session bus with the accessibility bus on it. The program shows its main window
# (weston's scene graph names it, with the program's pid), opens a configuration through its
# Open dialog and connects with the real openvpn client to the loopback demo server, and
# ends with status 0 through Connect > Exit. No seat means no input: the program is driven
# through the accessibility bus (atspi.py), as a screen reader would.
# Screenshots of the main window and of the connection are saved as tst_wayland-*.png in
# $E2E_OUTPUT_DIR or the current directory.
#
# usage: tst_wayland.sh /path/to/varnholt   (or VARNHOLT=/path/to/varnholt tst_wayland.sh)
# Exits 77 (skipped) when weston, Qt's Wayland plugin, the accessibility bus, python3's gi
# with Atspi, openvpn or openssl is missing.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
e2e_require weston weston-debug weston-screenshooter wayland-info dbus-daemon /usr/bin/python3 \
    "$ATSPI_LAUNCHER" openvpn openssl
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi, Gio' 2>/dev/null ||
    { echo "skipped: python3's gi with Atspi (python3-gi, gir1.2-atspi-2.0) is not installed"; exit 77; }
for QT_WAYLAND in /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so; do break; done
e2e_require "$QT_WAYLAND"

start_session_bus
start_accessibility_bus
start_weston

DEMO="$E2E_TMP/files/demo"
start_demo_server "$DEMO" 11990
CONFIG="$DEMO/demo.ovpn"
PORT=$(sed -n 's/^lport //p' "$DEMO/server.conf")
register_run_command

start_wayland_program
ok "on Wayland the program shows its main window: weston shows \"Varnholt\" of pid $APP_PID"
wait_for '"$ATSPI" windows | grep -qx "frame	Varnholt"' "the main window on the accessibility bus" ||
    fail "the program's main window is not on the accessibility bus ($("$ATSPI" windows | oneline))"
wait_for '"$ATSPI" labels Varnholt | grep -qx Ready' "the status bar's \"Ready\"" ||
    fail "the status bar does not say Ready: $("$ATSPI" labels Varnholt | oneline)"
wayland_screenshot "$E2E_OUT/tst_wayland-main.png" || fail "weston-screenshooter took no picture"
ok "the main window is on the accessibility bus, its status bar says Ready (screenshot $E2E_OUT/tst_wayland-main.png)"

# The Open button runs the dialog modally: its press is answered when the dialog has closed,
# so it is made in the background.
"$ATSPI" press Varnholt Open >"$E2E_TMP/press-open.log" 2>&1 &
PRESS_PID=$!
track_pid "$PRESS_PID"
wait_for '"$ATSPI" windows | grep -qx "dialog	Open"' "the Open dialog" ||
    fail "pressing Open showed no Open dialog ($("$ATSPI" windows | oneline))"
wait_for 'weston_shows Open' "weston to show the Open dialog" ||
    fail "weston shows no Open dialog (top-level windows: $(weston_toplevels | oneline))"
"$ATSPI" set-text Open "File name:" "$CONFIG" || fail "could not type the configuration's path into the Open dialog"
"$ATSPI" press Open Open || fail "could not press the Open dialog's Open button"
wait_for '! process_running "$PRESS_PID"' "the Open dialog to close" || fail "the Open dialog did not close"
wait "$PRESS_PID" || fail "pressing Open failed: $(cat "$E2E_TMP/press-open.log")"

TITLE="Varnholt - demo.ovpn"
wait_for 'weston_shows "$TITLE"' "weston to show the main window titled \"$TITLE\"" ||
    fail "weston does not show \"$TITLE\" (top-level windows: $(weston_toplevels | oneline))"
wait_for 'client_pid_for "$CONFIG"' "the openvpn client on $CONFIG" || fail "no openvpn client was started on $CONFIG"
CLIENT_PID=$(client_pid_for "$CONFIG")
track_pid "$CLIENT_PID"
wait_for '"$ATSPI" labels "$TITLE" | grep -q "^Connected since .* server 127.0.0.1:$PORT"' "the connection to be connected" 90 ||
    fail "the connection is not Connected: $("$ATSPI" labels "$TITLE" | oneline)"
wayland_screenshot "$E2E_OUT/tst_wayland-connected.png" || fail "weston-screenshooter took no picture"
STATE=$("$ATSPI" labels "$TITLE")
ok "Open connects with openvpn (pid $CLIENT_PID) to the demo server: \"$(echo "$STATE" | grep '^Connected' | head -n 1)\" (screenshot $E2E_OUT/tst_wayland-connected.png)"

"$ATSPI" press "$TITLE" Exit || fail "could not choose Connect > Exit"
program_exit_status || fail "Varnholt still runs after Connect > Exit"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Connect > Exit"
wait_for '! process_running "$CLIENT_PID"' "the openvpn client to end" || fail "the openvpn client still runs after Exit"
wait_for '[ -z "$(weston_toplevels)" ]' "the program's windows to leave the screen" ||
    fail "windows stayed on weston's screen: $(weston_toplevels | oneline)"
ok "Connect > Exit ends the program with status 0, its client with it, and its windows leave the screen"

e2e_finish
