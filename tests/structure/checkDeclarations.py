#!/usr/bin/env python3
"""Keeps the state of the calculator declared where it lives.

Usage: checkDeclarations.py SRC_DIR
       checkDeclarations.py --self-test FIXTURE_DIR

Rules, for every file under SRC_DIR:
 1. A .cpp file declares no extern variable: it includes the header that
    declares it.
 2. A global declared `extern` in a header X.h is defined in X.cpp beside
    it, and in no other header is it declared again.
 3. Weak declarations stand only in core/notBuiltYet.h, the list of
    functions of parts not built yet.
Each fault is printed as `file:line: ...`; the exit status is 1 when there
is one. The self-test checks the fixture tree, which breaks each rule once.
"""
import os
import re
import sys

from sourceTree import report, sourceFiles

# Globals whose definition is generated at build time, by their header.
GENERATED = {
    'core/fonts.h': 'the three fonts, rasterised into generated/rasterFonts.cpp',
    'printing/printerFont8.h': 'the printer font, written into generated/printerFont8.cpp from the LCD fonts',
    'menus/softmenuTable.h': 'the softmenu table, written into generated/softmenuTable.cpp from tools/softmenus/menus.txt',
    'keyboard/keyboardLayoutTables.h': 'the built-in keyboard layouts, written into generated/keyboardLayoutTables.cpp from tools/keyboardLayouts/layouts.txt',
    'solver/finiteDifferenceStencils.h': 'the stencils of the derivatives, computed into generated/finiteDifferenceStencils.cpp from tools/finiteDifferences/stencils.txt',
}
WEAK_LIST = 'core/notBuiltYet.h'

EXTERN = re.compile(r'^\s*extern\s+(?!"C")([^;]*);')
WEAK = re.compile(r'__attribute__\s*\(\(\s*weak\s*\)\)|\[\[\s*gnu::weak\s*\]\]')


def declaredName(declaration):
    pointer = re.search(r'\(\s*\*\s*(?:const\s+)?(\w+)\s*(?:\[[^\]]*\])?\s*\)', declaration)
    if pointer:
        return pointer.group(1)
    names = re.findall(r'\w+', re.sub(r'\[.*', '', declaration).split('=')[0])
    return names[-1] if names else None


def defines(text, name):
    plain = re.compile(r'^(?!\s)(?!extern\b)(?!static\b)(?!#)[^;(/]*\b' + re.escape(name) + r'\b\s*(\[|=|;|\{)', re.M)
    pointer = re.compile(r'^(?!\s)(?!extern\b)(?!static\b)[^;/]*\(\s*\*\s*(?:const\s+)?' + re.escape(name) + r'\s*(?:\[[^\]]*\])?\s*\)', re.M)
    return plain.search(text) is not None or pointer.search(text) is not None


def check(srcDir):
    faults = []
    declarations = {}
    for relative, full in sourceFiles(srcDir):
        with open(full, encoding='utf-8', errors='replace') as f:
            lines = f.read().split('\n')
        for number, line in enumerate(lines, 1):
            where = '%s:%d: ' % (os.path.join(srcDir, relative), number)
            code = line.split('//')[0]
            if WEAK.search(code) and relative != WEAK_LIST:
                faults.append(where + 'a weak declaration outside ' + WEAK_LIST)
            match = EXTERN.match(code)
            if not match:
                continue
            if relative.endswith('.cpp'):
                faults.append(where + 'an extern declaration in a source file')
                continue
            variable = declaredName(match.group(1))
            if variable is None or '(' in match.group(1).split(variable)[-1][:1]:
                continue
            declarations.setdefault(variable, []).append((where, relative))
    for variable, places in sorted(declarations.items()):
        for where, header in places[1:]:
            faults.append(where + '%s is declared again (first in %s)' % (variable, places[0][1]))
        where, header = places[0]
        if header in GENERATED:
            continue
        source = os.path.join(srcDir, header[:-2] + '.cpp')
        text = open(source, encoding='utf-8', errors='replace').read() if os.path.exists(source) else ''
        if not defines(text, variable):
            faults.append(where + '%s is not defined in %s' % (variable, header[:-2] + '.cpp'))
    return sorted(faults)


def main(argv):
    if len(argv) == 3 and argv[1] == '--self-test':
        src = os.path.join(argv[2], 'src')
        found = check(src)
        expected = [
            os.path.join(src, 'core', 'misplaced.h') + ':4: misplacedCounter is not defined in core/misplaced.cpp',
            os.path.join(src, 'core', 'misplaced.cpp') + ':7: an extern declaration in a source file',
            os.path.join(src, 'core', 'misplaced.cpp') + ':10: a weak declaration outside core/notBuiltYet.h',
            os.path.join(src, 'screen', 'downward.h') + ':4: wellPlacedLevel is declared again (first in core/wellPlaced.h)',
        ]
        if found == sorted(expected):
            print('each broken rule of the fixture is reported')
            return 0
        print('expected:\n' + '\n'.join(sorted(expected)) + '\ngot:\n' + ('\n'.join(found) or '(nothing)'))
        return 1
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = check(argv[1])
    return report(found, 'declarations', 'every global is declared once, in the header of the file that defines it')


if __name__ == '__main__':
    sys.exit(main(sys.argv))
