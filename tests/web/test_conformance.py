#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The controls' conformance suite (tests/conformance) on the page: opens the suite's page,
built by scripts/web, in headless Chromium, waits until its tests have run and fails with their
report unless every one passed. The same tests run on the desktop under CTest."""
import os
import sys
import unittest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.ui import WebDriverWait

from local_site import ROOT, headless_chromium, serve_site, stop_site

PAGE_DIR = os.environ.get("ZARVENTO_CONFORMANCE_DIR",
                          os.path.join(ROOT, "build", "web", "cmake", "conformance"))


class ConformanceOnThePage(unittest.TestCase):
    def test_every_case_passes(self):
        self.assertTrue(os.path.isfile(os.path.join(PAGE_DIR, "conformance.html")),
                        "build the page first (scripts/web)")
        server, url = serve_site(PAGE_DIR)
        driver = headless_chromium()
        try:
            driver.get(url + "conformance.html")
            try:
                WebDriverWait(driver, 120, poll_frequency=0.1).until(
                    lambda d: d.execute_script("return window.conformance.status !== null"))
            except TimeoutException:
                pass
            status = driver.execute_script("return window.conformance.status")
            output = driver.execute_script("return window.conformance.output")
        finally:
            driver.quit()
            stop_site(server)
        sys.stdout.write(output)
        self.assertIsNotNone(status, "the tests never finished:\n" + output)
        self.assertEqual(status, 0, "failed on the page (report above)")


if __name__ == "__main__":
    unittest.main()
