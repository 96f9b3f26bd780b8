#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang 14 into build-fuzz/ and runs each for SECONDS
# (default 60). New inputs go to a scratch folder, build-fuzz/fuzz-scratch/{target}, unless
# FUZZ_MERGE=1 adds them to the committed corpus fuzz/corpus/{target}; a crashing input is written to
# fuzz/crashes/{target}/. FUZZ_TARGETS="a b" runs only those targets. Exits non-zero after a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

if ! command -v clang++-14 >/dev/null 2>&1 || ! dpkg -s libclang-rt-14-dev >/dev/null 2>&1; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y clang-14 libclang-rt-14-dev
fi

BUILD_DIR=build-fuzz TARGET=fuzz_targets JOBS="${JOBS:-2}" \
  CMAKE_ARGS="-DCMAKE_CXX_COMPILER=clang++-14 -DVIRELTA_FUZZ=ON -DVIRELTA_BENCH=OFF ${CMAKE_ARGS:-}" scripts/build.sh

targets="${FUZZ_TARGETS:-$(cd fuzz && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')}"
export QT_LOGGING_RULES="virelta.diag=false" LC_ALL=C.UTF-8
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
failed=()
for target in $targets; do
  corpus=fuzz/corpus/$target
  scratch=build-fuzz/fuzz-scratch/$target
  mkdir -p "$scratch" "fuzz/crashes/$target"
  # libFuzzer writes what it finds into the first folder it is given.
  folders=("$scratch" "$corpus")
  [ "${FUZZ_MERGE:-0}" = 1 ] && folders=("$corpus")
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="fuzz/crashes/$target/")
  [ -f "fuzz/dicts/$target.dict" ] && options+=(-dict="fuzz/dicts/$target.dict")
  echo "== fuzz_$target for ${seconds}s"
  if ! "build-fuzz/fuzz/fuzz_$target" "${options[@]}" "${folders[@]}"; then
    failed+=("$target")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "Findings in: ${failed[*]} (inputs in fuzz/crashes/)" >&2
  exit 1
fi
echo "No findings."
