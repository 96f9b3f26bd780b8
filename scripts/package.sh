#!/usr/bin/env bash
# Makes the Debian package virelta-pro_{version}_{architecture}.deb in the build folder: installs
# what is missing (scripts/setup.sh), builds the shipped programs and libraries, and lets CPack
# pack them with their menu entry, icon and software-centre listing. Depends: is read from what
# the programs link (dpkg-shlibdeps); ffmpeg and yt-dlp are recommended.
#   scripts/package.sh          # then: sudo apt install ./build/virelta-pro_*.deb
# BUILD_DIR (build/) and BUILD_TYPE (RelWithDebInfo; the package is stripped) as for build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build="${BUILD_DIR:-build}"
BUILD_DIR="$build" TARGET=virelta_shipped scripts/build.sh
cpack --config "$build/CPackConfig.cmake" -B "$build" >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log" >&2; exit 1; }
ls "$build"/virelta-pro_*.deb
