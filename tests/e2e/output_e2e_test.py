"""What the terminal backend writes and how much it works, read off a pty of
our own: only changed cells are sent, and an idle program uses no CPU."""

import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time
import unittest

BUILD = os.environ.get("VX_BINARY_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
VXKEYS = os.path.abspath(os.path.join(BUILD, "tests", "vxkeys"))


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


if __name__ == "__main__":
    unittest.main(verbosity=2)
