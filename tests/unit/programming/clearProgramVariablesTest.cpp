// CLCVAR: every operand of the current program's steps becomes zero of its
// own type, the pointers of indirect steps too (not what they point at),
// missing named variables are made, and a non-programmable step stops the
// walk.
#include "support/programTestFixture.h"
#include "support/matrixTestSupport.h"

#include "core/defines.h"
#include "core/longIntegerRegisters.h"
#include "core/namedVariables.h"
#include "core/registerValueConversions.h"
#include "programming/clearProgramVariables.h"

#include <string>

class ClearProgramVariablesTest : public ProgramTest {
protected:
  static std::string shortIntegerText(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtShortInteger) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    uint16_t sign = 0;
    uint64_t value = 0;
    convertShortIntegerRegisterToUInt64(regist, &sign, &value);
    return std::to_string(value) + "#" + std::to_string(getRegisterTag(regist));
  }
  static std::string longIntegerText(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtLongInteger) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    real34_t r;
    char buffer[64];
    convertLongIntegerRegisterToReal34(regist, &r);
    return real34ToString(&r, buffer);
  }
  static void setComplex(calcRegister_t regist, const char *re, const char *im) {
    reallocateRegister(regist, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(regist), re, &ctxtReal34);
    stringToReal34(REGISTER_REAL34_DATA(regist) + 1, im, &ctxtReal34);
  }
};

static const uint8_t KS_M = 211;   // the lettered register M

TEST_F(ClearProgramVariablesTest, EveryOperandBecomesZeroOfItsOwnType) {
  // STO 05, RCL X, STO M, STO 'V', STO 06 .. STO 09, RCL→10, STO→'PTR',
  // KEY 1 XEQ→20, x=? 0 (a literal compare), then END; R40 is named by no step.
  loadProgramMemory(steps({label("P"), {ITM_STO, 5}, {ITM_RCL, REGISTER_X}, {ITM_STO, KS_M},
                           steps({{ITM_STO}, named(STRING_LABEL_VARIABLE, "V")}),
                           {ITM_STO, 6}, {ITM_STO, 7}, {ITM_STO, 8}, {ITM_STO, 9},
                           {ITM_RCL, INDIRECT_REGISTER, 10},
                           steps({{ITM_STO}, named(INDIRECT_VARIABLE, "PTR")}),
                           steps({op2(ITM_KEY), {1, ITM_XEQ, INDIRECT_REGISTER, 20}}),
                           {ITM_XEQU, VALUE_0},
                           END_STEP,
                           label("Q"), {ITM_STO, 40}, END_STEP}));
  setReal(5, "12.5", amDegree);
  setReal(REGISTER_X, "3");
  convertInt32ToLongIntegerRegister(-77, REGISTER_M);
  setString(6, "hello");
  setRealMatrix(7, 2, 3, {"1", "2", "3", "4", "5", "6"});
  convertUInt64ToShortIntegerRegister(0, 0xBEEF, 16, 8);
  setComplex(9, "1.5", "-2");
  setReal(10, "30");   // RCL→10 points at R30
  setReal(30, "7");
  setReal(20, "31");
  setReal(31, "8");
  setReal(40, "9");
  const calcRegister_t ptr = findOrAllocateNamedVariable("PTR");
  setString(ptr, "R30");
  ASSERT_EQ(findNamedVariable("V"), INVALID_VARIABLE);

  reallyRunFunction(ITM_CLCVAR, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);

  EXPECT_EQ(text(5), "0");
  EXPECT_EQ(getRegisterTag(5), (uint32_t)amDegree);
  EXPECT_EQ(text(REGISTER_X), "0");
  EXPECT_EQ(longIntegerText(REGISTER_M), "0");
  const calcRegister_t v = findNamedVariable("V");
  ASSERT_NE(v, INVALID_VARIABLE);
  EXPECT_EQ(text(v), "0");
  EXPECT_EQ(getRegisterDataType(6), (uint32_t)dtString);
  EXPECT_STREQ(REGISTER_STRING_DATA(6), "");
  EXPECT_EQ(matrixText(7), "2x3: 0 0 0 0 0 0");
  EXPECT_EQ(shortIntegerText(8), "0#16");
  ASSERT_EQ(getRegisterDataType(9), (uint32_t)dtComplex34);
  EXPECT_TRUE(real34IsZero(REGISTER_REAL34_DATA(9)) && real34IsZero(REGISTER_REAL34_DATA(9) + 1));
  // The pointers, not their targets.
  EXPECT_EQ(text(10), "0");
  EXPECT_EQ(text(30), "7");
  EXPECT_STREQ(REGISTER_STRING_DATA(ptr), "");
  EXPECT_EQ(text(20), "0");
  EXPECT_EQ(text(31), "8");
  // Another program's operand.
  EXPECT_EQ(text(40), "9");
}

TEST_F(ClearProgramVariablesTest, ComplexMatricesKeepTheirSizeAndLocalRegistersOfNoLevelAreLeftAlone) {
  // STO 07 and STO .00 with no local registers at this level.
  loadProgramMemory(steps({label("P"), {ITM_STO, 7}, {ITM_STO, FIRST_LOCAL_REGISTER_IN_KS_CODE}, {ITM_STO, 3}, END_STEP}));
  setComplexMatrix(7, 1, 2, {"1", "2", "3", "4"});
  setReal(3, "5");
  reallyRunFunction(ITM_CLCVAR, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(matrixText(7), "1x2: 0,0 0,0");
  EXPECT_EQ(text(3), "0");   // the walk went on past the local register
}

TEST_F(ClearProgramVariablesTest, ANonProgrammableStepStopsTheWalk) {
  // R/S cannot be a step: what comes before it is cleared, what comes after not.
  loadProgramMemory(steps({label("P"), {ITM_STO, 1}, op2(ITM_RS), {ITM_STO, 2}, END_STEP}));
  setReal(1, "4");
  setReal(2, "6");
  reallyRunFunction(ITM_CLCVAR, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NON_PROGRAMMABLE_COMMAND);
  EXPECT_EQ(text(1), "0");
  EXPECT_EQ(text(2), "6");
}

TEST_F(ClearProgramVariablesTest, ClcvarAsAStepOfItsProgram) {
  // LBL P, CLCVAR, RCL 05, RTN: the program reads its cleared register.
  loadProgramMemory(steps({label("P"), op2(ITM_CLCVAR), {ITM_RCL, 5}, {ITM_RTN}, END_STEP}));
  setReal(5, "3");
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "0");
}
