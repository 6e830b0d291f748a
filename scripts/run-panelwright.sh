#!/usr/bin/env bash
# Sets up and builds everything, then starts the screen designer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build"
exec "$here/build/designer/Panelwright" "$@"
