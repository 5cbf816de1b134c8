#!/usr/bin/env python3
"""Runs the real program on an Xvfb display, as a user would: the window appears with its
caption, an invalid input brings up the error box, Enter closes the box, and closing the window
ends the program with status 0. Without any display the program says so and exits 1.

Usage: real_window_check.py PROGRAM [SCREENSHOT.xwd]
"""
import ctypes
import os
import subprocess
import sys
import time

from xvfb import start_xvfb

program = sys.argv[1]
screenshot = sys.argv[2] if len(sys.argv) > 2 else None


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


# No display at all: one clear line, status 1.
bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
result = subprocess.run([program], env=bare, capture_output=True, text=True, timeout=30)
if result.returncode != 1 or "no display available" not in result.stderr or result.stderr.count("\n") != 1:
    fail("without a display: status %d, stderr %r" % (result.returncode, result.stderr))

xvfb, display = start_xvfb()
env = dict(bare, DISPLAY=display)
app = None
try:
    app = subprocess.Popen([program], env=env)

    def xdotool(*args):
        return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=20).stdout.split()

    def windows_named(title):
        # The main window "Zarvento" and the error box, captioned with the window's caption, both
        # answer here.
        return xdotool("search", "--onlyvisible", "--name", "^%s$" % title)

    def wait_for_count(title, count):
        for _ in range(100):
            found = windows_named(title)
            if len(found) == count:
                return found
            time.sleep(0.1)
        fail("expected %d windows named %r, found %d" % (count, title, len(windows_named(title))))

    window = wait_for_count("Zarvento", 1)[0]
    if subprocess.run(["xdotool", "getwindowname", window], env=env, capture_output=True,
                      text=True).stdout.strip() != "Zarvento":
        fail("the window's caption is not Zarvento")
    time.sleep(0.5)
    if screenshot:
        subprocess.run(["xwd", "-root", "-silent", "-out", screenshot], env=env, check=True)
    xdotool("windowfocus", "--sync", window)
    time.sleep(0.3)
    # The first input has the focus: replace its text with one that is not a number.
    xdotool("key", "ctrl+a")
    xdotool("type", "q")
    boxes = [w for w in wait_for_count("Zarvento", 2) if w != window]
    box_title = subprocess.run(["xdotool", "getwindowname", boxes[0]], env=env, capture_output=True,
                               text=True).stdout.strip()
    if box_title != "Zarvento":
        fail("error box captioned %r" % box_title)
    xdotool("key", "Return")
    wait_for_count("Zarvento", 1)

    # Close the window as a window manager would: WM_DELETE_WINDOW.
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window)
    event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, int(window), 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)
    status = app.wait(timeout=20)
    if status != 0:
        fail("exit status %d after closing the window" % status)
    print("window shown, error box answered, closed with status 0")
finally:
    if app is not None and app.poll() is None:
        app.kill()
    xvfb.terminate()
    xvfb.wait()
