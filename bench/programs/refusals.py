# A loop that catches a refused built-in: every other search is given a number where it wants a pattern.
import re


def main():
    text = "refusal"
    patterns = ["r", "e", "fu", "al", "s"]
    total = 0
    caught = 0
    for i in range(200000):
        pattern = i
        if i % 2 == 0:
            pattern = patterns[i % 5]
        try:
            total += re.search(pattern, text).start()
        except TypeError:
            caught += 1
    print("refusals", total, caught)


main()
