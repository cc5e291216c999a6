#!/usr/bin/env python3
"""Runs every ```zunari block of one page of the guide as a language test (see run_script_test.py)."""

import re
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
import run_script_test

EXAMPLE = re.compile(r"^```zunari\n(.*?)^```$", re.MULTILINE | re.DOTALL)


def faults_of(runner, page):
    text = page.read_text(encoding="utf-8")
    examples = list(EXAMPLE.finditer(text))
    if not examples:
        yield f"{page.name} has no examples"
    for example in examples:
        lines_before = text.count("\n", 0, example.start(1))
        with tempfile.TemporaryDirectory() as folder:
            script = Path(folder) / f"{page.stem}.zun"
            # Padded, so that an error names the line of the page.
            script.write_text("\n" * lines_before + example[1], encoding="utf-8")
            if fault := run_script_test.main(runner, script):
                yield f"{page.name}:{lines_before}:\n{fault}"


if __name__ == "__main__":
    sys.exit("\n\n".join(faults_of(sys.argv[1], Path(sys.argv[2]))) or None)
