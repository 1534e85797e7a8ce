#!/bin/bash
# shellcheck disable=SC2016,SC2034,SC2119,SC2015,SC2153,SC2174  # conditions are eval'ed later by wait_for; "A && B || fail" is meant
# End-to-end test of the list of connections as a user with a provider's download of 200
# configurations meets it: the folder is imported through Connect > Import Folder and the real
# folder dialog; part of one name typed into the search (Ctrl+K) leaves that entry alone, and
# Enter connects it with the real openvpn client to the loopback demo server; it is renamed
# (F2) and another entry is removed (Delete, after the question); after Exit and a new start
# the list is as it was left; with the download deleted, the copy still connects; once its
# client has ended, Connect starts it again in the same window, whose log is kept; and the
# icon's menu lists it with its state, disconnects it, and after another start connects it.
# Driven with xdotool on a private Xvfb with icewm and xfce4-panel's StatusNotifier host; the
# list, its entries, the pane and the status bar are read through the accessibility bus, as a
# screen reader reads them, and the icon's menu through the session bus, as the panel reads it.
#
# Each step is a function of its own (step_...), run in order at the end of this file; a step
# leaves the program running with its main window in front, the search field empty.
#
# usage: tst_connectionslist.sh /path/to/varnholt   (or VARNHOLT=... tst_connectionslist.sh)
# Exits 77 (skipped) without the accessibility bus or python3's gi with Atspi. Needs openvpn
# and openssl besides the tools lib.sh needs. A failure saves a screenshot in $E2E_OUTPUT_DIR
# or the current directory.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
e2e_require dbus-daemon /usr/bin/python3 "$ATSPI_LAUNCHER" xfce4-panel "$XFCONFD"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null ||
    { echo "skipped: python3's gi with Atspi (python3-gi, gir1.2-atspi-2.0) is not installed"; exit 77; }

OPENVPN=/usr/sbin/openvpn
for tool in "$OPENVPN" openssl pgrep cmp; do
    command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
done
CONNECT_TIMEOUT=60

DEMO="$E2E_TMP/files/demo"             # the demo server's own folder
DOWNLOAD="$E2E_TMP/files/provider"     # the provider's download, deleted by a later step
STORE="$XDG_DATA_HOME/varnholt/connections"
CONNECTED='Peer Connection Initiated with' # the server's line for a new client

# The download: ten places, ten servers each, UDP and TCP. The one entry that reaches the
# demo server is CHOSEN; the others name addresses of 127.0.0.0/8 that nothing listens on,
# and are never connected.
PLACES="de-fra de-ber nl-ams fr-par uk-lon us-nyc us-lax se-sto ch-zur jp-tyo"
CHOSEN=ch-zur-07.udp
CHOSEN_SEARCH=zur-07.u
RENAMED="Zurich office"
REMOVED=de-ber-03.tcp

start_xvfb
start_session_bus
start_accessibility_bus
start_icewm 0
start_xfce_panel
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_demo_server "$DEMO" 12010
SERVER=$DEMO_SERVER_PID
register_run_command "$OPENVPN"

# --- what the user sees -------------------------------------------------------------------

main_title() { window_title "$MAIN_WID"; }

# The names of the list's entries as it shows them (filtered by the search), one a line.
list_names() { "$ATSPI" items "$(main_title)"; }

list_count() { list_names | grep -c .; }

list_has() { list_names | grep -xF -- "$1" >/dev/null; }

# The text of the active connection's message pane.
pane_text() { "$ATSPI" text "$(main_title)" Messages; }

# The main window's labels, the connection's state among them.
main_labels() { "$ATSPI" labels "$(main_title)"; }

# The message the main window's status bar shows.
status_message() { "$ATSPI" message "$(main_title)"; }

server_count() { count_lines "$DEMO/server.log" "$CONNECTED"; }

# search TEXT: Ctrl+K in the main window and TEXT typed over what the field held; waits
# until the list shows only entries whose name holds TEXT (and at least one).
search() {
    activate_main_window
    xdotool key ctrl+k
    xdotool type --delay 15 "$1"
    SEARCHED=$1
    wait_for '[ "$(list_count)" -gt 0 ] && ! list_names | grep -viF -- "$SEARCHED" >/dev/null' "the list to show the entries with \"$1\"" ||
        fail "after typing \"$1\" in the search the list shows \"$(list_names | head -n 5 | oneline)\""
}

# Escape in the search field empties it: the whole list again.
clear_search() {
    activate_main_window
    xdotool key ctrl+k Escape
}

# The copy's configuration of the entry first imported as NAME: its folder has the name.
copy_of() { echo "$(readlink -f "$STORE")/$1/$1.ovpn"; }

# connects_to_demo COPY WHEN: waits until a client runs on COPY in its own folder and the
# demo server and the status bar say it is connected; WHEN says after what, for messages.
connects_to_demo() {
    local copy=$1 when=$2 before=$3 pid
    wait_for 'client_pid_for "$copy"' "a client on $copy" || fail "$when started no client on $copy"
    pid=$(client_pid_for "$copy")
    [ "$(readlink "/proc/$pid/cwd")" = "$(dirname "$copy")" ] ||
        fail "$when the client runs in $(readlink "/proc/$pid/cwd"), not in the copy's folder $(dirname "$copy")"
    wait_for '[ "$(server_count)" -gt "$before" ]' "the demo server to log the client's connection" "$CONNECT_TIMEOUT" ||
        fail "$when the demo server logged no new connection"
    wait_for 'main_labels | grep -q "^Connected since .* server 127.0.0.1:$DEMO_PORT"' "the status bar to say Connected" "$CONNECT_TIMEOUT" ||
        fail "$when the status bar does not say Connected: $(main_labels | oneline)"
    CLIENT_PID=$pid
}

# --- the steps ----------------------------------------------------------------------------

step_make_download() {
    local place n proto host=2 name file
    DEMO_PORT=$(sed -n 's/^lport //p' "$DEMO/server.conf")
    mkdir -p -m 700 "$DOWNLOAD/keys"
    # The demo server's certificate is self-signed: it is its own CA.
    cp "$DEMO/server.crt" "$DOWNLOAD/keys/ca.crt"
    cp "$DEMO/client.crt" "$DOWNLOAD/keys/client.crt"
    cp "$DEMO/client.key" "$DOWNLOAD/keys/client.key"
    for place in $PLACES; do
        for n in 01 02 03 04 05 06 07 08 09 10; do
            for proto in udp tcp; do
                name="$place-$n.$proto"
                file="$DOWNLOAD/$name.ovpn"
                if [ "$name" = "$CHOSEN" ]; then
                    sed -e 's#^cert client\.crt$#ca keys/ca.crt\ncert keys/client.crt#' \
                        -e 's#^key client\.key$#key keys/client.key#' "$DEMO/demo.ovpn" >"$file"
                else
                    sed -e "s#^remote 127\\.0\\.0\\.1 .*#remote 127.0.0.$host 1194#" \
                        -e 's#^cert client\.crt$#ca keys/ca.crt\ncert keys/client.crt#' \
                        -e 's#^key client\.key$#key keys/client.key#' "$DEMO/demo.ovpn" >"$file"
                    host=$((host + 1))
                fi
            done
        done
    done
    [ "$(find "$DOWNLOAD" -maxdepth 1 -name '*.ovpn' | wc -l)" = 200 ] || fail "the download does not hold 200 configurations"
    grep -qx 'ca keys/ca.crt' "$DOWNLOAD/$CHOSEN.ovpn" && grep -qx 'key keys/client.key' "$DOWNLOAD/$CHOSEN.ovpn" &&
        grep -qx "remote 127.0.0.1 $DEMO_PORT" "$DOWNLOAD/$CHOSEN.ovpn" ||
        fail "$CHOSEN.ovpn does not name keys/ and the demo server"
    ! grep -l "remote 127.0.0.1 " "$DOWNLOAD"/*.ovpn | grep -vqF "/$CHOSEN.ovpn" ||
        fail "another configuration than $CHOSEN.ovpn names the demo server"
    ok "a provider's download of 200 configurations with ca, cert and key in keys/; only $CHOSEN reaches the demo server"
}

step_start() {
    start_program
    wait_for '[ "$(main_title)" = Varnholt ] && "$ATSPI" windows | grep -qx "frame	Varnholt"' \
        "the main window \"Varnholt\" on the accessibility bus" ||
        fail "the main window \"Varnholt\" is not on the accessibility bus ($("$ATSPI" windows | oneline))"
}

step_import_folder() {
    menu_key c f
    wait_for_dialog "Import Folder"
    dialog_type_path "Import Folder" "$DOWNLOAD"
    wait_for '[ "$(status_message)" = "200 connections were imported." ]' "the status bar to say that 200 were imported" ||
        fail "after Import Folder the status bar says \"$(status_message)\""
    wait_for '[ "$(list_count)" = 200 ]' "200 entries in the list" || fail "after the import the list shows $(list_count) entries"
    list_has "$CHOSEN" && list_has "$REMOVED" || fail "the list lacks $CHOSEN or $REMOVED"
    local copy
    copy=$(copy_of "$CHOSEN")
    cmp -s "$DOWNLOAD/$CHOSEN.ovpn" "$copy" || fail "the copy $copy is not the configuration byte for byte"
    for file in ca.crt client.crt client.key; do
        cmp -s "$DOWNLOAD/keys/$file" "$(dirname "$copy")/keys/$file" || fail "the copy lacks keys/$file as it was"
    done
    [ "$(stat -c %a "$STORE")" = 700 ] || fail "the folder of copies has mode $(stat -c %a "$STORE"), not 700"
    ok "Connect > Import Folder through the folder dialog imports 200 entries (\"200 connections were imported.\"); $CHOSEN is copied byte for byte with keys/ beside it, in a folder only the user may enter"
}

step_search_and_connect() {
    local before
    before=$(server_count)
    search "$CHOSEN_SEARCH"
    [ "$(list_names)" = "$CHOSEN" ] || fail "\"$CHOSEN_SEARCH\" leaves \"$(list_names | oneline)\" in the list, not $CHOSEN alone"
    ok "typing \"$CHOSEN_SEARCH\" after Ctrl+K leaves $CHOSEN alone in the list"
    xdotool key Return
    connects_to_demo "$(copy_of "$CHOSEN")" "Enter in the search" "$before"
    ok "Enter in the search connects $CHOSEN: openvpn (pid $CLIENT_PID) on the copy, in its folder; the status bar says \"$(main_labels | grep '^Connected since' | head -n 1)\""
    clear_search
    wait_for '[ "$(list_count)" = 200 ]' "Escape to give back the whole list" || fail "after Escape the list shows $(list_count) entries"
}

step_rename() {
    search "$CHOSEN_SEARCH"
    xdotool key Down F2
    xdotool key ctrl+a
    xdotool type --delay 15 "$RENAMED"
    xdotool key Return
    clear_search
    wait_for 'list_has "$RENAMED" && ! list_has "$CHOSEN"' "the entry to be called \"$RENAMED\"" ||
        fail "after F2 the list has \"$(list_names | grep -iF zur | oneline)\", not \"$RENAMED\" in the place of $CHOSEN"
    [ "$(list_count)" = 200 ] || fail "after the rename the list shows $(list_count) entries"
    process_running "$CLIENT_PID" || fail "the connection's client ended when its entry was renamed"
    ok "F2 renames $CHOSEN to \"$RENAMED\" in place; its connection stays up"
}

step_remove() {
    local copy
    copy=$(copy_of "$REMOVED")
    [ -f "$copy" ] || fail "the copy $copy is not there before the removal"
    search "$REMOVED"
    xdotool key Down Delete
    wait_for_dialog "Remove Connection"
    "$ATSPI" labels "Remove Connection" | grep -qF "Remove $REMOVED from the list?" ||
        fail "the question does not name $REMOVED: $("$ATSPI" labels "Remove Connection" | oneline)"
    # The question's default is to keep the entry.
    xdotool key Return
    wait_for '! window_is_mapped "$DIALOG_WID"' "the question to close" || fail "Return did not answer the question"
    list_has "$REMOVED" && [ -f "$copy" ] || fail "Return on the question (its default) removed $REMOVED"
    search "$REMOVED"
    xdotool key Down Delete
    wait_for_dialog "Remove Connection"
    xdotool key alt+y
    wait_for '! window_is_mapped "$DIALOG_WID"' "the question to close" || fail "Yes did not answer the question"
    clear_search
    wait_for '[ "$(list_count)" = 199 ] && ! list_has "$REMOVED"' "$REMOVED to leave the list" ||
        fail "after Yes the list shows $(list_count) entries, $REMOVED $(list_has "$REMOVED" && echo among them || echo not among them)"
    [ ! -e "$(dirname "$copy")" ] || fail "the copy's folder $(dirname "$copy") stayed after the removal"
    [ -f "$DOWNLOAD/$REMOVED.ovpn" ] || fail "the removal took the downloaded $REMOVED.ovpn too"
    ok "Delete asks \"Remove $REMOVED from the list?\": its default (Return) keeps it, Yes removes it and its copy; the download stays; 199 entries"
}

step_restart() {
    local before
    before=$(list_names | sort)
    menu_key c x
    program_exit_status || fail "Varnholt still runs after Connect > Exit"
    [ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Connect > Exit"
    wait_for '! process_running "$CLIENT_PID"' "the client to end with the program" || fail "the client pid $CLIENT_PID outlived Exit"
    step_start
    wait_for '[ "$(list_count)" = 199 ]' "the list of 199 entries after the start" ||
        fail "after a new start the list shows $(list_count) entries, not 199"
    [ "$(list_names | sort)" = "$before" ] ||
        fail "after a new start the list differs: $(diff <(echo "$before") <(list_names | sort) | grep '^[<>]' | head -n 4 | oneline)"
    list_has "$RENAMED" && ! list_has "$REMOVED" || fail "after a new start the rename or the removal is lost"
    ok "after Exit and a new start the list is as it was left: 199 entries, \"$RENAMED\" among them, $REMOVED not"
}

step_connect_without_download() {
    local before
    rm -rf "$DOWNLOAD"
    [ ! -e "$DOWNLOAD" ] || fail "the download could not be deleted"
    before=$(server_count)
    search "$RENAMED"
    [ "$(list_names)" = "$RENAMED" ] || fail "\"$RENAMED\" leaves \"$(list_names | oneline)\" in the list"
    xdotool key Return
    connects_to_demo "$(copy_of "$CHOSEN")" "with the download deleted, Enter on \"$RENAMED\"" "$before"
    ok "with the download deleted, \"$RENAMED\" still connects from its copy (openvpn pid $CLIENT_PID)"
    clear_search
    wait_for '[ "$(list_count)" = 199 ]' "Escape to give back the whole list" || fail "after Escape the list shows $(list_count) entries"
}

# find TEXT: the count the find bar under the active pane gives for TEXT, typed over what
# its field held; the bar is closed again.
find_count() {
    local count
    activate_main_window
    xdotool key ctrl+f
    wait_for 'main_labels | grep -q "^Find:$\|^&Find:$"' "the find bar" || fail "Ctrl+F showed no find bar: $(main_labels | oneline)"
    xdotool key ctrl+a
    xdotool type --delay 15 "$1"
    FOUND_TEXT=$1
    wait_for 'main_labels | grep -q "^[0-9]* match\(es\)\?$\|^No matches$"' "the find bar to count \"$1\"" ||
        fail "the find bar does not count \"$1\": $(main_labels | oneline)"
    count=$(main_labels | sed -n 's/^\([0-9]*\) match\(es\)\{0,1\}$/\1/p; s/^No matches$/0/p' | head -n 1)
    xdotool key Escape
    echo "$count"
}

step_connect_again_in_window() {
    local before old_pid=$CLIENT_PID title
    title=$(main_title)
    [ "$title" = "Varnholt - $RENAMED" ] || fail "the connection's window is titled \"$title\", not by its entry's name"
    # The connection drops: its client ends.
    kill -TERM "$old_pid"
    wait_for '! process_running "$old_pid"' "the client to end" || fail "the client pid $old_pid did not end on SIGTERM"
    wait_for '! main_labels | grep -q "^Connected since"' "the status bar to leave Connected" ||
        fail "the status bar still says Connected after the client ended: $(main_labels | oneline)"
    before=$(server_count)
    menu_key c n
    connects_to_demo "$(copy_of "$CHOSEN")" "Connect > Connect in the ended window" "$before"
    [ "$CLIENT_PID" != "$old_pid" ] || fail "Connect found the old client"
    [ "$(main_title)" = "$title" ] || fail "after Connect the window is titled \"$(main_title)\", not \"$title\""
    # Each client says it is connected once: the first client's lines are kept before the new.
    [ "$(find_count "Initialization Sequence Completed")" = 2 ] ||
        fail "the window's log does not hold both clients' \"Initialization Sequence Completed\""
    [ "$(find_count "The connection was started again.")" = 1 ] || fail "the window's log does not say that the connection was started again"
    ok "once its client has ended, Connect > Connect starts \"$RENAMED\" again in the same window (openvpn pid $CLIENT_PID): its log keeps the first client's lines, with \"The connection was started again.\""
}

step_icon_menu() {
    local before up="$RENAMED — Connected"
    wait_for 'sni_menu_labels | grep -qxF "$up"' "\"$up\" in the icon's menu" ||
        fail "the icon's menu reads \"$(sni_menu_labels | oneline)\", without \"$up\""
    grep -qF "All Connections..." <<<"$(sni_menu_labels)" || fail "the icon's menu has no \"All Connections...\""
    sni_menu_click "$up" || fail "the icon's menu has no entry \"$up\""
    wait_for '! process_running "$CLIENT_PID"' "the client to end after choosing it in the icon's menu" ||
        fail "choosing \"$up\" in the icon's menu did not disconnect it"
    ok "the icon's menu lists \"$up\"; choosing it disconnects it"
    # The next day: Varnholt starts afresh, and the entry is listed as the one used last.
    menu_key c x
    program_exit_status || fail "Varnholt still runs after Connect > Exit"
    step_start
    wait_for 'sni_menu_labels | grep -qxF "$RENAMED"' "\"$RENAMED\" in the icon's menu after a new start" ||
        fail "after a new start the icon's menu reads \"$(sni_menu_labels | oneline)\", without \"$RENAMED\""
    before=$(server_count)
    sni_menu_click "$RENAMED" || fail "the icon's menu has no entry \"$RENAMED\""
    connects_to_demo "$(copy_of "$CHOSEN")" "choosing \"$RENAMED\" in the icon's menu" "$before"
    ok "after a new start, choosing \"$RENAMED\" in the icon's menu connects it (openvpn pid $CLIENT_PID)"
}

step_exit() {
    menu_key c x
    program_exit_status || fail "Varnholt still runs after Connect > Exit"
    [ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Connect > Exit"
    wait_for '! process_running "$CLIENT_PID"' "the client to end with the program" || fail "the client pid $CLIENT_PID outlived Exit"
    process_running "$SERVER" || fail "the demo server ended during the test"
    ok "Connect > Exit ends the program with status 0 and its client with it"
}

step_make_download
step_start
step_import_folder
step_search_and_connect
step_rename
step_remove
step_restart
step_connect_without_download
step_connect_again_in_window
step_icon_menu
step_exit

e2e_finish
