#!/usr/bin/env python3
"""Reference integrals for the integration tests, by mpmath's quad at 80 digits (printed to 45).

Output: integrals.txt, one case a line:
name|equation|lower limit|upper limit|accuracies (ACC values, blank-separated)|integral (45 digits)
In the equation text '*' stands for the multiplication glyph and 'V' for the
square root glyph; a limit 'inf' or '-inf' is an infinity.
"""
from mpmath import mp, mpf, quad, exp, log, sqrt, inf, nstr

mp.dps = 80

ALL = "1e-30 1e-16 1e-8"


def limit(text):
    return {"inf": inf, "-inf": -inf}.get(text) if text in ("inf", "-inf") else mpf(text)


cases = [
    # name, equation, lower, upper, accuracies, integrand
    ("gaussOnUnitInterval", "EXP(-x^2)", "0", "1", ALL, lambda x: exp(-x * x)),
    ("logarithmSingularAtZero", "ln(x)", "0", "1", ALL, lambda x: log(x)),
    ("inverseRootSingularAtZero", "1/V(x)", "0", "1", ALL, lambda x: 1 / sqrt(x)),
    ("inverseSquareToInfinity", "1/x^2", "1", "inf", ALL, lambda x: 1 / x**2),
    ("xExpMinusXToInfinity", "x*EXP(-x)", "0", "inf", ALL, lambda x: x * exp(-x)),
    ("lorentzOverTheWholeLine", "1/(1+x^2)", "-inf", "inf", ALL, lambda x: 1 / (1 + x**2)),
    ("gaussLimitsSwapped", "EXP(-x^2)", "1", "0", ALL, lambda x: exp(-x * x)),
    ("lowerInfiniteLimit", "EXP(x)", "-inf", "0", ALL, lambda x: exp(x)),
    ("inverseRootSingularAtTheUpperLimit", "1/V(1-x)", "0", "1", "1e-16", lambda x: 1 / sqrt(1 - x)),
]

with open("integrals.txt", "w") as out:
    for name, equation, lower, upper, accuracies, f in cases:
        a, b = limit(lower), limit(upper)
        # split at the singular ends' other side so that quad sees each end once
        value = quad(f, [a, b], maxdegree=12) if a < b else -quad(f, [b, a], maxdegree=12)
        out.write(f"{name}|{equation}|{lower}|{upper}|{accuracies}|{nstr(value, 45, min_fixed=1, max_fixed=0)}\n")
