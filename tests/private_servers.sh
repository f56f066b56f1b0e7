# SPDX-License-Identifier: MIT
# Sourced by the test harnesses that start servers of their own, so that all of them start,
# trap and end a run the same way. A harness checks its tools (`skip` exits 77 with its
# message), calls begin_run, starts each server in the background and names it with
# `started $!`, and ends with run_test. Whatever ends the run (the test, a skip, a time
# limit's signal), the test program and then the servers, the last started first, are asked
# to end and killed where they have not within a few seconds, and the run's folder goes.

skip() { echo "SKIPPED: $*" >&2; exit 77; }

# stop PID: TERM, then KILL where it has not ended within 3 s (fluxbox can hang at exit
# when its X server goes at the same time).
stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

end_run() {
    stop "$program"
    # Each before the one it needs: a window manager never loses its X server while it ends.
    for ((i = ${#servers[@]} - 1; i >= 0; i--)); do
        stop "${servers[i]}"
    done
    rm -rf "$work"
}

# begin_run: this run's folder, `work` (private: only this user reads it), and its end.
begin_run() {
    work=$(mktemp -d)
    servers=()
    program=
    trap end_run EXIT
    trap 'exit 143' TERM INT HUP
}

started() { servers+=("$1"); }

# run_test program [arguments]: in the background, so that a time limit's signal is handled
# at once, not after the test; returns the test's exit status.
run_test() {
    "$@" &
    program=$!
    wait "$program"
    local status=$?
    program=
    return "$status"
}

# wait_for_address FILE LOG WHAT: a server writes where it can be reached into FILE once it
# is up; waits up to 5 s for it and skips the test with the end of LOG otherwise.
wait_for_address() {
    local file=$1 log=$2 what=$3
    for _ in $(seq 100); do
        [ -s "$file" ] && return 0
        sleep 0.05
    done
    skip "$what did not start: $(tail -n 3 "$log")"
}

# start_private_x WIDTHxHEIGHT: an X server of this run only, named as started before it
# is waited for, so that one that never comes up is ended too; sets DISPLAY.
# -displayfd picks a free display, so parallel runs never clash.
start_private_x() {
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    started $!
    wait_for_address "$work/display" "$work/xvfb.log" "the X server"
    export DISPLAY=":$(head -n 1 "$work/display")"
}
