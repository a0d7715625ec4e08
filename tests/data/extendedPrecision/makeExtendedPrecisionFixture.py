#!/usr/bin/env python3
"""Writes extendedPrecision.txt: the extended-precision items on product-sum
operands X*Y + Z (and T*A + B), with the value of each result from mpmath to
1100 digits (computed at 2200, so that the reduction of angles near 1E+500
keeps them all).

Each operand register is L<digits> (a long integer) or R<number> (a real34
with at most 34 digits); tags are none, rad, deg, grad, dms, mulpi. A line:
  <item> <id> <mode> <parameter> X Xtag Y Z T Ttag A B -> <value> <tag>
with '-' for the registers of a monadic item. The value of an operand is
computed exactly from its three registers here, independently of the
calculator; a tag-converting case gives the converted value.

Run: python3 makeExtendedPrecisionFixture.py > extendedPrecision.txt
"""
import mpmath
from mpmath import mp, mpf

mp.dps = 2200      # 1100 digits and room for the reduction of angles near 1E+500
OUT_DIGITS = 1100

def digits1000(x):
    """The first 1000 digits of |x| (truncated) as an integer text."""
    x = abs(x)
    e = int(mpmath.floor(mpmath.log10(x)))
    return str(int(mpmath.floor(x * mpf(10) ** (999 - e)))), e

def exact(reg):
    kind, text = reg[0], reg[1:]
    return mpf(int(text)) if kind == 'L' else mpf(text)

def value(x, y, z):
    if y == '-':
        return exact(x)     # X alone
    return exact(x) * exact(y) + exact(z)

# Operands: (X, Xtag, Y, Z)
sqrt2Digits, _ = digits1000(mpmath.sqrt(2))
eDigits, _ = digits1000(mpmath.e)
piDigits, _ = digits1000(mpmath.pi)
smallDigits, _ = digits1000(mpmath.sqrt(2) - 1)
SQRT2 = ('R1E-999', 'none', 'L' + sqrt2Digits, 'R1.234567890123456789012345678901234E-1001')
E     = ('R1E-999', 'none', 'L' + eDigits, 'R-7.5E-1002')
MINUSPI = ('R-1E-999', 'none', 'L' + piDigits, 'R0')
SMALL = ('R1E-1000', 'none', 'L' + smallDigits, 'R0')
LARGE = ('R1E-500', 'none', 'L' + eDigits, 'R3E-502')
def tagged(operand, tag):
    return (operand[0], tag) + operand[2:]
def plain(x, tag='none'):
    return ('R' + x, tag, 'R1', 'R0')

TURN = {'rad': 2 * mp.pi, 'grad': mpf(400), 'deg': mpf(360), 'dms': mpf(360), 'mulpi': mpf(2)}

def toRad(v, unit):
    return v * 2 * mp.pi / TURN[unit]

def fromRad(v, unit):
    return v * TURN[unit] / (2 * mp.pi)

def truncMod(a, b):
    q = mpmath.floor(abs(a) / abs(b))
    r = abs(a) - q * abs(b)
    return r if a >= 0 else -r

cases = []
def monadic(item, mode, operand, f, tag='none', parameter=0):
    x, xt, y, z = operand
    cases.append((item, mode, parameter, operand, None, f(value(x, y, z)), tag))

def dyadic(item, mode, second, first, f, tag='none'):
    v1 = value(first[0], first[2], first[3])
    v2 = value(second[0], second[2], second[3])
    cases.append((item, mode, 0, first, second, f(v2, v1), tag))

cases.append(('XPI', 'rad', 0, ('-', '-', '-', '-'), None, +mp.pi, 'none'))
monadic('XTOXFN', 'deg', plain('1.2345678901234567890'), lambda v: v)
monadic('XTOXFN', 'deg', ('L' + eDigits[:500], 'none', '-', '-'), lambda v: mpf(int(eDigits[:500])))
# sine family: an untagged operand takes the angular mode, a tagged one its tag
monadic('XSIN', 'rad', SQRT2, mpmath.sin)
monadic('XSIN', 'deg', plain('30'), lambda v: mpmath.sin(toRad(v, 'deg')))
monadic('XSIN', 'rad', plain('30', 'deg'), lambda v: mpmath.sin(toRad(v, 'deg')))
monadic('XCOS', 'deg', tagged(E, 'grad'), lambda v: mpmath.cos(toRad(v, 'grad')))
monadic('XTAN', 'rad', LARGE, mpmath.tan)
monadic('XTAN', 'grad', tagged(SQRT2, 'mulpi'), lambda v: mpmath.tan(toRad(v, 'mulpi')))
# inverse functions: the result in the angular mode, tagged so
monadic('XASIN', 'rad', SMALL, mpmath.asin, 'rad')
monadic('XACOS', 'grad', SMALL, lambda v: fromRad(mpmath.acos(v), 'grad'), 'grad')
monadic('XATAN', 'deg', E, lambda v: fromRad(mpmath.atan(v), 'deg'), 'deg')
dyadic('XATAN2', 'rad', E, MINUSPI, lambda y, x: mpmath.atan2(y, x), 'rad')
# logarithms, exponentials, roots
monadic('XLN', 'rad', LARGE, mpmath.ln)
monadic('XLOG', 'rad', LARGE, mpmath.log10)
monadic('XLOG', 'rad', plain('1000'), mpmath.log10)
monadic('XEXP', 'rad', SQRT2, mpmath.exp)
monadic('XEXP', 'rad', MINUSPI, mpmath.exp)
monadic('X10X', 'rad', E, lambda v: mpf(10) ** v)
monadic('XSQRT', 'rad', LARGE, mpmath.sqrt)
monadic('XSQR', 'rad', E, lambda v: v * v)
monadic('X1X', 'rad', LARGE, lambda v: 1 / v)
monadic('XCHS', 'rad', SQRT2, lambda v: -v)
# rounding to places and significant digits
monadic('XRDP', 'rad', E, lambda v: mpmath.nint(v * mpf(10) ** 500) / mpf(10) ** 500, parameter=500)
monadic('XRSD', 'rad', LARGE, lambda v: mpmath.nint(v / mpf(10) ** 480) * mpf(10) ** 480, parameter=20)
# angle reduction and conversions
monadic('XMODANG', 'rad', LARGE, lambda v: truncMod(v, 2 * mp.pi))
monadic('XMODANG', 'rad', tagged(LARGE, 'grad'), lambda v: truncMod(v, mpf(400)))
monadic('XMODANG', 'dms', plain('-730.5'), lambda v: truncMod(v, mpf(360)), 'dms')
monadic('XMODANG', 'rad', plain('730.5', 'dms'), lambda v: truncMod(v, mpf(360)), 'dms')
monadic('XDRG', 'rad', plain('180', 'deg'), lambda v: toRad(v, 'deg'), 'rad')
monadic('XDRG', 'deg', tagged(SQRT2, 'rad'), lambda v: fromRad(v, 'grad'), 'grad')
monadic('XDRG', 'grad', plain('180'), lambda v: v, 'grad')
monadic('XDRG', 'rad', plain('123.25', 'dms'), lambda v: v, 'deg')
monadic('XTODEG', 'rad', tagged(SQRT2, 'rad'), lambda v: fromRad(v, 'deg'), 'deg')
monadic('XTODEG', 'rad', SQRT2, lambda v: v, 'deg')
monadic('XTORAD', 'deg', plain('180', 'dms'), lambda v: toRad(v, 'deg'), 'rad')
monadic('XTORAD', 'deg', tagged(E, 'mulpi'), lambda v: toRad(v, 'mulpi'), 'rad')
# arithmetic: y op x with y = T*A + B
dyadic('XADD', 'rad', E, SQRT2, lambda y, x: y + x)
dyadic('XADD', 'rad', plain('2', 'deg'), plain('1'), lambda y, x: y + x, 'deg')
dyadic('XSUB', 'rad', SQRT2, E, lambda y, x: y - x)
dyadic('XMULT', 'rad', LARGE, MINUSPI, lambda y, x: y * x)
dyadic('XDIV', 'rad', SQRT2, LARGE, lambda y, x: y / x)
dyadic('XPOWER', 'rad', SQRT2, E, lambda y, x: y ** x)
dyadic('XPOWER', 'rad', MINUSPI, plain('3'), lambda y, x: y ** 3)
dyadic('XXRTY', 'rad', LARGE, SQRT2, lambda y, x: y ** (1 / x))
dyadic('XXRTY', 'rad', plain('-8'), plain('3'), lambda y, x: mpf(-2))
dyadic('XMOD', 'rad', LARGE, E, lambda y, x: truncMod(y, x))
dyadic('XMOD', 'rad', ('R-1E-500', 'none', 'L' + eDigits, 'R0'), SQRT2, lambda y, x: truncMod(y, x))

print('# made by makeExtendedPrecisionFixture.py (mpmath, 1100 digits)')
for item, mode, parameter, first, second, result, tag in cases:
    regs = list(first) + (list(second) if second else ['-', '-', '-', '-'])
    print(item, mode, parameter, ' '.join(regs), '->', mpmath.nstr(result, OUT_DIGITS, min_fixed=1, max_fixed=0, strip_zeros=False), tag)
