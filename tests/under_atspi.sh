#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a program as a screen reader's world: a private X server, a private session bus
# and on it a private accessibility bus (at-spi2-core), with a home of its own.
# Everything it started is ended when it ends, also when it is killed.
# Usage: tests/under_atspi.sh program [arguments]
# Exits 77 (skipped) with a message where the X server or either bus cannot start.
set -uo pipefail
skip() { echo "SKIPPED: $*" >&2; exit 77; }
. "$(dirname "$0")/private_servers.sh"

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher is missing (at-spi2-core; scripts/deps installs it)"
for tool in Xvfb xdotool dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps installs it)"
done

work=$(mktemp -d)
pids=() # the servers after the X server, in the order they were started
xvfb_pid=
program=
cleanup() {
    # The program first, then the servers from the last started on; the X server last.
    [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP # a time limit's kill still ends the servers
mkdir -m 700 "$work/runtime"
export HOME=$work XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache

start_private_x 1280x1024

# The session bus of this run only: nothing of the desktop's, and no other run's.
dbus-daemon --session --nofork --nopidfile --print-address=4 4>"$work/session" >"$work/session.log" 2>&1 &
pids+=($!)
wait_for_address "$work/session" "$work/session.log" "the session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session")

"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
has_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 200); do
    has_bus && break
    sleep 0.05
done
has_bus || skip "the accessibility bus did not start: $(tail -n 3 "$work/bus.log")"

# In the background, so that a time limit's kill is handled at once, not after it.
"$@" &
program=$!
wait "$program"
status=$?
program=
exit $status
