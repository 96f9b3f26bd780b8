#!/usr/bin/env bash
# Batch throughput against the raw tools, side by side in one run:
#   20 WAV files (20 s each) to MP3 with the mp3Extract preset —
#     raw ffmpeg one after another, raw ffmpeg two at a time (xargs -P2),
#     virelta convert --jobs 1 and --jobs 2;
#   probing the same 20 files — ffprobe two at a time against virelta probe.
# Each figure is the median wall time of ROUNDS runs (default 3), the rounds interleaved so that
# a busy moment of a shared machine falls on every contender alike.
#   bench/bench_batch.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
. "$(dirname "$0")/common.sh"
mkdir -p "$work/in"
for i in $(seq 1 20); do
  ffmpeg -v error -f lavfi -i "sine=frequency=$((200 + i * 10)):duration=20" -ac 2 "$work/in/in$(printf %02d "$i").wav"
done

# The arguments virelta's mp3Extract preset gives ffmpeg, progress reporting included.
raw_one() {
  ffmpeg -v error -hide_banner -y -i "$1" -vn -c:a libmp3lame -b:a 320000 -progress pipe:1 -stats_period 0.5 \
    "$work/raw/$(basename "$1" .wav).mp3" >/dev/null
}
export -f raw_one
export work

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1; end=$(date +%s.%N); echo "$end - $start" | bc; }
median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

declare -A times
for _ in $(seq 1 "$rounds"); do
  rm -rf "$work/raw" "$work/out"; mkdir -p "$work/raw" "$work/out"
  times[serial]+="$(seconds bash -c 'for f in "$work"/in/*.wav; do raw_one "$f"; done') "
  times[parallel]+="$(seconds bash -c 'ls "$work"/in/*.wav | xargs -P2 -I{} bash -c "raw_one {}"') "
  times[jobs1]+="$(seconds "$virelta" convert --preset mp3Extract --jobs 1 -o "$work/out" --overwrite "$work"/in/*.wav) "
  times[jobs2]+="$(seconds "$virelta" convert --preset mp3Extract --jobs 2 -o "$work/out" --overwrite "$work"/in/*.wav) "
  times[ffprobe2]+="$(seconds bash -c 'ls "$work"/in/*.wav | xargs -P2 -I{} ffprobe -v error -show_format -show_streams -of json {}') "
  times[probe]+="$(seconds "$virelta" probe "$work"/in/*.wav) "
done

m() { tr ' ' '\n' <<<"${times[$1]}" | grep . | median; }
ratio() { echo "scale=2; $1 / $2" | bc; }
serial=$(m serial); parallel=$(m parallel); jobs1=$(m jobs1); jobs2=$(m jobs2); ffprobe2=$(m ffprobe2); probe=$(m probe)
echo "Batch of 20 WAV → MP3 (mp3Extract), median of $rounds rounds, wall seconds"
printf '  raw ffmpeg, one after another   %6.2f\n' "$serial"
printf '  raw ffmpeg, two at a time       %6.2f  (%.2f× faster than one after another)\n' "$parallel" "$(ratio "$serial" "$parallel")"
printf '  virelta convert --jobs 1        %6.2f  (%.2f× the serial raw run; target ≤ 1.05)\n' "$jobs1" "$(ratio "$jobs1" "$serial")"
printf '  virelta convert --jobs 2        %6.2f  (%.2f× the two-at-a-time raw run; target ≤ 1.10)\n' "$jobs2" "$(ratio "$jobs2" "$parallel")"
echo "Probing the 20 files"
printf '  ffprobe, two at a time          %6.2f\n' "$ffprobe2"
printf '  virelta probe                   %6.2f  (%.2f×; target ≤ 1.10)\n' "$probe" "$(ratio "$probe" "$ffprobe2")"
