#!/usr/bin/python3
# Times the calculator's special-function kernels (Γ, ln Γ, erf, erfc, ζ,
# W₀, the AGM, K(m) and J₀: bench/benchSpecialFunctions.cpp in the release
# benchmark program) beside mpmath at 34 digits on the same
# arguments, read from that file, in one run: three rounds, each the
# benchmark program and then mpmath, and prints the best time of each with
# the ratio. Also prints x! of 450 and COMB(1000, 500) through the items
# beside GMP's bare mpz_fac_ui and mpz_bin_ui.
#
#   bench/compareSpecialFunctions.py [path of fyrelBench]
import os
import re
import subprocess
import sys
import time

import mpmath

HERE = os.path.dirname(os.path.abspath(__file__))
BENCH = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release", "bench", "fyrelBench")
SOURCE = os.path.join(HERE, "benchSpecialFunctions.cpp")


def argumentLists():
    text = open(SOURCE).read()
    lists = {}
    for name, body in re.findall(r"// ARGUMENTS (\w+)\n\s*const char \*\w+\[ARGUMENTS\] = \{(.*?)\};", text, re.S):
        lists[name] = re.findall(r'"([^"]+)"', body)
    return lists


def timeMpmath(function, arguments, rounds=30):
    mpmath.mp.dps = 34
    values = [mpmath.mpf(a) for a in arguments]
    start = time.perf_counter()
    for _ in range(rounds):
        for v in values:
            function(v)
    return (time.perf_counter() - start) / (rounds * len(values)) * 1e9


def runBench():
    out = subprocess.run([BENCH, "SpecialFunctions"], capture_output=True, text=True, check=True).stdout
    times = {}
    for line in out.splitlines():
        m = re.match(r"specialFunctions: (.*?)\s+([0-9.]+) ns/call", line)
        if m:
            times[m.group(1)] = float(m.group(2))
    return times


def main():
    lists = argumentLists()
    pairs = [("Kavlo_Gamma, 39 digits", "gamma", mpmath.gamma),
             ("Kavlo_LnGamma, 39 digits", "loggamma", mpmath.loggamma),
             ("Kavlo_Erf, 39 digits", "erf", mpmath.erf),
             ("Kavlo_Erfc, 39 digits", "erfc", mpmath.erfc),
             ("Kavlo_Zeta, 39 digits", "zeta", mpmath.zeta),
             ("Kavlo_LambertW, 39 digits", "lambertw", mpmath.lambertw),
             ("realAgm(1, x), 39 digits", "agm1", lambda x: mpmath.agm(1, x)),
             ("ellipticKE K(m), 39 digits", "ellipk", mpmath.ellipk),
             ("besselJ J0(x), 39 digits", "besselj0", lambda x: mpmath.besselj(0, x))]
    best = {}
    for _ in range(3):
        for name, value in runBench().items():
            best[name] = min(best.get(name, value), value)
        for name, key, function in pairs:
            value = timeMpmath(function, lists[key])
            best["mpmath " + key] = min(best.get("mpmath " + key, value), value)
    print("%-28s %14s %14s %8s" % ("function", "calculator ns", "mpmath ns", "ratio"))
    for name, key, _ in pairs:
        ours, theirs = best[name], best["mpmath " + key]
        print("%-28s %14.0f %14.0f %8.2f" % (key, ours, theirs, theirs / ours))
    print("%-28s %14s %14s %8s" % ("exact integers", "item ns", "GMP ns", "ratio"))
    for item, bare in [("x! of 450 (item)", "mpz_fac_ui(450)"), ("COMB(1000, 500) (item)", "mpz_bin_ui(1000, 500)")]:
        print("%-28s %14.0f %14.0f %8.2f" % (item.replace(" (item)", ""), best[item], best[bare], best[item] / best[bare]))


main()
