#!/usr/bin/python3
"""Reference values of the closed-form distributions (exponential, Cauchy,
logistic, Weibull, GEV, Pareto I and II, continuous and discrete uniform,
geometric) at 60 digits with mpmath, written to closedForms.txt.

Each line: item M N P Q R S x expected, '-' for a register the item does not
read. The formulas are the textbook ones, evaluated at 60 digits; quantiles
are the inverses in closed form, evaluated at 60 digits.
Run: /usr/bin/python3 makeClosedForms.py > closedForms.txt
"""
from decimal import Decimal, localcontext
from fractions import Fraction
from mpmath import mp, mpf, exp, log, log1p, expm1, atan, pi, tan, cosh, floor, ceil, nstr

mp.dps = 60
lines = []


def oneMinus(p):
    # 1 - p from the decimal text, exactly: a binary p near 1 would lose
    # the digits of the difference.
    with localcontext() as c:
        c.prec = 1000
        return mpf(str(Decimal(1) - Decimal(p)))


def ln1m(p):
    # ln(1 - p): from the exact difference near 1, by log1p for small p
    return log(oneMinus(p)) if Decimal(p) > Decimal('0.5') else log1p(-mpf(p))


def out(item, regs, x, value):
    names = 'MNPQRS'
    fields = [regs.get(n, '-') for n in names]
    lines.append('%s %s %s %s' % (item, ' '.join(fields), x, nstr(mpf(value), 50, min_fixed=1, max_fixed=0) if value != 0 else '0'))


# Exponential, rate 2
lam = mpf(2)
R = {'R': '2'}
out('EXPONP', R, '1.5', lam * exp(-lam * mpf('1.5')))
out('EXPONL', R, '1.5', -expm1(-lam * mpf('1.5')))
out('EXPONL', R, '1E-20', -expm1(-lam * mpf('1e-20')))
out('EXPONU', R, '50', exp(-lam * 50))
out('EXPONP', R, '0', 0)
for p in ['0.5', '1E-300', '0.999999999999999999999999999999']:
    out('EXPONI', R, p, -ln1m(p) / lam)

# Cauchy, x0 = 1, gamma = 2
x0, g = mpf(1), mpf(2)
C = {'M': '1', 'S': '2'}
cdfC = lambda x: mpf(1) / 2 + atan((x - x0) / g) / pi
out('CAUCHP', C, '3', 1 / (pi * g * (1 + ((3 - x0) / g) ** 2)))
out('CAUCHL', C, '0.5', cdfC(mpf('0.5')))
out('CAUCHL', C, '-1E+30', atan(g / (x0 - mpf('-1e30'))) / pi)   # the tail as atan of the reciprocal
out('CAUCHU', C, '1E+30', atan(g / (mpf('1e30') - x0)) / pi)
out('CAUCHU', C, '-3', 1 - cdfC(mpf(-3)))
for p in ['0.3', '0.75', '0.5', '1E-300', '0.999999999999999999999999999999']:
    with mp.workdps(400):  # p - 1/2 keeps all the digits of p = 1E-300
        value = x0 + g * tan(pi * (mpf(p) - mpf(1) / 2))
    out('CAUCHI', C, p, value)

# Logistic, mu = 0.5, s = 2
mu, s = mpf('0.5'), mpf(2)
L = {'M': '0.5', 'S': '2'}
cdfL = lambda x: 1 / (1 + exp(-(x - mu) / s))
out('LOGISP', L, '3', exp(-(3 - mu) / s) / (s * (1 + exp(-(3 - mu) / s)) ** 2))
out('LOGISL', L, '-200', cdfL(mpf(-200)))
out('LOGISL', L, '1.25', cdfL(mpf('1.25')))
out('LOGISU', L, '300', 1 / (1 + exp((300 - mu) / s)))
for p in ['0.3', '1E-300', '0.999999999999999999999999999999']:
    out('LOGISI', L, p, mu + s * (log(mpf(p)) - ln1m(p)))

# Weibull, shape k = 1.5 (Q), scale lambda = 2 (S)
k, lw = mpf('1.5'), mpf(2)
W = {'Q': '1.5', 'S': '2'}
out('WEIBLP', W, '1', (k / lw) * (1 / lw) ** (k - 1) * exp(-(1 / lw) ** k))
out('WEIBLL', W, '1E-10', -expm1(-(mpf('1e-10') / lw) ** k))
out('WEIBLU', W, '10', exp(-(10 / lw) ** k))
out('WEIBLP', W, '0', 0)
for p in ['0.5', '1E-300']:
    out('WEIBLI', W, p, lw * (-log1p(-mpf(p))) ** (1 / k))

# GEV, mu = 1, sigma = 2, xi = 0.3 / -0.2 / 0 / 1E-20
def gev(xi):
    xi = mpf(xi)
    def t(x):
        z = (mpf(x) - 1) / 2
        return exp(-z) if xi == 0 else (1 + xi * z) ** (-1 / xi)
    return t


for xi, cases in [('0.3', ['2', '30']), ('-0.2', ['5']), ('0', ['3', '-4'])]:
    G = {'M': '1', 'S': '2', 'Q': xi}
    t = gev(xi)
    for x in cases:
        tx = t(x)
        out('GEVP', G, x, tx ** (mpf(xi) + 1) * exp(-tx) / 2)
        out('GEVL', G, x, exp(-tx))
        out('GEVU', G, x, -expm1(-tx))
G = {'M': '1', 'S': '2', 'Q': '0.3'}
out('GEVP', G, '-10', 0)     # below the support 1 - 2/0.3
out('GEVL', G, '-10', 0)
out('GEVU', G, '-10', 1)
out('GEVI', G, '0.4', 1 + 2 * ((-log(mpf('0.4'))) ** mpf('-0.3') - 1) / mpf('0.3'))
out('GEVI', G, '0', 1 - 2 / mpf('0.3'))
G = {'M': '1', 'S': '2', 'Q': '-0.2'}
out('GEVP', G, '20', 0)      # above the support 1 + 2/0.2 = 11
out('GEVL', G, '20', 1)
out('GEVU', G, '20', 0)
out('GEVI', G, '1', 11)
pp = '0.999999999999999999999999999999'
out('GEVI', G, pp, 1 + 2 * ((-log1p(-oneMinus(pp))) ** mpf('0.2') - 1) / mpf('-0.2'))
G = {'M': '1', 'S': '2', 'Q': '0'}
out('GEVI', G, '0.2', 1 - 2 * log(-log(mpf('0.2'))))
G = {'M': '1', 'S': '2', 'Q': '1E-20'}
xi = mpf('1e-20')
out('GEVI', G, '0.3', 1 + 2 * expm1(-xi * log(-log(mpf('0.3')))) / xi)

# Pareto type I, sigma = 2 (S), alpha = 3 (Q)
P1 = {'S': '2', 'Q': '3'}
out('PARETOP', P1, '5', 3 * (mpf(2) / 5) ** 3 / 5)
out('PARETOL', P1, '2.0000001', 1 - (2 / mpf('2.0000001')) ** 3)
out('PARETOU', P1, '100', (mpf(2) / 100) ** 3)
out('PARETOI', P1, '0', 2)
out('PARETOI', P1, '0.9', 2 * (1 - mpf('0.9')) ** (-mpf(1) / 3))

# Pareto type II, mu = 1 (M), sigma = 2 (S), alpha = 3 (Q)
P2 = {'M': '1', 'S': '2', 'Q': '3'}
y = lambda x: mpf(x) - 1
out('PARETO2P', P2, '5', 3 * (2 / (y(5) + 2)) ** 3 / (y(5) + 2))
out('PARETO2L', P2, '1.000001', 1 - (1 + y('1.000001') / 2) ** -3)
out('PARETO2U', P2, '100', (1 + y(100) / 2) ** -3)
out('PARETO2I', P2, '0.5', 1 + 2 * ((1 - mpf('0.5')) ** (-mpf(1) / 3) - 1))
out('PARETO2I', P2, '1E-20', 1 + 2 * ((1 - mpf('1e-20')) ** (-mpf(1) / 3) - 1))

# Uniform on [2, 5] (given as M = 5, N = 2: the bounds are swapped), discrete on 1 ... 6
U = {'M': '5', 'N': '2'}
out('UNIFORMP', U, '3', mpf(1) / 3)
out('UNIFORML', U, '3', mpf(1) / 3)
out('UNIFORMU', U, '3', mpf(2) / 3)
out('UNIFORMI', U, '0.3', 2 + mpf('0.3') * 3)
D = {'M': '1', 'N': '6'}
out('DISUNIFORMP', D, '3', mpf(1) / 6)
out('DISUNIFORMP', D, '2.5', 0)
out('DISUNIFORML', D, '2.5', mpf(2) / 6)
out('DISUNIFORMU', D, '2.5', mpf(4) / 6)
out('DISUNIFORMI', D, '0.5', 4)

# Geometric, p = 0.3 (P): failures before the first success
Gp = mpf('0.3')
Ge = {'P': '0.3'}
out('GEOMP', Ge, '4', Gp * (1 - Gp) ** 4)
out('GEOML', Ge, '4.5', 1 - (1 - Gp) ** 5)
out('GEOMU', Ge, '4.5', (1 - Gp) ** 5)
out('GEOMU', Ge, '2000', (1 - Gp) ** 2000)
for p in ['0.3', '0.31', '0.657', '0.6571']:
    # the smallest integer k with 1 - 0.7^(k+1) >= p, in exact fractions
    # (0.3 and 0.657 are cumulatives of 0 and 2 exactly)
    kk = 0
    while 1 - (1 - Fraction('0.3')) ** (kk + 1) < Fraction(p):
        kk += 1
    out('GEOMI', Ge, p, kk)

print('# item M N P Q R S x expected (made by makeClosedForms.py, mpmath at 60 digits)')
for line in lines:
    print(line)
