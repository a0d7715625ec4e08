#!/usr/bin/env python3
"""Writes productsReference.txt: operands and reference results of the
calculator's multiplication and division, for the tests of the item x and
the item division.

Everything is computed with Python's decimal module, independently of the
calculator's decimal library:
  real        register form: the exact product or quotient of two 34-digit
              reals rounded once to 34 digits, half-even.
  lonireal    a long integer times a real: the integer read at 39 digits,
              the product rounded to 39 digits, then to 34 (the working
              form of the calculator).
  lonilonI    a long integer divided by a long integer: the exact quotient
              as an integer when the division leaves no remainder, else
              both read at 39 digits, divided at 39 digits, rounded to 34.
  bigint      exact products of long integers of up to 3328 bits; a pair
              whose bit counts add up to more than 3328 must be refused.
  cplx        complex products and quotients at 39 digits, following the
              calculator's kernel steps (a fused multiply-add recovers the
              rounding error of the first product in each part of a
              product; a quotient is (ac + bd) / (c^2 + d^2) and
              (bc - ad) / (c^2 + d^2), each sum one product and one fused
              multiply-add), then rounded to 34 digits. The script checks
              every such value against the exactly computed complex result
              rounded once to 34 digits and reports the differences on
              standard error.

Line formats (fields separated by one blank):
  real     mul|div  Y X result
  lonireal mul      Y X result
  lonilonI div      Y X integer|real result
  bigint   mul      Y X result|overflow
  cplx     mul|div  Yre Yim Xre Xim resultRe resultIm

Run: python3 makeProductsFixture.py > productsReference.txt
"""
import random
import sys
from decimal import Decimal as D, Context, ROUND_HALF_EVEN, localcontext, setcontext

random.seed(20261221)

C34 = Context(prec=34, rounding=ROUND_HALF_EVEN, Emax=6144, Emin=-6143)
C39 = Context(prec=39, rounding=ROUND_HALF_EVEN, Emax=999999, Emin=-999999)
EXACT = Context(prec=3000, rounding=ROUND_HALF_EVEN, Emax=999999, Emin=-999999)
# Unary operators round in the thread's context: keep it exact.
setcontext(EXACT)


def random_real(max_digits=34, exponent_span=150):
    digits = random.randint(1, max_digits)
    coefficient = random.randint(10 ** (digits - 1), 10 ** digits - 1)
    exponent = random.randint(-exponent_span, exponent_span) - digits + 1
    sign = random.choice([1, -1])
    return D(sign * coefficient).scaleb(exponent, EXACT)


def random_integer(max_digits):
    digits = random.randint(1, max_digits)
    return random.choice([1, -1]) * random.randint(10 ** (digits - 1), 10 ** digits - 1)


def text(x):
    return str(x)


lines = []
differences = 0

# Register form: one rounding to 34 digits
for _ in range(300):
    y, x = random_real(), random_real()
    lines.append("real mul %s %s %s" % (y, x, C34.multiply(y, x)))
for _ in range(300):
    y, x = random_real(), random_real()
    lines.append("real div %s %s %s" % (y, x, C34.divide(y, x)))

# A long integer times a real, in working form
for _ in range(80):
    n = random_integer(45)
    x = random_real()
    product = C39.multiply(C39.plus(D(n)), x)
    lines.append("lonireal mul %d %s %s" % (n, x, C34.plus(product)))

# A long integer divided by a long integer
for i in range(160):
    x = random_integer(25 if i % 2 else 45)
    if x == 0:
        x = 7
    if i % 3 == 0:
        y = x * random_integer(30)        # an exact quotient
    else:
        y = random_integer(60)
    if y % x == 0 and (y // x) * x == y:
        q = abs(y) // abs(x)
        q = q if (y < 0) == (x < 0) else -q
        lines.append("lonilonI div %d %d integer %d" % (y, x, q))
    else:
        quotient = C39.divide(C39.plus(D(y)), C39.plus(D(x)))
        lines.append("lonilonI div %d %d real %s" % (y, x, C34.plus(quotient)))

# Long integers up to the bound of 3328 bits
def random_bits(bits):
    return random.choice([1, -1]) * (random.getrandbits(bits - 1) | (1 << (bits - 1)))

for ybits, xbits in [(1000, 2000), (1500, 1500), (1664, 1664), (3000, 328), (3327, 1), (1, 3328),
                     (1665, 1664), (2000, 1400), (3328, 2), (1700, 1700)]:
    y, x = random_bits(ybits), random_bits(xbits)
    if y.bit_length() + x.bit_length() <= 3328:
        lines.append("bigint mul %d %d %d" % (y, x, y * x))
    else:
        lines.append("bigint mul %d %d overflow" % (y, x))


def kernel_product(a, b, c, d):
    p = C39.multiply(a, c)
    r = C39.fma(b.copy_negate(), d, p)
    re = C39.add(C39.fma(a, c, p.copy_negate()), r)
    p = C39.multiply(a, d)
    r = C39.fma(b, c, p)
    im = C39.add(C39.fma(a, d, p.copy_negate()), r)
    return re, im


def kernel_quotient(a, b, c, d):
    n = C39.fma(d, d, C39.multiply(c, c))
    m = C39.fma(b, d, C39.multiply(a, c))
    re = C39.divide(m, n)
    m = C39.fma(a.copy_negate(), d, C39.multiply(b, c))
    im = C39.divide(m, n)
    return re, im


def exact_product(a, b, c, d):
    return (C34.plus(EXACT.subtract(EXACT.multiply(a, c), EXACT.multiply(b, d))),
            C34.plus(EXACT.add(EXACT.multiply(b, c), EXACT.multiply(a, d))))


def exact_quotient(a, b, c, d):
    n = EXACT.add(EXACT.multiply(c, c), EXACT.multiply(d, d))
    with localcontext(Context(prec=200, Emax=999999, Emin=-999999)) as ctx:
        re = ctx.divide(EXACT.add(EXACT.multiply(a, c), EXACT.multiply(b, d)), n)
        im = ctx.divide(EXACT.subtract(EXACT.multiply(b, c), EXACT.multiply(a, d)), n)
    return C34.plus(re), C34.plus(im)


for operation, kernel, exact in [("mul", kernel_product, exact_product), ("div", kernel_quotient, exact_quotient)]:
    for _ in range(200):
        a, b, c, d = (random_real(exponent_span=40) for _ in range(4))
        re, im = kernel(a, b, c, d)
        re, im = C34.plus(re), C34.plus(im)
        if (re, im) != exact(a, b, c, d):
            differences += 1
        lines.append("cplx %s %s %s %s %s %s %s" % (operation, a, b, c, d, re, im))

print("# Reference values of multiplication and division; made by makeProductsFixture.py")
for line in lines:
    print(line)
print("complex results differing from the correctly rounded ones: %d" % differences, file=sys.stderr)
