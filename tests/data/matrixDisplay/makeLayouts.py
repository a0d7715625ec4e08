#!/usr/bin/python3
# The layout of real matrices on the screen, computed from the rules of the
# matrix drawing by a model of its own: numbers are formatted here (FIX,
# SCI, ENG and ALL with the calculator's digit groups and exponent glyphs),
# vector components are computed with mpmath (an angle component carries
# the mark of the vector's angular mode, or is shown in degrees, minutes
# and seconds), and every width is summed
# from the glyph widths of the project's font tables (rasterFonts.cpp of a
# build folder). Writes layouts.txt (one line per case: the layout) and
# texts.txt (the texts drawn, with font, x, y and video). Display rounding
# is half up (100.125 in FIX 2 shows 100.13).
#
#   makeLayouts.py <build>/generated/rasterFonts.cpp [OLD.pbm]
#
# Given the picture of the stack screen as it was while matrices showed only
# their summary (git show c8288c8:tests/data/stackScreen/datesAndMatrices.pbm),
# it also renews ../stackScreen/datesAndMatrices.pbm: with the 2 x 2 matrix
# of case all3_2x2 in X only three stack lines are left, so the lines of Y
# and Z move up one line (T is no longer shown), and the matrix is drawn
# glyph by glyph from the font bitmaps at the places of the model.
import math
import os
import re
import sys
from decimal import Decimal, ROUND_HALF_UP, getcontext

import mpmath

mpmath.mp.dps = 45
getcontext().prec = 60
HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- fonts
def readFonts(path):
    text = open(path, encoding="latin-1").read()
    fonts = {}
    for name in ("numericFont", "standardFont"):
        data = {}
        block = re.search(r"static const uint8_t %sData\[\] = \{(.*?)\n\};" % name, text, re.S).group(1)
        flat = [int(v, 16) for v in re.findall(r"0x([0-9a-fA-F]{2})\b", re.sub(r"/\*.*?\*/", "", block))]
        glyphs = {}
        table = re.search(r"static const glyph_t %sGlyphs\[\d+\] = \{(.*?)\n\};" % name, text, re.S).group(1)
        for m in re.finditer(r"\{0x([0-9a-fA-F]{4}),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*-?\d+,\s*-?\d+,\s*%sData \+ (\d+)\}" % name, table):
            code = int(m.group(1), 16)
            before, cols, after, above, rows, below, offset = (int(m.group(i)) for i in range(2, 9))
            glyphs[code] = (before, cols, after, above, rows, below, offset)
        fonts[name] = (glyphs, flat)
    return fonts

FONTS = None

def codes(text):
    out, i = [], 0
    while i < len(text):
        b = text[i]
        if b >= 0x80:
            out.append(b * 256 + text[i + 1])
            i += 2
        else:
            out.append(b)
            i += 1
    return out

def width(text, font):
    glyphs = FONTS[font][0]
    s = 0
    for c in codes(text):
        # a code the font lacks is measured as the 13-column substitute box
        before, cols, after = glyphs[c][:3] if c in glyphs else (0, 13, 0)
        s += before + cols + after
    return s

# ---------------------------------------------------------------- numbers
SEP = b"\xa0\x08"
RADIX = b"."

def sup(n):
    out = b"\xa1\x6b" if n < 0 else b""
    for d in str(abs(n)):
        out += bytes([0xA1, 0x60 + int(d)])
    return out

def exponentText(e):
    return b"\x80\xb7\xa4\x7d" + sup(e) + b"\xa0\x0a"

def groupLeft(digits):
    if len(digits) < 4:
        return digits.encode()
    groups = []
    while len(digits) > 3:
        groups.insert(0, digits[-3:])
        digits = digits[:-3]
    groups.insert(0, digits)
    return SEP.join(g.encode() for g in groups)

def groupRight(digits):
    groups = [digits[i:i + 3] for i in range(0, len(digits), 3)]
    return SEP.join(g.encode() for g in groups)

def fixedText(intDigits, fracDigits):
    return groupLeft(intDigits) + RADIX + groupRight(fracDigits)

def signText(negative, frontSpace=True):
    return b"-" if negative else (b" " if frontSpace else b"")

def sciParts(x, decimals):
    """(mantissa digits, exponent) of |x| with the given number of decimals"""
    if x == 0:
        return "0" * (decimals + 1), 0
    e = x.adjusted()
    q = x.scaleb(-e).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    if q >= 10:
        e += 1
        q = x.scaleb(-e).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    return str(q).replace(".", ""), e

def formatNumber(v, fmt, n, allDigits, frontSpace=True):
    x = abs(v)
    neg = v < 0
    if fmt == "FIX":
        q = x.quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)
        s = "%.*f" % (n, q) if False else format(q, "f")
        i, _, f = s.partition(".")
        return signText(neg, frontSpace) + fixedText(i, f)
    if fmt == "SCI":
        m, e = sciParts(x, n)
        return signText(neg, frontSpace) + fixedText(m[0], m[1:]) + (exponentText(e) if e != 0 else b"")
    if fmt == "ENG":
        m, e = sciParts(x, n)
        e3 = 3 * math.floor(e / 3)
        k = e - e3 + 1
        return signText(neg, frontSpace) + fixedText(m[:k], m[k:]) + (exponentText(e3) if e3 != 0 else b"")
    if fmt == "ALL":
        if x != 0 and x.adjusted() < -10:
            raise ValueError("needs an exponent")
        q = x if x == 0 else x.quantize(Decimal(1).scaleb(x.adjusted() - allDigits + 1), rounding=ROUND_HALF_UP).normalize()
        s = format(q, "f")
        i, _, f = s.partition(".")
        return signText(neg, frontSpace) + fixedText(i, f)
    raise ValueError(fmt)

def needsExponentInAll(v):
    return v != 0 and abs(v).adjusted() < -10

# ---------------------------------------------------------------- vectors
AM_RADIAN, AM_GRAD, AM_DEGREE, AM_DMS, AM_MULTPI, AM_NONE, AM_POLAR = 0, 1, 2, 3, 4, 5, 16

# The glyph after the number of an angle, by angular mode: superscript bold
# r, superscript bold g, the degree sign, superscript pi-r.
UNIT_MARKS = {AM_RADIAN: b"\x82\xb3", AM_GRAD: b"\x9d\x4d", AM_DEGREE: b"\x80\xb0", AM_MULTPI: b"\xac\x66"}
DEGREE, MINUTE_MARK, SECOND_MARK = b"\x80\xb0", b"\xa0\x19", b"\xa0\x1d"

def toMode(rad, am):
    if am in (AM_DEGREE, AM_DMS):
        return rad * 180 / mpmath.pi
    if am == AM_GRAD:
        return rad * 200 / mpmath.pi
    if am == AM_MULTPI:
        return rad / mpmath.pi
    return rad

def dmsText(v):
    """degrees as sign, whole degrees, minutes, seconds and truncated hundredths"""
    x = abs(v)
    d = int(x)
    rest = (x - d) * 60
    m = int(rest)
    rest = (rest - m) * 60
    s = int(rest)
    h = int((rest - s) * 100)
    return (b"-" if v < 0 else b" ") + str(d).encode() + DEGREE + (b" " if m < 10 else b"") + str(m).encode() + MINUTE_MARK + \
        (b" " if s < 10 else b"") + str(s).encode() + RADIX + b"%02d" % h + SECOND_MARK

def componentText(v, am, fmt, n, allDigits):
    """a shown component: a plain number (am None) or an angle with its unit"""
    if am is None:
        return formatNumber(v, fmt, n, allDigits)
    if am == AM_DMS:
        return dmsText(v)
    return formatNumber(v, fmt, n, allDigits) + UNIT_MARKS[am]

def dec(m):
    return Decimal(mpmath.nstr(m, 34, strip_zeros=False, min_fixed=-1e9, max_fixed=1e9)) if m != 0 else Decimal(0)

def shownValues(case):
    """the values shown, row-major, after the vector rules"""
    vals = [mpmath.mpf(v) for v in case["elements"]]
    rows, cols, tag = case["rows"], case["cols"], case["tag"]
    n = rows * cols
    am, polar = tag & 15, (tag & AM_POLAR) != 0
    isVector = (rows == 1 or cols == 1) and n in (2, 3)
    angles = set()
    if isVector and n == 3 and am != AM_NONE:
        x, y, z = vals
        if polar:
            r = mpmath.sqrt(x * x + y * y + z * z)
            az = toMode(mpmath.atan2(y, x), am) if r != 0 else 0
            pa = toMode(mpmath.atan2(mpmath.sqrt(x * x + y * y), z), am) if r != 0 else 0
            vals = [r, pa, az] if case["phys"] else [r, az, pa]
            angles = {1, 2}
        else:
            vals = [mpmath.sqrt(x * x + y * y), toMode(mpmath.atan2(y, x), am), z]
            angles = {1}
    elif isVector and n == 2 and polar:
        x, y = vals
        vals = [mpmath.sqrt(x * x + y * y), toMode(mpmath.atan2(y, x), am)]
        angles = {1}
    return [dec(v) for v in vals], angles

# ---------------------------------------------------------------- layout
GAP = b"\xa0\x07"
LEFT_ELLIPSIS = b"\xa0\x26 "
REAL_ELLIPSIS = b" \xa0\x26"

def startDigits(rows, cols, fmt, digits):
    if (rows == 1 and cols in (2, 3)) or (cols == 1 and rows in (2, 3)):
        return 5 if rows * cols == 3 else 7
    per = max(50 // cols, 2) - 2
    d = 2 * digits if fmt == "ALL" else digits
    return max(10, min(per, d))

def columnWidths(L, tags, shownRows, rowsShown, colsShown, font, fmt, digits, intCols, sRow, sCol, fullCols, engovr, maxWidth):
    """the width function: (total, colWidth, pads, digitsALL, noFix)"""
    noFix = False
    k0 = startDigits(rowsShown, colsShown, fmt, digits)
    gap = width(GAP, font)
    k = k0
    allDigits = None
    while k > 0:
        passFmt, passDigits = fmt, digits
        if fmt == "ALL" and noFix:
            passFmt, passDigits = ("ENG" if engovr else "SCI"), k
        expAnchor = passFmt == "ENG" or (fmt == "ALL" and engovr)
        left, right = [0] * colsShown, [0] * colsShown
        pads = {}
        restart = False
        for i in range(rowsShown):
            for j in range(colsShown):
                v = L[(sRow + i) * fullCols + sCol + j]
                tag = tags[(sRow + i) * fullCols + sCol + j]
                nd = k if fmt == "ALL" else 15
                if intCols[j]:
                    t = formatNumber(abs(v), "FIX", 0, nd)
                elif passFmt == "ALL":
                    if needsExponentInAll(v) and tag != AM_DMS:
                        if not noFix:
                            restart = True
                            break
                    t = componentText(abs(v), tag, "ALL", 0, nd)
                else:
                    t = componentText(abs(v), tag, passFmt, passDigits, nd)
                w = width(t, font) + 1
                pad = 0
                if b"." in t:
                    anchorAt = None
                    if expAnchor:
                        p = t.find(b"\x80\xb7")
                        anchorAt = p if p >= 0 else None
                    else:
                        anchorAt = t.find(b".")
                    if anchorAt is not None:
                        pad = width(t[anchorAt:], font) + 1
                        right[j] = max(right[j], pad)
                    left[j] = max(left[j], w - pad)
                    pads[(i, j)] = (False, pad)
                else:
                    pads[(i, j)] = (True, w)
            if restart:
                break
        if restart:
            noFix = True
            k = k0
            continue
        for (i, j), (marked, w) in pads.items():
            if marked and left[j] + right[j] < w:
                left[j] = w - right[j]
        out = {}
        for (i, j), (marked, p) in pads.items():
            out[(i, j)] = 0 if marked else right[j] - p
        colWidth = [left[j] + right[j] for j in range(colsShown)]
        total = sum(c + 2 * gap for c in colWidth) - gap
        if fmt != "ALL":
            return total, colWidth, out, None, noFix
        if total <= maxWidth:
            return total, colWidth, out, k, noFix
        k -= 1
    return total, colWidth, out, 1, noFix

def layout(case):
    rows, cols = case["rows"], case["cols"]
    colVector = cols == 1 and rows > 1
    if colVector:
        rows, cols = 1, rows
    values, angles = shownValues(case)
    tags = [case["tag"] & 15 if n in angles and case["tag"] & 15 != AM_NONE else None for n in range(len(values))]
    editor = case.get("editor", False)
    sRow, sCol = 0, case.get("scrollColumn", 0) if editor else 0
    cursorCol = case.get("cursorCol", 0)
    tag = case["tag"]
    fmt, digits, engovr = case["format"], case["digits"], case["engovr"]
    maxWidth = 380
    maxRows = min(rows, 5)
    def resetCols():
        m = min(cols, 11)
        return cols - sCol if sCol + m >= cols else m
    maxCols = resetCols()
    font = "numericFont" if (rows < 4 if editor else rows < 5) else "standardFont"
    curFmt, curDigits = fmt, digits
    sci3 = False
    while True:
        right = maxCols < cols and sCol + maxCols < cols
        left = sCol != 0
        vectorForm = ((maxRows == 1 and maxCols in (2, 3)) or (maxCols == 1 and maxRows in (2, 3))) and ((tag & 15) != AM_NONE or (tag & AM_POLAR))
        intCols = [not vectorForm and all(values[(sRow + i) * cols + sCol + j] == values[(sRow + i) * cols + sCol + j].to_integral_value() for i in range(maxRows)) for j in range(maxCols)]
        base = (width(LEFT_ELLIPSIS, font) if left else 0) + (width(REAL_ELLIPSIS, font) if right else 0)
        total, colWidth, pads, allK, noFix = columnWidths(values, tags, rows, maxRows, maxCols, font, curFmt, curDigits, intCols, sRow, sCol, cols, engovr, maxWidth)
        total += base
        shownFmt, shownDigits = curFmt, curDigits
        if curFmt == "ALL" and noFix:
            shownFmt, shownDigits = ("ENG" if engovr else "SCI"), allK
        if total > maxWidth or left or (right and font == "numericFont"):
            if font == "numericFont":
                curFmt, curDigits = fmt, digits
                font = "standardFont"
                continue
            sci3 = True
            curFmt, curDigits = "SCI", 3
            total, colWidth, pads, allK, noFix = columnWidths(values, tags, rows, maxRows, maxCols, font, "SCI", 3, intCols, sRow, sCol, cols, engovr, maxWidth)
            total += base
            shownFmt, shownDigits = "SCI", 3
            if total > maxWidth and maxCols > 1:
                maxCols -= 1
                continue
        if editor:
            if cursorCol < sCol and left:
                sCol -= 1
                maxCols = resetCols()
                font = "standardFont"
                continue
            if cursorCol >= sCol + maxCols and right:
                sCol += 1
                maxCols = resetCols()
                font = "standardFont"
                continue
        break
    gap = width(GAP, font)
    baseWidth = base + sum(c + gap for c in colWidth) - gap + 3
    n = case["rows"] * case["cols"]
    am, polar = tag & 15, (tag & AM_POLAR) != 0
    isVector = (case["rows"] == 1 or case["cols"] == 1) and n in (2, 3)
    end = b"]"
    if isVector and n == 3 and am != AM_NONE:
        end = b"]\xa0\x0a\xa4\x94" if polar else b"]\xa0\x0a\xa4\x84"
    elif isVector and n == 2 and polar:
        end = b"]\xa0\x0a\xa4\x91"
    if editor:
        x = 0
    else:
        x = 399 - (baseWidth + width(b"[", font) + width(end, font) + (width(b"\x9d\x40", font) if colVector else 0) + (1 if font == "numericFont" else 0))
    y = (100 if font == "numericFont" else 112) + (0 if editor else 36)
    return dict(font=font, maxRows=maxRows, maxCols=maxCols, sCol=sCol, left=left, right=right, intCols=intCols, colWidth=colWidth, pads=pads,
                fmt=shownFmt, fmtDigits=shownDigits, allK=allK, baseWidth=baseWidth, x=x, y=y, end=end, colVector=colVector, values=values, tags=tags,
                rows=rows, cols=cols, angles=angles)

# ---------------------------------------------------------------- drawing
def drawnTexts(case, lay):
    """the texts drawn: (text, font, x, y, reverse)"""
    font = lay["font"]
    rh = 32 if font == "numericFont" else 20
    gap = width(GAP, font)
    bw = width(b"[", font)
    out = []
    rows, cols = lay["rows"], lay["cols"]
    maxRows, maxCols = lay["maxRows"], lay["maxCols"]
    x0 = lay["x"]
    editor = case.get("editor", False)
    for i in range(maxRows):
        y = lay["y"] - (maxRows - 1 - i) * rh
        colX = bw
        lb = b"[" if maxRows == 1 else (b"\xa3\xa1" if i == 0 else b"\xa3\xa3" if i == maxRows - 1 else b"\xa3\xa2")
        out.append((lb, font, x0 + 5, y, 0))
        if lay["left"]:
            out.append((LEFT_ELLIPSIS, font, x0 + 5 + bw, y, 0))
            colX += width(LEFT_ELLIPSIS, font)
        for j in range(maxCols + (1 if lay["right"] else 0)):
            extra = j == maxCols
            w = 0 if extra else lay["colWidth"][j]
            pad = 0 if extra else lay["pads"][(i, j)]
            reverse = 0
            if (i == maxRows - 1 and rows > maxRows) or (extra and lay["right"]):
                t = REAL_ELLIPSIS
            else:
                v = lay["values"][i * cols + lay["sCol"] + j]
                tag = lay["tags"][i * cols + lay["sCol"] + j]
                if lay["intCols"][j]:
                    t = formatNumber(v, "FIX", 0, 15)
                elif lay["fmt"] == "ALL":
                    t = componentText(v, tag, "ALL", 0, lay["allK"])
                else:
                    t = componentText(v, tag, lay["fmt"], lay["fmtDigits"], 15)
                if editor and i == case.get("cursorRow", 0) and lay["sCol"] + j == case.get("cursorCol", 0):
                    reverse = 1
            x = x0 + 5 + colX - width(b" ", font) if extra else x0 + 5 + colX + w - (width(t, font) + 1) - pad
            out.append((t, font, x, y, reverse))
            colX += w + gap - 1
        rb = lay["end"] if maxRows == 1 else (b"\xa3\xa4" if i == 0 else b"\xa3\xa6" if i == maxRows - 1 else b"\xa3\xa5")
        out.append((rb, font, x0 + bw + lay["baseWidth"], y, 0))
        if lay["colVector"]:
            out.append((b"\x9d\x40", font, x0 + bw + width(lay["end"], font) + lay["baseWidth"], y, 0))
    return out

# ---------------------------------------------------------------- cases
def case(name, fmt, digits, rows, cols, elements, tag=AM_NONE, engovr=False, phys=False, **more):
    c = dict(name=name, format=fmt, digits=digits, rows=rows, cols=cols, elements=elements, tag=tag, engovr=engovr, phys=phys)
    c.update(more)
    return c

MIXED = ["1", "1.5", "12", "2", "2.25", "1.5", "3", "-3.75", "-100.125"]
CASES = [
    case("fix2_3x3", "FIX", 2, 3, 3, MIXED),
    case("sci3_3x3", "SCI", 3, 3, 3, MIXED),
    case("eng2_3x3", "ENG", 2, 3, 3, ["1234.5", "0.00125", "7", "-45.5", "3", "2.5", "6.25", "1", "8"]),
    case("eng2_engovr_3x3", "ENG", 2, 3, 3, ["1234.5", "0.00125", "7", "-45.5", "3", "2.5", "6.25", "1", "8"], engovr=True),
    case("all_3x3", "ALL", 0, 3, 3, ["1", "2.5", "1234.5", "0.001", "-7", "3.25", "5", "6", "-0.5"]),
    case("all_tiny_3x3", "ALL", 0, 3, 3, ["1", "2.5", "1e-20", "4", "-5.5", "6", "7", "8", "9.75"]),
    case("all_tiny_engovr_3x3", "ALL", 0, 3, 3, ["1", "2.5", "1e-20", "4", "-5.5", "6", "7", "8", "9.75"], engovr=True),
    case("fix2_5x3", "FIX", 2, 5, 3, ["1", "2.5", "-3", "4", "5.25", "6", "7", "8.125", "9", "10", "11", "12", "13", "14.5", "15"]),
    case("fix2_7x4", "FIX", 2, 7, 4, [str(i * 1.5) for i in range(28)]),
    case("fix2_2x12", "FIX", 2, 2, 12, [str(i) for i in range(12)] + [str(i + 0.5) for i in range(12)]),
    case("fix2_polar", "FIX", 2, 1, 2, ["3", "4"], tag=AM_DEGREE | AM_POLAR),
    case("fix2_spherical", "FIX", 2, 1, 3, ["1", "2", "2"], tag=AM_DEGREE | AM_POLAR),
    case("fix2_spherical_phys", "FIX", 2, 1, 3, ["1", "2", "2"], tag=AM_DEGREE | AM_POLAR, phys=True),
    case("fix2_cylindrical", "FIX", 2, 3, 1, ["3", "-4", "5"], tag=AM_RADIAN),
    case("fix2_column", "FIX", 2, 3, 1, ["1", "2", "3.5"]),
    case("fix2_polar_grad", "FIX", 2, 1, 2, ["3", "4"], tag=AM_GRAD | AM_POLAR),
    case("fix2_cylindrical_multpi", "FIX", 2, 1, 3, ["3", "-4", "5"], tag=AM_MULTPI),
    case("fix2_polar_dms", "FIX", 2, 2, 1, ["-3", "-4"], tag=AM_DMS | AM_POLAR),
    case("all_spherical", "ALL", 0, 1, 3, ["1", "2", "2"], tag=AM_DEGREE | AM_POLAR),
    case("all3_2x2", "ALL", 3, 2, 2, ["1", "2.5", "-3", "4"]),
    case("fix2_editor_scrolled", "SCI", 3, 3, 14, [str(i) for i in range(42)], editor=True, cursorRow=1, cursorCol=12, scrollColumn=0),
    # ten columns of up to 16 digits: every digit count, the exponent form, the standard font and fewer columns are tried
    case("all_10x10", "ALL", 0, 10, 10, [("%d" if i % 3 == 0 else "%d.%d") % (((i * 7919) % 1000 - 500,) if i % 3 == 0 else ((i * 7919) % 1000 - 500, (i * 104729) % 100000))
                                          for i in range(100)]),
]

def hexText(t):
    return "".join("%02x" % b for b in t)

def main():
    global FONTS
    FONTS = readFonts(sys.argv[1])
    with open(os.path.join(HERE, "layouts.txt"), "w") as lf, open(os.path.join(HERE, "texts.txt"), "w") as tf:
        lf.write("# name | font maxRows maxCols sCol left right | format digits | int flags | colWidth | pads (row-major) | baseWidth x y\n")
        tf.write("# name | text (hex) font x y reverse\n")
        for c in CASES:
            lay = layout(c)
            fmtCode = {"ALL": 0, "FIX": 1, "SCI": 2, "ENG": 3}[lay["fmt"]]
            digits = lay["allK"] if lay["fmt"] == "ALL" else lay["fmtDigits"]
            pads = " ".join(str(lay["pads"][(i, j)]) for i in range(lay["maxRows"]) for j in range(lay["maxCols"]))
            lf.write("%s | %s %d %d %d %d %d | %d %d | %s | %s | %s | %d %d %d\n" % (
                c["name"], "N" if lay["font"] == "numericFont" else "S", lay["maxRows"], lay["maxCols"], lay["sCol"], lay["left"], lay["right"],
                fmtCode, digits, "".join("1" if f else "0" for f in lay["intCols"]), " ".join(map(str, lay["colWidth"])), pads,
                lay["baseWidth"], lay["x"], lay["y"]))
            for t, font, x, y, rev in drawnTexts(c, lay):
                tf.write("%s | %s %s %d %d %d\n" % (c["name"], hexText(t), "N" if font == "numericFont" else "S", x, y, rev))
    if len(sys.argv) > 2:
        renewPicture(sys.argv[2])

# ---------------------------------------------------------------- picture
def readPbm(path):
    data = open(path, "rb").read()
    header, rest = data.split(b"\n", 2)[:2], data.split(b"\n", 2)[2]
    assert header[0] == b"P4" and header[1] == b"400 240"
    pixels = [[0] * 400 for _ in range(240)]
    for y in range(240):
        for x in range(400):
            pixels[y][x] = (rest[y * 50 + x // 8] >> (7 - x % 8)) & 1
    return pixels

def writePbm(path, pixels):
    out = bytearray(b"P4\n400 240\n")
    for y in range(240):
        for byte in range(50):
            b = 0
            for bit in range(8):
                if pixels[y][8 * byte + bit]:
                    b |= 0x80 >> bit
            out.append(b)
    open(path, "wb").write(bytes(out))

def fillRect(pixels, x, y, w, h, value):
    if x + w > 400 or y + h > 240:
        return  # the frame buffer draws nothing for a rectangle reaching past the screen
    for r in range(y, y + h):
        for c in range(x, x + w):
            pixels[r][c] = value

def drawString(pixels, text, font, x, y, reverse, leading, ending):
    glyphs, data = FONTS[font]
    cs = codes(text)
    for n, c in enumerate(cs):
        lead, end = True, True
        if len(cs) == 1:
            lead, end = leading, ending
        elif n == 0:
            lead = leading
        elif n == len(cs) - 1:
            end = ending
        before, cols, after, above, rows, below, offset = glyphs[c]
        lc = before if lead else 0
        ec = after if end else 0
        fillRect(pixels, x, y, lc + cols + ec, above + rows + below, 1 if reverse else 0)
        perRow = (cols + 7) // 8
        for r in range(rows):
            for col in range(cols):
                if data[offset + r * perRow + col // 8] & (0x80 >> (col % 8)):
                    px, py = x + lc + col, y + above + r
                    if 0 <= px < 400 and 0 <= py < 240:
                        pixels[py][px] = 0 if reverse else 1
        x += lc + cols + ec

def renewPicture(oldPath):
    old = readPbm(oldPath)
    new = [[0] * 400 for _ in range(240)]
    for y in range(20):
        new[y] = list(old[y])
    for y in range(56, 128):  # the lines of Z and Y, one line up
        new[y - 36] = list(old[y])
    c = next(c for c in CASES if c["name"] == "all3_2x2")
    lay = layout(c)
    for t, font, x, y, rev in drawnTexts(c, lay):
        isBracket = t in (b"[", b"\xa3\xa1", b"\xa3\xa2", b"\xa3\xa3", b"\xa3\xa4", b"\xa3\xa5", b"\xa3\xa6") or t.startswith(b"]") or t == b"\x9d\x40"
        drawString(new, t, font, x, y, rev, not isBracket, False)
    writePbm(os.path.join(HERE, "..", "stackScreen", "datesAndMatrices.pbm"), new)

if __name__ == "__main__":
    main()
