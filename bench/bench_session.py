#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A lesson's worth of real use, and the resident set over it.

The program and the same-look window (session_floor: the stored layout,
pictures and icon with none of the logic) each run on an X server of their own
(Xvfb 1280x1024), in a private session bus with the accessibility bus on it.
Both get the same random use:

  keys  mouse and keys through the X server (xdotool, XTest): the slider
        dragged, clicked and keyed, liquids picked from the open list, numbers
        typed into the boxes, Calculate, every item of the Options menu,
        Help > About, each box that opens closed with Escape (its OK button)
  bus   the same through the accessibility bus, as a screen reader or switch
        access drives it (pyatspi): values set on the slider, list entries
        pressed, texts set, menu items and buttons pressed, boxes closed

Every interval it prints the resident set of both, and at the end the growth
from the end of the first minute (or, in a shorter run, of its first sixth) to
the end, with the growth per action.

  bench_session.py PROGRAM FLOOR [--seconds S] [--mode keys|bus|both]
                   [--interval S] [--seed N] [--bridge] [--wrap CMD] [--maps]

S is the length of each mode's run (default 600: ten minutes each). --bridge
switches Qt's accessibility bridge on in the keys run too (the bus run always
has it on). --wrap starts both windows under a command, e.g. --wrap heaptrack
(the figures are then of the window's own process below it). --maps splits
each resident set into heap (the allocator's), other anonymous memory,
shared memory (X image segments) and mapped files. Needs Xvfb, xdotool, dbus-run-session, at-spi2-core and
python3-pyatspi; run with /usr/bin/python3.
"""

import argparse
import os
import random
import shlex
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
from private_xvfb import start_xvfb  # noqa: E402

LAYOUT = os.path.join(HERE, "..", "resources", "depthgauge.ui")
INNER = "DEPTHGAUGE_SESSION_INNER"


def outer(argv):
    """Starts the two X servers and runs this script again inside a private
    session bus, so nothing of the machine's own desktop is touched."""
    servers = [start_xvfb(), start_xvfb()]
    env = dict(os.environ, **{INNER: "1", "PROGRAM_DISPLAY": servers[0][1],
                              "FLOOR_DISPLAY": servers[1][1]})
    env.pop("AT_SPI_BUS_ADDRESS", None)
    try:
        # The bus daemons' own notes about services they start are no figure.
        inner = subprocess.Popen(["dbus-run-session", "--", sys.executable,
                                  os.path.abspath(__file__)] + argv, env=env,
                                 stderr=subprocess.PIPE, text=True)
        for line in inner.stderr:
            if not line.startswith(("dbus-daemon[", "SpiRegistry")) and line.strip():
                sys.stderr.write(line)
        return inner.wait()
    finally:
        for proc, _ in servers:
            proc.terminate()
            proc.wait()


# ----- the window's layout -----

def layout():
    """Each named control's rectangle in layout pixels, from the stored layout."""
    rects = {}
    for widget in ET.parse(LAYOUT).iter("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        if rect is not None:
            rects[widget.get("name")] = [int(rect.find(k).text)
                                         for k in ("x", "y", "width", "height")]
    return rects


def resident_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def resident_parts_kib(pid):
    """The resident set split by kind of mapping: heap (the allocator's
    [heap] and its anonymous arenas count as anon), anon, shm, file."""
    parts = {"heap": 0, "anon": 0, "shm": 0, "file": 0}
    kind = "anon"
    try:
        with open(f"/proc/{pid}/smaps") as smaps:
            for line in smaps:
                field = line.split()
                if not field[0].endswith(":"):
                    name = field[5] if len(field) > 5 else ""
                    if name == "[heap]":
                        kind = "heap"
                    elif name.startswith("/SYSV") or name.startswith("/dev/shm") or (
                            "(deleted)" in line and name.startswith("/memfd")):
                        kind = "shm"
                    elif name.startswith("/"):
                        kind = "file"
                    else:
                        kind = "anon"
                elif field[0] == "Rss:":
                    parts[kind] += int(field[1])
    except OSError:
        pass
    return parts


def descendant_running(pid, path):
    """The process below pid (pid itself included) that runs path."""
    target = os.path.realpath(path)
    found = {pid}
    for _ in range(4):
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
                if parent in found:
                    found.add(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    for candidate in sorted(found):
        try:
            if os.path.realpath(f"/proc/{candidate}/exe") == target:
                return candidate
        except OSError:
            pass
    return None


class Side:
    """One window and its X server: the program or the floor."""

    def __init__(self, path, display, bridge, wrap=()):
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
                   LANG="C.UTF-8")
        env.pop("QT_QPA_PLATFORMTHEME", None)
        if bridge:
            env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.display = display
        self.name = os.path.basename(path)
        self.proc = subprocess.Popen(list(wrap) + [path], env=env, stderr=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL if wrap else None)
        self.env = env
        self.window = None
        self.pid = None
        end = time.monotonic() + 60
        while self.window is None:
            if self.proc.poll() is not None or time.monotonic() > end:
                raise SystemExit(f"{self.name} did not come up")
            self.pid = self.pid or descendant_running(self.proc.pid, path)
            if self.pid is None:
                time.sleep(0.1)
                continue
            found = self.xdotool("search", "--onlyvisible", "--pid", str(self.pid),
                                 "--name", "Hydrostatics")
            self.window = found.split()[0] if found.split() else None
            time.sleep(0.1)
        geometry = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=") for line in geometry.split())
        self.origin = (int(values["X"]), int(values["Y"]))

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True,
                              text=True).stdout

    def boxes(self):
        """The modal boxes open: windows of the program other than its own."""
        found = self.xdotool("search", "--onlyvisible", "--pid", str(self.pid),
                             "--name", ".")
        return [w for w in found.split() if w != self.window]

    def rss(self):
        return resident_kib(self.pid)

    def end(self):
        # The window itself is ended: a wrapper writes its figures after it.
        os.kill(self.pid, signal.SIGTERM)
        try:
            self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


MENU_BAR = 19  # pixels of the menu bar above the layout's client area
MENU_TITLES = {"File": 20, "Options": 77, "Help": 130}  # x of each title
OPTIONS_ITEMS = 13  # items of the Options menu and its submenus, walked by keys


def keys_action(rng, rects):
    """One random action by mouse and keys, as a list of xdotool commands in
    window coordinates; the same list is played on both sides."""
    def at(name, fx=0.5, fy=0.5):
        x, y, w, h = rects[name]
        return int(x + w * fx), int(y + h * fy) + MENU_BAR

    kind = rng.choice(["drag", "slider-keys", "slider-click", "pick", "type", "calculate",
                       "options", "options", "about"])
    if kind == "drag":
        x, y = at("tbManometer", 0.5, 0.02)
        to = at("tbManometer", 0.5, rng.random())[1]
        return [("mousemove", x, y), ("mousedown", 1)] + [
            ("mousemove", x, y + (to - y) * i // 8) for i in range(1, 9)] + [("mouseup", 1)]
    if kind == "slider-keys":
        return [("click", *at("tbManometer", 0.5, 0.95)),
                ("key", rng.choice(["Up", "Down", "Page_Up", "Page_Down", "Home", "End"]))]
    if kind == "slider-click":
        return [("click", *at("tbManometer", 0.5, rng.random()))]
    if kind == "pick":
        return [("click", *at("cobLiquids")), ("sleep", 0.1)] + [
            ("key", rng.choice(["Up", "Down"])) for _ in range(rng.randint(0, 4))] + [
            ("key", "Return")]
    if kind == "type":
        box = rng.choice(["edDensity", "edDepth"])
        text = rng.choice(["1", "2.5", "13.546", "0", "-1", "abc", "", "4,5", "5.01", "0.75"])
        return [("click", *at(box)), ("key", "ctrl+a"), ("type", text),
                ("key", rng.choice(["Tab", "Return"]))]
    if kind == "calculate":
        return [("click", *at("btCalc"))]
    if kind == "options":
        return [("click", MENU_TITLES["Options"], MENU_BAR // 2), ("sleep", 0.1)] + [
            ("key", "Down") for _ in range(rng.randint(1, OPTIONS_ITEMS))] + [
            ("key", rng.choice(["Right", "Return"])), ("key", "Return"), ("key", "Escape"),
            ("key", "Escape")]
    return [("click", MENU_TITLES["Help"], MENU_BAR // 2), ("sleep", 0.1), ("key", "Down"),
            ("key", "Return")]


def play(side, commands):
    ox, oy = side.origin
    args = []
    for command in commands:
        name, *rest = command
        if name == "sleep":
            args += ["sleep", str(rest[0])]
        elif name in ("mousemove", "click"):
            args += ["mousemove", str(ox + rest[0]), str(oy + rest[1])]
            if name == "click":
                args += ["click", "1"]
        elif name in ("mousedown", "mouseup"):
            args += [name, str(rest[0])]
        elif name == "key":
            args += ["key", rest[0]]
        elif name == "type":
            if rest[0]:
                args += ["type", "--delay", "5", rest[0]]
    side.xdotool(*args)


def close_boxes(side):
    """Every box that is open, closed as a user does, with Escape: it is the
    OK button of every box, the error report's too, whose other button ends
    the program."""
    quiet = 0
    for _ in range(40):
        open_boxes = side.boxes()
        if not open_boxes:
            # Twice none, a moment apart: a box on its way up is seen too.
            quiet += 1
            if quiet == 2:
                return
            time.sleep(0.05)
            continue
        quiet = 0
        # The box has the keyboard (Qt gives it to a modal box; there is no
        # window manager to ask).
        side.xdotool("key", "Escape")
        time.sleep(0.05)


# ----- through the accessibility bus -----

class Bus:
    def __init__(self, side):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import GLib
        import pyatspi
        self.GLib = GLib
        self.pyatspi = pyatspi
        self.app = None
        end = time.monotonic() + 60
        while self.app is None:
            if time.monotonic() > end:
                raise SystemExit(f"{side.name} is not on the accessibility bus")
            self.pump()
            for app in self.children(pyatspi.Registry.getDesktop(0)):
                if app.name == side.name:
                    self.app = app
            time.sleep(0.1)
        frame = self.wait(lambda: self.find(self.app, "frame", "Hydrostatics"))
        self.frame = frame
        self.slider = self.wait(lambda: self.find(frame, "slider", "Depth slider"))
        self.boxes = {name: self.find(frame, "text", name) for name in ("Density", "Depth")}
        self.calculate = self.find(frame, "push button", "Calculate")
        self.entries = [acc for acc in self.walk(frame) if self.role(acc) == "list item"]
        self.items = {}
        for acc in self.walk(frame):
            if self.role(acc) == "menu item" and acc.childCount == 0:
                self.items[acc.name] = acc
        self.items.pop("Exit", None)

    def pump(self):
        context = self.GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait(self, probe, timeout=30):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.pump()
            try:
                found = probe()
            except self.GLib.Error:
                found = None
            if found:
                return found
            time.sleep(0.05)
        raise SystemExit("the window's controls did not appear on the bus")

    @staticmethod
    def children(acc):
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                yield child

    def walk(self, acc):
        yield acc
        for child in self.children(acc):
            yield from self.walk(child)

    @staticmethod
    def role(acc):
        return acc.getRoleName()

    def find(self, root, role, name):
        for acc in self.walk(root):
            if self.role(acc) == role and acc.name == name:
                return acc
        return None

    def act(self, acc, names=("Press", "Toggle", "Click")):
        action = acc.queryAction()
        offered = [action.getName(i) for i in range(action.nActions)]
        for name in names:
            if name in offered:
                action.doAction(offered.index(name))
                return

    def close_boxes(self):
        for _ in range(20):
            self.pump()
            try:
                alerts = [acc for acc in self.children(self.app) if self.role(acc) in (
                    "alert", "dialog")]
                if not alerts:
                    return
                for box in alerts:
                    ok = self.find(box, "push button", "OK")
                    if ok is not None:
                        self.act(ok)
            except self.GLib.Error:
                pass  # a box that closed while it was read
            time.sleep(0.05)


def bus_action(rng, bus_sides):
    """One random action through the bus, done on both sides alike."""
    kind = rng.choice(["slider", "slider", "slider", "pick", "type", "calculate", "menu",
                       "about"])
    share = rng.random()  # of the slider's range, each side in its own units
    entry = rng.randrange(8)
    item = rng.randrange(1000)
    box = rng.choice(["Density", "Depth"])
    text = rng.choice(["1", "2.5", "13.546", "0", "-1", "abc", "", "4,5", "5.01"])
    for bus in bus_sides:
        try:
            if kind == "slider":
                value = bus.slider.queryValue()
                value.currentValue = value.minimumValue + share * (
                    value.maximumValue - value.minimumValue)
            elif kind == "pick" and len(bus.entries) == 8:
                bus.act(bus.entries[entry], ("Press", "Toggle"))
            elif kind == "type" and bus.boxes[box] is not None:
                bus.boxes[box].queryEditableText().setTextContents(text)
            elif kind == "calculate" and bus.calculate is not None:
                bus.act(bus.calculate)
            elif kind == "menu":
                names = sorted(n for n in bus.items if n != "About")
                bus.act(bus.items[names[item % len(names)]])
            elif kind == "about" and "About" in bus.items:
                bus.act(bus.items["About"])
        except bus.GLib.Error:
            pass  # a busy program answers later; the next action goes on
    for bus in bus_sides:
        time.sleep(0.02)
        bus.close_boxes()


# ----- the run -----

def run_mode(mode, args, rects):
    bridge = mode == "bus" or args.bridge
    wrap = shlex.split(args.wrap)
    program = Side(args.program, os.environ["PROGRAM_DISPLAY"], bridge, wrap)
    floor = Side(args.floor, os.environ["FLOOR_DISPLAY"], bridge, wrap)
    rng = random.Random(args.seed)
    buses = [Bus(program), Bus(floor)] if mode == "bus" else None
    time.sleep(1)
    print(f"\n{mode}: {args.seconds:.0f} s of random use, {program.name} against "
          f"{floor.name} (the same look, no logic); resident set in MiB", flush=True)
    print(f"{'time s':>8} {'actions':>8} {'program':>9} {'floor':>9}", flush=True)
    start = time.monotonic()
    next_print = 0.0
    actions = 0
    mark = None  # (actions, program, floor) at the end of the first minute
    settle = min(60.0, args.seconds / 6)
    samples = []
    while True:
        elapsed = time.monotonic() - start
        if elapsed >= next_print or elapsed >= args.seconds:
            sample = (elapsed, actions, program.rss() / 1024, floor.rss() / 1024)
            samples.append(sample)
            parts = ""
            if args.maps:
                parts = "   " + "   ".join(
                    " ".join(f"{k} {v / 1024:.2f}" for k, v in resident_parts_kib(s.pid).items())
                    for s in (program, floor))
            print(f"{sample[0]:8.0f} {sample[1]:8d} {sample[2]:9.2f} {sample[3]:9.2f}{parts}",
                  flush=True)
            if mark is None and elapsed >= settle:
                mark = sample
            next_print += args.interval
        if elapsed >= args.seconds:
            break
        if program.proc.poll() is not None:
            raise SystemExit(f"{program.name} ended during the run "
                             f"(status {program.proc.returncode})")
        if mode == "keys":
            commands = keys_action(rng, rects)
            # A box that opened late, after the last action's look, is closed
            # first: the next action's keys would land in it.
            close_boxes(program)
            for side in (program, floor):
                play(side, commands)
            # Time for a box the last key opened to come up before the look:
            # a key meant for the window that lands in the error report could
            # reach its Abort button.
            time.sleep(0.3)
            close_boxes(program)
        else:
            bus_action(rng, buses)
        actions += 1
    last = samples[-1]
    if mark is None or mark is last:
        mark = samples[0]
    done = max(1, last[1] - mark[1])
    print(f"{mode}: growth from {mark[0]:.0f} s to {last[0]:.0f} s ({done} actions): "
          f"program {last[2] - mark[2]:+.2f} MiB ({(last[2] - mark[2]) * 1024 / done:+.2f} kB "
          f"per action), floor {last[3] - mark[3]:+.2f} MiB; "
          f"program {last[2]:.2f} MiB against the floor's {last[3]:.2f} MiB", flush=True)
    program.end()
    floor.end()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("floor")
    parser.add_argument("--seconds", type=float, default=600)
    parser.add_argument("--mode", choices=["keys", "bus", "both"], default="both")
    parser.add_argument("--interval", type=float, default=30)
    parser.add_argument("--seed", type=int, default=17)
    parser.add_argument("--bridge", action="store_true")
    parser.add_argument("--wrap", default="")
    parser.add_argument("--maps", action="store_true")
    args = parser.parse_args()
    if not os.environ.get(INNER):
        return outer(sys.argv[1:])
    rects = layout()
    for mode in (["keys", "bus"] if args.mode == "both" else [args.mode]):
        run_mode(mode, args, rects)
    return 0


if __name__ == "__main__":
    sys.exit(main())
