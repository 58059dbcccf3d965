"""The PC's colours in a real xterm: the tutor runs in xterm under Xvfb, and a
screenshot of the Main Menu shows a hot key letter, a plain item letter, the
highlight bar and a key label of the help line in the PC's own colours, with
the 256-colour palette and with 24-bit colour."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_fixture import VXTUTOR, write_course_fixture  # noqa: E402
from xvfb_display import start_xvfb  # noqa: E402

RELAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "xterm_relay.py")
WHITE, GREY, DARK_GREY, BLACK = 0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000
BAR_ROW, BAR_FIRST, BAR_LAST = 5, 28, 50  # "Hardware information" on the Main Menu


def read_xwd(data):
    """An X window dump of a 24-bit screen as (width, height, pixel(x, y) -> 0xRRGGBB)."""
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, ncolors = fields[14], fields[15], fields[16], fields[19]
    pixels = data[header_size + 12 * ncolors:]
    assert bits_per_pixel == 32, bits_per_pixel
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift(m) for m in (red_mask, green_mask, blue_mask)]

    def pixel(x, y):
        (p,) = struct.unpack_from(order + "I", pixels, y * bytes_per_line + 4 * x)
        r, g, b = ((p & m) >> s for m, s in zip((red_mask, green_mask, blue_mask), shifts))
        return (r << 16) | (g << 8) | b

    return width, height, pixel


def close(a, b, tolerance):
    return all(abs(((a >> s) & 255) - ((b >> s) & 255)) <= tolerance for s in (16, 8, 0))


@unittest.skipUnless(shutil.which("xterm") and shutil.which("Xvfb") and shutil.which("xwd"),
                     "xterm, Xvfb and xwd are needed")
class XtermColours(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vx-xterm-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        write_course_fixture(self.folder)
        self.display = start_xvfb(self, range(90, 190))

    def screenshot_of_the_main_menu(self, env):
        ready = os.path.join(self.folder, "ready")
        if os.path.exists(ready):
            os.remove(ready)
        full_env = {k: v for k, v in os.environ.items() if k not in ("COLORTERM", "NO_COLOR", "VXTUTOR_PALETTE")}
        full_env.update(DISPLAY=self.display, LC_ALL="C.UTF-8", PATH="/nonexistent:/usr/bin:/bin")
        # xterm sets the environment of what it starts: the tutor's own
        # variables are set by env inside it.
        program_env = ["%s=%s" % item for item in env.items()]
        xterm = subprocess.Popen(
            ["xterm", "-geometry", "80x25+0+0", "-fn", "6x13", "-tn", "xterm-256color",
             "-xrm", "XTerm*directColor: true", "-e", sys.executable, RELAY, ready,
             " - Main Menu", "\\x1b", " - Quit", "", "--", "/usr/bin/env"] + program_env + [VXTUTOR],
            cwd=self.folder, env=full_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 30
            while not os.path.exists(ready):
                self.assertLess(time.monotonic(), deadline, "the Main Menu did not show")
                self.assertIsNone(xterm.poll(), "xterm ended")
                time.sleep(0.05)
            return subprocess.run(["xwd", "-root", "-silent", "-display", self.display],
                                  capture_output=True, check=True).stdout
        finally:
            xterm.kill()
            xterm.wait()

    def check_colours(self, shot, tolerance):
        width, height, pixel = read_xwd(shot)
        # The bar: the pixel rows of the upper screen that are mostly grey
        # (item letters are grey too, but thin); it gives the cell size and
        # the grid's origin.
        grey = []
        for y in range(0, min(height, 240)):
            row = [x for x in range(0, min(width, 640)) if close(pixel(x, y), GREY, tolerance)]
            if len(row) > 60:
                grey += [(x, y) for x in row]
        self.assertTrue(grey, "no grey bar on the screen")
        xs, ys = [p[0] for p in grey], [p[1] for p in grey]
        cell_w = (max(xs) - min(xs) + 1) / (BAR_LAST - BAR_FIRST + 1)
        cell_h = max(ys) - min(ys) + 1
        left, top = min(xs) - BAR_FIRST * cell_w, min(ys) - BAR_ROW * cell_h

        def cell(row, column):
            """(background, foreground) of a cell: its commonest colours."""
            x0, y0 = int(left + column * cell_w), int(top + row * cell_h)
            counts = Counter(pixel(x, y) for y in range(y0, y0 + int(cell_h)) for x in range(x0, x0 + int(cell_w)))
            (background, _), *rest = counts.most_common()
            return background, rest[0][0] if rest else background

        def expect(name, row, column, background, foreground):
            bg, fg = cell(row, column)
            self.assertTrue(close(bg, background, tolerance), "%s: background %06x, not %06x" % (name, bg, background))
            self.assertTrue(close(fg, foreground, tolerance), "%s: letter %06x, not %06x" % (name, fg, foreground))

        expect("hot key letter D of Disk operating system", 6, 29, BLACK, WHITE)
        expect("plain item letter i", 6, 30, BLACK, GREY)
        expect("the bar (a of Hardware)", BAR_ROW, 30, GREY, DARK_GREY)
        expect("key label Esc of the help line", 24, 15, GREY, DARK_GREY)
        expect("the title bar", 0, 11, BLACK, WHITE)

    def test_pc_colours_through_the_256_colour_palette(self):
        # The palette's nearest entries are within 2 of each PC colour.
        self.check_colours(self.screenshot_of_the_main_menu({}), tolerance=3)

    def test_pc_colours_exactly_with_24_bit_colour(self):
        self.check_colours(self.screenshot_of_the_main_menu({"COLORTERM": "truecolor"}), tolerance=0)


if __name__ == "__main__":
    unittest.main()
