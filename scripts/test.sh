#!/bin/sh
# Installs what is missing, builds Varnholt twice (a normal build, and one with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test on both.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" test

status=0
run_suite() {
    name=$1
    shift
    echo "== $name build"
    BUILD_TYPE=Debug "$top/scripts/build.sh" "$top/build/$name" "$@"
    echo "== $name tests"
    (cd "$top/build/$name" && ctest --output-on-failure --timeout 600) || status=1
}

run_suite normal
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
run_suite sanitize -DVARNHOLT_SANITIZE=ON
exit $status
