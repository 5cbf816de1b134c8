#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the real program on an Xvfb display, as a user would: the window appears with its
caption, an invalid input brings up the error box captioned with the title made from the
program's file name, Enter closes the box, and closing the window ends the program with status 0. Without any display the program says so and exits 1.

Usage: real_window_check.py PROGRAM [SCREENSHOT.xwd]
"""
import os
import subprocess
import sys
import time

from xvfb import TIMEOUT_SECONDS, Display, fail, start_xvfb, wait_until

program = sys.argv[1]
screenshot = sys.argv[2] if len(sys.argv) > 2 else None


# No display at all: one clear line, status 1.
bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
result = subprocess.run([program], env=bare, capture_output=True, text=True, timeout=30)
if result.returncode != 1 or "no display available" not in result.stderr or result.stderr.count("\n") != 1:
    fail("without a display: status %d, stderr %r" % (result.returncode, result.stderr))

xvfb, display = start_xvfb()
env = dict(bare, DISPLAY=display)
app = None
try:
    x = Display(display)
    app = subprocess.Popen([program], env=env)
    deadline = time.monotonic() + TIMEOUT_SECONDS

    def xdotool(*args):
        return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=20).stdout.split()

    def window_name(window):
        return subprocess.run(["xdotool", "getwindowname", window], env=env, capture_output=True,
                              text=True).stdout.strip()

    def windows_named(title):
        # xdotool matches names ignoring case: the names are compared exactly here.
        return [w for w in xdotool("search", "--onlyvisible", "--name", "^%s$" % title)
                if window_name(w) == title]

    def wait_for_count(title, count, besides=None):
        def counted():
            found = [w for w in windows_named(title) if w != besides]
            return (found,) if len(found) == count else None  # true even when none are wanted

        try:
            return wait_until(counted, "%d windows named %r" % (count, title))[0]
        except TimeoutError:
            fail("expected %d windows named %r, found %d" % (count, title, len(windows_named(title))))

    window = wait_for_count("Zarvento", 1)[0]
    # Its event loop has run past the first drawing once it answers a ping.
    x.ping(int(window), deadline)
    if screenshot:
        subprocess.run(["xwd", "-root", "-silent", "-out", screenshot], env=env, check=True)
    xdotool("windowfocus", "--sync", window)
    x.ping(int(window), deadline)  # and has taken the focus
    # The first input has the focus: replace its text with one that is not a number.
    xdotool("key", "ctrl+a")
    xdotool("type", "q")
    # The error box's caption is the application's title, made from the program's file name: the
    # directory and extension dropped, every letter after the first in lower case ("zarvento").
    name = os.path.basename(program).split(".")[0]
    box_caption = name[:1] + name[1:].lower()
    wait_for_count(box_caption, 1, besides=window)
    if window_name(window) != "Zarvento":
        fail("the window's caption is not Zarvento while the box is open")
    xdotool("key", "Return")
    wait_for_count(box_caption, 0, besides=window)

    x.close_window(int(window))
    status = app.wait(timeout=20)
    if status != 0:
        fail("exit status %d after closing the window" % status)
    x.close()
    print("window shown, error box answered, closed with status 0")
finally:
    if app is not None and app.poll() is None:
        app.kill()
    xvfb.terminate()
    xvfb.wait()
