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
# libxkbcommon-x11 reads the keymap's names with strndup beyond their ends,
# which the sanitizers' strict string checks report as its own fault; the
# other runners on X take the same exception.
if [[ ${ASAN_OPTIONS:-} == *strict_string_checks=1* ]]; then
    export ASAN_OPTIONS=${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}
fi
QT_QPA_PLATFORM=xcb "$@"
