#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on Wayland, in a private headless weston.
# Usage: tests/under_weston.sh program [arguments]
# Exits 77 (skipped) with a message where weston or Qt's Wayland platform is missing or
# weston cannot start.
set -uo pipefail
skip() { echo "SKIPPED: $*" >&2; exit 77; }
command -v weston >/dev/null 2>&1 || skip "weston is not installed (scripts/deps installs it)"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
ls "$plugins"/platforms/libqwayland-generic.so >/dev/null 2>&1 \
    || skip "Qt's Wayland platform is not installed (qt6-wayland; scripts/deps installs it)"

runtime=$(mktemp -d)
chmod 700 "$runtime"
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
socket=kronsel-test
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=$socket --idle-time=0 \
    --width=1024 --height=768 --no-config >"$runtime/weston.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
[ -S "$runtime/$socket" ] || skip "weston did not start: $(tail -n 3 "$runtime/weston.log")"

# A headless weston has no seat; Qt's Wayland input method then crashes on a key release.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_IM_MODULE=none "$@"
