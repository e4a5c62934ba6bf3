#!/usr/bin/env python3
"""The Q2 converter's copy rules, modelled independently of it.

Generates programs without a word the converter rewrites, converts them with the program
given as the first argument, and checks that the body of each result (everything after the
header, which the conversion of an empty program shows) is what the model says: leading blank
lines dropped, trailing blanks removed, a chip directive and one empty line after it dropped,
directive lines trimmed, comments kept in their column. Tabs, control characters, non-ASCII
and non-BMP text and all three line ends are part of the programs.
"""

import os
import random
import subprocess
import sys
import tempfile

BLANKS = " \t"
COMMENT_STARTS = "'`;"
SWITCHES = "-28Q2"


def utf16_len(text):
    return sum(2 if ord(ch) > 0xFFFF else 1 for ch in text)


def copies_like_blank(ch):
    code = ord(ch)
    return code <= 32 or code >= 127


def split_lines(text):
    lines, start, i = [], 0, 0
    while i < len(text):
        if text[i] in "\r\n":
            lines.append(text[start:i])
            if text[i] == "\r" and i + 1 < len(text) and text[i + 1] == "\n":
                i += 1
            start = i + 1
        i += 1
    if start < len(text):
        lines.append(text[start:])
    return lines


def directive_key(line):
    """'#' and the letters, '_' and digits 1 to 9 of a directive line before its comment."""
    rest = line[line.index("#") + 1:]
    key = "#"
    for ch in rest:
        if ch in COMMENT_STARTS:
            break
        if ch.isascii() and (ch.isalpha() or ch == "_" or ch in "123456789"):
            key += ch
    return key.upper()


def is_directive(line):
    for ch in line:
        if not copies_like_blank(ch):
            return ch == "#"
    return False


def copy_ordinary(line):
    line = line.rstrip(BLANKS)
    in_quote = False
    for k, ch in enumerate(line):
        if in_quote:
            in_quote = ch != '"'
        elif ch == '"':
            in_quote = True
        elif ch in COMMENT_STARTS:
            column = utf16_len(line[:k]) + 1
            # At the end of the line the comment counts one column further left.
            p = column - 1 if k < len(line) - 1 else column - 2
            before = line[:k].rstrip(BLANKS)
            if p > 0:
                if utf16_len(before) < p:
                    before += " " * (p - utf16_len(before))
                else:
                    before += " "
            return (before + line[k:]).rstrip(BLANKS)
    return line


def model_body(text):
    lines = split_lines(text)
    while lines and not lines[0].strip(BLANKS):
        lines.pop(0)
    out, skip_blank = [], False
    for line in lines:
        if is_directive(line):
            if directive_key(line).startswith("#KOVRIN"):
                skip_blank = True
                continue
            out.append(line.strip(BLANKS))
            continue
        o = copy_ordinary(line)
        if not (o == "" and skip_blank):
            out.append(o)
        skip_blank = False
    return "".join(line + "\n" for line in out)


NAMES = ["main", "alpha", "beta", "total", "rem", "goto", "gosub", "let", "if", "then",
         "else", "do", "loop", "x_1", "_tmp", "Label2", "endif"]
NUMBERS = ["0", "12", "%101", "%", "$1F", "$", "0x2a", "0x", "007", "4294967299"]
OPERATORS = ["=", "+", "-", "<", ">", "<=", ",", ":", "(", ")", "[", "]", "#", ".", "*"]
TEXTS = ['"text"', '"it\'s; fine"', '"unclosed', '""']
GAPS = [" ", " ", "  ", "\t", " \t ", "é", "😀", "\x01", "\x00", "\u00a0"]
COMMENTS = ["' note", "; semi", "` grave", "'", "' 😀 ü", ";;", "'\t"]
DIRECTIVES = ["#define x", "  #ifdef x", "#endif ' c", "#REM", "#ENDREM", "#kovrin 08m2",
              "\t#Kovrin 14M2", "#rem  old", "#no_such 0 ", "😀#define y", " # spaced"]
ENDS = ["\n", "\n", "\r\n", "\r"]


def random_statement_line(rng):
    parts = [rng.choice(["", "", "  ", "\t", " \t"])]
    for _ in range(rng.randint(0, 8)):
        kind = rng.random()
        if kind < 0.35:
            parts.append(rng.choice(NAMES))
        elif kind < 0.5:
            parts.append(rng.choice(NUMBERS))
        elif kind < 0.7:
            parts.append(rng.choice(OPERATORS))
        elif kind < 0.78:
            parts.append(rng.choice(TEXTS))
        parts.append(rng.choice(GAPS) if rng.random() < 0.8 else "")
    if rng.random() < 0.35:
        parts.append(rng.choice(["", " ", "   ", "\t"]) + rng.choice(COMMENTS))
    parts.append(rng.choice(["", "", " ", "  \t"]))
    return "".join(parts)


def random_program(rng):
    lines = []
    for _ in range(rng.randint(0, 14)):
        kind = rng.random()
        if kind < 0.15:
            lines.append(rng.choice(["", "  ", "\t", " \t "]))
        elif kind < 0.3:
            lines.append(rng.choice(DIRECTIVES))
        else:
            lines.append(random_statement_line(rng))
    text = "".join(line + rng.choice(ENDS) for line in lines)
    if text and rng.random() < 0.3:
        text = text.rstrip("\r\n")
    return text


def main():
    converter = sys.argv[1]
    seed = int(os.environ.get("Q2_MODEL_SEED", "20261226"))
    count = int(os.environ.get("Q2_MODEL_PROGRAMS", "400"))
    rng = random.Random(seed)
    with tempfile.TemporaryDirectory() as folder:
        empty = os.path.join(folder, "empty.bas")
        open(empty, "wb").close()
        programs = []
        for n in range(count):
            path = os.path.join(folder, "p%04d.bas" % n)
            text = random_program(rng)
            with open(path, "wb") as f:
                f.write(text.encode("utf-8"))
            programs.append((path, text))
        subprocess.run([converter, SWITCHES, empty] + [p for p, _ in programs], check=True)
        header = open(empty[:-4] + ".bq2", "rb").read().decode("utf-8")
        failures = 0
        for path, text in programs:
            got = open(path[:-4] + ".bq2", "rb").read().decode("utf-8")
            want = header + model_body(text)
            if got != want:
                failures += 1
                if failures <= 3:
                    print("seed %d, %s: source %r\n  got  %r\n  want %r"
                          % (seed, os.path.basename(path), text, got[len(header):],
                             want[len(header):]))
        print("%d of %d programs differ from the model" % (failures, count))
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
