#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the real program on an Xvfb display, with no window manager to hold it back, and has the
window system make its window 32767 x 32767, the most X allows: the window's event loop still
answers, and the program's memory stays bounded (a window picture of that size is 4 GB).

Usage: window_size_check.py PROGRAM
"""
import os
import subprocess
import sys
import time

from xvfb import TIMEOUT_SECONDS, Display, fail, start_xvfb

program = sys.argv[1]
MOST_MEMORY_KB = 512 * 1024


def peak_memory_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    fail("no VmHWM for process %d" % pid)


xvfb, display = start_xvfb()
env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
env["DISPLAY"] = display
app = None
try:
    x = Display(display)
    app = subprocess.Popen([program], env=env)
    window = x.wait_mapped(time.monotonic() + TIMEOUT_SECONDS)
    x.ping(window, time.monotonic() + TIMEOUT_SECONDS)
    subprocess.run(["xdotool", "windowsize", str(window), "32767", "32767"], env=env, check=True, timeout=20)
    try:
        x.ping(window, time.monotonic() + TIMEOUT_SECONDS)
    except TimeoutError:
        fail("the window did not answer after the resize")
    peak = peak_memory_kb(app.pid)
    if peak > MOST_MEMORY_KB:
        fail("the program took %d MB at its peak" % (peak // 1024))
    if app.poll() is not None:
        fail("the program ended with status %d" % app.returncode)
    print("answered; peak memory %d MB" % (peak // 1024))
finally:
    if app is not None:
        app.kill()
        app.wait()
    xvfb.terminate()
    xvfb.wait()
