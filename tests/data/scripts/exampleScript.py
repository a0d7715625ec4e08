#!/usr/bin/python3
# The lines that res/SCRIPTS/example.ulmet prints, computed independently:
#   python3 tests/data/scripts/exampleScript.py > tests/data/scripts/exampleScript.expected
import decimal
import math

decimal.getcontext().prec = 34
print("2 + 3 = %d" % (2 + 3))
print("20! = %d" % math.factorial(20))
print("1² + … + 10² = %d" % sum(i * i for i in range(1, 11)))
print("√2 = %s" % decimal.Decimal(2).sqrt())
