#!/usr/bin/python3
"""The matrix benchmarks of the calculator beside mpmath at 34 digits.

Runs the benchmark program (fyrelBench benchMatrix) and times mpmath
(mp.dps 34) on the same matrices in the same run, RUNS times, each side
keeping its fastest: EIGVAL of the 10 x 10 matrix ((5i + 2j + 3ij) mod 13)
- 6 against mpmath.eig, and the product, LU factorisation, inverse,
determinant and quotient of the 20 x 20 matrix ((7i + 3j + ij) mod 17) - 8
+ 20 [i = j] against A * A, mpmath's LU decomposition, A ** -1, det and
A * A ** -1. Prints both times and the ratio mpmath / calculator (above 1:
the calculator is faster). Run it on a release build.

Usage: bench/compareMatrices.py [path/to/fyrelBench] [runs]
"""
import re
import subprocess
import sys
import time

import mpmath
from mpmath import mp

mp.dps = 34
BENCH = sys.argv[1] if len(sys.argv) > 1 else 'build/release/bench/fyrelBench'
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 3

EIGEN = mp.matrix([[(5 * i + 2 * j + 3 * i * j) % 13 - 6 for j in range(10)] for i in range(10)])
WIDE = mp.matrix([[(7 * i + 3 * j + i * j) % 17 - 8 + (20 if i == j else 0) for j in range(20)] for i in range(20)])

MPMATH = {
    'matrix EIGVAL 10x10': lambda: mpmath.eig(EIGEN, left=False, right=False),
    'matrix product 20x20': lambda: WIDE * WIDE,
    'matrix LU 20x20': lambda: mp.LU_decomp(WIDE.copy()),
    'matrix inverse 20x20': lambda: WIDE ** -1,
    'matrix |M| 20x20': lambda: mp.det(WIDE),
    'matrix quotient 20x20': lambda: WIDE * WIDE ** -1,
}


def fastest(fn, repeats=3):
    best = None
    for _ in range(repeats):
        start = time.perf_counter()
        fn()
        elapsed = time.perf_counter() - start
        best = elapsed if best is None or elapsed < best else best
    return best * 1e3


def calculator_times():
    out = subprocess.run([BENCH, 'benchMatrix'], capture_output=True, text=True, check=True).stdout
    times = {}
    for line in out.splitlines():
        m = re.match(r'(matrix .*?)\s+([0-9.]+) ms/item', line)
        if m:
            times[m.group(1).strip()] = float(m.group(2))
    return times


def main():
    calc, ref = {}, {}
    for _ in range(RUNS):
        for name, value in calculator_times().items():
            calc[name] = min(value, calc.get(name, value))
        for name, fn in MPMATH.items():
            value = fastest(fn)
            ref[name] = min(value, ref.get(name, value))
    print(f"{'measurement':<28} {'calculator ms':>14} {'mpmath ms':>10} {'mpmath/calc':>12}")
    for name in MPMATH:
        if name in calc:
            print(f"{name:<28} {calc[name]:14.2f} {ref[name]:10.2f} {ref[name] / calc[name]:12.2f}")
        else:
            print(f"{name:<28} {'missing':>14} {ref[name]:10.2f}")


if __name__ == '__main__':
    main()
