#!/usr/bin/env python3
# Times the number-theory items (bench/benchNumberTheory.cpp in the release
# benchmark program) beside sympy's isprime, nextprime and factorint on the
# same arguments, read from that file, in one run: three rounds, each the
# benchmark program and then sympy, and prints the best time of each.
#
#   bench/compareNumberTheory.py [path of fyrelBench]
# Run it with a Python that has sympy.
import os
import re
import subprocess
import sys
import time

from sympy import factorint, isprime, nextprime

HERE = os.path.dirname(os.path.abspath(__file__))
BENCH = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release", "bench", "fyrelBench")
SOURCE = os.path.join(HERE, "benchNumberTheory.cpp")


def arguments():
    text = open(SOURCE).read()
    return {name: int(value) for name, value in re.findall(r'// ARGUMENT (\w+)\n\s*const char \*\w+ = "(\d+)";', text)}


def sympyMilliseconds(function, argument, rounds):
    start = time.perf_counter()
    for _ in range(rounds):
        function(argument)
    return (time.perf_counter() - start) / rounds * 1e3


def benchMilliseconds():
    out = subprocess.run([BENCH, "NumberTheory"], capture_output=True, text=True, check=True).stdout
    times = {}
    for line in out.splitlines():
        m = re.match(r"numberTheory: (PRIME\?|NEXTP|FACTORS).*\s([0-9.]+) ns/call", line)
        if m:
            times[m.group(1)] = float(m.group(2)) / 1e6
    return times


def main():
    args = arguments()
    pairs = [("PRIME?", isprime, args["isprime"], 20), ("NEXTP", nextprime, args["nextprime"], 20),
             ("FACTORS", factorint, args["factorint"], 10)]
    best = {}
    for _ in range(3):
        for item, value in benchMilliseconds().items():
            best[item] = min(best.get(item, value), value)
        for item, function, argument, rounds in pairs:
            value = sympyMilliseconds(function, argument, rounds)
            best["sympy " + item] = min(best.get("sympy " + item, value), value)
    for item, function, _, _ in pairs:
        print("%-8s calculator %8.3f ms   sympy %s %8.3f ms" % (item, best.get(item, float("nan")), function.__name__, best["sympy " + item]))


main()
