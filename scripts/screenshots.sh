#!/usr/bin/env bash
# Renders the window offscreen, every section in light and dark, with probed sample clips, into
# docs/screenshots/*.png (or the folder given). Run it again whenever a screen changes.
#   scripts/screenshots.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
cmake --build "${BUILD_DIR:-build}" --target window_screenshots -j "${JOBS:-2}" >/dev/null
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="virelta.diag=false" "${BUILD_DIR:-build}/tests/window_screenshots" "$out"
echo "screenshots written to $out"
