"""An installed VX TUTOR as a new user meets it: started in tmux from a fresh
HOME and a folder without any course. Shared by the install and package tests."""

import os
import stat
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from tmux_harness import TmuxSession  # noqa: E402

SOURCE = os.path.abspath(os.path.join(HERE, "..", ".."))
BUILD = os.path.abspath(os.environ.get("VX_BINARY_DIR", os.path.join(SOURCE, "build")))

OPENING_HELP = "    ◄─┘ - Continue   Esc - Main Menu"
MENU_HELP = " ◄─┘ - Select  Esc - Prior Menu  ↑↓ - Move Selection  F1 - Glossary  F10 - Quit"
COURSE_FILES = ("VXTUTOR.TXT", "VXTUTOR.NDX", "VXTEST.TXT", "VXTEST.NDX")


def user_env(home):
    """A new user's environment: nothing of the build on PATH, no state folder chosen."""
    return {"HOME": home, "PATH": "/usr/bin:/bin", "XDG_STATE_HOME": "", "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8"}


def learner_folder(home):
    return os.path.join(home, ".local", "state", "vxtutor")


def start(test, command, home, cwd):
    t = TmuxSession(command, cwd=cwd, env=user_env(home))
    test.addCleanup(t.close)
    return t


def to_main_menu(test, t):
    t.wait_for_row(24, OPENING_HELP)
    t.send_keys("Escape")
    lines = t.wait_for_row(24, MENU_HELP)
    test.assertEqual(lines[3].strip(), "Main Menu")


def quit_tutor(test, t):
    t.send_keys("F10")
    t.wait_for_text("Quit VX TUTOR?")
    t.send_keys("y")
    test.assertEqual(t.wait_exit(), 0)


def walk(test, command, home, cwd):
    """Main Menu, a topic, a VX TEST test, quit; then the learner's folder holds
    the course and the tutor's own files, and the start folder is untouched."""
    t = start(test, command, home, cwd)
    to_main_menu(test, t)
    # A topic: "All topics in sequence" of "Hardware Information", left with Esc.
    t.send_keys("Enter")
    t.wait_for_text("All topics in sequence")
    t.send_keys("Enter")
    t.wait_for_text("Page 1 of ")
    t.send_keys("NPage")
    t.wait_for_text("Page 2 of ")
    t.send_keys("Escape")
    t.wait_for_row(24, MENU_HELP)
    t.send_keys("Escape")
    t.wait_for(lambda ls: ls[3].strip() == "Main Menu", what="the Main Menu")
    # A test: VXTEST.EXE from the install's helper folder.
    t.send_keys(*(["Down"] * 6))
    t.send_keys("Enter")
    t.wait_for_text("Choose a test:")
    t.send_keys("Enter")
    t.wait_for_text("Question 1 of ")
    t.send_keys("Escape")
    t.wait_for_text("Leave this test?")
    t.send_keys("y")
    t.wait_for_text("Choose a test:")
    t.send_keys("Escape")
    lines = t.wait_for_row(24, MENU_HELP)
    test.assertTrue(any("Test selections" in line for line in lines), "\n".join(lines))
    quit_tutor(test, t)

    folder = learner_folder(home)
    test.assertEqual(stat.S_IMODE(os.stat(folder).st_mode), 0o700)
    for name in COURSE_FILES + ("VXTUTOR.DEF", "VXTUTOR.COL", "course.stamp"):
        test.assertTrue(os.path.isfile(os.path.join(folder, name)), name)
    test.assertEqual(os.listdir(cwd), [], "nothing is written where the tutor was started")


def check_command_lines(test, programs):
    """--help, --version and a wrong option of each installed program."""
    for program in programs:
        name = os.path.basename(program)
        with test.subTest(program=name):
            run = lambda *args: subprocess.run([program] + list(args), capture_output=True, text=True,  # noqa: E731
                                               timeout=20, stdin=subprocess.DEVNULL)
            shown = run("--help")
            test.assertEqual((shown.returncode, shown.stderr), (0, ""))
            test.assertTrue(shown.stdout.startswith("usage: " + name), shown.stdout)
            shown = run("--version")
            test.assertEqual((shown.returncode, shown.stdout, shown.stderr), (0, name + " (VX TUTOR) 1.0.0\n", ""))
            shown = run("--no-such-option")
            test.assertEqual((shown.returncode, shown.stdout), (2, ""))
            test.assertIn("usage: " + name, shown.stderr)
