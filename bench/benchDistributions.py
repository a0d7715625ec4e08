#!/usr/bin/python3
"""Times the standard normal cumulative, its quantile and the Student t
cumulative of the calculator (fyrelBench benchDistributions, release build)
against mpmath at 34 digits on the same arguments (ncdf, findroot on ncdf,
the regularised betainc), the two sides alternating in one run, and prints
each time and the ratio mpmath / calculator.

Usage: /usr/bin/python3 bench/benchDistributions.py [build/release/bench/fyrelBench] [rounds]
"""
import re
import subprocess
import sys
import timeit

from mpmath import mp, mpf, betainc, findroot, ncdf

mp.dps = 34
X = mpf('1.234567890123456789012345678901234')
P = mpf('0.2345678901234567890123456789012345')
NU = mpf('7.5')


def tLower(x, nu):
    tail = betainc(nu / 2, mpf(1) / 2, 0, nu / (nu + x * x), regularized=True) / 2
    return 1 - tail if x > 0 else tail


MPMATH = [
    ('Phi', lambda: ncdf(X)),
    ('Phi^-1', lambda: findroot(lambda z: ncdf(z) - P, mpf(0))),
    ('t lower', lambda: tLower(X, NU)),
]
# The benchmark lines of the calculator, in the order above.
LINES = [r'distribution Phi\(', r'distribution Phi\^-1', r'distribution t lower']


def calculatorTimes(binary):
    out = subprocess.run([binary, 'benchDistributions'], capture_output=True, text=True, check=True).stdout
    times = []
    for pattern in LINES:
        m = re.search(pattern + r'.*?\s([0-9.]+)\s*ns/call', out)
        if m is None:
            sys.exit('no line for %s in:\n%s' % (pattern, out))
        times.append(float(m.group(1)) / 1000.0)
    return times


def mpmathTimes():
    times = []
    for name, f in MPMATH:
        n, total = 0, 0.0
        while total < 0.3:
            total += timeit.timeit(f, number=20)
            n += 20
        times.append(total / n * 1e6)
    return times


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else 'build/release/bench/fyrelBench'
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    calc, mpm = [[] for _ in MPMATH], [[] for _ in MPMATH]
    for _ in range(rounds):
        for i, t in enumerate(calculatorTimes(binary)):
            calc[i].append(t)
        for i, t in enumerate(mpmathTimes()):
            mpm[i].append(t)
    print('%-10s %14s %14s %8s' % ('function', 'calculator us', 'mpmath us', 'ratio'))
    for i, (name, _) in enumerate(MPMATH):
        c, m = min(calc[i]), min(mpm[i])
        print('%-10s %14.1f %14.1f %8.2f' % (name, c, m, m / c))


if __name__ == '__main__':
    main()
