#!/usr/bin/python3
# Writes incompleteElliptic.txt: arguments as the calculator stores them
# (decimals of at most 34 digits, amplitudes in radians) and references to
# 60 significant digits from mpmath at 90 digits, for the incomplete
# elliptic integrals F(phi|m) and E(phi|m), the Jacobi zeta function
# Z(phi|m) = E(phi|m) - E(m)/K(m)·F(phi|m), Heuman's lambda function
# (2/pi)·(E(m)F(phi|1-m) + K(m)E(phi|1-m) - K(m)F(phi|1-m)) and the
# complete integral of the third kind Pi(n|m).
#
#   function  arguments...  reference(s)
#
# Names starting with c give (or take) real and imaginary parts.
import mpmath
from mpmath import mp, mpf, mpc

mp.dps = 90
lines = ["# made by makeIncompleteEllipticFixture.py (mpmath %s); references to 60 digits" % mpmath.__version__]


def ref(x):
    return mp.nstr(x, 60, min_fixed=-1, max_fixed=1) if x != 0 else "0"


def emit(name, args, value):
    if isinstance(value, mpc) and value.imag == 0:
        value = value.real
    if isinstance(value, mpc) and not name.startswith("c"):
        name = "c" + name  # a complex value of real operands
    if isinstance(value, mpc):
        parts = [ref(value.real), ref(value.imag)]
    else:
        parts = [ref(value)]
    lines.append(" ".join([name] + list(args) + parts))


def zeta(phi, m):
    if m == 1:
        # K infinite: Z is the sine of the amplitude brought into [-pi/2, pi/2]
        d = mp.nint(mp.re(phi) / mp.pi)
        return mp.sin(phi - d * mp.pi)
    return mp.ellipe(phi, m) - mp.ellipe(m) / mp.ellipk(m) * mp.ellipf(phi, m)


def heuman(phi, m):
    m1 = 1 - m
    return 2 / mp.pi * (mp.ellipe(m) * mp.ellipf(phi, m1) + mp.ellipk(m) * mp.ellipe(phi, m1)
                        - mp.ellipk(m) * mp.ellipf(phi, m1))


# real amplitudes: small, inside and beyond pi/2 (whole half-periods),
# negative (odd), m near 0 and 1, negative m, m above 1 with a real result
realCases = [("1", "0.5"), ("-2", "0.5"), ("1", "-1"), ("2", "0.5"), ("4", "0.9"),
             ("-7.5", "0.3"), ("10", "0.999"), ("1", "0.9999999999"), ("1.5", "0.99999999999999999999"),
             ("1.2", "1"), ("0.7", "-50"), ("0.3", "3"), ("1E-20", "0.5"), ("1", "1E-30"),
             ("1.570796326794896619231321691639751", "0.5"), ("0.001", "-1E6"), ("31.4", "0.75"),
             ("1.5707963267948966", "0.999999999999")]
# m above 1 where sqrt(m)·|sin phi| > 1: complex results from real amplitudes
complexResultCases = [("1", "3"), ("2", "1.5"), ("-1.2", "7")]
# complex amplitudes
complexCases = [("1", "1", "0.5"), ("0.3", "-2", "-2"), ("3", "0.5", "0.7"), ("0", "1", "0.5"),
                ("-2.5", "0.25", "0.9"), ("0.5", "0.5", "2")]

for phi, m in realCases:
    p, mm = mpf(phi), mpf(m)
    if mm == 1 and abs(p) > mp.pi / 2:
        continue
    emit("F", [m, phi], mp.ellipf(p, mm))
    emit("E", [m, phi], mp.ellipe(p, mm))
    emit("Z", [m, phi], zeta(p, mm))
for phi, m in complexResultCases:
    p, mm = mpf(phi), mpf(m)
    emit("cF", [m, phi], mp.ellipf(p, mm))
    emit("cE", [m, phi], mp.ellipe(p, mm))
    emit("cZ", [m, phi], zeta(p, mm))
for re, im, m in complexCases:
    p, mm = mpc(mpf(re), mpf(im)), mpf(m)
    emit("ccF", [m, re, im], mp.ellipf(p, mm))
    emit("ccE", [m, re, im], mp.ellipe(p, mm))
    emit("ccZ", [m, re, im], zeta(p, mm))

# the symmetric integrals themselves, operands far apart, complex operands
for x, y, z in [("1", "2", "3"), ("1E-3000", "1", "1E3000"), ("0", "1", "2"), ("0.5", "0.5", "7"), ("1E-40", "1E-40", "1")]:
    emit("RF", [x, y, z], mp.elliprf(mpf(x), mpf(y), mpf(z)))
    emit("RD", [x, y, z], mp.elliprd(mpf(x), mpf(y), mpf(z)))

# Heuman's lambda: 0 <= m <= 1, real amplitudes
for phi, m in [("1", "0.5"), ("1.5", "0.3"), ("0.2", "0.999"), ("3", "0.5"), ("-0.7", "0.1"),
               ("1.570796326794896619231321691639751", "0.5"), ("0.9", "1E-25"), ("0.4", "0.99999999999999999999")]:
    emit("lambda", [m, phi], heuman(mpf(phi), mpf(m)))

# Pi(n|m), 0 <= m < 1: each side of 0, m and 1, near them, and far out
for n, m in [("0.5", "0.3"), ("-0.5", "0.3"), ("0.2", "0.3"), ("0.3", "0.3"), ("0", "0.5"), ("0.5", "0"),
             ("-3", "0"), ("0.999999", "0.5"), ("-100", "0.9"), ("0.2999999999", "0.3"), ("0.3000000001", "0.3"),
             ("0.1", "0.99999999"), ("-1E-20", "0.5"), ("1E-20", "0.5"), ("0.75", "1E-20")]:
    emit("Pi", [m, n], mp.ellippi(mpf(n), mpf(m)))
for n, m in [("2", "0.5"), ("2", "0"), ("1.0000001", "0.5"), ("1000", "0.25"), ("1.5", "0.9999")]:
    emit("cPi", [m, n], mp.ellippi(mpf(n), mpf(m)))

with open(__file__.replace("makeIncompleteEllipticFixture.py", "incompleteElliptic.txt"), "w") as out:
    out.write("\n".join(lines) + "\n")
