# shellcheck shell=bash disable=SC2016,SC2034,SC2174
# Shared functions for Varnholt's end-to-end tests. Source it from a bash test script:
#
#     . "$(dirname "$0")/lib.sh"
#     e2e_setup "$@"          # private HOME/XDG tree, EXIT trap, VARNHOLT from $1
#     start_xvfb; start_icewm; wait_for_tray
#     start_program           # sets APP_PID and MAIN_WID
#     ...checks with ok/fail/wait_for...
#     e2e_finish              # prints "N passed, M failed" and exits
#
# Every test gets its own X display (Xvfb, 1280x800x24, first free number from
# E2E_FIRST_DISPLAY, default 90), its own icewm with a private configuration, a private
# HOME/XDG_* tree (mode 700) and no session D-Bus, so that Qt uses the XEmbed system tray
# that icewm's task bar provides. All processes the test starts are ended by process id
# when the script exits, whether it passed, failed or was interrupted.
#
# Conditions are always polled with a deadline (E2E_TIMEOUT, default 20 s, every 0.1 s);
# nothing here waits a fixed time for something to happen. The one exception is
# holds_for, which proves that something does NOT happen by watching it for a bounded time.
#
# How the windows are found (learned with xwininfo -root -tree and xprop on icewm 3.3):
# - The tray manager: icewm owns the _NET_SYSTEM_TRAY_S0 selection with a top-level
#   window named "YXTrayProxy". x11-utils cannot ask who owns a selection, but the owner
#   is the window that carries the _NET_SYSTEM_TRAY_ORIENTATION/_VISUAL properties (set by
#   the manager when it takes the selection), so a top-level window with that property
#   means the tray is up.
# - The tray icon: Qt's XEmbed tray icon is a small window of the program's own (it has
#   _NET_WM_PID of the program, WM_CLASS "varnholt", _NET_WM_NAME "Varnholt" and an
#   _XEMBED_INFO property). When embedded, icewm reparents it into a "YXTrayEmbedder"
#   window inside the task bar's "SystemTray" window:
#       TaskBar > SystemTray > YXTrayEmbedder > <icon, 24x24>
#   find_tray_icon lists the program's windows (xdotool search --pid), keeps those with
#   _XEMBED_INFO and reports the one whose ancestors include icewm's "SystemTray" window.
#   Qt makes a new icon window when a new tray appears, so look it up again each time.
# - The main window: the program's window (by pid) that is in the root's _NET_CLIENT_LIST
#   once it is shown. Qt keeps the same X window while it is hidden and shown again.
# - icewm removes WM_STATE from a window that the program withdraws (hides), so "hidden"
#   means: not viewable, WM_STATE absent or Withdrawn, and not in _NET_CLIENT_LIST (icewm
#   shows task bar buttons exactly for the windows in that list).

E2E_NAME=$(basename "$0" .sh)
E2E_OUT=${E2E_OUTPUT_DIR:-$PWD}
E2E_TIMEOUT=${E2E_TIMEOUT:-20}
E2E_PASSED=0
E2E_FAILED=0
E2E_TMP=
E2E_PIDS=()
E2E_PARENT_PIDS=()
XVFB_PID=
ICEWM_PID=
APP_PID=
APP_LOG=
APP_STATUS=
MAIN_WID=

# --- bookkeeping --------------------------------------------------------------------------

log() { echo "# $*"; }

# Joins the lines of its input with "|", for messages.
oneline() { paste -s -d '|'; }

ok() {
    E2E_PASSED=$((E2E_PASSED + 1))
    echo "ok - $*"
}

# Prints the failure and some state for diagnosis, saves a screenshot next to the test's
# output, prints the summary and exits 1 (the EXIT trap then ends all processes).
fail() {
    E2E_FAILED=$((E2E_FAILED + 1))
    echo "not ok - $*"
    if [ -n "${DISPLAY:-}" ] && [ -n "$XVFB_PID" ] && process_running "$XVFB_PID"; then
        local shot="$E2E_OUT/$E2E_NAME-failure-$$.png"
        if screenshot "$shot"; then
            log "screenshot: $shot"
        fi
        log "windows:"
        xwininfo -root -tree 2>&1 | sed 's/^/#   /' | grep -v '^#   *$' | head -80
        log "root: $(xprop -root _NET_CLIENT_LIST _NET_CLIENT_LIST_STACKING _NET_ACTIVE_WINDOW 2>&1 | tr '\n' ' ')"
        if [ -n "$MAIN_WID" ]; then
            log "main window $MAIN_WID: $(xwininfo -id "$MAIN_WID" 2>&1 | grep -E 'Map State|error' | tr -s ' ')"
            log "  $(xprop -id "$MAIN_WID" WM_STATE _NET_WM_STATE _NET_WM_NAME 2>&1 | tr '\n\t' '  ' | tr -s ' ')"
        fi
    fi
    if [ -n "$WESTON_PID" ] && process_running "$WESTON_PID"; then
        local wshot="$E2E_OUT/$E2E_NAME-failure-$$.png"
        if wayland_screenshot "$wshot"; then
            log "screenshot: $wshot"
        fi
        log "weston's top-level windows: $(weston_toplevels | oneline)"
    fi
    if [ -n "$GNOME_SHELL_PID" ] && process_running "$GNOME_SHELL_PID"; then
        local gshot="$E2E_OUT/$E2E_NAME-failure-$$.png"
        "$GNOMESHELL" screenshot "$gshot" && log "screenshot: $gshot"
        log "GNOME Shell's windows: $("$GNOMESHELL" windows | oneline)"
    fi
    if [ -n "$APP_LOG" ] && [ -s "$APP_LOG" ]; then
        log "program output (last lines):"
        tail -n 20 "$APP_LOG" | sed 's/^/#   /'
    fi
    echo "$E2E_PASSED passed, $E2E_FAILED failed"
    exit 1
}

e2e_finish() {
    echo "$E2E_PASSED passed, $E2E_FAILED failed"
    [ "$E2E_FAILED" -eq 0 ] && [ "$E2E_PASSED" -gt 0 ]
    exit $?
}

# --- processes ----------------------------------------------------------------------------

# True while the process exists and is not a zombie.
process_running() {
    local pid=$1 state
    [ -n "$pid" ] && [ -r "/proc/$pid/status" ] || return 1
    state=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# Remembers a process this test started so that cleanup ends it.
track_pid() { E2E_PIDS+=("$1"); }

# Remembers a process this test started that starts processes of its own (a panel and its
# plugins, a compositor and its shell), so that cleanup ends it with them (stop_with_children).
track_parent_pid() { E2E_PARENT_PIDS+=("$1"); }

# Ends a process, then the children it had (by their pids): told to end, such a process
# ends its children itself, but one that stays is ended here; ended first, a child could be
# started again by its parent.
stop_with_children() {
    local children child
    children=$(pgrep -P "$1" 2>/dev/null)
    stop_pid "$1"
    for child in $children; do
        stop_pid "$child"
    done
}

# Ends one process this test started: SIGTERM, then SIGKILL if it is still there after
# a deadline. Only ever by process id.
stop_pid() {
    local pid=$1 deadline
    process_running "$pid" || { wait "$pid" 2>/dev/null; return 0; }
    kill -TERM "$pid" 2>/dev/null
    deadline=$((SECONDS + 10))
    while process_running "$pid" && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
    if process_running "$pid"; then
        kill -KILL "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
    return 0
}

e2e_cleanup() {
    local i
    trap - EXIT INT TERM
    # Newest first: the program before the window manager before the X server. Parents
    # first, with their children, which the list of pids does not hold.
    for ((i = ${#E2E_PARENT_PIDS[@]} - 1; i >= 0; i--)); do
        stop_with_children "${E2E_PARENT_PIDS[i]}"
    done
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        stop_pid "${E2E_PIDS[i]}"
    done
    if [ -n "$E2E_TMP" ] && [ -d "$E2E_TMP" ]; then
        rm -rf "$E2E_TMP"
    fi
}

# e2e_setup [PROGRAM]: the program to test is $1 or $VARNHOLT.
e2e_setup() {
    VARNHOLT=${1:-${VARNHOLT:-}}
    if [ -z "$VARNHOLT" ] || [ ! -x "$VARNHOLT" ]; then
        echo "usage: $0 /path/to/varnholt   (or set VARNHOLT)" >&2
        exit 2
    fi
    local tool
    for tool in Xvfb icewm xdotool xprop xwininfo xmessage import awk; do
        # The test command installs every tool; one missing here is a broken setup.
        command -v "$tool" >/dev/null || { echo "missing tool $tool" >&2; exit 1; }
    done
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/varnholt-e2e.XXXXXX") || exit 2
    chmod 700 "$E2E_TMP"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    mkdir -p -m 700 "$E2E_TMP/home" "$E2E_TMP/config" "$E2E_TMP/data" "$E2E_TMP/runtime" \
        "$E2E_TMP/cache" "$E2E_TMP/state" "$E2E_TMP/etc-xdg" "$E2E_TMP/icewm" "$E2E_TMP/files"
    export HOME="$E2E_TMP/home"
    export XDG_CONFIG_HOME="$E2E_TMP/config"
    export XDG_DATA_HOME="$E2E_TMP/data"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    export XDG_CACHE_HOME="$E2E_TMP/cache"
    export XDG_STATE_HOME="$E2E_TMP/state"
    export XDG_CONFIG_DIRS="$E2E_TMP/etc-xdg"   # no system-wide registrations
    export ICEWM_PRIVCFG="$E2E_TMP/icewm"
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION \
        QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE SESSION_MANAGER
    export QT_QPA_PLATFORM=xcb
    mkdir -p "$E2E_OUT"
}

# --- waiting ------------------------------------------------------------------------------

# wait_for CONDITION DESCRIPTION [TIMEOUT]: polls the shell condition every 0.1 s until it
# is true (returns 0) or the deadline passes (returns 1, printing what was waited for).
wait_for() {
    local cond=$1 what=$2 timeout=${3:-$E2E_TIMEOUT} deadline
    deadline=$(($(date +%s%N) + timeout * 1000000000))
    while :; do
        if eval "$cond" >/dev/null 2>&1; then
            return 0
        fi
        if [ "$(date +%s%N)" -ge "$deadline" ]; then
            log "gave up after ${timeout}s waiting for: $what"
            return 1
        fi
        sleep 0.1
    done
}

# holds_for CONDITION SECONDS: true if the condition is true at every poll (0.1 s) for the
# whole period. Used only to show that something does NOT happen (e.g. a click that must
# not restore the window): there is no event to wait for, so the test watches for a
# bounded while. A fault shows up as the condition turning false; a slow machine can
# only make the check more lenient, never fail it.
holds_for() {
    local cond=$1 period=$2 deadline
    deadline=$(($(date +%s%N) + $(awk -v p="$period" 'BEGIN { printf "%d", p * 1000000000 }')))
    while :; do
        eval "$cond" >/dev/null 2>&1 || return 1
        [ "$(date +%s%N)" -ge "$deadline" ] && return 0
        sleep 0.1
    done
}

# --- X server and window manager ----------------------------------------------------------

# Starts Xvfb on the first free display number and exports DISPLAY.
start_xvfb() {
    local n=${E2E_FIRST_DISPLAY:-90} last pid fdfile deadline
    last=$((n + 100))
    while [ "$n" -lt "$last" ]; do
        if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then
            n=$((n + 1))
            continue
        fi
        fdfile="$E2E_TMP/displayfd.$n"
        : >"$fdfile"
        Xvfb ":$n" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset \
            3>"$fdfile" >"$E2E_TMP/xvfb.$n.log" 2>&1 &
        pid=$!
        track_pid "$pid"
        deadline=$((SECONDS + E2E_TIMEOUT))
        # Xvfb writes the display number to the descriptor once it accepts connections.
        while process_running "$pid" && [ ! -s "$fdfile" ] && [ "$SECONDS" -lt "$deadline" ]; do
            sleep 0.1
        done
        if [ -s "$fdfile" ] && process_running "$pid"; then
            XVFB_PID=$pid
            DISPLAY=":$(tr -d "[:space:]" <"$fdfile")"
            export DISPLAY
            log "Xvfb pid $pid on $DISPLAY"
            return 0
        fi
        # Someone else took this display in the meantime: try the next one.
        stop_pid "$pid"
        n=$((n + 1))
    done
    fail "could not start Xvfb on any display from ${E2E_FIRST_DISPLAY:-90}"
}

# write_icewm_preferences [TRAY]: TRAY 0 leaves out icewm's system tray (the task bar stays),
# for a desktop whose only notification area, if any, is someone else's.
write_icewm_preferences() {
    cat >"$ICEWM_PRIVCFG/preferences" <<EOF
# Task bar with or without its system tray; no clock or monitors, so screenshots stay alike.
ShowTaskBar=1
TaskBarEnableSystemTray=${1:-1}
TaskBarShowTray=1
TaskBarShowClock=0
TaskBarShowCPUStatus=0
TaskBarShowMEMStatus=0
TaskBarShowNetStatus=0
TaskBarShowMailboxStatus=0
TaskBarShowAPMStatus=0
ClickToFocus=1
FocusOnAppRaise=1
RequestFocusOnAppRaise=1
EOF
}

# start_icewm [TRAY]: see write_icewm_preferences; a restart keeps the first choice.
start_icewm() {
    [ -f "$ICEWM_PRIVCFG/preferences" ] || write_icewm_preferences "${1:-1}"
    icewm >>"$E2E_TMP/icewm.log" 2>&1 &
    ICEWM_PID=$!
    track_pid "$ICEWM_PID"
    log "icewm pid $ICEWM_PID"
    wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' "icewm to manage the screen" ||
        fail "icewm did not start (see $E2E_TMP/icewm.log)"
}

# Ends the window manager started by start_icewm (by its pid) and waits until it is gone.
stop_icewm() {
    stop_pid "$ICEWM_PID"
    ICEWM_PID=
}

# Prints the top-level window that carries the tray manager's properties.
tray_manager_window() {
    local w
    for w in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        if xprop -id "$w" _NET_SYSTEM_TRAY_ORIENTATION 2>/dev/null | grep -q ' = '; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# Prints icewm's "SystemTray" window (the panel that holds the embedded icons).
system_tray_window() {
    xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "SystemTray":.*/\1/p' | head -n 1 | grep .
}

wait_for_tray() {
    wait_for 'tray_manager_window && system_tray_window' "the system tray (_NET_SYSTEM_TRAY_S0 manager)" ||
        fail "icewm's system tray did not appear"
}

# e2e_require TOOL...: ends the test as skipped (exit 77, with the reason) when one of the
# tools a desktop needs is not installed. A tool is a command name or the absolute path of
# a file (a program, a plugin).
e2e_require() {
    local tool
    for tool in "$@"; do
        if [ "${tool#/}" != "$tool" ]; then
            [ -e "$tool" ] && continue
        elif command -v "$tool" >/dev/null; then
            continue
        fi
        echo "skipped: $tool is not installed (scripts/install-deps.sh test installs it)"
        exit 77
    done
}

# --- session bus and a StatusNotifier host ------------------------------------------------
# How a StatusNotifier desktop is made without a session (learned on Debian 12):
# - A private dbus-daemon with a configuration of its own: it listens in the private
#   runtime folder and has no service folders, so nothing is started behind the test's back
#   (a standard session bus would start xfconfd and the accessibility bus by itself).
# - xfconfd, started by the test, holds the panel's configuration: one panel with one
#   plugin, "systray", which in xfce4-panel 4.18 is both the StatusNotifier host and the
#   watcher (org.kde.StatusNotifierWatcher at /StatusNotifierWatcher) besides an XEmbed tray.
#   The plugin runs in a wrapper process, a child of the panel.
# - sni.py (beside this file) asks the bus what the area sees: the registered items, an
#   item's ToolTip and Menu, and calls Activate as a click in the area does.

SNI="$(dirname "${BASH_SOURCE[0]}")/sni.py"
BUS_PID=
XFCONFD_PID=
PANEL_PID=
XFCONFD=
for XFCONFD in /usr/lib/*/xfce4/xfconf/xfconfd; do break; done

# bus_daemon TYPE SOCKET NAME: a dbus-daemon of the test's own of TYPE (session, system),
# listening on SOCKET, whose configuration, address and log are $E2E_TMP/NAME.*; sets
# BUS_DAEMON_PID and BUS_DAEMON_ADDRESS. Its rules let every client send and own names.
bus_daemon() {
    local type=$1 socket=$2 name=$3 conf="$E2E_TMP/$3.conf" address="$E2E_TMP/$3.address"
    printf '%s\n' '<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"' \
        ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">' '<busconfig>' "  <type>$type</type>" \
        "  <listen>unix:path=$socket</listen>" '  <auth>EXTERNAL</auth>' \
        '  <policy context="default">' '    <allow send_destination="*" eavesdrop="true"/>' '    <allow eavesdrop="true"/>' \
        '    <allow own="*"/>' '  </policy>' '</busconfig>' >"$conf"
    : >"$address"
    dbus-daemon --config-file="$conf" --nofork --nopidfile --print-address=3 3>"$address" \
        >"$E2E_TMP/$name.log" 2>&1 &
    BUS_DAEMON_PID=$!
    track_pid "$BUS_DAEMON_PID"
    wait_for '[ -s "$address" ]' "the $type bus to listen" || fail "the $type bus did not start (see $E2E_TMP/$name.log)"
    BUS_DAEMON_ADDRESS=$(head -n 1 "$address")
}

# Starts the private session bus and exports DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
    bus_daemon session "$XDG_RUNTIME_DIR/bus" session-bus
    BUS_PID=$BUS_DAEMON_PID
    DBUS_SESSION_BUS_ADDRESS=$BUS_DAEMON_ADDRESS
    export DBUS_SESSION_BUS_ADDRESS
    # GTK programs would look for the accessibility bus, which this session has not.
    export NO_AT_BRIDGE=1
    log "session bus pid $BUS_PID at $DBUS_SESSION_BUS_ADDRESS"
}

bus_name_owned() { "$SNI" owned "$1"; }

write_xfce_panel_config() {
    local dir="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
    mkdir -p "$dir"
    cat >"$dir/xfce4-panel.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="30"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
EOF
}

# Starts xfconfd (once) and xfce4-panel with the systray plugin, and waits until the
# watcher is on the bus and says that a host is registered. Sets PANEL_PID.
start_xfce_panel() {
    if [ -z "$XFCONFD_PID" ]; then
        write_xfce_panel_config
        "$XFCONFD" >>"$E2E_TMP/xfconfd.log" 2>&1 &
        XFCONFD_PID=$!
        track_pid "$XFCONFD_PID"
        wait_for 'bus_name_owned org.xfce.Xfconf' "xfconfd on the session bus" ||
            fail "xfconfd did not start (see $E2E_TMP/xfconfd.log)"
    fi
    # The panel is an X11 client (4.18): beside weston, GTK would take WAYLAND_DISPLAY first.
    GDK_BACKEND=x11 xfce4-panel --sm-client-disable >>"$E2E_TMP/panel.log" 2>&1 &
    PANEL_PID=$!
    track_parent_pid "$PANEL_PID"
    log "xfce4-panel pid $PANEL_PID"
    wait_for '"$SNI" host' "the panel's StatusNotifier host and watcher" ||
        fail "xfce4-panel's StatusNotifier host did not come up (see $E2E_TMP/panel.log)"
}

# Ends the panel and the plugin processes it started (stop_with_children).
end_xfce_panel() {
    [ -n "$PANEL_PID" ] || return 0
    stop_with_children "$PANEL_PID"
    PANEL_PID=
}

# Ends the panel (end_xfce_panel) and waits until the watcher has left the bus.
stop_xfce_panel() {
    end_xfce_panel
    wait_for '! bus_name_owned org.kde.StatusNotifierWatcher' "the watcher to leave the bus" ||
        fail "org.kde.StatusNotifierWatcher stayed on the bus after the panel ended"
}

# The program's tooltip when no connection is open; each open connection adds a line.
SNI_TOOLTIP="Morvane VPN Management Window"

# sni_expected_menu [ENTRY...]: the labels the program's item's menu has, one a line, with
# ENTRY... (the configurations, open or recent) where the menu lists them; the list of
# connections is empty.
sni_expected_menu() {
    printf '%s\n' "Show Varnholt" "$@" "All Connections..." Notifications "Start with the desktop" Exit
}

# The program's item as registered with the watcher ("bus-name/path"), by the program's pid.
sni_item() { "$SNI" item-of-pid "$APP_PID"; }

# The program's item's ToolTip (title, then text), as the area shows it.
sni_tooltip() {
    local item
    item=$(sni_item) || return 1
    "$SNI" tooltip "$item"
}

# The labels of the program's item's menu, one a line, sub-menus indented (see sni.py).
sni_menu_labels() {
    local item
    item=$(sni_item) || return 1
    "$SNI" menu "$item"
}

# Chooses the entry of the program's item's menu whose label starts with $1.
sni_menu_click() {
    local item
    item=$(sni_item) || return 1
    "$SNI" menu-click "$item" "$1"
}

# sni_start_client ENTRY CONFIG: chooses ENTRY in the program's item's menu and waits for an
# openvpn client on CONFIG, whose pid it keeps in CLIENT_PID (tracked).
sni_start_client() {
    local entry=$1 config=$2
    sni_menu_click "$entry" || fail "the item's menu has no entry $entry"
    wait_for 'client_pid_for "$config"' "the openvpn client on $config" ||
        fail "choosing $entry in the item's menu started no openvpn client"
    CLIENT_PID=$(client_pid_for "$config")
    track_pid "$CLIENT_PID"
}

# Activates the program's item as a click in the area does.
sni_activate() {
    local item
    item=$(sni_item) || return 1
    "$SNI" activate "$item"
}

# --- Wayland and the accessibility bus -----------------------------------------------------
# How a Wayland desktop is made without a seat (learned with Debian 12's weston 10):
# - weston's headless back end with the pixman renderer, so that weston-screenshooter has
#   pixels to take; --debug lets weston-screenshooter and weston-debug in. The scene graph
#   (weston-debug scene-graph) names each top-level window with its title and client pid,
#   as the compositor sees it. The desktop shell draws a panel (with a clock) and a
#   background, and weston ends the shell and its keyboard, its children, when it ends.
# - The headless back end has no seat: no keyboard, no pointer, nothing to send input
#   with. The program is driven through the accessibility bus instead, as a screen reader
#   does (atspi.py beside this file): at-spi-bus-launcher on the private session bus starts
#   the accessibility bus (a dbus-daemon, its child) and, on the first question, the
#   registry daemon (started by that bus, so not a child of anything the test started; its
#   pid is asked of the bus). Qt joins only when told that a screen reader runs:
#   QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.

ATSPI="$(dirname "${BASH_SOURCE[0]}")/atspi.py"
ATSPI_LAUNCHER=/usr/libexec/at-spi-bus-launcher
WESTON_PID=

# Starts weston on a socket of its own in the private XDG_RUNTIME_DIR and exports
# WAYLAND_DISPLAY; DISPLAY is unset, so that nothing falls back to an X server.
start_weston() {
    unset DISPLAY
    WAYLAND_DISPLAY="wayland-e2e-$$"
    export WAYLAND_DISPLAY
    weston --backend=headless-backend.so --use-pixman --width=1280 --height=800 \
        --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug --log="$E2E_TMP/weston.log" \
        >>"$E2E_TMP/weston.out" 2>&1 &
    WESTON_PID=$!
    track_parent_pid "$WESTON_PID"
    log "weston pid $WESTON_PID on $WAYLAND_DISPLAY"
    wait_for 'wayland-info' "weston to accept clients" || fail "weston did not start (see $E2E_TMP/weston.log)"
}

# The top-level windows on weston's screen: "PID TITLE" a line, from its scene graph.
weston_toplevels() {
    weston-debug -o - scene-graph 2>/dev/null |
        sed -n "s/.*role xdg_toplevel, PID \([0-9]*\),.*top-level window '\(.*\)' of .*/\1 \2/p"
}

# True when weston shows a top-level window of the program titled $1.
weston_shows() { weston_toplevels | grep -qxF -- "$APP_PID $1"; }

# wayland_screenshot FILE: weston's whole screen as a PNG.
wayland_screenshot() {
    local dir="$E2E_TMP/shots.$$" shot
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && weston-screenshooter >/dev/null 2>&1) || return 1
    shot=$(find "$dir" -name '*.png' | head -n 1)
    [ -n "$shot" ] && mv "$shot" "$1"
}

# Starts the accessibility bus on the session bus and its registry; ends both at cleanup.
start_accessibility_bus() {
    local pid
    "$ATSPI_LAUNCHER" --launch-immediately >>"$E2E_TMP/at-spi.log" 2>&1 &
    pid=$!
    track_parent_pid "$pid"
    wait_for 'bus_name_owned org.a11y.Bus' "the accessibility bus" ||
        fail "at-spi-bus-launcher did not start the accessibility bus (see $E2E_TMP/at-spi.log)"
    pid=$("$ATSPI" registry-pid) || fail "the accessibility registry did not start"
    track_pid "$pid"
    log "accessibility bus launcher and registry pid $pid"
}

# launch_wayland_program [ARGS...]: starts Varnholt on weston, with the accessibility bridge
# on, and does not wait for anything (sets APP_PID and APP_LOG).
launch_wayland_program() {
    APP_LOG="$E2E_TMP/varnholt.$((${#E2E_PIDS[@]})).log"
    # QT_IM_MODULE: Qt 6.4 takes weston's text-input for its input method and then, with
    # no seat to type on, crashes painting a text field's cursor; "compose" needs no seat.
    QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_IM_MODULE=compose \
        "$VARNHOLT" "$@" >"$APP_LOG" 2>&1 &
    APP_PID=$!
    track_pid "$APP_PID"
    MAIN_WID=
    log "varnholt pid $APP_PID $* on $WAYLAND_DISPLAY"
}

# start_wayland_program [ARGS...]: launch_wayland_program, then waits until weston shows
# its main window "Varnholt".
start_wayland_program() {
    launch_wayland_program "$@"
    wait_for 'weston_shows Varnholt' "weston to show the main window \"Varnholt\"" ||
        fail "weston shows no window \"Varnholt\" of the program (top-level windows: $(weston_toplevels | oneline))"
}

# --- GNOME Shell and KDE Plasma -----------------------------------------------------------
# How the two desktops are made without a session (learned on Debian 12):
# - GNOME Shell 43: "gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x800",
#   a Wayland compositor on its own socket, with no Xwayland. It needs a system bus (a
#   private dbus-daemon with no services serves) and reads its settings from GSettings, here
#   GLib's keyfile back end in the private XDG_CONFIG_HOME: the AppIndicator extension (the
#   StatusNotifier watcher and host, which shows items in the top bar and never a tooltip)
#   and the test's own extension (gnome-extension/, asked through gnomeshell.py): the shell
#   lets no other program list its windows, click or take its picture.
# - Plasma 5.27: kwin_x11 and plasmashell on Xvfb. Outside a Plasma session the watcher,
#   a kded5 module, is loaded by hand; plasmashell's system tray takes the name
#   org.kde.StatusNotifierHost-PID and registers it as the host. When plasmashell ends, the
#   name goes, but the watcher stays and still says that a host is registered.

GNOMESHELL="$(dirname "${BASH_SOURCE[0]}")/gnomeshell.py"
GNOME_EXTENSION=varnholt-e2e@varnholt.invalid
GNOME_SHELL_PID=
PLASMA_PID=
KACTIVITYMANAGERD=
for KACTIVITYMANAGERD in /usr/lib/*/libexec/kactivitymanagerd; do break; done

# Starts a private system bus, with no services, and exports DBUS_SYSTEM_BUS_ADDRESS (named
# apart from the root tests' start_system_bus, which stands where the system bus is looked for).
start_bare_system_bus() {
    bus_daemon system "$XDG_RUNTIME_DIR/system_bus_socket" system-bus
    DBUS_SYSTEM_BUS_ADDRESS=$BUS_DAEMON_ADDRESS
    export DBUS_SYSTEM_BUS_ADDRESS
    log "system bus pid $BUS_DAEMON_PID at $DBUS_SYSTEM_BUS_ADDRESS"
}

# Starts GNOME Shell (headless, Wayland only) with the AppIndicator extension and the test's
# own, exports WAYLAND_DISPLAY and waits until both extensions answer on the session bus.
start_gnome_shell() {
    local ext="$XDG_DATA_HOME/gnome-shell/extensions/$GNOME_EXTENSION" settings="$XDG_CONFIG_HOME/glib-2.0/settings"
    mkdir -p "$ext" "$settings"
    cp "$(dirname "${BASH_SOURCE[0]}")/gnome-extension/"* "$ext/"
    printf '%s\n' '[org/gnome/shell]' "enabled-extensions=['ubuntu-appindicators@ubuntu.com', '$GNOME_EXTENSION']" \
        'disable-user-extensions=false' "welcome-dialog-last-shown-version='999'" >"$settings/keyfile"
    unset DISPLAY
    WAYLAND_DISPLAY="wayland-e2e-$$"
    export WAYLAND_DISPLAY
    GSETTINGS_BACKEND=keyfile gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x800 \
        --wayland-display "$WAYLAND_DISPLAY" >>"$E2E_TMP/gnome-shell.log" 2>&1 &
    GNOME_SHELL_PID=$!
    track_parent_pid "$GNOME_SHELL_PID"
    log "gnome-shell pid $GNOME_SHELL_PID on $WAYLAND_DISPLAY"
    wait_for 'bus_name_owned org.varnholt.E2E && "$GNOMESHELL" windows' "GNOME Shell with the test's extension" 60 ||
        fail "GNOME Shell did not start with the test's extension (see $E2E_TMP/gnome-shell.log)"
    wait_for '"$SNI" host' "the AppIndicator extension's StatusNotifier watcher and host" ||
        fail "the AppIndicator extension's StatusNotifier host did not come up (see $E2E_TMP/gnome-shell.log)"
}

# Starts kwin_x11, kded5 with the StatusNotifier watcher, then plasmashell (start_plasmashell)
# on the X display and the session bus.
start_plasma() {
    local pid
    kwin_x11 >>"$E2E_TMP/kwin.log" 2>&1 &
    pid=$!
    track_parent_pid "$pid"
    log "kwin_x11 pid $pid"
    wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' "kwin_x11 to manage the screen" ||
        fail "kwin_x11 did not start (see $E2E_TMP/kwin.log)"
    # plasmashell loads no shell without the activity manager, and kded5 answers nothing
    # until kconf_update has run its updates, one of which waits for that manager too. The
    # bus starts nothing by itself, so the test starts it.
    "$KACTIVITYMANAGERD" >>"$E2E_TMP/kactivitymanagerd.log" 2>&1 &
    pid=$!
    track_parent_pid "$pid"
    log "kactivitymanagerd pid $pid"
    wait_for 'bus_name_owned org.kde.ActivityManager' "the activity manager on the session bus" ||
        fail "kactivitymanagerd did not start (see $E2E_TMP/kactivitymanagerd.log)"
    kded5 >>"$E2E_TMP/kded5.log" 2>&1 &
    pid=$!
    track_parent_pid "$pid"
    log "kded5 pid $pid"
    wait_for 'bus_name_owned org.kde.kded5' "kded5 on the session bus" || fail "kded5 did not start (see $E2E_TMP/kded5.log)"
    dbus-send --session --print-reply --dest=org.kde.kded5 /kded org.kde.kded5.loadModule string:statusnotifierwatcher \
        >>"$E2E_TMP/kded5.log" 2>&1 || fail "kded5 did not load its statusnotifierwatcher module"
    wait_for 'bus_name_owned org.kde.StatusNotifierWatcher' "kded5's StatusNotifier watcher" ||
        fail "kded5's StatusNotifier watcher did not come up (see $E2E_TMP/kded5.log)"
    start_plasmashell
}

# Starts plasmashell, whose system tray is the StatusNotifier host; sets PLASMA_PID.
start_plasmashell() {
    plasmashell --no-respawn >>"$E2E_TMP/plasmashell.log" 2>&1 &
    PLASMA_PID=$!
    track_parent_pid "$PLASMA_PID"
    log "plasmashell pid $PLASMA_PID"
    wait_for '"$SNI" host && "$SNI" host-names | grep -q .' "plasmashell's system tray registered as the StatusNotifier host" 60 ||
        fail "plasmashell's system tray did not register as the host (see $E2E_TMP/plasmashell.log)"
}

# Ends plasmashell (and what it started); kded5 and its watcher stay.
end_plasmashell() {
    [ -n "$PLASMA_PID" ] || return 0
    stop_with_children "$PLASMA_PID"
    PLASMA_PID=
}

# The program's windows as GNOME Shell has them, a minimised one too: "minimized|shown",
# "focused|-", "x,y,width,height" and the title, tab-separated, one a line.
gnome_windows() { "$GNOMESHELL" windows | awk -F'\t' -v p="$APP_PID" '$1 == p { print $2 "\t" $3 "\t" $4 "\t" $5 }'; }

# True when GNOME Shell shows the program's window titled $1 (not minimised).
gnome_shows() { gnome_windows | awk -F'\t' -v t="$1" '$1 == "shown" && $4 == t { f = 1 } END { exit !f }'; }

# True when the program has no window in GNOME Shell's list: hidden, not even minimised.
gnome_has_no_window() { "$GNOMESHELL" windows >/dev/null && [ -z "$(gnome_windows)" ]; }

# gnome_minimise_with_button TITLE: clicks the minimise button of the program's window
# TITLE. GNOME Shell draws no title bar for a Wayland window; Qt 6.4 draws its own, three
# 18 px buttons 5 px apart, 8 px from the right edge, in a 30 px bar: minimise is the
# third from the right, its centre 63 px from the frame's right edge and 15 px down.
gnome_minimise_with_button() {
    local x y w h
    IFS=, read -r x y w h <<<"$(gnome_windows | awk -F'\t' -v t="$1" '$4 == t { print $3; exit }')"
    [ -n "$h" ] || return 1
    "$GNOMESHELL" click "$((x + w - 63))" "$((y + 15))"
}

# --- windows ------------------------------------------------------------------------------

# Parent window id of WID.
window_parent() {
    xwininfo -id "$1" -children 2>/dev/null | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p'
}

window_is_mapped() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

window_exists() {
    xwininfo -id "$1" >/dev/null 2>&1
}

# WM_STATE of WID as Normal, Iconic, Withdrawn, or "none" when the property is absent.
wm_state() {
    local s
    s=$(xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: \([A-Za-z]*\).*/\1/p')
    echo "${s:-none}"
}

window_title() {
    xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# Window ids in a root window list property, one per line, as 0x... in lower case.
root_window_list() {
    xprop -root "$1" 2>/dev/null | sed -n 's/^.*# *//p' | tr ',' '\n' | tr -d ' ' | grep '^0x' |
        while read -r w; do printf '0x%x\n' "$w"; done
}

normalise_wid() { printf '0x%x' "$1"; }

# True when the window manager lists WID as a client, i.e. icewm shows a task bar button.
taskbar_has_entry() {
    root_window_list _NET_CLIENT_LIST | grep -qx "$(normalise_wid "$1")"
}

top_of_stack() { root_window_list _NET_CLIENT_LIST_STACKING | tail -n 1; }

active_window() {
    local w
    w=$(xdotool getactivewindow 2>/dev/null) || return 1
    normalise_wid "$w"
}

window_is_hidden() {
    local w=$1 state
    window_is_mapped "$w" && return 1
    state=$(wm_state "$w")
    [ "$state" = none ] || [ "$state" = Withdrawn ] || return 1
    ! taskbar_has_entry "$w"
}

window_is_shown_in_front() {
    local w
    w=$(normalise_wid "$1")
    window_is_mapped "$w" && [ "$(wm_state "$w")" = Normal ] && taskbar_has_entry "$w" &&
        ! xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN &&
        [ "$(active_window)" = "$w" ] && [ "$(top_of_stack)" = "$w" ]
}

# Prints the program's managed main window (pid $APP_PID, in _NET_CLIENT_LIST).
find_main_window() {
    local w
    for w in $(xdotool search --pid "$APP_PID" 2>/dev/null); do
        w=$(normalise_wid "$w")
        if taskbar_has_entry "$w"; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# Prints icewm's task bar button of WID while WID is the only window in the task bar.
# icewm 3.3 draws each button as a nameless child window of its "TaskPane" window, and
# nothing on the button names its window; with one client and one button they match.
taskbar_button() {
    local pane clients buttons
    pane=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "TaskPane":.*/\1/p' | head -n 1)
    [ -n "$pane" ] || return 1
    clients=$(root_window_list _NET_CLIENT_LIST)
    [ "$clients" = "$(normalise_wid "$1")" ] || return 1
    buttons=$(xwininfo -id "$pane" -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) (has no name).*/\1/p')
    [ "$(echo "$buttons" | grep -c .)" = 1 ] && echo "$buttons"
}

# True when one of WID's ancestors is icewm's SystemTray window.
is_inside_system_tray() {
    local w=$1 tray i
    tray=$(system_tray_window) || return 1
    for i in 1 2 3 4 5 6; do
        w=$(window_parent "$w")
        [ -n "$w" ] && [ "$w" != 0x0 ] || return 1
        [ "$w" = "$tray" ] && return 0
    done
    return 1
}

# Prints the program's tray icon window: a window of the program (by pid) with
# _XEMBED_INFO that sits inside icewm's SystemTray window.
find_tray_icon() {
    local pid=${1:-$APP_PID} w
    for w in $(xdotool search --pid "$pid" 2>/dev/null); do
        w=$(normalise_wid "$w")
        xprop -id "$w" _XEMBED_INFO 2>/dev/null | grep -q ' = ' || continue
        if is_inside_system_tray "$w"; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# Prints "X Y" of the centre of WID on the screen.
window_centre() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 }
        END { if (w == "" || h == "") exit 1; printf "%d %d\n", x + int(w / 2), y + int(h / 2) }'
}

# Prints the window named NAME inside the window manager's frame around client WID.
frame_button() {
    local client=$1 name=$2 frame w i
    frame=$client
    for i in 1 2 3 4; do
        w=$(window_parent "$frame")
        [ -n "$w" ] && [ "$w" != 0x0 ] || return 1
        if xwininfo -id "$w" 2>/dev/null | grep -q '"Frame"$'; then
            frame=$w
            xwininfo -id "$frame" -tree 2>/dev/null | sed -n "s/^ *\(0x[0-9a-f]*\) \"$name\":.*/\1/p" | head -n 1 | grep .
            return $?
        fi
        frame=$w
    done
    return 1
}

# --- the program --------------------------------------------------------------------------

# start_program [ARGS...]: starts Varnholt and waits for its main window (sets APP_PID,
# APP_LOG and MAIN_WID).
start_program() {
    APP_LOG="$E2E_TMP/varnholt.$((${#E2E_PIDS[@]})).log"
    "$VARNHOLT" "$@" >"$APP_LOG" 2>&1 &
    APP_PID=$!
    track_pid "$APP_PID"
    log "varnholt pid $APP_PID $*"
    MAIN_WID=
    wait_for 'find_main_window' "Varnholt's main window" || fail "the main window did not appear"
    MAIN_WID=$(find_main_window)
    log "main window $MAIN_WID"
}

# Waits until the program has ended and sets APP_STATUS to its exit status. Not to be
# called in a subshell: only this shell can collect its child's status.
program_exit_status() {
    APP_STATUS=
    wait_for '! process_running "$APP_PID"' "Varnholt to end" || return 1
    APP_STATUS=0
    wait "$APP_PID" 2>/dev/null || APP_STATUS=$?
    return 0
}

# --- input and pictures -------------------------------------------------------------------

pointer_is_at() {
    [ "$(xdotool getmouselocation 2>/dev/null | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1 \2/p')" = "$1 $2" ]
}

# Moves the pointer and waits until it is there. (xdotool's own "mousemove --sync" waits
# about 15 s when the pointer is already at the target, so it is not used.)
move_pointer() {
    xdotool mousemove "$1" "$2" || return 1
    wait_for "pointer_is_at $1 $2" "the pointer at $1,$2"
}

# click_window BUTTON WID [REPEAT]: clicks BUTTON at the centre of WID, REPEAT times
# 80 ms apart (2 makes a double-click).
click_window() {
    local button=$1 w=$2 repeat=${3:-1} xy
    xy=$(window_centre "$w") || return 1
    # shellcheck disable=SC2086
    move_pointer $xy || return 1
    xdotool click --repeat "$repeat" --delay 80 "$button"
}

screenshot() {
    import -window root "$1" 2>/dev/null
}

# --- connections --------------------------------------------------------------------------
# Used by the tests and scripts that open real configurations: the loopback demo server
# from examples/, the program's file dialogs and its openvpn clients.

# The repository's top folder (this file is tests/e2e/lib.sh).
e2e_repository() { (cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P); }

# start_demo_server DIR [FIRST_PORT]: makes fresh keys and starts the loopback demo server
# in DIR (examples/loopback-demo.sh), remembers its pid for the cleanup and sets
# DEMO_SERVER_PID. The script finds a free port from FIRST_PORT (default 11940) on and
# writes DIR/demo.ovpn for it.
start_demo_server() {
    local dir=$1 port=${2:-11940} pid
    mkdir -p -m 700 "$dir"
    VARNHOLT_DEMO_PORT=$port "$(e2e_repository)/examples/loopback-demo.sh" start "$dir" >"$E2E_TMP/demo-start.log" 2>&1 ||
        { sed 's/^/#   /' "$E2E_TMP/demo-start.log"; fail "the demo server in $dir did not start"; }
    pid=$(tr -dc 0-9 <"$dir/server.pid")
    [ -n "$pid" ] && process_running "$pid" || fail "the demo server in $dir has no running pid"
    track_pid "$pid"
    DEMO_SERVER_PID=$pid
    log "demo server pid $pid in $dir, UDP port $(sed -n 's/^lport //p' "$dir/server.conf")"
}

# count_lines FILE TEXT: how many lines of FILE contain TEXT (0 when FILE is missing).
count_lines() {
    local n
    n=$(grep -c -F -- "$2" "$1" 2>/dev/null) || true
    echo "${n:-0}"
}

# Registers CLIENT (default /usr/sbin/openvpn) as the run command in the private
# XDG_CONFIG_HOME, as a user would in ~/.config/varnholt/classes.conf.
register_run_command() {
    local client=${1:-/usr/sbin/openvpn}
    mkdir -p "$XDG_CONFIG_HOME/varnholt"
    printf 'OpenVPNFile\\shell\\run\\command=%s --config "%%1"\n' "$client" >"$XDG_CONFIG_HOME/varnholt/classes.conf"
}

# Prints the pid of the program's client process started on CONFIG: a child of $APP_PID
# whose command line holds the configuration's path.
client_pid_for() {
    local config=$1 pid
    for pid in $(pgrep -P "$APP_PID" 2>/dev/null); do
        if tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | grep -qxF -- "$config"; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}

# Prints the visible window of the program titled exactly TITLE (dialogs included).
program_window_titled() {
    local w
    for w in $(xdotool search --all --pid "$APP_PID" --onlyvisible --name . 2>/dev/null); do
        w=$(normalise_wid "$w")
        if [ "$(window_title "$w")" = "$1" ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# Minimises the main window with icewm's title-bar button, as a person would, and waits
# until it is hidden; $1 says when, for the failure message.
minimise_with_button() {
    local button
    button=$(frame_button "$MAIN_WID" Minimize) || fail "icewm's Minimize button not found on the main window's frame ($1)"
    click_window 1 "$button" || fail "could not click the Minimize button ($1)"
    wait_for 'window_is_hidden "$MAIN_WID"' "the main window to be hidden after minimising" ||
        fail "minimising did not hide the main window ($1; WM_STATE=$(wm_state "$MAIN_WID"))"
}

# Double-clicks the tray icon and waits until the main window is back, shown normally and
# active; $1 says when, for the failure message.
restore_from_tray() {
    local icon
    icon=$(find_tray_icon) || fail "the tray icon is gone ($1)"
    click_window 1 "$icon" 2 || fail "could not double-click the tray icon ($1)"
    wait_for 'window_is_mapped "$MAIN_WID" && [ "$(wm_state "$MAIN_WID")" = Normal ] && [ "$(active_window)" = "$MAIN_WID" ]' \
        "the main window to come back after a double-click on the icon" ||
        fail "a double-click on the tray icon did not bring the main window back ($1)"
}

# Activates the main window, as a person clicking it before typing, and waits for it.
activate_main_window() {
    xdotool windowactivate "$MAIN_WID" >/dev/null 2>&1
    wait_for '[ "$(active_window)" = "$MAIN_WID" ]' "the main window to be active" ||
        fail "the main window did not become active"
}

# wait_for_dialog TITLE: waits until the program shows a window titled TITLE and it has
# the keyboard focus; sets DIALOG_WID.
wait_for_dialog() {
    DIALOG_WID=
    DIALOG_TITLE=$1
    wait_for 'program_window_titled "$DIALOG_TITLE" >/dev/null' "the \"$1\" window" || fail "no \"$1\" window appeared"
    DIALOG_WID=$(program_window_titled "$1")
    wait_for '[ "$(active_window)" = "$DIALOG_WID" ]' "the \"$1\" window to take the focus" ||
        fail "the \"$1\" window did not take the focus"
}

# dialog_type_path TITLE PATH: in the focused file dialog titled TITLE, replaces the
# file-name field's text by PATH and presses Return; waits until the dialog is gone.
dialog_type_path() {
    local title=$1 path=$2
    xdotool key ctrl+a BackSpace
    xdotool type --delay 15 "$path"
    xdotool key Return
    wait_for '! window_is_mapped "$DIALOG_WID"' "the \"$title\" dialog to close" ||
        fail "the \"$title\" dialog stayed open after typing $path and Return"
}

# open_with_dialog PATH: Ctrl+O in the main window, types PATH into the Open dialog.
open_with_dialog() {
    activate_main_window
    xdotool key ctrl+o
    wait_for_dialog Open
    dialog_type_path Open "$1"
}

# True while a menu of the program is on the screen: a viewable override-redirect window
# of the program that is neither a tooltip nor the tray icon (which Qt also makes
# override-redirect; icewm holds it inside its SystemTray window). Qt marks a menu's window
# as a drop-down menu at first, but a menu shown after Print Preview had been open was marked
# only "normal", so the type is not relied on.
program_menu_is_open() {
    local w
    for w in $(xdotool search --pid "$APP_PID" 2>/dev/null); do
        window_is_mapped "$w" || continue
        xwininfo -all -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP && continue
        is_inside_system_tray "$(normalise_wid "$w")" && continue
        return 0
    done
    return 1
}

# menu_key MENU_LETTER ITEM_KEY: Alt+MENU_LETTER in the main window, waits for the menu,
# presses ITEM_KEY (e.g. "menu_key c c" for Connect > Close).
menu_key() {
    activate_main_window
    xdotool key "alt+$1"
    wait_for 'program_menu_is_open' "a menu to open after Alt+$1" || fail "Alt+$1 did not open its menu"
    xdotool key "$2"
}

# save_log_with_dialog PATH: Ctrl+S in the main window (the active connection's log),
# types PATH into the Save As dialog and waits for the file.
save_log_with_dialog() {
    local target=$1
    activate_main_window
    xdotool key ctrl+s
    wait_for_dialog "Save As"
    dialog_type_path "Save As" "$target"
    wait_for '[ -f "$target" ]' "the saved log $target" || fail "Save As did not write $target"
}

# wait_for_logged_line CONFIG_NAME TEXT DIR [TIMEOUT]: saves the active connection's log
# into DIR (CONFIG_NAME-1.log, -2.log, ...) until a saved copy holds TEXT; sets SAVED_LOG
# and SAVES. Each save goes through the dialog, so the loop needs no pause of its own.
wait_for_logged_line() {
    local name=$1 text=$2 dir=$3 timeout=${4:-60} deadline
    SAVES=0
    deadline=$((SECONDS + timeout))
    while :; do
        SAVES=$((SAVES + 1))
        SAVED_LOG="$dir/$name-$SAVES.log"
        save_log_with_dialog "$SAVED_LOG"
        grep -qF -- "$text" "$SAVED_LOG" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}

# The window manager's frame around the top-level window WID (WID itself if unframed).
toplevel_frame() {
    local w=$1 parent root
    root=$(normalise_wid "$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')")
    while :; do
        parent=$(window_parent "$w")
        [ -n "$parent" ] && [ "$parent" != 0x0 ] && [ "$(normalise_wid "$parent")" != "$root" ] || break
        w=$parent
    done
    echo "$w"
}
