"""Reading a topic in a real terminal (tmux): paging, leaving, quitting and resuming."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import MENU_HELP, FixtureCourseTest, label  # noqa: E402


PAGE_HELP = " ◄─┘ - Continue  Esc - Menu  PgDn PgUp - Page Select  F1 - Glossary  F10 - Quit"

# The fixture course's "Introduction" of "Hardware Information": a fresh page
# whose hint after its stop mark is not redrawn under its continuation, the
# continuation from row 12, and a second fresh page.
TITLE_ROW = (3, "                          Hardware introduction")
HINT_ROW = (11, "  Press PgDn to see what the keyboard does.")
CONTINUATION_ROW = (12, "  Blinking title and blinking key word show the blink colours.")
SECOND_FRESH_ROW = (2, "  Second fresh page")


class ReadingATopic(FixtureCourseTest):

    def expect_rows(self, lines, *rows):
        for row, text in rows:
            self.assertEqual(lines[row].rstrip(), text.rstrip(), "row %d" % row)

    def open_introduction(self, t):
        t.send_keys("Enter")  # Hardware information
        t.wait_for_text("All topics in sequence")
        t.send_keys("Down", "Enter")  # Introduction
        return t.wait_for_row(22, label("Page 1 of 3"))

    def test_page_forward_and_back_leave_quit_and_resume(self):
        t = self.start()
        lines = self.open_introduction(t)
        self.expect_rows(lines, TITLE_ROW, HINT_ROW, (24, PAGE_HELP))

        t.send_keys("NPage")
        lines = t.wait_for_row(22, label("Page 2 of 3"))
        # A continuation keeps the screen above its row, hint included.
        self.expect_rows(lines, TITLE_ROW, HINT_ROW, CONTINUATION_ROW)

        t.send_keys("Enter")  # Enter pages on like PgDn
        lines = t.wait_for_row(22, label("Page 3 of 3"))
        self.expect_rows(lines, SECOND_FRESH_ROW, (3, "  This page starts a fresh screen on row 2 with text."),
                         (12, ""))

        t.send_keys("PPage")
        lines = t.wait_for_row(22, label("Page 2 of 3"))
        # Rebuilt from its base page, which stops at its mark: no hint.
        self.expect_rows(lines, TITLE_ROW, (11, ""), CONTINUATION_ROW, (2, ""))

        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        self.assertEqual(t.quit_with_f10(), 0)

        # A later run picks the place up again.
        t = self.start()
        t.send_keys("Down", "Down", "Down", "Enter")  # Resume prior session
        t.wait_for_text("Yes")
        t.send_keys("y")
        lines = t.wait_for_row(22, label("Page 2 of 3"))
        self.expect_rows(lines, TITLE_ROW, (11, ""), CONTINUATION_ROW, (24, PAGE_HELP))

        t.send_keys("NPage")
        lines = t.wait_for_row(22, label("Page 3 of 3"))
        self.expect_rows(lines, SECOND_FRESH_ROW)
        t.send_keys("NPage")  # past the last page: back to the menus
        lines = t.wait_for_row(24, MENU_HELP)
        self.assertIn("Introduction", "\n".join(lines))

    def test_quit_inside_a_topic_saves_the_page(self):
        t = self.start()
        self.open_introduction(t)
        t.send_keys("NPage")
        t.wait_for_row(22, label("Page 2 of 3"))
        t.send_keys("F10")
        t.wait_for_text("Yes")
        t.send_keys("n")  # No: the page stays
        lines = t.wait_for_row(24, PAGE_HELP)
        self.expect_rows(lines, CONTINUATION_ROW, (22, label("Page 2 of 3")))
        self.assertEqual(t.quit_with_f10(), 0)

        t = self.start()
        t.send_keys("Down", "Down", "Down", "Enter")
        t.wait_for_text("Yes")
        t.send_keys("y")
        lines = t.wait_for_row(22, label("Page 2 of 3"))
        self.expect_rows(lines, TITLE_ROW, CONTINUATION_ROW)


if __name__ == "__main__":
    unittest.main()
