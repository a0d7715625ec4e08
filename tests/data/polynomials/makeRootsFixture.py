#!/usr/bin/env python3
"""Writes roots.txt: the roots of SLVQ's quadratics and SLVC's cubics from
mpmath's polyroots at 60 digits, in the order the calculator puts them on
the stack (X first):

  slvq  a b c      x1 x2       (coefficients and roots as re:im)
  slvc  a b c d    x1 x2 x3

SLVQ: x1 is q/a and x2 is c/q with q = -(b + s w)/2, w the principal root of
the discriminant and s chosen so that b and s w do not cancel; a linear
equation gives -c/b and NaN. SLVC: the roots sorted by real roots first,
then modulus, then a non-negative real part, a non-negative imaginary part,
then real and imaginary parts by magnitude; zero roots and NaN come last.
"""
import mpmath
from mpmath import mp, mpc, mpf

mp.dps = 60


def c(text):
    re, _, im = text.partition(":")
    return mpc(mpf(re), mpf(im or "0"))


def fmt(z):
    if isinstance(z, str):
        return z
    return "%s:%s" % (mpmath.nstr(z.real, 40, min_fixed=0, max_fixed=0), mpmath.nstr(z.imag, 40, min_fixed=0, max_fixed=0))


def clean(z, scale):
    # parts below 1e-45 of the scale are rounding noise of polyroots
    re = z.real if abs(z.real) > scale * mpf("1e-45") else mpf(0)
    im = z.imag if abs(z.imag) > scale * mpf("1e-45") else mpf(0)
    return mpc(re, im)


def quadratic(a, b, cc):
    if a == 0:
        return [-cc / b, "NaN:0"]
    if cc == 0:
        return [mpc(0), -b / a]
    w = mpmath.sqrt(b * b - 4 * a * cc)
    if (b.conjugate() * w).real < 0:
        w = -w
    q = -(b + w) / 2
    return [q / a, cc / q]


def key(z):
    m = abs(z)
    real = z.imag == 0
    return (m == 0, 0 if real else 1, m, z.real < 0, z.imag < 0,
            (z.real < 0, abs(z.real)), (z.imag < 0, abs(z.imag)))


def cubic(a, b, cc, d):
    if a == 0:
        two = quadratic(b, cc, d)
        return sorted([z for z in two if not isinstance(z, str)], key=key) + [z for z in two if isinstance(z, str)] + ["NaN:NaN"]
    roots = mpmath.polyroots([a, b, cc, d], maxsteps=400, extraprec=400)
    scale = max([abs(r) for r in roots] + [mpf(1)])
    roots = [clean(mpc(r), scale) for r in roots]
    if all(x.imag == 0 for x in (a, b, cc, d)):
        # with real coefficients a root is real or one of a conjugate pair
        roots = [mpc(r.real, 0) if abs(r.imag) < scale * mpf("1e-40") else r for r in roots]
    return sorted(roots, key=key)


quadratics = [
    ("1", "-3", "2"), ("1", "0", "1"), ("1", "1E20", "1"), ("1", "-1E20", "1"), ("2", "5", "-3"), ("1", "2", "5"),
    ("3", "0", "0"), ("0", "2", "3"), ("1", "1E20:1", "1:1"), ("1:2", "3:-1", "-4:0.5"), ("0:1", "0", "1"),
    ("1", "-1E20:-1E19", "2:3"),
]
cubics = [
    ("1", "-6", "11", "-6"), ("1", "0", "0", "-1"), ("1", "0", "6", "20"), ("1", "0", "1E-45", "1"), ("2", "3", "4", "5"),
    ("1", "0", "0", "0"), ("0", "1", "-3", "2"), ("1", "0:1", "2", "3:-1"), ("1:1", "2", "0:-3", "1"), ("1", "-3", "3", "-1"),
    ("1", "0", "-1E-45", "-1"),
]
with open(__file__.replace("makeRootsFixture.py", "roots.txt"), "w") as out:
    out.write("# made by makeRootsFixture.py (mpmath polyroots at 60 digits)\n")
    for a, b, cc in quadratics:
        # the values from polyroots, in the order of the formula's roots
        order = quadratic(c(a), c(b), c(cc))
        if c(a) == 0:
            roots = [mpmath.polyroots([c(b), c(cc)])[0], "NaN:0"]
        else:
            found = [mpc(z) for z in mpmath.polyroots([c(a), c(b), c(cc)], maxsteps=400, extraprec=800)]
            roots = [min(found, key=lambda z: abs(z - x)) for x in order]
            assert roots[0] != roots[1] or order[0] == order[1]
            scale = max(abs(z) for z in roots) or 1
            roots = [clean(z, scale) for z in roots]
        out.write("slvq %s %s %s %s\n" % (a, b, cc, " ".join(fmt(z) for z in roots)))
    for a, b, cc, d in cubics:
        coefficients = [c(x) for x in (a, b, cc, d)]
        out.write("slvc %s %s %s %s %s\n" % (a, b, cc, d, " ".join(fmt(z) for z in cubic(*coefficients))))
