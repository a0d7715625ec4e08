// The logarithm and exponential kernels, and the complex kernels they use.
//
// Accuracy: the arguments and 80-digit references of
// tests/data/logarithms/logarithms.txt come from Python's decimal module (the
// script beside the file). Every real case is computed in four ways: at 39
// digits and then rounded to 34 (what the items store), directly at 34, at 51
// and at 75 digits; each result must be within one unit in its last place of
// the reference, and at least 99 % of them per function and way must be the
// correctly rounded reference. The complex cases are checked at 39 digits
// rounded to 34, within one unit of the last place of the larger part.
#include "mathematics/complexKernels.h"
#include "mathematics/logarithmKernels.h"

#include "core/decimalLayer.h"
#include "core/error.h"

#include <gtest/gtest.h>

#include "constants.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
  // A working number with room for 159 digits.
  struct Wide {
    // The digits live in the 159-digit type and are handed out as a real_t pointer, the type the
    // kernels and the decNumber calls take. The pointer says nothing about the room behind it, so
    // the digits of the context passed along with it must stay at or below 159.
    real159_t n;
    real_t *get() { return (real_t *)&n; }
    const real_t *get() const { return (const real_t *)&n; }
  };

  // Everything except the precision and the cleared status, such as the rounding mode and the
  // exponent range, is inherited from ctxtReal75. The context is returned by value, so a caller
  // may change it without touching the shared one.
  realContext_t contextOf(int32_t digits) {
    realContext_t ctx = ctxtReal75;
    ctx.digits = digits;
    ctx.status = 0;
    return ctx;
  }

  // Parsing at 159 digits keeps the 80-digit references unrounded. It also keeps trailing zeros
  // and the sign of a zero, which some of the tests below depend on.
  Wide parse(const std::string &text) {
    Wide w;
    realContext_t ctx = contextOf(159);
    stringToReal(w.get(), text.c_str(), &ctx);
    return w;
  }

  // A decimal text, or the name of a 39-digit constant of the table.
  Wide parseOrConstant(const std::string &text) {
    Wide w;
    // The sign is split off just for the name lookup: "-3piOn4" finds 3piOn4 and is negated
    // afterwards. A text that is no name, such as "-Infinity", is parsed with its own sign from
    // the unsplit text.
    const bool negative = text[0] == '-';
    const std::string name = negative ? text.substr(1) : text;
    const real_t *constant = name == "pi" ? const39_pi : name == "piOn2" ? const39_piOn2 : name == "piOn4" ? const39_piOn4
                           : name == "3piOn4" ? const39_3piOn4 : nullptr;
    if(constant == nullptr) {
      realContext_t ctx = contextOf(159);
      stringToReal(w.get(), text.c_str(), &ctx);
      return w;
    }
    // The sign is changed on a copy, because the constants of the table are shared with the
    // kernels under test.
    realCopy(w.get(), constant);
    if(negative) {
      realChangeSign(w.get());
    }
    return w;
  }

  std::string show(const real_t *x) {
    // decNumberToString needs up to 14 characters more than the number has digits, so 159 digits
    // take at most 173 of the 200. The text shows trailing zeros: 2.00 and 2 are equal values but
    // different texts, so a comparison through show() is stricter than one through sameValue().
    char buffer[200];
    decNumberToString(x, buffer);
    return buffer;
  }

  // x rounded to digits digits (half-even, working exponent range).
  Wide roundTo(const real_t *x, int32_t digits) {
    Wide w;
    realContext_t ctx = contextOf(digits);
    // A prefix plus is an addition to zero, which rounds to the digits of the context. By the
    // rules of decimal arithmetic a -0 comes out of it as 0 in this rounding mode.
    decNumberPlus(w.get(), x, &ctx);
    return w;
  }

  // |value - reference| in units of the last of `digits` digits of the
  // reference rounded to that many digits.
  double ulpError(const real_t *value, const real_t *reference, int32_t digits) {
    // Infinities of the same sign agree; every other pair with a special value gets 1e99, which
    // fails any limit used here. That includes NaN against NaN, so expected NaNs must be checked
    // with sameValue().
    if(realIsSpecial(value) || realIsSpecial(reference)) {
      return (realIsInfinite(value) && realIsInfinite(reference) && realIsNegative(value) == realIsNegative(reference)) ? 0.0 : 1e99;
    }
    // A zero has no last digit to measure by, so a zero reference accepts nothing but a zero.
    if(realIsZero(reference)) {
      return realIsZero(value) ? 0.0 : 1e99;
    }
    const Wide rounded = roundTo(reference, digits);
    // The exponent of the last of digits digits, also when the reference is written with fewer.
    // 3.14159 at 3 digits becomes 3.14 with exponent -2, giving -2 + 3 - 3 = -2, a unit of 0.01; a
    // plain 5 at 34 digits gives 0 + 1 - 34 = -33. Rounding comes first because it can carry into
    // a new digit: 9.996 becomes 10.0, whose unit is 0.1.
    const int32_t lastDigit = rounded.get()->exponent + rounded.get()->digits - digits;
    realContext_t ctx = contextOf(159);
    Wide difference, scale, ratio;
    // The difference is taken from the unrounded reference, so a correctly rounded result may
    // still show an error of up to half a unit.
    decNumberSubtract(difference.get(), value, reference, &ctx);
    decNumberFromInt32(scale.get(), 1);
    // Overwriting the exponent of the integer 1 makes it 10^lastDigit, a power of ten without any
    // rounding.
    scale.get()->exponent = lastDigit;
    decNumberDivide(ratio.get(), difference.get(), scale.get(), &ctx);
    char buffer[200];
    decNumberToString(ratio.get(), buffer);
    return std::fabs(std::strtod(buffer, nullptr));
  }

  bool sameValue(const real_t *a, const real_t *b) {
    // NaNs count as equal here, unlike in an arithmetic comparison, so that a table can expect
    // NaN.
    if(realIsNaN(a) || realIsNaN(b)) {
      return realIsNaN(a) && realIsNaN(b);
    }
    if(realIsInfinite(a) || realIsInfinite(b)) {
      return realIsInfinite(a) && realIsInfinite(b) && realIsNegative(a) == realIsNegative(b);
    }
    Wide c;
    realContext_t ctx = contextOf(159);
    decNumberCompare(c.get(), a, b, &ctx);
    // decNumberCompare gives 0 for equal values, whatever their trailing zeros, and also for 0
    // against -0. The sign test after it is what tells the two zeros apart.
    return realIsZero(c.get()) && realIsNegative(a) == realIsNegative(b);
  }

  // One line of the data file, still as text, so that the tests can choose how to convert it and
  // can quote it in messages. A complex case has two references, real part first; a real case has
  // one.
  struct Case {
    std::string function;
    std::vector<std::string> arguments;
    std::vector<std::string> references;
    int line;
  };

  const std::vector<Case> &fixture() {
    static std::vector<Case> cases;
    // The file is read at the first call and shared by the tests afterwards. If it cannot be
    // opened the list stays empty without an error here; the tests notice through their minimum
    // counts.
    if(cases.empty()) {
      std::ifstream in(TEST_SOURCE_DIR "/data/logarithms/logarithms.txt");
      std::string text;
      int line = 0;
      while(std::getline(in, text)) {
        // Counted before comments and empty lines are skipped, so the number in a failure message
        // is the line number in the data file.
        line++;
        if(text.empty() || text[0] == '#') {
          continue;
        }
        std::istringstream words(text);
        Case c;
        c.line = line;
        words >> c.function;
        std::vector<std::string> rest;
        std::string w;
        while(words >> w) {
          rest.push_back(w);
        }
        // The name alone decides how the words are split. "logxy" has two arguments and one
        // reference, names in c and "euler" have two of both, the others one of both. A line must
        // hold at least that many words after its name, since the iterators below are advanced
        // without a check.
        const bool complex = c.function[0] == 'c' || c.function == "euler";
        const size_t arguments = complex ? 2 : (c.function == "logxy" ? 2 : 1);
        c.arguments.assign(rest.begin(), rest.begin() + (long)arguments);
        c.references.assign(rest.begin() + (long)arguments, rest.end());
        cases.push_back(c);
      }
    }
    return cases;
  }

  // Runs a real function of the fixture: res = f(args) in ctx.
  void runReal(const std::string &function, const std::vector<Wide> &args, real_t *res, realContext_t *ctx) {
    // The caller passes as many arguments as the line of the file has; args[1] is read for logxy
    // alone.
    const real_t *x = args[0].get();
    // FAIL() returns from the function it stands in, and so needs this one to return void; the
    // result goes out through res.
    if(function == "ln")         Kavlo_Ln(x, res, ctx);
    else if(function == "ln1p")  Kavlo_Ln1P(x, res, ctx);
    else if(function == "expm1") Kavlo_ExpM1(x, res, ctx);
    else if(function == "exp")   realExp(x, res, ctx);
    else if(function == "pow10") realPower10(x, res, ctx);
    else if(function == "pow2")  realPower2(x, res, ctx);
    else if(function == "log10") Kavlo_Log10(x, res, ctx);
    else if(function == "logxy") Kavlo_Logxy(x, args[1].get(), res, ctx);
    else FAIL() << "unknown function " << function;
  }

  // The statistics of one function computed in one way. worst is in units of the last place, and
  // worstCase keeps the text of that case for the message of the 99 % check.
  struct Tally {
    int count = 0;
    int correct = 0;
    double worst = 0.0;
    std::string worstCase;
  };
}

// ---------------------------------------------------------------------------
// Accuracy of the real kernels
// ---------------------------------------------------------------------------

TEST(LogarithmKernelsAccuracy, realFunctionsAgainstTheReferences) {
  const std::vector<Case> &cases = fixture();
  // A fatal check, because with an empty list the loops below would run zero times and the test
  // would pass without testing anything.
  ASSERT_GT(cases.size(), 400u) << "fixture not found or incomplete";

  // ways: 39 digits rounded to 34, 34 directly, 51, 75
  const char *wayNames[4] = {"39->34", "34", "51", "75"};
  // Indexed by way, then by function name. An entry is created when its first result is counted,
  // so a combination that is skipped throughout has no entry and the percentage below is not
  // divided by a zero count.
  std::map<std::string, Tally> tallies[4];

  for(const Case &c : cases) {
    if(c.function[0] == 'c' || c.function == "euler") {
      continue;
    }
    std::vector<Wide> args;
    for(const std::string &a : c.arguments) {
      args.push_back(parse(a));
    }
    const Wide reference = parse(c.references[0]);
    // The exponent of the leading digit: 123.45 is 12345E-2 and gives -2 + 5 - 1 = 2. Zero is set
    // to 0 by hand, as its stored exponent says nothing about its size.
    const int32_t refExponent = realIsZero(reference.get()) ? 0 : reference.get()->exponent + reference.get()->digits - 1;
    // log10 and logxy divide by the 39-digit ln 10 or by a logarithm in the
    // context: only their 39-digit results rounded to 34 are meant to be
    // exact.
    const bool shortOnly = c.function == "log10" || c.function == "logxy";
    const int32_t argumentExponent = realIsZero(args[0].get()) ? 0 : args[0].get()->exponent + args[0].get()->digits - 1;

    for(int way = 0; way < 4; way++) {
      if(shortOnly && way >= 1) {
        continue;
      }
      real_t res;
      int32_t digits;
      if(way == 0) {
        // The contexts are copied for each run, so status flags raised by a kernel stay out of the
        // shared contexts.
        realContext_t ctx = ctxtReal39;
        real_t wide;
        runReal(c.function, args, &wide, &ctx);
        // The number is copied within the statement because the Wide returned by roundTo() ends
        // with it. Rounding twice, to 39 and then to 34 digits, can differ from rounding once,
        // which is one reason why the share of correctly rounded results is asked to be 99 % and
        // not 100 %.
        res = *roundTo(&wide, 34).get();
        digits = 34;
      }
      else if(way == 1) {
        // ctxtReal34 has the exponent range of decimal128, so a result outside it would overflow
        // or lose digits there. e^20000, about 7.7E+8685, is an example. Such cases are still
        // computed at the longer precisions.
        if(refExponent > REAL34_EMAX || refExponent < REAL34_EMIN || argumentExponent > REAL34_EMAX || argumentExponent < REAL34_EMIN) {
          continue;                            // outside decimal128
        }
        realContext_t ctx = ctxtReal34;
        runReal(c.function, args, &res, &ctx);
        digits = 34;
      }
      else {
        realContext_t ctx = way == 2 ? ctxtReal51 : ctxtReal75;
        runReal(c.function, args, &res, &ctx);
        digits = way == 2 ? 51 : 75;
      }
      const Wide expected = roundTo(reference.get(), digits);
      Tally &t = tallies[way][c.function];
      t.count++;
      // The strict measure: equal to the reference rounded to the same digits. The limit of one
      // unit below also lets the neighbouring value pass, so both counts are needed.
      if(sameValue(&res, expected.get())) {
        t.correct++;
      }
      const double error = ulpError(&res, reference.get(), digits);
      if(error > t.worst) {
        t.worst = error;
        t.worstCase = "line " + std::to_string(c.line) + ": " + c.function + "(" + c.arguments[0] + ") = " + show(&res);
      }
      // Not fatal, so that one run reports all failing cases and the table below is still printed.
      EXPECT_LE(error, 1.0) << wayNames[way] << " digits, line " << c.line << ": " << c.function << "(" << c.arguments[0]
                            << ") = " << show(&res) << ", expected " << show(expected.get());
    }
  }

  for(int way = 0; way < 4; way++) {
    for(const auto &[function, t] : tallies[way]) {
      printf("  %-6s %-6s %4d cases, %4d correctly rounded (%.1f %%), worst %.3g ulp\n", wayNames[way], function.c_str(),
             t.count, t.correct, 100.0 * t.correct / t.count, t.worst);
      // Kept in integers to avoid rounding: of 200 cases, 198 correct give 19800 against 19800 and
      // pass, 197 fail. With fewer than 100 cases a single result that is not correctly rounded is
      // already too many, as 49 of 50 give 4900 against 4950.
      EXPECT_GE(t.correct * 100, t.count * 99) << wayNames[way] << " " << function << ", worst " << t.worstCase;
    }
  }
}

// ---------------------------------------------------------------------------
// Special values and exact results
// ---------------------------------------------------------------------------

namespace {
  // The expected text is parsed and compared as a value, so "1E+3" also matches a result stored as
  // 1000.
  struct SpecialCase {
    const char *function;
    const char *argument;
    const char *expected;      // decNumber text of the expected value
  };

  // The sign of a zero result matters: "-0" and "0" differ.
  const SpecialCase specialCases[] = {
    // ln: non-positive and special arguments
    {"ln", "NaN", "NaN"},
    {"ln", "Infinity", "Infinity"},
    {"ln", "-Infinity", "NaN"},
    {"ln", "0", "-Infinity"},
    {"ln", "-0", "NaN"},
    {"ln", "-1", "NaN"},
    {"ln", "-1E-50", "NaN"},
    {"ln", "1", "0"},
    {"ln", "1.0000", "0"},
    // ln(1 + x)
    {"ln1p", "0", "0"},
    {"ln1p", "-0", "-0"},
    {"ln1p", "-1", "-Infinity"},
    {"ln1p", "-2", "NaN"},
    {"ln1p", "Infinity", "Infinity"},
    {"ln1p", "-Infinity", "-Infinity"},
    {"ln1p", "NaN", "NaN"},
    // e^x: the range guard at 2E+6
    {"exp", "0", "1"},
    {"exp", "-0", "1"},
    {"exp", "-2000001", "0"},
    {"exp", "-2000000.000000000000000000000000001", "0"},
    {"exp", "2000001", "Infinity"},
    {"exp", "-Infinity", "0"},
    {"exp", "Infinity", "Infinity"},
    {"exp", "NaN", "NaN"},
    // e^x - 1
    {"expm1", "0", "0"},
    {"expm1", "-0", "-0"},
    {"expm1", "-3000000", "-1"},
    {"expm1", "-1000000", "-1"},
    {"expm1", "3000000", "Infinity"},
    {"expm1", "-Infinity", "-1"},
    {"expm1", "Infinity", "Infinity"},
    {"expm1", "NaN", "NaN"},
    // powers: exact for integers, the guard applied to x ln b
    {"pow10", "3", "1E+3"},
    {"pow10", "-3", "0.001"},
    {"pow10", "0", "1"},
    {"pow10", "38", "1E+38"},
    {"pow10", "-999", "1E-999"},
    {"pow10", "868589", "Infinity"},
    {"pow10", "-868589", "0"},
    {"pow10", "NaN", "NaN"},
    {"pow2", "10", "1024"},
    {"pow2", "-1", "0.5"},
    {"pow2", "-10", "0.0009765625"},
    {"pow2", "64", "18446744073709551616"},
    {"pow2", "2885391", "Infinity"},
    {"pow2", "-Infinity", "0"},
  };

  // The functions of one argument that the special tests share. A name outside this chain leaves
  // res unwritten, so a new table entry needs its branch here.
  void runSpecial(const std::string &function, const real_t *x, real_t *res, realContext_t *ctx) {
    if(function == "ln")         Kavlo_Ln(x, res, ctx);
    else if(function == "ln1p")  Kavlo_Ln1P(x, res, ctx);
    else if(function == "exp")   realExp(x, res, ctx);
    else if(function == "expm1") Kavlo_ExpM1(x, res, ctx);
    else if(function == "pow10") realPower10(x, res, ctx);
    else if(function == "pow2")  realPower2(x, res, ctx);
  }
}

// The overflow rows of the powers sit just past the guard: 868589 ln 10 is about 2000000.08 and
// 2885391 ln 2 about 2000000.64, while one less in either case is still inside. A change to the
// limit or to the logarithm used for the scaling shows up here first.
TEST(LogarithmKernelsSpecial, specialArgumentsAndExactResults) {
  for(const SpecialCase &c : specialCases) {
    for(realContext_t *ctx : {&ctxtReal39, &ctxtReal75}) {
      const Wide x = parse(c.argument);
      const Wide expected = parse(c.expected);
      real_t res;
      runSpecial(c.function, x.get(), &res, ctx);
      EXPECT_TRUE(sameValue(&res, expected.get())) << c.function << "(" << c.argument << ") at " << ctx->digits
                                                   << " digits = " << show(&res) << ", expected " << c.expected;
    }
  }
}

TEST(LogarithmKernelsSpecial, tinyArgumentsKeepTheirDigits) {
  // ln(1 + x) and e^x - 1 of x = 1.234...E-n are x to the last digit (at
  // 39 digits x^2/2 is below the last digit from n = 40 on); ln near 1 gives
  // the exact difference.
  const char *tiny[] = {"1.234567890123456789012345678901234567E-40", "-9.87654321098765432109876543210987654E-41",
                        "1E-999999", "-3.3E-500000"};
  // The arguments have fewer than 39 digits, so x itself fits the context and equality can be
  // demanded. For the first one x^2/2 is about 7.6E-81, while the last of 39 digits of x is worth
  // 1E-78. The later ones also take the square far below the exponents in ordinary use.
  for(const char *text : tiny) {
    const Wide x = parse(text);
    real_t res;
    Kavlo_Ln1P(x.get(), &res, &ctxtReal39);
    EXPECT_TRUE(sameValue(&res, x.get())) << "ln1p(" << text << ") = " << show(&res);
    Kavlo_ExpM1(x.get(), &res, &ctxtReal39);
    EXPECT_TRUE(sameValue(&res, x.get())) << "expm1(" << text << ") = " << show(&res);
  }
  // ln(1 + 1E-38) at 39 digits: 1E-38 - 5E-77, rounded: 1.00000...0E-38
  real_t res;
  const Wide x = parse("1.00000000000000000000000000000000000001");
  // The second term of the series must reach the result: 1E-38 - 5E-77 is 38 nines followed by a
  // 5, which just fills the 39 digits. The next term, about 3E-115, is too small to matter.
  Kavlo_Ln(x.get(), &res, &ctxtReal39);
  EXPECT_EQ(show(&res), "9.99999999999999999999999999999999999995E-39");
}

TEST(LogarithmKernelsSpecial, logarithmsToOtherBases) {
  real_t res, base;
  const Wide x1000 = parse("1000");
  // LOG of 1000 must round to exactly 3 at 34 digits
  const Wide three = parse("3");
  // The quotient of two rounded logarithms may be off in its last digits at 39; rounding to 34
  // removes that, and an exact 3 remains.
  Kavlo_Log10(x1000.get(), &res, &ctxtReal39);
  EXPECT_TRUE(sameValue(roundTo(&res, 34).get(), three.get())) << show(&res);
  realLog10(x1000.get(), &res, &ctxtReal39);
  EXPECT_TRUE(sameValue(roundTo(&res, 34).get(), three.get())) << show(&res);
  // +Infinity for every base, also one below 1 (a negative ln b)
  const Wide infinity = parse("Infinity");
  const Wide minusInfinity = parse("-Infinity");
  const Wide nan = parse("NaN");
  // Kavlo_Log takes the logarithm of the base, not the base. This is ln 0.5, and base keeps the
  // value for the zero argument at the end of the test.
  stringToReal(&base, "-0.6931471805599453094172321214581765680755", &ctxtReal39);
  Kavlo_Log(infinity.get(), &base, &res, &ctxtReal39);
  EXPECT_EQ(show(&res), "Infinity");
  Kavlo_Log(infinity.get(), const39_ln10, &res, &ctxtReal39);
  EXPECT_EQ(show(&res), "Infinity");
  Kavlo_Log(minusInfinity.get(), const39_ln10, &res, &ctxtReal39);
  EXPECT_EQ(show(&res), "NaN");
  Kavlo_Log(nan.get(), const39_ln10, &res, &ctxtReal39);
  EXPECT_EQ(show(&res), "NaN");
  // log_2 of 8 through Kavlo_Logxy
  const Wide eight = parse("8");
  const Wide two = parse("2");
  // Unlike Kavlo_Log, this one is given the base itself and forms its logarithm inside.
  Kavlo_Logxy(eight.get(), two.get(), &res, &ctxtReal39);
  EXPECT_TRUE(sameValue(roundTo(&res, 34).get(), three.get())) << show(&res);
  // a zero argument gives -Infinity divided by ln b
  const Wide zero = parse("0");
  // base is still ln 0.5, so -Infinity is divided by a negative number and the result is
  // +Infinity.
  Kavlo_Log(zero.get(), &base, &res, &ctxtReal39);
  EXPECT_EQ(show(&res), "Infinity");
}

TEST(LogarithmKernelsSpecial, rangeGuard) {
  real_t res;
  // res matters just for the rows that do not pass; the empty texts of the others are never
  // compared.
  struct { const char *x; bool passes; const char *res; } cases[] = {
    {"2000000", true, ""},
    {"-2000000", true, ""},
    {"1999999.999999999999999999999999999999", true, ""},
    {"2000000.000000000000000000000000000001", false, "Infinity"},
    {"-2000000.000000000000000000000000000001", false, "-1"},
    {"9E+999", false, "Infinity"},
    {"-Infinity", false, "-1"},
    {"NaN", false, "NaN"},
    {"1E-999999", true, ""},
    {"0", true, ""},
  };
  for(const auto &c : cases) {
    const Wide x = parse(c.x);
    // A fresh NaN keeps the result of the row before from satisfying the check if the guard
    // refuses an argument without writing a result.
    realSetNaN(&res);
    // True means that the exponential may be computed; both limits, -2E+6 and 2E+6, are still
    // inside. Otherwise res already holds the final result. The last argument supplies the result
    // below the range, here the limit -1 of e^x - 1.
    const bool passes = realExpLimitCheck(x.get(), &res, const__1);
    EXPECT_EQ(passes, c.passes) << c.x;
    if(!c.passes) {
      EXPECT_EQ(show(&res), c.res) << c.x;
    }
  }
}

TEST(LogarithmKernelsSpecial, resultMayBeTheArgument) {
  const char *arguments[] = {"0.37", "1.000001", "-2.5", "123.456", "7E-8"};
  for(const char *text : arguments) {
    for(const char *function : {"ln", "ln1p", "exp", "expm1", "pow10", "pow2"}) {
      real_t x, separate;
      stringToReal(&x, text, &ctxtReal39);
      // The separate result must come first, since the second call overwrites its own argument.
      // For -2.5 both logarithms give NaN twice, which sameValue() accepts as equal.
      runSpecial(function, &x, &separate, &ctxtReal39);
      runSpecial(function, &x, &x, &ctxtReal39);
      EXPECT_TRUE(sameValue(&x, &separate)) << function << "(" << text << ")";
    }
  }
}

TEST(LogarithmKernelsSpecial, trailingZerosChangeNothing) {
  // The same value written with more digits must give the same result:
  // exactly representable arguments convert exactly.
  const char *pairs[][2] = {{"10", "10.00000"}, {"3", "3.000"}, {"0.5", "0.50000000000000000000"}, {"2", "2.0"},
                            {"100", "1.00E+2"}, {"1E-3", "0.00100"}, {"-3", "-3.0000000000000000000000000000000000000"}};
  // The two forms differ in their stored digits and exponent: 10 is 10E0, 10.00000 is 1000000E-5.
  // A kernel that chose its path from the digit count or the exponent alone, instead of from the
  // value, would differ here.
  for(const auto &p : pairs) {
    for(const char *function : {"ln", "ln1p", "exp", "expm1", "pow10", "pow2"}) {
      for(realContext_t *ctx : {&ctxtReal39, &ctxtReal75}) {
        const Wide shortForm = parse(p[0]);
        const Wide longForm = parse(p[1]);
        real_t a, b;
        runSpecial(function, shortForm.get(), &a, ctx);
        runSpecial(function, longForm.get(), &b, ctx);
        EXPECT_TRUE(sameValue(&a, &b)) << function << "(" << p[0] << ") = " << show(&a) << " but " << function << "(" << p[1]
                                       << ") = " << show(&b) << " at " << ctx->digits << " digits";
      }
    }
  }
  // 10^3 and 2^10 are exact also when written with trailing zeros
  real_t res;
  // The temporary made by parse() lives until the end of the full statement, so its pointer is
  // valid throughout the call.
  realPower10(parse("3.000").get(), &res, &ctxtReal39);
  EXPECT_TRUE(sameValue(&res, parse("1000").get())) << show(&res);
  realPower2(parse("10.0").get(), &res, &ctxtReal39);
  EXPECT_TRUE(sameValue(&res, parse("1024").get())) << show(&res);
}

TEST(LogarithmKernelsSpecial, roundingModeAndRangeOfTheContext) {
  // e and ln 2 to 34 digits rounded down and up bracket the true value by
  // one unit; e^20000 overflows decimal128.
  const Wide one = parse("1");
  const Wide two = parse("2");
  const Wide e = parse("2.71828182845904523536028747135266249775724709369995957496696762772407663035354759");
  const Wide ln2 = parse("0.69314718055994530941723212145817656807550013436025525412068000949339362196969472");
  struct { const Wide *x; const Wide *reference; bool ln; } cases[] = {{&one, &e, false}, {&two, &ln2, true}};
  for(const auto &c : cases) {
    // The rounding mode is changed on copies; the shared context would carry it into the tests
    // that follow.
    realContext_t down = ctxtReal34, up = ctxtReal34;
    down.round = DEC_ROUND_FLOOR;
    up.round = DEC_ROUND_CEILING;
    real_t low, high;
    if(c.ln) {
      Kavlo_Ln(c.x->get(), &low, &down);
      Kavlo_Ln(c.x->get(), &high, &up);
    }
    else {
      realExp(c.x->get(), &low, &down);
      realExp(c.x->get(), &high, &up);
    }
    // Going through 80 digits leaves the first 34 as they are. Cutting them off with
    // DEC_ROUND_DOWN equals rounding to the floor because both references are positive.
    const Wide truncated = roundTo(c.reference->get(), 80);
    realContext_t cut = contextOf(34);
    cut.round = DEC_ROUND_DOWN;
    Wide expectedLow;
    decNumberPlus(expectedLow.get(), truncated.get(), &cut);
    EXPECT_TRUE(sameValue(&low, expectedLow.get())) << show(&low);
    // Neighbouring 34-digit values are one unit apart. The narrow band instead of an equality
    // leaves room for the conversion of the quotient to double.
    EXPECT_GT(ulpError(&high, &low, 34), 0.99);
    EXPECT_LT(ulpError(&high, &low, 34), 1.01);
  }

  // e^(+-1E-50) lies just off 1: a directed rounding must see that the
  // digits beyond the context are not all zero
  {
    realContext_t up = ctxtReal34, down = ctxtReal34;
    up.round = DEC_ROUND_CEILING;
    down.round = DEC_ROUND_FLOOR;
    real_t res;
    // Above 1 the last of 34 digits is worth 1E-33, below 1 it is worth 1E-34. So the ceiling of 1
    // + 1E-50 is 1 + 1E-33, and the floor of 1 - 1E-50 is 34 nines. Rounding to nearest would give
    // 1 in both cases.
    realExp(parse("1E-50").get(), &res, &up);
    EXPECT_EQ(show(&res), "1.000000000000000000000000000000001");
    realExp(parse("-1E-50").get(), &res, &down);
    EXPECT_EQ(show(&res), "0.9999999999999999999999999999999999");
    realExp(parse("1E-50").get(), &res, &down);
    EXPECT_EQ(show(&res), "1.000000000000000000000000000000000");
    // The argument has more digits than the context, and the kernel must use them all: rounded to
    // 34 first, it would be 1 and the logarithm 0. The small second term then pulls the floor
    // below 1E-42.
    Kavlo_Ln(parse("1.000000000000000000000000000000000000000001").get(), &res, &down);   // 1E-42 - 5E-85
    EXPECT_EQ(show(&res), "9.999999999999999999999999999999999E-43");
  }

  realContext_t ctx = ctxtReal34;
  // The copy may bring flags along from earlier calls, so the status is cleared to make the
  // overflow flag below belong to this call. 20000 is far inside the guard at 2E+6; it is the
  // exponent range of the context that makes the result infinite.
  ctx.status = 0;
  const Wide x = parse("20000");
  real_t res;
  realExp(x.get(), &res, &ctx);
  EXPECT_EQ(show(&res), "Infinity");
  EXPECT_TRUE(ctx.status & DEC_Overflow);
}

// ---------------------------------------------------------------------------
// Complex forms
// ---------------------------------------------------------------------------

namespace {
  // The counterpart of runReal() for functions with two inputs and two outputs. re and im may be
  // the same numbers as a and b, which one of the tests below uses.
  void runComplex(const std::string &function, const real_t *a, const real_t *b, real_t *re, real_t *im, realContext_t *ctx) {
    if(function == "cexp")        expComplex(a, b, re, im, ctx);
    else if(function == "cln")    lnComplex(a, b, re, im, ctx);
    else if(function == "cln1p")  lnP1Complex(a, b, re, im, ctx);
    else if(function == "cexpm1") expM1Complex(a, b, re, im, ctx);
    else if(function == "euler")  eulersFormula(a, b, re, im, ctx);
  }
}

TEST(LogarithmKernelsAccuracy, complexFunctionsAgainstTheReferences) {
  // These count parts, two for each case, so the minimum of 150 at the end stands for 75 lines of
  // the file.
  int count = 0, correct = 0;
  for(const Case &c : fixture()) {
    if(!(c.function[0] == 'c' || c.function == "euler")) {
      continue;
    }
    const Wide a = parse(c.arguments[0]);
    const Wide b = parse(c.arguments[1]);
    const Wide refRe = parse(c.references[0]);
    const Wide refIm = parse(c.references[1]);
    real_t re, im;
    runComplex(c.function, a.get(), b.get(), &re, &im, &ctxtReal39);
    const Wide re34 = roundTo(&re, 34);
    const Wide im34 = roundTo(&im, 34);
    // the error of each part in units of the last digit of the larger part
    Wide larger;
    realContext_t ctx = contextOf(159);
    // The part of larger magnitude sets the unit for both. With parts near 5 and 1E-20 the unit is
    // 1E-33 for either, so a small part that suffers cancellation is not held to its own last
    // digit.
    decNumberMaxMag(larger.get(), refRe.get(), refIm.get(), &ctx);
    for(int part = 0; part < 2; part++) {
      const real_t *value = part == 0 ? re34.get() : im34.get();
      const real_t *reference = part == 0 ? refRe.get() : refIm.get();
      Wide difference;
      decNumberSubtract(difference.get(), value, reference, &ctx);
      // ulpError() measures the distance between two values in the last place of the second.
      // Adding the error to the larger part and comparing with that part yields the error in the
      // wanted unit; 159 digits keep the addition from swallowing it.
      decNumberAdd(difference.get(), difference.get(), larger.get(), &ctx);   // larger + error, in its ulps
      const double error = ulpError(difference.get(), larger.get(), 34);
      EXPECT_LE(error, 1.0) << "line " << c.line << ": " << c.function << "(" << c.arguments[0] << ", " << c.arguments[1]
                            << ") part " << part << " = " << show(value) << ", expected " << show(reference);
      count++;
      // Judged by the own last digit of the part, which is stricter than the check above. It is
      // printed for information and has no minimum.
      if(sameValue(value, roundTo(reference, 34).get())) {
        correct++;
      }
    }
  }
  EXPECT_GE(count, 150);
  printf("  complex parts: %d, %d correctly rounded to 34 digits\n", count, correct);
}

TEST(LogarithmKernelsSpecial, complexSpecialValues) {
  struct { const char *function, *a, *b, *re, *im; } cases[] = {
    {"cln", "0", "0", "-Infinity", "0"},
    {"cln", "-0", "0", "-Infinity", "0"},
    {"cln", "-1", "0", "0", "pi"},
    {"cln", "Infinity", "1", "Infinity", "0"},
    {"cln", "NaN", "1", "NaN", "NaN"},
    {"cln1p", "-1", "0", "-Infinity", "0"},
    {"cln1p", "0", "0", "0", "0"},
    {"cexp", "0", "0", "1", "0"},
    {"cexp", "Infinity", "0", "Infinity", "0"},
    {"cexp", "-Infinity", "0", "0", "0"},
    {"cexp", "1", "Infinity", "NaN", "NaN"},
    {"cexp", "NaN", "1", "NaN", "NaN"},
    {"cexpm1", "-Infinity", "0", "-1", "0"},
    {"cexpm1", "0", "0", "0", "0"},
    {"cexpm1", "Infinity", "1", "NaN", "NaN"},
    {"euler", "0", "0", "1", "0"},
  };
  for(const auto &c : cases) {
    const Wide a = parse(c.a);
    const Wide b = parse(c.b);
    // The imaginary parts may be given as "pi", since the angle of a negative real number is
    // expected to be the 39-digit constant itself, to the last digit.
    const Wide re = parseOrConstant(c.re);
    const Wide im = parseOrConstant(c.im);
    real_t resRe, resIm;
    runComplex(c.function, a.get(), b.get(), &resRe, &resIm, &ctxtReal39);
    // The sign of a zero part is checked as well: cln of -0 + 0i must have the angle 0, not -0 and
    // not pi.
    EXPECT_TRUE(sameValue(&resRe, re.get())) << c.function << "(" << c.a << ", " << c.b << ") re = " << show(&resRe);
    EXPECT_TRUE(sameValue(&resIm, im.get())) << c.function << "(" << c.a << ", " << c.b << ") im = " << show(&resIm);
  }

  // e^(i pi) with the 38-digit pi: -1 and an imaginary part of the size of
  // the error of that pi (sin of it is -2.83E-39), not 0; the sine keeps
  // about 36 of its digits (the angle is reduced with a 75-digit pi)
  real_t re, im;
  const Wide zero = parse("0");
  // The real part is exactly -1 at 39 digits, because the error of the angle enters the cosine
  // with its square: half of (2.83E-39)^2 is about 4E-78.
  expComplex(zero.get(), const39_pi, &re, &im, &ctxtReal39);
  EXPECT_TRUE(sameValue(&re, parse("-1").get())) << show(&re);
  EXPECT_LT(ulpError(&im, parse("-2.8306006248941790250554076921835937137910013719651746578829320178519134867176896E-39").get(), 30), 1.0) << show(&im);

  // the results may be the arguments
  for(const char *function : {"cexp", "cln", "cln1p", "cexpm1", "euler"}) {
    real_t a, b, separateRe, separateIm;
    stringToReal(&a, "0.75", &ctxtReal39);
    stringToReal(&b, "-1.25", &ctxtReal39);
    runComplex(function, &a, &b, &separateRe, &separateIm, &ctxtReal39);
    // Both inputs are overwritten, so a kernel must have finished with a and b before it stores
    // its first result, or work on copies. The separate run before supplies the values to compare
    // with.
    runComplex(function, &a, &b, &a, &b, &ctxtReal39);
    EXPECT_TRUE(sameValue(&a, &separateRe) && sameValue(&b, &separateIm)) << function;
  }
}

// ---------------------------------------------------------------------------
// The complex kernels used here
// ---------------------------------------------------------------------------

TEST(ComplexKernels, productsOfInfinitiesAndZeros) {
  // By the plain formula ac - bd the first row would give Infinity times 0, a NaN. The table wants
  // 0 + i Infinity for a product of an infinite real and an infinite imaginary number, but NaN for
  // Infinity times 1 + i. The last row is an ordinary product: 15 + 24 = 39 and -18 + 20 = 2.
  struct { const char *a, *b, *c, *d, *re, *im; } cases[] = {
    {"Infinity", "0", "0", "Infinity", "0", "Infinity"},
    {"Infinity", "0", "0", "0", "NaN", "NaN"},
    {"Infinity", "0", "1", "1", "NaN", "NaN"},
    {"-Infinity", "0", "0", "-Infinity", "0", "Infinity"},
    {"Infinity", "Infinity", "Infinity", "0", "Infinity", "Infinity"},
    {"NaN", "0", "1", "1", "NaN", "NaN"},
    {"3", "4", "5", "-6", "39", "2"},
  };
  for(const auto &c : cases) {
    real_t a, b, x, y, re, im;
    stringToReal(&a, c.a, &ctxtReal39);
    stringToReal(&b, c.b, &ctxtReal39);
    stringToReal(&x, c.c, &ctxtReal39);
    stringToReal(&y, c.d, &ctxtReal39);
    mulComplexComplex(&a, &b, &x, &y, &re, &im, &ctxtReal39);
    EXPECT_EQ(show(&re), c.re) << c.a << " " << c.b << " * " << c.c << " " << c.d;
    EXPECT_EQ(show(&im), c.im) << c.a << " " << c.b << " * " << c.c << " " << c.d;
  }
}

TEST(ComplexKernels, compensatedProductKeepsTheCancellingDigits) {
  // (1 + 1E-20 + i) (1 - 1E-20 + i): the real part 1 - 1E-40 - 1 = -1E-40
  // survives only through the recovered rounding error of the first product
  real_t a, b, c, d, re, im;
  stringToReal(&a, "1.00000000000000000001", &ctxtReal39);
  stringToReal(&b, "1", &ctxtReal39);
  stringToReal(&c, "0.99999999999999999999", &ctxtReal39);
  stringToReal(&d, "1", &ctxtReal39);
  // 1 - 1E-40 needs 40 nines, so at 39 digits the first product rounds to 1 and a plain
  // subtraction would leave 0. The imaginary part is a sum of two numbers with 20 decimals, which
  // is why its text shows 20 zeros.
  mulComplexComplex(&a, &b, &c, &d, &re, &im, &ctxtReal39);
  EXPECT_EQ(show(&re), "-1E-40");
  EXPECT_EQ(show(&im), "2.00000000000000000000");
}

TEST(ComplexKernels, quotientsAndLongContexts) {
  real_t a, b, c, d, re, im;
  stringToReal(&a, "39", &ctxtReal39);
  stringToReal(&b, "2", &ctxtReal39);
  stringToReal(&c, "5", &ctxtReal39);
  stringToReal(&d, "-6", &ctxtReal39);
  // The inverse of the product (3 + 4i)(5 - 6i) = 39 + 2i tested above: 183/61 = 3 and 244/61 = 4.
  // The texts are compared, so the quotients must also come without trailing zeros.
  divComplexComplex(&a, &b, &c, &d, &re, &im, &ctxtReal39);
  EXPECT_EQ(show(&re), "3");
  EXPECT_EQ(show(&im), "4");
  realZero(&c);
  realZero(&d);
  // A zero divisor gives NaN in both parts, not an infinity, although the dividend is not zero.
  divComplexComplex(&a, &b, &c, &d, &re, &im, &ctxtReal39);
  EXPECT_EQ(show(&re), "NaN");
  EXPECT_EQ(show(&im), "NaN");

  // Set to 0 first so that the count of 1 below belongs to this call.
  bugScreenCount = 0;
  realContext_t tooLong = contextOf(160);
  // A marker value: if it is still there after the call, the kernel returned before storing a real
  // part. 160 digits is one more than the working numbers of 159 can hold.
  stringToReal(&re, "7", &ctxtReal39);
  mulComplexComplex(&a, &b, &a, &b, &re, &im, &tooLong);
  EXPECT_EQ(bugScreenCount, 1);
  EXPECT_EQ(show(&re), "7");                   // not written
  EXPECT_NE(std::string(lastBugScreenText).find("Exceed digits :mulComplexComplex: 160"), std::string::npos) << lastBugScreenText;
  bugScreenCount = 0;
}

TEST(ComplexKernels, polarFormOfSpecialPoints) {
  struct { const char *re, *im, *magnitude, *theta; } cases[] = {
    {"-1", "0", "1", "pi"},
    {"0", "-2", "2", "-piOn2"},
    {"-Infinity", "-Infinity", "Infinity", "-3piOn4"},
    {"Infinity", "Infinity", "Infinity", "piOn4"},
    {"-Infinity", "7", "Infinity", "pi"},
    {"Infinity", "-5", "Infinity", "0"},
    {"2", "-Infinity", "Infinity", "-piOn2"},
    {"0", "0", "0", "0"},
    {"NaN", "1", "NaN", "NaN"},
  };
  for(const auto &c : cases) {
    real_t re, im, magnitude, theta;
    stringToReal(&re, c.re, &ctxtReal39);
    stringToReal(&im, c.im, &ctxtReal39);
    // Two infinite parts count as equally large, which gives the diagonals at pi/4 and 3pi/4.
    // Beside an infinite part a finite one has no weight: Infinity - 5i has the angle 0, and
    // sameValue() insists that it is not -0.
    realRectangularToPolar(&re, &im, &magnitude, &theta, &ctxtReal39);
    EXPECT_EQ(show(&magnitude), c.magnitude) << c.re << " " << c.im;
    EXPECT_TRUE(sameValue(&theta, parseOrConstant(c.theta).get())) << c.re << " " << c.im << ": " << show(&theta);
  }
  {
    // a general point: the modulus exactly, the angle from the arctangent
    // (to 37 digits: the arctangent may be a unit off at 39)
    real_t re, im, magnitude, theta;
    stringToReal(&re, "3", &ctxtReal39);
    stringToReal(&im, "4", &ctxtReal39);
    realRectangularToPolar(&re, &im, &magnitude, &theta, &ctxtReal39);
    EXPECT_EQ(show(&magnitude), "5");
    EXPECT_LE(ulpError(&theta, parse("0.92729521800161223242851246292242880405707410857224052762186617744039572833148341").get(), 37), 1.0) << show(&theta);
  }

  struct { const char *magnitude, *theta, *re, *im; } back[] = {
    {"Infinity", "-piOn2", "0", "-Infinity"},
    {"-Infinity", "piOn4", "-Infinity", "-Infinity"},
    {"Infinity", "pi", "-Infinity", "0"},
    {"5", "Infinity", "NaN", "NaN"},
    {"0", "1", "0", "0"},
  };
  for(const auto &c : back) {
    real_t magnitude, theta, re, im;
    stringToReal(&magnitude, c.magnitude, &ctxtReal39);
    // The angle must be the table's constant to the last digit. The cosine of a rounded pi/2 is
    // not exactly 0, so a plain product with an infinite magnitude would give an infinite real
    // part where the table expects 0.
    realCopy(&theta, parseOrConstant(c.theta).get());
    realPolarToRectangular(&magnitude, &theta, &re, &im, &ctxtReal39);
    // A negative infinite magnitude turns both signs around: at pi/4 both parts become -Infinity.
    // A zero magnitude gives plain zeros, since the texts are compared and "-0" would not match.
    EXPECT_EQ(show(&re), c.re) << c.magnitude << " " << c.theta;
    EXPECT_EQ(show(&im), c.im) << c.magnitude << " " << c.theta;
  }
}
