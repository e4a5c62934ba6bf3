#!/usr/bin/env python3
"""Lists the numbered texts of the program: every Foreign::Foreign(id, "...") call in src/.

Output (tab-separated, one line per id, sorted by id):
    id <TAB> English texts joined by " | " <TAB> call sites joined by " "

A call whose id is not a literal (a helper that passes on an id) is followed to the rows and
calls of its own file that hand it an id with a literal text: "{11762, "..."}" rows and
"name(11485, "...")" calls whose number lies in the ranges of text ids (a number below 100
after a closed list on its line is row data and left out).

--check TABLE_DIR cross-checks the language files of TABLE_DIR against the catalogue: every
held id has a caller (but the ids that no caller asks for, given with --unasked), every
caller's id is held by some table or is always English, and no file holds an id twice.
"""

import argparse
import os
import re
import sys

ALWAYS_ENGLISH = {0} | set(range(11823, 11844))


def is_text_id(n):
    return (1 <= n <= 12 or n == 100 or n == 103 or 1000 <= n <= 2254 or 10000 <= n <= 11108
            or n in (11347, 11348, 11412) or 11467 <= n <= 11843 or 12000 <= n <= 12999)


STRING_RE = re.compile(r'(?:u8|u|L|U)?"((?:[^"\\\n]|\\.)*)"')


def unescape(body):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c != '\\':
            out.append(c)
            i += 1
            continue
        nxt = body[i + 1]
        simple = {'n': '\n', 't': '\t', 'r': '\r', '"': '"', "'": "'", '\\': '\\', '0': '\0'}
        if nxt == 'x':
            m = re.match(r'[0-9a-fA-F]+', body[i + 2:])
            out.append(bytes([int(m.group(0), 16) & 0xFF]).decode('latin-1'))
            i += 2 + len(m.group(0))
        elif nxt == 'u':
            out.append(chr(int(body[i + 2:i + 6], 16)))
            i += 6
        else:
            out.append(simple.get(nxt, nxt))
            i += 2
    return ''.join(out)


def strip_comments(src):
    """Blanks out comments but keeps offsets and string literals."""
    out = list(src)
    i = 0
    n = len(src)
    while i < n:
        c = src[i]
        if c == '"':
            j = i + 1
            while j < n and src[j] != '"':
                j += 2 if src[j] == '\\' else 1
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and src[j] != "'":
                j += 2 if src[j] == '\\' else 1
            i = j + 1
        elif src.startswith('//', i):
            j = src.find('\n', i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = ' '
            i = j
        elif src.startswith('/*', i):
            j = src.find('*/', i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != '\n':
                    out[k] = ' '
            i = j
        else:
            i += 1
    return ''.join(out)


def split_args(src, start):
    """The arguments of the call whose "(" is at start-1, split at commas of depth 0."""
    args = []
    depth = 0
    i = start
    cur = start
    n = len(src)
    while i < n:
        c = src[i]
        if c == '"':
            j = i + 1
            while src[j] != '"':
                j += 2 if src[j] == '\\' else 1
            i = j + 1
            continue
        if c == "'":
            j = i + 1
            while src[j] != "'":
                j += 2 if src[j] == '\\' else 1
            i = j + 1
            continue
        if c in '([{':
            depth += 1
        elif c in ')]}':
            if depth == 0:
                args.append(src[cur:i])
                return args
            depth -= 1
        elif c == ',' and depth == 0:
            args.append(src[cur:i])
            cur = i + 1
        i += 1
    return args


def literal_text(arg):
    """The English of an argument made only of string literals (wrapped or not), else None."""
    rest = STRING_RE.sub('', arg)
    rest = re.sub(r'QStringLiteral|QLatin1String|QLatin1StringView|QString::fromUtf8|'
                  r'QString::fromLatin1|QString|u8|[()\s]', '', rest)
    if rest or not STRING_RE.search(arg):
        return None
    return ''.join(unescape(m.group(1)) for m in STRING_RE.finditer(arg))


def line_of(src, pos):
    return src.count('\n', 0, pos) + 1


ROW_RE = re.compile(r'[{(,]\s*(\d+)\s*,\s*((?:(?:QStringLiteral|QLatin1String|u8)?\(?\s*'
                    r'(?:u8)?"(?:[^"\\\n]|\\.)*"\s*\)?\s*)+)(?=[,})])')


def scan(root):
    """{id: {english: [sites]}} for every numbered text under root/src."""
    entries = {}

    def add(n, english, site):
        entries.setdefault(n, {}).setdefault(english, []).append(site)

    src_root = os.path.join(root, 'src')
    for folder, _, files in sorted(os.walk(src_root)):
        for name in sorted(files):
            if not name.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            if rel in ('src/app/Foreign.cpp', 'src/app/Foreign.h', 'src/app/LanguageTables.cpp',
                       'src/app/LanguageTables.h'):
                continue
            with open(path, encoding='utf-8') as f:
                src = strip_comments(f.read())
            dynamic = False
            for m in re.finditer(r'\bForeign::Foreign\s*\(', src):
                args = split_args(src, m.end())
                if len(args) < 2:
                    continue
                site = '%s:%d' % (rel, line_of(src, m.start()))
                id_arg = args[0].strip()
                if not re.fullmatch(r'-?\d+', id_arg):
                    dynamic = True
                    continue
                english = literal_text(args[1])
                add(int(id_arg), english if english is not None else '(computed)', site)
            if dynamic:
                for m in ROW_RE.finditer(src):
                    n = int(m.group(1))
                    english = literal_text(m.group(2))
                    if english is None or not is_text_id(n):
                        continue
                    # A small number after a closed list on its line is row data, not a text id.
                    if n < 100 and '}' in src[src.rfind('\n', 0, m.start()) + 1:m.start() + 1]:
                        continue
                    site = '%s:%d' % (rel, line_of(src, m.start()))
                    if site not in entries.get(n, {}).get(english, []):
                        add(n, english, site)
    return entries


def read_table(path):
    """[(line number, id, text)] of a language file; raises ValueError on a malformed line."""
    rows = []
    with open(path, 'rb') as f:
        data = f.read()
    text = data.decode('utf-8')  # strict: a bad byte is an error
    lines = text.split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    for number, line in enumerate(lines, 1):
        if line.startswith('#') or line == '':
            continue
        key, sep, value = line.partition('\t')
        if not sep or not re.fullmatch(r'[1-9]\d*', key):
            raise ValueError('%s:%d: not "id<TAB>text"' % (path, number))
        rows.append((number, int(key), value))
    return rows


def check(entries, table_dir, unasked, pending=()):
    """Faults of the tables against the catalogue; ids in pending count as asked for (their
    caller is still to come)."""
    faults = []
    held = set()
    for name in sorted(os.listdir(table_dir)):
        if not name.endswith('.txt'):
            continue
        path = os.path.join(table_dir, name)
        try:
            rows = read_table(path)
        except (ValueError, UnicodeDecodeError) as e:
            faults.append('%s: %s' % (name, e))
            continue
        seen = {}
        for number, n, _ in rows:
            if n in seen:
                faults.append('%s:%d: id %d held twice (first on line %d)'
                              % (name, number, n, seen[n]))
            seen[n] = number
            if n not in entries and n not in unasked and n not in pending:
                faults.append('%s:%d: id %d has no caller' % (name, number, n))
        held |= set(seen)
    for n in sorted(entries):
        if n not in held and n not in ALWAYS_ENGLISH:
            sites = sorted(s for ss in entries[n].values() for s in ss)
            faults.append('id %d (%s) is held by no table' % (n, sites[0]))
    return faults


def parse_ids(text):
    ids = set()
    for part in text.replace(' ', '').split(','):
        if not part:
            continue
        a, _, b = part.partition('-')
        ids |= set(range(int(a), int(b or a) + 1))
    return ids


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--root', default=os.path.join(os.path.dirname(__file__), '..'))
    ap.add_argument('--check', metavar='TABLE_DIR')
    ap.add_argument('--unasked', default='', help='ids held that no caller asks for, "9,11476-11477"')
    ap.add_argument('--pending', help='id<TAB>English file of ids whose caller is still to come')
    args = ap.parse_args()
    entries = scan(os.path.abspath(args.root))
    if args.check:
        pending = set()
        if args.pending:
            with open(args.pending, encoding='utf-8') as f:
                lines = [l.rstrip('\n').split('\t', 1) for l in f if l[:1].isdigit()]
            pending = {int(n) for n, _ in lines}
            # A line whose English a caller now passes has done its work.
            answered = sorted(int(n) for n, text in lines if text in entries.get(int(n), {}))
            if answered:
                print('pending lines whose caller has come: %s' % ' '.join(map(str, answered)))
            pending -= set(entries)
        faults = check(entries, args.check, parse_ids(args.unasked), pending)
        for fault in faults:
            print(fault)
        print('catalogue: %d ids with a caller, %d pending, %d fault(s)'
              % (len(entries), len(pending), len(faults)))
        return 1 if faults else 0
    out = sys.stdout
    for n in sorted(entries):
        texts = ' | '.join(t.replace('\n', '\\n').replace('\t', '\\t') for t in entries[n])
        sites = ' '.join(sorted({s for ss in entries[n].values() for s in ss}))
        out.write('%d\t%s\t%s\n' % (n, texts, sites))
    return 0


if __name__ == '__main__':
    sys.exit(main())
