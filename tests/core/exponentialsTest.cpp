// The exponential items e^x, e^x - 1, 10^x, 2^x and e^(i theta): exact
// long-integer powers within the 3328-bit bound, the special-result rules,
// Euler's formula with angle tags, and accuracy against references from
// Python's decimal module (tests/data/powers/powers.txt, made by the script
// beside it). Exact expectations are worked out by hand.
#include "support/calculatorFixture.h"

#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/registerValueConversions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/shortIntegers.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "mathematics/exponentials.h"

namespace {

// Each test loads register X, runs one item with NOPARAM, then checks lastErrorCode and reads X
// back, as exact text through longText, complexText and text, or within a relative tolerance
// through near and nearX. The helpers answer "type N" when X holds another type, so a wrong result
// type shows up as a failed text comparison. System flags and lastErrorCode are shared global
// state: SetUp gives them known values, and a test that runs several cases resets them itself.
// TearDown compares GMP's byte count with the one SetUp recorded, so long integers made by a test
// or helper must be freed before the test ends.
class Exponentials : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    fnSetWordSize(64);
    shortIntegerMode = SIM_2COMPL;
    significantDigits = 34;
    clearSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_CPXRES);
    clearSystemFlag(FLAG_CARRY);
    lastErrorCode = ERROR_NONE;
    // Taken last, so memory held by the setup itself belongs to the baseline and is not reported
    // as a leak.
    gmpBytesBefore = gmpMemInBytes;
  }

  void TearDown() override {
    clearSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_CPXRES);
    EXPECT_EQ(gmpMemInBytes, gmpBytesBefore) << "a long integer was not freed";
    EXPECT_EQ(bugScreenCount, 0u) << "a bug screen was opened";
  }

  size_t gmpBytesBefore = 0;

  static void setLongInteger(calcRegister_t regist, const char *decimal) {
    longInteger_t value;
    mpz_init_set_str(value, decimal, 10);
    convertLongIntegerToLongIntegerRegister(value, regist);
    longIntegerFree(value);
  }

  // The long integer in regist in decimal, or "type N" for another type.
  static std::string longText(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtLongInteger) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    longInteger_t value;
    // value goes in uninitialised: the conversion sets it up, and the caller has to free it.
    convertLongIntegerRegisterToLongInteger(regist, value);
    char *s = mpz_get_str(nullptr, 10, value);
    std::string result(s);
    // mpz_get_str with a null buffer takes its memory from GMP's current allocator, so the string
    // must go back through the matching free function, with its size including the terminating
    // zero. A plain free would bypass that allocator.
    void (*freeFunction)(void *, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freeFunction);
    freeFunction(s, strlen(s) + 1);
    longIntegerFree(value);
    return result;
  }

  // The base is stored as the register's tag, while word is the raw bit pattern and does not
  // depend on it.
  static void setShortInteger(calcRegister_t regist, uint64_t word, uint32_t base = 10) {
    reallocateRegister(regist, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, base);
    *REGISTER_SHORT_INTEGER_DATA(regist) = word;
  }

  static uint64_t word(calcRegister_t regist) {
    return *REGISTER_SHORT_INTEGER_DATA(regist);
  }

  static void setComplex(calcRegister_t regist, const char *re, const char *im) {
    reallocateRegister(regist, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(regist), re, &ctxtReal34);
    // The imaginary part is the real34 directly behind the real part; complexText and the tests
    // read it at the same offset.
    stringToReal34(REGISTER_REAL34_DATA(regist) + 1, im, &ctxtReal34);
  }

  static std::string partText(const real34_t *x) {
    char buffer[64];
    return real34ToString(x, buffer);
  }

  // "re im" of a complex X, or "type N".
  static std::string complexText(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtComplex34) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    return partText(REGISTER_REAL34_DATA(regist)) + " " + partText(REGISTER_REAL34_DATA(regist) + 1);
  }

  // Whether |got - expected| <= ulps units in the 34th digit of expected.
  static bool near(const real34_t *got, const char *expected, int ulps = 3) {
    real_t g, e, d, tolerance;
    real34ToReal(got, &g);
    // Expected texts are read with 75 digits, so reference digits beyond the 34th still count in
    // the difference.
    stringToReal(&e, expected, &ctxtReal75);
    realSubtract(&d, &g, &e, &ctxtReal75);
    realSetPositiveSign(&d);
    char text[32];
    // The tolerance is relative: ulps times 1E-33 times the expected value. With ulps 3, an
    // expected 8 allows 2.4E-32. An expected 0 allows no difference at all.
    snprintf(text, sizeof(text), "%dE-33", ulps);
    stringToReal(&tolerance, text, &ctxtReal75);
    realMultiply(&tolerance, &tolerance, &e, &ctxtReal75);
    // A negative expected value makes the product negative: -1 gives -3E-33, which no absolute
    // difference could satisfy.
    realSetPositiveSign(&tolerance);
    return !realIsNaN(&d) && realCompareLessEqual(&d, &tolerance);
  }

  static bool nearX(const char *expected, int ulps = 3) {
    // The type is tested first, so the data of X is never read as a real34 when it holds something
    // else.
    return getRegisterDataType(REGISTER_X) == dtReal34 && near(REGISTER_REAL34_DATA(REGISTER_X), expected, ulps);
  }

  struct FixtureLine {
    std::string name;
    std::vector<std::string> fields;
  };

  // The lines of the reference fixture for the given function names.
  static std::vector<FixtureLine> fixtureLines(const std::vector<std::string> &names) {
    std::vector<FixtureLine> lines;
    std::ifstream in(TEST_SOURCE_DIR "/data/powers/powers.txt");
    // A fatal assertion cannot be used in a function that returns a value. With the file missing
    // the list stays empty, and the caller's check of the line count stops the test.
    EXPECT_TRUE(in.good()) << "fixture missing";
    std::string line;
    while(std::getline(in, line)) {
      if(line.empty() || line[0] == '#') {
        continue;
      }
      std::istringstream words(line);
      FixtureLine entry;
      words >> entry.name;
      std::string field;
      while(words >> field) {
        entry.fields.push_back(field);
      }
      // Lines of functions not asked for are dropped here, including a line of blanks, whose name
      // stays empty.
      for(const std::string &name : names) {
        if(name == entry.name) {
          lines.push_back(entry);
        }
      }
    }
    return lines;
  }
};

TEST_F(Exponentials, IntegerPowersOfLongIntegersStayExact) {
  struct Case {
    void (*item)(uint16_t);
    const char *n;
    const char *expected;
  };
  // 10^50 has 51 digits, more than the 34 of a real, so a detour through real arithmetic could not
  // give this text.
  const Case cases[] = {
    {fn10Pow, "3", "1000"},
    {fn10Pow, "0", "1"},
    {fn2Pow, "0", "1"},
    {fn2Pow, "100", "1267650600228229401496703205376"},
    {fn10Pow, "50", "100000000000000000000000000000000000000000000000000"},
  };
  for(const Case &c : cases) {
    setLongInteger(REGISTER_X, c.n);
    lastErrorCode = ERROR_NONE;
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.n;
    EXPECT_EQ(longText(REGISTER_X), c.expected) << c.n;
  }
}

TEST_F(Exponentials, NegativeLongIntegerExponentGivesReal) {
  setLongInteger(REGISTER_X, "-3");
  fn10Pow(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "0.001");
}

TEST_F(Exponentials, LongIntegerPowersAtTheBitBound) {
  struct Case {
    void (*item)(uint16_t);
    const char *n;
    uint8_t error;
  };
  // 2^3326 takes 3327 bits and is accepted; 2^3327 takes 3328 and is refused. For powers of ten
  // the step falls between 10^1001 with 3326 bits and 10^1002 with 3329.
  const Case cases[] = {
    {fn2Pow, "3326", ERROR_NONE},
    {fn2Pow, "3327", ERROR_OVERFLOW_PLUS_INF},
    {fn10Pow, "1001", ERROR_NONE},
    {fn10Pow, "1002", ERROR_OVERFLOW_PLUS_INF},
  };
  for(const Case &c : cases) {
    setLongInteger(REGISTER_X, c.n);
    lastErrorCode = ERROR_NONE;
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, c.error) << c.n;
    if(c.error == ERROR_NONE) {
      EXPECT_EQ(getRegisterDataType(REGISTER_X), dtLongInteger) << c.n;
    }
    else {
      EXPECT_EQ(longText(REGISTER_X), c.n) << "X restored";
    }
  }
  // The loop checks just the type of accepted results. The value at the limit, 1002 digits long,
  // is compared with GMP's own power instead of a literal.
  setLongInteger(REGISTER_X, "3326");
  lastErrorCode = ERROR_NONE;
  fn2Pow(NOPARAM);
  longInteger_t expected;
  mpz_init(expected);
  mpz_ui_pow_ui(expected, 2, 3326);
  longInteger_t got;
  convertLongIntegerRegisterToLongInteger(REGISTER_X, got);
  EXPECT_EQ(mpz_cmp(got, expected), 0);
  longIntegerFree(got);
  longIntegerFree(expected);
}

TEST_F(Exponentials, ShortIntegerPowers) {
  setShortInteger(REGISTER_X, 10, 16);
  fn2Pow(NOPARAM);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), dtShortInteger);
  EXPECT_EQ(word(REGISTER_X), 1024u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
  // Base 8 affects how the number is shown, not its value: the word is 10^4 = 10000.
  setShortInteger(REGISTER_X, 4, 8);
  fn10Pow(NOPARAM);
  EXPECT_EQ(word(REGISTER_X), 10000u);
}

TEST_F(Exponentials, SpecialArguments) {
  struct Case {
    void (*item)(uint16_t);
    const char *x;
    bool spcres;
    uint8_t error;
    const char *expected;
  };
  // In the refused cases the expected text equals the argument, because X must keep it. NaN
  // without the flag passes through fnExp but is an error for fn10Pow.
  const Case cases[] = {
    {fnExp, "-3000000", false, ERROR_NONE, "0"},
    {fnExp, "NaN", false, ERROR_NONE, "NaN"},
    {fnExp, "-Infinity", true, ERROR_NONE, "0"},
    {fnExp, "-Infinity", false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "-Infinity"},
        {fn10Pow, "NaN", false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "NaN"},
    {fn10Pow, "NaN", true, ERROR_NONE, "NaN"},
    {fn10Pow, "10000000", true, ERROR_NONE, "Infinity"},
    {fn2Pow, "Infinity", false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "Infinity"},
    {fnExpM1, "-1E7", false, ERROR_NONE, "-1"},
    {fnExpM1, "Infinity", false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "Infinity"},
  };
  for(const Case &c : cases) {
    // The flag outlives a case, so it is set or cleared explicitly each time.
    if(c.spcres) {
      setSystemFlag(FLAG_SPCRES);
    }
    else {
      clearSystemFlag(FLAG_SPCRES);
    }
    setReal(REGISTER_X, c.x);
    lastErrorCode = ERROR_NONE;
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, c.error) << c.x;
    EXPECT_EQ(text(REGISTER_X), c.expected) << c.x;
  }
}

// An infinite result is refused by the closing check unless special
// results are allowed.
TEST_F(Exponentials, InfiniteResultIsAnOverflow) {
  // e^1000000 is about 10^434294, far above the largest real34, near 10^6145.
  setReal(REGISTER_X, "1000000");
  fnExp(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_PLUS_INF);
  lastErrorCode = ERROR_NONE;
  setSystemFlag(FLAG_SPCRES);
  setReal(REGISTER_X, "1000000");
  fnExp(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "Infinity");
}

// Computing e^x first and subtracting 1 would fail here: next to 1, 34 digits end at 1E-33, so the
// term x^2/2 = 5E-41 would be lost.
TEST_F(Exponentials, ExpM1KeepsTheDigitsOfATinyArgument) {
  setReal(REGISTER_X, "1E-20");
  fnExpM1(NOPARAM);
  // e^x - 1 = x + x^2/2 + ... = 1.000000000000000000005E-20 to 34 digits
  EXPECT_EQ(text(REGISTER_X), "1.000000000000000000005000000000000E-20");
}

// An argument with imaginary part 0 must still give a complex result. Just the real parts are
// compared: pi is rounded to 34 digits, so the imaginary part need not be exactly 0, and near
// accepts no deviation from 0.
TEST_F(Exponentials, ComplexPowers) {
  setComplex(REGISTER_X, "3", "0");
  fn2Pow(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "8"));
  setComplex(REGISTER_X, "0", "3.141592653589793238462643383279503");
  fnExp(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "-1"));
  // 10^(i pi / ln 10) = e^(i pi) = -1
  setComplex(REGISTER_X, "0", "1.364376353841841347485783625431355");
  fn10Pow(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "-1"));
}

TEST_F(Exponentials, EulersFormula) {
  setReal(REGISTER_X, "90", amDegree);
  fnEulersFormula(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1"));
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES));

  // The first call has set the flag; clearing it makes the later check prove that the long integer
  // path sets it too.
  clearSystemFlag(FLAG_CPXRES);
  setLongInteger(REGISTER_X, "0");
  fnEulersFormula(NOPARAM);
  EXPECT_EQ(complexText(REGISTER_X), "1 0");
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES));

  setReal(REGISTER_X, "Infinity");
  lastErrorCode = ERROR_NONE;
  fnEulersFormula(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);

  setSystemFlag(FLAG_SPCRES);
  setComplex(REGISTER_X, "Infinity", "1");
  lastErrorCode = ERROR_NONE;
  fnEulersFormula(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(complexText(REGISTER_X), "NaN NaN");
}

TEST_F(Exponentials, AccuracyAgainstReferences) {
  const std::vector<FixtureLine> lines = fixtureLines({"exp", "expm1", "pow10", "pow2"});
  // Keeps the loop from passing without having tested anything when the fixture is missing or
  // short.
  ASSERT_GE(lines.size(), 30u);
  for(const FixtureLine &line : lines) {
    // The last branch stands for "pow2", since fixtureLines lets just the four requested names
    // through. Each line needs at least two fields: the argument, then the reference value.
    void (*item)(uint16_t) = line.name == "exp" ? fnExp : line.name == "expm1" ? fnExpM1 : line.name == "pow10" ? fn10Pow : fn2Pow;
    setReal(REGISTER_X, line.fields[0].c_str());
    lastErrorCode = ERROR_NONE;
    item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_TRUE(nearX(line.fields[1].c_str())) << line.name << " " << line.fields[0] << " gave " << text(REGISTER_X) << " expected " << line.fields[1];
  }
}

}  // namespace
