#!/bin/bash
# shellcheck disable=SC2016,SC2034  # conditions are eval'ed later by wait_for
# End-to-end test of Varnholt on GNOME Shell 43: headless, Wayland only, with the AppIndicator
# extension as the StatusNotifier watcher and host, on a private session bus and a private
# system bus (see lib.sh). The program is a Wayland client; what the top bar shows of its
# item is asked through the bus (sni.py), the shell's windows through the test's extension
# (gnomeshell.py), which also clicks. The extension shows no tooltip, so the item's menu is
# where a connection's state is read: it follows a connection to the loopback demo server
# with the real openvpn client, and so does the icon. The menu disconnects and connects;
# minimising with the window's own button hides the window (not left minimised in the
# window list), and Activate and "Show Varnholt" bring it back. A screenshot of the desktop
# with the window and the connection is saved as tst_gnome-connected.png in $E2E_OUTPUT_DIR
# or the current directory.
#
# usage: tst_gnome.sh /path/to/varnholt   (or VARNHOLT=/path/to/varnholt tst_gnome.sh)
# Exits 77 (skipped) when gnome-shell, its AppIndicator extension, Qt's Wayland plugin,
# python3's gi, openvpn or openssl is missing.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
e2e_require gnome-shell /usr/share/gnome-shell/extensions/ubuntu-appindicators@ubuntu.com dbus-daemon \
    /usr/bin/python3 openvpn openssl
/usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null ||
    { echo "skipped: python3's gi (python3-gi) is not installed"; exit 77; }
for QT_WAYLAND in /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so; do break; done
e2e_require "$QT_WAYLAND"
# As on weston (tst_wayland.sh): Mesa's EGL set-up on a machine without /dev/dri.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

start_session_bus
start_bare_system_bus
start_gnome_shell

DEMO="$E2E_TMP/files/demo"
start_demo_server "$DEMO" 12010
CONFIG="$DEMO/demo.ovpn"
register_run_command
TITLE="Varnholt - demo.ovpn"

# Opened once before: the configuration is among the recent ones, which the menu lists.
SETTINGS="$XDG_CONFIG_HOME/Local AppWizard-Generated Applications/Varnholt.ini"
mkdir -p "$(dirname "$SETTINGS")"
printf '[Recent%%20File%%20List]\nFile1=%s\n' "$CONFIG" >"$SETTINGS"

launch_wayland_program
wait_for 'gnome_shows Varnholt' "GNOME Shell to show \"Varnholt\"" ||
    fail "GNOME Shell shows no window \"Varnholt\" of the program ($(gnome_windows | oneline); program output: $(oneline <"$APP_LOG"))"
wait_for 'sni_item' "the program's item registered with the AppIndicator extension" ||
    fail "the program's item is not among the watcher's items, or sni.py cannot read it ($("$SNI" items | oneline))"
wait_for '[ "$(sni_menu_labels)" = "$(sni_expected_menu demo.ovpn)" ]' "the item's menu with demo.ovpn, closed" ||
    fail "the item's menu reads \"$(sni_menu_labels | oneline)\", not \"$(sni_expected_menu demo.ovpn | oneline)\""
IDLE_ICON=$("$SNI" icon "$(sni_item)") || fail "the item's icon could not be read"
ok "GNOME Shell shows \"Varnholt\"; its item ($(sni_item)) is registered, its menu reads \"$(sni_menu_labels | oneline)\""

sni_start_client demo.ovpn "$CONFIG"
wait_for 'sni_menu_labels | grep -q "^demo.ovpn: Connected for "' "the connection's state in the item's menu" 90 ||
    fail "the item's menu does not say that demo.ovpn is connected: \"$(sni_menu_labels | oneline)\""
CONNECTED_ICON=$("$SNI" icon "$(sni_item)") || fail "the item's icon could not be read"
[ "$CONNECTED_ICON" != "$IDLE_ICON" ] || fail "connected, the item's icon is still the one it had with no connection"
wait_for 'gnome_shows "$TITLE"' "GNOME Shell to show \"$TITLE\"" ||
    fail "GNOME Shell shows no \"$TITLE\" ($(gnome_windows | oneline))"
"$GNOMESHELL" screenshot "$E2E_OUT/tst_gnome-connected.png" || fail "GNOME Shell took no picture"
ok "demo.ovpn chosen in the menu connects (openvpn pid $CLIENT_PID); the menu says \"$(sni_menu_labels | grep '^demo.ovpn: ')\", the icon changed (screenshot $E2E_OUT/tst_gnome-connected.png)"

gnome_minimise_with_button "$TITLE" || fail "could not click the minimise button of \"$TITLE\""
wait_for 'gnome_has_no_window' "the window to leave GNOME Shell's window list" ||
    fail "minimising left the window in GNOME Shell's window list: $(gnome_windows | oneline)"
ok "minimising with the window's button hides it in the notification area (not minimised in the window list)"

sni_activate || fail "Activate on the item failed"
wait_for 'gnome_shows "$TITLE"' "the window back after Activate" ||
    fail "Activate on the item did not bring the hidden window back ($(gnome_windows | oneline))"
ok "Activate on the item (a click in the top bar) brings the window back: $(gnome_windows | cut -f 1,2 | oneline)"

gnome_minimise_with_button "$TITLE" || fail "could not click the minimise button of \"$TITLE\""
wait_for 'gnome_has_no_window' "the window to leave GNOME Shell's window list" ||
    fail "minimising a second time left the window in the list: $(gnome_windows | oneline)"
sni_menu_click "Show Varnholt" || fail "the item's menu has no \"Show Varnholt\""
wait_for 'gnome_shows "$TITLE"' "the window back after Show Varnholt" ||
    fail "Show Varnholt in the item's menu did not bring the hidden window back ($(gnome_windows | oneline))"
ok "hidden again, \"Show Varnholt\" in the item's menu brings the window back"

sni_menu_click "demo.ovpn: " || fail "the item's menu has no entry for the open demo.ovpn"
wait_for '! process_running "$CLIENT_PID"' "the openvpn client to end" ||
    fail "choosing the open demo.ovpn in the item's menu did not end its client"
wait_for '[ "$(sni_menu_labels)" = "$(sni_expected_menu demo.ovpn)" ]' "demo.ovpn in the menu, closed" ||
    fail "after closing, the item's menu reads \"$(sni_menu_labels | oneline)\""
wait_for '[ "$("$SNI" icon "$(sni_item)")" = "$IDLE_ICON" ]' "the item's icon with no connection" ||
    fail "the item's icon did not go back to the one it has with no connection"
ok "choosing the open demo.ovpn in the menu disconnects it: its client ends, the menu lists it closed, the icon is back"

sni_menu_click Exit || fail "the item's menu has no Exit"
program_exit_status || fail "Varnholt still runs after Exit in the item's menu"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Exit in the item's menu"
wait_for '! "$SNI" items | grep -q .' "the item to leave the watcher" ||
    fail "the watcher still lists $("$SNI" items | oneline) after the program ended"
ok "Exit in the item's menu ends the program with status 0 and its item leaves the top bar"

e2e_finish
