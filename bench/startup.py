#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time and resident memory of the program against a minimal Qt window.

Under one Xvfb display, runs PROGRAM and BASELINE alternately, RUNS times each. Each run is timed
from just before the process is started until its top-level window is mapped (a MapNotify seen
on the root window) and its event loop has answered a _NET_WM_PING sent to that window. Then it is
pinged again until its memory is the same after two answers in a row, and that figure counts.

The memory that counts is the process's own: its private pages (heap, stacks, its executable,
every page it has written) apart from the text and read-only data of the shared libraries it
maps, which the system holds once for every program that uses them. Its resident set (VmRSS) and
its proportional share (PSS) are shown beside it. The medians and their ratios are printed, and
written as JSON when --json is given.

Usage: startup.py PROGRAM BASELINE [--runs N] [--json FILE]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time

# The X helpers the tests use: Xvfb, the connection that sees windows mapped and pings them, and
# waits.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from xvfb import TIMEOUT_SECONDS, Display, XvfbError, start_xvfb, wait_until  # noqa: E402


def start_display():
    """An Xvfb of our own on a free display number, and a connection to it.

    Xvfb takes the lowest number whose lock file is free, but a server of another sandbox that
    shares the abstract socket namespace can already answer on that number, and clients reach
    it first. So each Xvfb gets a screen width of its own, and one whose connection reports
    another width is someone else's: ours is kept running (holding its number) while the next
    is started, and ended once one of ours answers."""
    failed = []
    try:
        for attempt in range(10):
            width = 1024 + (os.getpid() + attempt) % 61
            try:
                xvfb, name = start_xvfb(width=width)
            except XvfbError:
                continue
            try:
                display = Display(name)
            except ConnectionError:
                display = None
            if display is None or display.width() != width:
                if display is not None:
                    display.close()
                failed.append(xvfb)
                continue
            env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
            env["DISPLAY"] = name
            return xvfb, display, env
        sys.exit("startup.py: no Xvfb display of our own could be opened")
    finally:
        for xvfb in failed:
            xvfb.terminate()
            xvfb.wait()


def memory_kib(pid):
    """The process's own memory, its resident set and its proportional set, in KiB.

    Its own: the private pages of every mapping except the clean ones of shared libraries
    (their text and read-only data, which only this process happens to have touched here)."""
    own = rss = pss = 0
    library = False
    with open("/proc/%d/smaps" % pid) as smaps:
        for line in smaps:
            fields = line.split()
            if not line[0].isupper():  # a mapping's first line: address range, ..., path
                path = fields[5] if len(fields) > 5 else ""
                library = ".so" in os.path.basename(path)
            elif fields[0] == "Rss:":
                rss += int(fields[1])
            elif fields[0] == "Pss:":
                pss += int(fields[1])
            elif fields[0] == "Private_Dirty:" or (fields[0] == "Private_Clean:" and not library):
                own += int(fields[1])
    return {"own": own, "rss": rss, "pss": pss}


def measure(display, program, env):
    """Seconds from start to a mapped window that answers, and its memory once idle."""
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = start + TIMEOUT_SECONDS
        window = display.wait_mapped(deadline)
        display.ping(window, deadline)
        elapsed = time.monotonic() - start
        # Idle: the event loop answers a ping, and its memory is what it was one ping before.
        last = [None]

        def settled():
            display.ping(window, deadline)
            kib = memory_kib(process.pid)
            same = kib == last[0]
            last[0] = kib
            return kib if same else None

        return elapsed, wait_until(settled, "the program's memory to settle", interval=0.05)
    finally:
        process.terminate()
        process.wait(timeout=TIMEOUT_SECONDS)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("baseline")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--json")
    args = parser.parse_args()

    xvfb, display, env = start_display()
    try:
        times = {"program": [], "baseline": []}
        memory = {"program": [], "baseline": []}
        for _ in range(args.runs):  # interleaved, so drifts of the machine hit both alike
            for key in ("program", "baseline"):
                seconds, kib = measure(display, getattr(args, key), env)
                times[key].append(seconds)
                memory[key].append(kib)
    finally:
        xvfb.terminate()
        xvfb.wait()

    result = {
        "runs": args.runs,
        "startup_ms": {k: statistics.median(v) * 1000 for k, v in times.items()},
    }
    result["startup_ratio"] = result["startup_ms"]["program"] / result["startup_ms"]["baseline"]
    print("start-up (median of %d): program %.1f ms, minimal window %.1f ms, ratio %.3f" %
          (args.runs, result["startup_ms"]["program"], result["startup_ms"]["baseline"],
           result["startup_ratio"]))
    for measure_name, title in (("own", "own memory"), ("rss", "resident set"), ("pss", "proportional set")):
        kib = {k: statistics.median(m[measure_name] for m in v) for k, v in memory.items()}
        result[measure_name + "_kib"] = kib
        result[measure_name + "_ratio"] = kib["program"] / kib["baseline"]
        print("%s (median): program %d KiB, minimal window %d KiB, ratio %.3f" %
              (title, kib["program"], kib["baseline"], result[measure_name + "_ratio"]))
    if args.json:
        with open(args.json, "w") as out:
            json.dump(result, out, indent=1)


if __name__ == "__main__":
    main()
