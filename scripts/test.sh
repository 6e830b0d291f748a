#!/usr/bin/env bash
# Sets up and builds everything, then runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
"$here/scripts/setup.sh" "$build"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
