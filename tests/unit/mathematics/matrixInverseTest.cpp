// Inverses of square matrices through the LU factorisation.
#include "support/calculatorFixture.h"

#include "core/temporaryInformation.h"
#include "display/display.h"
#include "mathematics/matrixInverse.h"
#include "support/matrixTestSupport.h"

namespace {

using MatrixInverse = CalculatorTest;

// Calls the function directly, without the item dispatcher. The error code and the temporary
// information are globals, so both are reset first; otherwise a case could see what the previous
// one left.
uint8_t invertX(void) {
  lastErrorCode = ERROR_NONE;
  temporaryInformation = TI_NO_INFO;
  fnInvertMatrix(NOPARAM);
  return lastErrorCode;
}

TEST_F(MatrixInverse, InversesOfRealAndComplexMatrices) {
  setRealMatrix(REGISTER_X, 2, 2, {"4", "7", "2", "6"});
  EXPECT_EQ(invertX(), ERROR_NONE);
  // The determinant is 4 * 6 - 7 * 2 = 10, so the inverse is [6 -7; -2 4] / 10. The input is kept
  // in L.
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 0.6 -0.7 -0.2 0.4");
  EXPECT_EQ(matrixText(REGISTER_L), "2x2: 4 7 2 6");
  // (1 + i)^-1 = 0.5 - 0.5i; the row exchange of [0 1; 1 0] is undone.
  setComplexMatrix(REGISTER_X, 2, 2, {"0", "0", "1", "1", "2", "0", "0", "0"});
  EXPECT_EQ(invertX(), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 0,0 0.5,0 0.5,-0.5 0,0");
}

TEST_F(MatrixInverse, SingularAndNonSquareMatricesAreRefused) {
  setRealMatrix(REGISTER_X, 2, 2, {"1", "2", "2", "4"});
  EXPECT_EQ(invertX(), ERROR_SINGULAR_MATRIX);
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 1 2 2 4");
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(invertX(), ERROR_MATRIX_MISMATCH);
  setReal(REGISTER_X, "2");
  EXPECT_EQ(invertX(), ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(MatrixInverse, ADiagonalSpanningManyDecadesIsFlaggedInaccurate) {
  // The diagonal spans 30 decades. That is flagged with four display digits but not with zero, and
  // the inverse is the same both times: the flag informs and does not refuse.
  const struct { uint8_t digits; uint8_t info; } cases[] = {{4, TI_INACCURATE}, {0, TI_NO_INFO}};
  for(const auto &c : cases) {
    displayFormatDigits = c.digits;
    setRealMatrix(REGISTER_X, 2, 2, {"1", "0", "0", "1e-30"});
    EXPECT_EQ(invertX(), ERROR_NONE);
    EXPECT_EQ(temporaryInformation, c.info) << (int)c.digits;
    EXPECT_EQ(matrixText(REGISTER_X), "2x2: 1 0 0 1E+30");
  }
}

}  // namespace
