// DOT, CROSS and UNITV on vectors in matrices, complex numbers and reals,
// with the size and type errors and the zero vector. Expectations are
// worked out by hand.
#include "support/elementaryFunctionTest.h"

#include "core/items.h"
#include "mathematics/matrixServices.h"

#include <string>
#include <vector>

namespace {

class Vectors : public ElementaryFunctionTest {};

TEST_F(Vectors, DotProducts) {
  // A row against a column: only the element count has to agree, not the shape. 1*4 + 2*5 + 3*6 =
  // 32.
  setRealMatrix(REGISTER_Y, 1, 3, {"1", "2", "3"});
  setRealMatrix(REGISTER_X, 3, 1, {"4", "5", "6"});
  run(ITM_DOT_PROD);
  EXPECT_EQ(text(REGISTER_X), "32");

  setRealMatrix(REGISTER_Y, 1, 3, {"1", "2", "3"});
  setRealMatrix(REGISTER_X, 1, 2, {"4", "5"});
  run(ITM_DOT_PROD);
  EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);

  // Complex numbers count as 2D vectors of their parts: 3*3 + 4*4 = 25, where the complex product
  // would be -7 + 24i.
  setComplex(REGISTER_Y, "3", "4");
  setComplex(REGISTER_X, "3", "4");
  run(ITM_DOT_PROD);
  EXPECT_TRUE(nearX("25", 0)) << text(REGISTER_X);

  setReal(REGISTER_Y, "2.5");
  setReal(REGISTER_X, "4");
  run(ITM_DOT_PROD);
  EXPECT_TRUE(nearX("10", 0)) << text(REGISTER_X);

  // A real vector beside a complex one becomes complex.
  setRealMatrix(REGISTER_X, 1, 2, {"3", "4"});
  // Converted in place, so X is complex while Y stays real; 1*3 + 2*4 = 11 comes back as a complex
  // number with a zero imaginary part.
  convertReal34MatrixRegisterToComplex34MatrixRegister(REGISTER_X, REGISTER_X);
  setRealMatrix(REGISTER_Y, 1, 2, {"1", "2"});
  run(ITM_DOT_PROD);
  EXPECT_EQ(complexText(REGISTER_X), "11 0");

  // Two reals multiply, as above, but a vector with a single real is a type error, not a scaling.
  setRealMatrix(REGISTER_Y, 1, 2, {"1", "2"});
  setReal(REGISTER_X, "3");
  run(ITM_DOT_PROD);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(Vectors, CrossProducts) {
  setRealMatrix(REGISTER_Y, 1, 3, {"1", "0", "0"});
  setRealMatrix(REGISTER_X, 1, 3, {"0", "1", "0"});
  run(ITM_CROSS_PROD);
  EXPECT_EQ(realMatrixElements(REGISTER_X), "0 0 1");

  // Two-element vectors count as lying in the xy plane, so the result has three elements and only
  // z can differ from zero: 1*4 - 2*3 = -2.
  setRealMatrix(REGISTER_Y, 1, 2, {"1", "2"});
  setRealMatrix(REGISTER_X, 2, 1, {"3", "4"});
  run(ITM_CROSS_PROD);
  EXPECT_EQ(realMatrixElements(REGISTER_X), "0 0 -2");

  setRealMatrix(REGISTER_Y, 1, 4, {"1", "2", "3", "4"});
  setRealMatrix(REGISTER_X, 1, 3, {"3", "4", "5"});
  run(ITM_CROSS_PROD);
  EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);

  // For complex operands the result is the z component alone, as a real: 1*1 - 0*0 = 1.
  setComplex(REGISTER_Y, "1", "0");
  setComplex(REGISTER_X, "0", "1");
  run(ITM_CROSS_PROD);
  EXPECT_TRUE(nearX("1", 0)) << text(REGISTER_X);

  // Reals have no imaginary part, which leaves 7*0 - 0*3 = 0.
  setReal(REGISTER_Y, "7");
  setReal(REGISTER_X, "3");
  run(ITM_CROSS_PROD);
  EXPECT_TRUE(nearX("0", 0)) << text(REGISTER_X);
}

TEST_F(Vectors, UnitVectors) {
  setComplex(REGISTER_X, "3", "4");
  run(ITM_UNITV);
  EXPECT_EQ(complexText(REGISTER_X), "0.6 0.8");

  setRealMatrix(REGISTER_X, 1, 2, {"3", "4"});
  run(ITM_UNITV);
  EXPECT_EQ(realMatrixElements(REGISTER_X), "0.6 0.8");

  // The length is taken over all elements of the matrix: sqrt(1+1+1+1) = 2, so each becomes 1/2.
  setRealMatrix(REGISTER_X, 2, 2, {"1", "1", "1", "1"});
  run(ITM_UNITV);
  EXPECT_EQ(realMatrixElements(REGISTER_X), "0.5 0.5 0.5 0.5");

  setReal(REGISTER_X, "3");
  run(ITM_UNITV);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);

  // A zero vector has no direction.
  setRealMatrix(REGISTER_X, 1, 2, {"0", "0"});
  run(ITM_UNITV);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  // The refused call must leave X as it was.
  EXPECT_EQ(realMatrixElements(REGISTER_X), "0 0");
  setComplex(REGISTER_X, "0", "0");
  run(ITM_UNITV);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  // X is not set again: this run relies on the refused one having left 0 + 0i there. With the flag
  // set, the same input gives NaN parts and no error.
  setSystemFlag(FLAG_SPCRES);
  run(ITM_UNITV);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(complexText(REGISTER_X), "NaN NaN");
  clearSystemFlag(FLAG_SPCRES);
}

}  // namespace
