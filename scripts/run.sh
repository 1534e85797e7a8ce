#!/bin/sh
# Installs what is missing, builds Varnholt, registers the openvpn client as the run
# command when none is registered, starts the loopback demo server, and starts Varnholt on
# the current display. The demo server stops when Varnholt ends.
#   run.sh [ARGUMENTS FOR VARNHOLT...]
# The build goes to build/release, or to the folder named by VARNHOLT_BUILD_DIR.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNHOLT_BUILD_DIR:-$top/build/release}
"$top/scripts/install-deps.sh" run
# Only the program: the tests are built by scripts/test.sh.
"$top/scripts/build.sh" "$build" -DBUILD_TESTING=OFF
# The build records where the program went (src/program/CMakeLists.txt).
program=$(cat "$build/program-path")
if [ ! -x "$program" ]; then
    echo "The build did not make the program it records ($program)." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Varnholt is built ($program), but there is no display to show it on:"
    echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Run this again from a desktop session."
    exit 1
fi

"$top/scripts/register-run-command.sh"

demo_dir=${XDG_STATE_HOME:-$HOME/.local/state}/varnholt-demo
demo_started=""
if ! "$top/examples/loopback-demo.sh" status "$demo_dir" >/dev/null 2>&1; then
    "$top/examples/loopback-demo.sh" start "$demo_dir"
    demo_started=yes
fi
cat <<EOF

Varnholt is starting. To see a live connection, choose Connect > Open... (Ctrl+O) and open
    $demo_dir/demo.ovpn
Its window fills with the client's messages; "Initialization Sequence Completed" means it
is connected to the demo server on 127.0.0.1. Close the window to stop the client.
EOF

status=0
"$program" "$@" || status=$?
if [ -n "$demo_started" ]; then
    "$top/examples/loopback-demo.sh" stop "$demo_dir"
fi
exit $status
