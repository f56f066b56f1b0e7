#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on a private X server managed by a window manager that frames
# windows as desktops do: openbox, xfwm4, metacity or fluxbox.
# Usage: tests/under_window_manager.sh WM WIDTHxHEIGHT program [arguments]
# Exits 77 (skipped) with a message where the X server or the window manager cannot start.
set -uo pipefail
wm=$1
screen=$2
shift 2
skip() { echo "SKIPPED: $*" >&2; exit 77; }
for tool in Xvfb "$wm" xprop xwininfo xdotool; do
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

case $wm in
    openbox) command=(openbox --sm-disable) ;;
    xfwm4) command=(xfwm4 --compositor=off) ;;
    metacity) command=(metacity --no-composite) ;;
    *) command=("$wm") ;;
esac
# Its settings, if it writes any, go into the private folder.
HOME=$work "${command[@]}" >"$work/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || skip "$wm did not start: $(tail -n 3 "$work/wm.log")"

QT_QPA_PLATFORM=xcb "$@"
