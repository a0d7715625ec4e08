#!/usr/bin/python3
"""Writes angleTexts.txt: reals tagged with an angular mode and their texts.

Each line: value | mode | format | digits | expected text | value of the text
  value     the real as a 34-digit decimal (degrees for DMS)
  mode      RAD, GRAD, DEG, DMS, MULPI, SEC
  format    FIX or ALL, with digits (the display format of the case)
  expected  the text in the calculator's character set, bytes >= 0x80 and
            the filler written as \\xNN
  value of the text   for DMS the degrees the text shows,
            D + M/60 + (S + H/100)/3600 rounded to 34 digits; '-' otherwise

The number before a unit is written here from the decimal rules of the
display (half-up rounding at the shown place, groups of three digits
separated by the punctuation space A0 08, '.' as radix mark, a leading space
for a positive value); the degrees, minutes, seconds and hundredths of DMS
come from the D.MMSS form of the value, rounded to 34 digits, cut into
two-digit parts with truncation and carried (100 hundredths, 60 seconds,
60 minutes).
"""
from decimal import Decimal, getcontext, ROUND_HALF_UP, ROUND_DOWN, ROUND_HALF_EVEN
from fractions import Fraction
import os

getcontext().prec = 80

PUNCT = "\xa0\x08"
UNITS = {"RAD": "\x82\xb3", "GRAD": "\x9d\x4d", "DEG": "\x80\xb0", "MULPI": "\xac\x66", "SEC": "s"}
DEGREE = "\x80\xb0"
MINUTES = "\xa0\x19"
SECONDS = "\xa0\x1d"
CDOT = "\x80\xb7"
SUB10 = "\xa4\x7d"
SUP = ["\xa1" + chr(0x60 + d) for d in range(10)]
SUP_MINUS = "\xa1\x6b"
HAIR = "\xa0\x0a"


def round34(x: Fraction) -> Decimal:
    ctx = getcontext().copy()
    ctx.prec = 34
    ctx.rounding = ROUND_HALF_EVEN
    return ctx.create_decimal(Decimal(x.numerator) / Decimal(x.denominator))


def grouped(digits: str) -> str:
    groups = []
    while len(digits) > 3:
        groups.insert(0, digits[-3:])
        digits = digits[:-3]
    groups.insert(0, digits)
    return PUNCT.join(groups)


def fixed(value: Decimal, decimals: int) -> str:
    q = value.copy_abs().quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    integer, _, fraction = f"{q:f}".partition(".")
    fraction_groups = [fraction[i:i + 3] for i in range(0, len(fraction), 3)]
    text = grouped(integer) + "." + PUNCT.join(fraction_groups)
    return ("-" if value < 0 else " ") + text


def superscript(n: int) -> str:
    return (SUP_MINUS if n < 0 else "") + "".join(SUP[int(c)] for c in str(abs(n))) + HAIR


def scientific(value: Decimal, decimals: int) -> str:
    exponent = value.copy_abs().adjusted()
    mantissa = value.copy_abs().scaleb(-exponent).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    if mantissa >= 10:
        exponent += 1
        mantissa = (mantissa / 10).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    integer, _, fraction = f"{mantissa:f}".partition(".")
    fraction_groups = [fraction[i:i + 3] for i in range(0, len(fraction), 3)]
    text = ("-" if value < 0 else " ") + integer + "." + PUNCT.join(fraction_groups)
    return text + (CDOT + SUB10 + superscript(exponent) if exponent != 0 else "")


def dms(value: Decimal):
    """The DMS text and the degrees it shows."""
    x = Fraction(value)
    negative = x < 0
    x = abs(x)
    d = int(x)
    minutes_exact = (x - d) * 60
    m = int(minutes_exact)
    s = (minutes_exact - m) * 60
    dmmss = Fraction(round34(Fraction(d) + Fraction(m, 100) + s / 10000))
    parts = []
    rest = dmmss
    for _ in range(3):
        part = int(rest)
        parts.append(part)
        rest = (rest - part) * 100
    deg, mins, secs = parts
    hundredths = int(rest)
    if hundredths > 99:
        hundredths -= 100
        secs += 1
    if secs > 59:
        secs -= 60
        mins += 1
    if mins > 59:
        mins -= 60
        deg += 1
    text = ("-" if negative else " ") + grouped(str(deg)) + DEGREE
    text += (" " if mins < 10 else "") + str(mins) + MINUTES
    text += (" " if secs < 10 else "") + str(secs) + "." + "%02d" % hundredths + SECONDS
    shown = Fraction(deg) + Fraction(mins, 60) + (Fraction(secs) + Fraction(hundredths, 100)) / 3600
    if negative:
        shown = -shown
    return text, round34(shown)


def escaped(text: str) -> str:
    return "".join(c if 0x20 <= ord(c) < 0x7f and c != "\\" else "\\x%02x" % ord(c) for c in text)


def plain(value: Decimal) -> str:
    return format(value, "E") if value.adjusted() < -6 or value.adjusted() > 33 else format(value, "f")


lines = []
# Every unit after a fixed number.
for mode in ("RAD", "GRAD", "DEG", "MULPI"):
    for value in ("1.5", "-0.125", "1234.56789"):
        v = Decimal(value)
        lines.append((value, mode, "FIX", 2, fixed(v, 2) + UNITS[mode], "-"))
lines.append(("0.5", "MULPI", "ALL", 0, " 0.5" + UNITS["MULPI"], "-"))
# Seconds never in a fixed form: FIX 4 falls back to the power-of-ten form.
for value in ("12", "0.5", "-3600.25", "7"):
    v = Decimal(value)
    lines.append((value, "SEC", "FIX", 4, scientific(v, 4) + UNITS["SEC"], "-"))
# Degrees, minutes, seconds and hundredths.
for value in ("30.5", "-30.5", "12.345678", "0.0001", "359.9999999", "-0.5125",
              "12345.99999999999999999999999999999", "89.99999999999999999999999999999999",
              "1.999999999999999999999999999999999", "45"):
    text, shown = dms(Decimal(value))
    lines.append((value, "DMS", "FIX", 2, text, plain(shown)))

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "angleTexts.txt"), "w") as f:
    f.write("# Made by angleTexts.py; value | mode | format | digits | text | value of the text\n")
    for value, mode, fmt, digits, text, shown in lines:
        f.write(f"{value} | {mode} | {fmt} | {digits} | {escaped(text)} | {shown}\n")
