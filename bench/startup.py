#!/usr/bin/env python3
"""Start-up time and resident memory of the program against a minimal Qt window.

Under one Xvfb display, runs PROGRAM and BASELINE alternately, RUNS times each. Each run is timed
from just before the process is started until its top-level window is mapped (a MapNotify seen
on the root window) and its event loop has answered a _NET_WM_PING sent to that window. Once it
has answered, the process is left idle for a moment and its resident memory (VmRSS) is read. The
medians and their ratios are printed, and written as JSON when --json is given.

Usage: startup.py PROGRAM BASELINE [--runs N] [--json FILE]
"""
import argparse
import ctypes
import json
import os
import select
import statistics
import subprocess
import sys
import time

MAP_NOTIFY = 19
CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
IDLE_SECONDS = 0.3
TIMEOUT_SECONDS = 30.0


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", MapEvent), ("xclient", ClientMessage),
                ("pad", ctypes.c_long * 24)]


class Display:
    """One Xlib connection that watches the root window for mapped windows and ping replies."""

    def __init__(self, name):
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
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(Event)]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11 = x11
        self.connection = x11.XOpenDisplay(name.encode())
        if not self.connection:
            raise ConnectionError("cannot open display " + name)
        self.root = x11.XDefaultRootWindow(self.connection)
        self.wm_protocols = x11.XInternAtom(self.connection, b"WM_PROTOCOLS", 0)
        self.net_wm_ping = x11.XInternAtom(self.connection, b"_NET_WM_PING", 0)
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
        event = Event()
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

    def ping(self, window, deadline):
        """Sends _NET_WM_PING to the window and waits until its client sends it back to the root."""
        stamp = int(time.monotonic() * 1000) & 0x7FFFFFFF
        event = Event()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.wm_protocols
        event.xclient.format = 32
        event.xclient.data[0] = self.net_wm_ping
        event.xclient.data[1] = stamp
        event.xclient.data[2] = window
        self.x11.XSendEvent(self.connection, window, 0, 0, ctypes.byref(event))
        self.x11.XFlush(self.connection)
        while True:
            reply = self.next_event(deadline)
            if (reply.type == CLIENT_MESSAGE and reply.xclient.message_type == self.wm_protocols
                    and reply.xclient.data[0] == self.net_wm_ping and reply.xclient.data[2] == window):
                return


def start_display():
    """An Xvfb of our own on a free display number, and a connection to it.

    Xvfb takes the lowest number whose lock file is free, but a server of another sandbox that
    shares the abstract socket namespace can already answer on that number, and clients reach
    it first. So each Xvfb gets a screen width of its own, and one whose connection reports
    another width is someone else's: ours is kept running (holding its number) while the next
    is started, and ended once one of ours answers."""
    failed = []
    try:
        for attempt in range(10):
            width = 1024 + (os.getpid() + attempt) % 61
            read_end, write_end = os.pipe()
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx768x24" % width,
                                     "-nolisten", "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
            os.close(write_end)
            # The server writes the number and then a newline; closing the pipe before that
            # newline arrives makes its second write fail, and it exits.
            reply = b""
            while not reply.endswith(b"\n"):
                chunk = os.read(read_end, 64)
                if not chunk:
                    break
                reply += chunk
            os.close(read_end)
            number = reply.decode().split()
            display = None
            for _ in range(20 if number else 0):  # the number can come before the socket listens
                try:
                    display = Display(":" + number[0])
                    break
                except ConnectionError:
                    time.sleep(0.1)
            if display is None or display.width() != width:
                if display is not None:
                    display.close()
                failed.append(xvfb)
                continue
            env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
            env["DISPLAY"] = ":" + number[0]
            return xvfb, display, env
        sys.exit("startup.py: no Xvfb display of our own could be opened")
    finally:
        for xvfb in failed:
            xvfb.terminate()
            xvfb.wait()


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for process %d" % pid)


def measure(display, program, env):
    """Seconds from start to a mapped window that answers, and the resident KiB once idle."""
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = start + TIMEOUT_SECONDS
        window = display.wait_mapped(deadline)
        display.ping(window, deadline)
        elapsed = time.monotonic() - start
        time.sleep(IDLE_SECONDS)
        return elapsed, resident_kib(process.pid)
    finally:
        process.terminate()
        process.wait(timeout=TIMEOUT_SECONDS)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("baseline")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--json")
    args = parser.parse_args()

    xvfb, display, env = start_display()
    try:
        times = {"program": [], "baseline": []}
        memory = {"program": [], "baseline": []}
        for _ in range(args.runs):  # interleaved, so drifts of the machine hit both alike
            for key in ("program", "baseline"):
                seconds, kib = measure(display, getattr(args, key), env)
                times[key].append(seconds)
                memory[key].append(kib)
    finally:
        xvfb.terminate()
        xvfb.wait()

    result = {
        "runs": args.runs,
        "startup_ms": {k: statistics.median(v) * 1000 for k, v in times.items()},
        "rss_kib": {k: statistics.median(v) for k, v in memory.items()},
    }
    result["startup_ratio"] = result["startup_ms"]["program"] / result["startup_ms"]["baseline"]
    result["rss_ratio"] = result["rss_kib"]["program"] / result["rss_kib"]["baseline"]
    print("start-up (median of %d): program %.1f ms, minimal window %.1f ms, ratio %.3f" %
          (args.runs, result["startup_ms"]["program"], result["startup_ms"]["baseline"],
           result["startup_ratio"]))
    print("resident memory (median): program %d KiB, minimal window %d KiB, ratio %.3f" %
          (result["rss_kib"]["program"], result["rss_kib"]["baseline"], result["rss_ratio"]))
    if args.json:
        with open(args.json, "w") as out:
            json.dump(result, out, indent=1)


if __name__ == "__main__":
    main()
