#!/bin/sh
# Runs the accessibility test in a world of its own: a private X server, a
# private session bus, and on it the accessibility bus and registry, started
# on demand by the first client. All of it ends with the test.
#   run_accessibility_test.sh PATH-TO-DEPTHGAUGE
set -eu
here=$(dirname "$0")
exec xvfb-run -a -s '-screen 0 1280x1024x24' \
    dbus-run-session -- /usr/bin/python3 "$here/test_accessibility.py" "$1"
