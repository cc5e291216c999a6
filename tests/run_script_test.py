#!/usr/bin/env python3
"""Runs one language test: a script that carries its own expectations in comments.

    // expect: TEXT     the next line of standard output
    // error: TEXT      the next line of standard error is "<script> (line <this one>) ERROR: TEXT"
    // stderr: TEXT     the next line of standard error, exactly; "..." stands for any text
    // wait: MS         let the event loop run this long, or until sys.exit
    // env: NAME=VALUE  set an environment variable (TZ is UTC unless set here)

Trailing blanks do not count, and <TAB> stands for a tab. The storage folder is a fresh copy of the script's folder.
Files below a folder named "lib" are no tests: they are there to be loaded.
"""

import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

DIRECTIVE = re.compile(r"// (expect|error|stderr|wait|env):(?: (.*))?$")


class Expectations:
    def __init__(self, script):
        self.out, self.err, self.options, self.env = [], [], [], {"TZ": "UTC"}
        for number, line in enumerate(script.read_text(encoding="utf-8-sig").split("\n"), 1):
            if match := DIRECTIVE.search(line.rstrip()):
                self.add(match[1], (match[2] or "").replace("<TAB>", "\t"), f"{script.name} (line {number}) ")

    def add(self, directive, text, position):
        if directive == "expect":
            self.out.append(text)
        elif directive == "error":
            self.err.append(f"{position}ERROR: {text}")
        elif directive == "stderr":
            self.err.append(text)
        elif directive == "wait":
            self.options += ["--wait", text]
        else:
            self.env.update([text.split("=", 1)])


def lines_of(output):
    lines = output.decode("utf-8", "replace").split("\n")
    return [line.rstrip() for line in (lines if lines[-1] else lines[:-1])]


def fill_wildcards(expected, actual):
    def fits(pattern, line):
        return re.fullmatch(".*".join(map(re.escape, pattern.split("..."))), line)

    return [actual[i] if i < len(actual) and fits(line, actual[i]) else line for i, line in enumerate(expected)]


def differences(stream, expected, actual):
    return list(difflib.unified_diff(expected, actual, f"expected {stream}", f"actual {stream}", lineterm=""))


def main(runner, script):
    expected = Expectations(script)
    if not expected.out and not expected.err:
        return "the test expects nothing"
    with tempfile.TemporaryDirectory() as temporary:
        storage = shutil.copytree(script.parent, Path(temporary) / "storage")
        run = subprocess.run([runner, *expected.options, storage, script.name], capture_output=True,
                             env=os.environ | expected.env, check=False)
    err = lines_of(run.stderr)
    faults = differences("output", expected.out, lines_of(run.stdout))
    faults += differences("errors", fill_wildcards(expected.err, err), err)
    if run.returncode != (1 if expected.err else 0):
        faults.append(f"exit status {run.returncode}")
    return "\n".join(faults) or None


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], Path(sys.argv[2])))
