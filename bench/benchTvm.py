#!/usr/bin/python3
"""Times the TVM solve of I%/a (fyrelBench Tvm, release build) beside
mpmath's findroot with Newton's method at mp.dps 34 on the same TVM
equation, derivative and start, the two sides alternating in one run, and
prints the time per solve of each, the calculator's iterations and TVM
equation evaluations, mpmath's evaluations, and the ratio mpmath / calculator.

The loan: n 360, PV 100000, PMT -599.55, FV 0, END mode, pp/a 12 and cp/a
12 or 1. The calculator starts from the guesses 3 and 7 and runs Newton from
the one with the smaller residual; findroot starts from that same point.

Usage: /usr/bin/python3 bench/benchTvm.py [build/release/bench/fyrelBench] [rounds]
"""
import re
import subprocess
import sys
import timeit

from mpmath import mp, mpf, findroot

mp.dps = 34
N, PV, PMT, FV, PP = mpf(360), mpf(100000), mpf('-599.55'), mpf(0), mpf(12)
CASES = [('360 pp=12 cp=12', mpf(12)), ('360 pp=12 cp=1', mpf(1))]


def equation(cp):
    """f(I) and f'(I) of the TVM equation, as the calculator has them."""
    def rate(iA):
        r = iA / 100 / cp
        return (1 + r) ** (cp / PP) - 1, (1 + r) ** (cp / PP - 1) / (100 * PP)

    def f(iA):
        i, _ = rate(iA)
        e = (1 + i) ** (-N)
        return PV + PMT * (1 - e) / i + FV * e

    def df(iA):
        i, didI = rate(iA)
        e = (1 + i) ** (-N)
        g = N * e / (1 + i) / i - (1 - e) / i ** 2
        return (PMT * g - N * FV * e / (1 + i)) * didI
    return f, df


def start(f):
    return min([mpf(3), mpf(7)], key=lambda x: abs(f(x)))


def calculator(binary):
    out = subprocess.run([binary, 'Tvm'], capture_output=True, text=True, check=True).stdout
    results = []
    for title, _ in CASES:
        values = []
        for suffix, unit in [('', 'us/solve'), (' iterations', 'iterations/solve'), (' evaluations', 'equations/solve')]:
            m = re.search(re.escape('TVM I%/a ' + title + suffix) + r'\s+([0-9.]+)\s*' + re.escape(unit), out)
            if m is None:
                sys.exit('no line for %s%s in:\n%s' % (title, suffix, out))
            values.append(float(m.group(1)))
        results.append(values)
    return results


def mpmathTimes():
    results = []
    for _, cp in CASES:
        f, df = equation(cp)
        x0 = start(f)
        calls = [0]

        def counted(x):
            calls[0] += 1
            return f(x)
        findroot(counted, x0, solver='newton', df=df)
        evaluations = calls[0]
        n, total = 0, 0.0
        while total < 0.3:
            total += timeit.timeit(lambda: findroot(f, x0, solver='newton', df=df), number=5)
            n += 5
        results.append((total / n * 1e6, evaluations))
    return results


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else 'build/release/bench/fyrelBench'
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    calc, mpm = [[] for _ in CASES], [[] for _ in CASES]
    for _ in range(rounds):
        for k, values in enumerate(calculator(binary)):
            calc[k].append(values)
        for k, values in enumerate(mpmathTimes()):
            mpm[k].append(values)
    print('%-18s %12s %6s %6s %12s %10s %7s' % ('case', 'calc us', 'iter', 'evals', 'mpmath us', 'mp f(x)', 'ratio'))
    for k, (title, _) in enumerate(CASES):
        c = min(calc[k], key=lambda v: v[0])
        m = min(mpm[k], key=lambda v: v[0])
        print('%-18s %12.1f %6.1f %6.1f %12.1f %10d %7.2f' % (title, c[0], c[1], c[2], m[0], m[1], m[0] / c[0]))


if __name__ == '__main__':
    main()
