#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a program as a screen reader's world: a private X server, a private session bus
# and on it a private accessibility bus (at-spi2-core), with a home of its own.
# Everything it started is ended when it ends, also when it is killed.
# Usage: tests/under_atspi.sh program [arguments]
# Exits 77 (skipped) with a message where the X server or either bus cannot start.
set -uo pipefail
. "$(dirname "$0")/private_servers.sh"

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher is missing (at-spi2-core; scripts/deps installs it)"
for tool in Xvfb xdotool dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps installs it)"
done

begin_run
mkdir -m 700 "$work/runtime"
export HOME=$work XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache

start_private_x 1280x1024

# The session bus of this run only: nothing of the desktop's, and no other run's.
dbus-daemon --session --nofork --nopidfile --print-address=4 4>"$work/session" >"$work/session.log" 2>&1 &
started $!
wait_for_address "$work/session" "$work/session.log" "the session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session")

"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
started $!
has_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 200); do
    has_bus && break
    sleep 0.05
done
has_bus || skip "the accessibility bus did not start: $(tail -n 3 "$work/bus.log")"

run_test "$@"
