#!/usr/bin/env python3
# Reference values of the base cases of tests/unit/keyboard/editItemsTest.cpp,
# from Python's own integer parsing and formatting.
WORD = 64

# 12.5 typed, then HEX: the integer digits "12" read in base 16.
print("12 in base 16 =", int("12", 16))
# 1A typed, then BIN: "A" is no digit of base 2.
try:
    int("1A", 2)
except ValueError:
    print("1A in base 2: refused")
# OCT of 4095.
print("4095 in base 8 =", format(4095, "o"))
# -5 as a 64-bit two's-complement word in base 16.
print("-5 in base 16 =", format((1 << WORD) - 5, "X"))
# HEX with FLAG_HPBASE: the words keep their values in the new base.
print("255 10 11 in base 16 =", format(255, "X"), format(10, "X"), format(11, "X"))
# SF BCD on the word 0x1A: base 10.
print("0x1A in base 10 =", int("1A", 16))
