"""Walking the menu tree by keys in a real terminal (tmux)."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession  # noqa: E402

BUILD = os.environ.get("VX_BINARY_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
VXTUTOR = os.path.abspath(os.path.join(BUILD, "vxtutor"))

MENU_HELP = " ◄─┘ - Select  Esc - Prior Menu  ↑↓ - Move Selection  F1 - Glossary  F10 - Quit"
OPENING_HELP = "    ◄─┘ - Continue   Esc - Main Menu"

# The bar: cursor colour 120, dark grey on grey.
BAR = (8, 7)


def write_course(folder):
    """Two opening screens and an index of 916 numbers naming them; the first
    screen's index value is one past where it starts."""
    lesson = b"x"
    first = len(lesson)
    lesson += b"".join(b"Walk one %d\r\n" % n for n in range(1, 22))
    second = len(lesson)
    lesson += b"".join(b"Walk two %d\r\n" % n for n in range(1, 22))
    with open(os.path.join(folder, "VXTUTOR.TXT"), "wb") as f:
        f.write(lesson)
    with open(os.path.join(folder, "VXTUTOR.NDX"), "w") as f:
        f.write("\n".join(["0"] * 914 + [str(first + 1), str(second)]) + "\n")


def menu_rows(title, items, item_column):
    """Rows 3 to 22 of a menu as the pane must show them."""
    rows = [((80 - len(title)) // 2 * " " + title).ljust(80), " " * 80]
    for item in items:
        rows.append((" " * item_column + item).ljust(80))
    while len(rows) < 20:
        rows.append(" " * 80)
    return rows


MAIN = menu_rows("Main Menu", [
    "Hardware information", "Disk operating system", "Software information",
    "Resume prior session", "Configure colors", "Keyboard Installation",
    "Test selections", "Quit VX TUTOR"], 29)
DOS = menu_rows("Disk Operating System", [
    "All topics in sequence", "Overview of DOS", "DOS startup process", "Internal commands",
    "Batch commands", "External commands", "Tests (DOS)", "Main Menu"], 29)
EXTERNAL = menu_rows("External Commands", [
    "All topics in sequence", "Basic external commands", "Intermediate external commands",
    "adVanced external commands", "Disk operating system menu"], 25)
ADVANCED = menu_rows("Advanced External Commands", [
    "All topics in sequence", "aPpend", "assIgn", "aTtrib", "eXe2bin", "Fastopen", "Graftabl",
    "Join", "Keyb", "Link", "Nlsfunc", "reCover", "Replace", "Select", "suBst",
    "External commands menu"], 29)


class MenuWalk(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vx-menus-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        write_course(self.folder)
        self.t = TmuxSession([VXTUTOR], cwd=self.folder, env={"PATH": "/nonexistent"})
        self.addCleanup(self.t.close)

    def expect_menu(self, rows, bar_row, bar_first, bar_last):
        """Waits until rows 3 to 22 show the menu, then checks where the bar is."""
        lines = self.t.wait_for(lambda ls: ls[3:23] == rows and ls[24].rstrip() == MENU_HELP,
                                what="the menu titled %r" % rows[0].strip())
        styles = self.t.capture_styles()
        for row in range(5, 23):
            on_bar = [c for c in range(80) if (styles[row][c].fg, styles[row][c].bg) == BAR]
            expected = list(range(bar_first, bar_last + 1)) if row == bar_row else []
            self.assertEqual(on_bar, expected, "bar cells of row %d" % row)
        return lines

    def test_walk_to_advanced_external_commands_and_back(self):
        t = self.t
        t.wait_for_row(24, OPENING_HELP)
        self.assertEqual(t.capture()[2].rstrip(), "Walk one 1")
        t.send_keys("Escape")  # straight to the menus
        self.expect_menu(MAIN, 5, 28, 50)

        t.send_keys("Down")
        self.expect_menu(MAIN, 6, 28, 50)
        t.send_keys("Enter")
        self.expect_menu(DOS, 5, 28, 51)
        t.send_keys("e")  # hot key of "External commands"
        self.expect_menu(EXTERNAL, 5, 24, 55)
        t.send_keys("Up", "Up")  # wraps to the last item, then one up
        self.expect_menu(EXTERNAL, 8, 24, 55)
        t.send_keys("Enter")
        self.expect_menu(ADVANCED, 5, 28, 51)

        # Back: Esc to each parent; every menu kept its selection.
        t.send_keys("Escape")
        self.expect_menu(EXTERNAL, 8, 24, 55)
        t.send_keys("Escape")
        self.expect_menu(DOS, 10, 28, 51)
        t.send_keys("Escape")
        self.expect_menu(MAIN, 6, 28, 50)

        self.assertEqual(t.quit_with_f10(), 0)


if __name__ == "__main__":
    unittest.main()
