#!/usr/bin/env python3
"""The window looks the same under a dark desktop theme as under none: the snapshot tool draws
the whole window (texts, plot background, arrows) once plainly and once with Qt's GTK theme
set to a dark variant, on an Xvfb display the theme can open, and both pictures must be the
same file byte for byte.

Usage: dark_theme_check.py SNAPSHOT_TOOL
"""
import filecmp
import glob
import os
import subprocess
import sys
import tempfile

from xvfb import start_xvfb

tool = sys.argv[1]


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


# Without Qt's GTK theme the dark variables would change nothing and prove nothing.
if not glob.glob("/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"):
    fail("Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed")

xvfb, display = start_xvfb()
try:
    with tempfile.TemporaryDirectory() as directory:
        base = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORMTHEME", "GTK_THEME")}
        runs = {
            "plain": dict(base, DISPLAY=display),
            "dark": dict(base, DISPLAY=display, QT_QPA_PLATFORMTHEME="gtk3", GTK_THEME="Adwaita:dark"),
        }
        for name, env in runs.items():
            result = subprocess.run([tool, "--window", os.path.join(directory, name + ".png"), "120", "20", "80", "60"],
                                    env=env, capture_output=True, text=True, timeout=60)
            if result.returncode != 0:
                fail("%s run: status %d, %s" % (name, result.returncode, result.stderr))
        if not filecmp.cmp(os.path.join(directory, "plain.png"), os.path.join(directory, "dark.png"), shallow=False):
            fail("the window under a dark desktop theme differs from the plain one")
    print("the window is the same under a dark desktop theme")
finally:
    xvfb.terminate()
    xvfb.wait()
