#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the accessibility test in a world of its own: a private X server, a
# private session bus, and on it the accessibility bus and registry, started
# on demand by the first client. All of it ends with the test.
#   run_accessibility_test.sh PATH-TO-DEPTHGAUGE [CLIENT]
# CLIENT is the Python program on the bus, test_accessibility.py unless given
# (the bus stress benchmark is another).
set -euo pipefail
here=$(dirname "$0")
client=${2:-$here/test_accessibility.py}
work=$(mktemp -d)
xvfb=""
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../private_xvfb.sh
. "$here/../private_xvfb.sh"

# A bus address from outside would lead the program away from this session.
unset AT_SPI_BUS_ADDRESS

# One more try, said aloud, only when the X server itself went away under the
# test: that is the machine, not the program. Any other failure stands.
for attempt in 1 2; do
    start_xvfb
    status=0
    dbus-run-session -- /usr/bin/python3 "$client" "$1" || status=$?
    [ "$status" -eq 0 ] && exit 0
    kill -0 "$xvfb" 2>/dev/null && exit "$status"
    echo "the X server on $DISPLAY ended during the test; its log:" >&2
    cat "$work/xvfb.log" >&2
    stop_xvfb
    [ "$attempt" -eq 1 ] && echo "starting the test again on a new X server" >&2
done
exit "$status"
