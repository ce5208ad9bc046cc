# SPDX-License-Identifier: MIT
"""The checks of the Python tests: each says what it checked, a failed one is
kept, and the run ends by saying how many failed, with exit status 1."""

import sys

failures = []


def check(condition, what):
    print(f"{'ok' if condition else 'FAILED'}: {what}")
    if not condition:
        failures.append(what)
    return condition


def finish():
    if failures:
        print(f"{len(failures)} check(s) failed")
        sys.exit(1)
    print("every check passed")
