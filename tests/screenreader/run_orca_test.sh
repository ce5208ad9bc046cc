#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the screen-reader test in a world of its own: a private X server, a
# private session bus with the accessibility bus and registry on it, and a
# home, configuration and runtime folder of its own for speech-dispatcher and
# Orca. Every process the run starts carries a mark in its environment; those
# still alive at the end are ended, and no other.
#   run_orca_test.sh PATH-TO-DEPTHGAUGE [--transcript]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
chmod 700 "$work"
xvfb=""
mark="DEPTHGAUGE_SCREENREADER_RUN=$work"

# The processes of this run: the X server and every process that inherited
# the mark (the session bus and what it activated, speech-dispatcher, Orca,
# the program).
our_processes() {
    local pid
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$pid" = "$$" ] && continue
        if { tr "\0" "\n" <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "$mark"; then
            echo "$pid"
        fi
    done
}

cleanup() {
    local left
    left=$(our_processes)
    if [ -n "$left" ]; then
        kill $left 2>/dev/null || true
        for _ in $(seq 50); do
            left=$(our_processes)
            [ -z "$left" ] && break
            sleep 0.1
        done
        [ -n "$left" ] && kill -9 $left 2>/dev/null || true
    fi
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../private_xvfb.sh
. "$here/../private_xvfb.sh"
start_xvfb

# Set before the session bus starts, so that the services it activates (the
# accessibility bus, the registry) live in the same private folders.
unset AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS DBUS_SESSION_BUS_ADDRESS
mkdir -m 700 "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export GSETTINGS_BACKEND=memory
export DEPTHGAUGE_SCREENREADER_RUN="$work"

status=0
dbus-run-session -- /usr/bin/python3 "$here/test_orca.py" "$@" || status=$?
if [ "$status" -ne 0 ] && ! kill -0 "$xvfb" 2>/dev/null; then
    echo "the X server on $DISPLAY ended during the test; its log:" >&2
    cat "$work/xvfb.log" >&2
fi
exit "$status"
