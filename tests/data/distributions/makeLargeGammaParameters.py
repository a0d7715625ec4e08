#!/usr/bin/python3
"""Reference values of the Poisson and chi-square distributions for huge
parameters (lambda and k from 1E12 up to 1E6144), written to
largeGammaParameters.txt in the format of distributions.txt.

- At 1E12: mpmath's gammainc (regularised, 60 digits): the Poisson
  cumulative P(N <= n) = Q(n + 1, lambda), chi-square's P(k/2, x/2) and
  Q(k/2, x/2); the Poisson median as the smallest n whose cumulative
  reaches 1/2, both neighbours checked; the chi-square median as twice the
  median of the gamma distribution of shape a = k/2 by its asymptotic series
  a - 1/3 + 8/(405 a) + 184/(25515 a^2) + 2248/(3444525 a^3), checked here
  against mpmath.findroot on gammainc at a = 2000.
- At 1E6144: Q(a, a) = 1/2 - 1/(3 sqrt(2 pi a)) + O(1/a) and
  P(a + 1, a) = 1/2 - 2/(3 sqrt(2 pi a)) + O(1/a) (the textbook limits of
  the incomplete gamma near its transition point): 1/2 far beyond 60 digits.

Each line: item M N P Q R S x expected, '-' for a register the item does
not read. Run: /usr/bin/python3 makeLargeGammaParameters.py > largeGammaParameters.txt
"""
from mpmath import mp, mpf, findroot, gammainc, inf, nstr, sqrt, pi

mp.dps = 60
lines = []


def text(value):
    return nstr(mpf(value), 50, min_fixed=1, max_fixed=0)


def out(item, regs, x, value):
    fields = [regs.get(n, '-') for n in 'MNPQRS']
    lines.append('%s %s %s %s' % (item, ' '.join(fields), x, text(value)))


def Q(a, x):
    return gammainc(mpf(a), mpf(x), inf, regularized=True)


def gammaMedian(a):
    a = mpf(a)
    return a - mpf(1) / 3 + mpf(8) / (405 * a) + mpf(184) / (25515 * a ** 2) + mpf(2248) / (3444525 * a ** 3)


# the series against a root of P(a, x) = 1/2 (its next term is O(a^-4))
a = mpf(2000)
root = findroot(lambda x: Q(a, x) - mpf(1) / 2, a - mpf(1) / 3)
assert abs(root - gammaMedian(a)) < mpf(10) ** -12, (root, gammaMedian(a))

# ---- Poisson, lambda = 1E12
lam = mpf('1e12')
L = {'R': '1E12'}
assert Q(lam, lam) < mpf(1) / 2 <= Q(lam + 1, lam)   # P(N <= lambda - 1) < 1/2 <= P(N <= lambda)
out('POISSI', L, '0.5', lam)
out('POISSL', L, '1000001000000', Q(mpf('1000001000001'), lam))
out('POISSU', L, '999998000000', 1 - Q(mpf('999998000000'), lam))

# ---- chi-square, k = 1E12
K = {'M': '1E12'}
h = mpf('5e11')
out('CHI2L', K, '1E12', 1 - Q(h, h))
out('CHI2U', K, '1000010000000', Q(h, mpf('500005000000')))
out('CHI2I', K, '0.5', 2 * gammaMedian(h))

# ---- lambda = k = x = 1E6144: 1/2
huge = mpf('1e6144')
out('POISSL', {'R': '1E6144'}, '1E6144', 1 - (mpf(1) / 2 - 2 / (3 * sqrt(2 * pi * huge))))
out('POISSU', {'R': '1E6144'}, '1E6144', 1 - (mpf(1) / 2 - 1 / (3 * sqrt(2 * pi * huge))))
out('CHI2L', {'M': '1E6144'}, '1E6144', 1 - (mpf(1) / 2 - 1 / (3 * sqrt(pi * huge))))
out('CHI2U', {'M': '1E6144'}, '1E6144', mpf(1) / 2 - 1 / (3 * sqrt(pi * huge)))

print('# item M N P Q R S x expected (made by makeLargeGammaParameters.py)')
for line in lines:
    print(line)
