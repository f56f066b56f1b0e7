#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the game against a minimal Qt Widgets window, both measured to their first
# paint: from the launch to the moment the window's first frame has been painted and
# handed to the X server, and the peak memory (VmHWM) at that moment, both taken inside
# the process. The minimal window has the main window's size and draws the texts the main
# window shows at start in one classic font (Liberation Sans, 12 px), so the two draw the
# same amount of text; what is left is the game's own cost: its fonts, controls, icons,
# its other windows.
#
# The two run in pairs, in shuffled order within each pair, on a private Xvfb (or with
# QT_QPA_PLATFORM=offscreen). Reported: the median of the paired ratios game/minimal with
# their quartiles and range, the medians of each, and the goal.
# Usage: bench/startup.sh [build-dir] [pairs]   (build/ and 41 by default)
set -euo pipefail
. "$(dirname "$0")/../tests/private_servers.sh"
build=${1:-build}
pairs=${2:-41}
probe="$build/bench/startup_probe"
minimal="$build/bench/minimal_window"
[ -x "$probe" ] && [ -x "$minimal" ] || fail "build first: cmake --build $build"
probe=$(realpath "$probe")
minimal=$(realpath "$minimal")

begin_run
if [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    start_private_x 1280x800
    export QT_QPA_PLATFORM=xcb
fi
cd "$work" # the game writes nothing at start, but never into the caller's folder

# Prints "<microseconds from launch to first paint> <peak KiB>".
measure() {
    local start report
    start=${EPOCHREALTIME/[.,]/}
    report=$("$1" 2>>"$work/stderr") || { cat "$work/stderr" >&2; fail "$1 failed"; }
    set -- $report
    echo "$(($1 - start)) $2"
}

measure "$minimal" >/dev/null # warm the caches once for each
measure "$probe" >/dev/null
for ((i = 0; i < pairs; i++)); do
    if ((RANDOM % 2)); then
        m=$(measure "$minimal")
        g=$(measure "$probe")
    else
        g=$(measure "$probe")
        m=$(measure "$minimal")
    fi
    echo "$m $g" >>"$work/pairs"
done

# Quartiles and median by the nearest rank.
summary() {
    sort -g | awk '{ v[NR] = $1 }
        END {
            q = int((NR + 3) / 4); m = int((NR + 1) / 2); u = NR + 1 - q
            printf "%.3f (quartiles %.3f-%.3f, range %.3f-%.3f)", v[m], v[q], v[u], v[1], v[NR]
        }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "$pairs pairs in shuffled order, platform ${QT_QPA_PLATFORM} ${DISPLAY:-}"
echo "compared: the game's main window against a window of its size drawing its start-up"
echo "texts in Liberation Sans, each to its first paint (the frame handed to the X server)"
printf 'minimal window: %6.1f ms, %6d KiB peak (medians)\n' \
    "$(cut -d' ' -f1 "$work/pairs" | median | awk '{ print $1 / 1000 }')" \
    "$(cut -d' ' -f2 "$work/pairs" | median)"
printf 'kronsel:        %6.1f ms, %6d KiB peak (medians)\n' \
    "$(cut -d' ' -f3 "$work/pairs" | median | awk '{ print $1 / 1000 }')" \
    "$(cut -d' ' -f4 "$work/pairs" | median)"
echo "time ratio:   $(awk '{ print $3 / $1 }' "$work/pairs" | summary)"
echo "memory ratio: $(awk '{ print $4 / $2 }' "$work/pairs" | summary)"
echo "goal: at most 1.15 each (the median of the paired ratios)"
