/*
 * Keeps two-column points in the named matrix "STATS" and, beside it, a block of running sums and
 * extremes derived from them. Entries and removals start in fnSigmaAddRem; each point is folded
 * into or out of the block first, and the matrix row changes after that. Both directions share
 * accumulateToSigma, with a small table of functions deciding whether terms are added or taken
 * out. Where subtraction cannot work, the block is recomputed from the matrix that statMx names,
 * leaving out its last row, so the departing point must still be there. The recall items check the
 * block through checkMinimumDataPoints before reading it.
 */
#include "statistics/stats.h"
#include "core/temporaryInformation.h"
#include "core/progress.h"

#include "core/constantPointers.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/registerValueConversions.h"
#include "core/stack.h"
#include "constants.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/matrixCreation.h"
#include "mathematics/matrixServices.h"
#include "statistics/histograms.h"
#include "statistics/plotStatistics.h"

#include <cstdio>
#include <cstring>

// The SIGMA_ macros index straight from this pointer, so code using them must first know that it
// is not null.
void    *statisticalSumsPointer = nullptr;
uint16_t lrSelection            = 0;
uint16_t lrChosen               = 0;
// Room for 7 characters and the terminator; a longer matrix name needs a larger array here and in
// the header.
char     statMx[8]              = "STATS";
// While this is false, single points still enter the matrix, but no block is created for them.
bool     statisticalSumsUpdate  = true;
real_t   SAVED_SIGMA_LASTX;
real_t   SAVED_SIGMA_LASTY;

namespace {

// 28 sums in 420 blocks require a real_t of 15 blocks. Changing the number of sums or the size of
// real_t stops the build at the check below until the constants agree.
constexpr size_t REAL_BLOCKS = TO_BLOCKS(sizeof(real_t));
static_assert(NUMBER_OF_STATISTICAL_SUMS * REAL_BLOCKS == STATISTICAL_SUMS_SIZE_IN_BLOCKS);

void setStatMxToStats(void) {
  strcpy(statMx, "STATS");
}

// Nulling the pointer makes a second call do nothing and tells the other functions that there are
// no sums.
void freeSums(void) {
  if(statisticalSumsPointer != nullptr) {
    freePelmoBlocks(statisticalSumsPointer, STATISTICAL_SUMS_SIZE_IN_BLOCKS);
    statisticalSumsPointer = nullptr;
  }
}

// The point of row i of a 2-column real matrix register.
void readRow(calcRegister_t regist, uint16_t i, real_t *x, real_t *y) {
  // Rows lie one after another, so row 3 has its x in element 6 and its y in element 7. The caller
  // keeps i below the row count.
  const real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
  real34ToReal(elements + 2 * (size_t)i, x);
  real34ToReal(elements + 2 * (size_t)i + 1, y);
}

// The statistics matrix named by statMx: its register and rows, or INVALID_VARIABLE.
calcRegister_t statMatrix(uint16_t *rows) {
  const calcRegister_t regist = findNamedVariable(statMx);
  // The first two tests can end the condition before isStatsMatrixN has set the row count, hence
  // the explicit zero in the branch.
  if(regist == INVALID_VARIABLE || regist < FIRST_NAMED_VARIABLE || !isStatsMatrixN(rows, regist)) {
    *rows = 0;
    return INVALID_VARIABLE;
  }
  return regist;
}

bool isFinite(const real_t *r) {
  return !realIsNaN(r) && !realIsInfinite(r);
}

// x < y at 75 digits (false when either is NaN).
bool lessThan(const real_t *x, const real_t *y) {
  real_t cmp;
  // The comparison leaves the sign of x - y, or NaN when an operand is NaN. NaN is ruled out
  // before the sign is read, since a NaN can carry a sign too.
  realCompare(&cmp, x, y, &ctxtReal75);
  return !realIsNaN(&cmp) && realIsNegative(&cmp) && !realIsZero(&cmp);
}

// A NaN equals nothing here, not even another NaN, because the comparison result is then NaN and
// not zero.
bool equalTo(const real_t *x, const real_t *y) {
  real_t cmp;
  realCompare(&cmp, x, y, &ctxtReal75);
  return realIsZero(&cmp);
}

// The operations that differ between entering and removing a point. The result of accumulate tells
// accumulateToSigma whether to go on; the results of the other two are not looked at.
typedef struct {
  bool (*accumulate)(real_t *sum, const real_t *term);
  bool (*minimum)(const real_t *x, const real_t *y);
  bool (*maximum)(const real_t *x, const real_t *y);
} accumulateFuncs_t;

bool accumulate(real_t *sum, const real_t *term) {
  realAdd(sum, sum, term, &ctxtReal75);
  return true;
}

// The coordinates are tested separately, so the two minima may come from different points. A NaN
// coordinate fails lessThan and leaves its minimum as it was.
bool addMin(const real_t *x, const real_t *y) {
  if(lessThan(x, SIGMA_XMIN)) {
    realCopy(SIGMA_XMIN, x);
  }
  if(lessThan(y, SIGMA_YMIN)) {
    realCopy(SIGMA_YMIN, y);
  }
  return true;
}

// The operands are swapped against addMin: with a maximum of 8, a new x of 5 changes nothing and 9
// replaces it.
bool addMax(const real_t *x, const real_t *y) {
  if(lessThan(SIGMA_XMAX, x)) {
    realCopy(SIGMA_XMAX, x);
  }
  if(lessThan(SIGMA_YMAX, y)) {
    realCopy(SIGMA_YMAX, y);
  }
  return true;
}

// Infinity minus infinity is NaN, so a term that is not finite cannot be subtracted out again. A
// point with x = 0, for instance, put 1/x = infinity into SUM_1onX. calcSigma(1) then rebuilds the
// whole block, extremes included, from all rows but the last, and false keeps accumulateToSigma
// from subtracting the remaining terms of a point that is already gone.
bool unaccumulate(real_t *sum, const real_t *term) {
  if(!isFinite(sum) || !isFinite(term)) {
    calcSigma(1);
    return false;
  }
  realSubtract(sum, sum, term, &ctxtReal75);
  return true;
}

// A point above both minima can leave without changing them. If it equals either one, or a value
// is not finite, both are sought again in the remaining rows: taking the last value 2 from x
// values 7, 4, 2 gives a new minimum of 4.
bool subMin(const real_t *x, const real_t *y) {
  if(isFinite(x) && isFinite(SIGMA_XMIN) && isFinite(y) && isFinite(SIGMA_YMIN) && !equalTo(x, SIGMA_XMIN) && !equalTo(y, SIGMA_YMIN)) {
    return true;
  }
  calcMin(1);
  return true;
}

// Works as subMin does, on the maxima. Equality need not mean that the maximum changes, since
// another row may hold the same value; the rescan finds it again.
bool subMax(const real_t *x, const real_t *y) {
  if(isFinite(x) && isFinite(SIGMA_XMAX) && isFinite(y) && isFinite(SIGMA_YMAX) && !equalTo(x, SIGMA_XMAX) && !equalTo(y, SIGMA_YMAX)) {
    return true;
  }
  calcMax(1);
  return true;
}

const accumulateFuncs_t addingSet   = {accumulate, addMin, addMax};
const accumulateFuncs_t removingSet = {unaccumulate, subMin, subMax};

// The terms are computed by the same steps in both directions, so a removal subtracts the terms
// that the entry added. For the point (2, 4) these include x² = 4, x²y = 16, x²/y = 1 and x/y =
// 0.5. A false from accumulate means that the block has been rebuilt without the point, hence the
// return after each call but the last.
void accumulateToSigma(const real_t *x, const real_t *y, const accumulateFuncs_t *funcs) {
  realContext_t *ctx = &ctxtReal75;
  real_t x2, y2, lnX, lnY, t;
  // The extremes are handled ahead of the sums, where the early returns below cannot skip them.
  funcs->maximum(x, y);
  funcs->minimum(x, y);

  realMultiply(&x2, x, x, ctx);
  realMultiply(&y2, y, y, ctx);
  Kavlo_Ln(x, &lnX, ctx);
  Kavlo_Ln(y, &lnY, ctx);

  if(!funcs->accumulate(SIGMA_SUM(SUM_N), const_1)) return;
  if(!funcs->accumulate(SIGMA_SUM(SUM_X), x)) return;
  if(!funcs->accumulate(SIGMA_SUM(SUM_Y), y)) return;
  if(!funcs->accumulate(SIGMA_SUM(SUM_X2), &x2)) return;
  realMultiply(&t, &x2, x, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_X3), &t)) return;
  realMultiply(&t, &x2, &x2, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_X4), &t)) return;
  realMultiply(&t, &x2, y, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_X2Y), &t)) return;
  realDivide(&t, &x2, y, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_X2onY), &t)) return;
  realDivide(&t, const_1, &x2, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_1onX2), &t)) return;
  if(!funcs->accumulate(SIGMA_SUM(SUM_Y2), &y2)) return;
  realDivide(&t, const_1, &y2, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_1onY2), &t)) return;
  realMultiply(&t, x, y, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_XY), &t)) return;
  if(!funcs->accumulate(SIGMA_SUM(SUM_lnX), &lnX)) return;
  realMultiply(&t, &lnX, &lnX, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_ln2X), &t)) return;
  realMultiply(&t, y, &lnX, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_YlnX), &t)) return;
  if(!funcs->accumulate(SIGMA_SUM(SUM_lnY), &lnY)) return;
  realMultiply(&t, &lnX, &lnY, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_lnXlnY), &t)) return;
  realDivide(&t, &lnY, x, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_lnYonX), &t)) return;
  realMultiply(&t, &lnY, &lnY, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_ln2Y), &t)) return;
  realMultiply(&t, x, &lnY, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_XlnY), &t)) return;
  realMultiply(&t, &x2, &lnY, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_X2lnY), &t)) return;
  realDivide(&t, const_1, x, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_1onX), &t)) return;
  realDivide(&t, x, y, ctx);
  if(!funcs->accumulate(SIGMA_SUM(SUM_XonY), &t)) return;
  realDivide(&t, const_1, y, ctx);
  funcs->accumulate(SIGMA_SUM(SUM_1onY), &t);
}

// A value as the statistics matrix holds it: rounded to 34 digits.
void roundToStored(const real_t *source, real_t *destination) {
  // The detour through a local lets source and destination be the same variable, as in
  // sigmaPlusPoint.
  real34_t stored;
  realToReal34(source, &stored);
  real34ToReal(&stored, destination);
}

void writeRealToRegister(const real_t *value, calcRegister_t regist) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  // The type is read back because a reallocation can fail, and a real34 may be written only into a
  // register laid out for one.
  if(getRegisterDataType(regist) == dtReal34) {
    realToReal34(value, REGISTER_REAL34_DATA(regist));
  }
}

void sigmaPlusPoint(void) {
  real_t x, y;
  getRegisterAsRealQuiet(REGISTER_X, &x);
  getRegisterAsRealQuiet(REGISTER_Y, &y);
  roundToStored(&x, &x);
  roundToStored(&y, &y);
  // When the block is missing, it is created and filled from the rows "STATS" may already hold.
  // This has to come before the new row is appended; otherwise the reload would count the point
  // and addSigma would count it again.
  if(statisticalSumsUpdate && statisticalSumsPointer == nullptr) {
    initStatisticalSums();
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    reLoadStatisticalSums();
  }
  if(statisticalSumsUpdate && statisticalSumsPointer != nullptr) {
    addSigma(&x, &y);
  }
  uint16_t rowsBefore;
  // Taken before the append. With no "STATS" yet it is 0, and undo then deletes the variable
  // instead of shortening it.
  isStatsMatrix(&rowsBefore, "STATS");
  AddtoStatsMatrix(&x, &y);
  // The undo record changes only once the row is stored, so that undo does not take off a row that
  // was not added.
  if(lastErrorCode == ERROR_NONE) {
    realCopy(&SAVED_SIGMA_LASTX, &x);
    realCopy(&SAVED_SIGMA_LASTY, &y);
    SAVED_SIGMA_lastAddRem = SIGMA_PLUS;
    SAVED_SIGMA_statsRows = rowsBefore;
  }
  if(statisticalSumsPointer != nullptr) {
    temporaryInformation = TI_STATISTIC_SUMS;
  }
}

void sigmaPlusMatrix(void) {
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
  // Tested before anything is created or saved, so a matrix of another width leaves the data and
  // the stack as they were.
  if(header.matrixColumns != 2) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot use %u" STD_CROSS "%d-matrix as statistical data!", (unsigned)header.matrixRows,
             (int)header.matrixColumns);
    moreInfoOnError("In function fnSigmaAddRem:", errorMessage, nullptr, nullptr);
    return;
  }
  if(statisticalSumsUpdate && statisticalSumsPointer == nullptr) {
    initStatisticalSums();
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    reLoadStatisticalSums();
  }
  else {
    // With maintenance on and the block present this changes nothing; with maintenance off it
    // releases a block that is still allocated.
    setStatisticalSumsUpdate(statisticalSumsUpdate);
  }
  if(lastErrorCode != ERROR_NONE || !saveLastX()) {
    return;
  }
  real34Matrix_t data = {};
  convertReal34MatrixRegisterToReal34Matrix(REGISTER_X, &data);
  if(data.matrixElements == nullptr) {
    return;
  }
  // No single point is recorded, but the rows "STATS" had, so that undo
  // (also the one after a row that found no room) takes all of them off.
  uint16_t rowsBefore;
  isStatsMatrix(&rowsBefore, "STATS");
  SAVED_SIGMA_lastAddRem = SIGMA_PLUS;
  SAVED_SIGMA_statsRows = rowsBefore;
  real_t x, y;
  for(uint32_t i = 0; i < header.matrixRows && lastErrorCode == ERROR_NONE; i++) {
    // The elements already have 34 digits, so the rounding step of sigmaPlusPoint is not needed.
    // The first row that finds no room ends the loop through lastErrorCode.
    real34ToReal(data.matrixElements + 2 * i, &x);
    real34ToReal(data.matrixElements + 2 * i + 1, &y);
    if(statisticalSumsUpdate && statisticalSumsPointer != nullptr) {
      addSigma(&x, &y);
    }
    AddtoStatsMatrix(&x, &y);
  }
  // Released ahead of the error test, so that the elements are given back whether or not all rows
  // found room.
  realMatrixFree(&data);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  // x and y still hold the last row read, and that point is what the stack shows afterwards.
  writeRealToRegister(&y, REGISTER_Y);
  writeRealToRegister(&x, REGISTER_X);
  if(statisticalSumsPointer != nullptr) {
    temporaryInformation = TI_STATISTIC_SUMS;
  }
}

void sigmaMinus(void) {
  if(!checkMinimumDataPoints(const_1)) {
    return;
  }
  real_t x, y;
  if(!getLastRowStatsMatrix(&x, &y)) {
    return;
  }
  // The sums must change before the row goes. subSigma may fall back on recomputing from all rows
  // but the last, and after the removal that would drop one point too many.
  if(statisticalSumsUpdate && statisticalSumsPointer != nullptr) {
    subSigma(&x, &y);
  }
  removeLastRowFromStatsMatrix();
  const bool removed = lastErrorCode == ERROR_NONE;
  // When the only point was removed, the block has been freed with the rest of the data and no
  // sums message is set.
  if(statisticalSumsPointer != nullptr) {
    temporaryInformation = TI_STATISTIC_SUMS;
  }
  // The first lift depends on the current stack-lift flag. Setting the flag makes the second lift
  // push, so that X and Y are both free for the removed point.
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  writeRealToRegister(&x, REGISTER_X);
  writeRealToRegister(&y, REGISTER_Y);
  if(removed) {
    realCopy(&SAVED_SIGMA_LASTX, &x);
    realCopy(&SAVED_SIGMA_LASTY, &y);
    SAVED_SIGMA_lastAddRem = SIGMA_MINUS;
  }
}

// Pushes two results: x into X, y into Y.
void pushTwo(const real_t *x, const real_t *y, uint8_t info) {
  // The same double lift as in sigmaMinus. On an error neither register is written and the message
  // for the result is not set.
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  convertRealToReal34ResultRegister(x, REGISTER_X);
  convertRealToReal34ResultRegister(y, REGISTER_Y);
  temporaryInformation = info;
}

void deleteVariableNamed(const char *name) {
  const calcRegister_t regist = findNamedVariable(name);
  // Limits the deletion to named variables; a name that is not found is passed over without an
  // error.
  if(regist != INVALID_VARIABLE && regist >= FIRST_NAMED_VARIABLE && regist <= LAST_NAMED_VARIABLE) {
    fnDeleteVariable((uint16_t)regist);
  }
}

// The data, the histogram and the sums go. Σ- of the last point ends so;
// its undo puts the point back itself, so nothing is kept here.
void clearStatisticalData(void) {
  deleteVariableNamed("HISTO");
  // statMx may still name the histogram matrix that has just been deleted.
  setStatMxToStats();
  deleteVariableNamed("STATS");
  // the regression and plot state of no data
  lrChosen        = 0;
  // lrSelection is not reset with these values, so the set of selected models outlives the data.
  lastPlotMode    = PLOT_NOTHING;
  plotSelection   = 0;
  PLOT_ZOOM       = 0;
  drawHistogram   = 0;
  histElementXorY = 0;
  freeSums();
}

// CLΣ keeps "STATS" for the undo of the snapshot it runs under (the first
// copy since the snapshot stays). Without room for the copy the data are
// cleared all the same and the snapshot is dropped: nothing can be undone.
void keepStatsMatrixForUndo(void) {
  uint16_t rows;
  // Nothing is copied without a snapshot to belong to, when a matrix is already kept, or when
  // "STATS" is absent or has no rows.
  if(!thereIsSomethingToUndo || getRegisterDataType(TEMP_REGISTER_2_SAVED_STATS) == dtReal34Matrix || !isStatsMatrix(&rows, "STATS")
     || rows == 0) {
    return;
  }
  // lastErrorCode is the failure signal of the copy, so its earlier value is set aside and put
  // back at the end. A failed copy therefore does not appear as an error of the clearing.
  const uint8_t errorBefore = lastErrorCode;
  lastErrorCode = ERROR_NONE;
  if(!saveStatsMatrix() || lastErrorCode != ERROR_NONE) {
    // Turns the register back into a plain real, which the test at the top of this function reads
    // as no matrix kept.
    if(getRegisterDataType(TEMP_REGISTER_2_SAVED_STATS) != dtReal34) {
      lastErrorCode = ERROR_NONE;
      reallocateRegister(TEMP_REGISTER_2_SAVED_STATS, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    }
    thereIsSomethingToUndo = false;
    temporaryInformation = TI_UNDO_DISABLED;
  }
  lastErrorCode = errorBefore;
}

// "STATS" with only its first rows (none: the variable goes).
void cutStatsMatrixBackTo(uint16_t rows) {
  setStatMxToStats();
  if(rows == 0) {
    deleteVariableNamed("STATS");
    return;
  }
  if(!redimMatrixRegister(findNamedVariable("STATS"), rows, 2, ITM_M_DIM)) {
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function undoStatisticalDataChange:", "matrix/line not removed", nullptr, nullptr);
  }
}

}  // namespace

bool isStatsMatrixN(uint16_t *rows, calcRegister_t regist) {
  *rows = 0;
  // Callers pass the result of findNamedVariable directly, so INVALID_VARIABLE is an expected
  // input. The type has to be known before the data can be viewed as a matrix header.
  if(regist == INVALID_VARIABLE || getRegisterDataType(regist) != dtReal34Matrix) {
    return false;
  }
  const matrixHeader_t *header = (const matrixHeader_t *)getRegisterDataPointer(regist);
  if(header == nullptr) {
    return false;
  }
  *rows = (uint16_t)header->matrixRows;
  return header->matrixColumns == 2;
}

bool isStatsMatrix(uint16_t *rows, const char *mx) {
  return isStatsMatrixN(rows, findNamedVariable(mx));
}

bool checkMinimumDataPoints(const real_t *n) {
  // This test comes first because SIGMA_N reads from the block. The two errors mean different
  // things: no block at all, or a block whose n is too small, such as n = 0 right after
  // initStatisticalSums.
  if(statisticalSumsPointer == nullptr) {
    displayCalcErrorMessage(ERROR_NO_SUMMATION_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function checkMinimumDataPoints:", "There is no statistical data available!", nullptr, nullptr);
    return false;
  }
  if(lessThan(SIGMA_N, n)) {
    displayCalcErrorMessage(ERROR_TOO_FEW_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function checkMinimumDataPoints:", "There is insufficient statistical data available!", nullptr, nullptr);
    return false;
  }
  return true;
}

void initStatisticalSums(void) {
  // Does nothing when sums are not wanted or already exist, so existing sums are not wiped by a
  // repeated call.
  if(!statisticalSumsUpdate || statisticalSumsPointer != nullptr) {
    return;
  }
  statisticalSumsPointer = allocPelmoBlocks(STATISTICAL_SUMS_SIZE_IN_BLOCKS);
  if(statisticalSumsPointer == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return;
  }
  // The new memory has no defined content and must be cleared before a sum is read or added to.
  clearStatisticalSums();
  setStatMxToStats();
}

void clearStatisticalSums(void) {
  if(statisticalSumsPointer == nullptr) {
    return;
  }
  // Indices 0 to 23 are sums and start at zero. Indices 24 to 27 are extremes and start at
  // opposite infinities, so that a first x of 3 lies below the minimum and above the maximum and
  // becomes both.
  for(int k = 0; k < SUM_XMIN; k++) {
    realZero(SIGMA_SUM(k));
  }
  realSetPlusInfinity(SIGMA_XMIN);
  realSetMinusInfinity(SIGMA_XMAX);
  realSetPlusInfinity(SIGMA_YMIN);
  realSetMinusInfinity(SIGMA_YMAX);
}

void reLoadStatisticalSums(void) {
  setStatMxToStats();
  uint16_t rows;
  // Without points the block is left as it stands; the callers in this file have just had it
  // created in the cleared state.
  if(isStatsMatrix(&rows, "STATS") && rows >= 1) {
    calcSigma(0);
  }
}

// Sums whichever matrix statMx names, so it also serves "HISTO", provided the block exists:
// creating it here sets statMx to "STATS". The rows go in through addSigma, whose functions do not
// call back, so the call from unaccumulate goes no deeper.
void calcSigma(uint16_t maxOffset) {
  if(statisticalSumsPointer == nullptr) {
    initStatisticalSums();
  }
  if(statisticalSumsPointer == nullptr) {
    return;
  }
  clearStatisticalSums();
  uint16_t rows;
  const calcRegister_t regist = statMatrix(&rows);
  if(regist == INVALID_VARIABLE) {
    return;
  }
  real_t x, y;
  char progress[64];
  // The difference is signed on purpose: 0 rows with a maxOffset of 1 give -1 and the loop is
  // skipped, where an unsigned result would wrap to a huge count.
  const int32_t count = (int32_t)rows - (int32_t)maxOffset;
  for(int32_t i = 0; i < count; i++) {
    snprintf(progress, sizeof(progress), "%s%s (%u of %u)", "  Re-calculating sums ... ", statMx, (unsigned)i, (unsigned)count);
    printStatus(0, progress, 0);
    readRow(regist, (uint16_t)i, &x, &y);
    addSigma(&x, &y);
  }
  printStatus(0, " ", 1);
}

// The minima (maxima) again from the rows of the statistics matrix, all but
// its last maxOffset rows.
static void recalculateExtremes(uint16_t maxOffset, bool maximum) {
  if(statisticalSumsPointer == nullptr) {
    return;
  }
  // Only the requested pair of extremes is reset and searched; the sums and the other pair stay
  // untouched. With no usable matrix or no rows left, the pair remains at its infinities.
  if(maximum) {
    realSetMinusInfinity(SIGMA_XMAX);
    realSetMinusInfinity(SIGMA_YMAX);
  }
  else {
    realSetPlusInfinity(SIGMA_XMIN);
    realSetPlusInfinity(SIGMA_YMIN);
  }
  uint16_t rows;
  const calcRegister_t regist = statMatrix(&rows);
  real_t x, y;
  for(int32_t i = 0; regist != INVALID_VARIABLE && i < (int32_t)rows - (int32_t)maxOffset; i++) {
    readRow(regist, (uint16_t)i, &x, &y);
    if(maximum) {
      addMax(&x, &y);
    }
    else {
      addMin(&x, &y);
    }
  }
}

void calcMin(uint16_t maxOffset) {
  recalculateExtremes(maxOffset, false);
}

void calcMax(uint16_t maxOffset) {
  recalculateExtremes(maxOffset, true);
}

void addSigma(const real_t *x, const real_t *y) {
  if(statisticalSumsPointer != nullptr) {
    accumulateToSigma(x, y, &addingSet);
  }
}

// The point must be the last row of the matrix statMx names and must still be in it, because each
// fallback recomputes from the rows before it.
void subSigma(const real_t *x, const real_t *y) {
  if(statisticalSumsPointer != nullptr) {
    accumulateToSigma(x, y, &removingSet);
  }
}

void AddtoStatsMatrix(const real_t *x, const real_t *y) {
  setStatMxToStats();
  uint16_t rows = 0;
  calcRegister_t regist = findNamedVariable("STATS");
  bool done;
  if(!isStatsMatrixN(&rows, regist)) {
    // A real matrix of another width leaves its own row count here, while the newly allocated
    // matrix is filled from row 0.
    rows = 0;
    regist = allocateNamedMatrix("STATS", 1, 2);
    done = regist != INVALID_VARIABLE;
  }
  else {
    done = appendRowAtMatrixRegister(regist);
  }
  if(!done) {
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "additional matrix line not added; rows = %i", rows);
    moreInfoOnError("In function AddtoStatsMatrix:", errorMessage, nullptr, nullptr);
    return;
  }
  real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
  // rows is the count before the append and so the index of the new row: with 3 earlier rows, x
  // goes to element 6 and y to element 7.
  realToReal34(x, elements + 2 * (size_t)rows);
  realToReal34(y, elements + 2 * (size_t)rows + 1);
}

bool getLastRowStatsMatrix(real_t *x, real_t *y) {
  uint16_t rows;
  const calcRegister_t regist = findNamedVariable(statMx);
  if(regist == INVALID_VARIABLE || !isStatsMatrixN(&rows, regist) || rows == 0) {
    displayCalcErrorMessage(ERROR_NO_SUMMATION_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function getLastRowStatsMatrix:", "STATS matrix not found", nullptr, nullptr);
    return false;
  }
  readRow(regist, (uint16_t)(rows - 1), x, y);
  return true;
}

void removeLastRowFromStatsMatrix(void) {
  setStatMxToStats();
  uint16_t rows;
  const calcRegister_t regist = findNamedVariable("STATS");
  if(!isStatsMatrixN(&rows, regist)) {
    displayCalcErrorMessage(ERROR_NO_SUMMATION_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function removeLastRowFromStatsMatrix:", "no STATS matrix", nullptr, nullptr);
    return;
  }
  if(rows < 2) {
    clearStatisticalData();
    return;
  }
  // The sums are not touched on this path. The caller must have taken the point out of them
  // already, as sigmaMinus does.
  if(!redimMatrixRegister(regist, (uint16_t)(rows - 1), 2, ITM_M_DIM)) {
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function removeLastRowFromStatsMatrix:", "matrix/line not removed", nullptr, nullptr);
  }
}

void setStatisticalSumsUpdate(bool para) {
  // Switching off gives the block back, even when maintenance was off already. Switching on again
  // rebuilds it from "STATS", so points entered in between are counted.
  if(!para) {
    freeSums();
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
  }
  if(statisticalSumsUpdate && !para) {
    statisticalSumsUpdate = false;
  }
  else if(!statisticalSumsUpdate && para) {
    // The flag must be set first, since initStatisticalSums returns at once while it is false.
    statisticalSumsUpdate = true;
    initStatisticalSums();
    if(lastErrorCode == ERROR_NONE) {
      reLoadStatisticalSums();
    }
  }
}

void resetStatisticalData(void) {
  statisticalSumsPointer = nullptr;
  savedStatisticalSumsPointer = nullptr;
  // Set directly, because setStatisticalSumsUpdate could allocate a block here.
  statisticalSumsUpdate = true;
  lrChosen = 0;
  SAVED_SIGMA_lastAddRem = SIGMA_NONE;
  setStatMxToStats();
}

void fnSigmaAddRem(uint16_t plusMinusSelection) {
  // A chosen regression model belongs to the earlier points, so an entry or a removal drops it.
  lrChosen = 0;
  if(plusMinusSelection == SIGMA_PLUS) {
    real_t x, y;
    // These values serve only as a test that X and Y both read as numbers; sigmaPlusPoint fetches
    // them again.
    if(getRegisterAsRealQuiet(REGISTER_X, &x) && getRegisterAsRealQuiet(REGISTER_Y, &y)) {
      sigmaPlusPoint();
    }
    else if(getRegisterDataType(REGISTER_X) == dtReal34Matrix) {
      sigmaPlusMatrix();
    }
    else {
      badTypeError(REGISTER_X);
    }
  }
  else if(plusMinusSelection == SIGMA_MINUS) {
    sigmaMinus();
  }
}

void undoStatisticalDataChange(void) {
  if(SAVED_SIGMA_lastAddRem == SIGMA_PLUS) {
    uint16_t rows;
    if(!isStatsMatrix(&rows, "STATS") || rows == 0) {
      return;
    }
    // A negative saved count means that it is not known, and one row is taken off. If "STATS" had
    // 3 rows and a matrix entry stopped after adding 2, rows is 5 and keep is 3, so both go. If no
    // row was added, keep equals rows and nothing is cut.
    const int32_t keep = SAVED_SIGMA_statsRows >= 0 ? SAVED_SIGMA_statsRows : rows - 1;
    if(keep < rows) {
      cutStatsMatrixBackTo((uint16_t)keep);
    }
  }
  else if(SAVED_SIGMA_lastAddRem == SIGMA_MINUS) {
    // This also works after the removal of the only point, as AddtoStatsMatrix creates the matrix
    // when it is missing.
    AddtoStatsMatrix(&SAVED_SIGMA_LASTX, &SAVED_SIGMA_LASTY);
  }
}

void fnClSigma(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The copy has to be made first, because the clearing deletes the matrix it is taken from.
  keepStatsMatrixForUndo();
  clearStatisticalData();
}

void fnStatSum(uint16_t sum) {
  // The extremes, indices 24 to 27, are refused here without an error message; fnXmin and fnXmax
  // recall them.
  if(sum > SUM_X4 || !checkMinimumDataPoints(const_1)) {
    return;
  }
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  convertRealToReal34ResultRegister(SIGMA_SUM(sum), REGISTER_X);
}

void fnSumXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_1)) {
    pushTwo(SIGMA_X, SIGMA_Y, TI_SUMX_SUMY);
  }
}

void fnXmin(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_1)) {
    pushTwo(SIGMA_XMIN, SIGMA_YMIN, TI_XMIN_YMIN);
  }
}

void fnXmax(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_1)) {
    pushTwo(SIGMA_XMAX, SIGMA_YMAX, TI_XMAX_YMAX);
  }
}

void fnRangeXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_1)) {
    real_t rangeX, rangeY;
    // x values from 2 to 9 give a range of 7, and a single finite point gives 0 for both.
    realSubtract(&rangeX, SIGMA_XMAX, SIGMA_XMIN, &ctxtReal39);
    realSubtract(&rangeY, SIGMA_YMAX, SIGMA_YMIN, &ctxtReal39);
    pushTwo(&rangeX, &rangeY, TI_RANGEX_RANGEY);
  }
}
