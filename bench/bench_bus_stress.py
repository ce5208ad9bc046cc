#!/usr/bin/python3
"""Commands and values from the accessibility bus as fast as a client sends
them, while a modal box is open: About pressed with the About box up, slider
values with the range warning up (mercury, slider at 3.00 cm). Prints the calls
answered per second, the most boxes seen open at once and the program's
resident memory before and after each burst. Goals: one box, and memory within
1 MiB of the start.

Run inside the accessibility test's own X server and buses:
    tests/accessibility/run_accessibility_test.sh PATH-TO-DEPTHGAUGE bench/bench_bus_stress.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "accessibility"))
import test_accessibility as bus  # noqa: E402

COUNT = 10000
GROWTH_GOAL_KIB = 1024


def body(proc, name):
    app = bus.find_app(name, proc)
    frame = bus.wait_for(lambda: bus.find(app, "frame", "Hydrostatics"), "the window")
    bus.wait_for(lambda: bus.find(frame, "slider", "Depth slider"), "the window's controls")
    f = bus.stress(app, frame, proc, COUNT)
    if "stopped" in f:
        print(f"bus stress: stopped at {f['stopped']}")
        print("goals met: False")
        return
    alive = proc.poll() is None
    print(f"bus stress: {COUNT} calls of each kind, a modal box open throughout")
    print("| What | Calls per second | Resident at start | Resident at end | Growth | Goal |")
    print("|---|---|---|---|---|---|")
    for what, key in (("About pressed, About box open", "about"),
                      ("slider values, range warning open", "slider")):
        start, end = f[f"{key}_rss_start_kib"], f[f"{key}_rss_end_kib"]
        print(f"| {what} | {f[f'{key}_per_s']} | {start} KiB | {end} KiB | {end - start:+d} KiB "
              f"| within {GROWTH_GOAL_KIB} KiB |")
    print(f"most boxes open at once: {f['boxes']} (goal 1); slider after the burst: "
          f"{f['slider_after']:g} cm (was 3 cm); program alive: {alive}")
    within = all(abs(f[f"{k}_rss_end_kib"] - f[f"{k}_rss_start_kib"]) <= GROWTH_GOAL_KIB
                 for k in ("about", "slider"))
    print(f"goals met: {within and f['boxes'] == 1 and alive}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    bus.Atspi.set_timeout(5000, 60000)
    try:
        bus.run(sys.argv[1], body)
    except bus.Failure as failure:
        sys.exit(f"bus stress stopped: {failure}")


if __name__ == "__main__":
    main()
