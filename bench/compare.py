"""Times each program of programs/ in Zunari, CPython and Lua, and prints Zunari's time as a ratio to the other two.

Usage: compare.py RUNNER [PROGRAM...]

A time is that of the whole process, start-up included: the best of a few runs, taken in turns so that a busy moment of
the machine does not fall on one language alone. It fails when a program prints anything but its .out file, or when
Zunari misses its targets against CPython. A program that times what costs more here than in CPython by its design is
held to a bound of its own, and is left out of the means.
"""

import subprocess
import sys
import time
from pathlib import Path
from statistics import geometric_mean

PROGRAMS = Path(__file__).resolve().parent / "programs"
RUNS = 5
MEAN_TARGET = 0.8
WORST_TARGET = 1.3
OWN_TARGETS = {"refusals": 3.0}  # built-ins refused inside a try: each report is made and then thrown


def seconds_for(command, expected):
    start = time.perf_counter()
    run = subprocess.run(command, capture_output=True, text=True, check=False)
    seconds = time.perf_counter() - start
    if run.returncode != 0 or run.stdout != expected:
        sys.exit(f"{' '.join(map(str, command))} should print\n{expected}but printed\n{run.stdout}{run.stderr}")
    return seconds


def measure(runner, name):
    """The times of Zunari, CPython and Lua."""
    expected = (PROGRAMS / f"{name}.out").read_text()
    commands = [[runner, PROGRAMS, f"{name}.zun"],
                ["/usr/bin/python3", PROGRAMS / f"{name}.py"],
                ["lua5.4", PROGRAMS / f"{name}.lua"]]
    rounds = [[seconds_for(command, expected) for command in commands] for _ in range(RUNS)]
    return [min(times) for times in zip(*rounds)]


def main(runner, names):
    print(f"{'program':14}{'Zunari':>9}{'CPython':>9}{'Lua':>9}{'to CPython':>12}{'to Lua':>9}")
    to_python, to_lua, missed = [], [], []
    for name in names or sorted(path.stem for path in PROGRAMS.glob("*.zun")):
        zunari, python, lua = measure(runner, name)
        bound = OWN_TARGETS.get(name, WORST_TARGET)
        if zunari / python > bound:
            missed.append(f"{name} at most {bound} times CPython")
        if name not in OWN_TARGETS:
            to_python.append(zunari / python)
            to_lua.append(zunari / lua)
        print(f"{name:14}{zunari:8.2f}s{python:8.2f}s{lua:8.2f}s{zunari / python:12.2f}{zunari / lua:9.2f}", flush=True)
    if to_python:
        print(f"{'geometric mean':41}{geometric_mean(to_python):12.2f}{geometric_mean(to_lua):9.2f}")

    if not names and geometric_mean(to_python) > MEAN_TARGET:
        missed.append(f"a mean of at most {MEAN_TARGET} times CPython")
    if missed:
        return f"missed: {', '.join(missed)}"
    return None


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
