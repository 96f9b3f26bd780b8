#!/usr/bin/env bash
# Probing many files, side by side in one run:
#   200 small generated files (video+audio MP4, MKV, audio-only M4A and WAV) —
#     ffprobe two at a time (xargs -P2) against virelta probe (the probe worker pool);
#   one virelta-probe worker on its own — start to first answer, and files per second once running.
# Each figure is the median of ROUNDS runs (default 3), the rounds interleaved.
#   bench/bench_probe.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
. "$(dirname "$0")/common.sh"
worker="$(cd "$build" && pwd)/src/probe/virelta-probe"
export work
mkdir -p "$work/seed" "$work/in"
ffmpeg -v error -f lavfi -i testsrc2=size=320x240:rate=25:duration=2 -f lavfi -i sine=duration=2 \
  -c:v libx264 -pix_fmt yuv420p -c:a aac "$work/seed/a.mp4"
ffmpeg -v error -f lavfi -i testsrc2=size=160x120:rate=30000/1001:duration=2 -c:v libx264 "$work/seed/b.mkv"
ffmpeg -v error -f lavfi -i sine=duration=2 -c:a aac "$work/seed/c.m4a"
ffmpeg -v error -f lavfi -i sine=duration=2 "$work/seed/d.wav"
seeds=("$work"/seed/*)
for i in $(seq 0 199); do
  seed=${seeds[$((i % ${#seeds[@]}))]}
  cp "$seed" "$work/in/f$(printf %03d "$i").${seed##*.}"
done

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1; end=$(date +%s.%N); echo "$end - $start" | bc; }
median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# One worker: milliseconds from its start to its first answer, and files per second over all 200.
worker_figures() {
  python3 - "$worker" "$work/in" <<'PY'
import json, os, subprocess, sys, time
worker, folder = sys.argv[1], sys.argv[2]
files = sorted(os.path.join(folder, f) for f in os.listdir(folder))
start = time.monotonic()
p = subprocess.Popen([worker], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
def ask(i, path):
    p.stdin.write(json.dumps({"id": i + 1, "op": "probe", "path": path}) + "\n")
    p.stdin.flush()
    answer = json.loads(p.stdout.readline())
    assert answer["id"] == i + 1 and "media" in answer, answer
ask(0, files[0])
first = time.monotonic() - start
steady_start = time.monotonic()
for i, path in enumerate(files):
    ask(i + 1, path)
steady = len(files) / (time.monotonic() - steady_start)
p.stdin.close(); p.wait()
print(f"{first * 1000:.1f} {steady:.0f}")
PY
}

declare -A times
for _ in $(seq 1 "$rounds"); do
  times[ffprobe2]+="$(seconds bash -c 'ls "$work"/in/* | xargs -P2 -I{} ffprobe -v error -show_format -show_streams -show_chapters -of json {}') "
  times[probe]+="$(seconds "$virelta" probe "$work"/in/*) "
  times[noworker]+="$(seconds env VIRELTA_PROBE_WORKER=none "$virelta" probe "$work"/in/*) "
  read -r first steady < <(worker_figures)
  times[first]+="$first "
  times[steady]+="$steady "
done

m() { tr ' ' '\n' <<<"${times[$1]}" | grep . | median; }
ratio() { echo "scale=3; $1 / $2" | bc; }
ffprobe2=$(m ffprobe2); probe=$(m probe); noworker=$(m noworker)
echo "Probing 200 small files, median of $rounds rounds, wall seconds"
printf '  ffprobe, two at a time                    %6.2f\n' "$ffprobe2"
printf '  virelta probe (probe workers)             %6.2f  (%.3f×; target ≤ 0.15)\n' "$probe" "$(ratio "$probe" "$ffprobe2")"
printf '  virelta probe, VIRELTA_PROBE_WORKER=none  %6.2f  (%.3f×: ffprobe through the cache)\n' "$noworker" "$(ratio "$noworker" "$ffprobe2")"
echo "One virelta-probe worker"
printf '  start to first answer                     %6.1f ms  (target ≤ 50)\n' "$(m first)"
printf '  steady state                              %6.0f files/s  (target ≥ 100)\n' "$(m steady)"
