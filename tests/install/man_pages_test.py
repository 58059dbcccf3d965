"""The manual pages render without a single warning: groff with every
warning on, and mandoc's lint when it is there."""

import shutil
import subprocess
import sys
import unittest

PAGES = sys.argv[1:]


class ManPages(unittest.TestCase):
    def check(self, command):
        for page in PAGES:
            with self.subTest(page=page):
                shown = subprocess.run(command + [page], capture_output=True, text=True, timeout=60)
                self.assertEqual((shown.returncode, shown.stdout + shown.stderr), (0, ""))

    def test_groff(self):
        self.assertIsNotNone(shutil.which("groff"), "groff is not installed (Debian: groff-base)")
        self.check(["groff", "-man", "-ww", "-z"])

    @unittest.skipUnless(shutil.which("mandoc"), "mandoc is not installed")
    def test_mandoc_lint(self):
        self.check(["mandoc", "-T", "lint", "-W", "warning"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
