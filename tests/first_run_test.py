#!/usr/bin/env python3
"""Plays a new user: starts scripts/run under Xvfb and works the sample application with real mouse and key events.

Usage: first_run_test.py PROGRAMS_FOLDER. With ZUNARI_SHOTS set to a folder, a wait that fails leaves the screen there.

Nothing inside the client helps. The test finds buttons by their colours, and follows the application by the colour of
its status bar and by what the server has stored. An error dialog is modal, so it stops the next step.
"""

import contextlib
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

RUN = Path(__file__).resolve().parent.parent / "scripts/run"
PATIENCE = 90  # seconds; only a failure takes them

RUN_ONLINE, CONFIRM, CHART = "2b6cdb", "1e8e55", "f0a81c"
LOADED, SAVED, REFUSED = "e3eaf6", "d7f0df", "fbdcdc"


class Display:
    """A running Xvfb: its pixels, its mouse and its keyboard."""

    def __init__(self, folder, cleanup):
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x940x24", "-fbdir", folder,
             "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        cleanup(xvfb.communicate)
        cleanup(xvfb.terminate)
        self.name = ":" + xvfb.stdout.readline().strip()
        self.dump = folder / "Xvfb_screen0"

    def find(self, colour, width):
        """The left end of the lowest stretch of that colour and at least that width, or None."""
        dump = self.dump.read_bytes()
        (height,), (stride,) = struct.unpack_from(">I", dump, 20), struct.unpack_from(">I", dump, 48)
        stretch = re.compile(b"(?s:%s.){%d}" % (re.escape(bytes.fromhex(colour)[::-1]), width))
        pixels = dump[-height * stride:]
        for y in reversed(range(height)):
            if found := stretch.search(pixels, y * stride, (y + 1) * stride):
                return found.start() % stride // 4, y
        return None

    def wait(self, what, condition):
        deadline = time.monotonic() + PATIENCE
        while not (result := condition()):
            if time.monotonic() > deadline:
                if shots := os.environ.get("ZUNARI_SHOTS"):
                    shutil.copy(self.dump, Path(shots, "first-run.xwd"))
                raise AssertionError(f"waited in vain for {what}")
            time.sleep(0.05)
        return result

    def wait_for(self, what, colour, width=300):
        return self.wait(what, lambda: self.find(colour, width))

    def send(self, *command):
        subprocess.run(["xdotool", *map(str, command)], env={**os.environ, "DISPLAY": self.name}, check=True)

    def click(self, x, y):
        self.send("mousemove", x, y, "click", 1)

    def press(self, *keys):
        self.send("key", *keys)

    def type(self, text):
        self.send("type", text)


class FirstRun(unittest.TestCase):
    def setUp(self):
        self.data = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.display = Display(self.data, self.addCleanup)

    def start(self, *options, display=True):
        env = {name: value for name, value in os.environ.items() if not re.match("QT_|(WAYLAND_)?DISPLAY", name)}
        env.update(XDG_RUNTIME_DIR=str(self.data), DISPLAY=self.display.name if display else "")

        # Qt's X11 plug-in looks for a desktop bus, and the bus library keeps a buffer until the end.
        suppressions = self.data / "leaks.txt"
        suppressions.write_text("leak:libdbus-1\n")
        env["LSAN_OPTIONS"] = f"suppressions={suppressions}"
        run = subprocess.Popen([RUN, "--built", PROGRAMS, "--data", self.data, *options], env=env, text=True,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
        self.addCleanup(self.stop, run)
        return run

    @staticmethod
    def stop(run):
        if run.returncode is None:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(run.pid, signal.SIGKILL)
            print(run.communicate()[0])

    def finish(self, run, status):
        output = run.communicate(timeout=PATIENCE)[0]
        self.assertEqual(run.returncode, status, output)
        return output

    def await_launcher(self):
        """Gives the middle of Run Online."""
        x, y = self.display.wait_for("the launcher", RUN_ONLINE, 100)
        self.display.click(x, y - 400)  # with no window manager, it is a click that brings the keyboard
        return x + 60, y - 16

    def await_desk(self):
        """The form is found by its Confirm button."""
        self.display.wait_for("the orders", LOADED)
        x, y = self.display.wait_for("the Confirm button", CONFIRM, 40)
        self.confirm_button, self.save_button = (x + 30, y - 10), (x + 90, y - 10)
        self.reference_field, self.first_quantity = (430, y + 54), (850, y + 48)

    def choose_from_file_menu(self, key):
        self.display.click(20, 12)
        self.display.press(key, "Return")

    def save(self):
        self.display.click(*self.save_button)
        self.display.wait_for("the order to be saved", SAVED)

    def be_refused(self):
        self.display.click(*self.confirm_button)
        self.display.wait_for("the refusal", REFUSED)
        self.display.press("Return")

    def exit(self, run):
        self.choose_from_file_menu("Up")
        self.finish(run, 0)

    def work_online(self):
        display = self.display
        run = self.start("--port", "0")
        port = int(re.search(r"127\.0\.0\.1:(\d+)", run.stdout.readline())[1])
        run_online = self.await_launcher()
        display.press(*["shift+Tab"] * 4)
        display.type(f"localhost:{port}/VuxPart:vux/VuxteraOnline")
        display.click(*run_online)
        self.await_desk()

        display.click(*self.reference_field)
        display.press("ctrl+a")
        display.type("rush job")
        display.click(*self.first_quantity)
        display.type("77")
        self.save()
        stored = self.data / "server/1036.order"
        order = stored.read_text()
        self.assertRegex(order, r'(?s)"rush job".*"House espresso, 1 kg",\s+77,')

        # What comes back from the server is what went there.
        self.choose_from_file_menu("Down")
        display.wait_for("the reloaded orders", LOADED)
        stored.unlink()
        self.save()
        self.assertEqual(stored.read_text(), order)

        self.be_refused()
        self.exit(run)
        self.assertEqual(stored.read_text(), order)
        with self.assertRaises(ConnectionRefusedError, msg="the server ends with the client"):
            socket.create_connection(("127.0.0.1", port)).close()

    def work_offline(self):
        run = self.start("--offline")
        x, y = self.await_launcher()
        self.display.click(x + 140, y)
        self.await_desk()
        self.save()
        self.display.click(100, 86)
        self.display.wait_for("the dashboard", CHART, 60)
        self.exit(run)

    def test_online_and_then_offline(self):
        self.work_online()
        self.display.wait("the window to go", lambda: not self.display.find(REFUSED, 300))
        self.work_offline()

    def test_says_what_is_in_the_way(self):
        self.assertIn("There is no display", self.finish(self.start(display=False), 1))
        with socket.create_server(("127.0.0.1", 0)) as other:
            port = other.getsockname()[1]
            self.assertIn(f"cannot listen on port {port}", self.finish(self.start("--port", str(port)), 1))


if __name__ == "__main__":
    PROGRAMS = sys.argv.pop(1)
    unittest.main()
