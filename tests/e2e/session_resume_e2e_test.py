"""Leaving a topic saves the learner's place; a later run resumes it (tmux)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import BUILD, MENU_HELP, FixtureCourseTest  # noqa: E402

COURSE = os.path.abspath(os.path.join(BUILD, "course"))

BAR = (8, 7)  # cursor colour 120


def index_values(folder):
    with open(os.path.join(folder, "VXTUTOR.NDX")) as f:
        return [int(v) for v in f.read().split()]


@unittest.skipUnless(os.path.exists(os.path.join(COURSE, "VXTUTOR.TXT")), "the bundled course is not built")
class SessionResume(FixtureCourseTest):
    course = COURSE

    def setUp(self):
        super().setUp()
        values = index_values(self.folder)
        # "Introduction" of "Hardware Information": menu 1, item 1 counted from 0.
        self.pages = values[324 + 18 + 1]
        self.first_page = values[18 + 1]

    def quit(self, t):
        self.assertEqual(t.quit_with_f10(), 0)

    def session_values(self):
        with open(os.path.join(self.folder, "VXTUTOR.DEF")) as f:
            return [int(v) for v in f.read().split()]

    def test_esc_on_page_three_then_resume_on_the_next_run(self):
        self.assertGreaterEqual(self.pages, 3, "the course's hardware introduction is shorter than 3 pages")
        t = self.start()
        # A fresh session file: every selection 1, no topic.
        self.assertEqual(self.session_values(), [1] * 18 + [0])
        t.send_keys("h")
        t.wait_for_text("Hardware Information")
        t.send_keys("i")
        t.wait_for_text("Page 1 of %d" % self.pages)
        t.send_keys("NPage")
        t.wait_for_text("Page 2 of %d" % self.pages)
        t.send_keys("NPage")
        page_three = t.wait_for_text("Page 3 of %d" % self.pages)
        t.send_keys("Escape")
        t.wait_for(lambda ls: ls[3].strip() == "Hardware Information" and ls[24].rstrip() == MENU_HELP,
                   what="the hardware menu")
        saved = self.session_values()
        self.assertEqual(saved[:18], [1, 2] + [1] * 16)
        self.assertEqual(saved[18:22], [3, 1, 2, self.pages])
        self.assertEqual(len(saved), 25)
        self.assertEqual(saved[22], self.first_page)
        self.assertTrue(self.first_page < saved[23] < saved[24])
        self.quit(t)

        # The next run: "Resume prior session" reopens page 3.
        t = self.start()
        t.send_keys("r")
        t.wait_for_text("Resume prior session? Yes  No")
        t.send_keys("y")
        resumed = t.wait_for_text("Page 3 of %d" % self.pages)
        self.assertEqual(resumed[2:23], page_three[2:23])
        # Leaving it shows the menu it came from, bar on the topic.
        t.send_keys("Escape")
        t.wait_for(lambda ls: ls[3].strip() == "Hardware Information" and ls[24].rstrip() == MENU_HELP,
                   what="the hardware menu")
        styles = t.capture_styles()
        bar_rows = [r for r in range(5, 23) if (styles[r][40].fg, styles[r][40].bg) == BAR]
        self.assertEqual(bar_rows, [6])
        self.quit(t)

    def test_a_damaged_session_file_resumes_nothing(self):
        with open(os.path.join(self.folder, "VXTUTOR.DEF"), "w") as f:
            f.write("1 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 99 3 1 2 3 ")  # menu 17 has 16 items
        t = self.start()
        t.send_keys("r")
        t.wait_for_text("Resume prior session? Yes  No")
        t.send_keys("y")
        lines = t.wait_for(lambda ls: ls[3].strip() == "Main Menu" and "Resume prior session?" not in "".join(ls),
                           what="the main menu again")
        self.assertEqual(lines[8].strip(), "Resume prior session")
        # Nothing was applied: "Hardware information" opens its menu at item 1.
        t.send_keys("h")
        t.wait_for(lambda ls: ls[3].strip() == "Hardware Information", what="the hardware menu")
        styles = t.capture_styles()
        self.assertEqual([r for r in range(5, 23) if (styles[r][40].fg, styles[r][40].bg) == BAR], [5])
        self.quit(t)


if __name__ == "__main__":
    unittest.main()
