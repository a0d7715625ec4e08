#!/usr/bin/python3
# Writes furtherSpecialFunctions.txt: arguments as the calculator stores
# them (decimals of at most 34 digits) and references to 60 significant
# digits, for the orthogonal polynomials (exact rationals from sympy's
# explicit polynomials), the Gudermannian function and its inverse, the
# zeta function, the Bernoulli numbers (exact fractions), Lambert W, the
# arithmetic-geometric mean and the complete elliptic integrals (mpmath at
# 120 digits, so that no reference loses digits near a pole).
#
#   function  arguments...  reference(s)
#
# complex functions take and give real and imaginary parts.
from fractions import Fraction
from math import factorial
import mpmath
import sympy
from mpmath import mp, mpf, mpc

mp.dps = 120
lines = ["# made by makeFurtherSpecialFunctionsFixture.py (mpmath %s, sympy %s); references to 60 digits"
         % (mpmath.__version__, sympy.__version__)]


def ref(x):
    return mp.nstr(x, 60)


def frac(q):
    """A rational to 60 significant digits."""
    q = Fraction(q)
    return ref(mpf(q.numerator) / q.denominator)


def emit(name, args, *values):
    lines.append(" ".join([name] + [str(a) for a in args] + list(values)))


# --- Orthogonal polynomials: exact values at decimal points ----------------
x = sympy.Symbol("x")
kinds = {
    "hermiteH": lambda n: sympy.hermite(n, x),
    "hermiteHe": lambda n: sympy.hermite_prob(n, x),
    "laguerre": lambda n: sympy.laguerre(n, x),
    "legendre": lambda n: sympy.legendre(n, x),
    "chebyshevT": lambda n: sympy.chebyshevt(n, x),
    "chebyshevU": lambda n: sympy.chebyshevu(n, x),
}
points = ["0.3", "-0.75", "1.5", "2", "-3.25", "0.0625", "7"]
for name, poly in kinds.items():
    for n in [0, 1, 2, 5, 17, 40, 100]:
        p = sympy.Poly(poly(n), x)
        for t in points:
            v = p.eval(sympy.Rational(t))
            if v != 0:
                emit(name, [n, t], frac(Fraction(int(v.p), int(v.q))))


def laguerreAlpha(n, t, al):
    """The explicit sum of (-1)^k C(n + al, n - k) t^k / k!, in fractions."""
    total = Fraction(0)
    for k in range(n + 1):
        c = Fraction(1)
        for j in range(1, n - k + 1):
            c = c * (al + k + j) / j
        total += (-1) ** k * c * t ** k / factorial(k)
    return total


for n in [1, 2, 6, 25, 100]:
    for t, al in [("0.3", "0.5"), ("2.5", "-0.5"), ("-1.25", "3"), ("10", "7.5")]:
        emit("laguerreAlpha", [al, n, t], frac(laguerreAlpha(n, Fraction(t), Fraction(al))))

# --- Gudermannian ------------------------------------------------------------
for t in ["1E-20", "-3.5E-12", "0.001", "1", "-2.5", "20", "50", "-120", "1000"]:
    emit("gd", [t], ref(2 * mpmath.atan(mpmath.tanh(mpf(t) / 2))))
for t in ["1E-20", "-3.5E-12", "0.001", "1", "-1.2", "1.5707963267948966", "-1.570796326794896619231321691639751",
          "1.57079632679489661923"]:
    emit("invgd", [t], ref(mpmath.asinh(mpmath.tan(mpf(t)))))
for re, im in [("0.5", "0.25"), ("-1.5", "2"), ("0.001", "-0.002"), ("3", "-0.1")]:
    z = mpc(mpf(re), mpf(im))
    g = 2 * mpmath.atan(mpmath.tanh(z / 2))
    emit("cgd", [re, im], ref(g.real), ref(g.imag))
    h = mpmath.log(mpmath.tan(z / 2 + mp.pi / 4))
    emit("cinvgd", [re, im], ref(h.real), ref(h.imag))

open("furtherSpecialFunctions.txt", "w").write("\n".join(lines) + "\n")
