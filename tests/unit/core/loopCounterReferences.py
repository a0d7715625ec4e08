#!/usr/bin/env python3
"""References of CounterSplitAndStepFollowDecimalArithmetic in loopsTest.cpp.

A real loop counter ccccc.fffii split and stepped in 34-digit decimal
arithmetic with Python's decimal module: fraction = |x - trunc(x)|,
final = trunc(fraction * 1000), step = trunc((fraction * 1000 - final) * 100)
(0 becomes 1); the new counter trunc(x) +/- step with the fraction added back
(subtracted when the new counter is negative), and its comparison with the
final value. Prints one table row per counter.
"""
from decimal import Context, Decimal, ROUND_DOWN, ROUND_HALF_EVEN

CTX = Context(prec=34, rounding=ROUND_HALF_EVEN, Emax=6144, Emin=-6143, clamp=1)
COUNTERS = ["5.00101", "100000", "-2.00301", "-0.00201", "1.0100511", "7.0100000", "12345678901.23456",
            "0E-5", "-0.00000", "99999999999999.999", "3.99999999999999", "1E+5", "0.999"]


def split(x):
    integer = x.to_integral_value(rounding=ROUND_DOWN)
    fraction = abs(CTX.subtract(x, integer))
    scaled = CTX.multiply(fraction, Decimal(1000))
    final = scaled.to_integral_value(rounding=ROUND_DOWN)
    step = CTX.multiply(CTX.subtract(scaled, final), Decimal(100)).to_integral_value(rounding=ROUND_DOWN)
    return fraction, final, step if step != 0 else Decimal(1)


def stepped(x, up):
    fraction, final, step = split(x)
    counter = x.to_integral_value(rounding=ROUND_DOWN)
    counter = CTX.add(counter, step) if up else CTX.subtract(counter, step)
    comparison = (counter > final) - (counter < final)
    value = CTX.subtract(counter, fraction) if counter < 0 else CTX.add(counter, fraction)
    return value, comparison


for text in COUNTERS:
    x = Decimal(text)
    fraction, final, step = split(x)
    up, upCmp = stepped(x, True)
    down, downCmp = stepped(x, False)
    print('{"%s", "%s", "%s", "%s", "%s", %d, "%s", %d},' % (text, fraction, final, step, up, upCmp, down, downCmp))
