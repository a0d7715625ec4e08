#!/usr/bin/python3
"""The value texts of the backup's "real34" and "real" lines, computed with
Python's decimal module: the General Decimal Arithmetic to-scientific-string
of the number as a 34-digit decimal128 (exponents -6143..6144, clamped,
subnormals down to 1E-6176) and as a working number of up to 75 digits.
Infinities are written beyond the exponent range of the reading context.

Writes valueTexts.txt: input | real34 text | real text
"""
import decimal

INPUTS = [
    "0", "-0", "1.5", "-2.25", "1E+10", "0.000001", "1E-7",
    "1234567890123456789012345678901234",
    "12345678901234567890123456789012345",            # rounds to 34 digits
    "123456789012345678901234567890123456789012345",  # 45 digits
    "9.999999999999999999999999999999999E+6144",      # the largest decimal128
    "1E-6143",                                         # the smallest normal
    "1E-6176",                                         # the smallest subnormal
    "-1.5E-6170",                                      # a subnormal
    "Infinity", "-Infinity", "NaN",
]

def text(value, infinity):
    if value.is_infinite():
        return ("-" if value.is_signed() else "") + infinity
    return str(value)  # to-scientific-string

def main():
    real34 = decimal.Context(prec=34, Emax=6144, Emin=-6143, clamp=1, rounding=decimal.ROUND_HALF_EVEN, traps=[])
    working = decimal.Context(prec=75, Emax=999999999, Emin=-999999999, rounding=decimal.ROUND_HALF_EVEN, traps=[])
    with open("valueTexts.txt", "w") as out:
        out.write("# input | real34 value text | real value text (written by valueTexts.py)\n")
        for s in INPUTS:
            a = real34.create_decimal(s)
            b = working.create_decimal(s)
            out.write("%s | %s | %s\n" % (s, text(a, "9.9e9999"), text(b, "9.9e9999999")))

if __name__ == "__main__":
    main()
