#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file names its licence in its first lines, so a file copied out of the game
# still says under which terms it may be used.
set -euo pipefail
. "$(dirname "$0")/private_servers.sh"
source_dir=$1
cd "$source_dir"
# (npm's folder of the browser tests' tools is theirs, not the game's)
missing=$(find . \( -path './build*' -o -path './.git' -o -name node_modules \) -prune -o -type f \
        \( -name '*.cpp' -o -name '*.h' -o -name '*.ui' -o -name '*.sh' -o -name 'CMakeLists.txt' \
           -o -name '*.cmake' -o -path './scripts/*' -o -path './.ci/*' -o -path './packaging/*' \) \
        ! -name 'copyright.in' ! -name 'changelog' -print |
    while read -r file; do
        head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT' || echo "$file"
    done)
[ -z "$missing" ] || fail "no SPDX-License-Identifier line in:"$'\n'"$missing"
echo "every source file names its licence"
