#!/bin/sh
# SPDX-License-Identifier: MIT
# The browser tests: the built site served on 127.0.0.1 and played in Chromium, driven by
# playwright-core. Exit 0 when all pass, 77 when they cannot run here (the reason is
# printed), anything else when one fails.
#
# Usage: tests/web/run.sh [SITE_DIR] [TEST_FILE...]   (default build-web/site, every *.test.js)
#   KRONSEL_CHROMIUM  the browser to drive (else chromium on the PATH)
#   KRONSEL_JOBS      test files run at once (2 by default)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
site=${1:-$root/build-web/site}
[ $# -gt 0 ] && shift
[ -d "$site" ] || { echo "SKIP: no site folder $site (scripts/web builds it)"; exit 77; }
site=$(cd "$site" && pwd)
for f in index.html kronsel.js kronsel.wasm qtloader.js; do
    [ -f "$site/$f" ] || { echo "SKIP: the site in $site has no $f (scripts/web builds it)"; exit 77; }
done
command -v node >/dev/null && command -v npm >/dev/null || { echo "SKIP: no Node.js and npm (scripts/deps web)"; exit 77; }
if [ -n "${KRONSEL_CHROMIUM:-}" ]; then
    [ -x "$KRONSEL_CHROMIUM" ] || { echo "SKIP: KRONSEL_CHROMIUM=$KRONSEL_CHROMIUM is not a program"; exit 77; }
elif ! command -v chromium >/dev/null && ! command -v chromium-browser >/dev/null; then
    echo "SKIP: no chromium on the PATH (scripts/deps web, or set KRONSEL_CHROMIUM)"; exit 77
fi

cd "$here"
# playwright-core as the lock file pins it; installed again only when the lock file changed.
if ! cmp -s package-lock.json node_modules/.package-lock.json 2>/dev/null \
   && ! { [ -f node_modules/.kronsel-lock ] && cmp -s package-lock.json node_modules/.kronsel-lock; }; then
    npm ci --no-audit --no-fund --loglevel=error
    cp package-lock.json node_modules/.kronsel-lock
fi

export KRONSEL_SITE="$site"
if [ $# -eq 0 ]; then
    set -- ./*.test.js
fi
exec node --test --test-concurrency="${KRONSEL_JOBS:-2}" "$@"
