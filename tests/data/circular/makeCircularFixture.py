#!/usr/bin/env python3
# Reference values of the circular functions for circularFunctionsTest.cpp,
# computed with Python's decimal module (pi to 700 digits, series at 90).
# Output: circular.txt, one case a line:
#   <function> <mode> <argument> <result>            (sin, cos, tan of reals)
#   <function> <re> <im> <result re> <result im>     (csin, ccos, ctan)
# mode is rad, deg, grad or mulpi.
from decimal import Decimal as D, getcontext, localcontext

getcontext().prec = 90


def compute_pi(digits):
    with localcontext() as ctx:
        ctx.prec = digits + 10
        # Machin: pi = 16 atan(1/5) - 4 atan(1/239)
        def atan_inv(n):
            x = D(1) / n
            x2 = x * x
            total, term, k = x, x, 1
            while True:
                term = -term * x2
                add = term / (2 * k + 1)
                if abs(add) < D(10) ** (-(digits + 5)):
                    break
                total += add
                k += 1
            return total
        return +(16 * atan_inv(5) - 4 * atan_inv(239))


PI = compute_pi(700)


def sin_cos(x):
    with localcontext() as ctx:
        ctx.prec = 700
        r = x % (2 * PI)
    with localcontext() as ctx:
        ctx.prec = 100
        r = +r
        r2 = r * r
        s, c = D(0), D(0)
        term, k = r, 1
        while abs(term) > D(10) ** -95:
            s += term
            term = -term * r2 / ((k + 1) * (k + 2))
            k += 2
        term, k = D(1), 0
        while abs(term) > D(10) ** -95:
            c += term
            term = -term * r2 / ((k + 1) * (k + 2))
            k += 2
    return +s, +c


def to_radians(x, mode):
    with localcontext() as ctx:
        ctx.prec = 700
        if mode == 'rad':
            return x
        if mode == 'deg':
            return x * PI / 180
        if mode == 'grad':
            return x * PI / 200
        return x * PI


def sinh_cosh(b):
    e = b.exp()
    return (e - 1 / e) / 2, (e + 1 / e) / 2


def fmt(x):
    return format(+x, '.50e') if x != 0 else '0'


lines = []
real_cases = [
    ('rad', ['1', '0.5', '-2.5', '3', '10', '1E-10', '123456.789', '1E22', '1E300', '-7.25', '6.283185307179586', '1.5707963267948966']),
    ('deg', ['1', '29', '-33.3', '100', '271', '1000000', '12345.6789', '0.001']),
    ('grad', ['1', '33', '-250.5', '399', '1E7']),
    ('mulpi', ['0.1', '0.3333', '-1.75', '12.34', '1E-5']),
]
for mode, args in real_cases:
    for a in args:
        s, c = sin_cos(to_radians(D(a), mode))
        lines.append('sin %s %s %s' % (mode, a, fmt(s)))
        lines.append('cos %s %s %s' % (mode, a, fmt(c)))
        lines.append('tan %s %s %s' % (mode, a, fmt(s / c)))

complex_cases = [('1', '1'), ('0.5', '-2'), ('-3', '0.25'), ('2', '10'), ('1E-5', '1E-8'), ('100', '-1')]
for re, im in complex_cases:
    s, c = sin_cos(D(re))
    sh, ch = sinh_cosh(D(im))
    sr, si = s * ch, c * sh
    cr, ci = c * ch, -s * sh
    den = cr * cr + ci * ci
    tr, ti = (sr * cr + si * ci) / den, (si * cr - sr * ci) / den
    lines.append('csin %s %s %s %s' % (re, im, fmt(sr), fmt(si)))
    lines.append('ccos %s %s %s %s' % (re, im, fmt(cr), fmt(ci)))
    lines.append('ctan %s %s %s %s' % (re, im, fmt(tr), fmt(ti)))

with open(__file__.replace('makeCircularFixture.py', 'circular.txt'), 'w') as out:
    out.write('# made by makeCircularFixture.py\n')
    out.write('\n'.join(lines) + '\n')
