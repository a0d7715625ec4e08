#!/usr/bin/python3
# Writes bessel.txt: orders and arguments as the calculator stores them
# (decimals of at most 34 digits) and references to 60 significant digits
# from mpmath at 100 digits, for the Bessel functions J_nu(x) and Y_nu(x).
#
#   J|Y  nu  x  reference
#
# The cases sit on each side of the switch from the series to Hankel's
# expansion (x = 250), at orders +-100.3 and integer orders, at large
# arguments and orders above the argument, and next to a zero of J_0 and
# of J_1 (the argument the 34-digit neighbour of the zero, so that the
# value is tiny and only a relative error shows a fault).
import mpmath
from mpmath import mp, mpf

mp.dps = 100
lines = ["# made by makeBesselFixture.py (mpmath %s); references to 60 digits" % mpmath.__version__]


def ref(x):
    return mp.nstr(x, 60)


def emit(kind, nu, x):
    f = mp.besselj if kind == "J" else mp.bessely
    lines.append("%s %s %s %s" % (kind, nu, x, ref(f(mpf(nu), mpf(x)))))


def at34(v):
    return mp.nstr(v, 34)


cases = []
for nu in ["0", "1", "2", "0.5", "-0.5", "1.5", "-1", "-2", "7", "-7.25", "20"]:
    for x in ["1", "0.001", "12.5", "80", "249.9", "250.1", "1000", "123456.789"]:
        cases.append((nu, x))
for nu in ["100.3", "-100.3", "100", "-100", "100.5"]:
    for x in ["10", "74.9", "75.1", "95", "99.9", "100.1", "124.9", "125.1", "200", "249", "251", "400", "5000"]:
        cases.append((nu, x))
# orders above the argument beyond the series switch (descending recurrence,
# also where the series would cancel too much), integer order climbs
cases += [("80", "99.9"), ("80", "100.1"), ("-80.5", "300"), ("300", "260"),
          ("1000", "900"), ("2000", "1999.5"), ("600.5", "600"), ("5000", "300"), ("-700.25", "650"), ("260.7", "300"), ("1000", "20"), ("999", "3000"), ("3.5", "1E-30")]
# next to zeros
zeros = [at34(mp.besseljzero(0, 1)), at34(mp.besseljzero(1, 3)), at34(mp.besseljzero(0, 100))]
for kind in ["J", "Y"]:
    for nu, x in cases:
        emit(kind, nu, x)
emit("J", "0", zeros[0])
emit("J", "1", zeros[1])
emit("J", "0", zeros[2])
emit("Y", "0", at34(mp.besselyzero(0, 1)))

with open(__file__.replace("makeBesselFixture.py", "bessel.txt"), "w") as out:
    out.write("\n".join(lines) + "\n")
