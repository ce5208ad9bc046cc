#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions to the first painted frame (callgrind, all threads), of the
# program against the same-look floor that decodes its PNGs and the one that
# paints from the pixel files, offscreen at the design size and at
# QT_SCALE_FACTOR=2. Counting instructions, unlike timing, is steady on a
# busy machine. Figures go to the results file as bench_startup's do.
#
#   bench/bench_instructions.sh [BUILD]      (default build-quality)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-quality}
screen="$PWD/tests/window/screens/large.json"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() { # probe, extra environment...
  local probe=$1
  shift
  env QT_QPA_PLATFORM="offscreen:configfile=$screen" "$@" valgrind --tool=callgrind \
    --callgrind-out-file="$work/out" "$build/bench/$probe" > /dev/null 2>&1
  callgrind_annotate "$work/out" 2> /dev/null | awk '/PROGRAM TOTALS/ && !done { gsub(",", "", $1); print $1; done = 1 }'
}

line() { # what, ours, floor, goal (none: printed for reference)
  awk -v what="$1" -v ours="$2" -v floor="$3" -v goal="${4:-}" -v results="${BENCH_RESULTS:-}" 'BEGIN {
    ratio = ours / floor
    if (goal == "") {
      printf "%-44s ours %8.2f M  floor %8.2f M  ratio %6.3f  (for reference)\n", what, ours / 1e6, floor / 1e6, ratio
      if (results != "")
        printf "| instructions, offscreen | %s | %.2f M | %.2f M | %.3f | (for reference) | |\n", what, ours / 1e6, floor / 1e6, ratio >> results
      exit
    }
    met = ratio <= goal ? "met" : "MISSED"
    printf "%-44s ours %8.2f M  floor %8.2f M  ratio %6.3f  (goal <= %.2f: %s)\n", what, ours / 1e6, floor / 1e6, ratio, goal, met
    if (met == "MISSED")
      printf "MISSED GOAL: %s: ratio %.3f, goal <= %.2f\n", what, ratio, goal
    if (results != "")
      printf "| instructions, offscreen | %s | %.2f M | %.2f M | %.3f | <= %.2f | %s |\n", what, ours / 1e6, floor / 1e6, ratio, goal, met >> results
  }'
}

echo "instructions to the first frame (callgrind), offscreen"
# At factor 2 the window paints the @2x pictures, which are PNGs for all three
# (decoded when first painted): the PNG floor's advantage is gone there, and
# that ratio is printed for reference.
for factor in 1 2; do
  ours=$(count probe_depthgauge QT_SCALE_FACTOR=$factor)
  png=$(count probe_floor QT_SCALE_FACTOR=$factor)
  raw=$(count probe_floor_raw QT_SCALE_FACTOR=$factor)
  pngGoal=0.85
  [ "$factor" = 1 ] || pngGoal=
  line "factor $factor, against the PNG-decoding floor" "$ours" "$png" $pngGoal
  line "factor $factor, against the raw-pixel floor" "$ours" "$raw" 1.02
done
