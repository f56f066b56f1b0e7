#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed game, from an install into a temporary staging folder (DESTDIR, prefix /usr).
# Usage: tests/installed.sh layout|appstream|options|menu-start <build-dir> <version> <app-id>
#   layout         exactly the expected files, executables executable, icons of their size
#   appstream      the metainfo together with the desktop entry it launches, as software centres read them
#   options        --version and --help of the installed game with no display at all
#   menu-start     the game started as the desktop entry says, from / with odd homes, headless
set -euo pipefail
check=$1 build=$2 version=$3 id=$4

. "$(dirname "$0")/private_servers.sh"
begin_run
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr

expected_files() {
    cat <<LIST
usr/bin/kronsel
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
    [ -x "$usr/bin/kronsel" ] || fail "bin/kronsel is not executable"
    for file in $(expected_files | grep -v -e '^usr/bin/'); do
        [ ! -x "$stage/$file" ] || fail "$file should not be executable"
    done
    for size in 16 32 48 64 128 256; do
        local got
        got=$(png_size "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
        [ "$got" = "${size}x${size}" ] || fail "the ${size} px icon is $got"
    done
    grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"
    gzip -t "$usr/share/man/man6/kronsel.6.gz" "$usr/share/doc/kronsel/changelog.gz" || fail "a compressed document is broken"
    grep -q "^Exec=/.*/kronsel --in-documents$" "$usr/share/applications/$id.desktop" || fail "the desktop entry does not start the game with --in-documents"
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
    grep -q -- '--in-documents' <<<"$out" || fail "--help does not list --in-documents: $out"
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

# Starts the installed game as the desktop entry says, from / and with nothing but a home
# (and an offscreen display), as a menu would; prints the folder it works in once it runs.
run_menu_start() {
    local home=$1 exec_line arguments pid cwd="" tries=0
    exec_line=$(sed -n 's/^Exec=//p' "$usr/share/applications/$id.desktop")
    arguments=${exec_line#* }
    mkdir -p -m 700 "$work/runtime"
    # The Exec line has no quoting, so its words are its arguments.
    # shellcheck disable=SC2086
    (cd / && exec env -i HOME="$home" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
        "$usr/bin/kronsel" $arguments) >"$work/game.out" 2>&1 &
    pid=$!
    while [ $tries -lt 100 ]; do
        [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$usr/bin/kronsel" ] && break
        sleep 0.05
        tries=$((tries + 1))
    done
    sleep 1 # the folder is chosen before the windows are made
    kill -0 "$pid" 2>/dev/null || { cat "$work/game.out" >&2; fail "the game did not keep running"; }
    cwd=$(readlink "/proc/$pid/cwd")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    printf '%s\n' "$cwd"
}

check_menu_start() {
    local homes=$work/homes home got
    mkdir -p "$homes"
    # A documents folder set, with a log there already: used as it is.
    home=$homes/plain
    mkdir -p "$home/.config" "$home/Документы/Кронсель"
    echo 'XDG_DOCUMENTS_DIR="$HOME/Документы"' >"$home/.config/user-dirs.dirs"
    echo old >"$home/Документы/Кронсель/GameLog_9_5.txt"
    got=$(run_menu_start "$home")
    [ "$got" = "$home/Документы/Кронсель" ] || fail "documents set: the game runs in '$got'"
    [ "$(cat "$home/Документы/Кронсель/GameLog_9_5.txt")" = old ] || fail "an old log was changed"
    [ "$(ls -A "$home/Документы/Кронсель")" = GameLog_9_5.txt ] || fail "the game folder gained files"
    echo "menu-start: documents set -> ~/Документы/Кронсель"

    # A home and a setting that a shell would split, expand and run: used as names, exactly.
    home="$homes/two  blanks \$(touch ran) \`touch ran\` *"
    mkdir -p "$home/.config" "$homes/two blanks"
    printf '%s\n' 'XDG_DOCUMENTS_DIR="$HOME/Docs $(touch ran) `touch ran` *"' >"$home/.config/user-dirs.dirs"
    got=$(run_menu_start "$home")
    [ "$got" = "$home/Docs \$(touch ran) \`touch ran\` */Кронсель" ] || fail "odd home: the game runs in '$got'"
    [ ! -e /ran ] && [ ! -e "$homes/ran" ] && [ ! -e "$home/ran" ] || fail "a command in a name was run"
    local docs="$home/Docs \$(touch ran) \`touch ran\` *"
    printf '%s\n' "$homes/plain" "$homes/plain/.config" "$homes/plain/.config/user-dirs.dirs" \
        "$homes/plain/Документы" "$homes/plain/Документы/Кронсель" \
        "$homes/plain/Документы/Кронсель/GameLog_9_5.txt" "$homes/two blanks" "$home" \
        "$home/.config" "$home/.config/user-dirs.dirs" "$docs" "$docs/Кронсель" | LC_ALL=C sort >"$work/expected"
    find "$homes" -mindepth 1 | LC_ALL=C sort >"$work/found"
    diff -u "$work/expected" "$work/found" || fail "folders were made elsewhere"
    echo "menu-start: a home with blanks, a star and commands -> exactly that home's documents"

    # A home where no folder can be made: the game still starts, where the menu started it.
    home=$homes/full
    mkdir -p "$home"
    touch "$home/Кронсель"
    got=$(run_menu_start "$home")
    [ "$got" = / ] || fail "no folder: the game runs in '$got', not /"
    echo "menu-start: no folder can be made -> /"
}

case "$check" in
    layout) check_layout ;;
    appstream) check_appstream ;;
    options) check_options ;;
    menu-start) check_menu_start ;;
    *) fail "unknown check $check" ;;
esac
