#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on Wayland, in a private weston. Where Xvfb and xdotool are there,
# weston runs in a private X server, whose keyboard is its seat: the test presses weston's
# own keys through it, on the display named by KRONSEL_COMPOSITOR_DISPLAY. Elsewhere weston
# runs headless, without a keyboard.
# Usage: tests/under_weston.sh program [arguments]
# Exits 77 (skipped) with a message where weston or Qt's Wayland platform is missing or
# weston cannot start. Weston ends with the run, killed where it does not end by itself.
set -uo pipefail
. "$(dirname "$0")/private_servers.sh"
command -v weston >/dev/null 2>&1 || skip "weston is not installed (scripts/deps installs it)"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
ls "$plugins"/platforms/libqwayland-generic.so >/dev/null 2>&1 \
    || skip "Qt's Wayland platform is not installed (qt6-wayland; scripts/deps installs it)"

begin_run
export XDG_RUNTIME_DIR=$work # weston wants it private to this user, as mktemp makes it
socket=kronsel-test
backend=headless-backend.so
compositor_display=
if command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
    start_private_x 1280x1024
    backend=x11-backend.so
    compositor_display=$DISPLAY
fi
weston --backend=$backend --use-pixman --socket=$socket --idle-time=0 \
    --width=1024 --height=768 --no-config >"$work/weston.log" 2>&1 &
started $!
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$work/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
done
[ -S "$work/$socket" ] || skip "weston did not start: $(tail -n 3 "$work/weston.log")"

# The game is a Wayland client only. A headless weston has no seat; Qt's Wayland input
# method then crashes on a key release.
DISPLAY= KRONSEL_COMPOSITOR_DISPLAY=$compositor_display WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland \
    QT_IM_MODULE=none run_test "$@"
