#!/usr/bin/env python3
"""What the language tests cannot see of the script runner: its command line, its exit status and its exact bytes."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

RUNNER = sys.argv.pop(1)


class Runner(unittest.TestCase):
    def setUp(self):
        self.folder = self.enterContext(tempfile.TemporaryDirectory())

    def run_with(self, *arguments):
        done = subprocess.run([RUNNER, *arguments], capture_output=True, check=False, timeout=60)
        return done.returncode, done.stdout.decode(), done.stderr.decode()

    def run_main(self, statements, *options):
        Path(self.folder, "Main.zun").write_text("<zun> class Main { static void main() { %s } } </zun>" % statements)
        return self.run_with(*options, self.folder, "Main")

    def test_wrong_arguments_give_the_usage(self):
        folder = self.folder
        for arguments in ([], [folder], [folder, "a", "b"], [folder + "/none", "a"], ["--wait", "x", folder, "a"],
                          ["--wait", "-1", folder, "a"], ["--what", "1", folder, "a"], [folder, "a", "--wait"]):
            status, out, err = self.run_with(*arguments)
            self.assertEqual((status, out, err[:20]), (2, "", "usage: zunari-script"), arguments)

    def test_output_is_unchanged_utf8(self):
        self.assertEqual(self.run_main(r'sys.print("a\r\n\uD83D"); sys.print("\uDE00 "); sys.flush();'),
                         (0, "a\r\n\U0001F600 ", ""))

    def test_anything_on_the_error_stream_is_a_failure(self):
        self.assertEqual(self.run_main('sys.print(sys.err, "x");'), (1, "", "x"))
        self.assertEqual(self.run_with(self.folder, "Missing"),
                         (1, "", "ERROR: code file doesn't exist in any partition: Missing.zun\n"))

    def test_exit_returns_to_the_script_and_cuts_the_wait_short(self):
        self.assertEqual(self.run_main('sys.exit(3); sys.print("after");', "--wait", "600000"), (0, "after", ""))


unittest.main()
