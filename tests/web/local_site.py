# SPDX-License-Identifier: GPL-3.0-or-later
"""The built site served from 127.0.0.1, and the headless Chromium that opens it: shared by the
page's tests (tests/web/test_page.py) and its speed measurement (bench/web_speed.py)."""
import functools
import http.server
import os
import socketserver
import threading

from selenium import webdriver
from selenium.webdriver.chrome.options import Options

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.path.join(ROOT, "build", "web", "site")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files with the types the browser needs for them, and no line per request."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def serve_site(directory=SITE):
    """Serves the folder on a free port of 127.0.0.1 from a thread of its own: the server, for
    stop_site, and the address of its root."""
    socketserver.TCPServer.allow_reuse_address = True
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def stop_site(server):
    server.shutdown()
    server.server_close()


def headless_chromium():
    """Headless Chromium with a window of 800 x 900 and a new profile: nothing cached."""
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                     "--window-size=800,900"):
        options.add_argument(argument)
    return webdriver.Chrome(options=options)
