#!/bin/sh
# Configures and builds into BUILD_DIR (default: build) with Ninja and ccache.
# Extra arguments go to cmake's configure step.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$top" -B "$build" -G Ninja -DQX_WERROR=$werror "$@"
cmake --build "$build"
