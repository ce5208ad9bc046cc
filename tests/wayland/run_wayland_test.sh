#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole window on the screen under Wayland: a real compositor (weston,
# headless, drawing into memory) with an output of 1366 x 768 (or the size
# given) and its panel, the program on it through Qt's Wayland platform at
# the desktop's scale given (1 unless told), and a screenshot of the output
# that window_on_screen reads. All of it ends with the test.
#   run_wayland_test.sh PATH-TO-DEPTHGAUGE PATH-TO-WINDOW_ON_SCREEN [WIDTH HEIGHT SCALE]
set -euo pipefail
program=$1
checker=$2
width=${3:-1366}
height=${4:-768}
scale=${5:-1}
work=$(mktemp -d)
weston_pid=""
program_pid=""
cleanup() {
    for pid in "$program_pid" "$weston_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A runtime folder of its own, so the compositor's socket meets no other.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=depthgauge-test
unset DISPLAY
# --debug lets the screenshot client in; the pixman renderer draws the output
# into memory, where the shot is taken.
weston --backend=headless-backend.so --width="$width" --height="$height" --use-pixman --debug \
    --idle-time=0 --socket="$WAYLAND_DISPLAY" >"$work/weston.log" 2>&1 &
weston_pid=$!
# Deadlines bound a hang only: a busy machine is slow, never wrong.
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
    echo "weston did not start:" >&2
    cat "$work/weston.log" >&2
    exit 1
fi

QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR="$scale" "$program" >"$work/program.log" 2>&1 &
program_pid=$!

# Shots until the window stands and its panel is drawn, or two minutes.
status=1
cd "$work"
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.25
    if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "the program ended:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    rm -f wayland-screenshot*.png
    weston-screenshooter >/dev/null 2>&1 || continue
    shot=$(ls wayland-screenshot*.png 2>/dev/null | head -n 1)
    [ -n "$shot" ] || continue
    status=0
    "$checker" "$shot" "$width" "$height" "$scale" >"$work/check.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] && break
done
cat "$work/check.log"
if [ "$status" -ne 0 ] && [ -n "${DEPTHGAUGE_KEEP_SHOT:-}" ] && [ -n "${shot:-}" ]; then
    cp "$shot" "$DEPTHGAUGE_KEEP_SHOT"
fi
exit "$status"
