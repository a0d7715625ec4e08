// Type and value tests of X, and the TYPE codes.
#include "core/temporaryInformation.h"
#include "mathematics/typeTests.h"
#include "support/registerValues.h"
#include "support/testItemSupport.h"

using namespace registerValues;

namespace {

// Each test fills X through a setter, asks one item about it and compares the outcome as text, so
// an answer and an error can share one column of a table. The setters are lambdas that capture
// nothing, which lets them convert to plain function pointers; a row's value is built only when
// its test calls the setter, and can be built afresh before each question.
class TypeTests : public OperatorTest {
protected:
  // "true", "false" or "error n" for the item on the value in X.
  static std::string ask(int16_t item) {
    // The item runs with the parameter from its own row of the item table, so a wrong parameter
    // there shows up as a wrong answer here.
    return testItemOutcome(item, indexOfItems[item].param);
  }
};

// Has the same form as the error text from ask, so a refusal is compared like any other answer.
const std::string typeError = "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP);

TEST_F(TypeTests, ByDataType) {
  // The type column is both the expected data type and the index of the one item that must answer
  // true.
  struct { void (*set)(); uint32_t type; } values[] = {
    {[] { setLongInteger(REGISTER_X, "3"); }, dtLongInteger},
    {[] { setReal(REGISTER_X, "3"); }, dtReal34},
    {[] { setComplex(REGISTER_X, "3", "1"); }, dtComplex34},
    {[] { setSeconds(REGISTER_X, dtTime, "60"); }, dtTime},
    {[] { setSeconds(REGISTER_X, dtDate, "212000000000"); }, dtDate},
    {[] { setString(REGISTER_X, "s"); }, dtString},
    {[] { setMatrix(REGISTER_X, 1, 1, {"1"}, false); }, dtReal34Matrix},
    {[] { setMatrix(REGISTER_X, 1, 1, {"1", "2"}, true); }, dtComplex34Matrix},
    {[] { setShortInteger(REGISTER_X, 3, 10); }, dtShortInteger},
  };
  // Ordered by the numeric value of the data types: items[t] is the question for type t, so a
  // reordering on either side breaks the match. No row above has type 9, so ITM_CONFIGQ is checked
  // only for answering false.
  const int16_t items[] = {ITM_LINTQ, ITM_REALQ, ITM_CPXQ, ITM_TIMEQ, ITM_DATEQ, ITM_STRINGQ, ITM_REALMATQ, ITM_COMPLEXMATQ, ITM_SINTQ, ITM_CONFIGQ};
  for(const auto &v : values) {
    for(uint32_t t = 0; t < 10; t++) {
      v.set();
      EXPECT_EQ(ask(items[t]), v.type == t ? "true" : "false") << v.type << " " << t;
    }
    // Asked of X as the last question of the loop left it, without setting it again. Two of the
    // types must answer true here, not one.
    EXPECT_EQ(ask(ITM_MATRIXQ), v.type == dtReal34Matrix || v.type == dtComplex34Matrix ? "true" : "false") << v.type;
  }
}

TEST_F(TypeTests, KindsOfValue) {
  // One NaN or infinite part or element decides the answer for a whole complex number or matrix.
  // Complex matrices list two texts per element, so a 1 by 1 matrix takes "1", "-Inf". A wrong
  // size answers false, while a wrong type is an error, as for the complex 2 by 1 matrix.
  struct { int16_t item; void (*set)(); std::string expected; } cases[] = {
    {ITM_NUMBRQ, [] { setString(REGISTER_X, "1"); }, "false"},
    {ITM_NUMBRQ, [] { setComplex(REGISTER_X, "1", "Inf"); }, "false"},
    {ITM_NUMBRQ, [] { setComplex(REGISTER_X, "1", "2"); }, "true"},
    {ITM_NUMBRQ, [] { setReal(REGISTER_X, "NaN"); }, "false"},
    {ITM_NUMBRQ, [] { setShortInteger(REGISTER_X, 1, 2); }, "true"},
    {ITM_ANGLEQ, [] { setReal(REGISTER_X, "1", amDegree); }, "true"},
    {ITM_ANGLEQ, [] { setReal(REGISTER_X, "1"); }, "false"},
    {ITM_NANQ, [] { setReal(REGISTER_X, "NaN"); }, "true"},
    {ITM_NANQ, [] { setComplex(REGISTER_X, "1", "NaN"); }, "true"},
    {ITM_NANQ, [] { setMatrix(REGISTER_X, 1, 2, {"1", "NaN"}, false); }, "true"},
    {ITM_NANQ, [] { setMatrix(REGISTER_X, 1, 2, {"1", "Inf"}, false); }, "false"},
    {ITM_NANQ, [] { setLongInteger(REGISTER_X, "1"); }, typeError},
    {ITM_INFQ, [] { setMatrix(REGISTER_X, 1, 1, {"1", "-Inf"}, true); }, "true"},
    {ITM_INFQ, [] { setReal(REGISTER_X, "1E+6000"); }, "false"},
    {ITM_SPECQ, [] { setReal(REGISTER_X, "-Inf"); }, "true"},
    {ITM_SPECQ, [] { setString(REGISTER_X, "x"); }, typeError},
    {ITM_M_SQRQ, [] { setReal(REGISTER_X, "1"); }, typeError},
    {ITM_M_SQRQ, [] { setMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"}, false); }, "true"},
    {ITM_M_SQRQ, [] { setMatrix(REGISTER_X, 1, 2, {"1", "2", "3", "4"}, true); }, "false"},
    {ITM_ISVECT2DQ, [] { setMatrix(REGISTER_X, 2, 1, {"1", "2"}, false); }, "true"},
    {ITM_ISVECT2DQ, [] { setMatrix(REGISTER_X, 1, 3, {"1", "2", "3"}, false); }, "false"},
    {ITM_ISVECT2DQ, [] { setMatrix(REGISTER_X, 2, 1, {"1", "2", "3", "4"}, true); }, typeError},
    {ITM_ISVECT3DQ, [] { setMatrix(REGISTER_X, 1, 3, {"1", "2", "3"}, false); }, "true"},
    {ITM_ISVECT3DQ, [] { setString(REGISTER_X, "v"); }, typeError},
  };
  for(const auto &c : cases) {
    c.set();
    // Taken before the question so that X can be shown unchanged afterwards, for the rows that end
    // in an error too.
    const std::string before = describe(REGISTER_X);
    EXPECT_EQ(ask(c.item), c.expected) << c.item << " " << before;
    EXPECT_EQ(describe(REGISTER_X), before);
  }
}

TEST_F(TypeTests, SignedZeros) {
  // A complex number counts only if both parts are zero, and then either part can supply the sign:
  // -0 with 0 answers true to both questions, 0 with 1 to neither.
  struct { void (*set)(); std::string plusZero, minusZero; } cases[] = {
    {[] { setReal(REGISTER_X, "-0"); }, "false", "true"},
    {[] { setReal(REGISTER_X, "0"); }, "true", "false"},
    {[] { setReal(REGISTER_X, "1E-300"); }, "false", "false"},
    {[] { setLongInteger(REGISTER_X, "0"); }, "true", "false"},
    {[] { setComplex(REGISTER_X, "-0", "0"); }, "true", "true"},
    {[] { setComplex(REGISTER_X, "-0", "-0"); }, "false", "true"},
    {[] { setComplex(REGISTER_X, "0", "1"); }, "false", "false"},
    {[] { setSeconds(REGISTER_X, dtTime, "-0"); }, "false", "true"},
    {[] { setShortInteger(REGISTER_X, 0, 10); }, "true", "false"},
    {[] { setString(REGISTER_X, "0"); }, typeError, typeError},
  };
  for(const auto &c : cases) {
    c.set();
    EXPECT_EQ(ask(ITM_XEQUP0), c.plusZero) << describe(REGISTER_X);
    c.set();
    EXPECT_EQ(ask(ITM_XEQUM0), c.minusZero) << describe(REGISTER_X);
  }
  // one's complement has a negative zero
  shortIntegerMode = SIM_1COMPL;
  // Gives X the short integer type first; the raw 64-bit pattern of all ones, minus zero in this
  // mode, is then written over its value.
  setShortInteger(REGISTER_X, 0, 10);
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = ~(uint64_t)0;
  EXPECT_EQ(ask(ITM_XEQUM0), "true");
  EXPECT_EQ(ask(ITM_XEQUP0), "false");
}

TEST_F(TypeTests, ZeroParts) {
  // Letter i of a row answers items[i]. A real has a zero imaginary part, and NaN counts as not
  // zero, hence FTTF.
  struct { void (*set)(); const char *answers; } cases[] = {   // Re=0? Im=0? Re!=0? Im!=0?
    {[] { setReal(REGISTER_X, "NaN"); }, "FTTF"},
    {[] { setReal(REGISTER_X, "0"); }, "TTFF"},
    {[] { setComplex(REGISTER_X, "0", "2"); }, "TFFT"},
    {[] { setComplex(REGISTER_X, "Inf", "0"); }, "FTTF"},
    {[] { setLongInteger(REGISTER_X, "5"); }, "FTTF"},
  };
  const int16_t items[] = {ITM_ISREZQ, ITM_ISIMZQ, ITM_ISRENZQ, ITM_ISIMNZQ};
  for(const auto &c : cases) {
    for(int i = 0; i < 4; i++) {
      c.set();
      EXPECT_EQ(ask(items[i]), c.answers[i] == 'T' ? "true" : "false") << c.answers << " " << i;
    }
  }
  setString(REGISTER_X, "z");
  EXPECT_EQ(ask(ITM_ISREZQ), typeError);
}

TEST_F(TypeTests, TypeCodes) {
  // The fraction carries the detail: the angle tag for a real, the base in two digits for a short
  // integer (2 gives .02, 16 gives .16). For a real vector the second decimal is the length if 2
  // or 3, else 0, and the third is 1 for a row or 2 for a column, so 3 by 1 gives 6.032. A complex
  // vector of two elements gets no length digit.
  struct { void (*set)(); std::string code; } cases[] = {
    {[] { setReal(REGISTER_X, "1"); }, "Real 1"},
    {[] { setReal(REGISTER_X, "1", amMultPi); }, "Real 1.1"},
    {[] { setReal(REGISTER_X, "1", amDMS); }, "Real 1.2"},
    {[] { setReal(REGISTER_X, "1", amDegree); }, "Real 1.3"},
    {[] { setReal(REGISTER_X, "1", amGrad); }, "Real 1.4"},
    {[] { setReal(REGISTER_X, "1", amRadian); }, "Real 1.5"},
    {[] { setComplex(REGISTER_X, "1", "1"); }, "Real 2"},
    {[] { setShortInteger(REGISTER_X, 5, 10); }, "Real 8.1"},
    {[] { setShortInteger(REGISTER_X, 5, 16); }, "Real 8.16"},
    {[] { setShortInteger(REGISTER_X, 5, 2); }, "Real 8.02"},
    {[] { setString(REGISTER_X, "t"); }, "LonI 5"},
    {[] { setLongInteger(REGISTER_X, "-9"); }, "LonI 0"},
    {[] { setSeconds(REGISTER_X, dtDate, "212000000000"); }, "LonI 4"},
    {[] { setMatrix(REGISTER_X, 2, 1, {"1", "2"}, false); }, "Real 6.022"},
    {[] { setMatrix(REGISTER_X, 1, 2, {"1", "2"}, false); }, "Real 6.021"},
    {[] { setMatrix(REGISTER_X, 3, 1, {"1", "2", "3"}, false); }, "Real 6.032"},
    {[] { setMatrix(REGISTER_X, 4, 1, {"1", "2", "3", "4"}, false); }, "Real 6.002"},
    {[] { setMatrix(REGISTER_X, 1, 4, {"1", "2", "3", "4"}, false); }, "Real 6.001"},
    {[] { setMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"}, false); }, "LonI 6"},
    {[] { setMatrix(REGISTER_X, 2, 1, {"1", "2", "3", "4"}, true); }, "Real 7.002"},
    {[] { setMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4", "5", "6", "7", "8"}, true); }, "Real 7"},
  };
  for(const auto &c : cases) {
    // Zeros in the whole stack ensure that a value found in Y afterwards was lifted there by the
    // item.
    setStack("0", "0", "0", "0");
    c.set();
    const std::string x = describe(REGISTER_X);
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    // Runs the item directly and not through ask, since its result is a number in X and not true
    // or false.
    reallyRunFunction(ITM_TYPEQ, NOPARAM);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(describe(REGISTER_X), c.code) << x;
    // The code is pushed above the value it describes, so the value must arrive in Y unaltered.
    EXPECT_EQ(describe(REGISTER_Y), x);
    EXPECT_EQ(temporaryInformation, TI_REGTYPE);
  }
}

}  // namespace
