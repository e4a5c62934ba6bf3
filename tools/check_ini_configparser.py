#!/usr/bin/env python3
"""Checks that a settings file written by Ostrel parses with Python's configparser and that
configparser reads every value as Ostrel's own reader does.

The two readers differ where Ostrel's rules are its own: Ostrel takes the first of duplicate
keys or sections while configparser (strict) refuses them, and Ostrel joins a value ending in
" _" with the next line. The writer produces neither, so a written file must pass strict
parsing. One difference remains in written files: Ostrel keeps the blanks right after "="
as part of the value, configparser drops them; such a value is compared without them.
Usage: check_ini_configparser.py FILE
"""
import configparser
import sys


def main(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True,
                                       delimiters=("=",), comment_prefixes=(";",),
                                       inline_comment_prefixes=None, empty_lines_in_values=False)
    parser.optionxform = str  # keys keep their letter case
    with open(path, encoding="utf-8") as f:
        text = f.read()
    parser.read_string(text, source=path)

    problems = []
    section = None
    for number, line in enumerate(text.split("\n"), 1):
        line = line.strip()
        if not line:
            continue
        if line.startswith("["):
            section = line[1:-1]
            continue
        key, _, value = line.partition("=")
        value = value.lstrip()  # configparser drops the blanks that Ostrel keeps here
        if section is None:
            problems.append(f"line {number}: entry before the first section")
            continue
        got = parser.get(section, key, fallback=None)
        if got != value:
            problems.append(f"line {number}: [{section}] {key}: configparser reads {got!r}, "
                            f"the line holds {value!r}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
