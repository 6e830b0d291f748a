#!/usr/bin/env bash
# Sets up and builds everything, then runs every test.
# With PW_SANITIZE=1 the tests run a second time in a Debug build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

run_tests() {
  (cd "$1" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
}

"$here/scripts/setup.sh" "$here/build"
run_tests "$here/build"

if [ "${PW_SANITIZE:-0}" = 1 ]; then
  BUILD_TYPE=Debug CMAKE_EXTRA_ARGS="-DPW_SANITIZE=ON" "$here/scripts/setup.sh" "$here/build-sanitize"
  # Leak reports come from the libraries' own caches (fontconfig, ALSA), not ours.
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests "$here/build-sanitize"
fi
