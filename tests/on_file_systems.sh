#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program with folders on real file systems of their own: FAT and exFAT through
# FUSE (as USB sticks are mounted by fusefat and exfat-fuse), NTFS through ntfs-3g, tmpfs,
# and ext4 on a loop device. Each is named to the program in KRONSEL_FS_<name>; where one
# cannot be mounted, KRONSEL_FS_<name>_SKIP says why. KRONSEL_FS_ext4_IMAGE is the image
# behind the ext4 folder, for copies of it taken right after a save.
# Usage: tests/on_file_systems.sh program [arguments]
set -uo pipefail

. "$(dirname "$0")/private_servers.sh"

begin_run
mounts=()
loops=()
# Before the folder goes (the test and every saver it started, which would keep a mount
# busy, have ended first).
unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${mounts[$i]}" 2>/dev/null || umount -R -l "${mounts[$i]}" 2>/dev/null
    done
    for loop in "${loops[@]}"; do losetup -d "$loop" 2>/dev/null; done
}
at_end unmount_all

# One file system the run goes without: told to the program, which skips its cases.
unavailable() { # name reason
    export "KRONSEL_FS_$1_SKIP=$2"
    echo "on_file_systems.sh: no $1 folder: $2" >&2
}

# Waits until a FUSE daemon has the folder mounted.
mounted() {
    local _
    for _ in $(seq 100); do
        findmnt -rn -M "$1" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}

# A free loop device for an image in $loop; several test trees may look for one at once.
attach() {
    local _
    for _ in 1 2 3 4 5; do
        loop=$(losetup -f --show "$1" 2>/dev/null) && { loops+=("$loop"); return 0; }
        sleep 0.2
    done
    return 1
}

# name, image size, the commands that make the image, and the mount command (with @IMG@ and @DIR@).
try_mount() {
    local name=$1 make=$2 how=$3 tool=$4
    local image=$work/$name.img dir=$work/$name
    mkdir -p "$dir"
    if [ "$(id -u)" -ne 0 ]; then unavailable "$name" "mounting needs root"; return; fi
    if [ -n "$tool" ] && ! command -v "$tool" >/dev/null 2>&1; then
        unavailable "$name" "$tool is not installed (scripts/deps test installs it)"; return
    fi
    if [ "$how" != tmpfs ]; then
        truncate -s 64M "$image" && eval "$make" >"$work/$name.log" 2>&1 \
            || { unavailable "$name" "the image could not be made: $(tail -n 2 "$work/$name.log")"; return; }
    fi
    case "$how" in
        fuse-file) "$tool" $5 "$image" "$dir" >>"$work/$name.log" 2>&1 ;;
        fuse-device)
            local loop
            attach "$image" || { unavailable "$name" "no free loop device"; return; }
            "$tool" "$loop" "$dir" >>"$work/$name.log" 2>&1 ;;
        loop) mount -o loop "$image" "$dir" >>"$work/$name.log" 2>&1 ;;
        tmpfs) mount -t tmpfs -o size=64m tmpfs "$dir" >>"$work/$name.log" 2>&1 ;;
    esac
    if ! mounted "$dir"; then
        unavailable "$name" "it did not mount: $(tail -n 2 "$work/$name.log" | tr '\n' ' ')"
        return
    fi
    mounts+=("$dir")
    export "KRONSEL_FS_$name=$dir"
}

fuse_missing=
[ -c /dev/fuse ] || fuse_missing="there is no /dev/fuse"
if [ -n "$fuse_missing" ]; then
    for name in fat exfat ntfs; do unavailable "$name" "$fuse_missing"; done
else
    try_mount fat 'mkfs.vfat "$image"' fuse-file fusefat "-o rw+"
    try_mount exfat 'mkfs.exfat "$image"' fuse-device mount.exfat-fuse
    try_mount ntfs 'mkntfs -F -Q "$image"' fuse-file ntfs-3g ""
fi
try_mount tmpfs '' tmpfs ""
try_mount ext4 'mkfs.ext4 -q "$image"' loop mkfs.ext4
[ -n "${KRONSEL_FS_ext4:-}" ] && export KRONSEL_FS_ext4_IMAGE=$work/ext4.img

# In the background, so that a signal to this script (a test timeout) unmounts at once;
# in a process group of its own, so that its savers end with it.
run_test "$@"
