#!/usr/bin/python3
"""Reference values of the F, binomial and negative binomial items with
astronomically large parameters (1E6144, and 1E40 where the asymptotic
form is still visible), written to largeParameters.txt.

At such parameters the distributions are their limits to far more than 34
digits, and the references are those limits, by mpmath at 60 digits:
- F with d2 = 1E6144: d1·F has the chi-square distribution of d1 degrees of
  freedom (error of the order 1/d2);
- F with d1 = d2 = d: ln F is normal with mean 0 and variance 4/d (error of
  the order 1/d in the quantile, 1E-40 at d = 1E40); at d = 1E6144 the
  cumulative is 1/2 at 1 and 0 or 1 one unit of the 34th digit away;
- binomial n = 1E6144, p = 1E-6140: Poisson of mean n p = 1E4;
- binomial n = 1E6144, p = 1/2, and negative binomial r = 1E6144, p = 1/2:
  normal with the distribution's mean and variance; the masses at the mean
  are 1/(sigma sqrt(2 pi)) (relative error of the order 1/n), the quantiles
  the mean plus sigma·z, which 34 digits show as the mean itself.

Each line: item M N P Q R S x expected, '-' for a register the item does not
read. Run: /usr/bin/python3 makeLargeParameters.py > largeParameters.txt
"""
from mpmath import mp, mpf, gammainc, exp, sqrt, pi, nstr, findroot, erfinv

mp.dps = 60
lines = []


def text(value):
    if value == 0:
        return '0'
    return nstr(mpf(value), 50, min_fixed=1, max_fixed=0)


def out(item, regs, x, value):
    fields = [regs.get(n, '-') for n in 'MNPQRS']
    lines.append('%s %s %s %s' % (item, ' '.join(fields), x, value if isinstance(value, str) else text(value)))


def ndtri(p):
    return sqrt(2) * erfinv(2 * mpf(p) - 1)


def chi2cdf(t, k):
    return gammainc(mpf(k) / 2, 0, mpf(t) / 2, regularized=True)


def chi2sf(t, k):
    return gammainc(mpf(k) / 2, mpf(t) / 2, mp.inf, regularized=True)


# F with d1 = 4, d2 = 1E6144: d1·X is chi-square with 4 degrees of freedom
F = {'M': '4', 'N': '1E6144'}
out('FL', F, '1', chi2cdf(4, 4))
out('FU', F, '3', chi2sf(12, 4))
out('FP', F, '1', 4 * (4 * exp(-2) / 4))          # d1 · t e^(-t/2)/4 at t = 4
out('FI', F, '0.5', findroot(lambda t: chi2cdf(t, 4) - mpf('0.5'), 3) / 4)

# F with d1 = d2 = 1E6144
F = {'M': '1E6144', 'N': '1E6144'}
out('FL', F, '1', '0.5')
out('FL', F, '1.000000000000000000000000000000001', '1')
out('FU', F, '0.99', '1')
out('FU', F, '1.5', '0')
out('FI', F, '0.3', '1')
out('FI', F, '1E-30', '1')
# d1 = d2 = 1E40: ln F normal, deviation 2/sqrt(d)
d = mpf('1e40')
for p in ['0.3', '0.975']:
    out('FI', {'M': '1E40', 'N': '1E40'}, p, exp(2 * ndtri(p) / sqrt(d)))

# binomial n = 1E6144, p = 1/2
n = mpf('1e6144')
B = {'P': '0.5', 'N': '1E6144'}
out('BINOMP', B, '5E6143', 1 / (sqrt(n / 4) * sqrt(2 * pi)))
out('BINOML', B, '5E6143', '0.5')
out('BINOMI', B, '0.3', n / 2 + sqrt(n / 4) * ndtri('0.3'))
out('BINOMI', B, '1E-30', n / 2 + sqrt(n / 4) * ndtri('1e-30'))
# binomial n = 1E40: the quantile is mean + sigma·z to 34 digits
n = mpf('1e40')
out('BINOMI', {'P': '0.5', 'N': '1E40'}, '0.3', n / 2 + sqrt(n / 4) * ndtri('0.3'))

# binomial n = 1E6144, p = 1E-6140: Poisson of mean 1E4 (error of the
# order p), where 1 - p rounds to 1
B = {'P': '1E-6140', 'N': '1E6144'}
lam = mpf(10000)
out('BINOML', B, '10000', gammainc(10001, lam, mp.inf, regularized=True))
k = 9000
while gammainc(k + 1, lam, mp.inf, regularized=True) < mpf('0.3'):
    k += 1
out('BINOMI', B, '0.3', str(k))

# negative binomial r = 1E6144, p = 1/2: mean r p/(1 - p) = r, variance 2r
r = mpf('1e6144')
NB = {'P': '0.5', 'N': '1E6144'}
out('NBINP', NB, '1E6144', 1 / (sqrt(2 * r) * sqrt(2 * pi)))
out('NBINI', NB, '0.3', r + sqrt(2 * r) * ndtri('0.3'))

print('# item M N P Q R S x expected (made by makeLargeParameters.py)')
for line in lines:
    print(line)
