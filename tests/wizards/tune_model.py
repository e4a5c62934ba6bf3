#!/usr/bin/env python3
"""Differential test of the tune wizard's ring-tone encoding.

Writes a corpus of ring-tone files made from the ring-tone grammar (every duration, dot,
sharp, octave, pause, default and name form, random mixes, and a few public-domain melodies
typed by hand), runs the program's encoder (tuneencode) over it, and compares its outcome,
tempo value and note bytes with the small encoder below, which follows the encoding tables
alone.

usage: tune_model.py <tuneencode>
"""

import itertools
import os
import random
import re
import subprocess
import sys
import tempfile

LIMIT = 1024 * 1024

# ---- The model ---------------------------------------------------------------------------


def number(text):
    """The number at the start of text (sign, digits, fraction), 0 when there is none."""
    m = re.match(r"([+-]?)(\d*)(?:\.(\d*))?", text)
    whole, fraction = m.group(2), m.group(3) or ""
    value = float(int(whole)) if whole else 0.0
    if fraction.strip("0"):
        value += int(fraction) / 10 ** len(fraction)
    if m.group(1) == "-":
        value = -value
    return max(-2147483648.0, min(2147483647.0, value))


DURATION = {1: 128, 2: 192, 4: 0, 8: 64, 16: 64, 32: 64}
OCTAVE = {3: 32, 4: 32, 5: 32, 6: 0, 7: 16, 8: 16, 9: 16}
NOTES = ["c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b", "p"]
TEMPO_ABOVE = [450, 300, 240, 180, 150, 120, 110, 95, 80, 75, 70, 65, 60, 56]


def duration(text):
    return DURATION.get(number(text), 0)


def octave(text):
    return OCTAVE.get(number(text), 0)


def tempo(text):
    bpm = number(text)
    for index, above in enumerate(TEMPO_ABOVE):
        if bpm > above:
            return index + 1
    return 15


def is_trimmed(ch):
    return ord(ch) <= 32 or ch.isspace()


def words(text):
    """Pieces ending in ':' or ',' (or at the end), leading blanks skipped; control
    characters read as blanks."""
    start, end = 0, len(text)
    while start < end and is_trimmed(text[start]):
        start += 1
    while end > start and is_trimmed(text[end - 1]):
        end -= 1
    line = "".join(" " if ord(ch) < 32 else ch for ch in text[start:end])
    at = 0
    while True:
        while at < len(line) and line[at] == " ":
            at += 1
        if at >= len(line):
            return
        stop = at
        while stop < len(line) and line[stop] not in ":,":
            stop += 1
        yield line[at : stop + 1]
        at = stop + 1


def encode(text):
    """("empty" | "invalid" | "tune", tempo, bytes)."""
    if text == "":
        return ("empty",)
    default_duration, default_octave, bpm, out = 0, 0, 14, []
    for word in words(text):
        if "=" in word:
            key, value = word.split("=", 1)
            key = key.lower()
            if key == "d":
                default_duration = duration(value)
            elif key == "o":
                default_octave = octave(value)
            elif key == "b":
                bpm = tempo(value)
            continue
        if word.endswith(":"):
            continue
        note = word[:-1] if word.endswith(",") else word
        m = re.match(r"(16|32|[1248])?", note)
        value = duration(m.group(1)) if m.group(1) else default_duration
        note = note[m.end() :]
        if not note or note[0].lower() not in "abcdefgp":
            continue
        name = note[:2] if note[1:2] == "#" else note[:1]
        value += NOTES.index(name.lower()) if name.lower() in NOTES else 0
        note = note[len(name) :]
        if note.startswith("."):
            note = note[1:]
        value += octave(note[0]) if note[:1] and note[0] in "5678" else default_octave
        out.append("$%02X" % value)
    if not out:
        return ("invalid",)
    return ("tune", bpm, ",".join(out))


# ---- The corpus --------------------------------------------------------------------------

MELODIES = {
    # Public-domain melodies, typed from their scores.
    "ode_to_joy": "Ode to Joy:d=4,o=5,b=120:e,e,f,g,g,f,e,d,c,c,d,e,e.,8d,2d,"
    "e,e,f,g,g,f,e,d,c,c,d,e,d.,8c,2c",
    "twinkle": "Twinkle:d=4,o=5,b=100:c,c,g,g,a,a,2g,f,f,e,e,d,d,2c,"
    "g,g,f,f,e,e,2d,g,g,f,f,e,e,2d",
    "frere_jacques": "Frere Jacques:d=4,o=5,b=112:c,d,e,c,c,d,e,c,e,f,2g,e,f,2g,"
    "8g,8a,8g,8f,e,c,8g,8a,8g,8f,e,c,c,g4,2c,c,g4,2c",
    "greensleeves": "Greensleeves:d=8,o=5,b=140:4a,c6,4d6,e.6,16f6,e6,4d6,b,g.,16a,b,"
    "4c6,a,4a,g#,a,4b,g#,4e,4a,c6,4d6,e.6,16f6,e6,4d6,b,g.,16a,b,c6,b,a,g#,f#,g#,2a",
    "jingle_bells": "Jingle Bells:d=8,o=5,b=180:e,e,4e,e,e,4e,e,g,c.,16d,2e,f,f,f.,16f,"
    "f,e,e,16e,16e,e,d,d,e,4d,4g",
    "scarborough": "Scarborough Fair:d=4,o=5,b=90:2d,d,2a,a,e.,8f,e,2d.,p,a,2c6,d6,2a,b,"
    "g.,8f#,g,2a.",
    "amazing_grace": "Amazing Grace:d=4,o=5,b=80:d,2g,8b,8g,2b,a,2g,e,2d,d,2g,8b,8g,2b,"
    "8a,8b,2d.6",
}


def grammar_notes():
    durations = ["", "1", "2", "4", "8", "16", "32", "64", "3"]
    names = NOTES + ["e#", "b#", "h", "x"]
    return [
        d + n + dot + o + tail
        for d, n, dot, o, tail in itertools.product(
            durations, names, ["", "."], ["", "4", "5", "6", "7", "8", "9"], ["", "."]
        )
    ]


def corpus():
    files = {}
    notes = grammar_notes()
    defaults_d = [None, "1", "2", "4", "8", "16", "32", "64", "3"]
    defaults_o = [None, "3", "4", "5", "6", "7", "8", "9", "2"]
    defaults_b = [None, "25", "56", "57", "60", "63", "65.5", "100", "125", "140", "200",
                  "250", "320", "450", "451", "900", "0", "-5", "", "x"]
    names = [None, "Name", "Name With Blanks", "", "Tune 42", "tune:"]
    combos = list(itertools.product(defaults_d, defaults_o, defaults_b))
    for index, start in enumerate(range(0, len(notes), 40)):
        d, o, b = combos[(index * 7) % len(combos)]
        name = names[index % len(names)]
        parts = []
        if d is not None:
            parts.append("d=" + d)
        if o is not None:
            parts.append("o=" + o)
        if b is not None:
            parts.append("b=" + b)
        head = "" if name is None else name + ":"
        if parts or name is not None:
            head += ",".join(parts) + ":"
        files["grammar_%03d" % index] = head + ",".join(notes[start : start + 40])
    for d, o, b in combos[::5]:
        files["defaults_%s_%s_%s" % (d, o, b)] = "D:d=%s,o=%s,b=%s:c,8d#,e.,p,2g6,16a#7" % (
            d or "", o or "", b or ""
        )
    files.update(MELODIES)
    rng = random.Random(20261226)
    for n in range(300):
        pieces = [rng.choice(notes) for _ in range(rng.randint(1, 30))]
        if rng.random() < 0.5:
            pieces = [p.upper() if rng.random() < 0.5 else p for p in pieces]
        separators = [",", ", ", ",\n", ",\r\n", ",\r", ",,", " ,"]
        text = pieces[0]
        for p in pieces[1:]:
            text += rng.choice(separators) + p
        head = rng.choice(["", "R%d:" % n, "R %d:d=%s,o=%s,b=%s:" % (
            n, rng.choice(defaults_d[1:]), rng.choice(defaults_o[1:]),
            rng.choice(defaults_b[1:]))])
        files["random_%03d" % n] = head + text
    return files


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        expected = {}
        for name, text in corpus().items():
            path = os.path.join(folder, name + ".rtttl")
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
            expected[path] = encode(text)
        out = subprocess.run([tool] + sorted(expected), check=True, capture_output=True,
                             text=True).stdout
        faults = 0
        seen = 0
        for line in out.splitlines():
            path, outcome = line.split("\t")
            seen += 1
            model = expected[path]
            got = tuple(outcome.split(" "))
            want = tuple(str(x) for x in model)
            if got != want:
                faults += 1
                if faults <= 10:
                    print("%s\n  program: %s\n  model:   %s" % (path, " ".join(got),
                                                                " ".join(want)))
        if seen != len(expected):
            print("the program answered %d of %d files" % (seen, len(expected)))
            return 1
        tunes = sum(1 for m in expected.values() if m[0] == "tune")
        print("%d files, %d tunes, %d differences" % (len(expected), tunes, faults))
        return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
