# SPDX-License-Identifier: MIT
# Sourced by every script that runs something in surroundings of its own: the test
# harnesses, the benchmarks' scripts and scripts/windows, so that all of them start X
# servers, trap, skip, fail and end a run the same way.
#
# A harness checks its tools (`skip` exits 77, CTest's SKIP_RETURN_CODE, with its reason;
# `fail` exits 1 with its reason), calls begin_run, starts each server in the background and
# names it with `started $!` (an X server: start_private_x), names anything else its end
# needs with `at_end`, and runs its test with run_test. Whatever ends the run (the test, a
# skip, a failure, a time limit's signal), the test program with every process it started,
# then what at_end named, then the servers, the last started first, are asked to end and
# killed where they have not within a few seconds, and the run's folder goes.

skip() { echo "SKIPPED: $*" >&2; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# stop PID [group]: TERM, then KILL where it has not ended within 3 s (fluxbox can hang at
# exit when its X server goes at the same time); with `group`, its whole process group.
stop() {
    local pid=$1 target=$1
    [ -n "$pid" ] || return 0
    [ "${2:-}" = group ] && target=-$pid
    kill -TERM -- "$target" 2>/dev/null || return 0
    for _ in $(seq 30); do
        kill -0 -- "$target" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
        sleep 0.1
    done
    kill -KILL -- "$target" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

end_run() {
    local i
    stop "$program" group
    for ((i = ${#ends[@]} - 1; i >= 0; i--)); do
        eval "${ends[i]}" || true
    done
    # Each before the one it needs: a window manager never loses its X server while it ends.
    for ((i = ${#servers[@]} - 1; i >= 0; i--)); do
        stop "${servers[i]}"
    done
    # Nothing is removed while anything is still mounted below the folder.
    if findmnt -rn -o TARGET 2>/dev/null | grep -q -F "$work/"; then
        echo "${0##*/}: $work is left behind: something is still mounted there" >&2
    else
        chmod -R u+w -- "$work" 2>/dev/null || true
        rm -rf --one-file-system -- "$work" || true
    fi
    return 0
}

# begin_run [TEMPLATE]: this run's folder, `work` (private: only this user reads it; made
# by mktemp -d, from TEMPLATE where given), and its end.
begin_run() {
    work=$(mktemp -d ${1:+"$1"})
    servers=()
    ends=()
    program=
    trap end_run EXIT
    trap 'exit 143' TERM INT HUP
}

started() { servers+=("$1"); }

# at_end COMMAND: run at the run's end (in this shell, last named first), before the servers
# are stopped.
at_end() { ends+=("$1"); }

# run_test program [arguments]: in the background, so that a time limit's signal is handled
# at once, not after the test, and in a process group of its own, so that whatever it
# started ends with it; returns the test's exit status.
run_test() {
    set -m
    "$@" &
    program=$!
    set +m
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
    command -v Xvfb >/dev/null 2>&1 || skip "Xvfb is not installed (scripts/deps installs it)"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    started $!
    wait_for_address "$work/display" "$work/xvfb.log" "the X server"
    export DISPLAY=":$(head -n 1 "$work/display")"
}
