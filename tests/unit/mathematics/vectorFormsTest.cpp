// 2D and 3D vectors: polar, spherical and cylindrical components against
// mpmath (tests/data/vectors/makeVectorForms.py) in the five angular modes,
// zero angles as +0, the polar angle near the z axis with all its digits;
// the angle-mode items on a vector in X, which change only its tag; complex
// numbers and 2D vectors into each other; VANGLE against mpmath
// (makeVectorAngles.py), 0 and 180 degrees for parallel vectors (never NaN)
// and every digit of small angles, and its refusals.

#include "support/matrixTestSupport.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"

#include "core/calculatorSettings.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "mathematics/vectorConversions.h"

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

uint32_t modeOf(const std::string &name) {
  return name == "RAD" ? amRadian : name == "GRAD" ? amGrad : name == "DEG" ? amDegree : name == "DMS" ? amDMS : amMultPi;
}

class VectorForms : public MatrixTest {};

TEST_F(VectorForms, ComponentsMatchMpmath) {
  const std::string path = std::string(TEST_SOURCE_DIR) + "/data/vectors/vectorForms.txt";
  const auto lines = referenceAccuracy::fixtureFileLines(path.c_str());
  ASSERT_GE(lines.size(), 80u);
  for(const auto &line : lines) {
    const std::string trace = line.name + " " + line.fields[0] + " " + line.fields[1];
    SCOPED_TRACE(trace);
    const std::vector<std::string> elements = splitComma(line.fields[1]);
    std::vector<const char *> texts;
    for(const std::string &e : elements) {
      texts.push_back(e.c_str());
    }
    registerValues::setMatrix(REGISTER_X, 1, (uint16_t)elements.size(), texts, false);
    real34Matrix_t vector;
    linkToRealMatrixRegister(REGISTER_X, &vector);
    real_t c[3];
    const uint32_t am = modeOf(line.fields[0]);
    realContext_t ctx = ctxtReal39;
    if(line.name == "POL") {
      convert2DtoPOL(&vector, &c[0], &c[1], am, &ctx);
    }
    else if(line.name == "SPH") {
      convert3DtoSPH(&vector, &c[0], &c[1], &c[2], am, &ctx);
    }
    else {
      convert3DtoCYL(&vector, &c[0], &c[1], &c[2], am, &ctx);
    }
    for(size_t k = 2; k < line.fields.size(); k++) {
      real34_t got;
      realToReal34(&c[k - 2], &got);
      const std::string &expected = line.fields[k];
      if(expected == "0") {
        EXPECT_TRUE(real34IsZero(&got) && !real34IsNegative(&got)) << "component " << k - 2 << ": " << referenceAccuracy::partText(&got);
      }
      else {
        EXPECT_TRUE(referenceAccuracy::near(&got, expected, 2)) << "component " << k - 2 << ": " << referenceAccuracy::partText(&got) << " expected "
                                                                 << expected;
      }
    }
  }
}

// The components of the fixture back into rectangular elements: the
// elements the vector had, to a few units of the 34th digit.
TEST_F(VectorForms, ComponentsGiveTheElementsBack) {
  const std::string path = std::string(TEST_SOURCE_DIR) + "/data/vectors/vectorForms.txt";
  const auto lines = referenceAccuracy::fixtureFileLines(path.c_str());
  ASSERT_GE(lines.size(), 80u);
  for(const auto &line : lines) {
    const std::string trace = line.name + " " + line.fields[0] + " " + line.fields[1];
    SCOPED_TRACE(trace);
    const std::vector<std::string> elements = splitComma(line.fields[1]);
    registerValues::setMatrix(REGISTER_X, 1, (uint16_t)elements.size(), std::vector<const char *>(elements.size(), "7"), false);
    real34Matrix_t vector;
    linkToRealMatrixRegister(REGISTER_X, &vector);
    real_t c[3];
    for(size_t k = 2; k < line.fields.size(); k++) {
      stringToReal(&c[k - 2], line.fields[k].c_str(), &ctxtReal39);
    }
    const uint32_t am = modeOf(line.fields[0]);
    realContext_t ctx = ctxtReal39;
    if(line.name == "POL") {
      convertPOLto2D(&c[0], &c[1], am, &vector, &ctx);
    }
    else if(line.name == "SPH") {
      convertSPHto3D(&c[0], &c[1], &c[2], am, &vector, &ctx);
    }
    else {
      convertCYLto3D(&c[0], &c[1], &c[2], am, &vector, &ctx);
    }
    // Within ten units of the 34th digit of the vector's length: an element
    // far smaller than the length (near an axis) keeps only what the angle's
    // digits give it
    real_t length, bound;
    referenceAccuracy::euclideanLength(elements, &length);
    stringToReal(&bound, "1e-32", &ctxtReal75);
    realMultiply(&bound, &bound, &length, &ctxtReal75);
    for(size_t i = 0; i < elements.size(); i++) {
      const real34_t *got = &vector.matrixElements[i];
      real_t g, e, d;
      real34ToReal(got, &g);
      stringToReal(&e, elements[i].c_str(), &ctxtReal75);
      realSubtract(&d, &g, &e, &ctxtReal75);
      realSetPositiveSign(&d);
      realCompare(&d, &d, &bound, &ctxtReal75);
      EXPECT_FALSE(realIsPositive(&d) && !realIsZero(&d)) << "element " << i << ": " << referenceAccuracy::partText(got) << " expected " << elements[i];
    }
  }
}

// ->DEG, ->RAD, ... and DRG on a vector in X: the tag's angle mode changes,
// the polar bit and the elements stay; anything but a 2D or 3D vector is
// not a vector for them.
TEST_F(VectorForms, AngleModeItemsChangeOnlyTheTagOfAVector) {
  currentAngularMode = amDegree;
  struct Case {
    int16_t  item;
    uint16_t param;
    uint16_t cols;
    uint32_t tagBefore;
    uint32_t tagAfter;
  };
  const Case cases[] = {
    {ITM_RAD2, 0, 2, amDegree | amPolar, amRadian | amPolar},
    {ITM_GRAD2, 1, 3, amDegree, amGrad},
    {ITM_DEG2, 2, 3, amRadian | amPolar, amDegree | amPolar},
    {ITM_MULPI2, 4, 2, amNone, amMultPi},
    {ITM_DRG, NOPARAM, 2, amDegree | amPolar, amRadian | amPolar},
    {ITM_DRG, NOPARAM, 3, amGrad, amDegree},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(c.item);
    if(c.cols == 2) {
      registerValues::setMatrix(REGISTER_X, 1, 2, {"3", "-4.5"}, false);
    }
    else {
      registerValues::setMatrix(REGISTER_X, 3, 1, {"3", "-4.5", "7"}, false);
    }
    setRegisterTag(REGISTER_X, c.tagBefore);
    const std::string before = matrixText(REGISTER_X);
    temporaryInformation = TI_NO_INFO;
    EXPECT_EQ(run(c.item, c.param), ERROR_NONE);
    EXPECT_EQ(getRegisterTag(REGISTER_X), c.tagAfter);
    EXPECT_EQ(matrixText(REGISTER_X), before);
  }
  // A 2 x 2 matrix is no vector: VtoAngleMode leaves it
  registerValues::setMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"}, false);
  setRegisterTag(REGISTER_X, amNone);
  EXPECT_FALSE(VtoAngleMode(amRadian));
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
  registerValues::setMatrix(REGISTER_X, 1, 3, {"1", "2", "3"}, false);
  EXPECT_TRUE(VtoAngleMode(amGrad));
  EXPECT_EQ(temporaryInformation, TI_VECTOR);
}

// A complex number and a 2D vector into each other: the parts as they are,
// the polar form and its angular mode kept; other values refused with X as
// it was.
TEST_F(VectorForms, ComplexNumbersAndTwoElementVectors) {
  registerValues::setComplex(REGISTER_X, "1.5", "-2", amPolar | amGrad);
  EXPECT_EQ(run(ITM_CPXtoV, ITM_CPXtoV), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "1x2: 1.5 -2");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)(amPolar | amGrad));
  EXPECT_EQ(run(ITM_CPXexV, ITM_CPXexV), ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_EQ(real34Text(&REGISTER_COMPLEX34_DATA(REGISTER_X)->re), "1.5");
  EXPECT_EQ(real34Text(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im), "-2");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)(amPolar | amGrad));
  // Rectangular both ways; a column vector too
  registerValues::setMatrix(REGISTER_X, 2, 1, {"3", "4"}, false);
  setRegisterTag(REGISTER_X, amDegree);  // not polar: a rectangular number
  EXPECT_EQ(run(ITM_VtoCPX, ITM_VtoCPX), ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
  EXPECT_EQ(real34Text(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im), "4");
  // Refused: a 3D vector, a complex number for VtoCPX, a vector for CPXtoV
  struct Refused {
    int16_t item;
    int     kind;  // 0: 3D vector, 1: complex, 2: 2D vector
  };
  for(const Refused &r : {Refused{ITM_CPXexV, 0}, Refused{ITM_VtoCPX, 1}, Refused{ITM_CPXtoV, 2}}) {
    if(r.kind == 1) {
      registerValues::setComplex(REGISTER_X, "1", "2");
    }
    else if(r.kind == 0) {
      registerValues::setMatrix(REGISTER_X, 1, 3, {"1", "2", "3"}, false);
    }
    else {
      registerValues::setMatrix(REGISTER_X, 1, 2, {"1", "2"}, false);
    }
    const std::string before = registerValues::describe(REGISTER_X);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run(r.item, (uint16_t)r.item), ERROR_INVALID_DATA_TYPE_FOR_OP);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(registerValues::describe(REGISTER_X), before);
  }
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
