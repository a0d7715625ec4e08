#!/usr/bin/python3
# The polar, spherical and cylindrical components of 2D and 3D vectors at 40
# digits with mpmath, in the five angular modes. The polar angle of the
# spherical form is the angle from the z axis (0 on +z, 180 degrees on -z);
# an angle of zero is +0. Writes vectorForms.txt:
#   form mode x,y[,z] c1 c2 [c3]
# form POL (r, theta), SPH (r, azimuth, polar angle), CYL (r, theta, z);
# mode RAD, GRAD, DEG, DMS (held in degrees), MULPI (multiples of pi).
import os
import mpmath

mpmath.mp.dps = 60
HERE = os.path.dirname(os.path.abspath(__file__))

def inMode(rad, mode):
    if mode == "RAD":
        return rad
    if mode == "GRAD":
        return rad * 200 / mpmath.pi
    if mode == "MULPI":
        return rad / mpmath.pi
    # DEG, and DMS: an angle tagged D.MS is held in degrees, only its
    # display is sexagesimal
    return rad * 180 / mpmath.pi

def text(v):
    return "0" if v == 0 else mpmath.nstr(v, 40, strip_zeros=False)

VECTORS2 = [["3", "4"], ["-1", "0"], ["1", "0"], ["-2", "-2"], ["0", "0"], ["1e-20", "1"]]
VECTORS3 = [["0", "0", "0"], ["0", "0", "5"], ["0", "0", "-5"], ["1e-20", "0", "1"], ["1", "2", "2"], ["-3", "4", "-12"]]
MODES = ["RAD", "GRAD", "DEG", "DMS", "MULPI"]

with open(os.path.join(HERE, "vectorForms.txt"), "w") as out:
    out.write("# form mode elements components (40 digits, mpmath)\n")
    for mode in MODES:
        for v in VECTORS2:
            x, y = (mpmath.mpf(e) for e in v)
            th = inMode(mpmath.atan2(y, x), mode) if (x != 0 or y != 0) else 0
            out.write("POL %s %s %s %s\n" % (mode, ",".join(v), text(mpmath.sqrt(x * x + y * y)), text(th)))
        for v in VECTORS3:
            x, y, z = (mpmath.mpf(e) for e in v)
            r = mpmath.sqrt(x * x + y * y + z * z)
            if r == 0:
                az = pa = 0
            else:
                az = inMode(mpmath.atan2(y, x), mode) if (x != 0 or y != 0) else 0
                pa = inMode(mpmath.atan2(mpmath.sqrt(x * x + y * y), z), mode)
            out.write("SPH %s %s %s %s %s\n" % (mode, ",".join(v), text(r), text(az), text(pa)))
            th = inMode(mpmath.atan2(y, x), mode) if (x != 0 or y != 0) else 0
            out.write("CYL %s %s %s %s %s\n" % (mode, ",".join(v), text(mpmath.sqrt(x * x + y * y)), text(th), text(z)))
