"""Runs a program on a pty of its own inside the terminal it is started in,
passing its output through unchanged, and types keys for it: each time the
output so far holds a given text, the keys after it are sent. Writes
READY_FILE once all keys are sent and the program has been quiet for a
moment.

    python3 xterm_relay.py READY_FILE TEXT KEYS [TEXT KEYS ...] -- PROGRAM [ARG...]

KEYS are Python string escapes ("\\x1b" for Esc)."""

import codecs
import fcntl
import os
import pty
import select
import sys
import termios
import time

args = sys.argv[1:]
ready_file = args.pop(0)
split = args.index("--")
steps = [(args[i].encode(), codecs.decode(args[i + 1], "unicode_escape").encode("latin-1"))
         for i in range(0, split, 2)]
program = args[split + 1:]

size = fcntl.ioctl(1, termios.TIOCGWINSZ, b"\0" * 8)
pid, fd = pty.fork()
if pid == 0:
    fcntl.ioctl(0, termios.TIOCSWINSZ, size)
    os.execvp(program[0], program)
seen = b""
last_output = time.monotonic()
while True:
    ready, _, _ = select.select([fd], [], [], 0.1)
    if ready:
        try:
            data = os.read(fd, 65536)
        except OSError:
            break
        if not data:
            break
        os.write(1, data)
        seen += data
        last_output = time.monotonic()
    if steps and steps[0][0] in seen:
        seen = b""
        os.write(fd, steps.pop(0)[1])
    if not steps and time.monotonic() - last_output > 0.5 and not os.path.exists(ready_file):
        with open(ready_file, "w") as f:
            f.write("ready\n")
