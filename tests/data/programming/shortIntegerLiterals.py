#!/usr/bin/env python3
# Reference values of tests/unit/programming/programNumberClosingTest.cpp and
# of the window cases of typed bases in tests/scripts/ulmetCases.txt, from
# Python's own integer parsing and formatting: the digits typed before the
# base mark, read in the base typed after it.
for digits, base in [("1F", 16), ("12", 16), ("12", 10), ("7", 8), ("12345678", 16), ("101", 2)]:
    value = int(digits, base)
    print(f"{digits} in base {base} = {value}", end="")
    if len(digits) >= 8:
        # eight digits or more: a binary literal, the 64-bit word low byte first
        print("  bytes", " ".join(f"0x{b:02X}" for b in value.to_bytes(8, "little")), end="")
    print()
# The 64-bit words the script runner prints for the window cases.
for value, base in [(int("12", 16), 16), (int("255", 16), 16), (255, 16), (4095, 8)]:
    print(f"{value} as a word: {value >> 32:08x}-{value & 0xFFFFFFFF:08x} (base {base}), shown in base {base}: {format(value, {8: 'o', 16: 'X'}[base])}")
# 12 then BIN: "2" is no digit of base 2.
try:
    int("12", 2)
except ValueError:
    print("12 in base 2: refused")
