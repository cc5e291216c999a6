#!/usr/bin/python3
"""The server side of the order desk, as a handler for zunari-standin: run once for each remote call.

The arguments are the method's name and then its arguments as Zunari literals. Standard output is the result; after a
failure, standard error is the reason. Saved orders are files in the working directory, and are never parsed.
"""

import re
import sys
from pathlib import Path

SAMPLE_ORDERS = Path(__file__).resolve().parent.parent / "VuxPart/vux/SampleOrders.zun"
USUAL_CREDIT = 10_000
CREDIT = {"Bluebird Cafes": 1_500}


def all_orders():
    samples = re.finditer(r"\[@Order number=>(\d+).*\]", SAMPLE_ORDERS.read_text("utf-8"))
    orders = {sample[1]: sample[0] for sample in samples}
    orders.update({file.stem: file.read_text("utf-8") for file in Path().glob("*.order")})
    return "[" + ", ".join(orders.values()) + "]"


def save_order(number, order):
    partial = Path(f"{int(number)}.partial")
    partial.write_text(order, "utf-8")
    partial.replace(partial.with_suffix(".order"))
    return "null"


def check_credit(customer, amount):
    name, total = customer.strip('"'), float(amount)
    credit = CREDIT.get(name, USUAL_CREDIT)
    if total > credit:
        raise PermissionError(f"{name} has ${credit:,.2f} of credit left, and this order comes to ${total:,.2f}.")
    return "null"


METHODS = {"allOrders": all_orders, "saveOrder": save_order, "checkCredit": check_credit}

if __name__ == "__main__":
    method, *arguments = sys.argv[1:]
    if method not in METHODS:
        sys.exit(f"no such remote method: {method}")
    try:
        print(METHODS[method](*arguments))
    except PermissionError as refusal:
        sys.exit(str(refusal))
