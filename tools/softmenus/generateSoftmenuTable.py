#!/usr/bin/env python3
# Writes the softmenu table (softmenuTable.cpp) from tools/softmenus/menus.txt, the item table
# src/core/itemDefinitions.def and the glyph names src/core/glyphNames.h. The build runs it into
# <build folder>/generated/softmenuTable.cpp; by hand, from anywhere:
#   python3 tools/softmenus/generateSoftmenuTable.py [output path]
# The output path defaults to softmenuTable.cpp in the current folder (never into src/, whose
# sources the core library collects: a second table there would be defined twice).
# Every name is checked against the item table; a menu whose entries exceed its count is an error.
import os, re, sys

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
defPath = os.path.join(root, 'src/core/itemDefinitions.def')
glyphPath = os.path.join(root, 'src/core/glyphNames.h')
dataPath = os.path.join(root, 'tools/softmenus/menus.txt')
if len(sys.argv) > 2:
    sys.exit('usage: generateSoftmenuTable.py [output path]')
outPath = os.path.abspath(sys.argv[1] if len(sys.argv) == 2 else 'softmenuTable.cpp')

glyphs = {}
for line in open(glyphPath, encoding='utf-8'):
    m = re.match(r'#define\s+(STD_\w+)\s+"((?:[^"\\]|\\.)*)"\s*$', line)
    if m:
        glyphs[m.group(1)] = m.group(2)

def cBytes(text):
    out = bytearray(); i = 0
    while i < len(text):
        if text[i] == '\\':
            if text[i + 1] == 'x':
                j = i + 2
                while j < len(text) and j < i + 4 and text[j] in '0123456789abcdefABCDEF':
                    j += 1
                out.append(int(text[i + 2:j], 16)); i = j
            else:
                out.append(ord({'n': '\n', 't': '\t'}.get(text[i + 1], text[i + 1]))); i += 2
        else:
            out.append(ord(text[i])); i += 1
    return bytes(out)

def evalName(expr):
    out = b''
    for tok in re.findall(r'"(?:[^"\\]|\\.)*"|STD_\w+', expr):
        out += cBytes(tok[1:-1]) if tok.startswith('"') else cBytes(glyphs[tok])
    return out

items = {}    # macro -> (number, catalog name bytes, status)
byNumber = {}
for line in open(defPath, encoding='utf-8'):
    if not line.startswith('ITEM('):
        continue
    body = re.sub(r'\)\s*//.*$', ')', line.rstrip('\n')).strip()
    inner = body[len('ITEM('):-1]
    fields = []; cur = ''; quoted = False; k = 0
    while k < len(inner):
        ch = inner[k]
        if quoted and ch == '\\':
            cur += inner[k:k + 2]; k += 2; continue
        if ch == '"':
            quoted = not quoted
        if ch == ',' and not quoted:
            fields.append(cur.strip()); cur = ''
        else:
            cur += ch
        k += 1
    fields.append(cur.strip())
    number, macro, status = int(fields[0]), fields[1], fields[8]
    catalogName = evalName(fields[4])
    items[macro] = (number, catalogName, status)
    byNumber[number] = macro

def category(status):
    m = re.search(r'CAT_\w+', status)
    return m.group(0) if m else ''

def resolve(name):
    for candidate in (name, 'ITM_' + name):
        if candidate in items:
            return candidate
    sys.exit('unknown item name ' + name)

def sortKey(macro):
    return (items[macro][1].lower(), items[macro][1], items[macro][0])

menus = []   # (macro, count, [entries as C expressions])
for raw in open(dataPath, encoding='utf-8'):
    line = raw.strip()
    if not line or line.startswith('#'):
        continue
    head, _, body = line.partition(':')
    macro, count = head.split()
    entries = []; row = []
    tokens = body.split()
    i = 0
    def flushRow(pad):
        global row
        if pad:
            row += ['0'] * ((-len(row)) % 6)
        entries.extend(row); row = []
    while i < len(tokens):
        t = tokens[i]
        if t == '/':
            if not row:
                row = ['0'] * 6
            flushRow(True)
        elif t == '-':
            row.append('0')
        elif t == '@sysflags':
            row += [m for n, m in sorted((v[0], k) for k, v in items.items() if category(v[2]) == 'CAT_SYFL')]
        elif t == '@constants':
            row += [m for n, m in sorted((v[0], k) for k, v in items.items() if category(v[2]) == 'CAT_CNST')]
        elif t == '@functions':
            row += sorted((k for k, v in items.items() if category(v[2]) == 'CAT_FNCT' and v[1] != b''), key=sortKey)
        elif t == '@equationFunctions':
            row += sorted((k for k, v in items.items() if category(v[2]) == 'CAT_FNCT' and 'EIM_ENABLED' in v[2] and v[1] != b''), key=sortKey)
        elif t == '@range':
            a, b = int(tokens[i + 1]), int(tokens[i + 2]); i += 2
            found = [byNumber[n] for n in range(a, b + 1) if n in byNumber and category(items[byNumber[n]][2]) != 'CAT_FREE']
            if i + 2 < len(tokens) and tokens[i + 1] == 'per':
                per = int(tokens[i + 2]); i += 2
                for k in range(0, len(found), per):
                    row += found[k:k + per]
                    flushRow(True)
            else:
                row += found
        else:
            row.append(resolve(t))
        i += 1
    flushRow(False)
    n = len(entries) if count == '*' else int(count)
    if len(entries) > n:
        sys.exit('%s has %d entries, more than its %d' % (macro, len(entries), n))
    entries += ['0'] * (n - len(entries))
    menus.append((macro, n, entries))

dynamic = ['MNU_MyMenu', 'MNU_MyAlpha', 'MNU_PROGS', 'MNU_VAR', 'MNU_PROG', 'MNU_MATRS', 'MNU_STRINGS', 'MNU_DATES',
           'MNU_TIMES', 'MNU_ANGLES', 'MNU_SINTS', 'MNU_LINTS', 'MNU_REALS', 'MNU_CPXS', 'MNU_NUMBRS', 'MNU_CONFIGS',
           'MNU_ALLVARS', 'MNU_MVAR', 'MNU_MENUS', 'MNU_DYNAMIC', 'ITM_MENU', 'MNU_MENU']

def expr(e):
    if e == '0':
        return '0'
    return ('-' if e.startswith('MNU_') else '') + e

out = ['// Generated at build time by tools/softmenus/generateSoftmenuTable.py from tools/softmenus/menus.txt,',
       '// the item table and the glyph names. Do not edit: change the data file; the build writes it again.',
       '#include "menus/softmenuTable.h"', '', '#include "core/items.h"', '']
arrayNames = {}
for macro, n, entries in menus:
    if n == 0:
        continue
    name = 'menu_' + macro.split('_', 1)[1]
    if name in arrayNames.values():
        name += '_%d' % len(arrayNames)
    arrayNames[macro] = name
    out.append('static const int16_t %s[%d] = {' % (name, n))
    for k in range(0, n, 6):
        out.append('  ' + ', '.join(expr(e) for e in entries[k:k + 6]) + ',')
    out.append('};')
out.append('')
out.append('const softmenu_t softmenu[NUMBER_OF_SOFTMENU_ROWS + 1] = {')
for macro in dynamic:
    out.append('  {-%s, 0, nullptr},' % macro)
for macro, n, entries in menus:
    out.append('  {-%s, %d, %s},' % (macro, n, arrayNames[macro] if n else 'nullptr'))
out.append('  {0, 0, nullptr}')
out.append('};')
out.append('static_assert(sizeof(softmenu) / sizeof(softmenu[0]) == NUMBER_OF_SOFTMENU_ROWS + 1, "ORDER SOFTMENU");')
open(outPath, 'w', encoding='utf-8').write('\n'.join(out) + '\n')
print('rows', len(dynamic) + len(menus), 'written', outPath)
