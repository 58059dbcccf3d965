"""The learner's record in a real run (tmux): the tutor and the VX TEST it
starts write to VXTUTOR.REC in the learner's folder, `vxtutor --progress`
reads it back, and a record that cannot be written is told after the end."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession  # noqa: E402
import vxtest_e2e_test  # noqa: E402
from vxtest_e2e_test import BUILD, MENU_HELP, VXTUTOR  # noqa: E402

TIME = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ ")


def hermetic_home(test):
    """HOME and XDG_STATE_HOME of a test's runs: fresh folders, never the real ones."""
    home = tempfile.mkdtemp(prefix="vx-home-")
    test.addCleanup(shutil.rmtree, home, True)
    os.mkdir(os.path.join(home, "home"))
    return {"HOME": os.path.join(home, "home"), "XDG_STATE_HOME": os.path.join(home, "state")}


def peak_memory_kb(args, cwd, env):
    """Runs args to their end; returns (status, stdout, peak resident memory in KB)."""
    with tempfile.TemporaryFile() as out:
        child = subprocess.Popen(args, cwd=cwd, env=env, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        return child.returncode, out.read().decode(), usage.ru_maxrss


def sanitized_build():
    """AddressSanitizer keeps memory of its own: the bounds are wider there."""
    linked = subprocess.run(["ldd", VXTUTOR], capture_output=True, text=True).stdout
    return "libasan" in linked


class RecordOfARun(vxtest_e2e_test.LearnerWithTestProgram):
    """The learner's folder, and VX TEST along PATH with the banks of the VX TEST tests."""

    start_tutor = vxtest_e2e_test.VxTestFromTheTutor.start_tutor
    read_hardware_sequence = vxtest_e2e_test.VxTestFromTheTutor.read_hardware_sequence

    def setUp(self):
        super().setUp()
        self.home = hermetic_home(self)

    def record_lines(self, folder=None):
        with open(os.path.join(folder or self.folder, "VXTUTOR.REC")) as f:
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
                                timeout=30, env=dict(self.home, PATH="/nonexistent"))
        self.assertEqual(report.returncode, 0, report.stderr)
        hardware = next(line for line in report.stdout.splitlines() if line.startswith("Hardware "))
        self.assertIn(" %d/%d " % (pages, pages), hardware)
        self.assertRegex(report.stdout, r"\nHardware +1/1 100%  \d{4}-\d\d-\d\d +1/1 100%")

    def start_in_first_hardware_topic(self):
        """The tutor in the learner folder, walked to Hardware's first topic
        (the first record line goes out there)."""
        t = TmuxSession(VXTUTOR, cwd=self.folder, env=dict(self.home, PATH=self.bin + ":/usr/bin:/bin"))
        self.addCleanup(t.close)
        t.wait_for_text("Continue")
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        t.send_keys("Enter")
        t.wait_for_text("All topics in sequence")
        t.send_keys("Down", "Enter")
        return t

    def test_a_record_that_cannot_be_written_is_told_once_after_the_end(self):
        os.mkdir(os.path.join(self.folder, "VXTUTOR.REC"))  # no file can be opened there
        t = self.start_in_first_hardware_topic()
        t.wait_for_text("Page 1 of ")  # the screen as ever
        t.send_keys("NPage", "F10")
        t.wait_for_text("Yes")
        t.send_keys("y")
        self.assertEqual(t.wait_exit(), 0)
        shown = t.capture()
        told = [line for line in shown if "VXTUTOR.REC is a directory, not a record" in line]
        self.assertEqual(len(told), 1, "\n".join(shown))

    def test_a_fifo_as_the_record_is_neither_written_nor_waited_on(self):
        os.mkfifo(os.path.join(self.folder, "VXTUTOR.REC"))
        t = self.start_in_first_hardware_topic()
        t.wait_for_text("Page 1 of ")  # not frozen at the first topic
        t.send_keys("F10")
        t.wait_for_text("Yes")
        t.send_keys("y")
        self.assertEqual(t.wait_exit(), 0)
        shown = t.capture()
        told = [line for line in shown if "VXTUTOR.REC is a FIFO, not a record" in line]
        self.assertEqual(len(told), 1, "\n".join(shown))
        # The reports do not wait on it either.
        env = dict(self.home, PATH="/nonexistent")
        own = subprocess.run([VXTUTOR, "--progress"], cwd=self.folder, capture_output=True, text=True,
                             timeout=10, env=env)
        self.assertEqual(own.returncode, 1)
        self.assertIn("VXTUTOR.REC is a FIFO, not a record.", own.stderr)
        report = subprocess.run([VXTUTOR, "--report", self.folder], capture_output=True, text=True,
                                timeout=10, env=env)
        self.assertEqual(report.returncode, 1)
        self.assertIn(" VXTUTOR.REC is a FIFO, not a record\n", report.stdout)

    def test_the_record_lies_beside_the_session_file_found_along_path(self):
        """A course folder on PATH holds the session file; the tutor started
        elsewhere records beside it, VX TEST too, and --progress reads it."""
        for name in ("VXTUTOR.TXT", "VXTUTOR.NDX"):
            shutil.move(os.path.join(self.folder, name), self.bin)
        with open(os.path.join(self.bin, "VXTUTOR.DEF"), "w") as f:
            f.write("1 " * 18 + "0 ")
        path = self.bin + ":/usr/bin:/bin"
        t = TmuxSession([VXTUTOR], cwd=self.folder, env=dict(self.home, PATH=path))
        self.addCleanup(t.close)
        t.wait_for_text("Continue")
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        self.read_hardware_sequence(t, leave_early=False)
        t.wait_for_text("HARDWARE TEST")
        t.send_keys("a")
        t.wait_for_text("HARDWARE TEST: RESULT")
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        self.assertEqual(t.quit_with_f10(), 0)

        self.assertNotIn("VXTUTOR.REC", os.listdir(self.folder), "no record where it was started")
        lines = self.record_lines(self.bin)
        self.assertEqual(lines[0], "topic-opened menu=1 item=1 page=1;")
        self.assertEqual(lines[-1], "test name=HARDWARE right=1 total=1 missed=-;")
        report = subprocess.run([VXTUTOR, "--progress"], cwd=self.folder, capture_output=True, text=True,
                                timeout=30, env=dict(self.home, PATH=path))
        self.assertEqual(report.returncode, 0, report.stderr)
        self.assertIn("Recorded: %d events." % len(lines), report.stdout)


class LargeRecords(unittest.TestCase):
    """Records far larger than any learner writes are read in bounded memory:
    a gigabyte of a sparse file and 200,000 distinct test names."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vx-large-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        compiled = os.path.join(BUILD, "fixtures", "course")
        for name in ("VXTUTOR.TXT", "VXTUTOR.NDX"):
            shutil.copy(os.path.join(compiled, name), self.folder)
        self.env = dict(hermetic_home(self), PATH="/nonexistent", LANG="C")
        self.bound_kb = (400 if sanitized_build() else 48) * 1024

    def progress(self):
        status, out, peak = peak_memory_kb([VXTUTOR, "--progress"], self.folder, self.env)
        self.assertEqual(status, 0)
        self.assertLess(peak, self.bound_kb, "peak memory %d KB" % peak)
        return out

    def test_a_sparse_gigabyte_is_one_damaged_line(self):
        with open(os.path.join(self.folder, "VXTUTOR.REC"), "wb") as f:
            f.write(b"2026-12-01T09:00:00Z page-shown menu=1 item=2 page=1;\n")
            f.truncate(1 << 30)
        self.assertIn("Recorded: 1 event, 1 damaged line skipped.", self.progress())

    def test_two_hundred_thousand_test_names(self):
        with open(os.path.join(self.folder, "VXTUTOR.REC"), "w") as f:
            for n in range(200000):
                f.write("2026-12-01T09:00:00Z test name=T%06d right=1 total=2 missed=2;\n" % n)
        out = self.progress()
        self.assertIn("Recorded: 200000 events.", out)
        self.assertIn("results of further tests not listed.", out)
        hardware = next(line for line in out.splitlines() if line.startswith("Hardware "))
        self.assertIn(" ................ ", hardware, "ASCII bars in the C locale")


if __name__ == "__main__":
    unittest.main()
