#!/bin/bash
# shellcheck disable=SC2016,SC2034,SC2119,SC2015,SC2153  # conditions are eval'ed later by wait_for; "A && B || fail" is meant
# End-to-end test of the program's texts as a person meets them in another language: the real
# program, started where it finds the pseudo-translation (every text wrapped in [[ and ]]) as
# the user's language, is read through the accessibility bus as a screen reader reads it: the
# main window's menus and every item of them, its tool bar and status bar, the Connections
# panel, a connection's window with its state line and its find bar, and the About box. Every
# name read must be marked, but for what comes from outside the translation: a file name, the
# client's numbers and addresses, the program's name in an untranslated window title, a key
# after a tab, and Qt's own texts (its dock buttons, the file dialog), which come from Qt's
# catalogs. A text that escaped translation fails the test and is named. Driven with xdotool
# on a private Xvfb with icewm; the client is the stand-in of tests/clients/channel.
#
# usage: tst_pseudotranslation.sh /path/to/varnholt /path/to/varnholt_pseudo.qm
# Keeps a picture of the connection's window with its find bar (tst_pseudotranslation.png) in
# $E2E_OUTPUT_DIR or the current directory.
set -u
. "$(dirname "$0")/lib.sh"
PSEUDO_QM=${2:-}
[ -f "$PSEUDO_QM" ] || { echo "usage: $0 /path/to/varnholt /path/to/varnholt_pseudo.qm" >&2; exit 2; }
e2e_setup "$1"
e2e_require dbus-daemon /usr/bin/python3 "$ATSPI_LAUNCHER"

# A copy of the program beside a translations folder that holds the pseudo-translation: the
# program looks for its translations there before the installed ones.
mkdir -p "$E2E_TMP/program/translations"
cp "$VARNHOLT" "$E2E_TMP/program/varnholt"
cp "$PSEUDO_QM" "$E2E_TMP/program/translations/varnholt_pseudo.qm"
VARNHOLT="$E2E_TMP/program/varnholt"
export LANGUAGE=pseudo LANG=en_US.UTF-8
unset LC_ALL LC_MESSAGES

start_xvfb
start_session_bus
start_accessibility_bus
start_icewm
wait_for_tray

CONFIG="$E2E_TMP/files/office.conf"
printf 'remote 127.0.0.1\n' >"$CONFIG"
register_run_command "$(e2e_repository)/tests/clients/channel/openvpn"
export VARNHOLT_REPORT="$E2E_TMP/files/report"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# escaped WINDOW OUTSIDE...: the names in WINDOW (atspi.py names: "role<tab>name" a line) that
# did not come through the translation, one a line as "role<tab>name". A name's marked pieces
# (nested ones too) are taken out and the key after a tab is left aside; what is left must be
# empty, or spaces and punctuation between marked pieces, or match one of the regular
# expressions OUTSIDE as a whole, which are matched against "role<tab>what is left".
escaped() {
    local window=$1
    shift
    "$ATSPI" names "$window" >"$E2E_TMP/names" || { echo "(no window \"$window\")"; return; }
    /usr/bin/python3 -c '
import re, sys
innermost = re.compile(r"\[\[(?!\[)((?!\[\[|\]\]).)*\]\]")
outside = [re.compile(p) for p in sys.argv[2:]]
for line in open(sys.argv[1], encoding="utf-8").read().split("\n"):
    role, _, name = line.partition("\t")
    rest = name.split("\t")[0]
    before = None
    while before != rest:
        before, rest = rest, innermost.sub("", rest)
    rest = rest.strip()
    if rest and not any(p.fullmatch(role + "\t" + rest) for p in outside):
        print(role + "\t" + name)
' "$E2E_TMP/names" "$@"
}

# all_marked WINDOW WHAT OUTSIDE...: fails naming every text of WINDOW that escaped.
all_marked() {
    local window=$1 what=$2 left
    shift 2
    left=$(escaped "$window" "$@")
    [ -z "$left" ] || fail "$what: texts that escaped the translation: $(oneline <<<"$left")"
}

# has_name WINDOW ROLE NAME: WINDOW has a node of ROLE named NAME (its key after a tab aside).
has_name() {
    "$ATSPI" names "$1" | awk -F'\t' -v r="$2" -v n="$3" '$1 == r && $2 == n { f = 1 } END { exit !f }'
}

# Qt's own buttons of the Connections dock, which Qt's catalog translates.
QT_DOCK='push button	(Close|Float)'

start_program
MAIN="Varnholt"
wait_for '"$ATSPI" windows | grep -qxF "frame	$MAIN"' "the main window on the accessibility bus" ||
    fail "no window \"$MAIN\" on the accessibility bus ($("$ATSPI" windows | oneline))"
wait_for 'has_name "$MAIN" label "[[Ready]]"' "the status bar's idle text" ||
    fail "the status bar does not say [[Ready]]: $("$ATSPI" labels "$MAIN" | oneline)"
for row in "menu bar:menu item:[[Connect]]" "menu:menu item:[[Import...]]" "menu:menu item:[[About Varnholt...]]" \
    "Connections panel:frame:[[Connections]]" "Connections panel:label:[[No connections yet.]]" \
    "tool bar:push button:[[Print]]"; do
    IFS=: read -r where role name <<<"$row"
    has_name "$MAIN" "$role" "$name" ||
        fail "the $where has no $role \"$name\": $("$ATSPI" names "$MAIN" | oneline)"
done
# The window's title is the program's name alone while no connection is open.
all_marked "$MAIN" "the main window" 'frame	Varnholt' "$QT_DOCK"
ok "the main window's menus and their items, tool bar, status bar and Connections panel come translated"

activate_main_window
xdotool key ctrl+o
wait_for_dialog "[[Open]]"
dialog_type_path "[[Open]]" "$CONFIG"
TITLE="[[Varnholt - office.conf]]"
wait_for '"$ATSPI" windows | grep -qxF "frame	$TITLE"' "the window \"$TITLE\" on the accessibility bus" ||
    fail "no window \"$TITLE\" on the accessibility bus ($("$ATSPI" windows | oneline))"
wait_for '"$ATSPI" labels "$TITLE" | grep -q "^\[\[Connected since [^]]*\]\]"' "the state line to say Connected" ||
    fail "no state line says [[Connected since ...]]: $("$ATSPI" labels "$TITLE" | oneline)"
for row in "menu:menu item:[[Reconnect]]" "menu:menu item:[[Find...]]" "pane:text:[[Messages]]"; do
    IFS=: read -r where role name <<<"$row"
    has_name "$TITLE" "$role" "$name" ||
        fail "the $where has no $role \"$name\": $("$ATSPI" names "$TITLE" | oneline)"
done
# The child window is titled by its file's name.
all_marked "$TITLE" "the connection's window" 'frame	office\.conf' "$QT_DOCK"
LABELS=$("$ATSPI" labels "$TITLE")
ok "a connection's window, its menus and its state line (\"$(grep -m1 Connected <<<"$LABELS")\") come translated"

activate_main_window
xdotool key ctrl+f
wait_for 'has_name "$TITLE" label "[[Find:]]"' "the find bar" ||
    fail "Ctrl+F showed no find bar: $("$ATSPI" labels "$TITLE" | oneline)"
xdotool type --delay 30 MANAGEMENT
wait_for '"$ATSPI" labels "$TITLE" | grep -q "^\[\[[0-9]* matches"' "the find bar's count" ||
    fail "the find bar shows no count: $("$ATSPI" labels "$TITLE" | oneline)"
screenshot "$E2E_OUT/tst_pseudotranslation.png"
all_marked "$TITLE" "the find bar" 'frame	office\.conf' "$QT_DOCK"
ok "the find bar comes translated (screenshot $E2E_OUT/tst_pseudotranslation.png)"
xdotool key Escape

ABOUT="[[About Varnholt]]"
menu_key h a
wait_for_dialog "$ABOUT"
wait_for 'has_name "$ABOUT" "push button" "[[OK]]"' "the About box's button" ||
    fail "the About box has no [[OK]] button: $("$ATSPI" names "$ABOUT" | oneline)"
all_marked "$ABOUT" "the About box"
ok "the About box comes translated"
xdotool key Return
wait_for '! window_is_mapped "$DIALOG_WID"' "the About box to close" || fail "Return did not close the About box"

menu_key c x
program_exit_status || fail "Varnholt still runs after [[Connect]] > [[Exit]]"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after [[Connect]] > [[Exit]]"
e2e_finish
