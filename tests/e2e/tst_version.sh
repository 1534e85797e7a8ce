#!/bin/sh
# `varnholt --version` prints "Varnholt VERSION" alone on standard output and ends with
# status 0, without a display: with neither DISPLAY nor WAYLAND_DISPLAY, and the X11 platform
# asked for, the program would fail if it started its user interface.
#   tst_version.sh PROGRAM VERSION
set -u
program=$1
version=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --version >"$out" 2>"$err" || status=$?
fail=0
if [ "$status" -ne 0 ]; then
    echo "FAIL: exit status $status, not 0"
    fail=1
fi
if [ "$(cat "$out")" != "Varnholt $version" ] || [ "$(wc -l <"$out")" -ne 1 ]; then
    echo "FAIL: standard output is not the line 'Varnholt $version':"
    cat "$out"
    fail=1
fi
if [ -s "$err" ]; then
    echo "FAIL: something was written to standard error:"
    cat "$err"
    fail=1
fi
[ "$fail" -eq 0 ] && echo "PASS: $program --version printed 'Varnholt $version' without a display"
exit "$fail"
