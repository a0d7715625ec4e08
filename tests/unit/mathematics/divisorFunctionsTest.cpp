// σ₀, σ₁, σₖ, σ₁*, σₖ*, φ and M.FACT through the dispatcher against sympy's
// divisor_sigma and totient (tests/data/numberTheory/divisors.txt and its
// script), from integers and from factor matrices whose factors repeat,
// are composite or are 1; the refusals and M.FACT's real and complex
// products.
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/systemFlags.h"
#include "support/testItemSupport.h"

#include "core/itemTable.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/matrixServices.h"

#include <sstream>
#include <string>

namespace {

using registerValues::describe;
using registerValues::setLongInteger;

class DivisorFunctions : public CalculatorTest {
protected:
  // Runs item with the parameter of its row, as a key or the catalog does.
  static std::string run(int16_t item) {
    const uint8_t code = runQuietly(item, indexOfItems[item].param);
    return code != ERROR_NONE ? "error " + std::to_string(code) : describe(REGISTER_X);
  }
  // "f^e,f^e,..." as a factor matrix in regist.
  static void setFactorMatrix(calcRegister_t regist, const std::string &layout) {
    std::vector<std::string> factors, exponents;
    std::stringstream columns(layout);
    std::string column;
    while(std::getline(columns, column, ',')) {
      const size_t caret = column.find('^');
      factors.push_back(column.substr(0, caret));
      exponents.push_back(column.substr(caret + 1));
    }
    const uint16_t n = (uint16_t)factors.size();
    lastErrorCode = ERROR_NONE;
    ASSERT_TRUE(initMatrixRegister(regist, 2, n, false));
    for(uint16_t c = 0; c < n; c++) {
      stringToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(regist) + c, factors[c].c_str(), &ctxtReal34);
      stringToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(regist) + n + c, exponents[c].c_str(), &ctxtReal34);
    }
  }
};

int16_t sigmaItem(uint32_t k) {
  return k == 0 ? ITM_SIGMA0 : (k == 1 ? ITM_SIGMA1 : ITM_SIGMAk);
}

TEST_F(DivisorFunctions, agreeWithSympyFromIntegersAndMatrices) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/numberTheory/divisors.txt");
  ASSERT_GT(lines.size(), 80u);
  for(const auto &line : lines) {
    if(line.name == "mfact") {
      continue;   // matrixProducts
    }
    const bool matrix = line.name[0] == 'm';
    const bool phi = line.name == "phi" || line.name == "mphi";
    const std::string argument = phi ? line.fields[0] : line.fields[1];
    const std::string expected = "LonI " + line.fields.back();
    const uint32_t k = phi ? 0 : (uint32_t)std::stoul(line.fields[0]);
    SCOPED_TRACE(line.name + " " + (phi ? "" : line.fields[0] + " ") + argument);
    // σₖ takes the number from Y and k from X; σ₀ and σ₁ also come that way.
    const bool viaK = !phi && k > 1;
    const calcRegister_t numberRegister = viaK ? REGISTER_Y : REGISTER_X;
    if(matrix) {
      setFactorMatrix(numberRegister, argument);
    }
    else {
      setLongInteger(numberRegister, argument.c_str());
    }
    if(viaK) {
      setLongInteger(REGISTER_X, line.fields[0].c_str());
    }
    EXPECT_EQ(run(phi ? (int16_t)ITM_EULPHI : sigmaItem(k)), expected);
    if(!phi && k <= 1) {
      // σₖ with k = 0 or 1 gives σ₀ and σ₁.
      if(matrix) {
        setFactorMatrix(REGISTER_Y, argument);
      }
      else {
        setLongInteger(REGISTER_Y, argument.c_str());
      }
      setLongInteger(REGISTER_X, line.fields[0].c_str());
      EXPECT_EQ(run(ITM_SIGMAk), expected) << "σₖ";
    }
  }
}

// The aliquot sums subtract n^k from σₖ: σ₁*(12) = 28 - 12, σₖ*(12, 2) =
// 210 - 144; the same from 12's factor matrix, with the stack dropping.
TEST_F(DivisorFunctions, aliquotSums) {
  setLongInteger(REGISTER_X, "12");
  EXPECT_EQ(run(ITM_SIGMAp1), "LonI 16");
  setFactorMatrix(REGISTER_X, "2^2,3^1");
  EXPECT_EQ(run(ITM_SIGMAp1), "LonI 16");
  setLongInteger(REGISTER_Z, "77");
  setLongInteger(REGISTER_Y, "12");
  setLongInteger(REGISTER_X, "2");
  EXPECT_EQ(run(ITM_SIGMApk), "LonI 66");
  EXPECT_EQ(describe(REGISTER_Y), "LonI 77") << "the stack drops";
  setFactorMatrix(REGISTER_Y, "4^1,3^1,1^4");
  setReal(REGISTER_X, "2.9");   // a real k is truncated
  EXPECT_EQ(run(ITM_SIGMApk), "LonI 66");
}

TEST_F(DivisorFunctions, refusalsKeepTheStack) {
  const std::string domain = "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  const std::string type = "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP);
  struct Case {
    int16_t item;
    std::string y, x, expected;
  };
  const Case cases[] = {
    {ITM_SIGMA0, "5", "0", domain},          {ITM_SIGMA1, "5", "-12", domain},
    {ITM_EULPHI, "5", "-12", domain},        {ITM_SIGMAk, "12", "3322", domain},
    {ITM_SIGMAk, "12", "-1", domain},        {ITM_SIGMA0, "5", "m-1^1,3^1", domain},
    {ITM_SIGMA0, "5", "m2^0.5", domain},     {ITM_EULPHI, "5", "m2^-1", domain},
    {ITM_SIGMA1, "5", "string", type},       {ITM_PFACTORSMULT, "5", "12", type},
    {ITM_SIGMAk, "m2^4000", "1", "error " + std::to_string(ERROR_OVERFLOW_PLUS_INF)},
  };
  for(const Case &c : cases) {
    for(const auto &[regist, value] : {std::pair{REGISTER_Y, c.y}, std::pair{REGISTER_X, c.x}}) {
      if(value[0] == 'm') {
        setFactorMatrix(regist, value.substr(1));
      }
      else if(value == "string") {
        setString(regist, "12");
      }
      else {
        setLongInteger(regist, value.c_str());
      }
    }
    const std::string before = describe(REGISTER_X) + " | " + describe(REGISTER_Y);
    EXPECT_EQ(run(c.item), c.expected) << c.item << " " << c.y << " " << c.x;
    EXPECT_EQ(describe(REGISTER_X) + " | " + describe(REGISTER_Y), before);
  }
  setLongInteger(REGISTER_X, "0");
  EXPECT_EQ(run(ITM_EULPHI), "LonI 0") << "φ(0)";
}

// M.FACT: exact products with the sign column; non-integral exponents at
// 39 digits against mpmath, a negative factor's power complex only with
// complex results on.
TEST_F(DivisorFunctions, matrixProducts) {
  setFactorMatrix(REGISTER_X, "-1^1,2^2,3^1");
  EXPECT_EQ(run(ITM_PFACTORSMULT), "LonI -12");
  setFactorMatrix(REGISTER_X, "1000000007^1,1000000009^1");
  EXPECT_EQ(run(ITM_PFACTORSMULT), "LonI 1000000016000000063");
  int cases = 0;
  for(const auto &line : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/numberTheory/divisors.txt")) {
    if(line.name != "mfact") {
      continue;
    }
    cases++;
    SCOPED_TRACE("M.FACT " + line.fields[0]);
    const bool complex = line.fields[2] != "0.0";
    for(bool cpxres : {false, true}) {
      systemFlags::setFlag(FLAG_CPXRES, cpxres);
      setFactorMatrix(REGISTER_X, line.fields[0]);
      const uint8_t code = runQuietly(ITM_PFACTORSMULT, indexOfItems[ITM_PFACTORSMULT].param);
      if(complex && !cpxres) {
        EXPECT_EQ(code, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
        continue;
      }
      ASSERT_EQ(code, ERROR_NONE);
      ASSERT_EQ(getRegisterDataType(REGISTER_X), complex ? dtComplex34 : dtReal34) << describe(REGISTER_X);
      const real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
      if(complex) {
        EXPECT_TRUE(referenceAccuracy::near(x + 1, line.fields[2])) << describe(REGISTER_X);
        // The real part is zero up to the rounding of the imaginary one.
        real34_t bound;
        stringToReal34(&bound, line.fields[2].c_str(), &ctxtReal34);
        real34_t scale;
        stringToReal34(&scale, "1E-33", &ctxtReal34);
        real34Multiply(&bound, &bound, &scale, &ctxtReal34);
        real34_t magnitude;
        real34CopyAbs(&magnitude, x);
        EXPECT_TRUE(real34CompareLessThan(&magnitude, &bound)) << describe(REGISTER_X);
      }
      else {
        EXPECT_TRUE(referenceAccuracy::near(x, line.fields[1])) << describe(REGISTER_X);
      }
    }
  }
  EXPECT_EQ(cases, 4);
}

}  // namespace
