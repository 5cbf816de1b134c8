#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Asks the real program, over AT-SPI as a screen reader does, for the text of every edit: at
every offset from 0 to the length, for every boundary type, the text at, before and after the
offset, and the attribute run around it. Each answer must be the expected one. A request left
unanswered (a hang in the program's accessible text support) fails the test instead of hanging
it: one with no answer within a second is asked again with ten seconds to answer.

The program runs on its own Xvfb display with a private session bus, on which the accessibility
bus and registry start on demand (at-spi2-core).

Usage: accessible_text_check.py PROGRAM
"""
import os
import subprocess
import sys

from gi.repository import Gio, GLib

from xvfb import fail, start_session, start_xvfb, wait_until

program = sys.argv[1]

# Replies are normally back within milliseconds; a request unanswered after REPLY_MS is asked
# again with a longer wait (CONFIRM_MS), and the test fails only when that too goes unanswered.
REPLY_MS = 1000
CONFIRM_MS = 10000

# AT-SPI text boundary types (the order of the AtspiTextBoundaryType enumeration).
BOUNDARIES = ["CHAR", "WORD_START", "WORD_END", "SENTENCE_START", "SENTENCE_END", "LINE_START", "LINE_END"]

# The edits by accessible name, with their texts at start.
EDITS = {
    "Vettore a, Intensità": "120",
    "Vettore a, Angolo": "20",
    "Vettore b, Intensità": "80",
    "Vettore b, Angolo": "60",
    "Vettore (a+b), Intensità": "188",
    "Vettore (a+b), Angolo": "35",
    "Vettore (a-b), Intensità": "78",
    "Vettore (a-b), Angolo": "339",
}

ACCESSIBLE = "org.a11y.atspi.Accessible"
TEXT = "org.a11y.atspi.Text"


def expected(text, boundary, where, offset):
    """What a one-line text of digits answers: a character is one piece; every other boundary
    type has one piece, the whole text, which also holds the end offset."""
    n = len(text)
    if boundary == "CHAR":
        pieces = [(i, i + 1) for i in range(n)]
        at = offset if offset < n else n  # the end offset holds no character
    else:
        pieces = [(0, n)]
        at = 0
    index = {"Before": at - 1, "At": at, "After": at + 1}[where]
    if 0 <= index < len(pieces):
        start, end = pieces[index]
        return (text[start:end], start, end)
    edge = 0 if index < 0 else n
    return ("", edge, edge)


class Bus:
    def __init__(self, connection):
        self.connection = connection

    def call(self, name, path, interface, method, args, reply_type, what):
        parameters = GLib.Variant(args[0], tuple(args[1:])) if args else None
        try:
            return self.connection.call_sync(name, path, interface, method, parameters,
                                             GLib.VariantType(reply_type), Gio.DBusCallFlags.NONE,
                                             REPLY_MS, None).unpack()
        except GLib.Error as error:
            if "NoReply" not in error.message and "Timeout" not in error.message and "timed out" not in error.message:
                raise
        # No answer in time: ask again and wait longer, so that only a program that never
        # answers fails (a busy machine may be slow, a hung program stays silent).
        try:
            reply = self.connection.call_sync(name, path, interface, method, parameters,
                                              GLib.VariantType(reply_type), Gio.DBusCallFlags.NONE,
                                              CONFIRM_MS, None).unpack()
        except GLib.Error:
            fail("%s: no answer (the program hangs)" % what)
        print("slow answer (over %d ms) to %s" % (REPLY_MS, what), file=sys.stderr)
        return reply

    def prop(self, name, path, interface, prop):
        return self.call(name, path, "org.freedesktop.DBus.Properties", "Get", ["(ss)", interface, prop], "(v)",
                         "%s %s" % (path, prop))[0]


def main():
    xvfb, display = start_xvfb()
    session = app = None
    try:
        session, address = start_session(display)
        base = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env = dict(base, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        session_bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        a11y_address = session_bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                             GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 20000, None).unpack()[0]
        bus = Bus(Gio.DBusConnection.new_for_address_sync(
            a11y_address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None))
        app = subprocess.Popen([program], env=env)

        def running():
            if app.poll() is not None:
                fail("the program ended with status %d before it could be asked" % app.returncode)

        # The program's accessible application among the registry's children.
        def application():
            running()
            children = bus.call("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", ACCESSIBLE,
                                "GetChildren", [], "(a(so))", "registry children")[0]
            for name, path in children:
                if bus.prop(name, path, ACCESSIBLE, "Name") == os.path.basename(program):
                    return (name, path)
            return None

        try:
            root = wait_until(application, "the program on the accessibility bus", timeout=20)
        except TimeoutError:
            fail("the program never appeared on the accessibility bus")

        # Every object below it that has a text interface and one of the edits' names.
        def all_edits():
            running()
            found = {}
            pending = [root[1]]
            while pending:
                path = pending.pop()
                for _, child in bus.call(root[0], path, ACCESSIBLE, "GetChildren", [], "(a(so))", path)[0]:
                    pending.append(child)
                    name = bus.prop(root[0], child, ACCESSIBLE, "Name")
                    interfaces = bus.call(root[0], child, ACCESSIBLE, "GetInterfaces", [], "(as)", child)[0]
                    if name in EDITS and TEXT in interfaces:
                        found[name] = child
            return found if len(found) == len(EDITS) else None

        try:
            edits = wait_until(all_edits, "the edits on the accessibility bus", timeout=10)
        except TimeoutError:
            fail("not every edit appeared on the accessibility bus")

        asked = 0
        for name, text in EDITS.items():
            path = edits[name]

            def ask(method, args, reply_type):
                return bus.call(root[0], path, TEXT, method, args, reply_type,
                                "%s %s%s" % (name, method, tuple(args[1:])))

            whole = ask("GetText", ["(ii)", 0, -1], "(s)")[0]
            if whole != text:
                fail("%s holds %r, expected %r" % (name, whole, text))
            for offset in range(len(text) + 1):
                for boundary_index, boundary in enumerate(BOUNDARIES):
                    for where in ("Before", "At", "After"):
                        got = ask("GetText%sOffset" % where, ["(iu)", offset, boundary_index], "(sii)")
                        want = expected(text, boundary, where, offset)
                        if tuple(got) != want:
                            fail("%s: GetText%sOffset(%d, %s) gave %r, expected %r" % (name, where, offset, boundary,
                                                                                    got, want))
                        asked += 1
                attributes, start, end = ask("GetAttributeRun", ["(ib)", offset, False], "(a{ss}ii)")
                if (start, end) != (0, len(text)):
                    fail("%s: GetAttributeRun(%d) gave [%d, %d), expected [0, %d)" % (name, offset, start, end,
                                                                                     len(text)))
                asked += 1

            # A selection made over AT-SPI is the edit's selection, and the text stays whole.
            ask("SetSelection", ["(iii)", 0, 1, len(text)], "(b)")
            if ask("GetNSelections", [], "(i)")[0] != 1 or tuple(ask("GetSelection", ["(i)", 0], "(ii)")) != (1, len(text)):
                fail("%s: the selection [1, %d) did not stick" % (name, len(text)))
            run = ask("GetAttributeRun", ["(ib)", 1, False], "(a{ss}ii)")
            if tuple(run[1:]) != (0, len(text)):
                fail("%s: with a selection, GetAttributeRun(1) gave %r" % (name, run))
            ask("RemoveSelection", ["(i)", 0], "(b)")
        print("%d text requests on %d edits answered correctly" % (asked, len(edits)))
    finally:
        if app is not None and app.poll() is None:
            app.kill()
            app.wait()
        if session is not None:
            session.terminate()
            session.wait()
        xvfb.terminate()
        xvfb.wait()


main()
