"""Drive a program in a real terminal: a detached tmux server of its own.

Python 3 standard library only. See tests/e2e/README.md.

    with TmuxSession([vxtutor], cwd=learner, term="tmux-256color") as t:
        t.wait_for_text("VX TUTOR")
        t.send_keys("Enter")
        rows = t.capture()
        styles = t.capture_styles()
        status = t.wait_exit()
"""

import os
import re
import shlex
import subprocess
import tempfile
import time

_counter = 0


class HarnessError(AssertionError):
    pass


class Cell:
    """One cell of the pane as capture-pane -e shows it."""

    __slots__ = ("char", "fg", "bg", "bold", "blink", "underline", "reverse")

    def __init__(self, char, style):
        self.char = char
        self.fg = style["fg"]
        self.bg = style["bg"]
        self.bold = style["bold"]
        self.blink = style["blink"]
        self.underline = style["underline"]
        self.reverse = style["reverse"]

    def __repr__(self):
        return "Cell(%r fg=%s bg=%s%s%s%s%s)" % (
            self.char, self.fg, self.bg, " bold" if self.bold else "", " blink" if self.blink else "",
            " underline" if self.underline else "", " reverse" if self.reverse else "")


def _default_style():
    return {"fg": None, "bg": None, "bold": False, "blink": False, "underline": False, "reverse": False}


# The tutor shows the PC's 16 colours through the 256-colour palette or as
# 24-bit colour where the terminal has them; both come back here as the PC
# colour number (0..15) they stand for, like the 16 ANSI colours.
PC_RGB = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
          0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
PC_256 = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231]
# PC colour numbers in the order of the ANSI colours (red is 1 there, 4 on the PC).
_ANSI_OF_PC = [0, 4, 2, 6, 1, 5, 3, 7]


def _ansi_of_pc(pc):
    return _ANSI_OF_PC[pc & 7] + (pc & 8)


def _apply_sgr(style, params):
    """Colours come back as numbers: 0..7 normal, 8..15 bright (ANSI order),
    16..255 indexed; the PC colours in the 256 palette or 24-bit as 0..15."""
    codes = [int(p) if p else 0 for p in params.split(";")] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            style.update(_default_style())
        elif c == 1:
            style["bold"] = True
        elif c == 22:
            style["bold"] = False
        elif c == 4:
            style["underline"] = True
        elif c == 24:
            style["underline"] = False
        elif c == 5:
            style["blink"] = True
        elif c == 25:
            style["blink"] = False
        elif c == 7:
            style["reverse"] = True
        elif c == 27:
            style["reverse"] = False
        elif 30 <= c <= 37:
            style["fg"] = c - 30
        elif 40 <= c <= 47:
            style["bg"] = c - 40
        elif 90 <= c <= 97:
            style["fg"] = c - 90 + 8
        elif 100 <= c <= 107:
            style["bg"] = c - 100 + 8
        elif c == 39:
            style["fg"] = None
        elif c == 49:
            style["bg"] = None
        elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            n = codes[i + 2]
            style["fg" if c == 38 else "bg"] = _ansi_of_pc(PC_256.index(n)) if n in PC_256 else n
            i += 2
        elif c in (38, 48) and i + 4 < len(codes) and codes[i + 1] == 2:
            rgb = (codes[i + 2] << 16) | (codes[i + 3] << 8) | codes[i + 4]
            style["fg" if c == 38 else "bg"] = _ansi_of_pc(PC_RGB.index(rgb)) if rgb in PC_RGB else rgb
            i += 4
        i += 1


_ESCAPE = re.compile(r"\x1b\[([0-9;]*)m|\x1b[()][0-9A-Za-z]|\x1b\[[0-9;?]*[A-Za-z]")


def parse_styled_line(line, style=None):
    """A line of capture-pane -e output as a list of Cells. tmux only writes
    changes, so the style that the previous line left is passed on."""
    cells = []
    style = _default_style() if style is None else style
    pos = 0
    for m in _ESCAPE.finditer(line):
        for ch in line[pos:m.start()]:
            cells.append(Cell(ch, style))
        if m.group(0).endswith("m") and m.group(0).startswith("\x1b["):
            _apply_sgr(style, m.group(1))
        pos = m.end()
    for ch in line[pos:]:
        cells.append(Cell(ch, style))
    return cells


class TmuxSession:
    """A program running in a tmux pane of its own server.

    command: list of arguments (run without a shell) or a string (run by sh -c).
    term: TERM inside the pane. env: extra environment for the program.
    The server is killed by close() (or leaving the with-block), whatever happened.
    """

    def __init__(self, command, cwd=None, term="tmux-256color", width=80, height=25, env=None):
        global _counter
        _counter += 1
        self.socket = "vxe2e-%d-%d" % (os.getpid(), _counter)
        self.width, self.height = width, height
        self._dir = tempfile.mkdtemp(prefix="vxe2e-")
        config = os.path.join(self._dir, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g status off\n"
                    "set -sg escape-time 0\n"
                    "set -g default-terminal %s\n" % term)
        if isinstance(command, (list, tuple)):
            command = " ".join(shlex.quote(str(a)) for a in command)
        exports = {"TERM": term}
        exports.update(env or {})
        prefix = " ".join("%s=%s" % (k, shlex.quote(v)) for k, v in exports.items())
        # The pane outlives the program, so that what it left on the screen stays
        # readable; its exit status goes to a file.
        self._status_file = os.path.join(self._dir, "status")
        shell_command = "/usr/bin/env %s /bin/sh -c %s; echo $? > %s; exec sleep 100000" % (
            prefix, shlex.quote(command), shlex.quote(self._status_file))
        args = ["new-session", "-d", "-x", str(width), "-y", str(height), "-s", "main"]
        if cwd:
            args += ["-c", str(cwd)]
        self._tmux(["-f", config] + args + [shell_command])

    # ------------------------------------------------------------ plumbing

    def _tmux(self, args, check=True):
        result = subprocess.run(["tmux", "-L", self.socket] + args, capture_output=True, text=True,
                                timeout=20)
        if check and result.returncode != 0:
            raise HarnessError("tmux %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True, timeout=20)
        subprocess.run(["rm", "-rf", self._dir])

    # ------------------------------------------------------------ input

    def send_keys(self, *keys):
        """tmux key names: "Enter", "Escape", "F1", "Up", "NPage", "C-c", "M-h", "q"."""
        self._tmux(["send-keys", "-t", "main"] + list(keys))

    def send_text(self, text):
        """Literal text, each character as typed."""
        self._tmux(["send-keys", "-t", "main", "-l", text])

    def send_bytes(self, data):
        """Raw bytes, exactly as a terminal would send them."""
        if isinstance(data, str):
            data = data.encode()
        self._tmux(["send-keys", "-t", "main", "-H"] + ["%02x" % b for b in data])

    def resize(self, width, height):
        self._tmux(["resize-window", "-t", "main", "-x", str(width), "-y", str(height)])
        self.width, self.height = width, height

    # ------------------------------------------------------------ output

    def capture(self):
        """The visible pane as a list of lines (trailing blanks kept up to the width)."""
        out = self._tmux(["capture-pane", "-p", "-N", "-t", "main"])
        lines = out.split("\n")[: self.height]
        lines += [""] * (self.height - len(lines))
        return [line.ljust(self.width) for line in lines]

    def screen(self):
        return "\n".join(self.capture())

    def capture_styles(self):
        """The visible pane as rows of Cells (characters with colours and attributes)."""
        out = self._tmux(["capture-pane", "-p", "-e", "-N", "-t", "main"])
        style = _default_style()
        return [parse_styled_line(line, style) for line in out.split("\n")[: self.height]]

    def wait_for(self, predicate, timeout=10.0, what="condition"):
        """Polls the pane until predicate(lines) is true; returns the lines."""
        deadline = time.monotonic() + timeout
        while True:
            lines = self.capture()
            if predicate(lines):
                return lines
            if time.monotonic() > deadline:
                raise HarnessError("timed out waiting for %s; the pane shows:\n%s" % (what, "\n".join(lines)))
            time.sleep(0.03)

    def wait_for_text(self, text, timeout=10.0):
        return self.wait_for(lambda lines: any(text in line for line in lines), timeout, repr(text))

    def wait_for_row(self, row, text, timeout=10.0):
        return self.wait_for(lambda lines: lines[row].rstrip() == text.rstrip(), timeout,
                             "row %d to read %r" % (row, text))

    def pane(self, fmt):
        """A tmux format of the pane, e.g. '#{alternate_on}' or '#{pane_pid}'."""
        return self._tmux(["display-message", "-p", "-t", "main", fmt]).strip()

    def find_process(self, name):
        """The pid of the pane's descendant process called name (its comm), or None."""
        todo = [int(self.pane("#{pane_pid}"))]
        while todo:
            pid = todo.pop()
            try:
                with open("/proc/%d/comm" % pid) as f:
                    if f.read().strip() == name[:15]:
                        return pid
                with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
                    todo += [int(c) for c in f.read().split()]
            except FileNotFoundError:
                continue
        return None

    def exit_status(self):
        """The program's exit status (128+n after signal n), or None while it runs."""
        try:
            with open(self._status_file) as f:
                text = f.read().strip()
        except FileNotFoundError:
            return None
        return int(text) if text else None

    def exited(self):
        return self.exit_status() is not None

    def quit_with_f10(self):
        """F10, then Yes to "Quit VX TUTOR?": the program's exit status."""
        self.send_keys("F10")
        self.wait_for_text("Quit VX TUTOR? Yes  No")
        self.send_keys("y")
        return self.wait_exit()

    def wait_exit(self, timeout=10.0):
        """Waits for the program to end and returns its exit status."""
        deadline = time.monotonic() + timeout
        while not self.exited():
            if time.monotonic() > deadline:
                raise HarnessError("the program did not end; the pane shows:\n" + self.screen())
            time.sleep(0.03)
        return self.exit_status()
