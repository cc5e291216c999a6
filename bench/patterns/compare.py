"""Times common shapes of regular expressions in Zunari, CPython and Node, and prints Zunari's time as a ratio to the
other two.

Usage: compare.py RUNNER [ROUNDS]

The patterns are among those that occur most often in the JavaScript of npm and its packages. Each is compiled once
and searched many times over text.txt, a slice of this project's own source, by search.zun, search.py and search.mjs
alike. A time is that of the whole process less its start-up, which is measured apart as a run of no searches: the
best of a few rounds, each round taking the three languages in turns so that a busy moment of the machine does not
fall on one alone. The searches of each pattern take CPython a third of a second to a second; Node's mostly take
tens of milliseconds, so its ratios are the coarser ones. It fails when the three programs print different totals, or when Zunari misses its targets.
"""

import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from statistics import median

HERE = Path(__file__).resolve().parent
ROUNDS = 3
WORST_TO_PYTHON, MEDIAN_TO_PYTHON = 1.0, 0.35
WORST_TO_NODE, MEDIAN_TO_NODE = 5.0, 2.0

# (shape, pattern, number of searches)
SHAPES = [
    ("unit", r"\\", 1_000_000),
    ("unit", r"\/", 2_000_000),
    ("unit", r"\n", 2_000_000),
    ("unit", r'"', 2_000_000),
    ("unit", r"-", 1_000_000),
    ("unit", r",", 1_000_000),
    ("unit", r"&", 700_000),
    ("unit", r"<", 600_000),
    ("unit", r">", 1_000_000),
    ("class", r"\s", 2_000_000),
    ("class", r"[-[\]{}()*+?.,\\^$|#\s]", 2_000_000),
    ("class", r"[\\\/]", 700_000),
    ("class", r"\d", 600_000),
    ("run", r"\s+", 1_000_000),
    ("run", r"\/+", 300_000),
    ("run", r"\0.*", 400_000),
    ("literal", r"\r\n", 400_000),
    ("literal", r"\\\\", 600_000),
    ("literal", r"\.\.", 300_000),
    ("^ ...", r"^file:", 3_000_000),
    ("^ ... $", r"^[0-9]+$", 3_000_000),
    ("^ ... $", r"^(Global)?ExtendedHeader$", 3_000_000),
    ("^ ... $", r"^(Symbolic)?Link$", 3_000_000),
    ("^ ...", r"^@", 3_000_000),
    ("^ ...", r"^@?", 2_000_000),
    ("^ ...", r"^SCHILY\.(dev|ino|nlink)", 3_000_000),
    ("^ ...", r"^\s*W\/", 4_000_000),
    ("before $", r"\/*$", 10_000),
    ("before $", r"\n$", 300_000),
    ("before $", r"\/$", 300_000),
    ("before $", r"\0.*$", 300_000),
    ("alternation", r"\r?\n", 1_000_000),
    ("alternation", r",([\r\n])", 300_000),
    ("alternation", r"^\.(\/|$)", 3_000_000),
    ("alternation", r"(\n|\r\n)", 1_000_000),
    ("alternation", r"([{}:;,]|\s+)", 2_000_000),
]


def run(command):
    """The whole process's time and what it printed."""
    start = time.perf_counter()
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    seconds = time.perf_counter() - start
    if done.returncode != 0 or done.stderr:
        sys.exit(f"{' '.join(map(str, command))} failed:\n{done.stdout}{done.stderr}")
    return seconds, done.stdout


def measure(commands, folder, pattern, searches, rounds):
    """The best time of each program for these searches, and what each printed."""
    (folder / "shape.txt").write_text(f"{pattern}\n{searches}\n")
    times = [[] for _ in commands]
    printed = [None] * len(commands)
    for _ in range(rounds):
        for i, command in enumerate(commands):
            seconds, printed[i] = run(command)
            times[i].append(seconds)
    return [min(each) for each in times], printed


def compare(commands, folder, rounds):
    startup, _ = measure(commands, folder, r"\s", 0, 3 * rounds)
    print(f"start-up: Zunari {startup[0]:.3f}s, CPython {startup[1]:.3f}s, Node {startup[2]:.3f}s, taken off each time")
    print(f"{'shape':12} {'pattern':28}{'Zunari':>8}{'CPython':>9}{'Node':>8}{'to CPython':>12}{'to Node':>9}")
    to_python, to_node, missed = [], [], []
    for shape, pattern, searches in SHAPES:
        times, printed = measure(commands, folder, pattern, searches, rounds)
        if len(set(printed)) != 1:
            sys.exit(f"{pattern}: the three programs printed {printed}")
        zunari, python, node = (max(total - start, 1e-3) for total, start in zip(times, startup))
        to_python.append(zunari / python)
        to_node.append(zunari / node)
        if zunari / python > WORST_TO_PYTHON:
            missed.append(f"{pattern} at most {WORST_TO_PYTHON} times CPython")
        if zunari / node > WORST_TO_NODE:
            missed.append(f"{pattern} at most {WORST_TO_NODE} times Node")
        print(f"{shape:12} {pattern:28}{zunari:7.3f}s{python:8.3f}s{node:7.3f}s{zunari / python:12.2f}"
              f"{zunari / node:9.2f}", flush=True)
    print(f"{'median':65}{median(to_python):12.2f}{median(to_node):9.2f}")
    if median(to_python) > MEDIAN_TO_PYTHON:
        missed.append(f"a median of at most {MEDIAN_TO_PYTHON} times CPython")
    if median(to_node) > MEDIAN_TO_NODE:
        missed.append(f"a median of at most {MEDIAN_TO_NODE} times Node")
    if missed:
        return f"missed: {', '.join(missed)}"
    return None


def main(runner, rounds):
    folder = Path(tempfile.mkdtemp(prefix="patterns-"))
    try:
        for name in ["search.zun", "text.txt"]:
            shutil.copy(HERE / name, folder)
        commands = [[runner, folder, "search.zun"], ["/usr/bin/python3", HERE / "search.py", folder],
                    ["node", HERE / "search.mjs", folder]]
        return compare(commands, folder, rounds)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else ROUNDS))
