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


def touch(kind, x, y):
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [] if kind == "touchEnd" else [{"x": x, "y": y}]})


def frames(count=3):
    """Waits for the page to draw `count` frames (what a gesture started has reached the page)."""
    driver.execute_async_script("""var left = arguments[0], done = arguments[1];
        (function next() { if (left-- <= 0) return done(); requestAnimationFrame(next); })();""",
                                count)


def tip_of_a():
    """The page point of vector a's tip: its green pixel farthest from where the axes cross."""
    return js("""var c = document.getElementById('Anteprima');
        var probe = document.createElement('canvas');
        probe.width = c.width; probe.height = c.height;
        var data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        var cx = c.width / 2, cy = c.height / 2, best = null, far = -1;
        for (var y = 0; y < c.height; y++) for (var x = 0; x < c.width; x++) {
          var i = (y * c.width + x) * 4;
          if (data[i] === 0 && data[i + 1] === 128 && data[i + 2] === 0) {
            var d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d > far) { far = d; best = [x, y]; }
          }
        }
        var box = c.getBoundingClientRect();
        return [box.left + (best[0] + 0.5) * box.width / c.width,
                box.top + (best[1] + 0.5) * box.height / c.height, box.left, box.top];""")


class Touch(unittest.TestCase):
    def setUp(self):
        set_screen(390, 844, 3, True)
        open_page()
        wait(lambda: backing_matches("Anteprima"), message="the plot at the phone's pixels")

    @classmethod
    def tearDownClass(cls):
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_the_menu_button_opens_the_menu_with_items_a_finger_can_hit(self):
        button = js("""var b = document.getElementById('zv-menu-button');
            var box = b.getBoundingClientRect();
            return [b.tabIndex, b.textContent, b.getAttribute('aria-haspopup'), box.width, box.height]""")
        self.assertEqual(button[:3], [0, "Menu del grafico", "menu"])
        self.assertGreaterEqual(min(button[3:]), 44)
        js("document.getElementById('zv-menu-button').click()")
        wait(lambda: js("""var m = document.querySelector('.zv-menu');
            return !!m && !m.hidden && m.contains(document.activeElement)"""),
             message="the menu open with the focus on it")
        heights = js("""return Array.prototype.map.call(
            document.querySelectorAll('.zv-menu [role^="menuitem"]'),
            function (e) { return e.getBoundingClientRect().height; })""")
        self.assertGreaterEqual(len(heights), 6)
        self.assertGreaterEqual(min(heights), 44)
        # The menu lies on the screen, near its button.
        menu = js("""var b = document.querySelector('.zv-menu').getBoundingClientRect();
            var m = document.getElementById('zv-menu-button').getBoundingClientRect();
            return [b.left, b.right, b.top - m.bottom]""")
        self.assertGreaterEqual(menu[0], 0)
        self.assertLessEqual(menu[1], 390)
        self.assertLess(abs(menu[2]), 10)

    def test_the_sign_button_types_and_takes_away_the_minus_of_the_edit_in_use(self):
        self.assertEqual(js("""return ['IntensitaA', 'AngoloA', 'IntensitaB', 'AngoloB', 'AngoloS']
            .map(function (n) { return document.getElementById(n).getAttribute('inputmode'); })"""),
                         ["numeric", "numeric", "numeric", "numeric", None])
        for steps, expected, focused in (([], "60", None), (["AngoloB"], "-60", "AngoloB"),
                                         (["AngoloB", None], "60", "AngoloB")):
            with self.subTest(steps=steps):
                js("zarvento.setInputs('120', '20', '80', '60')")
                for step in steps:
                    if step:
                        js("document.getElementById(arguments[0]).focus()", step)
                    js("document.getElementById('zv-sign').click()")
                self.assertEqual(js("return document.getElementById('AngoloB').value"), expected)
                if focused:
                    self.assertEqual(js("return document.activeElement.id"), focused)
        # The change runs the program: a with b at -60 has another difference.
        js("zarvento.setInputs('120', '20', '80', '60')")
        js("document.getElementById('AngoloB').focus(); document.getElementById('zv-sign').click()")
        wait(lambda: js("return document.getElementById('AngoloD').value") != "339",
             message="the results of the new sign")

    def test_the_wheel_steps_only_the_edit_that_has_the_focus(self):
        wheel = """var e = document.getElementById(arguments[0]);
            e.dispatchEvent(new WheelEvent('wheel', {deltaY: -100, deltaMode: 0, bubbles: true,
                                                      cancelable: true}));"""
        js("document.getElementById('AngoloA').focus()")
        js(wheel, "AngoloB")
        self.assertEqual(js("return document.getElementById('AngoloB').value"), "60")
        js(wheel, "AngoloA")
        self.assertEqual(js("return document.getElementById('AngoloA').value"), "21")

    def test_a_finger_on_a_tip_drags_it_and_holds_the_page_while_elsewhere_it_scrolls(self):
        # Whether the page may scroll or zoom under a finger is what the plot's touch-action
        # allows (panning and pinching) and whether its touch events are cancelled: recorded
        # here as they reach the document.
        js("""window.touches = [];
            ['touchstart', 'touchmove'].forEach(function (kind) {
              document.addEventListener(kind, function (event) {
                window.touches.push(event.type + ':' + event.defaultPrevented);
              }, {passive: true});
            });""")
        self.assertEqual(js("""return getComputedStyle(document.getElementById('Anteprima'))
            .touchAction"""), "manipulation")  # pan-x pan-y pinch-zoom
        x, y, left, top = tip_of_a()
        rows = [("a tip", x, y, "true", True), ("a corner", left + 20, top + 20, "false", False)]
        for name, at_x, at_y, cancelled, drags in rows:
            with self.subTest(name):
                js("zarvento.setInputs('120', '20', '80', '60'); window.touches = [];"
                   "window.scrollTo(0, 0)")
                touch("touchStart", at_x, at_y)
                touch("touchMove", at_x, at_y - 30)
                touch("touchMove", at_x, at_y - 60)
                touch("touchEnd", 0, 0)
                # The page scrolls (down: the finger went up) only for the swipe.
                if drags:
                    frames()
                else:
                    wait(lambda: js("return window.scrollY") > 0, message="the page scrolled")
                self.assertEqual(js("return window.touches"),
                                 ["touchstart:" + cancelled, "touchmove:" + cancelled,
                                  "touchmove:" + cancelled])
                self.assertEqual(js("return document.getElementById('AngoloA').value") != "20",
                                 drags)
                self.assertEqual(js("return window.scrollY") == 0, drags)

    def test_the_page_can_be_zoomed_by_the_browser(self):
        viewport = js("return document.querySelector('meta[name=viewport]').content")
        self.assertNotIn("user-scalable", viewport)
        self.assertNotIn("maximum-scale", viewport)
        self.assertIn("pinch-zoom", js("return document.getElementById('Anteprima').style.touchAction"))


def menu_checked(keys):
    return js("""var item = document.querySelector('.zv-menu [aria-keyshortcuts="' + arguments[0] +
                  '"]'); return item.getAttribute('aria-checked') === 'true';""", keys)


NAMES, FIT = "Alt+Shift+N", "Alt+Shift+9"


class ReaderAndLink(unittest.TestCase):
    def tearDown(self):
        driver.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": 16}})
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_a_larger_default_font_enlarges_the_window(self):
        # (the browser's default font size, the screen, the arrangement, the results' text size
        #  at least)
        rows = [(16, (600, 540), "window", 11), (24, (600, 540), "stacked", 16 * 1.5),
                (24, (1000, 900), "large", 11 * 1.5), (32, (1200, 1000), "large", 11 * 2)]
        for standard, (width, height), expected, size in rows:
            with self.subTest(standard=standard, width=width):
                set_screen(width, height, 1, False)
                driver.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": standard}})
                open_page()
                self.assertEqual(layout(), expected)
                self.assertGreaterEqual(text_size("IntensitaS"), size - 0.01)
                self.assertLessEqual(js("return document.documentElement.scrollWidth"), width)

    def test_the_arrows_names_are_on_where_the_plot_is_shown_larger(self):
        rows = [((1366, 768, 1, False), "", True), ((1366, 768, 1, False), "?layout=window", False),
                ((390, 844, 3, True), "", False),
                ((1366, 768, 1, False), "#a=120,20&b=80,60&names=0", False)]
        for screen, address, names in rows:
            with self.subTest(screen=screen, address=address):
                set_screen(*screen)
                open_page(address)
                self.assertEqual(menu_checked(NAMES), names)

    def test_the_share_link_carries_the_view(self):
        set_screen(1366, 768, 1, False)
        rows = [("#a=3,0&b=4,90&view=fit&names=0", ["3", "0", "4", "90"], True, False),
                ("#a=3,0&b=4,90&view=real&names=1", ["3", "0", "4", "90"], False, True),
                ("#a=3,0&b=4,90&view=zoom", ["120", "20", "80", "60"], False, True),
                ("#a=3,0&b=4,90&names=1&view=fit", ["120", "20", "80", "60"], False, True)]
        for address, inputs, fit, names in rows:
            with self.subTest(address):
                open_page(address)
                self.assertEqual(js("""return ['IntensitaA', 'AngoloA', 'IntensitaB', 'AngoloB']
                    .map(function (n) { return document.getElementById(n).value; })"""), inputs)
                self.assertEqual([menu_checked(FIT), menu_checked(NAMES)], [fit, names])
        # The view changed from the menu goes into the address.
        open_page("#a=3,0&b=4,90&view=fit&names=0")
        js("""document.querySelector('.zv-menu [aria-keyshortcuts="' + arguments[0] + '"]')
                .click();""", NAMES)
        wait(lambda: js("return location.hash") == "#a=3,0&b=4,90&view=fit&names=1",
             message="the address with the names on")
        # The picture of the link opened fitted is not the one at actual size.
        fitted = js("return zarvento.plotPng()")
        open_page("#a=3,0&b=4,90&view=real&names=1")
        self.assertNotEqual(js("return zarvento.plotPng()"), fitted)


if __name__ == "__main__":
    unittest.main()
