// VANGLE: the angle between two vectors against mpmath
// (tests/data/vectors/makeVectorAngles.py) in radians, degrees and grads,
// parallel and antiparallel vectors giving 0 and 180 degrees (never NaN),
// vectors 1e-20 rad apart with all their digits; and its refusals with the
// stack as it was.

#include "support/matrixTestSupport.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"

#include "core/calculatorSettings.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/registers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> splitComma(const std::string &text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while(std::getline(in, part, ',')) {
    parts.push_back(part);
  }
  return parts;
}

void setVector(calcRegister_t regist, const std::vector<std::string> &values, bool column) {
  std::vector<const char *> texts;
  for(const std::string &v : values) {
    texts.push_back(v.c_str());
  }
  const uint16_t n = (uint16_t)values.size();
  registerValues::setMatrix(regist, column ? n : 1, column ? 1 : n, texts, false);
}

class VectorAngle : public MatrixTest {
protected:
  void SetUp() override {
    MatrixTest::SetUp();
    clearSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_CPXRES);
  }
};

TEST_F(VectorAngle, AnglesMatchMpmath) {
  const std::string path = std::string(TEST_SOURCE_DIR) + "/data/vectors/vectorAngles.txt";
  const auto lines = referenceAccuracy::fixtureFileLines(path.c_str());
  ASSERT_GE(lines.size(), 10u);
  for(const auto &line : lines) {
    SCOPED_TRACE(line.name);
    ASSERT_EQ(line.fields.size(), 4u);
    const std::string &mode = line.fields[0];
    const uint8_t am = mode == "RAD" ? amRadian : mode == "DEG" ? amDegree : amGrad;
    currentAngularMode = am;
    // Y a row vector, X a column vector: the elements count, not the shape
    setVector(REGISTER_Y, splitComma(line.fields[1]), false);
    setVector(REGISTER_X, splitComma(line.fields[2]), true);
    ASSERT_EQ(run(ITM_VANGLE), ERROR_NONE);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), dtReal34);
    EXPECT_EQ(getRegisterTag(REGISTER_X), am);
    const real34_t *angle = REGISTER_REAL34_DATA(REGISTER_X);
    EXPECT_FALSE(real34IsNaN(angle));
    EXPECT_TRUE(referenceAccuracy::near(angle, line.fields[3], 2)) << referenceAccuracy::partText(angle) << " expected " << line.fields[3];
    EXPECT_FALSE(real34IsNegative(angle));
  }
}

// Wrong types and lengths: the error, and Y and X as they were.
TEST_F(VectorAngle, RefusesOtherValuesAndLeavesTheStack) {
  struct Case {
    std::vector<std::string> y;
    std::vector<std::string> x;
    bool                     xReal;
    uint8_t                  error;
  };
  const Case cases[] = {
    {{"1", "2"}, {}, true, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {{"1", "2"}, {"1", "2", "3"}, false, ERROR_MATRIX_MISMATCH},
    {{"1"}, {"2"}, false, ERROR_MATRIX_MISMATCH},
    {{"1", "2", "3", "4"}, {"1", "2", "3", "4"}, false, ERROR_MATRIX_MISMATCH},
  };
  currentAngularMode = amDegree;
  for(const Case &c : cases) {
    setVector(REGISTER_Y, c.y, false);
    if(c.xReal) {
      setReal(REGISTER_X, "5");
    }
    else {
      setVector(REGISTER_X, c.x, false);
    }
    const std::string yBefore = matrixText(REGISTER_Y);
    const std::string xBefore = c.xReal ? text(REGISTER_X) : matrixText(REGISTER_X);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run(ITM_VANGLE), c.error);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(matrixText(REGISTER_Y), yBefore);
    EXPECT_EQ(c.xReal ? text(REGISTER_X) : matrixText(REGISTER_X), xBefore);
  }
}
}  // namespace
