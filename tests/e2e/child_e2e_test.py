"""Running a child program from the terminal: the child gets the terminal as
the user had it, its exit status comes back, a failed start is -1, and the
tutor's screen is drawn again afterwards."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession  # noqa: E402

BUILD = os.environ.get("VX_BINARY_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
VXKEYS = os.path.abspath(os.path.join(BUILD, "tests", "vxkeys"))


class Child(unittest.TestCase):
    def run_child(self, child_argv):
        t = TmuxSession([VXKEYS, "/dev/null", "--child"] + child_argv)
        self.addCleanup(t.close)
        t.wait_for_text("vxkeys: press keys")
        t.send_keys("C")
        lines = t.wait_for(lambda ls: ls[3].startswith("child: "), what="the child's result")
        return t, lines

    def test_results(self):
        cases = [
            (["/bin/sh", "-c", "exit 7"], "7"),
            (["/bin/sh", "-c", "exit 127"], "127"),  # the child's own 127 is not a failed start
            (["/nonexistent/program"], "-1"),
            (["/bin/sh", "-c", "kill -9 $$"], "-1"),
            # The child sees a terminal in its normal modes.
            (["/bin/sh", "-c", "stty -a | grep -q ' icanon' && stty -a | grep -q ' echo ' && exit 5; exit 6"], "5"),
            # Arguments reach it as given, blanks and quotes included, with no shell between.
            (["/bin/sh", "-c", 'test "$1" = "two words \'q\'" && exit 9; exit 1', "sh", "two words 'q'"], "9"),
        ]
        for argv, result in cases:
            with self.subTest(argv=argv):
                t, lines = self.run_child(argv)
                self.assertEqual(lines[3].rstrip(), "child: " + result)
                t.close()

    def test_the_child_has_the_users_screen_and_cursor(self):
        t = TmuxSession([VXKEYS, "/dev/null", "--child", "/bin/sh", "-c", "echo CHILD-RUNNING; read x; exit 4"])
        self.addCleanup(t.close)
        t.wait_for_text("vxkeys: press keys")
        t.send_keys("C")
        t.wait_for_text("CHILD-RUNNING")
        self.assertEqual(t.pane("#{alternate_on}"), "0")
        self.assertEqual(t.pane("#{cursor_flag}"), "1")
        t.send_text("typed\n")  # the child reads a line in the normal modes
        lines = t.wait_for(lambda ls: ls[3].startswith("child: "), what="the child's result")
        self.assertEqual(lines[3].rstrip(), "child: 4")

    def test_the_screen_comes_back_after_the_child_drew_over_it(self):
        t, lines = self.run_child(["/bin/sh", "-c", "clear; echo CHILD-DREW-HERE; exit 0"])
        self.assertEqual(lines[3].rstrip(), "child: 0")
        self.assertEqual(lines[0].rstrip(), "vxkeys: press keys, Q ends")
        self.assertNotIn("CHILD-DREW-HERE", t.screen())
        self.assertEqual(t.pane("#{alternate_on}"), "1")
        self.assertEqual(t.pane("#{cursor_flag}"), "0", "the cursor hidden again")
        t.send_keys("F1")
        t.wait_for_text("keys: 67 187")
        t.send_keys("Q")
        self.assertEqual(t.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
