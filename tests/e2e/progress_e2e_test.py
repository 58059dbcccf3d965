"""The learner's record in a real run (tmux): the tutor and the VX TEST it
starts write to VXTUTOR.REC in the learner's folder, `vxtutor --progress`
reads it back, and a record that cannot be written is told after the end."""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession  # noqa: E402
import vxtest_e2e_test  # noqa: E402
from vxtest_e2e_test import MENU_HELP, VXTUTOR  # noqa: E402

TIME = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ ")


class RecordOfARun(vxtest_e2e_test.LearnerWithTestProgram):
    """The learner's folder, and VX TEST along PATH with the banks of the VX TEST tests."""

    start_tutor = vxtest_e2e_test.VxTestFromTheTutor.start_tutor
    read_hardware_sequence = vxtest_e2e_test.VxTestFromTheTutor.read_hardware_sequence

    def record_lines(self):
        with open(os.path.join(self.folder, "VXTUTOR.REC")) as f:
            lines = f.read().splitlines()
        for line in lines:
            self.assertRegex(line, TIME)
        return [TIME.sub("", line) for line in lines]

    def test_the_sequence_and_the_test_it_starts_are_recorded_and_reported(self):
        t = self.start_tutor()
        self.read_hardware_sequence(t, leave_early=False)
        t.wait_for_text("HARDWARE TEST")
        t.send_keys("a")  # input: right
        t.wait_for_text("HARDWARE TEST: RESULT")
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        self.assertEqual(t.quit_with_f10(), 0)

        lines = self.record_lines()
        pages = len(lines) - 3
        self.assertGreater(pages, 1)
        self.assertEqual(lines, ["topic-opened menu=1 item=1 page=1;"]
                         + ["page-shown menu=1 item=1 page=%d;" % p for p in range(1, pages + 1)]
                         + ["topic-finished menu=1 item=1 page=%d;" % pages,
                            "test name=HARDWARE right=1 total=1 missed=-;"])

        report = subprocess.run([VXTUTOR, "--progress"], cwd=self.folder, capture_output=True, text=True,
                                timeout=30, env={"PATH": "/nonexistent"})
        self.assertEqual(report.returncode, 0, report.stderr)
        hardware = next(line for line in report.stdout.splitlines() if line.startswith("Hardware "))
        self.assertIn(" %d/%d " % (pages, pages), hardware)
        self.assertRegex(report.stdout, r"\nHardware +1/1 100%  \d{4}-\d\d-\d\d +1/1 100%")

    def test_a_record_that_cannot_be_written_is_told_once_after_the_end(self):
        os.mkdir(os.path.join(self.folder, "VXTUTOR.REC"))  # no file can be opened there
        t = TmuxSession(VXTUTOR, cwd=self.folder, env={"PATH": self.bin + ":/usr/bin:/bin"})
        self.addCleanup(t.close)
        t.wait_for_text("Continue")
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        t.send_keys("Enter")
        t.wait_for_text("All topics in sequence")
        t.send_keys("Down", "Enter")
        t.wait_for_text("Page 1 of ")  # the screen as ever
        t.send_keys("NPage", "F10")
        t.wait_for_text("Yes")
        t.send_keys("y")
        self.assertEqual(t.wait_exit(), 0)
        shown = t.capture()
        told = [line for line in shown if "VXTUTOR.REC is a directory, not a record" in line]
        self.assertEqual(len(told), 1, "\n".join(shown))


if __name__ == "__main__":
    unittest.main()
