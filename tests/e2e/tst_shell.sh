#!/bin/bash
# shellcheck disable=SC2016,SC2034,SC2119  # conditions are eval'ed later by wait_for
# End-to-end test of Varnholt's shell: main window, notification-area icon, minimising to
# the tray and restoring from it, Exit, a file name on the command line, a restarted
# notification area and /Register. Driven with xdotool on a private Xvfb with icewm.
#
# usage: tst_shell.sh /path/to/varnholt      (or VARNHOLT=/path/to/varnholt tst_shell.sh)
# Prints "ok - ..." / "not ok - ..." per check and "N passed, M failed" at the end; a
# failure saves a screenshot (tst_shell-failure-PID.png) in $E2E_OUTPUT_DIR or the
# current directory.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"

start_xvfb
start_icewm
wait_for_tray

# A run command that only leaves a mark: if the program starts a client, we see it.
MARKER="$E2E_TMP/files/client-started"
MARKER_CLIENT="$E2E_TMP/files/marker-client"
CONFIG="$E2E_TMP/files/x.ovpn"
cat >"$MARKER_CLIENT" <<EOF
#!/bin/sh
echo "\$*" >>"$MARKER"
EOF
chmod +x "$MARKER_CLIENT"
printf 'client\nremote vpn.invalid 1194\n' >"$CONFIG"
mkdir -p "$XDG_CONFIG_HOME/varnholt"
printf 'OpenVPNFile\\shell\\run\\command=%s "%%1"\n' "$MARKER_CLIENT" >"$XDG_CONFIG_HOME/varnholt/classes.conf"

# True while a menu of the program (drop-down or pop-up) is on the screen.
menu_is_open() {
    local w
    for w in $(xdotool search --pid "$APP_PID" 2>/dev/null); do
        if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q -E '_NET_WM_WINDOW_TYPE_(DROPDOWN|POPUP)_MENU' &&
            window_is_mapped "$w"; then
            return 0
        fi
    done
    return 1
}

# Presses Alt+C, waits for the Connect menu, then presses X (Exit).
exit_with_keys() {
    # Make sure the keys go to the main window, as a person would by clicking it first.
    activate_main_window
    xdotool key alt+c
    wait_for 'menu_is_open' "the Connect menu to open after Alt+C" || fail "Alt+C did not open the Connect menu"
    xdotool key x
}

########################################################################################
# A program started without arguments.

start_program
wait_for '[ "$(window_title "$MAIN_WID")" = Varnholt ] && window_is_mapped "$MAIN_WID" && [ "$(wm_state "$MAIN_WID")" = Normal ]' \
    'the main window titled "Varnholt" to be shown' ||
    fail "the main window is not shown titled \"Varnholt\" (title: \"$(window_title "$MAIN_WID")\")"
ok "the main window appears, titled \"Varnholt\""

wait_for 'find_tray_icon' "the program's icon inside icewm's system tray" ||
    fail "the program's icon is not in the notification area"
ICON=$(find_tray_icon)
wait_for 'window_is_mapped "$ICON"' "the tray icon to be viewable" || fail "the tray icon $ICON is not viewable"
log "tray icon $ICON in $(system_tray_window), centre $(window_centre "$ICON")"
ok "the icon is in the notification area (embedded in icewm's system tray and viewable)"

# Another window that overlaps the main window, so that "in front" means something.
xmessage -geometry 500x300+100+100 -name e2e-other "another program's window" >/dev/null 2>&1 &
OTHER_PID=$!
track_pid "$OTHER_PID"
# xmessage sets no _NET_WM_PID; its window is found by the instance name given above.
other_window() { xdotool search --onlyvisible --classname '^e2e-other$' 2>/dev/null | head -n 1 | grep .; }
wait_for 'other_window && taskbar_has_entry "$(other_window)"' "the other window" ||
    fail "xmessage's window did not appear"
OTHER_WID=$(normalise_wid "$(other_window)")
xdotool windowactivate "$MAIN_WID" >/dev/null 2>&1
wait_for '[ "$(active_window)" = "$MAIN_WID" ]' "the main window to be active" ||
    fail "could not activate the main window before minimising"

minimise_with_button "the first time"
ok "minimising hides the main window (not viewable, WM_STATE $(wm_state "$MAIN_WID"), no task bar entry)"

# Single and right clicks must not bring it back. Nothing is to be waited for here, so
# the window is watched for a bounded 2 s after each click (see holds_for in lib.sh).
ICON=$(find_tray_icon) || fail "the tray icon is gone after minimising"
click_window 1 "$ICON" || fail "could not click the tray icon"
holds_for 'window_is_hidden "$MAIN_WID"' 2 || fail "a single click on the tray icon showed the main window"
ok "a single click on the tray icon leaves the main window hidden"

click_window 3 "$ICON" || fail "could not right-click the tray icon"
if holds_for 'window_is_hidden "$MAIN_WID"' 2; then
    HIDDEN_AFTER_RIGHT_CLICK=1
else
    HIDDEN_AFTER_RIGHT_CLICK=0
fi
if menu_is_open; then
    MENU_AFTER_RIGHT_CLICK=1
else
    MENU_AFTER_RIGHT_CLICK=0
fi
xdotool key Escape
[ "$HIDDEN_AFTER_RIGHT_CLICK" = 1 ] || fail "a right click on the tray icon showed the main window"
ok "a right click on the tray icon leaves the main window hidden"
[ "$MENU_AFTER_RIGHT_CLICK" = 0 ] || fail "a right click on the tray icon opened a menu"
ok "a right click on the tray icon opens no menu"
# The other window now has the focus, so the restore must bring the main window past it.
xdotool windowactivate "$OTHER_WID" >/dev/null 2>&1
wait_for '[ "$(active_window)" = "$OTHER_WID" ]' "the other window to be active" ||
    fail "could not activate the other window"

ICON=$(find_tray_icon) || fail "the tray icon is gone"
click_window 1 "$ICON" 2 || fail "could not double-click the tray icon"
wait_for 'window_is_shown_in_front "$MAIN_WID"' "the main window to come back in front after a double-click" ||
    fail "a double-click on the tray icon did not bring the main window back in front (WM_STATE=$(wm_state "$MAIN_WID"), active=$(active_window), top=$(top_of_stack))"
ok "a double-click on the tray icon brings the main window back: viewable, WM_STATE Normal, not minimised, active, on top"

# The notification area goes away and comes back (e.g. the panel is restarted).
OLD_TRAY=$(system_tray_window)
stop_icewm
wait_for '! window_exists "$OLD_TRAY"' "the old system tray to go away" || fail "the old system tray stayed"
start_icewm
wait_for_tray
wait_for 'find_tray_icon && window_is_mapped "$(find_tray_icon)"' "the icon in the new system tray" ||
    fail "the icon did not come back into the restarted notification area"
ICON=$(find_tray_icon)
ok "after the notification area restarts, the icon is back in it ($ICON in $(system_tray_window))"

# The new icon still restores the window.
wait_for 'taskbar_has_entry "$MAIN_WID" && window_is_mapped "$MAIN_WID"' "the new icewm to manage the main window" ||
    fail "the restarted icewm does not manage the main window"
minimise_with_button "after the restart"
restore_from_tray "the icon in the restarted tray"
ok "after the restart, minimising hides the window and a double-click on the new icon restores it"

# The notification area goes away while the window is hidden in it: nothing could bring the
# window back, so it comes back by itself.
minimise_with_button "before the notification area goes away"
stop_icewm
wait_for 'window_is_mapped "$MAIN_WID"' "the hidden main window to come back without a notification area" ||
    fail "the main window stayed hidden after the notification area went away"
ok "when the notification area goes away while the window is hidden in it, the window comes back"
start_icewm
wait_for_tray
wait_for 'taskbar_has_entry "$MAIN_WID" && window_is_mapped "$MAIN_WID" && find_tray_icon' \
    "the new icewm to manage the main window and hold the icon" ||
    fail "the restarted icewm does not manage the main window or hold the icon"

exit_with_keys
program_exit_status || fail "Varnholt still runs after Connect > Exit"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Connect > Exit"
ok "Connect > Exit (Alt+C, X) ends the program with status 0"
wait_for '! window_exists "$ICON" && ! xwininfo -root -tree | grep -q "\"YXTrayEmbedder\""' "the tray icon to go away" ||
    fail "the tray icon stayed in the notification area after Exit"
ok "after Exit the icon is gone from the notification area"
[ ! -e "$MARKER" ] || fail "a client was started although no configuration was opened: $(cat "$MARKER")"

########################################################################################
# A file name on the command line opens nothing.

start_program "$CONFIG"
wait_for '[ "$(window_title "$MAIN_WID")" = Varnholt ] && window_is_mapped "$MAIN_WID"' 'the main window' ||
    fail "the main window is not shown titled \"Varnholt\" (title: \"$(window_title "$MAIN_WID")\")"
wait_for 'find_tray_icon' "the tray icon" || fail "the tray icon did not appear"
# The program is up and idle now; nothing is to be waited for, so watch for 2 s.
holds_for '[ ! -e "$MARKER" ] && [ "$(window_title "$MAIN_WID")" = Varnholt ]' 2 ||
    fail "with a file name on the command line, title \"$(window_title "$MAIN_WID")\", client started: $([ -e "$MARKER" ] && cat "$MARKER")"
ok "a file name on the command line opens no window and starts no client (title stays \"Varnholt\")"

# Control: the same file opened through Connect > Open does start the registered client,
# so the check above would have seen a client being started.
xdotool windowactivate "$MAIN_WID" >/dev/null 2>&1
wait_for '[ "$(active_window)" = "$MAIN_WID" ]' "the main window to be active" || fail "could not activate the main window"
xdotool key ctrl+o
wait_for 'xdotool search --all --pid "$APP_PID" --onlyvisible --name "^Open$" | grep -q .' "the Open dialog" ||
    fail "Ctrl+O did not show the Open dialog"
OPEN_WID=$(normalise_wid "$(xdotool search --all --pid "$APP_PID" --onlyvisible --name '^Open$' | head -n 1)")
wait_for '[ "$(active_window)" = "$OPEN_WID" ]' "the Open dialog to take the focus" || fail "the Open dialog has no focus"
xdotool type --delay 20 "$CONFIG"
xdotool key Return
wait_for '[ -s "$MARKER" ]' "the registered client to start" ||
    fail "opening $CONFIG with Connect > Open did not start the registered client"
wait_for '[ "$(window_title "$MAIN_WID")" = "Varnholt - x.ovpn" ]' 'the title "Varnholt - x.ovpn"' ||
    fail "the title is \"$(window_title "$MAIN_WID")\" after opening x.ovpn"
grep -qxF "$CONFIG" "$MARKER" || fail "the client was given \"$(cat "$MARKER")\" instead of the configuration's path"
ok "control: Connect > Open on the same file starts the registered client with its path"

exit_with_keys
program_exit_status || fail "Varnholt still runs after Connect > Exit"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Connect > Exit"
ok "with a connection window open, Connect > Exit ends the program with status 0"

########################################################################################
# Asked to end by the system (SIGTERM) while hidden in the notification area: the program
# ends as through Exit, with status 0, and takes its icon with it.

start_program
wait_for 'window_is_mapped "$MAIN_WID"' 'the main window' || fail "the main window did not appear"
wait_for 'find_tray_icon' "the tray icon" || fail "the tray icon did not appear"
xdotool windowactivate "$MAIN_WID" >/dev/null 2>&1
wait_for '[ "$(active_window)" = "$MAIN_WID" ]' "the main window to be active" || fail "could not activate the main window"
minimise_with_button "before SIGTERM"
kill -TERM "$APP_PID"
program_exit_status || fail "Varnholt still runs after SIGTERM"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after SIGTERM"
find_tray_icon >/dev/null && fail "the tray icon stayed after SIGTERM"
ok "SIGTERM while hidden in the notification area ends the program with status 0 and removes its icon"

########################################################################################
# /Register writes the desktop entry and ends.

DESKTOP_FILE="$XDG_DATA_HOME/applications/varnholt.desktop"
"$VARNHOLT" /Register >"$E2E_TMP/register.log" 2>&1 &
APP_PID=$!
APP_LOG="$E2E_TMP/register.log"
MAIN_WID=
track_pid "$APP_PID"
program_exit_status || fail "varnholt /Register did not end"
[ "$APP_STATUS" = 0 ] || fail "varnholt /Register ended with status $APP_STATUS"
[ -f "$DESKTOP_FILE" ] || fail "varnholt /Register did not write $DESKTOP_FILE"
grep -qx '\[Desktop Entry\]' "$DESKTOP_FILE" || fail "$DESKTOP_FILE has no [Desktop Entry] group"
if [[ "$VARNHOLT" =~ ^[A-Za-z0-9/._+-]+$ ]]; then
    grep -qxF "Exec=$VARNHOLT" "$DESKTOP_FILE" || fail "$DESKTOP_FILE does not run $VARNHOLT: $(grep '^Exec=' "$DESKTOP_FILE")"
else
    grep -q '^Exec=.' "$DESKTOP_FILE" || fail "$DESKTOP_FILE has no Exec line"
fi
ok "/Register writes $(basename "$DESKTOP_FILE") under XDG_DATA_HOME and ends with status 0"

e2e_finish
