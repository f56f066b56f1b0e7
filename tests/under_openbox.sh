#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on a private X server managed by openbox, a window manager that
# frames windows as desktops do.
# Usage: tests/under_openbox.sh WIDTHxHEIGHT program [arguments]
# Exits 77 (skipped) with a message where the X server or openbox cannot start.
set -uo pipefail
screen=$1
shift
skip() { echo "SKIPPED: $*" >&2; exit 77; }
for tool in Xvfb openbox xprop xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps installs it)"
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display, so parallel runs never clash.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || skip "the X server did not start: $(tail -n 3 "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || skip "openbox did not start: $(tail -n 3 "$work/openbox.log")"

QT_QPA_PLATFORM=xcb "$@"
