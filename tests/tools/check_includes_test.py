"""The include check refuses an include from a lower layer and a loop between
folders, and accepts the layers as they should be. Run by CTest."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_includes.py")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckIncludes(unittest.TestCase):
    def test_downward_includes_pass(self):
        code, out = run({
            "console/a.h": "#pragma once\n",
            "formats/b.h": '#include "console/a.h"\n',
            "lesson/c.cpp": '#include "formats/b.h"\n#include "questions/d.h"\n',
            "questions/d.h": '#include "glossary/e.h"\n',
            "glossary/e.h": "",
            "shell/main.cpp": '#include "lesson/c.h"\n#include "menus/m.h"\n',
            "tests/t.cpp": '#include "shell/x.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_an_include_upwards_fails_and_names_the_line(self):
        cases = [
            ("console/a.cpp", '#include "formats/b.h"\n', "console/ may not include formats/b.h"),
            ("formats/b.cpp", '\n#include "shell/tutor.h"\n', "formats/b.cpp:2"),
            ("questions/q.cpp", '#include "lesson/page_renderer.h"\n', "questions/ may not include"),
            ("vxtest/v.cpp", '#include "menus/dialogs.h"\n', "vxtest/ may not include"),
            ("tools/vxlesson/t.cpp", '#include "lesson/x.h"\n', "tools/vxlesson/ may not include"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                code, out = run({path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_loop_between_folders_fails(self):
        # shell/ may start progress/'s commands, but progress/ may not lean back on it.
        code, out = run({
            "shell/a.cpp": '#include "progress/b.h"\n',
            "progress/b.cpp": '#include "shell/a.h"\n',
        })
        self.assertEqual(code, 1, out)


if __name__ == "__main__":
    unittest.main()
