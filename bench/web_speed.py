#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Speed of the page in headless Chromium, served from 127.0.0.1 with a cold cache: the time from
navigation to the default example shown, everything the page loads (bytes on the wire), and the
cycle of a keystroke, from the input event to the canvas updated, over 1,000 keystrokes.

With --throttled, as on a phone or a school Chromebook on a slow link: the site served with gzip
as static hosts serve it, the network at 1.6 Mbit/s down with 150 ms of latency, and the CPU four
times slower (both through the DevTools protocol); the transfer is then the compressed bytes.

Usage: web_speed.py [--runs N] [--throttled] [--layout window|large|stacked] [--json FILE]
       (the site in build/web/site; scripts/web bench)
"""
import argparse
import json
import os
import statistics
import sys

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

# The site's server and the browser, as the page's tests have them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from local_site import headless_chromium, serve_site, stop_site  # noqa: E402


def ready(driver):
    WebDriverWait(driver, 30, poll_frequency=0.01).until(
        lambda d: d.execute_script("return !!(window.zarvento && zarvento.ready)"))


THROTTLED = False


def browser():
    """A new headless Chromium, slowed down with --throttled."""
    driver = headless_chromium()
    if THROTTLED:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
            "uploadThroughput": 750e3 / 8})
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
    return driver


def cold_load(url):
    driver = browser()
    try:
        driver.get(url)
        ready(driver)
        load = driver.execute_script("return zarvento.loadTime")
        transfer = driver.execute_script("""
            var entries = performance.getEntriesByType('navigation')
                .concat(performance.getEntriesByType('resource'));
            return entries.reduce(function (sum, e) { return sum + e.transferSize; }, 0);""")
        return load, transfer
    finally:
        driver.quit()


def keystrokes(url, count):
    driver = browser()
    try:
        driver.get(url)
        ready(driver)
        # After the page's own handler (on the edit itself) has run the cycle and updated the
        # canvas, this listener on the window sees the event last.
        driver.execute_script("""
            window.cycleTimes = [];
            window.addEventListener('input', function (event) {
              window.cycleTimes.push(performance.now() - event.timeStamp);
            });""")
        field = driver.find_element(By.ID, "AngoloA")
        field.click()
        field.send_keys(Keys.END)
        keys = []
        for i in range(count // 2):
            keys += [str(i % 10), Keys.BACKSPACE]
        for start in range(0, len(keys), 100):
            field.send_keys("".join(keys[start:start + 100]))
        times = driver.execute_script("return window.cycleTimes")
        assert len(times) == count, len(times)
        return sorted(times)
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--keystrokes", type=int, default=1000)
    parser.add_argument("--throttled", action="store_true")
    parser.add_argument("--json")
    parser.add_argument("--layout", choices=["window", "large", "stacked"],
                        help="the arrangement (default: the one the browser's window gets)")
    args = parser.parse_args()
    global THROTTLED
    THROTTLED = args.throttled

    server, url = serve_site(gzip=args.throttled)
    if args.layout:
        url += "?layout=" + args.layout
    try:
        loads = [cold_load(url) for _ in range(args.runs)]
        times = keystrokes(url, args.keystrokes)
    finally:
        stop_site(server)

    result = {
        "load_ms": statistics.median(load for load, _ in loads),
        "transfer_bytes": max(transfer for _, transfer in loads),
        "keystroke_p99_ms": times[int(len(times) * 0.99) - 1],
        "keystroke_median_ms": statistics.median(times),
        "keystrokes": len(times),
    }
    print(json.dumps(result, indent=2))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(result, f)


if __name__ == "__main__":
    main()
