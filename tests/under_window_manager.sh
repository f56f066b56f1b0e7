#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on a private X server managed by a window manager that frames
# windows as desktops do: openbox, xfwm4, metacity, fluxbox, or another one by its command.
# Usage: tests/under_window_manager.sh WM WIDTHxHEIGHT program [arguments]
# Exits 77 (skipped) with a message where the X server or the window manager cannot start.
# Everything it starts runs on a private D-Bus session and ends with it, each server within a
# few seconds, killed where it does not end by itself.
set -uo pipefail
wm=$1
screen=$2
shift 2
. "$(dirname "$0")/private_servers.sh"

# A private session bus: window managers and Qt's accessibility ask for one, and without it
# each would start a bus of its own that outlives the run.
if [ -z "${KRONSEL_UNDER_WM_BUS:-}" ] && command -v dbus-run-session >/dev/null 2>&1; then
    KRONSEL_UNDER_WM_BUS=1 exec dbus-run-session -- bash "$0" "$wm" "$screen" "$@"
fi

for tool in Xvfb "$wm" xprop xwininfo xdotool; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps installs it)"
done

begin_run

start_private_x "$screen"

case $wm in
    openbox) command=(openbox --sm-disable) ;;
    xfwm4) command=(xfwm4 --compositor=off) ;;
    metacity) command=(metacity --no-composite) ;;
    mutter) command=(mutter --x11 --sm-disable) ;;
    kwin_x11) command=(kwin_x11 --replace) ;;
    *) command=("$wm") ;;
esac
if [ "$wm" = fluxbox ]; then
    # No wallpaper: its helper pops up a message window, which takes the keyboard, where no
    # image viewer is installed.
    mkdir -p "$work/.fluxbox"
    echo "session.styleOverlay: $work/.fluxbox/overlay" >"$work/.fluxbox/init"
    echo "background: none" >"$work/.fluxbox/overlay"
fi
# Its settings, if it writes any, go into the private folder.
HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache "${command[@]}" >"$work/wm.log" 2>&1 &
manager=$!
started "$manager"
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 200); do
    managed && break
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.05
done
managed || skip "$wm did not start: $(tail -n 3 "$work/wm.log")"
# Some go on setting themselves up after they have said they manage the screen (fluxbox
# hands the keyboard to a window of its own a moment later): on once the input focus has
# stayed put for half a second, or after 5 s.
last=
steady=0
for _ in $(seq 50); do
    focus=$(xdotool getwindowfocus 2>/dev/null)
    if [ "$focus" = "$last" ]; then
        steady=$((steady + 1))
        [ "$steady" -ge 5 ] && break
    else
        last=$focus
        steady=0
    fi
    sleep 0.1
done

QT_QPA_PLATFORM=xcb run_test "$@"
