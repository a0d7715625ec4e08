// The extended-precision items through the dispatcher against mpmath at 1100
// digits (tests/data/extendedPrecision/extendedPrecision.txt and its
// script): the product-sum X*Y + Z left by each item, read exactly here with
// rationals, agrees with the reference to 1034 digits, with the result's tag
// and register types. Then the chaining of results, the stack around the
// operands with four and eight levels, the refusals with the stack as
// before, and the product-sum text of SHOW.
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/testItemSupport.h"

#include "core/itemNumbers.h"
#include "core/itemTable.h"
#include "core/glyphNames.h"
#include "core/calculatorSettings.h"
#include "display/display.h"
#include "display/productSumText.h"
#include "mathematics/extendedPrecision.h"

#include <gmp.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using registerValues::describe;
using registerValues::setLongInteger;

const std::map<std::string, int16_t> ITEMS = {
  {"XPI", ITM_pi_XFN},        {"XTOXFN", ITM_TO_XFN},       {"XSIN", ITM_sin_XFN},       {"XCOS", ITM_cos_XFN},
  {"XTAN", ITM_tan_XFN},      {"XASIN", ITM_arcsin_XFN},    {"XACOS", ITM_arccos_XFN},   {"XATAN", ITM_arctan_XFN},
  {"XATAN2", ITM_atan2_XFN},  {"XLN", ITM_LN_XFN},          {"XLOG", ITM_LOG_XFN},       {"XEXP", ITM_EXP_XFN},
  {"X10X", ITM_10X_XFN},      {"XSQRT", ITM_SQRT_XFN},      {"XSQR", ITM_SQR_XFN},       {"X1X", ITM_1ONX_XFN},
  {"XCHS", ITM_CHS_XFN},      {"XRDP", ITM_RDP_XFN},        {"XRSD", ITM_RSD_XFN},       {"XMODANG", ITM_MODANG_XFN},
  {"XDRG", ITM_DRG_XFN},      {"XTODEG", ITM_DEG2_XFN},     {"XTORAD", ITM_RAD2_XFN},    {"XADD", ITM_ADD_XFN},
  {"XSUB", ITM_SUB_XFN},      {"XMULT", ITM_MULT_XFN},      {"XDIV", ITM_DIV_XFN},       {"XPOWER", ITM_POWER_XFN},
  {"XXRTY", ITM_XTHROOT_XFN}, {"XMOD", ITM_MOD_XFN},
};

const std::map<std::string, uint32_t> TAGS = {
  {"none", amNone}, {"rad", amRadian}, {"deg", amDegree}, {"grad", amGrad}, {"dms", amDMS}, {"mulpi", amMultPi},
};

// A decimal text (digits, an optional point, an optional exponent) as an
// exact rational; the exponent of its leading digit in *leading.
void decimalToRational(const std::string &text, mpq_t value, long *leading = nullptr) {
  std::string digits;
  long exponent = 0;
  bool negative = false, point = false, seen = false;
  long leadingPosition = 0;
  size_t i = 0;
  if(i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i++] == '-';
  }
  for(; i < text.size() && text[i] != 'e' && text[i] != 'E'; i++) {
    if(text[i] == '.') {
      point = true;
      continue;
    }
    if(!seen && text[i] != '0') {
      seen = true;
      leadingPosition = -(long)digits.size();
    }
    digits += text[i];
    if(point) {
      exponent--;
    }
  }
  if(i < text.size()) {
    exponent += std::stol(text.substr(i + 1));
  }
  mpz_t n, p;
  mpz_init_set_str(n, digits.c_str(), 10);
  mpz_init(p);
  mpz_ui_pow_ui(p, 10, (unsigned long)(exponent < 0 ? -exponent : exponent));
  mpq_set_z(value, n);
  if(exponent < 0) {
    mpq_set_den(value, p);
  }
  else {
    mpz_mul(n, n, p);
    mpq_set_z(value, n);
  }
  mpq_canonicalize(value);
  if(negative) {
    mpq_neg(value, value);
  }
  if(leading != nullptr) {
    *leading = exponent + (long)digits.size() - 1 + leadingPosition;
  }
  mpz_clear(n);
  mpz_clear(p);
}

// The exact value of a real34 or long-integer register.
void registerToRational(calcRegister_t regist, mpq_t value) {
  if(getRegisterDataType(regist) == dtLongInteger) {
    decimalToRational(registerValues::longIntegerText(regist), value);
    return;
  }
  char text[REAL34_STRING_LENGTH];
  real34ToString(REGISTER_REAL34_DATA(regist), text);
  decimalToRational(text, value);
}

// X*Y + Z exactly.
void productSum(mpq_t value) {
  mpq_t y, z;
  mpq_init(y);
  mpq_init(z);
  registerToRational(REGISTER_X, value);
  registerToRational(REGISTER_Y, y);
  registerToRational(REGISTER_Z, z);
  mpq_mul(value, value, y);
  mpq_add(value, value, z);
  mpq_clear(y);
  mpq_clear(z);
}

// |got - reference| is within one unit of the 1034th digit of the reference.
bool agreesTo1034Digits(const mpq_t got, const std::string &reference, std::string *difference) {
  mpq_t ref, diff, bound;
  mpq_inits(ref, diff, bound, nullptr);
  long leading = 0;
  decimalToRational(reference, ref, &leading);
  mpq_sub(diff, got, ref);
  mpq_abs(diff, diff);
  decimalToRational("1E" + std::to_string(leading - 1033), bound);
  const bool ok = mpq_cmp(diff, bound) <= 0;
  if(!ok) {
    mpf_t d;
    mpf_init2(d, 64);
    mpf_set_q(d, diff);
    char buffer[64];
    gmp_snprintf(buffer, sizeof(buffer), "%.5Fe", d);
    *difference = buffer;
    mpf_clear(d);
  }
  mpq_clears(ref, diff, bound, nullptr);
  return ok;
}

class ExtendedPrecision : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    significantDigits = 0;
    roundingMode = RM_HALF_EVEN;
    clearSystemFlag(FLAG_SPCRES);
    setSystemFlag(FLAG_SSIZE8);
  }

  // One register of a fixture operand: L<digits> or R<number>.
  static void setOperand(calcRegister_t regist, const std::string &text, uint32_t tag) {
    if(text[0] == 'L') {
      setLongInteger(regist, text.c_str() + 1);
    }
    else {
      setReal(regist, text.c_str() + 1, tag);
    }
  }

  static uint8_t run(int16_t item, uint16_t param) {
    return runQuietly(item, item == ITM_RDP_XFN || item == ITM_RSD_XFN ? param : indexOfItems[item].param);
  }

  static std::string stackText(void) {
    std::string text;
    for(calcRegister_t r = REGISTER_X; r <= REGISTER_D; r++) {
      text += describe(r) + " | ";
    }
    return text;
  }

  static std::string referenceOf(const std::string &item) {
    for(const auto &line : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/extendedPrecision/extendedPrecision.txt")) {
      if(line.name == item) {
        return line.fields[11];
      }
    }
    return "";
  }

  // X*Y + Z against a reference value.
  static void expectProductSum(const std::string &reference) {
    mpq_t got;
    mpq_init(got);
    productSum(got);
    std::string difference;
    EXPECT_TRUE(agreesTo1034Digits(got, reference, &difference)) << "off by " << difference;
    mpq_clear(got);
  }
};

TEST_F(ExtendedPrecision, itemsAgreeWithMpmathTo1034Digits) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/extendedPrecision/extendedPrecision.txt");
  ASSERT_GE(lines.size(), 40u);
  std::map<int16_t, bool> covered;
  for(const auto &line : lines) {
    ASSERT_EQ(line.fields.size(), 13u) << line.name;
    SCOPED_TRACE(line.name + " in " + line.fields[0] + " on " + line.fields[2].substr(0, 40) + " " + line.fields[3]);
    fnClearStack(NOPARAM);
    const int16_t item = ITEMS.at(line.name);
    covered[item] = true;
    currentAngularMode = (uint8_t)TAGS.at(line.fields[0]);
    const std::vector<std::string> &f = line.fields;
    if(f[2] != "-") {
      setOperand(REGISTER_X, f[2], TAGS.at(f[3]));
    }
    if(f[4] != "-") {
      setOperand(REGISTER_Y, f[4], amNone);
      setOperand(REGISTER_Z, f[5], amNone);
    }
    if(f[6] != "-") {
      setOperand(REGISTER_T, f[6], TAGS.at(f[7]));
      setOperand(REGISTER_A, f[8], amNone);
      setOperand(REGISTER_B, f[9], amNone);
    }
    ASSERT_EQ(run(item, (uint16_t)std::stoi(f[1])), ERROR_NONE);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), dtReal34);
    ASSERT_EQ(getRegisterDataType(REGISTER_Y), dtLongInteger);
    ASSERT_EQ(getRegisterDataType(REGISTER_Z), dtReal34);
    EXPECT_EQ(getRegisterTag(REGISTER_X), TAGS.at(f[12]));
    EXPECT_EQ(getRegisterTag(REGISTER_Z), (uint32_t)amNone);
    expectProductSum(f[11]);
  }
  EXPECT_EQ(covered.size(), 30u) << "every item has a case";
}

// The forms a user reads: X->XFN of a short real is the real itself over 1,
// a sum of small integers is an integer scale over 1, and pi's scale is a
// power of ten over its first 1000 digits.
TEST_F(ExtendedPrecision, shortValuesKeepTheirShape) {
  currentAngularMode = amRadian;
  setReal(REGISTER_X, "1.2345678901234567890");
  ASSERT_EQ(run(ITM_TO_XFN, 0), ERROR_NONE);
  EXPECT_EQ(describe(REGISTER_X), "Real 1.234567890123456789");
  EXPECT_EQ(describe(REGISTER_Y), "LonI 1");
  EXPECT_EQ(describe(REGISTER_Z), "Real 0");

  fnClearStack(NOPARAM);
  setReal(REGISTER_X, "1");
  setLongInteger(REGISTER_Y, "1");
  setReal(REGISTER_Z, "0");
  setReal(REGISTER_T, "2");
  setLongInteger(REGISTER_A, "1");
  setReal(REGISTER_B, "0");
  ASSERT_EQ(run(ITM_ADD_XFN, 0), ERROR_NONE);
  EXPECT_EQ(describe(REGISTER_X), "Real 3");
  EXPECT_EQ(describe(REGISTER_Y), "LonI 1");
  EXPECT_EQ(describe(REGISTER_Z), "Real 0");

  ASSERT_EQ(run(ITM_pi_XFN, 0), ERROR_NONE);
  EXPECT_EQ(describe(REGISTER_X), "Real 1E-999");
  const std::string digits = registerValues::longIntegerText(REGISTER_Y);
  EXPECT_EQ(digits.size(), 1000u);
}

// Each result is an operand again: pi squared, then its root, is pi to the
// last digit only when the correction Z is carried along.
TEST_F(ExtendedPrecision, resultsChain) {
  currentAngularMode = amRadian;
  ASSERT_EQ(run(ITM_pi_XFN, 0), ERROR_NONE);
  ASSERT_EQ(run(ITM_SQR_XFN, 0), ERROR_NONE);
  ASSERT_EQ(run(ITM_SQRT_XFN, 0), ERROR_NONE);
  expectProductSum(referenceOf("XPI"));
  ASSERT_EQ(run(ITM_pi_XFN, 0), ERROR_NONE);    // y = pi in T, A, B
  ASSERT_EQ(run(ITM_pi_XFN, 0), ERROR_NONE);
  ASSERT_EQ(run(ITM_DIV_XFN, 0), ERROR_NONE);
  expectProductSum("1");
}

// After a monadic item on an eight-level stack T, A, B hold what they held
// and C, D zero; with four levels T keeps its value and the registers A and
// B, no part of the stack, are left alone.
TEST_F(ExtendedPrecision, operandsLeaveTheStackByItsSize) {
  const struct {
    bool eightLevels;
    const char *expectedT, *expectedA, *expectedB;
  } cases[] = {
    {true, "Real 7", "Real 8", "Real 9"},
    {false, "Real 7", "Real 8", "Real 9"},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.eightLevels ? "eight levels" : "four levels");
    fnClearStack(NOPARAM);
    if(c.eightLevels) {
      setSystemFlag(FLAG_SSIZE8);
    }
    else {
      clearSystemFlag(FLAG_SSIZE8);
    }
    setReal(REGISTER_X, "2");
    setLongInteger(REGISTER_Y, "1");
    setReal(REGISTER_Z, "0");
    setReal(REGISTER_T, "7");
    setReal(REGISTER_A, "8");
    setReal(REGISTER_B, "9");
    setReal(REGISTER_C, "10");
    setReal(REGISTER_D, "11");
    ASSERT_EQ(run(ITM_SQR_XFN, 0), ERROR_NONE);
    EXPECT_EQ(describe(REGISTER_X), "Real 4");
    EXPECT_EQ(describe(REGISTER_T), c.expectedT);
    EXPECT_EQ(describe(REGISTER_A), c.expectedA);
    EXPECT_EQ(describe(REGISTER_B), c.expectedB);
    if(c.eightLevels) {
      EXPECT_EQ(describe(REGISTER_C), "Real 0");
      EXPECT_EQ(describe(REGISTER_D), "Real 0");
    }
    else {
      EXPECT_EQ(describe(REGISTER_C), "Real 10");
      EXPECT_EQ(describe(REGISTER_D), "Real 11");
    }
  }
}

// Refused operands and results leave every register of the stack as it was.
TEST_F(ExtendedPrecision, refusalsLeaveTheStack) {
  currentAngularMode = amRadian;
  const std::string thousandDigits = "1" + std::string(999, '0');
  const struct {
    const char *what;
    int16_t item;
    const char *x;
    uint32_t yType;      // dtLongInteger, dtReal34 with a tag, dtDate
    const char *y;
    uint8_t error;
  } cases[] = {
    {"exponent 1001", ITM_SQR_XFN, "100", dtLongInteger, "", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {"a date in Y", ITM_SQR_XFN, "1", dtDate, "86400", ERROR_INPUT_DATA_TYPE_NOT_MATCHING},
    {"an angle in Y", ITM_LN_XFN, "1", dtReal34, "2", ERROR_INPUT_DATA_TYPE_NOT_MATCHING},
    {"ln of a negative", ITM_LN_XFN, "-2", dtLongInteger, "1", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {"arcsin of 2", ITM_arcsin_XFN, "2", dtLongInteger, "1", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {"1/0", ITM_1ONX_XFN, "0", dtLongInteger, "1", ERROR_OVERFLOW_PLUS_INF},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.what);
    fnClearStack(NOPARAM);
    setReal(REGISTER_X, c.x);
    if(c.yType == dtLongInteger) {
      setLongInteger(REGISTER_Y, *c.y != 0 ? c.y : thousandDigits.c_str());
    }
    else if(c.yType == dtDate) {
      registerValues::setSeconds(REGISTER_Y, dtDate, c.y);
    }
    else {
      setReal(REGISTER_Y, c.y, amDegree);
    }
    setReal(REGISTER_Z, "0");
    setReal(REGISTER_T, "5");
    const std::string before = stackText();
    EXPECT_EQ(run(c.item, 0), c.error);
    EXPECT_EQ(stackText(), before);
  }
}

TEST_F(ExtendedPrecision, indirectRegistersStayInRange) {
  const struct {
    calcRegister_t regist;
    uint16_t item;
    bool accepted;
  } cases[] = {
    {97, ITM_SQR_XFN, true}, {98, ITM_SQR_XFN, false}, {94, ITM_ADD_XFN, true}, {95, ITM_ADD_XFN, false},
    {121, ITM_ADD_XFN, false}, {REGISTER_X, 1, false},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.regist) + " " + std::to_string(c.item));
    for(calcRegister_t r = (calcRegister_t)(c.regist < 100 ? c.regist : REGISTER_X); r < c.regist + 6 && r < 100; r++) {
      setReal(r, "2");
    }
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    fnXfnIndirect(c.regist, c.item, 0);
    testing::internal::GetCapturedStdout();
    if(c.accepted) {
      EXPECT_NE(lastErrorCode, ERROR_UNDEF_SOURCE_VAR);
    }
    else {
      EXPECT_EQ(lastErrorCode, ERROR_UNDEF_SOURCE_VAR);
    }
  }
}

// SHOW's product-sum text: pi's first 1000 digits (rounded half-up at the
// last), the fraction groups split by figure spaces; no text and no error
// for three registers that are no product-sum.
TEST_F(ExtendedPrecision, showTextHasTheThousandDigits) {
  currentAngularMode = amRadian;
  ASSERT_EQ(run(ITM_pi_XFN, 0), ERROR_NONE);
  static char text[200 + PRODUCT_SUM_TEXT_LENGTH];
  ASSERT_TRUE(registerFMAOutputString(REGISTER_X, "XY+Z = ", text));
  const std::string shown = text;
  ASSERT_EQ(shown.rfind("XY+Z = ", 0), 0u);
  std::string digits;
  for(char ch : shown.substr(7)) {
    if(ch >= '0' && ch <= '9') {
      digits += ch;
    }
  }
  // The reference rounded to 1000 digits, half-up, by hand.
  std::string reference;
  for(char ch : referenceOf("XPI")) {
    if(ch >= '0' && ch <= '9') {
      reference += ch;
    }
  }
  std::string expected = reference.substr(0, 1000);
  if(reference[1000] >= '5') {
    size_t i = expected.size() - 1;
    while(expected[i] == '9') {
      expected[i--] = '0';
    }
    expected[i]++;
  }
  EXPECT_EQ(digits, expected);
  if(grpGroupingRight != 0 && gapItemRight != 0) {
    EXPECT_NE(shown.find(STD_SPACE_FIGURE), std::string::npos);
    const std::string separator(separatorRight(), (size_t)separatorLength(separatorRight()));
    EXPECT_EQ(shown.find(separator, 7), std::string::npos);
  }

  setString(REGISTER_Y, "text");
  strcpy(text, "untouched");
  lastErrorCode = ERROR_NONE;
  EXPECT_FALSE(registerFMAOutputString(REGISTER_X, "XY+Z = ", text));
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

}  // namespace

// XMULT and XDIV form their results in binary; the decimal library's path,
// which every other item takes, is the reference: the registers X to D,
// real34 encodings bit for bit, agree on operands whose coefficients carry,
// end in zeros, cancel or round on a tie, over a table of shapes.
namespace {

struct operandShape_t {
  int scaleDigits;      // of the real34 in the first register
  int scaleExponent;
  int integerDigits;    // of the long integer in the second (0: a real34 there too)
  char integerKind;     // 'r' random, '9' all nines, '0' trailing zeros, 'p' a power of ten, '5' fives
  char correction;      // 'r' random, '0' zero, 'z' zero with a low exponent, 'f' far below, 'L' a long integer
};

std::string randomDigits(std::mt19937_64 &random, int count, char kind) {
  std::string text;
  for(int i = 0; i < count; i++) {
    const char digit = (char)('0' + random() % 10);
    switch(kind) {
      case '9': text += '9'; break;
      case 'p': text += i == 0 ? '1' : '0'; break;
      case '5': text += '5'; break;
      case '0': text += i >= count - count / 3 ? '0' : (i == 0 ? (char)('1' + random() % 9) : digit); break;
      default:  text += i == 0 ? (char)('1' + random() % 9) : digit; break;
    }
  }
  return text;
}

void putReal(calcRegister_t regist, const char *text, uint32_t tag) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, tag);
  stringToReal34(REGISTER_REAL34_DATA(regist), text, &ctxtReal34);
}

std::string randomSign(std::mt19937_64 &random) {
  return random() % 2 ? "-" : "";
}

void setShape(calcRegister_t regist, const operandShape_t &shape, std::mt19937_64 &random) {
  const std::string scale = randomSign(random) + randomDigits(random, shape.scaleDigits, random() % 4 == 0 ? '0' : 'r');
  putReal(regist, (scale + "E" + std::to_string(shape.scaleExponent)).c_str(), amNone);
  const calcRegister_t second = (calcRegister_t)(regist + 1), third = (calcRegister_t)(regist + 2);
  if(shape.integerDigits == 0) {
    putReal(second, (randomSign(random) + randomDigits(random, 34, shape.integerKind) + "E-20").c_str(), amNone);
  }
  else {
    setLongInteger(second, (randomSign(random) + randomDigits(random, shape.integerDigits, shape.integerKind)).c_str());
  }
  const int magnitude = shape.scaleExponent + shape.integerDigits;
  switch(shape.correction) {
    case '0': putReal(third, "0", amNone); break;
    case 'z': putReal(third, ("0E" + std::to_string(magnitude - 1200)).c_str(), amNone); break;
    case 'f': putReal(third, ("1.5E" + std::to_string(magnitude - 3000)).c_str(), amNone); break;
    case 'L': setLongInteger(third, (randomSign(random) + randomDigits(random, 20, 'r')).c_str()); break;
    default:
      putReal(third, (randomSign(random) + randomDigits(random, 1 + random() % 34, 'r') + "E" + std::to_string(magnitude - 1030 - (int)(random() % 60))).c_str(), amNone);
      break;
  }
}

std::string registersText(void) {
  std::string text;
  for(calcRegister_t r = REGISTER_X; r <= REGISTER_D; r++) {
    text += std::to_string(getRegisterDataType(r)) + ":" + std::to_string(getRegisterTag(r)) + ":";
    if(getRegisterDataType(r) == dtReal34) {
      const uint8_t *bytes = (const uint8_t *)REGISTER_REAL34_DATA(r);
      char hex[3];
      for(size_t i = 0; i < sizeof(real34_t); i++) {
        snprintf(hex, sizeof(hex), "%02x", bytes[i]);
        text += hex;
      }
    }
    else if(getRegisterDataType(r) == dtLongInteger) {
      text += registerValues::longIntegerText(r);
    }
    text += " | ";
  }
  return text;
}

}  // namespace

TEST_F(ExtendedPrecision, binaryProductAndQuotientEqualTheDecimalOnes) {
  const struct {
    operandShape_t x, y;
  } SHAPES[] = {
    {{1, -999, 1000, 'r', 'r'}, {1, -999, 1000, 'r', 'r'}},    // the usual results of an item
    {{34, -1020, 1000, 'r', 'r'}, {20, -30, 1000, 'r', '0'}},
    {{1, -999, 1000, '9', '0'}, {1, -999, 1000, '9', '0'}},    // carries out of the top digit
    {{1, -999, 1000, '0', 'z'}, {3, -999, 1000, '0', 'z'}},    // trailing zeros, zeros of low exponent
    {{1, 0, 1000, 'p', '0'}, {7, -30, 1000, 'r', 'r'}},        // a power of ten
    {{1, -500, 500, 'r', 'f'}, {34, -700, 700, 'r', 'L'}},     // far and integer corrections
    {{34, -40, 60, 'r', 'r'}, {34, -40, 0, 'r', 'r'}},         // short operands, long results
    {{5, -100, 1071, 'r', 'r'}, {2, -90, 1069, 'r', 'r'}},     // the longest long integers read
    {{1, 0, 1, '5', '0'}, {1, 0, 1071, 'r', '0'}},            // ties on the last digit kept
    {{12, -20, 40, 'r', '0'}, {1, 0, 3, 'r', '0'}},            // results short enough for the decimal split
  };
  std::mt19937_64 random(4521);
  int compared = 0, done = 0;
  for(const auto &shape : SHAPES) {
    for(int16_t item : {ITM_MULT_XFN, ITM_DIV_XFN}) {
      for(int round = 0; round < 12; round++) {
        fnClearStack(NOPARAM);
        std::mt19937_64 replay = random;
        setShape(REGISTER_X, shape.x, random);
        setShape(REGISTER_T, shape.y, random);
        const std::string operands = registersText();
        SCOPED_TRACE(std::string(item == ITM_MULT_XFN ? "XMULT" : "XDIV") + " of " + operands);
        xfnBinaryArithmetic = false;
        const uint8_t decimalError = run(item, 0);
        done += decimalError == ERROR_NONE ? 1 : 0;
        const std::string decimal = registersText();
        fnClearStack(NOPARAM);
        setShape(REGISTER_X, shape.x, replay);
        setShape(REGISTER_T, shape.y, replay);
        ASSERT_EQ(registersText(), operands);
        xfnBinaryArithmetic = true;
        EXPECT_EQ(run(item, 0), decimalError);
        EXPECT_EQ(registersText(), decimal);
        compared++;
      }
    }
  }
  xfnBinaryArithmetic = true;
  EXPECT_EQ(compared, 10 * 2 * 12);
  EXPECT_GT(done, 200) << "most operands give a result";
}
