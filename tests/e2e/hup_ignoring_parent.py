"""A parent that ignores SIGHUP, as nohup-like wrappers and some shells do:
it starts PROGRAM in a process group of its own, in the terminal's
foreground, waits for it and writes its exit status (128 + signal when a
signal ended it) to STATUS_FILE. When the terminal closes, the hang-up goes
to this parent (the session leader) and is ignored; the program only sees
its input end.

    python3 hup_ignoring_parent.py STATUS_FILE PROGRAM [ARG...]"""

import os
import signal
import sys

status_file, program = sys.argv[1], sys.argv[2:]
signal.signal(signal.SIGHUP, signal.SIG_IGN)
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    os.tcsetpgrp(0, os.getpid())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    signal.signal(signal.SIGHUP, signal.SIG_DFL)
    os.execv(program[0], program)
_, status = os.waitpid(pid, 0)
code = os.waitstatus_to_exitcode(status)
with open(status_file + ".tmp", "w") as f:
    f.write("%d\n" % (128 - code if code < 0 else code))
os.rename(status_file + ".tmp", status_file)
