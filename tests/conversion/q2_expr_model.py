#!/usr/bin/env python3
"""The converter's constant evaluator against an independent model of it.

Writes programs of random symbol definitions (decimal, %, $ and 0x literals, the 32-bit
bounds, every operator in either letter case, two-character symbols, earlier symbols and
variables as operands), converts them with the program given as the first argument and the
switch -REPORT, and checks each symbol's value in the report against the model: signed
32-bit arithmetic that wraps, strictly left to right, "/" by 0 giving 0, "%" and MOD by 0
giving the dividend, the smallest value divided by -1 giving itself with the remainder 0.
"""

import ctypes
import os
import random
import subprocess
import sys
import tempfile

INT_MIN = -2**31

OPERATORS = ["+", "-", "*", "/", "%", "&", "|", "^", "and", "or", "xor", "mod", "andnot",
             "ornot", "xornot", "nand", "nor", "xnor"]
TWO_CHARACTER = ["<<", ">>", "//", "**", "<>", "=="]


def i32(x):
    return ctypes.c_int32(x & 0xFFFFFFFF).value


def combine(op, d, n):
    op = op.upper()
    if op == "+":
        return i32(d + n)
    if op == "-":
        return i32(d - n)
    if op == "*":
        return i32(d * n)
    if op == "/":
        if n == 0:
            return 0
        if d == INT_MIN and n == -1:
            return d
        q = abs(d) // abs(n)
        return q if (d < 0) == (n < 0) else -q
    if op in ("%", "MOD"):
        if n == 0:
            return d
        if d == INT_MIN and n == -1:
            return 0
        r = abs(d) % abs(n)
        return -r if d < 0 else r
    a, b = d & 0xFFFFFFFF, n & 0xFFFFFFFF
    bitwise = {"&": a & b, "AND": a & b, "|": a | b, "OR": a | b, "^": a ^ b, "XOR": a ^ b,
               "ANDNOT": a & ~b, "ORNOT": a | ~b, "XORNOT": a ^ ~b, "NAND": ~(a & b),
               "NOR": ~(a | b), "XNOR": ~(a ^ b)}
    if op in bitwise:
        return i32(bitwise[op])
    return d


def random_case(rng, word):
    return "".join(ch.upper() if rng.random() < 0.5 else ch.lower() for ch in word)


def random_operand(rng, names):
    """A word and the value the model gives it (None: no number)."""
    kind = rng.randrange(9)
    if kind == 0:
        value = rng.choice([0, 1, 2147483647, 2147483648, 4294967295, 4294967296, 7])
        return str(value), i32(value)
    if kind == 1:
        value = rng.randrange(0, 2**33)
        return str(value), i32(value)
    if kind == 2:
        value = rng.randrange(0, 2**32)
        return "%" + bin(value)[2:], i32(value)
    if kind == 3:
        value = rng.randrange(0, 2**32)
        return "$" + random_case(rng, "%x" % value), i32(value)
    if kind == 4:
        value = rng.randrange(0, 2**32)
        return rng.choice(["0x", "0X"]) + random_case(rng, "%x" % value), i32(value)
    if kind == 5 and names:
        name = rng.choice(list(names))
        return random_case(rng, name), names[name]
    if kind == 6:
        return rng.choice(["b0", "w1", "bit3"]), None
    value = rng.randrange(0, 20)
    return str(value), value


def random_definition(rng, names):
    words, values = [], []
    for position in range(rng.randrange(1, 8) * 2 - 1):
        if position % 2 == 1:
            if rng.random() < 0.1:
                pair = rng.choice(TWO_CHARACTER)
                words.append(pair)
                values.extend([pair[0], pair[1]])
            else:
                op = random_case(rng, rng.choice(OPERATORS))
                words.append(op)
                values.append(op)
        else:
            word, value = random_operand(rng, names)
            words.append(word)
            values.append(value)
    return " ".join(words), values


def evaluate(values):
    """values: operand values (int or None) and operator words, as the lexer cuts them."""
    def operand(item):
        return item if isinstance(item, int) else None
    p = operand(values[0])
    i = 1
    while i < len(values):
        op = values[i] if isinstance(values[i], str) else ""
        i += 1
        if i >= len(values):
            break
        b = operand(values[i])
        i += 1
        if p is not None and b is not None:
            p = combine(op, p, b)
    return p


def main():
    converter = sys.argv[1]
    seed = int(os.environ.get("Q2_MODEL_SEED", "20261227"))
    count = int(os.environ.get("Q2_MODEL_SYMBOLS", "3000"))
    rng = random.Random(seed)
    names, lines = {}, []
    for k in range(count):
        name = "S%d" % k
        text, values = random_definition(rng, names)
        names[name] = evaluate(values)
        lines.append("symbol %s = %s" % (random_case(rng, name), text))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "expr.bas")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run([converter, "-28Q2-REPORT", path], check=True)
        report = {}
        for line in open(path[:-4] + ".bq2").read().split("\n"):
            parts = line.split(" ")
            if len(parts) >= 3 and parts[0] == "'" and parts[1].startswith("S"):
                report[parts[1]] = parts[2]
    failures = 0
    for k, line in enumerate(lines):
        name = "S%d" % k
        want = "" if names[name] is None else "+%d" % names[name]
        got = report.get(name)
        if got != want:
            failures += 1
            if failures <= 5:
                print("seed %d: %r gives %r, the model %r" % (seed, line, got, want))
    numbers = sum(1 for value in names.values() if value is not None)
    print("%d of %d symbols differ from the model (%d with a value)" % (failures, count, numbers))
    if numbers < count // 10:
        print("too few symbols with a value: the programs test little")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
