#!/usr/bin/python3
# The unit in the last place of X as the flag browser's summary shows it: the
# exponent of (next 34-digit real above X) - X, or of X - (next below X) when
# the next above overflows. Computed with Python's decimal module in the
# decimal128 context; prints the rows of the table in flagBrowserTest.cpp.
from decimal import Context, Decimal, ROUND_HALF_EVEN

ctx = Context(prec=34, Emax=6144, Emin=-6143, rounding=ROUND_HALF_EVEN, clamp=1)
for text in ["1", "0", "123.45", "-1", "9.999999999999999999999999999999999E6144", "1E-6143"]:
    x = Decimal(text)
    up = ctx.next_plus(x)
    if up.is_infinite():
        difference = ctx.subtract(x, ctx.next_minus(x))
    else:
        difference = ctx.subtract(up, x)
    print('{"%s", %d},' % (text, difference.adjusted()))
