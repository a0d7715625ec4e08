// The stack <-> vector items, ->SPH and ->CYL against the mpmath model of
// tests/data/vectors/makeStackVectors.py: stack contents x items -> stack,
// last X, FLAG_3DPHYS and temporary information (P and M orders, r < 0 in
// polar input, the forms in all five angular modes, [0 0 0], [0 0 +-5],
// [1e-20 0 1]), refused inputs leaving everything as it was; vectors spread
// onto the stack and made again keep their elements to 34 digits; no
// memory for the new values changes nothing.

#include "support/matrixTestSupport.h"
#include "support/memoryExhaustion.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"

#include "core/calculatorSettings.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "mathematics/stackVectors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string &text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while(std::getline(in, part, separator)) {
    parts.push_back(part);
  }
  return parts;
}

uint32_t modeOf(const std::string &name) {
  static const std::map<std::string, uint32_t> modes = {{"RAD", amRadian}, {"GRAD", amGrad}, {"DEG", amDegree}, {"DMS", amDMS}, {"MULPI", amMultPi}};
  return modes.at(name);
}

int16_t itemOf(const std::string &name) {
  static const std::map<std::string, int16_t> items = {
    {"STKtoV3", ITM_STKtoV3}, {"STKtoV3_P", ITM_STKtoV3_P}, {"STKtoV3_M", ITM_STKtoV3_M}, {"V100", ITM_V100},
    {"V010", ITM_V010},       {"V001", ITM_V001},           {"STKtoV2", ITM_STKtoV2},     {"V10", ITM_V10},
    {"V01", ITM_V01},         {"STKTO3x1", ITM_STKTO3x1},   {"V3toSTK", ITM_V3toSTK},     {"V3toSTK_P", ITM_V3toSTK_P},
    {"V3toSTK_M", ITM_V3toSTK_M}, {"V2toSTK", ITM_V2toSTK}, {"3x1TOSTK", ITM_3x1TOSTK},   {"stkexV2", ITM_stkexV2},
    {"stkexV3", ITM_stkexV3}, {"V3toSPH", ITM_V3toSPH},     {"V3toCYL", ITM_V3toCYL},
  };
  return items.at(name);
}

// The tag of a vector's form: R, POL.m, SPH.m, CYL.m
uint32_t formTag(const std::string &form) {
  if(form == "R") {
    return amNone;
  }
  const std::vector<std::string> parts = split(form, '.');
  return modeOf(parts[1]) | (parts[0] == "CYL" ? 0u : (uint32_t)amPolar);
}

// A register from the fixture's value text
void setValue(calcRegister_t regist, const std::string &value) {
  if(value[0] == '#') {
    registerValues::setLongInteger(regist, value.c_str() + 1);
  }
  else if(value.rfind("s:", 0) == 0) {
    const std::string s = value.substr(2);
    reallocateRegister(regist, dtString, (uint16_t)TO_BLOCKS(s.size() + 1), amNone);
    strcpy(REGISTER_STRING_DATA(regist), s.c_str());
  }
  else if(value.rfind("m2x2:", 0) == 0) {
    const std::vector<std::string> e = split(value.substr(5), ',');
    registerValues::setMatrix(regist, 2, 2, {e[0].c_str(), e[1].c_str(), e[2].c_str(), e[3].c_str()}, false);
  }
  else if(value[0] == 'v') {
    const std::vector<std::string> parts = split(value, ':');
    const std::vector<std::string> e = split(parts[2], ',');
    std::vector<const char *> texts;
    for(const std::string &t : e) {
      texts.push_back(t.c_str());
    }
    const uint16_t n = (uint16_t)e.size();
    const bool column = parts[0] == "vc";
    registerValues::setMatrix(regist, column ? n : 1, column ? 1 : n, texts, false);
    setRegisterTag(regist, formTag(parts[1]));
  }
  else {
    const std::vector<std::string> parts = split(value, '@');
    reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, parts.size() > 1 ? modeOf(parts[1]) : (uint32_t)amNone);
    stringToReal34(REGISTER_REAL34_DATA(regist), parts[0].c_str(), &ctxtReal34);
  }
}

// Whether the real got is the expected value: +0 exactly for 0, else within
// two units of its 34th digit, or within 1e-36 of scale for a value far
// below the size of its vector.
bool realMatches(const real34_t *got, const std::string &expected, const real_t *scale) {
  if(expected == "0") {
    return real34IsZero(got) && !real34IsNegative(got);
  }
  if(referenceAccuracy::near(got, expected, 2)) {
    return true;
  }
  real_t g, e, d, bound;
  real34ToReal(got, &g);
  stringToReal(&e, expected.c_str(), &ctxtReal75);
  realSubtract(&d, &g, &e, &ctxtReal75);
  realSetPositiveSign(&d);
  stringToReal(&bound, "1e-36", &ctxtReal75);
  realMultiply(&bound, &bound, scale, &ctxtReal75);
  return realCompareLessEqual(&d, &bound);
}

// Compares a register with the fixture's value text; "" when it matches.
std::string mismatch(calcRegister_t regist, const std::string &expected) {
  const uint32_t type = getRegisterDataType(regist);
  const std::string got = registerValues::describe(regist) + " tag " + std::to_string(getRegisterTag(regist));
  real_t one;
  int32ToReal(&one, 1);
  if(expected[0] == '#') {
    return type == dtLongInteger && registerValues::longIntegerText(regist) == expected.substr(1) ? "" : got;
  }
  if(expected.rfind("s:", 0) == 0) {
    return type == dtString && expected.substr(2) == REGISTER_STRING_DATA(regist) ? "" : got;
  }
  if(expected[0] == 'v' || expected[0] == 'm') {
    const std::vector<std::string> parts = split(expected, ':');
    const bool m2x2 = parts[0] == "m2x2";
    const std::vector<std::string> e = split(m2x2 ? parts[1] : parts[2], ',');
    if(type != dtReal34Matrix) {
      return got;
    }
    const matrixHeader_t h = *REGISTER_MATRIX_HEADER(regist);
    const uint16_t n = (uint16_t)e.size();
    const bool column = parts[0] == "vc";
    const uint16_t rows = m2x2 ? 2 : column ? n : 1, cols = m2x2 ? 2 : column ? 1 : n;
    if(h.matrixRows != rows || h.matrixColumns != cols || (!m2x2 && getRegisterTag(regist) != formTag(parts[1]))) {
      return got;
    }
    real_t length;
    referenceAccuracy::euclideanLength(e, &length);
    for(uint16_t i = 0; i < n; i++) {
      if(!realMatches(&REGISTER_REAL34_MATRIX_ELEMENTS(regist)[i], e[i], &length)) {
        return got + " element " + std::to_string(i);
      }
    }
    return "";
  }
  const std::vector<std::string> parts = split(expected, '@');
  const uint32_t tag = parts.size() > 1 ? modeOf(parts[1]) : (uint32_t)amNone;
  if(type != dtReal34 || getRegisterTag(regist) != tag || !realMatches(REGISTER_REAL34_DATA(regist), parts[0], &one)) {
    return got;
  }
  return "";
}

class StackVectors : public MatrixTest {
protected:
  void SetUp() override {
    MatrixTest::SetUp();
    clearSystemFlag(FLAG_SSIZE8);
    clearSystemFlag(FLAG_CPXRES);
    clearSystemFlag(FLAG_SPCRES);
    setSystemFlag(FLAG_ASLIFT);
    significantDigits = 34;
  }
};

TEST_F(StackVectors, ItemsMatchTheModel) {
  const std::string path = std::string(TEST_SOURCE_DIR) + "/data/vectors/stackVectors.txt";
  const auto lines = referenceAccuracy::fixtureFileLines(path.c_str());
  ASSERT_GE(lines.size(), 140u);
  const calcRegister_t order[] = {REGISTER_T, REGISTER_Z, REGISTER_Y, REGISTER_X, REGISTER_L};
  for(const auto &line : lines) {
    SCOPED_TRACE(line.name);
    const std::vector<std::string> &f = line.fields;
    ASSERT_GE(f.size(), 9u);
    ASSERT_EQ(f[7], "->");
    currentAngularMode = (uint8_t)modeOf(f[2]);
    if(f[1] == "1") {
      setSystemFlag(FLAG_3DPHYS);
    }
    else {
      clearSystemFlag(FLAG_3DPHYS);
    }
    for(int r = 0; r < 4; r++) {
      setValue(order[r], f[3 + r]);
    }
    setValue(REGISTER_L, "99");
    uint8_t error = ERROR_NONE;
    testing::internal::CaptureStdout();
    for(const std::string &name : split(f[0], ',')) {
      temporaryInformation = TI_NO_INFO;
      const int16_t item = itemOf(name);
      error = run(item, indexOfItems[item].param);
      if(error != ERROR_NONE) {
        break;
      }
    }
    const std::string output = testing::internal::GetCapturedStdout();
    if(f[8].rfind("err=", 0) == 0) {
      const uint8_t expected = f[8] == "err=OP" ? ERROR_INVALID_DATA_TYPE_FOR_OP : ERROR_INVALID_DATA_TYPE_FOR_POLAR_RECT;
      EXPECT_EQ(error, expected) << output;
      EXPECT_EQ(getSystemFlag(FLAG_3DPHYS), f[1] == "1");
      for(int r = 0; r < 4; r++) {
        EXPECT_EQ(mismatch(order[r], f[3 + r]), "") << "register " << r << " not restored";
      }
      EXPECT_EQ(mismatch(REGISTER_L, "99"), "");
      continue;
    }
    ASSERT_EQ(error, ERROR_NONE) << output;
    ASSERT_EQ(f.size(), 15u);
    for(int r = 0; r < 5; r++) {
      EXPECT_EQ(mismatch(order[r], f[8 + r]), "") << "register " << "TZYXL"[r] << " expected " << f[8 + r];
    }
    EXPECT_EQ(getSystemFlag(FLAG_3DPHYS), f[13] == "1");
    if(f[14] == "0") {
      // No form to show; in a conversion menu (MyMenu after the reset)
      // the dispatcher notes what the item's name converts into
      EXPECT_TRUE(temporaryInformation == TI_NO_INFO || temporaryInformation == TI_CONV_MENU_STR) << (int)temporaryInformation;
    }
    else {
      EXPECT_EQ(std::to_string(temporaryInformation), f[14]);
    }
  }
}

// Vectors in every form and mode spread onto the stack and made again: the
// elements come back to a few units of the 34th digit of the length.
TEST_F(StackVectors, SpreadAndMadeAgainKeepTheElements) {
  struct Form {
    uint32_t polarBit;
    int16_t  spread, make;
    uint16_t size;
  };
  const Form forms[] = {
    {amPolar, ITM_V2toSTK, ITM_STKtoV2, 2},       {amPolar, ITM_V3toSTK_P, ITM_STKtoV3_P, 3},
    {amPolar, ITM_V3toSTK_M, ITM_STKtoV3_M, 3},   {0, ITM_V3toSTK, ITM_STKtoV3, 3},
    {amNone, ITM_V3toSTK, ITM_STKtoV3, 3},        {amNone, ITM_V2toSTK, ITM_STKtoV2, 2},
  };
  const char *const vectors[] = {"-3.25,4.5,-12.125", "1e-20,0,1", "0.1234567890123456789012345678901234,-7,2e-5", "-1,0,0", "5,-5,5"};
  const uint32_t modes[] = {amRadian, amGrad, amDegree, amDMS, amMultPi};
  currentAngularMode = amDegree;
  for(const Form &form : forms) {
    for(uint32_t am : modes) {
      for(const char *text : vectors) {
        const std::vector<std::string> e = split(text, ',');
        SCOPED_TRACE(std::string(text) + " mode " + std::to_string(am) + " item " + std::to_string(form.spread));
        std::vector<const char *> texts;
        for(uint16_t i = 0; i < form.size; i++) {
          texts.push_back(e[i].c_str());
        }
        registerValues::setMatrix(REGISTER_X, 1, form.size, texts, false);
        setRegisterTag(REGISTER_X, form.polarBit == amNone ? (uint32_t)amNone : (am | form.polarBit));
        const uint32_t tag = getRegisterTag(REGISTER_X);
        ASSERT_EQ(run(form.spread, indexOfItems[form.spread].param), ERROR_NONE);
        ASSERT_EQ(run(form.make, indexOfItems[form.make].param), ERROR_NONE);
        EXPECT_EQ(getRegisterTag(REGISTER_X), tag);
        real_t length;
        referenceAccuracy::euclideanLength(std::vector<std::string>(e.begin(), e.begin() + form.size), &length);
        real_t bound;
        stringToReal(&bound, "1e-33", &ctxtReal75);
        realMultiply(&bound, &bound, &length, &ctxtReal75);
        for(uint16_t i = 0; i < form.size; i++) {
          real_t g, x, d;
          real34ToReal(&REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X)[i], &g);
          stringToReal(&x, e[i].c_str(), &ctxtReal75);
          realSubtract(&d, &g, &x, &ctxtReal75);
          realSetPositiveSign(&d);
          EXPECT_TRUE(realCompareLessEqual(&d, &bound)) << "element " << i << ": "
                                                        << referenceAccuracy::partText(&REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X)[i]);
        }
      }
    }
  }
}

// With memory short at every level, an item that fails (RAM is full, or
// no memory for the new vector) leaves the stack, last X and the flag as
// they were.
TEST_F(StackVectors, NoMemoryChangesNothing) {
  struct Case {
    int16_t     item;
    const char *y;
    const char *x;
    uint8_t     memoryError;  // what the last allocation reports
  };
  const Case cases[] = {
    {ITM_STKtoV3_P, "90@DEG", "0@DEG", ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX},
    {ITM_V3toSTK_M, "7", "v:SPH.DEG:1,2,2", ERROR_RAM_FULL},
  };
  currentAngularMode = amDegree;
  for(const Case &c : cases) {
    SCOPED_TRACE(c.item);
    bool sawMemoryError = false;
    for(size_t left = 0; left <= 64; left++) {
      lastErrorCode = ERROR_NONE;
      clearSystemFlag(FLAG_3DPHYS);
      setValue(REGISTER_T, "8");
      setValue(REGISTER_Z, "5");
      setValue(REGISTER_Y, c.y);
      setValue(REGISTER_X, c.x);
      setValue(REGISTER_L, "99");
      saveForUndo();
      uint8_t error;
      testing::internal::CaptureStdout();
      {
        MemoryExhaustion shortage(left);
        error = run(c.item, indexOfItems[c.item].param);
      }
      testing::internal::GetCapturedStdout();
      if(error == ERROR_NONE) {
        continue;
      }
      sawMemoryError = sawMemoryError || error == c.memoryError;
      EXPECT_TRUE(error == ERROR_RAM_FULL || error == ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX) << (int)error;
      EXPECT_EQ(mismatch(REGISTER_T, "8"), "") << left;
      EXPECT_EQ(mismatch(REGISTER_Z, "5"), "") << left;
      EXPECT_EQ(mismatch(REGISTER_Y, c.y), "") << left;
      EXPECT_EQ(mismatch(REGISTER_X, c.x), "") << left;
      EXPECT_EQ(mismatch(REGISTER_L, "99"), "") << left;
      EXPECT_FALSE(getSystemFlag(FLAG_3DPHYS));
    }
    EXPECT_TRUE(sawMemoryError);
  }
}

// A complex number on the stack makes a complex vector of the parts as
// they are; a complex matrix spreads element by element with its tag.
TEST_F(StackVectors, ComplexCoordinates) {
  currentAngularMode = amDegree;
  setValue(REGISTER_Z, "1");
  registerValues::setComplex(REGISTER_Y, "2", "-3");
  setValue(REGISTER_X, "4");
  ASSERT_EQ(run(ITM_STKtoV3_M, 2), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "1x3: 1,0 2,-3 4,0");
  ASSERT_EQ(run(ITM_3x1TOSTK, 9), ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_Y), dtComplex34);
  EXPECT_EQ(real34Text(&REGISTER_COMPLEX34_DATA(REGISTER_Y)->im), "-3");
  ASSERT_EQ(getRegisterDataType(REGISTER_Z), dtComplex34);
  EXPECT_EQ(real34Text(&REGISTER_COMPLEX34_DATA(REGISTER_Z)->re), "1");
  EXPECT_EQ(temporaryInformation, TI_VECTORCOMP_3DRECT);
}

// The details of the refusals: the shape of a matrix that is no vector of
// the item, and 0x0 for a value that is no matrix.
TEST_F(StackVectors, RefusalsNameTheShape) {
  currentAngularMode = amDegree;
  registerValues::setMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"}, false);
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(ITM_V2toSTK, 6), ERROR_INVALID_DATA_TYPE_FOR_OP);
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("2\xc3\x97" "2 matrix"), std::string::npos) << output;
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(ITM_V3toCYL, 255), ERROR_INVALID_DATA_TYPE_FOR_POLAR_RECT);
  output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("Err 3: 2D or 3D Vector required, not a real34 matrix, 2x2"), std::string::npos) << output;
  setValue(REGISTER_X, "s:ab");
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(ITM_V3toSPH, 255), ERROR_INVALID_DATA_TYPE_FOR_POLAR_RECT);
  output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("Err 2: 2D or 3D Vector required, not a string, 0x0"), std::string::npos) << output;
}
}  // namespace

namespace {
// A zero element made from coordinates (0 x cos 1 degree in the 39-digit
// context) is stored as a plain 0, not as 0E-39.
TEST_F(StackVectors, ZeroElementsArePlainZeros) {
  currentAngularMode = amDegree;
  setValue(REGISTER_Z, "0");
  setValue(REGISTER_Y, "1@DEG");
  setValue(REGISTER_X, "2");
  ASSERT_EQ(run(ITM_STKtoV3_M, 2), ERROR_NONE);
  char buffer[64];
  for(int i = 0; i < 2; i++) {
    EXPECT_STREQ(real34ToString(&REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X)[i], buffer), "0") << i;
  }
}
}  // namespace
