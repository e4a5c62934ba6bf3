# Replace All and Next of the find window against Python's own string and regex functions:
# random ASCII texts and find texts full of pattern characters, letter case matched and
# ignored. Usage: find_replace_oracle.py path/to/find_driver
import json
import random
import re
import subprocess
import sys
import tempfile
import os

ALPHABET = "aAbB\\()[]{}?*+|^$. \n"
CASES = 400


def random_text(rng, low, high):
    return "".join(rng.choice(ALPHABET) for _ in range(rng.randint(low, high)))


def expected(text, find, replacement, ignore_case):
    if ignore_case:
        pattern = re.compile(re.escape(find), re.I)
        result = pattern.sub(lambda m: replacement, text)
        offsets = [m.start() for m in pattern.finditer(text)]
    else:
        result = text.replace(find, replacement)
        offsets, at = [], text.find(find)
        while at >= 0:
            offsets.append(at)
            at = text.find(find, at + len(find))
        assert len(offsets) == text.count(find)
    count = len(offsets)
    label = "%d Replaced" % count if count else "Not Found"
    return {"next": offsets, "text": result, "label": label}


def main():
    rng = random.Random(20261221)
    cases = []
    for _ in range(CASES):
        text = random_text(rng, 0, 60)
        if text and rng.random() < 0.7:
            start = rng.randrange(len(text))
            find = text[start:start + rng.randint(1, 3)]
        else:
            find = random_text(rng, 1, 3)
        cases.append([text, find, random_text(rng, 0, 4), rng.random() < 0.5])
    with tempfile.TemporaryDirectory() as folder:
        cases_file = os.path.join(folder, "cases.json")
        answers_file = os.path.join(folder, "answers.json")
        with open(cases_file, "w", encoding="utf-8") as f:
            json.dump(cases, f)
        subprocess.run([sys.argv[1], cases_file, answers_file], check=True)
        with open(answers_file, encoding="utf-8") as f:
            answers = json.load(f)
    failures = 0
    for case, answer in zip(cases, answers, strict=True):
        want = expected(*case)
        if answer != want:
            failures += 1
            if failures <= 5:
                print("case %r\n  got  %r\n  want %r" % (case, answer, want))
    print("%d cases, %d differ" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
