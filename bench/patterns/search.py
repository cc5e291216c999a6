# Runs the searches that shape.txt names over text.txt, as search.zun does.
import re
import sys
import warnings
from pathlib import Path


def main(folder):
    source, searches = (folder / "shape.txt").read_text().split("\n")[:2]
    text = (folder / "text.txt").read_text()
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")  # a "[" inside a class is read as in the script's dialect
        pattern = re.compile(source)
    length = len(text)
    at = found = total = 0
    for _ in range(int(searches)):
        match = pattern.search(text, at)
        if match is None:
            at = 0
            continue
        index, end = match.span()
        found += 1
        total = (total * 31 + index + end) % 1000003
        at = end if end > index else end + 1
        if at > length:
            at = 0
    print(found, total)


main(Path(sys.argv[1]))
