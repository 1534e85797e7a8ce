#!/bin/bash
# shellcheck disable=SC2016,SC2034,SC2119,SC2015,SC2153  # conditions are eval'ed later by wait_for; "A && B || fail" is meant
# End-to-end test of the message pane as a user reads a long log: a stand-in client
# (tests/clients/history-client) writes 3,000 lines and then a line every few milliseconds.
# Home scrolls back to the first line, the mouse selects it, Ctrl+C copies it, and xclip
# reads it back from the clipboard and the primary selection as another program would; Ctrl+F
# finds a word and the find bar counts its matches; End goes back to the live page, which has
# gone on meanwhile. The pane's text, its last line and its selection are read through the
# accessibility bus, as a screen reader reads them. Driven with xdotool on a private Xvfb
# with icewm.
#
# usage: tst_messagepane.sh /path/to/varnholt   (or VARNHOLT=/path/to/varnholt tst_messagepane.sh)
# Keeps pictures of the pane scrolled back with a selection (tst_messagepane-selected.png) and
# with the find bar (tst_messagepane-found.png) in $E2E_OUTPUT_DIR or the current directory.
# Exits 77 (skipped) without xclip, the accessibility bus or python3's gi with Atspi.
set -u
. "$(dirname "$0")/lib.sh"
e2e_setup "$@"
e2e_require xclip dbus-daemon /usr/bin/python3 "$ATSPI_LAUNCHER"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null ||
    { echo "skipped: python3's gi with Atspi (python3-gi, gir1.2-atspi-2.0) is not installed"; exit 77; }

start_xvfb
start_session_bus
start_accessibility_bus
start_icewm
wait_for_tray

CONFIG="$E2E_TMP/files/history.conf"
mkdir -p "$(dirname "$CONFIG")"
printf 'remote 127.0.0.1\n' >"$CONFIG"
register_run_command "$(e2e_repository)/tests/clients/history-client"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program
open_with_dialog "$CONFIG"
TITLE="Varnholt - history.conf"
wait_for '"$ATSPI" windows | grep -qxF "frame	$TITLE"' "the window \"$TITLE\" on the accessibility bus" ||
    fail "no window \"$TITLE\" on the accessibility bus ($("$ATSPI" windows | oneline))"

pane_line() { "$ATSPI" line "$TITLE" Messages "$1"; }
tick_of() { sed -n 's/^tick \([0-9]*\)$/\1/p'; }
clipboard() { xclip -o -selection "$1" 2>/dev/null; }

wait_for 'pane_line -1 | grep -q "^tick [0-9]*$"' "the client's ticks on the live page" ||
    fail "the pane's last line is not a tick: \"$(pane_line -1)\""
TICK=$(pane_line -1 | tick_of)
ok "the pane's last line, read through the accessibility bus, is the client's newest: \"tick $TICK\""

# Home in the pane goes back to the first line the client wrote, long scrolled past.
activate_main_window
BOX=$("$ATSPI" char-box "$TITLE" Messages 0) || fail "the pane tells no place of its text"
read -r X Y W H <<<"$BOX"
xdotool mousemove $((X + W / 2)) $((Y + H / 2)) click 1
xdotool key Home
wait_for '[ "$(pane_line 0)" = "line 1 of the history" ]' "the pane to show the first line" ||
    fail "after Home the pane's first line is \"$(pane_line 0)\""
ok "Home scrolls back to the first of 3,000 lines"

# The first line, dragged over with the mouse from its start to beyond its end.
read -r X Y W H <<<"$("$ATSPI" char-box "$TITLE" Messages 0)"
xdotool mousemove "$X" $((Y + H / 2)) mousedown 1
xdotool mousemove $((X + 20)) $((Y + H / 2))
xdotool mousemove $((X + 500)) $((Y + H / 2)) mouseup 1
wait_for '[ "$("$ATSPI" selection "$TITLE" Messages)" = "line 1 of the history" ]' "the line to be selected" ||
    fail "the pane's selection is \"$("$ATSPI" selection "$TITLE" Messages)\""
wait_for '[ "$(clipboard primary)" = "line 1 of the history" ]' "the primary selection" ||
    fail "the primary selection holds \"$(clipboard primary | head -c 200)\""
ok "dragging over the first line selects it; the accessibility bus and the primary selection both tell it"
xdotool key ctrl+c
wait_for '[ "$(clipboard clipboard)" = "line 1 of the history" ]' "the clipboard" ||
    fail "after Ctrl+C the clipboard holds \"$(clipboard clipboard | head -c 200)\""
screenshot "$E2E_OUT/tst_messagepane-selected.png"
ok "Ctrl+C copies it: xclip reads \"line 1 of the history\" (screenshot $E2E_OUT/tst_messagepane-selected.png)"
[ "$(pane_line 0)" = "line 1 of the history" ] || fail "the pane left the first line as lines arrived: \"$(pane_line 0)\""
ok "scrolled back, the pane stays on the first line while the client writes"

# Ctrl+F: the find bar under the pane counts the matches; Return goes to the first.
xdotool key ctrl+f
wait_for '"$ATSPI" labels "$TITLE" | grep -q "^Find:$\|^&Find:$"' "the find bar" ||
    fail "Ctrl+F showed no find bar: $("$ATSPI" labels "$TITLE" | oneline)"
xdotool type --delay 30 history
wait_for '"$ATSPI" labels "$TITLE" | grep -qx "3001 matches"' "the count of the matches" ||
    fail "the find bar does not count 3001 matches: $("$ATSPI" labels "$TITLE" | oneline)"
xdotool key Return
wait_for '"$ATSPI" labels "$TITLE" | grep -qx "1 of 3001 matches"' "the first match" ||
    fail "Return did not go to the first match: $("$ATSPI" labels "$TITLE" | oneline)"
xdotool key F3 F3
wait_for '"$ATSPI" labels "$TITLE" | grep -qx "3 of 3001 matches"' "the third match" ||
    fail "F3 did not go on to the third match: $("$ATSPI" labels "$TITLE" | oneline)"
[ "$("$ATSPI" selection "$TITLE" Messages)" = history ] ||
    fail "the match is not selected: \"$("$ATSPI" selection "$TITLE" Messages)\""
screenshot "$E2E_OUT/tst_messagepane-found.png"
ok "Ctrl+F finds \"history\" 3001 times; Return and F3 go from match to match (screenshot $E2E_OUT/tst_messagepane-found.png)"

# Escape closes the bar; End goes back to the live page, which went on meanwhile.
xdotool key Escape End
wait_for 'NOW=$(pane_line -1 | tick_of) && [ -n "$NOW" ] && [ "$NOW" -gt "$TICK" ]' "the live page's newer ticks" ||
    fail "after End the pane's last line is \"$(pane_line -1)\", not newer than tick $TICK"
ok "End shows the live page again, with the lines written meanwhile (now \"$(pane_line -1)\")"

menu_key c x
program_exit_status || fail "Varnholt still runs after Connect > Exit"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Connect > Exit"
e2e_finish
