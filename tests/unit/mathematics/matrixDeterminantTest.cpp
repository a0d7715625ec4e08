// Determinants: exact, rounded once. References come from
// tests/data/matrix/determinants.txt (exact fractions rounded by Python's
// decimal module, script makeDeterminantFixture.py beside it).
#include "support/calculatorFixture.h"

#include "core/flags.h"
#include "mathematics/matrixDeterminant.h"
#include "mathematics/rounding.h"
#include "support/eigenFixtureSupport.h"
#include "support/matrixTestSupport.h"

#include <fstream>
#include <vector>

namespace {

using MatrixDeterminant = MatrixTest;
using eigenFixture::fields;
using eigenFixture::words;

// A real X gives one number and a complex X gives "re,im". Any other type gives its type number,
// so a test that ends with the wrong type in X fails with a readable string instead of reading the
// register as a number.
std::string xText(void) {
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    return real34Text(REGISTER_REAL34_DATA(REGISTER_X));
  }
  if(getRegisterDataType(REGISTER_X) == dtComplex34) {
    return real34Text(&REGISTER_COMPLEX34_DATA(REGISTER_X)->re) + "," + real34Text(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im);
  }
  return "type " + std::to_string(getRegisterDataType(REGISTER_X));
}

TEST_F(MatrixDeterminant, ExactValuesRoundedOnceMatchTheFractions) {
  std::ifstream in(TEST_SOURCE_DIR "/data/matrix/determinants.txt");
  ASSERT_TRUE(in.good());
  std::string lineText;
  int cases = 0;
  while(std::getline(in, lineText)) {
    if(lineText.empty() || lineText[0] == '#') {
      continue;
    }
    const std::vector<std::string> parts = fields(lineText);
    ASSERT_EQ(parts.size(), 3u) << lineText;
    // The first field holds the kind of matrix, the rounding mode as a number and the size n. The
    // second holds the cells and the third the expected determinant.
    const std::vector<std::string> head = words(parts[0]);
    const bool complex = head[0] == "complex";
    setRoundingMode((uint8_t)std::stoi(head[1]));
    eigenFixture::setMatrixOfCells(REGISTER_X, (uint16_t)std::stoi(head[2]), complex, words(parts[1]));
    // Cleared before each run, so that a set flag afterwards can only come from the determinant
    // itself. It must be set for complex matrices and stay clear for real ones.
    clearSystemFlag(FLAG_CPXRES);
    ASSERT_EQ(run(ITM_M_DET), ERROR_NONE) << lineText;
    EXPECT_EQ(xText(), words(parts[2])[0]) << lineText;
    EXPECT_EQ(getSystemFlag(FLAG_CPXRES), complex) << lineText;
    cases++;
  }
  // The rounding mode is global state that the last fixture line left behind, so it is put back
  // here.
  setRoundingMode(RM_HALF_EVEN);
  // The loop passes silently over blank and comment lines. The fixed count catches a fixture file
  // that has been cut short.
  EXPECT_EQ(cases, 39);
}

// Elements whose exponents lie too far apart in one row for the exact
// elimination take the 51-digit LU.
TEST_F(MatrixDeterminant, ExponentsTooFarApartTakeTheFactorisation) {
  // By hand: 1E-3000 * 1 - 1E+3000 * 1 rounds to -1E+3000, 1E-3000 * 2E+3000 - 1E+3000 * 2E-3000 =
  // 2 - 2 = 0, and 3 * 1E+3000 - 0 = 3E+3000.
  const struct { std::initializer_list<const char *> a; const char *det; } cases[] = {
    {{"1E-3000", "1E+3000", "1", "1"}, "-1E+3000"},
    {{"1E-3000", "1E+3000", "2E-3000", "2E+3000"}, "0"},
    {{"3", "0", "1E-3000", "1E+3000"}, "3E+3000"},
  };
  for(const auto &c : cases) {
    setRealMatrix(REGISTER_X, 2, 2, c.a);
    ASSERT_EQ(run(ITM_M_DET), ERROR_NONE);
    EXPECT_EQ(xText(), c.det);
  }
}

// The older rows run the same functions as the current ones.
TEST_F(MatrixDeterminant, OlderRowsRunTheMatrixItems) {
  const struct { int16_t older, current; } cases[] = {{ITM_DET, ITM_M_DET}, {ITM_INVRT, ITM_M_INV}, {ITM_TRANS, ITM_M_TRANSP}};
  for(const auto &c : cases) {
    setRealMatrix(REGISTER_X, 2, 2, {"4", "7", "2", "6"});
    ASSERT_EQ(run(c.older), ERROR_NONE) << c.older;
    // The determinant leaves a number (4 * 6 - 7 * 2 = 10), the inverse and the transpose leave a
    // matrix, so the reader is picked by the type found in X.
    const std::string older = getRegisterDataType(REGISTER_X) == dtReal34Matrix ? matrixText(REGISTER_X) : xText();
    EXPECT_EQ(matrixText(REGISTER_L), "2x2: 4 7 2 6") << c.older;
    setRealMatrix(REGISTER_X, 2, 2, {"4", "7", "2", "6"});
    ASSERT_EQ(run(c.current), ERROR_NONE) << c.current;
    const std::string current = getRegisterDataType(REGISTER_X) == dtReal34Matrix ? matrixText(REGISTER_X) : xText();
    EXPECT_EQ(older, current) << c.older;
    // Without this check two items that both did nothing would compare as equal and pass.
    EXPECT_NE(older, "2x2: 4 7 2 6") << c.older;
  }
}

TEST_F(MatrixDeterminant, NonSquareAndNonMatrixOperandsAreRefusedStackUnchanged) {
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  // A marker in Y, read back after all three refusals to show that none of them moved the stack.
  setReal(REGISTER_Y, "8");
  EXPECT_EQ(run(ITM_M_DET), ERROR_MATRIX_MISMATCH);
  EXPECT_EQ(matrixText(REGISTER_X), "2x3: 1 2 3 4 5 6");
  setComplexMatrix(REGISTER_X, 1, 2, {"1", "2", "3", "4"});
  EXPECT_EQ(run(ITM_M_DET), ERROR_MATRIX_MISMATCH);
  EXPECT_EQ(matrixText(REGISTER_X), "1x2: 1,2 3,4");
  setReal(REGISTER_X, "5");
  EXPECT_EQ(run(ITM_M_DET), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(xText(), "5");
  EXPECT_EQ(real34Text(REGISTER_REAL34_DATA(REGISTER_Y)), "8");
}

// The determinant of a working matrix directly: NaN for a non-square one.
TEST_F(MatrixDeterminant, NonSquareWorkingMatrixGivesNaN) {
  real34Matrix_t m = {};
  eigenFixture::makeReal(&m, 2, 3, {"1", "2", "3", "4", "5", "6"});
  real34_t d;
  // The function is called without the item around it, so the refusal has to show in the result d
  // and not in an error code.
  detRealMatrix(&m, &d);
  EXPECT_TRUE(real34IsNaN(&d));
  realMatrixFree(&m);
}

}  // namespace
