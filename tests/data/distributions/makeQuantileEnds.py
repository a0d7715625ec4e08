#!/usr/bin/python3
"""Reference quantiles of all 20 distributions at the far ends of the
probability, p = 1E-30 and p = 1 - 1E-30, and of the F distribution at the
probabilities where its search used to fail, written to quantileEnds.txt.

Continuous families: mpmath at 60 digits; the root of the logarithm of the
tail that holds p (so that 1 - 1E-30 keeps its digits), found by bisection
in ln x (positive supports) or in ln|x| on the side of the median, 400
halvings, which leaves far more digits than the 34 compared. Closed forms
are evaluated directly with 1 - p formed exactly from the decimal text.
Discrete families: the smallest integer whose cumulative reaches p, the
cumulative summed term by term (exact fractions for the binomial, negative
binomial and hypergeometric, mpmath at 60 digits for the Poisson).

Each line: item M N P Q R S x expected, '-' for a register the item does not
read. Run: /usr/bin/python3 makeQuantileEnds.py > quantileEnds.txt
"""
from decimal import Decimal, localcontext
from fractions import Fraction
from math import comb

from mpmath import (mp, mpf, betainc, exp, gammainc, log, log1p, ncdf, nstr, pi, sqrt, tan, atan, floor)

mp.dps = 60
lines = []
LOW = '1E-30'
HIGH = '0.999999999999999999999999999999'   # 1 - 1E-30
ENDS = [LOW, HIGH]


def text(value):
    if value == 0:
        return '0'
    return nstr(mpf(value), 50, min_fixed=1, max_fixed=0)


def out(item, regs, x, value):
    fields = [regs.get(n, '-') for n in 'MNPQRS']
    lines.append('%s %s %s %s' % (item, ' '.join(fields), x, value if isinstance(value, str) else text(value)))


def oneMinus(p):
    with localcontext() as c:
        c.prec = 1000
        return mpf(str(Decimal(1) - Decimal(p)))


def lowerSide(p):
    return Decimal(p) <= Decimal('0.5')


def tailRoot(cdf, sf, p, sign=1):
    """x = sign·e^u with the tail that holds p equal to it: bisection in u."""
    lower = lowerSide(p)
    q = mpf(p) if lower else oneMinus(p)
    if lower:
        g = lambda x: log(cdf(x)) - log(q)       # increasing in x
    else:
        g = lambda x: log(q) - log(sf(x))        # increasing in x
    h = lambda u: sign * g(sign * exp(u))          # increasing in u
    a, b = mpf(-200), mpf(200)
    while h(a) > 0:
        a *= 2
    while h(b) < 0:
        b *= 2
    for _ in range(400):
        m = (a + b) / 2
        if h(m) < 0:
            a = m
        else:
            b = m
    return sign * exp((a + b) / 2)


def discreteQuantile(cdf, target, top):
    lo, hi = 0, top            # smallest k with cdf(k) >= target
    while cdf(hi) < target:
        hi *= 2
    while lo < hi:
        mid = (lo + hi) // 2
        if cdf(mid) >= target:
            hi = mid
        else:
            lo = mid + 1
    return lo


# ---- F
def fcdf(x, d1, d2):
    return betainc(mpf(d1) / 2, mpf(d2) / 2, 0, d1 * x / (d1 * x + d2), regularized=True)


def fsf(x, d1, d2):
    return betainc(mpf(d2) / 2, mpf(d1) / 2, 0, d2 / (d1 * x + d2), regularized=True)


for d1, d2 in [(2, 3), (1, 3), (2, 4), (2, 5), (3, 3), (4, 7), (1, 1), (30, 2), (100, 200)]:
    F = {'M': str(d1), 'N': str(d2)}
    for p in ENDS + ['0.99999999999999999999']:
        out('FI', F, p, tailRoot(lambda x: fcdf(x, d1, d2), lambda x: fsf(x, d1, d2), p))
F = {'M': '2', 'N': '3'}
for p in ['0.999999999999999', '1E-10']:
    out('FI', F, p, tailRoot(lambda x: fcdf(x, 2, 3), lambda x: fsf(x, 2, 3), p))


# ---- Student t (the side of the median by the sign)
def tcdf(x, nu):
    nu = mpf(nu)
    tail = betainc(nu / 2, mpf(1) / 2, 0, nu / (nu + x * x), regularized=True) / 2
    return 1 - tail if x > 0 else tail


for nu in ['1', '2.5', '30']:
    for p in ENDS:
        sign = -1 if lowerSide(p) else 1
        out('TI', {'M': nu}, p, tailRoot(lambda x: tcdf(x, nu), lambda x: tcdf(-x, nu), p, sign))


# ---- chi-square
for k in ['3', '100']:
    for p in ENDS:
        out('CHI2I', {'M': k}, p, tailRoot(lambda x: gammainc(mpf(k) / 2, 0, x / 2, regularized=True),
                                           lambda x: gammainc(mpf(k) / 2, x / 2, mp.inf, regularized=True), p))


# ---- normal family
for p in ENDS:
    sign = -1 if lowerSide(p) else 1
    z = tailRoot(ncdf, lambda x: ncdf(-x), p, sign)
    out('STDNORMLI', {}, p, z)
    out('NORMLI', {'M': '2', 'S': '3'}, p, 2 + 3 * z)
    out('LGNRMI', {'M': '0.5', 'S': '0.8'}, p, exp(mpf('0.5') + mpf('0.8') * z))


# ---- closed forms
def ln1m(p):
    return log(oneMinus(p)) if not lowerSide(p) else log1p(-mpf(p))


for p in ENDS:
    out('EXPONI', {'R': '2'}, p, -ln1m(p) / 2)
    with mp.workdps(400):
        out('CAUCHI', {'M': '1', 'S': '2'}, p, 1 + 2 * tan(pi * (mpf(p) - mpf(1) / 2)))
    out('LOGISI', {'M': '0.5', 'S': '2'}, p, mpf('0.5') + 2 * (log(mpf(p)) - ln1m(p)))
    out('WEIBLI', {'Q': '1.5', 'S': '2'}, p, 2 * (-ln1m(p)) ** (1 / mpf('1.5')))
    L = -log(mpf(p)) if lowerSide(p) else -log1p(-oneMinus(p))     # -ln p, near 1 from the exact 1 - p
    for xi in ['0.5', '0', '-0.5']:
        G = {'M': '1', 'S': '2', 'Q': xi}
        out('GEVI', G, p, 1 - 2 * log(L) if xi == '0' else 1 + 2 * (L ** (-mpf(xi)) - 1) / mpf(xi))
    out('PARETOI', {'S': '2', 'Q': '3'}, p, 2 * exp(-ln1m(p) / 3))
    out('PARETO2I', {'M': '1', 'S': '2', 'Q': '3'}, p, 1 + 2 * (exp(-ln1m(p) / 3) - 1))
    out('UNIFORMI', {'M': '1', 'N': '3'}, p, 1 + 2 * mpf(p))
    out('DISUNIFORMI', {'M': '1', 'N': '6'}, p, str(int(floor(1 + 6 * mpf(p)))))
    # geometric, p = 0.2: failures before the first success
    g = Fraction(1, 5)
    out('GEOMI', {'P': '0.2'}, p, str(discreteQuantile(lambda k: 1 - (1 - g) ** (k + 1), Fraction(p), 1)))


# ---- discrete families
def binomCdf(k, p, n):
    return sum((Fraction(comb(n, j)) * p ** j * (1 - p) ** (n - j) for j in range(0, min(k, n) + 1)), Fraction(0))


for ptext, n in [('0.3', 10), ('0.5', 1000), ('0.05', 200)]:
    pr = Fraction(ptext)
    cache = {}

    def cdf(k, pr=pr, n=n, cache=cache):
        if k not in cache:
            cache[k] = binomCdf(k, pr, n)
        return cache[k]
    for p in ENDS:
        out('BINOMI', {'P': ptext, 'N': str(n)}, p, str(min(n, discreteQuantile(cdf, Fraction(p), n))))


def nbCdf(k, p, r):
    return sum((Fraction(comb(j + r - 1, j)) * p ** j * (1 - p) ** r for j in range(0, k + 1)), Fraction(0))


for ptext, r in [('0.4', 5), ('0.9', 3)]:
    pr = Fraction(ptext)
    for p in ENDS:
        out('NBINI', {'P': ptext, 'N': str(r)}, p, str(discreteQuantile(lambda k: nbCdf(k, pr, r), Fraction(p), 16)))


def hyperCdf(x, N, n, K):
    s = Fraction(0)
    for j in range(max(0, n + K - N), min(x, n, K) + 1):
        s += Fraction(comb(K, j) * comb(N - K, n - j), comb(N, n))
    return s


for Np, n, K in [(50, 10, 20), (1000, 300, 400)]:
    for p in ENDS:
        out('HYPERI', {'M': str(Np), 'N': str(n), 'Q': str(K)}, p,
            str(discreteQuantile(lambda k: hyperCdf(k, Np, n, K), Fraction(p), min(n, K))))


for lam in ['4.5', '1000']:
    L = mpf(lam)
    for p in ENDS:
        if lowerSide(p):
            # smallest k with the cumulative (summed from 0) at least p
            k, term, s = 0, exp(-L), exp(-L)
            while s < mpf(p):
                k += 1
                term *= L / k
                s += term
        else:
            # smallest k with the upper tail beyond k at most 1 - p
            q = oneMinus(p)
            k = int(L)
            while gammainc(k + 1, 0, L, regularized=True) > q:
                k += 1
        out('POISSI', {'R': lam}, p, str(k))

print('# item M N P Q R S x expected (made by makeQuantileEnds.py)')
for line in lines:
    print(line)
