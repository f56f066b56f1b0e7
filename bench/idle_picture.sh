#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Idle CPU of the open picture window: bench/idle_picture (built with the benchmarks)
# for 10 s headless, then for 10 s under a private Xvfb display.
# Usage: bench/idle_picture.sh [build-dir]   (build/ by default)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
probe="$build/bench/idle_picture"
[ -x "$probe" ] || { echo "build $probe first (cmake --build $build --target idle_picture)" >&2; exit 1; }

QT_QPA_PLATFORM=offscreen "$probe" 10

display=:57
while [ -e "/tmp/.X11-unix/X${display#:}" ] || [ -e "/tmp/.X${display#:}-lock" ]; do
    display=":$(( ${display#:} + 1 ))"
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.1
done
DISPLAY=$display QT_QPA_PLATFORM=xcb "$probe" 10
