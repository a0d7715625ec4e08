#!/usr/bin/python3
# The stack <-> vector items modelled with mpmath (60 digits, written with
# 40): for each case the stack T Z Y X and last X before, the items run in
# turn (FLAG_3DPHYS and the angular mode given), and the stack, last X,
# FLAG_3DPHYS and the temporary information after, or the error kind (the
# stack then stays as it was). Writes stackVectors.txt:
#   id items flag mode T Z Y X -> T Z Y X L flag ti
#   id items flag mode T Z Y X -> err=KIND
# Values: 2.5 (a real), 30@DEG (a real tagged with an angular mode), #7 (a
# long integer), s:abc (a string), v:FORM:e1,e2[,e3] (a row vector),
# vc:FORM:... (a column vector), m2x2:a,b,c,d; FORM is R (rectangular) or
# POL.m, SPH.m, CYL.m with m one of RAD GRAD DEG DMS MULPI (DMS angles are
# held in degrees). Error kinds: OP (invalid data type for the operation),
# POLAR (invalid data type for polar/rect mode).
#
# The stack orders (Z, Y, X): rectangular x y z; spherical physics order r,
# polar angle, azimuth; mathematics order r, azimuth, polar angle;
# cylindrical r theta z; 2D x y; polar r theta. The polar angle is the angle
# from the z axis. Zero angles are +0.
import os
import mpmath

mpmath.mp.dps = 60
HERE = os.path.dirname(os.path.abspath(__file__))
MODES = ["RAD", "GRAD", "DEG", "DMS", "MULPI"]
HALF = {"GRAD": 200, "DEG": 180, "DMS": 180, "MULPI": 1}
TI_VECTOR, TI_SPH, TI_CYL, TI_RECT3, TI_POL, TI_RECT2 = 127, 128, 129, 130, 131, 132


class Err(Exception):
    pass


def toRad(a, m):
    return a if m == "RAD" else a * mpmath.pi / HALF[m]


def fromRad(a, m):
    return a if m == "RAD" else a * HALF[m] / mpmath.pi


def sinIn(a, m):
    return mpmath.sin(a) if m == "RAD" else mpmath.sinpi(a / HALF[m])


def cosIn(a, m):
    return mpmath.cos(a) if m == "RAD" else mpmath.cospi(a / HALF[m])


def angle(y, x, m):
    if x == 0 and y == 0:
        return mpmath.mpf(0)
    return fromRad(mpmath.atan2(y, x), m)


# Values: ("real", v, mode or None), ("long", v), ("str", s),
# ("vec", [elements], column, form, mode), ("mat", rows, cols, [elements])
def parse(token):
    if token.startswith("#"):
        return ("long", mpmath.mpf(token[1:]))
    if token.startswith("s:"):
        return ("str", token[2:])
    if token.startswith("v:") or token.startswith("vc:"):
        kind, form, elements = token.split(":")
        f, m = (form.split(".") + [None])[:2]
        return ("vec", [mpmath.mpf(e) for e in elements.split(",")], kind == "vc", f, m)
    if token.startswith("m2x2:"):
        return ("mat", 2, 2, [mpmath.mpf(e) for e in token[5:].split(",")])
    if "@" in token:
        v, m = token.split("@")
        return ("real", mpmath.mpf(v), m)
    return ("real", mpmath.mpf(token), None)


def num(v):
    return "0" if v == 0 else mpmath.nstr(v, 40, strip_zeros=False)


def text(value):
    kind = value[0]
    if kind == "real":
        return num(value[1]) + ("@" + value[2] if value[2] else "")
    if kind == "long":
        return "#" + str(int(value[1]))
    if kind == "str":
        return "s:" + value[1]
    if kind == "vec":
        form = value[3] + ("." + value[4] if value[4] else "")
        return ("vc:" if value[2] else "v:") + form + ":" + ",".join(num(e) for e in value[1])
    return "m2x2:" + ",".join(num(e) for e in value[3])


def angleOf(value):
    return value[2] if value[0] == "real" else None


def number(value):
    if value[0] not in ("real", "long"):
        raise Err("OP")
    return value[1]


def makeVector(s, entry, elecM):
    x, y, z = s["X"], s["Y"], s["Z"]
    units = {3: [1, 0, 0], 4: [0, 1, 0], 5: [0, 0, 1], 7: [1, 0], 8: [0, 1]}
    if entry in units:
        s["L"] = x
        s["T"], s["Z"], s["Y"] = s["Z"], s["Y"], s["X"]
        s["X"] = ("vec", [mpmath.mpf(e) for e in units[entry]], False, "R", None)
        return 0
    if entry == 6:
        ys, xs = number(y), number(x)
        ax, ay = angleOf(x), angleOf(y)
        if ax and not ay:
            form = "POL"
        elif not ax and not ay:
            form = "R"
        else:
            form = "R"  # no 3D coordinates read: the plain values
        s["L"] = x
        s["X"], s["Y"], s["Z"] = s["Y"], s["Z"], s["T"]
        if form == "POL":
            s["X"] = ("vec", [ys * cosIn(xs, ax), ys * sinIn(xs, ax)], False, "POL", ax)
            return TI_VECTOR
        s["X"] = ("vec", [ys, xs], False, "R", None)
        return 0
    zs, ys, xs = number(z), number(y), number(x)
    ax, ay, az = angleOf(x), angleOf(y), angleOf(z)
    if ax and ay and not az:
        form = "SPH"
    elif not ax and ay and not az:
        form = "CYL"
    elif not ax and not ay and not az:
        form = "R"
    else:
        raise Err("POLAR")
    if elecM and form != "R":
        raise Err("OP")
    s["L"] = x
    s["X"], s["Y"], s["Z"] = s["Z"], s["T"], s["T"]
    if form == "SPH":
        # both angles in X's mode
        yr = fromRad(toRad(ys, ay), ax)
        azimuth, polar = (xs, yr) if entry == 1 else (yr, xs)
        rho = zs * sinIn(polar, ax)
        s["X"] = ("vec", [rho * cosIn(azimuth, ax), rho * sinIn(azimuth, ax), zs * cosIn(polar, ax)], False, "SPH", ax)
        return TI_VECTOR
    if form == "CYL":
        s["X"] = ("vec", [zs * cosIn(ys, ay), zs * sinIn(ys, ay), xs], False, "CYL", ay)
        return TI_VECTOR
    s["X"] = ("vec", [zs, ys, xs], False, "R", None)
    return 0


def followOrder(flag, param):
    # the P items set FLAG_3DPHYS, the M items clear it
    if param == 2:
        flag[0] = 0
    elif param == 1:
        flag[0] = 1


def stkToMx(s, flag, param):
    followOrder(flag, param)
    entry = param
    if param == 0:
        entry = 1 if flag[0] and angleOf(s["X"]) and angleOf(s["Y"]) else 2
    elif param == 9:
        entry = 2
    return makeVector(s, entry, param == 9)


def mxToStk(s, flag, param):
    v = s["X"]
    if v[0] == "mat":
        raise Err("OP")
    if v[0] != "vec":
        raise Err("OP")
    e, form, m = v[1], v[3], v[4]
    followOrder(flag, param)
    entry = param
    if param == 0:
        entry = 1 if flag[0] and form == "SPH" else 2
    elif param == 9:
        entry = 2
    if len(e) != (2 if entry == 6 else 3):
        raise Err("OP")
    none = None
    if form == "POL":
        comps, ti = [("real", mpmath.sqrt(e[0] ** 2 + e[1] ** 2), none), ("real", angle(e[1], e[0], m), m)], TI_POL
    elif form == "CYL":
        comps, ti = [("real", mpmath.hypot(e[0], e[1]), none), ("real", angle(e[1], e[0], m), m), ("real", e[2], none)], TI_CYL
    elif form == "SPH":
        r = mpmath.sqrt(e[0] ** 2 + e[1] ** 2 + e[2] ** 2)
        az = angle(e[1], e[0], m) if r != 0 else mpmath.mpf(0)
        pol = angle(mpmath.hypot(e[0], e[1]), e[2], m) if r != 0 else mpmath.mpf(0)
        a1, a2 = (pol, az) if entry == 1 else (az, pol)
        comps, ti = [("real", r, none), ("real", a1, m), ("real", a2, m)], TI_SPH
    else:
        comps, ti = [("real", x, none) for x in e], (TI_RECT2 if len(e) == 2 else TI_RECT3)
    s["L"] = v
    if len(comps) == 2:
        s["T"], s["Z"], s["Y"], s["X"] = s["Z"], s["Y"], comps[0], comps[1]
    else:
        s["T"], s["Z"], s["Y"], s["X"] = s["Y"], comps[0], comps[1], comps[2]
    return ti


def exchange(s, flag, twoD):
    x = s["X"]
    if x[0] == "vec" and len(x[1]) == (2 if twoD else 3):
        return mxToStk(s, flag, 6 if twoD else 0)
    regs = ["X", "Y"] if twoD else ["X", "Y", "Z"]
    if all(s[r][0] in ("real", "long") for r in regs):
        return stkToMx(s, flag, 6 if twoD else 0)
    raise Err("OP")


def to3DForm(s, flag, mode, spherical):
    x = s["X"]
    if x[0] not in ("vec", "mat"):
        ax, ay, az = angleOf(s["X"]), angleOf(s["Y"]), angleOf(s["Z"])
        sph = ax and ay and not az
        cyl = not ax and ay and not az
        rect = not ax and not ay and not az
        if not (sph or cyl or rect) or any(s[r][0] not in ("real", "long") for r in "XYZ"):
            raise Err("POLAR")
        if (spherical and sph) or (not spherical and cyl):
            return stkToMx(s, flag, 0)
        if not rect:
            raise Err("POLAR")
        s["Y"] = ("real", s["Y"][1], mode)
        if spherical:
            s["X"] = ("real", s["X"][1], mode)
        return stkToMx(s, flag, 0)
    if x[0] != "vec" or len(x[1]) != 3:
        raise Err("POLAR")
    s["X"] = ("vec", x[1], x[2], "SPH" if spherical else "CYL", mode)
    return TI_VECTOR


ITEMS = {
    "STKtoV3": lambda s, f, m: stkToMx(s, f, 0),
    "STKtoV3_P": lambda s, f, m: stkToMx(s, f, 1),
    "STKtoV3_M": lambda s, f, m: stkToMx(s, f, 2),
    "V100": lambda s, f, m: stkToMx(s, f, 3),
    "V010": lambda s, f, m: stkToMx(s, f, 4),
    "V001": lambda s, f, m: stkToMx(s, f, 5),
    "STKtoV2": lambda s, f, m: stkToMx(s, f, 6),
    "V10": lambda s, f, m: stkToMx(s, f, 7),
    "V01": lambda s, f, m: stkToMx(s, f, 8),
    "STKTO3x1": lambda s, f, m: stkToMx(s, f, 9),
    "V3toSTK": lambda s, f, m: mxToStk(s, f, 0),
    "V3toSTK_P": lambda s, f, m: mxToStk(s, f, 1),
    "V3toSTK_M": lambda s, f, m: mxToStk(s, f, 2),
    "V2toSTK": lambda s, f, m: mxToStk(s, f, 6),
    "3x1TOSTK": lambda s, f, m: mxToStk(s, f, 9),
    "stkexV2": lambda s, f, m: exchange(s, f, True),
    "stkexV3": lambda s, f, m: exchange(s, f, False),
    "V3toSPH": lambda s, f, m: to3DForm(s, f, m, True),
    "V3toCYL": lambda s, f, m: to3DForm(s, f, m, False),
}

CASES = [
    # Stack to vector: plain numbers, long integers, polar with r < 0 in every mode
    ("rect3", "STKtoV3", 0, "DEG", "9 1 2 3"),
    ("rect3-long", "STKtoV3", 1, "DEG", "9 #1 #-2 #3"),
    ("elecm-plain", "STKTO3x1", 1, "DEG", "9 4 5 6"),
    ("elecm-angles", "STKTO3x1", 0, "DEG", "9 2 30@DEG 60@DEG"),
    ("elecm-x-angle-only", "STKTO3x1", 0, "DEG", "9 2 3 60@DEG"),
    ("rect2", "STKtoV2", 0, "DEG", "8 9 3 -4"),
    ("polar-deg", "STKtoV2", 0, "RAD", "8 9 2 30@DEG"),
] + [
    ("polar-negative-r-" + m, "STKtoV2", 0, "DEG", "8 9 -2 %s@%s" % ({"RAD": "0.5", "GRAD": "50", "DEG": "30", "DMS": "30", "MULPI": "0.25"}[m], m))
    for m in MODES
] + [
    ("polar-long-r", "STKtoV2", 0, "DEG", "8 9 #-3 90@DEG"),
    ("spherical-p", "STKtoV3_P", 0, "DEG", "9 5 90@DEG 0@DEG"),
    ("spherical-m", "STKtoV3_M", 1, "DEG", "9 5 90@DEG 0@DEG"),
    ("spherical-default-phys", "STKtoV3", 1, "DEG", "9 2 60@DEG 30@DEG"),
    ("spherical-default-math", "STKtoV3", 0, "DEG", "9 2 60@DEG 30@DEG"),
    ("spherical-mixed-modes", "STKtoV3_M", 0, "DEG", "9 3 0.5@RAD 30@DEG"),
    ("spherical-grad", "STKtoV3_P", 0, "DEG", "9 -4 150@GRAD 25@GRAD"),
    ("cylindrical-p", "STKtoV3_P", 0, "DEG", "9 2 90@DEG 7"),
    ("cylindrical-m", "STKtoV3_M", 1, "DEG", "9 2 90@DEG 7"),
    ("cylindrical-multpi", "STKtoV3", 1, "DEG", "9 3 0.75@MULPI -1"),
    ("no-form", "STKtoV3", 0, "DEG", "9 30@DEG 2 3"),
    ("string-in-y", "STKtoV2", 0, "DEG", "9 8 s:ab 3"),
    ("unit-100", "V100", 0, "DEG", "4 3 2 1"),
    ("unit-010", "V010", 0, "DEG", "4 3 2 1"),
    ("unit-001", "V001", 0, "DEG", "4 3 2 s:ab"),
    ("unit-10", "V10", 0, "DEG", "4 3 2 1"),
    ("unit-01", "V01", 0, "DEG", "4 3 2 1"),
    # Vector to stack
    ("spread-rect3", "V3toSTK", 0, "DEG", "8 7 6 v:R:1,2,3"),
    ("spread-rect3-column", "3x1TOSTK", 0, "DEG", "8 7 6 vc:R:1,2,3"),
    ("spread-sph-p", "V3toSTK_P", 0, "RAD", "8 7 6 v:SPH.DEG:1,2,2"),
    ("spread-sph-m", "V3toSTK_M", 1, "RAD", "8 7 6 v:SPH.DEG:1,2,2"),
    ("spread-sph-default-phys", "V3toSTK", 1, "DEG", "8 7 6 v:SPH.GRAD:-3,4,-12"),
    ("spread-sph-default-math", "V3toSTK", 0, "DEG", "8 7 6 v:SPH.GRAD:-3,4,-12"),
    ("spread-cyl", "V3toSTK", 1, "DEG", "8 7 6 v:CYL.MULPI:3,-4,5"),
    ("spread-polar", "V2toSTK", 0, "RAD", "8 7 6 v:POL.DEG:3,4"),
    ("spread-polar-column", "V2toSTK", 0, "RAD", "8 7 6 vc:POL.RAD:-1,0"),
    ("spread-rect2", "V2toSTK", 0, "DEG", "8 7 6 v:R:3,4"),
    ("spread-2x2", "V2toSTK", 0, "DEG", "8 7 6 m2x2:1,2,3,4"),
    ("spread-2d-as-3d", "V3toSTK", 0, "DEG", "8 7 6 v:R:1,2"),
    ("spread-real", "V2toSTK", 0, "DEG", "8 7 6 5"),
    ("round-trip-sph", "V3toSTK_P,STKtoV3_P", 0, "DEG", "8 7 6 v:SPH.DMS:1e-20,0,1"),
    ("round-trip-polar", "V2toSTK,STKtoV2", 0, "DEG", "8 7 6 v:POL.GRAD:-2,-2"),
    # Exchange
    ("exchange2-vector", "stkexV2", 0, "DEG", "8 7 6 v:POL.DEG:3,4"),
    ("exchange2-numbers", "stkexV2", 0, "DEG", "8 7 2 30@DEG"),
    ("exchange2-string", "stkexV2", 0, "DEG", "8 7 2 s:ab"),
    ("exchange3-vector", "stkexV3", 1, "DEG", "8 7 6 v:SPH.DEG:0,0,-5"),
    ("exchange3-numbers", "stkexV3", 0, "DEG", "8 #1 2 3"),
    ("exchange3-2d-vector", "stkexV3", 0, "DEG", "8 7 6 v:R:1,2"),
    # ->SPH and ->CYL made from the stack, and refused
    ("sph-from-plain-math", "V3toSPH", 0, "DEG", "9 2 30 60"),
    ("sph-from-plain-phys", "V3toSPH", 1, "DEG", "9 2 30 60"),
    ("sph-from-long", "V3toSPH", 0, "GRAD", "9 #2 #50 #100"),
    ("sph-from-spherical", "V3toSPH", 0, "DEG", "9 2 30@DEG 0.5@RAD"),
    ("sph-from-cylindrical", "V3toSPH", 0, "DEG", "9 2 30@DEG 7"),
    ("cyl-from-plain", "V3toCYL", 1, "RAD", "9 2 30 7"),
    ("cyl-from-spherical", "V3toCYL", 0, "DEG", "9 2 30@DEG 40@DEG"),
    ("sph-2d-vector", "V3toSPH", 0, "DEG", "9 2 30 v:R:1,2"),
    ("cyl-2x2", "V3toCYL", 0, "DEG", "9 2 30 m2x2:1,2,3,4"),
    ("sph-angle-x-only", "V3toSPH", 0, "DEG", "9 2 3 5@DEG"),
    ("cyl-string", "V3toCYL", 0, "DEG", "9 2 3 s:ab"),
]
# ->SPH and ->CYL on vectors, then spread in the default order
for flag in (0, 1):
    for m in MODES:
        for v in ("0,0,0", "0,0,5", "0,0,-5", "1e-20,0,1"):
            for item in ("V3toSPH", "V3toCYL"):
                CASES.append(("%s-%d-%s-[%s]" % (item, flag, m, v), item + ",V3toSTK", flag, m, "8 7 6 v:R:" + v))

with open(os.path.join(HERE, "stackVectors.txt"), "w") as out:
    out.write("# id items flag mode T Z Y X -> T Z Y X L flag ti (or err=KIND), mpmath at 40 digits\n")
    for name, items, flag, mode, stack in CASES:
        regs = stack.split()
        s = {"T": parse(regs[0]), "Z": parse(regs[1]), "Y": parse(regs[2]), "X": parse(regs[3]), "L": parse("99")}
        f = [flag]
        try:
            ti = 0
            for item in items.split(","):
                ti = ITEMS[item](s, f, mode)
            result = " ".join(text(s[r]) for r in "TZYXL") + " %d %d" % (f[0], ti)
        except Err as e:
            result = "err=" + str(e)
        out.write("%s %s %d %s %s -> %s\n" % (name, items, flag, mode, stack, result))
