#!/usr/bin/env python3
"""Checks the language files against the catalogue of English texts.

    check_translations.py --tables DIR texts        the text checks of every table
    check_translations.py --tables DIR spelling      hunspell on the tables with a dictionary
    check_translations.py --tables DIR sheet LANG    the review sheet of one language

DIR holds the language files as built (support addresses filled in). The English texts come
from tools/foreign_catalogue.py, plus the English of the ids whose caller is not in src/ yet
(tests/fixtures/languages/english.tsv).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import foreign_catalogue  # noqa: E402

FIXTURES = os.path.join(ROOT, 'tests', 'fixtures', 'languages')

# Names that stay as they are inside every translation: the program, the chip family and types,
# part names, BASIC commands, switch words, file formats, units.
NAMES = ['Ostrel', 'KOVRIN', 'KOVRIN-Q2', 'Q2', '20Q2', '28Q2', '40Q2', '08G2', '14G2', '18G2',
         '20G2', '28Q1', '40Q1', 'DS18B20', 'CBL540', 'USB', 'PWMOUT', 'PWMout', 'PWM', 'TUNE',
         'readadc', 'readtemp', 'touch', 'REM', 'BASIC', 'MacTempPath', 'MacStripped',
         'TextStorageType', 'CEF', 'modprobe', 'Mac', 'Linux', 'Windows', 'XML', 'PDF', 'LED',
         'MHz', 'MHZ', 'Hz', 'px', '<CR>', 'b0', 'LSB', 'MSB', '0%', '100%']

# Windows whose captions carry marks, with the ids that share each window (the menus are
# checked on the real menu model by the editor tests).
WINDOWS = {
    'conversion window': [11750, 11751, 11752, 11753, 11754, 11755, 11760, 1003],
    'analogue calibration wizard': [11549, 11550, 1003],
    'information window': [10000, 10234],
    'terminal menu bar': [1001, 10134, 1022],
    'terminal File menu': [1003],
    'terminal Edit menu': [2174, 2175],
}

SUPPORT_IDS = {11475: 'web', 11569: 'mail', 11757: 'mail'}


def english_texts():
    """{id: [English texts]} from the catalogue and the fixture for callers not written yet."""
    english = {}
    for n, texts in foreign_catalogue.scan(ROOT).items():
        english[n] = [t for t in texts if t != '(computed)']
    with open(os.path.join(FIXTURES, 'english.tsv'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            key, _, text = line.rstrip('\n').partition('\t')
            english.setdefault(int(key), [])
            if text not in english[int(key)]:
                english[int(key)].append(text)
    return english


def tables(table_dir, faults=None):
    """{language: {id: text}} of every file, read strictly; a file that cannot be read is left
    out and reported in faults (or raised when no list is given)."""
    result = {}
    for name in sorted(os.listdir(table_dir)):
        if name.endswith('.txt'):
            try:
                rows = foreign_catalogue.read_table(os.path.join(table_dir, name))
            except (ValueError, UnicodeDecodeError) as e:
                if faults is None:
                    raise
                faults.append('%s: %s' % (name, e))
                continue
            table = {}
            for _, n, text in rows:
                table.setdefault(n, text)  # the first of an id held twice, as the program
            result[name[:-4]] = table
    return result


def marks(text):
    """The accelerator letters of a caption ("&&" is a shown ampersand)."""
    found = []
    i = 0
    while i < len(text):
        if text[i] == '&':
            if text[i + 1:i + 2] == '&':
                i += 2
                continue
            found.append(text[i + 1:i + 2])
        i += 1
    return found


def check_texts(table_dir, support):
    faults = []
    english = english_texts()
    for name in sorted(os.listdir(table_dir)):
        if name.endswith('.txt'):
            path = os.path.join(table_dir, name)
            done = subprocess.run(['iconv', '-f', 'UTF-8', '-t', 'UTF-8', path],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            if done.returncode != 0:
                faults.append('%s: not strict UTF-8: %s' % (name, done.stderr.decode().strip()))
    for language, table in tables(table_dir, faults).items():
        japanese = language == 'Japanese'
        for n, text in sorted(table.items()):
            where = '%s %d "%s"' % (language, n, text)
            if text == '':
                continue
            for bad, what in (('\r', 'CR'), ('\n', 'LF'), ('\t', 'tab'), ('{}', 'brace')):
                if any(c in text for c in bad):
                    faults.append('%s: holds a %s' % (where, what))
            if text != text.strip(' ') and not any(e != e.strip(' ') for e in english.get(n, [])):
                faults.append('%s: blanks at its ends that the English lacks' % where)
            variants = english.get(n)
            if variants is None:
                if n != 9:
                    faults.append('%s: no English for this id' % where)
                continue
            if japanese:
                if '&' in text:
                    faults.append('%s: ASCII "&" in Japanese' % where)
                if any('&&' in e for e in variants) and '\uff06' not in text:
                    faults.append('%s: the English shows an ampersand, the translation no "\uff06"'
                                  % where)
            else:
                own = marks(text)
                if len(own) > 1:
                    faults.append('%s: more than one mark' % where)
                if any(not m.isalnum() for m in own):
                    faults.append('%s: a mark before no letter' % where)
                english_marks = {bool(marks(e)) for e in variants}
                if english_marks == {True} and not own:
                    faults.append('%s: the English has a mark, the translation none' % where)
                if english_marks == {False} and own:
                    faults.append('%s: a mark the English does not have' % where)
                if any('&&' in e for e in variants) and '&&' not in text:
                    faults.append('%s: the English shows an ampersand, the translation not' % where)
            for e in variants:
                for name in NAMES:
                    if name in e and name not in text:
                        faults.append('%s: lacks the name "%s" of "%s"' % (where, name, e))
                for end, test in (("'", None), (' ', None)):
                    if e.startswith(end) and not text.startswith(end):
                        faults.append('%s: does not start with "%s" as "%s" does' % (where, end, e))
                    if e.endswith(end) and not text.endswith(end):
                        faults.append('%s: does not end with "%s" as "%s" does' % (where, end, e))
        if 11521 in table and table[11521] and not table[11521].startswith("' "):
            faults.append('%s 11521: does not start with "\' "' % language)
        if 11555 in table and table[11555]:
            t = table[11555]
            if not t.startswith('REM ') or not t.endswith('KOVRIN-'):
                faults.append('%s 11555: not "REM ... KOVRIN-"' % language)
        for n, kind in SUPPORT_IDS.items():
            if n in table and table[n] and support[kind] not in table[n]:
                faults.append('%s %d: lacks the support address %s' % (language, n, support[kind]))
        if 11475 in table and table[11475] and table[11475] != support['web']:
            faults.append('%s 11475: not the support web address alone' % language)
        # The debug window splits this heading at blanks into its four columns.
        if 11689 in table and len(table[11689].split()) != 4:
            faults.append('%s 11689: not four headings parted by blanks' % language)
        # The clock choices are read back by cutting the unit off.
        for n in (11691, 11692, 11693):
            if n in table and not table[n].upper().endswith(table.get(11694, 'MHZ').upper()):
                faults.append('%s %d: does not end with the unit of 11694' % (language, n))
        for window, ids in WINDOWS.items():
            seen = {}
            for n in ids:
                shown = table.get(n) or (english.get(n) or [''])[0]
                for m in marks(shown):
                    m = m.lower()
                    other = seen.get(m)
                    english_n = [x.lower() for x in marks((english.get(n) or [''])[0])]
                    if other is not None:
                        english_o = [x.lower() for x in marks((english.get(other) or [''])[0])]
                        if not (english_n and english_n == english_o):
                            faults.append('%s, %s: %d and %d share the accelerator "%s"'
                                          % (language, window, other, n, m))
                    seen[m] = n
    return faults


DICTIONARIES = {'German': 'de_DE', 'Catalan': 'ca', 'French': 'fr_FR', 'Italian': 'it_IT',
                'Spanish': 'es_ES', 'Swedish': 'sv_SE', 'Portuguese': 'pt_PT'}


def spelling(table_dir):
    """{language: sorted words hunspell does not know}, marks stripped and names left out."""
    hunspell = shutil.which('hunspell')
    if not hunspell:
        return None
    leftovers = {}
    for language, table in tables(table_dir).items():
        dictionary = DICTIONARIES.get(language)
        if not dictionary:
            continue
        lines = []
        for n, text in table.items():
            text = text.replace('&&', '\0').replace('&', '').replace('\0', '&')
            text = re.sub(r'\S+@\S+|\S*[./]\S*[./]\S*|\S*\d\S*', ' ', text)
            for name in sorted(NAMES, key=len, reverse=True):
                text = text.replace(name, ' ')
            # What a name leaves of a compound ("-Assistent") or an elision ("d'") goes too.
            text = re.sub(r"(?<!\w)[-']+|[-']+(?!\w)|(?<!\w)\w'(?!\w)", ' ', text)
            lines.append(text)
        done = subprocess.run([hunspell, '-d', dictionary, '-l', '-i', 'UTF-8'],
                              input='\n'.join(lines).encode(), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
        if done.returncode != 0:
            raise RuntimeError('hunspell -d %s: %s' % (dictionary, done.stderr.decode()))
        leftovers[language] = sorted(set(done.stdout.decode().split()))
    return leftovers


def reviewed_words():
    reviewed = {}
    with open(os.path.join(FIXTURES, 'spelling-reviewed.txt'), encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if line:
                language, _, word = line.partition(' ')
                reviewed.setdefault(language, set()).add(word.strip())
    return reviewed


# Messages that callers put together from pieces, with sample values in the places of the
# values the program inserts: a list of ids and literal texts, joined without anything between.
SHEET = [
    ('save question', [11649, 'prog.bas', 11650, 11651]),
    ('delete failed', [11622, '/tmp/ostrel/run.tmp', "'"]),
    ('find', [11659, 'LOOP', "'"]),
    ('find next', [11660, 'LOOP', 11661]),
    ('recent file', [11662, '/home/user/prog.bas', "'"]),
    ('PWM too low', [11538, ' ', '61', 11539, ' ', '4', 11540]),
    ('PWM too high', [11541, ' ', '1000000', 11542, ' ', '4', 11540]),
    ('operation locked', [11591, ' ', 11606, ' ', 11592, ' ', 11601, ' ', 11593]),
    ('mode change', [11605, ' ', '40Q2', ' ?']),
    ('download report', [11607, ' ', '08G2', ' ', 11608, ' ', 'USB0']),
    ('download title', [11609, ' ', '08G2', ' ...']),
    ('programmed', [11611, '08G2', ' ', 11598, ' ', '3.2']),
    ('terminal title', [11616, ' ', '/dev/ttyUSB0']),
    ('firmware too old', [11619, ' ', '3.2', 11620, ' ', '3.5', ' ', 11621]),
    ('internal problem', [11567, ' ', 'Ostrel', ' ', 11568]),
    ('internal problem support', [11569]),
    ('unhandled exception support', [11757]),
    ('standard edition', [11556, ' ', 'Ostrel']),
    ('special edition', [11563, ' ', 'Ostrel']),
    ('special edition build', [11561, ' ', 'g++ 12', '\n', 11562, ' ', 'g++ 11']),
    ('baud rate', [11565, ' ', '1234']),
    ('manual missing', [11585, ' ', 'manual1.pdf']),
    ('firmware found', [11597, ' ', 'KOVRIN-08G2 v3.2']),
    ('converted header', ["' ", 11756, ' ', 11779, ' ', '1.0.0']),
    ('converted for', [" ' ", 11812, ' KOVRIN-28Q2    (18F25K22)']),
    ('left margin', [11737, ' ', '4', 11699]),
    ('about title', [1033, ' ', 'Ostrel', ' ', 11480, ' ', '1.0.0']),
    ('special edition report', [11484, ' ', 'Ostrel']),
    ('report line', [11485, ' ', 'Ostrel']),
    ('calibration program', [11555, '08G2']),
    ('ring tone program', [11521]),
    ('word halves', ['counter', ' ', 11695, ' / ', 'counter', ' ', 11696]),
    ('pin description', [11766, ', ', 'B', '3', ' / ', 11765, ' ', 'X', ', ', 'B']),
    ('servo', [11773, ' ', '2']),
    ('firmware check busy', [11591, ' ', 11590, ' ', 11592, ' ', 11606, ' ', 11593]),
    ('discontinued part', ['PIC12F629', '\n\n', 11816]),
    ('replace question', ['blink.bas', ' ', 12006, '\n', 12007]),
    ('terminal disconnected', [11616, ' ', '/dev/ttyUSB0', ' (', 12000, ')']),
    ('disconnected notice', ['[', 12001, ' ', '/dev/ttyUSB0', ']']),
    ('not sent', [12002, ' ', '/dev/ttyUSB0', ' ', 12003]),
    ('rate refused', [12004, ' ', '7200', ' ', 12005, ' ', '/dev/ttyUSB0']),
    ('cannot open file', [12008, '/home/user/prog.bas', "'.", '\n', 12009]),
    ('too large to open', [12012, '/home/user/big.bas', 12013]),
    ('not text', [12012, '/home/user/prog.bas', 12014, '\n', 12015]),
    ('settings too large', [12012, '/home/user/ostrel.ini', 12016, '\n', 12018]),
    ('edition file unreadable', [12017, '/home/user/oem.ini', "'.", '\n', 12019]),
    ('settings not written', [12020, '/home/user/ostrel.ini', "': ", 12022, '\n', 12021]),
    ('cannot convert', [12025, '/home/user/prog.bas', "': ", 'cannot create ...']),
    ('download interrupted', [12026, ' ', 'kovrin08g2', ' ', 12027]),
    ('downloader not started', [12028, ' ', 'kovrin08g2', ' ', 12029, ': ', 'No such file']),
    ('downloader crashed', [12028, ' ', 'kovrin08g2', ' ', 12030]),
    ('downloader exit code', [12028, ' ', 'kovrin08g2', ' ', 12031, ' ', '3']),
]


def sheet(table_dir, language, support):
    english = english_texts()
    # The callers compose these English texts with the build's support addresses.
    english[11569] = ['Please send this information to ' + support['mail']]
    english[11757] = ['Please send this information to ' + support['mail'] + '.']
    table = tables(table_dir).get(language)
    if table is None:
        raise SystemExit('no table for %s' % language)
    out = []

    def text_of(n, translate):
        shown = table.get(n, '') if translate else ''
        return shown or (english.get(n) or ['<%d>' % n])[0]

    for title, parts in SHEET:
        for translate in (False, True):
            joined = ''.join(p if isinstance(p, str) else text_of(p, translate) for p in parts)
            out.append('%-28s %s %s' % (title if not translate else '', 'en' if not translate
                                        else language[:2].lower(), joined.replace('\n', ' / ')))
        out.append('')
    return '\n'.join(out) + '\n'


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--tables', required=True)
    ap.add_argument('--support-mail', default='support@example.org')
    ap.add_argument('--support-web', default='www.example.org/support')
    ap.add_argument('what', choices=['texts', 'spelling', 'sheet'])
    ap.add_argument('language', nargs='?')
    args = ap.parse_args()
    if args.what == 'texts':
        faults = check_texts(args.tables, {'mail': args.support_mail, 'web': args.support_web})
        for fault in faults:
            print(fault)
        print('text checks: %d fault(s)' % len(faults))
        return 1 if faults else 0
    if args.what == 'spelling':
        leftovers = spelling(args.tables)
        if leftovers is None:
            print('hunspell is not installed')
            return 77
        reviewed = reviewed_words()
        new = 0
        for language, words in sorted(leftovers.items()):
            unknown = [w for w in words if w not in reviewed.get(language, set())]
            print('%s: %d word(s) hunspell does not know, %d not reviewed%s'
                  % (language, len(words), len(unknown),
                     (': ' + ' '.join(unknown)) if unknown else ''))
            new += len(unknown)
        return 1 if new else 0
    sys.stdout.write(sheet(args.tables, args.language,
                           {'mail': args.support_mail, 'web': args.support_web}))
    return 0


if __name__ == '__main__':
    sys.exit(main())
