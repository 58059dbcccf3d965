"""What the terminal backend writes and how much it works, read off a pty of
our own: only changed cells are sent, and an idle program uses no CPU; an
output terminal that goes away while the keyboard stays is a hang-up too."""

import fcntl
import os
import pty
import select
import shutil
import struct
import tempfile
import sys
import termios
import time
import tty
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import pages_shown  # noqa: E402

BUILD = os.environ.get("VX_BINARY_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
VXKEYS = os.path.abspath(os.path.join(BUILD, "tests", "vxkeys"))
VXTUTOR = os.path.abspath(os.path.join(BUILD, "vxtutor"))
COURSE = os.path.abspath(os.path.join(BUILD, "course"))


class OnAPty:
    def __init__(self, argv, rows=25, columns=80):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
            env.pop("NO_COLOR", None)
            try:
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def read_until_quiet(self, quiet=0.3, limit=5.0):
        """Everything written until nothing came for `quiet` seconds."""
        data = b""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], quiet)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            data += chunk
        return data

    def cpu_ticks(self):
        with open("/proc/%d/stat" % self.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime

    def close(self):
        try:
            os.kill(self.pid, 15)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.fd)


class Output(unittest.TestCase):
    def setUp(self):
        self.log = "/tmp/vx-output-%d.log" % os.getpid()
        self.p = OnAPty([VXKEYS, self.log])
        self.addCleanup(self.p.close)
        self.addCleanup(lambda: os.path.exists(self.log) and os.remove(self.log))
        first = self.p.read_until_quiet()
        self.assertIn("vxkeys: press keys".encode(), first)

    def test_a_frame_sends_only_the_cells_that_changed(self):
        os.write(self.p.fd, b"a")
        frame = self.p.read_until_quiet()
        self.assertIn(b"97", frame)
        # Row 2 changes from blank to "keys: 97 ": a few dozen bytes, not a screen.
        self.assertLess(len(frame), 200, frame)
        # The same picture again sends nothing but the row's new text.
        os.write(self.p.fd, b"b")
        frame = self.p.read_until_quiet()
        self.assertIn(b"98", frame)
        self.assertLess(len(frame), 120, frame)

    def test_an_idle_program_uses_no_cpu(self):
        before = self.p.cpu_ticks()
        time.sleep(1.5)
        self.assertLessEqual(self.p.cpu_ticks() - before, 1, "clock ticks of CPU while waiting for a key")
        self.assertEqual(self.p.read_until_quiet(quiet=0.2), b"", "nothing drawn while idle")



def drain(fd, seconds):
    """Reads what comes on fd for this long (or until it closes)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        if ready:
            try:
                if not os.read(fd, 65536):
                    return
            except OSError:
                return


@unittest.skipUnless(os.path.exists(os.path.join(COURSE, "VXTUTOR.TXT")), "the bundled course is not built")
class OutputGone(unittest.TestCase):
    def test_the_output_terminal_closing_keeps_the_place_and_ends_129(self):
        folder = tempfile.mkdtemp(prefix="vx-output-gone-")
        self.addCleanup(shutil.rmtree, folder, True)
        for name in ("VXTUTOR.TXT", "VXTUTOR.NDX"):
            shutil.copy(os.path.join(COURSE, name), folder)
        keys_master, keys_slave = pty.openpty()  # the keyboard: stays
        screen_master, screen_slave = pty.openpty()  # the screen: goes
        for fd in (keys_slave, screen_slave):
            fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        tty.setraw(keys_slave)  # the tutor sets the modes of its screen's terminal only
        env = {"TERM": "xterm-256color", "LC_ALL": "C.UTF-8", "PATH": "/nonexistent", "HOME": folder,
               "XDG_STATE_HOME": folder}
        pid = os.fork()
        if pid == 0:
            try:
                os.setsid()
                os.dup2(keys_slave, 0)
                os.dup2(screen_slave, 1)
                os.dup2(screen_slave, 2)
                os.chdir(folder)
                os.execve(VXTUTOR, [VXTUTOR], env)
            finally:
                os._exit(127)
        os.close(keys_slave)
        os.close(screen_slave)
        self.addCleanup(os.close, keys_master)
        record = os.path.join(folder, "VXTUTOR.REC")

        # Past the opening screen, Hardware, all its topics in sequence, PgDn.
        drain(screen_master, 0.5)
        for key in (b"\x1b", b"h", b"a", b"\x1b[6~"):
            os.write(keys_master, key)
            drain(screen_master, 0.4)
        self.assertEqual(pages_shown(record), 2, "page 2 shown")
        os.close(screen_master)
        deadline = time.monotonic() + 10
        while True:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                break
            if time.monotonic() > deadline:
                os.kill(pid, 9)
                os.waitpid(pid, 0)
                self.fail("the tutor did not notice its screen was gone")
            time.sleep(0.02)
        code = os.waitstatus_to_exitcode(status)
        self.assertEqual(128 - code if code < 0 else code, 129)
        with open(os.path.join(folder, "VXTUTOR.DEF")) as f:
            self.assertNotEqual(f.read().split()[-1:], ["0"], "a topic's place was saved")


if __name__ == "__main__":
    unittest.main(verbosity=2)
