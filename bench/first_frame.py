#!/usr/bin/env python3
"""Times the window game's start from outside: from exec to the line "first frame drawn" that
immune-run logs with --verbose once its first frame is presented, and to the process's exit.

    xvfb-run -s '-screen 0 1280x1400x24' bench/first_frame.py -n 20 -- \\
        build/release/bin/immune-run --verbose --frames 1 --save-dir /tmp/ff --no-analytics

Runs the command N times after one warm-up run that is not counted; prints the median, min and
max of each, in milliseconds. The clock is read just before the process is started and as each
line of its standard error arrives."""

import argparse
import statistics
import subprocess
import sys
import time

MARK = "first frame drawn"


def run_once(command, mark=MARK):
    start = time.monotonic()
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    first = None
    for line in process.stderr:
        if first is None and mark in line:
            first = time.monotonic() - start
    process.wait()
    end = time.monotonic() - start
    if process.returncode != 0:
        sys.exit(f"first_frame: {command[0]} exited with {process.returncode}")
    if first is None:
        sys.exit(f"first_frame: {command[0]} never logged '{mark}' (run it with --verbose)")
    return first * 1e3, end * 1e3


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("-n", type=int, default=10, help="counted runs (default 10)")
    parser.add_argument("--mark", default=MARK, help=f"the line to wait for (default '{MARK}')")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command given")
    run_once(command, args.mark)
    runs = [run_once(command, args.mark) for _ in range(args.n)]
    for name, values in (("first frame", [r[0] for r in runs]), ("exit", [r[1] for r in runs])):
        print(f"{name:12} median {statistics.median(values):7.1f} ms  "
              f"min {min(values):7.1f}  max {max(values):7.1f}  ({len(values)} runs)")


if __name__ == "__main__":
    main()
