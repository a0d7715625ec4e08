#!/usr/bin/env python3
"""Writes the reference values of the settings tests, computed with Python's
decimal module alone.

shownValues.txt, one case a line: format digits radix value shown
  The value that ROUND leaves in X after the display format FORMAT with
  DIGITS digits (FIX: decimals; SCI and ENG: digits after the leading one)
  showed VALUE: the value rounded half up at the last digit shown. RADIX is
  "." or "," (the radix mark the display uses).

roundingModes.txt, one case a line: mode operation operands result
  The 34-digit result of 1/7, -1/7, sqrt(2) and a tie (a 34-digit value
  times 1.5, whose exact product has 35 digits) in each rounding mode
  (0 half-even, 1 half-up, 2 half-down, 3 up, 4 down, 5 ceiling, 6 floor).

Run: python3 makeSettingsFixture.py   (writes both files beside itself)
"""
import decimal
import os
from decimal import Decimal, Context

HERE = os.path.dirname(os.path.abspath(__file__))

SHOWN = [
    # format, digits, value
    ('FIX', 2, '2.665'),        # 2.67, not the 2.66 of a binary double
    ('FIX', 2, '-2.665'),
    ('FIX', 2, '1.005'),
    ('FIX', 0, '2.5'),
    ('FIX', 4, '0.00099999'),   # rounds to 0.0010
    ('FIX', 4, '123456.78915'), # grouped integer part
    ('FIX', 1, '99.95'),        # carry into a new digit
    ('SCI', 2, '9.996'),        # carry raises the exponent: 1.00e1
    ('SCI', 2, '1.5'),
    ('SCI', 3, '-0.000123456'),
    ('SCI', 5, '6.02214076e23'),
    ('ENG', 2, '12345.678'),    # 12.3e3
    ('ENG', 1, '0.00456789'),
    ('ENG', 3, '-987654321'),
]

MODES = [decimal.ROUND_HALF_EVEN, decimal.ROUND_HALF_UP, decimal.ROUND_HALF_DOWN, decimal.ROUND_UP,
         decimal.ROUND_DOWN, decimal.ROUND_CEILING, decimal.ROUND_FLOOR]

TIE = '1000000000000000000000000000000001'   # 34 digits; times 1.5 ends in a 5 at digit 35


def shown(fmt, digits, value):
    v = Decimal(value)
    if fmt == 'FIX':
        return v.quantize(Decimal(1).scaleb(-digits), rounding=decimal.ROUND_HALF_UP)
    # SCI and ENG show digits + 1 significant digits
    return Context(prec=digits + 1, rounding=decimal.ROUND_HALF_UP).plus(v)


def main():
    with open(os.path.join(HERE, 'shownValues.txt'), 'w') as out:
        out.write('# format digits radix value shown (made by makeSettingsFixture.py)\n')
        for radix in ('.', ','):
            for fmt, digits, value in SHOWN:
                out.write('%s %d %s %s %s\n' % (fmt, digits, radix, value, shown(fmt, digits, value)))
    with open(os.path.join(HERE, 'roundingModes.txt'), 'w') as out:
        out.write('# mode operation operands result (made by makeSettingsFixture.py)\n')
        for mode, rounding in enumerate(MODES):
            ctx = Context(prec=34, rounding=rounding, Emax=6144, Emin=-6143)
            out.write('%d div 1 7 %s\n' % (mode, ctx.divide(Decimal(1), Decimal(7))))
            out.write('%d div -1 7 %s\n' % (mode, ctx.divide(Decimal(-1), Decimal(7))))
            # decimal's sqrt always rounds half-even: take 80 digits and round
            # those; sqrt(2) is irrational, so no digit run can mislead
            root = Context(prec=80).sqrt(Decimal(2))
            out.write('%d sqrt 2 - %s\n' % (mode, ctx.plus(root)))
            out.write('%d mul %s 1.5 %s\n' % (mode, TIE, ctx.multiply(Decimal(TIE), Decimal('1.5'))))
            out.write('%d mul -%s 1.5 %s\n' % (mode, TIE, ctx.multiply(Decimal('-' + TIE), Decimal('1.5'))))


if __name__ == '__main__':
    main()
