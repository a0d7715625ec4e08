#!/usr/bin/env python3
"""Writes trigonometryReference.txt: reference values of the circular
functions and their inverses for the tests of the trigonometric kernels.

The methods are chosen to differ from those of the calculator's kernels
(exact remainder by a 6147-digit 2 pi, octant folding, Taylor series of the
folded angle, halvings before the arctangent series):
  pi        the Gauss-Legendre arithmetic-geometric mean iteration, 6500 digits
  sin, cos  the plain Taylor series of the angle reduced to [0, 2 pi) only,
            at a precision of 220 digits (1250 digits for the long values);
            the reduction x - 2 pi floor(x / 2 pi) runs with the digits of x
            plus 250 guard digits
  tan       sin / cos
  atan      Euler's series atan x = sum 2^2n (n!)^2 / (2n+1)! x^(2n+1) / (1+x^2)^(n+1),
            on 1/x with pi/2 - atan(1/x) for |x| > 1
  asin      atan(x / sqrt(1 - x^2)); acos = pi/2 - asin
  atan2     atan(y / x) corrected by pi into the right quadrant
  x mod 2pi x - 2 pi floor(x / 2 pi) on |x|, with the sign of x
Angles in degrees, grads and multiples of pi are first reduced modulo their
full turn exactly (decimal remainder with enough digits), then converted.

Values are written with 50 significant digits (1075 for the long ones),
rounded half-even.

Run: python3 makeTrigonometryFixture.py > trigonometryReference.txt
"""
import random
import sys
from decimal import Decimal as D, Context, ROUND_HALF_EVEN, ROUND_FLOOR, localcontext, setcontext

SHORT_DIGITS = 50
LONG_DIGITS = 1075

# Plain arithmetic outside the functions below (building the arguments) is
# exact at this precision.
setcontext(Context(prec=100, Emax=999999, Emin=-999999))

# ---------------------------------------------------------------------------
# pi by Gauss-Legendre
# ---------------------------------------------------------------------------


def gauss_legendre_pi(digits):
    with localcontext(Context(prec=digits + 20)):
        a = D(1)
        b = D(1) / D(2).sqrt()
        t = D(1) / D(4)
        p = D(1)
        for _ in range(40):
            an = (a + b) / 2
            b = (a * b).sqrt()
            t -= p * (a - an) * (a - an)
            a = an
            p *= 2
            if abs(a - b) < D(10) ** (-(digits + 10)):
                break
        return (a + b) * (a + b) / (4 * t)


PI = gauss_legendre_pi(6500)

# ---------------------------------------------------------------------------
# Circular functions
# ---------------------------------------------------------------------------


def taylor_sin_cos(r, prec):
    """sin r and cos r for 0 <= r < 2 pi by their Taylor series, at prec digits."""
    with localcontext(Context(prec=prec)):
        eps = D(10) ** (-(prec + 5))
        r = +r
        r2 = r * r
        s = r
        c = D(1)
        term = r
        n = 1
        while True:
            term = -term * r2 / ((n + 1) * (n + 2))
            n += 2
            s += term
            if abs(term) < eps:
                break
        term = D(1)
        n = 0
        while True:
            term = -term * r2 / ((n + 1) * (n + 2))
            n += 2
            c += term
            if abs(term) < eps:
                break
        return s, c


def reduce_exactly(x, turn):
    """x mod turn in [0, turn), for a decimal x and an exact decimal turn."""
    digits = max(50, x.adjusted() + 60)
    with localcontext(Context(prec=digits)):
        r = x % turn          # truncating remainder, exact at this precision
        if r < 0:
            r += turn
        return r


def radians_of(mode, x, prec):
    """The angle x of the mode as radians in [0, 2 pi), at prec digits."""
    if mode == 'RAD':
        digits = max(prec + 250, x.adjusted() + prec + 250)
        with localcontext(Context(prec=digits)):
            two_pi = 2 * PI
            n = (x / two_pi).to_integral_value(rounding=ROUND_FLOOR)
            r = x - n * two_pi
            if r < 0:
                r += two_pi
            if r >= two_pi:
                r -= two_pi
        with localcontext(Context(prec=prec)):
            return +r
    turn, half = {'DEG': (D(360), D(180)), 'DMS': (D(360), D(180)),
                  'GRAD': (D(400), D(200)), 'MULPI': (D(2), D(1))}[mode]
    r = reduce_exactly(x, turn)
    with localcontext(Context(prec=prec)):
        return r * PI / half


def sin_cos_tan(mode, x, prec):
    r = radians_of(mode, x, prec + 10)
    s, c = taylor_sin_cos(r, prec + 10)
    with localcontext(Context(prec=prec + 10)):
        return s, c, s / c


# ---------------------------------------------------------------------------
# Inverse functions
# ---------------------------------------------------------------------------


def euler_atan(x, prec):
    """atan x for |x| <= 1 by Euler's series."""
    with localcontext(Context(prec=prec + 10)):
        x = +x
        if x == 0:
            return x
        x2 = x * x
        q = x2 / (1 + x2)
        term = x / (1 + x2)
        total = term
        n = 0
        eps = D(10) ** (-(prec + 8))
        while abs(term) > eps * abs(total):
            n += 1
            term = term * q * (2 * n) / (2 * n + 1)
            total += term
        return total


def atan(x, prec):
    with localcontext(Context(prec=prec + 10)):
        if abs(x) <= 1:
            return euler_atan(x, prec)
        a = euler_atan(1 / abs(x), prec)
        r = PI / 2 - a
        return r if x > 0 else -r


def asin(x, prec):
    with localcontext(Context(prec=prec + 10)):
        if abs(x) == 1:
            return PI / 2 if x > 0 else -PI / 2
        return atan(x / (1 - x * x).sqrt(), prec + 5)


def acos(x, prec):
    if x == 1:
        return D(0)
    with localcontext(Context(prec=prec + 10)):
        return PI / 2 - asin(x, prec + 5)


def atan2(y, x, prec):
    with localcontext(Context(prec=prec + 10)):
        a = atan(y / x, prec + 5)
        if x < 0:
            a = a + PI if y > 0 else a - PI
        return a


# ---------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------


def text(v, digits):
    with localcontext(Context(prec=digits, rounding=ROUND_HALF_EVEN, Emax=999999, Emin=-999999)):
        return str(+v)


def round34(v):
    return text(v, 34)


rng = random.Random(20240611)


def random34(lo_exp, hi_exp, negative=False):
    """A random 34-digit decimal with adjusted exponent in lo_exp..hi_exp."""
    mantissa = rng.randrange(10 ** 33, 10 ** 34)
    e = rng.randint(lo_exp, hi_exp)
    v = D(mantissa).scaleb(e - 33)
    return -v if negative else v


def is_mark(mode, x):
    """True when the reduced angle is a multiple of a quarter turn (exact results)."""
    if mode == 'RAD':
        return x == 0
    quarter = {'DEG': D(90), 'DMS': D(90), 'GRAD': D(100), 'MULPI': D('0.5')}[mode]
    with localcontext(Context(prec=max(50, x.adjusted() + 60))):
        return (x % quarter) == 0


def angle_cases():
    cases = []

    def add(mode, v):
        v = D(round34(v))
        if not is_mark(mode, v) and (mode, v) not in cases:
            cases.append((mode, v))

    # radians: near zero
    for s in ['1E-30', '1E-20', '1E-17', '1E-10', '1E-5', '0.001', '-1E-12',
              '1.234567890123456789012345678901234E-7', '0.1', '0.5', '1', '2', '3', '-1']:
        add('RAD', D(s))
    for _ in range(12):
        add('RAD', random34(-40, -1))
    # radians: moderate, both signs
    for _ in range(30):
        add('RAD', random34(0, 0) * rng.choice([1, 1, 2, 3, 6]))
    for _ in range(10):
        add('RAD', random34(-1, 1, negative=True))
    # radians: near multiples of pi/2 (the 34-digit neighbours of k pi/2)
    with localcontext(Context(prec=120)):
        for k in list(range(1, 17)) + [31, 100, 1000, 10 ** 5, 10 ** 10, 10 ** 20, 10 ** 30]:
            centre = D(round34(k * PI / 2))
            ulp = D(1).scaleb(centre.adjusted() - 33)
            add('RAD', centre)
            if k in (1, 2, 4, 7, 10 ** 5, 10 ** 20):
                for d in (-3, -1, 1, 5):
                    add('RAD', centre + d * ulp)
    add('RAD', D('3.141592653589793238462643383279503'))      # pi to 34 digits
    add('RAD', D('-3.141592653589793238462643383279503'))
    add('RAD', D('6.283185307179586476925286766559006'))      # 2 pi
    # radians: large and huge
    for s in ['10', '100', '1000', '1E22', '1E100', '1E300', '-1E300', '1E1000',
              '1E6000', '9.999999999999999999999999999999999E+6144', '1.5E+6143',
              '123456789012345678901234567890123.4', '2E+34']:
        add('RAD', D(s))
    for _ in range(10):
        add('RAD', random34(1, 40))
    for _ in range(12):
        add('RAD', random34(41, 6144))

    # degrees
    for s in ['30', '60', '1', '0.5', '1E-20', '-30', '89.99999999999999999999999999999999',
              '90.00000000000000000000000000000001', '179.9999999999999999999999999999999',
              '44.99999999999999999999999999999999', '45.00000000000000000000000000000001',
              '1E6000', '-1E6000', '123456789', '1.234567890123456789012345678901234E+20',
              '359.9999999999999999999999999999999', '1E+34', '7E+6144']:
        add('DEG', D(s))
    for _ in range(30):
        add('DEG', random34(0, 2) * rng.choice([1, 3]))
    for _ in range(6):
        add('DEG', random34(0, 2, negative=True))
    for _ in range(6):
        add('DEG', random34(3, 6144))
    for s in ['30', '12.5', '-200.75', '1E+300']:
        add('DMS', D(s))

    # grads
    for s in ['33.33333333333333333333333333333333', '50.00000000000000000000000000000001',
              '99.99999999999999999999999999999999', '1E-25', '150', '-250', '1E5000', '123.456']:
        add('GRAD', D(s))
    for _ in range(20):
        add('GRAD', random34(0, 2))
    for _ in range(4):
        add('GRAD', random34(3, 6144))

    # multiples of pi
    for s in ['0.3333333333333333333333333333333333', '0.25000000000000000000000000000001',
              '0.4999999999999999999999999999999999', '1E-30', '0.75', '1.25', '-0.1',
              '1.999999999999999999999999999999999', '12345.678', '1.1E+6000']:
        add('MULPI', D(s))
    for _ in range(20):
        add('MULPI', random34(-1, 1))
    for _ in range(4):
        add('MULPI', random34(2, 6144))
    return cases


def main():
    out = sys.stdout
    out.write('# Produced by makeTrigonometryFixture.py (Python %d.%d, decimal module): pi by '
              'Gauss-Legendre, sin and cos by plain Taylor series after reduction to [0, 2 pi), '
              'atan by Euler\'s series. %d significant digits, rounded half-even.\n'
              % (sys.version_info[0], sys.version_info[1], SHORT_DIGITS))
    out.write('# sincos MODE angle sin cos tan | atan x atan | asin x asin acos | atan2 y x atan2 | mod2pi x (x mod 2 pi, sign of x)\n')
    out.write('# long lines (sincos1071, atan1071, asin1071) have %d digits\n' % LONG_DIGITS)

    for mode, x in angle_cases():
        s, c, t = sin_cos_tan(mode, x, 220)
        out.write('sincos %s %s %s %s %s\n' % (mode, x, text(s, SHORT_DIGITS), text(c, SHORT_DIGITS),
                                               text(t, SHORT_DIGITS)))

    atan_args = ['1E-30', '1E-10', '0.001', '0.1', '0.1000000000000000000000000000000001',
                 '0.3333333333333333333333333333333333', '0.5', '0.9999999999999999999999999999999999',
                 '1', '1.000000000000000000000000000000001', '2', '10', '1E10', '1E30', '1E300',
                 '-0.5', '-1', '-7.5', '-1E-20']
    atan_args += [str(random34(-3, 3, negative=rng.random() < 0.3)) for _ in range(20)]
    for a in atan_args:
        x = D(a)
        out.write('atan %s %s\n' % (a, text(atan(x, SHORT_DIGITS + 20), SHORT_DIGITS)))

    asin_args = ['1E-30', '0.001', '0.1', '0.5', '-0.5', '0.7071067811865475244008443621048490',
                 '0.9', '0.99', '0.9999999999', '0.9999999999999999999999999999999999', '1', '-1',
                 '-0.9999999999999999999999999999999999', '0.3',
                 # near +-1 with digits that 1 - x^2 loses to the rounding of x^2
                 '0.9999999999999999999999999999123457', '-0.9999999999999999999999999999123457',
                 '0.9999999999999987654321098765432101', '0.9999999999999999999999999999999987']
    asin_args += [str(random34(-3, -1, negative=rng.random() < 0.3)) for _ in range(16)]
    # either side of the arcsine 1/128, of the arccosine 1/128 and of the
    # table angle 51/64, where the kernels change their way
    asin_args += ['0.007812420527382831047187992457742557', '0.007812420527382831047187992457742558',
                  '-0.007812420527382831047187992457742556', '0.9999694825770951133061524946031997',
                  '0.9999694825770951133061524946031998', '-0.9999694825770951133061524946031996',
                  '0.7151753832640076322608157729575636', '0.7151753832640076322608157729575637',
                  '0.9999999999999999999999999999999998', '1E-6143', '0.5000000000000000000000000000000001']
    for a in asin_args:
        x = D(a)
        out.write('asin %s %s %s\n' % (a, text(asin(x, SHORT_DIGITS + 20), SHORT_DIGITS),
                                       text(acos(x, SHORT_DIGITS + 20), SHORT_DIGITS)))

    atan2_args = [('1', '1'), ('1', '-1'), ('-1', '-1'), ('-1', '1'), ('3', '-4'), ('-3', '-4'),
                  ('1E-20', '-1'), ('-1E-20', '-1'), ('1E20', '1E-20'), ('2', '1E30')]
    for _ in range(12):
        atan2_args.append((str(random34(-2, 2, negative=rng.random() < 0.5)),
                           str(random34(-2, 2, negative=rng.random() < 0.5))))
    for y, x in atan2_args:
        out.write('atan2 %s %s %s\n' % (y, x, text(atan2(D(y), D(x), SHORT_DIGITS + 20), SHORT_DIGITS)))

    for a in ['7', '-10', '6.5', '1E300', '-1E300', '1E6000', '9.999999999999999999999999999999999E+6144']:
        x = D(a)
        r = radians_of('RAD', abs(x), SHORT_DIGITS + 20)   # in [0, 2 pi)
        out.write('mod2pi %s %s\n' % (a, text(r if x > 0 else -r, SHORT_DIGITS)))

    for mode, a in [('RAD', '0.7'), ('RAD', '1'), ('RAD', '-2.5'), ('RAD', '1E300'), ('RAD', '1E6000'),
                    ('DEG', '30.3'), ('DEG', '1E6000'), ('GRAD', '77.7'), ('MULPI', '0.3')]:
        s, c, t = sin_cos_tan(mode, D(a), 1250)
        out.write('sincos1071 %s %s %s %s %s\n' % (mode, a, text(s, LONG_DIGITS), text(c, LONG_DIGITS),
                                                   text(t, LONG_DIGITS)))
    # 1/3 written to 1075 digits: the kernel reads it to 1071
    for a in ['0.' + '3' * LONG_DIGITS, '0.05', '3', '-1']:
        out.write('atan1071 %s %s\n' % (a, text(atan(D(a), LONG_DIGITS + 20), LONG_DIGITS)))
    for a in ['0.3', '-0.95']:
        x = D(a)
        out.write('asin1071 %s %s %s\n' % (a, text(asin(x, LONG_DIGITS + 20), LONG_DIGITS),
                                           text(acos(x, LONG_DIGITS + 20), LONG_DIGITS)))


if __name__ == '__main__':
    main()
