#!/usr/bin/env python3
"""The teacher's HTML report in headless Chromium: `vxtutor --report ...
--html FILE` on a class of three learners; the table read back from the DOM
that Chromium built holds each learner's figures, and a screenshot of the page
is left in the build folder (tests/class-report.png)."""
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile

BUILD = os.environ["VX_BINARY_DIR"]
VXTUTOR = os.path.join(BUILD, "vxtutor")
CHROMIUM = os.environ.get("VX_CHROMIUM", "")
if not CHROMIUM or CHROMIUM.endswith("NOTFOUND"):
    CHROMIUM = shutil.which("chromium")
SHOT = os.path.join(BUILD, "tests", "class-report.png")

# A course index: (menu, item from 1) -> (offset, pages). Hardware 9 pages in
# 3 topics with its sequence, DOS 5 in 2, Software 3 in 2.
TOPICS = {
    (1, 1): (1000, 9), (1, 2): (1000, 3), (1, 3): (1300, 2), (8, 2): (1500, 4),
    (2, 1): (2000, 5), (5, 2): (2000, 3), (2, 3): (2300, 2),
    (3, 2): (3000, 2), (3, 3): (3200, 1),
}


def index_text():
    values = []
    for field in (0, 1):
        for menu in range(18):
            for item in range(1, 19):
                values.append(TOPICS.get((menu, item), (0, 0))[field])
    values += [0] * 268
    return "".join(f"{v}\n" for v in values)


def line(time, event):
    return f"2026-12-{time}Z {event};\n"


ANNA = "".join(
    [line("01T09:00:00", "topic-opened menu=1 item=1 page=1")]
    + [line(f"01T09:0{p}:00", f"page-shown menu=1 item=1 page={p}") for p in range(1, 10)]
    + [line("01T09:01:30", "question menu=1 item=1 page=2 result=right tries=1"),
       line("01T09:07:30", "question menu=1 item=1 page=8 result=shown tries=1"),
       line("01T09:09:30", "topic-finished menu=1 item=1 page=9"),
       line("01T09:10:00", "test name=HARDWARE right=1 total=2 missed=2"),
       line("02T10:00:00", "test name=DOS right=4 total=4 missed=-"),
       line("03T10:00:00", "test name=DOS right=3 total=4 missed=1")])

BEN = (line("02T08:00:00", "topic-opened menu=2 item=3 page=1")
       + line("02T08:00:00", "page-shown menu=2 item=3 page=1")
       + line("02T08:01:00", "page-shown menu=2 item=3 page=2")
       + line("02T08:01:30", "question menu=2 item=3 page=2 result=right tries=2")
       + line("02T08:02:00", "topic-finished menu=2 item=3 page=2")
       + line("02T08:03:00", "page-shown menu=5 item=2 page=1")
       + "2026-12-02T08:03:00Z page-shown menu=5 item=2 pa\n"  # cut
       + line("02T08:04:00", "page-shown menu=3 item=5 page=1")  # a topic the course no longer has
       + line("02T08:05:00", "test name=SOFTWARE right=0 total=3 missed=1,2,3"))

# learner -> area -> (pages, topics, right first), then the best scores.
EXPECTED = {
    "anna": {"Hardware": ("9/9", "3/3", "1/2"), "DOS": ("0/5", "0/2", "-"), "Software": ("0/3", "0/2", "-"),
             "tests": {"HARDWARE": "1/2", "DOS": "4/4", "SOFTWARE": "-"}, "bars": {"Hardware": "100%"}},
    "ben": {"Hardware": ("0/9", "0/3", "-"), "DOS": ("3/5", "1/2", "0/1"), "Software": ("0/3", "0/2", "-"),
            "tests": {"HARDWARE": "-", "DOS": "-", "SOFTWARE": "0/3"}, "bars": {"DOS": "60%"}},
    "carl": {"Hardware": ("0/9", "0/3", "-"), "DOS": ("0/5", "0/2", "-"), "Software": ("0/3", "0/2", "-"),
             "tests": {"HARDWARE": "-", "DOS": "-", "SOFTWARE": "-"}, "bars": {"Software": "0%"}},
}


class TableReader(html.parser.HTMLParser):
    """Collects, per learner row, the text of each figure cell and the width of each bar."""

    def __init__(self):
        super().__init__()
        self.rows = {}
        self.learner = None
        self.cell = None
        self.area = None
        self.tags = set()

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        self.tags.add(tag)
        if tag == "tr" and "data-learner" in a:
            self.learner = a["data-learner"]
            self.rows[self.learner] = {"cells": {}, "bars": {}}
        elif tag == "td" and self.learner:
            self.area = a.get("data-area")
            self.cell = (self.area, a.get("data-figure")) if self.area else ("test", a.get("data-test"))
            self.rows[self.learner]["cells"][self.cell] = ""
        elif tag == "span" and self.cell and "style" in a and self.area:
            self.rows[self.learner]["bars"][self.area] = a["style"].split("width:")[1].strip(" ;")

    def handle_endtag(self, tag):
        if tag == "td":
            self.cell = None
        elif tag == "tr":
            self.learner = None

    def handle_data(self, data):
        if self.learner and self.cell:
            self.rows[self.learner]["cells"][self.cell] += data.strip()


def chromium(profile, *args):
    return subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                           f"--user-data-dir={profile}", *args],
                          capture_output=True, text=True, timeout=120)


def main():
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)

    if not CHROMIUM:
        print("chromium is not installed (Debian package chromium)", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="vx_class_") as root:
        for name in ("anna", "ben", "carl"):
            os.makedirs(os.path.join(root, name))
            with open(os.path.join(root, name, "VXTUTOR.NDX"), "w") as f:
                f.write(index_text())
        for name, record in (("anna", ANNA), ("ben", BEN)):
            with open(os.path.join(root, name, "VXTUTOR.REC"), "w") as f:
                f.write(record)
        page = os.path.join(root, "class.html")
        run = subprocess.run([VXTUTOR, "--report", "anna", "ben", "carl", "--html", page], cwd=root,
                             capture_output=True, text=True, timeout=60)
        check(run.returncode == 0, f"vxtutor --report: status {run.returncode}: {run.stderr}")
        with open(page, encoding="utf-8") as f:
            source = f.read()
        for needle in ("<script", "http:", "https:", "<link", "src=", "@import"):
            check(needle not in source.lower(), f"the page is not self-contained: {needle}")

        dom = chromium(os.path.join(root, "profile"), "--dump-dom", "file://" + page)
        check(dom.returncode == 0, f"chromium --dump-dom: status {dom.returncode}: {dom.stderr[-500:]}")
        reader = TableReader()
        reader.feed(dom.stdout)
        check("table" in reader.tags, "no table in the DOM")
        check(list(reader.rows) == ["anna", "ben", "carl"], f"rows: {list(reader.rows)}")
        for learner, want in EXPECTED.items():
            row = reader.rows.get(learner, {"cells": {}, "bars": {}})
            for area in ("Hardware", "DOS", "Software"):
                got = tuple(row["cells"].get((area, figure)) for figure in ("pages", "topics", "right"))
                check(got == want[area], f"{learner} {area}: {got}, expected {want[area]}")
            for test, best in want["tests"].items():
                got = row["cells"].get(("test", test))
                check(got == best, f"{learner} best {test}: {got}, expected {best}")
            for area, width in want["bars"].items():
                check(row["bars"].get(area) == width, f"{learner} {area} bar: {row['bars'].get(area)}")

        os.makedirs(os.path.dirname(SHOT), exist_ok=True)
        if os.path.exists(SHOT):
            os.remove(SHOT)
        shot = chromium(os.path.join(root, "profile"), "--window-size=1500,400", f"--screenshot={SHOT}",
                        "file://" + page)
        check(shot.returncode == 0 and os.path.getsize(SHOT) > 1000 if os.path.exists(SHOT) else False,
              f"no screenshot: {shot.stderr[-500:]}")
    for f in failures:
        print("FAIL:", f, file=sys.stderr)
    print(f"screenshot: {SHOT}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
