#!/usr/bin/env python3
"""Writes the seed corpora of fuzz/corpus/<target>/ from the test fixtures and the program's
own syntax definition. Run from anywhere; existing seeds of the same name are replaced."""
import hashlib
import pathlib
import random

root = pathlib.Path(__file__).resolve().parent.parent
fixtures = root / "tests" / "fixtures"
corpus = root / "fuzz" / "corpus"
kovrin = (root / "resources" / "syntax" / "KOVRIN.xml").read_bytes()
program = (fixtures / "syntax" / "greenhouse.bas").read_bytes()
random.seed(11)


def put(target, data, name=None):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    name = name or hashlib.sha1(data).hexdigest()[:16]
    (folder / name).write_bytes(data)


def files(*patterns):
    for pattern in patterns:
        yield from sorted(p for p in fixtures.glob(pattern) if p.is_file())


# INI: 0x01 + a whole file to read; 0x00 + entries to write (FuzzInput pieces).
for f in files("ini/*.ini", "app/*.ini", "oem/*.ini"):
    put("ini", b"\x01" + f.read_bytes(), f.stem)
for i in range(8):
    put("ini", b"\x00" + bytes(random.randrange(256) for _ in range(48)), f"write{i}")

# Encoding guess: program files as they are and in every encoding with and without a mark.
text = program.decode("utf-8")
for f in files("syntax/*.bas", "ini/*.ini", "syntax/*.xml"):
    put("encoding", f.read_bytes(), f.name)
for codec, bom in [("utf-16-le", b"\xff\xfe"), ("utf-16-be", b"\xfe\xff"),
                   ("utf-32-le", b"\xff\xfe\x00\x00"), ("utf-32-be", b"\x00\x00\xfe\xff")]:
    body = text[:400].encode(codec)
    put("encoding", bom + body, codec + "-bom")
    put("encoding", body, codec)
put("encoding", text[:300].encode("latin-1", "replace") + b"\xe9\xe8", "latin1")

# Syntax definitions.
put("syntax_xml", kovrin, "KOVRIN.xml")
for f in files("syntax/*.xml", "highlighter/*.xml", "app/syntax/*.xml"):
    put("syntax_xml", f.read_bytes(), f.name)

# Line matcher: 0x00 + UTF-8 lines, 0x01 + UTF-16 units.
put("line_matcher", b"\x00" + program, "greenhouse")
lines = program.split(b"\n")
for i in range(0, len(lines), 12):
    put("line_matcher", b"\x00" + b"\r\n".join(lines[i:i + 12]), f"lines{i}")
put("line_matcher", b"\x01" + text[:200].encode("utf-16-le"), "utf16")

# Tokenizer: mode, [comment text], terminator text, line.
for i, line in enumerate(l for l in lines if l.strip()):
    if i >= 40:
        break
    put("tokenizer", b"\x00\x00" + line, f"line{i}")
    # comments "'" (one piece: a raw unit), terminators ":" and ","
    put("tokenizer", b"\x01\x01\x0a\x27\x00\x02\x0a\x3a\x00\x0a\x2c\x00" + line, f"comment{i}")

# Text model: edit scripts, and program text read as a script.
for i in range(16):
    put("text_model", bytes(random.randrange(256) for _ in range(96)), f"script{i}")
for i in range(0, min(len(program), 2048), 256):
    put("text_model", program[i:i + 256], f"program{i}")

# Program text, decoded and saved again: UTF-8 with every kind of line end, UTF-8 with stray
# bytes, Latin-1, bytes that are not text, and the byte-order-marked encodings.
for f in files("editor/*.bas", "syntax/greenhouse.bas"):
    put("program_text", f.read_bytes(), f.name)
sample = text[:300]
put("program_text", sample.replace("\n", "\r").encode("utf-8"), "lone-cr")
put("program_text", b"\xef\xbb\xbf" + sample.encode("utf-8") + b"\xb0", "bom-stray")
put("program_text", sample.encode("latin-1", "replace") + b"caf\xe9", "latin1")
put("program_text", "price \u20ac, caf\u00e9 \U0001F600\r\n".encode("utf-8") + b"\xe9\xed\xa0\x80",
    "mixed")
put("program_text", b"let b0 = 1\x00\x01\x1b\x7f\r\n\t\x0c", "controls")
put("program_text", b"\xff\xfe" + sample[:100].encode("utf-16-le"), "utf-16-le-bom")
