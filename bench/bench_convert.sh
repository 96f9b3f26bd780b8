#!/usr/bin/env bash
# One conversion's overhead against the raw tools, side by side in one run:
#   a generated 1080p, 10-second clip (H.264 + AAC) converted with the default settings —
#     `virelta convert` against `ffmpeg` with the identical argument list (read from virelta's own
#     diagnostics), and HandBrake's command-line encoder with equivalent settings as a peer
#     reference (x264, quality 23, medium, AAC 128 kbit/s, its filters off).
# Wall and CPU (user + system of the program and its children) are medians of ROUNDS runs, the
# rounds interleaved so that a busy moment of a shared machine falls on every contender alike.
#   bench/bench_convert.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
. "$(dirname "$0")/common.sh"
mkdir -p "$work/out"
clip="$work/clip.mp4"
ffmpeg -v error -f lavfi -i testsrc2=size=1920x1080:rate=30:duration=10 -f lavfi -i sine=frequency=440:duration=10 \
  -c:v libx264 -preset veryfast -c:a aac -shortest "$clip"

# The argument list virelta gives ffmpeg, with the raw run writing its own file.
command_line=$("$virelta" convert --verbose -o "$work/out" --overwrite "$clip" 2>&1 |
  sed -n 's/.*\[FFmpegWrapper.convert\] FFmpeg args: //p' | head -1)
[ -n "$command_line" ] || { echo "bench_convert: virelta printed no ffmpeg arguments" >&2; exit 1; }
read -r -a raw_args <<<"$command_line"
raw_args[${#raw_args[@]}-1]="$work/raw.mp4"

handbrake=()
if command -v HandBrakeCLI >/dev/null 2>&1; then
  handbrake=(HandBrakeCLI -i "$clip" -o "$work/handbrake.mp4" -f av_mp4 --optimize -e x264 -q 23 --encoder-preset medium
    --vfr --crop-mode none --non-anamorphic -E av_aac -B 128
    --no-comb-detect --no-deinterlace --no-bwdif --no-decomb --no-detelecine --no-hqdn3d --no-nlmeans
    --no-chroma-smooth --no-unsharp --no-lapsharp --no-deblock --no-grayscale)
fi

# "wall cpu" in seconds for one run of the command.
measure() {
  local out
  out=$(/usr/bin/time -f '%e %U %S' "$@" 2>&1 >/dev/null | tail -1)
  awk '{ printf "%s %.2f\n", $1, $2 + $3 }' <<<"$out"
}
median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

declare -A wall cpu
record() {
  local name=$1; shift
  local w c
  read -r w c < <(measure "$@")
  wall[$name]+="$w "
  cpu[$name]+="$c "
}
for _ in $(seq 1 "$rounds"); do
  record raw ffmpeg "${raw_args[@]}"
  record virelta "$virelta" convert -o "$work/out" --overwrite "$clip"
  [ ${#handbrake[@]} -eq 0 ] || record handbrake "${handbrake[@]}"
done

m() { tr ' ' '\n' <<<"$1" | grep . | median; }
ratio() { echo "scale=3; $1 / $2" | bc | awk '{ printf "%.3f", $1 }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t) ? "met" : "not met" }'; }
rw=$(m "${wall[raw]}"); rc=$(m "${cpu[raw]}")
vw=$(m "${wall[virelta]}"); vc=$(m "${cpu[virelta]}")
echo "1080p, 10 s clip with the default settings (H.264 CRF 23 medium, AAC 128 kbit/s), median of $rounds rounds"
printf '  raw ffmpeg, same arguments      wall %6.2f s  CPU %6.2f s\n' "$rw" "$rc"
printf '  virelta convert                 wall %6.2f s  CPU %6.2f s  (%s× wall, %s× CPU; target ≤ 1.02: wall %s, CPU %s)\n' \
  "$vw" "$vc" "$(ratio "$vw" "$rw")" "$(ratio "$vc" "$rc")" \
  "$(verdict "$(ratio "$vw" "$rw")" 1.02)" "$(verdict "$(ratio "$vc" "$rc")" 1.02)"
if [ ${#handbrake[@]} -gt 0 ]; then
  hw=$(m "${wall[handbrake]}"); hc=$(m "${cpu[handbrake]}")
  printf '  HandBrakeCLI (peer reference)   wall %6.2f s  CPU %6.2f s  (raw ffmpeg at %s× its wall)\n' \
    "$hw" "$hc" "$(ratio "$rw" "$hw")"
else
  echo "  HandBrakeCLI not installed (Debian package handbrake-cli): peer reference left out"
fi
echo "  ffmpeg arguments: ${command_line% *} OUTPUT"
