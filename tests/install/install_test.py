"""cmake --install into a temporary prefix: the layout, the programs'
command lines, a new user's first run, an install moved elsewhere, a newer
course replacing the learner's copy, a teacher's folder per learner with -C,
and learner folders that are not the learner's alone."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

from installed_tutor import (BUILD, COURSE_FILES, MENU_HELP, check_command_lines, learner_folder, quit_tutor,
                             start, to_main_menu, user_env, walk)

LAYOUT = [
    "bin/vxtutor", "bin/vxlesson", "libexec/vxtutor/VXTEST.EXE",
    "share/man/man1/vxtutor.1", "share/man/man1/vxlesson.1",
    "share/doc/vxtutor/README.md", "share/doc/vxtutor/course-format.md", "share/doc/vxtutor/test-bank-format.md",
] + ["share/vxtutor/" + name for name in COURSE_FILES]


class CmakeInstall(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="vx-install-")
        cls.prefix = os.path.join(cls.root, "prefix")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix], check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, True)

    def fresh(self, name):
        path = os.path.join(self.root, name)
        os.makedirs(path)
        return path

    def test_layout(self):
        for path in LAYOUT:
            self.assertTrue(os.path.isfile(os.path.join(self.prefix, path)), path)
        self.assertEqual(sorted(os.listdir(os.path.join(self.prefix, "bin"))), ["vxlesson", "vxtutor"])
        for name in COURSE_FILES:
            with open(os.path.join(BUILD, "course", name), "rb") as built, \
                    open(os.path.join(self.prefix, "share", "vxtutor", name), "rb") as installed:
                self.assertEqual(built.read(), installed.read(), name)

    def test_command_lines(self):
        check_command_lines(self, [os.path.join(self.prefix, p)
                                   for p in ("bin/vxtutor", "bin/vxlesson", "libexec/vxtutor/VXTEST.EXE")])

    def test_a_new_user_starts_it_from_a_folder_without_a_course(self):
        walk(self, [os.path.join(self.prefix, "bin", "vxtutor")], self.fresh("home-new"), self.fresh("start-new"))

    def test_a_moved_install_still_works_and_a_newer_course_replaces_the_copy(self):
        moved = os.path.join(self.root, "moved")
        shutil.copytree(self.prefix, moved, symlinks=True)
        home, cwd = self.fresh("home-moved"), self.fresh("start-moved")
        vxtutor = os.path.join(moved, "bin", "vxtutor")
        walk(self, [vxtutor], home, cwd)
        # A newer course (here: one more line end after the index's last number).
        with open(os.path.join(moved, "share", "vxtutor", "VXTUTOR.NDX"), "a") as f:
            f.write("\n")
        t = start(self, [vxtutor], home, cwd)
        lines = t.wait_for_text("Press Enter to start.")
        self.assertEqual([line.rstrip() for line in lines[:5]], [
            "vxtutor: the newly installed course replaced your copy in",
            "  " + learner_folder(home),
            "If you chose your keyboard in the keyboard lesson, choose it again.",
            "The saved place in the old course is kept as VXTUTOR.DEF.old.",
            "Press Enter to start.",
        ])
        t.send_keys("Enter")
        to_main_menu(self, t)
        quit_tutor(self, t)
        self.assertTrue(os.path.isfile(os.path.join(learner_folder(home), "VXTUTOR.DEF.old")))
        # Said once only.
        t = start(self, [vxtutor], home, cwd)
        to_main_menu(self, t)
        t.send_keys("F10")
        t.wait_for_text("Quit VX TUTOR?")
        t.send_keys("y")
        self.assertEqual(t.wait_exit(), 0)

    def test_a_teachers_report_of_records_alone_counts_them_against_the_installed_course(self):
        home, cwd = self.fresh("home-teacher"), self.fresh("start-teacher")
        anna = self.fresh("class/anna")
        with open(os.path.join(anna, "VXTUTOR.REC"), "w") as f:
            f.write("2026-12-01T09:00:00Z page-shown menu=1 item=1 page=1;\n"
                    "2026-12-01T09:10:00Z test name=HARDWARE right=7 total=24 missed=1;\n")
        shown = subprocess.run([os.path.join(self.prefix, "bin", "vxtutor"), "--report", anna], cwd=cwd,
                               env=user_env(home), capture_output=True, text=True, timeout=20,
                               stdin=subprocess.DEVNULL)
        self.assertEqual(shown.returncode, 0, shown.stdout + shown.stderr)
        row = shown.stdout.splitlines()[2].split()
        self.assertEqual((row[0], row[1], row[-3]), ("anna", "1%", "7/24"), shown.stdout)

    def run_tutor(self, args, home, cwd, as_user=()):
        return subprocess.run(list(as_user) + [os.path.join(self.prefix, "bin", "vxtutor")] + args, cwd=cwd,
                              env=user_env(home), capture_output=True, text=True, timeout=20,
                              stdin=subprocess.DEVNULL)

    def test_a_teacher_sets_up_a_folder_per_learner_with_minus_c(self):
        home, teacher = self.fresh("home-class"), self.fresh("teacher")
        for name in ("alice", "bob"):
            os.makedirs(os.path.join(teacher, "class", name))
        vxtutor = os.path.join(self.prefix, "bin", "vxtutor")
        t = start(self, [vxtutor, "-C", "class/alice"], home, teacher)
        lines = t.wait_for_text("Press Enter to start.")
        self.assertEqual([line.rstrip() for line in lines[:2]],
                         ["Learner folder class/alice set up with the course", "Press Enter to start."])
        t.send_keys("Enter")
        to_main_menu(self, t)
        t.send_keys("Enter")
        t.wait_for_text("All topics in sequence")
        t.send_keys("Enter")
        t.wait_for_text("Page 1 of ")
        t.send_keys("Escape")
        t.wait_for_row(24, MENU_HELP)
        quit_tutor(self, t)
        alice = os.path.join(teacher, "class", "alice")
        self.assertEqual(stat.S_IMODE(os.stat(alice).st_mode), 0o700)
        self.assertEqual(sorted(os.listdir(alice)),
                         sorted(COURSE_FILES + ("VXTUTOR.DEF", "VXTUTOR.COL", "VXTUTOR.REC", "course.stamp")))
        self.assertFalse(os.path.exists(os.path.join(home, ".local")), "the shared learner folder is not used")
        self.assertEqual(os.listdir(teacher), ["class"])
        # Said on the first start only.
        t = start(self, [vxtutor, "-C", "class/alice"], home, teacher)
        to_main_menu(self, t)
        quit_tutor(self, t)

        shown = self.run_tutor(["-C", "class/alice", "--progress"], home, teacher)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertNotIn("Recorded: 0 events.", shown.stdout)
        self.assertIn("Recorded: ", shown.stdout)
        shown = self.run_tutor(["--report", "class/alice", "class/bob"], home, teacher)
        rows = {line.split()[0]: line.split() for line in shown.stdout.splitlines()[2:4]}
        self.assertEqual(sorted(rows), ["alice", "bob"], shown.stdout)
        self.assertNotEqual(rows["alice"][1], "0%", shown.stdout)
        self.assertEqual(os.listdir(os.path.join(teacher, "class", "bob")), [], "a report writes nothing")
        shown = self.run_tutor(["-C", "class/alice", "--progress", "--reset", "--yes"], home, teacher)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertIn("The record starts afresh", shown.stdout)
        self.assertFalse(os.path.exists(os.path.join(alice, "VXTUTOR.REC")))
        self.assertFalse(os.path.exists(os.path.join(home, ".local")))

    def test_a_learner_folder_others_may_write_in_is_refused_before_the_screen(self):
        home, cwd = self.fresh("home-open"), self.fresh("start-open")
        folder = learner_folder(home)
        os.makedirs(folder)
        os.chmod(folder, 0o777)
        with open(os.path.join(folder, "VXTEST.EXE"), "w") as f:
            f.write("#!/bin/sh\necho planted\n")
        for args in ([], ["--progress"]):
            with self.subTest(args=args):
                shown = self.run_tutor(args, home, cwd)
                self.assertEqual((shown.returncode, shown.stdout), (1, ""))
                self.assertTrue(shown.stderr.startswith(
                    "vxtutor: the learner folder %s cannot be used: anyone may write in it (mode 0777).\n" % folder),
                    shown.stderr)
                self.assertIn("\n  chmod 700 %s\n" % folder, shown.stderr)
        self.assertEqual(os.listdir(folder), ["VXTEST.EXE"])
        self.assertEqual(stat.S_IMODE(os.stat(folder).st_mode), 0o777)

    def test_another_user_gets_a_folder_of_their_own_and_never_one_made_by_someone_else(self):
        if os.geteuid() != 0:
            self.skipTest("starting the tutor as another user needs root")
        if shutil.which("setpriv") is None:
            self.skipTest("setpriv is not installed")
        as_nobody = ("setpriv", "--reuid=65534", "--regid=65534", "--clear-groups")
        os.chmod(self.root, 0o755)  # the install, for nobody to read
        home, cwd = self.fresh("home-nobody"), self.fresh("start-nobody")
        os.chown(home, 65534, 65534)
        t = start(self, list(as_nobody) + [os.path.join(self.prefix, "bin", "vxtutor")], home, cwd)
        to_main_menu(self, t)
        quit_tutor(self, t)
        folder = os.stat(learner_folder(home))
        self.assertEqual((folder.st_uid, stat.S_IMODE(folder.st_mode)), (65534, 0o700))
        self.assertEqual(os.stat(os.path.join(learner_folder(home), "VXTUTOR.TXT")).st_uid, 65534)

        # A folder made for them by root (here, in their own home) is not theirs.
        other = self.fresh("home-nobody-2")
        os.chown(other, 65534, 65534)
        os.makedirs(learner_folder(other), 0o755)
        shown = self.run_tutor([], other, cwd, as_nobody)
        self.assertEqual(shown.returncode, 1, shown.stderr)
        self.assertIn("cannot be used: it belongs to root, not to you (nobody).", shown.stderr)
        self.assertEqual(os.listdir(learner_folder(other)), [])

    def test_without_any_course_it_names_where_it_looked(self):
        alone = self.fresh("alone/bin")
        shutil.copy(os.path.join(self.prefix, "bin", "vxtutor"), alone)
        home, cwd = self.fresh("home-alone"), self.fresh("start-alone")
        shown = subprocess.run([os.path.join(alone, "vxtutor")], cwd=cwd, env=user_env(home), capture_output=True,
                               text=True, timeout=20, stdin=subprocess.DEVNULL)
        self.assertEqual(shown.returncode, 1)
        self.assertIn(cwd + " (the current folder)", shown.stderr)
        self.assertIn(learner_folder(home) + " (your learner folder)", shown.stderr)
        self.assertIn(os.path.join(self.root, "alone", "share", "vxtutor") + " (the installed course)", shown.stderr)
        self.assertFalse(os.path.exists(os.path.join(home, ".local")))


if __name__ == "__main__":
    unittest.main()
