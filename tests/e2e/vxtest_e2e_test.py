"""VX TEST started from the tutor in a real terminal (tmux): the test taken,
and each way back."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.abspath(os.path.join(HERE, "..", ".."))
BUILD = os.path.abspath(os.environ.get("VX_BINARY_DIR", os.path.join(SOURCE, "build")))
VXTUTOR = os.path.join(BUILD, "vxtutor")
VXLESSON = os.path.join(BUILD, "vxlesson")

MENU_HELP = " ◄─┘ - Select  Esc - Prior Menu  ↑↓ - Move Selection  F1 - Glossary  F10 - Quit"
TUTOR_TITLE = "           VX TUTOR  Version"
CURSOR_COLOUR = (8, 7)  # 120: dark grey on light grey


def build_course(out):
    """The fixture course with the small test banks, compiled into out."""
    course = os.path.join(out, "course")
    shutil.copytree(os.path.join(SOURCE, "tests", "fixtures", "course"), course)
    # The fixture course's own small banks give way to the ones these tests take.
    shutil.rmtree(os.path.join(course, "tests"), ignore_errors=True)
    shutil.copytree(os.path.join(SOURCE, "tests", "fixtures", "vxtest", "tests"), os.path.join(course, "tests"))
    subprocess.run([VXLESSON, "build", "--quiet", course, "-o", out], check=True, capture_output=True)


class LearnerWithTestProgram(unittest.TestCase):
    """The tutor's files in the learner's folder (self.folder); VX TEST and its
    files in self.bin, to go along PATH, as the tutor searches for them."""

    @classmethod
    def setUpClass(cls):
        cls.compiled = tempfile.mkdtemp(prefix="vx-banks-")
        build_course(cls.compiled)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.compiled, True)

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vx-learner-")
        self.bin = tempfile.mkdtemp(prefix="vx-bin-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.addCleanup(shutil.rmtree, self.bin, True)
        for name in ("VXTUTOR.TXT", "VXTUTOR.NDX"):
            shutil.copy(os.path.join(self.compiled, name), self.folder)
        for name in ("VXTEST.TXT", "VXTEST.NDX"):
            shutil.copy(os.path.join(self.compiled, name), self.bin)
        shutil.copy(os.path.join(BUILD, "VXTEST.EXE"), self.bin)


class VxTestFromTheTutor(LearnerWithTestProgram):
    def start_tutor(self):
        t = TmuxSession([VXTUTOR], cwd=self.folder, env={"PATH": self.bin + ":/usr/bin:/bin"})
        self.addCleanup(t.close)
        t.wait_for_text("Continue")
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        return t

    def open_dos_tests(self, t):
        t.send_keys("Down", "Enter")
        t.wait_for_text("Tests (DOS)")
        t.send_keys(*(["Down"] * 6))
        t.send_keys("Enter")
        t.wait_for_text("DOS TEST")

    def assert_menu_bar_on_tests_dos(self, t):
        lines = t.wait_for_row(24, MENU_HELP)
        self.assertTrue(lines[0].startswith(TUTOR_TITLE), lines[0])
        self.assertEqual(lines[1], "─" * 80)
        self.assertIn("Disk Operating System", lines[3])
        row = next(i for i, line in enumerate(lines) if "Tests (DOS)" in line)
        column = lines[row].index("Tests (DOS)")
        styles = t.capture_styles()
        bar = styles[row][column:column + len("Tests (DOS)")]
        self.assertEqual({(c.fg, c.bg) for c in bar}, {CURSOR_COLOUR}, "bar on Tests (DOS)")
        main = next(i for i, line in enumerate(lines) if "Main Menu" in line and i > 3)
        self.assertNotIn(CURSOR_COLOUR, {(c.fg, c.bg) for c in styles[main][column:column + 9]})

    def test_take_the_dos_test_and_return_to_the_tutor(self):
        t = self.start_tutor()
        self.open_dos_tests(t)
        lines = t.wait_for_text("Question 1 of 2")
        self.assertEqual(lines[0].rstrip(), "           VX TEST" + " " * 35 + "Question 1 of 2   Right 0")
        self.assertEqual(lines[5].rstrip(), "  Which command lists the files of a directory?")
        self.assertEqual(lines[24].rstrip(), " A-C or ↑↓ ◄─┘ - Answer  Esc - Leave the test")
        t.send_keys("b")
        t.wait_for_text("Question 2 of 2   Right 1")
        t.send_text("cls")
        t.wait_for_text("cls")
        t.send_keys("Enter")
        lines = t.wait_for_text("DOS TEST: RESULT")
        self.assertEqual(lines[5].rstrip(), "  You answered 2 of 2 questions right (100%).")
        self.assertEqual(lines[6].rstrip(), "  No question was missed.")
        t.send_keys("Enter")
        lines = t.wait_for_text("Choose a test:")
        self.assertEqual(lines[15].strip(), "Return to VX TUTOR")
        t.send_keys("Down", "Down", "Down", "Enter")
        self.assert_menu_bar_on_tests_dos(t)
        self.assertFalse(t.exited())

    def test_missed_questions_are_reviewed_with_their_right_answers(self):
        t = self.start_tutor()
        self.open_dos_tests(t)
        t.send_keys("a")
        t.wait_for_text("Question 2 of 2   Right 0")
        t.send_text("dir")
        t.send_keys("Enter")
        lines = t.wait_for_text("DOS TEST: RESULT")
        self.assertEqual(lines[5].rstrip(), "  You answered 0 of 2 questions right (0%).")
        self.assertEqual([line.rstrip() for line in lines[8:12]], [
            "  1. Which command lists the files of a directory?",
            "      Right answer: B. DIR",
            "",
            "  2. Type the command that clears the screen.",
        ])
        self.assertEqual(lines[12].rstrip(), "      Right answer: CLS")
        t.send_keys("Escape")
        self.assert_menu_bar_on_tests_dos(t)

    def test_escape_in_a_test_asks_before_leaving(self):
        t = self.start_tutor()
        self.open_dos_tests(t)
        t.send_keys("Escape")
        lines = t.wait_for_text("Leave this test?")
        t.send_keys("n")
        t.wait_for(lambda ls: not any("Leave this test?" in line for line in ls), what="the box to go")
        t.send_keys("F10")
        t.wait_for_text("Leave this test?")
        t.send_keys("y")
        self.assert_menu_bar_on_tests_dos(t)

    def test_quit_from_the_selection_screen_ends_the_tutor(self):
        t = self.start_tutor()
        t.send_keys(*(["Down"] * 6))
        t.send_keys("Enter")
        lines = t.wait_for_text("Choose a test:")
        self.assertIn("Hardware test", lines[8])
        self.assertIn("1 question", lines[8])
        t.send_keys("Up", "Enter")
        self.assertEqual(t.wait_exit(), 0)

    def read_hardware_sequence(self, t, leave_early):
        t.send_keys("Enter")
        t.wait_for_text("All topics in sequence")
        t.send_keys("Enter")
        lines = t.wait_for_text("Page 1 of ")
        pages = int(lines[22].split(" of ")[-1])
        for page in range(2, pages + 1):
            t.send_keys("NPage")
            t.wait_for_text("Page %d of %d" % (page, pages))
        t.send_keys("Escape" if leave_early else "NPage")

    def test_hardware_sequence_read_to_its_end_starts_the_hardware_test(self):
        t = self.start_tutor()
        self.read_hardware_sequence(t, leave_early=False)
        lines = t.wait_for_text("HARDWARE TEST")
        self.assertIn("Question 1 of 1", lines[0])
        t.send_keys("a")
        t.wait_for_text("HARDWARE TEST: RESULT")
        t.send_keys("Escape")
        lines = t.wait_for_row(24, MENU_HELP)
        self.assertIn("Hardware Information", lines[3])

    def test_hardware_sequence_left_with_escape_starts_no_test(self):
        t = self.start_tutor()
        self.read_hardware_sequence(t, leave_early=True)
        lines = t.wait_for_row(24, MENU_HELP)
        self.assertIn("Hardware Information", lines[3])
        self.assertFalse(any("VX TEST" in line for line in t.capture()))


if __name__ == "__main__":
    unittest.main()
