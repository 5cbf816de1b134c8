# SPDX-License-Identifier: GPL-3.0-or-later
"""Xvfb for the scripts that run the real program in a real X window, and the waits they share:
a server that accepts connections before any program is started, windows seen as they are
mapped, a ping answered by a window's event loop, and window grabs; also a private session bus,
and the one way these scripts report a failure."""
import ctypes
import os
import select
import struct
import subprocess
import sys
import tempfile
import time

MAP_NOTIFY = 19
CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
TIMEOUT_SECONDS = 30.0


class XvfbError(RuntimeError):
    pass


def fail(message):
    """Reports the failure and ends the script with status 1."""
    print("FAILED: " + message)
    sys.exit(1)


def wait_until(condition, what, timeout=TIMEOUT_SECONDS, interval=0.02):
    """Asks `condition` until it gives a true value, and returns that value; raises TimeoutError
    naming `what` when `timeout` seconds pass without one."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError("gave up waiting for " + what)
        time.sleep(interval)


def xlib():
    """libX11 through ctypes, with the signatures of the calls the checks make."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
    return x11


def start_xvfb(width=1024, height=768, options=()):
    """Starts Xvfb on a display number it picks itself (-displayfd), so that parallel runs never
    meet, and returns once the server accepts connections: the server's process, to terminate,
    and the display name. `options` go to the server as they are.

    The server runs with -noreset. Without it, Xvfb resets whenever its last client goes away,
    and a client that connects during the reset is turned away; a script whose helper (xdotool,
    the accessibility bus launcher) has just disconnected would start the program into that
    window, and the program would report that it cannot connect to the display."""
    log = tempfile.TemporaryFile()
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0",
                               "%dx%dx24" % (width, height), "-nolisten", "tcp", *options], pass_fds=[write_end],
                              stdout=subprocess.DEVNULL, stderr=log)

    def failed(why):
        server.kill()
        server.wait()
        log.seek(0)
        return XvfbError("Xvfb %s: %s" % (why, log.read().decode(errors="replace").strip()[-2000:]))

    os.close(write_end)
    # The number comes as one line once the server listens. read_end stays open: a write to a
    # closed pipe would end the server.
    reply = b""
    ready, _, _ = select.select([read_end], [], [], TIMEOUT_SECONDS)
    while ready and not reply.endswith(b"\n"):
        chunk = os.read(read_end, 64)
        if not chunk:
            break
        reply += chunk
    if not reply.strip().isdigit():
        raise failed("gave no display number")
    display = ":" + reply.decode().strip()

    x11 = xlib()

    def accepts():
        if server.poll() is not None:
            raise failed("ended with status %d" % server.returncode)
        connection = x11.XOpenDisplay(display.encode())
        if not connection:
            return False
        x11.XCloseDisplay(connection)
        return True

    try:
        wait_until(accepts, "Xvfb on %s to accept connections" % display)
    except TimeoutError as error:
        raise failed(str(error)) from None
    return server, display


def start_session(display):
    """A private D-Bus session bus for programs on `display`: its daemon's process, to
    terminate, and its address."""
    session = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, env=dict(os.environ, DISPLAY=display), text=True)
    address = session.stdout.readline().strip()
    if not address:
        session.kill()
        session.wait()
        fail("the session bus did not start")
    return session, address


class _MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", _MapEvent), ("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


class Display:
    """One Xlib connection that watches the root window for mapped windows and ping replies."""

    def __init__(self, name):
        x11 = xlib()
        self.x11 = x11
        self.connection = x11.XOpenDisplay(name.encode())
        if not self.connection:
            raise ConnectionError("cannot open display " + name)
        self.root = x11.XDefaultRootWindow(self.connection)
        self.wm_protocols = x11.XInternAtom(self.connection, b"WM_PROTOCOLS", 0)
        self.net_wm_ping = x11.XInternAtom(self.connection, b"_NET_WM_PING", 0)
        self.wm_delete_window = x11.XInternAtom(self.connection, b"WM_DELETE_WINDOW", 0)
        # Substructure: windows mapped on the root. Structure: the ping answer, which Qt sends to
        # the root window for clients that select either of these or redirection.
        x11.XSelectInput(self.connection, self.root, SUBSTRUCTURE_NOTIFY_MASK | STRUCTURE_NOTIFY_MASK)
        x11.XFlush(self.connection)
        self.fd = x11.XConnectionNumber(self.connection)

    def width(self):
        return self.x11.XDisplayWidth(self.connection, 0)

    def close(self):
        self.x11.XCloseDisplay(self.connection)

    def next_event(self, deadline):
        event = _Event()
        while self.x11.XPending(self.connection) == 0:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                raise TimeoutError("no X event in time")
        self.x11.XNextEvent(self.connection, ctypes.byref(event))
        return event

    def wait_mapped(self, deadline):
        """The next top-level window mapped on the root window."""
        while True:
            event = self.next_event(deadline)
            if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                return event.xmap.window

    def _send(self, window, message, stamp=0):
        event = _Event()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.wm_protocols
        event.xclient.format = 32
        event.xclient.data[0] = message
        event.xclient.data[1] = stamp
        event.xclient.data[2] = window
        self.x11.XSendEvent(self.connection, window, 0, 0, ctypes.byref(event))
        self.x11.XFlush(self.connection)

    def ping(self, window, deadline):
        """Sends _NET_WM_PING to the window and waits until its client sends it back to the root:
        the window's event loop has handled everything that came before."""
        self._send(window, self.net_wm_ping, int(time.monotonic() * 1000) & 0x7FFFFFFF)
        while True:
            reply = self.next_event(deadline)
            if (reply.type == CLIENT_MESSAGE and reply.xclient.message_type == self.wm_protocols
                    and reply.xclient.data[0] == self.net_wm_ping and reply.xclient.data[2] == window):
                return

    def close_window(self, window):
        """Asks the window to close as a window manager would: WM_DELETE_WINDOW."""
        self._send(window, self.wm_delete_window)


def grab(display, window):
    """The window's pixels as (width, height, list of 0xRRGGBB), from xwd."""
    data = subprocess.run(["xwd", "-silent", "-display", display, "-id", str(window)], capture_output=True,
                          check=True, timeout=TIMEOUT_SECONDS).stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, depth, width, height = fields[0], fields[3], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, colours = fields[7], fields[11], fields[12], fields[19]
    if depth != 24 or bits_per_pixel != 32:
        raise XvfbError("xwd gave depth %d at %d bits a pixel" % (depth, bits_per_pixel))
    pixels = data[header_size + colours * 12:]
    order = "little" if byte_order == 0 else "big"
    picture = []
    for y in range(height):
        row = pixels[y * bytes_per_line:y * bytes_per_line + width * 4]
        picture.extend(int.from_bytes(row[x:x + 4], order) & 0xFFFFFF for x in range(0, width * 4, 4))
    return width, height, picture


def settled_grab(display, window, timeout=TIMEOUT_SECONDS):
    """A grab of the window once two grabs in a row are the same: the window has finished drawing."""
    last = [None]

    def same_as_before():
        picture = grab(display, window)
        settled = picture == last[0]
        last[0] = picture
        return picture if settled else None

    return wait_until(same_as_before, "window %s to stop changing" % window, timeout, interval=0.05)
