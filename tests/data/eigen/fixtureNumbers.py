"""Numbers shared by the fixture scripts sqrtMakeFixture.py and
vecMakeFixtures.py: decimal arithmetic at 60 digits, the 34-digit text of a
value, complex values as pairs (re, im) of fractions, and the writing of a
fixture file beside the scripts."""
import os
from decimal import Decimal as D, getcontext, Context, ROUND_HALF_EVEN
from fractions import Fraction as F

getcontext().prec = 60
C34 = Context(prec=34, rounding=ROUND_HALF_EVEN)


def text(value):
    """A fraction or decimal rounded to 34 digits half-even, as text."""
    if isinstance(value, F):
        value = C34.divide(D(value.numerator), D(value.denominator))
    return str(C34.plus(value).normalize(C34))


def cmul(a, b):
    return (a[0] * b[0] - a[1] * b[1], a[0] * b[1] + a[1] * b[0])


def cdiv(a, b):
    den = b[0] * b[0] + b[1] * b[1]
    return ((a[0] * b[0] + a[1] * b[1]) / den, (a[1] * b[0] - a[0] * b[1]) / den)


def csub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def real(rows):
    """Rows of real numbers (or their texts) as rows of complex fractions."""
    return [[(F(str(x)), F(0)) for x in row] for row in rows]


def write_fixture(name, script, lines):
    """Writes the lines to the fixture file name beside this module, under a
    header naming the script that made it."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, name), 'w') as out:
        out.write(f'# made by {script}; do not edit\n')
        out.write('\n'.join(lines) + '\n')
