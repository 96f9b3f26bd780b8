#!/usr/bin/env bash
# Target sizes that land: a corpus of six generated clips (5, 30 and 120 seconds; a still,
# detailed picture, a "talking head" — a still background with one moving region — and grainy
# high motion; one clip with its audio copied) converted by `virelta convert --target-size` to
# three targets each. Prints output ÷ target for every case; each must lie in [0.90, 1.00].
# Targets are chosen per clip between the least the picture needs and what its content can use
# (a still picture cannot fill a large target: an encoder spends no bits on what does not move).
# Then the cost of the two passes against one pass of the same settings at the same rate.
#   bench/bench_target_size.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
. "$(dirname "$0")/common.sh"
mkdir -p "$work/out"
speed=fast

# A detailed still: a test picture under fixed grain.
ffmpeg -v error -f lavfi -i "testsrc2=size=640x360:rate=1:duration=1,noise=alls=25" -frames:v 1 "$work/still.png"
# clip NAME SECONDS KIND [AUDIO]
clip() {
  local name=$1 seconds=$2 kind=$3 video
  case "$kind" in
    still) video=(-loop 1 -framerate 25 -i "$work/still.png") ;;
    talking) video=(-loop 1 -framerate 25 -i "$work/still.png" -f lavfi -i "testsrc2=size=200x200:rate=25") ;;
    motion) video=(-f lavfi -i "testsrc2=size=640x360:rate=25,noise=alls=30:allf=t") ;;
  esac
  local filter=()
  [ "$kind" = talking ] && filter=(-filter_complex "[0:v][1:v]overlay=220:80:shortest=1,format=yuv420p")
  ffmpeg -v error "${video[@]}" -f lavfi -i "sine=frequency=440:sample_rate=48000" "${filter[@]}" -t "$seconds" \
    -c:v libx264 -preset ultrafast -crf 14 -pix_fmt yuv420p -c:a aac -b:a 160k "$work/$name.mp4"
}
clip still-5 5 still
clip talking-30 30 talking
clip motion-120 120 motion
clip motion-5 5 motion
clip still-30 30 still
clip talking-120 120 talking

failures=0
printf '%-12s %-7s %9s %11s %11s %7s\n' clip audio target written target_B ratio
# case CLIP AUDIO(encode|copy) TARGET_MB…
run_case() {
  local name=$1 audio=$2; shift 2
  local extra=()
  [ "$audio" = copy ] && extra=(--audio-codec copy)
  for mb in "$@"; do
    rm -f "$work/out/"*
    if ! "$virelta" convert --target-size "$mb" --speed-preset "$speed" "${extra[@]}" -o "$work/out" "$work/$name.mp4" \
      >"$work/log" 2>&1; then
      echo "$name $mb MB: refused or failed: $(tail -2 "$work/log" | tr '\n' ' ')"
      failures=$((failures + 1))
      continue
    fi
    local written target ratio
    written=$(stat -c %s "$work/out/"*)
    target=$(awk -v m="$mb" 'BEGIN { printf "%d", m * 1048576 }')
    ratio=$(awk -v w="$written" -v t="$target" 'BEGIN { printf "%.3f", w / t }')
    printf '%-12s %-7s %7s MB %11d %11d %7s\n' "$name" "$audio" "$mb" "$written" "$target" "$ratio"
    awk -v r="$ratio" 'BEGIN { exit !(r >= 0.90 && r <= 1.00) }' || failures=$((failures + 1))
  done
}
run_case still-5 encode 0.2 0.25 0.3
run_case talking-30 encode 1 1.5 2.5
run_case motion-120 encode 8 12 20
run_case motion-5 encode 0.5 1 2
run_case still-30 copy 1.2 1.4 1.6
run_case talking-120 encode 4 6 10
echo "cases outside [0.90, 1.00]: $failures"

# Two passes against one pass at the rate the first pass of the target-size run used.
cpu_of() { /usr/bin/time -f '%U %S' "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.2f", $1 + $2 }'; }
median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
rate=$("$virelta" convert --verbose --target-size 12 --speed-preset "$speed" -o "$work/out" --overwrite "$work/motion-120.mp4" 2>&1 |
  sed -n 's/.*Target size: .* video rate \([0-9]*\).*/\1/p' | head -1)
two=() one=()
for _ in $(seq 1 "$rounds"); do
  two+=("$(cpu_of "$virelta" convert --target-size 12 --speed-preset "$speed" -o "$work/out" --overwrite "$work/motion-120.mp4")")
  one+=("$(cpu_of "$virelta" convert --video-bitrate "$rate" --speed-preset "$speed" -o "$work/out" --overwrite "$work/motion-120.mp4")")
done
t=$(printf '%s\n' "${two[@]}" | median); o=$(printf '%s\n' "${one[@]}" | median)
r=$(awk -v a="$t" -v b="$o" 'BEGIN { printf "%.2f", a / b }')
echo "120 s motion clip, CPU median of $rounds: two passes $t s, one pass at the same rate $o s: ${r}× (target ≤ 2.1: $(awk -v r="$r" 'BEGIN { print (r <= 2.1) ? "met" : "not met" }'))"
[ "$failures" -eq 0 ]
