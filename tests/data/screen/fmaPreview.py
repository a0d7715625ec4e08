#!/usr/bin/python3
"""Reference values of the X*Y+Z preview: the exact X*Y+Z rounded once to 34
digits (half even), from Python's decimal module. Writes fmaPreview.txt
beside this script: one case a line, X Y Z and the result."""
import decimal
import os

context = decimal.Context(prec=34, rounding=decimal.ROUND_HALF_EVEN, Emax=6144, Emin=-6143)

cases = [
    # the sum cancels the leading digits of the product: one rounding keeps
    # the last ones (a product rounded first would lose them)
    ("1.000000000000000000000000000000001", "1.000000000000000000000000000000001", "-1"),
    ("3.333333333333333333333333333333333", "3", "-9.999999999999999999999999999999998"),
    ("1.5", "2", "0.25"),
    ("123456789012345678901234567890.1234", "9.876543210987654321098765432109876", "0.00001"),
    ("-2.5", "4", "10"),
    ("9.999999999999999999999999999999999E+3000", "9.999999999999999999999999999999999E+3000", "1"),
    # operands without a radix mark or an exponent are long integers, read
    # exactly; with reals
    ("12345678901234567890123456789012345678", "3", "1"),
    ("99999999999999999999999999999999999", "99999999999999999999999999999999999", "-1"),
    ("7", "0.1428571428571428571428571428571429", "0"),
]

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "fmaPreview.txt"), "w") as out:
    out.write("# X Y Z  X*Y+Z (exact, rounded once to 34 digits): written by fmaPreview.py\n")
    for x, y, z in cases:
        result = decimal.Decimal(x).fma(decimal.Decimal(y), decimal.Decimal(z), context)
        out.write(f"{x} {y} {z} {result}\n")
