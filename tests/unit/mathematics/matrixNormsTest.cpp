// Entry-wise p-norms, row and column norms, non-zero counts, row and
// column sums and the distance of two matrices. Irrational references come
// from tests/data/eigen/vecNormReferences.py.
#include "support/calculatorFixture.h"

#include "support/matrixTestSupport.h"
#include "mathematics/matrixNorms.h"
#include "support/memoryExhaustion.h"

namespace {

using MatrixNorms = CalculatorTest;

// Runs an item function directly, without the dispatcher. The error code is cleared first because
// it is global. Standard output is captured on each call, as the error texts are printed there,
// and is handed over only if the caller passes details.
uint8_t call(void (*item)(uint16_t), uint16_t param, std::string *details = nullptr) {
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  item(param);
  const std::string out = testing::internal::GetCapturedStdout();
  if(details != nullptr) {
    *details = out;
  }
  return lastErrorCode;
}

TEST_F(MatrixNorms, NormsOfRealAndComplexMatrices) {
  // The parameter selects the kind of norm: 0 counts the non-zero elements, 1 is the column norm,
  // ITM_INFINITY the row norm, and 2 and 3 are entry-wise. For 1 and 2 with p = 3 the result is
  // the cube root of 1 + 8 = 9. Complex elements enter by magnitude: 3 + 4i and 1 - i with p = 2
  // give the root of 25 + 2 = 27.
  const struct {
    bool complex;
    uint16_t rows, cols;
    std::initializer_list<const char *> elements;
    uint16_t param;
    const char *result;
  } cases[] = {
      {false, 1, 2, {"3", "4"}, 2, "5"},
      {false, 2, 1, {"3", "-4"}, 2, "5"},
      {false, 1, 2, {"1", "2"}, 3, "2.080083823051904114530056824357885"},
      {false, 2, 2, {"1", "-2", "3", "4"}, ITM_INFINITY, "7"},  // RNORM: largest absolute row sum
      {false, 2, 2, {"1", "-2", "3", "4"}, 1, "6"},             // CNORM: largest absolute column sum
      {false, 2, 2, {"1", "-2", "3", "4"}, 0, "4"},
      {false, 2, 2, {"0", "-0", "NaN", "4"}, 0, "2"},           // both zeros are zero, NaN is not
      {true, 1, 2, {"3", "4", "1", "-1"}, 2, "5.196152422706631880582339024517617"},
      {true, 1, 2, {"1", "1", "2", "0"}, 3, "2.212356578299020716076531001552381"},
      {true, 2, 2, {"0", "1", "0", "0", "-0", "0", "2", "0"}, 0, "2"},  // an element with only an imaginary part counts
      {true, 2, 2, {"3", "4", "0", "0", "0", "0", "1", "0"}, ITM_INFINITY, "5"},
      {true, 2, 2, {"3", "4", "0", "0", "0", "1", "1", "0"}, 1, "6"},
  };
  for(const auto &c : cases) {
    if(c.complex) {
      setComplexMatrix(REGISTER_X, c.rows, c.cols, c.elements);
    }
    else {
      setRealMatrix(REGISTER_X, c.rows, c.cols, c.elements);
    }
    // Taken before the call, since the norm replaces the matrix in X; L must then show the same
    // text.
    const std::string input = matrixText(REGISTER_X);
    EXPECT_EQ(call(fnPNorm, c.param), ERROR_NONE) << input;
    EXPECT_EQ(text(REGISTER_X), c.result) << input << " p " << c.param;
    EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
    EXPECT_EQ(matrixText(REGISTER_L), input);
  }
}

TEST_F(MatrixNorms, NonMatricesAndUnknownOptionsAreRefused) {
  std::string details;
  setReal(REGISTER_X, "3");
  EXPECT_EQ(call(fnPNorm, 2, &details), ERROR_INVALID_DATA_TYPE_FOR_OP);
  // The function named in the text shows which way fnPNorm went: parameter 2 leads to the
  // Euclidean norm, parameter 0 to the row and column one.
  EXPECT_NE(details.find("In function _fnEuclideanNorm:\nDataType 1\nis not a matrix."), std::string::npos) << details;
  EXPECT_EQ(call(fnPNorm, 0, &details), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_NE(details.find("In function _row_columnNorm:\nDataType 1\nis not a matrix."), std::string::npos) << details;
  EXPECT_EQ(call(fnRowColSum, 1, &details), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_NE(details.find("In function fnRowColSum:\nDataType 1\nis not a matrix."), std::string::npos) << details;
  setRealMatrix(REGISTER_X, 1, 2, {"3", "4"});
  // Called directly, because through fnPNorm a parameter such as 3 is a valid p. Here the matrix
  // is fine and the option 5 is what gets refused.
  EXPECT_EQ(call(_row_columnNorm, 5, &details), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_NE(details.find("In function _row_columnNorm:\npParam 5\nincorrect operating option."), std::string::npos) << details;
  EXPECT_EQ(matrixText(REGISTER_X), "1x2: 3 4");
}

TEST_F(MatrixNorms, RowAndColumnSums) {
  // isRow 1 adds up each row and gives a column vector: 1 - 2 = -1 and 3 + 4 = 7. isRow 0 adds up
  // each column and gives a row vector: 1 + 3 = 4 and -2 + 4 = 2.
  const struct {
    bool complex;
    uint16_t isRow;
    const char *result;
  } cases[] = {
      {false, 1, "2x1: -1 7"},
      {false, 0, "1x2: 4 2"},
      {true, 1, "2x1: -1,1 7,-2"},
      {true, 0, "1x2: 4,0 2,-1"},
  };
  for(const auto &c : cases) {
    if(c.complex) {
      setComplexMatrix(REGISTER_X, 2, 2, {"1", "1", "-2", "0", "3", "-1", "4", "-1"});
    }
    else {
      setRealMatrix(REGISTER_X, 2, 2, {"1", "-2", "3", "4"});
    }
    EXPECT_EQ(call(fnRowColSum, c.isRow), ERROR_NONE);
    EXPECT_EQ(matrixText(REGISTER_X), c.result);
  }
  setRealMatrix(REGISTER_L, 2, 2, {"0", "0", "0", "0"});  // last X needs no new memory
  setRealMatrix(REGISTER_X, 2, 2, {"1", "-2", "3", "4"});
  std::string details;
  {
    // The shortage lasts as long as this object, so the inner block ends it before the text is
    // checked.
    MemoryExhaustion exhaustion(0);
    EXPECT_EQ(call(fnRowColSum, 1, &details), ERROR_RAM_FULL);
  }
  // Only the start of the message is compared, up to the fixed beginning of the place code.
  EXPECT_NE(details.find("In function fnRowColSum:\nRam full, 1e"), std::string::npos) << details;
}

TEST_F(MatrixNorms, DistanceOfTwoMatrices) {
  setRealMatrix(REGISTER_Y, 2, 2, {"1", "2", "3", "4"});
  setRealMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"});
  EXPECT_EQ(call(fnVectorDist, NOPARAM), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "0");
  setRealMatrix(REGISTER_Y, 2, 2, {"1", "2", "3", "4"});
  // A number in X is taken from each element of Y, leaving 0, 1, 2 and 3, and the result is the
  // root of 0 + 1 + 4 + 9 = 14.
  setReal(REGISTER_X, "1");
  EXPECT_EQ(call(fnVectorDist, NOPARAM), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "3.741657386773941385583748732316549");
  // The elements agree but the shapes do not: a row and a column of equal length are refused.
  setRealMatrix(REGISTER_Y, 1, 3, {"1", "2", "3"});
  setRealMatrix(REGISTER_X, 3, 1, {"1", "2", "3"});
  EXPECT_EQ(call(fnVectorDist, NOPARAM), ERROR_MATRIX_MISMATCH);
  setReal(REGISTER_Y, "5");
  setReal(REGISTER_X, "2");
  EXPECT_EQ(call(fnVectorDist, NOPARAM), ERROR_INVALID_DATA_TYPE_FOR_OP);
}

using MatrixNormItems = MatrixTest;

// These cases go through run, so they cover what the dispatcher does to the stack around the
// function, which the direct calls above cannot show. Output is captured to keep the expected
// error texts out of the test log.
TEST_F(MatrixNormItems, FailuresLeaveTheStackAsItWas) {
  setStack("3", "2", "1", "0");
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(ITM_ENORM), ERROR_INVALID_DATA_TYPE_FOR_OP);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(stack(), "3 2 1 0");

  setRealMatrix(REGISTER_Y, 1, 3, {"1", "2", "3"});
  setRealMatrix(REGISTER_X, 3, 1, {"1", "2", "3"});
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(ITM_VVDIST), ERROR_MATRIX_MISMATCH);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(matrixText(REGISTER_X), "3x1: 1 2 3");
  EXPECT_EQ(matrixText(REGISTER_Y), "1x3: 1 2 3");

  // and a success through the dispatcher: PNORM with the argument 2 is ENORM
  setRealMatrix(REGISTER_X, 1, 2, {"3", "4"});
  EXPECT_EQ(run(ITM_PNORM, 2), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "5");
}

}  // namespace
