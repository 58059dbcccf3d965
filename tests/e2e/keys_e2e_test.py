"""Keys reach the program as their KeyCodes under each TERM, end to end.

tests/vxkeys records every KeyCode it reads; each case sends one key, either as
tmux sends it for a key name or as the raw bytes a terminal of that type sends.
"""

import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession  # noqa: E402

BUILD = os.environ.get("VX_BINARY_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
VXKEYS = os.path.abspath(os.path.join(BUILD, "tests", "vxkeys"))

# (how to send, what, KeyCode). "key": a tmux key name; "bytes": raw input.
COMMON = [
    ("key", "F1", 187), ("key", "F2", 188), ("key", "F5", 191), ("key", "F9", 195), ("key", "F10", 196),
    ("key", "Up", 200), ("key", "Down", 208), ("key", "Left", 203), ("key", "Right", 205),
    ("key", "PPage", 201), ("key", "NPage", 209), ("key", "IC", 210), ("key", "DC", 211),
    ("key", "Home", 199), ("key", "End", 207),
    ("key", "BSpace", 8), ("bytes", b"\x7f", 8), ("bytes", b"\x08", 8),
    ("key", "Enter", 13), ("key", "C-j", 10), ("key", "Tab", 9),
    ("key", "C-c", 3), ("key", "C-z", 26),
    ("key", "M-h", 163), ("key", "M-x", 173), ("key", "M-1", 130),
    ("bytes", "é".encode(), 130), ("bytes", "░".encode(), 176), ("bytes", "ñ".encode(), 164),
    ("key", "a", ord("a")), ("key", "Y", ord("Y")),
]
# What terminals of each type send themselves (their terminfo and common variants).
NATIVE = {
    "xterm-256color": [
        (b"\x1bOP", 187), (b"\x1b[21~", 196), (b"\x1bOA", 200), (b"\x1b[A", 200), (b"\x1bOH", 199),
        (b"\x1bOF", 207), (b"\x1b[H", 199), (b"\x1b[F", 207), (b"\x1b[5~", 201), (b"\x1b[6~", 209),
        (b"\x1b[2~", 210), (b"\x1b[3~", 211), (b"\x1b[15~", 191),
    ],
    "tmux-256color": [
        (b"\x1bOP", 187), (b"\x1b[21~", 196), (b"\x1b[1~", 199), (b"\x1b[4~", 207), (b"\x1bOB", 208),
        (b"\x1b[5~", 201), (b"\x1b[6~", 209),
    ],
    "screen": [(b"\x1bOP", 187), (b"\x1b[1~", 199), (b"\x1b[4~", 207), (b"\x1bOD", 203)],
    "linux": [
        (b"\x1b[[A", 187), (b"\x1b[[B", 188), (b"\x1b[[E", 191), (b"\x1b[21~", 196), (b"\x1b[A", 200),
        (b"\x1b[D", 203), (b"\x1b[1~", 199), (b"\x1b[4~", 207), (b"\x1b[2~", 210), (b"\x1b[3~", 211),
        (b"\x1b[5~", 201), (b"\x1b[6~", 209),
    ],
}


class Keys(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vx-keys-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.log = os.path.join(self.folder, "keys.log")

    def codes(self):
        try:
            with open(self.log) as f:
                return [int(x) for x in f.read().split()]
        except FileNotFoundError:
            return []

    def wait_codes(self, n, t, timeout=5.0):
        deadline = time.monotonic() + timeout
        while len(self.codes()) < n:
            if time.monotonic() > deadline:
                self.fail("%d KeyCodes expected, got %s; pane:\n%s" % (n, self.codes(), t.screen()))
            time.sleep(0.01)
        return self.codes()

    def run_keys(self, term, cases):
        t = TmuxSession([VXKEYS, self.log], term=term)
        self.addCleanup(t.close)
        t.wait_for_text("vxkeys: press keys")
        for how, what, expected in cases:
            before = len(self.codes())
            if how == "key":
                t.send_keys(what)
            else:
                t.send_bytes(what)
            got = self.wait_codes(before + 1, t)
            # Settle: a key must give exactly one code.
            time.sleep(0.05)
            got = self.codes()
            self.assertEqual(got[before:], [expected], "%s %r under TERM=%s" % (how, what, term))
        t.send_keys("Q")
        self.assertEqual(t.wait_exit(), 0)

    def test_keys_under_each_term(self):
        for term in ("xterm-256color", "tmux-256color", "screen", "linux"):
            with self.subTest(term=term):
                self.setUp()
                self.run_keys(term, COMMON + [("bytes", seq, code) for seq, code in NATIVE[term]])

    def test_esc_alone_arrives_at_once(self):
        t = TmuxSession([VXKEYS, self.log], term="xterm-256color")
        self.addCleanup(t.close)
        t.wait_for_text("vxkeys: press keys")
        start = time.monotonic()
        t.send_keys("Escape")
        self.assertEqual(self.wait_codes(1, t), [27])
        self.assertLess(time.monotonic() - start, 0.4, "Esc must not wait for a following key")
        # Characters without a code page 437 byte give nothing; the next key still comes.
        t.send_bytes("€".encode())
        t.send_keys("z")
        self.assertEqual(self.wait_codes(2, t), [27, ord("z")])

    def test_escdelay_sets_how_long_an_esc_waits_for_what_follows(self):
        # A long delay: Esc and a letter 0.2 s apart are Alt with it, and a
        # sequence cut in two still is its key. The default 25 ms: Esc, then the letter.
        for delay, codes in (("600", [163, 200]), (None, [27, ord("h"), 27, ord("["), ord("A")])):
            with self.subTest(ESCDELAY=delay):
                self.setUp()
                t = TmuxSession([VXKEYS, self.log], term="xterm-256color",
                                env={"ESCDELAY": delay} if delay else None)
                self.addCleanup(t.close)
                t.wait_for_text("vxkeys: press keys")
                for first, rest in ((b"\x1b", b"h"), (b"\x1b", b"[A")):
                    t.send_bytes(first)
                    time.sleep(0.2)
                    t.send_bytes(rest)
                self.assertEqual(self.wait_codes(len(codes), t), codes)
                time.sleep(0.7)
                self.assertEqual(self.codes(), codes)

    def test_waits_on_the_real_clock(self):
        t = TmuxSession([VXKEYS, self.log])
        self.addCleanup(t.close)
        t.wait_for_text("vxkeys: press keys")
        # A key typed during the 25-tick pause stays for the next read.
        t.send_keys("P", "x")
        lines = t.wait_for(lambda ls: ls[4].startswith("waited "), what="the pause to end")
        self.assertTrue(1300 <= int(lines[4].split()[1]) <= 1700, lines[4])
        self.assertEqual(self.wait_codes(2, t), [ord("P"), ord("x")])
        # A key typed during the seconds wait ends it and is gone.
        t.send_keys("W")
        self.wait_codes(3, t)
        t.send_keys("y")
        lines = t.wait_for(lambda ls: ls[4].startswith("waited ") and int(ls[4].split()[1]) < 1300,
                           what="the wait to end early")
        t.send_keys("z")
        self.assertEqual(self.wait_codes(4, t), [ord("P"), ord("x"), ord("W"), ord("z")])


if __name__ == "__main__":
    unittest.main(verbosity=2)
