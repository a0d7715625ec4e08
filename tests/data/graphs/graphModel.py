#!/usr/bin/python3
"""An independent model of the calculator's graph rules, in single floats
(emulated with struct 'f' after every operation): the mapping onto the
graph area, Bresenham lines, markers with the low() rule, the rounded tick
spacing, axes and ticks, the window fitting with damping, smoothing, margins
and zoom, the overlays, clipping and arrows.

Run: python3 graphModel.py   (writes the fixtures of this folder)
  plotCases.txt    one plot per line: name | settings | points
  <name>.pbm       the expected graph area (columns 158..399) of each plot
  windows.txt      the fitted window of each plot (float bit patterns)
  zoom.txt         zoom steps and zoom arithmetic
  autoTick.txt     rounded tick spacings
  switchCases.txt  case lines of the plot switches for tests/scripts/ulmetCases.txt
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def f(x):
    """x rounded to a single float (inf on overflow)."""
    try:
        return struct.unpack('f', struct.pack('f', x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def bits(x):
    return struct.unpack('I', struct.pack('f', x))[0]


# ---- mapping ---------------------------------------------------------------

def offset(a):
    if math.isnan(a):
        return 0
    if a > 32766:
        return 32767
    if a < -32766:
        return -32767
    return int(f(a + 0.5)) if a >= 0 else int(f(a - 0.5))


def scaled(lo, v, hi):
    return f(f(f(v - lo) / f(hi - lo)) * 239)


def col(xmin, x, xmax):
    return min(max(offset(scaled(xmin, x, xmax)), 0), 239) + 160


def row(ymin, y, ymax, nolimit=False):
    t = offset(scaled(ymin, y, ymax))
    if not nolimit:
        t = min(max(t, 0), 239)
    return min(239 - t, 32767)


# ---- primitives ------------------------------------------------------------

class Screen:
    def __init__(self):
        self.dark = set()

    def place(self, x, y):
        if 0 <= x <= 399 and 1 <= y <= 239:
            self.dark.add((x, y))

    def line(self, xo, yo, xn, yn):
        dx, sx = abs(xn - xo), (1 if xo < xn else -1)
        dy, sy = -abs(yn - yo), (1 if yo < yn else -1)
        err, x, y = dx + dy, xo, yo
        while True:
            self.place(x, y)
            if x == xn and y == yn:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x += sx
            if e2 <= dx:
                err += dx
                y += sy

    def line2(self, xo, yo, xn, yn):
        less = lambda v: 0 if v < 2 else v - 1
        self.line(xo, yo, xn, yn)
        self.line(less(xo), yo, less(xn), yn)
        self.line(xo, less(yo), xn, less(yn))

    def rect(self, a, b, c, d):
        self.line(a, b, c, b)
        self.line(a, b, a, d)
        self.line(c, d, c, b)
        self.line(c, d, a, d)


def low(v, k):
    return 0 if v < k + 1 else v - k


def cross(s, x, y):
    s.line(low(x, 2), low(y, 2), x + 2, y + 2)
    s.line(low(x, 2), y + 2, x + 2, low(y, 2))


def plus(s, x, y):
    s.line(low(x, 3), y, x + 3, y)
    s.line(x, y + 3, x, low(y, 3))


def box(s, x, y):
    for px, py in [(low(x, 2), low(y, 2)), (low(x, 2), low(y, 1)), (low(x, 1), low(y, 2)),
                   (low(x, 2), y + 1), (low(x, 2), y + 2), (low(x, 1), y + 2),
                   (x + 1, low(y, 2)), (x + 2, low(y, 2)), (x + 2, low(y, 1)),
                   (x + 2, y + 1), (x + 2, y + 2), (x + 1, y + 2)]:
        s.place(px, py)


DELTA = [(0, -2), (-1, -1), (-1, 0), (-2, 1), (-2, 2), (1, -1), (1, 0), (2, 1), (2, 2), (-1, 2), (0, 2), (1, 2)]
INTEGRAL = [(0, 0), (0, -1), (0, -2), (0, 1), (0, 2), (1, -2), (-1, 2)]
RMS = [(1, -1), (-1, -1), (0, -1), (1, 0), (-1, 0), (0, 0), (1, 1), (-1, 1), (0, 1)]


def shape(s, table, x, y):
    for dx, dy in table:
        if x + dx >= 0 and y + dy >= 0:
            s.place(x + dx, y + dy)


def arrow(s, xo, yo, xn, yn):
    dx, dy = xn - xo, yn - yo
    length = math.sqrt(dx * dx + dy * dy)
    if length == 0:
        s.place(max(xn, 0), max(yn, 0))
        return
    ux, uy = dx / length, dy / length
    s.line(int(xn - 9 * ux + 3 * uy), int(yn - 9 * uy - 3 * ux), xn, yn)
    s.line(int(xn - 9 * ux - 3 * uy), int(yn - 9 * uy + 3 * ux), xn, yn)


# ---- ticks and axes --------------------------------------------------------

def auto_tick(t):
    text = '%.1e' % abs(t)
    if not text[0].isdigit():
        return 1.0
    tenths = int(text[0] + text[2])
    e = int(text[4:])
    if tenths <= 0:
        return 1.0
    m = 1 if tenths <= 13 else 1.5 if tenths <= 16 else 2 if tenths <= 30 else 5 if tenths <= 65 else 7.5
    return f(m * 10.0 ** e)


def tick_run(start, step, lo, hi, mark, size):
    if not math.isfinite(step) or step == 0:
        return
    p = start
    for _ in range(480):
        if not (lo <= p <= hi):
            return
        mark(p, size)
        nxt = f(p + step)
        if nxt == p:
            return
        p = nxt


def tick_runs(lo, hi, step, mark):
    for size in (1, 2):
        s = step if size == 1 else f(5 * step)
        if hi > 0 and lo < 0:
            tick_run(0.0, s, lo, hi, mark, size)
            tick_run(0.0, -s, lo, hi, mark, size)
        else:
            tick_run(lo, s, lo, hi, mark, size)


def axes(s, w, plot_axis=True):
    xmin, xmax, ymin, ymax = w
    for v in w:
        if not math.isfinite(v) or v >= 1e38 or v <= -1e38:
            return None
    s.dark = {(x, y) for (x, y) in s.dark if x < 158}  # the graph area cleared
    tx = auto_tick(f(f(xmax - xmin) / 20))
    ty = auto_tick(f(f(ymax - ymin) / 20))
    yzero, xzero = row(ymin, 0.0, ymax), col(xmin, 0.0, xmax)
    for y in range(240):
        s.dark.add((158, y))
        s.dark.add((159, y))
    if plot_axis and yzero not in (0, 239):
        for x in range(160, 399):
            s.dark.add((x, yzero))

        def mark(x, size):
            c = col(xmin, x, xmax)
            for d in ((1,) if size == 1 else (2, 3)):
                s.place(c, min(yzero + d, 239))
                if yzero >= d:
                    s.place(c, yzero - d)
        tick_runs(xmin, xmax, tx, mark)
    if plot_axis and xzero not in (160, 399):
        for y in range(240):
            s.dark.add((xzero, y))

        def mark(y, size):
            r = row(ymin, y, ymax)
            for d in ((1,) if size == 1 else (2, 3)):
                s.place(min(xzero + d, 399), r)
                s.place(xzero - d, r)
        tick_runs(ymin, ymax, ty, mark)
    return tx, ty


# ---- window fitting --------------------------------------------------------

def zoom_factor(factor, aa):
    return f(4.5 ** -factor * aa) if factor != 0 else aa


def multiply_zoom(zx, zy, hf, w, dx, dy):
    xmin, xmax, ymin, ymax = w
    xmin = f(xmin - f(f(0.05) * dx))
    ymin = f(ymin - f(f(0.05) * dy))
    xmax = f(xmax + f(f(0.05) * dx))
    ymax = f(ymax + f(f(0.05) * dy))
    dx, dy = f(xmax - xmin), f(ymax - ymin)
    cx, cy = f(f(xmin + xmax) / 2), f(f(ymin + ymax) / 2)
    half_y = f(f(f(f(dy / 2) * zy)) * hf)
    half_x = f(f(f(f(dx / 2) * zx)) * hf)
    return [f(cx - half_x), f(cx + half_x), f(cy - half_y), f(cy + half_y)], dx, dy


def normalised(step):
    if step in (17, 19):
        return 0
    if step > 19:
        return -16
    if step < -16:
        return 16
    return step


def widen_empty(w):
    """An empty range becomes one unit wide about its value; the window
    and its widths."""
    xmin, xmax, ymin, ymax = w
    dx, dy = f(xmax - xmin), f(ymax - ymin)
    if dy == 0:
        ymax = f(ymin + 0.5)
        ymin = f(ymax - 1)
        dy = f(ymax - ymin)
    if dx == 0:
        xmax = f(xmin + 0.5)
        xmin = f(xmax - 1)
        dx = f(xmax - xmin)
    return [xmin, xmax, ymin, ymax], dx, dy


def include0(w, st):
    xmin, xmax, ymin, ymax = w
    if xmin > 0 and xmin > xmax:
        xmin = f(xmin - f(f(1.1) * f(xmin - xmax)))
    if xmin < 0 and xmin > xmax:
        xmin = f(xmin + f(f(1.1) * f(xmin - xmax)))

    def origin(lo, hi):
        if lo > 0 and hi > 0:
            lo = f(f(-0.05) * hi) if hi >= lo else 0.0
        if lo < 0 and hi < 0:
            if lo < hi:
                hi = 0.0
            else:
                lo = f(f(-0.05) * hi)
        return lo, hi
    if st['SHOWX']:
        xmin, xmax = origin(xmin, xmax)
    if st['SHOWY']:
        ymin, ymax = origin(ymin, ymax)
    w, dx, dy = widen_empty([xmin, xmax, ymin, ymax])
    if st['ZMY'] != 18:
        st['ZMY'] = normalised(st['ZMY'])
        zy = zoom_factor(f(f(0.55) * st['ZMY']), 1.0)
        w, dx, dy = multiply_zoom(1.0, zy, 1.0, w, dx, dy)
    else:
        if st['LY'] != 0 or st['UY'] != 0:
            w[2], w[3] = f(st['LY']), f(st['UY'])
        else:
            w[2], w[3] = -10.0, 10.0
    if st['SCALE']:
        xmin, xmax, ymin, ymax = w
        wd, h = abs(f(xmax - xmin)), abs(f(ymax - ymin))
        if wd > f(1e-10) and f(h / wd) > 100000:
            ymin, ymax, h = xmin, xmax, wd
        else:
            wd = h = max(wd, h)
        xmin = f(f(f(xmin + xmax) / 2) - f(wd / 2))
        xmax = f(xmin + wd)
        ymin = f(f(f(ymin + ymax) / 2) - f(h / 2))
        ymax = f(ymin + h)
        w = [xmin, xmax, ymin, ymax]
    return w


# ---- the drawing -----------------------------------------------------------

def running_rms(r, y, i):
    return math.sqrt((y * y + r * r * i) / (i + 1.0))


def plot(points, st):
    """The graph area after a full drawing, and the fitted window."""
    pts = [(f(x), f(y)) for x, y in points]
    pts = [(x, y) for x, y in pts if math.isfinite(x) and math.isfinite(y)]
    s = Screen()
    vect = st['VECT'] or st['NVECT']
    intg, diff, rms_on = st['INTG'], st['DIFF'], st['RMS']
    inty = 0.0
    if intg:
        r = 0.0
        for i, (_, y) in enumerate(pts):
            r = abs(y) if i == 0 else r
            r = running_rms(r, y, i)
        inty = f(r)
    far = f(1e38)
    w = [far, -far, far, -far]

    def widen_x(v):
        w[0], w[1] = min(w[0], v), max(w[1], v)

    def widen_y(v):
        w[2], w[3] = min(w[2], v), max(w[3], v)
    invalid = False
    if not vect:
        if diff or intg or rms_on:
            rms, acc = (abs(pts[0][1]) if rms_on else inty), inty
            for i in range(1, len(pts)):
                x, y = pts[i]
                xp, yp = pts[i - 1]
                ddx = f(x - xp)
                if not ddx > 0:
                    w[:] = [far, -far, far, -far]
                    invalid = True
                    break
                widen_x(x)
                if diff:
                    sl = (y - yp) / ddx if i == 1 else (pts[i - 2][1] - 4.0 * yp + 3.0 * y) / 2.0 / ddx
                    widen_y(f(sl))
                if intg:
                    acc = acc + (y + yp) / 2.0 * ddx
                    widen_y(f(acc))
                if rms_on:
                    rms = running_rms(rms, y, i)
                    widen_y(f(rms))
        marked = st['BOX'] or st['CROSS'] or st['PLUS'] or st['LINE']
        if marked or not (diff or intg):
            sr = 0.0
            for i, (x, y) in enumerate(pts):
                widen_x(x)
                widen_y(y)
                sr = running_rms(sr, y, i)
            if w[3] > 0 and w[2] < 0:
                sf = f(sr)
                if w[3] > f(4 * sf):
                    w[3] = sf
                elif -w[2] > f(4 * sf):
                    w[2] = -sf
                elif w[3] > -w[2]:
                    w[2] = -w[3]
                elif -w[2] > w[3]:
                    w[3] = -w[2]
                cmin = cmax = 2
                for i, (_, y) in enumerate(pts):
                    if i <= 7:
                        a = y
                    else:
                        b = [pts[i - k][1] for k in range(1, 9)]  # b[k-1]: k places back
                        a = f(f(f(f(0.2) * b[7]) + f(f(0.2) * b[6])) +
                              f(f(0.1) * f(f(f(f(f(b[5] + b[4]) + b[3]) + b[2]) + b[1]) + b[0])))
                    if a < w[2]:
                        cmin += 1
                        if abs(f(a / w[2])) < 4 or cmin == 3:
                            w[2], cmin = a, 0
                    else:
                        cmin = 0
                    if a > w[3]:
                        cmax += 1
                        if abs(f(a / w[3])) < 4 or cmax == 3:
                            w[3], cmax = a, 0
                    else:
                        cmax = 0
    else:
        sx = sy = 0.0
        for x, y in pts:
            dx, dy = (y, x) if st['NVECT'] else (x, y)
            sx, sy = f(sx + dx), f(sy + dy)
            widen_x(sx)
            widen_y(sy)
    w = include0(w, st)
    axes(s, w)
    xmin, xmax, ymin, ymax = w
    overlays = not invalid and (intg or diff or rms_on)
    rms, acc = 0.0, inty
    slope, slope_x = 1e38, 1e38
    sx = sy = 0.0
    xo = yo = prev = 0
    for i, (x, y) in enumerate(pts):
        ddx = 0.0
        if not vect:
            if i == 0:
                rms = abs(y) if rms_on else 0.0
            elif overlays:
                xp, yp = pts[i - 1]
                ddx = f(x - xp)
                if diff and ddx != 0:
                    if i == 1 or abs(f(f(f(x - xp) / f(xp - pts[i - 2][0])) - 1)) > f(1e-4):
                        slope, slope_x = (y - yp) / ddx, (x + xp) / 2.0
                    else:
                        slope, slope_x = (pts[i - 2][1] - 4.0 * yp + 3.0 * y) / 2.0 / ddx, x
                else:
                    slope = 1e38
                if rms_on:
                    rms = running_rms(rms, y, i)
                if intg:
                    acc = acc + (y + yp) / 2.0 * ddx
            px, py = x, y
        else:
            dx, dy = (y, x) if st['NVECT'] else (x, y)
            sx, sy = f(sx + dx), f(sy + dy)
            px, py = sx, sy
        xn1, yn1 = col(xmin, px, xmax), row(ymin, py, ymax, True)
        yn0 = prev
        if i == 0:
            xo, yo, prev = xn1, yn1, yn1
            continue
        unclipped = yn1
        out = lambda v: v > 239 or v < 0
        both = (yn0 > 239 and yn1 > 239) or (yn0 < 0 and yn1 < 0)
        if not both and yn1 != yn0:
            y0, y1, x0, x1 = yn0, yn1, xo, xn1
            if out(y0) and not out(y1):
                d = abs(239 - y0) if y0 > 239 else abs(y0)
                xo = x0 + int(abs((x1 - x0) * d / (y1 - y0)))
                yo = yn0 = 239 if y0 > 239 else 0
            elif not out(y0) and out(y1) and x1 > x0:
                if y1 > y0 and y1 > 239:
                    xn1, yn1 = x0 + int(0.5 + abs((x1 - x0) * abs(239 - y0) / (y1 - y0))), 239
                elif y1 < y0 and y1 < 0:
                    xn1, yn1 = x0 + int(0.5 + abs((x1 - x0) * abs(y0) / (y1 - y0))), 0
        drawn = 160 <= xn1 <= 399 and not out(yn1)
        if drawn and not vect:
            if st['CROSS']:
                cross(s, xn1, yn1)
            elif st['BOX']:
                box(s, xn1, yn1)
            elif st['PLUS']:
                plus(s, xn1, yn1)
            if diff and not invalid and slope != 1e38:
                shape(s, DELTA, col(xmin, f(slope_x), xmax), row(ymin, f(slope), ymax))
            if rms_on and not invalid:
                shape(s, RMS, col(xmin, f(x - f(ddx / 2)), xmax), row(ymin, f(rms), ymax))
            if intg and not invalid:
                xp = pts[i - 1][0]
                xn = col(xmin, xp, xmax)
                yi = row(ymin, f(acc), ymax)
                xavg = (xn + xn1) >> 1
                if xn1 - xn > 5:
                    shape(s, INTEGRAL, xavg, yi)
                else:
                    s.rect(xavg - 1, yi - 1, xavg + 1, yi + 1)
                if xn1 - xn > 3:
                    s.line(xn1, yi, xavg + 2, yi)
                    s.line(xavg - 2, yi, xn, yi)
                if st['SHADE']:
                    y0r = row(ymin, 0.0, ymax)
                    s.rect(xn, yn0, xn1, yn1)
                    s.rect(xn, y0r, xn1, yn0)
                    if xn1 - xn > 5:
                        s.line(xn, yn0, xn1, yn1)
        elif drawn:
            arrow(s, xo, yo, xn1, yn1)
        if st['LINE'] and drawn:
            s.line2(xo, yo, xn1, yn1)
        prev = unclipped
        xo, yo = xn1, yn1
    return s, w


def write_pbm(path, s):
    with open(path, 'wb') as out:
        out.write(b'P4\n400 240\n')
        for y in range(240):
            for byte in range(50):
                b = 0
                for bit in range(8):
                    if (8 * byte + bit, y) in s.dark and 8 * byte + bit >= 158:
                        b |= 0x80 >> bit
                out.write(bytes([b]))


SETTINGS = ['BOX', 'CROSS', 'PLUS', 'LINE', 'INTG', 'DIFF', 'RMS', 'SHADE', 'VECT', 'NVECT', 'SCALE', 'SHOWX', 'SHOWY']


def settings(words):
    st = {k: False for k in SETTINGS}
    st.update({'ZMY': 0, 'UY': 0, 'LY': 0})
    for word in words.split():
        if '=' in word:
            k, v = word.split('=')
            st[k] = int(v)
        else:
            st[word] = True
    return st


def cases():
    ten = [(i, (i - 4) * (i - 5) - 6) for i in range(10)]
    spike = [(i, 1000 if i == 50 else (-1 if i % 2 == 0 else 1)) for i in range(101)]
    return [
        ('twoPoints', 'BOX LINE', [(1, 2), (3, 5)]),
        ('tenBox', 'BOX', ten),
        ('tenCross', 'CROSS', ten),
        ('tenPlus', 'PLUS', ten),
        ('lineAlone', 'LINE', ten),
        ('vect', 'VECT LINE', [(1, 0), (0, 1), (-1, 0)]),
        ('nVect', 'NVECT LINE', [(1, 2), (2, 1), (3, 1)]),
        ('overlays', 'BOX LINE INTG DIFF RMS', [(0, 3), (1, 4), (2, 2), (4, 5), (5, 1), (6, 3)]),
        ('shade', 'LINE INTG SHADE', [(0, 3), (1, 3), (2, 3)]),
        ('notIncreasing', 'BOX LINE DIFF INTG RMS', [(0, 1), (1, 3), (1, 2), (2, 4)]),
        ('spike', 'LINE', spike),
        ('scale', 'BOX LINE SCALE', [(0, 0), (10, 2), (20, 1)]),
        ('showAxes', 'BOX LINE SHOWX SHOWY', [(5, 5), (6, 8), (8, 7)]),
        ('zoomManual', 'BOX LINE ZMY=18 UY=4 LY=-2', ten),
        ('zoomManualDefault', 'BOX LINE ZMY=18', ten),
        ('zoomIn', 'CROSS LINE ZMY=3', ten),
        ('clipping', 'LINE ZMY=4', [(0, 0), (1, 9), (2, -9), (3, 9), (4, 0), (5, -1)]),
        ('nonFinite', 'BOX LINE', [(0, 1), (1, '1E50'), ('-1E60', 2), (2, 3), (3, 2)]),
        ('emptyRange', 'BOX LINE', [(2, 3), (2, 3), (2, 3)]),
    ]


def value(v):
    return float(v) if isinstance(v, str) else float(v)


def main():
    with open(os.path.join(HERE, 'plotCases.txt'), 'w') as out, open(os.path.join(HERE, 'windows.txt'), 'w') as wout:
        out.write('# Written by graphModel.py: name | settings | points x,y;...\n')
        wout.write('# Written by graphModel.py: name x_min x_max y_min y_max as float bits\n')
        for name, words, points in cases():
            st = settings(words)
            s, w = plot([(value(x), value(y)) for x, y in points], st)
            write_pbm(os.path.join(HERE, name + '.pbm'), s)
            out.write('%s | %s | %s\n' % (name, words, ';'.join('%s,%s' % p for p in points)))
            wout.write('%s %08x %08x %08x %08x\n' % ((name,) + tuple(bits(v) for v in w)))

    with open(os.path.join(HERE, 'zoom.txt'), 'w') as out:
        out.write('# Written by graphModel.py\n')
        out.write('# step start plus minus: the y zoom step in the graph mode after +ZOOM and -ZOOM\n')
        for start in list(range(-16, 17)) + [18]:
            out.write('graph %d %d %d\n' % (start, normalised(start + 1), normalised(start - 1)))
        for start in range(-3, 1):
            p, m = start + 1, start - 1
            p = -3 if p > 0 else p
            m = 0 if m < -3 else m
            out.write('stat %d %d %d\n' % (start, p, m))
        out.write('# factor aa result (float bits)\n')
        for factor in [0.0, 0.75, -0.75, 2.25, f(0.55) * 16, f(0.55) * -16, 1.1, -2.2]:
            out.write('factor %08x %08x %08x\n' % (bits(f(factor)), bits(f(3.0)), bits(zoom_factor(f(factor), f(3.0)))))
        out.write('# zx zy hf window widths -> window widths (float bits)\n')
        for zx, zy, hf, w in [(1.0, 1.0, 1.0, [0.0, 10.0, -1.0, 1.0]), (f(0.5), f(2.0), 1.0, [-3.0, 7.0, 2.0, 9.0]),
                              (f(0.3), f(0.3), f(30.0 / 7.0), [1.0, 8.0, 0.0, 5.0])]:
            nw, dx, dy = multiply_zoom(zx, zy, hf, w, f(w[1] - w[0]), f(w[3] - w[2]))
            vals = [zx, zy, hf] + w + [f(w[1] - w[0]), f(w[3] - w[2])] + nw + [dx, dy]
            out.write('multiply ' + ' '.join('%08x' % bits(v) for v in vals) + '\n')

    with open(os.path.join(HERE, 'autoTick.txt'), 'w') as out:
        out.write('# Written by graphModel.py: argument result (float bits)\n')
        for t in [1.3, 1.35, 1.4, 1.6, 1.65, 1.7, 3.0, 3.05, 3.1, 6.5, 6.55, 6.6, 9.94, 9.96, 0.0, -0.0, math.nan,
                  -1.0, -6.6, 0.15, 1.85, 7.0, 1e-30, 3.2e37, 12345.0]:
            out.write('%08x %08x\n' % (bits(f(t)), bits(auto_tick(f(t)))))

    # Every state of the four marker and line flags, each of the four items
    # run from it: one case line per state.
    with open(os.path.join(HERE, 'switchCases.txt'), 'w') as out:
        for state in range(16):
            before = [(state >> k) & 1 for k in range(4)]  # box, cross, plus, line
            setting = 'flag PLbox %d; flag PLcros %d; flag PLplus %d; flag PLline %d' % tuple(before)
            script, expected = [], []
            for item in ['BOX', 'PCROSS', 'PLUS', 'LINE']:
                b, c, p, l = before
                if item == 'LINE':
                    l ^= 1
                    if not (b or c or p or l):
                        b = 1
                else:
                    if item == 'BOX':
                        b ^= 1
                        if b:
                            c = p = 0
                    elif item == 'PCROSS':
                        c ^= 1
                        if c:
                            b = p = 0
                    else:
                        p ^= 1
                        if p:
                            b = c = 0
                    if not (b or c or p):
                        l = 1
                script.append('%s; catfn %s; puts "%s=[flag PLbox][flag PLcros][flag PLplus][flag PLline]"' % (setting, item, item))
                expected.append('%s=%d%d%d%d' % (item, b, c, p, l))
            out.write('plot-switches-%d%d%d%d | exec | %s | %s | = | 0\n' % (tuple(before) + ('; '.join(script), ' && '.join(expected))))

if __name__ == '__main__':
    main()
