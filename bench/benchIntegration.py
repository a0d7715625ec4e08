#!/usr/bin/python3
"""Times the integral of e^(-x^2) over [0, 1] at ACC 1e-30 in the calculator
(fyrelBench benchIntegral, release build: as an equation, as a keystroke program,
and through the quadrature alone with a C++ integrand) beside mpmath.quad at
mp.dps 34 on the same integral, the two sides alternating in one run, and
prints for each the time per integral, the function evaluations, the time
per evaluation, and the ratio to mpmath.quad (above 1: faster than mpmath).

Usage: /usr/bin/python3 bench/benchIntegration.py [build/release/bench/fyrelBench] [rounds]
"""
import re
import subprocess
import sys
import timeit

from mpmath import mp, mpf, quad, exp

mp.dps = 34
WAYS = ['equation', 'program', 'quadrature alone']


def calculator(binary):
    out = subprocess.run([binary, 'benchIntegral'], capture_output=True, text=True, check=True).stdout
    results = []
    for way in WAYS:
        values = []
        for suffix, unit in [('', 'us/integral'), (' evaluations', 'f(x)/integral')]:
            m = re.search(re.escape('INTEGRAL exp(-x^2) ' + way + suffix) + r'\s*:?\s+([0-9.]+)\s*' + re.escape(unit), out)
            if m is None:
                sys.exit('no line for %s%s in:\n%s' % (way, suffix, out))
            values.append(float(m.group(1)))
        results.append(values)
    return results


def mpmathTimes():
    calls = [0]

    def f(x):
        calls[0] += 1
        return exp(-x * x)
    quad(f, [0, 1])
    points = calls[0]
    n, total = 0, 0.0
    while total < 0.5:
        # quad caches its nodes per precision: later calls pay the sum only
        total += timeit.timeit(lambda: quad(lambda x: exp(-x * x), [0, 1]), number=5)
        n += 5
    x = mpf('0.5')
    m, integrand = 0, 0.0
    while integrand < 0.2:
        integrand += timeit.timeit(lambda: exp(-x * x), number=1000)
        m += 1000
    return total / n * 1e6, points, integrand / m * 1e6


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else 'build/release/bench/fyrelBench'
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    calc, mpm = [[] for _ in WAYS], []
    for _ in range(rounds):
        for k, values in enumerate(calculator(binary)):
            calc[k].append(values)
        mpm.append(mpmathTimes())
    quadUs, quadPoints, pointUs = min(mpm)
    print('mpmath.quad (dps 34): %.1f us/integral, %d points, integrand %.2f us/point' % (quadUs, quadPoints, pointUs))
    print('%-18s %12s %8s %10s %8s' % ('calculator', 'us/integral', 'f(x)', 'us/f(x)', 'ratio'))
    for k, way in enumerate(WAYS):
        us, evals = min(calc[k], key=lambda v: v[0])
        print('%-18s %12.1f %8.0f %10.2f %8.2f' % (way, us, evals, us / evals, quadUs / us))


if __name__ == '__main__':
    main()
