#!/usr/bin/env python3
# Reference values of the hyperbolic functions and their inverses for
# hyperbolicFunctionsTest.cpp, computed with Python's decimal module at 90
# digits (exp and ln are correctly rounded there).
# Output: hyperbolic.txt, one case a line: <function> <argument> <result>
from decimal import Decimal as D, getcontext

getcontext().prec = 90


def fmt(x):
    return format(+x, '.50e') if x != 0 else '0'


def sinh(x):
    e = x.exp()
    return (e - 1 / e) / 2


def cosh(x):
    e = x.exp()
    return (e + 1 / e) / 2


def tanh(x):
    return sinh(x) / cosh(x)


def asinh(x):
    # odd: computed on |x| so that no cancellation occurs
    a = abs(x)
    r = (a + (a * a + 1).sqrt()).ln()
    return -r if x < 0 else r


def acosh(x):
    return (x + (x * x - 1).sqrt()).ln()


def atanh(x):
    return ((1 + x) / (1 - x)).ln() / 2


cases = {
    'sinh': ['0.3', '-0.3', '0.5', '1', '-2.5', '10', '1E-20', '100', '-0.49'],
    'cosh': ['0.3', '0.5', '-1', '2.5', '10', '1E-10', '100'],
    'tanh': ['0.3', '-0.5', '1', '2.5', '10', '47', '1E-15', '-20'],
    'arsinh': ['0.3', '-0.3', '1', '-1', '10', '-1E25', '-1E50', '1E50', '-123456.789', '1E-20'],
    'arcosh': ['1.5', '2', '10', '1E20', '1.0000001'],
    'artanh': ['0.3', '-0.5', '0.9', '0.999999', '1E-20', '-0.75'],
}
functions = {'sinh': sinh, 'cosh': cosh, 'tanh': tanh, 'arsinh': asinh, 'arcosh': acosh, 'artanh': atanh}
lines = []
for name, args in cases.items():
    for a in args:
        lines.append('%s %s %s' % (name, a, fmt(functions[name](D(a)))))
with open(__file__.replace('makeHyperbolicFixture.py', 'hyperbolic.txt'), 'w') as out:
    out.write('# made by makeHyperbolicFixture.py\n')
    out.write('\n'.join(lines) + '\n')
