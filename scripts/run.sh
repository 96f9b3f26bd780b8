#!/usr/bin/env bash
# Sets up, builds and starts the application window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec "${BUILD_DIR:-build}/src/host/VireltaPro" "$@"
