#!/usr/bin/env bash
# Configures and builds everything into build/ (Release with debug info unless BUILD_TYPE says otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
# Relative paths in the cache key let several checkouts share one compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# Lets the compiler cache keep files built with a precompiled header.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# CMAKE_ARGS adds configuration options (the sanitized run turns the sanitizers on this way).
read -r -a extra <<<"${CMAKE_ARGS:-}"
cmake -S . -B "${BUILD_DIR:-build}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "${extra[@]}" >/dev/null
# TARGET builds one target and what it needs (the default: everything).
cmake --build "${BUILD_DIR:-build}" -j "${JOBS:-$(nproc)}" ${TARGET:+--target "$TARGET"}
