# SPDX-License-Identifier: GPL-3.0-or-later
"""The built site served from 127.0.0.1, and the headless Chromium that opens it: shared by the
page's tests (tests/web/test_page.py) and its speed measurement (bench/web_speed.py)."""
import functools
import gzip
import http.server
import io
import os
import socketserver
import threading

from selenium import webdriver
from selenium.webdriver.chrome.options import Options

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.path.join(ROOT, "build", "web", "site")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files with the types the browser needs for them, and no line per request.
    The server's `statuses` (path -> HTTP status) answers those paths with that status and no
    file; its `headers` (name -> value) go with every answer."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".woff2": "font/woff2"}

    def send_head(self):
        status = self.server.statuses.get(self.path.split("?")[0])
        if status is not None:
            self.send_error(status)
            return None
        if self.server.gzip and "gzip" in self.headers.get("Accept-Encoding", ""):
            return self.send_gzipped()
        return super().send_head()

    def send_gzipped(self):
        """The file compressed as static hosts send it (gzip unless already compressed)."""
        path = self.translate_path(self.path)
        kind = self.guess_type(path)
        if not os.path.isfile(path) or kind in ("font/woff2", "image/png"):
            return super().send_head()
        with open(path, "rb") as file:
            body = gzip.compress(file.read(), 9)
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        for name, value in self.server.headers.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, *args):
        pass


def serve_site(directory=SITE, statuses=None, headers=None, gzip=False):
    """Serves the folder on a free port of 127.0.0.1 from a thread of its own: the server, for
    stop_site, and the address of its root. `statuses` and `headers` as QuietHandler has them;
    with `gzip`, files go compressed to a browser that takes gzip."""
    socketserver.TCPServer.allow_reuse_address = True
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=directory))
    # Stopping does not wait for connections the browser opened ahead and keeps idle.
    server.daemon_threads = True
    server.block_on_close = False
    server.statuses = dict(statuses or {})
    server.headers = dict(headers or {})
    server.gzip = gzip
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
