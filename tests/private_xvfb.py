# SPDX-License-Identifier: MIT
"""A private X server for the Python test and benchmark programs, as
private_xvfb.sh starts one for the shell runners: the server picks a free
display itself and writes its number once it takes clients, so runs side by
side never race for one. It never resets when its last client leaves
(see private_xvfb.sh)."""

import os
import subprocess


def start_xvfb(log=subprocess.DEVNULL):
    """Starts Xvfb 1280x1024, its messages to `log` (a file or DEVNULL);
    returns (process, display)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
         "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stderr=log)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()
