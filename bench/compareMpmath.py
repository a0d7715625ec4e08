#!/usr/bin/python3
"""Each elementary function of the calculator beside mpmath at 34 digits
and MPFR at 113 bits, in one angular mode.

Runs the release benchmark program (fyrelBench --items) and MPFR's timing
program (bench/mpfr/mpfrTimes.c, built where libmpfr-dev is installed) as
child processes and, for every function and every argument of its spread,
alternates: the item through the dispatcher, then mpmath at mp.dps 34 on
the same argument, then MPFR, ROUNDS times; each side keeps its fastest
batch. The trigonometric functions take and give angles in the mode
(degrees by default, the calculator's start mode): mpmath converts as its
user would (sin(radians(a)), degrees(asin(x))), MPFR takes its sinu, asinu
and the like with a full turn of 360 or 400, or sinpi. Per function it
prints the median over the spread of the three times and of the ratios
mpmath / item and MPFR / item, and marks a function whose result differs
from mpmath's (at 400 digits on the decimal arguments) in more than the
last digit or two.

Usage: bench/compareMpmath.py [--mode deg|grad|rad|mulpi] [--mpfr path/to/mpfrTimes]
                              [path/to/fyrelBench] [seconds per batch run] [NAME,NAME... to run only those]
"""
import fractions
import os
import statistics
import subprocess
import sys
import time

import mpmath
from mpmath import mp

mp.dps = 34


def take_option(name, default):
    """The value after --name in the command line (taken out of it), or default."""
    if name in sys.argv:
        i = sys.argv.index(name)
        value = sys.argv[i + 1]
        del sys.argv[i:i + 2]
        return value
    return default


MODE = take_option('--mode', 'deg')
if MODE not in ('deg', 'grad', 'rad', 'mulpi'):
    sys.exit(f'unknown mode {MODE}: deg, grad, rad or mulpi')
MPFR = take_option('--mpfr', 'build/release/bench/mpfrTimes')
BENCH = sys.argv[1] if len(sys.argv) > 1 else 'build/release/bench/fyrelBench'
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 0.04
ROUNDS = 2
ONLY = sys.argv[3].split(',') if len(sys.argv) > 3 else None


def unit():
    """One unit of the mode in radians, at the working precision."""
    return {'deg': mp.pi / 180, 'grad': mp.pi / 200, 'rad': mp.mpf(1), 'mulpi': mp.pi}[MODE]


def angle_in(fn):
    """fn of an angle in the mode, converted as a user of mpmath would."""
    if MODE == 'deg':
        return lambda a: fn(mp.radians(a))
    if MODE == 'rad':
        return fn
    return lambda a: fn(a * unit())


TURNS = {'deg': 360, 'grad': 400, 'mulpi': 2}


def exact_angle_in(fn):
    """fn of an angle in the mode for the reference: the decimal angle reduced
    modulo the full turn exactly first, so that the exact angles (sin 400 grads
    = 0) have exact references."""
    if MODE == 'rad':
        return fn

    def reference(a):
        turn = fractions.Fraction(TURNS[MODE])
        f = fractions.Fraction(mpmath.nstr(a, 2000, min_fixed=-10 ** 9, max_fixed=10 ** 9, strip_zeros=True))
        r = abs(f) % turn * (1 if f >= 0 else -1)
        return fn(mp.mpf(r.numerator) / r.denominator * unit())
    return reference


def angle_out(fn):
    """fn giving an angle in the mode."""
    if MODE == 'deg':
        return lambda *a: mp.degrees(fn(*a))
    if MODE == 'rad':
        return fn
    return lambda *a: fn(*a) / unit()

TINY, HUGE = '1e-30', '1e300'
HALF_PI = '1.570796326794896619231321691639751'

# name, mpmath function, spread; an argument is a string, a (y, x) pair, or
# a (re, im) pair for the complex forms (names ending in _C).
def rooty(y, x):
    return mpmath.root(y, int(x)) if x == int(x) else y ** (1 / x)

FUNCTIONS = [
    ('SIN', angle_in(mp.sin), [TINY, '0.5', '1.2345', '100', '1e30', HUGE]),
    ('COS', angle_in(mp.cos), [TINY, '0.5', '1.2345', '100', '1e30', HUGE]),
    ('TAN', angle_in(mp.tan), [TINY, '0.5', '1.2345', HALF_PI, '100', HUGE]),
    ('ARCSIN', angle_out(mp.asin), [TINY, '0.5', '-0.7', '0.9999999', '1']),
    ('ARCCOS', angle_out(mp.acos), [TINY, '0.5', '-0.7', '0.9999999', '1']),
    ('ARCTAN', angle_out(mp.atan), [TINY, '0.5', '1.2345', '100', '1e30', HUGE]),
    ('ATAN2', angle_out(mp.atan2), [(TINY, '1'), ('1.2345', '2.5'), ('-3', '-0.7'), (HUGE, '1'), ('1', '-1e-30')]),
    ('SINH', mp.sinh, [TINY, '1e-5', '0.5', '1.2345', '100', '5000']),
    ('COSH', mp.cosh, [TINY, '1e-5', '0.5', '1.2345', '100', '5000']),
    ('TANH', mp.tanh, [TINY, '1e-5', '0.5', '1.2345', '100', HUGE]),
    ('ARSINH', mp.asinh, [TINY, '1e-5', '0.5', '1.2345', '100', HUGE]),
    ('ARCOSH', mp.acosh, ['1', '1.0000001', '1.2345', '100', HUGE]),
    ('ARTANH', mp.atanh, [TINY, '1e-5', '0.5', '-0.3', '0.9999999']),
    ('LN', mp.ln, [TINY, '0.5', '1.0000001', '1.2345', '100', HUGE]),
    ('LOG', mp.log10, [TINY, '0.5', '1.0000001', '1.2345', '100', HUGE]),
    ('LB', lambda x: mp.log(x, 2), [TINY, '0.5', '1.0000001', '1.2345', '100', HUGE]),
    ('LN1X', mp.log1p, [TINY, '1e-5', '0.5', '1.2345', '100', HUGE]),
    ('EXP', mp.exp, [TINY, '1e-5', '0.5', '1.2345', '100', '-700', '1000']),
    ('EXPM1', mp.expm1, [TINY, '1e-5', '0.5', '1.2345', '100', '-700']),
    ('10X', lambda x: mp.mpf(10) ** x, [TINY, '1e-5', '0.5', '1.2345', '100', '-700']),
    ('2X', lambda x: mp.mpf(2) ** x, [TINY, '1e-5', '0.5', '1.2345', '100', '1000']),
    ('YX', lambda y, x: y ** x, [('2.718281828459045235360287471352662', '1.2345'), ('1.2345', '100'),
                                 ('0.5', TINY), (HUGE, '0.5'), ('7', '3.5')]),
    ('SQRT', mp.sqrt, [TINY, '0.5', '2', '1.2345', '16', HUGE]),
    ('CBRT', mp.cbrt, [TINY, '0.5', '2', '1.2345', '27', HUGE]),
    ('XRTY', rooty, [('2', '3'), ('1.2345', '5'), (HUGE, '7'), ('32', '5'), (TINY, '2'), ('10', '2.5')]),
    ('LN_C', mp.ln, [('1.2345', '0.5'), ('-1', TINY), (HUGE, '1'), ('0.5', '-2')]),
    ('EXP_C', mp.exp, [('1.2345', '0.5'), (TINY, TINY), ('100', '3'), ('-2', '100')]),
    ('SQRT_C', mp.sqrt, [('1.2345', '0.5'), ('-4', TINY), (HUGE, HUGE), ('0.5', '-2')]),
    ('SIN_C', mp.sin, [('1.2345', '0.5'), (TINY, TINY), ('100', '3'), ('0.5', '20')]),
]


REFERENCES = {'SIN': exact_angle_in(mp.sin), 'COS': exact_angle_in(mp.cos), 'TAN': exact_angle_in(mp.tan)}


def time_mpmath(fn, args, seconds):
    """Nanoseconds per call of the fastest batch of at least a millisecond."""
    batch = 1
    while True:
        start = time.perf_counter()
        for _ in range(batch):
            fn(*args)
        if time.perf_counter() - start >= 1e-3:
            break
        batch *= 2
    best = float('inf')
    begin = time.perf_counter()
    while True:
        start = time.perf_counter()
        for _ in range(batch):
            fn(*args)
        best = min(best, (time.perf_counter() - start) / batch * 1e9)
        if time.perf_counter() - begin >= seconds:
            return best


def ask(process, name, argument, program):
    """Asks a timing program for one request: (ns, result text), or None
    for a function the program lacks."""
    fields = [argument] if isinstance(argument, str) else list(argument)
    process.stdin.write(f'{name} {SECONDS} {" ".join(fields)}\n')
    process.stdin.flush()
    while True:  # the calculator's own error details may come first
        line = process.stdout.readline()
        if not line:
            sys.exit(f'{program} stopped')
        parts = line.split()
        if not parts:
            continue
        if parts[0] == 'BAD':
            sys.exit(f'{program} refused: {line}')
        if parts[0] == 'NONE':
            return None
        try:
            return float(parts[0]), ' '.join(parts[1:])
        except (ValueError, IndexError):
            continue


def ask_item(bench, name, argument):
    return ask(bench, name, argument, BENCH)


def agrees(text, reference, scale):
    """Whether the item's result is within a few units of the 34th digit
    (of the modulus, for the real part of a complex result)."""
    if text.startswith('ERROR') or text.startswith('type'):
        return False
    if text == 'NaN':  # the tangent at a quarter turn, where the reference is a pole
        return abs(reference) > mp.mpf(10) ** 300
    if mp.mpf(text) == 0 and abs(reference) < mp.mpf(10) ** -300:  # an exact zero, which pi to 400 digits misses
        return True
    with mp.workdps(60):
        return abs(mp.mpf(text) - reference) <= scale * mp.mpf('5e-33')


def start(program):
    process = subprocess.Popen([program] + (['--items'] if program == BENCH else []), stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, text=True)
    process.stdin.write(f'MODE {MODE}\n')
    process.stdin.flush()
    return process


def main():
    bench = start(BENCH)
    mpfr = start(MPFR) if os.path.exists(MPFR) else None
    print(f'angular mode {MODE}; MPFR at 113 bits: {"yes" if mpfr else "not built (libmpfr-dev)"}')
    print(f'{"function":<8} {"item ns":>9} {"mpmath ns":>10} {"MPFR ns":>8} {"/mpmath":>8} {"/MPFR":>6}   per argument: mpmath ratio')
    ratios_all = []
    for name, fn, spread in FUNCTIONS:
        if ONLY is not None and name not in ONLY:
            continue
        complex_form = name.endswith('_C')
        item_times, mp_times, mpfr_times, ratios, mpfr_ratios, details, mismatches = [], [], [], [], [], [], []
        for argument in spread:
            if complex_form:
                args = (mp.mpc(mp.mpf(argument[0]), mp.mpf(argument[1])),)
            elif isinstance(argument, str):
                args = (mp.mpf(argument),)
            else:
                args = tuple(mp.mpf(a) for a in argument)
            item_best = mp_best = mpfr_best = float('inf')
            for _ in range(ROUNDS):
                ns, text = ask_item(bench, name, argument)
                item_best = min(item_best, ns)
                mp_best = min(mp_best, time_mpmath(fn, args, SECONDS))
                answer = ask(mpfr, name, argument, MPFR) if mpfr else None
                if answer is not None:
                    mpfr_best = min(mpfr_best, answer[0])
            with mp.workdps(400):  # exact decimal arguments (1e300 needs 997 bits)
                if complex_form:
                    exact = (mp.mpc(mp.mpf(argument[0]), mp.mpf(argument[1])),)
                elif isinstance(argument, str):
                    exact = (mp.mpf(argument),)
                else:
                    exact = tuple(mp.mpf(a) for a in argument)
                value = REFERENCES.get(name, fn)(*exact)
                reference = value.real if complex_form else value
                scale = abs(value)
            if not agrees(text, reference, scale):
                mismatches.append(f'{argument}: {text} vs {mpmath.nstr(reference, 34)}')
            item_times.append(item_best)
            mp_times.append(mp_best)
            ratios.append(mp_best / item_best)
            if mpfr_best < float('inf'):
                mpfr_times.append(mpfr_best)
                mpfr_ratios.append(mpfr_best / item_best)
            details.append(f'{mp_best / item_best:.1f}')
        ratio = statistics.median(ratios)
        ratios_all.append((name, ratio))
        mpfr_ns = f'{statistics.median(mpfr_times):8.0f}' if mpfr_times else f'{"-":>8}'
        mpfr_ratio = f'{statistics.median(mpfr_ratios):6.2f}' if mpfr_ratios else f'{"-":>6}'
        print(f'{name:<8} {statistics.median(item_times):9.0f} {statistics.median(mp_times):10.0f} {mpfr_ns} {ratio:8.1f} {mpfr_ratio}   '
              + ' '.join(details) + ('   DIFFERS' if mismatches else ''), flush=True)
        for m in mismatches:
            print(f'           differs at {m}')
    for process in (bench, mpfr):
        if process:
            process.stdin.close()
            process.wait()
    below = [n for n, r in ratios_all if r < 5]
    print('below 5x mpmath: ' + (', '.join(below) if below else 'none'))
    print('(/MPFR above 1: the item is faster than MPFR)')


if __name__ == '__main__':
    main()
