"""The Debian package: built by cpack with its run-time dependencies,
installed with dpkg -i, a new user's first run, removed with dpkg -r leaving
nothing behind. It installs into the system, so it runs only as root and
only when no vxtutor package is installed already (exit 77: skipped)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from installed_tutor import BUILD, check_command_lines, walk

SKIPPED = 77
PACKAGE_DIRS = ["/usr/share/vxtutor", "/usr/libexec/vxtutor", "/usr/share/doc/vxtutor"]


def run(*args, **kw):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=300, **kw)


def installed_status():
    return run("dpkg-query", "-W", "-f=${Status}", "vxtutor").stdout.strip()


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="vx-deb-")
        built = run("cpack", "-G", "DEB", "-B", cls.root, "--config", os.path.join(BUILD, "CPackConfig.cmake"),
                    cwd=BUILD)
        if built.returncode != 0:
            raise AssertionError("cpack failed:\n" + built.stdout + built.stderr)
        debs = [f for f in os.listdir(cls.root) if f.endswith(".deb")]
        assert len(debs) == 1, debs
        cls.deb = os.path.join(cls.root, debs[0])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, True)

    def test_install_run_and_remove(self):
        depends = run("dpkg-deb", "-f", self.deb, "Depends").stdout
        for library in ("libc6", "libstdc++6", "libtinfo6"):
            self.assertIn(library, depends)
        listed = run("dpkg-deb", "-c", self.deb).stdout.splitlines()
        files = [line.split()[-1].lstrip(".") for line in listed if not line.startswith("d")]
        for path in ("/usr/bin/vxtutor", "/usr/bin/vxlesson", "/usr/libexec/vxtutor/VXTEST.EXE",
                     "/usr/share/vxtutor/VXTUTOR.TXT", "/usr/share/man/man1/vxtutor.1"):
            self.assertIn(path, files)

        installed = run("dpkg", "-i", self.deb)
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
        try:
            self.assertEqual(installed_status(), "install ok installed")
            check_command_lines(self, ["/usr/bin/vxtutor", "/usr/bin/vxlesson", "/usr/libexec/vxtutor/VXTEST.EXE"])
            home, cwd = os.path.join(self.root, "home"), os.path.join(self.root, "start")
            os.makedirs(home)
            os.makedirs(cwd)
            walk(self, ["vxtutor"], home, cwd)
        finally:
            removed = run("dpkg", "-r", "vxtutor")
        self.assertEqual(removed.returncode, 0, removed.stdout + removed.stderr)
        self.assertNotIn("installed", installed_status().replace("not-installed", ""))
        for path in files + PACKAGE_DIRS:
            self.assertFalse(os.path.lexists(path), path + " is left behind")


def main():
    if os.geteuid() != 0 or shutil.which("dpkg") is None:
        print("skipped: installing a package needs root and dpkg")
        return SKIPPED
    if installed_status().startswith("install"):
        print("skipped: a vxtutor package is installed on this machine; it is left alone")
        return SKIPPED
    result = unittest.main(exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
