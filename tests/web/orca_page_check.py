#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the screen reader Orca says while a person uses the page from the keyboard, in Chromium
with its accessibility on (a real window on Xvfb, not headless): the load, Tab, a step, a pause
in typing, two error boxes, reading the whole page in browse mode after an error box, and Copia
risultati from browse mode. Orca's words are read from its debug log, with speech on and no
speech server (with speech off Orca logs no live region at all). Keys go through the X server,
pressed as a person presses them.

One Orca and one browser serve every scene and every arrangement asked for. The Orca started
here is named apart from any other: Orca refuses to start while another process of the same user
is named `orca`, and would end it with --replace.

Usage: orca_page_check.py SNAPSHOT-TOOL [ARRANGEMENT ...]   (default: window)
An arrangement is one of the page's ?layout= values; on a page that has only the window's, the
others are skipped.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))  # tests/, for xvfb.py

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.options import Options  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402

from local_site import SITE, serve_site, stop_site  # noqa: E402
from orca_session import start_orca, stop  # noqa: E402
from xvfb import fail, start_session, start_xvfb, wait_until  # noqa: E402

# ZV_SURVEY=1: every scene is played and every fault printed, the first ending nothing.
SURVEY = os.environ.get("ZV_SURVEY") == "1"
faults = []


def fault(message):
    if not SURVEY:
        fail(message)
    faults.append(message)
    print("FAULT: " + message, flush=True)


def summary(snapshot, inputs):
    """What a pause in typing says for the inputs (every result changes in the cases used)."""
    texts = json.loads(subprocess.run([snapshot, "--", *inputs], check=True, capture_output=True,
                                      text=True).stdout)["controls"]
    scalar = texts["Label17"].split("=", 1)[1].strip().replace(".", ",")
    return "a+b: %s, %s gradi; a-b: %s, %s gradi; prodotto scalare %s" % (
        texts["IntensitaS"], texts["AngoloS"], texts["IntensitaD"], texts["AngoloD"], scalar), texts


class Keyboard:
    """Keys through the X server, chords pressed down in order and released in reverse."""

    def __init__(self, env):
        self.env = env

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True, timeout=20)

    def press(self, chord):
        keys = chord.split("+")
        arguments = []
        for key in keys:
            arguments += ["keydown", key]
        for key in reversed(keys):
            arguments += ["keyup", key]
        self.xdotool(*arguments)

    def type(self, text):
        self.xdotool("type", "--delay", "80", text)


def scenes(arrangement, driver, base_url, log, keys, snapshot, report):
    """Every scene on the page in one arrangement; `report` gets (scene, words)."""
    def heard(scene, words):
        report.append((arrangement, scene, words))

    driver.get("about:blank")
    log.quiet()
    driver.get(base_url + "index.html?layout=" + arrangement)
    wait_until(lambda: driver.execute_script("return !!(window.zarvento && zarvento.ready)"),
               "the page to be ready")
    shown = driver.execute_script("return document.documentElement.dataset.layout || null")
    if shown is None and arrangement != "window":
        # A page with one arrangement only: nothing else to hear.
        print("%s: skipped, the page has the window arrangement only" % arrangement)
        return
    if (shown or "window") != arrangement:
        fail("asked for the %s arrangement, the page shows %s" % (arrangement, shown))

    # Load: the focus lands in a's magnitude and Orca says where it is.
    words = log.wait_for(lambda s: s.startswith("Vettore a, Intensità") and "120" in s,
                         "a's magnitude with its value")
    heard("load", words + log.quiet())

    # Tab: a's angle, by its group and its name.
    keys.press("Tab")
    words = log.wait_for(lambda s: s.startswith("Vettore a, Angolo") and "20" in s,
                         "a's angle with its value")
    heard("Tab", words + log.quiet())

    # A step: the new value, then what it changed.
    keys.press("Up")
    words = log.wait_for(lambda s: s.startswith("21"), "the stepped value")
    expected, _ = summary(snapshot, ["120", "21", "80", "60"])
    words += log.wait_for(lambda s: s == expected, repr(expected))
    heard("a step", words + log.quiet())

    # A pause in typing: the typed keys, then one summary.
    keys.press("shift+Tab")
    log.quiet()
    keys.press("ctrl+a")
    keys.type("135")
    expected, texts = summary(snapshot, ["135", "21", "80", "60"])
    words = log.wait_for(lambda s: s == expected, repr(expected))
    words += log.quiet()
    if sum(1 for s in words if s.startswith("a+b: ")) != 1:
        fault("a pause in typing said %r" % words)
    heard("a typing pause", words)

    # Two error boxes: each spoken with its message; the focus back in the edit after it
    # closes, and "Calcolo interrotto" said once.
    for box in (1, 2):
        keys.type("x")
        message = "'135x' is not a valid integer value" if box == 1 else "'135xx' is not a valid integer value"
        words = log.wait_for(lambda s: message in s, "the error box's message " + repr(message))
        words += log.quiet()
        keys.press("Return")
        words += log.quiet(2.0)
        # The window says that the calculation stopped when it stops, not again while it stays
        # stopped for the same reason.
        stops = [s for s in words if "Calcolo interrotto" in s]
        if len(stops) != (1 if box == 1 else 0):
            fault("error box %d: 'Calcolo interrotto' said %d times in %r" % (box, len(stops), words))
        focused = driver.execute_script("return document.activeElement.id")
        if focused != "IntensitaA":
            fault("after error box %d the focus is on %r" % (box, focused))
        heard("error box %d" % box, words)
    keys.press("ctrl+a")
    keys.type("135")
    log.quiet()

    # Browse mode after the boxes, from the top to the bottom: every result by its name.
    log.quiet(2.0)
    keys.press(BROWSE_KEYS)
    # A busy Orca now and then misses the chord (it says nothing at all): pressed again, as a
    # person does who hears nothing.
    if log.wait_for(lambda s: s == "Browse mode", "that browse mode is on", timeout=5) is None:
        keys.press(BROWSE_KEYS)
        log.wait_for(lambda s: s == "Browse mode", "that browse mode is on")
    log.quiet()
    keys.press("ctrl+Home")
    read = log.quiet()
    for _ in range(80):
        keys.press("Down")
        new = log.next_words()
        read += new
        if any("Aiuto" in s for s in new):
            break
    text = " ".join(read)
    for name in ("IntensitaS", "AngoloS", "IntensitaD", "AngoloD"):
        if texts[name] not in text:
            fault("browse mode never read %s (%s): %r" % (name, texts[name], read))
    # The plot's description as it is now, and the results over the plot in screen order.
    if "Vettore a, verde: intensità 135, angolo 21" not in text:
        fault("browse mode did not read the plot's current description: %r" % read)
    captions = [s.split(" =")[0] for s in read if re.match(r"^(V[12sd][xy]|a Scalar b) =", s)]
    if captions != ["V1x", "V1y", "V2x", "V2y", "Vsx", "Vsy", "Vdx", "Vdy", "a Scalar b"]:
        fault("browse mode read the results over the plot as %r" % captions)
    heard("browse mode, top to bottom", read)

    # A copy from browse mode: the confirmation is said.
    keys.press("ctrl+Home")
    log.quiet()
    keys.press(COPY_KEYS)
    words = log.wait_for(lambda s: s.startswith("Risultati copiati"), "the copy confirmed")
    heard("copy from browse mode", words + log.quiet())
    keys.press(BROWSE_KEYS)
    log.quiet()


BROWSE_KEYS = os.environ.get("ZV_BROWSE_KEYS", "KP_Insert+a")
COPY_KEYS = os.environ.get("ZV_COPY_KEYS", "alt+shift+8")


def main():
    snapshot = sys.argv[1]
    arrangements = sys.argv[2:] or ["window"]
    # A long autorepeat delay: on a loaded machine one Down must not become two.
    xvfb, display = start_xvfb(1280, 1024, ("-ardelay", "10000"))
    work = tempfile.TemporaryDirectory()
    session = orca = driver = server = None
    report = []
    try:
        session, address = start_session(display)
        orca, log, env = start_orca(work.name, display, address, ACCESSIBILITY_ENABLED="1")
        if SURVEY:
            log.missing, log.timeout = fault, 10

        server, base_url = serve_site(os.environ.get("ZARVENTO_SITE", SITE))
        options = Options()
        for argument in ("--no-sandbox", "--disable-dev-shm-usage", "--window-size=1200,1000",
                         "--window-position=0,0", "--force-renderer-accessibility",
                         "--no-first-run", "--lang=it", "--disable-gpu"):
            options.add_argument(argument)
        driver = webdriver.Chrome(options=options, service=Service(env=env))
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "chromium"],
                                env=env, check=True, capture_output=True, text=True,
                                timeout=30).stdout.split()[-1]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True, timeout=20)
        keys = Keyboard(env)
        for arrangement in arrangements:
            scenes(arrangement, driver, base_url, log, keys, snapshot, report)
    finally:
        if faults:
            print("FAILED: %d faults" % len(faults))
        for arrangement, scene, words in report:
            print("%s | %s: %s" % (arrangement, scene, " | ".join(words)))
        if driver is not None:
            driver.quit()
        if server is not None:
            stop_site(server)
        for process in (orca, session, xvfb):
            stop(process)
        work.cleanup()
    if faults:
        sys.exit(1)


main()
