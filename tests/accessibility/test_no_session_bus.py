#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A run of the real program where no session bus is named: it starts none
(no dbus-launch, no dbus-daemon, nothing written under ~/.dbus), and one that
runs at the user's socket is still the program's.

    test_no_session_bus.py PATH-TO-DEPTHGAUGE

Each case gets its own X server, home and runtime folder. The test makes
itself the reaper of everything the run leaves behind, so a process that the
program or a library it loads started, and that outlived it, is found however
it detached itself. The program is ended as a user ends it: File > Exit.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from private_xvfb import start_xvfb  # noqa: E402
from checks import check, failures, finish  # noqa: E402

PR_SET_CHILD_SUBREAPER = 36
TIMEOUT = 60.0  # seconds: a bound on a hang, not a goal

def children():
    """Our own children still alive, as (pid, command line): with this process
    the reaper, that includes every orphaned descendant."""
    found = []
    me = os.getpid()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            if fields[0] == "Z" or int(fields[1]) != me:
                continue
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                command = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue
        found.append((int(entry), command))
    return found


def reap():
    """Collects the exit of orphans that ended, so they do not count."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def start_user_bus(runtime):
    """A session bus at the user's socket, $XDG_RUNTIME_DIR/bus, as a login
    with a per-user bus has one."""
    address = f"unix:path={runtime}/bus"
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--address={address}",
                            "--print-address"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL)
    bus.stdout.readline()
    return bus, address


def bus_clients(address):
    """The process ids of the connections on the bus."""
    def call(method, *args):
        return subprocess.run(
            ["dbus-send", f"--bus={address}", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", f"org.freedesktop.DBus.{method}", *args],
            capture_output=True, text=True, check=False).stdout
    pids = set()
    for line in call("ListNames").splitlines():
        line = line.strip()
        if line.startswith('string ":'):
            name = line.split('"')[1]
            reply = call("GetConnectionUnixProcessID", f"string:{name}").split()
            if reply and reply[-1].isdigit():
                pids.add(int(reply[-1]))
    return pids


def xdotool(display, *args):
    try:
        return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display),
                              capture_output=True, text=True, timeout=TIMEOUT, check=False)
    except subprocess.TimeoutExpired:
        return subprocess.CompletedProcess(args, 1, "", "")


def shown_window(display):
    """The program's window once it is shown, or None."""
    found = xdotool(display, "search", "--sync", "--onlyvisible", "--name", "^Hydrostatics$")
    return found.stdout.split()[0] if found.stdout.split() else None


def visible_windows(display, pid):
    return len(xdotool(display, "search", "--onlyvisible", "--pid", str(pid)).stdout.split())


def exit_by_menu(display, window, pid):
    """File > Exit with the mouse and the keys, as a user ends the program:
    the keys go once the menu is on the screen (a window of the program's
    own beside the main one), however long that takes."""
    xdotool(display, "mousemove", "--window", window, "20", "8", "click", "1")
    end = time.monotonic() + TIMEOUT
    while visible_windows(display, pid) < 2:
        if time.monotonic() > end:
            check(False, "the File menu opened")
            return
        time.sleep(0.05)
    xdotool(display, "key", "--delay", "100", "Down", "Return")


def run_case(program, name, address, user_bus):
    print(f"-- {name}")
    work = tempfile.mkdtemp(prefix="depthgauge-nobus-")
    home = os.path.join(work, "home")
    runtime = os.path.join(work, "runtime")
    os.mkdir(home)
    os.mkdir(runtime, 0o700)
    xvfb, display = start_xvfb(open(os.path.join(work, "xvfb.log"), "w"))
    bus = None
    try:
        ours = {xvfb.pid}
        if user_bus:
            bus, bus_address = start_user_bus(runtime)
            ours.add(bus.pid)
        env = {key: value for key, value in os.environ.items()
               if key not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                              "QT_QPA_PLATFORMTHEME")}
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   LC_ALL="C.UTF-8", LANG="C.UTF-8")
        if address is not None:
            env["DBUS_SESSION_BUS_ADDRESS"] = address
        # In the sanitizer build, as in the bus test: a read in Debian 12's
        # libxkbcommon-x11 that strict string checks misjudge.
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1",
                                                              "strict_string_checks=0")
        proc = subprocess.Popen([program], env=env)
        ours.add(proc.pid)
        window = shown_window(display)
        check(window is not None, "the window came up")
        if user_bus:
            check(proc.pid in bus_clients(bus_address),
                  "the program is on the bus at the user's socket")
        if window is not None:
            exit_by_menu(display, window, proc.pid)
        try:
            status = proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            proc.kill()
            status = proc.wait()
        check(status == 0, f"File > Exit ends the program normally (status {status})")
        # Whatever the run started has had the time to come up or go away.
        time.sleep(1)
        reap()
        left = [(pid, command) for pid, command in children() if pid not in ours]
        check(not left, f"no process of the run is left (left: {left})")
        for pid, _ in left:
            os.kill(pid, signal.SIGKILL)
        check(not os.path.exists(os.path.join(home, ".dbus")), "~/.dbus is untouched")
    finally:
        for server in (bus, xvfb):
            if server is not None:
                server.terminate()
                server.wait()
        reap()
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit("cannot become the reaper of the run's processes")
    program = sys.argv[1]
    # name, DBUS_SESSION_BUS_ADDRESS (None: not set), a bus at the user's socket
    cases = [
        ("no session bus named, none at the user's socket", None, False),
        ("an empty session bus address", "", False),
        ("no session bus named, one at the user's socket", None, True),
    ]
    for name, address, user_bus in cases:
        run_case(program, name, address, user_bus)
    finish()


if __name__ == "__main__":
    main()
