"""A job-control shell for one program, as the pane's command: it runs the
program as the terminal's foreground process group (so that a stop stops it,
rather than being dropped as for an orphaned group), notes the terminal modes
in PREFIX.stopped when the program stops, and continues it on SIGUSR1.

    python3 job_shell.py PREFIX PROGRAM [ARG...]

Ends with the program's status (128 + n after signal n)."""

import os
import signal
import subprocess
import sys

prefix, argv = sys.argv[1], sys.argv[2:]
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
resume = [False]
signal.signal(signal.SIGUSR1, lambda *_: resume.__setitem__(0, True))
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(0, os.getpgrp())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    signal.signal(signal.SIGUSR1, signal.SIG_DFL)
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # Python ignores it; the program must not inherit that
    os.execv(argv[0], argv)
try:
    os.setpgid(pid, pid)
except OSError:
    pass
os.tcsetpgrp(0, pid)
while True:
    _, status = os.waitpid(pid, os.WUNTRACED)
    if os.WIFSTOPPED(status):
        os.tcsetpgrp(0, os.getpgrp())
        modes = subprocess.run(["stty", "-g"], capture_output=True, text=True).stdout
        with open(prefix + ".stopped", "w") as f:
            f.write(modes)
        while not resume[0]:
            signal.pause()
        resume[0] = False
        os.tcsetpgrp(0, pid)
        os.killpg(pid, signal.SIGCONT)
        continue
    sys.exit(os.WEXITSTATUS(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status))
