# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca for the checks that hear what the screen reader says (tests/orca_speech_check.py for the
desktop window, tests/web/orca_page_check.py for the page): Orca with speech on and no speech
server, its settings in a temporary folder, and its words read from its own debug log
("SPEECH OUTPUT: ..."), each line there as soon as it is written.

The Orca started here is named apart: Orca refuses to start while another process of the same
user is named `orca` (and with --replace would end it), so checks never stop each other or a
user's own screen reader."""
import json
import os
import re
import subprocess
import sys
import time

from xvfb import fail, wait_until

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{")
ORCA_NAME = "orca-zv-check"  # at most 15 characters: the kernel's process name

# Orca's own start-up, with another process name and with only instances of that name counted
# as "another Orca already runs".
ORCA_LAUNCHER = """
import importlib.machinery, importlib.util, os, subprocess, sys
loader = importlib.machinery.SourceFileLoader('orca_launcher', '/usr/bin/orca')
launcher = importlib.util.module_from_spec(
    importlib.util.spec_from_loader('orca_launcher', loader))
loader.exec_module(launcher)
name = %r
rename = launcher.setProcessName
launcher.setProcessName = lambda _: rename(name)
def others():
    found = subprocess.run(['pgrep', '-u', str(os.getuid()), '-x', name],
                           capture_output=True, text=True).stdout.split()
    return [int(pid) for pid in found if int(pid) != os.getpid()]
launcher.otherOrcas = others
sys.exit(launcher.main())
""" % ORCA_NAME


class OrcaLog:
    """The utterances in Orca's debug log, read from where the last wait left off. `missing` is
    called with a message when an awaited utterance never comes (by default the check fails)."""

    def __init__(self, path, missing=fail, timeout=30):
        self.path = path
        self.seen = 0  # utterances already looked at
        self.missing = missing
        self.timeout = timeout

    def utterances(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                return SPOKEN.findall(log.read())
        except FileNotFoundError:
            return []

    def wait_for(self, wanted, what, timeout=None):
        """Waits until Orca says an utterance that `wanted` accepts, after those already seen;
        returns the utterances from there to it, and moves past it. With a `timeout`, gives up
        after it and returns None, moving nowhere."""
        def new_utterances():
            said = self.utterances()
            for i in range(self.seen, len(said)):
                if wanted(said[i]):
                    return said[self.seen:i + 1]
            return None

        try:
            new = wait_until(new_utterances, "Orca to say " + what,
                             timeout=timeout or self.timeout, interval=0.05)
        except TimeoutError:
            if timeout:
                return None
            new = self.utterances()[self.seen:]
            self.missing("Orca never said %s; it said %r" % (what, new))
        self.seen += len(new)
        return new

    def wait_for_text(self, text):
        return self.wait_for(lambda said: said == text, repr(text))

    def quiet(self, seconds=1.0):
        """Waits until Orca has said nothing new for `seconds`; returns what it said meanwhile
        and moves past it."""
        count = [len(self.utterances()), time.monotonic()]

        def settled():
            now = len(self.utterances())
            if now != count[0]:
                count[0], count[1] = now, time.monotonic()
            return time.monotonic() - count[1] >= seconds

        wait_until(settled, "Orca to fall silent", timeout=60, interval=0.1)
        new = self.utterances()[self.seen:]
        self.seen += len(new)
        return new

    def next_words(self, settle=0.25):
        """Waits for Orca's next utterance and for any that follow it within `settle` seconds;
        returns them and moves past them."""
        before = self.seen
        self.wait_for(lambda said: True, "anything")
        self.seen = before
        return self.quiet(settle)


def start_orca(folder, display, address, **environment):
    """Starts Orca on `display` with the session bus at `address`, its home and settings in
    `folder`, and waits until it is on. Returns its process (to terminate), its log and the
    environment for the programs it is to hear (`environment` added)."""
    home = os.path.join(folder, "home")
    prefs = os.path.join(folder, "orca")
    runtime = os.path.join(folder, "run")
    for path in (home, prefs, runtime):
        os.makedirs(path, mode=0o700)
    # No speech server: Orca logs what it would say and sends it nowhere.
    with open(os.path.join(prefs, "user-settings.conf"), "w") as settings:
        json.dump({"general": {"speechServerFactory": "none", "speechFactoryModules": []},
                   "profiles": {"default": {"profile": ["Default", "default"]}},
                   "pronunciations": {}, "keybindings": {}}, settings)
    # Orca's own hook for local code, run once its debug log is open: each line reaches the log
    # as it is written, so that a check sees what was said when it was said.
    with open(os.path.join(prefs, "orca-customizations.py"), "w") as customizations:
        customizations.write("import orca.debug\n"
                             "if orca.debug.debugFile:\n"
                             "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
    base = {k: v for k, v in os.environ.items()
            if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    env = dict(base, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address, HOME=home,
               XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_RUNTIME_DIR=runtime,
               **environment)
    log = OrcaLog(os.path.join(folder, "orca.log"))
    orca = subprocess.Popen([sys.executable, "-c", ORCA_LAUNCHER, "-u", prefs,
                             "--debug-file=" + log.path], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    log.wait_for_text("Screen reader on.")
    return orca, log, env


def stop(process):
    """Ends a process started by a check, if it still runs."""
    if process is not None and process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
