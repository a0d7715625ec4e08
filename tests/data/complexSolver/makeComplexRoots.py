#!/usr/bin/env python3
"""Reference roots for the complex solver tests: every root of each equation
that a search may reach, by mpmath's findroot at 60 digits (printed to 45),
and whether the conjugate of each is a root too.

Output: complexRoots.txt, one case a line:
name|equation|guess Y|guess X|root re;root im;conjugate is a root (1/0) [, more roots]
In the equation text '*' stands for the multiplication glyph and 'i' for
the imaginary unit written as the calculator's equations write it.
"""
from mpmath import mp, mpc, mpf, findroot, exp, nstr, chop

mp.dps = 60


def roots(f, starts):
    found = []
    for s in starts:
        r = mpc(chop(findroot(f, mpc(complex(s))), tol=mpf("1e-50")))
        if all(abs(r - q) > mpf("1e-40") for q in found):
            found.append(r)
    return found


def text(r, f):
    conj = abs(f(r.conjugate())) < mpf("1e-50")
    return "%s;%s;%d" % (nstr(r.real, 45, min_fixed=-5, max_fixed=5), nstr(r.imag, 45, min_fixed=-5, max_fixed=5),
                         1 if conj and abs(r.imag) > 0 else 0)


cases = [
    # name, equation, guess Y, guess X, f, starts of findroot covering every root nearby
    ("zSquaredPlusOne", "z^2+1", "0", "1", lambda z: z * z + 1, ["1j", "-1j"]),
    ("quadraticWithComplexRoots", "z^2-2*z+5", "0", "1", lambda z: z * z - 2 * z + 5, ["1+2j", "1-2j"]),
    ("cubeRootsOfOne", "z^3-1", "0", "0.5", lambda z: z**3 - 1, ["1", "-0.5+0.8j", "-0.5-0.8j"]),
    ("expPlusOne", "EXP(z)+1", "0", "1", lambda z: exp(z) + 1, ["%dj" % k for k in (3, -3, 9, -9, 15, -15, 22, -22)]),
    ("rootAtTheFirstGuess", "z-2", "3", "2", lambda z: z - 2, ["2"]),
]

with open("complexRoots.txt", "w") as out:
    for name, eq, gy, gx, f, starts in cases:
        rs = roots(f, starts)
        out.write("%s|%s|%s|%s|%s\n" % (name, eq, gy, gx, ",".join(text(r, f) for r in rs)))
