#!/bin/bash
# shellcheck disable=SC2016,SC2034,SC2119  # conditions are eval'ed later by wait_for
# Makes the README's pictures from a real run: Varnholt on a private Xvfb display with
# icewm, connected with the real openvpn client to two loopback demo servers
# (examples/loopback-demo.sh), driven with xdotool like the end-to-end tests.
#
#   scripts/screenshots.sh [--out DIR] [/path/to/varnholt]
# Without a program, it builds one as scripts/run.sh does (build/release, or the folder named
# by VARNHOLT_BUILD_DIR) and takes the path that the build records.
#
# Writes, into docs/ or DIR (CI makes them into its build folder, so that the checkout stays
# as committed)
#   screenshot.png  the main window with its list of connections, imported from a folder, and
#                   two of them connected, tiled
#   tray.png        the notification area of icewm's task bar with Varnholt's icon and its
#                   tooltip
#   plasma.png      KDE Plasma's desktop with Varnholt connected and its icon in the tray
# Needs what the end-to-end tests need (scripts/install-deps.sh test).
set -u
top=$(cd "$(dirname "$0")/.." && pwd -P)
DOCS="$top/docs"
if [ "${1:-}" = --out ]; then
    [ -n "${2:-}" ] || { echo "usage: $0 [--out DIR] [/path/to/varnholt]" >&2; exit 2; }
    DOCS=$2
    shift 2
fi
mkdir -p "$DOCS" && DOCS=$(cd "$DOCS" && pwd -P) || exit 1
program=${1:-}
if [ -z "$program" ]; then
    build=${VARNHOLT_BUILD_DIR:-$top/build/release}
    "$top/scripts/build.sh" "$build" -DBUILD_TESTING=OFF || exit 1
    program=$(cat "$build/program-path") || exit 1
fi
. "$top/tests/e2e/lib.sh"
e2e_setup "$program"


start_xvfb
start_icewm
wait_for_tray

FILES="$E2E_TMP/files"
start_demo_server "$FILES/home-office" 11940
start_demo_server "$FILES/lab" 11960
register_run_command /usr/sbin/openvpn

# A download to import: the two configurations that reach the demo servers, each beside its
# keys, and a provider's few whose servers (other addresses of 127.0.0.0/8) are never asked.
DOWNLOAD="$FILES/download"
for site in home-office lab; do
    mkdir -p "$DOWNLOAD/$site"
    cp "$FILES/$site/demo.ovpn" "$DOWNLOAD/$site/$site.ovpn"
    cp "$FILES/$site/client.crt" "$FILES/$site/client.key" "$DOWNLOAD/$site/"
done
mkdir -p "$DOWNLOAD/provider"
cp "$FILES/lab/client.crt" "$FILES/lab/client.key" "$DOWNLOAD/provider/"
host=2
for name in ch-zur-07.udp de-fra-01.udp nl-ams-02.tcp se-sto-04.udp uk-lon-05.tcp us-nyc-03.udp; do
    sed "s#^remote 127\.0\.0\.1 .*#remote 127.0.0.$host 1194#" "$FILES/lab/demo.ovpn" >"$DOWNLOAD/provider/$name.ovpn"
    host=$((host + 1))
done
STORE="$XDG_DATA_HOME/varnholt/connections"

start_program
wait_for 'find_tray_icon' "the tray icon" || fail "the icon is not in the notification area"

# Wider and lower than its default: the list and two tiled windows side by side show their
# lines, and the picture has little empty space.
xdotool windowsize "$MAIN_WID" 1240 520
xdotool windowmove "$(toplevel_frame "$MAIN_WID")" 10 10
wait_for 'xwininfo -id "$MAIN_WID" | grep -q "Width: 1240" && xwininfo -id "$MAIN_WID" | grep -q "Height: 520"' \
    "the main window at 1240x520" || fail "the main window was not resized"

# Connect > Import Folder on the download, then each demo configuration found in the list's
# search and connected with Enter; each waits until its client says it is connected.
menu_key c f
wait_for_dialog "Import Folder"
dialog_type_path "Import Folder" "$DOWNLOAD"
wait_for '[ "$(find "$STORE" -name "*.ovpn" | wc -l)" = 8 ]' "the eight configurations imported" ||
    fail "Import Folder did not import the eight configurations"
for name in home-office lab; do
    activate_main_window
    xdotool key ctrl+k ctrl+a
    xdotool type --delay 15 "$name"
    xdotool key Return
    wait_for '[ "$(window_title "$MAIN_WID")" = "Varnholt - $name" ]' "the window for $name" ||
        fail "$name did not open from the list"
    wait_for_logged_line "$name" 'Initialization Sequence Completed' "$FILES" 60 ||
        fail "the client on $name did not connect"
done
activate_main_window
xdotool key ctrl+k Escape

# The first configuration's window active, then Window > Tile.
menu_key w 1
wait_for '[ "$(window_title "$MAIN_WID")" = "Varnholt - home-office" ]' "home-office to be active" ||
    fail "Window > 1 did not activate home-office"
menu_key w t
wait_for '[ "$(window_title "$MAIN_WID")" = "Varnholt - home-office" ]' "home-office to be active" ||
    fail "Window > Tile did not leave home-office active"
# Nothing more is drawn once the title has changed and the menu has closed; the pointer
# goes out of the way, and the picture is taken when the screen stops changing.
move_pointer 1270 10
wait_for '! program_menu_is_open' "the menu to close" || fail "the Window menu stayed open"

# Takes pictures of the frame until two in a row are alike (the window has settled).
settled_picture() {
    local out=$1 frame=$2 prev="$E2E_TMP/prev.png" i
    import -window "$frame" "$prev" 2>/dev/null || return 1
    for i in $(seq 1 50); do
        import -window "$frame" "$out" 2>/dev/null || return 1
        [ "$(compare -metric AE "$prev" "$out" null: 2>&1)" = 0 ] && return 0
        cp "$out" "$prev"
    done
    return 1
}

FRAME=$(toplevel_frame "$MAIN_WID")
settled_picture "$E2E_TMP/main.png" "$FRAME" || fail "the main window did not settle"
convert "$E2E_TMP/main.png" -strip -colors 256 "PNG8:$DOCS/screenshot.png"
log "wrote $DOCS/screenshot.png ($(identify -format '%wx%h' "$DOCS/screenshot.png"), $(stat -c %s "$DOCS/screenshot.png") bytes)"

# The notification area: hover over the icon until its tooltip shows, then crop the
# bottom right of the screen around the icon and the tooltip.
ICON=$(find_tray_icon) || fail "the tray icon is gone"
tooltip_window() {
    local w
    for w in $(xdotool search --pid "$APP_PID" 2>/dev/null); do
        window_is_mapped "$w" && xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP &&
            { echo "$w"; return 0; }
    done
    return 1
}
read -r IX IY <<<"$(window_centre "$ICON")"
move_pointer "$((IX - 1))" "$IY"
move_pointer "$IX" "$IY"
wait_for 'tooltip_window' "the icon's tooltip" || fail "hovering over the icon shows no tooltip"
TIP=$(tooltip_window)
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'; }
read -r TX TY TW TH <<<"$(geometry "$TIP")"
read -r BX BY BW BH <<<"$(geometry "$(toplevel_frame "$ICON")")"   # icewm's task bar
# From a little left of the tooltip to the screen's right edge, from above the tooltip to
# the bottom of the task bar.
X0=$((TX - 40)); [ "$X0" -gt $((BX + BW - 420)) ] && X0=$((BX + BW - 420)); [ "$X0" -lt 0 ] && X0=0
Y0=$((TY - 12)); [ "$Y0" -lt 0 ] && Y0=0
X1=$((BX + BW)); Y1=$((BY + BH))
settled_picture "$E2E_TMP/root.png" root || fail "the screen did not settle"
convert "$E2E_TMP/root.png" -crop "$((X1 - X0))x$((Y1 - Y0))+$X0+$Y0" +repage -strip -colors 256 "PNG8:$DOCS/tray.png"
log "wrote $DOCS/tray.png ($(identify -format '%wx%h' "$DOCS/tray.png"), $(stat -c %s "$DOCS/tray.png") bytes)"

menu_key c x
program_exit_status || fail "Varnholt did not end after Connect > Exit"

# KDE Plasma on the same display, in place of icewm: the window with a connection, and the
# icon in plasmashell's system tray, whose menu lists the connections used last; the
# notifications are turned off, so that no bubble covers the window.
stop_icewm
start_session_bus
start_plasma
printf '[Settings]\nNotifications=false\n' >>"$XDG_CONFIG_HOME/Local AppWizard-Generated Applications/Varnholt.ini"
start_program
wait_for 'sni_item' "the icon in plasmashell's system tray" || fail "the icon is not in plasmashell's system tray"
sni_menu_click home-office || fail "the icon's menu has no home-office"
wait_for 'sni_tooltip | grep -q "^home-office: Connected for "' "home-office to connect" 60 ||
    fail "home-office did not connect on Plasma: the icon's tooltip reads \"$(sni_tooltip | oneline)\""
move_pointer 1270 10
settled_picture "$E2E_TMP/plasma.png" root || fail "the Plasma desktop did not settle"
convert "$E2E_TMP/plasma.png" -strip -colors 256 "PNG8:$DOCS/plasma.png"
log "wrote $DOCS/plasma.png ($(identify -format '%wx%h' "$DOCS/plasma.png"), $(stat -c %s "$DOCS/plasma.png") bytes)"
sni_menu_click Exit || fail "the icon's menu has no Exit"
program_exit_status || fail "Varnholt did not end after Exit in the icon's menu"
log "done"
