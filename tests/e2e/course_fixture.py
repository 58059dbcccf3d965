"""A tiny course for end-to-end runs: two opening screens and an index naming them."""

import os


def write_course_fixture(folder, colors=None):
    """Writes VXTUTOR.TXT and VXTUTOR.NDX into folder; with colors (text, cursor,
    selection, glossary) also the colour file VXTUTOR.COL."""
    text = b"lead-in\n"
    first = len(text)
    for line in range(1, 22):
        text += b"Opening one, line %d\n" % line
    second = len(text)
    for line in range(1, 22):
        text += b"Opening two, line %d\n" % line
    with open(os.path.join(folder, "VXTUTOR.TXT"), "wb") as f:
        f.write(text)
    # The first opening screen is stored one byte after where it starts.
    numbers = ["0"] * 914 + [str(first + 1), str(second)]
    with open(os.path.join(folder, "VXTUTOR.NDX"), "w") as f:
        f.write(" ".join(numbers) + "\n")
    if colors is not None:
        with open(os.path.join(folder, "VXTUTOR.COL"), "wb") as f:
            f.write(bytes([c & 0xFF for c in colors] + [0]))


# ---------------------------------------------------------------- fixture course
# The authoring tool's fixture course, compiled by the build into
# <build>/fixtures/course, started in tmux from a learner folder of its own.

import shutil  # noqa: E402
import tempfile  # noqa: E402
import unittest  # noqa: E402

from tmux_harness import TmuxSession  # noqa: E402

BUILD = os.environ.get("VX_BINARY_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
VXTUTOR = os.path.abspath(os.path.join(BUILD, "vxtutor"))
FIXTURE_COURSE = os.path.abspath(os.path.join(BUILD, "fixtures", "course"))

OPENING_HELP = "    ◄─┘ - Continue   Esc - Main Menu"
MENU_HELP = " ◄─┘ - Select  Esc - Prior Menu  ↑↓ - Move Selection  F1 - Glossary  F10 - Quit"


def label(text):
    """Row 22 holding a page label at its right end."""
    return " " * (80 - len(text)) + text


def open_dir_topic(t):
    """From the fixture course's Main Menu to the first page of Disk operating
    system, Internal commands, File commands, Dir (its question on page 2)."""
    t.send_keys("Down", "Enter")  # Disk operating system
    t.wait_for_text("Internal commands")
    t.send_keys("Down", "Down", "Down", "Enter")  # Internal commands
    t.wait_for_text("File commands")
    t.send_keys("Down", "Down", "Enter")  # File commands
    t.wait_for_text("Erase, del")
    t.send_keys("Down", "Down", "Enter")  # Dir
    t.wait_for_row(22, label("Page 1 of 3"))


def open_hardware_page_two(t):
    """From the Main Menu to page 2 of Hardware Information's first topic;
    returns the screen then."""
    t.send_keys("h")
    t.wait_for(lambda ls: ls[3].strip() == "Hardware Information", what="the hardware menu")
    t.send_keys("i")
    t.wait_for_text("Page 1 of ")
    t.send_keys("NPage")
    return t.wait_for_text("Page 2 of ")


def pages_shown(record):
    """How many page-shown lines the learner record at `record` holds (0 while
    it does not exist)."""
    try:
        with open(record) as f:
            return sum("page-shown" in line for line in f)
    except FileNotFoundError:
        return 0


class FixtureCourseTest(unittest.TestCase):
    """Each test gets a fresh learner folder holding a compiled course: the
    fixture course, or the one a subclass names in `course`."""

    course = FIXTURE_COURSE

    def setUp(self):
        if not os.path.exists(os.path.join(self.course, "VXTUTOR.TXT")):
            self.fail("the course in %s is not built" % self.course)
        self.folder = tempfile.mkdtemp(prefix="vx-e2e-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        for name in ("VXTUTOR.TXT", "VXTUTOR.NDX"):
            shutil.copy(os.path.join(self.course, name), self.folder)

    def start(self):
        """The tutor in tmux, past the first opening screen, in the Main Menu."""
        session = TmuxSession([VXTUTOR], cwd=self.folder, env={"PATH": "/nonexistent"})
        self.addCleanup(session.close)
        session.wait_for_row(24, OPENING_HELP)
        session.send_keys("Escape")
        session.wait_for_row(24, MENU_HELP)
        return session
