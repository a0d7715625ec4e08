// generateConstants: writes the calculator's table of decimal constants.
//
//   generateConstants OUTPUT_DIRECTORY
//
// writes OUTPUT_DIRECTORY/constants.h and OUTPUT_DIRECTORY/constants.cpp.
//
// Every constant is computed here from its definition with GMP integers and
// rounded half-even to the digits its name gives (const39_pi: 39 digits), or
// is exact (const_1on2, const_FtToM). The only digits typed in are
//  - the exact defining values of units and of the SI (0.3048 m per foot,
//    the Planck constant, the elementary charge, ...), the conventional
//    values of a few units (mmHg, inHg, the IT Btu) and the digits of the
//    factors fir->lb and fur/ftn->mph, which the calculator keeps as they
//    were first published (they are not the ratios of its own fir, lb, fur
//    and ftn);
//  - the measured physical constants and the astronomical and geodetic data
//    of the constants catalog;
//  - constants known here only by their digits: the Feigenbaum constants,
//    Khinchin's constant, the backbone exponent, Gerver's sofa constant;
//  - the 30 coefficients of the gamma function's Lanczos approximation and
//    its shift r, which define that approximation (C00 is close to, but not,
//    the square root of 2 pi).
//
// Rules of this file
//  1. A Num is m * 10^e; arithmetic keeps workingDigits significant digits
//     and records whether the value is still exact.
//  2. A rounded constant is computed with 30 guard digits; rounding refuses
//     (the generator fails) when the guard digits lie too close to a tie.
//  3. An exact constant must come out exact, or the generator fails.
//  4. Stored forms: trailing zeros after the decimal point are dropped
//     (pi to 39 digits has 38 significant digits), integers written with
//     exponent 0 keep it (86400), those written with a positive exponent
//     lose their trailing zeros too (10^16 hours: 36E+18 s).
#include <gmpxx.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

  // ---------------------------------------------------------------------
  // Numbers
  // ---------------------------------------------------------------------

  long workingDigits = 60;

  struct Num {
    mpz_class m;
    long      e     = 0;
    bool      exact = true;
  };

  [[noreturn]] void fail(const std::string &message) {
    fprintf(stderr, "generateConstants: %s\n", message.c_str());
    exit(1);
  }

  mpz_class pow10(long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, (unsigned long)n);
    return p;
  }

  long decimalDigits(const mpz_class &m) {
    if(m == 0) {
      return 1;
    }
    const long s = (long)mpz_sizeinbase(m.get_mpz_t(), 10);
    return abs(m) < pow10(s - 1) ? s - 1 : s;
  }

  // The exponent just above the leading digit.
  long topExponent(const Num &x) {
    return x.e + decimalDigits(x.m);
  }

  // Drops the digits of x below 10^floorExponent (truncation toward zero).
  void dropBelow(Num &x, long floorExponent) {
    if(x.e < floorExponent) {
      mpz_class q, r;
      mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), x.m.get_mpz_t(), pow10(floorExponent - x.e).get_mpz_t());
      if(r != 0) {
        x.exact = false;
      }
      x.m = q;
      x.e = floorExponent;
    }
  }

  void normalise(Num &x) {
    if(x.m != 0) {
      dropBelow(x, topExponent(x) - workingDigits);
    }
  }

  Num integer(long n) {
    Num x;
    x.m = n;
    return x;
  }

  // A decimal number written as [-]digits[.digits][E[+-]digits], exactly.
  Num number(const std::string &text) {
    Num x;
    std::string digits;
    size_t i = 0;
    bool negative = false;
    long fraction = 0;
    bool point = false;
    if(i < text.size() && (text[i] == '-' || text[i] == '+')) {
      negative = text[i] == '-';
      i++;
    }
    for(; i < text.size() && (isdigit((unsigned char)text[i]) || text[i] == '.'); i++) {
      if(text[i] == '.') {
        point = true;
      }
      else {
        digits += text[i];
        if(point) {
          fraction++;
        }
      }
    }
    long exponent = 0;
    if(i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
      exponent = std::stol(text.substr(i + 1));
      i = text.size();
    }
    if(digits.empty() || i != text.size()) {
      fail("malformed number " + text);
    }
    x.m = mpz_class(digits, 10);
    if(negative) {
      x.m = -x.m;
    }
    x.e = exponent - fraction;
    return x;
  }

  Num neg(Num x) {
    x.m = -x.m;
    return x;
  }

  Num add(Num x, Num y) {
    if(x.m == 0) {
      y.exact = y.exact && x.exact;
      return y;
    }
    if(y.m == 0) {
      x.exact = x.exact && y.exact;
      return x;
    }
    const long floorExponent = std::max(topExponent(x), topExponent(y)) - workingDigits - 10;
    dropBelow(x, floorExponent);
    dropBelow(y, floorExponent);
    Num r;
    r.e = std::min(x.e, y.e);
    r.m = x.m * pow10(x.e - r.e) + y.m * pow10(y.e - r.e);
    r.exact = x.exact && y.exact;
    normalise(r);
    return r;
  }

  Num sub(const Num &x, const Num &y) {
    return add(x, neg(y));
  }

  Num mul(const Num &x, const Num &y) {
    Num r;
    r.m = x.m * y.m;
    r.e = x.e + y.e;
    r.exact = x.exact && y.exact;
    normalise(r);
    return r;
  }

  Num div(const Num &x, const Num &y) {
    if(y.m == 0) {
      fail("division by zero");
    }
    long shift = workingDigits + 2 + decimalDigits(y.m) - decimalDigits(x.m);
    if(shift < 0) {
      shift = 0;
    }
    Num r;
    mpz_class rem;
    const mpz_class numerator = x.m * pow10(shift);
    mpz_tdiv_qr(r.m.get_mpz_t(), rem.get_mpz_t(), numerator.get_mpz_t(), y.m.get_mpz_t());
    r.e = x.e - y.e - shift;
    r.exact = x.exact && y.exact && rem == 0;
    normalise(r);
    return r;
  }

  Num sqrt(const Num &x) {
    if(x.m < 0) {
      fail("square root of a negative number");
    }
    long k = 2 * (workingDigits + 2) - decimalDigits(x.m);
    if(k < 0) {
      k = 0;
    }
    if(((x.e - k) & 1) != 0) {
      k++;
    }
    const mpz_class radicand = x.m * pow10(k);
    Num r;
    mpz_sqrt(r.m.get_mpz_t(), radicand.get_mpz_t());
    r.exact = x.exact && r.m * r.m == radicand;
    r.e = (x.e - k) / 2;
    normalise(r);
    return r;
  }

  Num power(const Num &x, int n) {
    Num r = integer(1);
    for(int i = 0; i < n; i++) {
      r = mul(r, x);
    }
    return r;
  }

  bool negligible(const Num &term, const Num &sum) {
    return term.m == 0 || topExponent(term) < topExponent(sum) - workingDigits - 5;
  }

  // ---------------------------------------------------------------------
  // Transcendental constants
  // ---------------------------------------------------------------------

  // pi by the Chudnovsky series, summed by binary splitting:
  //   1/pi = 12 sum (-1)^k (6k)! (13591409 + 545140134 k) / ((3k)! (k!)^3 640320^(3k+3/2))
  void chudnovskySplit(unsigned long a, unsigned long b, mpz_class &p, mpz_class &q, mpz_class &t) {
    static const mpz_class c3over24 = mpz_class(640320) * 640320 * 640320 / 24;
    if(b - a == 1) {
      if(a == 0) {
        p = 1;
        q = 1;
      }
      else {
        p = mpz_class(6 * a - 5) * (2 * a - 1) * (6 * a - 1);
        q = mpz_class(a) * a * a * c3over24;
      }
      t = p * (mpz_class(13591409) + mpz_class(545140134) * a);
      if(a & 1) {
        t = -t;
      }
      return;
    }
    const unsigned long m = (a + b) / 2;
    mpz_class p1, q1, t1, p2, q2, t2;
    chudnovskySplit(a, m, p1, q1, t1);
    chudnovskySplit(m, b, p2, q2, t2);
    p = p1 * p2;
    q = q1 * q2;
    t = t1 * q2 + p1 * t2;
  }

  Num pi() {
    static std::map<long, Num> cache;
    const long n = workingDigits + 10;
    auto found = cache.find(n);
    if(found != cache.end()) {
      return found->second;
    }
    const unsigned long terms = (unsigned long)(n / 14 + 2);  // each term gives 14.18 digits
    mpz_class p, q, t;
    chudnovskySplit(0, terms, p, q, t);
    mpz_class root;
    const mpz_class radicand = mpz_class(10005) * pow10(2 * n);
    mpz_sqrt(root.get_mpz_t(), radicand.get_mpz_t());
    Num r;
    r.m = mpz_class(426880) * root * q / t;   // pi * 10^n
    r.e = -n;
    r.exact = false;
    normalise(r);
    cache[n] = r;
    return r;
  }

  // atanh(1/q) = sum 1 / ((2k+1) q^(2k+1)), in fixed point with n digits.
  Num atanhOfReciprocal(long q) {
    const long n = workingDigits + 10;
    const mpz_class q2 = mpz_class(q) * q;
    mpz_class t = pow10(n) / q;
    mpz_class sum = 0;
    for(long k = 0; t != 0; k++) {
      sum += t / (2 * k + 1);
      t /= q2;
    }
    Num r;
    r.m = sum;
    r.e = -n;
    r.exact = false;
    normalise(r);
    return r;
  }

  // ln 2 = 2 atanh(1/3)
  Num ln2() {
    return mul(integer(2), atanhOfReciprocal(3));
  }

  // ln 10 = 3 ln 2 + ln(5/4) = 3 ln 2 + 2 atanh(1/9)
  Num ln10() {
    return add(mul(integer(3), ln2()), mul(integer(2), atanhOfReciprocal(9)));
  }

  // ln x for x > 0: x = 2^k y with y near 1, ln y = 2 atanh((y - 1)/(y + 1)).
  Num ln(const Num &x) {
    if(x.m <= 0) {
      fail("logarithm of a number that is not positive");
    }
    long exponent2;
    const double mantissa = mpz_get_d_2exp(&exponent2, x.m.get_mpz_t());
    const long k = lround(std::log2(mantissa) + (double)exponent2 + (double)x.e * std::log2(10.0));
    Num twoToK;
    twoToK.m = 1;
    mpz_mul_2exp(twoToK.m.get_mpz_t(), twoToK.m.get_mpz_t(), (mp_bitcnt_t)labs(k));
    const Num y = k >= 0 ? div(x, twoToK) : mul(x, twoToK);
    const Num z = div(sub(y, integer(1)), add(y, integer(1)));
    const Num z2 = mul(z, z);
    Num term = z;
    Num sum = z;
    for(long j = 1; ; j++) {
      term = mul(term, z2);
      const Num part = div(term, integer(2 * j + 1));
      if(negligible(part, sum)) {
        break;
      }
      sum = add(sum, part);
    }
    return add(mul(integer(2), sum), mul(integer(k), ln2()));
  }

  // e = sum 1/k!
  Num eulerE() {
    Num term = integer(1);
    Num sum = integer(1);
    for(long k = 1; ; k++) {
      term = div(term, integer(k));
      if(negligible(term, sum)) {
        break;
      }
      sum = add(sum, term);
    }
    return sum;
  }

  // Euler's constant by Brent and McMillan: gamma = U/V - O(e^(-4n)) with
  //   V = sum (n^k/k!)^2, U = sum (n^k/k!)^2 (H_k - ln n).
  Num eulerGamma() {
    const long n = (long)((double)(workingDigits + 5) * std::log(10.0) / 4.0) + 1;
    const Num n2 = integer(n * n);
    Num a = neg(ln(integer(n)));
    Num b = integer(1);
    Num u = a;
    Num v = b;
    for(long k = 1; ; k++) {
      b = div(mul(b, n2), integer(k * k));
      a = div(add(div(mul(a, n2), integer(k)), b), integer(k));
      u = add(u, a);
      v = add(v, b);
      if(k > n && negligible(b, v) && negligible(a, u)) {
        break;
      }
    }
    return div(u, v);
  }

  // The Riemann zeta function at an integer s >= 2, by Borwein's alternating
  // series: zeta(s) = eta(s) / (1 - 2^(1-s)),
  //   eta(s) = -1/d_n sum_{k<n} (-1)^k (d_k - d_n) / (k+1)^s,
  //   d_k = n sum_{i<=k} (n+i-1)! 4^i / ((n-i)! (2i)!),
  // summed exactly in rationals; the error is below 3 / (3 + sqrt 8)^n.
  Num zeta(long s) {
    const long n = (workingDigits + 15) * 4 / 3;
    std::vector<mpq_class> d((size_t)n + 1);
    mpq_class sum = 0;
    mpz_class f;
    for(long i = 0; i <= n; i++) {
      mpz_class num, den, p4;
      mpz_fac_ui(num.get_mpz_t(), (unsigned long)(n + i - 1));
      mpz_fac_ui(den.get_mpz_t(), (unsigned long)(n - i));
      mpz_fac_ui(f.get_mpz_t(), (unsigned long)(2 * i));
      den *= f;
      mpz_ui_pow_ui(p4.get_mpz_t(), 4, (unsigned long)i);
      sum += mpq_class(mpz_class(n) * num * p4, den);
      sum.canonicalize();
      d[(size_t)i] = sum;
    }
    mpq_class eta = 0;
    for(long k = 0; k < n; k++) {
      mpz_class power;
      mpz_ui_pow_ui(power.get_mpz_t(), (unsigned long)(k + 1), (unsigned long)s);
      mpq_class term = (d[(size_t)k] - d[(size_t)n]) / mpq_class(power);
      eta += (k & 1) ? -term : term;
    }
    eta = -eta / d[(size_t)n];
    mpz_class two;
    mpz_ui_pow_ui(two.get_mpz_t(), 2, (unsigned long)(s - 1));
    const mpq_class z = eta * mpq_class(two) / mpq_class(two - 1);
    Num numerator, denominator;
    numerator.m = z.get_num();
    denominator.m = z.get_den();
    Num r = div(numerator, denominator);
    r.exact = false;
    return r;
  }

  // Catalan's constant: G = pi/8 ln(2 + sqrt 3) + 3/8 sum (k!)^2 / ((2k)! (2k+1)^2)
  Num catalan() {
    Num a = integer(1);  // (k!)^2 / (2k)!
    Num sum = integer(1);
    for(long k = 0; ; k++) {
      a = div(mul(a, integer(k + 1)), integer(2 * (2 * k + 1)));
      const Num term = div(a, integer((2 * k + 3) * (2 * k + 3)));
      if(negligible(term, sum)) {
        break;
      }
      sum = add(sum, term);
    }
    const Num logPart = mul(div(pi(), integer(8)), ln(add(integer(2), sqrt(integer(3)))));
    return add(logPart, div(mul(integer(3), sum), integer(8)));
  }

  // ---------------------------------------------------------------------
  // Definitions shared by several constants
  // ---------------------------------------------------------------------

  // SI defining constants (exact)
  Num speedOfLight()     { return integer(299792458); }
  Num planck()           { return number("6.62607015E-34"); }
  Num elementaryCharge() { return number("1.602176634E-19"); }
  Num boltzmann()        { return number("1.380649E-23"); }
  Num avogadro()         { return number("6.02214076E23"); }

  // Units (exact by their definitions)
  Num foot()          { return number("0.3048"); }             // m
  Num inch()          { return number("0.0254"); }             // m
  Num pound()         { return number("0.45359237"); }         // kg
  Num standardGravity() { return number("9.80665"); }          // m/s^2
  Num poundForce()    { return mul(pound(), standardGravity()); }  // N
  Num gallonUS()      { return mul(integer(231), power(number("2.54"), 3)); }  // 231 in^3, in ml
  Num gallonUK()      { return number("4546.09"); }            // ml
  Num flozUS()        { return div(gallonUS(), integer(128)); }   // ml
  Num flozUK()        { return div(gallonUK(), integer(160)); }   // ml
  Num mile()          { return mul(integer(5280), foot()); }   // m
  Num nauticalMile()  { return integer(1852); }                // m
  Num furlong()       { return mul(integer(660), foot()); }    // m
  Num fortnight()     { return integer(14 * 86400); }          // s
  Num astronomicalUnit() { return integer(149597870700); }     // m
  Num surveyFoot()    { return div(integer(1200), integer(3937)); }  // m
  Num wgs84Flattening() { return div(integer(1), number("298.257223563")); }
  Num wgs84E2()       { const Num f = wgs84Flattening(); return mul(f, sub(integer(2), f)); }

  // The Julian day number of a Gregorian calendar date.
  long long julianDayNumber(long long year, int month, int day) {
    const long long a = (14 - month) / 12;
    const long long y = year + 4800 - a;
    const long long m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
  }

  // ---------------------------------------------------------------------
  // The table
  // ---------------------------------------------------------------------

  enum class Kind { working, working1071, working2139, working6147, real34, nan, plusInfinity, minusInfinity };

  struct Entry {
    std::string          name;
    Kind                 kind;
    int                  digits;   // 0: exact
    std::function<Num()> value;
  };

  std::vector<Entry> entries;

  void exact(const std::string &name, std::function<Num()> value) {
    entries.push_back({name, Kind::working, 0, std::move(value)});
  }
  void exact(const std::string &name, const std::string &text) {
    exact(name, [text] { return number(text); });
  }
  void rounded(const std::string &name, int digits, std::function<Num()> value) {
    Kind kind = Kind::working;
    if(digits > 6147) {
      fail(name + ": too many digits");
    }
    else if(digits > 2139) {
      kind = Kind::working6147;
    }
    else if(digits > 1071) {
      kind = Kind::working2139;
    }
    else if(digits > 75) {
      kind = Kind::working1071;
    }
    entries.push_back({name, kind, digits, std::move(value)});
  }
  void real34(const std::string &name, std::function<Num()> value) {
    entries.push_back({name, Kind::real34, 0, std::move(value)});
  }
  void special(const std::string &name, Kind kind) {
    entries.push_back({name, kind, 0, nullptr});
  }

  void defineTable() {
    // Exact small values
    for(long n : {0L, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 10L, 12L, 20L, 24L, 45L, 50L, 54L, 60L, 90L, 100L,
                  180L, 200L, 205L, 360L, 400L, 1000L, 1024L, 1260L, 1680L, 2916L, 3600L, 9000L, 10000L}) {
      exact("const_" + std::to_string(n), [n] { return integer(n); });
    }
    exact("const__1",         [] { return integer(-1); });
    exact("const__4",         [] { return integer(-4); });
    exact("const_1on2",       [] { return div(integer(1), integer(2)); });
    exact("const_1on4",       [] { return div(integer(1), integer(4)); });
    exact("const_1on10",      [] { return div(integer(1), integer(10)); });
    exact("const_9on10",      [] { return div(integer(9), integer(10)); });
    exact("const_995on1000",  [] { return div(integer(995), integer(1000)); });
    exact("const_2e6",        "2E6");
    exact("const_10p9__1",    [] { return integer(999999999); });
    for(int n : {6, 16, 24, 30, 32, 34, 37, 49, 10000}) {
      exact("const_1e_" + std::to_string(n), "1E-" + std::to_string(n));
    }
    special("const_NaN", Kind::nan);
    special("const_plusInfinity", Kind::plusInfinity);
    special("const_minusInfinity", Kind::minusInfinity);

    // pi and its multiples
    for(int d : {39, 75, 1071}) {
      const std::string p = "const" + std::to_string(d) + "_";
      rounded(p + "pi",     d, [] { return pi(); });
      rounded(p + "piOn2",  d, [] { return div(pi(), integer(2)); });
      rounded(p + "piOn4",  d, [] { return div(pi(), integer(4)); });
      rounded(p + "3piOn4", d, [] { return div(mul(integer(3), pi()), integer(4)); });
    }
    rounded("const39_2pi",   39,   [] { return mul(integer(2), pi()); });
    rounded("const75_2pi",   75,   [] { return mul(integer(2), pi()); });
    rounded("const2139_2pi", 2139, [] { return mul(integer(2), pi()); });
    rounded("const6147_2pi", 6147, [] { return mul(integer(2), pi()); });
    rounded("const39_180onPi", 39, [] { return div(integer(180), pi()); });
    rounded("const39_200onPi", 39, [] { return div(integer(200), pi()); });
    rounded("const39_1onpi",   39, [] { return div(integer(1), pi()); });
    rounded("const39_pisq",    39, [] { return mul(pi(), pi()); });
    rounded("const39_1onpisq", 39, [] { return div(integer(1), mul(pi(), pi())); });
    rounded("const39_rtpi",    39, [] { return sqrt(pi()); });

    // e, logarithms, roots, Euler's constant, golden ratio
    rounded("const39_eE",      39, [] { return eulerE(); });
    rounded("const39_1oneE",   39, [] { return div(integer(1), eulerE()); });
    rounded("const39_eEsq",    39, [] { return mul(eulerE(), eulerE()); });
    rounded("const39_1oneEsq", 39, [] { return div(integer(1), mul(eulerE(), eulerE())); });
    rounded("const39_ln2",     39, [] { return ln2(); });
    rounded("const39_ln10",    39, [] { return ln10(); });
    // the logarithms of the primes up to 53, for the powers k^-s of zeta
    for(long p : {2L, 3L, 5L, 7L, 11L, 13L, 17L, 19L, 23L, 29L, 31L, 37L, 41L, 43L, 47L, 53L}) {
      char name[32];
      snprintf(name, sizeof(name), "const39_lnPrime%02ld", p);
      rounded(name, 39, [p] { return ln(integer(p)); });
    }
    rounded("const39_ln2piOn2", 39, [] { return div(ln(mul(integer(2), pi())), integer(2)); });
    rounded("const39_1on3",    39, [] { return div(integer(1), integer(3)); });
    rounded("const39_root2",   39, [] { return sqrt(integer(2)); });
    rounded("const39_root2on2", 39, [] { return div(sqrt(integer(2)), integer(2)); });
    rounded("const39_root3on2", 39, [] { return div(sqrt(integer(3)), integer(2)); });
    rounded("const39_rt3",     39, [] { return sqrt(integer(3)); });
    rounded("const39_rt5",     39, [] { return sqrt(integer(5)); });
    rounded("const39_rt7",     39, [] { return sqrt(integer(7)); });
    rounded("const39_PHI",     39, [] { return div(add(integer(1), sqrt(integer(5))), integer(2)); });
    rounded("const39_egamma",  39, [] { return eulerGamma(); });
    rounded("const39_gammaEM", 39, [] { return eulerGamma(); });

    // Gamma function: the Lanczos shift r and coefficients (they define the approximation)
    exact("const_gammaR", "31.43188335932791233062744140625");
    static const char *const lanczos[30] = {
      "2.50662827463100050241576528481104525300698674003632",
      "9.07953134385541258576072841290220718549412181851042E+13",
      "-9.66788810976616316523861316392296588217124738437777E+14",
      "4.80058461965290313052063635507755380626676974187966E+15",
      "-1.47658689612975402706490409282114955610071173669013E+16",
      "3.15200094306825381745793798592064901099238605079897E+16",
      "-4.95823650104166610932600879517878648925322738555992E+16",
      "5.95689274026770020490414393967596512613919672449318E+16",
      "-5.59063428164484636689943821504925893395922764960746E+16",
      "4.15797057618827188183687202684686559509109444015077E+16",
      "-2.47205909505766831580279724941599963880784633271613E+16",
      "1.18012869856353435857584738393527474607476356217356E+16",
      "-4.52819676027080699536962166620055473596413308467793E+15",
      "1.39363706438466891715772290820203372667590809352725E+15",
      "-3.42325016766888547993695546772338732760056840033799E+14",
      "6.65785600737526724640336825172085481322281657685999E+13",
      "-1.01385447930224160460736138978958003507846704390551E+13",
      "1.19096056278902243895435294635069811671428840643957E+12",
      "-1.05857166683412393537372283602227985708244692745863E+11",
      "6.94529132779645112479682052207945635639582695064777E+9",
      "-3.25841232846426092968845962463060332507171369560505E+8",
      "1.04910890418386743132877824686667359481255853997273E+7",
      "-2.19652952107594038815062962453901534330284560137571E+5",
      "2.78264050029240573233107158278508110727674211450031E+3",
      "-1.93176948239312622899928392871181746182651703149119E+1",
      "6.38132260383647364906774270530941848255601538374006E-2",
      "-8.1213345051388882076245151519040492731624505633194E-5",
      "2.84258847123061762856008732499494369132481246889121E-8",
      "-1.51568685568208153539017993544019213897039894675435E-12",
      "3.72718411047826899444483035577513319986214465280425E-18",
    };
    for(int k = 0; k < 30; k++) {
      char name[32];
      snprintf(name, sizeof(name), "const51_gammaC%02d", k);
      rounded(name, 51, [k] { return number(lanczos[k]); });
    }

    // Gamma function near its poles and zeros: the small-argument coefficient
    // gamma^2/2 + pi^2/12 of 1/x - gamma + c x, and the zeta values of the
    // series of ln Gamma about 1 and 2
    rounded("const51_egamma",      51, [] { return eulerGamma(); });
    rounded("const51_gammaSmallC", 51, [] { return add(div(mul(eulerGamma(), eulerGamma()), integer(2)), div(mul(pi(), pi()), integer(12))); });
    for(long k = 2; k <= 24; k++) {
      char name[32];
      snprintf(name, sizeof(name), "const51_zeta%02ld", k);
      rounded(name, 51, [k] { return zeta(k); });
    }

    // Unit conversion factors
    exact("const_Ft2ToHa",      [] { return div(mul(foot(), foot()), integer(10000)); });
    exact("const_Ft2ToM2",      [] { return mul(foot(), foot()); });
    exact("const_AccreToHa",    [] { return div(mul(integer(43560), mul(foot(), foot())), integer(10000)); });
    rounded("const39_AccreusToHa", 39, [] { return div(mul(integer(43560), mul(surveyFoot(), surveyFoot())), integer(10000)); });
    exact("const_AtmToPa",      [] { return integer(101325); });
    exact("const_AuToM",        [] { return astronomicalUnit(); });
    exact("const_BarToPa",      [] { return integer(100000); });
    exact("const_BtuToJ",       "1055.05585262");       // the IT British thermal unit
    exact("const_CalToJ",       "4.1868");              // the IT calorie
    exact("const_LbfftToNm",    [] { return mul(foot(), poundForce()); });
    exact("const_CwtToKg",      [] { return mul(integer(112), pound()); });
    exact("const_FtToM",        [] { return foot(); });
    rounded("const39_SfeetToM", 39, [] { return surveyFoot(); });
    rounded("const_FlozukToIn3", 33, [] { return div(flozUK(), power(number("2.54"), 3)); });
    exact("const_FlozukToMl",   [] { return flozUK(); });
    exact("const_FlozusToIn3",  [] { return div(integer(231), integer(128)); });
    exact("const_FlozusToMl",   [] { return flozUS(); });
    rounded("const_Ft3ToGalUS", 33, [] { return div(integer(1728), integer(231)); });
    exact("const_GalukToL",     [] { return div(gallonUK(), integer(1000)); });
    exact("const_GalusToL",     [] { return div(gallonUS(), integer(1000)); });
    exact("const_HpeToW",       [] { return integer(746); });
    exact("const_HpmToW",       [] { return mul(integer(75), standardGravity()); });
    exact("const_HpukToW",      [] { return mul(integer(550), mul(foot(), poundForce())); });
    exact("const_InhgToPa",     "3386.38896");          // conventional inch of mercury
    exact("const_InchToMm",     [] { return mul(inch(), integer(1000)); });
    exact("const_WhToJ",        [] { return integer(3600); });
    exact("const_LbToKg",       [] { return pound(); });
    exact("const_OzToG",        [] { return div(mul(pound(), integer(1000)), integer(16)); });
    exact("const_ShortcwtToKg", [] { return mul(integer(100), pound()); });
    exact("const_StoneToKg",    [] { return mul(integer(14), pound()); });
    exact("const_ShorttonToKg", [] { return mul(integer(2000), pound()); });
    exact("const_LongtonToKg",  [] { return mul(integer(2240), pound()); });
    exact("const_TrozToG",      [] { return mul(integer(480), number("0.06479891")); });  // 480 grains
    exact("const_LbfToN",       [] { return poundForce(); });
    exact("const_LyToM",        [] { return mul(integer(31557600), speedOfLight()); });  // a Julian year at c
    exact("const_MmhgToPa",     "133.3224");            // conventional millimetre of mercury
    exact("const_MiToKm",       [] { return div(mile(), integer(1000)); });
    exact("const_NmiToKm",      [] { return div(nauticalMile(), integer(1000)); });
    rounded("const39_PcToM",    39, [] { return div(mul(astronomicalUnit(), integer(648000)), pi()); });
    rounded("const39_PointToMm", 39, [] { return div(number("25.4"), integer(72)); });
    exact("const_MiToM",        [] { return mile(); });
    exact("const_YardToM",      [] { return mul(integer(3), foot()); });
    rounded("const39_PsiToPa",  39, [] { return div(poundForce(), mul(inch(), inch())); });
    rounded("const39_TorrToPa", 39, [] { return div(integer(101325), integer(760)); });
    exact("const_YearToS",      [] { return mul(number("365.2425"), integer(86400)); });
    exact("const_CaratToG",     "0.2");
    exact("const_QuartToL",     [] { return div(gallonUK(), integer(4000)); });
    exact("const_FathomToM",    [] { return mul(integer(6), foot()); });
    exact("const_NmiToM",       [] { return nauticalMile(); });
    exact("const_BarrelToM3",   [] { return div(mul(integer(42), gallonUS()), integer(1000000)); });
    exact("const_MuToM2",       "0.0015");              // 1 m^2 = 0.0015 mu
    exact("const_LiToM",        [] { return integer(500); });
    exact("const_YinToM",       "0.03");                // 1 m = 0.03 yin
    exact("const_CunToM",       [] { return integer(30); });
    exact("const_ZhangToM",     "0.3");
    exact("const_FenToM",       [] { return integer(300); });
    exact("const_MiSqToKmSq",   [] { return mul(div(mile(), integer(1000)), div(mile(), integer(1000))); });
    exact("const_NmiSqToKmSq",  [] { return mul(number("1.852"), number("1.852")); });
    rounded("const39_Kmphmps",  39, [] { return div(integer(1000), integer(3600)); });
    exact("const_RpmDegps",     [] { return div(integer(360), integer(60)); });
    exact("const_Mphmps",       [] { return div(mile(), integer(3600)); });
    rounded("const39_RpmRadps", 39, [] { return div(mul(integer(2), pi()), integer(60)); });
    exact("const_InchToCm",     [] { return mul(inch(), integer(100)); });
    rounded("const39_NmiToMi",  39, [] { return div(nauticalMile(), mile()); });
    exact("const_furToM",       [] { return furlong(); });
    exact("const_ftnToS",       [] { return fortnight(); });
    rounded("const_fpfToMps",   15, [] { return div(furlong(), fortnight()); });
    exact("const_brdsTom",      "1E-8");                // the beard-second
    exact("const_firToKg",      [] { return mul(integer(90), pound()); });
    rounded("const_fpfToKph",   15, [] { return div(mul(furlong(), number("3.6")), fortnight()); });
    rounded("const_brdsToIn",   15, [] { return div(number("1E-8"), inch()); });
    exact("const_firToLb",      "90.00000734139932");   // the published factor, not 90
    exact("const_fpfToMph",     "0.00037202473418562"); // the published factor, not 1/2688
    exact("const_fpsToKph",     [] { return mul(foot(), number("3.6")); });
    exact("const_fpsToMps",     [] { return foot(); });
    exact("const_CupcFzus",     [] { return integer(8); });
    exact("const_CupcMl",       [] { return div(gallonUS(), integer(16)); });
    exact("const_CupukFzuk",    [] { return integer(10); });
    exact("const_CupukMl",      [] { return mul(integer(10), flozUK()); });
    exact("const_FzukTbspuk",   "1.6");
    exact("const_FzukTspuk",    "4.8");
    exact("const_FzusTbspc",    [] { return integer(2); });
    exact("const_FzusTspc",     [] { return integer(6); });
    exact("const_PintlqMl",     [] { return div(gallonUS(), integer(8)); });
    exact("const_PintukMl",     [] { return div(gallonUK(), integer(8)); });
    exact("const_QtMl",         [] { return div(gallonUK(), integer(4)); });
    exact("const_QtusMl",       [] { return div(gallonUS(), integer(4)); });
    exact("const_TbspcMl",      [] { return div(flozUS(), integer(2)); });
    exact("const_TbspukMl",     [] { return div(flozUK(), number("1.6")); });
    exact("const_TspcMl",       [] { return div(flozUS(), integer(6)); });
    rounded("const39_TspukMl",  39, [] { return div(flozUK(), number("4.8")); });
    exact("const_In3Ml",        [] { return power(number("2.54"), 3); });
    rounded("const_Ft3Gluk",    34, [] { return div(mul(integer(1728), power(number("2.54"), 3)), gallonUK()); });
    exact("const_Ft3L",         [] { return mul(power(foot(), 3), integer(1000)); });
    rounded("const_LQtus",      15, [] { return div(integer(1000), div(gallonUS(), integer(4))); });
    exact("const_GlukFzuk",     [] { return integer(160); });
    exact("const_GlusFzus",     [] { return integer(128); });
    exact("const_e",            [] { return elementaryCharge(); });
    exact("const_bananamm",     [] { return integer(178); });
    rounded("const39_bananaInch", 39, [] { return div(integer(178), number("25.4")); });
    exact("const_ErgToJ",       [] { return integer(10000000); });
    exact("const_FoeToJ",       "1E-44");
    rounded("const39_KnotToMps", 39, [] { return div(nauticalMile(), integer(3600)); });
    rounded("const39_SlugToKg", 39, [] { return div(poundForce(), foot()); });
    rounded("const39_SlinchToKg", 39, [] { return div(poundForce(), inch()); });
    exact("const_GaluseqE",     "33.7");                // kWh in a US gallon of gasoline
    rounded("const39_kBeVK",    39, [] { return div(boltzmann(), elementaryCharge()); });

    // The constants catalog (those not defined above)
    exact("const_yearGregorian", [] { return add(integer(365), div(integer(97), integer(400))); });
    exact("const_bohrRadius",   "5.29177210544E-11");
    exact("const_moonOrbit",    "384400000");
    exact("const_earthOrbit",   "1.495979E11");
    exact("const_c",            [] { return speedOfLight(); });
    rounded("const39_c1",       39, [] { return mul(mul(integer(2), pi()), mul(planck(), power(speedOfLight(), 2))); });
    rounded("const39_c2",       39, [] { return div(mul(planck(), speedOfLight()), boltzmann()); });
    exact("const_F",            [] { return mul(elementaryCharge(), avogadro()); });
    rounded("const39_feigenbaumAlpha", 39, [] { return number("2.50290787509589282228390287321821578638"); });
    rounded("const39_feigenbaumDelta", 39, [] { return number("4.66920160910299067185320382046620161726"); });
    exact("const_G",            "6.6743E-11");
    rounded("const39_G0",       39, [] { return div(mul(integer(2), power(elementaryCharge(), 2)), planck()); });
    rounded("const39_catalan",  39, [] { return catalan(); });
    exact("const_ge",           "-2.00231930436092");
    exact("const_GM",           "3.986004418E14");
    exact("const_gEarth",       [] { return standardGravity(); });
    exact("const_h",            [] { return planck(); });
    rounded("const39_hbar",     39, [] { return div(planck(), mul(integer(2), pi())); });
    exact("const_k",            [] { return boltzmann(); });
    rounded("const39_KJ",       39, [] { return div(mul(integer(2), elementaryCharge()), planck()); });
    exact("const_planckLength", "1.616255E-35");
    exact("const_me",           "9.1093837139E-31");
    exact("const_moonMass",     "7.349E22");
    exact("const_mn",           "1.67492750056E-27");
    exact("const_mnOnmp",       "1.00137841946");
    exact("const_mp",           "1.67262192595E-27");
    exact("const_planckMass",   "2.176434E-8");
    exact("const_mpOnme",       "1836.152673426");
    exact("const_u",            "1.66053906892E-27");
    exact("const_uc2",          "1.49241808768E-10");
    exact("const_muonMass",     "1.883531627E-28");
    exact("const_sunMass",      "1.9891E30");
    exact("const_earthMass",    "5.9736E24");
    exact("const_NA",           [] { return avogadro(); });
    exact("const_R",            [] { return mul(avogadro(), boltzmann()); });
    exact("const_re",           "2.8179403205E-15");
    rounded("const39_RK",       39, [] { return div(planck(), power(elementaryCharge(), 2)); });
    exact("const_moonRadius",   "1737530");
    exact("const_Rinf",         "10973731.568157");
    exact("const_sunRadius",    "696000000");
    exact("const_earthRadius",  "6371010");
    exact("const_WGS84a",       "6378137");
    rounded("const_WGS84b",     11, [] { return mul(integer(6378137), sub(integer(1), wgs84Flattening())); });
    rounded("const_WGS84e2",    12, [] { return wgs84E2(); });
    rounded("const_WGS84ep2",   12, [] { return div(wgs84E2(), sub(integer(1), wgs84E2())); });
    exact("const_WGS84invf",    "298.257223563");
    exact("const_T0",           "273.15");
    // The steps of the temperature conversions.
    exact("const_1p8",          "1.8");
    exact("const_32",           "32");
    exact("const_459p67",       "459.67");
    exact("const_planckTemp",   "1.416784E32");
    exact("const_planckTime",   "5.391247E-44");
    rounded("const39_Vm",       39, [] { return div(mul(mul(avogadro(), boltzmann()), number("273.15")), integer(101325)); });
    exact("const_Z0",           "376.730313412");
    exact("const_alpha",        "7.2973525643E-3");
    rounded("const39_khinchin", 39, [] { return number("2.68545200106530644530971483548179569382"); });
    exact("const_gammaP",       "267522187.08");
    exact("const_deltaNuCs",    [] { return integer(9192631770); });
    exact("const_eps0",         "8.8541878188E-12");
    exact("const_lambdaCe",     "2.42631023538E-12");
    exact("const_lambdaCn",     "1.31959090382E-15");
    exact("const_lambdaCp",     "1.3214098536E-15");
    exact("const_mu0",          "1.25663706127E-6");
    exact("const_muB",          "9.2740100657E-24");
    exact("const_mue",          "-9.2847646917E-24");
    exact("const_mueOnmuB",     "-1.00115965218046");
    exact("const_mun",          "-9.6623653E-27");
    exact("const_mup",          "1.41060679545E-26");
    exact("const_muN",          "5.0507837393E-27");
    exact("const_muMuon",       "-4.4904483E-26");
    rounded("const39_sigma",    39, [] {
      return div(mul(mul(integer(2), power(pi(), 5)), power(boltzmann(), 4)),
                 mul(integer(15), mul(power(planck(), 3), power(speedOfLight(), 2))));
    });
    rounded("const39_Phi0",     39, [] { return div(planck(), mul(integer(2), elementaryCharge())); });
    exact("const_omegaEarth",   "7.292115E-5");
    rounded("const39_backbone", 39, [] { return number("0.356666836712889582837307381001266269904"); });
    rounded("const39_silverRatio", 39, [] { return add(integer(1), sqrt(integer(2))); });
    exact("const_gerver",       "2.21953166887197");

    // real34 values
    real34("const34_0",       [] { return integer(0); });
    real34("const34_1on2",    [] { return div(integer(1), integer(2)); });
    real34("const34_1e6",     [] { return number("1E6"); });
    real34("const34_1e_4",    [] { return number("1E-4"); });
    real34("const34_1e_24",   [] { return number("1E-24"); });
    real34("const34_2p32",    [] { return integer(4294967296); });
    real34("const34_43200",   [] { return integer(43200); });
    real34("const34_86400",   [] { return integer(86400); });
    // the noon of 1 January 100000000000, in seconds from the start of JD 0
    real34("const34_maxDate", [] { return integer(julianDayNumber(100000000000LL, 1, 1) * 86400 + 43200); });
    // 10^16 hours
    real34("const34_maxTime", [] { return mul(number("1E16"), integer(3600)); });
  }

  // ---------------------------------------------------------------------
  // Rounding and stored forms
  // ---------------------------------------------------------------------

  struct Decimal {
    bool      negative = false;
    mpz_class coefficient;   // not negative
    long      exponent = 0;
  };

  // Trailing zeros go after the point and in numbers written with a positive
  // exponent (3600E16 becomes 36E18); integers written with exponent 0 stay.
  void stripZeros(Decimal &d) {
    while(d.exponent != 0 && d.coefficient != 0 && d.coefficient % 10 == 0) {
      d.coefficient /= 10;
      d.exponent++;
    }
    if(d.coefficient == 0 && d.exponent < 0) {
      d.exponent = 0;
    }
  }

  Decimal toDecimal(const std::string &name, const Num &x, int digits) {
    Decimal d;
    d.negative = x.m < 0;
    d.coefficient = abs(x.m);
    d.exponent = x.e;
    if(digits == 0) {
      if(!x.exact) {
        fail(name + ": an exact constant came out inexact");
      }
    }
    else {
      const long have = decimalDigits(d.coefficient);
      if(have > digits) {
        const long cut = have - digits;
        mpz_class q, r;
        mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), d.coefficient.get_mpz_t(), pow10(cut).get_mpz_t());
        const mpz_class half = 5 * pow10(cut - 1);
        if(!x.exact) {
          if(cut < 20) {
            fail(name + ": too few guard digits");
          }
          if(abs(r - half) <= pow10(cut - 15)) {
            fail(name + ": too close to a tie to round");
          }
        }
        if(r > half || (r == half && q % 2 != 0)) {
          q++;
        }
        d.coefficient = q;
        d.exponent += cut;
        if(decimalDigits(d.coefficient) > digits) {
          d.coefficient /= 10;
          d.exponent++;
        }
      }
      else if(!x.exact) {
        fail(name + ": computed with too few digits");
      }
    }
    stripZeros(d);
    return d;
  }

  // The value in scientific notation, as the decimal library writes it.
  std::string decimalText(const Decimal &d) {
    const std::string digits = d.coefficient.get_str();
    const long length = (long)digits.size();
    const long adjusted = d.exponent + length - 1;
    std::string s;
    if(d.exponent <= 0 && adjusted >= -6) {
      if(d.exponent == 0) {
        s = digits;
      }
      else if(length + d.exponent > 0) {
        s = digits.substr(0, (size_t)(length + d.exponent)) + "." + digits.substr((size_t)(length + d.exponent));
      }
      else {
        s = "0." + std::string((size_t)(-(length + d.exponent)), '0') + digits;
      }
    }
    else {
      s = digits.substr(0, 1) + (length > 1 ? "." + digits.substr(1) : "") + "E" + (adjusted >= 0 ? "+" : "") + std::to_string(adjusted);
    }
    return (d.negative ? "-" : "") + s;
  }

  int maxDigits(Kind kind) {
    switch(kind) {
      case Kind::working1071: return 1071;
      case Kind::working2139: return 2139;
      case Kind::working6147: return 6147;
      case Kind::real34:      return 34;
      default:                return 75;
    }
  }

  const char *storageType(Kind kind) {
    switch(kind) {
      case Kind::working1071: return "constantReal1071_t";
      case Kind::working2139: return "constantReal2139_t";
      case Kind::working6147: return "constantReal6147_t";
      case Kind::real34:      return "real34_t";
      default:                return "real_t";
    }
  }

  // The decNumber form: digits, exponent, bits, units of three digits from
  // the least significant.
  std::string workingInitialiser(const Decimal &d, uint8_t bits) {
    std::vector<unsigned> units;
    mpz_class c = d.coefficient;
    do {
      units.push_back((unsigned)mpz_class(c % 1000).get_ui());
      c /= 1000;
    } while(c != 0);
    std::ostringstream out;
    out << "{" << decimalDigits(d.coefficient) << ", " << d.exponent << ", 0x" << std::hex << (unsigned)bits << std::dec << ", {";
    for(size_t i = 0; i < units.size(); i++) {
      if(i != 0) {
        out << (i % 25 == 0 ? ",\n      " : ", ");
      }
      out << units[i];
    }
    out << "}}";
    return out.str();
  }

  // The decimal128 form with binary 10-bit groups.
  std::string real34Initialiser(const std::string &name, const Decimal &d) {
    const long biased = d.exponent + 6176;
    if(decimalDigits(d.coefficient) > 34 || biased < 0 || biased > 6111 + 6176) {
      fail(name + ": does not fit a real34");
    }
    const mpz_class power33 = pow10(33);
    const unsigned leading = (unsigned)mpz_class(d.coefficient / power33).get_ui();
    mpz_class rest = d.coefficient % power33;
    unsigned __int128 bits = 0;
    for(int group = 0; group < 11; group++) {
      bits |= (unsigned __int128)mpz_class(rest % 1000).get_ui() << (10 * group);
      rest /= 1000;
    }
    const unsigned top = (unsigned)(biased >> 12);
    const unsigned combination = leading < 8 ? (top << 3) | leading : 0x18u | (top << 1) | (leading & 1u);
    bits |= (unsigned __int128)(biased & 0xfff) << 110;
    bits |= (unsigned __int128)combination << 122;
    if(d.negative) {
      bits |= (unsigned __int128)1 << 127;
    }
    char text[128];
    snprintf(text, sizeof(text), "{{0x%08xu, 0x%08xu, 0x%08xu, 0x%08xu}}",
             (unsigned)(uint32_t)bits, (unsigned)(uint32_t)(bits >> 32), (unsigned)(uint32_t)(bits >> 64), (unsigned)(uint32_t)(bits >> 96));
    return text;
  }

  std::string shortText(const std::string &text) {
    return text.size() <= 90 ? text : text.substr(0, 60) + "..." + text.substr(text.size() - 20) + " (" + std::to_string(text.size()) + " characters)";
  }

  void writeFile(const std::string &path, const std::string &contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    out.close();
    if(!out) {
      fail("cannot write " + path);
    }
  }

} // namespace

int main(int argc, char **argv) {
  if(argc != 2) {
    fprintf(stderr, "usage: generateConstants OUTPUT_DIRECTORY\n");
    return 2;
  }
  const std::string directory = argv[1];
  const auto start = std::chrono::steady_clock::now();

  defineTable();

  std::ostringstream header, source;
  header << "// The calculator's table of decimal constants.\n"
            "// Generated by generateConstants at build time: do not edit.\n"
            "//\n"
            "// Each name is a pointer into the table `constants`: const_ and const34_\n"
            "// names are exact values, const<n>_ names are rounded half-even to n\n"
            "// significant digits (trailing zeros after the point dropped). const34_\n"
            "// names point to real34 values, all others to working reals of the\n"
            "// decNumber layout; those of more than 75 digits are stored in longer\n"
            "// structures of the same layout and are read through their real_t\n"
            "// pointer like the other longer working numbers.\n"
            "#pragma once\n\n"
            "#include \"core/decimalLayer.h\"\n\n"
            "typedef union { real_t asReal; real1071_t full; } constantReal1071_t;\n"
            "typedef union {\n"
            "  real_t asReal;\n"
            "  struct { int32_t digits; int32_t exponent; uint8_t bits; decNumberUnit lsu[REAL_UNITS_FOR_DIGITS(2139)]; } full;\n"
            "} constantReal2139_t;\n"
            "typedef union { real_t asReal; real6147_t full; } constantReal6147_t;\n\n"
            "typedef struct {\n";
  source << "// Generated by generateConstants at build time: do not edit.\n"
            "#include \"constants.h\"\n\n"
            "const constantsTable_t constants = {\n";

  std::ostringstream pointers;
  for(const Entry &entry : entries) {
    std::string initialiser, comment;
    if(entry.kind == Kind::nan || entry.kind == Kind::plusInfinity || entry.kind == Kind::minusInfinity) {
      const uint8_t bits = entry.kind == Kind::nan ? 0x20 : entry.kind == Kind::plusInfinity ? 0x40 : 0xc0;
      Decimal zero;
      initialiser = workingInitialiser(zero, bits);
      comment = entry.kind == Kind::nan ? "NaN" : entry.kind == Kind::plusInfinity ? "+Infinity" : "-Infinity";
    }
    else {
      workingDigits = entry.digits == 0 ? 200 : entry.digits + 30;
      const Decimal d = toDecimal(entry.name, entry.value(), entry.digits);
      if(decimalDigits(d.coefficient) > maxDigits(entry.kind)) {
        fail(entry.name + ": too many digits for its storage");
      }
      comment = shortText(decimalText(d));
      if(entry.kind == Kind::real34) {
        initialiser = real34Initialiser(entry.name, d);
      }
      else {
        initialiser = workingInitialiser(d, d.negative ? 0x80 : 0);
        if(entry.kind != Kind::working) {
          initialiser = "{.full = " + initialiser + "}";
        }
      }
    }
    header << "  " << storageType(entry.kind) << " " << entry.name << ";\n";
    source << "  // " << comment << "\n  ." << entry.name << " = " << initialiser << ",\n";
    const bool isLong = entry.kind == Kind::working1071 || entry.kind == Kind::working2139 || entry.kind == Kind::working6147;
    pointers << "inline constexpr const " << (entry.kind == Kind::real34 ? "real34_t" : "real_t") << " *" << entry.name
             << " = &constants." << entry.name << (isLong ? ".asReal" : "") << ";\n";
  }
  header << "} constantsTable_t;\n\n"
            "extern const constantsTable_t constants;\n\n"
         << pointers.str();
  source << "};\n";

  writeFile(directory + "/constants.h", header.str());
  writeFile(directory + "/constants.cpp", source.str());

  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  printf("generateConstants: %zu constants in %lld ms\n", entries.size(), (long long)milliseconds);
  return 0;
}
