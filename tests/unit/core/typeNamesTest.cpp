// Names of types, tags, modes and regression models.
#include "support/calculatorFixture.h"

#include "core/typeNames.h"

namespace {

using TypeNames = CalculatorTest;

// Looks up the names of data types, tags, modes and regression models by their codes and compares
// the whole text, padding blanks included. An unknown data type or angular mode gives question
// marks. The last test covers the two helpers that take blanks out again.
TEST_F(TypeNames, DataTypes) {
  EXPECT_STREQ(getDataTypeName(5, true, true), "a string             ");
  EXPECT_EQ(strlen(getDataTypeName(5, true, true)), 21u);
  EXPECT_STREQ(getDataTypeName(12, false, false), "???");
  EXPECT_STREQ(getDataTypeName(dtReal34Matrix, false, false), "real34 matrix");
  setString(REGISTER_Y, "s");
  EXPECT_STREQ(getRegisterDataTypeName(REGISTER_Y, true, false), "a string");
}

TEST_F(TypeNames, Tags) {
  setReal(REGISTER_X, "1", amDMS);
  EXPECT_STREQ(getRegisterTagName(REGISTER_X, false), "dms     ");
  uInt64ToLongIntegerRegister(5, true, REGISTER_Y);
  EXPECT_STREQ(getRegisterTagName(REGISTER_Y, false), "negative");
  // For a short integer the tag is the base, so 16 reads as "base 16"; for the long integer above
  // it is the sign.
  reallocateRegister(REGISTER_Z, dtShortInteger, 2, 16);
  EXPECT_STREQ(getRegisterTagName(REGISTER_Z, false), "base 16 ");
  EXPECT_STREQ(getAngularModeName(amDMS), "d.ms  ");
  EXPECT_STREQ(getAngularModeName(9), "???   ");
  EXPECT_STREQ(getShortIntegerModeName(2), "2compl");
}

TEST_F(TypeNames, RegressionModels) {
  // The index is that of the lowest model selected: 6 has bits 1 and 2 set and gives 1. An empty
  // selection shares index 9 with 512.
  const struct { uint16_t selection, index; } cases[] = {
    {0, 9}, {1, 0}, {2, 1}, {6, 1}, {512, 9}, {256, 8}, {0x400, 0}, {CF_POWER_FITTING | CF_GAUSS_FITTING, 3},
  };
  for(const auto &c : cases) {
    EXPECT_EQ(LogBaseTwoOfPowersOfTwo(c.selection), c.index) << c.selection;
  }
  EXPECT_STREQ(getCurveFitModeName(0), "Orthogonal ");
  EXPECT_STREQ(getCurveFitModeNames(CF_LINEAR_FITTING | CF_POWER_FITTING), "Linear Power");
  EXPECT_STREQ(getCurveFitModeNames(0), "???        ");
  EXPECT_STREQ(getRunningModeName(6), "PGM_SINGLE_STEP");
}

TEST_F(TypeNames, Blanks) {
  EXPECT_STREQ(eatSpacesEnd("Power      "), "Power");
  // A text of blanks only keeps one of them and does not become empty.
  EXPECT_STREQ(eatSpacesEnd("   "), " ");
  EXPECT_STREQ(eatSpacesMid(" a b  c "), "abc");
}

}  // namespace
