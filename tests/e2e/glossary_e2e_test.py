"""The glossary in a real terminal (tmux): opened with F1 from the menus, from
a lesson page and from an answer field, and closed again with Esc."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import MENU_HELP, FixtureCourseTest, label  # noqa: E402


PAGE_HELP = " ◄─┘ - Continue  Esc - Menu  PgDn PgUp - Page Select  F1 - Glossary  F10 - Quit"
TOP = "┌─────Glossary Selection──────┬────────────────Item Description───────────────┐"


class Glossary(FixtureCourseTest):

    def open_glossary(self, t):
        t.send_keys("F1")
        lines = t.wait_for_row(3, TOP)
        self.assertEqual(lines[4][:31], "│ ABORT                       │")
        self.assertEqual(lines[20][:31], "│ BAT                         │")
        return lines

    def test_definitions_from_a_page_and_back_to_the_same_page(self):
        t = self.start()
        t.send_text("h")  # Hardware information
        t.wait_for_text("Floppy disk drives")
        t.send_keys("Down", "Enter")  # Introduction
        before = t.wait_for_row(22, label("Page 1 of 3"))

        self.open_glossary(t)
        t.send_keys("Enter")
        lines = t.wait_for_text("To stop a command")
        self.assertEqual(lines[4][31:79], " To stop a command or a program before it has  │")
        t.send_keys("Down", "Enter")
        lines = t.wait_for_text("A box that connects")
        self.assertNotIn("To stop a command", "\n".join(lines), "the pane was blanked first")
        self.assertEqual(lines[5][:31], "│ A/B SWITCH BOX              │")
        t.send_keys("NPage", "NPage")  # the bar to the bottom row, then 17 terms on
        lines = t.wait_for(lambda ls: ls[20][:31] == "│ CARET                       │", what="two pages on")
        self.assertEqual(lines[4][:31], "│ BATCH FILE                  │")

        t.send_keys("Escape")
        after = t.wait_for_row(24, PAGE_HELP)
        self.assertEqual(after[:23], before[:23], "rows 0 to 22 as they were")
        t.send_keys("NPage")
        t.wait_for_row(22, label("Page 2 of 3"))

    def test_from_the_menus(self):
        t = self.start()
        before = t.capture()
        self.open_glossary(t)
        t.send_keys("Escape")
        after = t.wait_for_row(24, MENU_HELP)
        self.assertEqual(after, before)

    def test_from_an_answer_field_the_typed_text_stays(self):
        t = self.start()
        t.send_text("d")  # Disk operating system
        t.wait_for_text("Internal commands")
        t.send_text("i")
        t.wait_for_text("File commands")
        t.send_text("f")
        t.wait_for_text("Erase, del")
        t.send_text("d")  # Dir
        t.wait_for_row(22, label("Page 1 of 3"))
        t.send_keys("NPage")
        t.wait_for_row(22, label("Page 2 of 3"))
        t.send_text("dir /w")
        before = t.wait_for_row(18, " " * 30 + "dir /w")
        self.open_glossary(t)
        t.send_keys("Escape")
        after = t.wait_for_row(24, PAGE_HELP)
        self.assertEqual(after[:23], before[:23])
        t.send_text(" a:")
        t.send_keys("Enter")
        t.wait_for_text("Your answer is correct !")


if __name__ == "__main__":
    unittest.main()
