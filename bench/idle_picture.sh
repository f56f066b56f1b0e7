#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Idle CPU of the open picture window: bench/idle_picture (built with the benchmarks)
# for 10 s headless, then for 10 s under a private Xvfb display.
# Usage: bench/idle_picture.sh [build-dir]   (build/ by default)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tests/private_servers.sh"
build=${1:-$here/build}
probe="$build/bench/idle_picture"
[ -x "$probe" ] || fail "build $probe first (cmake --build $build --target idle_picture)"

QT_QPA_PLATFORM=offscreen "$probe" 10

begin_run
start_private_x 1280x1024
QT_QPA_PLATFORM=xcb "$probe" 10
