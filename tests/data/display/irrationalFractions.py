#!/usr/bin/python3
"""Writes irrationalFractions.txt: reals and their irrational-fraction texts.

Each line: value | level | propfr | dmx | text | value of the text
  value   the real, 34 significant digits: n/d times a constant computed
          with mpmath at 50 digits and rounded half-even to 34, a near miss
          (the same times 1 + 1e-20 or 1 - 1e-20), or a value that no
          constant matches
  level   the irrational-fraction level offered (1 LIMITIRFRAC, 3 FULLIRFRAC)
  propfr  1 with mixed numbers
  dmx     the DMX setting (0 means 32500)
  text    the expected text as the real formatter writes it with a front
          space and the product sign STD_DOT, bytes >= 0x80 written as \\xNN;
          '-' when the value is not shown as an irrational fraction
  value of the text   n/d times the constant rounded to 39 digits, rounded
          half-even to 34 digits ('-' when there is no such text)

The denominator is the best approximation of |value| / constant with a
denominator within the limit (fractions.Fraction.limit_denominator); the
match and the almost-equal mark follow the rules of the display, computed
with Python's decimal module at 26 digits: m = |value| / (constant / d),
n = m rounded half up, a match when n is at most 999999999 and |m - n| is
below d * 1e-24, the almost-equal mark when |m - n| is at least
(6d + 1) * 1e-34.
"""
from decimal import Decimal, Context, ROUND_HALF_EVEN, ROUND_HALF_UP, getcontext
from fractions import Fraction
import os
import mpmath

mpmath.mp.dps = 50
getcontext().prec = 90

SP4 = "\xa0\x05"
DOT = "\x80\xb7"
ALMOST = "\xa2\x48"
SQRT = "\xa2\x1a"
PI = "\x83\xc0"
E = "\xa1\x47"
PHI = "\x83\xd5"
HAIR = "\xa0\x0a"
SUP_MINUS = "\xa1\x6b"


def sub(d):
    return "\xa0" + chr(0x80 + d)


def sup(d):
    return "\xa1" + chr(0x60 + d)


CONSTANTS = [  # value, glyph text, level
    (mpmath.mpf(1), "", 0),
    (mpmath.sqrt(3), SQRT + sub(3), 1),
    (mpmath.sqrt(2), SQRT + sub(2), 1),
    (mpmath.pi, PI, 1),
    (mpmath.e, E, 2),
    ((1 + mpmath.sqrt(5)) / 2, PHI, 2),
    (mpmath.sqrt(5), SQRT + sub(5), 2),
    (mpmath.sqrt(7), SQRT + sub(7), 2),
    (mpmath.sqrt(mpmath.pi), SQRT + PI, 2),
    (1 / mpmath.pi, "(" + PI + SUP_MINUS + sup(1) + HAIR + ")", 2),
    (1 / mpmath.e, "(" + E + SUP_MINUS + sup(1) + HAIR + ")", 2),
    (mpmath.pi ** 2, "(" + PI + sup(2) + HAIR + HAIR + ")", 3),
    (mpmath.e ** 2, "(" + E + sup(2) + HAIR + HAIR + ")", 3),
    (1 / mpmath.pi ** 2, "(" + PI + SUP_MINUS + sup(2) + HAIR + HAIR + ")", 3),
    (1 / mpmath.e ** 2, "(" + E + SUP_MINUS + sup(2) + HAIR + HAIR + ")", 3),
]


def rounded(x, digits):
    return Context(prec=digits, rounding=ROUND_HALF_EVEN).create_decimal(mpmath.nstr(x, 50, strip_zeros=False, min_fixed=-100, max_fixed=100))


CONSTANTS39 = [(rounded(c, 39), g, level) for c, g, level in CONSTANTS]


def small_digits(n, glyph):
    text = ""
    digits = str(n)
    for i, c in enumerate(digits):
        if i > 0 and (len(digits) - i) % 3 == 0:
            text += SP4
        text += glyph(int(c))
    return text


def whole(n):
    digits = str(n)
    groups = []
    while len(digits) > 3:
        groups.insert(0, digits[-3:])
        digits = digits[:-3]
    groups.insert(0, digits)
    return "\xa0\x08".join(groups)


def irfrac_text(value, level, propfr, dmx):
    """The text and its value, or None when the value falls through."""
    limit = 32500 if dmx == 0 or dmx > 9999 else dmx
    x = Decimal(value)
    if abs(x) < Decimal("1e-24") or x == x.to_integral_value():
        return None
    c26 = Context(prec=26, rounding=ROUND_HALF_EVEN)
    for c, glyphs, row_level in CONSTANTS39:
        if row_level > level or abs(x) < Decimal("1e-16"):
            continue
        q = Fraction(abs(x)) / Fraction(c)
        if q > 999999999:
            continue
        d = q.limit_denominator(limit).denominator if q >= Fraction(1, 4 * limit) else 1
        m = c26.divide(abs(x), c26.divide(c, Decimal(d)))
        n = int(m.quantize(Decimal(1), rounding=ROUND_HALF_UP))
        rest = abs(c26.subtract(m, Decimal(n)))
        if n > 999999999 or n <= 0 or not rest < d * Decimal("1e-24"):
            continue
        is_one = c == 1
        mixed = propfr and n > d > 1
        if (is_one or mixed) and d <= 1:
            continue
        text = ALMOST if rest >= (6 * d + 1) * Decimal("1e-34") else ""
        text += SP4 + "-" if x < 0 else SP4
        if mixed:
            text += whole(n // d) + SP4 + SP4 + small_digits(n % d, sup) + "/" + small_digits(d, sub)
            if not is_one:
                text += SP4 + DOT + SP4 + glyphs
        elif is_one:
            text += small_digits(n, sup) + "/" + small_digits(d, sub)
        else:
            text += ("" if n == 1 else str(n) + DOT) + glyphs + ("/" + small_digits(d, sub) if d > 1 else "")
        shown = Context(prec=34, rounding=ROUND_HALF_EVEN).create_decimal(Context(prec=90).divide(Context(prec=90).multiply(Decimal(n), c), Decimal(d)))
        return text, -shown if x < 0 else shown
    return None


def escaped(text):
    return "".join(c if 0x20 <= ord(c) < 0x7f and c != "\\" else "\\x%02x" % ord(c) for c in text)


values = []
multiples = [(1, 2), (3, 4), (-2, 1), (7, 2), (5, 3), (-1, 1), (22, 7), (1, 17)]
for index, (c, _, _) in enumerate(CONSTANTS):
    for n, d in multiples[index % 4:index % 4 + 4]:
        values.append(rounded(mpmath.mpf(n) / d * c, 34))
    exact = mpmath.mpf(3) / 4 * c
    values.append(rounded(exact * (1 + mpmath.mpf("1e-20")), 34))
    values.append(rounded(exact * (1 - mpmath.mpf("1e-20")), 34))
    values.append(rounded(exact * (1 + mpmath.mpf("3e-25")), 34))
# The cases of the display rules and values that no constant matches.
for text in ("0.75", "0.1", "-0.75", "0.00010001000100010001000100010001", "1.234567890123456789012345678901234",
             "0.3183098861837906715377675267450288", "123456.7890123456789012345678901234", "2.5e-17", "1e-25"):
    values.append(Decimal(text))
values.append(rounded(mpmath.pi / 2, 34))
values.append(rounded(3 * mpmath.pi / 4, 34))
values.append(rounded(7 * mpmath.pi / 2, 34))
values.append(rounded(mpmath.sqrt(2), 34))
values.append(rounded(-mpmath.sqrt(2), 34))
values.append(rounded(2 * mpmath.sqrt(2), 34))
values.append(rounded(mpmath.mpf(1) / 17, 34))
values.append(rounded(mpmath.mpf(1) / 9999, 34))

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "irrationalFractions.txt"), "w") as f:
    f.write("# Made by irrationalFractions.py; value | level | propfr | dmx | text | value of the text\n")
    for value in values:
        for level in (1, 3):
            for propfr in (0, 1):
                for dmx in (0, 16, 9999):
                    result = irfrac_text(value, level, propfr, dmx)
                    if result is None:
                        f.write(f"{value} | {level} | {propfr} | {dmx} | - | -\n")
                    else:
                        f.write(f"{value} | {level} | {propfr} | {dmx} | {escaped(result[0])} | {result[1]}\n")
