#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A clipboard owner on an X display, for the paste checks: it owns the selection (CLIPBOARD or
PRIMARY), prints "owned", then either hands out TEXT as UTF-8 to whoever asks ("answer TEXT") or
never answers ("hang").

Usage: clipboard_owner.py DISPLAY SELECTION answer TEXT | clipboard_owner.py DISPLAY SELECTION hang
"""
import ctypes
import sys

from xvfb import xlib

SELECTION_REQUEST = 30
SELECTION_NOTIFY = 31
PROP_MODE_REPLACE = 0
XA_ATOM = 4


class _SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", ctypes.c_ulong), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong), ("property", ctypes.c_ulong),
                ("time", ctypes.c_ulong)]


class _SelectionNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("request", _SelectionRequest), ("notify", _SelectionNotify),
                ("pad", ctypes.c_long * 24)]


x11 = xlib()
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = ([ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3
                                    + [ctypes.c_ulong] * 2)
x11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
x11.XGetSelectionOwner.restype = ctypes.c_ulong
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                ctypes.c_int, ctypes.c_void_p, ctypes.c_int]

display = x11.XOpenDisplay(sys.argv[1].encode())
if not display:
    sys.exit("cannot open display " + sys.argv[1])
answering = sys.argv[3] == "answer"
text = sys.argv[4].encode() if answering else b""
window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
clipboard = x11.XInternAtom(display, sys.argv[2].encode(), 0)
targets = x11.XInternAtom(display, b"TARGETS", 0)
utf8 = x11.XInternAtom(display, b"UTF8_STRING", 0)
x11.XSetSelectionOwner(display, clipboard, window, 0)
if x11.XGetSelectionOwner(display, clipboard) != window:
    sys.exit("could not own the clipboard")
print("owned", flush=True)

event = _Event()
while True:
    x11.XNextEvent(display, ctypes.byref(event))
    if event.type != SELECTION_REQUEST or not answering:
        continue  # a hung owner takes the request and never answers
    request = event.request
    answer = _Event()
    answer.notify.type = SELECTION_NOTIFY
    answer.notify.requestor = request.requestor
    answer.notify.selection = request.selection
    answer.notify.target = request.target
    answer.notify.time = request.time
    answer.notify.property = 0  # refused, unless one of the two targets below
    if request.target == targets:
        offered = (ctypes.c_long * 2)(targets, utf8)  # format 32 travels as longs in Xlib
        x11.XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PROP_MODE_REPLACE,
                            offered, 2)
        answer.notify.property = request.property
    elif request.target == utf8:
        x11.XChangeProperty(display, request.requestor, request.property, utf8, 8, PROP_MODE_REPLACE, text,
                            len(text))
        answer.notify.property = request.property
    x11.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(answer))
    x11.XFlush(display)
