#!/usr/bin/env bash
# Runs every benchmark and writes bench/RESULTS.md: the date, a machine line, each benchmark's
# figures as it printed them (ratios against the raw tools measured side by side, medians of
# ROUNDS runs), then the notes kept by hand in bench/NOTES.md. Benchmarks are never tests: nothing
# here fails on a figure. Takes about 15 minutes on 2 cores.
#   scripts/bench.sh [ROUNDS]      (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-3}"
build="${BUILD_DIR:-build}"

scripts/setup.sh
# The peer reference of the conversion benchmark; the other figures do without it.
if ! command -v HandBrakeCLI >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  { "${sudo_cmd[@]}" apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends handbrake-cli; } \
    >/dev/null 2>&1 || echo "bench: handbrake-cli could not be installed; its reference is left out" >&2
fi
BUILD_DIR="$build" CMAKE_ARGS="-DVIRELTA_BENCH=ON" scripts/build.sh >/dev/null

results=$(mktemp)
trap 'rm -f "$results"' EXIT
qt_version=$(sed -n 's/^Qt6Core_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null | head -1)
[ -n "$qt_version" ] || qt_version=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)
{
  echo "# Benchmark results"
  echo
  echo "Written by \`scripts/bench.sh $rounds\` on $(date -u '+%Y-%m-%d %H:%M') UTC."
  echo "Machine: $(nproc) cores ($(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)), \
$(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), \
$(. /etc/os-release && echo "$PRETTY_NAME"), Qt $qt_version, $(grep -o 'CMAKE_BUILD_TYPE:STRING=.*' "$build/CMakeCache.txt" | cut -d= -f2) build; \
load average at the start $(cut -d' ' -f1-3 /proc/loadavg)."
  echo
  echo "Each figure is measured side by side with what it is compared against, in the same run."
} >"$results"

section() {
  local title=$1; shift
  echo "bench: $title" >&2
  {
    echo
    echo "## $title"
    echo
    echo "\`$*\`"
    echo
    echo '```'
    "$@" 2>&1
    echo '```'
  } >>"$results"
}

section "Conversion overhead" bench/bench_convert.sh "$build" "$rounds"
section "Batch throughput" bench/bench_batch.sh "$build" "$rounds"
section "Probing many files" bench/bench_probe.sh "$build" "$rounds"
section "Target size" bench/bench_target_size.sh "$build" "$rounds"
section "Progress parsers" "$build/bench/bench_Parsers" --benchmark_repetitions="$rounds" \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.2
section "Log store" "$build/bench/bench_LogServiceInitialize" 100000 "$rounds"
section "Adding files" "$build/bench/bench_FileListProbing" 20 "$rounds"
section "Adding 1,000 files" "$build/bench/bench_FileListProbing" 1000 1
section "Job system" "$build/bench/bench_JobSystem" "$rounds"
section "Hardware encoder check" "$build/bench/bench_HardwareEncoderCheck" "$rounds"
section "Window start-up and memory" xvfb-run -a "$build/bench/bench_WindowStartup" 5

{
  echo
  cat bench/NOTES.md
} >>"$results"
mv "$results" bench/RESULTS.md
trap - EXIT
echo "bench: wrote bench/RESULTS.md" >&2
