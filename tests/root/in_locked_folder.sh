#!/bin/bash
# in_locked_folder.sh TEST [ARGS...]: runs TEST, a script of tests/, as from a checkout that
# other users cannot read (a clone in root's home, mode 0700): in a mount namespace of its
# own, the tests folder is bound into a folder of mode 0700, and TEST runs from there. What
# a test hands to a user of its own must then be copied out of the checkout first.
# Run by anyone but root it runs TEST as it is, which then says why it skips.
set -u
tests=$(cd "$(dirname "$0")/.." && pwd)
test_path=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
case $test_path in
    "$tests"/*) ;;
    *) echo "in_locked_folder.sh: $test_path is not under $tests" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || exec "$test_path" "$@"
unshare --mount --propagation private true 2>/dev/null || exec "$test_path" "$@"
locked=$(mktemp -d "${TMPDIR:-/tmp}/varnholt-locked.XXXXXX") || exit 2
chmod 700 "$locked" && mkdir "$locked/tests" || exit 2
status=0
unshare --mount --propagation private /bin/sh -c 'mount --bind "$1" "$2/tests" && shift 2 && exec "$@"' sh \
    "$tests" "$locked" "$locked/tests/${test_path#"$tests"/}" "$@" || status=$?
rmdir "$locked/tests" "$locked"
exit "$status"
