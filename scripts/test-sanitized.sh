#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs every test under them, leaks included. A finding fails the test it shows up in.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export BUILD_DIR="${BUILD_DIR:-build-sanitize}"
# Unoptimised: it compiles fastest, and the tests spend their time waiting for the real tools.
BUILD_TYPE="${BUILD_TYPE:-Debug}" CMAKE_ARGS="-DVIRELTA_SANITIZE=ON -DVIRELTA_BENCH=OFF" scripts/build.sh
supp="$(pwd)/tests/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
cd "$BUILD_DIR"
# The Debian package is made from stripped release programs; the sanitizers would only check
# the packaging tools, so it is left to the normal run.
ctest --output-on-failure --timeout 1200 -j "$(nproc)" -LE package "$@"
