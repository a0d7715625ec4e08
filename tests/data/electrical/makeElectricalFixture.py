#!/usr/bin/env python3
"""Writes electrical.txt: the three-phase items on given stacks, from their
formulas in mpmath at 60 digits (a = -1/2 + i sqrt(3)/2).

  stack ITEM  x y z  ->  X Y Z         values as re:im
  triple ITEM r90 .. r98  ->  X Y Z     the nine triple registers in, the
                                         stack (k = 0 in X) out
"""
from mpmath import mp, mpc, mpf, sqrt

mp.dps = 60
a = mpc(-mpf(1) / 2, sqrt(3) / 2)
a2 = a.conjugate()


def c(text):
    re, _, im = text.partition(":")
    return mpc(mpf(re), mpf(im or "0"))


def fmt(z):
    def part(v):
        return "0" if abs(v) < mpf("1e-50") else mp.nstr(v, 40, min_fixed=0, max_fixed=0)
    return "%s:%s" % (part(z.real), part(z.imag))


def delta_to_star(x, y, z):   # x = bc, y = ab, z = ca
    s = x + y + z
    return z * x / s, x * y / s, y * z / s


def star_to_delta(x, y, z):   # x = c, y = b, z = a
    n = x * y + y * z + z * x
    return n / z, n / x, n / y


def sym_to_abc(x, y, z):      # x = sym2, y = sym1, z = sym0
    return a * y + a2 * x + z, a2 * y + a * x + z, z + y + x


def abc_to_sym(x, y, z):      # x = c, y = b, z = a
    return (a2 * y + a * x + z) / 3, (a * y + a2 * x + z) / 3, (z + y + x) / 3


stacks = [
    ("Y2D", delta_to_star, ["3", "3", "3"]), ("Y2D", delta_to_star, ["1:2", "3:-1", "0.5:4"]),
    ("D2Y", star_to_delta, ["1", "1", "1"]), ("D2Y", star_to_delta, ["1:2", "3:-1", "0.5:4"]),
    ("S2A", sym_to_abc, ["0", "1", "0"]), ("S2A", sym_to_abc, ["0.25:1", "-2:0.5", "7"]),
    ("A2S", abc_to_sym, ["-0.5:0.866", "-0.5:-0.866", "1"]), ("A2S", abc_to_sym, ["0.25:1", "-2:0.5", "7"]),
]
rows = []
for name, f, xyz in stacks:
    out = f(*[c(v) for v in xyz])
    rows.append("stack %s %s -> %s" % (name, " ".join(xyz), " ".join(fmt(v) for v in out)))
regs = ["10", "20:5", "-3:1", "2", "4:-1", "0.5:0.5", "5", "1:1", "2:-3"]
v, i, z = [c(r) for r in regs[0:3]], [c(r) for r in regs[3:6]], [c(r) for r in regs[6:9]]
for name, out in [("VI", [v[k] / i[k] for k in range(3)]), ("IZ", [i[k] * z[k] for k in range(3)]), ("VZ", [v[k] / z[k] for k in range(3)])]:
    rows.append("triple %s %s -> %s" % (name, " ".join(regs), " ".join(fmt(w) for w in out)))
for x in ["1", "2:-1"]:
    rows.append("stack BAL %s 0 0 -> %s" % (x, " ".join(fmt(w) for w in (a2 * c(x), a * c(x), c(x)))))
with open(__file__.replace("makeElectricalFixture.py", "electrical.txt"), "w") as out:
    out.write("# made by makeElectricalFixture.py (the formulas in mpmath at 60 digits)\n")
    for row in rows:
        out.write(row + "\n")
