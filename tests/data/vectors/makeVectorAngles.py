#!/usr/bin/python3
# Angles between two vectors (VANGLE) at 40 digits with mpmath, from the
# elements as the calculator stores them (34-digit decimals): the angle is
# atan2(|y x x|, y . x) computed exactly enough to be the true angle of the
# stored vectors. Writes vectorAngles.txt:
#   name mode y1,y2[,y3] x1,x2[,x3] angle
# mode: RAD, DEG or GRAD.
import os
import mpmath

mpmath.mp.dps = 60
HERE = os.path.dirname(os.path.abspath(__file__))

def angle(y, x):
    y = [mpmath.mpf(v) for v in y]
    x = [mpmath.mpf(v) for v in x]
    if len(y) == 2:
        y, x = y + [0], x + [0]
    c = [y[1] * x[2] - y[2] * x[1], y[2] * x[0] - y[0] * x[2], y[0] * x[1] - y[1] * x[0]]
    return mpmath.atan2(mpmath.sqrt(sum(v * v for v in c)), sum(a * b for a, b in zip(y, x)))

def inMode(rad, mode):
    return {"RAD": rad, "DEG": rad * 180 / mpmath.pi, "GRAD": rad * 200 / mpmath.pi}[mode]

CASES = [
    ("orthogonal2", "DEG", ["1", "0"], ["0", "1"]),
    ("orthogonal3", "RAD", ["0", "0", "2"], ["3", "0", "0"]),
    ("parallel2", "DEG", ["2", "4"], ["1", "2"]),
    ("parallel3", "GRAD", ["1.5", "-2", "7"], ["3", "-4", "14"]),
    ("antiparallel2", "DEG", ["1", "1"], ["-3", "-3"]),
    ("antiparallel3", "RAD", ["1", "2", "3"], ["-2", "-4", "-6"]),
    ("tiny2", "RAD", ["1", "0"], ["1", "1e-20"]),
    ("tiny3", "RAD", ["0", "0", "1"], ["1e-20", "0", "1"]),
    ("general3", "DEG", ["1", "2", "3"], ["-4", "5", "0.5"]),
    ("general2", "GRAD", ["-1.25", "3"], ["7", "0.1"]),
    ("obtuse3", "RAD", ["1", "0", "0"], ["-1", "1e-15", "2"]),
]

with open(os.path.join(HERE, "vectorAngles.txt"), "w") as out:
    out.write("# name mode y x angle (40 digits, mpmath atan2 of |y x x| and y . x)\n")
    for name, mode, y, x in CASES:
        out.write("%s %s %s %s %s\n" % (name, mode, ",".join(y), ",".join(x), mpmath.nstr(inMode(angle(y, x), mode), 40, strip_zeros=False)))
