"""The screen on real terminals: 80 x 24 without one rule row, the size notice
that throws keys away and quits with F10, and terminals that cannot show the
screen refused before it starts."""

import os
import pty
import select
import shutil
import subprocess
import sys
import termios
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import (BUILD, FIXTURE_COURSE, MENU_HELP, OPENING_HELP, VXTUTOR,  # noqa: E402
                            write_course_fixture)
from tmux_harness import TmuxSession  # noqa: E402

VXKEYS = os.path.abspath(os.path.join(BUILD, "tests", "vxkeys"))
COURSE = os.path.abspath(os.path.join(BUILD, "course"))
TITLE = "           VX TUTOR  Version 1.0.00                        Terminal Edition"
RULE = "─" * 80
NOTICE = "VX TUTOR needs a window of at least 80 x 24 characters."


class SmallTerminals(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vx-learner-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def start(self, command, **kw):
        t = TmuxSession(command, cwd=self.folder, env={"PATH": "/nonexistent"}, **kw)
        self.addCleanup(t.close)
        return t

    def test_80_by_24_shows_every_row_but_the_rule_above_the_help_line(self):
        write_course_fixture(self.folder)
        t = self.start([VXTUTOR], height=24)
        lines = t.wait_for_row(23, OPENING_HELP)
        self.assertEqual(lines[0].rstrip(), TITLE)
        self.assertEqual(lines[1], RULE)
        self.assertEqual([line.rstrip() for line in lines[2:23]], ["Opening one, line %d" % n for n in range(1, 22)])
        t.send_keys("Escape")
        t.wait_for_row(23, MENU_HELP)
        styles = t.capture_styles()
        self.assertEqual("".join(c.char for c in styles[23][15:18]), "Esc")
        self.assertEqual({(c.fg, c.bg) for c in styles[23][15:18]}, {(8, 7)})

    def test_80_by_24_shows_the_notice_while_the_left_out_row_holds_text(self):
        log = os.path.join(self.folder, "keys")
        t = self.start([VXKEYS, log], height=24)
        t.wait_for_text("vxkeys: press keys")
        t.send_keys("R")
        lines = t.wait_for_text(NOTICE)
        self.assertEqual(lines[1].rstrip(), "This one is 80 x 24. Enlarge it to go on, or press F10 to quit.")
        t.resize(80, 25)
        lines = t.wait_for_row(23, "row 23")
        self.assertIn("keys: 82", lines[2])
        t.resize(80, 24)
        t.wait_for_text(NOTICE)
        # Keys are thrown away while the notice shows; F10 ends the program.
        t.send_keys("a", "b")
        t.send_keys("F10")
        self.assertEqual(t.wait_exit(), 0)
        with open(log) as f:
            self.assertEqual(f.read().split(), ["82"])
        self.assertEqual(t.pane("#{alternate_on}"), "0")

    @unittest.skipUnless(os.path.exists(os.path.join(COURSE, "VXTUTOR.TXT")), "the bundled course is not built")
    def test_f10_on_the_notice_in_a_topic_saves_the_place_and_quits(self):
        for name in ("VXTUTOR.TXT", "VXTUTOR.NDX"):
            shutil.copy(os.path.join(COURSE, name), self.folder)
        t = self.start([VXTUTOR])
        t.wait_for_row(24, OPENING_HELP)
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        t.send_keys("h")
        t.wait_for(lambda ls: ls[3].strip() == "Hardware Information", what="the hardware menu")
        t.send_keys("i")
        t.wait_for_text("Page 1 of ")
        t.send_keys("NPage")
        page_two = t.wait_for_text("Page 2 of ")
        t.resize(80, 20)
        t.wait_for_text(NOTICE)
        t.send_keys("NPage")  # thrown away
        t.send_keys("F10")
        self.assertEqual(t.wait_exit(), 0)
        t.close()
        t = self.start([VXTUTOR])
        t.wait_for_row(24, OPENING_HELP)
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        t.send_keys("r")
        t.wait_for_text("Resume prior session? Yes  No")
        t.send_keys("y")
        resumed = t.wait_for_text("Page 2 of ")
        self.assertEqual(resumed[2:23], page_two[2:23])


# The terminals the tutor is tested on (their entries from ncurses-term).
TESTED_TERMINALS = ["vt100", "vt220", "linux", "ansi", "screen", "xterm", "xterm-16color", "xterm-256color",
                    "tmux-256color", "rxvt-unicode-256color", "putty-256color"]


class EveryTestedTerminal(unittest.TestCase):
    def test_the_main_menu_and_its_help_line_show_whole(self):
        folder = tempfile.mkdtemp(prefix="vx-learner-")
        self.addCleanup(shutil.rmtree, folder, True)
        for name in ("VXTUTOR.TXT", "VXTUTOR.NDX"):
            shutil.copy(os.path.join(FIXTURE_COURSE, name), folder)
        for term in TESTED_TERMINALS:
            with self.subTest(term=term):
                with TmuxSession([VXTUTOR], cwd=folder, term=term,
                                 env={"PATH": "/nonexistent", "HOME": folder, "XDG_STATE_HOME": folder}) as t:
                    t.wait_for_row(24, OPENING_HELP)
                    t.send_keys("Escape")
                    lines = t.wait_for_row(24, MENU_HELP)
                    self.assertEqual(lines[0].rstrip(), TITLE)
                    self.assertEqual(lines[23], RULE)
                    screen = "\n".join(lines)
                    self.assertNotIn("$<", screen)
                    self.assertIn("Main Menu", screen)
                    self.assertEqual(t.quit_with_f10(), 0)


def run_on_a_pty(env):
    """Runs the tutor on a pty of its own; its output, exit status and the
    terminal modes before and after."""
    pid, fd = pty.fork()
    if pid == 0:
        try:
            os.execve(VXTUTOR, [VXTUTOR], env)
        finally:
            os._exit(127)
    before = termios.tcgetattr(fd)
    output = b""
    while True:
        ready, _, _ = select.select([fd], [], [], 10)
        if not ready:
            break
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    after = termios.tcgetattr(fd)
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    return output.decode(errors="replace"), os.waitstatus_to_exitcode(status), before, after


class UnusableTerminals(unittest.TestCase):
    def test_refused_before_the_screen_starts(self):
        folder = tempfile.mkdtemp(prefix="vx-learner-")
        self.addCleanup(shutil.rmtree, folder, True)
        write_course_fixture(folder)
        base = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8", "HOME": folder}
        cases = [
            (None, "TERM is not set"),
            ("", "TERM is not set"),
            ("dumb", "TERM=dumb cannot move the cursor"),
            ("no-such-terminal", "TERM=no-such-terminal: no terminfo entry"),
        ]
        for term, message in cases:
            with self.subTest(term=term):
                env = dict(base)
                if term is not None:
                    env["TERM"] = term
                os.chdir(folder)
                output, status, before, after = run_on_a_pty(env)
                self.assertEqual(status, 1)
                self.assertIn(message, output)
                self.assertIn("cursor addressing", output)
                self.assertNotIn("\x1b", output, "nothing but the message reached the terminal")
                self.assertEqual(after, before, "the terminal modes are untouched")

    def test_output_that_is_not_a_terminal_is_refused_with_a_message(self):
        folder = tempfile.mkdtemp(prefix="vx-learner-")
        self.addCleanup(shutil.rmtree, folder, True)
        write_course_fixture(folder)
        env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8", "HOME": folder, "XDG_STATE_HOME": folder,
               "TERM": "xterm-256color"}
        # Into a pipe, and into a file with the keyboard still a terminal.
        result = subprocess.run([VXTUTOR], cwd=folder, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=10)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"", "nothing drawn")
        self.assertIn(b"standard output is not a terminal", result.stderr)
        pid, fd = pty.fork()
        if pid == 0:
            try:
                out = os.open(os.path.join(folder, "out"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
                os.dup2(out, 1)
                os.chdir(folder)
                os.execve(VXTUTOR, [VXTUTOR], env)
            finally:
                os._exit(127)
        message = b""
        while True:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            message += chunk
        _, status = os.waitpid(pid, 0)
        os.close(fd)
        self.assertEqual(os.waitstatus_to_exitcode(status), 1)
        self.assertIn(b"standard output is not a terminal", message)
        self.assertEqual(os.path.getsize(os.path.join(folder, "out")), 0)


if __name__ == "__main__":
    unittest.main()
