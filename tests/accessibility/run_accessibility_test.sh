#!/usr/bin/env bash
# Runs the accessibility test in a world of its own: a private X server, a
# private session bus, and on it the accessibility bus and registry, started
# on demand by the first client. All of it ends with the test.
#   run_accessibility_test.sh PATH-TO-DEPTHGAUGE
set -euo pipefail
here=$(dirname "$0")
work=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number once it takes
# clients, so runs side by side never race for one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(cat "$work/display")"
# A bus address from outside would lead the program away from this session.
unset AT_SPI_BUS_ADDRESS

dbus-run-session -- /usr/bin/python3 "$here/test_accessibility.py" "$1"
