# SPDX-License-Identifier: MIT
# Sourced by the test runners that need an X server of their own. Defines
# start_xvfb, which starts one in the caller's $work folder, sets $xvfb to its
# process and exports DISPLAY, and stop_xvfb, which ends it (if any) and
# clears $xvfb. The server picks a free display itself and
# writes its number once it takes clients, so runs side by side never race
# for one. It never resets: by default an X server resets when its last
# client leaves, and refuses whoever connects meanwhile; a client that only
# looks (the accessibility library reads the bus address off the root window
# and goes) made the program, starting just then, fail with "could not
# connect to display" on a busy machine.
start_xvfb() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb=$!
    local deadline=$((SECONDS + 120)) # a bound on a hang, not a goal
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
}

stop_xvfb() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    xvfb=""
}
