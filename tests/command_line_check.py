#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the real program with a table of command lines and environments: --help and --version
answer without a display, bad arguments give one line on standard error and status 2, a display
that cannot be reached gives one line and status 1, and Qt's own options still reach Qt, which
opens the window (on Xvfb) with the program's icon.

Usage: command_line_check.py PROGRAM VERSION
"""
import os
import re
import subprocess
import sys

from xvfb import start_xvfb, wait_until

program, version = sys.argv[1], sys.argv[2]
failures = []

bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}


def free_display():
    """A display number with no X server behind it."""
    for number in range(150, 1000):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            return ":%d" % number
    raise RuntimeError("no free display number")


stale = free_display()

# name, arguments, environment added to `bare`, status, a pattern for the whole of standard
# output, and what the one line on standard error holds (None: standard error is empty).
HELP = r"Usage: zarvento \[QT-OPTION\]\.\.\.\n.*  -h, --help .*"
VERSION = re.escape("zarvento %s\n" % version)
CASES = [
    ("help", ["--help"], {}, 0, HELP, None),
    ("short help", ["-h"], {}, 0, HELP, None),
    ("help with a display that is not there", ["--help"], {"DISPLAY": stale}, 0, HELP, None),
    ("version", ["--version"], {}, 0, VERSION, None),
    ("version after a Qt option", ["-reverse", "--version"], {}, 0, VERSION, None),
    ("unknown long option", ["--frobnicate"], {}, 2, "", "zarvento: unknown option --frobnicate"),
    ("unknown short option", ["-x"], {}, 2, "", "zarvento: unknown option -x"),
    ("bare word", ["vectors.txt"], {}, 2, "", "zarvento: unexpected argument vectors.txt"),
    ("bare word after a Qt option", ["-reverse", "120"], {}, 2, "", "unexpected argument 120"),
    ("Qt option without its value", ["-display"], {}, 2, "", "zarvento: -display needs a value"),
    ("value by = where Qt takes none", ["-platform=xcb"], {}, 2, "", "unknown option -platform=xcb"),
    ("no display at all", [], {}, 1, "", "zarvento: no display available"),
    ("stale X display", [], {"DISPLAY": stale}, 1, "", "cannot connect to the display (DISPLAY=%s)" % stale),
    ("stale -display", ["-display", stale], {}, 1, "", "cannot connect to the display (-display %s)" % stale),
    ("bogus Wayland display", [], {"WAYLAND_DISPLAY": "zarvento-no-such-wayland"}, 1, "",
     "cannot connect to the display (WAYLAND_DISPLAY=zarvento-no-such-wayland)"),
    ("platform by environment that does not exist", [], {"QT_QPA_PLATFORM": "zarvento-nosuch"}, 1, "",
     'zarvento: Could not find the Qt platform plugin "zarvento-nosuch"'),
    ("platform that does not exist", ["-platform", "zarvento-nosuch"], {}, 1, "",
     'zarvento: Could not find the Qt platform plugin "zarvento-nosuch"'),
    ("empty platform name", ["-platform", ""], {}, 2, "",
     "zarvento: -platform needs the name of a window system, not an empty one"),
]

for name, arguments, extra, status, out, err in CASES:
    result = subprocess.run([program, *arguments], env=dict(bare, **extra), capture_output=True, text=True,
                            timeout=60)
    problems = []
    if result.returncode != status:
        problems.append("status %d, expected %d" % (result.returncode, status))
    if not re.fullmatch(out, result.stdout, re.S):
        problems.append("standard output %r does not match %r" % (result.stdout[:200], out))
    if err is None and result.stderr != "":
        problems.append("standard error not empty: %r" % result.stderr)
    if err is not None and (result.stderr.count("\n") != 1 or err not in result.stderr):
        problems.append("standard error %r is not one line holding %r" % (result.stderr, err))
    if problems:
        failures.append("%s: %s" % (name, "; ".join(problems)))

# --help and --version whose answer cannot be written: one line on standard error, status 1.
FULL, CLOSED = "full", "closed"
for name, arguments, output, err in [
    ("help to a full device", ["--help"], FULL, "No space left on device"),
    ("version to a full device", ["--version"], FULL, "No space left on device"),
    ("help with standard output closed", ["--help"], CLOSED, "it is closed"),
    ("version with standard output closed", ["--version"], CLOSED, "it is closed"),
]:
    with open("/dev/full", "w") as full:
        result = subprocess.run([program, *arguments], env=bare, stdout=full if output == FULL else None,
                                stderr=subprocess.PIPE, text=True, timeout=60,
                                preexec_fn=(lambda: os.close(1)) if output == CLOSED else None)
    expected = "zarvento: cannot write standard output: %s\n" % err
    if result.returncode != 1 or result.stderr != expected:
        failures.append("%s: status %d, standard error %r; expected 1 and %r" % (name, result.returncode,
                                                                                 result.stderr, expected))


def wait_for_window(env):
    """The id of the program's window once it is mapped, or None after xvfb's TIMEOUT_SECONDS."""
    def found():
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zarvento$"], env=env,
                              capture_output=True, text=True).stdout.split()

    try:
        return wait_until(found, "the program's window", interval=0.1)[0]
    except TimeoutError:
        return None


# Qt's options reach Qt: the display given by -display, the size by -qwindowgeometry; the window
# carries the program's icon.
xvfb, display = start_xvfb()
x_env = dict(bare, DISPLAY=display)
app = None
try:
    app = subprocess.Popen([program, "-display", display, "-reverse", "-style", "Fusion", "-qwindowgeometry",
                            "600x500+10+10"], env=bare, stderr=subprocess.PIPE, text=True)
    window = wait_for_window(x_env)
    if window is None:
        failures.append("Qt options: no window appeared on %s" % display)
    else:
        info = subprocess.run(["xwininfo", "-id", window], env=x_env, capture_output=True, text=True).stdout
        if "Width: 600" not in info or "Height: 500" not in info:
            failures.append("Qt options: -qwindowgeometry 600x500 not applied:\n" + info)
        icon = subprocess.run(["xprop", "-len", "100000000", "-id", window, "_NET_WM_ICON"], env=x_env, capture_output=True,
                              text=True).stdout
        for size in (16, 32, 48, 128):
            if "Icon (%d x %d)" % (size, size) not in icon:
                failures.append("window icon: no %d x %d picture in %r" % (size, size, icon[:200]))
    app.terminate()
    app.wait(timeout=20)
    app = None
    # A size from -geometry larger than the screen (1024x768) is cut to what the screen shows.
    app = subprocess.Popen([program, "-display", display, "-geometry", "99999x99999"], env=bare)
    window = wait_for_window(x_env)
    if window is None:
        failures.append("-geometry 99999x99999: no window appeared")
    else:
        info = subprocess.run(["xwininfo", "-id", window], env=x_env, capture_output=True, text=True).stdout
        size = re.search(r"Width: (\d+).*Height: (\d+)", info, re.S)
        if not size or int(size.group(1)) > 1024 or int(size.group(2)) > 768:
            failures.append("-geometry 99999x99999: the window is larger than the screen:\n" + info)
finally:
    if app is not None:
        app.terminate()
        app.wait(timeout=20)
    xvfb.terminate()
    xvfb.wait()

for failure in failures:
    print("FAILED " + failure)
if failures:
    sys.exit(1)
print("%d command lines and the window with Qt's options: all as expected" % len(CASES))
