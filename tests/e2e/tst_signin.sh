#!/bin/bash
# shellcheck disable=SC2016,SC2034,SC2119,SC2015,SC2153,SC2174  # conditions are eval'ed later by wait_for; "A && B || fail" is meant
# End-to-end test of the sign-in dialog: the real openvpn client on a configuration whose
# private key is locked with a passphrase, against the loopback demo server
# (examples/loopback-demo.sh). The configuration is opened with Ctrl+O through the real file
# dialog; the passphrase is typed into the program's own dialog with the keyboard, a wrong
# one first, then the right one; Escape at the dialog stops the client. Driven with xdotool
# on a private Xvfb with icewm.
#
# usage: tst_signin.sh /path/to/varnholt   (or VARNHOLT=/path/to/varnholt tst_signin.sh)
# Prints "ok - ..." / "not ok - ..." per check and "N passed, M failed" at the end. Keeps
# pictures of the dialog (tst_signin-asked.png, tst_signin-asked-again.png) in
# $E2E_OUTPUT_DIR or the current directory; a failure saves a screenshot there too. Needs
# openvpn and openssl besides the tools lib.sh needs.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"

OPENVPN=/usr/sbin/openvpn
for tool in "$OPENVPN" openssl pgrep xmodmap; do
    command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
done
CONNECT_TIMEOUT=60

FILES="$E2E_TMP/files"
DIR="$FILES/site"
CONFIG="$DIR/locked.ovpn"
TITLE=locked.ovpn
# A blank, a quote and a letter beyond ASCII: each must reach the client as typed.
PASSPHRASE='a b"c öl'
WRONG='a b"c ol'
# A part of the passphrase that nothing else holds, to look for.
MARK='c öl'
CONNECTED='Peer Connection Initiated with'     # the server's line for a new client
COMPLETED='Initialization Sequence Completed'  # the client's line once connected

start_xvfb
# xdotool types a character that the keymap lacks by binding a spare key to it for that one
# press; a busy program may read the press before it learns of the new binding, and get
# another character. Bound beforehand, ö is typed as any other key.
SPARE_KEY=$(xmodmap -pke | awk 'NF == 3 { print $2; exit }')
[ -n "$SPARE_KEY" ] && xmodmap -e "keycode $SPARE_KEY = odiaeresis Odiaeresis" ||
    fail "no spare key in the keymap to bind ö to"
start_icewm
wait_for_tray

start_demo_server "$DIR" 11980
SERVER=$DEMO_SERVER_PID
# The demo's configuration with its client key locked; the passphrase goes to openssl on
# its standard input.
printf '%s\n' "$PASSPHRASE" |
    openssl pkey -in "$DIR/client.key" -aes256 -passout stdin -out "$DIR/client-locked.key" 2>"$E2E_TMP/openssl.log" ||
    fail "openssl could not lock the key: $(cat "$E2E_TMP/openssl.log")"
grep -q 'BEGIN ENCRYPTED PRIVATE KEY' "$DIR/client-locked.key" || fail "the locked key is not encrypted"
sed 's/^key client\.key$/key client-locked.key/' "$DIR/demo.ovpn" >"$CONFIG"
grep -qx 'key client-locked.key' "$CONFIG" || fail "$CONFIG does not name the locked key"
register_run_command "$OPENVPN"

title_is() { [ "$(window_title "$MAIN_WID")" = "$1" ]; }
server_count() { count_lines "$DIR/server.log" "$1"; }

# Takes a picture of the dialog in its window manager's frame.
dialog_picture() {
    local frame
    frame=$(toplevel_frame "$DIALOG_WID")
    import -window "$frame" "$1" 2>/dev/null || fail "could not take a picture of the dialog"
    log "picture of the dialog: $1"
}

# True when none of these files holds the passphrase's mark.
secret_absent() {
    local f
    for f in "$@"; do
        [ -e "$f" ] || continue
        if grep -qaF -- "$MARK" "$f"; then
            log "the passphrase is in $f"
            return 1
        fi
    done
    return 0
}

########################################################################################
# A wrong passphrase, then the right one.

start_program
wait_for 'title_is Varnholt' 'the title "Varnholt"' || fail "the main window is not titled \"Varnholt\""
CONNECTED_BEFORE=$(server_count "$CONNECTED")
open_with_dialog "$CONFIG"
wait_for_dialog "$TITLE"
FIRST_WID=$DIALOG_WID
wait_for 'client_pid_for "$CONFIG"' "the client on $TITLE" || fail "no client process was started on $CONFIG"
CLIENT=$(client_pid_for "$CONFIG")
[ "$(readlink "/proc/$CLIENT/exe")" = "$(readlink -f "$OPENVPN")" ] || fail "the client pid $CLIENT is not openvpn"
ok "opening $TITLE shows a window titled \"$TITLE\" that has the focus, while openvpn (pid $CLIENT) waits"
dialog_picture "$E2E_OUT/$E2E_NAME-asked.png"
[ "$(server_count "$CONNECTED")" = "$CONNECTED_BEFORE" ] || fail "the client connected before the key was unlocked"

xdotool type --delay 30 "$WRONG"
xdotool key Return
wait_for '! window_exists "$FIRST_WID" || ! window_is_mapped "$FIRST_WID"' "the first dialog to close" ||
    fail "the dialog stayed open after Return"
wait_for_dialog "$TITLE"
[ "$DIALOG_WID" != "$FIRST_WID" ] || fail "the dialog that was answered is still the one shown"
process_running "$CLIENT" || fail "the client ended after the wrong passphrase instead of asking again"
ok "a wrong passphrase and Return: the client (still pid $CLIENT) asks again, in a new dialog with the focus"
dialog_picture "$E2E_OUT/$E2E_NAME-asked-again.png"

xdotool type --delay 30 "$PASSPHRASE"
xdotool key Return
wait_for '! window_exists "$DIALOG_WID" || ! window_is_mapped "$DIALOG_WID"' "the second dialog to close" ||
    fail "the dialog stayed open after Return"
wait_for '[ "$(server_count "$CONNECTED")" -gt "$CONNECTED_BEFORE" ]' "the server to log the client's connection" "$CONNECT_TIMEOUT" ||
    fail "the server never logged \"$CONNECTED\" after the right passphrase"
ok "the right passphrase, typed with a blank, a quote and ö, and Return: the server logs \"$CONNECTED\""
wait_for 'title_is "Varnholt - $TITLE"' "the title \"Varnholt - $TITLE\"" ||
    fail "the main window is titled \"$(window_title "$MAIN_WID")\""
wait_for_logged_line locked "$COMPLETED" "$FILES" "$CONNECT_TIMEOUT" ||
    fail "the pane does not show \"$COMPLETED\" (last save: $SAVED_LOG)"
PANE=$SAVED_LOG
grep -qF 'Cannot load private key file client-locked.key' "$PANE" &&
    grep -qF 'SIGUSR1[soft,private-key-password-failure]' "$PANE" ||
    fail "the pane does not show the client's lines on the wrong passphrase"
ok "the pane shows the client's \"Cannot load private key file\" and its restart for the wrong passphrase, then \"$COMPLETED\""

# Nowhere but on the control channel: not in the pane, the settings, the program's output,
# nor the command line or environment of the program or its client.
secret_absent "$PANE" "$APP_LOG" "/proc/$APP_PID/cmdline" "/proc/$APP_PID/environ" \
    "/proc/$CLIENT/cmdline" "/proc/$CLIENT/environ" || fail "the passphrase leaked"
ok "the passphrase is in neither the pane nor the program's output, nor the command line or environment of the program (pid $APP_PID) or its client"

########################################################################################
# Escape at the dialog stops the client.

menu_key c c
wait_for '! process_running "$CLIENT"' "the client pid $CLIENT to end after Close" ||
    fail "the client pid $CLIENT still runs after Connect > Close"
wait_for 'title_is Varnholt' 'the title "Varnholt" with no window open' ||
    fail "after Close the title is \"$(window_title "$MAIN_WID")\""
open_with_dialog "$CONFIG"
wait_for_dialog "$TITLE"
wait_for 'client_pid_for "$CONFIG"' "the client on $TITLE" || fail "no client process was started on $CONFIG"
CLIENT=$(client_pid_for "$CONFIG")
CONNECTED_BEFORE=$(server_count "$CONNECTED")
xdotool key Escape
wait_for '! window_exists "$DIALOG_WID" || ! window_is_mapped "$DIALOG_WID"' "the dialog to close on Escape" ||
    fail "Escape did not close the dialog"
wait_for '! process_running "$CLIENT"' "the client pid $CLIENT to end after Escape" ||
    fail "the client pid $CLIENT still runs after Escape at the dialog"
wait_for 'title_is "Varnholt - $TITLE"' "the connection's window to stay" ||
    fail "after Escape the title is \"$(window_title "$MAIN_WID")\""
[ "$(server_count "$CONNECTED")" = "$CONNECTED_BEFORE" ] || fail "the client connected although the dialog was cancelled"
save_log_with_dialog "$FILES/cancelled.log"
grep -qF 'The VPN client was stopped.' "$FILES/cancelled.log" ||
    fail "the pane does not say the client was stopped: $(tail -n 5 "$FILES/cancelled.log")"
ok "Escape at the dialog closes it and stops the client (pid $CLIENT); the pane says \"The VPN client was stopped.\""

menu_key c x
program_exit_status || fail "Varnholt still runs after Connect > Exit"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Connect > Exit"
SETTINGS=$(find "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$HOME" -type f 2>/dev/null)
[ -n "$(find "$XDG_CONFIG_HOME" -type f -newer "$CONFIG" 2>/dev/null)" ] ||
    fail "the program wrote no settings at all: nothing to look into"
# shellcheck disable=SC2086  # one path per word; the test's own paths hold no blanks
secret_absent $SETTINGS "$APP_LOG" || fail "the passphrase is in a file the program wrote"
ok "after Exit the passphrase is in none of the program's settings ($(echo "$SETTINGS" | wc -l) files) nor its output"
process_running "$SERVER" || fail "the demo server ended during the test"

e2e_finish
