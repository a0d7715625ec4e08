// Stack lift, drops, rolls, swaps, shuffles, fill and undo.
#include "core/entryState.h"
#include "support/calculatorFixture.h"
#include "support/memoryExhaustion.h"

#include <vector>

namespace {

class Stack : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    setStack("1", "2", "3", "4");
  }

  static std::string stack8(void) {
    std::string s = stack();
    for(calcRegister_t r = REGISTER_A; r <= REGISTER_D; r++) {
      s += " " + text(r);
    }
    return s;
  }
};

TEST_F(Stack, Operations) {
  const struct { const char *what; void (*operation)(void); const char *expected; } cases[] = {
    {"DROPx", [] { fnDrop(NOPARAM); }, "2 3 4 4"},
    {"DROPy", [] { fnDropY(NOPARAM); }, "1 3 4 4"},
    {"R up", [] { fnRollUp(NOPARAM); }, "4 1 2 3"},
    {"R down", [] { fnRollDown(NOPARAM); }, "2 3 4 1"},
    {"x<>y", [] { fnSwapXY(NOPARAM); }, "2 1 3 4"},
    {"3DUP", [] { fnDupN(3); }, "1 2 3 1"},
    {"2DUP", [] { fnDupN(2); }, "1 2 1 2"},
    {"SHUFFLE reversing", [] { saveForUndo(); fnShuffle(0x1B); }, "4 3 2 1"},
    {"SHUFFLE XXYY", [] { saveForUndo(); fnShuffle(0x50); }, "1 1 2 2"},
    {"FILL", [] { fnFillStack(NOPARAM); }, "1 1 1 1"},
    {"NDROP 9 drops 8", [] { fnDropN(9); }, "4 4 4 4"},
    {"x<> T", [] { fnSwapX(REGISTER_T); }, "4 2 3 1"},
    {"CLSTK", [] { fnClearStack(NOPARAM); }, "0 0 0 0"},
    {"DROP T on 4 levels", [] { fnDropT(NOPARAM); }, "1 2 3 4"},
  };
  for(const auto &c : cases) {
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    setStack("1", "2", "3", "4");
    c.operation();
    EXPECT_EQ(stack(), c.expected) << c.what;
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.what;
  }
}

TEST_F(Stack, DroppedValuesAreIndependentCopies) {
  fnDrop(NOPARAM);
  EXPECT_NE(getRegisterDataPointer(REGISTER_Z), getRegisterDataPointer(REGISTER_T));
  fnFillStack(NOPARAM);
  EXPECT_NE(getRegisterDataPointer(REGISTER_X), getRegisterDataPointer(REGISTER_Y));
  // Every register still owns exactly its own run: clearing them all leaks nothing.
  const size_t inUse = pelmoMemInBlocks;
  setString(REGISTER_T, "abcdefghijklmnop");
  setReal(REGISTER_T, "4");
  EXPECT_EQ(pelmoMemInBlocks, inUse);
}

TEST_F(Stack, EightLevels) {
  setSystemFlag(FLAG_SSIZE8);
  setReal(REGISTER_A, "5");
  setReal(REGISTER_B, "6");
  setReal(REGISTER_C, "7");
  setReal(REGISTER_D, "8");
  fnDropT(NOPARAM);
  EXPECT_EQ(stack8(), "1 2 3 5 6 7 8 8");
  fnRollUp(NOPARAM);
  EXPECT_EQ(stack8(), "8 1 2 3 5 6 7 8");
  fnSwapN(3);  // X<>T, Y<>A, Z<>B
  EXPECT_EQ(stack8(), "3 5 6 8 1 2 7 8");
}

TEST_F(Stack, LiftWithAndWithoutStackLift) {
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  EXPECT_EQ(stack(), "0 1 2 3");
  clearSystemFlag(FLAG_ASLIFT);
  setReal(REGISTER_X, "9");
  liftStack();
  EXPECT_EQ(stack(), "0 1 2 3");
}

TEST_F(Stack, LiftOrDropWithoutMemoryLeavesTheStackAlone) {
  MemoryExhaustion noMemory(0);
  testing::internal::CaptureStdout();
  liftStack();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  EXPECT_EQ(stack(), "1 2 3 4");
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  _Drop(REGISTER_X);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  EXPECT_EQ(stack(), "1 2 3 4");
}

TEST_F(Stack, SwapWithUndefinedLocalRegisterIsRefused) {
  testing::internal::CaptureStdout();
  fnSwapX(7005);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  EXPECT_NE(out.find("local register .05"), std::string::npos);
  EXPECT_EQ(stack(), "1 2 3 4");
  lastErrorCode = ERROR_NONE;
  allocateLocalRegisters(6);
  setReal(7005, "55");
  fnSwapX(7005);
  EXPECT_EQ(text(REGISTER_X), "55");
  EXPECT_EQ(text(7005), "1");
}

TEST_F(Stack, StackSizeAndDisplayedLines) {
  fnGetStackSize(NOPARAM);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtLongInteger);
  EXPECT_EQ(text(REGISTER_Y), "1");
  fnDisplayStack(2);
  EXPECT_EQ(displayStack, 2);
}

TEST_F(Stack, UndoKeepsRegistersOutsideTheSnapshot) {
  setReal(12, "12");
  saveForUndo();
  fnDrop(NOPARAM);
  setReal(12, "99");
  setReal(REGISTER_L, "7");
  undo();
  EXPECT_EQ(stack(), "1 2 3 4");
  EXPECT_EQ(text(12), "99");
  EXPECT_EQ(text(REGISTER_L), "0");
}

TEST_F(Stack, UndoInsideNumberEntryKeepsTheFirstSnapshot) {
  saveForUndo();
  calcMode = CM_NIM;
  setReal(REGISTER_X, "42");
  saveForUndo();  // kept: one undo goes back before the entry
  undo();
  EXPECT_EQ(text(REGISTER_X), "1");
}

}  // namespace
