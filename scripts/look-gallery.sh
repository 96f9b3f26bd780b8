#!/usr/bin/env bash
# Renders every common piece of the look offscreen, light and dark, into PNG files to look at.
#   scripts/look-gallery.sh [OUTPUT_FOLDER]    (default: a new temporary folder)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-$(mktemp -d -t look-gallery.XXXXXX)}"
cmake --build "${BUILD_DIR:-build}" --target look_gallery -j "${JOBS:-2}" >/dev/null
QT_QPA_PLATFORM=offscreen "${BUILD_DIR:-build}/tests/look_gallery" "$out"
