#!/bin/bash
# shellcheck disable=SC2016,SC2034  # conditions are eval'ed later by wait_for
# End-to-end test of Varnholt as a Wayland client: headless weston (no X server at all),
# a private session bus with the accessibility bus on it. The program shows its main window
# (weston's scene graph names it, with the program's pid), opens a configuration through its
# Open dialog and connects with the real openvpn client to the loopback demo server, and
# ends with status 0 through Connect > Exit. No seat means no input: the program is driven
# through the accessibility bus (atspi.py), as a screen reader would.
# Then a StatusNotifier host joins the same session bus: xfce4-panel's systray plugin (X11
# only, on a private Xvfb of its own: StatusNotifierItem is a D-Bus protocol, so the host
# need not share the program's display). Started after it, the program on weston registers
# its item (sni.py asks the bus what the area sees): its tooltip and menu, a connection
# opened and closed from that menu, Exit; and, started with /tray, hidden until activated.
# Screenshots of the main window and of the connection are saved as tst_wayland-*.png in
# $E2E_OUTPUT_DIR or the current directory.
#
# Qt 6.4 chooses its D-Bus tray once, when the program makes its icon: on Wayland a program
# started before the host never gets an item (there is no XEmbed tray to fall back on), so
# the host is started first here, as a desktop session does.
#
# usage: tst_wayland.sh /path/to/varnholt   (or VARNHOLT=/path/to/varnholt tst_wayland.sh)
# Exits 77 (skipped) when weston, Qt's Wayland plugin, the accessibility bus, python3's gi
# with Atspi, xfce4-panel, xfconfd, openvpn or openssl is missing.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
e2e_require weston weston-debug weston-screenshooter wayland-info dbus-daemon /usr/bin/python3 \
    "$ATSPI_LAUNCHER" xfce4-panel "$XFCONFD" openvpn openssl
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi, Gio' 2>/dev/null ||
    { echo "skipped: python3's gi with Atspi (python3-gi, gir1.2-atspi-2.0) is not installed"; exit 77; }
for QT_WAYLAND in /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so; do break; done
e2e_require "$QT_WAYLAND"
# On a machine without /dev/dri, Mesa's EGL set-up under Qt's first show() keeps an
# allocation made in a driver that it unloads again before the leak check. The frame-pointer
# unwinder stops in that unloaded driver and names whatever is mapped there by then, a
# different library each run; the slower unwinder reaches the stable frames that the
# suppression names (tests/lsan.supp). It matters only to a sanitizer build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

# The panel's X server; start_weston unsets DISPLAY, so only the panel is told of it.
start_xvfb
PANEL_DISPLAY=$DISPLAY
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

# The message pane as a screen reader reads it: the lines the page shows, the client's
# Completed among them, its last line one the client wrote, and Edit > Select All selects
# what it shows.
wait_for '"$ATSPI" text "$TITLE" Messages | grep -q "Initialization Sequence Completed"' "the client's Completed in the pane" ||
    fail "the pane's text lacks the client's Completed: \"$("$ATSPI" text "$TITLE" Messages | tail -n 3 | oneline)\""
LAST_LINE=$("$ATSPI" line "$TITLE" Messages -1)
echo "$LAST_LINE" | grep -q '^20[0-9][0-9]-[0-9][0-9]-[0-9][0-9] ' ||
    fail "the pane's last line is \"$LAST_LINE\", not a line of the client's"
"$ATSPI" press "$TITLE" "Select All" || fail "could not choose Edit > Select All"
PANE_TEXT=$("$ATSPI" text "$TITLE" Messages)
wait_for '[ -n "$PANE_TEXT" ] && [ "$("$ATSPI" selection "$TITLE" Messages)" = "$("$ATSPI" text "$TITLE" Messages)" ]' \
    "the pane's selection" || fail "after Select All the pane's selection is \"$("$ATSPI" selection "$TITLE" Messages | oneline)\""
ok "the pane reads through the accessibility bus: last line \"$LAST_LINE\"; Select All selects its $(echo "$PANE_TEXT" | wc -l) lines"

"$ATSPI" press "$TITLE" Exit || fail "could not choose Connect > Exit"
program_exit_status || fail "Varnholt still runs after Connect > Exit"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Connect > Exit"
wait_for '! process_running "$CLIENT_PID"' "the openvpn client to end" || fail "the openvpn client still runs after Exit"
wait_for '[ -z "$(weston_toplevels)" ]' "the program's windows to leave the screen" ||
    fail "windows stayed on weston's screen: $(weston_toplevels | oneline)"
ok "Connect > Exit ends the program with status 0, its client with it, and its windows leave the screen"

########################################################################################
# A StatusNotifier host on the session bus.

DISPLAY=$PANEL_DISPLAY start_xfce_panel
start_wayland_program
wait_for 'sni_item' "the program's item registered with the watcher" ||
    fail "on Wayland, the program's item is not among the watcher's items ($("$SNI" items | oneline); program output: $(oneline <"$APP_LOG"))"
ok "on Wayland, the program's item is registered with the watcher: $(sni_item) (pid $APP_PID)"

[ "$(sni_tooltip)" = "$SNI_TOOLTIP" ] || fail "the item's ToolTip is \"$(sni_tooltip | oneline)\", not \"$SNI_TOOLTIP\""
# The first run left demo.ovpn among the recent configurations.
MENU_LABELS=$(sni_expected_menu demo.ovpn)
LABELS=$(sni_menu_labels) || fail "the item's menu could not be read ($("$SNI" menu-path "$(sni_item)"))"
[ "$LABELS" = "$MENU_LABELS" ] ||
    fail "the item's menu has the labels \"$(echo "$LABELS" | oneline)\", not \"$(echo "$MENU_LABELS" | oneline)\""
ok "the item's ToolTip is \"$SNI_TOOLTIP\" and its menu reads \"$(echo "$LABELS" | oneline)\""

sni_start_client demo.ovpn "$CONFIG"
wait_for 'sni_tooltip | sed -n 2p | grep -q "^demo.ovpn: Connected for "' "the connection's line in the item's tooltip" 90 ||
    fail "the item's ToolTip has no Connected line for demo.ovpn: \"$(sni_tooltip | oneline)\""
TIP=$(sni_tooltip)
[ "$(echo "$TIP" | head -n 1)" = "$SNI_TOOLTIP" ] && [ "$(echo "$TIP" | wc -l)" = 2 ] ||
    fail "with one connection the ToolTip is not the program's tip and one line: \"$(echo "$TIP" | oneline)\""
wait_for 'sni_menu_labels | grep -q "^demo.ovpn: Connected for "' "the open connection in the item's menu" ||
    fail "the item's menu does not list the open demo.ovpn: \"$(sni_menu_labels | oneline)\""
wayland_screenshot "$E2E_OUT/tst_wayland-statusnotifier.png" || fail "weston-screenshooter took no picture"
ok "demo.ovpn chosen in the item's menu connects (openvpn pid $CLIENT_PID); the tooltip reads \"$(echo "$TIP" | oneline)\""

sni_menu_click "demo.ovpn: " || fail "the item's menu has no entry for the open demo.ovpn"
wait_for '! process_running "$CLIENT_PID"' "the openvpn client to end" ||
    fail "choosing the open demo.ovpn in the item's menu did not end its client"
wait_for '[ "$(sni_tooltip)" = "$SNI_TOOLTIP" ] && [ "$(sni_menu_labels)" = "$MENU_LABELS" ]' \
    "the tooltip and menu without the connection" ||
    fail "after closing, the ToolTip is \"$(sni_tooltip | oneline)\" and the menu \"$(sni_menu_labels | oneline)\""
ok "choosing the open demo.ovpn in the item's menu closes it: its client ends, its line leaves the tooltip"

sni_menu_click Exit || fail "the item's menu has no Exit"
program_exit_status || fail "Varnholt still runs after Exit in the item's menu"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Exit in the item's menu"
wait_for '! "$SNI" items | grep -q .' "the item to leave the watcher" ||
    fail "the watcher still lists $("$SNI" items | oneline) after the program ended"
wait_for '[ -z "$(weston_toplevels)" ]' "the program's windows to leave the screen" ||
    fail "windows stayed on weston's screen: $(weston_toplevels | oneline)"
ok "Exit in the item's menu ends the program with status 0; its item leaves the watcher"

# Started as the desktop's autostart entry starts it: hidden, its item in the area.
launch_wayland_program /tray
wait_for 'sni_item' "the item of the program started with /tray" ||
    fail "started with /tray on Wayland, the program's item was not registered"
holds_for '! weston_toplevels | grep -q "^$APP_PID "' 2 ||
    fail "started with /tray, the program showed a window: $(weston_toplevels | oneline)"
sni_activate || fail "Activate on the item failed"
wait_for 'weston_shows Varnholt' "weston to show the main window after Activate" ||
    fail "Activate on the item did not show the window of the program started with /tray (top-level windows: $(weston_toplevels | oneline))"
ok "started with /tray, the program shows no window until its item is activated; then weston shows \"Varnholt\""
sni_menu_click Exit || fail "the item's menu has no Exit"
program_exit_status || fail "Varnholt still runs after Exit in the item's menu"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Exit in the item's menu"

e2e_finish
