#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the screen reader Orca says while the real program is used from the keyboard: a step
key speaks the new value, a pause in typing speaks once what changed, and Copy Results and Copy
Picture are confirmed. The words are read from Orca's own debug log ("SPEECH OUTPUT: ..."),
with Orca's speech server off.

The program and Orca run on their own Xvfb display with a private session bus, on which the
accessibility bus and registry start on demand (at-spi2-core); Orca's settings live in a
temporary folder.

The summaries expected are made from the texts the snapshot tool gives for the same inputs.

Usage: orca_speech_check.py PROGRAM SNAPSHOT-TOOL
"""
import json
import os
import re
import subprocess
import sys
import tempfile

from xvfb import TIMEOUT_SECONDS, fail, start_session, start_xvfb, wait_until

program, snapshot = sys.argv[1], sys.argv[2]

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{")


class OrcaLog:
    def __init__(self, path):
        self.path = path
        self.seen = 0  # utterances already looked at

    def utterances(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                return SPOKEN.findall(log.read())
        except FileNotFoundError:
            return []

    def wait_for(self, wanted, what):
        """Waits until Orca says an utterance that `wanted` accepts, after those already seen;
        returns the utterances from there to it, and moves past it."""
        def new_utterances():
            said = self.utterances()
            for i in range(self.seen, len(said)):
                if wanted(said[i]):
                    return said[self.seen:i + 1]
            return None

        try:
            new = wait_until(new_utterances, "Orca to say " + what, interval=0.05)
        except TimeoutError:
            fail("Orca never said %s; it said %r" % (what, self.utterances()[self.seen:]))
        self.seen += len(new)
        return new

    def wait_for_text(self, text):
        return self.wait_for(lambda said: said == text, repr(text))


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
        home = os.path.join(work.name, "home")
        prefs = os.path.join(work.name, "orca")
        runtime = os.path.join(work.name, "run")
        for folder in (home, prefs, runtime):
            os.makedirs(folder, mode=0o700)
        # No speech server: Orca logs what it would say and sends it nowhere.
        with open(os.path.join(prefs, "user-settings.conf"), "w") as settings:
            json.dump({"general": {"speechServerFactory": "none", "speechFactoryModules": []},
                       "profiles": {"default": {"profile": ["Default", "default"]}},
                       "pronunciations": {}, "keybindings": {}}, settings)
        # Orca's own hook for local code, run once its debug log is open: each line reaches the
        # log as it is written, so that the test sees what was said when it was said.
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as customizations:
            customizations.write("import orca.debug\n"
                                 "if orca.debug.debugFile:\n"
                                 "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        base = {k: v for k, v in os.environ.items()
                if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES")}
        env = dict(base, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address, HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_RUNTIME_DIR=runtime, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        log = OrcaLog(os.path.join(work.name, "orca.log"))
        orca = subprocess.Popen(["orca", "--replace", "-u", prefs, "--debug-file=" + log.path], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        log.wait_for_text("Screen reader on.")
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
        for process in (app, orca):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if session is not None:
            session.terminate()
            session.wait()
        xvfb.terminate()
        xvfb.wait()
        work.cleanup()


main()
