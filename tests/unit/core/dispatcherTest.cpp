// The running of one item: snapshot, error undo, stack lift, availability,
// argument entry and names.
#include "support/calculatorFixture.h"

#include "core/temporaryInformation.h"
#include "support/memoryExhaustion.h"
#include "support/registerValues.h"
#include "core/namedVariables.h"
#include "core/programState.h"
#include "keyboard/calcModes.h"
#include "ui/tam.h"

#include <memory>

#include <vector>

namespace {

// Tests call run() to enter reallyRunFunction directly, which skips argument entry and the notice
// for uncoded items. Tests about those two call runFunction themselves. Memory pressure is held in
// `exhaustion`, so a test can fill memory after its own setup and free it again midway.
class Dispatcher : public CalculatorTest {
protected:
  std::unique_ptr<MemoryExhaustion> exhaustion;

  // Takes free memory until only `leftBlocks` blocks are free, in one region.
  void exhaustMemoryLeaving(size_t leftBlocks) {
    // The new object is built before the old one is destroyed, so a second call in one test needs
    // exhaustion.reset() first, or it would measure memory that is still partly held.
    exhaustion = std::make_unique<MemoryExhaustion>(leftBlocks);
  }

  void SetUp() override {
    CalculatorTest::SetUp();
    allocateLocalRegisters(3);  // so that LocR# answers a long integer with limbs
  }

  void TearDown() override {
    exhaustion.reset();
  }

  // Returns what the item printed. Googletest permits one stdout capture at a time, so never call
  // this while another capture is open.
  std::string run(int16_t item, uint16_t param) {
    testing::internal::CaptureStdout();
    reallyRunFunction(item, param);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(Dispatcher, AnItemThatFailsAfterWritingTheStackIsUndone) {
  setStack("1", "2", "3", "4");
  clearSystemFlag(FLAG_ASLIFT);
  // With lift on, LocR# moves the stack before it writes X, so the failure strikes a stack that
  // has already changed.
  setSystemFlag(FLAG_ASLIFT);
  // LocR# lifts the stack, then cannot make X a long integer: 4 blocks are
  // enough for the lift but not for the integer's run and its reserve.
  exhaustMemoryLeaving(4);
  run(ITM_LocRQ, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  EXPECT_EQ(stack(), "1 2 3 4");
  EXPECT_TRUE(getSystemFlag(FLAG_ASLIFT));
}

TEST_F(Dispatcher, AFailingItemLeavesStackLiftAsItWas) {
  // The flag starts clear because LocR# would set it on success. Finding it still clear shows that
  // the item's lift status is not applied after an error.
  clearSystemFlag(FLAG_ASLIFT);
  exhaustMemoryLeaving(4);
  run(ITM_LocRQ, NOPARAM);  // SLS_ENABLED, but it fails
  ASSERT_EQ(lastErrorCode, ERROR_RAM_FULL);
  EXPECT_FALSE(getSystemFlag(FLAG_ASLIFT));
}

TEST_F(Dispatcher, StackLiftAfterSuccessFollowsTheStatus) {
  clearSystemFlag(FLAG_ASLIFT);
  run(ITM_LocRQ, NOPARAM);  // SLS_ENABLED
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(getSystemFlag(FLAG_ASLIFT));
  // The first run left the flag set. Clearing it gives SLS_UNCHANGED a value that differs from
  // what SLS_ENABLED would produce.
  clearSystemFlag(FLAG_ASLIFT);
  run(ITM_LocR, 2);         // SLS_UNCHANGED
  EXPECT_FALSE(getSystemFlag(FLAG_ASLIFT));
}

TEST_F(Dispatcher, TheSnapshotHoldsTheStackBeforeTheItem) {
  setStack("1", "2", "3", "4");
  run(ITM_LocRQ, NOPARAM);
  EXPECT_TRUE(thereIsSomethingToUndo);
  EXPECT_EQ(text(SAVED_REGISTER_X), "1");
  EXPECT_EQ(text(SAVED_REGISTER_T), "4");
  // The old X now sits in Y, so the item did run and the saved registers differ from the live
  // stack.
  EXPECT_EQ(text(REGISTER_Y), "1");
  run(ITM_UNDO, NOPARAM);
  EXPECT_EQ(stack(), "1 2 3 4");
  // UNDO uses the snapshot up, which makes a second UNDO do nothing instead of swapping back.
  EXPECT_FALSE(thereIsSomethingToUndo);
  run(ITM_UNDO, NOPARAM);  // nothing left to undo
  EXPECT_EQ(stack(), "1 2 3 4");
}

TEST_F(Dispatcher, AnUnchangedUndoItemIsNotUndoneOnError) {
  setStack("1", "2", "3", "4");
  run(ITM_LocRQ, NOPARAM);  // leaves a snapshot
  ASSERT_TRUE(thereIsSomethingToUndo);
  // The only snapshot here is the older 1 2 3 4, since this item takes none. Restoring it on the
  // error would put 2 in Y, so the 1 checked below proves that the stack was left alone.
  run(ITM_ERR, ERROR_BAD_INPUT);  // US_UNCHANGED
  EXPECT_EQ(lastErrorCode, ERROR_BAD_INPUT);
  EXPECT_TRUE(thereIsSomethingToUndo);
  EXPECT_EQ(text(REGISTER_Y), "1");
}

TEST_F(Dispatcher, IgnoreOneErrorUndoesSilentlyAndClearsItself) {
  setStack("1", "2", "3", "4");
  // The flag covers a single error: the failure is undone and its code cleared, and the flag goes
  // off so that the next error is reported again.
  setSystemFlag(FLAG_IGN1ER);
  exhaustMemoryLeaving(4);
  run(ITM_LocRQ, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_FALSE(getSystemFlag(FLAG_IGN1ER));
  EXPECT_EQ(stack(), "1 2 3 4");
}

TEST_F(Dispatcher, NoMemoryForTheSnapshotStopsTheItem) {
  // With plain numbers on the stack, 4 free blocks let the item start. The string makes the
  // snapshot itself need new room, so with 2 blocks the save fails first.
  setString(REGISTER_X, "a string needs a new snapshot run");
  exhaustMemoryLeaving(2);
  const std::string out = run(ITM_LocRQ, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  EXPECT_NE(out.find("there is not enough memory to save for undo!"), std::string::npos);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtString);  // the item did not run
}

// A matrix as its size, a real as its value: enough to follow big
// matrices through the stack.
std::string shortly(calcRegister_t regist) {
  if(getRegisterDataType(regist) == dtReal34Matrix) {
    const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
    return std::to_string(header->matrixRows) + "x" + std::to_string(header->matrixColumns);
  }
  // Drops the five characters that describe() puts before the value. A description shorter than
  // that would make substr throw.
  return registerValues::describe(regist).substr(5);
}

// Order is X Y Z T, the same as in the stackAfter column below.
std::string shortStack(void) {
  return shortly(REGISTER_X) + " " + shortly(REGISTER_Y) + " " + shortly(REGISTER_Z) + " " + shortly(REGISTER_T);
}

// Memory too full for the undo snapshot: an item that frees memory or keeps
// its size runs without a snapshot and says undo is off; an item that needs
// more memory is refused before it runs. A snapshot of an earlier stack is
// never brought back by UNDO afterwards.
TEST_F(Dispatcher, WithoutRoomForTheSnapshotOnlyItemsThatNeedNoMemoryRun) {
  struct Case {
    const char *name;
    int16_t     item;
    uint16_t    param;
    // False means refused: the item must end in ERROR_RAM_FULL and stackAfter is then simply the
    // starting stack.
    bool        runs;
    bool        ownNotice;       // the item shows what it cleared instead
    // A lower bound with slack. At four blocks an element the three matrices take 16000, 12000 and
    // 8000 blocks, and the bounds lie 1000 below. Zero only demands that free memory does not
    // shrink.
    size_t      freedAtLeast;    // blocks
    // Values from past T can come in. 3SWAP trades levels 1 to 3 with levels 4 to 6, so 9 and two
    // zeros move to the front and 1x4000 lands in T. 4SWAP moves all four levels out and leaves
    // zeros.
    const char *stackAfter;
  };
  // X 1x4000, Y..T reals, R10 1x3000, the variable BIG 1x2000.
  const Case cases[] = {
    {"CLX",     ITM_CLX,      NOPARAM,   true,  false, 15000, "0 7 8 9"},
    {"CLSTK",   ITM_CLSTK,    NOPARAM,   true,  false, 15000, "0 0 0 0"},
    {"DROPx",   ITM_DROP,     NOPARAM,   true,  false, 15000, "7 8 9 9"},
    {"DROPy",   ITM_DROPY,    NOPARAM,   true,  false, 0,     "1x4000 8 9 9"},
    {"3DROP",   ITM_3DROP,    3,         true,  false, 15000, "9 9 9 9"},
    {"NDROP 2", ITM_NDROP,    2,         true,  false, 15000, "8 9 9 9"},
    {"x<>y",    ITM_XexY,     NOPARAM,   true,  false, 0,     "7 1x4000 8 9"},
    {"R down",  ITM_Rdown,    NOPARAM,   true,  false, 0,     "7 8 9 1x4000"},
    {"R up",    ITM_Rup,      NOPARAM,   true,  false, 0,     "9 1x4000 7 8"},
    {"x<> 10",  ITM_Xex,      10,        true,  false, 0,     "1x3000 7 8 9"},
    {"y<> 10",  ITM_Yex,      10,        true,  false, 0,     "1x4000 1x3000 8 9"},
    {"z<> 10",  ITM_Zex,      10,        true,  false, 0,     "1x4000 7 1x3000 9"},
    {"t<> 10",  ITM_Tex,      10,        true,  false, 0,     "1x4000 7 8 1x3000"},
    {"3SWAP",   ITM_3SWAP,    3,         true,  false, 0,     "9 0 0 1x4000"},
    {"4SWAP",   ITM_4SWAP,    4,         true,  false, 0,     "0 0 0 0"},
    {"NSWAP 1", ITM_NSWAP,    1,         true,  false, 0,     "7 1x4000 8 9"},
    {"CLREGS",  ITM_CLREGS,   CONFIRMED, true,  false, 11000, "1x4000 7 8 9"},
    {"DELITM",  ITM_DELITM,   0,         true,  false, 7000,  "1x4000 7 8 9"},  // deletes BIG
    {"CLVall",  ITM_CLVALL,   CONFIRMED, true,  true,  7000,  "1x4000 7 8 9"},
    {"DELVall", ITM_DELVALL,  CONFIRMED, true,  true,  7000,  "1x4000 7 8 9"},
    {"FILL",    ITM_FILL,     NOPARAM,   false, false, 0,     "1x4000 7 8 9"},
    {"3DUP",    ITM_3DUP,     3,         false, false, 0,     "1x4000 7 8 9"},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Release the held blocks before the calculator's memory is rebuilt, so that nothing taken
    // from the old state is given back into the new one.
    exhaustion.reset();
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    setStack("1", "2", "3", "4");
    saveForUndo();  // an earlier snapshot that must not come back
    ASSERT_TRUE(thereIsSomethingToUndo);

    registerValues::setUnfilledMatrix(REGISTER_X, false, 1, 4000);
    setReal(REGISTER_Y, "7");
    setReal(REGISTER_Z, "8");
    setReal(REGISTER_T, "9");
    registerValues::setUnfilledMatrix(10, false, 1, 3000);
    allocateNamedVariable("BIG", dtReal34Matrix, 2000 * REAL34_SIZE_IN_BLOCKS);
    const calcRegister_t big = findNamedVariable("BIG");
    ASSERT_NE(big, INVALID_VARIABLE);
    // The allocation was given only a size in blocks, so the shape is written by hand. Rows times
    // columns must match the 2000 elements allocated.
    REGISTER_MATRIX_HEADER(big)->matrixRows = 1;
    REGISTER_MATRIX_HEADER(big)->matrixColumns = 2000;
    // This has to follow every allocation above. The 1000 blocks left cannot hold a copy of the
    // 1x4000 matrix in X.
    exhaustMemoryLeaving(1000);

    lastErrorCode = ERROR_NONE;
    temporaryInformation = TI_NO_INFO;
    const uint32_t freeBefore = getFreeRamMemory();
    // The register number of BIG is known only at run time, so it replaces the 0 in the DELITM
    // row.
    const std::string out = run(c.item, c.item == ITM_DELITM ? (uint16_t)big : c.param);
    EXPECT_NE(out.find("there is not enough memory to save for undo!"), std::string::npos);
    EXPECT_FALSE(thereIsSomethingToUndo);
    EXPECT_EQ(shortStack(), c.stackAfter);
    if(!c.runs) {
      EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
      continue;
    }
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    if(!c.ownNotice) {
      EXPECT_EQ(temporaryInformation, TI_UNDO_DISABLED);
    }
    // Free memory is counted in bytes and the table in blocks, hence the conversion.
    EXPECT_GE(getFreeRamMemory(), freeBefore + TO_BYTES(c.freedAtLeast));

    // UNDO must change nothing here. If the earlier snapshot had survived, the stack would turn
    // back into 1 2 3 4.
    run(ITM_UNDO, NOPARAM);
    EXPECT_EQ(shortStack(), c.stackAfter);
  }
}

// Two 1x4000 matrices on the stack leave about half of memory free, too
// little for their undo copies: number entry is refused, but CLX still frees
// X, and then a number can be typed again.
TEST_F(Dispatcher, TwoBigMatricesOnTheStackCanBeClearedAway) {
  registerValues::setUnfilledMatrix(REGISTER_X, false, 1, 4000);
  registerValues::setUnfilledMatrix(REGISTER_Y, false, 1, 4000);
  testing::internal::CaptureStdout();
  calcModeNim(NOPARAM);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(lastErrorCode, ERROR_RAM_FULL) << "the copies must not fit for this case";
  EXPECT_EQ(calcMode, CM_NORMAL);

  lastErrorCode = ERROR_NONE;
  run(ITM_CLX, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_UNDO_DISABLED);
  EXPECT_EQ(shortStack(), "0 1x4000 0 0");

  testing::internal::CaptureStdout();
  // Only Y still needs a big copy. Each matrix takes about a quarter of memory, so with X cleared
  // about three quarters are free.
  calcModeNim(NOPARAM);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(calcMode, CM_NIM);
  // Leaves number entry by hand, as calcMode is global state.
  calcMode = CM_NORMAL;
}

TEST_F(Dispatcher, ItemsOnlyOnTheHardware) {
  for(int16_t item : {(int16_t)ITM_BATT, (int16_t)ITM_DISK}) {
    temporaryInformation = TI_NO_INFO;
    const std::string before = shortStack();
    run(item, NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << item;
    EXPECT_EQ(temporaryInformation, TI_NOT_AVAILABLE) << item;
    EXPECT_EQ(shortStack(), before) << item;
  }
  // Unlike the two items above, which only show a notice, this one raises an error with its own
  // message.
  const std::string out = run(ITM_SETDAT, NOPARAM);
  EXPECT_EQ(lastErrorCode, 124);
  EXPECT_STREQ(errorMessages[124], "Not available on the simulator");
  EXPECT_NE(out.find("Not Available"), std::string::npos);
  EXPECT_TRUE(itemNotAvail(ITM_PRINTERLCD));
  // The sign of the item number does not matter to this check.
  EXPECT_TRUE(itemNotAvail(-ITM_BATT));
}

TEST_F(Dispatcher, UncodedItemsReportAfterTheDispatcher) {
  testing::internal::CaptureStdout();
  // LAST_ITEM is 2800, the first number past the table. It gets both the range message and the
  // notice, and it sets an error.
  runFunction(LAST_ITEM);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_ITEM_TO_BE_CODED);
  EXPECT_NE(out.find("item (2800) must be below LAST_ITEM"), std::string::npos);
  EXPECT_NE(out.find("Item not implemented"), std::string::npos);
}

// The notice names the item in UTF-8, converted once from the calculator's
// character set.
TEST_F(Dispatcher, TheNoticeOfAnUncodedItemNamesItInUtf8) {
  const struct {
    int16_t     item;
    // Expected text is "number = name". 0xA1C0 without its top bit is 0x21C0, which UTF-8 writes
    // as E2 87 80. The literal is split before EL because E would otherwise be read as part of the
    // hex escape.
    const char *line;
  } cases[] = {
    {ITM_dddEL,  "1771 = \xe2\x87\x80" "EL"},  // glyph 0xA1C0 is code point U+21C0
    {ITM_XPARSE, "1450 = XPARSE"},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.line);
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    runFunction(c.item);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_ITEM_TO_BE_CODED);
    EXPECT_NE(out.find(std::string("\nItem not implemented\n") + c.line + "\nto be coded\n"), std::string::npos) << out;
  }
}

TEST_F(Dispatcher, ItemNumbersOutsideTheTableRunNothing) {
  // These numbers print the range message but set no error and leave lastFunc alone. Even -1343,
  // which has a catalog name, cannot be run.
  for(int16_t item : {(int16_t)-1, (int16_t)-1343, (int16_t)2801, (int16_t)32000}) {
    const int16_t before = lastFunc;
    testing::internal::CaptureStdout();
    runFunction(item);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastFunc, before) << item;
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << item;
    EXPECT_NE(out.find("must be below LAST_ITEM"), std::string::npos) << item;
  }
}

TEST_F(Dispatcher, AnItemWithAnArgumentOpensArgumentEntry) {
  tam.mode = 0;
  // Goes through runFunction, which only opens entry for a value from 1 to 64. The item itself has
  // not run yet, so no error is raised.
  runFunction(ITM_ERR);
  EXPECT_EQ(tam.mode, TM_VALUE);
  EXPECT_EQ(tam.function, ITM_ERR);
  EXPECT_EQ(tam.min, 1);
  EXPECT_EQ(tam.max, 64);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  tam.mode = 0;
}

TEST_F(Dispatcher, LastFunctionAndItsNames) {
  run(ITM_LocRQ, NOPARAM);
  EXPECT_EQ(lastFuncNo(), ITM_LocRQ);
  EXPECT_STREQ(lastFuncCatalogName(), indexOfItems[ITM_LocRQ].itemCatalogName);
  // For this item the name depends on lastParam too. Parameter 79 leads to row 208 and 5 to row
  // 133, offsets of 129 and 128, so no single offset fits. Parameter 84 gives an empty name.
  lastFunc = ITM_CNST;
  lastParam = 79;
  EXPECT_STREQ(lastFuncCatalogName(), indexOfItems[208].itemCatalogName);
  lastParam = 5;
  EXPECT_STREQ(lastFuncSoftmenuName(), indexOfItems[133].itemSoftmenuName);
  lastParam = 84;
  EXPECT_STREQ(lastFuncCatalogName(), "");
}

TEST_F(Dispatcher, CatalogNamesByNumberRange) {
  EXPECT_STREQ(getItemCatalogName(-1343), "MATRS");
  EXPECT_STREQ(getItemCatalogName(-9999), "");
  // 11775 and 11784 lie far beyond the 2800 rows of the item table, so such numbers must be sorted
  // by range before any table lookup.
  EXPECT_STREQ(getItemCatalogName(11744 + 31), "ACC");
  EXPECT_STREQ(getItemCatalogName(11744 + 40), "GRAMOD");
  EXPECT_EQ(getItemFunc(ITM_UNDO), fnUndo);
}

TEST_F(Dispatcher, IndirectionKinds) {
  EXPECT_EQ(indirectionType(ITM_STO), INDPM_REGISTER);
  EXPECT_EQ(indirectionType(ITM_GTO), INDPM_LABEL);
  EXPECT_EQ(indirectionType(ITM_ERR), INDPM_PARAM);
  EXPECT_TRUE(isFunctionOldParam16(ITM_RNG_OLD));
  EXPECT_FALSE(isFunctionOldParam16(ITM_ERR));
}

TEST_F(Dispatcher, RetiredItemsAskToBeReplaced) {
  run(ITM_RNG_OLD, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_OLD_ITEM_TO_REPLACE);
}

TEST_F(Dispatcher, EveryItemFlushesTheScreenOutsidePrograms) {
  const int before = refreshLcdCount;
  run(ITM_LocRQ, NOPARAM);
  EXPECT_EQ(refreshLcdCount, before + 1);
  programRunStop = PGM_RUNNING;
  run(ITM_LocRQ, NOPARAM);
  // Put back before the check, so the global run state does not stay on running. The count stays
  // at before + 1 because the second run added no flush.
  programRunStop = PGM_STOPPED;
  EXPECT_EQ(refreshLcdCount, before + 1);
}

TEST_F(Dispatcher, NoSnapshotWhileAProgramRuns) {
  setStack("1", "2", "3", "4");
  // Cleared by hand, so that a true value at the end could only come from the run below.
  thereIsSomethingToUndo = false;
  programRunStop = PGM_RUNNING;
  run(ITM_LocRQ, NOPARAM);
  programRunStop = PGM_STOPPED;
  EXPECT_FALSE(thereIsSomethingToUndo);
}

}  // namespace
