#!/bin/bash
# shellcheck disable=SC2016,SC2034  # conditions are eval'ed later by wait_for
# End-to-end test of Varnholt's icon on a StatusNotifier desktop: Xvfb, icewm without a
# system tray of its own, a private session bus and xfce4-panel 4.18 with its systray
# plugin (the StatusNotifier host and watcher). What the area sees is asked through the bus
# (sni.py): the item registered with the watcher, its tooltip, its menu, and Activate as a
# click. Then the panel is restarted: the item comes back with the tooltip it has then.
#
# usage: tst_statusnotifier.sh /path/to/varnholt   (or VARNHOLT=/path/to/varnholt ...)
# Exits 77 (skipped) when xfce4-panel, xfconfd, dbus-daemon or python3's gi is missing.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
e2e_require xfce4-panel dbus-daemon /usr/bin/python3 "$XFCONFD"
# sni.py runs with Debian's python3 (its first line), whatever python3 comes first in PATH.
/usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null ||
    { echo "skipped: python3's gi (python3-gi) is not installed"; exit 77; }

# The program's tooltip, and the labels of the item's menu before any configuration was
# opened. The list is compared whole, so a menu that gains or loses an item shows here.
TOOLTIP=$SNI_TOOLTIP
MENU_LABELS=$(sni_expected_menu)

# The main window is back and has the focus. (Not "on top": the panel, a dock, stays above it.)
shown_and_active() {
    window_is_mapped "$MAIN_WID" && [ "$(wm_state "$MAIN_WID")" = Normal ] && taskbar_has_entry "$MAIN_WID" &&
        [ "$(active_window)" = "$MAIN_WID" ]
}

start_xvfb
start_icewm 0
wait_for '! tray_manager_window' "no XEmbed tray (icewm's is off)" ||
    fail "an XEmbed system tray is on the screen, so the StatusNotifier host would not be the only area"
start_session_bus
start_xfce_panel

CONFIG="$E2E_TMP/files/x.ovpn"
printf 'client\nremote vpn.invalid 1194\n' >"$CONFIG"
register_run_command "$(e2e_repository)/tests/clients/lines-client"

start_program
wait_for 'window_is_mapped "$MAIN_WID" && [ "$(wm_state "$MAIN_WID")" = Normal ]' "the main window to be shown" ||
    fail "the main window is not shown"

wait_for 'sni_item' "the program's item registered with the watcher" ||
    fail "the program's item is not among the watcher's RegisteredStatusNotifierItems ($("$SNI" items | oneline))"
ok "the program's item is registered with the watcher: $(sni_item)"

[ "$(sni_tooltip)" = "$TOOLTIP" ] || fail "the item's ToolTip is \"$(sni_tooltip)\", not \"$TOOLTIP\""
ok "the item's ToolTip holds the program's tooltip \"$TOOLTIP\""

LABELS=$(sni_menu_labels) || fail "the item's menu could not be read ($("$SNI" menu-path "$(sni_item)"))"
[ "$LABELS" = "$MENU_LABELS" ] ||
    fail "the item's menu has the labels \"$(echo "$LABELS" | oneline)\", not \"$(echo "$MENU_LABELS" | oneline)\""
ok "the item's menu labels are as expected (\"$(echo "$MENU_LABELS" | oneline)\"; menu path $("$SNI" menu-path "$(sni_item)"))"

activate_main_window
minimise_with_button "with the StatusNotifier host"
ok "minimising hides the main window (the item is in the notification area)"
sni_activate || fail "Activate on the item failed"
wait_for 'shown_and_active' "the main window to come back, active, after Activate" ||
    fail "Activate on the item did not bring the hidden main window back (WM_STATE=$(wm_state "$MAIN_WID"), active=$(active_window))"
ok "Activate on the item (a click in the area) brings the hidden main window back: viewable, WM_STATE Normal, active"

# A connection adds its line to the tooltip, so the tooltip that has to come back after the
# restart is not the one the program started with.
open_with_dialog "$CONFIG"
wait_for 'sni_tooltip | sed -n 2p | grep -q "^x.ovpn: "' "the connection's line in the item's tooltip" ||
    fail "the item's ToolTip has no line for x.ovpn: \"$(sni_tooltip | oneline)\""
CURRENT=$(sni_tooltip)
[ "$(echo "$CURRENT" | head -n 1)" = "$TOOLTIP" ] || fail "the tooltip's first line changed: \"$CURRENT\""
ok "with a connection open, the item's tooltip has its line: \"$(echo "$CURRENT" | oneline)\""

########################################################################################
# The notification area goes and comes back (the panel restarted).

OLD_ITEM=$(sni_item)
stop_xfce_panel
start_xfce_panel
wait_for 'sni_item' "the item registered with the new watcher" ||
    fail "after the panel restarted, the program's item was not registered again ($("$SNI" items | oneline))"
[ "$(sni_tooltip)" = "$CURRENT" ] ||
    fail "after the panel restarted, the ToolTip is \"$(sni_tooltip | oneline)\", not \"$(echo "$CURRENT" | oneline)\""
ok "after the panel restarts, the item is registered again ($(sni_item), was $OLD_ITEM) with its current tooltip"

activate_main_window
minimise_with_button "after the panel restarted"
sni_activate || fail "Activate on the item failed after the restart"
wait_for 'shown_and_active' "the main window to come back, active, after Activate on the new host" ||
    fail "after the panel restarted, Activate did not bring the hidden main window back"
ok "after the restart, minimising hides the window and Activate brings it back"

# The menu, as the area shows it: "Show Varnholt" brings the hidden window back, and the
# open configuration, chosen, closes.
wait_for 'sni_menu_labels | grep -q "^x.ovpn: Running for "' "the open configuration in the item's menu" ||
    fail "the item's menu has no entry for the open x.ovpn: \"$(sni_menu_labels | oneline)\""
ok "the item's menu lists the open configuration with its state"
activate_main_window
minimise_with_button "before Show Varnholt in the menu"
sni_menu_click "Show Varnholt" || fail "the item's menu has no \"Show Varnholt\""
wait_for 'shown_and_active' "the main window to come back after Show Varnholt in the item's menu" ||
    fail "Show Varnholt in the item's menu did not bring the hidden main window back"
ok "Show Varnholt in the item's menu brings the hidden window back"
sni_menu_click "x.ovpn: " || fail "the item's menu has no entry for x.ovpn"
wait_for '[ "$(sni_tooltip)" = "$TOOLTIP" ]' "the connection's line to leave the tooltip" ||
    fail "choosing the open x.ovpn in the menu did not close it: \"$(sni_tooltip | oneline)\""
wait_for 'sni_menu_labels | grep -qx "x.ovpn"' "x.ovpn among the recent configurations, closed" ||
    fail "after closing, the menu reads \"$(sni_menu_labels | oneline)\""
ok "choosing the open configuration in the item's menu closes it; it stays in the menu, closed"

# The area goes away while the window is hidden in it: nothing could bring the window back,
# so it comes back by itself.
activate_main_window
minimise_with_button "before the panel goes away"
stop_xfce_panel
wait_for 'window_is_mapped "$MAIN_WID" && taskbar_has_entry "$MAIN_WID"' \
    "the hidden main window to come back without a notification area" ||
    fail "the main window stayed hidden after the StatusNotifier host went away"
ok "when the panel goes away while the window is hidden in it, the window comes back"

start_xfce_panel
wait_for 'sni_item' "the item registered with the third watcher" ||
    fail "the item was not registered with the panel started a second time"
menu_key c x
program_exit_status || fail "Varnholt still runs after Connect > Exit"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Connect > Exit"
wait_for '! "$SNI" items | grep -q .' "the item to leave the watcher" ||
    fail "the watcher still lists $("$SNI" items | oneline) after the program ended"
ok "Connect > Exit ends the program with status 0 and its item leaves the watcher"

# Started as the desktop's autostart entry starts it: hidden, its item in the area.
"$VARNHOLT" /tray >"$E2E_TMP/varnholt-tray.log" 2>&1 &
APP_PID=$!
track_pid "$APP_PID"
wait_for 'sni_item' "the item of the program started with /tray" || fail "started with /tray, the program's item was not registered"
holds_for '! find_main_window' 2 || fail "started with /tray, the program showed its window"
sni_activate || fail "Activate on the item failed"
wait_for 'find_main_window' "the main window after Activate" || fail "Activate did not show the window of the program started with /tray"
MAIN_WID=$(find_main_window)
ok "started with /tray, the program stays in the area until its item is activated"
menu_key c x
program_exit_status || fail "Varnholt still runs after Connect > Exit"

e2e_finish
