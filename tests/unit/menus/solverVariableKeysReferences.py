#!/usr/bin/env python3
"""References of the significant-digits key in solverVariableKeysTest.cpp.

Worked out from the rules of the key text, not from the calculator: the
key named SDIGS among the solver's variables shows the setting behind its
name as base-digit glyphs, 34 when the setting is 0 (all digits). The
glyph rules are those of softkeyTextReferences.py.
Prints the byte texts as C string literals for the table of the test.
"""
from softkeyTextReferences import base_glyphs, c_literal


def sdigs_key(setting):
    return b"SDIGS" + base_glyphs(34 if setting == 0 else setting)


if __name__ == "__main__":
    for setting in [0, 3, 16, 17, 34]:
        print("    {%d, %s}," % (setting, c_literal(sdigs_key(setting))))
