// Stack lift, drops, rolls, swaps, shuffles, fill and undo.
#include "core/entryState.h"
#include "support/calculatorFixture.h"
#include "support/memoryExhaustion.h"
#include "support/registerBytes.h"

#include <vector>

namespace {

// Runs the stack operations on a fixture whose stack starts as 1 2 3 4, and reads the result back
// as text in the same order, X first. The early tests cover drops, rolls, swaps and lifts on four
// and eight levels. The later ones cover undo, where saveForUndo copies the stack and L into saved
// registers and undo puts them back. Where MemoryExhaustion is alive, the tests check that an
// operation without memory leaves the stack as it was. A test that goes on after an expected error
// clears lastErrorCode first.
class Stack : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    setStack("1", "2", "3", "4");
  }

  // Appends A to D to the text of stack(), giving all eight levels from X to D on one line.
  static std::string stack8(void) {
    std::string s = stack();
    for(calcRegister_t r = REGISTER_A; r <= REGISTER_D; r++) {
      s += " " + text(r);
    }
    return s;
  }
};

TEST_F(Stack, Operations) {
  // The lambdas capture nothing, so they convert to plain function pointers and each row can carry
  // its own argument. The shuffle mask holds two bits for each level, the lowest pair for X: 0x1B
  // reads 3, 2, 1, 0 from X upwards, so X takes T, Y takes Z, Z takes Y and T takes X. In the same
  // way 0x50 reads 0, 0, 1, 1 and gives 1 1 2 2.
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
    // Each row starts from a full reset and a fresh 1 2 3 4. Without it a row would work on the
    // stack left by the row before, and the expected texts would depend on the order of the table.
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
  // After the drop Z and T both hold 4. They need separate data, or a later write to one would
  // change the other or release memory the other still uses.
  EXPECT_NE(getRegisterDataPointer(REGISTER_Z), getRegisterDataPointer(REGISTER_T));
  fnFillStack(NOPARAM);
  EXPECT_NE(getRegisterDataPointer(REGISTER_X), getRegisterDataPointer(REGISTER_Y));
  // Every register still owns exactly its own run: clearing them all leaks nothing.
  const size_t inUse = pelmoMemInBlocks;
  // T changes its type twice and ends as a real again, so the blocks in use must return to the
  // count taken before.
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
  // With eight levels the 4 in T goes, A to D move down one level and D keeps its 8. With four
  // levels T is the top itself, which is why the table above expects no change there.
  fnDropT(NOPARAM);
  EXPECT_EQ(stack8(), "1 2 3 5 6 7 8 8");
  // The roll covers all eight levels, so the 8 of D comes round to X.
  fnRollUp(NOPARAM);
  EXPECT_EQ(stack8(), "8 1 2 3 5 6 7 8");
  fnSwapN(3);  // X<>T, Y<>A, Z<>B
  EXPECT_EQ(stack8(), "3 5 6 8 1 2 7 8");
}

TEST_F(Stack, LiftWithAndWithoutStackLift) {
  setSystemFlag(FLAG_ASLIFT);
  // With the flag set every level moves up, the 4 in T is lost and X becomes 0.
  liftStack();
  EXPECT_EQ(stack(), "0 1 2 3");
  clearSystemFlag(FLAG_ASLIFT);
  setReal(REGISTER_X, "9");
  // With the flag clear only X is replaced: the 9 becomes 0 while Y, Z and T keep 1 2 3.
  liftStack();
  EXPECT_EQ(stack(), "0 1 2 3");
}

TEST_F(Stack, LiftOrDropWithoutMemoryLeavesTheStackAlone) {
  // Free memory stays at 0 for as long as this object lives, here to the end of the test.
  MemoryExhaustion noMemory(0);
  testing::internal::CaptureStdout();
  liftStack();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  EXPECT_EQ(stack(), "1 2 3 4");
  // Cleared so that the next check passes only if the drop itself reports the error.
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  // A drop needs memory too, because the top level is copied into data of its own. With none left
  // the values must not have moved at all.
  _Drop(REGISTER_X);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  EXPECT_EQ(stack(), "1 2 3 4");
}

TEST_F(Stack, SwapWithUndefinedLocalRegisterIsRefused) {
  testing::internal::CaptureStdout();
  // 7005 is local register .05, and no local registers exist yet.
  fnSwapX(7005);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  EXPECT_NE(out.find("local register .05"), std::string::npos);
  EXPECT_EQ(stack(), "1 2 3 4");
  lastErrorCode = ERROR_NONE;
  // Six registers, .00 to .05, are the fewest that make 7005 valid.
  allocateLocalRegisters(6);
  setReal(7005, "55");
  fnSwapX(7005);
  EXPECT_EQ(text(REGISTER_X), "55");
  EXPECT_EQ(text(7005), "1");
}

TEST_F(Stack, StackSizeAndDisplayedLines) {
  // The size is pushed as a long integer, so the old X moves up to Y.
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
  // Register 12 is not part of the snapshot, so the 99 written after it survives the undo. L is
  // part of it and goes back to the 0 it held when saved.
  setReal(12, "99");
  setReal(REGISTER_L, "7");
  undo();
  EXPECT_EQ(stack(), "1 2 3 4");
  EXPECT_EQ(text(12), "99");
  EXPECT_EQ(text(REGISTER_L), "0");
}

TEST_F(Stack, UndoInsideNumberEntryKeepsTheFirstSnapshot) {
  saveForUndo();
  // In this mode saveForUndo leaves an existing snapshot alone. If it took a new one, undo would
  // bring back 42 instead of 1.
  calcMode = CM_NIM;
  setReal(REGISTER_X, "42");
  saveForUndo();  // kept: one undo goes back before the entry
  undo();
  EXPECT_EQ(text(REGISTER_X), "1");
}

// The saved register of each stack register and of L.
calcRegister_t savedRegisterOf(calcRegister_t regist) {
  // The saved copies of X to D lie 26 numbers above the live registers, so Z at 102 is saved in
  // 128. L goes through its own constant.
  return regist == REGISTER_L ? (calcRegister_t)SAVED_REGISTER_L : (calcRegister_t)(regist + 26);
}

// A snapshot over saved registers of another type or size (Y, T, B and D
// keep the shape they had), then undo over values of yet another kind: every
// register comes back byte for byte, in a run the ledger knows, and free
// memory moves by exactly the size differences of the values that change,
// as when each such saved register is made anew.
TEST_F(Stack, SnapshotAndUndoOverRegistersOfAnotherShape) {
  std::vector<registerKind_t> kinds = everyRegisterKind();
  kinds.push_back({"plain real", [](calcRegister_t r) { setReal(r, "7"); }});
  kinds.push_back({"positive long integer", [](calcRegister_t r) { registerValues::setLongInteger(r, "7654321098765432109876543210987654321"); }});
  for(const bool eightLevels : {false, true}) {
    std::vector<calcRegister_t> registers;
    for(calcRegister_t r = REGISTER_X; r <= (eightLevels ? REGISTER_D : REGISTER_T); r++) {
      registers.push_back(r);
    }
    registers.push_back(REGISTER_L);
    for(size_t k = 0; k < kinds.size(); k++) {
      for(const registerKind_t &earlier : kinds) {
        const registerKind_t &value = kinds[k];
        // The next kind in the list, wrapping round at the end, so the values that undo must
        // replace never come from the same entry as the saved ones.
        const registerKind_t &later = kinds[(k + 1) % kinds.size()];
        const std::string what = std::string(value.name) + " saved over " + earlier.name + (eightLevels ? ", 8 levels" : ", 4 levels");
        resetCalculatorMemoryAndRegisters();
        setUnitTestModes();
        if(eightLevels) {
          setSystemFlag(FLAG_SSIZE8);
        }
        for(const calcRegister_t r : registers) {
          earlier.put(r);
        }
        // This first snapshot only gives the saved registers the shape of the earlier kind. The
        // second one, below, is the one being checked.
        saveForUndo();
        std::vector<registerImage_t> values;
        int64_t sizeChange = 0;
        for(size_t i = 0; i < registers.size(); i++) {
          // Every second register changes, so one snapshot meets both saved registers that must
          // change shape and ones that can stay as they are.
          if(i % 2 == 0 || registers[i] == REGISTER_L) {
            value.put(registers[i]);
          }
          values.push_back(imageOf(registers[i]));
          // Adds the size of the live value less that of the saved copy it will replace. A 32-byte
          // value over a 16-byte copy adds 16, so free memory must fall by 16; a smaller value
          // counts negative, which is why the sizes are cast to a signed type.
          sizeChange += (int64_t)values.back().bytes.size() - (int64_t)imageOf(savedRegisterOf(registers[i])).bytes.size();
        }
        // Read after the values are in place, so that only the snapshot's own use of memory is
        // measured.
        const uint32_t freeBeforeSnapshot = getFreeRamMemory();

        saveForUndo();
        ASSERT_EQ(lastErrorCode, ERROR_NONE) << what;
        EXPECT_TRUE(thereIsSomethingToUndo) << what;
        EXPECT_EQ((int64_t)getFreeRamMemory(), (int64_t)freeBeforeSnapshot - sizeChange) << what;
        for(size_t i = 0; i < registers.size(); i++) {
          const calcRegister_t saved = savedRegisterOf(registers[i]);
          EXPECT_TRUE(imageOf(saved) == values[i]) << what << ", register " << registers[i] << ": " << registerValues::describe(saved);
          EXPECT_TRUE(ledgerAgreesWith(saved)) << what << ", register " << registers[i];
        }

        sizeChange = 0;
        for(size_t i = 0; i < registers.size(); i++) {
          later.put(registers[i]);
          // The direction is reversed here: undo puts the saved value back over the later one, so
          // the saved size counts positive.
          sizeChange += (int64_t)values[i].bytes.size() - (int64_t)imageOf(registers[i]).bytes.size();
        }
        const uint32_t freeBeforeUndo = getFreeRamMemory();
        undo();
        EXPECT_EQ(lastErrorCode, ERROR_NONE) << what;
        // Undo uses up the snapshot.
        EXPECT_FALSE(thereIsSomethingToUndo) << what;
        EXPECT_EQ((int64_t)getFreeRamMemory(), (int64_t)freeBeforeUndo - sizeChange) << what;
        for(size_t i = 0; i < registers.size(); i++) {
          EXPECT_TRUE(imageOf(registers[i]) == values[i]) << what << ", register " << registers[i] << ": " << registerValues::describe(registers[i]);
          EXPECT_TRUE(ledgerAgreesWith(registers[i])) << what << ", register " << registers[i];
        }
      }
    }
  }
}

// Without free memory a snapshot whose saved registers all have the shape of
// their values still succeeds; one that needs a new run fails cleanly: no
// undo, the stack and free memory as they were, the saved registers zeros.
TEST_F(Stack, SnapshotWithoutFreeMemory) {
  // Leaves a plain real in each saved register. The 5 in degrees stored next differs in its tag
  // but not in size, so the snapshot under exhaustion can overwrite in place.
  saveForUndo();
  setReal(REGISTER_X, "5", amDegree);
  {
    MemoryExhaustion noMemory(0);
    saveForUndo();
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_TRUE(thereIsSomethingToUndo);
    EXPECT_EQ(getFreeRamMemory(), 0u);
    setReal(REGISTER_X, "6");
    undo();
    EXPECT_EQ(stack(), "5 2 3 4");
    // The angle tag must come back with the value, as the 6 was stored without it.
    EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree);
  }

  // The saved copy of Z is still a real, so saving this string needs new memory and the snapshot
  // must fail.
  setString(REGISTER_Z, "a string that needs a run of its own");
  std::vector<registerImage_t> live;
  for(calcRegister_t r = REGISTER_X; r <= REGISTER_L; r++) {
    live.push_back(imageOf(r));
  }
  const uint32_t freeBefore = getFreeRamMemory();
  {
    MemoryExhaustion noMemory(0);
    testing::internal::CaptureStdout();
    saveForUndo();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    // Register 102 is Z, the one whose saved copy no longer fits.
    EXPECT_NE(out.find("not enough space for saving register #102"), std::string::npos) << out;
    EXPECT_FALSE(thereIsSomethingToUndo);
    EXPECT_EQ(getFreeRamMemory(), 0u);
    for(calcRegister_t r = REGISTER_X; r <= REGISTER_L; r++) {
      EXPECT_TRUE(imageOf(r) == live[r - REGISTER_X]) << "register " << r;
    }
    for(calcRegister_t r = SAVED_REGISTER_X; r <= SAVED_REGISTER_L; r++) {
      EXPECT_EQ(text(r), "0") << "register " << r;
    }
    lastErrorCode = ERROR_NONE;
  }
  // Checked after the exhaustion has ended: a failed snapshot must not keep any memory or release
  // too much.
  EXPECT_EQ(getFreeRamMemory(), freeBefore);
}

}  // namespace
