#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page on the screens it is opened on, from a phone held upright to a 4K monitor, in one
headless Chromium whose screen is set through the DevTools protocol (size, device pixels, touch):
the arrangement chosen, no sideways scrolling, every edit and the plot reachable, the text large
enough, the room filled, the plot's canvas one pixel for each device pixel, and a rotation that
re-arranges the page keeping what was typed, the focus, the caret and an open menu.

Run by scripts/web test. A screenshot of every size goes to build/web/screenshots/ (or the folder
in ZARVENTO_SCREENSHOTS), to be looked at."""
import base64
import os
import unittest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.ui import WebDriverWait

from local_site import ROOT, headless_chromium, serve_site, stop_site

SCREENSHOTS = os.environ.get("ZARVENTO_SCREENSHOTS",
                             os.path.join(ROOT, "build", "web", "screenshots"))
INPUTS = ["IntensitaA", "AngoloA", "IntensitaB", "AngoloB"]
RESULTS = ["IntensitaS", "AngoloS", "IntensitaD", "AngoloD"]
WINDOW_FONT = 11  # the window's text, in pixels, as laid out

# (name, CSS width, CSS height, device pixels to the CSS pixel, a phone or tablet with touch,
#  the arrangement the page should choose)
SIZES = [
    ("phone-360x640", 360, 640, 3, True, "stacked"),
    ("phone-390x844", 390, 844, 3, True, "stacked"),
    ("phone-844x390", 844, 390, 3, True, "large"),
    ("tablet-820x1180", 820, 1180, 2, True, "large"),
    ("laptop-1366x768", 1366, 768, 1, False, "large"),
    ("projector-1920x1080", 1920, 1080, 1, False, "large"),
    ("monitor-3840x2160", 3840, 2160, 2, False, "large"),
]

server = None
driver = None
base_url = ""


def setUpModule():
    global server, driver, base_url
    server, base_url = serve_site()
    driver = headless_chromium()


def tearDownModule():
    driver.quit()
    stop_site(server)


def js(script, *arguments):
    return driver.execute_script(script, *arguments)


def wait(condition, timeout=15, message=""):
    try:
        return WebDriverWait(driver, timeout, poll_frequency=0.02).until(lambda d: condition())
    except TimeoutException:
        raise AssertionError("timed out waiting: " + message)


def set_screen(width, height, scale, touch):
    angle, kind = (90, "landscapePrimary") if width > height else (0, "portraitPrimary")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch,
        "screenOrientation": {"type": kind, "angle": angle}})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": touch, "maxTouchPoints": 5 if touch else 1})


def open_page(query=""):
    driver.get("about:blank")
    driver.get(base_url + "index.html" + query)
    wait(lambda: js("return !!(window.zarvento && zarvento.ready)"), message="the window shown")


def canvas_fits_device_pixels(name):
    """The canvas's backing pixels against the device pixels of its box: [width, device width,
    height, device height]."""
    return js("""var c = document.getElementById(arguments[0]), box = c.getBoundingClientRect();
        return [c.width, Math.round(box.width * devicePixelRatio),
                c.height, Math.round(box.height * devicePixelRatio)];""", name)


def backing_matches(name):
    width, device_width, height, device_height = canvas_fits_device_pixels(name)
    return abs(width - device_width) <= 1 and abs(height - device_height) <= 1


def layout():
    return js("return document.documentElement.dataset.layout")


def text_size(name):
    """The size of an element's text on the screen in CSS pixels: its font size times the
    enlargement of the window around it."""
    return js("""var e = document.getElementById(arguments[0]);
        var zoom = Number(getComputedStyle(document.documentElement)
                          .getPropertyValue('--zv-zoom')) || 1;
        return parseFloat(getComputedStyle(e).fontSize) * zoom;""", name)


def screenshot(name):
    os.makedirs(SCREENSHOTS, exist_ok=True)
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
    with open(os.path.join(SCREENSHOTS, name + ".png"), "wb") as file:
        file.write(base64.b64decode(shot["data"]))


class EverySize(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_every_size(self):
        for name, width, height, scale, touch, expected in SIZES:
            with self.subTest(name):
                set_screen(width, height, scale, touch)
                open_page()
                self.assertEqual(layout(), expected)
                wait(lambda: backing_matches("Anteprima"),
                     message="the plot's canvas at the device's pixels")
                screenshot(name)
                self.check_size(width, height, touch)

    def check_size(self, width, height, phone):
        # No sideways scrolling: the page is no wider than the screen (a page wider than a
        # phone's screen would widen its layout viewport, hence the screen's own width).
        self.assertLessEqual(js("return document.documentElement.scrollWidth"), width)
        self.assertEqual(js("return window.innerWidth"), width)
        room_width = js("return document.documentElement.clientWidth")
        room_height = js("return document.documentElement.clientHeight")

        # Every edit and the whole plot lie across the screen's width, and each edit, scrolled
        # to, is what a finger there would touch.
        for name in INPUTS + RESULTS + ["Anteprima"]:
            box = js("""var e = document.getElementById(arguments[0]);
                e.scrollIntoView({block: 'center', inline: 'center'});
                var b = e.getBoundingClientRect();
                var hit = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
                return [b.left, b.right, hit === e];""", name)
            self.assertGreaterEqual(box[0], 0, name)
            self.assertLessEqual(box[1], room_width, name)
            self.assertTrue(box[2], name + " is under another element")
        js("window.scrollTo(0, 0)")

        # The text: at least 16 pixels on a phone or tablet, elsewhere at least the window's
        # scaled as the window is with the room.
        form = js("""var b = document.getElementById('zv-form').getBoundingClientRect();
            return [b.width, b.height];""")
        enlargement = min((room_width - 16) / 505, (room_height - 16) / 449)
        for name in RESULTS + ["Label6", "Label17"]:
            size = text_size(name)
            if phone:
                self.assertGreaterEqual(size, 16, name)
            else:
                self.assertGreaterEqual(size, WINDOW_FONT * enlargement * 0.99, name)

        # The window or its arrangement fills at least 80 % of the room's width or height.
        self.assertGreaterEqual(max(form[0] / room_width, form[1] / room_height), 0.8)

        # One backing pixel for each device pixel, for the plot and the colour swatches.
        for name in ("Anteprima", "Image1", "Image4"):
            width_, device_width, height_, device_height = canvas_fits_device_pixels(name)
            self.assertLessEqual(abs(width_ - device_width), 1, name)
            self.assertLessEqual(abs(height_ - device_height), 1, name)

        # The enlarged picture is the picture: the arrows' colours are on it.
        colours = js("""var c = document.getElementById('Anteprima');
            var data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            var seen = {};
            for (var i = 0; i < data.length; i += 4)
              seen[data[i] + ',' + data[i + 1] + ',' + data[i + 2]] = true;
            return ['0,128,0', '0,0,255', '255,0,0'].filter(function (c) { return seen[c]; });""")
        self.assertEqual(colours, ["0,128,0", "0,0,255", "255,0,0"])


class Arrangements(unittest.TestCase):
    def setUp(self):
        set_screen(1366, 768, 1, False)

    @classmethod
    def tearDownClass(cls):
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_the_address_chooses_the_arrangement_and_ignores_anything_else(self):
        rows = [("?layout=window", "window"), ("?layout=large", "large"),
                ("?layout=stacked", "stacked"), ("?layout=WINDOW", "large"),
                ("?layout=stacked2", "large"), ("?layout=", "large"),
                ("?layout=<b>", "large")]
        for query, expected in rows:
            with self.subTest(query):
                open_page(query)
                self.assertEqual(layout(), expected)

    def test_the_window_as_laid_out_keeps_its_size_and_places(self):
        open_page("?layout=window")
        self.assertEqual(js("""var f = document.getElementById('zv-form');
            return [f.offsetWidth, f.offsetHeight, f.getBoundingClientRect().width]"""),
                         [505, 449, 505])
        self.assertTrue(backing_matches("Anteprima"))
        self.assertEqual(js("return document.getElementById('Anteprima').width"), 489)

    def test_a_rotation_rearranges_keeping_inputs_focus_caret_and_menu(self):
        set_screen(390, 844, 3, True)
        open_page()
        self.assertEqual(layout(), "stacked")
        js("""var e = document.getElementById('AngoloB');
              e.focus(); e.value = '75'; e.dispatchEvent(new Event('input'));
              e.setSelectionRange(1, 1);""")
        wait(lambda: js("return document.getElementById('AngoloS').value") != "35",
             message="the results of the typed angle")
        results = js("return document.getElementById('AngoloS').value")
        for width, height, expected in ((844, 390, "large"), (390, 844, "stacked")):
            set_screen(width, height, 3, True)
            wait(lambda: layout() == expected, message="the arrangement of " + expected)
            wait(lambda: backing_matches("Anteprima"), message="the plot at the new size")
            self.assertEqual(js("""var e = document.activeElement;
                return [e.id, e.value, e.selectionStart, e.selectionEnd]"""),
                             ["AngoloB", "75", 1, 1])
            self.assertEqual(js("return document.getElementById('AngoloS').value"), results)

        # An open menu stays open across a rotation.
        js("""var c = document.getElementById('Anteprima');
              c.focus();
              c.dispatchEvent(new KeyboardEvent('keydown', {key: 'ContextMenu', bubbles: true,
                                                             cancelable: true}));""")
        wait(lambda: js("""var m = document.querySelector('.zv-menu');
            return !!m && !m.hidden"""), message="the menu open")
        set_screen(844, 390, 3, True)
        wait(lambda: layout() == "large", message="the arrangement after the rotation")
        self.assertTrue(js("""var m = document.querySelector('.zv-menu');
            return !m.hidden && m.contains(document.activeElement)"""))


if __name__ == "__main__":
    unittest.main()
