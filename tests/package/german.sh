#!/bin/bash
# shellcheck disable=SC2016,SC2034,SC2119,SC2015,SC2153  # conditions are eval'ed later by wait_for; "A && B || fail" is meant
# The installed program in German, as a German user meets it: /usr/bin/varnholt on a private
# Xvfb with icewm, LANG=de_DE.UTF-8 and the test's own HOME and XDG folders, read through the
# accessibility bus (tests/e2e/atspi.py): its menus are German, the Open dialog's buttons are
# Qt's own in German (Debian's qt6-translations-l10n, which the package recommends), and a
# connection's state line and its notification (to dunst, read off the bus) read German, with the stand-in client of tests/clients/channel as
# the user's run command. Called by check.sh once the package is installed on this machine.
#
# Exits 0 when every check passed, 1 when one failed, and 77 (with the reason) when this
# machine has no display server to run it on (scripts/install-deps.sh test installs one).
#   tests/package/german.sh
set -u
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb icewm xdotool xprop xwininfo xmessage import dbus-daemon dbus-monitor dbus-send dunst at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || [ -x "/usr/libexec/$tool" ] ||
        { echo "skipped: $tool is not installed (scripts/install-deps.sh test installs it)"; exit 77; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null ||
    { echo "skipped: python3's gi with Atspi (python3-gi, gir1.2-atspi-2.0) is not installed"; exit 77; }

. "$here/../e2e/lib.sh"
e2e_setup /usr/bin/varnholt
e2e_require "$ATSPI_LAUNCHER"
# German for the program alone: the test's own tools (xprop, xdotool) read and type the
# German titles in a locale this machine has, which de_DE.UTF-8 need not be. The wrapper
# execs the program, so its pid is the program's.
export LC_ALL=C.UTF-8
unset LANGUAGE LC_MESSAGES
printf '#!/bin/sh\nexec env -u LC_ALL LANG=de_DE.UTF-8 /usr/bin/varnholt "$@"\n' >"$E2E_TMP/varnholt-de"
chmod +x "$E2E_TMP/varnholt-de"
VARNHOLT="$E2E_TMP/varnholt-de"

start_xvfb
start_session_bus
start_accessibility_bus
start_icewm
wait_for_tray

# dunst on the session bus, and what the program asks it to show, read off the bus: the
# summary of each notification (the third string of a Notify call), one a line.
dunst -conf /dev/null >"$E2E_TMP/dunst.log" 2>&1 &
track_pid $!
wait_for 'dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q "boolean true"' \
    "dunst to serve notifications" || fail "dunst did not start: $(cat "$E2E_TMP/dunst.log")"
MONITOR="$E2E_TMP/notify.log"
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" >"$MONITOR" 2>&1 &
track_pid $!
wait_for '[ -s "$MONITOR" ]' "dbus-monitor to watch the bus" || fail "dbus-monitor did not start"
sent() {
    awk '/member=Notify/ { n = 0; next } /^   string "/ { if (++n == 3) { sub(/^   string "/, ""); sub(/"$/, ""); print } }' "$MONITOR"
}

CONFIG="$E2E_TMP/files/buero.conf"
printf 'remote 127.0.0.1\n' >"$CONFIG"
register_run_command "$(e2e_repository)/tests/clients/channel/openvpn"
export VARNHOLT_REPORT="$E2E_TMP/files/report"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# has_name WINDOW ROLE NAME: WINDOW has a node of ROLE named NAME (its key after a tab aside).
has_name() {
    "$ATSPI" names "$1" | awk -F'\t' -v r="$2" -v n="$3" '$1 == r && $2 == n { f = 1 } END { exit !f }'
}

start_program
wait_for '"$ATSPI" windows | grep -qxF "frame	Varnholt"' "the main window on the accessibility bus" ||
    fail "no window \"Varnholt\" on the accessibility bus ($("$ATSPI" windows | oneline))"
# The texts as translations/varnholt_de.ts has them.
for row in "menu item:Verbinden" "menu item:Öffnen..." "menu item:Importieren..." "menu item:Beenden" \
    "menu item:Hilfe" "frame:Verbindungen" "label:Bereit"; do
    IFS=: read -r role name <<<"$row"
    wait_for 'has_name Varnholt "$role" "$name"' "the $role \"$name\"" ||
        fail "the main window has no $role \"$name\": $("$ATSPI" names Varnholt | oneline)"
done
ok "the installed program's menus, Connections panel and status bar are German (Verbinden, Öffnen..., Verbindungen, Bereit)"

activate_main_window
xdotool key ctrl+o
wait_for_dialog "Öffnen"
for name in "Öffnen" "Abbrechen"; do
    wait_for 'has_name "Öffnen" "push button" "$name"' "the Open dialog's button \"$name\"" ||
        fail "the Open dialog has no button \"$name\": $("$ATSPI" names "Öffnen" | grep "^push button" | oneline)"
done
ok "the Open dialog, Qt's own, has German buttons: Öffnen, Abbrechen"
dialog_type_path "Öffnen" "$CONFIG"

TITLE="Varnholt - buero.conf"
wait_for '"$ATSPI" windows | grep -qxF "frame	$TITLE"' "the window \"$TITLE\"" ||
    fail "no window \"$TITLE\" on the accessibility bus ($("$ATSPI" windows | oneline))"
wait_for '"$ATSPI" labels "$TITLE" | grep -q "^Verbunden seit [0-9]"' "the state line to say Verbunden seit" ||
    fail "no state line says \"Verbunden seit ...\": $("$ATSPI" labels "$TITLE" | oneline)"
LABELS=$("$ATSPI" labels "$TITLE")
ok "the connection's state line is German: \"$(grep -m1 '^Verbunden seit' <<<"$LABELS")\""
wait_for 'sent | grep -qxF "buero.conf verbunden"' "the notification \"buero.conf verbunden\"" ||
    fail "no notification says \"buero.conf verbunden\": $(sent | oneline)"
ok "the notification of the connection is German: \"buero.conf verbunden\""

# Verbinden > Beenden, by their German keys.
menu_key v b
program_exit_status || fail "Varnholt still runs after Verbinden > Beenden"
[ "$APP_STATUS" = 0 ] || fail "Varnholt ended with status $APP_STATUS after Verbinden > Beenden"
e2e_finish
