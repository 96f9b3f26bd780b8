#!/usr/bin/env bash
# Sets up, builds and starts the application window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only what the window needs: the tests are built by scripts/test.sh.
TARGET=VireltaPro scripts/build.sh
exec "${BUILD_DIR:-build}/src/host/VireltaPro" "$@"
