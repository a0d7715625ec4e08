#!/usr/bin/python3
# The hours the stopwatch hands to the statistics: a lap of m ms is cut to
# tenths of a second (m // 100 tenths) and divided by 3600, exactly with
# fractions, then rounded half-even to 34 significant digits as the
# register stores it. The sum of y is the exact sum of those stored values,
# rounded once to 34 digits (the sums are kept wider than a register).
# Prints, after each lap of the test, the lap, the count, the hours and
# the sum of the hours: the table in stopwatchTest.cpp.
from fractions import Fraction
from decimal import Decimal, Context, ROUND_HALF_EVEN

ctx = Context(prec=34, rounding=ROUND_HALF_EVEN)
import decimal
decimal.getcontext().prec = 200
laps = [12345, 90000, 199]
sum_y = Decimal(0)
for n, m in enumerate(laps, start=1):
    hours = Fraction(m // 100, 10) / 3600
    stored = ctx.divide(Decimal(hours.numerator), Decimal(hours.denominator))
    sum_y = sum_y + stored  # exact: the default context has room for it
    print('{%d, %d, "%s", "%s"},' % (m, n, stored, ctx.plus(sum_y)))
