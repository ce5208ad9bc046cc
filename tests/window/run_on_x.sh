#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a window test program on Qt's X platform (xcb), in an X server of its
# own that ends with it:
#   run_on_x.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
here=$(dirname "$0")
work=$(mktemp -d)
xvfb=""
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../private_xvfb.sh
. "$here/../private_xvfb.sh"

start_xvfb
QT_QPA_PLATFORM=xcb "$@"
