#!/usr/bin/python3
"""Reference values of the time-value-of-money and amortization tests.

Writes, beside this script:
  closedForms.txt  the variable solved from the six others: exact with
                   fractions where pp/a = cp/a and n is an integer (PV, FV,
                   PMT), mpmath at 60 digits otherwise (n by logarithms,
                   pp/a, cp/a by findroot);
  rates.txt        I%/a solved from the other six: mpmath's findroot at 60
                   digits on the TVM equation from the given start;
  effectiveRates.txt  I→EFF/a of a nominal rate and back, mpmath at 60 digits;
  amortization.txt ΣINT, ΣPRN and BAL of a range of periods: fractions in the
                   plain mode, decimal with ROUND_HALF_UP at two places in the
                   cents mode.

Sign convention: money received positive, paid negative; with i the rate per
payment period and c = 1 + i in BEGIN mode (1 in END mode)
    PV + c·PMT·(1 − (1+i)^−n)/i + FV·(1+i)^−n = 0.
The balance at the end of period k (after its interest):
    B(k) = c·PMT·((1+i)^k − 1)/i + PV·(1+i)^k.

Usage: /usr/bin/python3 tests/data/tvm/makeTvmReferences.py
"""
import decimal
import os
from fractions import Fraction as F

import mpmath
from mpmath import mp, mpf

mp.dps = 60
HERE = os.path.dirname(os.path.abspath(__file__))
decimal.getcontext().prec = 80


def text(x, digits=45):
    """A number as text with that many significant digits."""
    if isinstance(x, F):
        if x == 0:
            return '0'
        with decimal.localcontext() as c:
            c.prec = digits
            return str(decimal.Decimal(x.numerator) / decimal.Decimal(x.denominator))
    return mpmath.nstr(x, digits, min_fixed=-10**6, max_fixed=10**6) if x != 0 else '0'


def round34(x):
    """x rounded to 34 significant digits (half even), as the calculator stores it."""
    with decimal.localcontext() as c:
        c.prec = 34
        if isinstance(x, F):
            return F(decimal.Decimal(x.numerator) / decimal.Decimal(x.denominator))
        return F(+decimal.Decimal(mpmath.nstr(x, 60)))


# ---------------------------------------------------------------------------
# The TVM equation
# ---------------------------------------------------------------------------

def rateExact(iA, pp, cp):
    assert pp == cp
    return F(iA) / 100 / F(cp)


def rateMp(iA, pp, cp):
    return (1 + mpf(iA) / 100 / mpf(cp)) ** (mpf(cp) / mpf(pp)) - 1


def residual(v, i, begin):
    """f = PV + c·PMT·(1 − (1+i)^−n)/i + FV·(1+i)^−n, in mpmath."""
    n = mpf(v['n'])
    e = (1 + i) ** (-n)
    c = (1 + i) if begin else 1
    return mpf(v['pv']) + c * mpf(v['pmt']) * (1 - e) / i + mpf(v['fv']) * e


def solveClosed(v, solve, begin):
    """The solved variable, exactly when that can be."""
    pp, cp = v['pp'], v['cp']
    exactRate = F(pp) == F(cp) and F(v['n']).denominator == 1 and solve in ('PV', 'FV', 'PMT')
    if exactRate:
        i = rateExact(v['iA'], pp, cp)
        n = int(F(v['n']))
        pv, pmt, fv = F(v['pv']), F(v['pmt']), F(v['fv'])
        if i == 0:
            return {'PV': -(n * pmt + fv), 'FV': -(n * pmt + pv), 'PMT': -(pv + fv) / n}[solve]
        c = 1 + i if begin else 1
        g = (1 + i) ** n
        if solve == 'PV':
            return -(fv / g + pmt * c * (1 - 1 / g) / i)
        if solve == 'FV':
            return -(pv * g + pmt * c * (g - 1) / i)
        return -i * (fv / g + pv) / (c * (1 - 1 / g))
    if solve in ('PV', 'FV', 'PMT'):
        i = rateMp(v['iA'], pp, cp)
        n = mpf(v['n'])
        c = (1 + i) if begin else 1
        g = (1 + i) ** n
        pv, pmt, fv = mpf(v['pv']), mpf(v['pmt']), mpf(v['fv'])
        if solve == 'PV':
            return -(fv / g + pmt * c * (1 - 1 / g) / i)
        if solve == 'FV':
            return -(pv * g + pmt * c * (g - 1) / i)
        return -i * (fv / g + pv) / (c * (1 - 1 / g))
    if solve == 'NPPER':
        i = rateMp(v['iA'], pp, cp)
        c = (1 + i) if begin else 1
        pv, pmt, fv = mpf(v['pv']), mpf(v['pmt']), mpf(v['fv'])
        if i == 0:
            return -(pv + fv) / pmt
        q = -fv / pv if pmt == 0 else (pmt * c - fv * i) / (pmt * c + pv * i)
        return mpmath.log(q) / mpmath.log1p(i)
    # pp/a or cp/a without payments: (1 + j) = (−FV/PV)^(1/n) is the rate per payment period
    j = (-mpf(v['fv']) / mpf(v['pv'])) ** (1 / mpf(v['n'])) - 1
    if solve == 'PPER':
        r = mpf(v['iA']) / 100 / mpf(cp)
        return mpf(cp) * mpmath.log1p(r) / mpmath.log1p(j)
    return mpmath.findroot(lambda x: (1 + mpf(v['iA']) / 100 / x) ** (x / mpf(pp)) - 1 - j, mpf(pp))


def withPayment(v, begin):
    """v with PMT replaced by the payment that pays off PV and FV, rounded to 34 digits."""
    w = dict(v)
    w['pmt'] = text(round34(solveClosed(v, 'PMT', begin)), 34)
    return w


# name, mode, n, I%/a, PV, PMT, FV, pp/a, cp/a, solved
CLOSED = [
    ('fv-loan-end-360', 'END', '360', '6', '100000', '-599.55', '0', '12', '12', 'FV'),
    ('fv-loan-begin-360', 'BEGIN', '360', '6', '100000', '-599.55', '0', '12', '12', 'FV'),
    ('pv-annuity-end-12', 'END', '12', '12', '0', '-100', '0', '12', '12', 'PV'),
    ('pv-annuity-begin-12', 'BEGIN', '12', '12', '0', '-100', '0', '12', '12', 'PV'),
    ('pv-one-period', 'END', '1', '7.5', '0', '0', '1075', '1', '1', 'PV'),
    ('pmt-loan-end-360', 'END', '360', '6', '100000', '0', '0', '12', '12', 'PMT'),
    ('pmt-loan-begin-360', 'BEGIN', '360', '6', '100000', '0', '0', '12', '12', 'PMT'),
    ('pmt-balloon-end', 'END', '60', '4.25', '25000', '0', '-5000', '12', '12', 'PMT'),
    ('pmt-quarterly-of-monthly', 'END', '40', '5', '50000', '0', '0', '4', '12', 'PMT'),
    ('pmt-daily-of-monthly', 'BEGIN', '365', '3', '1000', '0', '0', '365', '12', 'PMT'),
    ('fv-monthly-of-daily', 'END', '120', '2.5', '-1000', '-50', '0', '12', '365', 'FV'),
    ('pv-monthly-of-quarterly', 'BEGIN', '12', '8', '0', '-250', '1000', '12', '4', 'PV'),
    ('fv-zero-rate', 'END', '10', '0', '-100', '0', '0', '12', '12', 'FV'),
    ('pv-zero-rate-begin', 'BEGIN', '360', '0', '0', '-50', '-1000', '12', '12', 'PV'),
    ('pmt-zero-rate', 'END', '12', '0', '1200', '0', '-600', '12', '12', 'PMT'),
    ('n-loan-end', 'END', '0', '6', '100000', '-599.55', '0', '12', '12', 'NPPER'),
    ('n-loan-begin', 'BEGIN', '0', '6', '100000', '-800', '0', '12', '12', 'NPPER'),
    ('n-savings-no-payment', 'END', '0', '5', '-1000', '0', '2000', '1', '1', 'NPPER'),
    ('n-quarterly-of-monthly', 'END', '0', '5', '50000', '-1500', '0', '4', '12', 'NPPER'),
    ('n-zero-rate', 'END', '0', '0', '1000', '-25', '0', '12', '12', 'NPPER'),
    ('pp-of-growth', 'END', '10', '12', '-1000', '0', '3000', '12', '4', 'PPER'),
    ('cp-of-growth', 'END', '10', '12', '-1000', '0', '3300', '1', '12', 'CPER'),
    ('pmt-after-pv-stored', 'END', '12', '12', '1000', '0', '0', '12', '12', 'PMT'),
]


def writeClosed(lines):
    for name, mode, n, iA, pv, pmt, fv, pp, cp, solve in CLOSED:
        v = {'n': n, 'iA': iA, 'pv': pv, 'pmt': pmt, 'fv': fv, 'pp': pp, 'cp': cp}
        expected = solveClosed(v, solve, mode == 'BEGIN')
        lines.append(' '.join([name, mode, n, iA, pv, pmt, fv, pp, cp, solve, text(expected), 'ulp']))
    # A loan paid off: the payment of 34 digits leaves a future value of
    # almost nothing, which must come out near that (within 1e-45·|PV|)
    for name, mode, pp, cp in [('fv-paid-off-end', 'END', '12', '12'), ('fv-paid-off-begin', 'BEGIN', '12', '12'),
                               ('fv-paid-off-quarterly', 'END', '4', '12')]:
        v = {'n': '360', 'iA': '6.5', 'pv': '250000', 'pmt': '0', 'fv': '0', 'pp': pp, 'cp': cp}
        w = withPayment(v, mode == 'BEGIN')
        expected = solveClosed(w, 'FV', mode == 'BEGIN')
        lines.append(' '.join([name, mode, w['n'], w['iA'], w['pv'], w['pmt'], w['fv'], pp, cp, 'FV', text(expected), 'cancel']))


# name, mode, n, PV, PMT, FV, pp/a, cp/a, start of the search
RATES = [
    ('loan-360-end', 'END', '360', '100000', '-599.55', '0', '12', '12', '7'),
    ('loan-360-begin', 'BEGIN', '360', '100000', '-599.55', '0', '12', '12', '7'),
    ('yearly-of-monthly', 'END', '30', '100000', '-8000', '0', '1', '12', '7'),
    ('monthly-of-yearly-near-20', 'END', '60', '10000', '-260', '0', '12', '1', '7'),
    ('tiny-rate', 'END', '120', '100000', '-833.37535', '0', '12', '12', '3'),
    ('negative-rate', 'END', '10', '1000', '0', '-900', '1', '1', '3'),
    ('sign-changes-twice', 'END', '5', '-1000', '300', '-400', '1', '1', '3'),
]


def writeRates(lines):
    for name, mode, n, pv, pmt, fv, pp, cp, start in RATES:
        v = {'n': n, 'pv': pv, 'pmt': pmt, 'fv': fv}
        begin = mode == 'BEGIN'

        def f(iA):
            return residual(v, rateMp(iA, pp, cp), begin)
        root = mpmath.findroot(f, mpf(start))
        assert abs(f(root)) < mpf(10) ** -40 * abs(mpf(pv) if mpf(pv) != 0 else 1)
        lines.append(' '.join([name, mode, n, pv, pmt, fv, pp, cp, start, text(root)]))


def writeEffective(lines):
    for iA in ['12', '5.25', '0.001', '150']:
        for cp in ['1', '4', '12', '365', '1000000']:
            eff = 100 * ((1 + mpf(iA) / 100 / mpf(cp)) ** mpf(cp) - 1)
            lines.append(' '.join(['eff', iA, cp, text(eff)]))
    for eff in ['12.68250301319697206612010000000000', '0.5', '40']:
        for cp in ['1', '4', '12', '365', '1000000']:
            iA = 100 * mpf(cp) * ((1 + mpf(eff) / 100) ** (1 / mpf(cp)) - 1)
            lines.append(' '.join(['nominal', eff, cp, text(iA)]))


# ---------------------------------------------------------------------------
# Amortization
# ---------------------------------------------------------------------------

def balanceExact(k, pv, pmt, i, begin):
    if i == 0:
        return k * pmt + pv
    g = (1 + i) ** k
    c = 1 + i if begin else 1
    return c * pmt * (g - 1) / i + pv * g


def cents(x):
    return x.quantize(decimal.Decimal('0.01'), rounding=decimal.ROUND_HALF_UP)


def balanceCents(k, pv, pmt, i, begin):
    """Period by period: i to 10 digits, the payment (times 1 + i in BEGIN
    mode) and each balance to cents, ties away from zero."""
    with decimal.localcontext() as c:
        c.prec = 10
        i10 = +i
    one = 1 + i10
    q = cents(pmt * one if begin else pmt)
    b = pv
    for _ in range(k):
        b = cents(b * one + q)
    return b


# name, mode, cents, PV, I%/a, pp/a, cp/a, n, PMT, P1, P2
AMORT = [
    ('first-period', 'END', 0, '1000', '12', '12', '12', '12', '-88.85', 1, 1),
    ('first-period-cents', 'END', 1, '1000', '12', '12', '12', '12', '-88.85', 1, 1),
    ('year-1-end', 'END', 0, '100000', '6', '12', '12', '360', '-599.55', 1, 12),
    ('year-2-end', 'END', 0, '100000', '6', '12', '12', '360', '-599.55', 13, 24),
    ('year-1-begin', 'BEGIN', 0, '100000', '6', '12', '12', '360', '-596.57', 1, 12),
    ('year-2-begin', 'BEGIN', 0, '100000', '6', '12', '12', '360', '-596.57', 13, 24),
    ('last-period-end', 'END', 0, '100000', '6', '12', '12', '360', '-599.55', 360, 360),
    ('year-1-end-cents', 'END', 1, '100000', '6', '12', '12', '360', '-599.554', 1, 12),
    ('year-2-end-cents', 'END', 1, '100000', '6', '12', '12', '360', '-599.555', 13, 24),
    ('year-1-begin-cents', 'BEGIN', 1, '100000', '6', '12', '12', '360', '-596.57', 1, 12),
    ('year-2-begin-cents', 'BEGIN', 1, '100000', '6', '12', '12', '360', '-596.57', 13, 24),
    ('last-period-cents', 'BEGIN', 1, '100000', '6', '12', '12', '360', '-596.57', 360, 360),
    ('first-period-begin', 'BEGIN', 0, '1000', '12', '12', '12', '12', '-87.97', 1, 1),
    ('quarterly-of-monthly', 'END', 0, '50000', '5', '4', '12', '40', '-1600', 5, 8),
    ('quarterly-of-monthly-cents', 'END', 1, '50000', '5', '4', '12', '40', '-1600', 5, 8),
]


def writeAmortization(lines):
    for name, mode, centsMode, pv, iA, pp, cp, n, pmt, p1, p2 in AMORT:
        begin = mode == 'BEGIN'
        if centsMode:
            D = decimal.Decimal
            pmtC = cents(D(pmt))
            if pp == cp:
                i = D(iA) / 100 / D(cp)
            else:
                i = D(mpmath.nstr(rateMp(iA, pp, cp), 70))
            b1 = D(pv) if p1 == 1 else balanceCents(p1 - 1, D(pv), pmtC, i, begin)
            b2 = balanceCents(p2, D(pv), pmtC, i, begin)
            prn = b2 - b1
            intr = (p2 - p1 + 1) * pmtC - prn
            values = [str(intr), str(prn), str(b2)]
        elif pp == cp:
            i = rateExact(iA, pp, cp)
            b1 = F(pv) if p1 == 1 else balanceExact(p1 - 1, F(pv), F(pmt), i, begin)
            b2 = balanceExact(p2, F(pv), F(pmt), i, begin)
            prn = b2 - b1
            intr = (p2 - p1 + 1) * F(pmt) - round34(prn)
            values = [text(intr), text(prn), text(b2)]
        else:
            i = rateMp(iA, pp, cp)

            def bal(k):
                g = (1 + i) ** k
                c = (1 + i) if begin else 1
                return c * mpf(pmt) * (g - 1) / i + mpf(pv) * g
            b1 = mpf(pv) if p1 == 1 else bal(p1 - 1)
            b2 = bal(p2)
            prn = b2 - b1
            intr = (p2 - p1 + 1) * mpf(pmt) - prn
            values = [text(intr), text(prn), text(b2)]
        lines.append(' '.join([name, mode, str(centsMode), pv, iA, pp, cp, n, pmt, str(p1), str(p2)] + values))


def write(fileName, header, fill):
    lines = header[:]
    fill(lines)
    with open(os.path.join(HERE, fileName), 'w') as out:
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    write('closedForms.txt', ['# name mode n I%/a PV PMT FV pp/a cp/a solved expected tolerance (made by makeTvmReferences.py)'], writeClosed)
    write('rates.txt', ['# name mode n PV PMT FV pp/a cp/a start I%/a (made by makeTvmReferences.py)'], writeRates)
    write('effectiveRates.txt', ['# eff I%/a cp/a EFF%/a, or nominal EFF%/a cp/a I%/a (made by makeTvmReferences.py)'], writeEffective)
    write('amortization.txt', ['# name mode cents PV I%/a pp/a cp/a n PMT P1 P2 SUMINT SUMPRN BAL (made by makeTvmReferences.py)'], writeAmortization)
