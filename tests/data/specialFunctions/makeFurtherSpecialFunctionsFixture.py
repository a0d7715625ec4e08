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

# --- Zeta ---------------------------------------------------------------------
for t in ["1.00000000000000000001", "0.99999999999999999999", "0.75", "2", "3", "0.5", "0.25", "1.5", "10", "50",
          "100", "1000", "-1", "-3", "-99", "-0.25", "-13.7", "3.3", "-1000.5", "-2.0000000000000000001", "1E-20",
          "-15.000000000000000001", "-300.25"]:
    emit("zeta", [t], ref(mpmath.zeta(mpf(t))))
for re, im in [("0.5", "10"), ("0.5", "30"), ("0.5", "100"), ("2", "100"), ("-1.5", "3"), ("0.25", "-7"), ("1", "1"),
               ("3", "0.5"), ("-10", "2"), ("1.00000000000000000001", "1E-15"), ("0.75", "-250")]:
    z = mpmath.zeta(mpc(mpf(re), mpf(im)))
    emit("czeta", [re, im], ref(z.real), ref(z.imag))


# --- Bernoulli numbers: exact fractions (Akiyama-Tanigawa), B1 = -1/2 --------
def bernoulli(count):
    numbers = []
    a = [Fraction(0)] * (count + 1)
    for m in range(count + 1):
        a[m] = Fraction(1, m + 1)
        for j in range(m, 0, -1):
            a[j - 1] = j * (a[j - 1] - a[j])
        numbers.append(a[0])
    numbers[1] = -numbers[1]
    return numbers


b = bernoulli(240)
for n in list(range(0, 61)) + [62, 100, 164, 240]:
    emit("bernoulli", [n], frac(b[n]) if b[n] != 0 else "0")
for n in [1, 2, 3, 10, 30, 60, 120]:
    emit("bernoulliStar", [n], frac(abs(b[2 * n])))

# --- Lambert W ----------------------------------------------------------------
for t in ["-0.3678794411714423215955237701614608", "-0.3678794411714", "-0.36", "-0.35", "-0.3", "-0.1", "1E-30",
          "-1E-30", "0.5", "1", "2.718281828459045235360287471352662", "10", "1E10", "1E100", "1E6000"]:
    emit("w0", [t], ref(mpmath.lambertw(mpf(t)).real))
for t in ["-0.3678794411714423215955237701614608", "-0.3678794411714", "-0.36", "-0.3", "-0.25", "-0.2499", "-0.1",
          "-1E-10", "-1E-300"]:
    emit("wm1", [t], ref(mpmath.lambertw(mpf(t), -1).real))
for t in ["-1", "-0.36787944117144232159552377016147", "-1E10"]:
    w = mpmath.lambertw(mpf(t))
    emit("w0below", [t], ref(w.real), ref(w.imag))
for re, im in [("1", "1"), ("-0.5", "0.3"), ("-0.36", "0.001"), ("-0.3678", "-1E-6"), ("-5", "-0.5"), ("1E10", "1E10"),
               ("0", "2"), ("-1E-5", "3E-5")]:
    w = mpmath.lambertw(mpc(mpf(re), mpf(im)))
    emit("cw0", [re, im], ref(w.real), ref(w.imag))
for t in ["1", "-0.5", "0.001", "-3", "20"]:
    emit("winv", [t], ref(mpf(t) * mpmath.exp(mpf(t))))

# --- AGM ------------------------------------------------------------------------
# Complex means take the right choice of the root at each step (the root
# nearer to the arithmetic mean); mpmath's agm takes the principal root
# instead, so the complex references come from this loop.
def agmRightChoice(a, b):
    for step in range(400):
        if abs(a - b) <= abs(a) * mpf(10) ** -110:
            break
        a, b = (a + b) / 2, mpmath.sqrt(a * b)
        if abs(a - b) > abs(a + b):
            b = -b
    return a


for y, x in [("1", "2"), ("2", "1"), ("1E-20", "1"), ("3", "3"), ("1E-3000", "1E3000"), ("0.001", "123.456"), ("7", "1E30")]:
    emit("agm", [y, x], ref(mpmath.agm(mpf(y), mpf(x))))
for yr, yi, xr, xi in [("1", "1", "-3", "0.5"), ("-1", "0", "2", "0"), ("-1", "0", "-2", "0"), ("1", "0", "0", "1"), ("-2", "-1", "0.5", "3")]:
    g = agmRightChoice(mpc(mpf(yr), mpf(yi)), mpc(mpf(xr), mpf(xi)))
    emit("cagm", [yr, yi, xr, xi], ref(g.real), ref(g.imag))
# Operands 6, 7, 26, 27, 45, 46, 64 and 65 orders of magnitude apart: the
# ends of each width of the binary run and the decimal run beyond; and
# means that agree from the start.
for k in [6, 7, 26, 27, 45, 46, 64, 65]:
    emit("agm", ["9.87654321", "1.234567890123456789012345678901234E-%d" % k],
         ref(mpmath.agm(mpf("9.87654321"), mpf("1.234567890123456789012345678901234E-%d" % k))))
for y, x in [("0.9999999999999999999999999999999999", "1"), ("5.5E-300", "5.500000000000000000000000000000001E-300")]:
    emit("agm", [y, x], ref(mpmath.agm(mpf(y), mpf(x))))

# --- Complete elliptic integrals and Jacobi functions -----------------------------
for t in ["0.5", "0.1", "0.99", "0.999999999999999999999999", "1E-20", "-1", "-3", "-1E10", "0.9999999999999999999999999999999999",
          "-1E60", "-1E100", "-1E130", "1E-34"]:
    emit("ellipticK", [t], ref(mpmath.ellipk(mpf(t))))
    emit("ellipticE", [t], ref(mpmath.ellipe(mpf(t))))
for t in ["2", "1.5", "10", "1.0000000001"]:
    k = mpmath.ellipk(mpf(t))
    e = mpmath.ellipe(mpf(t))
    emit("cellipticK", [t], ref(k.real), ref(k.imag))
    emit("cellipticE", [t], ref(e.real), ref(e.imag))
for m, u in [("0.5", "0.5"), ("0.3", "2"), ("0.9", "-1.7"), ("0.99", "10"), ("1E-40", "0.7"), ("0.9999999999999999999999999999999999", "1.5"),
             ("4", "0.3"), ("-1", "0.8"), ("-5", "2.5"), ("0.5", "1E-20"), ("0.7", "100")]:
    mm, uu = mpf(m), mpf(u)
    # (mpmath answers m outside [0, 1] with a complex number of zero or
    # negligible imaginary part)
    sn = mpmath.re(mpmath.ellipfun("sn", uu, m=mm))
    emit("sn", [m, u], ref(sn))
    emit("cn", [m, u], ref(mpmath.re(mpmath.ellipfun("cn", uu, m=mm))))
    emit("dn", [m, u], ref(mpmath.re(mpmath.ellipfun("dn", uu, m=mm))))
    emit("am", [m, u], ref(mpmath.asin(sn)))
for m, ur, ui in [("0.5", "0.5", "0.25"), ("0.3", "-1", "2"), ("0.8", "2.5", "-0.7"), ("2", "0.2", "0.1"), ("-0.5", "0.6", "0.4")]:
    z = mpc(mpf(ur), mpf(ui))
    for name in ["sn", "cn", "dn"]:
        v = mpmath.ellipfun(name, z, m=mpf(m))
        emit("c" + name, [m, ur, ui], ref(v.real), ref(v.imag))

open("furtherSpecialFunctions.txt", "w").write("\n".join(lines) + "\n")
