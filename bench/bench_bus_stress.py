#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Commands and values from the accessibility bus as fast as a client sends
them, while a modal box is open: About pressed with the About box up, slider
values with the range warning up (mercury, slider at 3.00 cm). Prints the calls
answered per second, the most boxes seen open at once and the program's
resident memory before and after each burst. Goals: one box, and memory within
1 MiB of the start.

Then the text calls: every text call at offsets outside the text (-1, length
+ 1, 10^7, 2^31 - 2, -2^31) on the pressure box and on the density box with
its own density chosen, each answer timed; the program's resident memory and
its peak around them; and the time of a whole-range extents query on boxes of
4,000 to 1,000,000 characters. Goals: each answer within 10 ms, memory within
1 MiB, the extents of 1,000,000 characters within 1 s.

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
ANSWER_GOAL_MS = 10
EXTENTS_GOAL_S = 1.0
EXTENTS_LENGTHS = (4_000, 8_000, 16_000, 1_000_000)


def peak_kib(proc):
    with open(f"/proc/{proc.pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def text_call_figures(app, frame, proc):
    """The text calls' figures; True where every goal is met."""
    combo = bus.find_all(frame, "combo box")[0]
    bus.do(bus.need(bus.need(combo, "list", "Liquid"), "list item", "--Custom--"), "Press")
    density = bus.need(frame, "text", "Density")
    pressure = bus.need(frame, "text", "Hydrostatic pressure")
    bus.wait_for(lambda: bus.states(density).contains(bus.pyatspi.STATE_EDITABLE),
                 "an editable density box")
    met = True
    print("text calls at offsets outside the text")
    print("| Box | Calls | Slowest answer | Resident before | after | Peak before | after | "
          "Text kept | Goal |")
    print("|---|---|---|---|---|---|---|---|---|")
    for box, start in ((pressure, "12.345"), (density, "1.5")):
        box.queryEditableText().setTextContents(start)
        bus.wait_for(lambda: bus.text_of(box) == start, f"{box.name!r} holding {start}")
        peak_before = peak_kib(proc)
        wrong, slowest, before, after = bus.send_outside(box, proc)
        calls = len(bus.text_calls(box, 0)) * len(bus.outside_offsets(len(start)))
        kept = bus.text_of(box) == start and not wrong
        print(f"| {box.name} | {calls} | {slowest[0] * 1000:.2f} ms ({slowest[1]}) | {before} KiB "
              f"| {after} KiB | {peak_before} KiB | {peak_kib(proc)} KiB | {kept} "
              f"| within {ANSWER_GOAL_MS} ms, {GROWTH_GOAL_KIB} KiB |")
        grew = max(after - before, peak_kib(proc) - peak_before)
        met = met and kept and slowest[0] * 1000 < ANSWER_GOAL_MS and grew <= GROWTH_GOAL_KIB
    print("| Characters in the box | Whole-range extents | Goal |")
    print("|---|---|---|")
    for length in EXTENTS_LENGTHS:
        seconds = bus.range_extents_seconds(pressure, length)
        print(f"| {length:,} | {seconds * 1000:.1f} ms | within {EXTENTS_GOAL_S:g} s |")
        met = met and seconds < EXTENTS_GOAL_S
    # The other reads on the longest box: the first of each kind measures the
    # text or finds its boundaries once; the next costs what it returns.
    read = pressure.queryText()
    length = EXTENTS_LENGTHS[-1]
    x, y, width, height = pressure.queryComponent().getExtents(bus.pyatspi.DESKTOP_COORDS)
    reads = (
        ("whole-range extents again", lambda: read.getRangeExtents(0, length,
                                                                   bus.pyatspi.WINDOW_COORDS)),
        ("character extents at the end", lambda: read.getCharacterExtents(
            length - 1, bus.pyatspi.WINDOW_COORDS)),
        ("offset at the box's middle", lambda: read.getOffsetAtPoint(
            x + width // 2, y + height // 2, bus.pyatspi.DESKTOP_COORDS)),
        ("character at the middle", lambda: read.getTextAtOffset(
            length // 2, bus.pyatspi.TEXT_BOUNDARY_CHAR)),
        ("word at the middle, first", lambda: read.getTextAtOffset(
            length // 2, bus.pyatspi.TEXT_BOUNDARY_WORD_START)),
        ("word at the middle, again", lambda: read.getTextAtOffset(
            length // 2, bus.pyatspi.TEXT_BOUNDARY_WORD_START)),
        ("text of 10 characters", lambda: read.getText(length // 2, length // 2 + 10)),
    )
    print(f"| Read of the {length:,}-character box | Time |")
    print("|---|---|")
    for what, call in reads:
        started = bus.time.monotonic()
        call()
        print(f"| {what} | {(bus.time.monotonic() - started) * 1000:.1f} ms |")
    pressure.queryEditableText().setTextContents("")
    return met


def verdict(what, met):
    """Says a missed goal, and writes the verdict to the results file the
    other benchmarks write to (BENCH_RESULTS), where one is named."""
    if not met:
        print(f"MISSED GOAL: {what}")
    path = os.environ.get("BENCH_RESULTS")
    if path:
        with open(path, "a") as results:
            results.write(f"| bus | {what} | | | | see bench_bus_stress.py | "
                          f"{'met' if met else 'MISSED'} |\n")


def body(proc, name):
    app = bus.find_app(name, proc)
    frame = bus.wait_for(lambda: bus.find(app, "frame", "Hydrostatics"), "the window")
    bus.wait_for(lambda: bus.find(frame, "slider", "Depth slider"), "the window's controls")
    f = bus.stress(app, frame, proc, COUNT)
    if "stopped" in f:
        print(f"bus stress: stopped at {f['stopped']}")
        verdict("bus stress with a box open", False)
        return
    texts_met = text_call_figures(app, frame, proc)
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
    verdict("10,000 About presses and slider values with a box open",
            within and f['boxes'] == 1 and alive)
    verdict("text calls outside the text; whole-range extents", texts_met)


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
