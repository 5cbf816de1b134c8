#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the screen reader Orca says while the real program is used from the keyboard: a step
key speaks the new value, a pause in typing speaks once what changed, and Copy Results and Copy
Picture are confirmed. The words are read from Orca's own debug log (tests/orca_session.py).

The program and Orca run on their own Xvfb display with a private session bus, on which the
accessibility bus and registry start on demand (at-spi2-core); Orca's settings live in a
temporary folder.

The summaries expected are made from the texts the snapshot tool gives for the same inputs.

Usage: orca_speech_check.py PROGRAM SNAPSHOT-TOOL
"""
import json
import subprocess
import sys
import tempfile

from orca_session import start_orca, stop
from xvfb import TIMEOUT_SECONDS, fail, start_session, start_xvfb

program, snapshot = sys.argv[1], sys.argv[2]


def summary(inputs):
    """What Orca should say once typing pauses after a, b became `inputs` (from 120 20 80 60):
    every result changes in these cases."""
    texts = json.loads(subprocess.run([snapshot, *inputs], check=True, capture_output=True,
                                      text=True).stdout)["controls"]
    scalar = texts["Label17"].split("=", 1)[1].strip().replace(".", ",")
    return "a+b: %s, %s gradi; a-b: %s, %s gradi; prodotto scalare %s." % (
        texts["IntensitaS"], texts["AngoloS"], texts["IntensitaD"], texts["AngoloD"], scalar)


def main():
    xvfb, display = start_xvfb()
    work = tempfile.TemporaryDirectory()
    session = orca = app = None
    try:
        session, address = start_session(display)
        orca, log, env = start_orca(work.name, display, address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        app = subprocess.Popen([program], env=env)

        def key(*keys):
            subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], env=env, check=True, timeout=20)

        # With no window manager the window gets the keyboard when asked; the focus is then in
        # a's magnitude, which holds 120.
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Zarvento$"], env=env, check=True,
                                capture_output=True, text=True, timeout=TIMEOUT_SECONDS).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True, timeout=20)
        log.wait_for_text("120.")

        # A step: Orca says the new value, and after the pause what it changed.
        key("Up")
        log.wait_for_text("121.")
        log.wait_for_text(summary(["121", "20", "80", "60"]))
        key("Page_Up")
        log.wait_for_text("131.")
        log.wait_for_text(summary(["131", "20", "80", "60"]))

        # Typing: nothing but the typed keys while the keys come, then one summary.
        key("ctrl+a")
        subprocess.run(["xdotool", "type", "--delay", "60", "2468"], env=env, check=True, timeout=20)
        said = log.wait_for(lambda s: s.startswith("a+b: "), "a summary after typing")
        summaries = [s for s in said if "gradi" in s]
        if len(summaries) != 1:
            fail("while typing Orca said %r" % said)
        if summaries[0] != summary(["2468", "20", "80", "60"]):
            fail("the summary after typing was %r, expected %r" % (summaries[0], summary(["2468", "20", "80", "60"])))

        # The copies are confirmed.
        key("ctrl+shift+r")
        log.wait_for_text("Risultati copiati negli appunti.")
        key("ctrl+shift+c")
        log.wait_for_text("Immagine copiata negli appunti.")
        print("Orca said: " + " | ".join(log.utterances()))
    finally:
        for process in (app, orca, session, xvfb):
            stop(process)
        work.cleanup()


main()
