#!/usr/bin/env python3
"""The browser edition in a real browser: headless Chromium driven over the
DevTools protocol (tests/web/cdp.py, standard library only), against the site
served on 127.0.0.1. Keys are real key events; the screen is read through the
page's test interface (window.vxtutor). Prints the performance figures; none
of them is asserted.

  browser_test.py SITE_DIR HOST_BUILD_DIR
"""

import collections
import gzip
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from keys import press, type_text  # noqa: E402
from png import read_png  # noqa: E402

SITE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build-web/site"
HOST_BUILD = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else "build"
CHROMIUM = os.environ.get("VX_CHROMIUM", "/usr/bin/chromium")

OPENING_HELP = "    ◄─┘ - Continue   Esc - Main Menu"
MENU_HELP = " ◄─┘ - Select  Esc - Prior Menu  ↑↓ - Move Selection  F1 - Glossary  F10 - Quit"
PC_RGB = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
          (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
          (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
          (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]


class Server:
    """python3 -m http.server on a free port of 127.0.0.1."""

    def __init__(self, folder):
        self.process = subprocess.Popen([sys.executable, "-m", "http.server", "0", "--bind", "127.0.0.1",
                                         "--directory", folder],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        self.url = "http://127.0.0.1:%d/" % int(line.split(" port ")[1].split()[0])

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.process.stdout.close()


class Tab:
    """One page of the site: keys in, the grid's rows and attributes out."""

    def __init__(self, test, browser, url):
        self.test = test
        self.browser = browser
        self.page = browser.new_page()
        for domain in ("Page", "Runtime", "Network", "Performance", "Log"):
            self.page.call(domain + ".enable")
        self.url = url

    def open(self):
        """Navigates and waits for the first frame; ms from navigation to it."""
        self.page.call("Page.navigate", {"url": self.url})
        self.page.wait_event("Page.loadEventFired")
        return self.page.evaluate("window.vxtutor.ready")

    def reload(self):
        self.page.call("Page.reload", {"ignoreCache": False})
        self.page.wait_event("Page.loadEventFired")
        return self.page.evaluate("window.vxtutor.ready")

    def rows(self):
        return self.page.evaluate("window.vxtutor.rows()")

    def attrs(self):
        return self.page.evaluate("window.vxtutor.attrs()")

    def keys(self, *names):
        press(self.page, *names)

    def type(self, text):
        type_text(self.page, text)

    def wait_for(self, predicate, what, timeout=10):
        deadline = time.monotonic() + timeout
        while True:
            rows = self.rows()
            if predicate(rows):
                return rows
            if time.monotonic() > deadline:
                self.test.fail("waited for %s; the screen shows:\n%s" % (what, "\n".join(rows)))
            time.sleep(0.05)

    def wait_for_text(self, text, timeout=10):
        return self.wait_for(lambda rows: any(text in row for row in rows), repr(text), timeout)

    def wait_for_row(self, row, text, timeout=10):
        return self.wait_for(lambda rows: rows[row].rstrip() == text.rstrip(), "row %d %r" % (row, text), timeout)

    def visible(self, element_id):
        return self.page.evaluate("!document.getElementById(%r).hidden" % element_id)

    def click(self, element_id):
        """A real mouse click at the middle of the element."""
        box = self.page.evaluate("(() => { const r = document.getElementById(%r).getBoundingClientRect();"
                                 " return [r.x + r.width / 2, r.y + r.height / 2]; })()" % element_id)
        for kind in ("mousePressed", "mouseReleased"):
            self.page.call("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1],
                                                        "button": "left", "clickCount": 1})

    def requests(self):
        """URLs of the requests made since the last call."""
        urls = [e["params"]["request"]["url"] for e in self.browser.events
                if e["method"] == "Network.requestWillBeSent" and e.get("sessionId") == self.page.session]
        self.browser.events = [e for e in self.browser.events
                               if not (e["method"] == "Network.requestWillBeSent"
                                       and e.get("sessionId") == self.page.session)]
        # Reading what has arrived so far: a cheap call lets pending events in.
        self.page.evaluate("0")
        more = [e["params"]["request"]["url"] for e in self.browser.events
                if e["method"] == "Network.requestWillBeSent" and e.get("sessionId") == self.page.session]
        self.browser.events = [e for e in self.browser.events if e["method"] != "Network.requestWillBeSent"
                               or e.get("sessionId") != self.page.session]
        return urls + more


def site_gzip_bytes(folder):
    total = 0
    for directory, _, files in os.walk(folder):
        for name in files:
            with open(os.path.join(directory, name), "rb") as f:
                total += len(gzip.compress(f.read(), 9))
    return total


def close(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


@unittest.skipUnless(os.path.exists(os.path.join(SITE, "vxtutor.wasm")), "the site is not built (make web)")
@unittest.skipUnless(os.access(CHROMIUM, os.X_OK), "no chromium at " + CHROMIUM)
class BrowserEdition(unittest.TestCase):

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vxweb-site-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.site = os.path.join(self.folder, "site")
        shutil.copytree(SITE, self.site)
        self.server = Server(self.site)
        self.addCleanup(self.server.close)
        self.browser = Browser(CHROMIUM, ["--window-size=800,700"])
        self.addCleanup(self.browser.close)

    def tab(self):
        return Tab(self, self.browser, self.server.url)

    def to_main_menu(self, t):
        t.wait_for_row(24, OPENING_HELP)
        t.keys("Escape")
        return t.wait_for(lambda rows: rows[3].strip() == "Main Menu" and rows[24].rstrip() == MENU_HELP,
                          "the Main Menu")

    def to_main_menu_from(self, t, escapes):
        t.keys(*["Escape"] * escapes)
        return t.wait_for(lambda rows: rows[3].strip() == "Main Menu", "the Main Menu")

    def open_dir_topic(self, t):
        """DOS, Internal commands, File commands, Dir: page 1 of 4."""
        for key, shows in (("d", "Internal commands"), ("i", "File commands"), ("f", "Erase, del")):
            t.keys(key)
            t.wait_for_text(shows)
        t.keys("d")
        return t.wait_for_text("Page 1 of 4")

    # ------------------------------------------------------------ the walk

    def check_main_menu_colours(self, t):
        """A screenshot of the Main Menu against the PC's colours, cell by cell."""
        rows, attrs = t.rows(), t.attrs()
        box = t.page.evaluate("(() => { const r = document.getElementById('grid').getBoundingClientRect();"
                              " return [r.x, r.y, r.width, r.height]; })()")
        shot = t.page.call("Page.captureScreenshot", {"format": "png"})["data"]
        import base64
        width, height, pixel = read_png(base64.b64decode(shot))
        cell_w, cell_h = box[2] / 80, box[3] / 25

        def cell_pixels(row, column):
            x0, y0 = int(box[0] + column * cell_w), int(box[1] + row * cell_h)
            return [pixel(x, y) for y in range(y0 + 1, int(y0 + cell_h) - 1) for x in range(x0 + 1, int(x0 + cell_w) - 1)]

        checked = 0
        for row in (0, 3, 5, 6, 12, 20, 24):
            for column in (1, 20, 31, 40, 48, 70, 78):
                attribute = attrs[row][column]
                pixels = cell_pixels(row, column)
                if rows[row][column] == " ":
                    self.assertTrue(all(close(p, PC_RGB[(attribute >> 4) & 7], 2) for p in pixels),
                                    "blank cell %d,%d not all in background %d" % (row, column, (attribute >> 4) & 7))
                elif rows[row][column].isalnum():
                    self.assertTrue(any(close(p, PC_RGB[attribute & 15], 24) for p in pixels),
                                    "letter %r at %d,%d has no pixel of colour %d" % (rows[row][column], row, column,
                                                                                     attribute & 15))
                checked += 1
        # The highlight bar, in the cursor colour (grey on which dark grey letters stand).
        bar = [c for c in range(80) if attrs[5][c] == 120]
        self.assertTrue(bar, "no bar in the cursor colour on row 5")
        self.assertTrue(any(close(p, PC_RGB[8], 24) for c in bar if rows[5][c].isalpha() for p in cell_pixels(5, c)))
        self.assertTrue(all(close(p, PC_RGB[7], 2) for p in cell_pixels(5, bar[0]) if rows[5][bar[0]] == " "))
        # The border around the grid: black, from the text colour's background.
        self.assertTrue(close(pixel(max(0, int(box[0]) - 3), int(box[1] + box[3] / 2)), PC_RGB[0], 2))
        return checked

    def check_scaling(self, t):
        """The grid fills its frame in the PC's 4:3 picture, at any window size."""
        for width, height in ((800, 700), (500, 900), (1400, 500)):
            t.page.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                                "deviceScaleFactor": 1, "mobile": False})
            t.page.evaluate("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))")
            grid, frame = t.page.evaluate(
                "['grid', 'frame'].map((id) => { const r = document.getElementById(id).getBoundingClientRect();"
                " return [r.width, r.height]; })")
            self.assertAlmostEqual(grid[0] / grid[1], 4 / 3, delta=0.01, msg="at %dx%d" % (width, height))
            self.assertGreater(max(grid[0] / frame[0], grid[1] / frame[1]), 0.9, "at %dx%d" % (width, height))
            self.assertTrue(grid[0] <= frame[0] and grid[1] <= frame[1], "at %dx%d" % (width, height))
        t.page.call("Emulation.clearDeviceMetricsOverride")

    def test_the_walk(self):
        t = self.tab()
        first_frame_ms = t.open()
        self.assertGreater(len(t.requests()), 0)  # the load itself

        rows = t.rows()
        self.assertEqual(len(rows), 25)
        self.assertTrue(all(len(row) == 80 for row in rows))
        self.assertTrue(all(len(line) == 80 for line in t.attrs()))
        self.assertEqual(rows[24].rstrip(), OPENING_HELP)
        t.keys("Enter")
        t.wait_for(lambda now: now != rows, "the second opening screen")
        t.keys("Escape")
        menu = t.wait_for(lambda rows: rows[3].strip() == "Main Menu" and rows[24].rstrip() == MENU_HELP,
                          "the Main Menu")
        self.assertEqual(menu[5].strip(), "Hardware information")
        self.assertFalse(t.visible("end"), "Start again before the end")
        self.check_main_menu_colours(t)
        self.check_scaling(t)

        # Key to drawn frame over 50 keys, the bar moving down and up.
        before = len(t.page.evaluate("window.vxtutor.keyToFrame()"))
        for i in range(50):
            t.keys("ArrowDown" if i % 2 == 0 else "ArrowUp")
            deadline = time.monotonic() + 5
            while len(t.page.evaluate("window.vxtutor.keyToFrame()")) < before + i + 1:
                self.assertLess(time.monotonic(), deadline, "no frame after a key")
                time.sleep(0.01)
        key_ms = t.page.evaluate("window.vxtutor.keyToFrame()")[before:before + 50]

        # An idle page: the main thread's busy time over 10 s.
        def task_seconds():
            metrics = t.page.call("Performance.getMetrics")["metrics"]
            return next(m["value"] for m in metrics if m["name"] == "TaskDuration")
        busy_before = task_seconds()
        time.sleep(10)
        idle_share = (task_seconds() - busy_before) / 10

        # A topic: page 1, PgDn, PgUp.
        page_one = self.open_dir_topic(t)
        t.keys("PageDown")
        t.wait_for_text("Page 2 of 4")
        t.keys("PageUp")
        self.assertEqual(t.wait_for_text("Page 1 of 4"), page_one)
        # The question on page 4: wrong, then right.
        t.keys("PageDown", "PageDown", "PageDown")
        t.wait_for_text("Page 4 of 4")
        self.assertFalse(t.page.evaluate("document.getElementById('cursor').hidden"), "a cursor in the answer field")
        t.type("dir")
        t.keys("Enter")
        t.wait_for_text("Would you like to try again?")
        t.keys("y")
        t.wait_for(lambda rows: not any("try again?" in row for row in rows), "the box to go")
        t.type("dir /w a:")
        t.keys("Enter")
        t.wait_for_text("Your answer is correct !")
        t.keys(" ")
        # F1: the glossary and a definition, then back to the page.
        t.keys("F1")
        glossary = t.wait_for_text("ABORT")
        self.assertIn("│ ABORT", glossary[4])
        t.keys("Enter")
        t.wait_for_text("To stop a command")
        t.keys("Escape")
        t.wait_for(lambda rows: "ABORT" not in "".join(rows) and "Page 4 of 4" in rows[22], "the page again")
        t.keys("Escape")
        t.wait_for_text("Erase, del")
        self.to_main_menu_from(t, 3)

        # Colour setup: the text colour from 7 to 8, saved.
        t.keys("c")  # Configure colors
        t.wait_for_text("Text color")
        t.keys("Enter")
        t.wait_for_text("to select character foreground color")
        t.keys("ArrowUp", "Enter")
        t.wait_for(lambda rows: not any("foreground color" in row for row in rows), "the menu")
        self.assertEqual(t.attrs()[6][40], 8, "menu items in the new text colour")

        # VX TEST: the DOS test to its score, then back in the tutor.
        self.to_main_menu_from(t, 1)
        t.keys("d")
        t.wait_for_text("Tests (DOS)")
        t.keys("t")  # Tests (DOS)
        t.wait_for_text("Question 1 of 30")
        for number in range(1, 31):
            rows = t.wait_for_text("Question %d of 30" % number)
            if any(row.startswith("    A. ") for row in rows):
                t.keys("b")
            else:
                t.type("dir")
                t.keys("Enter")
        result = t.wait_for_text("DOS TEST: RESULT", timeout=15)
        t.keys("Enter")
        t.wait_for_text("Choose a test:")
        t.keys("Escape")  # Return to VX TUTOR
        menu = t.wait_for(lambda rows: rows[24].rstrip() == MENU_HELP and rows[3].strip() == "Disk Operating System",
                          "the tutor's menu again")
        self.assertIn("VX TUTOR", menu[0])

        # Esc in a topic saves the place: page 2 of Dir.
        t.keys("Escape")
        t.wait_for(lambda rows: rows[3].strip() == "Main Menu", "the Main Menu")
        page_one = self.open_dir_topic(t)
        t.keys("PageDown")
        page_two = t.wait_for_text("Page 2 of 4")
        t.keys("Escape")
        t.wait_for_text("Erase, del")
        self.assertEqual(t.requests(), [], "requests after the page had loaded")

        # Reload: the place and the colour come back from the browser's storage.
        t.reload()
        self.to_main_menu(t)
        self.assertEqual(t.attrs()[6][40], 8, "the colour kept")
        t.keys("r")
        t.wait_for_text("Resume prior session? Yes  No")
        t.keys("y")
        resumed = t.wait_for_text("Page 2 of 4")
        self.assertEqual(resumed[2:23], page_two[2:23])
        attrs = t.attrs()
        text_colours = collections.Counter(attrs[r][c] for r in range(5, 22) for c in range(80)
                                           if resumed[r][c] != " ")
        self.assertEqual(text_colours.most_common(1)[0][0], 8, "page text in the changed text colour")
        t.requests()

        # My progress and the record for a teacher.
        t.click("show-progress")
        progress = t.page.evaluate("document.getElementById('progress-text').textContent")
        print("\nMy progress:\n" + progress)
        self.assertTrue(t.visible("progress"))
        self.assertNotIn("vxtutor:", progress)
        t.click("progress-close")
        downloads = os.path.join(self.folder, "downloads")
        os.mkdir(downloads)
        self.browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads,
                                                          "eventsEnabled": True})
        t.click("show-download")
        self.assertTrue(t.visible("download"))
        t.type("Alice")
        t.keys("Enter")
        self.browser.wait_event("Browser.downloadProgress", lambda p: p.get("state") == "completed")
        record_file = os.path.join(downloads, "Alice.REC")
        with open(record_file) as f:
            record = f.read()
        self.assertIn(" question menu=11 ", record)
        self.assertIn("result=right tries=2", record)
        self.assertRegex(record, r" test name=DOS right=\d+ total=30 ")
        urls = t.requests()
        self.assertEqual([u for u in urls if not u.startswith("blob:")], [], "requests for the download")
        self.report_on(record_file, record)

        # F10 and Yes: the defined end, then "Start again".
        t.page.evaluate("document.getElementById('grid').focus()")
        t.keys("F10")
        t.wait_for_text("Quit VX TUTOR? Yes  No")
        t.keys("y")
        end = t.wait_for(lambda rows: all(row.strip() == "" for row in rows), "the blank end screen")
        self.assertEqual(len(end), 25)
        deadline = time.monotonic() + 5
        while not t.visible("end"):
            self.assertLess(time.monotonic(), deadline, "no Start again")
            time.sleep(0.05)
        cursor = t.page.evaluate("(() => { const c = document.getElementById('cursor');"
                                 " return [c.hidden, c.style.top]; })()")
        self.assertFalse(cursor[0], "the cursor shows at the end")
        self.assertEqual(cursor[1], "7%", "the cursor's lines 6 and 7 of row 1")
        self.assertEqual(t.requests(), [], "requests after the page had loaded")
        self.check_page_safety(t)

        print("\nsite, gzip-compressed: %d bytes" % site_gzip_bytes(SITE))
        print("navigation to first frame: %.0f ms" % first_frame_ms)
        print("key to drawn frame, median of %d keys: %.1f ms" % (len(key_ms), statistics.median(key_ms)))
        print("idle page, main thread busy over 10 s: %.3f%% (TaskDuration %.4f s)"
              % (idle_share * 100, idle_share * 10))

    def check_page_safety(self, t):
        """Own origin only, no inline script, no cookie, nothing refused or thrown."""
        policy = t.page.evaluate("document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertIn("default-src 'self'", policy)
        self.assertIn("script-src 'self' 'wasm-unsafe-eval';", policy)
        self.assertTrue(t.page.evaluate("[...document.scripts].every((s) => s.src && !s.textContent.trim())"))
        self.assertTrue(t.page.evaluate("[...document.scripts].every((s) => new URL(s.src).origin === location.origin)"))
        self.assertEqual(t.page.evaluate("document.cookie"), "")
        self.assertEqual(t.page.call("Network.getCookies")["cookies"], [])
        thrown = [e["params"] for e in self.browser.events if e["method"] == "Runtime.exceptionThrown"]
        # The browser's own messages: a policy violation comes as a security error.
        errors = [e["params"]["entry"] for e in self.browser.events if e["method"] == "Log.entryAdded"
                  and e["params"]["entry"]["level"] == "error"]
        self.assertEqual(thrown, [])
        self.assertEqual(errors, [])

    def report_on(self, record_file, record):
        """The teacher's --report on the downloaded file, counted against the
        course the site was built from (the host build's compiled course, the
        current folder of the run)."""
        vxtutor = os.path.join(HOST_BUILD, "vxtutor")
        run = subprocess.run([vxtutor, "--report", record_file], capture_output=True, text=True,
                             cwd=os.path.join(HOST_BUILD, "course"), env={**os.environ, "XDG_STATE_HOME": self.folder})
        print("\nvxtutor --report Alice.REC:\n" + run.stdout)
        self.assertEqual(run.returncode, 0, run.stderr)
        rows = [line for line in run.stdout.splitlines() if line.startswith("Alice")]
        self.assertEqual(len(rows), 1, run.stdout)
        right = int(re.search(r" test name=DOS right=(\d+) total=30 ", record).group(1))
        self.assertIn("%d/30" % right, rows[0], "the DOS test's best score")

    # ------------------------------------------------------------ two tabs

    def test_a_second_tab_offers_to_take_over(self):
        first = self.tab()
        first.open()
        self.to_main_menu(first)
        second = self.tab()
        second.page.call("Page.navigate", {"url": self.server.url})
        second.page.wait_event("Page.loadEventFired")
        deadline = time.monotonic() + 5
        while not second.visible("elsewhere"):
            self.assertLess(time.monotonic(), deadline, "the second tab did not say so")
            time.sleep(0.05)
        self.assertEqual(second.page.evaluate("document.getElementById('elsewhere-text').textContent"),
                         "VX TUTOR is open in another tab.")
        self.assertFalse(second.visible("screen"))
        second.click("take-over")
        second.page.evaluate("window.vxtutor.ready")
        self.to_main_menu(second)
        deadline = time.monotonic() + 5
        while not first.visible("elsewhere"):
            self.assertLess(time.monotonic(), deadline, "the first tab went on")
            time.sleep(0.05)
        self.assertEqual(first.page.evaluate("document.getElementById('elsewhere-text').textContent"),
                         "VX TUTOR was opened in another tab.")
        # Its "Use it here" starts afresh, which finds the other tab holding the files.
        first.click("take-over")
        first.page.wait_event("Page.loadEventFired")
        deadline = time.monotonic() + 5
        while not first.visible("elsewhere"):
            self.assertLess(time.monotonic(), deadline, "the first tab after its reload")
            time.sleep(0.05)
        self.assertEqual(first.page.evaluate("document.getElementById('elsewhere-text').textContent"),
                         "VX TUTOR is open in another tab.")
        self.assertTrue(second.visible("screen"), "the second tab keeps the tutor")

    # ------------------------------------------------------------ keys

    # (key, modifiers, the KeyCode the terminal gives for it)
    KEY_CODES = [
        ("F1", {}, 187), ("F2", {}, 188), ("F9", {}, 195), ("F10", {}, 196),
        ("Home", {}, 199), ("ArrowUp", {}, 200), ("PageUp", {}, 201), ("ArrowLeft", {}, 203),
        ("Clear", {}, 204), ("ArrowRight", {}, 205), ("End", {}, 207), ("ArrowDown", {}, 208),
        ("PageDown", {}, 209), ("Insert", {}, 210), ("Delete", {}, 211),
        ("Enter", {}, 13), ("Enter", {"ctrlKey": True}, 10), ("Escape", {}, 27), ("Backspace", {}, 8),
        ("Tab", {}, 9), ("a", {}, 97), ("A", {"shiftKey": True}, 65), (" ", {}, 32), ("~", {}, 126),
        ("a", {"ctrlKey": True}, 1), ("Z", {"ctrlKey": True, "shiftKey": True}, 26),
        ("é", {}, 130), ("½", {}, 171), ("€", {}, -1), ("F11", {}, -1), ("Shift", {}, -1),
        ("x", {"altKey": True}, -1), ("1", {"ctrlKey": True}, -1),
    ]

    def test_keys_map_to_the_terminal_key_codes_and_keep_the_browser_away(self):
        t = self.tab()
        t.open()
        for key, modifiers, code in self.KEY_CODES:
            with self.subTest(key=key, modifiers=modifiers):
                got = t.page.evaluate("VxKeys.codeOfEvent(new KeyboardEvent('keydown', %s))"
                                      % json.dumps({"key": key, **modifiers}))
                self.assertEqual(got, code)
        # F5, F1 and Backspace on the grid are the tutor's: the page stays.
        t.page.evaluate("window.vxStayed = true")
        t.keys("F5", "Backspace", "F1")
        t.wait_for_text("ABORT")
        self.assertTrue(t.page.evaluate("window.vxStayed === true"), "the page was reloaded or left")
        t.keys("Tab")
        self.assertEqual(t.page.evaluate("document.activeElement.id"), "grid", "Tab moved the focus")

    # ------------------------------------------------------------ touch

    def test_touch_buttons_and_the_on_screen_keyboard(self):
        t = self.tab()
        t.open()
        t.wait_for_row(24, OPENING_HELP)
        t.page.evaluate("document.querySelector('button[data-key=\"27\"]').id = 'esc-button'")
        t.click("esc-button")
        t.wait_for(lambda rows: rows[3].strip() == "Main Menu", "the Main Menu")
        self.assertEqual(t.page.evaluate("document.activeElement.id"), "grid", "a button leaves the focus on the grid")
        t.click("show-keyboard")
        self.assertEqual(t.page.evaluate("document.activeElement.id"), "typing")
        # An on-screen keyboard's characters arrive as input events.
        t.page.call("Input.insertText", {"text": "h"})
        t.wait_for(lambda rows: rows[3].strip() == "Hardware Information", "the hardware menu")
        t.page.call("Input.insertText", {"text": "i"})
        t.wait_for_text("Page 1 of")
        t.page.evaluate("document.querySelector('button[data-key=\"209\"]').id = 'pgdn-button'")
        t.click("pgdn-button")
        t.wait_for_text("Page 2 of")

    # ------------------------------------------------------------ the keyboard lesson

    def lesson_differs_from_the_site(self, t):
        return t.page.evaluate(
            "(() => { const a = Module.FS.readFile('/state/vxtutor/VXTUTOR.TXT');"
            " const b = Module.FS.readFile('/course/VXTUTOR.TXT');"
            " return a.length !== b.length || a.some((x, i) => x !== b[i]); })()")

    def test_the_rewritten_keyboard_lesson_is_kept_in_the_browser(self):
        t = self.tab()
        t.open()
        self.to_main_menu(t)
        self.assertFalse(self.lesson_differs_from_the_site(t))
        t.keys("k")  # Keyboard Installation
        t.wait_for_text("Page 1 of 3")
        t.keys("PageDown")
        t.wait_for_text("Type the number of your keyboard and press Enter:")
        t.type("3")
        t.keys("Enter")
        t.wait_for_text("KEYBOARD INSTALLED")
        t.keys("Escape")
        t.wait_for(lambda rows: rows[3].strip() == "Main Menu", "the Main Menu")
        t.reload()
        self.to_main_menu(t)
        self.assertTrue(self.lesson_differs_from_the_site(t), "the rewritten lesson was not kept")

    # ------------------------------------------------------------ a new site version

    def test_a_new_course_replaces_the_copy_and_sets_the_place_aside(self):
        t = self.tab()
        t.open()
        self.to_main_menu(t)
        self.open_dir_topic(t)
        t.keys("PageDown")
        t.wait_for_text("Page 2 of 4")
        t.keys("Escape")
        t.wait_for_text("Erase, del")
        # The site is updated: a course whose files differ.
        with open(os.path.join(self.site, "course", "VXTEST.TXT"), "ab") as f:
            f.write(b"\r\n")
        t.reload()
        notices = t.page.evaluate("document.getElementById('notices').textContent")
        self.assertIn("replaced your copy", notices)
        self.assertIn("VXTUTOR.DEF.old", notices)
        self.to_main_menu(t)
        t.keys("r")
        t.wait_for_text("Resume prior session? Yes  No")
        t.keys("y")
        rows = t.wait_for(lambda rows: rows[3].strip() == "Main Menu" and "Resume prior" not in rows[12],
                          "the Main Menu, nothing resumed")
        self.assertFalse(any("Page 2 of 4" in row for row in rows))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
