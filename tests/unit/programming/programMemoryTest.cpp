// Program memory: its layout after a reset, the length of every kind of
// step walked forward and backward, invalid bytes, the lists, growth and
// shrinking, and the refusals when memory is short.
#include "support/programTestFixture.h"

#include "support/memoryExhaustion.h"

#include "core/memory.h"
#include "programming/insertion.h"

#include <vector>

class ProgramMemoryTest : public ProgramTest {};

TEST_F(ProgramMemoryTest, ResetHoldsOneEndAndTheMarker) {
  EXPECT_EQ(programMemory(), (bytes_t{0x85, 0xB2, 0xFF, 0xFF}));
  EXPECT_EQ(freeProgramBytes, 0u);
  EXPECT_EQ(numberOfPrograms, 1);
  EXPECT_EQ(numberOfLabels, 0);
  EXPECT_EQ(getNumberOfSteps(), 1);
  EXPECT_EQ(_getProgramSize(), 2u);
  EXPECT_EQ(programMemorySizeInBlocks(), 1);
}

// One step of each shape; the walk must find every start, forward and back.
TEST_F(ProgramMemoryTest, EveryStepShapeIsWalkedForwardAndBackward) {
  const std::vector<bytes_t> table = {
    {0x01, 0x05},                                  // LBL 05
    {0x01, 0x64},                                  // LBL A
    steps({{0x01}, named(0xFD, "AB")}),            // LBL 'AB'
    {0x2C, 0x75},                                  // STO .05
    {0x2C, 0xD3},                                  // STO M
    {0x33, 0xFE, 0x73},                            // RCL indirect .03
    steps({{0x33}, named(0xFF, "ABC")}),           // RCL indirect 'ABC'
    {0x80, 0xCF, 0xFA, 0x0A},                      // CNST 260
    {0x80, 0xCF, 0x05},                            // CNST 5
    {0x85, 0xD9, 0x03, 0x03, 0x0A},                // KEY 3 XEQ 10
    {0x72, 0x09, 0x03, 0x31, 0x2E, 0x35},          // literal 1.5
    steps({{0x72, 0x03}, bytes_t(16, 0x22)}),       // binary real
    steps({{0x72, 0x04}, bytes_t(32, 0x22)}),       // binary complex
    steps({{0x72, 0x01, 0x10}, bytes_t(8, 0x01)}),  // binary short integer
    {0x72, 0x07, 0x02, 0x02, 0x31, 0x30},          // short integer 10 base 2
    steps({op2(ITM_REM), named(0xFD, "hi")}),      // REM 'hi'
    {0x1F, 0xFA, 0x03},                            // SF system flag 3
    {0x0D, 0xFC},                                  // x=? 1
    steps({op2(ITM_RNG), {0x01, 0x02}}),            // RNG 258
    {0x7F},                                        // item 127, one byte
    op2(128),                                      // item 128, two bytes
    END_STEP,
  };
  bytes_t all;
  std::vector<size_t> starts;
  for(const bytes_t &step : table) {
    starts.push_back(all.size());
    all.insert(all.end(), step.begin(), step.end());
  }
  loadProgramMemory(all);

  uint8_t *step = beginOfProgramMemory;
  for(size_t i = 0; i < table.size(); i++) {
    ASSERT_EQ(step, beginOfProgramMemory + starts[i]) << "forward, step " << i;
    step = findNextStep(step);
  }
  EXPECT_TRUE(isAtEndOfPrograms(step));
  EXPECT_EQ(findNextStep(step), nullptr);
  for(size_t i = table.size(); i-- > 0;) {
    step = findPreviousStep(step);
    ASSERT_EQ(step, beginOfProgramMemory + starts[i]) << "backward, step " << i;
  }
  EXPECT_EQ(findPreviousStep(beginOfProgramMemory), beginOfProgramMemory);
  // The KEY step's second item is the embedded XEQ.
  EXPECT_EQ(findKey2ndParam(beginOfProgramMemory + starts[9]), beginOfProgramMemory + starts[9] + 3);
}

TEST_F(ProgramMemoryTest, InvalidFirstBytesAreRefused) {
  struct { uint16_t kind; uint8_t byte; } cases[] = {
    {PARAM_DECLARE_LABEL, 124}, {PARAM_DECLARE_LABEL, 254}, {PARAM_LABEL, 200}, {PARAM_REGISTER, 225},
    {PARAM_FLAG, 150}, {PARAM_FLAG, 251}, {PARAM_NUMBER_8, 250}, {PARAM_COMPARE, 230}, {PARAM_NUMBER_8_16, 252},
    {PARAM_MENU, 10}, {0, 0},
  };
  for(auto c : cases) {
    uint8_t bytes[4] = {c.byte, 0, 0, 0};
    EXPECT_EQ(countOpBytes(bytes, c.kind), nullptr) << "kind " << c.kind << " byte " << (int)c.byte;
  }
  uint8_t literal[2] = {2, 0};
  EXPECT_EQ(countLiteralBytes(literal), nullptr);
}

TEST_F(ProgramMemoryTest, AnInvalidLabelParameterIsReportedOnALineOfItsOwn) {
  uint8_t bytes[4] = {210, 0, 0, 0};
  testing::internal::CaptureStdout();
  EXPECT_EQ(countOpBytes(bytes, PARAM_LABEL), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nIn function countOpBytes: case PARAM_LABEL, 210 is not a valid parameter!\n");
}

TEST_F(ProgramMemoryTest, CheckedBytesRejectWhatARunCannotUse) {
  const std::vector<std::pair<bytes_t, bool>> cases = {
    {steps({{0x01, 0x05}, {0x2C, 0x05}, END_STEP}), true},
    {{0x01, 0x7C}, false},                       // LBL 124
    {{0x2C, 0xE6}, false},                       // STO 230
    {{0x33, 0xFE, 0xE6}, false},                 // RCL indirect through code 230
    {{0x85}, false},                             // opcode cut in two
    {op2(2801), false},                          // beyond the item table
    {op2(ITM_RS), false},                        // R/S cannot be programmed
    {{0x72, 0x02, 0x00}, false},                 // binary long integer literal
    {{0x72, 0x09, 0x05, 0x31}, false},           // text shorter than its length
    {{0x1F, 0xFA, 0x90}, false},                 // system flag 144
    {{0x85, 0xD9, 0x03, 0x04, 0x0A}, false},     // KEY without GTO or XEQ
    {steps({op2(ITM_KEY), {0x05}, END_STEP}), false},   // KEY without its label part
    {{0x03, 0xFD, 0x00, 0x25}, false},           // XEQ of an empty name (a backup that was refused)
    {steps({op2(ITM_OPEN_MENU), {0x64}}), false},       // a menu by number
    {steps({{0x01}, named(0xFD, "AB")}), true},
    // A parameter that stops after its first byte (the last byte of the
    // file): nothing is read beyond it.
    {{0x33, 0xFE}, false},                       // RCL indirect, register missing
    {{0x33, 0xFF}, false},                       // RCL indirect, name length missing
    {{0x01, 0xFD}, false},                       // LBL named, name length missing
    {{0x1F, 0xFA}, false},                       // system flag, number missing
    {{0x01, 0xFD, 0x01, 0x51, 0x37, 0xFF}, false}, // found by the READP fuzz target
  };
  for(size_t i = 0; i < cases.size(); i++) {
    bytes_t copy = cases[i].first;
    EXPECT_EQ(checkProgramBytes(copy.data(), (uint32_t)copy.size()), cases[i].second) << "case " << i;
  }
}

TEST_F(ProgramMemoryTest, ListsNumberLabelsAndPrograms) {
  // Program 1: LBL 'AB', 1, LBL 10, RTN, END; program 2: LBL 'AB', LBL 'CD' (no END).
  loadProgramMemory(steps({steps({{0x01}, named(0xFD, "AB")}), textLiteral(STRING_LONG_INTEGER, "1"), {0x01, 0x0A}, {0x04}, END_STEP,
                           steps({{0x01}, named(0xFD, "AB")}), steps({{0x01}, named(0xFD, "CD")})}));
  ASSERT_EQ(numberOfLabels, 4);
  EXPECT_EQ(labelList[0].step, 1);
  EXPECT_EQ(labelList[1].step, -3);
  EXPECT_EQ(labelList[2].step, 6);
  EXPECT_EQ(labelList[2].program, 2);
  ASSERT_EQ(numberOfPrograms, 2);
  EXPECT_EQ(programList[1].step, 6);
  EXPECT_EQ(findNamedLabel("AB"), FIRST_LABEL + 0);
  EXPECT_EQ(findNamedLabelWithDuplicate("AB", 1), FIRST_LABEL + 2);
  EXPECT_EQ(findNamedLabelWithDuplicate("AB", 2), INVALID_VARIABLE);
  EXPECT_EQ(findNamedLabel("CD"), FIRST_LABEL + 3);
  EXPECT_EQ(findNamedLabel("A"), INVALID_VARIABLE);
  goToPgmStep(2, 1);
  // The last program has no END: the end marker counts as its third step.
  EXPECT_EQ(getNumberOfSteps(), 3);
  EXPECT_EQ(_getProgramSize(), 5u + 5u + 2u);
  goToPgmStep(1, 1);
  EXPECT_EQ(getNumberOfSteps(), 5);
}

TEST_F(ProgramMemoryTest, EndBeforeTheMarkerMakesNoFurtherProgram) {
  loadProgramMemory(steps({{0x01, 0x01}, END_STEP}));
  EXPECT_EQ(numberOfPrograms, 1);
  loadProgramMemory(steps({{0x01, 0x01}, END_STEP, {0x01, 0x02}}));
  EXPECT_EQ(numberOfPrograms, 2);
}

TEST_F(ProgramMemoryTest, InsertingGrowsByWholeBlocksOnly) {
  currentStep = beginOfProgramMemory;
  currentLocalStepNumber = 1;
  const uint8_t step[1] = {0x7F};
  ASSERT_TRUE(_insertInProgram(step, 1));
  EXPECT_EQ(programMemory(), (bytes_t{0x7F, 0x85, 0xB2, 0xFF, 0xFF}));
  EXPECT_EQ(programMemorySizeInBlocks(), 2);
  EXPECT_EQ(freeProgramBytes, 3u);
  // With 3 bytes free a 3-byte step fits without growth.
  const uint8_t three[3] = {0x33, 0xFE, 0x05};
  ASSERT_TRUE(_insertInProgram(three, 3));
  EXPECT_EQ(programMemorySizeInBlocks(), 2);
  EXPECT_EQ(freeProgramBytes, 0u);
}

TEST_F(ProgramMemoryTest, GrowthWithoutMemoryIsRefusedAndChangesNothing) {
  loadProgramMemory(steps({{0x01, 0x05}, END_STEP}));
  const bytes_t before = programMemory();
  const uint16_t blocks = programMemorySizeInBlocks();
  uint8_t *begin = beginOfProgramMemory;
  {
    MemoryExhaustion exhaustion(0);
    const uint8_t step[8] = {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F};
    EXPECT_FALSE(_insertInProgram(step, 8));
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    EXPECT_EQ(programMemory(), before);
    EXPECT_EQ(programMemorySizeInBlocks(), blocks);
    EXPECT_EQ(beginOfProgramMemory, begin);
  }
}

TEST_F(ProgramMemoryTest, CountsOfFreeAndDeletedBytesExceed16Bits) {
  ASSERT_TRUE(makeRoomInProgramMemory(70000));
  EXPECT_GE(freeProgramBytes, 70000u);
  // 70000 one-byte steps, then delete all of them at once.
  memmove(firstFreeProgramByte - 2 + 70000, firstFreeProgramByte - 2, 4);
  memset(firstFreeProgramByte - 2, 0x7F, 70000);
  firstFreeProgramByte += 70000;
  scanLabelsAndPrograms();
  EXPECT_EQ(firstFreeProgramByte - beginOfProgramMemory, 70002);
  const uint32_t freeBefore = freeProgramBytes;
  deleteStepsFromTo(beginOfProgramMemory, beginOfProgramMemory + 70000);
  EXPECT_EQ(freeProgramBytes, freeBefore + 70000u);
  EXPECT_EQ(programMemory(), (bytes_t{0x85, 0xB2, 0xFF, 0xFF}));
  leavePem();
  EXPECT_LT(freeProgramBytes, 4u);
  EXPECT_EQ(programMemorySizeInBlocks(), 1);
}

TEST_F(ProgramMemoryTest, LeavingTheEditorGivesWholeBlocksBack) {
  loadProgramMemory(steps({bytes_t(11, 0x7F), END_STEP}));  // 15 bytes: 4 blocks, 1 free
  const uint16_t blocks = programMemorySizeInBlocks();
  deleteStepsFromTo(beginOfProgramMemory, beginOfProgramMemory + 8);  // 9 free
  EXPECT_EQ(freeProgramBytes, 9u);
  leavePem();
  EXPECT_EQ(programMemorySizeInBlocks(), blocks - 2);
  EXPECT_EQ(freeProgramBytes, 1u);
  EXPECT_EQ(programMemory(), (bytes_t{0x7F, 0x7F, 0x7F, 0x85, 0xB2, 0xFF, 0xFF}));
  deleteStepsFromTo(beginOfProgramMemory, beginOfProgramMemory + 2);  // 3 free
  leavePem();
  EXPECT_EQ(programMemorySizeInBlocks(), blocks - 2);
  EXPECT_EQ(freeProgramBytes, 3u);
}

TEST_F(ProgramMemoryTest, ListsThatCannotBeAllocatedLeaveNoStalePointers) {
  loadProgramMemory(steps({{0x01, 0x05}, {0x01, 0x06}, END_STEP, {0x01, 0x07}}));
  ASSERT_EQ(numberOfLabels, 3);
  {
    MemoryExhaustion exhaustion(0);
    // The old lists are given back and taken again: still enough.
    lastErrorCode = ERROR_NONE;
    scanLabelsAndPrograms();
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(numberOfLabels, 3);
    // The END becomes a fourth label: the new lists need more than the old
    // ones gave back. The rebuild fails without keeping any old pointer.
    beginOfProgramMemory[4] = 0x01;
    beginOfProgramMemory[5] = 0x08;
    scanLabelsAndPrograms();
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    EXPECT_EQ(labelList, nullptr);
    EXPECT_EQ(numberOfLabels, 0);
    EXPECT_EQ(numberOfPrograms, 1);
    EXPECT_EQ(programList[0].instructionPointer, beginOfProgramMemory);
    EXPECT_EQ(findNamedLabel("AB"), INVALID_VARIABLE);
  }
  lastErrorCode = ERROR_NONE;
  scanLabelsAndPrograms();
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(numberOfLabels, 4);
}

TEST_F(ProgramMemoryTest, DeletingAllProgramsRestoresTheResetLayout) {
  loadProgramMemory(steps({{0x01, 0x05}, END_STEP, {0x01, 0x07}, END_STEP}));
  fnClPAll(CONFIRMED);
  EXPECT_EQ(programMemory(), (bytes_t{0x85, 0xB2, 0xFF, 0xFF}));
  EXPECT_EQ(programMemorySizeInBlocks(), 1);
  EXPECT_EQ(temporaryInformation, TI_DEL_ALL_PRGMS);
  EXPECT_EQ(numberOfPrograms, 1);
}

TEST_F(ProgramMemoryTest, DeletingTheLastOfTwoProgramsKeepsItsEnd) {
  loadProgramMemory(steps({steps({{0x01}, named(0xFD, "P")}), END_STEP, steps({{0x01}, named(0xFD, "Q")}), {0x7F}, END_STEP}));
  ASSERT_EQ(numberOfPrograms, 2);
  fnClP((uint16_t)findNamedLabel("Q"));
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(numberOfPrograms, 2);
  EXPECT_EQ(programMemory(), steps({steps({{0x01}, named(0xFD, "P")}), END_STEP, END_STEP, {0xFF, 0xFF}}));
  fnClP(123);
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
}
