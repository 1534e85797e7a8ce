#!/bin/bash
# shellcheck disable=SC2016,SC2034  # conditions are eval'ed later by wait_for
# End-to-end test of Varnholt on KDE Plasma 5.27: kwin_x11 and plasmashell on Xvfb, a private
# session bus with kded5's StatusNotifier watcher and the activity manager (see lib.sh). What
# plasmashell's system tray sees of the item is asked through the bus (sni.py): the tooltip,
# the menu and the icon follow a connection to the loopback demo server with the real openvpn
# client; the menu connects and disconnects; minimising hides the window, and Activate and
# "Show Varnholt" bring it back. Then plasmashell ends while the window is hidden: kded5's
# watcher stays (and goes on saying that a host is registered), yet nothing could bring the
# window back, so it comes back by itself; with plasmashell started again, hiding works
# again. A screenshot of the desktop with the window and the connection is saved as
# tst_plasma-connected.png in $E2E_OUTPUT_DIR or the current directory.
#
# usage: tst_plasma.sh /path/to/varnholt   (or VARNHOLT=/path/to/varnholt tst_plasma.sh)
# Exits 77 (skipped) when plasmashell, kwin_x11, kded5, the activity manager, python3's gi,
# openvpn or openssl is missing.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
e2e_require plasmashell kwin_x11 kded5 "$KACTIVITYMANAGERD" dbus-daemon dbus-send /usr/bin/python3 openvpn openssl
/usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null ||
    { echo "skipped: python3's gi (python3-gi) is not installed"; exit 77; }

# The main window is back and has the focus.
shown_and_active() {
    window_is_mapped "$MAIN_WID" && [ "$(wm_state "$MAIN_WID")" = Normal ] && taskbar_has_entry "$MAIN_WID" &&
        [ "$(active_window)" = "$MAIN_WID" ]
}

# Minimises the main window as the task manager does (kwin draws its title bar's buttons
# inside its frame, where no window names them) and waits until it is hidden; $1 says when.
minimise_main_window() {
    activate_main_window
    xdotool windowminimize "$MAIN_WID" || fail "could not minimise the main window ($1)"
    wait_for 'window_is_hidden "$MAIN_WID"' "the main window to be hidden after minimising" ||
        fail "minimising did not hide the main window ($1; WM_STATE=$(wm_state "$MAIN_WID"))"
}

start_xvfb
start_session_bus
start_plasma

DEMO="$E2E_TMP/files/demo"
start_demo_server "$DEMO" 12030
CONFIG="$DEMO/demo.ovpn"
register_run_command
# Opened once before: the configuration is among the recent ones, which the menu lists.
SETTINGS="$XDG_CONFIG_HOME/Local AppWizard-Generated Applications/Varnholt.ini"
mkdir -p "$(dirname "$SETTINGS")"
printf '[Recent%%20File%%20List]\nFile1=%s\n' "$CONFIG" >"$SETTINGS"

start_program
wait_for 'sni_item' "the program's item registered with kded5's watcher" ||
    fail "the program's item is not among the watcher's items ($("$SNI" items | oneline))"
wait_for '[ "$(sni_menu_labels)" = "$(sni_expected_menu demo.ovpn)" ]' "the item's menu with demo.ovpn, closed" ||
    fail "the item's menu reads \"$(sni_menu_labels | oneline)\", not \"$(sni_expected_menu demo.ovpn | oneline)\""
[ "$(sni_tooltip)" = "$SNI_TOOLTIP" ] || fail "the item's ToolTip is \"$(sni_tooltip | oneline)\", not \"$SNI_TOOLTIP\""
IDLE_ICON=$("$SNI" icon "$(sni_item)") || fail "the item's icon could not be read"
ok "the item ($(sni_item)) is registered with the host $("$SNI" host-names | oneline); tooltip \"$SNI_TOOLTIP\", menu \"$(sni_menu_labels | oneline)\""

sni_start_client demo.ovpn "$CONFIG"
wait_for 'sni_tooltip | sed -n 2p | grep -q "^demo.ovpn: Connected for "' "the connection's line in the item's tooltip" 90 ||
    fail "the item's ToolTip has no Connected line for demo.ovpn: \"$(sni_tooltip | oneline)\""
sni_menu_labels | grep -q "^demo.ovpn: Connected for " ||
    fail "the item's menu does not say that demo.ovpn is connected: \"$(sni_menu_labels | oneline)\""
[ "$("$SNI" icon "$(sni_item)")" != "$IDLE_ICON" ] || fail "connected, the item's icon is still the one it had with no connection"
CONNECTED_ICON=$("$SNI" icon "$(sni_item)")
wait_for '[ "$(window_title "$MAIN_WID")" = "Varnholt - demo.ovpn" ]' "the window for demo.ovpn" ||
    fail "the main window's title is \"$(window_title "$MAIN_WID")\""
screenshot "$E2E_OUT/tst_plasma-connected.png" || fail "no screenshot could be taken"
ok "demo.ovpn chosen in the menu connects (openvpn pid $CLIENT_PID): tooltip \"$(sni_tooltip | oneline)\", the menu and icon follow (screenshot $E2E_OUT/tst_plasma-connected.png)"

minimise_main_window "with plasmashell's system tray"
sni_activate || fail "Activate on the item failed"
wait_for 'shown_and_active' "the main window back, active, after Activate" ||
    fail "Activate on the item did not bring the hidden main window back (WM_STATE=$(wm_state "$MAIN_WID"), active=$(active_window))"
minimise_main_window "before Show Varnholt"
sni_menu_click "Show Varnholt" || fail "the item's menu has no \"Show Varnholt\""
wait_for 'shown_and_active' "the main window back after Show Varnholt" ||
    fail "Show Varnholt in the item's menu did not bring the hidden main window back"
ok "minimising hides the window; Activate and \"Show Varnholt\" bring it back, active"

sni_menu_click "demo.ovpn: " || fail "the item's menu has no entry for the open demo.ovpn"
wait_for '! process_running "$CLIENT_PID"' "the openvpn client to end" ||
    fail "choosing the open demo.ovpn in the item's menu did not end its client"
wait_for '[ "$(sni_tooltip)" = "$SNI_TOOLTIP" ] && [ "$(sni_menu_labels)" = "$(sni_expected_menu demo.ovpn)" ]' \
    "the tooltip and menu without the connection" ||
    fail "after closing, the ToolTip is \"$(sni_tooltip | oneline)\" and the menu \"$(sni_menu_labels | oneline)\""
wait_for '[ "$("$SNI" icon "$(sni_item)")" = "$IDLE_ICON" ]' "the item's icon with no connection" ||
    fail "the item's icon did not go back to the one it has with no connection"
ok "choosing the open demo.ovpn in the menu disconnects it: its client ends, tooltip, menu and icon are as before"

# plasmashell goes while the window is hidden in its tray; kded5's watcher stays.
minimise_main_window "before plasmashell ends"
end_plasmashell
wait_for '! "$SNI" host-names | grep -q .' "the host's name to leave the bus" ||
    fail "a host's name stayed on the bus after plasmashell ended: $("$SNI" host-names | oneline)"
bus_name_owned org.kde.StatusNotifierWatcher || fail "kded5's watcher left the bus with plasmashell"
wait_for 'window_is_mapped "$MAIN_WID" && taskbar_has_entry "$MAIN_WID"' \
    "the hidden main window to come back without a host" ||
    fail "the main window stayed hidden after plasmashell, the only host, ended (the watcher says a host is registered: $("$SNI" host && echo yes || echo no))"
ok "when plasmashell ends while the window is hidden in its tray, the window comes back (kded5's watcher stays)"

start_plasmashell
wait_for '"$SNI" host-names | grep -q .' "the new host" || fail "the new plasmashell registered no host"
minimise_main_window "after plasmashell started again"
sni_activate || fail "Activate on the item failed after plasmashell started again"
wait_for 'shown_and_active' "the main window back after Activate on the new host" ||
    fail "after plasmashell started again, Activate did not bring the hidden main window back"
ok "with plasmashell started again, minimising hides the window and Activate brings it back"

sni_menu_click Exit || fail "the item's menu has no Exit"
program_exit_status || fail "Varnholt still runs after Exit in the item's menu"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Exit in the item's menu"
wait_for '! "$SNI" items | grep -q .' "the item to leave the watcher" ||
    fail "the watcher still lists $("$SNI" items | oneline) after the program ended"
ok "Exit in the item's menu ends the program with status 0 and its item leaves the watcher"

e2e_finish
