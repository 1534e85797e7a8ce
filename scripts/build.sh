#!/bin/sh
# Builds Varnholt into the given folder: build.sh BUILD_DIR [extra cmake arguments...]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
shift
cmake -S "$top" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
