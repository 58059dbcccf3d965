"""Configure Colors in a real terminal (tmux): a step recolours the screen, Esc
puts it back, Enter keeps the colour in the colour file for the next start."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import write_course_fixture  # noqa: E402
from tmux_harness import TmuxSession  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.abspath(os.environ.get("VX_BINARY_DIR", os.path.join(HERE, "..", "..", "build")))
VXTUTOR = os.path.join(BUILD, "vxtutor")

MENU_HELP = " ◄─┘ - Select  Esc - Prior Menu  ↑↓ - Move Selection  F1 - Glossary  F10 - Quit"
BRIGHT_WHITE, BLACK, GREY, DARK_GREY = 15, 0, 7, 8


def colours(cells):
    return {(c.fg, c.bg) for c in cells}


class ConfigureColors(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vx-learner-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        write_course_fixture(self.folder)

    def start(self):
        t = TmuxSession([VXTUTOR], cwd=self.folder, env={"PATH": "/usr/bin:/bin"})
        self.addCleanup(t.close)
        t.wait_for_text("Continue")
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        return t

    def open_setup(self, t, role):
        t.send_keys(*(["Down"] * 4))
        t.send_keys("Enter")
        t.wait_for_text("Text color")
        t.send_keys(*(["Down"] * (role - 1)))
        t.send_keys("Enter")
        return t.wait_for_text("to select character foreground color")

    def wait_setup_closed(self, t):
        # The help line stays through the setup; the menu coming back shows it ended.
        return t.wait_for(lambda ls: not any("foreground color" in line for line in ls), what="the menu")

    def colour_file(self):
        with open(os.path.join(self.folder, "VXTUTOR.COL"), "rb") as f:
            return f.read()

    def test_instruction_screen(self):
        t = self.start()
        lines = self.open_setup(t, 1)
        self.assertEqual(lines[3][31:47], "   Text Color   ")
        self.assertEqual(lines[9][15:66], "│  ↑ ↓ to select character foreground color       │")
        self.assertEqual(lines[13][15:66], "│  ◄─┘ to accept selected color                   │")
        styles = t.capture_styles()
        self.assertEqual(colours(styles[11][18:22]), {(DARK_GREY, GREY)}, "PgUp in the cursor colour")
        self.assertEqual(colours(styles[11][16:18]), {(GREY, BLACK)})

    def test_steps_recolour_and_escape_puts_everything_back(self):
        t = self.start()
        self.open_setup(t, 2)
        before = t.capture_styles()
        self.assertEqual(colours(before[0][:79]), {(BRIGHT_WHITE, BLACK)})
        t.send_keys("PageUp")  # selection 15 + 16: bright white on blue
        t.wait_for(lambda _: colours(t.capture_styles()[0][:79]) == {(BRIGHT_WHITE, 4)}, what="a blue title bar")
        self.assertEqual(colours(t.capture_styles()[3][31:47]), {(BRIGHT_WHITE, 4)})
        t.send_keys("Up", "Escape")
        lines = self.wait_setup_closed(t)
        after = t.capture_styles()
        self.assertEqual(colours(after[0][:79]), {(BRIGHT_WHITE, BLACK)})
        self.assertEqual(colours(after[24][4:14]), {(BRIGHT_WHITE, BLACK)})
        self.assertIn("Configure Colors", lines[3])
        self.assertEqual(self.colour_file(), bytes([7, 120, 15, 14, 0]))

    def test_enter_keeps_the_colour_for_the_next_start(self):
        t = self.start()
        self.open_setup(t, 1)
        t.send_keys("Up", "Enter")  # text 7 -> 8, dark grey
        self.wait_setup_closed(t)
        self.assertEqual(self.colour_file(), bytes([8, 120, 15, 14, 0]))
        t.send_keys("F10")
        t.wait_for_text("Quit VX TUTOR?")
        t.send_keys("Enter")
        self.assertEqual(t.wait_exit(), 0)

        again = self.start()
        lines = again.capture()
        self.assertIn("Main Menu", lines[3])
        column = lines[6].index("Disk operating system")
        styles = again.capture_styles()
        self.assertEqual(colours(styles[6][column + 1:column + 21]), {(DARK_GREY, BLACK)},
                         "menu items (after their highlighted letter) in the text colour read from the file")
        self.assertEqual(colours(styles[0][:79]), {(BRIGHT_WHITE, BLACK)})


if __name__ == "__main__":
    unittest.main()
