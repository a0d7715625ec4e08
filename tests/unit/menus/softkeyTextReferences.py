#!/usr/bin/env python3
"""References of the key texts in softkeyStatesTest.cpp.

Worked out from the rules of the key text, not from the calculator:
- the accuracy ACC: "0" for zero; else the value rounded to a single
  float f (struct pack 'f'): "NEG" below 0, the white-left glyph and
  "1E-34" below 1e-34, the white-right glyph and "1" above 1, else C's
  "%5.G" of f (Python's % formatting is C's) with its spaces removed;
- base-digit glyphs: 0..16 one glyph (1..16 are A460..A46F, 0 is A4EA),
  17..9999 one glyph per decimal digit, larger values plain digits;
- the subscript form: A..Z A4D0.., a..z A49C.., 0..9 A080..
Prints the byte texts as C string literals for the tables of the test.
"""
import struct

WHITE_R = b"\xa4\x31"
WHITE_L = b"\xa4\x32"
BASE_0 = b"\xa4\xea"


def single(text):
    return struct.unpack("f", struct.pack("f", float(text)))[0]


def accuracy(text):
    if float(text) == 0:
        return b"0"
    f = single(text)
    if f < 0:
        return b"NEG"
    if f < single("1e-34"):
        return WHITE_L + b"1E-34"
    if f > 1:
        return WHITE_R + b"1"
    return ("%5.G" % f).replace(" ", "").encode()


def glyph(v):
    return bytes([0xA4, 0x60 + v - 1]) if 1 <= v <= 16 else BASE_0


def base_glyphs(v):
    if v <= 16:
        return glyph(max(v, 0))
    if v <= 9999:
        return b"".join(glyph(int(d)) for d in str(v))
    return str(v).encode()


def c_literal(b):
    return '"' + "".join("\\x%02x" % c for c in b) + '"'


if __name__ == "__main__":
    print("// ACC")
    for text in ["0", "-1", "1E-35", "2", "0.25", "0.0123456", "1"]:
        print('    {"%s", %s},' % (text, c_literal(accuracy(text))))
    print("// base-digit glyphs")
    for v in [0, 1, 16, 17, 100, 9999, 10000, 32000]:
        print("    {%d, %s}," % (v, c_literal(base_glyphs(v))))
