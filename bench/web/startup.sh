#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser's start-up against a minimal Qt window: builds the yardstick (bench/web/) in
# the Debian 13 root with the game's Qt for WebAssembly and link options, puts the same page
# around it, then times both sites' first paint in headless Chromium, alternating.
#
# Usage: bench/web/startup.sh [RUNS]   (as root, after scripts/web has built build-web/site)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
cd "$here"
runs=${1:-15}
[ -f build-web/site/kronsel.wasm ] || { echo "bench/web/startup.sh: no build-web/site: run scripts/web" >&2; exit 1; }
# Configured afresh (the Qt it was made with may be gone), as scripts/web configures the game.
rm -rf build-web/yardstick
scripts/web run bash -c '
    set -e
    export EMSDK=/opt/emsdk
    qt=$(ls -d /opt/qt-wasm-*/ | head -n 1)
    "$qt/bin/qt-cmake" -S bench/web -B build-web/yardstick -G Ninja --log-level=ERROR \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DQT_HOST_PATH=/usr -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
    cmake --build build-web/yardstick --target kronsel'
rm -rf build-web/yardstick-site
mkdir -p build-web/yardstick-site
cp build-web/yardstick/kronsel.js build-web/yardstick/kronsel.wasm build-web/site/qtloader.js build-web/yardstick-site/
bash scripts/web-page build-web/yardstick-site >/dev/null
ls -l build-web/site/kronsel.wasm build-web/yardstick-site/kronsel.wasm
exec node bench/web/first_paint.js build-web/site build-web/yardstick-site "$runs"
