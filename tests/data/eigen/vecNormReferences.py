#!/usr/bin/env python3
"""Reference values of the entry-wise p-norm cases in matrixNormsTest.cpp,
computed with Python's decimal module at 60 digits and rounded to 34."""
from decimal import Decimal as D, getcontext, Context

getcontext().prec = 60
C34 = Context(prec=34)

CASES = [
    ('PNORM 3 of (1, 2): cube root of 9', D(9) ** (D(1) / 3)),
    ('ENORM of (3 + 4i, 1 - i): sqrt 27', D(27).sqrt()),
    ('PNORM 3 of (1 + i, 2): (2^(3/2) + 8)^(1/3)', (D(2) ** (D(3) / 2) + 8) ** (D(1) / 3)),
    ('VVDIST of [[1, 2], [3, 4]] and 1: sqrt 14', D(14).sqrt()),
]

for name, value in CASES:
    print(f'{name}: {C34.plus(value)}')
