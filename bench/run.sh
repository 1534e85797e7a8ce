#!/usr/bin/env bash
# Builds Varnholt's benchmarks in release mode and runs them; prints a table of the medians
# (with min and max over the repetitions) and writes them to a JSON file.
#
#   bench/run.sh [--quick] [--reps N] [--only NAME[,NAME...]] [--no-build] [--offscreen]
#                [--json FILE]
#
#   --quick      each benchmark once, with smaller sizes (the short pass run in CI)
#   --reps N     repetitions of each benchmark (default 5; 1 with --quick)
#   --only       run only these benchmarks: stall latency ingest paint memory idle startup
#                exit open real-stop connect helper-connect connected-idle state-paint
#                signin-prompt wake config-check dns-apply dns-kept pane pane-flood
#                list-import list-search list-startup startup-language
#   --no-build   use what is in build/bench already
#   --offscreen  paint on Qt's offscreen platform instead of an Xvfb display of our own
#   --json FILE  where the figures go (default build/bench/results.json)
#
# The benchmarks measure and report; none fails on a timing. The exit status is 0 when every
# benchmark ran (or was skipped because something it needs is not installed), 1 when one
# broke (crashed, timed out or produced no figure), 2 when the build failed.

set -u -o pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build="$root/build/bench"
quick=0
reps=
only=
do_build=1
platform=xvfb
json=

while [ $# -gt 0 ]; do
    case $1 in
        --quick) quick=1 ;;
        --reps) reps=$2; shift ;;
        --only) only=$2; shift ;;
        --no-build) do_build=0 ;;
        --offscreen) platform=offscreen ;;
        --json) json=$2; shift ;;
        -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
        *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
[ -n "$reps" ] || reps=$([ $quick = 1 ] && echo 1 || echo 5)
[ -n "$json" ] || json="$build/results.json"

all=(stall latency ingest paint memory idle startup exit open real-stop connect helper-connect connected-idle state-paint
    signin-prompt wake config-check dns-apply dns-kept pane pane-flood list-import list-search list-startup
    startup-language)
declare -A full_args=(
    [stall]="--bytes 200000000"        [latency]="--lines 5000"
    [ingest]="--bytes 200000000"       [paint]="--lines 1000005 --paints 400"
    [memory]="--bytes 1000000000"      [idle]="--seconds 10"
    [startup]="--pairs 3"              [exit]="--clients 10"
    [open]="--opens 20"                [real-stop]=""
    [connect]="--pairs 10"             [connected-idle]="--connections 10 --seconds 10"
    [helper-connect]="--pairs 10"
    [state-paint]="--changes 2000 --rate 100"
    [signin-prompt]="--prompts 200"
    [wake]="--pairs 3"
    [config-check]="--runs 2000"
    [dns-apply]="--runs 2000 --seconds 60"
    [dns-kept]="--runs 2000 --seconds 60"
    [pane]="--lines 1000000 --repeats 200"
    [pane-flood]="--bytes 200000000"
    [list-import]="--configurations 500 --runs 5"
    [list-search]="--entries 2000 --rounds 20"
    [list-startup]="--entries 2000 --pairs 5"
    [startup-language]="--pairs 5"
)
declare -A quick_args=(
    [stall]="--bytes 20000000"         [latency]="--lines 1000"
    [ingest]="--bytes 20000000"        [paint]="--lines 100005 --paints 50"
    [memory]="--bytes 100000000"       [idle]="--seconds 2"
    [startup]="--pairs 1"              [exit]="--clients 10"
    [open]="--opens 5"                 [real-stop]=""
    [connect]="--pairs 1"              [connected-idle]="--connections 3 --seconds 2"
    [helper-connect]="--pairs 1"
    [state-paint]="--changes 300 --rate 100"
    [signin-prompt]="--prompts 30"
    [wake]="--pairs 1"
    [config-check]="--runs 300"
    [dns-apply]="--runs 300 --seconds 15"
    [dns-kept]="--runs 300 --seconds 15"
    [pane]="--lines 100000 --repeats 30"
    [pane-flood]="--bytes 20000000"
    [list-import]="--configurations 500 --runs 1"
    [list-search]="--entries 2000 --rounds 3"
    [list-startup]="--entries 2000 --pairs 1"
    [startup-language]="--pairs 1"
)
if [ -n "$only" ]; then
    IFS=', ' read -r -a benches <<<"$only"
    for b in "${benches[@]}"; do
        [ -n "${full_args[$b]+set}" ] || { echo "run.sh: no benchmark called $b" >&2; exit 2; }
    done
else
    benches=("${all[@]}")
fi

# --- build ---------------------------------------------------------------------------------

if [ $do_build = 1 ]; then
    echo "# building in $build"
    mkdir -p "$build"
    if ! cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BENCH=ON \
            -DBUILD_TESTING=OFF >"$build.configure.log" 2>&1 \
        || ! cmake --build "$build" -j "${BENCH_JOBS:-2}" --target varnholt_bench >"$build.build.log" 2>&1; then
        tail -40 "$build.configure.log" "$build.build.log" 2>/dev/null >&2
        echo "run.sh: the build failed" >&2
        exit 2
    fi
fi
bin=$(find "$build" -maxdepth 2 -type f -name varnholt_bench -perm -u+x | head -1)
[ -n "$bin" ] || { echo "run.sh: no varnholt_bench in $build" >&2; exit 2; }

# --- a display of our own ------------------------------------------------------------------

work=$(mktemp -d "${TMPDIR:-/tmp}/varnholt-bench.XXXXXX")
xvfb_pid=
# The benchmarks make their folders in $work (TMPDIR below). One that broke or was killed may
# have left a loopback demo server running in one of them; the script stops it by its pid file.
stop_demo_servers() {
    local pid_file
    while IFS= read -r pid_file; do
        "$root/examples/loopback-demo.sh" stop "$(dirname "$pid_file")" >/dev/null 2>&1
    done < <(find "$work" -name server.pid 2>/dev/null)
}
cleanup() {
    stop_demo_servers
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

unset DBUS_SESSION_BUS_ADDRESS
if [ $platform = xvfb ] && ! command -v Xvfb >/dev/null; then
    echo "# Xvfb is not installed; painting on the offscreen platform" >&2
    platform=offscreen
fi
if [ $platform = xvfb ]; then
    # Xvfb picks a free display itself and writes its number once it accepts clients.
    # -noreset: without it, Xvfb resets whenever its last client leaves, which every
    # benchmark's program does, and a program that connects during the reset waits unanswered.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    deadline=$((SECONDS + 20))
    while [ ! -s "$work/display" ]; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
            cat "$work/xvfb.log" >&2
            echo "run.sh: Xvfb did not start" >&2
            exit 1
        fi
        sleep 0.05  # polling interval
    done
    export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
    export QT_QPA_PLATFORM=xcb
    platform_note="xcb on Xvfb $DISPLAY (1920x1080x24)"
else
    export QT_QPA_PLATFORM=offscreen
    platform_note="Qt offscreen platform"
fi
echo "# painting on: $platform_note"

# --- run -----------------------------------------------------------------------------------

raw="$work/figures.tsv"
status="$work/status.tsv"
logs="$build/logs"
mkdir -p "$logs"
: >"$raw"
: >"$status"
for b in "${benches[@]}"; do
    if [ $quick = 1 ]; then args=${quick_args[$b]}; else args=${full_args[$b]}; fi
    for ((rep = 1; rep <= reps; rep++)); do
        log="$logs/$b-$rep.log"
        printf '# %-14s run %d/%d ... ' "$b" "$rep" "$reps"
        start=$SECONDS
        # The DNS benchmarks drive the root helper's applier from a script of their own.
        case $b in
            dns-*) command=(python3 "$here/dns.py" "$b" --driver "$(dirname "$bin")/bench-clients/dns_driver") ;;
            # The root helper keeps its records and slots under /run/varnholt: as root, the
            # run gets a /run of its own, so that the machine's stays as it was.
            helper-connect)
                command=("$bin" "$b")
                if [ "$(id -u)" = 0 ] && unshare --mount --propagation private true 2>/dev/null; then
                    command=(unshare --mount --propagation private /bin/sh -c \
                        'mount -t tmpfs -o mode=0755 tmpfs /run && exec "$@"' sh "${command[@]}")
                fi ;;
            *) command=("$bin" "$b") ;;
        esac
        # shellcheck disable=SC2086
        TMPDIR="$work" timeout --kill-after=10 1200 "${command[@]}" $args >"$work/out" 2>"$log"
        rc=$?
        stop_demo_servers
        grep '^FIGURE ' "$work/out" | awk -v b="$b" -v r="$rep" '{print b "\t" r "\t" $2 "\t" $3}' >>"$raw"
        figures=$(grep -c '^FIGURE ' "$work/out")
        if [ $rc = 77 ]; then
            echo "skipped ($(tail -1 "$log"))"
            printf '%s\t%s\tskipped\n' "$b" "$rep" >>"$status"
            break
        elif [ $rc != 0 ] || [ "$figures" = 0 ]; then
            echo "BROKE (status $rc, $figures figures; see $log)"
            tail -5 "$log" | sed 's/^/#   /'
            printf '%s\t%s\tbroken\n' "$b" "$rep" >>"$status"
        else
            echo "ok ($((SECONDS - start)) s)"
            printf '%s\t%s\tok\n' "$b" "$rep" >>"$status"
        fi
    done
done

python3 "$here/report.py" --raw "$raw" --status "$status" --json "$json" \
    --platform "$platform_note" --reps "$reps" --quick "$quick"
