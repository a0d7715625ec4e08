#!/usr/bin/env python3
# Times XMULT and XDIV and their 1071-digit kernels (bench/
# benchExtendedPrecision.cpp in the release benchmark program) beside mpmath's multiplication and division at 1071
# digits on the same values, in one run: three rounds, each the benchmark
# program and then mpmath, and prints the best time of each.
#
# The operands, as in the benchmark: x = 1E-999 * floor(sqrt(2) 10^999)
# + 1.234567890123456789012345678901234E-1001 and y = 1E-999 *
# floor(sqrt(3) 10^999) - 5.5E-1002; XMULT and XDIV compute y * x and y / x.
#
#   bench/compareExtendedPrecision.py [path of fyrelBench]
# Run it with a Python that has mpmath.
import math
import os
import re
import subprocess
import sys
import time

import mpmath
from mpmath import mp, mpf

HERE = os.path.dirname(os.path.abspath(__file__))
BENCH = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release", "bench", "fyrelBench")


def benchMicroseconds():
    out = subprocess.run([BENCH, "benchExtendedPrecision"], capture_output=True, text=True, check=True).stdout
    times = {}
    for line in out.splitlines():
        m = re.match(r"extendedPrecision: (XMULT|XDIV|kernel multiplication|kernel division) .*\s([0-9.]+) ns/call", line)
        if m:
            times[m.group(1)] = float(m.group(2)) / 1e3
    return times


def mpmathMicroseconds(function, rounds=2000):
    best = float("inf")
    for _ in range(5):
        start = time.perf_counter()
        for _ in range(rounds):
            function()
        best = min(best, (time.perf_counter() - start) / rounds * 1e6)
    return best


def main():
    mp.dps = 1071
    x = mpf(math.isqrt(2 * 10 ** 1998)) * mpf("1e-999") + mpf("1.234567890123456789012345678901234e-1001")
    y = mpf(math.isqrt(3 * 10 ** 1998)) * mpf("1e-999") + mpf("-5.5e-1002")
    pairs = [("XMULT", lambda: y * x), ("XDIV", lambda: y / x)]
    best = {}
    for _ in range(3):
        for item, value in benchMicroseconds().items():
            best[item] = min(best.get(item, float("inf")), value)
        for item, function in pairs:
            key = "mpmath " + item
            best[key] = min(best.get(key, float("inf")), mpmathMicroseconds(function))
    print("mpmath backend:", mpmath.libmp.BACKEND)
    for (item, _), kernel in zip(pairs, ["kernel multiplication", "kernel division"]):
        print(f"{item:6s} item {best[item]:9.1f} us   its 1071-digit {kernel[7:]:14s} {best[kernel]:9.1f} us"
              f"   mpmath at dps 1071 {best['mpmath ' + item]:9.1f} us")


if __name__ == "__main__":
    main()
