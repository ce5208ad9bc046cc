#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A pupil's lesson with the real screen reader: Debian's Orca speaks through
speech-dispatcher's dummy output, keys go in through XTest (xdotool), and
what Orca says is read from the "SPEECH OUTPUT" lines of its debug log.

Run by run_orca_test.sh inside its own X server, session bus and folders:
    test_orca.py PATH-TO-DEPTHGAUGE              the test
    test_orca.py PATH-TO-DEPTHGAUGE --transcript every journey's speech,
                                                 without judging it

Every wait is for a line of the log, with room for a loaded machine; a
journey fails on the first thing that was not said in time.
"""

import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from stored_layout import liquid_names  # noqa: E402

TIMEOUT = 30.0  # seconds for one thing to be said, on a loaded machine
QUIET = 1.5  # seconds of silence that end a transcript's step
POLL = 0.05
LONE_ALT_TIMEOUT = 5.0  # seconds before a lone Alt the menu bar let go is pressed again
RELEASE_BOUND = 10.0  # seconds, a bound on waiting for Orca to handle a key's release
HERE = os.path.dirname(os.path.abspath(__file__))
WORK = os.environ["DEPTHGAUGE_SCREENREADER_RUN"]

SPOKEN = re.compile(
    r"SPEECH OUTPUT: '(.*?)'\s*(?:voice=\S+\s*)?(?:\[?\{[^{}]*\}\]?)?\s*$", re.S)


class Failure(Exception):
    pass


class OrcaLog:
    """Orca's debug log, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        self.speech = []  # everything said so far, in order
        self.lines = []  # every complete line so far
        self.utterance = None  # the lines so far of an utterance said over several

    def poll(self):
        try:
            with open(self.path, "r", errors="replace") as log:
                log.seek(self.offset)
                chunk = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return
        text = self.partial + chunk
        *complete, self.partial = text.split("\n")
        for line in complete:
            self.lines.append(line)
            if self.utterance is not None:
                # A text with line breaks (the About box's) is logged as it is.
                self.utterance.append(line)
                line = "\n".join(self.utterance)
            elif "SPEECH OUTPUT: '" not in line:
                continue
            found = SPOKEN.search(line)
            if found:
                self.speech.append(" ".join(found.group(1).split()))
                self.utterance = None
            elif self.utterance is None:
                self.utterance = [line]


    def alt_releases(self):
        """How many releases of Alt Orca has finished handling so far."""
        self.poll()
        return sum("^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT: 'Alt_L'" in line
                   for line in self.lines)


class Speech:
    def __init__(self, log):
        self.log = log

    def mark(self):
        self.log.poll()
        return len(self.log.speech)

    def since(self, mark):
        self.log.poll()
        return self.log.speech[mark:]

    def wait_for(self, mark, patterns, timeout=TIMEOUT):
        """Waits until the patterns have been said, in this order, since mark
        (each one in an utterance after the one the previous pattern matched);
        returns whether they were."""
        end = time.monotonic() + timeout
        while True:
            said = self.since(mark)
            at = 0
            for pattern in patterns:
                while at < len(said) and not re.search(pattern, said[at]):
                    at += 1
                if at == len(said):
                    break
                at += 1
            else:
                return True
            if time.monotonic() > end:
                return False
            time.sleep(POLL)

    def wait_quiet(self, quiet=QUIET, timeout=TIMEOUT):
        end = time.monotonic() + timeout
        count = self.mark()
        still = time.monotonic()
        while time.monotonic() < end:
            time.sleep(POLL)
            now = self.mark()
            if now != count:
                count, still = now, time.monotonic()
            elif time.monotonic() - still >= quiet:
                return


def wait_until(probe, what, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while not probe():
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(POLL)


class Session:
    """speech-dispatcher, Orca and the program, started in this order and
    ended in the reverse one."""

    def __init__(self, program):
        self.program = program
        self.processes = []
        self.log = OrcaLog(os.path.join(WORK, "orca-debug.log"))
        self.speech = Speech(self.log)

    def start(self, name, argv, env=None, output=None):
        out = open(os.path.join(WORK, f"{name}.out"), "w")
        process = subprocess.Popen(argv, env=env, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append((name, process))
        return process

    def start_speech_dispatcher(self):
        # The dummy module speaks nowhere; what Orca sends it is in Orca's
        # log. It still opens a sound device: libao's, which needs no sound
        # server.
        config = os.path.join(os.environ["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write('AddModule "dummy" "sd_dummy" ""\n'
                       'DefaultModule dummy\n'
                       'AudioOutputMethod "libao"\n'
                       f'LogDir "{WORK}"\n')
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speechd.sock")
        os.environ["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"
        server = self.start("speech-dispatcher", [
            "speech-dispatcher", "--run-single", "--timeout", "0",
            "--config-dir", config, "--communication-method", "unix_socket",
            "--socket-path", socket, "--pid-file", os.path.join(WORK, "speechd.pid")])
        wait_until(lambda: os.path.exists(socket) or server.poll() is not None,
                   "speech-dispatcher's socket")
        if server.poll() is not None:
            with open(os.path.join(WORK, "speech-dispatcher.out")) as out:
                raise Failure(f"speech-dispatcher ended at start: {out.read()}")

    def start_orca(self):
        self.start("orca", ["/usr/bin/python3", os.path.join(HERE, "orca_launcher.py"),
                            "--user-prefs", os.path.join(WORK, "orca-prefs"),
                            "--debug-file", self.log.path])
        mark = 0
        if not self.speech.wait_for(mark, [r"^Screen reader on\.$"], timeout=60):
            raise Failure("Orca did not say it is on")

    def start_window_manager(self):
        # As on a desktop: a new window, and the window a closed box leaves,
        # get the keyboard from the window manager.
        ready = os.path.join(WORK, "window-manager-ready")
        manager = self.start("openbox", ["openbox", "--sm-disable", "--startup",
                                         f"touch {ready}"])
        wait_until(lambda: os.path.exists(ready) or manager.poll() is not None,
                   "the window manager")
        if manager.poll() is not None:
            raise Failure("the window manager ended at start")

    def start_program(self):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   LC_ALL="C.UTF-8")
        # Under AddressSanitizer: Orca loads its own keymap (xkbcomp) for its
        # modifier key, and libxkbcommon-x11 copies that keymap's names with
        # strndup bounded past the end of the reply, the names ending within
        # it. Strict string checks count the bound and stop the program at
        # start now and then; without them a read past a name's end is still
        # reported.
        if "strict_string_checks=1" in env.get("ASAN_OPTIONS", ""):
            env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1",
                                                              "strict_string_checks=0")
        program = self.start("depthgauge", [self.program], env=env)
        windows = []

        def window_shown():
            if program.poll() is not None:
                raise Failure(f"the program ended at start (status {program.returncode})")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(program.pid), "--name", "Hydrostatics"],
                                   capture_output=True, text=True, timeout=60)
            windows[:] = found.stdout.split()
            return bool(windows)

        wait_until(window_shown, "the program's window", timeout=120)
        subprocess.run(["xdotool", "windowactivate", "--sync", windows[0]], check=True,
                       timeout=60)

    def stop(self):
        for name, process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=15)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def keys(*names):
    # One key (or chord) at a time: each reaches the program, and Orca, as a
    # press and a release through XTest, as a pupil's would.
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=60)


# A journey is a list of steps; a step is the keys pressed and what must then
# be said, in that order (regular expressions, each matched within one
# utterance), and, where given, what must not be said after the keys.
def slider_steps():
    # Page Down moves the slider by a tenth of a centimetre; water at
    # g 9.81 gives 0.981 hPa per cm.
    steps = []
    for tenth in range(1, 26):
        depth = f"{tenth / 10:.2f}"
        steps.append((["Next"], [rf"\b{depth} cm\b"]))
    steps[-1] = (["Next"], [r"\b2\.50 cm\b.*\b2\.452 hPa\b"])
    return steps


# The list's entries after Water, down to Mercury at its end.
LIQUIDS = liquid_names()[liquid_names().index("Water") + 1:]
assert LIQUIDS[-1] == "Mercury", "the journey ends on Mercury, the list's last entry"

# The window's description, the list of keys: said once, at the start.
KEY_LIST = [r"Alt\+L", r"physics simulation"]

JOURNEYS = [
    ("start: what the window is and how to reach its controls", [
        ([], [r"^Hydrostatics frame", r"Alt\+L.*Alt\+C.*Alt\+M.*F1"]),
    ]),
    ("Alt+E, then Page Down to 2.50 cm; the value with its unit", [
        (["alt+e"], [r"^Depth: slider 0\.00\b", r"^In cm\b"]),
        *slider_steps(),
        # Orca's "where am I" (the keypad's Enter), then flat review's
        # current line (the keypad's 8, without Num Lock).
        (["KP_Enter"], [r"^Depth: slider 2\.50\b", r"^In cm\b"]),
        (["KP_Up"], [r"\b2\.50 cm\b"]),
    ]),
    ("Alt+L, then Down to Mercury; where am I", [
        (["alt+l"], [r"^Liquid: combo box", r"^Water\.$",
                     r"^notification Water, density 1 g/cm"]),
        *[(["Down"], [rf"\b{name}\b"]) for name in LIQUIDS[:-1]],
        (["Down"], [r"^notification Mercury, density 13\.546 g/cm"]),
        # Orca's "where am I" (the keypad's Enter) reads the list's choice.
        (["KP_Enter"], [r"^Liquid: combo box", r"^Mercury\.$"]),
    ]),
    ("the open list names its entry", [
        (["alt+Down"], [r"^Mercury\b"]),
        (["Escape"], [r"^Liquid: combo box"]),
    ]),
    ("a box read whole", [
        (["alt+d"], [r"\b13\.546\b"]),
    ]),
    ("an unchecked menu item says so", [
        (["alt"], [r"\bFile\b"]),
        (["Right"], [r"\bOptions\b"]),
        (["Down"], [r"\bValue of g\b"]),
        (["Right"], [r"^9\.80\b", r"^not checked"]),
        (["Down"], [r"^9\.81 m/s² checked"]),
        (["Escape", "Escape", "Escape"], [r"^Density: read only text"]),
    ]),
    ("manual mode from the menu, a typed depth, Alt+C", [
        (["alt"], [r"\bFile\b"]),
        (["Right"], [r"\bOptions\b"]),
        (["Down"], [r"\bValue of g\b"]),
        (["Up"], [r"\bUse trackbar\b"]),
        # The menu closes, and the focus is back in the density box.
        (["Return"], [r"^Density: read only text"]),
        (["alt+e"], [r"^Depth: text", r"^0\.00"]),
        (["0", "period", "5", "alt+c"], [r"\b0\.50 cm\b.*\b6\.644 hPa\b"]),
    ]),
    ("a data error; the box closed, the window's name at most before the depth", [
        (["alt+e", "ctrl+a", "7", "alt+c"], [r"Data error", r"Depth cannot exceed 5 cm!"]),
        (["Return"], [r"^Depth: text"], KEY_LIST),
    ]),
    ("the depth missing, then a good Calculate says its pressure", [
        (["alt+e", "ctrl+a", "BackSpace", "alt+c"], [r"Data error", r"Depth valus is missing!"]),
        (["Return"], [r"^Depth: text"], KEY_LIST),
        (["0", "period", "5", "alt+c"], [r"^notification Depth 0\.50 cm, pressure 6\.644 hPa\."]),
    ]),
    ("the density missing, then a good Calculate says its pressure", [
        (["alt+l", "Home"], [r"^notification --Custom--, density 13\.546 g/cm"]),
        # The depth typed as the box writes it: the error leaves its text as it is.
        (["alt+e", "ctrl+a", "0", "period", "5", "0", "alt+d", "ctrl+a", "BackSpace", "alt+c"],
         [r"Data error", r"Density value is missing!"]),
        (["Return"], [r"^Density: text"], KEY_LIST),
        (["1", "alt+c"], [r"^notification Depth 0\.50 cm, pressure 0\.491 hPa\."]),
    ]),
    ("a density of zero, then a good Calculate says its pressure", [
        (["ctrl+a", "0", "alt+c"], [r"Data error", r"Density cannot be negative or zero!"]),
        (["Return"], [r"^Density: text"], KEY_LIST),
        (["ctrl+a", "1", "alt+c"], [r"^notification Depth 0\.50 cm, pressure 0\.491 hPa\."]),
    ]),
    ("over range: the pressure, then the warning", [
        # 3 g/cm³ at 5 cm: 14.715 hPa, beyond the manometer's 13.
        (["alt+d", "ctrl+a", "3", "alt+e", "ctrl+a", "5", "alt+c"],
         [r"\b5\.00 cm\b.*\b14\.715 hPa\b", r"Manometer error",
          r"Manometer cannot measure this pressure!"]),
        (["Return"], [r"\bDepth\b"], KEY_LIST),
    ]),
    ("About", [
        (["alt"], [r"\bFile\b"]),
        (["Left"], [r"\bHelp\b"]),
        (["Down"], [r"\bAbout\b"]),
        (["Return"], [r'^alert About "Depthgauge"', r"Hydrostatic pressure in liquids\."]),
        (["Return"], [r"\bDepth\b"], KEY_LIST),
    ]),
    ("F1: the keys", [
        (["F1"], [r"^alert Keys", r"Alt\+L.*Alt\+D.*Alt\+E.*Alt\+P.*Alt\+C.*Alt\+M.*F1"]),
        (["Return"], [r"\bDepth\b"], KEY_LIST),
    ]),
    ("Alt+M: the drawing's words", [
        (["alt+m"], [r"^notification The manometer's probe is 5\.00 cm below the liquid surface\. "
                     r"The pressure is beyond the manometer's range"]),
    ]),
]


def settle(waits):
    """Waits for each condition in turn, each bounded: one that is not met in
    time is said, and the keys go on."""
    while waits:
        handled = waits.pop()
        end = time.monotonic() + RELEASE_BOUND
        while not handled() and time.monotonic() < end:
            time.sleep(POLL)
        if not handled():
            print(f"Orca had not finished with an Alt within {RELEASE_BOUND:g} s")


def run(program, transcript):
    session = Session(program)
    results = []
    try:
        session.start_window_manager()
        session.start_speech_dispatcher()
        session.start_orca()
        waits = []  # what must have been handled before the next keys
        for name, steps in JOURNEYS:
            mark = session.speech.mark()
            missing = []
            for index, (pressed, expected, *unsaid) in enumerate(steps):
                step_mark = session.speech.mark()
                if name.startswith("start") and index == 0:
                    session.start_program()
                else:
                    for name in pressed:
                        released = session.log.alt_releases()
                        keys(name)
                        # Qt's bridge sends a key on to the program once Orca
                        # has answered for it. After an access key the next
                        # key waits until Orca has finished with its Alt, which
                        # comes after its letter, as a pupil's next key comes
                        # after a moment: a letter's release sent on late
                        # (Alt+D's D) would reach the menu bar after a lone Alt
                        # and end its navigation, or a box before its focus.
                        if name.startswith("alt+"):
                            waits.append(lambda r=released + 1: session.log.alt_releases() >= r)
                            settle(waits)
                timeout = 3.0 if transcript else TIMEOUT
                if (pressed == ["alt"] and not transcript
                        and not session.speech.wait_for(step_mark, expected,
                                                        timeout=LONE_ALT_TIMEOUT)):
                    # Qt 6.4: its bridge may send a key's release on to the
                    # program after a lone Alt that came later, and the menu
                    # bar then ends its navigation at once; a pupil presses
                    # Alt again, and so does the test, once, and says so.
                    print("the lone Alt was pressed again: the menu bar had let it go")
                    keys("Escape")
                    session.speech.wait_quiet(quiet=0.5)
                    step_mark = session.speech.mark()
                    keys("alt")
                if not session.speech.wait_for(step_mark, expected, timeout=timeout):
                    missing.append((pressed, expected, session.speech.since(step_mark)))
                    if not transcript:
                        break
                said_wrongly = [pattern for pattern in (unsaid[0] if unsaid else [])
                                if any(re.search(pattern, utterance)
                                       for utterance in session.speech.since(step_mark))]
                if said_wrongly:
                    missing.append((pressed, [f"nothing like {p}" for p in said_wrongly],
                                    session.speech.since(step_mark)))
                    if not transcript:
                        break
                if transcript:
                    session.speech.wait_quiet()
            results.append((name, session.speech.since(mark), missing))
            if missing and not transcript:
                break
    finally:
        session.stop()
    return results


def show_logs():
    # What the program and Orca wrote last, to see why something was not said.
    for name, lines in (("depthgauge.out", 20), ("orca-debug.log", 60)):
        try:
            with open(os.path.join(WORK, name), errors="replace") as out:
                tail = out.read().splitlines()[-lines:]
        except FileNotFoundError:
            continue
        print(f"--- the end of {name}:")
        for line in tail:
            print(f"    {line}")
    keep = os.environ.get("DEPTHGAUGE_SCREENREADER_KEEP")
    if keep:
        subprocess.run(["cp", "-r", WORK, keep], check=False)


def main():
    program = sys.argv[1]
    transcript = "--transcript" in sys.argv[2:]
    try:
        results = run(program, transcript)
    except Failure as failure:
        print(f"FAILED: {failure}")
        show_logs()
        return 1
    passed = failed = 0
    for name, said, missing in results:
        print(f"== {name}")
        for utterance in said:
            print(f"   said: {utterance}")
        for pressed, expected, heard in missing:
            print(f"FAILED: after {' '.join(pressed) or 'the start'}, not said in time: "
                  f"{expected}")
        if missing:
            failed += 1
        else:
            passed += 1
            print("ok")
    if transcript:
        return 0
    not_run = JOURNEYS[len(results):]
    for name, _ in not_run:
        print(f"FAILED: not run after the first failure: {name}")
    failed += len(not_run)
    if failed:
        show_logs()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
