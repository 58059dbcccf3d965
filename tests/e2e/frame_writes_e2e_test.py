"""What the tutor writes to a terminal, read off a pty with its write(2) calls
counted (libvxwritelog.so preloaded): one write per frame, each cell sent
once on a repaint, and the bytes of the common actions within their budget."""

import fcntl
import os
import pty
import re
import select
import shutil
import struct
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import BUILD, FIXTURE_COURSE, VXTUTOR  # noqa: E402

WRITE_LOG = os.path.abspath(os.path.join(BUILD, "tests", "libvxwritelog.so"))

DOWN, ENTER, ESC, PGDN = b"\x1bOB", b"\r", b"\x1b", b"\x1b[6~"


class Tutor:
    """The tutor on a pty of its own, its writes to the terminal logged."""

    def __init__(self, folder, rows=25, columns=80, extra_env=None):
        self.log = os.path.join(folder, "writes")
        env = {k: v for k, v in os.environ.items() if k not in ("COLORTERM", "NO_COLOR", "VXTUTOR_PALETTE")}
        env.update(extra_env or {})
        env.update(TERM="xterm-256color", LC_ALL="C.UTF-8", PATH="/nonexistent", LD_PRELOAD=WRITE_LOG,
                   VX_WRITE_LOG=self.log,
                   ASAN_OPTIONS=env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0")
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
                os.chdir(folder)
                os.execve(VXTUTOR, [VXTUTOR], env)
            finally:
                os._exit(127)
        self.writes_seen = 0

    def resize(self, rows, columns):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def action(self, keys=b"", quiet=0.4):
        """Sends keys; returns (bytes written, write calls) until it is quiet."""
        if keys:
            os.write(self.fd, keys)
        data = b""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], quiet)
            if not ready:
                break
            data += os.read(self.fd, 65536)
        with open(self.log) as f:
            sizes = [int(line) for line in f.read().split()]
        writes = sizes[self.writes_seen:]
        self.writes_seen = len(sizes)
        self.assert_all_read(data, writes)
        return data, len(writes)

    @staticmethod
    def assert_all_read(data, writes):
        assert len(data) == sum(writes), (len(data), writes)

    def close(self):
        try:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.fd)


class FrameWrites(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vx-frames-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        for name in ("VXTUTOR.TXT", "VXTUTOR.NDX"):
            shutil.copy(os.path.join(FIXTURE_COURSE, name), self.folder)

    def start(self, **env):
        self.tutor = Tutor(self.folder, extra_env=env)
        self.addCleanup(self.tutor.close)

    def assert_one_write(self, name, keys):
        data, writes = self.tutor.action(keys)
        self.assertEqual(writes, 1, "%s: %d writes" % (name, writes))
        return data

    def assert_each_row_sent_once(self, data):
        # No blank pass: every row of the grid is addressed once.
        for row in range(1, 26):
            self.assertLessEqual(data.count(b"\x1b[%d;1H" % row), 1, "row %d sent twice" % row)

    def test_every_action_is_one_write_within_its_budget(self):
        # The byte budgets of a bar move and a typed character are those of
        # 16 colours (the terminal's own palette); with the 256-colour palette
        # each colour change costs 11 to 19 bytes instead of 5 to 8 (see
        # bench/ for both), and the frame encoder's test holds those to the
        # least a terminal needs.
        self.start(VXTUTOR_PALETTE="terminal")
        self.walk(budgets=True)

    def test_one_write_per_frame_with_the_pc_palette_too(self):
        self.start()
        self.walk(budgets=False)

    def walk(self, budgets):
        first, writes = self.tutor.action()
        # The terminal set-up (alternate screen, keypad keys) and the first frame.
        self.assertEqual(writes, 2)
        self.assertIn(b"FIXTURE COURSE: OPENING SCREEN 1", first)
        self.assert_each_row_sent_once(first)
        self.assertFalse(first.endswith(b"\x1b(B\x1b[m"), "no attribute reset at the end of the frame")

        self.assert_one_write("to the menu", ESC)
        bar = self.assert_one_write("bar move", DOWN)
        if budgets:
            self.assertLessEqual(len(bar), 100, bar)
        self.assertNotIn(b"\x1b[m", bar)
        # To the DIR question of the fixture course.
        for keys in (ENTER, DOWN * 3 + ENTER, DOWN * 2 + ENTER, DOWN * 2 + ENTER):
            self.tutor.action(keys)
        page = self.assert_one_write("page flip", PGDN)
        self.assertIn(b"Which command lists the files", page)
        typed = self.assert_one_write("typed answer character", b"d")
        if budgets:
            self.assertLessEqual(len(typed), 20, typed)
        self.assertIn(b"d", typed)

        self.tutor.resize(25, 81)
        repaint = self.assert_one_write("repaint after a resize", b"")
        self.assert_each_row_sent_once(repaint)
        self.assertEqual(len(re.findall(rb"\x1b\[H\x1b\[2J", repaint)), 1, "one clear")


if __name__ == "__main__":
    unittest.main()
