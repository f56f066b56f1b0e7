#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program built for Windows under wine64, as CTest's emulator:
#   under_wine.sh program.exe [arguments]
# Wine hands no QT_ variable to a Windows program, so they are set inside it by cmd, and
# Qt Test's output does not reach a pipe, so it goes to a file that is printed after.
# WINEPREFIX, WINEPATH (where the DLLs are) and DISPLAY come from scripts/windows; with
# KRONSEL_WINE_USER set (a uid:gid), the program runs as that user.
set -uo pipefail
exe=$1
shift
. "$(dirname "$0")/private_servers.sh"
begin_run "${TMPDIR:-/tmp}/kronsel-wine-test.XXXXXX"
out=$work
as_user=()
if [ -n "${KRONSEL_WINE_USER:-}" ]; then
    chown "${KRONSEL_WINE_USER}" "$out"
    as_user=(setpriv --reuid="${KRONSEL_WINE_USER%:*}" --regid="${KRONSEL_WINE_USER#*:}" --clear-groups)
fi
# Wine's drive Z: is the root of the file system.
winpath() {
    local path
    path=$(realpath -m "$1")
    printf 'Z:%s' "${path//\//\\}"
}

# A batch file: the quotes of a command line given to cmd itself would arrive escaped.
{
    echo '@echo off'
    env | grep '^QT_' | sed 's/^/set /' || true
    line="\"$(winpath "$exe")\""
    for arg in "$@"; do
        line+=" \"$arg\""
    done
    echo "$line -o \"$(winpath "$out")\\result.txt,txt\""
    echo 'exit /b %ERRORLEVEL%'
} | sed 's/$/\r/' > "$out/run.bat"
run_test "${as_user[@]}" wine cmd /c "$(winpath "$out")\\run.bat" < /dev/null > "$out/console.txt" 2>&1
status=$?
# Wine's own complaints about the console are no test output; anything else is shown.
grep -v -e '^[0-9a-f]*:err:' -e '^[0-9a-f]*:fixme:' "$out/console.txt" || true
if [ -f "$out/result.txt" ]; then
    tr -d '\r' < "$out/result.txt"
else
    echo "under_wine.sh: $exe wrote no result (exit status $status)"
    [ "$status" -eq 0 ] && status=1
fi
exit "$status"
