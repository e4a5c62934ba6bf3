# Answers str.find for the cases the find test writes: one JSON list of
# [text, needle, ignoreCase, start] in, one JSON list of offsets out.
import json
import sys

cases = json.load(open(sys.argv[1], encoding="utf-8"))
answers = []
for text, needle, ignore_case, start in cases:
    if ignore_case:
        text, needle = text.lower(), needle.lower()
    answers.append(text.find(needle, start))
json.dump(answers, open(sys.argv[2], "w", encoding="utf-8"))
