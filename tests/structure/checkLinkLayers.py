#!/usr/bin/env python3
"""Keeps the layers of the calculator at link level: no object file uses a
function or a variable that only a higher layer defines. The include check
(checkLayers.py) reads what the files include; this one reads what the
compiled objects need, so a file that declares a function of a higher layer
itself and calls it is caught too.

Usage: checkLinkLayers.py [--nm NM] BUILD_DIR SRC_DIR [EXCEPTIONS]
           check the objects of the build folder BUILD_DIR against the
           exceptions (linkLayerExceptions.txt beside this script)
       checkLinkLayers.py [--nm NM] --list BUILD_DIR SRC_DIR
           print every upward reference, exceptions left aside, grouped by
           object and defining folder: the first version of the exceptions
       checkLinkLayers.py [--nm NM] --self-test FIXTURE_DIR --compiler CXX
           compile each fixture tree under FIXTURE_DIR/link into objects laid
           out like a build folder and succeed only when each shows exactly
           its faults

The objects are BUILD_DIR/CMakeFiles/<library>.dir/src/<folder>/<file>.cpp.o
of the core library (lcd.cpp, the frame buffer, among them), the shell, its
platform layers, the command line settings, the program and the script
engine. `nm` lists for each object the global symbols it defines (T, D, B,
R, C, u, and the weak definitions W and V that inline functions and
templates leave in every object using them) and the ones it needs: U, and
the weak references w and v. A symbol that no object of SRC_DIR defines
(the C library, GMP, decNumber, GTK, Jim, the generated tables) counts for
nothing, and so does a weak reference to a function of core/notBuiltYet.h,
whose part is not built yet. A needed symbol that some object of the same
layer or below defines is fine; one that only higher layers define is an
upward reference, except:
  - a function of the platform interface (declared in pelmo-gtk/hal/hal.h)
    defined in a platform implementation (pelmo-gtk/hal/);
  - what the exceptions allow.
Each line of the exceptions reads `WHO -> WHAT: reason`: WHO is an object's
source (core/items.cpp) or a folder (core/), WHAT the folder of the
definition (screen/) or the name of one symbol (refreshScreen). An exception
that covers no reference any more is a fault too. Each fault is printed
with its source file; the exit status is 1 when there is one.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

from checkLayers import LAYERS, check as checkIncludes, layerOf
from sourceTree import report

# The libraries whose objects are ours, and the platform interface.
LIBRARIES = ['fyrelcore', 'fyrelgtk', 'fyrelhalgtk', 'fyrelhalheadless', 'fyrelcommandline', 'fyrelulmet', 'fyrel']
HAL_HEADER = 'pelmo-gtk/hal/hal.h'
HAL_FOLDER = 'pelmo-gtk/hal/'
NOT_BUILT_YET = 'core/notBuiltYet.h'
EXCEPTIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'linkLayerExceptions.txt')

DEFINED = set('TDBRCGSVWui')
WEAK_REFERENCE = set('wv')


def objectFiles(buildDir, srcDir):
    """(source relative to srcDir, object path) of every object of our
    libraries whose source is still there, and the sources of srcDir that
    have no object."""
    found = []
    for library in LIBRARIES:
        top = os.path.join(buildDir, 'CMakeFiles', library + '.dir', 'src')
        for folder, folders, files in os.walk(top):
            folders.sort()
            for name in sorted(files):
                if not name.endswith('.cpp.o'):
                    continue
                full = os.path.join(folder, name)
                source = os.path.relpath(full, top)[:-len('.o')].replace(os.sep, '/')
                if os.path.isfile(os.path.join(srcDir, source)):
                    found.append((source, full))
    built = {source for source, _ in found}
    missing = []
    for folder, folders, files in os.walk(srcDir):
        folders.sort()
        for name in sorted(files):
            source = os.path.relpath(os.path.join(folder, name), srcDir).replace(os.sep, '/')
            if name.endswith('.cpp') and source not in built:
                missing.append(source)
    return found, missing


def symbolTables(nm, objects):
    """For each object path: the global symbols it defines and the ones it
    needs (U), and its weak references (w, v)."""
    tables = {path: (set(), set(), set()) for path in objects}
    for start in range(0, len(objects), 200):
        chunk = objects[start:start + 200]
        out = subprocess.run([nm, '-A', '-P'] + chunk, check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            path, _, rest = line.rpartition(': ')
            fields = rest.split()
            if path not in tables or len(fields) < 2:
                continue
            name, kind = fields[0], fields[1]
            defines, needs, weak = tables[path]
            if kind == 'U':
                needs.add(name)
            elif kind in WEAK_REFERENCE:
                weak.add(name)
            elif kind in DEFINED:
                defines.add(name)
    return tables


def demangler(nm, names):
    """Readable names: c++filt beside nm, else on the path, else as they are."""
    names = sorted(names)
    tool = os.path.join(os.path.dirname(nm), 'c++filt')
    tool = tool if os.path.isfile(tool) else shutil.which('c++filt')
    if tool is None or not names:
        return {name: name for name in names}
    out = subprocess.run([tool], input='\n'.join(names) + '\n', check=True, capture_output=True, text=True).stdout
    readable = out.splitlines()
    return dict(zip(names, readable)) if len(readable) == len(names) else {name: name for name in names}


def baseName(readable):
    return readable.split('(')[0].strip()


def declaredFunctions(path, weakOnly):
    """The names of the functions a header declares (only the weak ones if
    weakOnly), comments and preprocessor lines left out."""
    if not os.path.isfile(path):
        return set()
    with open(path, encoding='utf-8', errors='replace') as text:
        code = re.sub(r'/\*.*?\*/', '', text.read(), flags=re.S)
    code = '\n'.join(line.split('//')[0] for line in code.splitlines() if not line.lstrip().startswith('#'))
    names = set()
    for declaration in code.split(';'):
        if weakOnly and not re.search(r'__attribute__\s*\(\(\s*weak\s*\)\)|\[\[\s*gnu::weak\s*\]\]', declaration):
            continue
        match = re.search(r'\b(\w+)\s*\([^(){}]*\)\s*(?:__attribute__\s*\(\(\s*weak\s*\)\)\s*)?$', declaration.strip())
        if match:
            names.add(match.group(1))
    return names


def upwardReferences(buildDir, srcDir, nm):
    """The upward references: (source, readable symbol, [defining sources
    higher up]), and the sources without an object."""
    objects, missing = objectFiles(buildDir, srcDir)
    tables = symbolTables(nm, [path for _, path in objects])
    definers = {}
    for source, path in objects:
        for name in tables[path][0]:
            definers.setdefault(name, set()).add(source)
    needed = set()
    for _, path in objects:
        needed |= tables[path][1] | tables[path][2]
    readable = demangler(nm, needed & set(definers))
    hal = declaredFunctions(os.path.join(srcDir, HAL_HEADER), False)
    notBuiltYet = declaredFunctions(os.path.join(srcDir, NOT_BUILT_YET), True)
    found = set()
    for source, path in objects:
        layer = layerOf(source)
        if layer is None:
            continue
        _, needs, weak = tables[path]
        for name in needs | {w for w in weak if w in readable and baseName(readable[w]) not in notBuiltYet}:
            # A file in no layer is the include check's fault; it places nothing.
            where = {d for d in definers.get(name, ()) if layerOf(d) is not None}
            if not where or any(layerOf(d) <= layer for d in where):
                continue
            if baseName(readable[name]) in hal and any(d.startswith(HAL_FOLDER) for d in where):
                continue
            found.add((source, readable[name], tuple(sorted(where, key=lambda d: (layerOf(d), d)))))
    return sorted(found), missing


def folderOf(source):
    return os.path.dirname(source) + '/'


def readExceptions(path):
    """[(who, what, reason, line)] of the exceptions file."""
    exceptions = []
    if path is None or not os.path.isfile(path):
        return exceptions
    with open(path, encoding='utf-8') as text:
        for number, line in enumerate(text, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            match = re.match(r'(\S+)\s*->\s*(\S+?):\s*(.+)$', line)
            if not match:
                raise SystemExit('%s:%d: not `WHO -> WHAT: reason`' % (path, number))
            exceptions.append((match.group(1), match.group(2), match.group(3), number))
    return exceptions


def covers(exception, reference):
    who, what, _, _ = exception
    source, symbol, where = reference
    if not (source == who or (who.endswith('/') and source.startswith(who))):
        return False
    if what.endswith('/'):
        return any(d.startswith(what) for d in where)
    return baseName(symbol) == what or symbol == what


def describe(srcDir, reference):
    source, symbol, where = reference
    return '%s: uses %s, defined in %s (%s < %s)' % (
        os.path.join(srcDir, source), symbol, ', '.join(where),
        LAYERS[layerOf(source)][0], LAYERS[layerOf(where[0])][0])


def check(buildDir, srcDir, nm, exceptionsPath, summary=True):
    references, missing = upwardReferences(buildDir, srcDir, nm)
    exceptions = readExceptions(exceptionsPath)
    covered = {index: [] for index in range(len(exceptions))}
    found = ['%s: has no object in %s, build first' % (os.path.join(srcDir, source), buildDir) for source in missing]
    for reference in references:
        index = next((i for i, e in enumerate(exceptions) if covers(e, reference)), None)
        if index is None:
            found.append(describe(srcDir, reference))
        else:
            covered[index].append(reference[1])
    if summary:
        print('%d exceptions cover %d upward references:' % (len(exceptions), sum(map(len, covered.values()))))
    for index, (who, what, reason, number) in enumerate(exceptions):
        symbols = sorted(set(covered[index]))
        if summary and symbols:
            print('  %s -> %s (%d): %s' % (who, what, len(symbols), ', '.join(symbols)))
        if not symbols:
            found.append('%s:%d: allowed but not needed any more: %s -> %s (%s)' % (
                exceptionsPath, number, who, what, reason))
    return found


def listReferences(buildDir, srcDir, nm):
    references, missing = upwardReferences(buildDir, srcDir, nm)
    groups = {}
    for source, symbol, where in references:
        groups.setdefault((source, folderOf(where[0])), set()).add(symbol)
    for source in missing:
        print('no object for %s' % source)
    for (source, folder), symbols in sorted(groups.items()):
        print('%s -> %s (%d): %s' % (source, folder, len(symbols), ', '.join(sorted(symbols))))
    print('%d upward references in %d groups' % (len(references), len(groups)))
    return 0


def libraryOf(source):
    """The library whose folder in the build holds the object of source, as
    the build lays them out."""
    if source == 'pelmo-gtk/hal/lcd.cpp':
        return 'fyrelcore'
    if source.startswith(HAL_FOLDER):
        return 'fyrelhalgtk'
    if source.startswith('pelmo-gtk/'):
        return 'fyrelgtk'
    if source.startswith('ulmet/'):
        return 'fyrelulmet'
    return 'fyrelcore'


# The fixture trees under FIXTURE_DIR/link, each with the faults it must
# show: (tree, whether the include check finds nothing in it, [(file under
# its src/ or under the tree, what the report says)]). A tree may hold its
# exceptions in exceptions.txt.
SELF_TEST = [
    ('declaredAbove', True,
     [('src/core/declared.cpp', 'uses refreshScreen(), defined in screen/screen.cpp (core < interaction)')]),
    ('variableAbove', True,
     [('src/mathematics/poll.cpp', 'uses currentKeyCode, defined in keyboard/keyboard.cpp (mathematics < interaction)')]),
    ('weakDefinitionAbove', True,
     [('src/core/dim.cpp', 'uses dimScreen(), defined in screen/dim.cpp (core < interaction)')]),
    ('weakReferenceAbove', True,
     [('src/core/trace.cpp', 'uses traceToPrinter(), defined in printing/printer.cpp (core < interaction)')]),
    ('allowedWays', True,
     [('src/core/caption.cpp', 'uses keyCaptionFontSize(), defined in pelmo-gtk/hal/halClock.cpp (core < shell)')]),
    ('exceptions', True,
     [('exceptions.txt:4', 'allowed but not needed any more: mathematics/ -> screen/')]),
]


def buildFixture(tree, buildDir, compiler):
    """Compiles the sources of the tree into buildDir; answers how many."""
    src = os.path.join(tree, 'src')
    count = 0
    for folder, folders, files in os.walk(src):
        for name in files:
            if not name.endswith('.cpp'):
                continue
            source = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, '/')
            target = os.path.join(buildDir, 'CMakeFiles', libraryOf(source) + '.dir', 'src', source + '.o')
            os.makedirs(os.path.dirname(target), exist_ok=True)
            subprocess.run([compiler, '-std=c++20', '-O0', '-I', src, '-c', os.path.join(folder, name), '-o', target],
                           check=True)
            count += 1
    return count


def selfTest(fixtureDir, compiler, nm):
    failed = 0
    for name, includesClean, expected in SELF_TEST:
        tree = os.path.normpath(os.path.join(fixtureDir, 'link', name))
        src = os.path.join(tree, 'src')
        exceptionsPath = os.path.join(tree, 'exceptions.txt')
        with tempfile.TemporaryDirectory() as buildDir:
            compiled = buildFixture(tree, buildDir, compiler)
            found = sorted(check(buildDir, src, nm, exceptionsPath, summary=False))
        wanted = sorted('%s: %s' % (os.path.join(tree, where), what) for where, what in expected)
        problems = [] if compiled >= 2 else ['the tree %s holds fewer than two sources' % src]
        if not (len(found) == len(wanted) and all(got.startswith(want) for got, want in zip(found, wanted))):
            problems.append('expected exactly\n  %s\ngot:\n  %s' % ('\n  '.join(wanted) or '(nothing)',
                                                                    '\n  '.join(found) or '(nothing)'))
        # What the link check catches here passes the include check: the
        # call is declared in the file or in a header of its own layer.
        includes = checkIncludes(src)
        if includesClean and includes:
            problems.append('the include check is expected to pass, got:\n  ' + '\n  '.join(includes))
        if problems:
            failed += 1
            print('%s: %s' % (name, '\n'.join(problems)))
        else:
            print('%s: %s' % (name, '; '.join(found) if found else 'nothing reported, as expected'))
    return 1 if failed else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--nm', default='nm')
    parser.add_argument('--list', action='store_true')
    parser.add_argument('--self-test', dest='fixture')
    parser.add_argument('--compiler', default='c++')
    parser.add_argument('paths', nargs='*')
    args = parser.parse_args(argv[1:])
    nm = shutil.which(args.nm or 'nm') or args.nm
    if args.fixture:
        return selfTest(args.fixture, args.compiler, nm)
    if len(args.paths) not in (2, 3):
        parser.print_help()
        return 2
    buildDir, srcDir = args.paths[:2]
    if args.list:
        return listReferences(buildDir, srcDir, nm)
    found = check(buildDir, srcDir, nm, args.paths[2] if len(args.paths) == 3 else EXCEPTIONS)
    return report(found, 'layers at link level', 'every object uses only its layer and the layers below')


if __name__ == '__main__':
    sys.exit(main(sys.argv))
