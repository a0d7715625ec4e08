#!/usr/bin/env python3
"""Reference sums and products for the Σn/Πn tests, exact with Python's
fractions, printed to 50 significant digits (integers in full).

Output: sums.txt, one case a line:
name|item|program|start (Z)|end (Y)|step (X)|terms|exact value
The programs are named in the test: 'inverseSquare' returns 1/k², 'identity'
returns k, 'square' returns k², 'rootOfMinus' returns √(-k) with complex
results allowed, an imaginary number: its product is given as "real,imaginary".
"""
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 50

programs = {
    "inverseSquare": lambda k: 1 / (k * k),
    "identity": lambda k: k,
    "square": lambda k: k * k,
}

# √(-k) = i·√k: the product over 1..3 is i³·√6 = -i·√6
complexCases = [
    ("complexTermsGiveAComplex", "PIn", "rootOfMinus", "1", "3", "1", 3, "0," + str(-Decimal(6).sqrt())),
]


def counters(start, end, step):
    k = start
    while (k - end) * (1 if step > 0 else -1) <= 0:
        yield k
        if step == 0:
            break
        k += step


def text(value):
    if value.denominator == 1:
        return str(value.numerator)
    return str(Decimal(value.numerator) / Decimal(value.denominator))


cases = [
    ("inverseSquaresTo2000", "SIGMAn", "inverseSquare", "1", "2000", "1"),
    ("thirtyFactorial", "PIn", "identity", "1", "30", "1"),
    ("oneTermWhenStartIsEnd", "SIGMAn", "square", "3", "3", "0"),
    ("quarterSteps", "SIGMAn", "identity", "1", "2", "0.25"),
    ("downwards", "SIGMAn", "square", "10", "1", "-3"),
    ("fortyFactorial", "iPIn", "identity", "1", "40", "1"),
    ("integerSquaresTo10", "iSIGMAn", "square", "1", "10", "1"),
]

with open("sums.txt", "w") as out:
    for name, item, program, start, end, step in cases:
        s, e, d = Fraction(start), Fraction(end), Fraction(step)
        f = programs[program]
        product = item in ("PIn", "iPIn")
        value = Fraction(1 if product else 0)
        terms = 0
        for k in counters(s, e, d):
            terms += 1
            value = value * f(k) if product else value + f(k)
        out.write(f"{name}|{item}|{program}|{start}|{end}|{step}|{terms}|{text(value)}\n")
    for name, item, program, start, end, step, terms, value in complexCases:
        out.write(f"{name}|{item}|{program}|{start}|{end}|{step}|{terms}|{value}\n")
