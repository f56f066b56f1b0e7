#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The setup program as a Windows user meets it, under Wine, in a fresh prefix whose user has
# a Cyrillic name and whose Documents folder is moved: a silent install, the Start-menu
# shortcut and the installed-programs entry, a whole game started as the shortcut starts it
# with its log in Documents\Кронсель, the uninstaller, and a newer setup over an older one.
#   setup_under_wine.sh setup.exe newer-setup.exe newer-version zip-folder shortcut_reader.exe
# DISPLAY is a private X server (scripts/windows test starts one).
set -euo pipefail
setup=$(realpath "$1")
newer=$(realpath "$2")
newer_version=$3
stage=$(realpath "$4")
reader=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^project(Kronsel VERSION \([0-9.]*\).*/\1/p' "$here/../CMakeLists.txt")

. "$here/private_servers.sh"
begin_run "${TMPDIR:-/tmp}/kronsel-setup.XXXXXX"
# Wine names the profile after the user it runs as; a home of its own keeps it fresh.
export USER=Пётр LOGNAME=Пётр HOME=$work/home LC_ALL=C.UTF-8
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEPATH # the installed game finds its DLLs beside itself
mkdir -p "$HOME"
at_end 'wineserver -k 2>/dev/null'
# Each check tells what it found and the run goes on; the run fails at the end if any did.
failures=0
note_failure() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "PASS: $*"; }

wineboot -i >/dev/null 2>&1
wineserver -w
c=$WINEPREFIX/drive_c
profile=$c/users/$USER
[ -d "$profile" ] || fail "Wine made no profile C:\\users\\$USER ($(ls "$c/users"))"
# Documents moved to a synced folder with a Cyrillic name, as Explorer's Location tab does
# it: both values. The folder itself is not there yet; the game makes it.
documents_win='C:\Облако Пётра\Мои документы'
documents=$c/'Облако Пётра/Мои документы'
mkdir -p "$c/Облако Пётра"
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer'
wine reg add "$shell_folders\\User Shell Folders" /v Personal /t REG_EXPAND_SZ /d "$documents_win" /f >/dev/null 2>&1
wine reg add "$shell_folders\\Shell Folders" /v Personal /t REG_SZ /d "$documents_win" /f >/dev/null 2>&1
wineserver -w

uninstall_key='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The installed-programs entries as the registry holds them (Wine shows no panel), in UTF-8.
entries() {
    rm -f "$work/entries.reg"
    wine regedit /E "$(winepath -w "$work/entries.reg")" "$uninstall_key" >/dev/null 2>&1 || true
    wineserver -w
    [ -f "$work/entries.reg" ] && iconv -f UTF-16 -t UTF-8 "$work/entries.reg" | tr -d '\r' || true
}
# The value $2 of the entry «Кронсель» from entries' output $1, as the file writes it.
entry_value() {
    awk -v name="\"$2\"" '/^\[/ { inside = ($0 ~ /\\Uninstall\\Кронсель\]$/) }
        inside && index($0, name "=") == 1 { print substr($0, length(name) + 2) }' <<<"$1"
}
# Every file of the zip's folder is in $1 with the same bytes, and only the uninstaller more.
same_files_as_zip() {
    local extra
    extra=$(diff -r -q -x uninstall.exe "$stage" "$1" 2>&1) || { note_failure "$2: the installed files differ from the zip's: $extra"; return; }
    [ -f "$1/uninstall.exe" ] || { note_failure "$2: no uninstaller"; return; }
    pass "$2: the zip's $(find "$stage" -type f | wc -l) files and the uninstaller"
}

# --- the setup itself ---------------------------------------------------------------------
x86_64-w64-mingw32-objdump -f "$setup" | grep -q 'pei-x86-64' || note_failure "the setup is no 64-bit program"
grep -a -q 'level="asInvoker"' "$setup" || note_failure "the setup's manifest asks for more than the user's rights"

# --- a silent install ---------------------------------------------------------------------
wine "$setup" /S >/dev/null 2>&1 || note_failure "the silent setup ended with status $?"
wineserver -w
installed=$profile/AppData/Local/Programs/Кронсель
installed_win="C:\\users\\$USER\\AppData\\Local\\Programs\\Кронсель"
same_files_as_zip "$installed" "installed into %LOCALAPPDATA%\\Programs\\Кронсель"

shortcut=$profile/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Кронсель.lnk
if [ -f "$shortcut" ]; then
    # target, arguments, folder and icon, as Explorer reads them
    rm -f "$work/link.txt"
    wine "$reader" "$(winepath -w "$shortcut")" "$(winepath -w "$work/link.txt")" >/dev/null 2>&1 || true
    mapfile -t link_lines < <(tr -d '\r' < "$work/link.txt" 2>/dev/null)
    [ "${link_lines[0]:-}" = "$installed_win\\kronsel.exe" ] || note_failure "the shortcut starts «${link_lines[0]:-}»"
    [ "${link_lines[1]:-}" = "--in-documents" ] || note_failure "the shortcut's arguments are «${link_lines[1]:-}»"
    [ "${link_lines[3]:-}" = "$installed_win\\kronsel.exe,0" ] || note_failure "the shortcut's icon is «${link_lines[3]:-}»"
    pass "the Start-menu shortcut «Кронсель» starts ${link_lines[0]:-} ${link_lines[1]:-}"
else
    note_failure "no shortcut «Кронсель» in the Start menu"
fi

reg=$(entries)
[ "$(grep -c '^"DisplayName"="Кронсель"$' <<<"$reg")" = 1 ] || note_failure "not one installed-programs entry «Кронсель»: $reg"
escaped=${installed_win//\\/\\\\}
for expect in "DisplayName=\"Кронсель\"" "DisplayVersion=\"$version\"" \
    "Publisher=\"Кронсель contributors\"" "DisplayIcon=\"$escaped\\\\kronsel.exe,0\"" \
    "InstallLocation=\"$escaped\"" "UninstallString=\"\\\"$escaped\\\\uninstall.exe\\\"\"" \
    "QuietUninstallString=\"\\\"$escaped\\\\uninstall.exe\\\" /S\"" "NoModify=dword:00000001"; do
    got=$(entry_value "$reg" "${expect%%=*}")
    [ "$got" = "${expect#*=}" ] || note_failure "the entry's ${expect%%=*} is «$got», not «${expect#*=}»"
done
size=$(entry_value "$reg" EstimatedSize)
size_kb=0
[[ $size =~ ^dword:[0-9a-f]{8}$ ]] && size_kb=$((16#${size#dword:}))
files_kb=$(du -s -k --apparent-size "$stage" | cut -f1)
[ "$size_kb" -ge "$files_kb" ] && [ "$size_kb" -le $((files_kb * 2)) ] ||
    note_failure "the entry's size is $size_kb KB for $files_kb KB of files"
pass "the installed-programs entry: name, version, publisher, icon, size, uninstall commands"

# --- a whole game started as the shortcut starts it ---------------------------------------
# Its target with its arguments in its folder, as a click on it starts it (Wine's own start
# reads the link's ANSI path, which holds no Cyrillic name here).
wine "$reader" "$(winepath -w "$shortcut")" "$(winepath -w "$work/link.txt")" --start >/dev/null 2>&1 ||
    note_failure "the shortcut's game did not start"
if window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Логическая игра' 2>/dev/null | head -n 1) &&
    [ -n "$window" ]; then
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 1
    # The first start button has the keyboard: the program moves first, then every
    # connection is tried in turn; the coloured ones are refused.
    xdotool key Return
    sleep 0.5
    for a in 0 1 2 3 4 5 6 7 8; do
        for b in $(seq $((a + 1)) 9); do
            [ "$a" -gt 0 ] && { [ $((b - a)) = 1 ] || [ "$a$b" = 19 ]; } && continue
            xdotool type --delay 40 "$a$b"
            xdotool key space
            sleep 0.1
        done
    done
    for _ in $(seq 100); do
        compgen -G "$documents/Кронсель/GameLog_*.txt" >/dev/null && break
        sleep 0.2
    done
    logs=("$documents"/Кронсель/GameLog_*.txt)
    if [ -f "${logs[0]}" ]; then
        if python3 - "${logs[0]}" <<'EOF'; then
import sys
data = open(sys.argv[1], "rb").read()
lines = data.split(b"\r\n")
text = data.decode("cp1251")
ok = (data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b"")
      and "Конец!!! Сделаны все возможные ходы" in text
      and sum(line.startswith("Ход ".encode("cp1251")) for line in lines) >= 1)
sys.exit(0 if ok else 1)
EOF
            pass "a whole game saved its log in Documents\\Кронсель: ${logs[0]##*/}"
        else
            note_failure "the log in Documents\\Кронсель is no finished game's: $(iconv -f CP1251 -t UTF-8 "${logs[0]}" | tail -3)"
        fi
    else
        note_failure "no log in $documents_win\\Кронсель after a whole game ($(ls -R "$c/Облако Пётра" 2>&1 | tr '\n' ' '))"
    fi
    [ -z "$(find "$installed" -name 'GameLog_*')" ] || note_failure "the game started from the menu saved beside itself"
else
    note_failure "the game started by the shortcut showed no window"
fi
wineserver -k 2>/dev/null || true
wineserver -w

# --- the uninstaller ----------------------------------------------------------------------
# A log saved beside the game (a copy started by a double-click there) is the user's.
printf 'x\r\n' > "$installed/GameLog_9_5.txt"
before=$failures
# the entry's quiet command, as the registry file writes it: "\"C:\\...\\uninstall.exe\" /S"
quiet=$(entry_value "$reg" QuietUninstallString)
quiet=${quiet#\"}
quiet=${quiet%\"}
quiet=${quiet//\\\"/\"}
quiet=${quiet//\\\\/\\}
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
[ "$quiet" = "\"$uninstaller\" /S" ] || note_failure "the quiet uninstall command is «$quiet»"
wine "$uninstaller" /S >/dev/null 2>&1 || note_failure "the uninstaller «$uninstaller» ended with status $?"
# it copies itself away and goes on in the background: wait for it
wineserver -w
left=$( (cd "$installed" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ') || true)
[ "$left" = "./GameLog_9_5.txt " ] || note_failure "the uninstaller left «$left» in the program's folder"
[ ! -e "$shortcut" ] || note_failure "the uninstaller left the shortcut"
grep -q 'Кронсель' <<<"$(entries)" && note_failure "the uninstaller left the installed-programs entry"
compgen -G "$documents/Кронсель/GameLog_*.txt" >/dev/null || note_failure "the uninstaller removed the logs in Documents"
[ "$failures" = "$before" ] || fail "$failures checks failed"
pass "uninstalled: the program's files, the shortcut and the entry gone; the logs stay"
rm -f "$installed/GameLog_9_5.txt"
rmdir "$installed"

# --- a newer setup over an older one ------------------------------------------------------
upgrade() { # $1: where the older one goes (empty: the default), $2: where both must be
    local where=$1 folder=$2 folder_win
    folder_win=$(winepath -w "$folder")
    if [ -n "$where" ]; then
        wine "$setup" /S "/D=$where" >/dev/null 2>&1
    else
        wine "$setup" /S >/dev/null 2>&1
    fi
    wineserver -w
    wine "$newer" /S >/dev/null 2>&1
    wineserver -w
    local reg
    reg=$(entries)
    [ "$(grep -c '^"DisplayName"="Кронсель"$' <<<"$reg")" = 1 ] || note_failure "not one entry after the newer setup: $reg"
    [ "$(entry_value "$reg" DisplayVersion)" = "\"$newer_version\"" ] ||
        note_failure "the entry's version after the newer setup: $(entry_value "$reg" DisplayVersion)"
    [ "$(entry_value "$reg" InstallLocation)" = "\"${folder_win//\\/\\\\}\"" ] ||
        note_failure "the newer setup went to $(entry_value "$reg" InstallLocation), not $folder_win"
    same_files_as_zip "$folder" "the newer setup over the older one in $folder_win"
    local copies
    copies=$(find "$c" -name kronsel.exe -path '*Кронсель*' | wc -l)
    [ "$copies" = 1 ] || note_failure "$copies copies of the game after the newer setup"
    wine "$folder_win\\uninstall.exe" /S >/dev/null 2>&1
    wineserver -w
    [ ! -e "$folder" ] || note_failure "the newer version's uninstaller left $(ls "$folder")"
}
upgrade "" "$installed"
upgrade 'C:\Игры\Кронсель' "$c/Игры/Кронсель"

[ "$failures" -eq 0 ] || fail "$failures checks failed"
echo "setup_under_wine.sh: the setup installs, starts, uninstalls and upgrades as expected"
