#!/usr/bin/python3
# Writes specialFunctions.txt: arguments (34-digit decimals, exact as the
# calculator stores them) and references to 60 significant digits computed
# with mpmath at 90 digits, for the gamma family, the incomplete gamma and
# beta functions, the error functions and the standard normal tails.
#
#   function  arguments...  reference(s)
#
# complex functions take and give real and imaginary parts.
import random
import mpmath
from mpmath import mp, mpf, mpc

mp.dps = 90
random.seed(28)


def d34(x):
    """x rounded to 34 significant digits, as text."""
    return mp.nstr(mpf(x), 34)


def ref(x):
    return mp.nstr(x, 60)


lines = []


def emit(name, args, *values):
    lines.append(" ".join([name] + list(args) + [ref(v) for v in values]))


def arg(text):
    return mpf(text)


# --- Gamma and ln Gamma -----------------------------------------------------
gammaArgs = ["1E-20", "-1E-20", "1E-13", "3.7E-15", "9.99E-13", "1.2E-12", "1E-30", "0.5", "1.5", "0.995", "1.003",
             "1.00000000000000000001", "1.999999999999999", "2.0099", "-1.9999999999999",
             "-3.0000000000000000000001", "-0.5", "-1.5", "-100.5", "-170.3", "100.5", "171.6", "1000.25",
             "2200.5", "206", "205", "170", "7", "31.5", "1E5", "123456.789", "-0.999999999999999", "-7.25"]
for k in range(25):
    gammaArgs.append(d34(mpf(random.uniform(0.01, 60))))
for k in range(15):
    gammaArgs.append(d34(mpf(random.uniform(-60, -0.01))))
for a in gammaArgs:
    emit("gamma", [a], mpmath.gamma(arg(a)))

lnArgs = ["1E-20", "1E-13", "0.5", "1.5", "1.00000000000000000001", "0.99999999999999999999", "1.00999", "0.991", "1.01",
          "2.0000000000000000000000001", "1.995", "2.01", "1.9900001", "2.000001", "0.98", "2.02", "3", "1E6", "10000000.5",
          "1E20", "1E100", "-1.5", "-3.25", "-1.9999999999999", "-3.0000000000000000000001", "-101.5", "206.5"]
for k in range(20):
    lnArgs.append(d34(mpf(random.uniform(0.01, 1000))))
for k in range(10):
    lnArgs.append(d34(mpf(1) + mpf(random.uniform(-0.012, 0.012))))
    lnArgs.append(d34(mpf(2) + mpf(random.uniform(-0.012, 0.012))))
for a in lnArgs:
    x = arg(a)
    if mpmath.gamma(x) > 0:
        emit("lngamma", [a], mpmath.log(mpmath.gamma(x)) if x < 0 else mpmath.loggamma(x))

for re, im in [("0.5", "1"), ("-2.5", "0.3"), ("3", "-4"), ("10", "20"), ("0.1", "0.1"), ("-3.5", "0.001"),
               ("1.5", "-0.25"), ("25.5", "3"), ("-0.5", "-2"), ("2", "1E-10")]:
    z = mpc(arg(re), arg(im))
    g = mpmath.gamma(z)
    emit("cgamma", [re, im], g.real, g.imag)
    l = mpmath.loggamma(z)
    emit("clngamma", [re, im], l.real, l.imag)

# --- Incomplete gamma ---------------------------------------------------------
pq = [("0.5", "0.3"), ("1", "1"), ("2.5", "7"), ("10", "3"), ("100", "90"), ("100", "115"), ("9000", "8999"),
      ("9000", "9300"), ("300000", "300500"), ("300000", "299000"), ("1000000", "997000"), ("1000000", "1002000"),
      ("1000000", "1000000"), ("1000000", "1000001"), ("50", "0.01"), ("0.1", "30"), ("3.5", "4.5"), ("0.5", "1.5"),
      ("20", "21"), ("1E-5", "2"), ("7", "100")]
for a, x in pq:
    A, X = arg(a), arg(x)
    emit("gammaP", [a, x], mpmath.gammainc(A, 0, X, regularized=True))
    emit("gammaQ", [a, x], mpmath.gammainc(A, X, mpmath.inf, regularized=True))
for a, x in [("0.5", "0.3"), ("2.5", "7"), ("10", "3"), ("3.5", "4.5"), ("30", "40")]:
    A, X = arg(a), arg(x)
    emit("lowergamma", [a, x], mpmath.gammainc(A, 0, X))
    emit("uppergamma", [a, x], mpmath.gammainc(A, X, mpmath.inf))

# --- Incomplete beta (a, b, x) -----------------------------------------------
def symmetry(a, b, shift):
    return d34((mpf(a) + 1) / (mpf(a) + mpf(b) + 2) + mpf(shift))

betas = [("2", "2", "0.5"), ("0.5", "0.5", "0.3"), ("5", "3", "0.9"), ("100", "200", "0.33"),
         ("100000", "100000", "0.5"), ("500000", "500000", "0.5001"), ("500000", "500000", symmetry(500000, 500000, 0)),
         ("10000000", "10000000", "0.5"), ("10000000", "3000000", symmetry(10000000, 3000000, "1E-4")),
         ("10000000", "3000000", symmetry(10000000, 3000000, "-2E-4")), ("5000000", "5000000", symmetry(5000000, 5000000, "3E-4")),
         ("0.01", "5", "0.001"), ("30", "0.2", "0.999"), ("1", "1", "0.25"), ("7.5", "2.25", "0.6")]
# Fractions that end (an integer second shape on the side taken: a partial
# numerator m (b - m) x of zero), tiny shapes, x or 1 - x far below the
# working precision, and a t-like shape pair with a large second shape.
betas += [("20", "3", "0.5"), ("3", "20", "0.9"), ("2", "20", "0.05"), ("1E-20", "2", "0.3"),
          ("3.5", "4.5", "1E-300"), ("40", "0.5", "0.999999999999999999999999"), ("0.5", "500000", "3E-7"),
          ("2.5", "1E-20", "0.7")]
def betaiIntegers(a, b, x):
    """I_x(a, b) for integers a, b as the binomial tail P(Bin(a + b - 1, x) >= a)."""
    n = a + b - 1
    r = x / (1 - x)
    t = mpmath.exp(mpmath.loggamma(n + 1) - mpmath.loggamma(a + 1) - mpmath.loggamma(n - a + 1)
                   + a * mpmath.log(x) + (n - a) * mpmath.log(1 - x))
    total = mpf(0)
    j = a
    while j <= n:
        total += t
        t = t * (n - j) / (j + 1) * r
        j += 1
        if t < total * mpf(10) ** -95:
            break
    return total


for a, b, x in betas:
    A, B, X = arg(a), arg(b), arg(x)
    if A >= 100000 and A == int(A) and B == int(B):
        value = betaiIntegers(int(A), int(B), X)
    else:
        value = mpmath.betainc(A, B, 0, X, regularized=True)
    emit("betai", [a, b, x], value)

# --- Error functions and the standard normal tails ---------------------------
for x in ["0.1", "1E-10", "0.5", "1", "1.2247", "2.5", "5", "-3", "10", "-0.75"]:
    emit("erf", [x], mpmath.erf(arg(x)))
# the series in x² up to x² = 64 and the fraction from there, tiny and
# 34-digit arguments of both signs
for x in ["7.999999999999999999999999999999999", "-7.999999999999999999999999999999999", "8", "-8.000000000000000000000000000000001",
          "1E-300", "-2.3E-50", "1.234567890123456789012345678901234", "-2.828427124746190097603377448419396",
          "0.0000123", "6.5", "-4.75", "3.999999999999999999999999999999999"]:
    emit("erf", [x], mpmath.erf(arg(x)))
for x in ["0.1", "1", "5", "10", "27", "100", "-2", "1E-5", "0.8", "1.5"]:
    emit("erfc", [x], mpmath.erfc(arg(x)))
# the tails on both sides of the series reach (x² = 16 and 40) and deep ones
for x in ["3.999999999999999999999999999999999", "4.2", "6.3", "6.324555320336758663997787088865437", "12.5",
          "-0.3", "110.75", "2.345678901234567890123456789012345"]:
    emit("erfc", [x], mpmath.erfc(arg(x)))
for x in ["-30", "-10", "-1.5", "0.3", "2", "-0.1", "37"]:
    emit("ncdf", [x], mpmath.ncdf(arg(x)))
for x in ["37", "5", "-2", "0.7", "30"]:
    emit("ncdfu", [x], mpmath.ncdf(-arg(x)))
for x in ["8.5", "-1.234567890123456789012345678901234", "150"]:
    emit("ncdfu", [x], mpmath.ncdf(-arg(x)))
for x in ["-12", "-8.94427190999915878563669467492510", "4.4"]:
    emit("ncdf", [x], mpmath.ncdf(arg(x)))

with open(__file__.replace("makeSpecialFunctionsFixture.py", "specialFunctions.txt"), "w") as out:
    out.write("# made by makeSpecialFunctionsFixture.py (mpmath %s, 90 digits); references to 60 digits\n" % mpmath.__version__)
    for line in lines:
        out.write(line + "\n")
