#!/bin/bash
# shellcheck disable=SC2016,SC2034  # conditions are eval'ed later by wait_for
# End-to-end test of Varnholt on a desktop with no notification area at all: Xvfb and
# icewm with its task bar but without its system tray, once with no session bus and once
# with a session bus on which no StatusNotifier host is. The program must start, its window
# must stay reachable: minimising leaves it iconified with its task bar button (nothing
# could bring a hidden window back), the button restores it, and Exit and SIGTERM end it.
#
# usage: tst_notray.sh /path/to/varnholt   (or VARNHOLT=/path/to/varnholt tst_notray.sh)
# Exits 77 (skipped) when dbus-daemon or python3's gi is missing.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
e2e_require dbus-daemon /usr/bin/python3
/usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null ||
    { echo "skipped: python3's gi (python3-gi) is not installed"; exit 77; }

start_xvfb
start_icewm 0
wait_for 'xwininfo -root -tree | grep -q "\"TaskPane\""' "icewm's task bar" ||
    fail "icewm's task bar did not appear"

# The desktops: name, and whether the program gets a session bus (without a host on it).
DESKTOPS=(
    "no-bus 0"
    "bus-without-host 1"
)

for desktop in "${DESKTOPS[@]}"; do
    read -r NAME WITH_BUS <<<"$desktop"
    log "desktop: $NAME"
    if [ "$WITH_BUS" = 1 ]; then
        [ -n "$BUS_PID" ] || start_session_bus
        bus_name_owned org.kde.StatusNotifierWatcher && fail "$NAME: a StatusNotifier watcher is on the bus"
    else
        unset DBUS_SESSION_BUS_ADDRESS
    fi
    tray_manager_window >/dev/null && fail "$NAME: an XEmbed system tray is on the screen"

    start_program
    wait_for 'window_is_mapped "$MAIN_WID" && [ "$(wm_state "$MAIN_WID")" = Normal ] && [ "$(window_title "$MAIN_WID")" = Varnholt ]' \
        "the main window to be shown" || fail "$NAME: the main window is not shown"
    ok "$NAME: the program starts and shows its main window"

    activate_main_window
    button=$(frame_button "$MAIN_WID" Minimize) || fail "$NAME: icewm's Minimize button not found"
    click_window 1 "$button" || fail "$NAME: could not click the Minimize button"
    wait_for '[ "$(wm_state "$MAIN_WID")" = Iconic ]' "the main window to be iconified" ||
        fail "$NAME: minimising did not iconify the main window (WM_STATE $(wm_state "$MAIN_WID"))"
    # The program hides a minimised window right after the change of state when it has an
    # area to hide it in; there is no event for "did not hide", so watch for a while.
    holds_for '[ "$(wm_state "$MAIN_WID")" = Iconic ] && taskbar_has_entry "$MAIN_WID"' 3 ||
        fail "$NAME: the minimised window left the task bar (WM_STATE $(wm_state "$MAIN_WID"), in the client list: $(taskbar_has_entry "$MAIN_WID" && echo yes || echo no))"
    ok "$NAME: minimising leaves the window iconified with its task bar button, not hidden"

    wait_for 'taskbar_button "$MAIN_WID"' "the main window's task bar button" ||
        fail "$NAME: no task bar button for the main window"
    click_window 1 "$(taskbar_button "$MAIN_WID")" || fail "$NAME: could not click the task bar button"
    wait_for 'window_is_mapped "$MAIN_WID" && [ "$(wm_state "$MAIN_WID")" = Normal ]' \
        "the main window to come back from the task bar" ||
        fail "$NAME: clicking the task bar button did not bring the window back (WM_STATE $(wm_state "$MAIN_WID"))"
    ok "$NAME: the task bar button brings the minimised window back"

    menu_key c x
    program_exit_status || fail "$NAME: Varnholt still runs after Connect > Exit"
    [ "$APP_STATUS" = 0 ] || fail "$NAME: Varnholt ended with status $APP_STATUS after Connect > Exit"
    ok "$NAME: Connect > Exit ends the program with status 0"

    # Started as the desktop's autostart entry starts it: with no area to hide in, it shows.
    start_program /tray
    wait_for 'window_is_mapped "$MAIN_WID"' "the main window" || fail "$NAME: the main window did not appear again"
    ok "$NAME: started with /tray, the program shows its window, as there is no area to hide it in"
    activate_main_window
    xdotool windowminimize "$MAIN_WID"
    wait_for '[ "$(wm_state "$MAIN_WID")" = Iconic ]' "the main window to be iconified" ||
        fail "$NAME: the window was not iconified"
    kill -TERM "$APP_PID"
    program_exit_status || fail "$NAME: Varnholt still runs after SIGTERM while minimised"
    [ "$APP_STATUS" = 0 ] || fail "$NAME: Varnholt ended with status $APP_STATUS after SIGTERM"
    ok "$NAME: SIGTERM while minimised ends the program with status 0"
done

e2e_finish
