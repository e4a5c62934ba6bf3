#!/usr/bin/env python3
"""Differential test of the PWM wizard's calculation.

Evaluates the pwmout arithmetic with Python's IEEE doubles and round() (halves to even) over
a grid of chip types, clocks, frequencies (0, negatives, text, every prescaler bound and the
period bounds plus and minus one, twelve digits) and duties, and compares every line and
message with the program's calculation (pwmcalc), in the C locale and in a German one.

usage: pwm_model.py <pwmcalc>
"""

import os
import re
import subprocess
import sys
import tempfile

INT_MAX = 2**31 - 1
INT_MIN = -(2**31)
G2 = {"08G2", "08G2LP", "14G2", "18G2", "20G2"}


def trunc32(x):
    if x != x:
        return 0
    if x >= INT_MAX:
        return INT_MAX
    if x <= INT_MIN:
        return INT_MIN
    return int(x)


def val(text):
    """The number at the start of text, 0 when there is none; saturates at Int32."""
    m = re.match(r"[+-]?(\d*)(\.\d*)?", text)
    digits = m.group(0)
    if not re.search(r"\d", digits):
        return 0.0
    if digits.endswith("."):
        digits = digits[:-1]
    return max(min(float(digits), INT_MAX), INT_MIN)


def calc(chip, mhz, ftext, dtext, pin):
    rate = mhz * 250000
    div = 1
    f = ftext.strip()
    if not f:
        return ("message", 11537, 0, mhz)
    f = trunc32(val(f))
    while True:
        min_f = trunc32((rate / 256.0) / div)
        max_f = trunc32((rate / 2.0) / div)
        if f >= min_f:
            break
        if div == 1:
            div = 4
        elif div == 4:
            div = 16
        elif div == 16 and chip.upper() in G2:
            div = 64
        else:
            return ("message", 11538, min_f, mhz)
    if f > max_f:
        return ("message", 11541, max_f, mhz)
    period = trunc32(rate / float(f * div) - 1.0)
    if period <= 0:
        return ("message", 11541, max_f, mhz)
    if period > 255:
        return ("message", 11538, min_f, mhz)
    d = dtext.strip()
    if not d:
        return ("message", 11543, 0, mhz)
    pct = trunc32(val(d))
    if pct < 0:
        return ("message", 11544, 0, mhz)
    if pct > 100:
        return ("message", 11545, 0, mhz)
    duty = round(((1.0 / f) * (pct / 100.0)) / ((1.0 / (mhz * 1000000)) * div))
    duty = min(duty, 1023)
    prefix = {1: "pwmout ", 4: "pwmout pwmdiv4, ", 16: "pwmout pwmdiv16, ",
              64: "pwmout pwmdiv64, "}[div]
    return prefix + pin + ", " + str(period) + ", " + str(duty)


TEXTS = {
    11537: "No frequency specified",
    11543: "No duty percentage specified",
    11544: "Duty Percentage is too low ( 0% minimum )",
    11545: "Duty Percentage is too high ( 100% maximum )",
}


def render(outcome):
    if isinstance(outcome, str):
        return outcome
    _, mid, limit, mhz = outcome
    if mid == 11538:
        text = "Frequency is too low ( %dHz minimum at %dMHz )" % (limit, mhz)
    elif mid == 11541:
        text = "Frequency is too high ( %dHz maximum at %dMHz )" % (limit, mhz)
    else:
        text = TEXTS[mid]
    return "message %d %d %d\t%s" % (mid, limit, mhz, text)


def frequencies(mhz):
    rate = mhz * 250000
    values = {0, -1, -100, 1, 61, 100, 244, 3000, 3906, 7000, 10000, 500000, 1000000}
    for div in (1, 4, 16, 64):
        for bound in (int((rate / 256.0) / div), int((rate / 2.0) / div)):
            values.update({bound - 1, bound, bound + 1})
        # Where the period crosses 0 and 255.
        for p1 in (1, 2, 256, 257):
            values.update({rate // (p1 * div) + k for k in (-1, 0, 1)})
    texts = [str(v) for v in sorted(values)]
    texts += ["", "   ", "abc", "12abc", " 10000 ", "10000.9", "123456789012", "-123456789012",
              "+5000", "1e3"]
    return texts


DUTIES = ["", "0", "1", "33", "50", "50.9", "99", "100", "101", "-1", "abc", " 25 ", "+7"]
CHIPS = ["08G2", "08g2lp", "14G2", "18G2", "20G2", "08G", "18Q", "28Q2 / 40Q2", "unknown"]
PINS = {"08G2": "2", "28Q2 / 40Q2": "C.1", "unknown": ""}


def german_locale(folder):
    """An environment with a German locale: generated privately when the system has none."""
    env = dict(os.environ, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8")
    target = os.path.join(folder, "de_DE.UTF-8")
    try:
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", target],
                       check=True, capture_output=True)
        env["LOCPATH"] = folder
    except (OSError, subprocess.CalledProcessError):
        print("note: no German locale could be generated; LC_ALL is set all the same")
    return env


def main():
    tool = sys.argv[1]
    cases = []
    for chip in CHIPS:
        for mhz in (4, 8, 16, 32, 40, 64):
            for ftext in frequencies(mhz):
                for dtext in DUTIES:
                    cases.append((chip, mhz, ftext, dtext, PINS.get(chip, "B.3")))
    stdin = "".join("%s\t%d\t%s\t%s\t%s\n" % c for c in cases)
    expected = [render(calc(*c)) for c in cases]
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for env in (dict(os.environ, LC_ALL="C"), german_locale(folder)):
            out = subprocess.run([tool], input=stdin, capture_output=True, text=True,
                                 env=env, check=True).stdout.splitlines()
            if len(out) != len(cases):
                print("expected %d lines, got %d" % (len(cases), len(out)))
                return 1
            for case, want, got in zip(cases, expected, out):
                if want != got:
                    failures += 1
                    if failures <= 20:
                        print("%r (%s): want %r, got %r" % (case, env["LC_ALL"], want, got))
    lines = sum(1 for e in expected if not e.startswith("message"))
    print("%d cases, %d lines, %d messages, %d differences" %
          (len(cases), lines, len(cases) - lines, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
