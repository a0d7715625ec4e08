#!/usr/bin/env python3
"""Reference first and second derivatives for the derivative tests, by
mpmath's diff at 60 digits (printed to 45).

Output: derivatives.txt, one case a line:
name|equation|x|f'(x)|f"(x)
In the equation text '*' stands for the multiplication glyph.

The program case (a function that is e^x from 1 on and a string below 1,
sampled just above 1) has the derivatives of e^x.
"""
from mpmath import mp, mpf, diff, exp, sin, log, atan, nstr

mp.dps = 60

functions = [
    ("exp", "EXP(x)", exp),
    ("sin", "sin(x)", sin),
    ("ln", "ln(x)", log),
    ("atan", "atan(x)", atan),
    ("cubic", "x^3-x", lambda x: x**3 - x),
    ("lorentz", "1/(1+x^2)", lambda x: 1 / (1 + x**2)),
]
points = ["0.0123", "1.23456789", "-2.3456", "123.456"]

with open("derivatives.txt", "w") as out:
    def write(name, equation, x, f):
        d1 = diff(f, mpf(x), 1)
        d2 = diff(f, mpf(x), 2)
        out.write(f"{name}|{equation}|{x}|{nstr(d1, 45)}|{nstr(d2, 45)}\n")

    for name, equation, f in functions:
        for x in points:
            if name == "ln" and x.startswith("-"):
                continue  # no real logarithm there
            write(f"{name}At{x}", equation, x, f)
    write("expAtZero", "EXP(x)", "0", exp)
    write("expJustAboveOne", "program", "1.00001", exp)
