"""Questions in a real terminal (tmux): answering the fixture course's DIR
question wrongly and rightly, and choosing a keyboard."""

import os
import shutil
import stat
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import MENU_HELP, OPENING_HELP, VXTUTOR, FixtureCourseTest, label, open_dir_topic  # noqa: E402
from tmux_harness import TmuxSession  # noqa: E402


QUESTION = "Which command lists the files of drive A: in five columns?"
# The question's field is at row 18, column 30; the answers show beside it.
FIELD_ROW = 18


class AnsweringAQuestion(FixtureCourseTest):
    def open_question(self, t):
        open_dir_topic(t)
        t.send_keys("NPage")
        lines = t.wait_for_row(22, label("Page 2 of 3"))
        self.assertIn(QUESTION, "\n".join(lines))
        return lines

    def test_wrong_answer_then_no_shows_both_answers(self):
        t = self.start()
        self.open_question(t)
        t.send_text("dir a:")
        t.send_keys("Enter")
        lines = t.wait_for_text("Would you like to try again?")
        self.assertEqual(lines[11][27:59], "│   Your answer is incorrect.  │")
        self.assertEqual(lines[14][27:59], "│          Yes   No            │")
        t.send_keys("n")
        lines = t.wait_for_text("Correct answer : ")
        self.assertEqual(lines[FIELD_ROW].rstrip(), " " * 16 + "Your answer : DIR A:")
        self.assertEqual(lines[FIELD_ROW + 1].rstrip(), " " * 13 + "Correct answer : DIR A: /W")
        self.assertNotIn("try again", "\n".join(lines))
        self.assertEqual(lines[22], label("Page 2 of 3"))
        # The page stays until the learner moves on.
        t.send_keys("NPage")
        lines = t.wait_for_row(22, label("Page 3 of 3"))
        self.assertIn("Done.", "\n".join(lines))

    def test_wrong_answer_then_yes_asks_again_and_a_right_one_is_praised(self):
        t = self.start()
        self.open_question(t)
        t.send_text("dir")
        t.send_keys("Enter")
        t.wait_for_text("Would you like to try again?")
        t.send_keys("y")
        lines = t.wait_for(lambda ls: "try again" not in "\n".join(ls), what="the page drawn again")
        self.assertEqual(lines[FIELD_ROW].rstrip(), "", "an empty field")
        t.send_text("dir /w a:")
        t.send_keys("Enter")
        lines = t.wait_for_text("Your answer is correct !")
        self.assertEqual(lines[12][27:55], "│ Your answer is correct ! │")
        t.send_keys("Space")  # ends the notice at once
        lines = t.wait_for(lambda ls: "correct !" not in "\n".join(ls), what="the notice gone")
        self.assertEqual(lines[FIELD_ROW].rstrip(), " " * 30 + "dir /w a:", "typed as it was typed")
        self.assertEqual(lines[22], label("Page 2 of 3"))
        t.send_keys("NPage")
        t.wait_for_row(22, label("Page 3 of 3"))

    def test_an_empty_answer_goes_on_to_the_next_page(self):
        t = self.start()
        self.open_question(t)
        t.send_keys("Enter")
        t.wait_for_row(22, label("Page 3 of 3"))


class InstallingAKeyboard(FixtureCourseTest):
    def read_keyboard_lesson(self, t):
        t.send_text("h")  # Hardware information, by its hot key
        t.wait_for_text("Floppy disk drives")
        t.send_text("k")  # Keyboard
        lines = t.wait_for(lambda ls: ls[22].strip().startswith("Page 1 of"), what="the Keyboard lesson")
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        t.send_keys("Escape")  # back to the Main Menu
        t.wait_for_text("Keyboard Installation")
        return "\n".join(lines)

    def test_choosing_two_rewrites_the_keyboard_lesson_for_this_and_later_runs(self):
        t = self.start()
        self.assertIn("Your keyboard has not been chosen yet.", self.read_keyboard_lesson(t))
        t.send_text("k")  # Keyboard Installation
        t.wait_for_text("Type the number of your keyboard:")
        t.send_text("5")  # not offered: asked again
        t.send_keys("Enter")
        t.send_text("2")
        t.send_keys("Enter")
        t.wait_for_text("Thank you.")
        t.send_keys("Escape")
        t.wait_for_text("Keyboard Installation")
        self.assertIn("The AT keyboard adds a SysReq key.", self.read_keyboard_lesson(t))

        self.assertEqual(t.quit_with_f10(), 0)
        t = self.start()
        self.assertIn("The AT keyboard adds a SysReq key.", self.read_keyboard_lesson(t))


    def test_in_a_folder_the_learner_cannot_write_the_keyboard_is_not_installed(self):
        # Root writes anywhere: the learner is nobody then, as in a real
        # shared folder of a class.
        read_only = stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH
        for name in ("VXTUTOR.TXT", "VXTUTOR.NDX"):
            os.chmod(os.path.join(self.folder, name), read_only)
        os.chmod(self.folder, read_only | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
        self.addCleanup(os.chmod, self.folder, stat.S_IRWXU)
        before = self.lesson_bytes()
        command = [VXTUTOR]
        if os.geteuid() == 0:
            command = [shutil.which("setpriv"), "--reuid=65534", "--regid=65534", "--clear-groups"] + command
        t = TmuxSession(command, cwd=self.folder, env={"PATH": "/nonexistent"})
        self.addCleanup(t.close)
        t.wait_for_row(24, OPENING_HELP)
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)

        t.send_text("k")  # Keyboard Installation
        t.wait_for_text("Type the number of your keyboard:")
        t.send_text("2")
        t.send_keys("Enter")
        lines = t.wait_for_text("Keyboard not installed: VXTUTOR.TXT cannot be written.")
        self.assertNotIn("Thank you.", "\n".join(lines))
        self.assertEqual(self.lesson_bytes(), before)

    def lesson_bytes(self):
        with open(os.path.join(self.folder, "VXTUTOR.TXT"), "rb") as f:
            return f.read()


if __name__ == "__main__":
    unittest.main()
