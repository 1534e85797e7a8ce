#!/usr/bin/python3
"""Runs a command on a pseudo-terminal of its own, as a person at a terminal would, and
answers one question that it asks there.

usage: on_terminal.py PROMPT ANSWER_FILE TIMEOUT -- COMMAND [ARGS...]

When the terminal shows PROMPT (a regular expression) and no longer echoes what is typed
(as a password prompt turns echo off, after it printed itself), types the first line of
ANSWER_FILE and Return; the answer is read from a file so that it is on no command line and
in no environment. Prints everything the terminal showed and exits with the command's exit
status, or 124 when the command did not end within TIMEOUT seconds (it is then killed).
"""
import os
import pty
import re
import select
import signal
import sys
import termios
import time


def echoes(fd):
    """The pseudo-terminal's pair shares one set of modes: the master sees the slave's."""
    try:
        return bool(termios.tcgetattr(fd)[3] & termios.ECHO)
    except termios.error:
        return True


def main():
    prompt, answer_file, timeout = sys.argv[1], sys.argv[2], float(sys.argv[3])
    command = sys.argv[5:] if sys.argv[4] == "--" else None
    if not command:
        sys.exit(__doc__)
    with open(answer_file, encoding="utf-8") as f:
        answer = f.readline().rstrip("\n")

    pid, fd = pty.fork()
    if pid == 0:
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)

    shown = b""
    answered = False
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if not answered and re.search(prompt.encode(), shown) and not echoes(fd):
            os.write(fd, answer.encode() + b"\r")
            answered = True
        if not ready:
            continue
        try:
            data = os.read(fd, 4096)
        except OSError:  # the terminal is closed once the command and its children ended
            break
        if not data:
            break
        shown += data
    else:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        sys.stdout.write(shown.decode(errors="replace"))
        sys.stdout.write("\n(no end within %d s)\n" % timeout)
        sys.exit(124)

    _, status = os.waitpid(pid, 0)
    sys.stdout.write(shown.decode(errors="replace"))
    sys.exit(os.waitstatus_to_exitcode(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status))


main()
