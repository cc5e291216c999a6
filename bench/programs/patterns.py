# Finds mail addresses in a line of text with a regular expression, from a different start each time.
import re


def main():
    text = "notes for kim@home and lee@work then please write to the desk of the office about any questions on orders or parcels and we will answer within two days or mail ann@example.org and we copy bob@mail.com"
    address = re.compile(r"([a-z]+)@([a-z]+)\.(com|org)")
    total = 0
    for i in range(100000):
        match = address.search(text, i % 190)
        total += match.start() + len(match[1]) * 3 + len(match[2]) * 5 + len(match[3])
    print("patterns", total, match[0])


main()
