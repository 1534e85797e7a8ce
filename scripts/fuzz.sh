#!/bin/sh
# Builds the libFuzzer targets in fuzz/ into build/fuzz and runs each for SECONDS seconds:
#   fuzz.sh SECONDS
# Each target grows its own corpus in build/fuzz/corpus/<target>/, seeded from
# fuzz/corpus/<target>/. Exits non-zero when a target found something; the input that shows
# it is kept in build/fuzz/findings/ and its path is printed.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)

seconds=${1:-}
case $seconds in
    '' | *[!0-9]* | 0) echo "usage: $0 SECONDS (a positive whole number)" >&2; exit 2 ;;
esac

"$top/scripts/install-deps.sh" fuzz

build=$top/build/fuzz
# The compiler is named on the command line too, so that a folder configured before with
# another compiler cannot keep it.
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVARNHOLT_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

# Every sanitizer report ends the run as a finding; leaks count too.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"

mkdir -p "$build/findings" "$build/logs"
status=0
# Each target with the longest input it is given: enough for its format, small enough to keep
# runs fast (fuzz_line_log and fuzz_management expand short runs in their input past the 64 KiB
# line cut; fuzz_helper_arguments and fuzz_route_message go past the longest path and message).
for entry in fuzz_classes_conf:4096 fuzz_run_command:2048 fuzz_line_log:4096 \
    fuzz_shell_switches:1024 fuzz_desktop_exec:1024 fuzz_management:4096 fuzz_signin:2048 \
    fuzz_signin_session:16384 fuzz_client_config:8192 fuzz_dns_environment:2048 \
    fuzz_relay_commands:2048 fuzz_channel_addresses:1024 fuzz_helper_arguments:8192 \
    fuzz_route_message:8192 fuzz_route_record:16384; do
    name=${entry%%:*}
    max_len=${entry#*:}
    corpus=$build/corpus/$name
    log=$build/logs/$name.log
    mkdir -p "$corpus"
    cp "$top/fuzz/corpus/$name/"* "$corpus/"
    if "$build/$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=60 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$name-" "$corpus" \
        </dev/null >"$log" 2>&1; then
        finding=none
    else
        status=1
        artifact=$(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)
        if [ -n "$artifact" ]; then
            finding="$artifact (replay: $build/$name $artifact; log: $log)"
        else
            finding="the run failed without an input to keep; see $log"
        fi
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
    progress=$(grep -E '^#[0-9]+' "$log" | grep 'cov:' | tail -n 1 || true)
    cov=$(echo "$progress" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
    ft=$(echo "$progress" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
    corp=$(echo "$progress" | sed -n 's/.* corp: \([0-9]*\/[0-9]*[a-zA-Z]*\).*/\1/p')
    files=$(find "$corpus" -type f | wc -l)
    echo "$name: ${runs:--} runs (${rate:--}/s), cov ${cov:--}, ft ${ft:--}," \
        "corpus ${corp:--} in use ($files files), peak RSS ${rss:--} MB, finding: $finding"
done
exit $status
