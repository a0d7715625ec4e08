#!/usr/bin/env python3
"""Least-squares fits of the ten regression models, for curveFitting.txt.

Each data set is made from one model with a fixed small relative
perturbation of y; the points are written with 20 significant digits, and
everything below is computed from those decimal strings. Every fit is an
independent least-squares solution at 60 digits (mpmath) of the model's
transformed problem:
  Linear        y on 1, x              Exponential  ln y on 1, x (a0 = e^c0)
  Logarithmic   y on 1, ln x           Power        ln y on 1, ln x (a0 = e^c0)
  Root          ln y on 1, 1/x (a0 = e^c0, a1 = e^c1)
  Hyperbolic    1/y on 1, x            Parabolic    y on 1, x, x²
  Cauchy        1/y on 1, x, x² (a0 = c2, a1 = c1/(2 c2), a2 = c0 - a1² c2)
  Gauss         ln y on 1, x, x² (a2 = 1/c2, a1 = -c1 a2/2, a0 = e^(c0 - a1² c2))
  Orthogonal    the principal axis of the covariance matrix of (x, y)
r is the signed correlation of the transformed pair for the straight-line
models (the plain correlation of x and y for Orthogonal), and the root of
the explained fraction 1 - SSE/SST for Root, Hyperbolic and the quadratic
models. s(a1), s(a0) are the standard errors of slope and intercept of the
straight-line fit of v on u (Orthogonal: those of the linear fit).

Line formats:
  set NAME x1 y1 x2 y2 ...
  fit NAME MODELBIT a0 a1 a2 r
  sa NAME MODELBIT sa0 sa1
  best NAME MODELBIT       the largest r² over the nine models of AllF
  smi NAME value           the spread s_mi = √[(1 − r²) sx² sy² / (r² sy² + sx²)]
                           of a set of 30 points (from the deviations of the points)
"""
import mpmath as mp

mp.mp.dps = 60

DELTA = ["0.01", "-0.02", "0.015", "-0.005", "0.02", "-0.01", "0.005"]
XS = ["1", "2", "3", "4", "5", "6", "7"]

MODELS = {
    "linear": (1, lambda x: 2 + 3 * x),
    "exponential": (2, lambda x: mp.mpf("1.5") * mp.exp(mp.mpf("0.4") * x)),
    "logarithmic": (4, lambda x: 2 + 3 * mp.log(x)),
    "power": (8, lambda x: 2 * x ** mp.mpf("1.5")),
    "root": (16, lambda x: 2 * mp.mpf(3) ** (1 / x)),
    "hyperbolic": (32, lambda x: 1 / (mp.mpf("0.5") + mp.mpf("0.2") * x)),
    "parabolic": (64, lambda x: 1 + 2 * x - mp.mpf("0.3") * x * x),
    "cauchy": (128, lambda x: 1 / (mp.mpf("0.5") * (x - 3) ** 2 + 1)),
    "gauss": (256, lambda x: 2 * mp.exp((x - 3) ** 2 / mp.mpf(-4))),
    "orthogonal": (512, lambda x: 1 + mp.mpf("0.8") * x),
}


def fmt(v, digits=34):
    return mp.nstr(v, digits, strip_zeros=True, min_fixed=-6, max_fixed=20)


def lsq(us, vs):
    """Least squares of v on the columns us (lists); coefficients, explained fraction."""
    A = mp.matrix([[u[i] for u in us] for i in range(len(vs))])
    b = mp.matrix(vs)
    c = mp.lu_solve(A.T * A, A.T * b)
    mean = sum(vs) / len(vs)
    sse = sum((vs[i] - sum(c[j] * us[j][i] for j in range(len(us)))) ** 2 for i in range(len(vs)))
    sst = sum((v - mean) ** 2 for v in vs)
    return [c[j] for j in range(len(us))], 1 - sse / sst


def corr(us, vs):
    n = len(us)
    mu, mv = sum(us) / n, sum(vs) / n
    suv = sum((u - mu) * (v - mv) for u, v in zip(us, vs))
    suu = sum((u - mu) ** 2 for u in us)
    svv = sum((v - mv) ** 2 for v in vs)
    return suv / mp.sqrt(suu * svv)


def line_errors(us, vs):
    n = len(us)
    (c0, c1), _ = lsq([[1] * n, us], vs)
    sse = sum((v - c0 - c1 * u) ** 2 for u, v in zip(us, vs))
    mu = sum(us) / n
    suu = sum((u - mu) ** 2 for u in us)
    sa1 = mp.sqrt(sse / (n - 2) / suu)
    sa0 = sa1 * mp.sqrt(sum(u * u for u in us) / n)
    return sa0, sa1


def transformed(bit, xs, ys):
    ln = mp.log
    if bit == 1 or bit == 512:
        return xs, ys
    if bit == 2:
        return xs, [ln(y) for y in ys]
    if bit == 4:
        return [ln(x) for x in xs], ys
    if bit == 8:
        return [ln(x) for x in xs], [ln(y) for y in ys]
    raise ValueError(bit)


def fit(bit, xs, ys):
    n = len(xs)
    one = [mp.mpf(1)] * n
    if bit in (1, 2, 4, 8):
        us, vs = transformed(bit, xs, ys)
        (c0, c1), _ = lsq([one, us], vs)
        a0 = c0 if bit in (1, 4) else mp.exp(c0)
        return a0, c1, mp.mpf(0), corr(us, vs)
    if bit == 16:
        (c0, c1), f = lsq([one, [1 / x for x in xs]], [mp.log(y) for y in ys])
        return mp.exp(c0), mp.exp(c1), mp.mpf(0), mp.sqrt(f)
    if bit == 32:
        (c0, c1), f = lsq([one, xs], [1 / y for y in ys])
        return c0, c1, mp.mpf(0), mp.sqrt(f)
    if bit in (64, 128, 256):
        vs = ys if bit == 64 else [1 / y for y in ys] if bit == 128 else [mp.log(y) for y in ys]
        (c0, c1, c2), f = lsq([one, xs, [x * x for x in xs]], vs)
        if bit == 64:
            a0, a1, a2 = c0, c1, c2
        elif bit == 128:
            a0 = c2
            a1 = c1 / (2 * a0)
            a2 = c0 - a1 * a1 * c2
        else:
            a2 = 1 / c2
            a1 = -c1 * a2 / 2
            a0 = mp.exp(c0 - a1 * a1 * c2)
        return a0, a1, a2, mp.sqrt(f)
    # orthogonal: the eigenvector of the largest eigenvalue of the covariance matrix
    mx, my = sum(xs) / n, sum(ys) / n
    sxx = sum((x - mx) ** 2 for x in xs) / (n - 1)
    syy = sum((y - my) ** 2 for y in ys) / (n - 1)
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / (n - 1)
    E, Q = mp.eigsy(mp.matrix([[sxx, sxy], [sxy, syy]]))
    k = 0 if E[0] > E[1] else 1
    a1 = Q[1, k] / Q[0, k]
    return my - a1 * mx, a1, mp.mpf(0), corr(xs, ys)


def main():
    out = ["# made by makeCurveFitting.py; do not edit"]
    for name, (bit, f) in MODELS.items():
        xs = [mp.mpf(x) for x in XS]
        ystr = []
        for x, d in zip(xs, DELTA):
            y = f(x)
            y = y + mp.mpf(d) if bit == 512 else y * (1 + mp.mpf(d))
            ystr.append(mp.nstr(y, 20, strip_zeros=False, min_fixed=-6, max_fixed=20))
        ys = [mp.mpf(y) for y in ystr]
        out.append("set " + name + " " + " ".join(x + " " + y for x, y in zip(XS, ystr)))
        a0, a1, a2, r = fit(bit, xs, ys)
        out.append("fit %s %d %s %s %s %s" % (name, bit, fmt(a0), fmt(a1), fmt(a2), fmt(r)))
        if bit in (1, 2, 4, 8, 512):
            us, vs = transformed(bit, xs, ys)
            sa0, sa1 = line_errors(us, vs)
            out.append("sa %s %d %s %s" % (name, bit, fmt(sa0), fmt(sa1)))
        # the best of AllF, when the best two differ clearly
        r2 = []
        for b in (1, 2, 4, 8, 16, 32, 64, 128, 256):
            rr = fit(b, xs, ys)[3]
            if mp.im(rr) == 0 and mp.isfinite(rr):
                r2.append((rr * rr, b))
        r2.sort(key=lambda p: -p[0])
        if r2[0][0] - r2[1][0] > mp.mpf("1e-6"):
            out.append("best %s %d" % (name, r2[0][1]))
    # s_mi needs 30 points: x = 1..30, y = 3 + x/2 + a repeating perturbation
    xs = [mp.mpf(i) for i in range(1, 31)]
    ystr = [mp.nstr(3 + x / 2 + mp.mpf(DELTA[i % 7]) * 10, 20, strip_zeros=True) for i, x in enumerate(xs)]
    ys = [mp.mpf(y) for y in ystr]
    out.append("set thirty " + " ".join(mp.nstr(x, 3) + " " + y for x, y in zip(xs, ystr)))
    n = len(xs)
    mx, my = sum(xs) / n, sum(ys) / n
    sx2 = sum((x - mx) ** 2 for x in xs) / (n - 1)
    sy2 = sum((y - my) ** 2 for y in ys) / (n - 1)
    r2 = corr(xs, ys) ** 2
    out.append("smi thirty %s" % fmt(mp.sqrt((1 - r2) * sx2 * sy2 / (r2 * sy2 + sx2))))
    print("\n".join(out))


main()
