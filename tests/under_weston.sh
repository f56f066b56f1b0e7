#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on Wayland, in a private headless weston.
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
weston --backend=headless-backend.so --socket=$socket --idle-time=0 \
    --width=1024 --height=768 --no-config >"$work/weston.log" 2>&1 &
started $!
for _ in $(seq 100); do
    [ -S "$work/$socket" ] && break
    kill -0 "${servers[0]}" 2>/dev/null || break
    sleep 0.05
done
[ -S "$work/$socket" ] || skip "weston did not start: $(tail -n 3 "$work/weston.log")"

# A headless weston has no seat; Qt's Wayland input method then crashes on a key release.
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_IM_MODULE=none run_test "$@"
