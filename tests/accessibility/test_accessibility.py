#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The simulation driven only through the accessibility bus, as a screen reader
or a switch-access client drives it.

Run by run_accessibility_test.sh inside its own X server and session bus:
    test_accessibility.py PATH-TO-DEPTHGAUGE

The program is started here with Qt's AT-SPI bridge switched on; every check
reads what the bus says (roles, names, descriptions, texts, states, events)
and every step is an action, a value or a text set through the bus.
"""

import os
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

TIMEOUT = 60.0  # seconds for any one thing to happen: a bound on a hang, not a goal
POLL = 0.02

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from stored_layout import liquid_names  # noqa: E402
from checks import check, failures, finish  # noqa: E402


REST = ("The manometer's probe hangs above the liquid. "
        "The levels in the U-tube stand at the zero line.")


def measuring(depth, pressure):
    return (f"The manometer's probe is {depth} cm below the liquid surface. "
            f"The U-tube shows {pressure}: its left level is pushed below the zero line, "
            f"its right level rises above it.")


def over_range(depth):
    return (f"The manometer's probe is {depth} cm below the liquid surface. "
            "The pressure is beyond the manometer's range: "
            "the levels in the U-tube are not shown.")


class Failure(Exception):
    pass


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(probe, what, timeout=TIMEOUT):
    """Polls probe() until it gives something true; that is returned. Bus
    errors while the program is busy count as "not yet"."""
    end = time.monotonic() + timeout
    last = None
    while True:
        pump()
        try:
            last = probe()
        except GLib.Error as error:
            last = error
        else:
            if last:
                return last
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what} (last seen: {last!r})")
        time.sleep(POLL)


# ----- reading the tree -----

def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def walk(acc):
    yield acc
    for child in children(acc):
        yield from walk(child)


def role(acc):
    return acc.getRoleName()


def find(root, role_name, name):
    for acc in walk(root):
        if role(acc) == role_name and acc.name == name:
            return acc
    return None


def need(root, role_name, name):
    """The object, or the end of the test: later steps act on it."""
    acc = find(root, role_name, name)
    if acc is None:
        raise Failure(f"no {role_name} {name!r}")
    return acc


def find_all(root, role_name):
    return [acc for acc in walk(root) if role(acc) == role_name]


def labelled_by(acc):
    names = []
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def states(acc):
    return acc.getState()


def showing(acc):
    return states(acc).contains(pyatspi.STATE_SHOWING)


def text_of(acc):
    text = acc.queryText()
    return text.getText(0, text.characterCount)


def print_tree(acc, depth=0):
    desc = f" — {acc.description}" if acc.description else ""
    print(f"{'  ' * depth}[{role(acc)}] {acc.name!r}{desc}")
    for child in children(acc):
        print_tree(child, depth + 1)


def action_index(acc, name):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        raise Failure(f"{role(acc)} {acc.name!r} has no action {name!r} (has {names})")
    return names.index(name)


def do(acc, name):
    """An action whose handler returns at once."""
    acc.queryAction().doAction(action_index(acc, name))


def answered_with_box_open(app, call, what, caption):
    """A call whose command opens a modal box: its answer comes while the box
    is open, so a client never waits on the box. The test closes the box only
    after the answer; a call held until then runs into the bus timeout and
    fails here, however fast or slow the machine. Returns the box."""
    started = time.monotonic()
    try:
        call()
    except GLib.Error as error:
        check(False, f"{what} answered while its box is open ({error.message})")
        raise Failure(f"{what} was not answered")
    answered = time.monotonic() - started
    box = wait_for(lambda: alert(app, caption), f"the {caption!r} alert")
    check(True, f"{what} answered while its box is open (in {answered:.2f} s)")
    return box


def do_answered(app, acc, name, caption):
    return answered_with_box_open(app, lambda: do(acc, name), f"{acc.name!r} {name}", caption)


KEY_UP = 0xFF52  # X keysyms
KEY_RETURN = 0xFF0D


def key(keysym):
    """A key press and release, as from the keyboard (XTest)."""
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)


# ----- the program -----

def find_app(name, proc):
    def probe():
        if proc.poll() is not None:
            raise Failure(f"the program ended with status {proc.returncode} before it came up")
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.name == name:
                return app
        return None
    return wait_for(probe, f"application {name!r} on the bus", timeout=60)


def alert(app, caption):
    return find(app, "alert", caption)


def alert_text(box):
    return "\n".join(acc.name for acc in walk(box) if role(acc) == "label")


def close_alert(app, caption, button="OK"):
    box = alert(app, caption)
    do(need(box, "push button", button), "Press")
    wait_for(lambda: alert(app, caption) is None, f"{caption!r} closed")


class TextEvents:
    """Text insertions the program announces, per accessible name."""

    def __init__(self):
        self.inserted = []
        self.deleted = []
        self.descriptions = []
        self._text = Atspi.EventListener.new(self._on_text)
        self._text.register("object:text-changed:insert")
        self._gone = Atspi.EventListener.new(self._on_deleted)
        self._gone.register("object:text-changed:delete")
        self.focused = []
        self._focus = Atspi.EventListener.new(self._on_focus)
        self._focus.register("focus:")
        self._desc = Atspi.EventListener.new(self._on_description)
        self._desc.register("object:property-change:accessible-description")

    def _on_text(self, event):
        self.inserted.append((event.source.name, event.any_data))

    def _on_deleted(self, event):
        self.deleted.append((event.source.name, event.any_data))

    def _on_focus(self, event):
        self.focused.append((role(event.source), event.source.name))

    def _on_description(self, event):
        self.descriptions.append((event.source.name, event.source.description))

    def clear(self):
        pump()
        self.inserted.clear()
        self.deleted.clear()
        self.descriptions.clear()
        self.focused.clear()


def run(program, body=None):
    """Starts the program as the test does and runs body(proc, name), the
    test's own steps unless another is given."""
    body = body or steps
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QT_ACCESSIBILITY="1", LC_ALL="C.UTF-8", LANG="C.UTF-8")
    env.pop("QT_QPA_PLATFORMTHEME", None)
    # In the sanitizer build: Debian 12's libxkbcommon-x11 copies a keymap name
    # out of an X reply with strndup and a length past the reply's end; it
    # stops at the name's NUL, but strict string checks read the whole length.
    # Only the X platform, which this test alone uses, meets it.
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1",
                                                          "strict_string_checks=0")
    proc = subprocess.Popen([program], env=env)
    try:
        body(proc, os.path.basename(program))
    finally:
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()


# Slider values from the bus and where they go in positions (the interface's
# own range, 0..500): None is refused.
# The slider's value is the depth in cm (0 to 5, in steps of 0.01); the value
# asked for, and the position (hundredths of a cm) reached.
CLAMPING = [
    (-5.0, 0), (5.01, 500), (501.0, 500), (1e300, 500), (float("inf"), 500), (2.0 ** 31, 500),
    (2.0 ** 53, 500), (float("nan"), None), (-2147483649.0, 0), (float("-inf"), 0),
]

# Commands of each kind in the stress: a few seconds' worth.
STRESS_COUNT = 10000


def resident_kib(proc):
    with open(f"/proc/{proc.pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


# Offsets outside a text of length characters, as a client may send them.
def outside_offsets(length):
    return (("-1", -1), ("length + 1", length + 1), ("10^7", 10 ** 7),
            ("2^31 - 2", 2 ** 31 - 2), ("-2^31", -2 ** 31))


BOUNDARIES = (pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
              pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_LINE_START)


def text_calls(box, offset):
    """Every text call of the bus that takes an offset, sent with offset: each
    as (name, call, check), check(answer, text) saying whether the answer is
    one the box's text allows (None where the answer is no matter)."""
    text = box.queryText()
    edit = box.queryEditableText()

    def within(content, start, end, whole):
        return (start, end) == (-1, -1) or (0 <= start <= end <= len(whole)
                                            and whole[start:end] == content)

    def read(start, end):
        def expect(answer, whole):
            stop = len(whole) if end == -1 else min(end, len(whole))
            first = max(start, 0)
            return answer == (whole[first:stop] if first < stop else "")
        return expect

    def no_place(extents, whole):
        return tuple(extents)[2:] == (0, 0)

    def inside_whole(extents, whole):
        x, _, width, height = extents
        if tuple(extents) == (-1, -1, 0, 0):
            return True
        all_x, _, all_width, all_height = text.getRangeExtents(0, len(whole),
                                                               pyatspi.WINDOW_COORDS)
        return all_x <= x and x + width <= all_x + all_width and height == all_height

    calls = [
        ("insertText", lambda: edit.insertText(offset, "5", 1), None),
        ("insertText of nothing, its length the offset", lambda: edit.insertText(0, "", offset),
         None),
        ("deleteText from the offset", lambda: edit.deleteText(offset, text.characterCount), None),
        ("deleteText to the offset", lambda: edit.deleteText(0, offset), None),
        ("cutText from the offset", lambda: edit.cutText(offset, text.characterCount), None),
        ("cutText to the offset", lambda: edit.cutText(0, offset), None),
        ("copyText", lambda: edit.copyText(offset, text.characterCount), None),
        ("pasteText", lambda: edit.pasteText(offset), None),
        ("getText from the offset", lambda: text.getText(offset, text.characterCount),
         read(offset, 2 ** 31 - 1)),
        ("getText to the offset", lambda: text.getText(0, offset), read(0, offset)),
        ("getCharacterAtOffset", lambda: text.getCharacterAtOffset(offset), None),
        ("getCharacterExtents", lambda: text.getCharacterExtents(offset, pyatspi.WINDOW_COORDS),
         no_place),
        ("getRangeExtents from the offset",
         lambda: text.getRangeExtents(offset, text.characterCount, pyatspi.WINDOW_COORDS),
         inside_whole),
        ("getRangeExtents to the offset",
         lambda: text.getRangeExtents(0, offset, pyatspi.WINDOW_COORDS), inside_whole),
        ("getOffsetAtPoint", lambda: text.getOffsetAtPoint(offset, offset, pyatspi.DESKTOP_COORDS),
         lambda answer, whole: 0 <= answer <= len(whole)),
        ("getAttributeRun", lambda: text.getAttributeRun(offset, True),
         lambda answer, whole: tuple(answer[1:]) == (0, len(whole))),
        ("getAttributes", lambda: text.getAttributes(offset),
         lambda answer, whole: tuple(answer[1:]) == (0, len(whole))),
        ("getSelection", lambda: text.getSelection(offset), None),
        ("addSelection", lambda: text.addSelection(offset, text.characterCount), None),
        ("setSelection from the offset", lambda: text.setSelection(0, offset, 1), None),
        ("setSelection to the offset", lambda: text.setSelection(0, 1, offset), None),
        ("removeSelection", lambda: text.removeSelection(offset), None),
        ("setCaretOffset", lambda: text.setCaretOffset(offset), None),
    ]
    for boundary in BOUNDARIES:
        for name, get in (("getTextAtOffset", text.getTextAtOffset),
                          ("getTextBeforeOffset", text.getTextBeforeOffset),
                          ("getTextAfterOffset", text.getTextAfterOffset)):
            calls.append((f"{name}, boundary {boundary}",
                          lambda get=get, boundary=boundary: get(offset, boundary),
                          lambda answer, whole: within(*answer, whole)))
    # Qt 6.4's bridge has no GetStringAtOffset: the answer is an error, at once.
    calls.append(("getStringAtOffset", lambda: text.getStringAtOffset(
        offset, pyatspi.TEXT_GRANULARITY_WORD), None))
    return calls


def send_outside(box, proc):
    """Every text call at every offset outside the box's text. Returns the
    answers that the text does not allow, the slowest answer in seconds
    with its call, and the resident memory [KiB] before and after."""
    text = box.queryText()
    whole = text.getText(0, -1)
    wrong = []
    slowest = (0.0, "")
    start_kib = resident_kib(proc)
    for label, offset in outside_offsets(len(whole)):
        for name, call, expect in text_calls(box, offset):
            started = time.monotonic()
            try:
                answer = call()
            except GLib.Error as error:
                if name != "getStringAtOffset":
                    raise Failure(f"{box.name!r}: {name} at {label} got no answer "
                                  f"({error.message})")
                answer = error
            took = time.monotonic() - started
            if took > slowest[0]:
                slowest = (took, f"{name} at {label}")
            if expect and not expect(answer, whole):
                wrong.append(f"{name} at {label}: {answer!r}")
    return wrong, slowest, start_kib, resident_kib(proc)


def range_extents_seconds(box, length):
    """The seconds a whole-range extents query takes on a box holding length
    characters."""
    text = box.queryText()
    box.queryEditableText().setTextContents("1" * length)
    wait_for(lambda: text.characterCount == length, f"a box of {length} characters")
    started = time.monotonic()
    text.getRangeExtents(0, length, pyatspi.WINDOW_COORDS)
    return time.monotonic() - started


def open_boxes(app):
    return sum(1 for acc in children(app) if role(acc) == "alert")


def stress(app, frame, proc, count):
    """count presses of About with the About box open, then count slider values
    with the range warning open (mercury, slider at 3.00 cm), each as fast as the
    bus answers. Returns what was seen: the most boxes open at once, memory
    before and after each burst, and the calls answered per second; or, under
    "stopped", where a call failed (the program gone, or no longer answering)."""
    figures = {"boxes": 0}
    sample = max(1, count // 20)

    def burst(key, what, call):
        """count calls of call(i), as fast as the bus answers; False, with
        figures["stopped"] saying where, when one failed."""
        figures[f"{key}_rss_start_kib"] = resident_kib(proc)
        started = time.monotonic()
        for i in range(count):
            try:
                call(i)
                if i % sample == 0:
                    figures["boxes"] = max(figures["boxes"], open_boxes(app))
            except GLib.Error as error:
                figures["stopped"] = (f"{what} {i + 1} of {count} after "
                                      f"{time.monotonic() - started:.1f} s: {error.message}; "
                                      f"program status {proc.poll()}; most boxes seen "
                                      f"{figures['boxes']}")
                return False
        figures[f"{key}_per_s"] = round(count / (time.monotonic() - started))
        figures["boxes"] = max(figures["boxes"], open_boxes(app))
        figures[f"{key}_rss_end_kib"] = resident_kib(proc)
        return True

    about = need(frame, "menu item", "About")
    about_action = about.queryAction()
    press = action_index(about, "Press")
    about_action.doAction(press)
    wait_for(lambda: alert(app, 'About "Depthgauge"'), "the About box")
    if not burst("about", "About press", lambda i: about_action.doAction(press)):
        return figures
    close_alert(app, 'About "Depthgauge"')

    combo = find_all(frame, "combo box")[0]
    do(need(need(combo, "list", "Liquid"), "list item", "Mercury"), "Press")
    wait_for(lambda: text_of(need(frame, "text", "Density")) == "13.546", "mercury")
    value = need(frame, "slider", "Depth slider").queryValue()
    value.currentValue = 3.0
    wait_for(lambda: alert(app, "Manometer error"), "the range warning")
    def set_value(i):
        value.currentValue = (301 + i % 199) / 100

    if not burst("slider", "slider value", set_value):
        return figures
    figures["slider_after"] = value.currentValue
    close_alert(app, "Manometer error")
    return figures


def steps(proc, name):
    app = find_app(name, proc)
    frame = wait_for(lambda: find(app, "frame", "Hydrostatics"), "the window")
    wait_for(lambda: find(frame, "slider", "Depth slider"), "the window's controls")
    events = TextEvents()

    print("The window's accessible tree:")
    print_tree(frame)

    # Every control and picture, by role and name.
    expected = [
        ("label", "Hydrostatic Pressure in Liquids."), ("label", "Liquid:"),
        ("label", "Density:"), ("label", "g/cm³"), ("label", "Depth:"), ("label", "cm"),
        ("label", "Hydrostatic pressure:"), ("label", "hPa"), ("label", "5 cm"),
        ("text", "Density"), ("text", "Depth"), ("text", "Hydrostatic pressure"),
        ("push button", "Calculate"), ("slider", "Depth slider"), ("list", "Liquid"),
        ("image", "Container and manometer"), ("image", "Container"),
        ("image", "Depth scale"), ("image", "Manometer"), ("image", "Left level"),
        ("image", "Right level"),
    ] + [("list item", liquid) for liquid in liquid_names()] + [("menu item", item) for item in (
            "File", "Exit", "Options", "Value of g", " 9.80 m/s²", " 9.81 m/s²", "10.00 m/s²",
            "Unit of pressures", "hPa", "atm", "mm Hg", "Decimal digits", "1", "2", "3",
            "Water density = 1", "Use trackbar", "Help", "About")]
    for role_name, acc_name in expected:
        check(find(frame, role_name, acc_name) is not None, f"{role_name} {acc_name!r} found")
    nameless = [role(acc) for acc in walk(frame) if not acc.name
                and role(acc) not in ("filler", "menu bar", "popup menu", "separator")]
    check(not nameless, f"no control without a name (found {nameless})")

    combo = find_all(frame, "combo box")
    if len(combo) != 1:
        raise Failure(f"{len(combo)} combo boxes, not one")
    combo = combo[0]
    check(labelled_by(combo) == ["Liquid:"], "the liquid list is labelled 'Liquid:'")
    density = need(frame, "text", "Density")
    depth = need(frame, "text", "Depth")
    pressure = need(frame, "text", "Hydrostatic pressure")
    slider = need(frame, "slider", "Depth slider")
    calculate = need(frame, "push button", "Calculate")
    drawing = need(frame, "image", "Container and manometer")
    for box, label in ((density, "Density:"), (depth, "Depth:"),
                       (pressure, "Hydrostatic pressure:"), (slider, "Depth:")):
        check(labelled_by(box) == [label], f"{box.name!r} is labelled {label!r}")

    parts = ["Container", "Depth scale", "Manometer", "Left level", "Right level"]
    check([child.name for child in children(drawing)] == parts,
          "the drawing's parts are its children")
    check(all(child.parent.name == drawing.name for child in children(drawing)),
          "each part belongs to the drawing")
    check(sum(1 for acc in walk(frame) if role(acc) == "image" and acc.name in parts)
          == len(parts), "each part appears once in the tree")
    slider_actions = slider.queryAction()
    check({"Increase", "Decrease"} <= {slider_actions.getName(i)
                                       for i in range(slider_actions.nActions)},
          "the slider offers Increase and Decrease")
    # Each control's access key, as the key binding of its first action.
    for control, wanted in ((combo, "Alt+L"), (density, "Alt+D"), (slider, "Alt+E"),
                            (pressure, "Alt+P"), (depth, "")):
        binding = control.queryAction().getKeyBinding(0)
        check(binding == wanted, f"{control.name!r} has the key {wanted!r} (says {binding!r})")
    check(all(k in frame.description for k in ("Alt+L", "Alt+D", "Alt+E", "Alt+P", "Alt+C")),
          f"the window's description names its keys (says {frame.description!r})")
    check(drawing.description == REST, "the drawing shows the probe above the liquid")
    check(not showing(find(frame, "image", "Left level")), "no level bars at rest")
    check(not showing(calculate), "no Calculate button in slider mode")

    # The slider through its value.
    events.clear()
    slider.queryValue().currentValue = 2.5
    wait_for(lambda: text_of(pressure) == "2.452", "pressure 2.452")
    check(text_of(depth) == "2.50", "slider at 2.5 cm gives depth 2.50")
    check(text_of(pressure) == "2.452", "slider at 2.5 cm gives pressure 2.452")
    wait_for(lambda: drawing.description != REST, "the drawing's new description")
    check(drawing.description == measuring("2.50", "2.452 hPa"),
          f"the drawing shows the probe at 2.50 cm and the U-tube at 2.452 hPa "
          f"(says {drawing.description!r})")
    check(showing(find(frame, "image", "Left level"))
          and showing(find(frame, "image", "Right level")), "both level bars shown")
    wait_for(lambda: ("Hydrostatic pressure", "2.452") in events.inserted,
             "text-changed event of the pressure box")
    check(("Depth", "2.50") in events.inserted, "text-changed event of the depth box")
    wait_for(lambda: events.descriptions, "description-changed event of the drawing")
    check(events.descriptions == [("Container and manometer", measuring("2.50", "2.452 hPa"))],
          f"the drawing announces its new description once (announced {events.descriptions})")

    # A value from the bus goes where a drag would stop: past an end, at that
    # end, however far past and whatever its size; a value that is no number
    # is refused. Each row starts from 137, so a move that does not happen
    # shows; a value set is answered before the next call, so the refusal is
    # seen at once.
    value = slider.queryValue()
    for asked, reached in CLAMPING:
        value.currentValue = 1.37
        wait_for(lambda: value.currentValue == 1.37 and text_of(depth) == "1.37", "slider at 1.37")
        value.currentValue = asked
        if reached is None:
            time.sleep(0.2)
            check(value.currentValue == 1.37 and text_of(depth) == "1.37",
                  f"slider value {asked!r} is refused")
        else:
            shown = f"{reached / 100:.2f}"
            wait_for(lambda: value.currentValue == reached / 100 and text_of(depth) == shown,
                     f"slider at {reached} for {asked!r}")
            check(True, f"slider value {asked!r} goes to {reached} ({shown} cm)")

    # The density box is read-only for a named liquid: text from the bus does
    # not go in, and the pressure stays that of water.
    check(states(density).contains(pyatspi.STATE_READ_ONLY), "the density box is read-only")
    density.queryEditableText().setTextContents("13.546")
    density.queryEditableText().insertText(0, "9", 1)
    check(text_of(density) == "1", f"the read-only density box refuses text "
          f"(reads {text_of(density)!r})")
    value.currentValue = 1.0
    wait_for(lambda: text_of(pressure) == "0.981", "pressure 0.981 at 1 cm of water")
    check(alert(app, "Manometer error") is None, "no range warning for water at 1 cm")

    # Slider mode: the depth box is read-only and Calculate hidden; neither
    # takes anything from the bus.
    depth.queryEditableText().setTextContents("4.00")
    do(calculate, "Press")
    time.sleep(0.2)
    check(text_of(depth) == "1.00" and value.currentValue == 1.0,
          f"the read-only depth box and the hidden Calculate refuse "
          f"(depth {text_of(depth)!r}, slider {value.currentValue})")
    check(drawing.description == measuring("1.00", "0.981 hPa"), "the probe stays at 1.00 cm")
    value.currentValue = 2.5
    wait_for(lambda: text_of(pressure) == "2.452", "pressure 2.452 once more")

    # "Mercury" through the list's item, with the list opened as a user would.
    liquids = need(combo, "list", "Liquid")
    events.clear()
    do(combo, "ShowMenu")
    wait_for(lambda: showing(find(liquids, "list item", "Mercury")), "the open list")
    do(need(liquids, "list item", "Mercury"), "Press")
    wait_for(lambda: text_of(density) == "13.546", "density 13.546")
    check(combo.name == "Mercury", "the list shows Mercury")
    check(not showing(find(liquids, "list item", "Mercury")), "the list closed after the pick")
    wait_for(lambda: text_of(pressure) == "", "the resting state")
    check(text_of(depth) == "0.00", "a pick puts the depth back to 0.00")
    check(slider.queryValue().currentValue == 0, "a pick puts the slider back to 0")
    wait_for(lambda: drawing.description == REST, "the drawing at rest")
    # The reset inside the pick: slider to 0 computes 0, then the box is
    # emptied; a screen reader hears each of the program's writes.
    wait_for(lambda: ("Hydrostatic pressure", "0") in events.deleted,
             "text-changed events of the emptied pressure box")
    check(("Hydrostatic pressure", "2.452") in events.deleted
          and ("Hydrostatic pressure", "0") in events.inserted,
          f"the pressure box announces 2.452 -> 0 -> empty "
          f"(inserted {events.inserted}, deleted {events.deleted})")
    check(("Density", "13.546") in events.inserted, "the density box announces 13.546")
    # Each box announces a change once, and no text that stays as it was: the
    # pick writes "0.00" into the depth box four times (the nested slider
    # handler, the reading back, both resets).
    check([e for e in events.inserted if e[0] == "Depth"] == [("Depth", "0.00")],
          "the depth box announces 0.00 once")
    check([e for e in events.inserted if e[0] == "Hydrostatic pressure"]
          == [("Hydrostatic pressure", "0")], "the pressure box announces 0 once")
    check(not showing(find(frame, "image", "Left level")), "no level bars after the pick")

    # "Toggle", the action clients find on list items, picks too, also with
    # the list closed.
    do(need(liquids, "list item", "Sea water"), "Toggle")
    wait_for(lambda: text_of(density) == "1.026", "density 1.026 after Toggle")
    do(need(liquids, "list item", "Mercury"), "Toggle")
    wait_for(lambda: text_of(density) == "13.546", "density 13.546 after Toggle")

    # The keyboard in the open list, as a screen reader user moves there: the
    # focus goes from entry to entry and is announced; Return picks.
    events.clear()
    do(combo, "ShowMenu")
    wait_for(lambda: ("list item", "Mercury") in events.focused, "focus on the chosen entry")
    # The two entries above Mercury, as the layout lists them.
    names = liquid_names()
    above = names[names.index("Mercury") - 2:names.index("Mercury")]
    for _ in range(2):
        key(KEY_UP)
    wait_for(lambda: ("list item", above[0]) in events.focused, "focus moved up twice")
    check([name for kind, name in events.focused if kind == "list item"][-3:]
          == ["Mercury", above[1], above[0]], f"each entry announced ({events.focused})")
    check(states(need(liquids, "list item", above[0])).contains(pyatspi.STATE_FOCUSED),
          "the entry the keys reached is focused")
    key(KEY_RETURN)
    wait_for(lambda: combo.name == above[0] and text_of(density) != "13.546",
             f"Return picks {above[0]} and its density")
    do(need(liquids, "list item", "Mercury"), "Press")
    wait_for(lambda: text_of(density) == "13.546", "Mercury again")

    # Beyond the manometer's range: the warning is an alert that can be read.
    # The value set is answered, though the move opens a modal box.
    def set_depth():
        slider.queryValue().currentValue = 2.5
    box = answered_with_box_open(app, set_depth, "the slider's value set", "Manometer error")
    check(alert_text(box) == "Manometer cannot measure this pressure!",
          f"the range warning reads its text (reads {alert_text(box)!r})")
    check(text_of(pressure) == "33.222", "the pressure stays shown beside the warning")
    check(drawing.description == over_range("2.50"),
          f"the drawing says the pressure is beyond range (says {drawing.description!r})")
    close_alert(app, "Manometer error")

    # Commands and values as fast as a client can send them, with a box open:
    # none runs behind it, so no second box comes up. The window goes on
    # as before, from water below.
    figures = stress(app, frame, proc, STRESS_COUNT)
    print(f"stress: {figures}")
    if "stopped" in figures:
        raise Failure(f"the stress stopped at {figures['stopped']}")
    check(figures["boxes"] == 1, f"one box open at a time under {STRESS_COUNT} commands of "
          f"each kind (most seen: {figures['boxes']})")
    check(figures["slider_after"] == 3.0, "no slider value went in behind the range warning")
    check(proc.poll() is None, "the program lives through the stress")

    # Back to water at 2.50 cm, then the unit and decimals commands.
    do(need(liquids, "list item", "Water"), "Press")
    wait_for(lambda: text_of(density) == "1" and text_of(pressure) == "", "water at rest")
    slider.queryValue().currentValue = 2.5
    wait_for(lambda: text_of(pressure) == "2.452", "pressure 2.452 again")
    def checked(item):
        return states(need(frame, "menu item", item)).contains(pyatspi.STATE_CHECKED)
    check(checked("hPa") and not checked("atm"), "the check mark on hPa")
    for item, shown, label in (("atm", "0.002", "atm"), ("mm Hg", "1.84", "mm Hg")):
        do(need(frame, "menu item", item), "Press")
        wait_for(lambda: text_of(pressure) == shown, f"pressure {shown} in {label}")
        check(find(frame, "label", label) is not None, f"unit label reads {label!r}")
        check(checked(item) and not checked("hPa"), f"the check mark moves to {item!r}")
    do(need(frame, "menu item", "1"), "Press")
    wait_for(lambda: text_of(pressure) == "1.8", "one decimal: 1.8 mm Hg")
    do(need(frame, "menu item", "hPa"), "Press")
    wait_for(lambda: text_of(pressure) == "2.5", "one decimal: 2.5 hPa")
    do(need(frame, "menu item", "3"), "Press")
    wait_for(lambda: text_of(pressure) == "2.452", "three decimals: 2.452 hPa")
    check(find(frame, "label", "hPa") is not None, "unit label back to 'hPa'")

    # A menu opens and closes through its item, as the keyboard would.
    options = need(frame, "menu item", "Options")
    trackbar = need(frame, "menu item", "Use trackbar")
    do(options, "ShowMenu")
    wait_for(lambda: showing(trackbar), "the Options menu open")
    check(checked("Use trackbar") and checked("Water density = 1")
          and checked(" 9.81 m/s²"), "the start's check marks")
    do(options, "ShowMenu")
    wait_for(lambda: not showing(trackbar), "the Options menu closed")

    # Manual mode: the slider goes, Calculate and the editable depth box come.
    do(need(frame, "menu item", "Use trackbar"), "Press")
    wait_for(lambda: showing(calculate), "the Calculate button")
    for control, wanted in ((calculate, "Alt+C"), (depth, "Alt+E")):
        binding = control.queryAction().getKeyBinding(0)
        check(binding == wanted, f"{control.name!r} has the key {wanted!r} (says {binding!r})")
    check(not showing(slider), "no slider in manual mode")
    check(states(depth).contains(pyatspi.STATE_EDITABLE), "the depth box can be typed into")
    check(text_of(depth) == "2.50", "manual mode keeps the depth")
    # The hidden slider takes no value: the depth is the typed one.
    slider.queryValue().currentValue = 4.0
    time.sleep(0.2)
    check(slider.queryValue().currentValue == 2.5 and text_of(depth) == "2.50",
          "the hidden slider refuses a value")

    depth.queryEditableText().setTextContents("3")
    do(calculate, "Press")
    wait_for(lambda: text_of(pressure) == "2.943", "Calculate: 2.943 hPa at 3 cm")
    check(text_of(depth) == "3.00", "Calculate rewrites the depth as 3.00")
    wait_for(lambda: drawing.description == measuring("3.00", "2.943 hPa"), "the drawing at 3.00 cm")

    # A missing depth: the "Data error" alert, read and closed.
    depth.queryEditableText().setTextContents("")
    do(calculate, "Press")
    box = wait_for(lambda: alert(app, "Data error"), "the 'Data error' alert")
    check(alert_text(box) == "Depth valus is missing!",
          f"the data error reads its text (reads {alert_text(box)!r})")
    close_alert(app, "Data error")
    check(text_of(pressure) == "2.943", "the last result stays after the data error")

    # Text that is no number reaches the top-level error report, an alert too.
    depth.queryEditableText().setTextContents("abc")
    do(calculate, "Press")
    box = wait_for(lambda: next((a for a in children(app) if role(a) == "alert"), None),
                   "the error report")
    check('"abc" is an invalid float.' in alert_text(box),
          f"the error report reads its message (reads {alert_text(box)!r})")
    caption = box.name
    close_alert(app, caption, "OK")
    check(proc.poll() is None, "the program goes on after the error report")

    # The About box.
    box = do_answered(app, need(frame, "menu item", "About"), "Press", 'About "Depthgauge"')
    check("Hydrostatic pressure in liquids." in alert_text(box), "the About box reads its text")
    close_alert(app, 'About "Depthgauge"')

    # Every text call at offsets outside the text, on each box where it takes
    # text: nothing is padded, cut or moved, every read stays within the text,
    # and no number sent makes the program take memory or time.
    do(need(liquids, "list item", "--Custom--"), "Press")
    wait_for(lambda: states(density).contains(pyatspi.STATE_EDITABLE), "an editable density box")
    wait_for(lambda: states(depth).contains(pyatspi.STATE_EDITABLE), "an editable depth box")
    for box, start in ((density, "1.5"), (depth, "2.50"), (pressure, "12.345")):
        box.queryEditableText().setTextContents(start)
        wait_for(lambda: text_of(box) == start, f"{box.name!r} holding {start}")
        box.queryText().setCaretOffset(1)
        send_outside(box, proc)  # the code and the caches the calls need, paged in
        wrong, slowest, before_kib, after_kib = send_outside(box, proc)
        print(f"{box.name!r}: slowest answer {slowest[0] * 1000:.1f} ms ({slowest[1]}); "
              f"resident {before_kib} -> {after_kib} KiB")
        check(not wrong, f"{box.name!r} answers within its text ({wrong})")
        check(text_of(box) == start and box.queryText().caretOffset == 1
              and box.queryText().getNSelections() == 0,
              f"{box.name!r} keeps {start!r}, its caret and no selection (holds "
              f"{text_of(box)!r}, caret {box.queryText().caretOffset})")
        # The goal, growth within 1 MiB, is the bus stress benchmark's; here a
        # bound far above the figure (+0 KiB in the optimised build, about
        # 1 MiB under the address sanitizer's quarantine) that a padded text
        # (686 MB for 10^7) breaks.
        check(after_kib - before_kib < 16 * 1024,
              f"{box.name!r}: the resident set grows by under 16 MiB "
              f"({after_kib - before_kib:+d} KiB)")
    # An object with no editable text takes no edit, at whatever offset;
    # Qt 6.4 made each on a copy of its value, padded to the offset sent.
    before_kib = resident_kib(proc)
    for offset in (10 ** 7, 2 ** 31 - 2):
        check(not Atspi.EditableText.insert_text(drawing, offset, "5", 1)
              and not Atspi.EditableText.delete_text(slider, 0, offset),
              f"the drawing and the slider refuse edits at {offset}")
    after_kib = resident_kib(proc)
    check(proc.poll() is None and after_kib - before_kib < 16 * 1024,
          f"edits of objects with no text take no memory ({after_kib - before_kib:+d} KiB)")
    # The extents of a range are those of its characters together, each as
    # the bridge gives it, on the screen and in the window.
    read = pressure.queryText()
    for coords, where in ((pyatspi.DESKTOP_COORDS, "screen"), (pyatspi.WINDOW_COORDS, "window")):
        places = [read.getCharacterExtents(i, coords) for i in range(read.characterCount)]
        left = min(x for x, _, _, _ in places)
        top = min(y for _, y, _, _ in places)
        union = (left, top, max(x + w for x, _, w, _ in places) - left,
                 max(y + h for _, y, _, h in places) - top)
        whole = tuple(read.getRangeExtents(0, read.characterCount, coords))
        check(whole == union and union[2] > 0,
              f"the extents of {text_of(pressure)!r} in the {where}'s coordinates are its "
              f"characters' together ({whole}, the characters' {union})")
    # A whole-range extents query costs what the text holds, not its square;
    # a bound far above the figure, which only a hang would pass.
    seconds = range_extents_seconds(pressure, 1_000_000)
    print(f"extents of 1,000,000 characters: {seconds * 1000:.0f} ms")
    check(seconds < 1, f"the extents of 1,000,000 characters answer within 1 s ({seconds:.2f} s)")
    pressure.queryEditableText().setTextContents("")
    wait_for(lambda: text_of(pressure) == "", "the pressure box emptied")

    # File > Exit ends the program.
    do(need(frame, "menu item", "Exit"), "Press")
    end = time.monotonic() + TIMEOUT
    while proc.poll() is None and time.monotonic() < end:
        time.sleep(POLL)
    check(proc.poll() == 0, "Exit ends the program normally")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    # A bound on a hang: a busy machine answers late, never wrongly.
    Atspi.set_timeout(60000, 120000)
    try:
        run(sys.argv[1])
    except Failure as failure:
        failures.append(str(failure))
        print(f"FAILED: {failure}")
    finish()


if __name__ == "__main__":
    main()
