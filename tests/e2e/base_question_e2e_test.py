"""A question page redrawn as the base of a later page, in a real terminal
(tmux): PgUp and a resumed topic both wait in its field, and the learner's
Enter on the empty field goes on as PgDn, Esc leaves the topic."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import BUILD, MENU_HELP, FixtureCourseTest, label, open_dir_topic  # noqa: E402

SOURCE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
VXLESSON = os.path.join(BUILD, "vxlesson")

# "Dir" of "File commands" becomes a question page on a fresh screen, a page
# drawn over it from row 14, and a fresh page.
TOPIC = """\
@topic 11 3 Dir
@page question 10 30

  {s}Base question{t}
  Type a command, or press Enter to go on.
@answer DIR
@page continue 14
  Drawn over the question page.
@page
  {s}Third page{t}
"""


def build_course(out):
    course = os.path.join(out, "source")
    shutil.copytree(os.path.join(SOURCE, "tests", "fixtures", "course"), course)
    with open(os.path.join(course, "topics", "dos.txt"), "w") as f:
        f.write(TOPIC)
    subprocess.run([VXLESSON, "build", "--quiet", course, "-o", out], check=True, capture_output=True)


class AQuestionOnABasePage(FixtureCourseTest):
    @classmethod
    def setUpClass(cls):
        cls.compiled = tempfile.mkdtemp(prefix="vx-base-question-")
        build_course(cls.compiled)
        cls.course = cls.compiled

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.compiled, True)

    def to_page_two(self, t):
        t.send_keys("Enter")  # the empty answer goes on
        lines = t.wait_for_row(22, label("Page 2 of 3"))
        self.assertIn("Drawn over the question page.", "\n".join(lines))

    def wait_for_menu(self, t):
        t.wait_for(lambda ls: "Erase, del" in "\n".join(ls) and ls[24].rstrip() == MENU_HELP,
                   what="the File commands menu")

    def saved_page(self):
        with open(os.path.join(self.folder, "VXTUTOR.DEF")) as f:
            return [int(v) for v in f.read().split()][18]

    def wait_in_base_field(self, t):
        """The question page redrawn as the base: its label, the page over it gone."""
        lines = t.wait_for_row(22, label("Page 1 of 3"))
        self.assertIn("Base question", "\n".join(lines))
        self.assertNotIn("Drawn over", "\n".join(lines))

    def page_up_from_page_three(self, t):
        open_dir_topic(t)
        self.to_page_two(t)
        t.send_keys("NPage")
        t.wait_for_row(22, label("Page 3 of 3"))
        t.send_keys("PPage")
        self.wait_in_base_field(t)

    def resume_on_page_two(self):
        t = self.start()
        open_dir_topic(t)
        self.to_page_two(t)
        t.send_keys("Escape")
        self.wait_for_menu(t)
        self.assertEqual(t.quit_with_f10(), 0)
        t = self.start()
        t.send_keys("r")
        t.wait_for_text("Resume prior session? Yes  No")
        t.send_keys("y")
        self.wait_in_base_field(t)
        return t

    def assert_enter_goes_on(self, t):
        t.send_keys("Enter")
        lines = t.wait_for_row(22, label("Page 3 of 3"))
        self.assertIn("Third page", "\n".join(lines))
        self.assertEqual(t.quit_with_f10(), 0)

    def assert_esc_leaves(self, t):
        t.send_keys("Escape")
        self.wait_for_menu(t)
        self.assertEqual(self.saved_page(), 2)
        self.assertEqual(t.quit_with_f10(), 0)

    def test_page_up_then_enter_on_the_empty_field(self):
        t = self.start()
        self.page_up_from_page_three(t)
        self.assert_enter_goes_on(t)

    def test_page_up_then_esc_in_the_field(self):
        t = self.start()
        self.page_up_from_page_three(t)
        self.assert_esc_leaves(t)

    def test_resume_then_enter_on_the_empty_field(self):
        self.assert_enter_goes_on(self.resume_on_page_two())

    def test_resume_then_esc_in_the_field(self):
        self.assert_esc_leaves(self.resume_on_page_two())


if __name__ == "__main__":
    unittest.main()
