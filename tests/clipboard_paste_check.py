#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pasting in the real window on an Xvfb display: with a clipboard owner that never answers,
Ctrl+V, Shift+Insert and the edit's context menu leave the window answering at once (Qt alone
would wait on the owner five seconds a request, three requests for a paste), and so does the
middle button with a silent owner of the selected text; with owners that answer, their text is
pasted (a text that is not a number brings up the error box).

Usage: clipboard_paste_check.py PROGRAM
"""
import os
import subprocess
import sys
import time

from xvfb import TIMEOUT_SECONDS, Display, fail, start_xvfb, wait_until

program = sys.argv[1]
# The error box's caption: the program's file name without directory and extension, every letter
# after the first in lower case.
name = os.path.basename(program).split(".")[0]
box_caption = name[:1] + name[1:].lower()
owner_script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "clipboard_owner.py")
# Far below one wait of Qt on a silent owner (5 s): only a paste that waits on the owner exceeds it.
ANSWER_BOUND_SECONDS = 3.0

xvfb, display = start_xvfb()
env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
env["DISPLAY"] = display
app = None
owner = None


def start_owner(*how):
    process = subprocess.Popen([sys.executable, owner_script, display, *how], stdout=subprocess.PIPE, text=True)
    if process.stdout.readline().strip() != "owned":
        fail("the clipboard owner did not start")
    return process


def stop(process):
    process.kill()
    process.wait()


try:
    x = Display(display)
    app = subprocess.Popen([program], env=env)
    window = x.wait_mapped(time.monotonic() + TIMEOUT_SECONDS)
    x.ping(window, time.monotonic() + TIMEOUT_SECONDS)

    def xdotool(*args):
        return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                              timeout=TIMEOUT_SECONDS).stdout.split()

    def window_name(w):
        return subprocess.run(["xdotool", "getwindowname", w], env=env, capture_output=True,
                              text=True).stdout.strip()

    def error_boxes():
        return [w for w in xdotool("search", "--onlyvisible", "--name", "^%s$" % box_caption)
                if int(w) != window and window_name(w) == box_caption]

    xdotool("windowfocus", "--sync", str(window))
    x.ping(window, time.monotonic() + TIMEOUT_SECONDS)  # and has taken the focus

    def middle_click_first_edit():
        # The first input, "Intensità" of vector a: 89 x 21 at (8, 32) in the window.
        xdotool("mousemove", "--window", str(window), "52", "42", "click", "2")

    def pasted(what):
        try:
            wait_until(lambda: error_boxes() or None, "the error box after pasting q")
        except TimeoutError:
            fail("%s: the owner's text was not pasted" % what)

    owner = start_owner("CLIPBOARD", "hang")
    for keys in (["ctrl+a", "ctrl+v"], ["shift+Insert"]):
        start = time.monotonic()
        xdotool("key", *keys)
        try:
            x.ping(window, start + ANSWER_BOUND_SECONDS)
        except TimeoutError:
            fail("%s with a silent clipboard owner: the window stopped answering" % "+".join(keys))
    # The edit's context menu asks the clipboard whether there is anything to paste.
    xdotool("key", "Menu")
    start = time.monotonic()
    try:
        x.ping(window, start + ANSWER_BOUND_SECONDS)
    except TimeoutError:
        fail("the context menu with a silent clipboard owner: the window stopped answering")
    stop(owner)
    owner = start_owner("PRIMARY", "hang")
    start = time.monotonic()
    middle_click_first_edit()
    try:
        x.ping(window, start + ANSWER_BOUND_SECONDS)
    except TimeoutError:
        fail("the middle button with a silent selection owner: the window stopped answering")
    if error_boxes():
        fail("something was pasted from the silent owners")
    stop(owner)

    # Owners that answer: their text arrives (it is not a number: the error box comes up).
    owner = start_owner("CLIPBOARD", "answer", "q")
    xdotool("windowfocus", "--sync", str(window))
    xdotool("key", "ctrl+a", "ctrl+v")
    pasted("Ctrl+V")
    stop(owner)
    xdotool("key", "Return")
    wait_until(lambda: not error_boxes(), "the error box closed")
    xdotool("windowfocus", "--sync", str(window))
    xdotool("key", "ctrl+a")
    xdotool("type", "1")
    x.ping(window, time.monotonic() + TIMEOUT_SECONDS)
    if error_boxes():
        fail("the error box came up for 1")
    owner = start_owner("PRIMARY", "answer", "q")
    middle_click_first_edit()
    pasted("the middle button")
    stop(owner)
    owner = None
    print("silent owners: the window answered each time; answering owners: their text pasted")
finally:
    if owner is not None:
        stop(owner)
    if app is not None and app.poll() is None:
        app.kill()
    xvfb.terminate()
    xvfb.wait()
