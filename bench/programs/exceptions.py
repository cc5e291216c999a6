# Exceptions: throws that cross calls and finally blocks, a caught run-time error, and a deep unwind.
import sys

sys.setrecursionlimit(5000)


class Refusal(Exception):
    def __init__(self, code):
        super().__init__("refused")
        self.code = code


class Holder:
    def __init__(self):
        self.value = 0


finallies = 0


def check(i):
    if i % 5 < 2:
        raise Refusal(i % 7)
    return i % 3


def guarded(i):
    global finallies
    try:
        return check(i) + 1
    finally:
        finallies += 1


def dive(depth):
    if depth == 0:
        raise Refusal(depth)
    return dive(depth - 1) + 1


def main():
    total = 0
    caught = 0
    missing = None
    for i in range(200000):
        try:
            total += guarded(i)
        except Refusal as r:
            caught += 1
            total += r.code
        if i % 50 == 0:
            try:
                total += missing.value
            except Exception:
                caught += 1
        if i % 400 == 0:
            try:
                total += dive(1000)
            except Refusal:
                caught += 1
    print("exceptions", total, caught, finallies)


main()
