// Powers and roots: y^x, the x-th root, the square and the cube root.
// Exact long-integer and short-integer results where the power or root is
// exact, the real fallbacks, the domain rules (complex results, special
// results, errors), exact zero parts of complex powers on the axes and
// diagonals, and accuracy against references from Python's decimal module
// (tests/data/powers/powers.txt, made by the script beside it). Exact
// expectations are worked out by hand.
#include "support/elementaryFunctionTest.h"

#include "core/calculatorSettings.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/processFunctions.h"
#include "core/registerValueConversions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "mathematics/powersAndRoots.h"
#include "mathematics/shortPathKernels.h"

#include "constants.h"

namespace {

class PowersAndRoots : public ElementaryFunctionTest {};

TEST_F(PowersAndRoots, ExactLongIntegerResults) {
  struct Case {
    void (*item)(uint16_t);
    const char *y;  // nullptr for the monadic roots
    const char *x;
    const char *expected;
  };
  const Case cases[] = {
    {fnPower, "2", "3", "8"},
    {fnPower, "2", "100", "1267650600228229401496703205376"},
    {fnPower, "10", "50", "100000000000000000000000000000000000000000000000000"},
    {fnPower, "-3", "3", "-27"},
    {fnPower, "-1", "-1", "-1"},
    {fnPower, "7", "0", "1"},
    {fnSquareRoot, nullptr, "16", "4"},
    {fnSquareRoot, nullptr, "1329227995784915872903807060280344576", "1152921504606846976"},
    {fnCubeRoot, nullptr, "-27", "-3"},
    {fnCubeRoot, nullptr, "8727963568087712425891397479476727340041449", "205891132094649"},
    {fnXthRoot, "27", "3", "3"},
    {fnXthRoot, "-27", "3", "-3"},
    {fnXthRoot, "0", "5", "0"},
  };
  for(const Case &c : cases) {
    flags(false, false);
    if(c.y != nullptr) {
      setLongInteger(REGISTER_Y, c.y);
    }
    setLongInteger(REGISTER_X, c.x);
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    EXPECT_EQ(longText(REGISTER_X), c.expected) << (c.y ? c.y : "") << " " << c.x;
  }
}

TEST_F(PowersAndRoots, InexactIntegerResultsBecomeReal) {
  struct Case {
    void (*item)(uint16_t);
    const char *y;
    const char *x;
    const char *expected;
  };
  const Case cases[] = {
    {fnPower, "2", "-1", "0.5"},
    {fnSquareRoot, nullptr, "15", "3.872983346207416885179265399782400"},
    {fnXthRoot, "28", "3", "3.036588971875662519420809578505669"},
    {fnXthRoot, "4294967296", "2", "65536"},
  };
  for(const Case &c : cases) {
    flags(false, false);
    if(c.y != nullptr) {
      setLongInteger(REGISTER_Y, c.y);
    }
    setLongInteger(REGISTER_X, c.x);
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    EXPECT_EQ(getRegisterDataType(REGISTER_X), dtReal34) << c.x;
    EXPECT_TRUE(nearX(c.expected, 1)) << c.x << " gave " << text(REGISTER_X);
  }
}

TEST_F(PowersAndRoots, DomainErrors) {
  struct Case {
    void (*item)(uint16_t);
    bool longIntegers;
    const char *y;
    const char *x;
    bool spcres;
  };
  const Case cases[] = {
    {fnPower, true, "0", "0", false},
    {fnPower, false, "-8", "0.3333333333333333333333333333333333", false},
    {fnXthRoot, true, "-16", "2", false},
    {fnXthRoot, false, "5", "0", false},
    {fnXthRoot, true, "5", "0", false},
    {fnXthRoot, true, "5", "0", true},
    {fnXthRoot, false, "Infinity", "2", false},
    {fnSquareRoot, true, nullptr, "-4", false},
    {fnSquareRoot, false, nullptr, "-4", false},
    {fnSquareRoot, false, nullptr, "Infinity", false},
    {fnCubeRoot, false, nullptr, "-Infinity", false},
  };
  for(const Case &c : cases) {
    flags(c.spcres, false);
    if(c.y != nullptr) {
      c.longIntegers ? setLongInteger(REGISTER_Y, c.y) : setReal(REGISTER_Y, c.y);
    }
    c.longIntegers ? setLongInteger(REGISTER_X, c.x) : setReal(REGISTER_X, c.x);
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << (c.y ? c.y : "") << " " << c.x;
  }
}

TEST_F(PowersAndRoots, RealSpecialCases) {
  struct Case {
    void (*item)(uint16_t);
    const char *y;
    const char *x;
    const char *expected;
  };
  const Case cases[] = {
    {fnPower, "0", "0", "NaN"},
    {fnPower, "-2", "3", "-8"},
    {fnPower, "-Infinity", "3", "-Infinity"},
    {fnPower, "Infinity", "3", "Infinity"},
    {fnPower, "-Infinity", "-2", "Infinity"},
    {fnPower, "Infinity", "-2", "Infinity"},
    {fnPower, "-Infinity", "0", "NaN"},
    {fnPower, "Infinity", "0", "NaN"},
    {fnXthRoot, "0", "0", "0"},
    {fnXthRoot, "-Infinity", "3", "-Infinity"},
    {fnXthRoot, "-Infinity", "2", "NaN"},
    {fnXthRoot, "Infinity", "-2", "0"},
    {fnXthRoot, "7", "Infinity", "1"},
    {fnXthRoot, "-8", "3", "-2"},
    {fnCubeRoot, nullptr, "-8", "-2"},
    {fnSquareRoot, nullptr, "0", "0"},
  };
  for(const Case &c : cases) {
    flags(true, false);
    if(c.y != nullptr) {
      setReal(REGISTER_Y, c.y);
    }
    setReal(REGISTER_X, c.x);
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << (c.y ? c.y : "") << " " << c.x;
    const std::string got = text(REGISTER_X);
    if(strchr("0123456789-", c.expected[0]) != nullptr && strstr(c.expected, "Inf") == nullptr) {
      EXPECT_TRUE(nearX(c.expected, 1)) << (c.y ? c.y : "") << " " << c.x << " gave " << got;
    }
    else {
      EXPECT_EQ(got, c.expected) << (c.y ? c.y : "") << " " << c.x;
    }
  }
}

TEST_F(PowersAndRoots, ComplexResultsWhenAllowed) {
  flags(false, true);
  setReal(REGISTER_Y, "-8");
  setReal(REGISTER_X, "0.3333333333333333333333333333333333");
  fnPower(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "1", 30));
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1.732050807568877293527446341505872", 30));

  flags(false, true);
  setLongInteger(REGISTER_Y, "-16");
  setLongInteger(REGISTER_X, "2");
  fnXthRoot(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "4"));

  flags(false, true);
  setLongInteger(REGISTER_X, "-4");
  fnSquareRoot(NOPARAM);
  EXPECT_EQ(complexText(REGISTER_X), "0 2");

  flags(false, false);
  setComplex(REGISTER_X, "-4", "0");
  fnSquareRoot(NOPARAM);
  EXPECT_EQ(complexText(REGISTER_X), "0 2");

  // sqrt(3 + 4i) = 2 + i; cbrt(8i) = sqrt(3) + i
  setComplex(REGISTER_X, "3", "4");
  fnSquareRoot(NOPARAM);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "2"));
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1"));
  setComplex(REGISTER_X, "0", "8");
  fnCubeRoot(NOPARAM);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "1.732050807568877293527446341505872"));
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1"));
}

// On the imaginary axis and the diagonals an integer power has an exactly
// zero part.
TEST_F(PowersAndRoots, ComplexPowersOnAxesAndDiagonals) {
  struct Case {
    const char *yr, *yi, *x;
    const char *expected;
  };
  const Case cases[] = {
    {"0", "1", "2", "-1 0"},
    {"1", "1", "4", "-4 0"},
    {"1", "1", "2", "0 2"},
    {"0", "2", "3", "0 -8"},
  };
  for(const Case &c : cases) {
    flags(false, false);
    setComplex(REGISTER_Y, c.yr, c.yi);
    setComplex(REGISTER_X, c.x, "0");
    fnPower(NOPARAM);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
    const real34_t *parts = REGISTER_REAL34_DATA(REGISTER_X);
    const std::string expected(c.expected);
    const std::string re = expected.substr(0, expected.find(' '));
    const std::string im = expected.substr(expected.find(' ') + 1);
    if(re == "0") {
      EXPECT_TRUE(real34IsZero(parts)) << c.yr << " " << c.yi << " gave " << complexText(REGISTER_X);
      EXPECT_TRUE(near(parts + 1, im.c_str())) << c.yr << " " << c.yi;
    }
    else {
      EXPECT_TRUE(real34IsZero(parts + 1)) << c.yr << " " << c.yi << " gave " << complexText(REGISTER_X);
      EXPECT_TRUE(near(parts, re.c_str())) << c.yr << " " << c.yi;
    }
  }
}

// The cube root of a word is the exact integer cube root of its magnitude,
// so an exact cube is never truncated to the integer below.
TEST_F(PowersAndRoots, ShortIntegerRoots) {
  struct Case {
    void (*item)(uint16_t);
    uint64_t word;
    uint64_t expected;
  };
  const Case cases[] = {
    {fnCubeRoot, 8, 2},
    {fnCubeRoot, 1000, 10},
    {fnCubeRoot, 27000000000000ull, 30000},
    {fnCubeRoot, 26, 2},
    {fnCubeRoot, 7, 1},
    {fnCubeRoot, 18446744073709551589ull, 18446744073709551613ull},  // -27 gives -3
    {fnSquareRoot, 17, 4},
    {fnSquareRoot, 144, 12},
  };
  for(const Case &c : cases) {
    flags(false, false);
    setShortIntegerWord(REGISTER_X, c.word, 16);
    c.item(NOPARAM);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), dtShortInteger) << c.word;
    EXPECT_EQ(word(REGISTER_X), c.expected) << c.word;
    EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
  }

  setShortIntegerWord(REGISTER_Y, 3, 8);
  setShortIntegerWord(REGISTER_X, 4, 8);
  fnPower(NOPARAM);
  EXPECT_EQ(word(REGISTER_X), 81u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 8u);

  setShortIntegerWord(REGISTER_Y, 64, 2);
  setShortIntegerWord(REGISTER_X, 3, 2);
  fnXthRoot(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtShortInteger);
  EXPECT_EQ(word(REGISTER_X), 4u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 2u);
}

TEST_F(PowersAndRoots, AccuracyAgainstReferences) {
  const std::vector<FixtureLine> lines = fixtureLines({"sqrt", "cbrt", "pow", "xthroot"});
  ASSERT_GE(lines.size(), 30u);
  for(const FixtureLine &line : lines) {
    flags(false, false);
    if(line.fields.size() == 3) {
      setReal(REGISTER_Y, line.fields[0].c_str());
      setReal(REGISTER_X, line.fields[1].c_str());
      (line.name == "pow" ? fnPower : fnXthRoot)(NOPARAM);
    }
    else {
      setReal(REGISTER_X, line.fields[0].c_str());
      (line.name == "sqrt" ? fnSquareRoot : fnCubeRoot)(NOPARAM);
    }
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    const std::string &expected = line.fields.back();
    EXPECT_TRUE(nearX(expected.c_str())) << line.name << " " << line.fields[0] << " gave " << text(REGISTER_X) << " expected " << expected;
  }
}

// The real square root kernel on tests/data/powers/squareRoots.txt (mpmath
// at 200 digits, made by the script beside it): rounded once to 34, 39 and
// 75 digits in every rounding mode, and in the half-even 34- and 39-digit
// contexts beside the decimal library's root for the flags and the cohort
// of exact roots (16.00 gives 4.0). The halfway kind lies a hair from a
// halfway point, where a root rounded first to 39 digits and then to 34
// goes wrong.
std::string realText(const real_t *x) {
  char buffer[REAL_STRING_LENGTH];
  realToString(x, buffer);
  return buffer;
}

TEST(SquareRootKernel, RoundsOnceInEveryMode) {
  int cases = 0, halfway = 0;
  const enum rounding modes[] = {DEC_ROUND_HALF_EVEN, DEC_ROUND_HALF_UP, DEC_ROUND_HALF_DOWN, DEC_ROUND_UP,
                                 DEC_ROUND_DOWN, DEC_ROUND_CEILING, DEC_ROUND_FLOOR};
  for(const referenceAccuracy::FixtureLine &r : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/powers/squareRoots.txt")) {
    ASSERT_EQ(r.fields.size(), 2u) << r.name;
    const std::string &kind = r.name, &xText = r.fields[0], &rootText = r.fields[1];
    real_t x;
    real159_t reference;
    realContext_t wide = ctxtReal75;
    stringToReal(&x, xText.c_str(), &wide);
    wide.digits = 150;
    stringToReal((real_t *)&reference, rootText.c_str(), &wide);
    cases++;
    halfway += kind == "halfway";
    for(const realContext_t &context : {ctxtReal34, ctxtReal39, ctxtReal75}) {
      for(enum rounding mode : modes) {
        realContext_t ctx = context, libraryCtx = context;
        ctx.round = libraryCtx.round = mode;
        ctx.status = libraryCtx.status = 0;
        real_t root, expected, library;
        realSquareRoot(&root, &x, &ctx);
        realPlus(&expected, (real_t *)&reference, &libraryCtx);
        libraryCtx.status = 0;
        EXPECT_TRUE(realCompareEqual(&root, &expected)) << kind << " sqrt " << xText << " digits " << context.digits << " mode " << mode
                                                        << ": " << realText(&root) << " expected " << realText(&expected);
        if(mode == DEC_ROUND_HALF_EVEN && context.digits <= 39) {
          // The library's root is correctly rounded in this mode only; an
          // inexact root of it may have shed trailing zeros.
          decNumberSquareRoot(&library, &x, &libraryCtx);
          EXPECT_TRUE(realCompareEqual(&root, &library)) << "sqrt " << xText << ": " << realText(&root) << " library " << realText(&library);
          EXPECT_EQ(ctx.status, libraryCtx.status) << "sqrt " << xText;
          if((libraryCtx.status & DEC_Inexact) == 0) {
            EXPECT_EQ(root.exponent, library.exponent) << "sqrt " << xText << ": " << realText(&root) << " library " << realText(&library);
            EXPECT_EQ(root.digits, library.digits) << "sqrt " << xText;
          }
        }
      }
    }
  }
  EXPECT_GE(cases, 330);
  EXPECT_EQ(halfway, 60);
}

// The items' 34-digit square root (Kavlo_SquareRoot34) on the same roots:
// rounded once in every rounding mode at 34 digits and at the significant
// digit settings below (the tie kind is exactly halfway at 16 digits), and
// the same number as the decimal layer's root, its exponent too where the
// root is exact.
TEST(SquareRootShortPath, RoundsOnceInEveryModeAtEveryDigitSetting) {
  int cases = 0, ties = 0;
  const enum rounding modes[] = {DEC_ROUND_HALF_EVEN, DEC_ROUND_HALF_UP, DEC_ROUND_HALF_DOWN, DEC_ROUND_UP,
                                 DEC_ROUND_DOWN, DEC_ROUND_CEILING, DEC_ROUND_FLOOR};
  for(const referenceAccuracy::FixtureLine &r : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/powers/squareRoots.txt")) {
    const std::string &kind = r.name, &xText = r.fields[0], &rootText = r.fields[1];
    real_t x;
    real159_t reference;
    realContext_t wide = ctxtReal75;
    stringToReal(&x, xText.c_str(), &wide);
    wide.digits = 150;
    stringToReal((real_t *)&reference, rootText.c_str(), &wide);
    ties += kind == "tie";
    for(int32_t digits : {34, 33, 17, 16, 7, 1}) {
      for(enum rounding mode : modes) {
        realContext_t ctx = ctxtReal34, referenceCtx = ctxtReal34;
        ctx.digits = referenceCtx.digits = digits;
        ctx.round = referenceCtx.round = mode;
        ctx.status = 0;
        real_t root, expected, layer;
        cases++;
        ASSERT_TRUE(Kavlo_SquareRoot34(&x, &root, &ctx)) << "declined sqrt " << xText;
        realPlus(&expected, (real_t *)&reference, &referenceCtx);
        EXPECT_TRUE(realCompareEqual(&root, &expected)) << kind << " sqrt " << xText << " digits " << digits << " mode " << mode << ": "
                                                        << realText(&root) << " expected " << realText(&expected);
        realContext_t layerCtx = ctx;
        layerCtx.status = 0;
        realSquareRoot(&layer, &x, &layerCtx);
        EXPECT_EQ(root.exponent, layer.exponent) << "sqrt " << xText << " digits " << digits << ": " << realText(&root) << " beside "
                                                 << realText(&layer);
        EXPECT_EQ(ctx.status & DEC_Inexact, layerCtx.status & DEC_Inexact) << "sqrt " << xText;
      }
    }
  }
  EXPECT_GE(cases, 330 * 42);
  EXPECT_EQ(ties, 6);
  // what it leaves to the general route
  real_t root, longX;
  realContext_t ctx = ctxtReal34, wider = ctxtReal39;
  realContext_t wide = ctxtReal75;
  stringToReal(&longX, "2.0000000000000000000000000000000001", &wide);   // 35 digits
  EXPECT_FALSE(Kavlo_SquareRoot34(&longX, &root, &ctx));
  EXPECT_FALSE(Kavlo_SquareRoot34(const_2, &root, &wider));
  EXPECT_FALSE(Kavlo_SquareRoot34(const_0, &root, &ctx));
  EXPECT_FALSE(Kavlo_SquareRoot34(const__1, &root, &ctx));
  EXPECT_FALSE(Kavlo_SquareRoot34(const_plusInfinity, &root, &ctx));
  EXPECT_FALSE(Kavlo_SquareRoot34(const_NaN, &root, &ctx));
}

// The same root on the storage form (Kavlo_SquareRootReal34, the item's
// path for a real in X): on every root of the fixture, in every rounding
// mode at every digit setting, the reference rounded once, in the very
// encoding that the root of the working real gets when it is stored (the
// cohort of an exact root too), with the same Inexact flag; zero,
// negative and special arguments are left to the general route.
TEST(SquareRootShortPath, StorageFormRootIsTheWorkingRootEncoded) {
  int cases = 0;
  const enum rounding modes[] = {DEC_ROUND_HALF_EVEN, DEC_ROUND_HALF_UP, DEC_ROUND_HALF_DOWN, DEC_ROUND_UP,
                                 DEC_ROUND_DOWN, DEC_ROUND_CEILING, DEC_ROUND_FLOOR};
  for(const referenceAccuracy::FixtureLine &r : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/powers/squareRoots.txt")) {
    const std::string &xText = r.fields[0], &rootText = r.fields[1];
    real34_t x34;
    realContext_t exactCtx = ctxtReal34;
    exactCtx.status = 0;
    stringToReal34(&x34, xText.c_str(), &exactCtx);
    ASSERT_EQ(exactCtx.status & DEC_Inexact, 0u) << xText;
    real_t x;
    real34ToReal(&x34, &x);
    real159_t reference;
    realContext_t wide = ctxtReal75;
    wide.digits = 150;
    stringToReal((real_t *)&reference, rootText.c_str(), &wide);
    for(int32_t digits : {34, 33, 17, 16, 7, 1}) {
      for(enum rounding mode : modes) {
        realContext_t ctx = ctxtReal34, workingCtx = ctxtReal34, referenceCtx = ctxtReal34;
        ctx.digits = workingCtx.digits = referenceCtx.digits = digits;
        ctx.round = workingCtx.round = referenceCtx.round = mode;
        ctx.status = workingCtx.status = 0;
        real34_t root, stored;
        real_t working, expected, got;
        cases++;
        ASSERT_TRUE(Kavlo_SquareRootReal34(&x34, &root, &ctx)) << "declined sqrt " << xText;
        ASSERT_TRUE(Kavlo_SquareRoot34(&x, &working, &workingCtx)) << "declined sqrt " << xText;
        realToReal34(&working, &stored);
        real34ToReal(&root, &got);
        realPlus(&expected, (real_t *)&reference, &referenceCtx);
        EXPECT_TRUE(realCompareEqual(&got, &expected)) << "sqrt " << xText << " digits " << digits << " mode " << mode << ": "
                                                       << realText(&got) << " expected " << realText(&expected);
        EXPECT_EQ(memcmp(&root, &stored, sizeof(root)), 0) << "sqrt " << xText << " digits " << digits << " mode " << mode << ": "
                                                           << realText(&got) << " beside " << realText(&working);
        EXPECT_EQ(ctx.status, workingCtx.status) << "sqrt " << xText;
      }
    }
  }
  EXPECT_GE(cases, 330 * 42);
  real34_t root, same = {{1, 2, 3, 4}};
  realContext_t ctx = ctxtReal34, wider = ctxtReal39;
  for(const char *text : {"0", "-0", "-4", "-1E-6176", "Inf", "-Inf", "NaN"}) {
    real34_t x;
    stringToReal34(&x, text, &ctx);
    root = same;
    EXPECT_FALSE(Kavlo_SquareRootReal34(&x, &root, &ctx)) << text;
    EXPECT_EQ(memcmp(&root, &same, sizeof(root)), 0) << text;
  }
  real34_t two;
  stringToReal34(&two, "2", &ctx);
  EXPECT_FALSE(Kavlo_SquareRootReal34(&two, &root, &wider));
}

// The item on a register: the root is rounded once, so the halfway kind
// comes out right in X as well, and an exact root keeps its cohort.
TEST_F(PowersAndRoots, SquareRootItemRoundsOnce) {
  struct Case {
    const char *x;
    const char *root;
  };
  // roots a hair beside a halfway point (squareRoots.txt): 5.9138...221551|49999700... and
  // 9.1380...468826|50000000087...; rounded to 39 digits first, both land on the halfway point
  const Case cases[] = {
    {"3.497330436500749963517771575897957E-99", "5.913823159767926272851542076221551E-50"},
    {"8.350358302151246701281960191446823E-31", "9.138029493359740027580702678468827E-16"},
    {"16.00", "4.0"},   // the ideal exponent of c * 10^e is floor(e/2)
    {"0.0400", "0.20"},
  };
  for(const Case &c : cases) {
    flags(false, false);
    setReal(REGISTER_X, c.x);
    fnSquareRoot(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(text(REGISTER_X), c.root) << c.x;
  }
}

// The item's root of a real written back into X in place: a tagged real
// (an angle) gives a plain real, last X keeps the argument with its tag,
// and the root is rounded to the significant digits in the rounding mode
// (sqrt 2 = 1.41421356237309504880..., 16 digits: ...095 down, ...096 up).
TEST_F(PowersAndRoots, SquareRootOfARealInPlace) {
  flags(false, false);
  setReal(REGISTER_X, "2.25", amDegree);
  fnSquareRoot(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
  EXPECT_EQ(text(REGISTER_X), "1.5");
  EXPECT_EQ(getRegisterTag(REGISTER_L), (uint32_t)amDegree);

  const struct { uint8_t mode; const char *root; } rounded[] = {{RM_HALF_EVEN, "1.414213562373095"}, {RM_UP, "1.414213562373096"}};
  const uint8_t savedDigits = significantDigits;
  for(const auto &c : rounded) {
    significantDigits = 16;
    setRoundingMode(c.mode);
    setReal(REGISTER_X, "2");
    fnSquareRoot(NOPARAM);
    EXPECT_EQ(text(REGISTER_X), c.root) << (int)c.mode;
  }
  significantDigits = savedDigits;
  setRoundingMode(RM_HALF_EVEN);
}

// y^x and the x-th root of two plain reals, which the items answer in place
// from the short path: the result's encoding and tag, last X and the
// dropped stack exactly as the general route (the type dispatch, the real
// variant and the result adjustment) leaves them, in the rounding mode and
// at the significant digits; 1.000^0.5 (which the short path leaves to the
// general route's exact 1), a root's exponent (16.00^0.5 = 4.0), tags on
// both arguments, tiny and half-integer exponents. One case by hand: 7 (an
// angle) ^ 3.5 = 907.49269969515457...: X 907.4926996951546 at 16 digits
// rounding up, Y Z T 30 40 40, L 3.5.
TEST_F(PowersAndRoots, TwoRealsInPlaceAsTheGeneralRouteLeavesThem) {
  struct Case {
    void (*item)(uint16_t);
    void (*real)(void);
    const char *y;
    uint32_t yTag;
    const char *x;
    uint32_t xTag;
    uint8_t digits, mode;
  };
  const Case cases[] = {
    {fnPower, powReal, "7", amDegree, "3.5", amNone, 16, RM_UP},
    {fnPower, powReal, "1.000", amNone, "0.5", amNone, 34, RM_HALF_EVEN},
    {fnPower, powReal, "16.00", amNone, "0.5", amGrad, 34, RM_DOWN},
    {fnPower, powReal, "2", amNone, "0.5", amNone, 16, RM_UP},
    {fnPower, powReal, "0.5", amNone, "1E-30", amNone, 16, RM_DOWN},
    {fnPower, powReal, "0.5", amNone, "1E-30", amNone, 34, RM_CEIL},
    {fnPower, powReal, "4", amRadian, "-2.5", amNone, 34, RM_FLOOR},
    {fnPower, powReal, "1E300", amNone, "0.5", amNone, 34, RM_HALF_UP},
    {fnXthRoot, doXthRootReal, "32", amNone, "5", amDegree, 34, RM_HALF_EVEN},
    {fnXthRoot, doXthRootReal, "1E300", amNone, "7", amNone, 16, RM_FLOOR},
  };
  struct State {
    real34_t x;
    uint32_t xType, xTag, lTag;
    std::string l, rest;
    int error;
  };
  const uint8_t savedDigits = significantDigits;
  for(const Case &c : cases) {
    State state[2];
    for(int general = 0; general < 2; general++) {
      flags(false, false);
      significantDigits = c.digits;
      setRoundingMode(c.mode);
      setStack(c.x, c.y, "30", "40");
      setRegisterTag(REGISTER_Y, c.yTag);
      setRegisterTag(REGISTER_X, c.xTag);
      setReal(REGISTER_L, "0");
      if(general == 1) {
        processRealComplexDyadicFunction(c.real, c.item == fnPower ? powCplx : doXthRootCplx);
      }
      else {
        c.item(NOPARAM);
      }
      State &s = state[general];
      s.xType = getRegisterDataType(REGISTER_X);
      s.x = *REGISTER_REAL34_DATA(REGISTER_X);
      s.xTag = getRegisterTag(REGISTER_X);
      s.l = text(REGISTER_L);
      s.lTag = getRegisterTag(REGISTER_L);
      s.rest = text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T);
      s.error = lastErrorCode;
    }
    const std::string what = std::string(c.y) + (c.item == fnPower ? " ^ " : " root ") + c.x + " at " + std::to_string(c.digits);
    EXPECT_EQ(state[0].error, ERROR_NONE) << what;
    EXPECT_EQ(state[0].xType, (uint32_t)dtReal34) << what;
    EXPECT_EQ(memcmp(&state[0].x, &state[1].x, sizeof(real34_t)), 0) << what;
    EXPECT_EQ(state[0].xTag, state[1].xTag) << what;
    EXPECT_EQ(state[0].l, state[1].l) << what;
    EXPECT_EQ(state[0].lTag, state[1].lTag) << what;
    EXPECT_EQ(state[0].rest, state[1].rest) << what;
    EXPECT_EQ(state[0].error, state[1].error) << what;
  }
  significantDigits = 16;
  setRoundingMode(RM_UP);
  setStack("3.5", "7", "30", "40");
  setRegisterTag(REGISTER_Y, amDegree);
  fnPower(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "907.4926996951546");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
  EXPECT_EQ(text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T), "30 40 40");
  EXPECT_EQ(text(REGISTER_L), "3.5");
  significantDigits = savedDigits;
  setRoundingMode(RM_HALF_EVEN);
}

// The complex square root in the item's 39-digit context on
// tests/data/powers/complexSquareRoots.txt (mpmath at 60 digits, made by the
// script beside it): each part within one unit of its own 34th digit, also
// where one part of the root is far smaller than the other (the real part
// of sqrt(-4 + 1E-30 i) is 2.5E-31), and exact roots exact.
TEST(ComplexSquareRoot, BothPartsKeepTheirDigits) {
  int cases = 0;
  for(const referenceAccuracy::FixtureLine &r : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/powers/complexSquareRoots.txt")) {
    ASSERT_EQ(r.fields.size(), 4u) << r.name;
    real_t a, b, re, im;
    realContext_t ctx = ctxtReal39;
    stringToReal(&a, r.fields[0].c_str(), &ctx);
    stringToReal(&b, r.fields[1].c_str(), &ctx);
    sqrtComplex(&a, &b, &re, &im, &ctx);
    real34_t re34, im34;
    realToReal34(&re, &re34);
    realToReal34(&im, &im34);
    const int ulps = r.name == "exact" ? 0 : 1;
    EXPECT_TRUE(referenceAccuracy::near(&re34, r.fields[2], ulps)) << r.name << " sqrt(" << r.fields[0] << ", " << r.fields[1] << ") re " << referenceAccuracy::partText(&re34);
    EXPECT_TRUE(referenceAccuracy::near(&im34, r.fields[3], ulps)) << r.name << " sqrt(" << r.fields[0] << ", " << r.fields[1] << ") im " << referenceAccuracy::partText(&im34);
    cases++;
  }
  EXPECT_EQ(cases, 106);
}

}  // namespace
