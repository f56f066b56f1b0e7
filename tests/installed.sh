#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed game, from an install into a temporary staging folder (DESTDIR, prefix /usr).
# Usage: tests/installed.sh layout|appstream|options|launcher|launcher-game <build-dir> <version> <app-id>
#   layout         exactly the expected files, executables executable, icons of their size
#   appstream      the metainfo together with the desktop entry it launches, as software centres read them
#   options        --version and --help of the installed game with no display at all
#   launcher       the menu launcher, from / with a fake home, starting a stand-in game
#   launcher-game  the launcher starting the real game, headless
set -euo pipefail
check=$1 build=$2 version=$3 id=$4

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr

fail() { echo "FAIL: $*" >&2; exit 1; }

expected_files() {
    cat <<LIST
usr/bin/kronsel
usr/libexec/kronsel/kronsel-launcher
usr/share/applications/$id.desktop
usr/share/doc/kronsel/changelog.gz
usr/share/doc/kronsel/copyright
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man6/kronsel.6.gz
usr/share/metainfo/$id.metainfo.xml
LIST
}

# Width and height from a PNG's header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

check_layout() {
    local found
    found=$(cd "$stage" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
    diff -u <(expected_files | LC_ALL=C sort) <(echo "$found") || fail "installed files differ from the expected ones"
    for program in bin/kronsel libexec/kronsel/kronsel-launcher; do
        [ -x "$usr/$program" ] || fail "$program is not executable"
    done
    for file in $(expected_files | grep -v -e '^usr/bin/' -e '^usr/libexec/'); do
        [ ! -x "$stage/$file" ] || fail "$file should not be executable"
    done
    for size in 16 32 48 64 128 256; do
        local got
        got=$(png_size "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
        [ "$got" = "${size}x${size}" ] || fail "the ${size} px icon is $got"
    done
    grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"
    gzip -t "$usr/share/man/man6/kronsel.6.gz" "$usr/share/doc/kronsel/changelog.gz" || fail "a compressed document is broken"
    grep -q "^Exec=.*/libexec/kronsel/kronsel-launcher$" "$usr/share/applications/$id.desktop" || fail "the desktop entry does not run the launcher"
    grep -q "^Icon=$id$" "$usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo launches another entry"
    grep -q "Permission is hereby granted" "$usr/share/doc/kronsel/copyright" || fail "the copyright file lacks the licence"
    # the faces inside the game keep their own licence, in full
    grep -q "^License: SIL-OFL-1.1$" "$usr/share/doc/kronsel/copyright" || fail "the copyright file lacks the fonts' licence"
    grep -q "SIL OPEN FONT LICENSE Version 1.1" "$usr/share/doc/kronsel/copyright" || fail "the fonts' licence text is missing"
    for face in LiberationSans-Regular LiberationSans-Bold LiberationSerif-Regular LiberationMono-Bold; do
        grep -q "$face.ttf" "$usr/share/doc/kronsel/copyright" || fail "the copyright file does not name $face"
    done
    echo "layout: $(expected_files | wc -l) files as expected"
}

check_appstream() {
    appstreamcli validate-tree --no-net --explain "$stage" || fail "appstreamcli validate-tree"
    # An id io.github.<owner>.<name> is the project github.com/<owner>/<name>.
    local owner=${id#io.github.} name
    name=${owner#*.} owner=${owner%%.*}
    grep -q "<url type=\"homepage\">https://github.com/$owner/$name</url>" "$usr/share/metainfo/$id.metainfo.xml" ||
        fail "the metainfo's homepage is not the one its id $id names"
}

# Runs the installed game with no display of any kind; prints its output, fails on a non-zero status.
without_display() {
    (cd "$work" && ulimit -c 0 && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/kronsel" "$@" 2>&1)
}

check_options() {
    local out
    out=$(without_display --version) || fail "--version failed: $out"
    [ "$out" = "kronsel $version" ] || fail "--version printed '$out', not 'kronsel $version'"
    out=$(without_display -v) || fail "-v failed: $out"
    [ "$out" = "kronsel $version" ] || fail "-v printed '$out'"
    out=$(without_display --help) || fail "--help failed: $out"
    grep -q -- '--version' <<<"$out" || fail "--help does not list --version: $out"
    grep -q 'девятиугольник' <<<"$out" || fail "--help does not say what the game is: $out"
    # What Qt says when it tries a display (the help itself may speak of "Displays help").
    ! grep -qi 'qt\.qpa\|platform plugin\|connect to display\|open display\|xcb' <<<"$out" ||
        fail "--help went near a display: $out"
    # Without those options the same surroundings really have no display: the game cannot start.
    if out=$(without_display); then fail "the game started with no display, so this test proves nothing"; fi
    echo "options: --version and --help answer without a display"
    # Anything else needs the windows' platform first, since Qt takes its own options from it.
    local status=0
    out=$(cd "$work" && QT_QPA_PLATFORM=offscreen "$usr/bin/kronsel" --versio 2>&1) || status=$?
    [ "$status" = 1 ] || fail "an unknown option ended with status $status: $out"
    grep -q '«versio»' <<<"$out" || fail "an unknown option was refused without naming it: $out"
    status=0
    out=$(cd "$work" && QT_QPA_PLATFORM=offscreen "$usr/bin/kronsel" GameLog_9_5.txt 2>&1) || status=$?
    [ "$status" = 1 ] || fail "an argument ended with status $status: $out"
    grep -q '«GameLog_9_5.txt»' <<<"$out" || fail "an argument was refused without naming it: $out"
    echo "options: an unknown option and an argument are refused"
}

# A fake home and a PATH with the tools the launcher needs, xdg-user-dir only when asked.
prepare_home() {
    local with_xdg=$1
    home=$work/home
    rm -rf "$home" "$work/bin"
    mkdir -p "$home" "$work/bin"
    for tool in sh dirname readlink mkdir cat pwd; do
        ln -s "$(command -v "$tool")" "$work/bin/$tool"
    done
    if [ "$with_xdg" = yes ]; then
        ln -s "$(command -v xdg-user-dir)" "$work/bin/xdg-user-dir"
    fi
}

# Starts the launcher from / as a menu would; the stand-in notes where it ran and with what.
run_launcher() {
    (cd / && env -i HOME="$home" PATH="$work/bin" "$usr/libexec/kronsel/kronsel-launcher" "$@")
}

check_launcher() {
    command -v xdg-user-dir >/dev/null || fail "xdg-user-dir is not installed"
    local real_game=$work/kronsel.real
    mv "$usr/bin/kronsel" "$real_game"
    cat >"$usr/bin/kronsel" <<STANDIN
#!/bin/sh
pwd >"$work/ran-in"
echo "\$*" >"$work/ran-with"
STANDIN
    chmod +x "$usr/bin/kronsel"
    local case_name with_xdg setup expected
    while IFS='|' read -r case_name with_xdg setup expected; do
        prepare_home "$with_xdg"
        rm -f "$work/ran-in" "$work/ran-with"
        (cd "$home" && eval "$setup")
        run_launcher --version || fail "$case_name: the launcher failed"
        [ -f "$work/ran-in" ] || fail "$case_name: the game was not started"
        [ "$(cat "$work/ran-in")" = "$home/$expected" ] || fail "$case_name: ran in '$(cat "$work/ran-in")', not '$home/$expected'"
        [ -d "$home/$expected" ] || fail "$case_name: no folder $expected"
        [ "$(cat "$work/ran-with")" = "--version" ] || fail "$case_name: the arguments were not passed on"
        echo "launcher: $case_name -> ~/$expected"
    done <<'CASES'
documents folder set for xdg-user-dir|yes|mkdir -p .config && echo 'XDG_DOCUMENTS_DIR="$HOME/Документы"' >.config/user-dirs.dirs|Документы/Кронсель
documents folder set but missing|yes|mkdir -p .config && echo 'XDG_DOCUMENTS_DIR="$HOME/Мои документы"' >.config/user-dirs.dirs|Мои документы/Кронсель
no documents folder set: xdg-user-dir answers home|yes|true|Кронсель
no xdg-user-dir, ~/Documents there|no|mkdir Documents|Documents/Кронсель
no xdg-user-dir, no ~/Documents|no|true|Кронсель
CASES
    # A folder that is there already, with a log in it, is used as it is.
    prepare_home yes
    mkdir -p "$home/.config" "$home/Документы/Кронсель"
    echo 'XDG_DOCUMENTS_DIR="$HOME/Документы"' >"$home/.config/user-dirs.dirs"
    echo old >"$home/Документы/Кронсель/GameLog_9_5.txt"
    run_launcher || fail "old log: the launcher failed"
    [ "$(cat "$home/Документы/Кронсель/GameLog_9_5.txt")" = old ] || fail "an old log was changed"
    [ "$(ls "$home/Документы/Кронсель")" = GameLog_9_5.txt ] || fail "the game folder gained files"
    # A home where no folder can be made: the game still starts, where it was started.
    prepare_home no
    rm -f "$work/ran-in"
    touch "$home/Кронсель"
    (cd / && env -i HOME="$home" PATH="$work/bin" "$usr/libexec/kronsel/kronsel-launcher") || fail "no folder: the launcher failed"
    [ "$(cat "$work/ran-in")" = / ] || fail "no folder: ran in '$(cat "$work/ran-in")', not /"
    echo "launcher: no folder can be made -> /"
}

check_launcher_game() {
    command -v xdg-user-dir >/dev/null || fail "xdg-user-dir is not installed"
    prepare_home yes
    mkdir -p "$home/.config"
    echo 'XDG_DOCUMENTS_DIR="$HOME/Документы"' >"$home/.config/user-dirs.dirs"
    ln -s "$(command -v sleep)" "$work/bin/sleep"
    mkdir -m 700 "$work/runtime"
    (cd / && exec env -i HOME="$home" PATH="$work/bin" QT_QPA_PLATFORM=offscreen \
        XDG_RUNTIME_DIR="$work/runtime" "$usr/libexec/kronsel/kronsel-launcher") >"$work/game.out" 2>&1 &
    local pid=$!
    # The launcher execs the game, so the same process is the game once it runs its windows.
    local cwd="" tries=0
    while [ $tries -lt 100 ]; do
        cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null || true)
        [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$usr/bin/kronsel" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
        tries=$((tries + 1))
    done
    sleep 1
    kill -0 "$pid" 2>/dev/null || { cat "$work/game.out" >&2; fail "the game did not keep running"; }
    [ "$(readlink "/proc/$pid/exe")" = "$usr/bin/kronsel" ] || fail "the running program is $(readlink "/proc/$pid/exe")"
    cwd=$(readlink "/proc/$pid/cwd")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    [ "$cwd" = "$home/Документы/Кронсель" ] || fail "the game runs in '$cwd'"
    echo "launcher-game: the game runs in ~/Документы/Кронсель"
}

case "$check" in
    layout) check_layout ;;
    appstream) check_appstream ;;
    options) check_options ;;
    launcher) check_launcher ;;
    launcher-game) check_launcher_game ;;
    *) fail "unknown check $check" ;;
esac
