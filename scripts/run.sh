#!/bin/sh
# Installs what is missing, builds Varnholt and starts it on the current display.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" run
"$top/scripts/build.sh" "$top/build/release"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Varnholt is built ($top/build/release/src/varnholt), but there is no display to show it on:"
    echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Start it from a desktop session."
    exit 1
fi
exec "$top/build/release/src/varnholt" "$@"
