#!/usr/bin/env python3
"""Runs the options window's firmware check with a shell character in the port name under
strace and checks the programs it started: the stand-in compiler alone, given the port inside
one argument, and never a shell.

usage: no_shell_check.py STRACE TEST_OPTIONS
"""

import os
import re
import subprocess
import sys
import tempfile

TEST = "OptionsFirmwareTest.AShellCharacterInThePortNameStaysInsideItsArgument"
EXECVE = re.compile(r'^\d+\s+execve\("([^"]*)", \[(.*?)\], .*\) = (-?\d+)')
SHELLS = {"sh", "bash", "dash", "zsh", "ksh", "csh", "tcsh", "busybox"}


def main():
    strace, test_binary = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "execve.log")
        run = subprocess.run(
            [strace, "-f", "-qq", "-s", "4096", "-e", "trace=execve", "-o", log,
             test_binary, "--gtest_filter=" + TEST],
            capture_output=True, text=True)
        if run.returncode != 0 or "[  PASSED  ] 1 test" not in run.stdout:
            print(run.stdout[-4000:], run.stderr[-4000:])
            print("the firmware test did not pass under strace")
            return 1
        with open(log, encoding="utf-8", errors="replace") as f:
            calls = [m.groups() for m in map(EXECVE.match, f) if m]
    faults = []
    started = []
    for program, arguments, result in calls[1:]:
        if os.path.basename(program) in SHELLS:
            faults.append("a shell was started: " + program + " " + arguments)
        if result == "0":
            started.append((program, re.findall(r'"((?:[^"\\]|\\.)*)"', arguments)))
    if len(started) != 1 or not started[0][0].endswith("/compiler_mac/kovrin08g2"):
        faults.append("expected the compiler alone, got " + repr(started))
    elif started[0][1][1:3] != ["-f", "-c/dev/pts/a;reboot"]:
        faults.append("the port is not one argument: " + repr(started[0][1]))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
