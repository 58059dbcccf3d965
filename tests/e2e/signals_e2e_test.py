"""Signals in a real terminal (tmux): SIGHUP, SIGTERM and SIGINT in a topic
keep the place as a confirmed quit does; every signal that ends the tutor
gives the terminal back; VX TEST is never left behind; a Ctrl+C typed as VX
TEST hands the terminal back never kills the tutor; a stop and continue
leave the terminal right."""

import os
import shlex
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import (BUILD, MENU_HELP, OPENING_HELP, VXTUTOR, FixtureCourseTest,  # noqa: E402
                            open_hardware_page_two)
from tmux_harness import TmuxSession  # noqa: E402
from vxtest_e2e_test import LearnerWithTestProgram  # noqa: E402

COURSE = os.path.abspath(os.path.join(BUILD, "course"))
JOB_SHELL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "job_shell.py")


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


class Signals(FixtureCourseTest):
    """Started through sh, which notes the terminal modes before and after."""

    course = COURSE

    def start(self, path="/nonexistent"):
        self.modes = os.path.join(self.folder, "modes")
        command = "stty -g > %s.before; %s %s %s %s; s=$?; stty -g > %s.after; exit $s" % (
            self.modes, shlex.quote(sys.executable), shlex.quote(JOB_SHELL), self.modes, shlex.quote(VXTUTOR),
            self.modes)
        t = TmuxSession(command, cwd=self.folder, env={"PATH": path + ":/usr/bin:/bin"})
        self.addCleanup(t.close)
        t.wait_for_row(24, OPENING_HELP)
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        return t

    def assert_terminal_given_back(self, t):
        self.assertEqual(t.pane("#{alternate_on}"), "0", "alternate screen left")
        self.assertEqual(t.pane("#{cursor_flag}"), "1", "cursor shown")
        with open(self.modes + ".before") as before, open(self.modes + ".after") as after:
            self.assertEqual(after.read(), before.read(), "terminal modes as before")

    def test_hup_term_int_in_a_topic_keep_the_place_for_the_next_run(self):
        for sig in (signal.SIGHUP, signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sig.name):
                if os.path.exists(os.path.join(self.folder, "VXTUTOR.DEF")):
                    os.remove(os.path.join(self.folder, "VXTUTOR.DEF"))
                t = self.start()
                page_two = open_hardware_page_two(t)
                os.kill(t.find_process("vxtutor"), sig)
                self.assertEqual(t.wait_exit(), 128 + sig)
                self.assert_terminal_given_back(t)
                t.close()
                t = self.start()
                t.send_keys("r")
                t.wait_for_text("Resume prior session? Yes  No")
                t.send_keys("y")
                resumed = t.wait_for_text("Page 2 of ")
                self.assertEqual(resumed[2:23], page_two[2:23])
                t.close()

    def test_a_signal_in_a_menu_ends_without_a_topic_to_save(self):
        t = self.start()
        os.kill(t.find_process("vxtutor"), signal.SIGTERM)
        self.assertEqual(t.wait_exit(), 128 + signal.SIGTERM)
        self.assert_terminal_given_back(t)
        with open(os.path.join(self.folder, "VXTUTOR.DEF")) as f:
            self.assertEqual([int(v) for v in f.read().split()], [1] * 18 + [0])

    def test_every_other_ending_signal_gives_the_terminal_back(self):
        for sig in (signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGPIPE, signal.SIGQUIT,
                    signal.SIGSEGV, signal.SIGXCPU):
            with self.subTest(signal=sig.name):
                t = self.start()
                open_hardware_page_two(t)
                os.kill(t.find_process("vxtutor"), sig)
                self.assertEqual(t.wait_exit(), 128 + sig)
                self.assert_terminal_given_back(t)
                t.close()

    def test_stop_and_continue_take_the_terminal_back_and_forth(self):
        t = self.start()
        page_two = open_hardware_page_two(t)
        pid = t.find_process("vxtutor")
        os.kill(pid, signal.SIGTSTP)
        t.wait_for(lambda ls: os.path.exists(self.modes + ".stopped"), what="the program to stop")
        self.assertEqual(t.pane("#{alternate_on}"), "0", "the user's screen while stopped")
        self.assertEqual(t.pane("#{cursor_flag}"), "1")
        with open(self.modes + ".before") as before, open(self.modes + ".stopped") as stopped:
            self.assertEqual(stopped.read(), before.read(), "the user's modes while stopped")
        os.kill(t.find_process("python3"), signal.SIGUSR1)  # the job shell continues it
        lines = t.wait_for(lambda ls: ls[2:23] == page_two[2:23], what="the page drawn again")
        self.assertEqual(t.pane("#{alternate_on}"), "1")
        # A stop no handler sees, then continue: raw again (keys still act).
        os.remove(self.modes + ".stopped")
        os.kill(pid, signal.SIGSTOP)
        t.wait_for(lambda ls: os.path.exists(self.modes + ".stopped"), what="the program to stop")
        os.kill(t.find_process("python3"), signal.SIGUSR1)
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        self.assertEqual(t.quit_with_f10(), 0)
        self.assert_terminal_given_back(t)
        del lines


class HandOver(LearnerWithTestProgram):
    """VX TEST started from the tutor."""

    def setUp(self):
        super().setUp()
        self.modes = os.path.join(self.folder, "modes")
        command = "stty -g > %s.before; %s; s=$?; stty -g > %s.after; exit $s" % (
            self.modes, shlex.quote(VXTUTOR), self.modes)
        self.t = TmuxSession(command, cwd=self.folder, env={"PATH": self.bin + ":/usr/bin:/bin"})
        self.addCleanup(self.t.close)
        self.t.wait_for_text("Continue")
        self.t.send_keys("Escape")
        self.t.wait_for_row(24, MENU_HELP)

    def open_dos_test(self):
        self.t.send_keys("Down", "Enter")
        self.t.wait_for_text("Tests (DOS)")
        self.t.send_keys(*(["Down"] * 6))
        self.t.send_keys("Enter")
        self.t.wait_for_text("Question 1 of 2")

    def assert_terminal_given_back(self):
        with open(self.modes + ".before") as before, open(self.modes + ".after") as after:
            self.assertEqual(after.read(), before.read(), "terminal modes as before")
        self.assertEqual(self.t.pane("#{alternate_on}"), "0")

    def test_ctrl_c_as_vx_test_ends_never_kills_the_tutor(self):
        tutor = self.t.find_process("vxtutor")
        self.open_dos_test()
        for attempt in range(15):
            if attempt > 0:  # the bar is still on "Tests (DOS)"
                self.t.send_keys("Enter")
                self.t.wait_for_text("Question 1 of 2")
            self.t.send_keys("Escape")
            self.t.wait_for_text("Leave this test?")
            # "y" ends VX TEST; the interrupt characters arrive while it gives
            # the terminal back and the tutor takes it over again.
            self.t.send_bytes(b"y" + b"\x03" * 40 + b"\x1c" * 10)
            lines = self.t.wait_for_row(24, MENU_HELP)
            # VX TEST ended normally too: a child killed by the signal would
            # be reported with the notice for a failed start.
            self.assertFalse(any("Not enough memory" in line for line in lines), "VX TEST died")
            self.assertTrue(alive(tutor), "the tutor died at attempt %d" % attempt)
            self.assertFalse(self.t.exited())

    def test_hup_or_term_while_vx_test_runs_ends_both(self):
        for sig in (signal.SIGHUP, signal.SIGTERM):
            with self.subTest(signal=sig.name):
                if sig != signal.SIGHUP:
                    self.setUp()
                self.open_dos_test()
                tutor = self.t.find_process("vxtutor")
                child = self.t.find_process("VXTEST.EXE")
                self.assertIsNotNone(child)
                os.kill(tutor, sig)
                self.assertEqual(self.t.wait_exit(), 128 + sig)
                self.assertFalse(alive(child), "VX TEST left running")
                self.assert_terminal_given_back()
                self.t.close()

    def test_stop_and_continue_of_both_during_vx_test_then_quit(self):
        self.open_dos_test()
        tutor = self.t.find_process("vxtutor")
        child = self.t.find_process("VXTEST.EXE")
        for pid in (child, tutor):
            os.kill(pid, signal.SIGTSTP)
        time.sleep(0.3)
        for pid in (tutor, child):
            os.kill(pid, signal.SIGCONT)
        time.sleep(0.3)
        self.t.send_keys("Escape")
        self.t.wait_for_text("Leave this test?")
        self.t.send_keys("y")
        self.t.wait_for_row(24, MENU_HELP)
        self.assertEqual(self.t.quit_with_f10(), 0)
        self.assert_terminal_given_back()


if __name__ == "__main__":
    unittest.main()
