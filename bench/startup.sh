#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the game (to its main window shown and painted once) against a minimal
# Qt Widgets program that shows one empty window, run alternately in the same session.
# Prints the median wall time and peak memory of each and their ratios.
# Usage: bench/startup.sh [build-dir] [runs]   (on $DISPLAY, or under Xvfb if none)
set -euo pipefail
build=${1:-build}
runs=${2:-21}
probe="$build/bench/startup_probe"
minimal="$build/bench/minimal_window"
[ -x "$probe" ] && [ -x "$minimal" ] || { echo "build first: cmake --build $build" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package: time; scripts/deps installs it)" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb' EXIT
    export DISPLAY=$display
    sleep 1
fi

measure() { # prints "milliseconds kilobytes"
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" "$1" >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(tail -n 1 "$work/rss")" | awk '{ printf "%.1f %s\n", $1 / 1000, $2 }'
}

work=$(mktemp -d)
for ((i = 0; i < runs; i++)); do
    measure "$minimal" >>"$work/minimal"
    measure "$probe" >>"$work/game"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
min_t=$(cut -d' ' -f1 "$work/minimal" | median)
min_m=$(cut -d' ' -f2 "$work/minimal" | median)
game_t=$(cut -d' ' -f1 "$work/game" | median)
game_m=$(cut -d' ' -f2 "$work/game" | median)
rm -rf "$work"
echo "runs: $runs each, platform: ${QT_QPA_PLATFORM:-xcb} ${DISPLAY:-}"
echo "minimal window: ${min_t} ms, ${min_m} KiB peak"
echo "kronsel:        ${game_t} ms, ${game_m} KiB peak"
awk -v a="$game_t" -v b="$min_t" -v c="$game_m" -v d="$min_m" \
    'BEGIN { printf "ratio: time %.2fx, memory %.2fx (goal: at most 1.30x each)\n", a / b, c / d }'
