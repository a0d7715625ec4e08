#!/usr/bin/env python3
"""Keeps the front ends on their one header: the shell (src/pelmo-gtk/, its
platform layer hal/ aside) and the script engine (src/ulmet/) include of the
calculator only keyboard/calculatorEntry.h, and that header includes of the
calculator only the core headers of plain constants it names.

Usage: checkFrontEnds.py SRC_DIR        check the includes under SRC_DIR
       checkFrontEnds.py --self-test FIXTURE_DIR
                                        check the small fixture tree, whose
                                        front end reaches a lower header and
                                        the frame buffer and whose entry
                                        header includes one header too many,
                                        and succeed only when exactly those
                                        three are reported

Each fault is printed as `file:line: includes "header" (reason)`; the exit
status is 1 when there is one.
"""
import os
import re
import sys

from sourceTree import report, sourceFiles

ENTRY_HEADER = 'keyboard/calculatorEntry.h'
# The front ends: folders of files that reach the calculator through the
# entry header only; the platform layer below the shell is not one of them.
FRONT_ENDS = ['pelmo-gtk/', 'ulmet/']
NOT_FRONT_ENDS = ['pelmo-gtk/hal/']
# What a front end includes besides the entry header: its own headers and the
# platform layer (hal.h: the pending events, the keys posted by scripts), but
# not the frame buffer, which is the calculator's screen memory.
FRONT_END_HEADERS = ['pelmo-gtk/', 'ulmet/']
NOT_FRONT_END_HEADERS = ['pelmo-gtk/hal/lcd.h']
# The plain constants the entry header's contract names.
ENTRY_INCLUDES = ['core/itemNumbers.h', 'core/modeCodes.h', 'core/systemFlags.h', 'core/errorCodes.h']

INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def includes(full):
    with open(full, encoding='utf-8', errors='replace') as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def isFrontEnd(source):
    return any(source.startswith(f) for f in FRONT_ENDS) and not any(source.startswith(f) for f in NOT_FRONT_ENDS)


def check(srcDir):
    found = []
    for source, full in sourceFiles(srcDir):
        if source == ENTRY_HEADER:
            for number, header in includes(full):
                if header not in ENTRY_INCLUDES:
                    found.append('%s:%d: includes "%s" (the entry header includes plain constants only)' % (
                        os.path.join(srcDir, source), number, header))
        elif isFrontEnd(source):
            for number, header in includes(full):
                ownOrPlatform = any(header.startswith(h) for h in FRONT_END_HEADERS) and header not in NOT_FRONT_END_HEADERS
                if header != ENTRY_HEADER and not ownOrPlatform:
                    found.append('%s:%d: includes "%s" (a front end reaches the calculator through %s only)' % (
                        os.path.join(srcDir, source), number, header, ENTRY_HEADER))
    return sorted(found)


def main(argv):
    if len(argv) == 3 and argv[1] == '--self-test':
        src = os.path.join(argv[2], 'src')
        found = check(src)
        expected = [os.path.join(src, 'keyboard', 'calculatorEntry.h') + ':4: includes "core/items.h"',
                    os.path.join(src, 'ulmet', 'frontEnd.cpp') + ':4: includes "core/registers.h"',
                    os.path.join(src, 'ulmet', 'frontEnd.cpp') + ':7: includes "pelmo-gtk/hal/lcd.h"']
        if len(found) == len(expected) and all(f.startswith(e) for f, e in zip(found, expected)):
            print('the faults are reported:\n' + '\n'.join(found))
            return 0
        print('expected exactly the reports starting with\n' + '\n'.join(expected) + '\ngot:')
        print('\n'.join(found) if found else '(nothing)')
        return 1
    if len(argv) != 2:
        print(__doc__)
        return 2
    return report(check(argv[1]), 'front ends', 'the front ends reach the calculator through its entry header only')


if __name__ == '__main__':
    sys.exit(main(sys.argv))
