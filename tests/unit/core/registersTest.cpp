// Register numbering, descriptors, typed data, copy, clear and local registers.
#include "core/entryState.h"
#include "support/calculatorFixture.h"
#include "support/memoryExhaustion.h"
#include "support/registerBytes.h"

#include "core/programState.h"

#include <cstring>

namespace {

using Registers = CalculatorTest;

// Checks how register numbers map to storage and what happens to type, tag, data and free memory
// when registers are reallocated, copied, cleared or created as locals. The tests put a value in
// with the register setters, call one core function and then read back the descriptor, the data
// pointer and the memory counters. Several numbers can lead to one register: the reserved letters
// from 2000 stand for lettered registers, and program steps use a numbering of their own. Failing
// calls are expected to leave the old value or the old number of locals in place.
TEST_F(Registers, ProgramStepNumberingRoundTrips) {
  const struct { int16_t ks; calcRegister_t c; } cases[] = {
    {0, 0}, {99, 99}, {111, 111}, {112, 7000}, {210, 7098}, {211, 112}, {224, 125}, {225, 225},
  };
  // The table holds both ends of each range. Steps 112 to 210 are the locals 7000 to 7098, which
  // pushes the registers from 112 up by 99: step 211 is register 112 and step 224 is register 125.
  for(const auto &c : cases) {
    EXPECT_EQ(regKStoC(c.ks), c.c) << c.ks;
  }
  EXPECT_EQ(regCtoKS(7000), 112);
  EXPECT_EQ(regCtoKS(7098), 210);
  EXPECT_EQ(regCtoKS(125), 224);
  EXPECT_EQ(regCtoKS(112), 211);
  EXPECT_EQ(regCtoKS(50), 50);
}

TEST_F(Registers, ReservedLettersStandForTheGlobalRegisters) {
  setString(REGISTER_X, "abc");
  EXPECT_EQ(getRegisterDataType(2000), (uint32_t)dtString);
  // A reserved letter reports the type of the register it stands for but has no data pointer of
  // its own, so code that needs the data has to use the lettered register.
  EXPECT_EQ(getRegisterDataPointer(2000), nullptr);
  // Setters never change a reserved row.
  const uint32_t before = allReservedVariables[2031 - 2000].header.descriptor;
  // Three setters on one reserved variable: type, tag and pointer each have to leave the
  // descriptor as it was.
  setRegisterDataType(2031, dtString, 3);
  setRegisterTag(2031, 7);
  setRegisterDataPointer(2031, nullptr);
  EXPECT_EQ(allReservedVariables[2031 - 2000].header.descriptor, before);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtString);
}

TEST_F(Registers, NamedReservedVariablesHaveFixedData) {
  EXPECT_EQ(getRegisterDataPointer(2031), (void *)ram);
  // The reserved variables share a fixed area at the start of memory; the one 16 numbers after
  // 2031 begins 64 blocks further on.
  EXPECT_EQ(getRegisterDataPointer(2047), (void *)(ram + 64));
  EXPECT_EQ(getRegisterDataType(2040), (uint32_t)dtLongInteger);
  EXPECT_EQ(getRegisterTag(2040), (uint32_t)LI_POSITIVE);
  EXPECT_EQ(getRegisterMaxDataLengthInBlocks(2040), 2);
  // The name begins with a length byte: 5 bytes follow, so 6 are compared.
  EXPECT_EQ(memcmp(allReservedVariables[2032 - 2000].reservedVariableName, "\x05\xa1\x91Lim", 6), 0);
  EXPECT_EQ(text(2031), "0");
}

TEST_F(Registers, UnresolvableNumbersAreReportedNotDereferenced) {
  // 7098 is the highest local number, so 7099 belongs to no range. The lookup raises the bug
  // screen once and returns 31 in place of a type.
  EXPECT_EQ(getRegisterDataType(7099), 31u);
  EXPECT_EQ(bugScreenCount, 1);
  calcMode = CM_NORMAL;
  // The numbers below lie in ranges that exist but have no registers at the moment. They print a
  // message, captured here to keep the test output readable.
  testing::internal::CaptureStdout();
  EXPECT_EQ(getRegisterDataType(7000), 31u);          // no local registers
  EXPECT_EQ(getRegisterDataPointer(300), nullptr);    // no named variables
  testing::internal::GetCapturedStdout();
}

TEST_F(Registers, ReallocationSizesByType) {
  const struct { uint32_t type; uint16_t size; uint16_t full; } cases[] = {
    {dtLongInteger, 3, 5}, {dtLongInteger, 4, 5}, {dtString, 3, 4}, {dtReal34, 0, 4}, {dtTime, 9, 4},
    {dtComplex34, 0, 8}, {dtShortInteger, 0, 2}, {dtConfig, 0, 210},
  };
  // The requested size counts for long integers and strings only; the time asks for 9 blocks and
  // still gets 4. Long integers round their data up to an even number of blocks and add one for
  // the header: 3 becomes 4 + 1 = 5. A string of 3 gets 3 + 1 = 4.
  for(const auto &c : cases) {
    reallocateRegister(5, c.type, c.size, amNone);
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(getRegisterDataType(5), c.type);
    EXPECT_EQ(getRegisterFullSizeInBlocks(5), c.full) << "type " << c.type << " size " << c.size;
  }
  // Room for six reals, yet the header says 1 x 1. The caller has to set the real dimensions
  // afterwards.
  reallocateRegister(5, dtReal34Matrix, 4 * 6, amNone);
  EXPECT_EQ(REGISTER_MATRIX_HEADER(5)->matrixRows, 1u);
  EXPECT_EQ(REGISTER_MATRIX_HEADER(5)->matrixColumns, 1u);
}

TEST_F(Registers, ReallocatingARealAsARealOnlySetsTheTag) {
  setReal(7, "2.5");
  void *data = getRegisterDataPointer(7);
  reallocateRegister(7, dtReal34, REAL34_SIZE_IN_BLOCKS, amDegree);
  // Type and size already fit, so the data stays where it is and the value survives.
  EXPECT_EQ(getRegisterDataPointer(7), data);
  EXPECT_EQ(getRegisterTag(7), (uint32_t)amDegree);
  EXPECT_EQ(text(7), "2.5");
}

TEST_F(Registers, ComplexValuesTakeThePolarTag) {
  setSystemFlag(FLAG_POLAR);
  currentAngularMode = amGrad;
  reallocateRegister(8, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  // No tag was asked for, but with the polar flag set a new complex takes the current angular mode
  // together with the polar mark.
  EXPECT_EQ(getRegisterTag(8), (uint32_t)(amGrad | amPolar));
}

TEST_F(Registers, ReallocationWithoutMemoryKeepsTheOldValue) {
  setReal(9, "7");
  // Holds to the end of the test. The old data may be given up only once the new block has been
  // obtained, otherwise the 7 would be lost here.
  MemoryExhaustion noMemory(0);
  testing::internal::CaptureStdout();
  reallocateRegister(9, dtString, 10, amNone);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  EXPECT_EQ(text(9), "7");
}

TEST_F(Registers, CopyTakesTypeDataAndTag) {
  setString(REGISTER_Y, "hello world");   // 12 bytes: 3 data blocks
  setReal(REGISTER_X, "1");
  setRegisterTag(REGISTER_Y, amGrad);
  copySourceRegisterToDestRegister(REGISTER_Y, 42);
  EXPECT_EQ(getRegisterDataType(42), (uint32_t)dtString);
  // Three data blocks and one header block.
  EXPECT_EQ(getRegisterFullSizeInBlocks(42), 4);
  EXPECT_EQ(getRegisterTag(42), (uint32_t)amGrad);
  EXPECT_STREQ(REGISTER_STRING_DATA(42), "hello world");
  // The copy has its own storage, so a later change to Y cannot reach R42.
  EXPECT_NE(getRegisterDataPointer(42), getRegisterDataPointer(REGISTER_Y));
  // Reserved letters name the lettered registers.
  copySourceRegisterToDestRegister(2001, 2000);
  EXPECT_STREQ(REGISTER_STRING_DATA(REGISTER_X), "hello world");
}

// The in-place copy takes a value only into a register of its type and full
// size (2 x 3 over 3 x 2 included), in the same run, and refuses every other
// pair without touching anything; the general copy then gives the value its
// own run of the right size, every other block going back to free memory.
TEST_F(Registers, AnInPlaceCopyTakesOnlyAValueOfTheSameTypeAndSize) {
  std::vector<registerKind_t> kinds = everyRegisterKind();
  // The three extra kinds add pairs of equal type and size but different content or tag, where an
  // in-place copy that wrote nothing would be noticed.
  kinds.push_back({"plain real", [](calcRegister_t r) { setReal(r, "7"); }});
  kinds.push_back({"binary short integer", [](calcRegister_t r) { registerValues::setShortInteger(r, 5, 2); }});
  kinds.push_back({"string of the length of \"kept\"", [](calcRegister_t r) { setString(r, "lost"); }});
  for(const registerKind_t &source : kinds) {
    for(const registerKind_t &destination : kinds) {
      const std::string what = std::string(source.name) + " over " + destination.name;
      source.put(10);
      destination.put(11);
      const registerImage_t value = imageOf(10);
      const registerImage_t old = imageOf(11);
      void *const oldRun = getRegisterDataPointer(11);
      const uint32_t freeBefore = getFreeRamMemory();
      const int32_t regionsBefore = numberOfFreeMemoryRegions;
      // Shape means type and byte count. Content, tag and matrix dimensions may differ.
      const bool sameShape = value.type == old.type && value.bytes.size() == old.bytes.size();

      EXPECT_EQ(copyGlobalRegisterInPlace(10, 11), sameShape) << what;
      EXPECT_TRUE(imageOf(11) == (sameShape ? value : old)) << what << ": " << registerValues::describe(11);
      EXPECT_EQ(getRegisterDataPointer(11), oldRun) << what;
      EXPECT_EQ(getFreeRamMemory(), freeBefore) << what;
      // Total free memory alone would miss a block freed in one place and taken in another, so
      // pointer and region count are compared too.
      EXPECT_EQ(numberOfFreeMemoryRegions, regionsBefore) << what;
      EXPECT_TRUE(imageOf(10) == value) << what << ": the source is left alone";
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << what;

      // The in-place copy may have replaced the value, so the destination is filled again before
      // the general copy runs.
      destination.put(11);
      copySourceRegisterToDestRegister(10, 11);
      EXPECT_TRUE(imageOf(11) == value) << what << ": " << registerValues::describe(11);
      EXPECT_TRUE(ledgerAgreesWith(11)) << what << ": the ledger holds " << ledgerBlocksOf(11) << " blocks";
      // Free memory changes by the difference in size: a complex of 32 bytes over a real of 16
      // lowers it by 16.
      EXPECT_EQ(getFreeRamMemory() + value.bytes.size(), freeBefore + old.bytes.size()) << what;
    }
  }
}

TEST_F(Registers, ClearGivesTheZeroOfTheInputDefault) {
  setString(3, "x");
  // A string is replaced by the zero that the input default asks for, here still a real.
  clearRegister(3);
  EXPECT_EQ(text(3), "0");
  Input_Default = ID_LI;
  setReal(3, "8", amDegree);
  void *storage = getRegisterDataPointer(3);
  clearRegister(3);  // a real keeps its storage and stays real
  EXPECT_EQ(getRegisterDataType(3), (uint32_t)dtReal34);
  EXPECT_EQ(getRegisterDataPointer(3), storage);
  EXPECT_EQ(text(3), "0");
  EXPECT_EQ(getRegisterTag(3), (uint32_t)amNone);
  setString(3, "x");
  clearRegister(3);
  // The same default that left the real alone decides the type once the register held something
  // else.
  EXPECT_EQ(getRegisterDataType(3), (uint32_t)dtLongInteger);
  EXPECT_EQ(getRegisterTag(3), (uint32_t)LI_ZERO);
  // A pending integer base takes precedence over the input default: the zero becomes a short
  // integer, and its tag holds the base 16.
  lastIntegerBase = 16;
  setString(3, "y");
  clearRegister(3);
  EXPECT_EQ(getRegisterDataType(3), (uint32_t)dtShortInteger);
  EXPECT_EQ(getRegisterTag(3), 16u);
  EXPECT_EQ((uint64_t)*REGISTER_SHORT_INTEGER_DATA(3), 0u);
}

TEST_F(Registers, ClearRegistersKeepsTheStackAndTheStackExtensionOfAnEightLevelStack) {
  for(calcRegister_t r : {(calcRegister_t)0, (calcRegister_t)99, (calcRegister_t)REGISTER_X, (calcRegister_t)REGISTER_A,
                          (calcRegister_t)REGISTER_L, (calcRegister_t)REGISTER_I, (calcRegister_t)REGISTER_W}) {
    setReal(r, "5");
  }
  setSystemFlag(FLAG_SSIZE8);
  fnClearRegisters(CONFIRMED);
  EXPECT_EQ(text(0), "0");
  EXPECT_EQ(text(99), "0");
  EXPECT_EQ(text(REGISTER_I), "0");
  EXPECT_EQ(text(REGISTER_W), "0");
  EXPECT_EQ(text(REGISTER_X), "5");
  EXPECT_EQ(text(REGISTER_L), "5");
  EXPECT_EQ(text(REGISTER_A), "5");
  clearSystemFlag(FLAG_SSIZE8);
  fnClearRegisters(CONFIRMED);
  EXPECT_EQ(text(REGISTER_A), "0");
  EXPECT_EQ(text(REGISTER_X), "5");
}

TEST_F(Registers, ClearRegistersAsksForConfirmationOutsidePrograms) {
  setReal(1, "3");
  // Without confirmation the call just switches to the confirmation mode, and R01 keeps its value.
  fnClearRegisters(NOT_CONFIRMED);
  EXPECT_EQ(calcMode, CM_CONFIRMATION);
  EXPECT_EQ(text(1), "3");
}

TEST_F(Registers, LocalRegisters) {
  // Zero locals still create the local flags, but there is no register area to point to.
  allocateLocalRegisters(0);
  EXPECT_NE(currentLocalFlags, nullptr);
  EXPECT_EQ(currentLocalRegisters, nullptr);
  allocateLocalRegisters(5);
  ASSERT_EQ(currentSubroutineLevelData->numberOfLocalRegisters, 5);
  setReal(7004, "4");
  setReal(7002, "2");
  // Asking for the number already present must not reset the values.
  allocateLocalRegisters(5);
  EXPECT_EQ(text(7004), "4");
  const size_t inUse = pelmoMemInBlocks;
  // Shrinking drops the locals from the top: 7003 and 7004 go and 7002 stays.
  allocateLocalRegisters(3);
  EXPECT_EQ(currentSubroutineLevelData->numberOfLocalRegisters, 3);
  EXPECT_EQ(text(7002), "2");
  // Each dropped local gives back 4 blocks of real data and 1 of descriptor, 10 blocks in all.
  EXPECT_EQ(pelmoMemInBlocks, inUse - 2 * 4 - 2);  // two reals and two descriptors
  // Resizing can move the level data, so the stored reference to level 0 has to follow the current
  // pointer.
  EXPECT_EQ(allSubroutineLevels.ptrToSubroutineLevel0Header, TO_PELMOMEMPTR(currentSubroutineLevelData));
  testing::internal::CaptureStdout();
  // One more than the 99 locals that 7000 to 7098 can number. The three existing ones stay.
  allocateLocalRegisters(100);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  EXPECT_EQ(currentSubroutineLevelData->numberOfLocalRegisters, 3);
}

TEST_F(Registers, NewLocalsFollowThePendingIntegerBase) {
  lastIntegerBase = 16;
  Input_Default = ID_CPXDP;
  allocateLocalRegisters(2);
  // The pending base 16 wins over the input default here as well, so new locals start as short
  // integers in that base.
  EXPECT_EQ(getRegisterDataType(7001), (uint32_t)dtShortInteger);
  EXPECT_EQ(getRegisterTag(7001), 16u);
}

TEST_F(Registers, ToRealDropsTheAngleTagAndTakesRealComplexParts) {
  setReal(REGISTER_X, "30", amDegree);
  fnToReal(NOPARAM);
  // Only the tag is dropped. The 30 is not converted to another unit, and the old X is saved in L.
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
  EXPECT_EQ(text(REGISTER_X), "30");
  EXPECT_EQ(text(REGISTER_L), "30");

  setReal(REGISTER_L, "9");
  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  stringToReal34((real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X), "3", &ctxtReal34);
  // A complex is stored as two reals in a row, the imaginary part second. It is zero here, and the
  // real part 3 becomes the result.
  real34Zero((real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X) + 1);
  fnToReal(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "3");
  EXPECT_EQ(text(REGISTER_L), "9");  // last X is not saved for a complex
}

TEST_F(Registers, LocRCountGoesToXAsALongInteger) {
  allocateLocalRegisters(7);
  fnGetLocR(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtLongInteger);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)LI_POSITIVE);
  uint64_t value;
  // The first block is the header, so the digits start one block in. memcpy avoids reading 64 bits
  // through a pointer that may be aligned to 4 bytes only.
  memcpy(&value, REGISTER_DATA(REGISTER_X) + 1, sizeof(value));
  EXPECT_EQ(value, 7u);
}

}  // namespace
