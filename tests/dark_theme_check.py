#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window looks the same under a dark desktop theme as under none. The real program runs on
an Xvfb display, once with no desktop theme and once under each dark theme Qt follows on Debian:
Qt's GTK theme with the dark Adwaita variant, and Qt's KDE theme with a dark colour scheme in
kdeglobals. Each time its window is grabbed once it has settled, and every grab under a dark
theme must be the plain grab, pixel for pixel.

A theme that did not reach Qt here would make the comparison prove nothing, so each theme must
first turn a plain Qt window (one label and one line edit, no palette of its own) dark.

Usage: dark_theme_check.py PROGRAM PLAIN_QT_WINDOW
"""
import glob
import os
import subprocess
import sys
import tempfile
import time

from xvfb import TIMEOUT_SECONDS, Display, fail, settled_grab, start_xvfb

program, plain_window = sys.argv[1], sys.argv[2]

# A dark colour scheme in the form KDE writes it: "red,green,blue" for each group and role.
KDE_DARK = """[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:View]
BackgroundNormal=35,38,41
BackgroundAlternate=49,54,59
ForegroundNormal=239,240,241
ForegroundInactive=161,169,177
ForegroundLink=41,128,185
ForegroundVisited=127,140,141
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=239,240,241
[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
"""


def brightness(picture):
    """The mean of all channels of all pixels, 0 (black) to 255 (white)."""
    pixels = picture[2]
    return sum((p >> 16) + ((p >> 8) & 0xFF) + (p & 0xFF) for p in pixels) / (3 * len(pixels))


def difference(a, b):
    """None when the grabs are the same, else what differs."""
    if a[:2] != b[:2]:
        return "size %dx%d against %dx%d" % (a[0], a[1], b[0], b[1])
    differing = [i for i, (p, q) in enumerate(zip(a[2], b[2])) if p != q]
    if not differing:
        return None
    x, y = differing[0] % a[0], differing[0] // a[0]
    return "%d pixels differ, the first at (%d,%d): %06x against %06x" % (len(differing), x, y, a[2][differing[0]],
                                                                         b[2][differing[0]])


def window_of(executable, env, display):
    """Runs the executable and grabs its window once it has settled; ends it again."""
    process = subprocess.Popen([executable], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + TIMEOUT_SECONDS
        window = display.wait_mapped(deadline)
        display.ping(window, deadline)
        return settled_grab(env["DISPLAY"], window)
    except TimeoutError as error:
        fail("%s: %s (status %s)" % (os.path.basename(executable), error, process.poll()))
    finally:
        process.terminate()
        process.wait(timeout=TIMEOUT_SECONDS)


if not glob.glob("/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"):
    fail("Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed")

xvfb, display_name = start_xvfb()
try:
    display = Display(display_name)
    with tempfile.TemporaryDirectory() as plain_config, tempfile.TemporaryDirectory() as kde_config:
        with open(os.path.join(kde_config, "kdeglobals"), "w") as kdeglobals:
            kdeglobals.write(KDE_DARK)
        # Nothing of the desktop this runs on: no theme chosen, no user's settings.
        chooses_theme = ("QT_QPA_PLATFORMTHEME", "QT_QPA_PLATFORM", "QT_STYLE_OVERRIDE", "GTK_THEME", "WAYLAND_DISPLAY",
                         "KDE_SESSION_VERSION", "KDE_FULL_SESSION", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION")
        base = {k: v for k, v in os.environ.items() if k not in chooses_theme}
        base.update(DISPLAY=display_name, XDG_CONFIG_HOME=plain_config)
        themes = {
            "Qt's GTK theme, Adwaita dark": dict(base, QT_QPA_PLATFORMTHEME="gtk3", GTK_THEME="Adwaita:dark"),
            "Qt's KDE theme, a dark colour scheme": dict(base, QT_QPA_PLATFORMTHEME="kde", KDE_SESSION_VERSION="5",
                                                         XDG_CONFIG_HOME=kde_config),
        }

        plain_probe = window_of(plain_window, base, display)
        plain = window_of(program, base, display)
        if brightness(plain_probe) < 128 or brightness(plain) < 128:
            fail("without a desktop theme the windows are already dark")
        for name, env in themes.items():
            probe = window_of(plain_window, env, display)
            if brightness(probe) >= 128:
                fail("%s leaves a plain Qt window light (brightness %.0f): it does not reach Qt here" %
                     (name, brightness(probe)))
            differs = difference(window_of(program, env, display), plain)
            if differs:
                fail("under %s the window is not the one without a theme: %s" % (name, differs))
    display.close()
    print("the window is the same under %d dark desktop themes that darken a plain Qt window" % len(themes))
finally:
    xvfb.terminate()
    xvfb.wait()
