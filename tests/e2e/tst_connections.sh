#!/bin/bash
# shellcheck disable=SC2016,SC2034,SC2119,SC2015,SC2153,SC2174  # conditions are eval'ed later by wait_for; "A && B || fail" is meant
# End-to-end test of Varnholt's connections: the real openvpn client against two loopback
# demo servers (examples/loopback-demo.sh), opened with Ctrl+O through the real file
# dialog; saving the log through Save As, Print Preview and printing to a PDF through the
# real print dialog; Connect > Close, two connections at once, minimising to the tray with
# connections open, and Exit. Driven with xdotool on a private Xvfb with icewm.
#
# usage: tst_connections.sh /path/to/varnholt   (or VARNHOLT=/path/to/varnholt tst_connections.sh)
# Prints "ok - ..." / "not ok - ..." per check and "N passed, M failed" at the end; a
# failure saves a screenshot (tst_connections-failure-PID.png) in $E2E_OUTPUT_DIR or the
# current directory. Needs openvpn, openssl and pdftotext (poppler-utils) besides the
# tools lib.sh needs.
#
# How long things may take: a VPN connection 60 s (a loaded machine), everything else the
# usual 20 s of lib.sh. The one timing that is checked is "the client ends within about a
# second" of Close and of Exit; it is checked with a generous bound of 5 s
# (CLIENT_END_BOUND), together with the server's log showing that the client announced its
# leaving, which a killed client cannot do.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"

OPENVPN=/usr/sbin/openvpn
for tool in "$OPENVPN" openssl pdftotext pgrep sha256sum; do
    command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
done
CONNECT_TIMEOUT=60
CLIENT_END_BOUND=5

FILES="$E2E_TMP/files"
DIR_A="$FILES/site-a"
DIR_B="$FILES/site-b"
DIR_C="$FILES/broken"
CONNECTED='Peer Connection Initiated with'     # the server's line for a new client
LEFT='CC-EEN exit message received by peer'    # the server's line for a client that said goodbye
COMPLETED='Initialization Sequence Completed'  # the client's line once connected

start_xvfb
start_icewm
wait_for_tray

start_demo_server "$DIR_A" 11940
SERVER_A=$DEMO_SERVER_PID
start_demo_server "$DIR_B" 11960
SERVER_B=$DEMO_SERVER_PID
CONFIG_A="$DIR_A/demo.ovpn"
# The second configuration gets a name of its own, so that its window can be told apart.
CONFIG_B="$DIR_B/second.ovpn"
cp "$DIR_B/demo.ovpn" "$CONFIG_B"
# A configuration that the client rejects at once: its few lines fit on the first page,
# the one that shows the pane's header.
mkdir -p -m 700 "$DIR_C"
CONFIG_C="$DIR_C/broken.ovpn"
printf 'tls-client\nremote 127.0.0.1 9\ndev null\ncert missing.crt\nkey missing.key\n' >"$CONFIG_C"
SUM_A=$(sha256sum <"$CONFIG_A")
SUM_B=$(sha256sum <"$CONFIG_B")
register_run_command "$OPENVPN"

title_is() { [ "$(window_title "$MAIN_WID")" = "$1" ]; }

# Activates the Nth child window through the Window menu and waits for the main window's
# title, which the program composes from the active child window's title.
activate_child() {
    local n=$1 name=$2
    menu_key w "$n"
    wait_for 'title_is "Varnholt - $name"' "the title \"Varnholt - $name\" after Window > $n" ||
        fail "Window > $n did not make the window \"$name\" active (title \"$(window_title "$MAIN_WID")\")"
}

config_unchanged() {
    [ "$(sha256sum <"$CONFIG_A")" = "$SUM_A" ] || fail "$(basename "$CONFIG_A") changed after $1"
    ok "the bytes of $(basename "$CONFIG_A") are unchanged after $1 (SHA-256)"
}

# print_to_pdf PATH: Ctrl+P, chooses "Print to File (PDF)" (the last printer in the list:
# the only one without CUPS) with the keys a person would use, types PATH into the
# "Output file" field and prints; waits for a complete PDF.
print_to_pdf() {
    local pdf=$1
    activate_main_window
    xdotool key ctrl+p
    wait_for_dialog Print
    # Alt+N focuses the printer list ("&Name:"); End picks its last entry, the PDF file.
    # Tab goes on to Properties, then to the Output file field.
    xdotool key alt+n End Tab Tab ctrl+a BackSpace
    xdotool type --delay 15 "$pdf"
    xdotool key Return
    wait_for '! window_is_mapped "$DIALOG_WID"' "the Print dialog to close" || fail "the Print dialog stayed open"
    wait_for 'pdftotext "$pdf" - | grep -q .' "a readable PDF at $pdf" || fail "printing did not produce a PDF with text at $pdf"
}

# Prints the lines of the server log DIR/server.log that contain TEXT.
server_count() { count_lines "$1/server.log" "$2"; }

########################################################################################
# One configuration: open, connect, save, print, close.

start_program
wait_for 'title_is Varnholt' 'the title "Varnholt"' || fail "the main window is not titled \"Varnholt\""

CONNECTED_A=$(server_count "$DIR_A" "$CONNECTED")
open_with_dialog "$CONFIG_A"
wait_for 'title_is "Varnholt - demo.ovpn"' 'the title "Varnholt - demo.ovpn"' ||
    fail "after opening demo.ovpn the main window is titled \"$(window_title "$MAIN_WID")\""
ok "Ctrl+O and the Open dialog open demo.ovpn: the main window is titled \"Varnholt - demo.ovpn\""
menu_key w 1
wait_for 'title_is "Varnholt - demo.ovpn"' 'the title after Window > 1' ||
    fail "the Window menu's first window is not \"demo.ovpn\" (title \"$(window_title "$MAIN_WID")\")"
ok "the child window is titled \"demo.ovpn\" (the main title, made from the active child's title, after Window > 1)"

wait_for 'client_pid_for "$CONFIG_A"' "the client on demo.ovpn" || fail "no client process was started on $CONFIG_A"
PID_A=$(client_pid_for "$CONFIG_A")
[ "$(readlink "/proc/$PID_A/cwd")" = "$DIR_A" ] || fail "the client runs in $(readlink "/proc/$PID_A/cwd"), not in $DIR_A"
[ "$(readlink "/proc/$PID_A/exe")" = "$(readlink -f "$OPENVPN")" ] || fail "the client pid $PID_A is not openvpn"
ok "the program started openvpn (pid $PID_A) on the configuration's path, in its folder"

wait_for '[ "$(server_count "$DIR_A" "$CONNECTED")" -gt "$CONNECTED_A" ]' "server A to log the client's connection" "$CONNECT_TIMEOUT" ||
    fail "server A never logged \"$CONNECTED\""
ok "the client connected: server A logs \"$(grep -F "$CONNECTED" "$DIR_A/server.log" | tail -n 1 | cut -c21-)\""

# The client prints its line right after the connection; save until the log holds it.
wait_for_logged_line saved "$COMPLETED" "$FILES" "$CONNECT_TIMEOUT" ||
    fail "no saved log holds \"$COMPLETED\" (last: $SAVED_LOG, $(wc -l <"$SAVED_LOG") lines)"
SAVED=$SAVED_LOG
grep -qF 'OpenVPN 2.' "$SAVED" || fail "the saved log lacks the client's version line"
ok "Ctrl+S and Save As wrote the log to a typed path; it holds \"$COMPLETED\" (save $SAVES)"
config_unchanged "Save"

# The dialog offers the configuration's name with .log, in its folder.
activate_main_window
xdotool key ctrl+s
wait_for_dialog "Save As"
xdotool key Return
wait_for '! window_is_mapped "$DIALOG_WID"' "the Save As dialog to close" || fail "Save As stayed open on its offered name"
wait_for '[ -s "$DIR_A/demo.log" ]' "demo.log in the configuration's folder" ||
    fail "accepting Save As's offered name did not write $DIR_A/demo.log"
grep -qF "$COMPLETED" "$DIR_A/demo.log" || fail "$DIR_A/demo.log lacks \"$COMPLETED\""
ok "Save As offers demo.log in the configuration's folder: accepting it writes the log there"

# Print Preview (Connect > Print Pre&view).
menu_key c v
wait_for 'program_window_titled "Print Preview"' 'the "Print Preview" window' || fail "Connect > Print Preview showed no \"Print Preview\" window"
PREVIEW_WID=$(program_window_titled "Print Preview")
wait_for '[ "$(active_window)" = "$PREVIEW_WID" ]' "Print Preview to take the focus" || fail "Print Preview did not take the focus"
ok "Connect > Print Preview opens a window titled \"Print Preview\""
xdotool key Escape
wait_for '! window_is_mapped "$PREVIEW_WID"' "Print Preview to close on Escape" || fail "Escape did not close Print Preview"
ok "Escape closes Print Preview"

# Print the connected client's page to a PDF. The page is the last one, which ends with
# the latest line of the log.
PDF_A="$FILES/demo-page.pdf"
print_to_pdf "$PDF_A"
pdftotext -layout "$PDF_A" "$FILES/demo-page.txt"
save_log_with_dialog "$FILES/after-print.log"
LAST_LINE=$(grep -v '^[[:space:]]*$' "$FILES/after-print.log" | tail -n 1 | cut -c1-60)
[ -n "$LAST_LINE" ] && grep -qF -- "$LAST_LINE" "$FILES/demo-page.txt" ||
    fail "the printed page lacks the log's last line \"$LAST_LINE\"; it holds: $(head -c 400 "$FILES/demo-page.txt")"
ok "Ctrl+P to \"Print to File (PDF)\" prints the page: the PDF holds the client's line \"$LAST_LINE\""
config_unchanged "Print"

# The pane's header is on the first page: a client that stops after a few lines.
open_with_dialog "$CONFIG_C"
wait_for 'title_is "Varnholt - broken.ovpn"' 'the title "Varnholt - broken.ovpn"' ||
    fail "after opening broken.ovpn the main window is titled \"$(window_title "$MAIN_WID")\""
wait_for '! client_pid_for "$CONFIG_C"' "the client on broken.ovpn to stop by itself" ||
    fail "the client on broken.ovpn still runs"
PDF_C="$FILES/broken-page.pdf"
print_to_pdf "$PDF_C"
pdftotext -layout "$PDF_C" "$FILES/broken-page.txt"
grep -qF -- '----Messages----' "$FILES/broken-page.txt" ||
    fail "the printed first page lacks the header \"----Messages----\": $(head -c 400 "$FILES/broken-page.txt")"
grep -q 'Options error: ' "$FILES/broken-page.txt" ||
    fail "the printed first page lacks the client's \"Options error\" line: $(head -c 400 "$FILES/broken-page.txt")"
ok "a first page prints with the header \"----Messages----\" and the client's line \"$(grep -o 'Options error: .*' "$FILES/broken-page.txt" | head -n 1 | cut -c1-60)...\""
menu_key c c
wait_for 'title_is "Varnholt - demo.ovpn"' 'the demo window to be active again' ||
    fail "after closing broken.ovpn the title is \"$(window_title "$MAIN_WID")\""

# Close stops the client: asked, so it tells the server it is leaving.
LEFT_A=$(server_count "$DIR_A" "$LEFT")
process_running "$PID_A" || fail "the client on demo.ovpn (pid $PID_A) ended before Close"
menu_key c c
wait_for '! process_running "$PID_A"' "the client pid $PID_A to end after Close" "$CLIENT_END_BOUND" ||
    fail "the client pid $PID_A still runs ${CLIENT_END_BOUND}s after Connect > Close"
wait_for '[ "$(server_count "$DIR_A" "$LEFT")" -gt "$LEFT_A" ]' "server A to log the client's exit notification" "$CLIENT_END_BOUND" ||
    fail "server A did not log \"$LEFT\" after Close: the client was not asked to stop"
ok "Connect > Close (Alt+C, C) ends the client within the generous bound of ${CLIENT_END_BOUND}s (\"within about a second\") and server A logs \"$LEFT\""
wait_for 'title_is Varnholt' 'the title "Varnholt" with no window open' ||
    fail "after closing the last window the title is \"$(window_title "$MAIN_WID")\""
ok "with its window closed the main window is titled \"Varnholt\" again"
config_unchanged "Close"

########################################################################################
# Two configurations at once, minimised to the tray, then Exit.

CONNECTED_A=$(server_count "$DIR_A" "$CONNECTED")
CONNECTED_B=$(server_count "$DIR_B" "$CONNECTED")
open_with_dialog "$CONFIG_A"
wait_for 'title_is "Varnholt - demo.ovpn"' 'the title "Varnholt - demo.ovpn"' || fail "demo.ovpn did not open again"
open_with_dialog "$CONFIG_B"
wait_for 'title_is "Varnholt - second.ovpn"' 'the title "Varnholt - second.ovpn"' ||
    fail "after opening second.ovpn the main window is titled \"$(window_title "$MAIN_WID")\""
wait_for 'client_pid_for "$CONFIG_A" && client_pid_for "$CONFIG_B"' "clients on both configurations" ||
    fail "not both clients run (demo.ovpn: $(client_pid_for "$CONFIG_A"), second.ovpn: $(client_pid_for "$CONFIG_B"))"
PID_A=$(client_pid_for "$CONFIG_A")
PID_B=$(client_pid_for "$CONFIG_B")
[ "$(readlink "/proc/$PID_B/cwd")" = "$DIR_B" ] || fail "the second client runs in $(readlink "/proc/$PID_B/cwd"), not in $DIR_B"
wait_for '[ "$(server_count "$DIR_A" "$CONNECTED")" -gt "$CONNECTED_A" ] && [ "$(server_count "$DIR_B" "$CONNECTED")" -gt "$CONNECTED_B" ]' \
    "both servers to log their client's connection" "$CONNECT_TIMEOUT" ||
    fail "server A logged $(server_count "$DIR_A" "$CONNECTED") and server B $(server_count "$DIR_B" "$CONNECTED") connections"
# Connected means the client says so too. (A client asked to stop before that point does
# not get its exit notification out: openvpn puts it off until the connection is up, and
# the program's second request half a second later ends it.)
activate_child 1 demo.ovpn
wait_for_logged_line demo "$COMPLETED" "$FILES" "$CONNECT_TIMEOUT" ||
    fail "demo.ovpn's log does not show \"$COMPLETED\" (last save: $SAVED_LOG)"
LOG_A=$SAVED_LOG
activate_child 2 second.ovpn
wait_for_logged_line second "$COMPLETED" "$FILES" "$CONNECT_TIMEOUT" ||
    fail "second.ovpn's log does not show \"$COMPLETED\" (last save: $SAVED_LOG)"
LOG_B=$SAVED_LOG
# Each window has its own client's log: the remote's port tells them apart.
PEER_A="127.0.0.1:$(sed -n 's/^lport //p' "$DIR_A/server.conf")"
PEER_B="127.0.0.1:$(sed -n 's/^lport //p' "$DIR_B/server.conf")"
grep -qF "$PEER_A" "$LOG_A" && ! grep -qF "$PEER_B" "$LOG_A" ||
    fail "demo.ovpn's saved log does not talk of server A ($PEER_A) alone"
grep -qF "$PEER_B" "$LOG_B" && ! grep -qF "$PEER_A" "$LOG_B" ||
    fail "second.ovpn's saved log does not talk of server B ($PEER_B) alone"
ok "two configurations at once: clients $PID_A and $PID_B, each connected to its own server (both server logs, and both windows' logs hold \"$COMPLETED\")"
ok "both windows exist: Window > 1 shows \"demo.ovpn\", Window > 2 \"second.ovpn\", each with its own log"

LEFT_A=$(server_count "$DIR_A" "$LEFT")
LEFT_B=$(server_count "$DIR_B" "$LEFT")
activate_main_window
minimise_with_button "with two connections open"
ok "minimising with two connections open hides the main window"
restore_from_tray "with two connections open"
ok "a double-click on the tray icon brings the main window back"
activate_child 1 demo.ovpn
activate_child 2 second.ovpn
process_running "$PID_A" && process_running "$PID_B" ||
    fail "a client ended while the window was hidden (demo.ovpn pid $PID_A, second.ovpn pid $PID_B)"
[ "$(server_count "$DIR_A" "$LEFT")" = "$LEFT_A" ] && [ "$(server_count "$DIR_B" "$LEFT")" = "$LEFT_B" ] ||
    fail "a server saw its client leave while the window was hidden"
ok "after the restore both child windows are there (Window > 1, Window > 2) and both clients still run"

menu_key c x
program_exit_status || fail "Varnholt still runs after Connect > Exit"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Connect > Exit"
ok "Connect > Exit (Alt+C, X) with two connections open ends the program with status 0"
wait_for '! process_running "$PID_A" && ! process_running "$PID_B"' "both clients to end after Exit" "$CLIENT_END_BOUND" ||
    fail "a client still runs ${CLIENT_END_BOUND}s after the program ended (demo.ovpn pid $PID_A, second.ovpn pid $PID_B)"
# Any openvpn on one of our configurations, whatever its pid, would be a client left behind.
LEFTOVER=$(pgrep -a -f -- "--config $FILES/" 2>/dev/null | grep -v -- '--config server.conf') || true
[ -z "$LEFTOVER" ] || fail "openvpn clients of ours are still running: $LEFTOVER"
wait_for '[ "$(server_count "$DIR_A" "$LEFT")" -gt "$LEFT_A" ] && [ "$(server_count "$DIR_B" "$LEFT")" -gt "$LEFT_B" ]' \
    "both servers to log their client's exit notification" "$CLIENT_END_BOUND" ||
    fail "not both servers logged \"$LEFT\" after Exit (A: $(server_count "$DIR_A" "$LEFT") was $LEFT_A, B: $(server_count "$DIR_B" "$LEFT") was $LEFT_B)"
ok "after Exit no client of ours runs (pids $PID_A and $PID_B gone within ${CLIENT_END_BOUND}s) and both servers logged \"$LEFT\""
config_unchanged "Exit"
[ "$(sha256sum <"$CONFIG_B")" = "$SUM_B" ] || fail "second.ovpn changed"
process_running "$SERVER_A" && process_running "$SERVER_B" || fail "a demo server ended during the test"

# The display goes away under the program (the X server dies): the program ends at once,
# without its stop sequence, and still its client's whole group is ended, even a client that
# ignores SIGTERM with a child that does too.
register_run_command "$(e2e_repository)/tests/clients/stubborn-family-client"
export VARNHOLT_REPORT="$E2E_TMP/family"
start_program
open_with_dialog "$CONFIG_C"
wait_for '[ -s "$VARNHOLT_REPORT" ] && client_pid_for "$CONFIG_C"' "the stubborn client and its child to start" ||
    fail "the stubborn client did not start"
FAMILY_CLIENT=$(client_pid_for "$CONFIG_C")
FAMILY_CHILD=$(cat "$VARNHOLT_REPORT")
process_running "$FAMILY_CHILD" || fail "the stubborn client's child is not running"
stop_pid "$XVFB_PID"
program_exit_status || fail "Varnholt still runs after its X server ended"
wait_for '! process_running "$FAMILY_CLIENT" && ! process_running "$FAMILY_CHILD"' \
    "the client and its child to be ended after the display went away" "$CLIENT_END_BOUND" ||
    fail "after the X server ended, the client ($FAMILY_CLIENT) or its child ($FAMILY_CHILD) still runs"
ok "when the display goes away, the program ends and a client that ignores SIGTERM is ended with its child"

e2e_finish
