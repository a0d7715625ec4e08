/*
 * Sorts the values of one "STATS" column into equal bins and stores a (centre, count) row per bin
 * in "HISTO". Two paths lead to the build in convertStatsMatrixToHistoMatrix:
 * fnConvertStatsToHisto derives range and bin count from the data, while the setter items replace
 * one setting by X and rebuild the last column used. The settings persist as 34-digit globals and
 * are read afresh by each build. A build clears "HISTO", derives the layout, creates all rows,
 * counts, then pushes the settings.
 */
#include "statistics/histograms.h"

#include "constants.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/matrixServices.h"
#include "statistics/stats.h"

#include <cstdio>
#include <cstring>

real34_t loBinR;
real34_t hiBinR;
real34_t nBins;
int16_t  histElementXorY = -1;

namespace {

const char HISTO_NAME[] = "HISTO";

// x < y at 39 digits (false when either is NaN).
bool lessThan(const real_t *x, const real_t *y) {
  real_t cmp;
  realCompare(&cmp, x, y, &ctxtReal39);
  return !realIsNaN(&cmp) && realIsNegative(&cmp) && !realIsZero(&cmp);
}

// Not the same as negating lessThan with the arguments swapped: with a NaN on either side this
// answers false.
bool lessOrEqual(const real_t *x, const real_t *y) {
  real_t cmp;
  realCompare(&cmp, x, y, &ctxtReal39);
  return !realIsNaN(&cmp) && (realIsZero(&cmp) || realIsNegative(&cmp));
}

bool isFinite(const real_t *r) {
  return !realIsNaN(r) && !realIsInfinite(r);
}

void roundTo34(const real_t *source, real34_t *destination) {
  realToReal34(source, destination);
}

// The bins as they are counted: lo, w, the number of bins and the end of
// the last one (hi when the number of bins is whole, lo + N·w otherwise).
typedef struct {
  real_t   lo;
  real_t   w;
  real_t   end;
  uint16_t count;
} binLayout_t;

// Lower edge of bin j (j = count: the end of the last bin).
void binEdge(const binLayout_t *bins, uint16_t j, real_t *edge) {
  // The first and last edges are copied, not computed. With lo = 0, hi = 1 and 3 bins, w is 0.333…
  // cut at 39 digits and 3·w falls just short of 1, so the value 1 would miss the last bin.
  // Copying lo also avoids 0·w, which is NaN for an infinite w.
  if(j == 0) {
    realCopy(edge, &bins->lo);
    return;
  }
  if(j == bins->count) {
    realCopy(edge, &bins->end);
    return;
  }
  real_t index;
  uInt32ToReal(&index, j);
  realMultiply(edge, &index, &bins->w, &ctxtReal39);
  realAdd(edge, edge, &bins->lo, &ctxtReal39);
}

bool inBin(const binLayout_t *bins, uint16_t j, const real_t *v) {
  real_t lower, upper;
  binEdge(bins, j, &lower);
  binEdge(bins, (uint16_t)(j + 1), &upper);
  if(!lessOrEqual(&lower, v)) {
    return false;
  }
  // An inner edge belongs to the bin above it: with lo = 0, w = 2 and 5 bins, 4 is in bin 2 and
  // not in bin 1. Only 10, the end of the last bin, is taken by the bin below it.
  return j + 1 == bins->count ? lessOrEqual(v, &upper) : lessThan(v, &upper);
}

// The bin of v, or -1 when it is in none. The half-open bins do not
// overlap, so the one that holds v is found from an estimate and the
// edges around it; without a finite positive width every bin is tried.
int32_t findBin(const binLayout_t *bins, const real_t *v) {
  if(bins->count == 0 || realIsNaN(v)) {
    return -1;
  }
  // A zero width arises when lo equals hi. All edges then coincide, the half-open bins are empty,
  // and a value equal to lo is counted in the last bin, which is closed.
  const bool ordered = isFinite(&bins->w) && !realIsZero(&bins->w) && !realIsNegative(&bins->w) && isFinite(&bins->lo) && isFinite(v);
  if(!ordered) {
    for(uint16_t j = 0; j < bins->count; j++) {
      if(inBin(bins, j, v)) {
        return j;
      }
    }
    return -1;
  }
  real_t q, edge;
  realSubtract(&q, v, &bins->lo, &ctxtReal39);
  realDivide(&q, &q, &bins->w, &ctxtReal39);
  int32_t j = 0;
  // A negative quotient lies below lo; j stays 0 and the test at the end rejects the value.
  if(!realIsNegative(&q)) {
    real_t last;
    uInt32ToReal(&last, (uint32_t)(bins->count - 1));
    // Clamping before the conversion keeps a far-off value from exceeding the integer range.
    if(lessThan(&last, &q)) {
      j = bins->count - 1;
    }
    else {
      bool error;
      j = realToInt32Pelmo(&q, &error);
      // Starting from 0 is still correct, only slower, since the upward walk below reaches the
      // right bin from any lower start.
      if(error) {
        j = 0;
      }
    }
  }
  // Walk to the bin whose edges hold v.
  while(j > 0) {
    binEdge(bins, (uint16_t)j, &edge);
    if(!lessThan(v, &edge)) {
      break;
    }
    j--;
  }
  while(j + 1 < bins->count) {
    binEdge(bins, (uint16_t)(j + 1), &edge);
    if(lessThan(v, &edge)) {
      break;
    }
    j++;
  }
  // The walks stop at the first and last bins even for values outside the range, so membership is
  // still to be tested here.
  return inBin(bins, (uint16_t)j, v) ? j : -1;
}

void matrixMismatch(const char *function, const char *detail) {
  displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, detail, nullptr, nullptr);
}

bool statMxIsStats(const char *function) {
  // Only the first letter is compared, which is enough to tell "STATS" from "HISTO".
  if(statMx[0] == 'S') {
    return true;
  }
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Wrong statistical matrix is selected: %s!", statMx);
  matrixMismatch(function, errorMessage);
  return false;
}

// The rows of bin centres, all at once; false (with the error) when
// memory is short, "HISTO" then being left a plain zero.
bool buildBinRows(const binLayout_t *bins) {
  // With no bins there is nothing to allocate, and "HISTO" stays the plain zero that the caller
  // has just made of it.
  if(bins->count == 0) {
    return true;
  }
  const calcRegister_t regist = allocateNamedMatrix(HISTO_NAME, bins->count, 2);
  uint16_t rows;
  if(regist == INVALID_VARIABLE || !isStatsMatrixN(&rows, regist) || rows != bins->count) {
    // The general memory error is cleared first, so that the matrix-specific one raised below
    // takes its place.
    if(lastErrorCode == ERROR_RAM_FULL) {
      lastErrorCode = ERROR_NONE;
    }
    fnClHisto(false);
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "additional matrix line not added; rows = %i", 0);
    moreInfoOnError("In function initHistoMatrix:", errorMessage, nullptr, nullptr);
    return false;
  }
  real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
  real_t index, centre;
  // Row i has its centre at element 2i and its counter at 2i + 1. For lo = 0 and w = 2 the centres
  // are 1, 3, 5 and so on.
  for(uint16_t i = 0; i < bins->count; i++) {
    // cᵢ = (i + 0.5)·w + lo
    uInt32ToReal(&index, i);
    realAdd(&index, &index, const_1on2, &ctxtReal39);
    realMultiply(&centre, &index, &bins->w, &ctxtReal39);
    realAdd(&centre, &centre, &bins->lo, &ctxtReal39);
    roundTo34(&centre, elements + 2 * (size_t)i);
    real34Zero(elements + 2 * (size_t)i + 1);
  }
  return true;
}

void countValues(const binLayout_t *bins, uint16_t column) {
  uint16_t statsRows, histoRows;
  const calcRegister_t stats = findNamedVariable("STATS");
  const calcRegister_t histo = findNamedVariable(HISTO_NAME);
  // The row check ensures that each index from findBin addresses an existing counter. It also ends
  // the work when no bins were built.
  if(!isStatsMatrixN(&statsRows, stats) || !isStatsMatrixN(&histoRows, histo) || histoRows != bins->count) {
    return;
  }
  const real34_t *data = REGISTER_REAL34_MATRIX_ELEMENTS(stats);
  real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(histo);
  real_t v;
  for(uint16_t i = 0; i < statsRows; i++) {
    real34ToReal(data + 2 * (size_t)i + column, &v);
    const int32_t j = findBin(bins, &v);
    // Values outside the bins, and NaN, are skipped, so the counts may add up to less than the
    // number of "STATS" rows.
    if(j >= 0) {
      real34_t *counter = elements + 2 * (size_t)j + 1;
      real_t count;
      real34ToReal(counter, &count);
      realAdd(&count, &count, const_1, &ctxtReal39);
      realToReal34(&count, counter);
    }
  }
}

void setBinAndRebuild(real34_t *setting, bool binCount) {
  // Until a histogram has been made there is no column to rebuild from, so the setter leaves
  // everything as it is.
  if(histElementXorY == -1) {
    return;
  }
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(binCount) {
    real_t limit;
    uInt32ToReal(&limit, HISTOGRAM_MAXIMUM_BINS);
    // Only NaN and values above the limit are refused. A number below 1 is stored and yields no
    // bins, leaving "HISTO" a plain zero.
    if(realIsNaN(&x) || lessThan(&limit, &x)) {
      displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "the number of bins must be at most %d", HISTOGRAM_MAXIMUM_BINS);
      moreInfoOnError("In function fnSetNBins:", errorMessage, nullptr, nullptr);
      return;
    }
  }
  // The setting is stored before the rebuild and is not rolled back if the rebuild is refused.
  roundTo34(&x, setting);
  convertStatsMatrixToHistoMatrix(histElementXorY == 1 ? ITM_Y : ITM_X);
}

void pushReal34(const real34_t *value, calcRegister_t regist) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  // The value is written only if the register really has the type asked for, as the reallocation
  // may have failed.
  if(getRegisterDataType(regist) == dtReal34) {
    real34Copy(REGISTER_REAL34_DATA(regist), value);
  }
}

}  // namespace

void resetHistogramState(void) {
  real34Zero(&loBinR);
  real34Zero(&hiBinR);
  real34Zero(&nBins);
  histElementXorY = -1;
}

bool isHistoMatrix(uint16_t *rows, char *mx) {
  return isStatsMatrix(rows, mx);
}

calcRegister_t fnClHisto(bool deleteVariable) {
  calcRegister_t regist = findNamedVariable(HISTO_NAME);
  // A missing variable is created even when it is to be deleted, so both cases continue with a
  // valid register.
  if(regist == INVALID_VARIABLE) {
    allocateNamedVariable(HISTO_NAME, dtReal34, REAL34_SIZE_IN_BLOCKS);
    regist = findNamedVariable(HISTO_NAME);
    if(regist == INVALID_VARIABLE) {
      displayCalcErrorMessage(ERROR_NO_MATRIX_INDEXED, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnClHisto:", "HISTO matrix not created", nullptr, nullptr);
      return INVALID_VARIABLE;
    }
    real34Zero(REGISTER_REAL34_DATA(regist));
  }
  if(deleteVariable) {
    fnDeleteVariable((uint16_t)regist);
    return INVALID_VARIABLE;
  }
  clearRegister(regist);
  return regist;
}

void initHistoMatrix(real_t *s) {
  calcRegister_t regist = findNamedVariable(HISTO_NAME);
  uint16_t rows = 0;
  bool done;
  if(!isStatsMatrixN(&rows, regist)) {
    rows = 0;
    regist = allocateNamedMatrix(HISTO_NAME, 1, 2);
    done = regist != INVALID_VARIABLE && isStatsMatrixN(&rows, regist) && rows == 1;
    // The check above has set rows to 1; from here on rows is the index of the row to fill, which
    // is 0 in a new matrix.
    rows = 0;
  }
  else {
    // rows keeps the count from before the append, which is the index of the added row.
    done = appendRowAtMatrixRegister(regist);
  }
  if(!done) {
    if(lastErrorCode == ERROR_RAM_FULL) {
      lastErrorCode = ERROR_NONE;
    }
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "additional matrix line not added; rows = %i", rows);
    moreInfoOnError("In function initHistoMatrix:", errorMessage, nullptr, nullptr);
    return;
  }
  // The element pointer is fetched only once the matrix has its final size.
  real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
  realToReal34(s, elements + 2 * (size_t)rows);
  real34Zero(elements + 2 * (size_t)rows + 1);
}

void convertStatsMatrixToHistoMatrix(uint16_t statsVariableToHistogram) {
  static const char function[] = "In function convertStatsMatrixToHistoMatrix:";
  // These checks come before the clearing, so a refusal here leaves the previous "HISTO" intact.
  if(!checkMinimumDataPoints(const_3) || !statMxIsStats(function)) {
    return;
  }
  const calcRegister_t histo = fnClHisto(false);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  uint16_t statsRows;
  const calcRegister_t stats = findNamedVariable("STATS");
  if(histo == INVALID_VARIABLE || stats == INVALID_VARIABLE || getRegisterDataType(stats) != dtReal34Matrix) {
    matrixMismatch(function, " invalid STATS or HISTO variable!");
    return;
  }
  if(!isStatsMatrixN(&statsRows, stats)) {
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, " Matrix columns not right: %s!", "STATS");
    matrixMismatch(function, errorMessage);
    return;
  }

  binLayout_t bins;
  real_t hi, b, truncated;
  real34ToReal(&loBinR, &bins.lo);
  real34ToReal(&hiBinR, &hi);
  real34ToReal(&nBins, &b);
  bins.count = 0;
  // A fractional b is cut for the count but used whole for the width. With lo = 0, hi = 9 and b =
  // 4.5 there are 4 bins of width 2 ending at 8, and values above 8 are not counted. NaN or b
  // below 1 gives no bins.
  if(!realIsNaN(&b) && !lessThan(&b, const_1)) {
    realToIntegralValue(&b, &truncated, DEC_ROUND_DOWN, &ctxtReal39);
    bool error;
    const int32_t n = realToInt32Pelmo(&truncated, &error);
    bins.count = (uint16_t)(error || n > HISTOGRAM_MAXIMUM_BINS ? HISTOGRAM_MAXIMUM_BINS : n);
  }
  realSubtract(&bins.w, &hi, &bins.lo, &ctxtReal39);
  realDivide(&bins.w, &bins.w, &b, &ctxtReal39);
  if(realIsAnInteger(&b)) {
    realCopy(&bins.end, &hi);
  }
  else {
    real_t index;
    uInt32ToReal(&index, bins.count);
    realMultiply(&bins.end, &index, &bins.w, &ctxtReal39);
    realAdd(&bins.end, &bins.end, &bins.lo, &ctxtReal39);
  }

  if(!buildBinRows(&bins)) {
    return;
  }
  countValues(&bins, statsVariableToHistogram == ITM_Y ? 1 : 0);

  // FLAG_ASLIFT is set before the second and third lifts, so these do not depend on the state it
  // had on entry.
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  // If a lift fails, the finished "HISTO" remains but the settings are not written to the stack.
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  pushReal34(&nBins, REGISTER_Z);
  pushReal34(&loBinR, REGISTER_Y);
  pushReal34(&hiBinR, REGISTER_X);
  temporaryInformation = TI_STATISTIC_HISTO;
}

void fnConvertStatsToHisto(uint16_t statsVariableToHistogram) {
  if(!statMxIsStats("In function fnConvertStatsToHisto:") || !checkMinimumDataPoints(const_3)) {
    return;
  }
  const bool y = statsVariableToHistogram == ITM_Y;
  // The range is that of the data and the bin count below is whole, so the last bin ends at the
  // maximum and includes it. Settings entered earlier are overwritten.
  roundTo34(y ? SIGMA_YMIN : SIGMA_XMIN, &loBinR);
  roundTo34(y ? SIGMA_YMAX : SIGMA_XMAX, &hiBinR);
  histElementXorY = y ? 1 : 0;
  // ⌈√n⌉
  real_t bins;
  // Ten points give √10 ≈ 3.16 and so 4 bins; nine give exactly 3.
  realSquareRoot(&bins, SIGMA_N, &ctxtReal39);
  realToIntegralValue(&bins, &bins, DEC_ROUND_CEILING, &ctxtReal39);
  roundTo34(&bins, &nBins);
  convertStatsMatrixToHistoMatrix(statsVariableToHistogram);
}

void fnSetLoBin(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The edges are not checked against each other. A lower edge above the upper one gives a
  // negative width, no value fits a bin, and every count stays 0.
  setBinAndRebuild(&loBinR, false);
}

void fnSetHiBin(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  setBinAndRebuild(&hiBinR, false);
}

void fnSetNBins(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  setBinAndRebuild(&nBins, true);
}
