// Recall items and configuration registers.
#include "core/namedVariables.h"
#include "core/recall.h"
#include "core/store.h"
#include "display/display.h"
#include "mathematics/dateTime.h"
#include "core/glyphNames.h"
#include "mathematics/stringFunctions.h"
#include "support/registerValues.h"
#include "support/storeTestSupport.h"

#include "display/fractions.h"

#include <cstring>

using namespace registerValues;

namespace {

// Runs the recall and store items against the test calculator and compares stack, last X and error
// code with fixed text. A typical case fills registers with setStack, setReal or setString, sets
// or clears the lift flag, calls run with an item and a register number, then reads the registers
// back through stack and describe. Failing calls are checked for what they leave behind as well as
// for the error they return. The second half stores the calculator settings in a register as a
// block of bytes, checks the layout, and then recalls the block intact and with single bytes
// altered.
class Recall : public StoreRecallTest {};

TEST_F(Recall, RecallLiftsOrOverwrites) {
  setStack("5", "6", "0", "0");
  setReal(1, "7");
  setSystemFlag(FLAG_ASLIFT);
  EXPECT_EQ(run(ITM_RCL, 1), ERROR_NONE);
  EXPECT_EQ(stack(), "7 5 6 0");
  clearSystemFlag(FLAG_ASLIFT);
  // R01 still holds 7, so a lift by mistake would show as 7 7 5 6. The second round with 8 proves
  // that X is really written and not just left alone.
  fnRecall(1);
  EXPECT_EQ(stack(), "7 5 6 0");
  setReal(1, "8");
  // Cleared again so that the result does not depend on what the first recall left in the flag.
  clearSystemFlag(FLAG_ASLIFT);
  fnRecall(1);
  EXPECT_EQ(stack(), "8 5 6 0");
  // a stack register is read before the lift
  setStack("1", "2", "0", "0");
  setSystemFlag(FLAG_ASLIFT);
  // Y holds 2 before the item. Lifting first would move 1 into Y and give 1 1 2 0 instead of 2 1 2
  // 0.
  EXPECT_EQ(run(ITM_RCL, REGISTER_Y), ERROR_NONE);
  EXPECT_EQ(stack(), "2 1 2 0");
  // from a local register, a named variable and a lettered one
  const calcRegister_t sources[] = {FIRST_LOCAL_REGISTER + 1, named, REGISTER_K, 2011 /* K */};
  for(calcRegister_t source : sources) {
    setStack("1", "2", "3", "4");
    // 2011 is another number for K, so the string goes into REGISTER_K while the recall below uses
    // 2011.
    setString(source == 2011 ? REGISTER_K : source, "v");
    setSystemFlag(FLAG_ASLIFT);
    EXPECT_EQ(run(ITM_RCL, (uint16_t)source), ERROR_NONE) << source;
    // "Stri v " is 7 characters long, so the substring begins at Y. The old top value 4 has
    // dropped off the stack.
    EXPECT_EQ(describe(REGISTER_X) + " " + stack().substr(7), "Stri v 1 2 3") << source;
  }
  EXPECT_EQ(run(ITM_RCL, FIRST_NAMED_VARIABLE + 1), ERROR_OUT_OF_RANGE);
  // The loop recalled local register +1, so +2 is the first number past the locals that exist in
  // this fixture.
  EXPECT_EQ(run(ITM_RCL, FIRST_LOCAL_REGISTER + 2), ERROR_OUT_OF_RANGE);
}

TEST_F(Recall, RegisterArithmeticFromEveryKindOfRegister) {
  const calcRegister_t sources[] = {1, REGISTER_M, FIRST_LOCAL_REGISTER, named, REGISTER_Z, 2002};
  struct { int16_t item; const char *result; } ops[] = {
    {ITM_RCLADD, "Real 13"}, {ITM_RCLSUB, "Real 7"}, {ITM_RCLMULT, "Real 30"}, {ITM_RCLDIV, "Real 3.333333333333333333333333333333333"},
    {ITM_RCLMIN, "Real 3"}, {ITM_RCLMAX, "Real 10"},
  };
  for(calcRegister_t source : sources) {
    for(const auto &op : ops) {
      // The stack goes first because Z is one of the sources: setStack would otherwise overwrite
      // the 3 with 9.
      setStack("10", "2", "9", "8");
      setReal(source == 2002 ? REGISTER_Z : source, "3");
      EXPECT_EQ(run(op.item, (uint16_t)source), ERROR_NONE) << source << " " << op.item;
      // X is the left operand and the register the right one: 10 - 3 = 7 and 10 / 3 = 3.33..., not
      // -7 and 0.3.
      EXPECT_EQ(describe(REGISTER_X), op.result) << source << " " << op.item;
      // Y keeps its 2, so the arithmetic replaces X without lifting the stack, and L receives the
      // 10 that X held before.
      EXPECT_EQ(describe(REGISTER_Y), "Real 2") << source;
      EXPECT_EQ(describe(REGISTER_L), "Real 10") << source;
    }
  }
}

TEST_F(Recall, ArithmeticWithLastXAndY) {
  setStack("2", "6", "0", "0");
  setReal(REGISTER_L, "5");
  EXPECT_EQ(run(ITM_RCLADD, REGISTER_L), ERROR_NONE);  // the L from before the item
  // 2 + 5 = 7. Had X been saved to L before the operand was read, the sum would be 2 + 2 = 4.
  EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_L), "Real 7 Real 2");
  setStack("2", "6", "0", "0");
  EXPECT_EQ(run(ITM_RCLSUB, REGISTER_Y), ERROR_NONE);
  // 2 - 6 = -4, and Y is read without being consumed.
  EXPECT_EQ(stack(), "-4 6 0 0");
  setStack("2", "6", "0", "0");
  setReal(REGISTER_L, "1");
  EXPECT_EQ(run(ITM_RCLMIN, REGISTER_L), ERROR_NONE);
  // The smaller of 2 and the old L, 1. An L overwritten too early would make it 2.
  EXPECT_EQ(describe(REGISTER_X), "Real 1");
}

// Adding, multiplying or dividing two dates is a type error. The registers are set up once, before
// the loop, so they must survive all three failures in a row, including the source register and L.
TEST_F(Recall, AFailingRecallChangesNothing) {
  setSeconds(1, dtDate, "212000000000");
  setSeconds(REGISTER_X, dtDate, "212000086400");
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_L, "9");
  const int16_t items[] = {ITM_RCLADD, ITM_RCLMULT, ITM_RCLDIV};
  for(int16_t item : items) {
    EXPECT_EQ(run(item, 1), ERROR_INVALID_DATA_TYPE_FOR_OP) << item;
    EXPECT_EQ(describe(REGISTER_X), "Date 212000086400");
    EXPECT_EQ(describe(REGISTER_Y), "Real 2");
    EXPECT_EQ(describe(REGISTER_L), "Real 9");
    EXPECT_EQ(describe(1), "Date 212000000000");
  }
}

TEST_F(Recall, TwoAndThreeRegistersAndLastX) {
  setStack("1", "2", "3", "4");
  setReal(10, "10");
  setReal(11, "11");
  setReal(12, "12");
  EXPECT_EQ(run(ITM_2RCL, 10), ERROR_NONE);
  // The lower register ends in X and the next one in Y, while the old X and Y move up to Z and T.
  EXPECT_EQ(stack(), "10 11 1 2");
  EXPECT_EQ(run(ITM_3RCL, 10), ERROR_NONE);
  // Three values push the previous X, 10, up to T.
  EXPECT_EQ(stack(), "10 11 12 10");
  // Each refused block starts at a register that exists but runs past the end: 99 would need R100,
  // 98 with three registers as well, and the local one a third local register.
  EXPECT_EQ(run(ITM_2RCL, 99), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(run(ITM_3RCL, 98), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(run(ITM_2RCL, FIRST_LOCAL_REGISTER + 1), ERROR_OUT_OF_RANGE);
  setReal(REGISTER_L, "5");
  EXPECT_EQ(run(ITM_LASTX, NOPARAM), ERROR_NONE);
  EXPECT_EQ(stack(), "5 10 11 12");
}

TEST_F(Recall, StackImages) {
  setStack("1", "2", "3", "4");
  for(int i = 0; i < 4; i++) {
    setReal((calcRegister_t)(95 + i), std::to_string(50 + i).c_str());
  }
  // The refusals come before the recall that works, so the stack must still read 1 2 3 4 and the
  // later check of L can expect the old X.
  EXPECT_EQ(run(ITM_RCLS, 96), ERROR_STACK_CLASH);
  EXPECT_EQ(stack(), "1 2 3 4");
  EXPECT_EQ(run(ITM_RCLS, 300), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(run(ITM_RCLS, 95), ERROR_NONE);
  // R95 lands in X and R98 in T. The four old levels are replaced, not lifted, and L takes the old
  // X, 1.
  EXPECT_EQ(stack(), "50 51 52 53");
  EXPECT_EQ(describe(REGISTER_L), "Real 1");
}

TEST_F(Recall, AlphaForms) {
  struct { const char *alpha; const char *stored; } cases[] = {
    {"ABCDEFGH", "Stri ABCDEF"}, {"AB", "Stri AB"}, {"ABCDE" STD_alpha "Z", "Stri ABCDE"}, {"ABCD" STD_alpha "Z", "Stri ABCD" STD_alpha},
  };
  // The item keeps at most six bytes and never half a glyph. STD_alpha takes two bytes: after
  // ABCDE it would end at byte 7, so it is dropped and Z does not move up into the gap; after ABCD
  // it ends at byte 6 and fits.
  for(const auto &c : cases) {
    setString(alphaRegister, c.alpha);
    EXPECT_EQ(run(ITM_42ASTO, 5), ERROR_NONE) << c.alpha;
    EXPECT_EQ(describe(5), c.stored);
  }
  // The reserved variable does not accept a string, and the failed store must leave its real zero
  // in place.
  EXPECT_EQ(run(ITM_42ASTO, RESERVED_VARIABLE_ACC), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(describe(RESERVED_VARIABLE_ACC), "Real 0");

  setStack("7", "8", "0", "0");
  setString(alphaRegister, "A=");
  setReal(6, "1.5");
  // The value is appended to the alpha register as display text, and the stack is not touched.
  EXPECT_EQ(run(ITM_42ARCL, 6), ERROR_NONE);
  EXPECT_EQ(describe(alphaRegister), "Stri A=1.5");
  EXPECT_EQ(stack(), "7 8 0 0");
  // "A=1.5" has five glyphs and the string forty. The text is cut at the front, so the leading A
  // is what goes.
  setString(6, "0123456789012345678901234567890123456789");
  EXPECT_EQ(run(ITM_42ARCL, 6), ERROR_NONE);
  EXPECT_EQ(describe(alphaRegister), "Stri =1.50123456789012345678901234567890123456789");  // the last 44 of 45 glyphs
  EXPECT_EQ(stack(), "7 8 0 0");

  // With a real in the alpha register both directions are refused, and R06 keeps its string.
  setReal(alphaRegister, "1");
  EXPECT_EQ(run(ITM_42ARCL, 6), ERROR_NO_STRING_IN_ALPHA_REGISTER);
  EXPECT_EQ(run(ITM_42ASTO, 6), ERROR_NO_STRING_IN_ALPHA_REGISTER);
  EXPECT_EQ(describe(6), "Stri 0123456789012345678901234567890123456789");
}

class ConfigurationRegister : public Recall {
protected:
  // Points into the register itself, so a write through it changes the stored settings. The
  // corruption test depends on that.
  static uint8_t *bytes(calcRegister_t regist) {
    return (uint8_t *)getRegisterDataPointer(regist);
  }
};

// Reads the settings by byte offset and not through a structure, so a field that moves or changes
// its size fails here.
TEST_F(ConfigurationRegister, LayoutOfTheStoredSettings) {
  fnSetWordSize(16);
  shortIntegerMode = SIM_1COMPL;
  roundingMode = RM_DOWN;
  significantDigits = 12;
  firstGregorianDay = 0x01020304;
  denMax = 250;
  setSystemFlag(FLAG_SSIZE8);
  EXPECT_EQ(run(ITM_STOCFG, 10), ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(10), dtConfig);
  const uint8_t *b = bytes(10);
  EXPECT_EQ(b[0], SIM_1COMPL);
  EXPECT_EQ(b[1], 16);
  EXPECT_EQ(b[36], RM_DOWN);
  EXPECT_EQ(b[800], 12);
  // Four different byte values, so a wrong byte order cannot pass unnoticed.
  EXPECT_EQ(b[32] | b[33] << 8 | b[34] << 16 | b[35] << 24, 0x01020304);
  EXPECT_EQ(b[24] | b[25] << 8 | b[26] << 16 | b[27] << 24, 250);
  uint64_t flags0;
  memcpy(&flags0, b + 40, 8);
  EXPECT_EQ(flags0, systemFlags0);
  const uint8_t floats[] = {0xCD, 0xCC, 0xCC, 0x3D, 0xCD, 0xCC, 0x4C, 0x3E};
  EXPECT_EQ(memcmp(b + 736, floats, 8), 0);
  // At 4 bytes a block this is 840 bytes.
  EXPECT_EQ(getRegisterFullSizeInBlocks(10), 210);
}

TEST_F(ConfigurationRegister, RecallRestoresTheSettings) {
  fnSetWordSize(16);
  roundingMode = RM_CEIL;
  significantDigits = 7;
  denMax = 1000;
  EXPECT_EQ(run(ITM_STOCFG, (uint16_t)named), ERROR_NONE);
  // The live settings are moved away from the stored ones, so a recall that skipped a field would
  // be seen.
  denMax = 64;
  fnSetWordSize(64);
  roundingMode = RM_HALF_EVEN;
  significantDigits = 0;
  EXPECT_EQ(run(ITM_RCLCFG, (uint16_t)named), ERROR_NONE);
  EXPECT_EQ(shortIntegerWordSize, 16);
  // Mask and sign bit have to follow the word size: for 16 bits they are 2^16 - 1 and bit 15. They
  // were last set for 64 bits.
  EXPECT_EQ(shortIntegerMask, 0xFFFFu);
  EXPECT_EQ(shortIntegerSignBit, 0x8000u);
  EXPECT_EQ(roundingMode, RM_CEIL);
  EXPECT_EQ(significantDigits, 7);
  EXPECT_EQ(denMax, 1000u);

  setReal(11, "1");
  EXPECT_EQ(run(ITM_RCLCFG, 11), ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(ConfigurationRegister, StoreRefusesRegistersThatCannotHoldIt) {
  const uint16_t refused[] = {SAVED_REGISTER_X, SAVED_REGISTER_L, 2000, RESERVED_VARIABLE_ACC, RESERVED_VARIABLE_GRAMOD, 2047,
                              FIRST_NAMED_VARIABLE + 1, FIRST_LOCAL_REGISTER + 2, 200};
  const uint32_t freeBefore = getFreeRamMemory();
  for(uint16_t regist : refused) {
    EXPECT_EQ(run(ITM_STOCFG, regist), ERROR_OUT_OF_RANGE) << regist;
    // The refusal has to come before any allocation, since a block taken and not returned would
    // lower the free memory.
    EXPECT_EQ(getFreeRamMemory(), freeBefore) << regist;
  }
  EXPECT_EQ(describe(RESERVED_VARIABLE_ACC), "Real 0");
  EXPECT_EQ(run(ITM_STOCFG, FIRST_LOCAL_REGISTER + 1), ERROR_NONE);
  EXPECT_EQ(getRegisterDataType(FIRST_LOCAL_REGISTER + 1), dtConfig);
}

TEST_F(ConfigurationRegister, CorruptedFieldsAreRefused) {
  struct { size_t offset; uint8_t value; } cases[] = {
    {0, 4},      // sign mode
    {1, 65},     // word size
    {1, 0},
    {2, 6},      // display format
    {16, 9},     // angular mode
    {28, 0},     // stack lines
    {28, 5},
    {36, 7},     // rounding mode
    {732, 3},    // input default
    {800, 35},   // significant digits
    {788, 0},    // BCD sign display
  };
  fnSetWordSize(32);
  roundingMode = RM_UP;
  EXPECT_EQ(run(ITM_STOCFG, 10), ERROR_NONE);
  for(const auto &c : cases) {
    const uint8_t saved = bytes(10)[c.offset];
    bytes(10)[c.offset] = c.value;
    // These differ from the stored 32 and RM_UP, so a recall that applied some fields before
    // meeting the bad one would show. All fields must be checked before the first is taken over.
    fnSetWordSize(64);
    roundingMode = RM_HALF_EVEN;
    const uint64_t flags = systemFlags0;
    EXPECT_EQ(run(ITM_RCLCFG, 10), ERROR_INVALID_CORRUPTED_DATA) << c.offset;
    EXPECT_EQ(shortIntegerWordSize, 64) << c.offset;
    EXPECT_EQ(roundingMode, RM_HALF_EVEN) << c.offset;
    EXPECT_EQ(systemFlags0, flags) << c.offset;
    // Put back so that the next case again has a single bad byte.
    bytes(10)[c.offset] = saved;
  }
  // With the bytes restored the same register is accepted, so the refusals above came from the
  // altered bytes alone.
  EXPECT_EQ(run(ITM_RCLCFG, 10), ERROR_NONE);
  EXPECT_EQ(shortIntegerWordSize, 32);
  EXPECT_EQ(roundingMode, RM_UP);
}

}  // namespace
