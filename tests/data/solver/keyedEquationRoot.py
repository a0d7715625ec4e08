#!/usr/bin/env python3
"""Reference root of the equation typed on the keys in the equation editor
tests (the key-sequence test and the window case).

The equation F:xy^3+xy-2,5 (F the label, xy the variable, ',' the decimal
mark: xy^3 + xy - 2.5 = 0) has one real root; mpmath's findroot gives it at 60 digits from the guesses the tests
give the solver. Output: keyedEquationRoot.txt,
name|typed text|first guess|second guess|root (60 digits)
"""
import os

from mpmath import mp, findroot, mpf, nstr

mp.dps = 70
root = findroot(lambda x: x**3 + x - mpf('2.5'), (mpf(0), mpf(1)), solver='secant')
# the only real root: the cubic rises everywhere (3x^2 + 1 > 0)
assert abs(root**3 + root - mpf('2.5')) < mpf(10) ** -65
mp.dps = 60
line = "keyedCubic|F:xy^3+xy-2,5|0|1|" + nstr(root, 60, min_fixed=-1, max_fixed=-1) + "\n"
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "keyedEquationRoot.txt"), "w") as out:
    out.write(line)
print(line, end="")
