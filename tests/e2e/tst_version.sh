#!/bin/sh
# `varnholt --version` prints "Varnholt VERSION" alone on standard output, and `--help` and
# `-h` print the switches, every one that the manual page lists; each ends with status 0
# and writes nothing to standard error, without a display: with neither DISPLAY nor
# WAYLAND_DISPLAY, and the X11 platform asked for, the program would fail if it started its
# user interface.
#   tst_version.sh PROGRAM VERSION MANUAL_PAGE
set -u
program=$1
version=$2
manual=$3
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# The switches of the manual page's OPTIONS section: the words that begin with "-" or "/"
# on the tag line after each ".TP".
switches=$(awk '/^\.SH/ { options = ($0 == ".SH OPTIONS"); next }
    options && $0 == ".TP" { tag = 1; next }
    tag { tag = 0; $1 = ""; gsub(/\\-/, "-"); print }' "$manual" |
    grep -oE '(^|[ "])(--|-|/)[A-Za-z]+' | tr -d ' "')
case $switches in
    *--version*/p*) ;;
    *) echo "FAIL: the switches of $manual were not found (found: $switches)"; exit 1 ;;
esac

fail=0
# run ARGUMENT: runs the program without a display; fails unless it ends with status 0 and
# an empty standard error.
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$1" >"$out" 2>"$err" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL: $1: exit status $status, not 0"
        fail=1
    fi
    if [ -s "$err" ]; then
        echo "FAIL: $1: something was written to standard error:"
        cat "$err"
        fail=1
    fi
}

run --version
if [ "$(cat "$out")" != "Varnholt $version" ] || [ "$(wc -l <"$out")" -ne 1 ]; then
    echo "FAIL: --version: standard output is not the line 'Varnholt $version':"
    cat "$out"
    fail=1
fi

for help in --help -h; do
    run "$help"
    missing=""
    for switch in $switches; do
        # As a word of its own: "/p" in "/p FILE", not in "/pt".
        grep -qE -- "(^|[ ,])$switch([ ,]|\$)" "$out" || missing="$missing $switch"
    done
    if [ -n "$missing" ]; then
        echo "FAIL: $help does not name the manual page's switches$missing; it printed:"
        cat "$out"
        fail=1
    fi
done

[ "$fail" -eq 0 ] && echo "PASS: --version, --help and -h answered without a display ($(printf '%s' "$switches" | tr '\n' ' '))"
exit "$fail"
