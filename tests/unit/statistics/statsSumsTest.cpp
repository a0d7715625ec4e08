// Statistical data: Σ+ and Σ- of points and matrices into "STATS", the 28
// running sums, CLΣ and the sum, extreme and range items. The sums of data
// with a large offset are checked against tests/data/statistics/offsetSums.txt
// (Python's decimal module, script makeOffsetSums.py beside it).
#include "support/calculatorFixture.h"
#include "support/memoryExhaustion.h"

#include "core/longIntegerRegisters.h"
#include "core/temporaryInformation.h"
#include "core/registerValueConversions.h"
#include "core/namedVariables.h"
#include "mathematics/matrixServices.h"
#include "support/matrixTestSupport.h"
#include "support/registerBytes.h"
#include "statistics/histograms.h"
#include "statistics/plotStatistics.h"
#include "statistics/stats.h"

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// Points travel from X and Y (or from a two-column matrix in X) through Σ+ into the rows of
// "STATS" and into the block of running sums at statisticalSumsPointer, and Σ- takes them out
// again. The cases compare both places after each change, since rows and sums must stay in step.
// The helpers that read sums go through SIGMA_SUM and need the block to exist, so they run only
// while there are points and sums are being kept. Later cases send the items through run followed
// by UNDO, or limit the free memory first, and check that data and sums are restored or cleared
// together.
class StatsSums : public MatrixTest {
protected:
  // The rows of Σ+ and Σ- name their function with a parameter note, so
  // they are called directly here.
  static uint8_t sigma(uint16_t plusMinus) {
    // Cleared first, so that the code returned belongs to this call and not to an earlier refusal.
    lastErrorCode = ERROR_NONE;
    fnSigmaAddRem(plusMinus);
    return lastErrorCode;
  }
  // Overwrites X and Y, so a case that checks the stack has to set it after its points are added.
  // The points "1","2" and "3","4" become the rows 1 2 and 3 4.
  static uint8_t addPoint(const char *x, const char *y) {
    setReal(REGISTER_X, x);
    setReal(REGISTER_Y, y);
    return sigma(SIGMA_PLUS);
  }
  // Sums compared by value, index by index (the representation of a sum
  // may carry trailing zeros after a removal).
  static void expectSameSums(const std::vector<real_t> &before) {
    // The loop below reads through this pointer. A fatal failure leaves only this helper; the
    // calling test goes on.
    ASSERT_NE(statisticalSumsPointer, nullptr);
    for(int k = 0; k < NUMBER_OF_STATISTICAL_SUMS; k++) {
      const real_t *now = SIGMA_SUM(k);
      // A comparison with NaN gives NaN, which is not zero, so a NaN sum would always look
      // changed. It gets its own test: NaN before must be NaN now. Equal infinities compare as
      // zero and need no such branch.
      if(realIsNaN(&before[k])) {
        EXPECT_TRUE(realIsNaN(now)) << "sum " << k;
        continue;
      }
      real_t cmp;
      realCompare(&cmp, now, &before[k], &ctxtReal75);
      // Two buffers, because both texts stand in the same message; a shared one would print the
      // same sum twice.
      char a[100], b[100];
      EXPECT_TRUE(realIsZero(&cmp)) << "sum " << k << ": " << realToString(now, a) << " was " << realToString(&before[k], b);
    }
  }
  // Copies the values out of the block, because the next Σ+ or Σ- changes the block itself. The
  // block must exist when this is called.
  static std::vector<real_t> sums(void) {
    std::vector<real_t> copy(NUMBER_OF_STATISTICAL_SUMS);
    for(int k = 0; k < NUMBER_OF_STATISTICAL_SUMS; k++) {
      realCopy(&copy[k], SIGMA_SUM(k));
    }
    return copy;
  }
  // Rounds the sum to the 34 digits of a real34 before making the text, so a difference beyond the
  // 34th digit does not show here; expectSameSums compares the unrounded sums.
  static std::string sumText(int k) {
    real34_t value;
    realToReal34(SIGMA_SUM(k), &value);
    return real34Text(&value);
  }
  // Each listed sum against its expected text.
  static void expectSums(std::initializer_list<std::pair<int, const char *>> expected) {
    for(const auto &e : expected) {
      EXPECT_EQ(sumText(e.first), e.second) << "sum " << e.first;
    }
  }
  // Compares by value, so 1E+3 and 1000 count as equal. A register of another type is simply not
  // the same value; its data are not read as a real34.
  static bool sameValue(calcRegister_t regist, const char *expected) {
    real34_t reference, cmp;
    stringToReal34(&reference, expected, &ctxtReal34);
    if(getRegisterDataType(regist) != dtReal34) {
      return false;
    }
    real34Compare(&cmp, REGISTER_REAL34_DATA(regist), &reference, &ctxtReal34);
    return real34IsZero(&cmp);
  }
};

TEST_F(StatsSums, PointsGoIntoTheMatrixAndTheSums) {
  EXPECT_EQ(addPoint("1", "2"), ERROR_NONE);
  EXPECT_EQ(addPoint("3", "4"), ERROR_NONE);
  const calcRegister_t stats = findNamedVariable("STATS");
  EXPECT_EQ(matrixText(stats), "2x2: 1 2 3 4");
  // By hand: x²y is 1·2 + 9·4 = 38 and x⁴ is 1 + 81 = 82.
  expectSums({{SUM_N, "2"}, {SUM_X, "4"}, {SUM_X2Y, "38"}, {SUM_X4, "82"}, {SUM_XMAX, "3"}, {SUM_YMIN, "2"}});
  EXPECT_EQ(text(REGISTER_X), "3");

  // Σ- takes the newest row and puts its point back into X and Y, here 3 and 4.
  EXPECT_EQ(sigma(SIGMA_MINUS), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "3");
  EXPECT_EQ(text(REGISTER_Y), "4");
  // The maximum of x falls from 3 back to 1. An extreme cannot be subtracted out like a sum; it
  // has to come from the rows that are left.
  expectSums({{SUM_N, "1"}, {SUM_X, "1"}, {SUM_XMAX, "1"}, {SUM_YMAX, "2"}});
  EXPECT_EQ(matrixText(stats), "1x2: 1 2");

  // With a single point the largest and the smallest value coincide, so both ranges are 0.
  EXPECT_EQ(run(ITM_SIGMARANGE), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "0");
  EXPECT_EQ(text(REGISTER_Y), "0");

  // Removing the only point releases the sums and deletes "STATS" as well, so a further Σ- finds
  // no data and is refused.
  EXPECT_EQ(sigma(SIGMA_MINUS), ERROR_NONE);
  EXPECT_EQ(statisticalSumsPointer, nullptr);
  EXPECT_EQ(findNamedVariable("STATS"), INVALID_VARIABLE);
  EXPECT_EQ(run(ITM_SIGMAx, 1), ERROR_NO_SUMMATION_DATA);
  EXPECT_EQ(sigma(SIGMA_MINUS), ERROR_NO_SUMMATION_DATA);
}

TEST_F(StatsSums, RemovingWhatWasAddedRestoresEverySum) {
  EXPECT_EQ(addPoint("1.5", "-2"), ERROR_NONE);
  EXPECT_EQ(addPoint("7", "0.25"), ERROR_NONE);
  const std::vector<real_t> before = sums();
  // The sizes differ widely: x⁴ of 1e-5 is 1E-20 while x = 7 already gave 2401, so the sum needs
  // 24 digits for the removal to be exact.
  const char *points[][2] = {{"2.75", "3"}, {"1e-5", "123456.789"}, {"-4", "9"}};
  for(const auto &p : points) {
    ASSERT_EQ(addPoint(p[0], p[1]), ERROR_NONE);
  }
  // Each Σ- takes the last row, so three calls undo the three additions in reverse order.
  for(int k = 0; k < 3; k++) {
    ASSERT_EQ(sigma(SIGMA_MINUS), ERROR_NONE);
  }
  expectSameSums(before);
  EXPECT_EQ(matrixText(findNamedVariable("STATS")), "2x2: 1.5 -2 7 0.25");

  // A two-column matrix enters row by row; removing its rows restores the sums.
  setRealMatrix(REGISTER_X, 3, 2, {"0.1", "0.2", "-3.25", "8", "1e3", "0.5"});
  // The matrix in X is replaced by its last row, 1000 in X and 0.5 in Y, just as if that point had
  // been entered singly. The count goes from 2 to 5.
  ASSERT_EQ(sigma(SIGMA_PLUS), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "1E+3");
  EXPECT_EQ(text(REGISTER_Y), "0.5");
  EXPECT_EQ(sumText(SUM_N), "5");
  EXPECT_EQ(sumText(SUM_XMAX), "1E+3");
  for(int k = 0; k < 3; k++) {
    ASSERT_EQ(sigma(SIGMA_MINUS), ERROR_NONE);
  }
  expectSameSums(before);
}

TEST_F(StatsSums, ValuesOfMoreThanThirtyFourDigitsAreFoldedAsStored) {
  EXPECT_EQ(addPoint("1.5", "-2"), ERROR_NONE);
  longInteger_t big;
  longIntegerInit(big);
  // Forty digits, of which a real34 keeps 34: the tail 1234567890 is stored as 1235000000.
  mpz_set_str(big, "1234567890123456789012345678901234567890", 10);
  convertLongIntegerToLongIntegerRegister(big, REGISTER_X);
  longIntegerFree(big);
  setReal(REGISTER_Y, "3");
  ASSERT_EQ(sigma(SIGMA_PLUS), ERROR_NONE);
  EXPECT_EQ(sumText(SUM_X), "1.234567890123456789012345678901235E+39");
  // The removal subtracts the stored value. Had the addition used all forty digits, the sum of x
  // would be off by 1235000000 - 1234567890 = 432110 instead of returning to 1.5.
  ASSERT_EQ(sigma(SIGMA_MINUS), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "1.234567890123456789012345678901235E+39");
  expectSums({{SUM_N, "1"}, {SUM_X, "1.5"}, {SUM_XY, "-3"}, {SUM_Y2, "4"}, {SUM_XMAX, "1.5"}});
}

TEST_F(StatsSums, LargeOffsetKeepsTheDigitsOfThirtyFourDigitValues) {
  std::ifstream in(TEST_SOURCE_DIR "/data/statistics/offsetSums.txt");
  ASSERT_TRUE(in.good());
  const std::map<std::string, uint16_t> index = {{"n", SUM_N}, {"x", SUM_X}, {"y", SUM_Y}, {"x2", SUM_X2}, {"x2y", SUM_X2Y},
                                                 {"y2", SUM_Y2}, {"xy", SUM_XY}, {"x3", SUM_X3}, {"x4", SUM_X4}};
  std::string kind, a, b;
  int checked = 0;
  std::string lineText;
  while(std::getline(in, lineText)) {
    std::istringstream words(lineText);
    words >> kind >> a >> b;
    if(kind == "point") {
      ASSERT_EQ(addPoint(a.c_str(), b.c_str()), ERROR_NONE);
    }
    else if(kind == "sum") {
      // The item that recalls a sum lies at ITM_NSIGMA plus the index of the sum, and the same
      // index is its parameter. A name that the map does not hold makes at() throw, which fails
      // the test.
      ASSERT_EQ(run(ITM_NSIGMA + index.at(a), index.at(a)), ERROR_NONE);
      EXPECT_TRUE(sameValue(REGISTER_X, b.c_str())) << a << ": " << text(REGISTER_X) << " vs " << b;
      checked++;
    }
  }
  // One check for each name in the map. A data file without sum lines would otherwise pass with
  // nothing compared.
  EXPECT_EQ(checked, 9);
}

TEST_F(StatsSums, NonFiniteTermsAreRecalculatedAway) {
  EXPECT_EQ(addPoint("2", "4"), ERROR_NONE);
  // x = 0 makes the term 1/x infinite, while finite sums such as x² stay usable at 4 + 0.
  EXPECT_EQ(addPoint("0", "0"), ERROR_NONE);
  EXPECT_TRUE(realIsInfinite(SIGMA_SUM(SUM_1onX)));
  EXPECT_TRUE(realIsInfinite(SIGMA_SUM(SUM_lnX)) || realIsNaN(SIGMA_SUM(SUM_lnX)));
  EXPECT_EQ(sumText(SUM_X2), "4");
  // Infinity minus infinity is NaN, so subtracting the point cannot bring 1/x back. The sums must
  // be rebuilt from the remaining row, which gives 1/2 = 0.5.
  EXPECT_EQ(sigma(SIGMA_MINUS), ERROR_NONE);
  expectSums({{SUM_1onX, "0.5"}, {SUM_N, "1"}, {SUM_XMIN, "2"}});
}

TEST_F(StatsSums, RefusedEntries) {
  // Rows are taken as pairs of x and y, so three columns do not fit.
  setRealMatrix(REGISTER_X, 3, 3, {"1"});
  EXPECT_EQ(sigma(SIGMA_PLUS), ERROR_MATRIX_MISMATCH);
  setComplexMatrix(REGISTER_X, 3, 2, {"1"});
  EXPECT_EQ(sigma(SIGMA_PLUS), ERROR_INVALID_DATA_TYPE_FOR_OP);
  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), "1", &ctxtReal34);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1", &ctxtReal34);
  setReal(REGISTER_Y, "1");
  EXPECT_EQ(sigma(SIGMA_PLUS), ERROR_INVALID_DATA_TYPE_FOR_OP);
  // The same complex register is accepted once its imaginary part is zero; with 1 there it was
  // refused just before.
  real34Zero(REGISTER_REAL34_DATA(REGISTER_X) + 1);
  EXPECT_EQ(sigma(SIGMA_PLUS), ERROR_NONE);
  EXPECT_EQ(sumText(SUM_N), "1");
  setString(REGISTER_X, "a");
  EXPECT_EQ(sigma(SIGMA_PLUS), ERROR_INVALID_DATA_TYPE_FOR_OP);
  // The refused text must not have been counted: still the one point from above.
  EXPECT_EQ(sumText(SUM_N), "1");
}

TEST_F(StatsSums, ClearingAndTwoResultItems) {
  EXPECT_EQ(addPoint("1", "10"), ERROR_NONE);
  EXPECT_EQ(addPoint("-5", "20"), ERROR_NONE);
  EXPECT_EQ(addPoint("3", "15"), ERROR_NONE);
  setStack("0", "0", "0", "0");
  setSystemFlag(FLAG_ASLIFT);
  // By hand from x = 1, -5, 3 and y = 10, 20, 15: the ranges are 3 - (-5) = 8 and 20 - 10 = 10.
  // The extremes of x and y may come from different points; the largest x is in the third row, the
  // largest y in the second.
  const struct { int16_t item; const char *x, *y; } twoResults[] = {
    {ITM_SUM, "-1", "45"}, {ITM_XMIN, "-5", "10"}, {ITM_XMAX, "3", "20"}, {ITM_SIGMARANGE, "8", "10"},
  };
  for(const auto &c : twoResults) {
    EXPECT_EQ(run(c.item), ERROR_NONE) << c.item;
    EXPECT_EQ(text(REGISTER_X), c.x) << c.item;
    EXPECT_EQ(text(REGISTER_Y), c.y) << c.item;
  }
  EXPECT_EQ(run(ITM_NSIGMA, 0), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "3");
  EXPECT_EQ(run(ITM_CLSIGMA), ERROR_NONE);
  EXPECT_EQ(statisticalSumsPointer, nullptr);
  EXPECT_EQ(findNamedVariable("STATS"), INVALID_VARIABLE);
  // Clearing when there is nothing to clear is no error.
  EXPECT_EQ(run(ITM_CLSIGMA), ERROR_NONE);
  EXPECT_EQ(run(ITM_XMIN), ERROR_NO_SUMMATION_DATA);
}

// CLΣ also forgets the fit and the plot of the data it clears: a later plot
// or forecast starts as after a reset.
TEST_F(StatsSums, ClearingTheDataResetsTheFitAndPlotState) {
  addPoint("1", "2");
  addPoint("3", "5");
  // Each value set here differs from the one expected after the clearing, so a variable that CLΣ
  // leaves alone is noticed.
  lrChosen        = 1;
  lastPlotMode    = PLOT_START;
  plotSelection   = 4;
  PLOT_ZOOM       = -2;
  drawHistogram   = 1;
  histElementXorY = 1;
  EXPECT_EQ(run(ITM_CLSIGMA), ERROR_NONE);
  EXPECT_EQ(lrChosen, 0);
  EXPECT_EQ(lastPlotMode, PLOT_NOTHING);
  EXPECT_EQ(plotSelection, 0);
  EXPECT_EQ(PLOT_ZOOM, 0);
  EXPECT_EQ(drawHistogram, 0);
  EXPECT_EQ(histElementXorY, 0);
}

TEST_F(StatsSums, ElementStoreIntoStatsRecalculates) {
  EXPECT_EQ(addPoint("1", "2"), ERROR_NONE);
  EXPECT_EQ(addPoint("3", "4"), ERROR_NONE);
  const calcRegister_t stats = findNamedVariable("STATS");
  // INDEX chooses "STATS" as the matrix that STOEL writes to. The store replaces the first x, 1,
  // by 10, so the sum becomes 10 + 3 = 13 and the minimum moves from 1 to 3.
  ASSERT_EQ(run(ITM_INDEX, (uint16_t)stats), ERROR_NONE);
  setReal(REGISTER_X, "10");
  EXPECT_EQ(run(ITM_STOEL), ERROR_NONE);
  EXPECT_EQ(sumText(SUM_X), "13");
  EXPECT_EQ(sumText(SUM_XMIN), "3");
}

TEST_F(StatsSums, SumsOffSkipTheBlock) {
  setStatisticalSumsUpdate(false);
  EXPECT_EQ(addPoint("1", "2"), ERROR_NONE);
  EXPECT_EQ(statisticalSumsPointer, nullptr);
  EXPECT_EQ(matrixText(findNamedVariable("STATS")), "1x2: 1 2");
  // Switching the sums on again builds them from the rows already stored; the point entered
  // meanwhile is counted.
  setStatisticalSumsUpdate(true);
  ASSERT_NE(statisticalSumsPointer, nullptr);
  EXPECT_EQ(sumText(SUM_N), "1");
  EXPECT_EQ(sumText(SUM_Y2), "4");
}

// An item that changes the data followed by UNDO leaves "STATS" as it was,
// byte for byte, with sums that a fresh recalculation from it gives, and
// every block the item took back in the free list.
TEST_F(StatsSums, UndoBringsTheRowsBackWithTheSums) {
  const struct {
    const char *what;
    void (*prepare)(void);
    int16_t item;
    uint16_t param;
  } cases[] = {
    {"Σ+ of the first point", [] { setStack("5", "6", "0", "0"); }, ITM_SIGMAPLUS, SIGMA_PLUS},
    {"Σ+ of a point", [] { addPoint("1", "2"); addPoint("3", "4"); setStack("5", "6", "0", "0"); }, ITM_SIGMAPLUS, SIGMA_PLUS},
    {"Σ- of a point", [] { addPoint("1", "2"); addPoint("3", "4"); }, ITM_SIGMAMINUS, SIGMA_MINUS},
    {"Σ- of the only point", [] { addPoint("1", "2"); }, ITM_SIGMAMINUS, SIGMA_MINUS},
    {"Σ+ of a 3x2 matrix", [] { addPoint("1", "2"); setRealMatrix(REGISTER_X, 3, 2, {"0.1", "0.2", "-3.25", "8", "1e3", "0.5"}); },
     ITM_SIGMAPLUS, SIGMA_PLUS},
    {"Σ+ of a 3x2 matrix as the first data", [] { setRealMatrix(REGISTER_X, 3, 2, {"7", "8", "9", "10", "11", "12"}); }, ITM_SIGMAPLUS,
     SIGMA_PLUS},
    {"CLΣ", [] { addPoint("1", "2"); addPoint("3", "4"); }, ITM_CLSIGMA, NOPARAM},
    {"Σ+ of a point while sums are not kept", [] { setStatisticalSumsUpdate(false); addPoint("1", "2"); setStack("5", "6", "0", "0"); },
     ITM_SIGMAPLUS, SIGMA_PLUS},
  };
  for(const auto &c : cases) {
    // Starts each case from an empty calculator, so that neither rows nor blocks in use carry over
    // from the one before.
    resetCalculatorMemoryAndRegisters();
    c.prepare();
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << c.what;
    // The snapshot registers hold copies of this stack already, as they do after the UNDO.
    saveForUndo();
    const calcRegister_t statsBefore = findNamedVariable("STATS");
    const registerImage_t before = statsBefore == INVALID_VARIABLE ? registerImage_t{} : imageOf(statsBefore);
    // Counted after the snapshot, so the blocks that the snapshot holds are in both counts and
    // only a block lost by the item or by UNDO makes a difference.
    const size_t inUse = pelmoMemInBlocks;

    EXPECT_EQ(run(c.item, c.param), ERROR_NONE) << c.what;
    EXPECT_EQ(run(ITM_UNDO), ERROR_NONE) << c.what;

    const calcRegister_t stats = findNamedVariable("STATS");
    EXPECT_EQ(pelmoMemInBlocks, inUse) << c.what;
    // One of the two is absent, so there are no images to compare. The failure is recorded and the
    // loop goes on with the next case.
    if((stats == INVALID_VARIABLE) != (statsBefore == INVALID_VARIABLE)) {
      ADD_FAILURE() << c.what << ": \"STATS\" " << (stats == INVALID_VARIABLE ? "is gone" : "is there: " + matrixText(stats));
      continue;
    }
    if(stats != INVALID_VARIABLE) {
      EXPECT_TRUE(imageOf(stats) == before) << c.what << ": " << matrixText(stats);
      EXPECT_TRUE(ledgerAgreesWith(stats)) << c.what;
    }
    // Without data, or while sums are not kept, there must be no block of sums left behind.
    if(stats == INVALID_VARIABLE || !statisticalSumsUpdate) {
      EXPECT_EQ(statisticalSumsPointer, nullptr) << c.what;
    }
    else if(statisticalSumsPointer == nullptr) {
      ADD_FAILURE() << c.what << ": no sums";
    }
    else {
      // Copied before the recalculation overwrites the block; the copy is what UNDO restored, the
      // block then holds what the rows give.
      const std::vector<real_t> restored = sums();
      testing::internal::CaptureStdout();
      calcSigma(0);
      testing::internal::GetCapturedStdout();
      // expectSameSums names only the index of a sum, so the trace adds which case it was.
      SCOPED_TRACE(c.what);
      expectSameSums(restored);
    }
  }
}

// Without room for the copy of the data, CLΣ still clears them and tells
// that it cannot be undone.
TEST_F(StatsSums, ClearingWithoutRoomForTheCopyCannotBeUndone) {
  EXPECT_EQ(addPoint("1", "2"), ERROR_NONE);
  EXPECT_EQ(addPoint("3", "4"), ERROR_NONE);
  // Taken while there is still memory, so that CLΣ needs no new room for its own snapshot.
  saveForUndo();
  {
    // The snapshot of CLΣ fits (the copies exist already); a copy of "STATS" does not.
    MemoryExhaustion noMemory(0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run(ITM_CLSIGMA), ERROR_NONE);
    testing::internal::GetCapturedStdout();
  }
  EXPECT_EQ(temporaryInformation, TI_UNDO_DISABLED);
  EXPECT_EQ(findNamedVariable("STATS"), INVALID_VARIABLE);
  EXPECT_EQ(statisticalSumsPointer, nullptr);
  EXPECT_FALSE(thereIsSomethingToUndo);
  // The memory is available again here, so the data stay away because nothing was saved and not
  // because room is short. UNDO itself reports no error.
  EXPECT_EQ(run(ITM_UNDO), ERROR_NONE);
  EXPECT_EQ(statisticalSumsPointer, nullptr);
}

// Σ+ of a matrix that finds no room for all its rows is undone by the
// dispatcher: "STATS" loses the rows that did fit, whatever memory is left.
TEST_F(StatsSums, MatrixEntryThatRunsOutOfMemoryLeavesNoRows) {
  int failed = 0, succeeded = 0;
  // Raises the free memory in small steps until the entry succeeds for the first time, so that it
  // runs out at different points of the matrix on the way.
  for(size_t left = 0; left <= 4000 && succeeded == 0; left += 8) {
    resetCalculatorMemoryAndRegisters();
    addPoint("1", "2");
    setRealMatrix(REGISTER_X, 24, 2, {"1", "2", "3", "4", "5", "6", "7", "8"});
    saveForUndo();
    const calcRegister_t stats = findNamedVariable("STATS");
    const registerImage_t before = imageOf(stats);
    uint8_t error;
    {
      MemoryExhaustion noMemory(left);
      testing::internal::CaptureStdout();
      error = run(ITM_SIGMAPLUS, SIGMA_PLUS);
      testing::internal::GetCapturedStdout();
    }
    if(error == ERROR_NONE) {
      succeeded++;
      continue;
    }
    failed++;
    // The single row 1 2 from before the entry must be all that is left, however many rows of the
    // matrix had gone in.
    EXPECT_TRUE(imageOf(findNamedVariable("STATS")) == before) << left << " blocks left: " << matrixText(findNamedVariable("STATS"));
  }
  // Both outcomes must occur. Failures alone or an immediate success would mean that the limits
  // tried did not reach the point where memory just suffices.
  EXPECT_GT(failed, 0);
  EXPECT_GT(succeeded, 0);
}

}  // namespace
