#!/usr/bin/python3
"""The trigonometric items in degrees and grads beside radians, in one run.

Runs the release benchmark program (fyrelBench --items) as a child process
and, for every item and every argument of its spread, alternates the three
angular modes ROUNDS times, each keeping its fastest batch, so that a moment
of load elsewhere counts alike for all three. Prints per item the median
over the spread of the time in each mode and the ratios DEG / RAD and
GRAD / RAD (the target: at most 1.2).

Usage: bench/compareAngularModes.py [path/to/fyrelBench] [seconds per batch run]
"""
import statistics
import subprocess
import sys

BENCH = sys.argv[1] if len(sys.argv) > 1 else 'build/release/bench/fyrelBench'
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 0.03
ROUNDS = 5
MODES = ('rad', 'deg', 'grad')

TINY, HUGE = '1e-30', '1e300'
ITEMS = [
    ('SIN', [TINY, '0.5', '1.2345', '100', '1e30', HUGE]),
    ('COS', [TINY, '0.5', '1.2345', '100', '1e30', HUGE]),
    ('TAN', [TINY, '0.5', '1.2345', '100', '1e30', HUGE]),
    ('ARCSIN', [TINY, '0.5', '-0.7', '0.9999999']),
    ('ARCCOS', [TINY, '0.5', '-0.7', '0.9999999']),
    ('ARCTAN', [TINY, '0.5', '1.2345', '100', '1e30', HUGE]),
    ('ATAN2', [(TINY, '1'), ('1.2345', '2.5'), ('-3', '-0.7'), (HUGE, '1'), ('1', '-1e-30')]),
]


def ask(bench, mode, name, argument):
    fields = [argument] if isinstance(argument, str) else list(argument)
    bench.stdin.write(f'MODE {mode}\n{name} {SECONDS} {" ".join(fields)}\n')
    bench.stdin.flush()
    while True:  # the calculator's own error details may come first
        line = bench.stdout.readline()
        if not line:
            sys.exit(f'{BENCH} stopped')
        parts = line.split()
        if parts and parts[0] == 'BAD':
            sys.exit(f'{BENCH} refused: {line}')
        try:
            return float(parts[0])
        except (ValueError, IndexError):
            continue


def main():
    bench = subprocess.Popen([BENCH, '--items'], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    print(f'{"item":<8} {"RAD ns":>8} {"DEG ns":>8} {"GRAD ns":>8} {"DEG/RAD":>8} {"GRAD/RAD":>9}')
    worst = 0.0
    for name, spread in ITEMS:
        medians = {}
        for mode in MODES:
            medians[mode] = []
        for argument in spread:
            best = {mode: float('inf') for mode in MODES}
            for _ in range(ROUNDS):
                for mode in MODES:
                    best[mode] = min(best[mode], ask(bench, mode, name, argument))
            for mode in MODES:
                medians[mode].append(best[mode])
        rad, deg, grad = (statistics.median(medians[m]) for m in MODES)
        worst = max(worst, deg / rad, grad / rad)
        print(f'{name:<8} {rad:8.0f} {deg:8.0f} {grad:8.0f} {deg / rad:8.2f} {grad / rad:9.2f}', flush=True)
    bench.stdin.close()
    bench.wait()
    print(f'largest ratio to radians: {worst:.2f}')


if __name__ == '__main__':
    main()
