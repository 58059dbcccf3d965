"""The terminal really closing: tmux kill-session with the tutor as the pane's
own program (the kernel's SIGHUP and the end of input race), and with the
tutor under a parent that ignores SIGHUP (only the end of input or an I/O
error reaches it); and an xterm under Xvfb closed. Every time the place is
kept as F10 keeps it, a hang-up ends with status 129, and VX TEST is never
left running. Each tmux case runs several times: it used to be a race."""

import ctypes
import ctypes.util
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import (BUILD, MENU_HELP, OPENING_HELP, VXTUTOR, open_hardware_page_two,  # noqa: E402
                            pages_shown)
from tmux_harness import TmuxSession  # noqa: E402
from vxtest_e2e_test import LearnerWithTestProgram  # noqa: E402
from xvfb_display import start_xvfb  # noqa: E402

COURSE = os.path.abspath(os.path.join(BUILD, "course"))
PARENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hup_ignoring_parent.py")
TRIALS = 10


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, ProcessLookupError):  # gone before or while it was read
        return False


def wait_gone(pid, timeout=10.0):
    deadline = time.monotonic() + timeout
    while alive(pid):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.02)
    return True


class PaneProgram(TmuxSession):
    """A tmux pane whose own program is `argv` (exec'ed, no shell left
    around it): closing the session hangs up that program's terminal."""

    def __init__(self, argv, cwd, env):
        global _sessions
        _sessions += 1
        self.socket = "vxhup-%d-%d" % (os.getpid(), _sessions)
        self.width, self.height = 80, 25
        self._dir = tempfile.mkdtemp(prefix="vxhup-")
        self._status_file = os.path.join(self._dir, "status")
        config = os.path.join(self._dir, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g status off\nset -sg escape-time 0\nset -g default-terminal tmux-256color\n")
        exports = " ".join("%s=%s" % (k, shlex.quote(v)) for k, v in env.items())
        command = "exec /usr/bin/env -i TERM=tmux-256color %s %s" % (exports, " ".join(shlex.quote(a) for a in argv))
        self._tmux(["-f", config, "new-session", "-d", "-x", "80", "-y", "25", "-s", "main", "-c", cwd, command])

    def kill_session(self):
        self._tmux(["kill-session", "-t", "main"], check=False)


_sessions = 0


class HangUp(LearnerWithTestProgram):
    def setUp(self):
        super().setUp()
        self.state = tempfile.mkdtemp(prefix="vx-state-")
        self.addCleanup(shutil.rmtree, self.state, True)
        self.env = {"PATH": self.bin + ":/usr/bin:/bin", "HOME": self.state, "XDG_STATE_HOME": self.state,
                    "LC_ALL": "C.UTF-8"}
        self.status = os.path.join(self.state, "status")

    def start(self, under_parent=False):
        for name in ("VXTUTOR.DEF", self.status):
            path = os.path.join(self.folder, name)
            if os.path.exists(path):
                os.remove(path)
        argv = [sys.executable, PARENT, self.status, VXTUTOR] if under_parent else [VXTUTOR]
        t = PaneProgram(argv, self.folder, self.env)
        self.addCleanup(t.close)
        t.wait_for_row(24, OPENING_HELP)
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        return t

    def saved_place(self):
        with open(os.path.join(self.folder, "VXTUTOR.DEF")) as f:
            return f.read()

    def last_record_line(self):
        with open(os.path.join(self.folder, "VXTUTOR.REC")) as f:
            return f.read().splitlines()[-1].split(" ", 1)[1]  # without its time

    def place_kept_by_f10(self):
        t = self.start()
        open_hardware_page_two(t)
        tutor = t.find_process("vxtutor")
        t.send_keys("F10")
        t.wait_for_text("Quit VX TUTOR? Yes  No")
        t.send_keys("y")
        self.assertTrue(wait_gone(tutor), "F10 and Yes did not end the tutor")
        t.close()
        return self.saved_place(), self.last_record_line()

    def close_in_a_topic(self, under_parent):
        wanted = self.place_kept_by_f10()
        for trial in range(TRIALS):
            with self.subTest(trial=trial):
                t = self.start(under_parent)
                open_hardware_page_two(t)
                tutor = t.find_process("vxtutor")
                self.assertIsNotNone(tutor)
                t.kill_session()
                self.assertTrue(wait_gone(tutor), "the tutor still runs")
                self.assertEqual((self.saved_place(), self.last_record_line()), wanted)
                if under_parent:
                    deadline = time.monotonic() + 10
                    while not os.path.exists(self.status) and time.monotonic() < deadline:
                        time.sleep(0.02)
                    with open(self.status) as f:
                        self.assertEqual(f.read().strip(), "129")
                t.close()

    def close_during_vx_test(self, under_parent):
        for trial in range(3):
            with self.subTest(trial=trial):
                t = self.start(under_parent)
                t.send_keys("Down", "Enter")
                t.wait_for_text("Tests (DOS)")
                t.send_keys(*(["Down"] * 6))
                t.send_keys("Enter")
                t.wait_for_text("Question 1 of 2")
                tutor, child = t.find_process("vxtutor"), t.find_process("VXTEST.EXE")
                self.assertIsNotNone(child)
                t.kill_session()
                self.assertTrue(wait_gone(child), "VX TEST left running")
                self.assertTrue(wait_gone(tutor), "the tutor still runs")
                t.close()

    def test_kill_session_in_a_topic_keeps_the_place(self):
        self.close_in_a_topic(under_parent=False)

    def test_kill_session_under_a_parent_ignoring_sighup_keeps_the_place_and_ends_129(self):
        self.close_in_a_topic(under_parent=True)

    def test_kill_session_during_vx_test_leaves_nothing_running(self):
        self.close_during_vx_test(under_parent=False)
        self.close_during_vx_test(under_parent=True)


class XTest:
    """Key presses into an X display through the XTEST extension (libXtst)."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise OSError("cannot open display " + display)

    def point_at(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)

    def press(self, keysym_name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(keysym_name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def have_xtest():
    return (shutil.which("xterm") and shutil.which("Xvfb") and ctypes.util.find_library("X11")
            and ctypes.util.find_library("Xtst"))


@unittest.skipUnless(have_xtest(), "xterm, Xvfb and libXtst are needed")
class ClosedXterm(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vx-xterm-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        for name in ("VXTUTOR.TXT", "VXTUTOR.NDX"):
            shutil.copy(os.path.join(COURSE, name), self.folder)
        self.display = start_xvfb(self, range(190, 290))

    def tutor_of(self, xterm):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            for pid in filter(str.isdigit, os.listdir("/proc")):
                try:
                    with open("/proc/%s/stat" % pid) as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                    with open("/proc/%s/comm" % pid) as f:
                        if f.read().strip() == "vxtutor" and int(fields[1]) == xterm.pid:
                            return int(pid)
                except (OSError, ValueError):
                    continue
            time.sleep(0.05)
        self.fail("the tutor did not start in xterm")

    def test_closing_the_window_in_a_topic_keeps_the_place(self):
        state = os.path.join(self.folder, "state")
        os.mkdir(state)
        env = {k: v for k, v in os.environ.items() if k not in ("COLORTERM", "NO_COLOR", "VXTUTOR_PALETTE")}
        env.update(DISPLAY=self.display, LC_ALL="C.UTF-8", PATH="/nonexistent:/usr/bin:/bin", HOME=state,
                   XDG_STATE_HOME=state)
        xterm = subprocess.Popen(["xterm", "-geometry", "80x25+0+0", "-fn", "6x13", "-tn", "xterm-256color",
                                  "-e", VXTUTOR], cwd=self.folder, env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (xterm.poll() is None and xterm.kill(), xterm.wait()))
        tutor = self.tutor_of(xterm)
        keys = XTest(self.display)
        self.addCleanup(keys.close)
        keys.point_at(100, 100)  # focus follows the pointer: no window manager
        record = os.path.join(self.folder, "VXTUTOR.REC")

        # The opening screens, the Main Menu, Hardware, its first topic, PgDn.
        time.sleep(0.5)
        for key in ("Escape", "h", "i"):
            keys.press(key)
            time.sleep(0.4)
        deadline = time.monotonic() + 10
        while pages_shown(record) < 1:
            self.assertLess(time.monotonic(), deadline, "the topic did not open")
            time.sleep(0.05)
        keys.press("Next")
        while pages_shown(record) < 2:
            self.assertLess(time.monotonic(), deadline, "PgDn did not show page 2")
            time.sleep(0.05)
        xterm.terminate()  # the window closes: xterm hangs up the tutor's terminal
        xterm.wait()
        self.assertTrue(wait_gone(tutor), "the tutor still runs")
        with open(os.path.join(self.folder, "VXTUTOR.DEF")) as f:
            saved = f.read()
        self.assertNotEqual(saved.split()[-1:], ["0"], "a topic's place was saved")


if __name__ == "__main__":
    unittest.main()
