#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in headless Chromium against the native zarvento-snapshot: texts, plot pixels and a
large batch byte for byte, and everything a person does with the window (typing, the error box,
dragging, step keys, the wheel, the menu, the share link), plus the accessibility check.

Run by scripts/web test, which builds the site and the native tool and sets ZARVENTO_SNAPSHOT
(the native tool) and AXE_JS (axe-core's axe.min.js), and runs it again with ZARVENTO_PAGE_FILE
naming the page in one file (build/web/zarvento.html): then every test opens that file from disk
(file://), and the tests of what only the served site has are skipped."""
import base64
import json
import math
import os
import random
import re
import shutil
import subprocess
import tempfile
import unittest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from local_site import ROOT, SITE, headless_chromium, serve_site, stop_site

SNAPSHOT = os.environ.get("ZARVENTO_SNAPSHOT", os.path.join(ROOT, "build", "default", "tools",
                                                            "zarvento-snapshot"))
AXE_JS = os.environ.get("AXE_JS", "")
INPUTS = ["IntensitaA", "AngoloA", "IntensitaB", "AngoloB"]
# The keydown of Copia risultati's shortcut, for KeyboardEvent.
COPY_RESULTS_EVENT = {"key": "*", "code": "Digit8", "altKey": True, "shiftKey": True}
PAGE_FILE = os.environ.get("ZARVENTO_PAGE_FILE", "")
# The window as laid out, at its own size, whatever the test browser's window (test_sizes.py
# has the other arrangements).
PAGE = (os.path.basename(PAGE_FILE) if PAGE_FILE else "index.html") + "?layout=window"
served_only = unittest.skipIf(PAGE_FILE, "only the served site has it")


server = None
driver = None
base_url = ""


def setUpModule():
    global server, driver, base_url
    if PAGE_FILE:
        base_url = "file://" + os.path.dirname(os.path.abspath(PAGE_FILE)) + "/"
    else:
        server, base_url = serve_site()
    driver = headless_chromium()


def tearDownModule():
    driver.quit()
    if server:
        stop_site(server)


def native(*inputs, plot=None):
    """The native tool's JSON for one case (and its plot as PNG bytes when asked)."""
    with tempfile.TemporaryDirectory() as folder:
        arguments = [SNAPSHOT]
        path = os.path.join(folder, "plot.png")
        if plot:
            arguments += ["--plot", path]
        result = subprocess.run(arguments + ["--"] + list(inputs), check=True,
                                capture_output=True)
        png = None
        if plot:
            with open(path, "rb") as file:
                png = file.read()
    return json.loads(result.stdout), png


def native_batch(cases):
    return subprocess.run([SNAPSHOT, "--batch"], input=cases.encode(), check=True,
                          capture_output=True).stdout.decode()


def wait(condition, timeout=10, message=""):
    try:
        return WebDriverWait(driver, timeout, poll_frequency=0.02).until(
            lambda d: condition())
    except TimeoutException:
        raise AssertionError("timed out waiting: " + message)


def open_page(fragment=""):
    driver.get("about:blank")
    driver.get(base_url + PAGE + fragment)
    wait(lambda: driver.execute_script("return !!(window.zarvento && zarvento.ready)"),
         message="the window shown")


def js(script, *arguments):
    return driver.execute_script(script, *arguments)


def alt_shift(key):
    """Alt+Shift+key, the page's shortcut keys for the plot's commands."""
    ActionChains(driver).key_down(Keys.ALT).key_down(Keys.SHIFT).send_keys(key) \
        .key_up(Keys.SHIFT).key_up(Keys.ALT).perform()


def ctrl(key):
    """Ctrl+key, pressed as a person does (the browser's own undo and redo act on it)."""
    ActionChains(driver).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()


def wheel_up(name, pixels=100):
    """One notch of the mouse wheel turned up over the element `name`: 100 pixels as Chromium
    scrolls on Windows, 53 as on Linux and ChromeOS."""
    js("""document.getElementById(arguments[0]).dispatchEvent(
            new WheelEvent('wheel', {deltaY: -arguments[1], deltaMode: 0, bubbles: true,
                                     cancelable: true}));""", name, pixels)


def control_texts():
    """Every control's text by name, as the snapshot tool names them."""
    return js("""
        var texts = {};
        document.querySelectorAll('#zv-form [id]').forEach(function (e) {
          if (e.tagName === 'INPUT') texts[e.id] = e.value;
          else if (e.tagName === 'FIELDSET') texts[e.id] = e.firstChild.textContent;
          else if (e.tagName === 'SPAN') texts[e.id] = e.title || e.textContent;  // cut: whole in title
        });
        return texts;""")


def differing_pixels(png_bytes):
    """Pixels of the page's plot that differ from a PNG picture (or -1 for another size)."""
    url = "data:image/png;base64," + base64.b64encode(png_bytes).decode()
    return driver.execute_async_script("""
        var url = arguments[0], done = arguments[arguments.length - 1];
        var image = new Image();
        image.onload = function () {
          var plot = document.getElementById('Anteprima');
          if (image.width !== plot.width || image.height !== plot.height) return done(-1);
          var canvas = document.createElement('canvas');
          canvas.width = image.width; canvas.height = image.height;
          var context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          var want = context.getImageData(0, 0, image.width, image.height).data;
          var have = plot.getContext('2d').getImageData(0, 0, plot.width, plot.height).data;
          var differing = 0;
          for (var i = 0; i < want.length; i += 4)
            if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2])
              differing++;
          done(differing);
        };
        image.onerror = function () { done(-2); };
        image.src = url;""", url)


def page_plot_png():
    url = js("return zarvento.plotPng()")
    prefix = "data:image/png;base64,"
    assert url.startswith(prefix)
    return base64.b64decode(url[len(prefix):])


class DefaultExample(unittest.TestCase):
    def setUp(self):
        open_page()

    def test_texts_and_plot_are_the_native_windows(self):
        expected, png = native("120", "20", "80", "60", plot=True)
        self.assertEqual(control_texts(), expected["controls"])
        self.assertEqual(differing_pixels(png), 0)

    def test_every_control_is_an_element_named_after_it_at_its_layout_position(self):
        rows = [("GroupA", "FIELDSET", 0, 0, 120, 105), ("IntensitaA", "INPUT", 8, 32, 89, 21),
                ("AngoloS", "INPUT", 8, 76, 89, 21), ("GroupAnteprima", "FIELDSET", 0, 112, 505, 337),
                ("Anteprima", "CANVAS", 8, 16, 489, 313), ("Image1", "CANVAS", 104, 8, 10, 10),
                ("Label17", "SPAN", 16, 304, None, 13)]
        for name, tag, left, top, width, height in rows:
            with self.subTest(name):
                box = js("""var e = document.getElementById(arguments[0]);
                    return [e.tagName, e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight];""",
                         name)
                self.assertEqual(box[:3], [tag, left, top])
                if width is not None:
                    self.assertEqual(box[3], width)
                self.assertEqual(box[4], height)

    def test_the_plot_png_is_the_canvas_pixel_for_pixel(self):
        _, png = native("120", "20", "80", "60", plot=True)
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        page_png = page_plot_png()
        self.assertEqual(differing_pixels(page_png), 0)

    def test_the_plot_png_is_the_desktops_file_byte_for_byte(self):
        for case in (("120", "20", "80", "60"), ("50", "-30", "$1E", "90")):
            with self.subTest(case=case):
                js("zarvento.setInputs(arguments[0], arguments[1], arguments[2], arguments[3])",
                   *case)
                _, png = native(*case, plot=True)
                self.assertEqual(page_plot_png(), png)

    @served_only  # a frame of a file:// page is out of its reach
    def test_the_page_gives_the_window_one_name(self):
        # The page opened in a frame (out of the driver's reach, which adds names of its own):
        # the names its scripts added to that window, against a blank frame's own. The frames
        # are made in a page of the same site without the page's policy, which allows no frame.
        driver.get(base_url + "no-such-page")
        added = driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            var blank = document.createElement('iframe');
            document.body.appendChild(blank);
            var own = new Set(Object.getOwnPropertyNames(blank.contentWindow));
            var page = document.createElement('iframe');
            page.src = 'index.html';
            document.body.appendChild(page);
            var poll = setInterval(function () {
              var w = page.contentWindow;
              if (!(w.zarvento && w.zarvento.ready)) return;
              clearInterval(poll);
              done(Object.getOwnPropertyNames(w).filter(function (n) {
                return !own.has(n) && !/^\\d+$/.test(n); }));
            }, 20);""")
        self.assertEqual(added, ["zarvento"])


# Cases for the plot's pixels: ordinary, both signs, zero, huge magnitudes clipped by the plot,
# hexadecimal and blank-led texts, an incomplete and an invalid case.
PLOT_CASES = [
    ("120", "20", "80", "60"), ("50", "-30", "$1E", "90"), ("0", "0", "0", "0"),
    ("-100", "45", "100", "225"), ("2147483647", "1", "-2147483648", "359"),
    (" 12", "720", "0x10", "-1"), ("200", "180", "150", "270"), ("80", "", "10", "10"),
    ("30", "-", "40", "50"), ("1", "1", "", "1"), ("244", "0", "156", "90"),
]


def type_case(case):
    """Types the four texts one after the other from the default example, each replacing its
    edit's text in one change, as the snapshot tool does; closes every error box it brings."""
    js("zarvento.setInputs('120', '20', '80', '60')")
    for name, text in zip(INPUTS, case):
        js("""var e = document.getElementById(arguments[0]);
              e.value = arguments[1]; e.dispatchEvent(new Event('input'));""",
           name, text)
        while error_box_open():
            js("document.getElementById('zv-error').close()")
            js("return new Promise(function (done) { setTimeout(done, 10); })")


class PlotPixels(unittest.TestCase):
    maxDiff = None

    def test_the_page_draws_the_native_plot_on_a_table_of_cases(self):
        open_page()
        for case in PLOT_CASES:
            with self.subTest(case=case):
                type_case(case)
                expected, png = native(*case, plot=True)
                self.assertEqual(differing_pixels(png), 0)
                self.assertEqual(control_texts(), expected["controls"])


def generated_cases(count, key):
    """Batch lines: random magnitudes and angles of every size and sign, with the texts the
    conversion accepts or rejects in other spellings, and a field's starting text now and then
    (typing the same text still runs a cycle)."""
    rng = random.Random(key)
    spellings = [lambda n: str(n), lambda n: " " + str(n), lambda n: "+" + str(n),
                 lambda n: "$%X" % n if n >= 0 else str(n), lambda n: "0x%x" % n if n >= 0 else str(n),
                 lambda n: str(n) + " ", lambda n: "", lambda n: "-", lambda n: "1e3",
                 lambda n: "ab", lambda n: "\u00e0"]
    weights = [60, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1]
    lines = []
    for _ in range(count):
        fields = []
        for field in range(4):
            scale = rng.choice([10, 400, 1000, 100000, 2147483647])
            n = rng.randint(-scale, scale)
            if rng.random() < 0.08:
                fields.append(["120", "20", "80", "60"][field])
            else:
                fields.append(rng.choices(spellings, weights)[0](n))
        lines.append("\t".join(fields))
    return "\n".join(lines) + "\n"


class Batch(unittest.TestCase):
    def setUp(self):
        driver.set_script_timeout(300)  # a batch of thousands of cases on a busy machine

    def tearDown(self):
        driver.set_script_timeout(30)

    def test_the_pages_batch_prints_the_native_tools_lines_byte_for_byte(self):
        open_page()
        cases = generated_cases(2500, key=17)
        # Lines of other shapes: a final CR, an empty last line without its line feed.
        cases += "120\t20\t80\t60\r\n\t\t\t"
        expected = native_batch(cases)
        actual = js("return zarvento.batch(arguments[0])", cases)
        self.assertEqual(actual.count("\n"), 2502)
        self.assertEqual(actual.encode(), expected.encode())

    def test_a_malformed_line_is_refused_as_the_native_tool_refuses_it(self):
        open_page()
        outcome = page_batch("1\t2\t3\n")
        result = subprocess.run([SNAPSHOT, "--batch"], input=b"1\t2\t3\n", capture_output=True)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(outcome[0], "error")
        self.assertTrue(outcome[1])
        self.assertIn(outcome[1], result.stderr.decode())

    # Texts with what a string can hold besides digits: NUL anywhere, lone UTF-16 surrogates
    # (written <D800>, made in the page) next to a TAB or a line feed, and a pair that is whole.
    ODD_TEXTS = [
        ("NUL in a field", "120\t2\x000\t80\t60\n7\t8\t9\t10\n"),
        ("NUL at a line's end", "1\t2\t3\t4\x00\n5\t6\t7\t8\n"),
        ("NUL alone on the last line", "1\t2\t3\t4\n\x00"),
        ("lone high surrogate before a TAB", "1<D800>\t2\t3\t4\n5\t6\t7\t8\n"),
        ("lone low surrogate before a line feed", "1\t2\t3\t4<DC00>\n5\t6\t7\t8\n"),
        ("high surrogate at the end", "1\t2\t3\t4\n5\t6\t7\t8<DBFF>"),
        ("a pair stays one character", "1\t2\t3\t<D83D><DE00>\n"),
    ]

    def test_every_text_reaches_the_cases_as_the_browser_encodes_it(self):
        open_page()
        for name, text in self.ODD_TEXTS:
            with self.subTest(name):
                with_units = re.sub("<([0-9A-F]{4})>", lambda m: chr(int(m.group(1), 16)), text)
                # As TextEncoder does: pairs joined, each lone surrogate U+FFFD.
                encoded = with_units.encode("utf-16-le", "surrogatepass") \
                    .decode("utf-16-le", "replace").encode()
                result = subprocess.run([SNAPSHOT, "--batch"], input=encoded, capture_output=True)
                outcome = page_batch(text, units=True)
                if result.returncode == 0:
                    self.assertEqual(outcome, ["ok", result.stdout.decode()])
                else:
                    self.assertEqual(outcome[0], "error")
                    self.assertIn(outcome[1], result.stderr.decode())

    def test_past_each_limit_a_clear_error_and_the_memory_given_back(self):
        open_page()
        cases = "120\t20\t80\t60\n" * 40
        rows = [("inputBytes", 100, cases, "bytes of cases, more than the limit of 100"),
                ("cases", 39, cases, "cases, more than the limit of 39"),
                ("outputCharacters", 5000, cases,
                 "characters of lines, more than the limit of 5000"),
                # Not a limit: a malformed line ends a batch begun, which gives its memory back.
                ("inputBytes", 10000, cases + "1\t2\n", "line 41: expected 4 TAB-separated")]
        page_batch(cases)  # the window of the batch made once, before the heap is measured
        for limit, value, text, message in rows:
            with self.subTest(message):
                before = js("return zarvento.heapInUse()")
                outcome = page_batch(text, limits={limit: value})
                self.assertEqual(outcome[0], "error")
                self.assertIn(message, outcome[1])
                # Within a few bytes: the batch's window keeps its plot's latest description,
                # whose length changes with the cases; the batch's own buffers (520 bytes of
                # cases here, 5000 characters of lines) are far more.
                self.assertLessEqual(abs(js("return zarvento.heapInUse()") - before), 64)
        # Within the limits again, the same cases give every line.
        self.assertEqual(page_batch(cases), ["ok", native_batch(cases)])

    def test_a_long_batch_lets_the_page_run_between_its_slices(self):
        open_page()
        cases = generated_cases(300, key=5)
        # Turns of the page's event loop while the batch runs, 30 cases a slice.
        outcome = js("""
            var cases = arguments[0], turns = 0, running = true;
            zarvento.batchLimits.casesPerSlice = 30;
            (function turn() {
              if (!running) return;
              turns++;
              setTimeout(turn, 0);
            })();
            return Promise.resolve().then(function () { return zarvento.batch(cases); })
              .then(function (text) { running = false; return [turns, text]; });""", cases)
        self.assertGreaterEqual(outcome[0], 9)
        self.assertEqual(outcome[1], native_batch(cases))


def page_batch(cases, units=False, limits=None):
    """The page's batch of `cases`: ["ok", lines] or ["error", message]. With `units`, each
    <XXXX> of the text is made the UTF-16 unit XXXX in the page. `limits` lowers the batch's
    limits for this batch only."""
    return js("""
        var cases = arguments[0], limits = arguments[2] || {};
        if (arguments[1])
          cases = cases.replace(/<([0-9A-F]{4})>/g, function (m, unit) {
            return String.fromCharCode(parseInt(unit, 16)); });
        var saved = Object.assign({}, zarvento.batchLimits);
        Object.assign(zarvento.batchLimits || {}, limits);
        return Promise.resolve().then(function () { return zarvento.batch(cases); }).then(
          function (text) { return ['ok', text]; }, function (e) { return ['error', e.message]; })
          .then(function (outcome) { Object.assign(zarvento.batchLimits || {}, saved); return outcome; });
        """, cases, units, limits)


def input_element(name):
    return driver.find_element(By.ID, name)


def error_box_open():
    return js("return document.getElementById('zv-error').open")


class Typing(unittest.TestCase):
    def setUp(self):
        open_page()

    def test_each_keystroke_runs_a_cycle_with_the_native_results(self):
        field = input_element("IntensitaA")
        field.click()
        field.send_keys(Keys.END, Keys.BACKSPACE, Keys.BACKSPACE, Keys.BACKSPACE, "1", "5")
        expected, png = native("15", "20", "80", "60", plot=True)
        self.assertEqual(control_texts(), expected["controls"])
        self.assertEqual(differing_pixels(png), 0)

    def test_an_invalid_input_shows_the_error_box_and_loses_nothing_typed(self):
        field = input_element("AngoloA")
        field.click()
        field.send_keys(Keys.END, Keys.BACKSPACE, Keys.BACKSPACE, "-")
        wait(error_box_open, message="the error box")
        self.assertEqual(js("return document.getElementById('zv-error-message').textContent"),
                         "'-' is not a valid integer value.")
        # The error box is captioned with the application's title, made from the program's name
        # "zarvento" as on the desktop from the executable's; the window keeps its own caption.
        self.assertEqual(js("return document.getElementById('zv-error-title').textContent"),
                         "zarvento")
        self.assertEqual(js("return document.title"), "Zarvento")
        self.assertEqual(js("return document.activeElement.id"), "zv-error-ok")
        # Typed on while the box is open: kept and given to the edit once it closes.
        ActionChains(driver).send_keys("3", "0").perform()
        ActionChains(driver).send_keys(Keys.ENTER).perform()
        wait(lambda: not error_box_open(), message="the error box closed")
        wait(lambda: field.get_attribute("value") == "-30", message="-30 typed")
        self.assertEqual(js("return document.activeElement.id"), "AngoloA")
        expected, png = native("120", "-30", "80", "60", plot=True)
        self.assertEqual(control_texts(), expected["controls"])
        self.assertEqual(differing_pixels(png), 0)

    def test_an_unreadable_input_is_marked_until_it_reads_again(self):
        field = input_element("IntensitaB")
        normal = field.value_of_css_property("background-color")
        field.click()
        field.send_keys(Keys.END, "x")
        wait(error_box_open, message="the error box")
        ActionChains(driver).send_keys(Keys.ENTER).perform()
        wait(lambda: not error_box_open())
        self.assertEqual(field.value_of_css_property("background-color"), "rgba(255, 224, 224, 1)")
        self.assertTrue(js("return document.getElementById(arguments[0]).getAttribute('aria-describedby')",
                           "IntensitaB"))
        field.send_keys(Keys.BACKSPACE)
        self.assertEqual(field.value_of_css_property("background-color"), normal)

    def test_step_keys_and_the_wheel_change_the_value(self):
        field = input_element("AngoloB")
        field.click()
        field.send_keys(Keys.ARROW_UP)
        self.assertEqual(field.get_attribute("value"), "61")
        field.send_keys(Keys.PAGE_DOWN)
        self.assertEqual(field.get_attribute("value"), "51")
        wheel_up("AngoloB")
        self.assertEqual(field.get_attribute("value"), "52")
        wheel_up("AngoloB", pixels=53)
        self.assertEqual(field.get_attribute("value"), "53")
        expected, _ = native("120", "20", "80", "53")
        self.assertEqual(control_texts(), expected["controls"])


def record_announcements():
    """Keeps every text added to the polite live region, in order, in window.said."""
    js("""window.said = [];
          new MutationObserver(function (changes) {
            changes.forEach(function (change) {
              change.addedNodes.forEach(function (node) {
                if (node.textContent) window.said.push(node.textContent);
              });
            });
          }).observe(document.getElementById('zv-live'),
                     {childList: true, characterData: true, subtree: true});""")


def said():
    return js("return window.said")


class Speech(unittest.TestCase):
    """What the window tells by itself is said once, in the page's polite live region."""

    def setUp(self):
        open_page()
        record_announcements()

    def test_a_step_key_or_a_wheel_notch_says_the_new_value_once(self):
        field = input_element("AngoloB")
        field.click()
        field.send_keys(Keys.ARROW_UP)
        wait(lambda: said(), message="the new value said")
        self.assertEqual(said(), ["61"])
        wheel_up("AngoloB")
        wait(lambda: len(said()) > 1, message="the wheel's value said")
        self.assertEqual(said()[1], "62")
        self.assertEqual(js("return document.getElementById('zv-live').getAttribute('aria-live')"),
                         "polite")

    def test_a_typing_pause_says_what_changed_once(self):
        field = input_element("IntensitaA")
        field.click()
        field.send_keys(Keys.END, "0", "0", Keys.BACKSPACE)  # a burst: one summary, after it
        expected, _ = native("1200", "20", "80", "60")
        c = expected["controls"]
        scalar = c["Label17"].split("=")[1].strip().replace(".", ",")
        summary = "a+b: %s, %s gradi; a-b: %s, %s gradi; prodotto scalare %s" % (
            c["IntensitaS"], c["AngoloS"], c["IntensitaD"], c["AngoloD"], scalar)
        wait(lambda: said(), message="the summary")
        self.assertEqual(said(), [summary])
        # A step after it is said by itself: no summary of the burst was left waiting.
        field.send_keys(Keys.ARROW_UP)
        wait(lambda: len(said()) > 1, message="the step said")
        self.assertEqual(said()[1], "1201")

    def test_texts_given_in_the_same_instant_are_all_said_in_order(self):
        # As on a loaded machine: a step's value, a copy's confirmation and the same step again
        # reach the region in one task of the page.
        input_element("AngoloB").click()
        js("""var field = document.getElementById('AngoloB');
              var key = function (target, init) {
                init.bubbles = true;
                init.cancelable = true;
                target.dispatchEvent(new KeyboardEvent('keydown', init));
              };
              key(field, {key: 'ArrowUp'});
              key(document.body, arguments[0]);
              key(field, {key: 'ArrowUp'});""", COPY_RESULTS_EVENT)
        wait(lambda: len(said()) >= 3, message="three texts said, not %r" % said())
        self.assertEqual(said(), ["61", "Risultati copiati negli appunti", "62"])

    def test_copy_results_is_confirmed(self):
        alt_shift("r")
        wait(lambda: said(), message="the copy confirmed")
        self.assertEqual(said(), ["Risultati copiati negli appunti"])


def plot_point(x, y):
    """The page coordinates of the plot's pixel (x, y)."""
    box = js("var r = document.getElementById('Anteprima').getBoundingClientRect();"
             "return [r.left, r.top];")
    return int(box[0] + x), int(box[1] + y)


class Drag(unittest.TestCase):
    def setUp(self):
        open_page()

    def drag(self, kind, path):
        """Presses at the first plot pixel of `path`, moves through the others and lifts."""
        pointer = PointerInput(kind, kind)
        actions = ActionBuilder(driver, mouse=pointer)
        actions.pointer_action.move_to_location(*plot_point(*path[0])).pointer_down()
        for x, y in path[1:]:
            actions.pointer_action.move_to_location(*plot_point(x, y))
        actions.pointer_action.pointer_up()
        actions.perform()

    def test_dragging_a_tip_with_mouse_touch_or_pen_types_its_new_magnitude_and_angle(self):
        # The tips of a and b are at (356, 115) and (283, 87); the plot's centre is (244, 156).
        rows = [(interaction.POINTER_MOUSE, (356, 115), 0, (344, 56)),
                (interaction.POINTER_TOUCH, (283, 87), 2, (184, 96)),
                (interaction.POINTER_PEN, (356, 115), 0, (300, 200))]
        for kind, tip, vector, end in rows:
            with self.subTest(kind=kind):
                js("zarvento.setInputs('120', '20', '80', '60')")
                self.drag(kind, [tip, ((tip[0] + end[0]) // 2, (tip[1] + end[1]) // 2), end])
                values = [input_element(name).get_attribute("value") for name in INPUTS]
                dx, dy = end[0] - 244, 156 - end[1]
                self.assertEqual(values[vector:vector + 2],
                                 [str(round(math.hypot(dx, dy))),
                                  str(round(math.degrees(math.atan2(dy, dx))) % 360)])
                self.assertEqual(values[2 - vector:4 - vector],
                                 ["80", "60"] if vector == 0 else ["120", "20"])
                expected, png = native(*values, plot=True)
                self.assertEqual(control_texts(), expected["controls"])
                self.assertEqual(differing_pixels(png), 0)

    def test_ctrl_z_undoes_typing_and_a_step_in_an_input_and_a_drag_outside_the_inputs(self):
        field = input_element("AngoloB")
        field.click()
        field.send_keys(Keys.END, "5")
        self.assertEqual(field.get_attribute("value"), "605")
        ctrl("z")
        wait(lambda: field.get_attribute("value") == "60", message="the typing undone")
        field.send_keys(Keys.ARROW_UP)
        self.assertEqual(field.get_attribute("value"), "61")
        ctrl("z")
        wait(lambda: field.get_attribute("value") == "60", message="the step undone")
        self.drag(interaction.POINTER_MOUSE, [(356, 115), (344, 56)])
        self.assertNotEqual(input_element("AngoloA").get_attribute("value"), "20")
        self.assertEqual(js("return document.activeElement.id"), "Anteprima")
        ctrl("z")
        wait(lambda: [input_element(n).get_attribute("value") for n in INPUTS[:2]] == ["120", "20"],
             message="the drag undone")
        self.assertEqual(field.get_attribute("value"), "60")
        expected, _ = native("120", "20", "80", "60")
        self.assertEqual(control_texts(), expected["controls"])

    def test_escape_during_a_drag_puts_the_vector_back(self):
        pointer = PointerInput(interaction.POINTER_MOUSE, "mouse")
        actions = ActionBuilder(driver, mouse=pointer)
        actions.pointer_action.move_to_location(*plot_point(356, 115)).pointer_down()
        actions.pointer_action.move_to_location(*plot_point(300, 60))
        actions.perform()
        self.assertNotEqual(input_element("AngoloA").get_attribute("value"), "20")
        ActionChains(driver).send_keys(Keys.ESCAPE).perform()
        self.assertEqual([input_element(n).get_attribute("value") for n in INPUTS[:2]],
                         ["120", "20"])


class Menu(unittest.TestCase):
    def setUp(self):
        open_page()

    def menu_item(self, caption):
        return driver.find_element(By.XPATH, "//*[@role[starts-with(., 'menuitem')]][span[1]='%s']" % caption)

    def test_the_context_menu_offers_every_command_with_the_pages_shortcuts(self):
        ActionChains(driver).context_click(input_element("Anteprima")).perform()
        wait(lambda: self.menu_item("Adatta ai vettori").is_displayed(), message="the menu")
        shortcuts = js("""return [...document.querySelectorAll('.zv-menu-item')].map(
            e => e.children[0].textContent + '=' + e.children[1].textContent)""")
        # Keys that screen readers leave to the page while they browse it.
        self.assertEqual(shortcuts, ["Dimensioni reali=Alt+Shift+0",
                                     "Adatta ai vettori=Alt+Shift+9",
                                     "Nomi sulle frecce=Alt+Shift+N",
                                     "Copia immagine=Alt+Shift+7",
                                     "Salva immagine con nome\u2026=Alt+Shift+S",
                                     "Copia risultati=Alt+Shift+8",
                                     "Presentazione=Alt+Shift+W"])
        self.menu_item("Adatta ai vettori").click()
        self.assertEqual(self.menu_item("Adatta ai vettori").get_attribute("aria-checked"), "true")
        self.assertEqual(self.menu_item("Dimensioni reali").get_attribute("aria-checked"), "false")
        self.assertFalse(self.menu_item("Adatta ai vettori").is_displayed())

    def test_the_keyboard_reaches_the_plot_and_its_menu(self):
        input_element("IntensitaA").click()
        ActionChains(driver).key_down(Keys.ALT).send_keys("g").key_up(Keys.ALT).perform()
        self.assertEqual(js("return document.activeElement.id"), "Anteprima")
        ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.F10).key_up(Keys.SHIFT).perform()
        wait(lambda: js("return document.activeElement.textContent").startswith("Dimensioni reali"),
             message="the menu's first command focused")
        ActionChains(driver).send_keys(Keys.ARROW_DOWN, Keys.ENTER).perform()
        self.assertEqual(self.menu_item("Adatta ai vettori").get_attribute("aria-checked"), "true")
        self.assertEqual(js("return document.activeElement.id"), "Anteprima")

    def test_shortcuts_run_the_commands_and_leave_the_browsers_own_alone(self):
        before = page_plot_png()
        alt_shift("l")
        self.assertEqual(self.menu_item("Nomi sulle frecce").get_attribute("aria-checked"), "true")
        self.assertNotEqual(differing_pixels(before), 0)
        alt_shift("r")
        results = js("return zarvento.lastClipboardText")
        self.assertTrue(results.startswith("\tIntensità\tAngolo\tx\ty\na\t120\t20\t112\t41\n"))
        self.assertTrue(results.endswith("a Scalar b\t7354.03\n"))
        alt_shift("s")
        download = js("return zarvento.lastDownload")
        self.assertEqual(download["name"], "zarvento-grafico.png")
        self.assertEqual(download["url"], js("return zarvento.plotPng()"))
        alt_shift("c")
        self.assertEqual(js("return zarvento.lastClipboardPicture"), js("return zarvento.plotPng()"))
        # Ctrl+F stays the browser's: the zoom is unchanged.
        ActionChains(driver).key_down(Keys.CONTROL).send_keys("f").key_up(Keys.CONTROL).perform()
        self.assertEqual(self.menu_item("Adatta ai vettori").get_attribute("aria-checked"), "false")

    def test_the_keys_screen_readers_leave_to_the_page_run_the_same_commands(self):
        # Each key shown in the menu, and Alt+Shift with the desktop's key, runs its command.
        record_announcements()

        def checked(caption):
            return lambda: self.menu_item(caption).get_attribute("aria-checked")

        def times_said(text):
            return lambda: said().count(text)

        cases = [("9", "0", checked("Adatta ai vettori")), ("f", "0", checked("Adatta ai vettori")),
                 ("n", None, checked("Nomi sulle frecce")), ("l", None, checked("Nomi sulle frecce")),
                 ("7", None, times_said("Immagine copiata negli appunti")),
                 ("c", None, times_said("Immagine copiata negli appunti")),
                 ("8", None, times_said("Risultati copiati negli appunti")),
                 ("r", None, times_said("Risultati copiati negli appunti"))]
        for key, back, state in cases:
            with self.subTest(key=key):
                if back:
                    alt_shift(back)
                before = state()
                alt_shift(key)
                wait(lambda: state() != before, message="Alt+Shift+%s ran its command" % key)
        for key in ("w", "p"):
            with self.subTest(key=key):
                alt_shift(key)
                wait(lambda: presentation() is not None, message="Presentazione shown")
                ActionChains(driver).send_keys(Keys.ESCAPE).perform()
                wait(lambda: presentation() is None, message="Presentazione closed")


class CopyResults(unittest.TestCase):
    """What the page hands to the async clipboard: one item, the text and the HTML table."""

    def setUp(self):
        open_page()
        js("""window.clipboardItems = [];
              navigator.clipboard.write = function (items) {
                window.clipboardItems.push(items);
                return Promise.resolve();
              };""")

    def handed(self, kind):
        return driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            var items = window.clipboardItems[0];
            items[0].getType(arguments[0]).then(function (b) { return b.text(); })
              .then(done, function (e) { done('missing: ' + e); });""", kind)

    def test_copy_results_hands_the_text_and_an_html_table_in_one_item(self):
        field = input_element("IntensitaA")
        field.click()
        field.send_keys(Keys.END, "<")  # unreadable: the table must hold it as text
        wait(error_box_open, message="the error box")
        ActionChains(driver).send_keys(Keys.ENTER).perform()
        wait(lambda: not error_box_open())
        alt_shift("r")
        wait(lambda: js("return window.clipboardItems.length") == 1, message="one clipboard item")
        self.assertEqual(js("return window.clipboardItems[0].length"), 1)
        self.assertEqual(sorted(js("return window.clipboardItems[0][0].types")),
                         ["text/html", "text/plain"])
        text = self.handed("text/plain")
        self.assertTrue(text.startswith("\tIntensità\tAngolo\tx\ty\na\t120<\t20\t"), text)
        html = self.handed("text/html")
        # The table parses to the text's fields, cell for cell; nothing typed becomes markup.
        rows = js("""var t = new DOMParser().parseFromString(arguments[0], 'text/html');
                     return [...t.querySelectorAll('tr')].map(
                         r => [...r.children].map(c => c.textContent));""", html)
        self.assertEqual(rows, [line.split("\t") for line in text.rstrip("\n").split("\n")])
        self.assertNotIn("<\t", html)

    def test_without_the_async_clipboard_item_the_text_alone_is_written(self):
        js("""window.written = [];
              window.ClipboardItem = undefined;
              navigator.clipboard.writeText = function (t) {
                window.written.push(t); return Promise.resolve(); };""")
        alt_shift("r")
        wait(lambda: js("return window.written.length") == 1, message="the text written")
        self.assertTrue(js("return window.written[0]").endswith("a Scalar b\t7354.03\n"))


def presentation():
    return js("""var v = document.getElementById('zv-presentation');
                 if (!v) return null;
                 var c = v.querySelector('canvas');
                 return {width: c.width, height: c.height,
                         shownWidth: c.getBoundingClientRect().width,
                         shownHeight: c.getBoundingClientRect().height,
                         rendering: getComputedStyle(c).imageRendering,
                         png: c.toDataURL('image/png'),
                         text: v.querySelector('.zv-presentation-text').textContent,
                         html: v.querySelector('.zv-presentation-text').innerHTML};""")


def scaled_plot_png(scale):
    """The plot drawn `scale` times as large, through a canvas as the browser encodes it."""
    return driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        var image = new Image();
        image.onload = function () {
          var c = document.createElement('canvas');
          c.width = image.width;
          c.height = image.height;
          c.getContext('2d').drawImage(image, 0, 0);
          done(c.toDataURL('image/png'));
        };
        image.src = zarvento.plotPng(arguments[0]);""", scale)


def plot_canvas_png():
    """The plot's canvas as the browser encodes it, to compare with another canvas."""
    return js("return document.getElementById('Anteprima').toDataURL('image/png')")


class Presentation(unittest.TestCase):
    # A projector's screen: 1920 x 1080, where the plot is shown three times as large.
    def setUp(self):
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1920, "height": 1080, "deviceScaleFactor": 1, "mobile": False,
            "screenWidth": 1920, "screenHeight": 1080})
        open_page()

    def tearDown(self):
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_presentazione_shows_the_plot_drawn_larger_and_escape_closes_it(self):
        alt_shift("p")
        wait(lambda: presentation() is not None, message="the presentation")
        view = presentation()
        # Larger than the whole factor 3 the room would allow, one backing pixel to a pixel:
        # the plot drawn again at the view's width over the plot's, not its pixels enlarged.
        self.assertGreater(view["width"], 489 * 3)
        self.assertEqual((view["shownWidth"], view["shownHeight"]),
                         (view["width"], view["height"]))
        scale = view["width"] / 489
        self.assertEqual(view["height"], math.floor(313 * scale + 0.5))
        self.assertEqual(view["png"], scaled_plot_png(scale))
        self.assertNotEqual(view["png"], plot_canvas_png())
        self.assertTrue(view["text"].startswith("a: 120, 20\u00b0\nb: 80, 60\u00b0\n"), view["text"])
        self.assertNotIn("<", view["html"])
        ActionChains(driver).send_keys(Keys.ESCAPE).perform()
        wait(lambda: presentation() is None, message="the presentation closed")
        self.assertEqual(input_element("IntensitaA").get_attribute("value"), "120")
        # Opened again, it follows what is typed in the window.
        alt_shift("p")
        wait(lambda: presentation() is not None, message="the presentation again")
        js("zarvento.setInputs(150, 20, 80, 60)")
        wait(lambda: presentation()["text"].startswith("a: 150, 20"), message="the view follows")
        view = presentation()
        self.assertEqual(view["png"], scaled_plot_png(view["width"] / 489))
        ActionChains(driver).send_keys(Keys.F11).perform()
        wait(lambda: presentation() is None, message="F11 closes it")


class ShareLink(unittest.TestCase):
    def test_the_address_opens_its_inputs(self):
        open_page("#a=50,-30&b=30,90")
        self.assertEqual([input_element(n).get_attribute("value") for n in INPUTS],
                         ["50", "-30", "30", "90"])
        expected, png = native("50", "-30", "30", "90", plot=True)
        self.assertEqual(control_texts(), expected["controls"])
        self.assertEqual(differing_pixels(png), 0)

    def test_another_example_opened_in_the_same_tab_is_shown(self):
        open_page("#a=50,-30&b=30,90")
        driver.get(base_url + PAGE + "#a=7,8&b=9,10")
        wait(lambda: [input_element(n).get_attribute("value") for n in INPUTS] ==
             ["7", "8", "9", "10"], message="the new example")
        expected, _ = native("7", "8", "9", "10")
        self.assertEqual(control_texts(), expected["controls"])

    def test_the_address_follows_the_inputs(self):
        open_page()
        field = input_element("AngoloB")
        field.click()
        field.send_keys(Keys.END, "5")
        wait(lambda: js("return location.hash") == "#a=120,20&b=80,605", message="the address")

    def test_any_other_address_opens_the_defaults_and_is_never_markup(self):
        hostile = ["#a=<img src=x onerror=window.hacked=1>,1&b=2,3",
                   "#a=1,2&b=3,4<script>window.hacked=1</script>", "#a=99999999999,1&b=1,1",
                   "#a=1,2&b=3,4&c=5", "#%3Cimg%20src%3Dx%20onerror%3Dwindow.hacked%3D1%3E"]
        count = "return document.querySelectorAll('img, script:not([src])').length"
        open_page()
        own = js(count)  # the single file's own script is inline
        for fragment in hostile:
            with self.subTest(fragment=fragment):
                open_page(fragment)
                self.assertEqual([input_element(n).get_attribute("value") for n in INPUTS],
                                 ["120", "20", "80", "60"])
                self.assertIsNone(js("return window.hacked"))
                self.assertEqual(js(count), own)


class ScreenReader(unittest.TestCase):
    """What a screen reader needs from the page's tree: where the keyboard is once the window is
    up, and a page that stays the same tree (no element removed, hidden or made inert) while an
    error box is open."""

    def test_once_ready_the_keyboard_is_in_as_magnitude_and_the_page_no_longer_busy(self):
        open_page()
        if not PAGE_FILE:  # (a page opened from disk cannot fetch itself)
            served = js("""return fetch('index.html').then(r => r.text()).then(function (text) {
                             var page = new DOMParser().parseFromString(text, 'text/html');
                             return [page.getElementById('zarvento').getAttribute('aria-busy'),
                                     page.getElementById('zv-loading').getAttribute('role')];
                           })""")
            self.assertEqual(served, ["true", "status"])
        for fragment in ("", "#a=7,8&b=9,10"):
            with self.subTest(fragment=fragment):
                open_page(fragment)
                self.assertEqual(js("return document.activeElement.id"), "IntensitaA")
                self.assertIsNone(js("return document.getElementById('zarvento').getAttribute('aria-busy')"))
                self.assertEqual(js("return document.getElementById('zv-loading').textContent"), "")

    def test_the_page_stays_whole_and_unhidden_while_error_boxes_come_and_go(self):
        open_page()
        js("""window.kept = Array.prototype.slice.call(document.querySelectorAll('#zarvento *'));
              window.removed = 0;
              new MutationObserver(function (changes) {
                changes.forEach(function (c) {
                  c.removedNodes.forEach(function (n) { if (n.nodeType === 1) window.removed++; });
                });
              }).observe(document.getElementById('zarvento'), {childList: true, subtree: true});""")
        field = input_element("IntensitaA")
        field.send_keys(Keys.END)
        for box in range(2):
            field.send_keys("x")
            wait(error_box_open, message="error box %d" % (box + 1))
            state = js("""var dialog = document.getElementById('zv-error');
                var box = field => document.getElementById(field).getBoundingClientRect();
                var r = box('IntensitaS');
                var hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
                return {modal: dialog.matches(':modal'),
                        unavailable: document.querySelectorAll('[inert], [aria-hidden="true"]:not(.zv-error-icon):not([aria-hidden] *)').length -
                                     document.querySelectorAll('#zv-form [aria-hidden="true"]').length,
                        covered: hit !== null && hit.id === 'zv-error-cover',
                        focus: document.activeElement.id};""")
            self.assertEqual(state, {"modal": False, "unavailable": 0, "covered": True,
                                     "focus": "zv-error-ok"})
            # The keyboard stays in the box.
            ActionChains(driver).send_keys(Keys.TAB).perform()
            self.assertEqual(js("return document.activeElement.id"), "zv-error-ok")
            ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
            self.assertEqual(js("return document.activeElement.id"), "zv-error-ok")
            # Escape closes it as Enter does; the keyboard is back in the edit.
            ActionChains(driver).send_keys(Keys.ESCAPE if box else Keys.ENTER).perform()
            wait(lambda: not error_box_open(), message="the box closed")
            self.assertEqual(js("return document.activeElement.id"), "IntensitaA")
            self.assertFalse(js("return !document.getElementById('zv-error-cover').hidden"))
        self.assertEqual(js("""return window.removed + window.kept.filter(
                                 function (e) { return !e.isConnected; }).length"""), 0)
        self.assertEqual(field.get_attribute("value"), "120xx")


def accessibility_tree():
    """Chromium's accessibility tree as a screen reader walks it: (role, name, description) of
    every node that is not ignored, in reading order."""
    nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    by_id = {node["nodeId"]: node for node in nodes}
    order = []
    stack = [nodes[0]]
    while stack:
        node = stack.pop()
        if not node.get("ignored"):
            order.append((node.get("role", {}).get("value", ""), node.get("name", {}).get("value", ""),
                          node.get("description", {}).get("value", "")))
        stack.extend(by_id[child] for child in reversed(node.get("childIds", [])) if child in by_id)
    return order


class ReadingOrder(unittest.TestCase):
    """A screen reader reads the window as it is seen, top to bottom and left to right, and
    finds the results and the plot's description as they are now."""

    def test_inputs_results_and_captions_are_read_in_screen_order(self):
        open_page()
        tree = accessibility_tree()
        edits = [name for role, name, _ in tree if role == "textbox"]
        self.assertEqual(edits, ["Vettore %s, %s" % (group, field)
                                 for group in ("a", "b", "(a+b)", "(a-b)")
                                 for field in ("Intensità", "Angolo")])
        captions = [name.split(" =")[0] for role, name, _ in tree
                    if role == "StaticText" and " = " in name]
        self.assertEqual(captions, ["V1x", "V1y", "V2x", "V2y", "Vsx", "Vsy", "Vdx", "Vdy",
                                    "a Scalar b"])
        # Tab keeps the program's order: b's angle before its magnitude, as on the desktop.
        input_element("AngoloA").click()
        ActionChains(driver).send_keys(Keys.TAB).perform()
        self.assertEqual(js("return document.activeElement.id"), "AngoloB")

    def test_the_plots_description_and_the_results_are_current_after_typing(self):
        open_page()
        named = input_element("Anteprima").get_attribute("aria-describedby")
        field = input_element("IntensitaA")
        field.send_keys(Keys.END, "5")
        expected, _ = native("1205", "20", "80", "60")
        wait(lambda: control_texts() == expected["controls"], message="the cycle")
        # A changed description is another element named by the plot: the attribute's change is
        # what tells a screen reader that browses the page (a changed text alone tells nothing).
        self.assertNotEqual(input_element("Anteprima").get_attribute("aria-describedby"), named)
        tree = accessibility_tree()
        plot = [description for role, name, description in tree if name == "Grafico" and description]
        self.assertEqual(len(plot), 1)
        self.assertIn("Vettore a, verde: intensità 1205, angolo 20", plot[0])
        names = [name for _, name, _ in tree]
        self.assertIn(expected["controls"]["Label13"], names)


class Accessibility(unittest.TestCase):
    def serious_violations(self):
        """axe-core's serious and critical findings on the page as it is now."""
        if not js("return !!window.axe"):
            with open(AXE_JS, encoding="utf-8") as script:
                js(script.read())
        violations = driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            axe.run(document).then(function (r) {
              done(r.violations.map(function (v) {
                return {id: v.id, impact: v.impact, nodes: v.nodes.map(function (n) { return n.target.join(' '); })};
              }));
            });""")
        return [v for v in violations if v["impact"] in ("serious", "critical")]

    def test_axe_finds_no_serious_or_critical_violation_at_rest_or_with_a_box_or_menu_open(self):
        self.assertTrue(AXE_JS and os.path.exists(AXE_JS), "AXE_JS names axe.min.js")
        open_page()
        self.assertEqual(self.serious_violations(), [], "at rest")
        # The error box, its OK focused.
        field = input_element("IntensitaA")
        field.send_keys(Keys.END, "x")
        wait(error_box_open, message="the error box")
        self.assertEqual(self.serious_violations(), [], "with the error box open")
        ActionChains(driver).send_keys(Keys.ESCAPE).perform()
        wait(lambda: not error_box_open(), message="the error box closed")
        field.send_keys(Keys.BACKSPACE)
        # The plot's menu, its first item focused.
        ActionChains(driver).key_down(Keys.ALT).send_keys("g").key_up(Keys.ALT).perform()
        ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.F10).key_up(Keys.SHIFT).perform()
        wait(lambda: (js("return document.activeElement.getAttribute('role')") or "").startswith("menuitem"),
             message="the menu's first item focused")
        self.assertEqual(self.serious_violations(), [], "with the menu open")
        ActionChains(driver).send_keys(Keys.ESCAPE).perform()
        # Presentazione.
        alt_shift("p")
        wait(lambda: presentation() is not None, message="Presentazione shown")
        self.assertEqual(self.serious_violations(), [], "with Presentazione shown")
        ActionChains(driver).send_keys(Keys.ESCAPE).perform()

    def test_inputs_are_named_by_vector_and_role_and_the_plot_is_described(self):
        open_page()
        self.assertEqual(input_element("AngoloB").get_attribute("aria-label"), "Vettore b, Angolo")
        plot = input_element("Anteprima")
        self.assertEqual(plot.get_attribute("role"), "img")
        self.assertEqual(plot.get_attribute("aria-label"), "Grafico")
        description = js("return document.getElementById(arguments[0]).textContent",
                         plot.get_attribute("aria-describedby"))
        self.assertIn("Vettore a, verde: intensità 120, angolo 20", description)


@served_only
class LoadFailures(unittest.TestCase):
    """A program that cannot start is said on the page, in place of "Caricamento…", with the
    reason and what to try. Each case from a server of its own (an origin of its own: no worker
    of another test answers for it)."""

    # A policy as strict as the page's, but without 'wasm-unsafe-eval'.
    NO_WASM = ("default-src 'self'; script-src 'self'; style-src 'self'; "
               "img-src 'self' data: blob:; object-src 'none'; base-uri 'none'")
    ROWS = [
        ("missing wasm", {"/zarvento.wasm": 404}, {},
         "manca sul server (risposta 404)", "chi gestisce il sito"),
        ("server error", {"/zarvento.wasm": 500}, {},
         "errore del server (risposta 500)", "Ricarica la pagina"),
        ("missing script", {"/zarvento.js": 404}, {},
         "zarvento.js", "Ricarica la pagina"),
        ("policy", {}, {"Content-Security-Policy": NO_WASM},
         "non permettono WebAssembly", "'wasm-unsafe-eval'"),
    ]

    def test_each_failure_is_said_with_its_reason_and_what_to_try(self):
        for name, statuses, headers, reason, remedy in self.ROWS:
            with self.subTest(name):
                server, url = serve_site(statuses=statuses, headers=headers)
                try:
                    driver.get("about:blank")
                    driver.get(url + "index.html")
                    wait(lambda: js("return document.documentElement.dataset.loadFailed")
                         is not None, message="the failure said")
                    text = js("return document.getElementById('zv-loading').textContent")
                    self.assertNotIn("Caricamento", text)
                    self.assertIn(reason, text)
                    self.assertIn(remedy, text)
                    self.assertEqual(js("return document.getElementById('zv-loading')"
                                        ".getAttribute('role')"), "alert")
                    self.assertFalse(js("return !!(window.zarvento && zarvento.ready)"))
                finally:
                    stop_site(server)


class SecurityPolicy(unittest.TestCase):
    """The page's Content-Security-Policy, under which every test of the page runs: strict, and
    nothing the page does breaks it."""

    def test_the_policy_is_strict(self):
        open_page()
        content = js("""var m = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
                        return m && m.content;""")
        self.assertTrue(content)
        directives = {d.split()[0]: d.split()[1:] for d in content.split("; ")}
        self.assertEqual(directives["default-src"], ["'none'"])
        self.assertEqual(directives["base-uri"], ["'none'"])
        self.assertEqual(directives["form-action"], ["'none'"])
        self.assertIn("'wasm-unsafe-eval'", directives["script-src"])
        for sources in directives.values():
            for loose in ("'unsafe-inline'", "'unsafe-eval'", "*", "http:", "https:"):
                self.assertNotIn(loose, sources)

    def test_using_the_window_breaks_no_rule_of_the_policy(self):
        added = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.policyViolations = [];
            document.addEventListener('securitypolicyviolation', function (e) {
              window.policyViolations.push(e.violatedDirective + ' ' + e.blockedURI); });"""})
        try:
            open_page("#a=50,-30&b=30,90")
            field = input_element("AngoloA")
            field.click()
            field.send_keys(Keys.END, "x")
            wait(error_box_open, message="the error box")
            ActionChains(driver).send_keys(Keys.ENTER).perform()
            wait(lambda: not error_box_open(), message="the error box closed")
            ActionChains(driver).context_click(input_element("Anteprima")).perform()
            ActionChains(driver).send_keys(Keys.ESCAPE).perform()
            for key in "rcsl":
                alt_shift(key)
            alt_shift("p")
            wait(lambda: presentation() is not None, message="the presentation")
            ActionChains(driver).send_keys(Keys.ESCAPE).perform()
            js("return zarvento.batch('1\\t2\\t3\\t4\\n')")
            self.assertEqual(js("return window.policyViolations"), [])
        finally:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                   {"identifier": added["identifier"]})


class SingleFile(unittest.TestCase):
    def test_the_page_fetches_nothing_but_what_it_carries(self):
        open_page()
        # Every resource the page asked for is inside it (data: addresses), or it is the served
        # site, whose files are listed.
        fetched = js("""return performance.getEntriesByType('resource').map(function (e) {
                          return e.name.split('?')[0].replace(/^data:([^;,]*).*$/, 'data:$1')
                            .replace(/^.*\\//, ''); }).sort();""")
        # The window's font came (a font that failed leaves no resource entry from disk).
        self.assertEqual(js("return [...document.fonts].map(f => f.family + ' ' + f.status)"),
                         ['Zarvento Sans loaded'])
        if PAGE_FILE:
            self.assertEqual(set(fetched) - {"data:font/woff2", "data:image/svg+xml"}, set())
            self.assertEqual(js("""return [...document.querySelectorAll('[src], [href]')]
                .map(e => e.getAttribute('src') || e.getAttribute('href'))
                .filter(a => !/^(data:|#)/.test(a))"""), [])
            self.assertIsNone(js("return document.getElementById('zv-download')"))
        else:
            self.assertLessEqual({"zarvento.js", "zarvento.wasm", "page.css", "window.woff2"},
                                 set(fetched))

    @served_only
    def test_the_site_offers_the_single_file_for_download(self):
        open_page()
        link = driver.find_element(By.CSS_SELECTOR, "#zv-download a")
        self.assertEqual(link.text, "Scarica per l'uso senza rete")
        self.assertEqual(link.get_attribute("download"), "")
        served = js("""return fetch(arguments[0]).then(function (r) {
                         return r.ok ? r.text() : 'status ' + r.status; });""",
                    link.get_attribute("href"))
        self.assertTrue(served.startswith("<!DOCTYPE html>"), served[:100])
        self.assertIn('<script type="module">', served)
        self.assertNotIn('src="', served)
        # Served, the single file works as from disk.
        driver.get(link.get_attribute("href") + "?layout=window#a=50,-30&b=30,90")
        wait(lambda: js("return !!(window.zarvento && zarvento.ready)"), message="the window")
        expected, png = native("50", "-30", "30", "90", plot=True)
        self.assertEqual(control_texts(), expected["controls"])
        self.assertEqual(differing_pixels(png), 0)


@served_only
class Updates(unittest.TestCase):
    """A new version of the site reaches a visitor whose browser keeps the old files for ten
    minutes, whole, and leaves the stores of other sites on the same origin alone."""

    def test_a_new_version_arrives_whole_and_other_stores_are_kept(self):
        with tempfile.TemporaryDirectory() as folder:
            site = os.path.join(folder, "site")
            shutil.copytree(SITE, site)
            server, url = serve_site(site, headers={"Cache-Control": "max-age=600"})
            try:
                self.update(site, url)
            finally:
                js("""return navigator.serviceWorker.getRegistrations().then(function (rs) {
                        return Promise.all(rs.map(function (r) { return r.unregister(); })); })""")
                stop_site(server)

    def update(self, site, url):
        driver.get(url + "index.html")
        wait(lambda: js("return !!(window.zarvento && zarvento.ready)"), message="the window")
        js("""return caches.open('another-app').then(function (c) {
                return c.put('kept', new Response('kept')); }).then(function () { return 1; })""")
        driver.execute_async_script(
            "var done = arguments[0]; navigator.serviceWorker.ready.then(function () { done(1); });")
        driver.get(url + "index.html")
        wait(lambda: js("return !!(navigator.serviceWorker.controller && window.zarvento && "
                        "zarvento.ready)"), message="the worker in control")
        # The next version: its page and program marked, its worker's digest changed.
        for name, mark in (("page.js", "window.zarvento.version = 'next';"),
                           ("zarvento.js", "// next")):
            with open(os.path.join(site, name), "a", encoding="utf-8") as f:
                f.write("\n" + mark + "\n")
        worker = os.path.join(site, "sw.js")
        with open(worker, encoding="utf-8") as f:
            text = f.read()
        with open(worker, "w", encoding="utf-8") as f:
            f.write(re.sub("[0-9a-f]{16}'", "ffffffffffffffff'", text, count=1))
        js("return navigator.serviceWorker.getRegistration().then(function (r) { return r.update(); })"
           ".then(function () { return 1; })")
        stores = "return caches.keys()"
        wait(lambda: any(n.endswith("ffffffffffffffff") for n in js(stores)) and
             js("return navigator.serviceWorker.getRegistration().then(r => !r.installing)"),
             message="the new version installed")
        new = [n for n in js(stores) if n.endswith("ffffffffffffffff")][0]
        stored = js("""return caches.open(arguments[0]).then(function (c) {
                         return Promise.all(['page.js', 'zarvento.js'].map(function (name) {
                           return c.match(name).then(function (r) { return r.text(); }); })); })""",
                    new)
        self.assertTrue(stored[0].endswith("window.zarvento.version = 'next';\n"))
        self.assertTrue(stored[1].endswith("// next\n"))
        self.assertIn("another-app", js(stores))
        # Offered on the page; taken, the page runs the new version, and only its store is left.
        wait(lambda: js("return !document.getElementById('zv-update').hidden"),
             message="the new version offered")
        driver.find_element(By.ID, "zv-update-button").click()
        wait(lambda: js("return !!(window.zarvento && zarvento.ready && zarvento.version === 'next')"),
             message="the new version running")
        self.assertEqual(sorted(js(stores)), sorted(["another-app", new]))


@served_only
class Offline(unittest.TestCase):
    def test_the_site_is_installable_and_works_offline_after_the_first_visit(self):
        open_page()
        manifest = js("""return fetch('manifest.webmanifest').then(r => r.json())""")
        self.assertEqual(manifest["display"], "standalone")
        sizes = [icon["sizes"] for icon in manifest["icons"]]
        self.assertIn("192x192", sizes)
        self.assertIn("512x512", sizes)
        driver.execute_async_script(
            "var done = arguments[0]; navigator.serviceWorker.ready.then(function () { done(true); });")
        open_page()
        wait(lambda: js("return !!navigator.serviceWorker.controller"), message="the worker in control")
        driver.set_network_conditions(offline=True, latency=0, download_throughput=-1,
                                      upload_throughput=-1)
        try:
            open_page("#a=10,20&b=30,40")
            self.assertEqual(input_element("IntensitaS").get_attribute("value"),
                             native("10", "20", "30", "40")[0]["controls"]["IntensitaS"])
        finally:
            driver.delete_network_conditions()


if __name__ == "__main__":
    unittest.main(verbosity=2)
