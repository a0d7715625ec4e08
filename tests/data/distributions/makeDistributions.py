#!/usr/bin/python3
"""Reference values of the normal, log-normal, standard normal, Student t,
chi-square, F, binomial, Poisson, negative binomial and hypergeometric
distributions, written to distributions.txt.

Continuous families: mpmath at 60 digits (ncdf, the regularised betainc and
gammainc); their quantiles by mpmath.findroot on the logarithm of the tail
that holds the probability (so that p = 1E-300 and 1 - 1E-30 keep their
digits). Binomial and hypergeometric: exact fractions with math.comb, the
quantiles as the smallest integer whose cumulative reaches p, exactly.
Poisson and negative binomial: mpmath at 60 digits, quantiles by the
cumulative summed term by term at 60 digits.

Each line: item M N P Q R S x expected, '-' for a register the item does not
read. Run: /usr/bin/python3 makeDistributions.py > distributions.txt
"""
from decimal import Decimal, localcontext
from fractions import Fraction
from math import comb

from mpmath import (mp, mpf, betainc, exp, findroot, gammainc, log, loggamma, ncdf, npdf, nstr, pi, sqrt, beta)

mp.dps = 60
lines = []
ONE_MINUS = '0.999999999999999999999999999999'   # 1 - 1E-30


def text(value):
    if value == 0:
        return '0'
    return nstr(mpf(value), 50, min_fixed=1, max_fixed=0)


def fractionText(f):
    # a fraction to 50 significant digits, rounded half-even
    if f == 0:
        return '0'
    with localcontext() as c:
        c.prec = 50
        return str(Decimal(f.numerator) / Decimal(f.denominator))


def out(item, regs, x, value):
    fields = [regs.get(n, '-') for n in 'MNPQRS']
    lines.append('%s %s %s %s' % (item, ' '.join(fields), x, value if isinstance(value, str) else text(value)))


def tails(p):
    """(lower, target) for a quantile: the tail that holds p and its probability."""
    with localcontext() as c:
        c.prec = 1000
        d = Decimal(p)
        if d > Decimal('0.5'):
            return False, mpf(str(1 - d)) if 1 - d > Decimal('1e-50') else mpf(str(1 - d))
        return True, mpf(p)


def quantile(cdf, sf, p, x0, positive=False):
    """x with cdf(x) = p; for a positive support, or far from 0 (|x0| > 1E3
    or below 1E-3), the root is sought in u = ln|x| with the sign of x0."""
    lower, q = tails(p)
    g = (lambda x: log(cdf(x)) - log(q)) if lower else (lambda x: log(sf(x)) - log(q))
    x0 = mpf(x0)
    if positive or (x0 != 0 and (abs(x0) > 1000 or abs(x0) < mpf('1e-3'))):
        sign = 1 if x0 > 0 else -1
        u = findroot(lambda u: g(sign * exp(u)), log(abs(x0)), tol=mpf(10) ** -50)
        return sign * exp(u)
    return findroot(g, x0, tol=mpf(10) ** -50)


# ---- standard normal
S = {}
out('STDNORMLP', S, '1.5', npdf(mpf('1.5')))
out('STDNORMLL', S, '-30', ncdf(-30))
out('STDNORMLL', S, '1.5', ncdf(mpf('1.5')))
out('STDNORMLU', S, '37', ncdf(-37))
out('STDNORMLU', S, '-2', ncdf(2))
out('STDNORMLL', S, '1E-20', ncdf(mpf('1e-20')))
for x in ['-2.999999999999999999999999999999999', '2.999999999999999999999999999999999', '-3', '-0.001234567890123456789012345678901234', '0.75']:
    out('STDNORMLL', S, x, ncdf(mpf(x)))
    out('STDNORMLU', S, x, ncdf(-mpf(x)))
for p, x0 in [('0.975', 2), ('0.3', -0.5), ('0.5', 0), ('1E-300', -37), (ONE_MINUS, 11), ('1E-10', -6)]:
    out('STDNORMLI', S, p, 0 if p == '0.5' else quantile(ncdf, lambda x: ncdf(-x), p, x0))

# ---- normal, mu = 2, sigma = 3
mu, sg = mpf(2), mpf(3)
N = {'M': '2', 'S': '3'}
out('NORMLP', N, '1', npdf((1 - mu) / sg) / sg)
out('NORMLL', N, '-1', ncdf((-1 - mu) / sg))
out('NORMLU', N, '11', ncdf(-(11 - mu) / sg))
out('NORMLI', N, '0.1', mu + sg * quantile(ncdf, lambda x: ncdf(-x), '0.1', -1.3))

# ---- log-normal, mu = 0.5, sigma = 0.8
mu, sg = mpf('0.5'), mpf('0.8')
LN = {'M': '0.5', 'S': '0.8'}
out('LGNRMP', LN, '2', npdf((log(2) - mu) / sg) / sg / 2)
out('LGNRML', LN, '2', ncdf((log(2) - mu) / sg))
out('LGNRMU', LN, '30', ncdf(-(log(30) - mu) / sg))
out('LGNRML', LN, '0', 0)
out('LGNRMU', LN, '0', 1)
out('LGNRMI', LN, '0.9', exp(mu + sg * quantile(ncdf, lambda x: ncdf(-x), '0.9', 1.3)))


# ---- Student t
def tcdf(x, nu):
    x, nu = mpf(x), mpf(nu)
    tail = betainc(nu / 2, mpf(1) / 2, 0, nu / (nu + x * x), regularized=True) / 2
    return 1 - tail if x > 0 else tail


def tpdf(x, nu):
    x, nu = mpf(x), mpf(nu)
    return exp(loggamma((nu + 1) / 2) - loggamma(nu / 2)) / sqrt(pi * nu) * (1 + x * x / nu) ** (-(nu + 1) / 2)


for nu in ['3', '2.5']:
    T = {'M': nu}
    out('TP', T, '2', tpdf(2, nu))
    out('TL', T, '2', tcdf(2, nu))
    out('TL', T, '-0.5', tcdf(mpf('-0.5'), nu))
    out('TU', T, '0.5', tcdf(mpf('-0.5'), nu))
    out('TU', T, '1E+100', tcdf(mpf('-1e100'), nu))
    for p, x0 in [('0.975', 3), ('0.2', -1), ('1E-300', '-1e100'), (ONE_MINUS, '1e10')]:
        out('TI', T, p, quantile(lambda x: tcdf(x, nu), lambda x: tcdf(-x, nu), p, x0))
    out('TI', T, '0.5', 0)


# ---- chi-square
def c2cdf(x, k):
    return gammainc(mpf(k) / 2, 0, mpf(x) / 2, regularized=True)


def c2sf(x, k):
    return gammainc(mpf(k) / 2, mpf(x) / 2, mp.inf, regularized=True)


def c2pdf(x, k):
    h = mpf(k) / 2
    x = mpf(x)
    return exp((h - 1) * log(x) - x / 2 - loggamma(h) - h * log(2))


for k in ['5', '1']:
    C = {'M': k}
    out('CHI2P', C, '3', c2pdf(3, k))
    out('CHI2L', C, '3', c2cdf(3, k))
    out('CHI2U', C, '3', c2sf(3, k))
    out('CHI2U', C, '1380', c2sf(1380, k))
    out('CHI2L', C, '1E-100', c2cdf(mpf('1e-100'), k))
    for p, x0 in [('0.3', 1), ('0.95', 9), ('1E-300', '1e-100'), (ONE_MINUS, 150)]:
        out('CHI2I', C, p, quantile(lambda x: c2cdf(x, k), lambda x: c2sf(x, k), p, x0, True))
out('CHI2P', {'M': '5'}, '0', 0)


# ---- F, d1 = 4, d2 = 7
def fcdf(x, d1, d2):
    x = mpf(x)
    return betainc(mpf(d1) / 2, mpf(d2) / 2, 0, d1 * x / (d1 * x + d2), regularized=True)


def fsf(x, d1, d2):
    x = mpf(x)
    return betainc(mpf(d2) / 2, mpf(d1) / 2, 0, d2 / (d1 * x + d2), regularized=True)


def fpdf(x, d1, d2):
    x, d1, d2 = mpf(x), mpf(d1), mpf(d2)
    return sqrt((d1 * x) ** d1 * d2 ** d2 / (d1 * x + d2) ** (d1 + d2)) / (x * beta(d1 / 2, d2 / 2))


F = {'M': '4', 'N': '7'}
out('FP', F, '1.2', fpdf(mpf('1.2'), 4, 7))
out('FP', F, '0', 0)
out('FL', F, '1.2', fcdf(mpf('1.2'), 4, 7))
out('FU', F, '1.2', fsf(mpf('1.2'), 4, 7))
out('FU', F, '1E+30', fsf(mpf('1e30'), 4, 7))
for p, x0 in [('0.9', 2.9), ('0.05', 0.16), ('1E-20', '1e-10'), ('0.999999999999', '1e4')]:
    out('FI', F, p, quantile(lambda x: fcdf(x, 4, 7), lambda x: fsf(x, 4, 7), p, x0, True))


# ---- binomial, exactly
def binomCdf(k, p, n):
    return sum((Fraction(comb(n, j)) * p ** j * (1 - p) ** (n - j) for j in range(0, min(k, n) + 1)), Fraction(0))


def discreteQuantile(cdf, target, top):
    lo, hi = 0, top            # smallest k with cdf(k) >= target
    while lo < hi:
        mid = (lo + hi) // 2
        if cdf(mid) >= target:
            hi = mid
        else:
            lo = mid + 1
    return lo


for ptext, n, xs in [('0.3', 10, ['3', '3.5', '0', '9.5', '10']), ('0.4', 1000, ['350', '420'])]:
    p = Fraction(ptext)
    B = {'P': ptext, 'N': str(n)}
    for x in xs:
        k = int(Fraction(x))
        if Fraction(x) == k:
            out('BINOMP', B, x, fractionText(Fraction(comb(n, k)) * p ** k * (1 - p) ** (n - k)))
        out('BINOML', B, x, fractionText(binomCdf(k, p, n)))
        c = -((-Fraction(x)).__floor__())
        out('BINOMU', B, x, fractionText(1 - binomCdf(c - 1, p, n)))
    for t in ['0.5', '0.01', '0.99', ONE_MINUS, '1E-30']:
        out('BINOMI', B, t, str(discreteQuantile(lambda k: binomCdf(k, p, n), Fraction(t), n)))
B = {'P': '0.3', 'N': '10'}
out('BINOMP', B, '2.5', 0)
out('BINOMU', B, '11', 0)
out('BINOML', B, '12', 1)
# F(3) = 0.6496107184 exactly: the quantile of that target is 3, just above it 4
out('BINOMI', B, fractionText(binomCdf(3, Fraction('0.3'), 10)), '3')
out('BINOMI', B, '0.6496107185', '4')
# degenerate parameters: point masses
out('BINOMP', {'P': '0.3', 'N': '0'}, '0', '1')
out('BINOMP', {'P': '0', 'N': '10'}, '0', '1')
out('BINOMP', {'P': '1', 'N': '10'}, '10', '1')
out('BINOML', {'P': '1', 'N': '10'}, '9', '0')
out('BINOMI', {'P': '1', 'N': '10'}, '0.5', '10')
out('BINOMI', {'P': '0', 'N': '10'}, '0.5', '0')


# ---- Poisson, lambda = 4.5, at 60 digits
def poissonPmf(k, lam):
    return exp(k * log(lam) - lam - loggamma(k + 1))


def poissonCdf(k, lam):
    return sum(poissonPmf(j, lam) for j in range(0, k + 1))


lam = mpf('4.5')
P = {'R': '4.5'}
out('POISSP', P, '3', poissonPmf(3, lam))
out('POISSP', P, '3.5', 0)
out('POISSL', P, '3.5', poissonCdf(3, lam))
out('POISSU', P, '3.5', 1 - poissonCdf(3, lam))
out('POISSU', P, '60', gammainc(60, 0, lam, regularized=True))
for t in ['0.7', '0.01', '0.999999', ONE_MINUS]:
    k = 0
    while poissonCdf(k, lam) < mpf(t) if t != ONE_MINUS else 1 - poissonCdf(k, lam) > mpf('1e-30'):
        k += 1
    out('POISSI', P, t, str(k))


# ---- negative binomial, p = 0.4 (P), r = 5 (N): C(x + r - 1, x) p^x (1 - p)^r
def nbPmf(k, p, r):
    return Fraction(comb(k + r - 1, k)) * p ** k * (1 - p) ** r


def nbCdf(k, p, r):
    return sum((nbPmf(j, p, r) for j in range(0, k + 1)), Fraction(0))


p, r = Fraction('0.4'), 5
NB = {'P': '0.4', 'N': '5'}
out('NBINP', NB, '3', fractionText(nbPmf(3, p, r)))
out('NBINL', NB, '3', fractionText(nbCdf(3, p, r)))
out('NBINU', NB, '4', fractionText(1 - nbCdf(3, p, r)))
out('NBINL', NB, '40.5', fractionText(nbCdf(40, p, r)))
for t in ['0.5', '0.05', '0.999']:
    out('NBINI', NB, t, str(discreteQuantile(lambda k: nbCdf(k, p, r), Fraction(t), 1000)))


# ---- hypergeometric (N in M, n in N, K in Q), exactly
def hyperPmf(x, N, n, K):
    if x < max(0, n + K - N) or x > min(n, K):
        return Fraction(0)
    return Fraction(comb(K, x) * comb(N - K, n - x), comb(N, n))


def hyperCdf(x, N, n, K):
    return sum((hyperPmf(j, N, n, K) for j in range(0, x + 1)), Fraction(0))


for Np, n, K, xs, us in [(50, 10, 20, ['3', '4', '3.5', '10'], ['5', '0.5']), (1000, 300, 400, ['100', '130'], ['150'])]:
    H = {'M': str(Np), 'N': str(n), 'Q': str(K)}
    for x in xs:
        k = int(Fraction(x))
        if Fraction(x) == k:
            out('HYPERP', H, x, fractionText(hyperPmf(k, Np, n, K)))
        out('HYPERL', H, x, fractionText(hyperCdf(k, Np, n, K)))
    for x in us:
        c = -((-Fraction(x)).__floor__())
        out('HYPERU', H, x, fractionText(1 - hyperCdf(c - 1, Np, n, K)))
    for t in ['0.5', '0.01', '0.99', ONE_MINUS]:
        out('HYPERI', H, t, str(discreteQuantile(lambda k: hyperCdf(k, Np, n, K), Fraction(t), min(n, K))))
    out('HYPERI', H, '0', '0')
    out('HYPERI', H, '1', str(min(n, K)))
out('HYPERP', {'M': '50', 'N': '10', 'Q': '20'}, '2.5', 0)

print('# item M N P Q R S x expected (made by makeDistributions.py)')
for line in lines:
    print(line)
