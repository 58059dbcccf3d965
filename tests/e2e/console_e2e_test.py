"""The tutor's frame, start and end in a real terminal (tmux)."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import write_course_fixture  # noqa: E402
from tmux_harness import TmuxSession  # noqa: E402

BUILD = os.environ.get("VX_BINARY_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
VXTUTOR = os.path.abspath(os.path.join(BUILD, "vxtutor"))

TITLE = "           VX TUTOR  Version 1.0.00                        Terminal Edition"
OPENING_HELP = "    ◄─┘ - Continue   Esc - Main Menu"
MENU_HELP = " ◄─┘ - Select  Esc - Prior Menu  ↑↓ - Move Selection  F1 - Glossary  F10 - Quit"
RULE = "─" * 80
BLUE, BRIGHT_WHITE, BLACK, RED, YELLOW = 4, 15, 0, 1, 3


class Learner(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vx-learner-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def start(self, **kw):
        kw.setdefault("cwd", self.folder)
        session = TmuxSession([VXTUTOR], **kw)
        self.addCleanup(session.close)
        return session

    def test_title_bar_and_help_lines_as_the_pane_shows_them(self):
        write_course_fixture(self.folder)
        t = self.start()
        lines = t.wait_for_row(24, OPENING_HELP)
        self.assertEqual(lines[0].rstrip(), TITLE)
        self.assertEqual(lines[1], RULE)
        self.assertEqual(lines[2].rstrip(), "Opening one, line 1")
        self.assertEqual(lines[23], RULE)
        t.send_keys("Escape")
        lines = t.wait_for_row(24, MENU_HELP)
        self.assertEqual(lines[0].rstrip(), TITLE)
        styles = t.capture_styles()
        # Bars bright white on black, key names black on grey (120).
        self.assertEqual({(c.fg, c.bg) for c in styles[0][:79]}, {(BRIGHT_WHITE, BLACK)})
        esc = styles[24][15:18]
        self.assertEqual("".join(c.char for c in esc), "Esc")
        self.assertEqual({(c.fg, c.bg) for c in esc}, {(8, 7)})
        self.assertEqual((styles[24][14].fg, styles[24][14].bg), (BRIGHT_WHITE, BLACK))

    def test_pc_colours_arrive_as_the_terminals_colours(self):
        # Colour file: text grey on blue, cursor yellow on red, selection bright white on blue.
        write_course_fixture(self.folder, colors=(0x17, 0x4E, 0x1F, 14))
        # TERM, then (fg, bg, bold) of selection, text and cursor cells: bright
        # foregrounds are colours 8..15 with 16 colours, bold with 8.
        cases = [
            ("tmux-256color", (BRIGHT_WHITE, BLUE, False), (7, BLUE, False), (YELLOW + 8, RED, False)),
            ("screen", (7, BLUE, True), (7, BLUE, False), (YELLOW, RED, True)),
        ]
        for term, selection, text, cursor in cases:
            with self.subTest(term=term):
                t = self.start(term=term)
                t.wait_for_row(24, OPENING_HELP)
                styles = t.capture_styles()
                style = lambda c: (c.fg, c.bg, c.bold)  # noqa: E731
                self.assertEqual({style(c) for c in styles[0] if c.char != " "}, {selection})
                self.assertEqual({style(c)[:2] for c in styles[0][:79]}, {selection[:2]})
                self.assertEqual({style(c) for c in styles[5][:19]}, {text})
                self.assertEqual({style(c) for c in styles[24][4:7]}, {cursor}, "the Enter symbol")
                t.close()

    def test_a_missing_index_ends_with_a_readable_message_and_status_1(self):
        t = self.start(env={"PATH": "/nonexistent"})
        status = t.wait_exit()
        self.assertEqual(status, 1)
        self.assertIn("ERROR...File VXTUTOR.NDX missing or damaged.", t.screen())
        self.assertEqual(t.pane("#{alternate_on}"), "0")

    def test_a_missing_lesson_file_names_the_lesson_file(self):
        write_course_fixture(self.folder)
        os.remove(os.path.join(self.folder, "VXTUTOR.TXT"))
        t = self.start(env={"PATH": "/nonexistent"})
        self.assertEqual(t.wait_exit(), 1)
        self.assertIn("ERROR...File VXTUTOR.TXT missing or damaged.", t.screen())

    def test_too_small_a_terminal_shows_a_notice_until_it_is_enlarged(self):
        write_course_fixture(self.folder)
        t = self.start(height=23)
        t.wait_for_text("needs a window of at least 80 x 24")
        self.assertIn("This one is 80 x 23. Enlarge it to go on, or press F10 to quit.", t.screen())
        # Keys are not acted on while nobody can see the screen.
        t.send_keys("Escape")
        t.resize(80, 25)
        lines = t.wait_for_row(24, OPENING_HELP)
        self.assertEqual(lines[0].rstrip(), TITLE)
        self.assertEqual(lines[2].rstrip(), "Opening one, line 1")

    def test_a_larger_terminal_centres_the_grid_in_the_border_colour(self):
        # Text colour grey on blue: the border is blue.
        write_course_fixture(self.folder, colors=(0x17, 120, 15, 14))
        t = self.start(width=90, height=29)
        lines = t.wait_for(lambda ls: ls[26].strip() == OPENING_HELP.strip(), what="help line on row 26")
        self.assertEqual(lines[2][5:85].rstrip(), TITLE)
        self.assertEqual(lines[2][:5], " " * 5)
        styles = t.capture_styles()
        surround = [styles[0][0], styles[1][89], styles[2][4], styles[2][85], styles[27][0], styles[28][45]]
        self.assertEqual({c.bg for c in surround}, {BLUE})
        self.assertEqual(styles[2][5].bg, BLACK, "the title bar's own colour")

    def test_a_normal_quit_leaves_the_terminal_restored(self):
        write_course_fixture(self.folder)
        script = "echo BEFORE; %s; echo EXIT=$?; stty -a" % VXTUTOR
        t = TmuxSession(script, cwd=self.folder)
        self.addCleanup(t.close)
        t.wait_for_row(24, OPENING_HELP)
        self.assertEqual(t.pane("#{alternate_on}"), "1")
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        self.assertEqual(t.quit_with_f10(), 0)
        screen = t.screen()
        self.assertIn("BEFORE", screen)
        self.assertIn("EXIT=0", screen)
        for mode in (" icanon", " echo ", " icrnl", " isig", " opost"):
            self.assertIn(mode, " " + screen.replace("\n", " ") + " ")
        self.assertEqual(t.pane("#{alternate_on}"), "0")
        self.assertEqual(t.pane("#{cursor_flag}"), "1")
        self.assertEqual(t.pane("#{keypad_cursor_flag}"), "0")

    def test_ending_signals_restore_the_terminal_and_end_as_the_signal_would(self):
        write_course_fixture(self.folder)
        for signal, status in ((15, 143), (1, 129), (2, 130), (11, 139), (6, 134)):
            with self.subTest(signal=signal):
                t = TmuxSession("echo BEFORE; %s; echo EXIT=$?; stty -a" % VXTUTOR, cwd=self.folder)
                self.addCleanup(t.close)
                t.wait_for_row(24, OPENING_HELP)
                self.assertEqual(t.pane("#{alternate_on}"), "1")
                tutor = t.find_process("vxtutor")
                self.assertIsNotNone(tutor)
                os.kill(tutor, signal)
                t.wait_exit()
                screen = " " + t.screen().replace("\n", " ")
                self.assertIn("EXIT=%d" % status, screen)
                self.assertIn("BEFORE", screen)
                for mode in (" icanon", " echo ", " icrnl", " opost"):
                    self.assertIn(mode, screen)
                self.assertEqual(t.pane("#{alternate_on}"), "0")
                self.assertEqual(t.pane("#{cursor_flag}"), "1")
                t.close()

    def test_no_color_imitates_a_monochrome_display(self):
        write_course_fixture(self.folder)
        t = self.start(env={"NO_COLOR": "1"})
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        styles = t.capture_styles()
        title = styles[0][:79]
        self.assertEqual({(c.fg, c.bg) for c in title}, {(None, None)}, "no colours at all")
        # tmux does not report bold on blanks, where it cannot be seen anyway.
        self.assertTrue(all(c.bold and not c.reverse for c in title if c.char != " "), "15 shows bright")
        esc = styles[24][15:18]
        self.assertTrue(all(c.reverse for c in esc), "120 shows reversed")
        self.assertFalse(styles[24][14].reverse)

    def test_without_a_utf8_locale_line_drawing_is_plain_ascii(self):
        write_course_fixture(self.folder)
        t = self.start(env={"LC_ALL": "C", "LANG": "C"})
        lines = t.wait_for_row(24, "    <-+ - Continue   Esc - Main Menu")
        self.assertEqual(lines[1], "-" * 80)
        self.assertEqual(lines[0].rstrip(), TITLE)

if __name__ == "__main__":
    unittest.main(verbosity=2)
