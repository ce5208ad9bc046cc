#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Starts Debian's Orca as /usr/bin/orca does, in this session only.

/usr/bin/orca refuses to start while any process of the same user is named
"orca" (it looks with pgrep across the whole machine, not the session), and
names itself "orca" so that other sessions find it. Tests run their own Orca
beside the user's and beside each other, each in a private X server and bus,
so this launcher skips that look-up and keeps its own process name: nothing
outside the test sees it, and it ends nothing it did not start. Its debug log
is written line by line, so that a test reads each line as it is written.
    orca_launcher.py [orca's own options]
"""

import builtins
import importlib.machinery
import sys
import types

# /usr/bin/orca has no .py suffix, so it is loaded by its path as a module.
command = types.ModuleType("orca_command")
command.__file__ = "/usr/bin/orca"
importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca").exec_module(command)
command.otherOrcas = lambda: []
# Orca writes its debug log through a buffer, so its last lines, often the
# speech a test waits for, would reach the file only with later ones. The
# log file alone is opened by /usr/bin/orca itself: it is written line by line.
command.open = lambda path, mode="r": builtins.open(path, mode, buffering=1)
command.setProcessName = lambda name: None
sys.exit(command.main())
