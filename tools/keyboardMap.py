#!/usr/bin/python3
# The PC keyboard's shortcut rows (src/pelmo-gtk/keyboardShortcuts.cpp) as a
# Markdown table for the README: one line per PC key, what it does under the
# Fyrel layouts and under the Pelmo layout (the first row of each layout
# wins, as the window tries them in order). Item names come from the item
# table as the tool listItems prints it.
#
#   keyboardMap.py LISTITEMS                 print the table
#   keyboardMap.py LISTITEMS --check README  fail when the README's table differs
#   keyboardMap.py LISTITEMS --write README  put the table into the README
# The README holds the table between the two marker lines below.
import os
import re
import subprocess
import sys

BEGIN = "<!-- PC keyboard map: made by tools/keyboardMap.py from src/pelmo-gtk/keyboardShortcuts.cpp -->"
END = "<!-- end of the PC keyboard map -->"

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "pelmo-gtk", "keyboardShortcuts.cpp")

KEY_NAMES = {
    "GDK_KEY_Tab": "Tab", "GDK_KEY_greater": ">", "GDK_KEY_less": "<", "GDK_KEY_percent": "%", "GDK_KEY_exclam": "!",
    "GDK_KEY_apostrophe": "'", "GDK_KEY_bar": "|", "GDK_KEY_asciitilde": "~", "GDK_KEY_equal": "=",
    "GDK_KEY_twosuperior": "²", "GDK_KEY_colon": ":", "GDK_KEY_numbersign": "#", "GDK_KEY_quotedbl": "\"",
    "GDK_KEY_at": "@", "GDK_KEY_eacute": "é", "GDK_KEY_asciicircum": "^", "GDK_KEY_dollar": "$",
    "GDK_KEY_ampersand": "&", "GDK_KEY_backslash": "\\", "GDK_KEY_grave": "`",
    "GDK_KEY_F7": "F7", "GDK_KEY_F8": "F8", "GDK_KEY_F9": "F9", "GDK_KEY_F10": "F10", "GDK_KEY_F11": "F11",
}
LAYOUTS = {"LAYOUT_P": 1, "LAYOUT_F": 2, "LAYOUT_PF": 3}


def itemNames(listItems):
    text = subprocess.run([listItems], check=True, capture_output=True, text=True,
                          env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0")).stdout
    names = {}
    for line in text.splitlines()[1:]:
        fields = line.split("\t")
        if len(fields) >= 4:
            names[fields[1]] = fields[2] or fields[3]
    return names


def rows():
    source = open(SOURCE, encoding="utf-8").read()
    table = source[source.index("mainShortcutRows[MAIN_SHORTCUT_ROWS] = {"):]
    table = table[:table.index("};")]
    pattern = re.compile(r"\{('.'|GDK_KEY_\w+), (LAYOUT_\w+), \w+, \w+, \"(\w*)\", \"(-?\d+)\", \w+, ([-\w]+), (-?\w+)\}")
    found = pattern.findall(table)
    if len(found) != table.count("{") - 1:
        sys.exit("keyboardMap.py: a shortcut row was not understood")
    return found


def keyName(key):
    if key.startswith("'"):
        letter = key[1]
        return "Shift+" + letter if letter.isupper() else letter
    return KEY_NAMES[key]


# A key as Markdown code: a bar is escaped for the table, a backquote
# needs doubled backquotes around it.
def codeSpan(name):
    if "`" in name:
        return "`` %s ``" % name
    return "`%s`" % name.replace("|", "\\|")


def action(shift, code, item, names):
    menu = item.startswith("-")
    name = names.get(item.lstrip("-"), item.lstrip("-"))
    what = ("menu " if menu else "") + name
    if code != "-01":
        what += " (key %s%s)" % ((shift + " ") if shift else "", code)
    return what


def table(names):
    keys = []
    effect = {}
    for key, layout, shift, code, mode, item in rows():
        if key not in keys:
            keys.append(key)
        for bit in (2, 1):
            if LAYOUTS[layout] & bit and (key, bit) not in effect:
                effect[(key, bit)] = action(shift, code, item, names).replace("|", "\\|")
    lines = ["| PC key | Fyrel layouts | Pelmo layout |", "| --- | --- | --- |"]
    for key in keys:
        lines.append("| %s | %s | %s |" % (codeSpan(keyName(key)), effect.get((key, 2), "—"), effect.get((key, 1), "—")))
    return "\n".join(lines)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    made = table(itemNames(sys.argv[1]))
    if len(sys.argv) == 2:
        print(made)
        return 0
    readme = sys.argv[3]
    text = open(readme, encoding="utf-8").read()
    start = text.index(BEGIN) + len(BEGIN)
    end = text.index(END)
    block = "\n" + made + "\n"
    if sys.argv[2] == "--check":
        if text[start:end] != block:
            print("%s: the PC keyboard map differs from the shortcut rows; remake it with\n  %s %s --write %s"
                  % (readme, sys.argv[0], sys.argv[1], readme))
            return 1
        print("%s: the PC keyboard map matches the shortcut rows" % readme)
        return 0
    open(readme, "w", encoding="utf-8").write(text[:start] + block + text[end:])
    return 0


sys.exit(main())
