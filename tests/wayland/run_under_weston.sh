#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a weston compositor of its own (headless, drawing into
# memory, with its panel) through Qt's Wayland platform; the compositor ends
# with the command, whose status is the script's.
#   run_under_weston.sh WIDTH HEIGHT COMMAND [ARGUMENTS...]
set -euo pipefail
width=$1
height=$2
shift 2
work=$(mktemp -d)
weston_pid=""
cleanup() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=depthgauge-test
unset DISPLAY
weston --backend=headless-backend.so --width="$width" --height="$height" --use-pixman \
    --idle-time=0 --socket="$WAYLAND_DISPLAY" >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
    echo "weston did not start:" >&2
    cat "$work/weston.log" >&2
    exit 1
fi
# Qt 6.4's Wayland plugin leaves objects of libwayland-client behind at exit;
# the leaks are the platform's, and the same test runs leak-checked offscreen.
if [[ ${ASAN_OPTIONS:-} == *detect_leaks=1* ]]; then
    export ASAN_OPTIONS=${ASAN_OPTIONS//detect_leaks=1/detect_leaks=0}
fi
QT_QPA_PLATFORM=wayland "$@"
