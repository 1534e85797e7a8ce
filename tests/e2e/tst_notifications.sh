#!/bin/bash
# shellcheck disable=SC2016,SC2034,SC2119  # conditions are eval'ed later by wait_for
# End-to-end test of Varnholt's desktop notifications: the real program on a private Xvfb
# with icewm, a private session bus with a real notification server (dunst), and a
# connection of the stand-in client of tests/clients/channel, which reports on its control
# channel that it is connected, loses the connection, retries twice and, once the loss has
# been told, is back (news that has passed before it could be sent is not sent). What the
# program sends is read off the bus with dbus-monitor; a click on a notification is made
# with dunstctl. A second run, with notifications turned off in the settings, sends none.
#
# usage: tst_notifications.sh /path/to/varnholt   (or VARNHOLT=/path/to/varnholt ...)
# Needs dbus-daemon, dbus-monitor (dbus), dunst and dunstctl besides what lib.sh needs.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"

for tool in dbus-daemon dbus-monitor dbus-send dunst dunstctl; do
    command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
done
CLIENTS=$(cd "$(dirname "$0")/../clients" && pwd)

start_xvfb
start_icewm
wait_for_tray

# A session bus of the test's own (which starts no service by itself), and dunst on it,
# notifications kept up until closed.
start_session_bus
printf '[global]\n    follow = none\n[urgency_normal]\n    timeout = 0\n' >"$E2E_TMP/dunstrc"
dunst -conf "$E2E_TMP/dunstrc" >"$E2E_TMP/dunst.log" 2>&1 &
track_pid $!
server_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q 'boolean true'
}
wait_for server_up "dunst to serve notifications on the session bus" || fail "dunst did not start: $(cat "$E2E_TMP/dunst.log")"
MONITOR="$E2E_TMP/notify.log"
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" >"$MONITOR" 2>&1 &
track_pid $!
wait_for '[ -s "$MONITOR" ]' "dbus-monitor to watch the bus" || fail "dbus-monitor did not start"
ok "a private session bus with dunst"

# The summaries of the notifications the program has sent, one per line: the third string
# of each Notify call.
sent() {
    awk '/member=Notify/ { n = 0; next } /^   string "/ { if (++n == 3) { sub(/^   string "/, ""); sub(/"$/, ""); print } }' "$MONITOR"
}
sent_count() { sent | wc -l; }
# A digest of the main window's icon as the window manager sees it.
window_icon() { xprop -id "$MAIN_WID" _NET_WM_ICON | md5sum; }

register_run_command "$CLIENTS/channel/openvpn"
export VARNHOLT_REPORT="$E2E_TMP/files/report"
CONFIG="$E2E_TMP/files/office.ovpn"
cat >"$CONFIG" <<'LINES'
refuse >STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,1194,,
refuse >STATE:1797358990,RECONNECTING,ping-restart,,,,,
refuse >STATE:1797358991,WAIT,,,,,,
refuse >STATE:1797358992,RECONNECTING,ping-restart,,,,,
refuse >STATE:1797358993,WAIT,,,,,,
pause
LINES
# Lets the stand-in go on from its pause to be connected again, until CONDITION holds: once
# it has been released from its hold (a signal before it has its handler would end it), and
# as often as it takes to reach its pause.
reconnect() {
    local condition=$1 what=$2
    wait_for 'grep -qx "hold release" "$VARNHOLT_REPORT.channel"' "the client on office.ovpn to be released" ||
        fail "the client on office.ovpn was not released from its hold"
    wait_for 'kill -USR1 "$(client_pid_for "$CONFIG")" && '"$condition" "$what" || fail "not seen: $what"
}

start_program
open_with_dialog "$CONFIG"
wait_for '[ "$(sent_count)" -ge 2 ]' "the notifications of the connection and of its loss" ||
    fail "the program sent $(sent_count) notifications: $(sent | tr '\n' '|')"
reconnect '[ "$(sent_count)" -ge 3 ]' "the notification of the connection back"
EXPECTED="office.ovpn connected
office.ovpn lost its connection
office.ovpn connected"
wait_for '[ "$(sent_count)" -ge 3 ]' "three notifications" ||
    fail "the program sent $(sent_count) notifications: $(sent | tr '\n' '|')"
[ "$(sent)" = "$EXPECTED" ] || fail "the notifications were: $(sent | tr '\n' '|')"
ok "notified: connected, lost once in two retries, connected again"
grep -q 'string "Reconnecting: ping-restart."' "$MONITOR" || fail "the loss did not say why: $(cat "$MONITOR")"
ok "the loss says why"
# Each took the place of the one before: one is left up.
wait_for '[ "$(dunstctl count displayed)" -eq 1 ]' "dunst to show one notification" ||
    fail "dunst shows $(dunstctl count displayed) notifications"
ok "one notification is left up: each took the place of the last"

# A click on a notification brings the hidden window back.
minimise_with_button "before clicking a notification"
dunstctl action 0
wait_for 'window_is_mapped "$MAIN_WID" && [ "$(wm_state "$MAIN_WID")" = Normal ]' "the main window after a click on the notification" ||
    fail "a click on the notification did not bring the main window back"
ok "a click on a notification shows the window again"
# The window's icon while its one connection is connected, for the run without notifications.
CONNECTED_ICON=$(window_icon)
screenshot "$E2E_OUT/tst_notifications.png"

# A sign-in question while the window is hidden is told too; the dialog is there, and
# Escape closes the connection.
ASKING="$E2E_TMP/files/asking.ovpn"
printf 'pause\nask >PASSWORD:Need %s username/password\n' "'Auth'" >"$ASKING"
open_with_dialog "$ASKING"
wait_for 'client_pid_for "$ASKING"' "the client on asking.ovpn" || fail "no client started on asking.ovpn"
ASKING_PID=$(client_pid_for "$ASKING")
minimise_with_button "before the client asks to sign in"
# Once released from its hold, as office.ovpn's client was: a signal before it has its
# handler would end it.
wait_for '[ "$(grep -cx "hold release" "$VARNHOLT_REPORT.channel")" -ge 2 ]' "the client on asking.ovpn to be released" ||
    fail "the client on asking.ovpn was not released from its hold"
before=$(sent_count)
kill -USR1 "$ASKING_PID"
wait_for '[ "$(sent_count)" -gt "$before" ]' "a notification of the sign-in" || fail "no notification when asked to sign in while hidden"
[ "$(sent | tail -n 1)" = "asking.ovpn asks you to sign in" ] || fail "the last notification was \"$(sent | tail -n 1)\""
ok "a sign-in question while the window is hidden is notified"
wait_for_dialog asking.ovpn
xdotool key Escape
wait_for '! process_running "$ASKING_PID"' "the client to end after Escape" || fail "the client still runs after Escape"
ok "Escape at that dialog ends the client"

kill -TERM "$APP_PID"
program_exit_status || fail "the program did not end on SIGTERM"

# Turned off in the settings (the icon's menu keeps the choice there): nothing is sent.
SETTINGS="$XDG_CONFIG_HOME/Local AppWizard-Generated Applications/Varnholt.ini"
[ -f "$SETTINGS" ] || fail "no settings file at $SETTINGS"
printf '[Settings]\nNotifications=false\n' >>"$SETTINGS"
: >"$VARNHOLT_REPORT.channel"
before=$(sent_count)
start_program
open_with_dialog "$CONFIG"
# The window's icon turns to "connected" as the state is handled, which is when a
# notification would have been sent.
reconnect '[ "$(window_icon)" = "$CONNECTED_ICON" ]' "the window's icon to say connected"
holds_for '[ "$(sent_count)" -eq "$before" ]' 2 || fail "notifications were sent although turned off: $(sent | tr '\n' '|')"
ok "no notification when they are turned off"
kill -TERM "$APP_PID"
program_exit_status || fail "the program did not end on SIGTERM"
e2e_finish
