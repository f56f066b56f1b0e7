# SPDX-License-Identifier: MIT
# Sourced by the test harnesses that start servers of their own. Wants `skip` (exits 77
# with its message) and `work` (this run's folder) from the harness.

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

# start_private_x WIDTHxHEIGHT: an X server of this run only; sets xvfb_pid (before it waits,
# so that the harness ends a server that never came up) and DISPLAY.
# -displayfd picks a free display, so parallel runs never clash.
start_private_x() {
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for_address "$work/display" "$work/xvfb.log" "the X server"
    export DISPLAY=":$(head -n 1 "$work/display")"
}
