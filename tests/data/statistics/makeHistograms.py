#!/usr/bin/env python3
"""Histograms of small data sets, counted exactly (fractions), for
histograms.txt.

The bins: lo and hi are the column's minimum and maximum and b = ceil(sqrt(n))
unless set; N = b truncated (no bins for b < 1); w = (hi - lo)/b.
Bin j is [lo + j w, lo + (j+1) w), the last bin [lo + (N-1) w, lo + N w];
a value in no bin is not counted. The centre of bin j is lo + (j + 1/2) w,
rounded to 34 digits (half even).

Line format (one case a line, fields split by " | "):
  case <name> | <column x|y> | <settings> | <x values> | <y values> | <counts> | <centres> | <lo> <hi> <b>
<settings> is "-" or a list of lo=<v>, hi=<v>, bins=<v> applied in that
order after HISTOX or HISTOY; <counts> and <centres> are "-" for no bins.
The last field is the three settings as the last item leaves them.
"""
from decimal import Decimal as D, Context, ROUND_HALF_EVEN
from fractions import Fraction as F
import math
import os
import random

C34 = Context(prec=34, rounding=ROUND_HALF_EVEN)


def to34(fraction):
    # exact rounding of a fraction to 34 significant digits
    if fraction == 0:
        return D(0)
    wide = Context(prec=200)
    return C34.plus(wide.divide(D(fraction.numerator), D(fraction.denominator)))


def histogram(values, lo, hi, b):
    count = math.trunc(b) if b >= 1 else 0
    if count == 0:
        return [], []
    w = (hi - lo) / b
    counts = [0] * count
    for v in values:
        for j in range(count):
            lower, upper = lo + j * w, lo + (j + 1) * w
            if lower <= v and (v < upper or (j == count - 1 and v <= upper)):
                counts[j] += 1
                break
    centres = [to34(lo + (j + F(1, 2)) * w) for j in range(count)]
    return counts, centres


def case(name, column, settings, xs, ys):
    values = [F(D(v)) for v in (xs if column == 'x' else ys)]
    lo, hi = min(values), max(values)
    n = len(values)
    b = F(math.isqrt(n - 1) + 1) if n > 1 else F(1)  # ceil(sqrt(n))
    for setting in settings:
        key, value = setting.split('=')
        if key == 'lo':
            lo = F(D(value))
        elif key == 'hi':
            hi = F(D(value))
        else:
            b = F(D(value))
    counts, centres = histogram(values, lo, hi, b)
    fields = [
        'case ' + name, column, ' '.join(settings) or '-', ' '.join(xs), ' '.join(ys),
        ' '.join(str(c) for c in counts) or '-',
        ' '.join(str(c) for c in centres) or '-',
        ' '.join(str(to34(v)) for v in (lo, hi, b)),
    ]
    return ' | '.join(fields)


def series(n, seed):
    generator = random.Random(seed)
    return [str(D(generator.randint(-50000, 50000)) / D(1000)) for _ in range(n)]


def main():
    lines = ['# made by makeHistograms.py; do not edit']
    ones = [str(i) for i in range(1, 10)]
    lines.append(case('oneToNine', 'x', [], ones, ones))
    # default bins around a square: 15 -> 4, 16 -> 4, 17 -> 5, 10 -> 4
    for n in (10, 15, 16, 17):
        lines.append(case('default%d' % n, 'x', [], series(n, n), series(n, 100 + n)))
    # w = 1/3 is not exact: the maximum still falls into the closed last bin
    eighths = [str(D(i) / D(8)) for i in range(9)]
    lines.append(case('lastBinClosed', 'x', [], eighths, ones))
    # values on the edges 0, 2, 4, 6, 8 of four bins of width 2
    evens = [str(i) for i in range(9)]
    lines.append(case('onEdges', 'y', ['bins=4'], ones, evens))
    lines.append(case('onEdgesSet', 'x', ['lo=0', 'hi=10', 'bins=5'], ['0', '2', '2', '4', '5', '6', '10', '10', '11', '-1'], ones + ['10']))
    # 2.5 bins: values above lo + 2w are not counted
    lines.append(case('fractionalBins', 'x', ['bins=2.5'], ones, ones))
    # hi below lo: negative width, nothing counted
    lines.append(case('hiBelowLo', 'x', ['lo=5', 'hi=2'], ones, ones))
    # fewer than one bin: no rows
    lines.append(case('noBins', 'x', ['bins=0.5'], ones, ones))
    # a window narrower than the data, then of the y column
    xs, ys = series(40, 7), series(40, 8)
    lines.append(case('window', 'x', ['lo=-12.5', 'hi=30.25', 'bins=7'], xs, ys))
    lines.append(case('columnY', 'y', ['bins=9.75'], xs, ys))
    lines.append(case('tinyValues', 'x', ['bins=6'], ['1E-20', '3E-20', '-2.5E-20', '7E-21', '0', '1.25E-20'], ['1'] * 6))
    # values on and beside the inner edges, where edges taken from the
    # rounded centres (centre - w/2, centre + w/2) leave gaps between bins
    near = ['-103.4285714285714285714285714', '-66.4285714285714285714285714',
            '-91.09523809523809523809523806666667', '-91.09523809523809523809523806666666',
            '-91.09523809523809523809523806666668', '-78.76190476190476190476190473333333',
            '-78.76190476190476190476190473333332', '-78.76190476190476190476190473333334']
    lines.append(case('besideInnerEdges', 'x', [], near, ['1'] * 8))
    # the black-box script cases (ulmetCases.txt): on edges, then HIBIN 10
    edges = ['0', '2', '2', '4', '5', '6', '10', '10', '11', '-1']
    lines.append(case('scriptEdges', 'x', [], edges, ['0'] * 10))
    lines.append(case('scriptEdgesHiBin', 'x', ['hi=10'], edges, ['0'] * 10))
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'histograms.txt'), 'w') as out:
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
