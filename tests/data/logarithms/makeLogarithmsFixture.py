#!/usr/bin/env python3
"""Writes logarithms.txt: arguments and reference values of the logarithm and
exponential kernels, for their accuracy tests.

The references come from Python's decimal module at 130 digits (its ln and
exp are correctly rounded), independent of the calculator's code; sine,
cosine, arctangent and pi for the complex cases are summed here from their
series at the same precision. Every reference is written rounded to 80
significant digits (half-even), enough to check results of up to 75 digits.

Line format (blank-separated; lines starting with # are comments):
  <function> <argument>... <reference>...
  real functions:    ln, ln1p, expm1, exp, pow10, pow2, log10  (one argument)
                     logxy y x                                  (two arguments)
  complex functions: cexp, cln, cln1p, cexpm1, euler            (re im -> re im)

The arguments come from a seeded generator, so the file is reproducible:
  python3 makeLogarithmsFixture.py > logarithms.txt
"""
import random
import sys
from decimal import Decimal, Context, ROUND_HALF_EVEN, localcontext, setcontext

PRECISION = 130
OUTPUT_DIGITS = 80
WORK = Context(prec=PRECISION, Emax=99999999, Emin=-99999999, rounding=ROUND_HALF_EVEN)
OUT = Context(prec=OUTPUT_DIGITS, Emax=99999999, Emin=-99999999, rounding=ROUND_HALF_EVEN)
setcontext(WORK)                               # also for the operators

rng = random.Random(20241221)


def ref(value):
    """The reference as text: rounded to 80 digits."""
    return str(OUT.plus(value))


def mantissa(digits):
    """A random integer of exactly `digits` digits."""
    return rng.randrange(10 ** (digits - 1), 10 ** digits)


def number(digits, exponent):
    """A random number of `digits` digits with adjusted exponent `exponent`."""
    return Decimal(mantissa(digits)).scaleb(exponent - digits + 1, WORK)


def near(value, distance, digits):
    """value + a random offset of magnitude about `distance`, written with
    at most `digits` significant digits."""
    offset = Decimal(rng.randrange(10 ** 5, 10 ** 6)).scaleb(-5, WORK) * distance
    if rng.random() < 0.5:
        offset = -offset
    x = WORK.add(value, offset)
    return Context(prec=digits).plus(x)


# --- real functions -------------------------------------------------------

def ln(x):
    return WORK.ln(x)


def ln1p(x):
    # 1 + x is exact at 130 digits for the arguments above 1E-30; below, four
    # terms of the series are exact enough
    if abs(x) < Decimal("1E-30"):
        return x - x * x / 2 + WORK.power(x, 3) / 3 - WORK.power(x, 4) / 4
    return WORK.ln(WORK.add(1, x))


def exp(x):
    return WORK.exp(x)


def expm1(x):
    # at 130 digits the subtraction keeps more than 75 digits for |x| > 1E-50;
    # below, two more terms of the series are exact enough
    if abs(x) < Decimal("1E-50"):
        return WORK.add(x, WORK.add(WORK.multiply(x, x) / 2, WORK.power(x, 3) / 6))
    return WORK.subtract(WORK.exp(x), 1)


def pow10(x):
    return WORK.exp(WORK.multiply(x, WORK.ln(Decimal(10))))


def pow2(x):
    return WORK.exp(WORK.multiply(x, WORK.ln(Decimal(2))))


def log10(x):
    return WORK.divide(WORK.ln(x), WORK.ln(Decimal(10)))


def logxy(y, x):
    return WORK.divide(WORK.ln(y), WORK.ln(x))


# --- series for the complex cases ----------------------------------------

def pi():
    with localcontext(WORK) as c:
        c.prec += 10
        # the recipe of the decimal module's documentation
        three = Decimal(3)
        lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
        while s != lasts:
            lasts = s
            n, na = n + na, na + 8
            d, da = d + da, da + 32
            t = (t * n) / d
            s += t
        return +s


PI = pi()


def sin_cos(x):
    with localcontext(WORK) as c:
        c.prec += 20
        two_pi = 2 * PI
        k = (x / two_pi).to_integral_value()
        a = x - k * two_pi
        s, c_, term, n = Decimal(0), Decimal(0), Decimal(1), 0
        # sum both series: term = a^n / n!
        while True:
            if n % 4 == 0:
                c_ += term
            elif n % 4 == 1:
                s += term
            elif n % 4 == 2:
                c_ -= term
            else:
                s -= term
            n += 1
            term = term * a / n
            if term == 0 or abs(term) < Decimal(10) ** (-(PRECISION + 30)):
                break
        return +s, +c_


def atan(x):
    with localcontext(WORK) as c:
        c.prec += 20
        halvings = 0
        while abs(x) > Decimal("0.01"):
            x = x / (1 + (1 + x * x).sqrt())
            halvings += 1
        x2, term, total, k = x * x, x, Decimal(0), 0
        while term != 0 and abs(term) > Decimal(10) ** (-(PRECISION + 30)):
            total += term / (2 * k + 1) if k % 2 == 0 else -term / (2 * k + 1)
            term *= x2
            k += 1
        return +(total * 2 ** halvings)


def atan2(y, x):
    if x > 0:
        return atan(y / x)
    if x < 0:
        return atan(y / x) + (PI if y >= 0 else -PI)
    return PI / 2 if y > 0 else -PI / 2


def cexp(a, b):
    m = WORK.exp(a)
    s, c = sin_cos(b)
    return WORK.multiply(m, c), WORK.multiply(m, s)


def cln(a, b):
    r2 = WORK.add(WORK.multiply(a, a), WORK.multiply(b, b))
    return WORK.ln(r2) / 2, atan2(b, a)


def cln1p(a, b):
    # ln|1 + z| = ln(1 + (2a + a^2 + b^2)) / 2 keeps the digits of a small z
    u = WORK.add(WORK.add(2 * a, WORK.multiply(a, a)), WORK.multiply(b, b))
    if abs(u) < Decimal("1E-50"):
        re = WORK.subtract(u / 2, WORK.multiply(u, u) / 4)
    else:
        re = WORK.ln(WORK.add(1, u)) / 2
    return re, atan2(b, WORK.add(1, a))


def cexpm1(a, b):
    # (e^a - 1) cos b - 2 sin^2(b/2) + i e^a sin b, exact enough at 130 digits
    s, c = sin_cos(b)
    sh, _ = sin_cos(b / 2)
    re = WORK.subtract(WORK.multiply(expm1(a), c), 2 * sh * sh)
    return re, WORK.multiply(WORK.exp(a), s)


def euler(a, b):
    return cexp(-b, a)


# --- arguments ------------------------------------------------------------

lines = []


def emit(name, args, values):
    lines.append(" ".join([name] + [str(a) for a in args] + [ref(v) for v in values]))


def real_case(name, x, f):
    emit(name, [x], [f(x)])


def ln_cases():
    for text in ["1", "2", "10", "0.5", "0.75", "3", "1E-100", "1E+100", "1E+999999", "1E-999999",
                 "1.5", "0.1", "9.999999999999999999999999999999999", "1.000000000000000000000000000000001",
                 "0.9999999999999999999999999999999999", "2.718281828459045235360287471352662",
                 "3.162277660168379332", "1.41421356237309504880168872420969807856967187537694807317667973799"]:
        real_case("ln", Decimal(text), ln)
    for k in range(1, 39):                     # near 1: the relative route and its edge
        real_case("ln", near(Decimal(1), Decimal(10) ** -k, 39), ln)
    for k in (1, 2, 3, 4, 5, 6, 7, 10, 20, 30, 40, 60, 70):
        real_case("ln", near(Decimal(1), Decimal(10) ** -k, 75), ln)
    for _ in range(30):                        # typical magnitudes, 34 digits
        real_case("ln", number(34, rng.randint(-12, 12)), ln)
    for _ in range(12):                        # 39-digit intermediates
        real_case("ln", number(39, rng.randint(-5, 5)), ln)
    for _ in range(10):                        # huge and tiny
        real_case("ln", number(34, rng.choice([-1, 1]) * rng.randint(1000, 999990)), ln)
    for _ in range(8):
        real_case("ln", number(34, rng.randint(-6100, 6100)), ln)
    for _ in range(10):                        # full 75-digit arguments
        real_case("ln", number(75, rng.randint(-30, 30)), ln)
    for k in (1, 2, 3, 5, 8, 13, 64, 100):     # powers of two and ten, just off
        real_case("ln", near(Decimal(2) ** k, Decimal(10) ** -20, 34), ln)
        real_case("ln", near(Decimal(10) ** k, Decimal(10) ** (k - 30), 34), ln)


def ln1p_cases():
    for text in ["1", "-0.5", "1E-50", "-1E-50", "1E-5", "-1E-5", "9.99999E-6", "1.00001E-5", "1E+50", "1E+999999",
                 "-0.9999999999999999999999999999999999", "0.1", "1E-400000", "-9.99999999999999999999999999999999999999E-1"]:
        real_case("ln1p", Decimal(text), ln1p)
    for k in range(0, 60, 2):
        x = number(34, -k)
        real_case("ln1p", x if rng.random() < 0.5 else -x if k > 0 else x, ln1p)
    for k in (3, 6, 9, 12, 20, 40):
        real_case("ln1p", number(75, -k), ln1p)
    for _ in range(20):
        real_case("ln1p", number(34, rng.randint(-1, 3)), ln1p)
    for _ in range(10):                        # close to -1
        real_case("ln1p", WORK.subtract(number(34, -rng.randint(2, 30)), 1), ln1p)
    for _ in range(6):
        real_case("ln1p", number(34, rng.randint(10, 600)), ln1p)


def expm1_cases():
    for text in ["1E-40", "-1E-40", "0.05", "-0.05", "1E-5", "-1E-5", "9.99999E-6", "-9.99999E-6", "1", "-1",
                 "1.1512925464970228420", "1.1512925464970228421", "-1.1512925464970228421", "2.302585092994045684017991454684364",
                 "1E-999999", "-1000", "-80", "700", "2000000", "-2000000", "1E-300"]:
        real_case("expm1", Decimal(text), expm1)
    for k in range(0, 60, 2):
        x = number(34, -k)
        real_case("expm1", x if rng.random() < 0.5 else -x, expm1)
    for k in (3, 6, 9, 12, 20, 40):
        real_case("expm1", number(75, -k) * (1 if k % 2 else -1), expm1)
    for _ in range(24):
        x = number(34, rng.randint(-1, 2))
        real_case("expm1", x if rng.random() < 0.5 else -x, expm1)
    for _ in range(8):                         # large, within the range guard of 2E+6
        x = min(number(34, rng.randint(3, 6)), Decimal("1999999.5"))
        real_case("expm1", x if rng.random() < 0.5 else -x, expm1)


def exp_cases():
    for text in ["1", "-1", "0.5", "1E-40", "-1E-40", "2000000", "-2000000", "1999999.999999999999999999999999999",
                 "-1999999.999999999999999999999999999", "2.302585092994045684017991454684364", "-0.6931471805599453094172321214581766",
                 "14.14213562373095048801688724209698", "1E-20", "-1E-20", "1E-60"]:
        real_case("exp", Decimal(text), exp)
    for _ in range(40):                        # negative arguments, of every size up to the guard
        real_case("exp", -min(number(34, rng.randint(-8, 6)), Decimal("1999999.5")), exp)
    for _ in range(30):
        real_case("exp", number(34, rng.randint(-8, 5)), exp)
    for _ in range(10):
        x = number(39, rng.randint(-3, 3))
        real_case("exp", x if rng.random() < 0.5 else -x, exp)
    for _ in range(10):
        x = number(75, rng.randint(-3, 4))
        real_case("exp", x if rng.random() < 0.5 else -x, exp)
    for k in (1, 2, 3, 10, 100, 1000, 400000):  # halfway between decimal exponents
        real_case("exp", near(WORK.multiply(Decimal(k) + Decimal("0.5"), WORK.ln(Decimal(10))), Decimal("1E-20"), 34), exp)


def power_cases():
    for text in ["3", "-3", "0.5", "-0.5", "1E-30", "20", "-20", "34", "300000", "-300000", "868588", "-868588",
                 "0.3010299956639811952137388947244930", "12.5", "-7.25", "1000", "2.5E-8"]:
        real_case("pow10", Decimal(text), pow10)
    for _ in range(12):
        x = number(34, rng.randint(-3, 3))
        real_case("pow10", x if rng.random() < 0.5 else -x, pow10)
    for text in ["10", "-10", "0.5", "64", "100", "113", "-1074", "3326", "1E-30", "0.1", "-0.1",
                 "1.442695040888963407359924681001892", "2885390.08", "-2885390.08"]:
        real_case("pow2", Decimal(text), pow2)
    for _ in range(12):
        x = number(34, rng.randint(-3, 3))
        real_case("pow2", x if rng.random() < 0.5 else -x, pow2)
    for text in ["2", "0.5", "1001", "3.16227766016837933199889354443271853", "1E-77", "123456789"]:
        real_case("log10", Decimal(text), log10)
    for _ in range(8):
        real_case("log10", number(34, rng.randint(-50, 50)), log10)
    for y, x in [("8", "2"), ("81", "3"), ("0.5", "10"), ("1000", "0.1"), ("1E+100", "7")]:
        emit("logxy", [Decimal(y), Decimal(x)], [logxy(Decimal(y), Decimal(x))])
    for _ in range(8):
        y, x = number(34, rng.randint(-20, 20)), number(34, rng.randint(-3, 3))
        emit("logxy", [y, x], [logxy(y, x)])


def complex_cases():
    pairs = [("1", "1"), ("0", "3.14159265358979323846264338327950288"), ("-1", "0.5"), ("2.5", "-3"), ("1E-20", "1E-20"),
             ("-0.5", "-1E-30"), ("10", "100"), ("-3", "1000")]
    for _ in range(8):
        pairs.append((str(number(34, rng.randint(-2, 1)) * rng.choice([-1, 1])), str(number(34, rng.randint(-2, 1)) * rng.choice([-1, 1]))))
    for a, b in pairs:
        a, b = Decimal(a), Decimal(b)
        emit("cexp", [a, b], cexp(a, b))
        emit("euler", [a, b], euler(a, b))
    for a, b in [("1", "1"), ("-1", "0.000001"), ("3", "-4"), ("1E-20", "-1E+20"), ("0.6", "0.8"), ("-2", "0"),
                 ("0", "-0.5"), ("1.0000001", "0.0000001")] + pairs[8:]:
        a, b = Decimal(a), Decimal(b)
        emit("cln", [a, b], cln(a, b))
    for a, b in [("1E-7", "1E-7"), ("0", "0.5"), ("-2", "0"), ("3E-7", "-4E-7"), ("1E-30", "2E-30"), ("-0.5", "0.25"),
                 ("2", "2"), ("9.99E-7", "1E-9"), ("-1E-4", "1E-4")] + pairs[8:]:
        a, b = Decimal(a), Decimal(b)
        emit("cln1p", [a, b], cln1p(a, b))
    for a, b in [("1E-7", "1E-7"), ("1E-30", "-2E-30"), ("0.5", "0.5"), ("-2", "3"), ("0.01", "-0.02"), ("1E-3", "1"),
                 ("-1E-12", "2E-6"), ("5", "-0.25")] + pairs[8:]:
        a, b = Decimal(a), Decimal(b)
        emit("cexpm1", [a, b], cexpm1(a, b))


ln_cases()
ln1p_cases()
expm1_cases()
exp_cases()
power_cases()
complex_cases()

sys.stdout.write("# Logarithm and exponential references: made by makeLogarithmsFixture.py, do not edit.\n")
sys.stdout.write("# <function> <arguments> <reference values rounded to 80 digits>\n")
for line in lines:
    sys.stdout.write(line + "\n")
