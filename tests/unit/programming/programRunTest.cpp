// Running programs: branching through labels and subroutine levels, local
// data, skips after tests, literals, indirect arguments, and the stops at
// errors, at STOP and at steps that cannot be run.
#include "support/programTestFixture.h"

#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/stack.h"
#include "programming/runProgram.h"
#include "support/memoryExhaustion.h"

static bytes_t number(const char *text) {
  return textLiteral(STRING_LONG_INTEGER, text);
}
static const bytes_t ADD = {ITM_ADD};
static const bytes_t RTN = {ITM_RTN};

class ProgramRunTest : public ProgramTest {};

TEST_F(ProgramRunTest, AProgramRunByXeqLeavesItsResultAndStopsOnStepOne) {
  loadProgramMemory(steps({label("A"), number("1"), number("2"), ADD, RTN, END_STEP}));
  runLabel("A");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(xAsInt(), 3);
  EXPECT_EQ(programRunStop, PGM_STOPPED);
  EXPECT_EQ(currentLocalStepNumber, 1);
  EXPECT_EQ(currentProgramNumber, 1);
}

TEST_F(ProgramRunTest, SubroutinesReturnThroughRtnEndAndSkipForms) {
  // XEQ 10 adds 1; XEQ.SKP 10 makes its return skip the literal 100;
  // XEQ 'S' (another program) adds 1000 and returns through its END.
  loadProgramMemory(steps({label("M"), number("0"),
                           {ITM_XEQ, 10}, {ITM_XEQP1, 10}, number("100"), steps({{ITM_XEQ}, named(STRING_LABEL_VARIABLE, "S")}),
                           {ITM_XEQ, 11}, number("7"), RTN,
                           {ITM_LBL, 10}, number("1"), ADD, RTN,
                           {ITM_LBL, 11}, {ITM_RTNP1}, END_STEP,
                           label("S"), number("1000"), ADD, END_STEP}));
  runLabel("M");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // RTN.SKP skipped the literal 7.
  EXPECT_EQ(xAsInt(), 1002);
  EXPECT_EQ(currentSubroutineLevelData->subroutineLevel, 0);
  EXPECT_EQ(programRunStop, PGM_STOPPED);
}

TEST_F(ProgramRunTest, XeqSkipNeverSkipsPastTheEnd) {
  // The XEQ.SKP is the last step before END: its return lands on the END
  // and the run ends there, never in the next program (which pushes 99).
  loadProgramMemory(steps({label("P"), {ITM_GTO, 1}, {ITM_LBL, 10}, RTN, {ITM_LBL, 1}, number("5"), {ITM_XEQP1, 10}, END_STEP,
                           label("Q"), number("99"), END_STEP}));
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(xAsInt(), 5);
  EXPECT_EQ(currentSubroutineLevelData->subroutineLevel, 0);
}

TEST_F(ProgramRunTest, RclSkipSkipsTheNextStepButNeverPastTheEnd) {
  // RCL.SKP 05 recalls 7 and skips the literal 100: 7 + 1. At the last step
  // before END it lands on the END: the next program's 99 never runs.
  loadProgramMemory(steps({label("P"), steps({op2(ITM_RCLP1), {5}}), number("100"), number("1"), ADD, END_STEP,
                           label("Q"), number("2"), steps({op2(ITM_RCLP1), {5}}), END_STEP,
                           label("R"), number("99"), END_STEP}));
  setReal(5, "7");
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(xAsInt(), 8);
  runLabel("Q");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "7");
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), dtLongInteger);  // the 2, under no 99
}

TEST_F(ProgramRunTest, LocalLabelsBelongToTheirProgram) {
  // Program 2 has label 10; program 1 jumps to its own 10 only.
  loadProgramMemory(steps({label("P"), {ITM_GTO, 10}, number("1"), {ITM_LBL, 10}, number("2"), END_STEP,
                           label("Q"), {ITM_LBL, 10}, number("3"), END_STEP}));
  runLabel("P");
  EXPECT_EQ(xAsInt(), 2);
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), dtReal34);  // the 1 was jumped over
}

TEST_F(ProgramRunTest, AMissingLabelStopsTheRunOnTheFailingStep) {
  loadProgramMemory(steps({label("P"), number("4"), {ITM_GTO, 105}, number("5"), END_STEP}));
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_LABEL_NOT_FOUND);
  EXPECT_EQ(programRunStop, PGM_STOPPED);
  EXPECT_EQ(currentLocalStepNumber, 3);
  // A named label that does not exist fails the same way; LBL? answers false.
  loadProgramMemory(steps({label("P"), op2(ITM_LBLQ), named(STRING_LABEL_VARIABLE, "NO"), number("1"), number("2"),
                           steps({{ITM_XEQ}, named(STRING_LABEL_VARIABLE, "NO")}), END_STEP}));
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_LABEL_NOT_FOUND);
  EXPECT_EQ(currentLocalStepNumber, 5);
}

TEST_F(ProgramRunTest, TestsSkipOneStepAndCompareWithLiterals) {
  // x=? 1 with X = 1 runs the next step; x=? 0 skips it.
  loadProgramMemory(steps({label("P"), number("1"), {ITM_XEQU, VALUE_1}, number("10"), {ITM_XEQU, VALUE_0}, number("20"), END_STEP}));
  runLabel("P");
  EXPECT_EQ(xAsInt(), 10);
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), dtLongInteger);
}

TEST_F(ProgramRunTest, ASumLoopWithAComparisonTest) {
  // R00 counts 1..10, R01 sums: LBL 01, 1, STO+ 00, RCL 00, STO+ 01, 10, x<? 00 ... loop while R00 < 10.
  loadProgramMemory(steps({label("SUM"), number("0"), {ITM_STO, 0}, {ITM_STO, 1},
                           {ITM_LBL, 1}, number("1"), {ITM_STOADD, 0}, {ITM_RCL, 0}, {ITM_STOADD, 1},
                           number("10"), {ITM_XGT, 0}, {ITM_GTO, 1}, {ITM_RCL, 1}, END_STEP}));
  runLabel("SUM");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(xAsInt(), 55);
}

TEST_F(ProgramRunTest, LocalRegistersAndFlagsBelongToTheirLevel) {
  // The caller keeps 2 local registers; the subroutine makes 5 and sets its
  // local flag .03; after RTN the caller's data is current again.
  loadProgramMemory(steps({label("P"), op2(ITM_LocR), {2}, number("7"), {ITM_STO, 112},
                           {ITM_XEQ, 10}, {ITM_RCL, 112}, RTN,
                           {ITM_LBL, 10}, op2(ITM_LocR), {5}, {ITM_SF, 115}, number("9"), {ITM_STO, 112}, RTN, END_STEP}));
  const size_t before = pelmoMemInBlocks;
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(xAsInt(), 7);
  // The top-level return freed level 0's local data as well.
  EXPECT_EQ(currentLocalRegisters, nullptr);
  EXPECT_EQ(currentLocalFlags, nullptr);
  EXPECT_EQ(currentSubroutineLevelData->subroutineLevel, 0);
  EXPECT_LE(pelmoMemInBlocks, before + 8);  // registers X..Z may have grown; no level is left behind
}

TEST_F(ProgramRunTest, IndirectBranchesReadTheirLabelFromARegister) {
  loadProgramMemory(steps({label("P"), {ITM_GTO, INDIRECT_REGISTER, 5}, number("1"), {ITM_LBL, 12}, number("2"), END_STEP}));
  setReal(5, "12.7");
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(xAsInt(), 2);
  setString(5, "P");
  setReal(6, "500");
  loadProgramMemory(steps({label("P"), {ITM_GTO, INDIRECT_REGISTER, 6}, END_STEP}));
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
}

TEST_F(ProgramRunTest, InvalidBytesStopTheRunOnTheirStep) {
  // RCL through register code 230, a LBL whose byte has no successor,
  // and a flag byte 150: each stops with an error instead of running on.
  const bytes_t bad[] = {{ITM_RCL, INDIRECT_REGISTER, 230}, {ITM_LBL, 124}, {ITM_SF, 150}};
  for(const bytes_t &step : bad) {
    loadProgramMemory(steps({label("P"), number("1"), step, number("2"), END_STEP}));
    runLabel("P");
    EXPECT_NE(lastErrorCode, ERROR_NONE) << (int)step[1];
    EXPECT_EQ(programRunStop, PGM_STOPPED);
    EXPECT_EQ(currentLocalStepNumber, 3) << (int)step[1];
  }
}

TEST_F(ProgramRunTest, StopLeavesThePointerAfterItAndRsGoesOn) {
  loadProgramMemory(steps({label("P"), number("1"), {ITM_STOP}, number("2"), RTN, END_STEP}));
  runLabel("P");
  EXPECT_EQ(programRunStop, PGM_WAITING);
  EXPECT_EQ(currentLocalStepNumber, 4);
  EXPECT_EQ(xAsInt(), 1);
  reallyRunFunction(ITM_RS, NOPARAM);
  EXPECT_EQ(xAsInt(), 2);
  EXPECT_EQ(programRunStop, PGM_STOPPED);
}

TEST_F(ProgramRunTest, CaseAndBackMoveThePointer) {
  // CASE 00 with R00 = 3 continues with the third step after it.
  loadProgramMemory(steps({label("P"), op2(ITM_CASE), {0}, number("1"), number("2"), number("3"), RTN, END_STEP}));
  setReal(0, "3");
  runLabel("P");
  EXPECT_EQ(xAsInt(), 3);
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), dtReal34);
  setReal(0, "-4");
  runLabel("P");
  EXPECT_EQ(xAsInt(), 3);
  EXPECT_EQ(getRegisterDataType(REGISTER_Z), dtLongInteger);
  setString(0, "x");
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  currentLocalStepNumber = 3;
  fnBack(5);
  EXPECT_EQ(currentLocalStepNumber, 1);
  currentLocalStepNumber = 5;
  fnBack(2);
  EXPECT_EQ(currentLocalStepNumber, 3);
}

TEST_F(ProgramRunTest, AnErrorStopsTheRunAndShows) {
  loadProgramMemory(steps({label("P"), number("1"), number("0"), {ITM_DIV}, number("9"), END_STEP}));
  setReal(REGISTER_X, "6");
  runLabel("P");
  EXPECT_NE(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(programRunStop, PGM_STOPPED);
  EXPECT_EQ(currentLocalStepNumber, 4);
  // No snapshot is taken while a program runs: the error's undo gives back
  // the stack as the XEQ found it, and nothing after the failing step ran.
  EXPECT_EQ(xAsInt(), 6);
}

TEST_F(ProgramRunTest, AStepThatCannotBeProgrammedStopsTheRun) {
  loadProgramMemory(steps({label("P"), op2(ITM_RS), number("1"), END_STEP}));
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_NON_PROGRAMMABLE_COMMAND);
}

TEST_F(ProgramRunTest, ASubroutineLevelThatCannotBeAllocatedChangesNothing) {
  loadProgramMemory(steps({label("P"), {ITM_XEQ, 10}, RTN, {ITM_LBL, 10}, RTN, END_STEP}));
  goToPgmStep(1, 2);
  programRunStop = PGM_RUNNING;
  subroutineLevelHeader_t *level = currentSubroutineLevelData;
  {
    MemoryExhaustion exhaustion(0);
    fnExecute(10);
  }
  programRunStop = PGM_STOPPED;
  EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  EXPECT_EQ(currentSubroutineLevelData, level);
  EXPECT_EQ(currentLocalStepNumber, 2);
}

TEST_F(ProgramRunTest, LabelQueriesAndTopQuery) {
  loadProgramMemory(steps({label("P"), {ITM_LBL, 10}, END_STEP}));
  fnCheckLabel(10);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  fnCheckLabel(11);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
  fnCheckLabel(FIRST_LABEL + 2);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
  fnIsTopRoutine(NOPARAM);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
}

TEST_F(ProgramRunTest, LiteralsPushTheirTypes) {
  loadProgramMemory(steps({label("P"), textLiteral(STRING_REAL34, "1.5"), textLiteral(STRING_COMPLEX34, "3-i4"),
                           steps({{ITM_LITERAL}, named(STRING_LABEL_VARIABLE, "Hi")}),
                           {ITM_LITERAL, STRING_SHORT_INTEGER, 16, 2, 'F', 'F'}, END_STEP}));
  runLabel("P");
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), dtShortInteger);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
  uint16_t sign;
  uint64_t value;
  convertShortIntegerRegisterToUInt64(REGISTER_X, &sign, &value);
  EXPECT_EQ(value, 255u);
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), dtString);
  EXPECT_STREQ(REGISTER_STRING_DATA(REGISTER_Y), "Hi");
  ASSERT_EQ(getRegisterDataType(REGISTER_Z), dtComplex34);
  char buffer[64];
  const real34_t *parts = (const real34_t *)REGISTER_DATA(REGISTER_Z);
  EXPECT_STREQ(real34ToString(parts, buffer), "3");
  EXPECT_STREQ(real34ToString(parts + 1, buffer), "-4");
  EXPECT_EQ(text(REGISTER_T), "1.5");
}

// Long-integer literals of up to 18 digits go straight into X; every one
// must give the register GMP's value of its text gives, byte for byte.
TEST_F(ProgramRunTest, LongIntegerLiteralsGiveTheRegisterOfTheirValue) {
  for(const char *digits : {"0", "7", "+7", "-5", "-0", "999999999999999999", "-999999999999999999", "1000000000000000000",
                            "18446744073709551616", "000123"}) {
    SCOPED_TRACE(digits);
    loadProgramMemory(steps({label("P"), textLiteral(STRING_LONG_INTEGER, digits), END_STEP}));
    runLabel("P");
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
    mpz_t value;
    mpz_init_set_str(value, digits[0] == '+' ? digits + 1 : digits, 10);
    convertLongIntegerToLongIntegerRegister(value, REGISTER_Y);
    mpz_clear(value);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtLongInteger);
    EXPECT_EQ(getRegisterTag(REGISTER_X), getRegisterTag(REGISTER_Y));
    const uint16_t blocks = getRegisterMaxDataLengthInBlocks(REGISTER_Y);
    ASSERT_EQ(getRegisterMaxDataLengthInBlocks(REGISTER_X), blocks);
    EXPECT_EQ(memcmp(REGISTER_DATA(REGISTER_X), REGISTER_DATA(REGISTER_Y), TO_BYTES(blocks + 1u)), 0);
  }
}
