#!/usr/bin/python3
"""Reference values of the regularised incomplete beta function I_x(a, b)
for large shapes, written to largeShapeBeta.txt.

Each value is the integral of the beta density from its far lower tail to
x by mpmath's quadrature, the interval cut at every few
standard deviations around the mean a/(a + b) (the density is negligible
more than 60 deviations from it); ln β(a, b) from mpmath's loggamma at the
same precision (80 digits more than the decades of the
larger shape, so that ln β keeps 60 digits after its point). Where one shape is astronomically large (5E6143) the value
is its limit, the regularised lower incomplete gamma P(a, b·(-ln(1 - x))),
whose error is of the order 1/b; and I_(1/2)(a, a) = 1/2 by symmetry.

Each line: betai a b x expected. Run:
/usr/bin/python3 makeLargeShapeBeta.py > largeShapeBeta.txt
"""
from mpmath import mp, mpf, quad, exp, log, log1p, loggamma, sqrt, nstr, gammainc

mp.dps = 140
lines = []


def text(v):
    return nstr(v, 50, min_fixed=1, max_fixed=0)


def integral(a, b, x):
    # ln β reaches about max(a, b)·ln(a + b): digits enough for 60 beyond it
    mp.dps = 80 + int(mp.log10(mpf(max(mpf(a), mpf(b)))))
    a, b, x = mpf(a), mpf(b), mpf(x)
    lb = loggamma(a) + loggamma(b) - loggamma(a + b)
    r = a + b
    x0 = a / r
    sd = sqrt(x0 * (1 - x0) / r)
    f = lambda t: exp((a - 1) * log(t) + (b - 1) * log1p(-t) - lb)
    lo = max(mpf(0), x0 - 60 * sd)
    cuts = [x0 + k * sd for k in range(-59, 60, 2)]
    points = sorted(set([lo] + [c for c in cuts if lo < c < x] + [x]))
    return quad(f, points)


def nearMean(a, b, k):
    """x0 + k deviations, as a 39-digit decimal text (the value the kernel sees)."""
    a, b = mpf(a), mpf(b)
    x0 = a / (a + b)
    sd = sqrt(x0 * (1 - x0) / (a + b))
    return nstr(x0 + k * sd, 39, min_fixed=-1000, max_fixed=1000)


cases = [('1E40', '1E40', '0.5000000000000000000001')]
for a, b, k in [('1E40', '3E40', mpf('0.7')), ('1E40', '3E40', mpf(-3)), ('2E31', '5E31', mpf('1.3')),
                ('1E60', '1E60', mpf('-0.25')), ('3E50', '1E51', mpf(2)), ('1E12', '3E12', mpf('0.5')),
                ('1E20', '3E20', mpf('-1.1'))]:
    cases.append((a, b, nearMean(a, b, k)))
for a, b, x in cases:
    lines.append('betai %s %s %s %s' % (a, b, x, text(integral(a, b, x))))
lines.append('betai 5E6143 5E6143 0.5 0.5')
# one shape astronomically large: the gamma limit
a, b, x = mpf(2), mpf('5e6143'), mpf('4e-6144')
lines.append('betai 2 5E6143 4E-6144 %s' % text(gammainc(a, 0, -b * log1p(-x), regularized=True)))
print('# betai a b x I_x(a, b) (made by makeLargeShapeBeta.py, mpmath quadrature)')
for line in lines:
    print(line)
