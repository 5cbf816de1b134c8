"""Xvfb for the tests that run the real program in a real X window."""
import os
import subprocess


def start_xvfb():
    """Starts Xvfb on a display number it picks itself (-displayfd), so that parallel runs never
    meet; returns the server's process, to terminate, and the display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten",
                               "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    display = ":" + os.read(read_end, 64).decode().strip()
    # read_end stays open: the server may write its number there again, and a write to a closed
    # pipe ends it.
    return server, display
