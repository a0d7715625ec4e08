#!/usr/bin/env python3
# Reference values of typed fractions for tests/unit/keyboard/numberEntryTest.cpp
# and the nim cases of tests/scripts/ulmetCases.txt (1.2.3, 1,2,3 and 3..4):
# numerator / denominator rounded to 34 digits, then the integer part added
# and rounded again (half-even), as a typed fraction is evaluated.
from decimal import Decimal, getcontext, ROUND_HALF_EVEN

getcontext().prec = 34
getcontext().rounding = ROUND_HALF_EVEN
for integer, numerator, denominator in [(1, 2, 3), (0, 3, 4), (1, 2, 4), (1, 2, 123456789), (3, 1, 8)]:
    print(integer, numerator, denominator, Decimal(numerator) / Decimal(denominator) + integer)
