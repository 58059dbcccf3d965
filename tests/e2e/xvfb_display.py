"""A virtual X display of a test's own, for the tests that run a real xterm."""
import os
import subprocess
import time


def start_xvfb(test, numbers):
    """Starts Xvfb on the first free display number in `numbers` (a range
    that no other test file uses, so that files run side by side never pick
    the same one), stops it when `test` ends, and returns the display name."""
    display = next(":%d" % n for n in numbers
                   if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n))
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "640x480x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    test.addCleanup(lambda: (xvfb.terminate(), xvfb.wait()))
    socket = "/tmp/.X11-unix/X" + display[1:]
    deadline = time.monotonic() + 20
    while not os.path.exists(socket):
        test.assertLess(time.monotonic(), deadline, "Xvfb did not start")
        test.assertIsNone(xvfb.poll(), "Xvfb ended at once")
        time.sleep(0.05)
    return display
