#!/usr/bin/env python3
"""Keeps the layers of the calculator source: a file may include headers of
its own layer and of the layers below it, never of a layer above.

Usage: checkLayers.py SRC_DIR        check every #include under SRC_DIR
       checkLayers.py --self-test FIXTURE_DIR
                                     check the small fixture trees, one per
                                     way of reaching up, and succeed only when
                                     each reports exactly its faults, with
                                     file and line

Every spelling counts: "folder/header.h" and <folder/header.h> name a file
under SRC_DIR (src/ is on the include path), and a quoted name is looked
for beside the including file first, as the compiler does ("keyboard.h"
from src/keyboard/). An angle-bracket name that is no file under SRC_DIR
is a system header (<cstdio>, <gtk/gtk.h>) and counts for nothing. Faults:
  - an include that resolves to a header of a higher layer:
    `file:line: includes "header" (layer of the file < layer of the header)`,
    with the file it resolves to when it is spelled otherwise;
  - an include with "..": refused whatever it reaches, the header is named
    from src/;
  - an include that names a folder of SRC_DIR but no file there;
  - a file that lies in no folder of a layer (at the top of src/, say).
The exit status is 1 when there is one.
"""
import os
import posixpath
import re
import sys

from sourceTree import report, sourceFiles

# The layers from the bottom up. Folders and files are relative to src/; the
# most specific entry wins: the platform interface (hal.h) and the frame
# buffer (lcd.h, lcd.cpp) are called from every layer, while the rest of
# pelmo-gtk, the platform implementations included, is the shell.
LAYERS = [
    ('core',         ['core', 'pelmo-gtk/hal/hal.h', 'pelmo-gtk/hal/lcd.h', 'pelmo-gtk/hal/lcd.cpp']),
    ('mathematics',  ['mathematics', 'logicalOps']),
    ('calculations', ['solver', 'statistics', 'distributions']),
    ('display',      ['display']),
    ('interaction',  ['screen', 'keyboard', 'menus', 'settings', 'ui', 'programming',
                      'browsers', 'printing', 'graphs']),
    ('shell',        ['pelmo-gtk', 'ulmet']),
]

# Upward includes that are part of the design. Each entry: the including
# file or folder (relative to src/; a folder ends with '/', '' is every
# file), the headers or header folders it may include ('' is every header),
# and why.
ALLOWED = [
    ('core/', ['mathematics/rounding.h', 'mathematics/comparisonReals.h', 'mathematics/comparisonTests.h',
               'mathematics/dateTime.h', 'mathematics/shortIntegers.h'],
     'the kernels that register conversions, result adjustment and register comparisons rest on'),
    ('core/', ['mathematics/matrix.h', 'mathematics/matrixServices.h'],
     'matrix registers: element-wise dispatch, undo and matrix variables'),
    ('core/items.cpp', ['statistics/stats.h', 'solver/solver.h', 'solver/tvm.h'],
     'what an item leaves for the next screen depends on matrix indexing, the statistics matrix and the solver state'),
    ('core/store.cpp', ['mathematics/division.h', 'mathematics/multiplication.h', 'mathematics/subtraction.h'],
     'STO with arithmetic'),
    ('core/store.cpp', ['mathematics/randomNumbers.h'], 'STOCFG of every setting: the random seed'),
    ('core/store.cpp', ['statistics/stats.h'], 'STOCFG of the fit selection; the statistical sums follow a store into STATS'),
    ('core/store.cpp', ['mathematics/stringFunctions.h'], 'ASTO stores the start of the alpha register'),
    ('core/store.cpp', ['mathematics/partsOfNumbers.h'], 'a value stored into GRAMOD is made a long integer as LINT does'),
    ('core/recall.cpp', ['mathematics/division.h', 'mathematics/multiplication.h', 'mathematics/subtraction.h'],
     'RCL with arithmetic'),
    ('core/recall.cpp', ['mathematics/randomNumbers.h'], 'RCLCFG of every setting: the random seed'),
    ('core/recall.cpp', ['statistics/stats.h'], 'RCLCFG of the fit selection'),
    ('core/recall.cpp', ['mathematics/stringFunctions.h'], 'ARCL appends a register to the alpha register'),
    ('core/stack.cpp', ['statistics/stats.h'], 'undo keeps the statistical sums'),
    ('core/namedVariables.cpp', ['statistics/stats.h'], 'clearing all variables clears the statistical data as CLΣ does'),
    ('core/indirectAddressing.cpp', ['display/display.h'], 'indirect names are written as register texts'),
    ('core/constantPointers.cpp', ['solver/equation.h'], 'constants recalled while the solver waits'),
    ('mathematics/rounding.cpp', ['display/display.h'], 'ROUND rounds to the digits the display shows'),
    ('mathematics/addition.cpp', ['display/'], 'text + value appends the display text of the value'),
    ('mathematics/stringFunctions.cpp', ['display/display.h'], 'string functions take the display text of values'),
    ('mathematics/longIntegerArithmetic.cpp', ['display/display.h'], 'long integers as decimal text'),
    ('mathematics/digitsAndRepresentation.cpp', ['display/fractions.h'], 'the fraction taken is the fraction shown'),
    ('mathematics/matrixIndexing.cpp', ['statistics/stats.h'], 'the statistics matrix is indexed like any matrix'),
    ('mathematics/percentages.cpp', ['statistics/stats.h'], 'percentages of the sum of x'),
]

INCLUDE = re.compile(r'\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def layerOf(path):
    best, index = '', None
    for i, (_, folders) in enumerate(LAYERS):
        for folder in folders:
            if (path == folder or path.startswith(folder + '/')) and len(folder) > len(best):
                best, index = folder, i
    return index


def allowed(source, header, used):
    for index, (who, headers, _) in enumerate(ALLOWED):
        whoMatches = who == '' or source == who or (who.endswith('/') and source.startswith(who))
        for what in headers:
            whatMatches = what == '' or header == what or (what.endswith('/') and header.startswith(what))
            if whoMatches and whatMatches:
                used.add((index, what))
                return True
    return False


def resolve(srcDir, source, name, quoted):
    """The header that `#include name` in `source` reads, relative to srcDir,
    or None when it is no file under srcDir. A quoted name is looked for
    beside the including file first, then from srcDir; an angle-bracket one
    from srcDir only."""
    places = [posixpath.dirname(source)] if quoted else []
    for place in places + ['']:
        candidate = posixpath.normpath(posixpath.join(place, name))
        if os.path.isfile(os.path.join(srcDir, candidate)):
            return candidate
    return None


def namesOurFolder(srcDir, source, name):
    """Whether an unresolved include looks like one of ours: its folder part
    is a folder of srcDir, from srcDir or from the including file."""
    folder = posixpath.dirname(posixpath.normpath(name))
    if folder == '':
        return False
    top = folder.split('/')[0]
    return (any(top == entry.split('/')[0] for _, entries in LAYERS for entry in entries)
            or os.path.isdir(os.path.join(srcDir, folder))
            or os.path.isdir(os.path.join(srcDir, posixpath.dirname(source), folder)))


def check(srcDir, used=None):
    used = set() if used is None else used
    found = []
    for source, full in sourceFiles(srcDir):
        where = os.path.join(srcDir, source)
        sourceLayer = layerOf(source)
        if sourceLayer is None:
            # Every file belongs to the folder of its subsystem.
            found.append('%s:1: lies in no folder of a layer' % where)
            continue
        with open(full, encoding='utf-8', errors='replace') as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted = match.group(1) is not None
                name = match.group(1) if quoted else match.group(2)
                spelled = ('"%s"' if quoted else '<%s>') % name
                if '..' in name.split('/'):
                    found.append('%s:%d: includes %s: ".." is refused, name the header from src/' % (
                        where, number, spelled))
                    continue
                header = resolve(srcDir, source, name, quoted)
                if header is None:
                    if namesOurFolder(srcDir, source, name):
                        found.append('%s:%d: includes %s, which names a folder of src/ but no file there' % (
                            where, number, spelled))
                    continue
                headerLayer = layerOf(header)
                if headerLayer is None or headerLayer <= sourceLayer or allowed(source, header, used):
                    continue
                if name != header:
                    spelled += ', that is ' + header
                found.append('%s:%d: includes %s (%s < %s)' % (
                    where, number, spelled, LAYERS[sourceLayer][0], LAYERS[headerLayer][0]))
    return sorted(found)


# The fixture trees of the self-test, each with the faults it must show:
# (tree under the fixture folder, [(file under its src/, line, what the
# report says)]). The first also holds the includes that are allowed.
SELF_TEST = [
    ('.', [('mathematics/upward.cpp', 3, 'includes "screen/screen.h" (mathematics < interaction)')]),
    ('layers/angleBrackets', [('mathematics/angled.cpp', 6, 'includes <screen/screen.h> (mathematics < interaction)')]),
    ('layers/dotDot', [('mathematics/dotted.cpp', 3, 'includes "../core/registers.h": ".." is refused'),
                       ('mathematics/dotted.cpp', 4, 'includes "../screen/screen.h": ".." is refused')]),
    ('layers/beside', [('pelmo-gtk/hal/lcd.cpp', 4, 'includes "halGtk.h", that is pelmo-gtk/hal/halGtk.h (core < shell)')]),
    ('layers/unresolved', [('core/stale.cpp', 3, 'includes "screen/removed.h", which names a folder of src/ but no file')]),
]


def selfTest(fixtureDir):
    failed = 0
    for tree, expected in SELF_TEST:
        src = os.path.normpath(os.path.join(fixtureDir, tree, 'src'))
        found = check(src)
        wanted = sorted('%s:%d: %s' % (os.path.join(src, f), n, what) for f, n, what in expected)
        if len(found) == len(wanted) and all(got.startswith(want) for got, want in zip(found, wanted)):
            print('%s: reported as expected: %s' % (tree, '; '.join(found)))
            continue
        failed += 1
        print('%s: expected exactly\n  %s\ngot:\n  %s' % (tree, '\n  '.join(wanted), '\n  '.join(found) or '(nothing)'))
    return 1 if failed else 0


def main(argv):
    if len(argv) == 3 and argv[1] == '--self-test':
        return selfTest(argv[2])
    if len(argv) != 2:
        print(__doc__)
        return 2
    used = set()
    found = check(argv[1], used)
    # An exception that no include needs any more leaves the list.
    for index, (who, headers, why) in enumerate(ALLOWED):
        for what in headers:
            if (index, what) not in used:
                found.append('allowed but not needed any more: %s -> %s (%s)' % (who or '*', what or '*', why))
    return report(found, 'layers', 'every include stays in its layer or below')


if __name__ == '__main__':
    sys.exit(main(sys.argv))
