#!/usr/bin/env bash
# Renders the window offscreen, every section in light and dark, with probed sample clips, into
# docs/screenshots/*.png (or the folder given). Run it again whenever a screen changes.
#   scripts/screenshots.sh [OUTPUT_FOLDER]
# --size WIDTHxHEIGHT renders the same set at another window size instead, into
# ${TMPDIR:-/tmp}/virelta-screenshots-WIDTHxHEIGHT unless a folder is given: look at the least
# size (900x600) and a full screen (1920x1080) after changing a layout. The README's pictures stay
# at the default size.
#   scripts/screenshots.sh --size 900x600 [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
size=()
if [ "${1:-}" = "--size" ]; then
  [[ "${2:-}" =~ ^[0-9]+x[0-9]+$ ]] || { echo "usage: $0 [--size WIDTHxHEIGHT] [OUTPUT_FOLDER]" >&2; exit 2; }
  size=(--size "$2")
  default_out="${TMPDIR:-/tmp}/virelta-screenshots-$2"
  shift 2
fi
out="${1:-${default_out:-docs/screenshots}}"
cmake --build "${BUILD_DIR:-build}" --target window_screenshots -j "${JOBS:-2}" >/dev/null
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="virelta.diag=false" "${BUILD_DIR:-build}/tests/window_screenshots" "${size[@]}" "$out"
echo "screenshots written to $out"
