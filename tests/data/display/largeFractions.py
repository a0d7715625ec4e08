#!/usr/bin/python3
"""Writes largeFractions.txt: DECOMP of reals whose integer part needs more
than 32 bits, with any denominator up to DMX 9999.

Each line: value | numerator | denominator (Python's fractions module: the
value's exact fraction, whose denominator here is within the limit).
"""
from fractions import Fraction
import os

values = ["4294967295.5", "4294967296.5", "5000000000.25", "-5000000000.25", "18446744073709551616.5", "123456789012345678.125"]
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "largeFractions.txt"), "w") as f:
    f.write("# Made by largeFractions.py; value | numerator | denominator\n")
    for v in values:
        q = Fraction(v)
        assert q.denominator <= 9999
        f.write(f"{v} | {q.numerator} | {q.denominator}\n")
