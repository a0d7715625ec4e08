/*
 * Evaluates median, quartiles, MAD, IQR and percentile for both columns of "STATS". Each item ends
 * in statsOperation, which copies the x column into a working array, lets the chosen function sort
 * and evaluate it, overwrites the same array with the y column, and evaluates again. The array is
 * freed before the stack is touched, and the results wait in locals until then. The matrix itself
 * is never reordered. The functions for sorted data rely on ascending order with NaN last.
 */
#include "statistics/orderStatistics.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "mathematics/linpol.h"
#include "mathematics/matrixServices.h"
#include "statistics/stats.h"

#include <cstdlib>
#include <cstring>

namespace {

// Allocation and release both take their size from here, so the n given at release must be the one
// used at allocation.
size_t valuesInBlocks(uint16_t n) {
  return TO_BLOCKS((size_t)n * sizeof(real34_t));
}

// The "STATS" matrix register and its rows, or INVALID_VARIABLE.
calcRegister_t statsRegister(uint16_t *rows) {
  const calcRegister_t regist = findNamedVariable("STATS");
  if(regist == INVALID_VARIABLE || regist < FIRST_NAMED_VARIABLE || !isStatsMatrixN(rows, regist)) {
    *rows = 0;
    return INVALID_VARIABLE;
  }
  return regist;
}

void copyColumn(real34_t *data, calcRegister_t regist, uint16_t rows, uint16_t column) {
  const real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
  for(uint16_t i = 0; i < rows; i++) {
    // Elements are stored row by row, x then y, so row i has x at 2i and y at 2i + 1.
    real34Copy(data + i, elements + 2 * (size_t)i + column);
  }
}

void sortValues(real34_t *data, uint16_t n) {
  qsort(data, n, sizeof(real34_t), statsRealCompare);
}

// (a + b)/2 at 39 digits (halving without the trailing zero of ·0.5).
void midpoint(const real_t *a, const real_t *b, real_t *result) {
  // Infinities of opposite sign add up to NaN, and so does their midpoint.
  realAdd(result, a, b, &ctxtReal39);
  realDivide(result, result, const_2, &ctxtReal39);
}

// x < y at 75 digits, NaN after every number.
bool deviationBefore(const real_t *x, const real_t *y) {
  // Two NaNs count as equal, since neither comes before the other. The merge and the binary search
  // both depend on this.
  if(realIsNaN(x)) {
    return false;
  }
  if(realIsNaN(y)) {
    return true;
  }
  real_t cmp;
  realCompare(&cmp, x, y, &ctxtReal75);
  return realIsNegative(&cmp) && !realIsZero(&cmp);
}

// |x - m| at 39 digits.
void deviation(const real34_t *x, const real_t *m, real_t *result) {
  real_t value;
  real34ToReal(x, &value);
  realSubtract(result, &value, m, &ctxtReal39);
  realSetPositiveSign(result);
}

// The deviations |x - m| of a sorted array in ascending order, ranks lo and
// hi (lo <= hi < n), for a finite m: those of the values below m grow
// towards position 0, those of the others grow towards n - 1 (NaN last),
// so the two runs are merged without a second array.
void deviationsAtRanks(const real34_t *data, uint16_t n, const real_t *m, uint16_t lo, uint16_t hi, real_t *atLo, real_t *atHi) {
  // split: the first position whose value is not below m.
  uint16_t split = 0;
  {
    uint16_t low = 0, high = n;
    // Positions before low hold values below m; positions from high on hold values not below m, or
    // NaN. The loop ends when the two meet, and middle + 1 guarantees progress.
    while(low < high) {
      const uint16_t middle = (uint16_t)((low + high) / 2);
      real_t value;
      real34ToReal(data + middle, &value);
      if(deviationBefore(&value, m)) {
        low = (uint16_t)(middle + 1);
      }
      else {
        high = middle;
      }
    }
    split = low;
  }
  // left is signed because it runs down to -1 when no smaller value remains, which is also its
  // start when split is 0.
  int32_t left = (int32_t)split - 1;  // next value below m, walking down
  uint16_t right = split;             // next value from m up, walking up
  real_t leftDeviation, rightDeviation, current;
  if(left >= 0) {
    deviation(data + left, m, &leftDeviation);
  }
  if(right < n) {
    deviation(data + right, m, &rightDeviation);
  }
  // For 1, 2, 4, 7, 11 and m = 4, split is 2. The right run starts with deviation 0, the left with
  // 2, and the merge yields 0, 2, 3, 3, 7, so rank 2 gives 3. The loop stops at hi, as later
  // deviations are not needed.
  for(uint16_t rank = 0; rank <= hi; rank++) {
    // A tie goes to the left run, which does not change the result. A NaN on the right never comes
    // before a left deviation, so NaNs are taken last. Since hi < n, at least one run still has a
    // value here.
    const bool takeLeft = left >= 0 && (right >= n || !deviationBefore(&rightDeviation, &leftDeviation));
    if(takeLeft) {
      realCopy(&current, &leftDeviation);
      if(--left >= 0) {
        deviation(data + left, m, &leftDeviation);
      }
    }
    else {
      realCopy(&current, &rightDeviation);
      if(++right < n) {
        deviation(data + right, m, &rightDeviation);
      }
    }
    // Both tests are independent, so for an odd n, where lo equals hi, one pass fills both
    // results.
    if(rank == lo) {
      realCopy(atLo, &current);
    }
    if(rank == hi) {
      realCopy(atHi, &current);
    }
  }
}

// The common body; dropX for the percentile, whose percentage gives way to
// the results.
void statsOperation(statsComputation_t func, const real_t *minDataPoints, const real_t *arg, uint8_t message, bool dropX) {
  if(!checkMinimumDataPoints(minDataPoints)) {
    return;
  }
  uint16_t n;
  real34_t *data = getXvalues(&n);
  if(data == nullptr) {
    return;
  }
  bool error = false;
  const int32_t needed = realToInt32Pelmo(minDataPoints, &error);
  if(!error && n < needed) {
    // The matrix has fewer rows than the sums count.
    freeStatsValues(data, n);
    displayCalcErrorMessage(ERROR_TOO_FEW_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function doStatsOperation:", "There is insufficient statistical data available!", nullptr, nullptr);
    return;
  }
  real_t resultX, resultY;
  func(data, n, arg, &resultX);
  // The new column is copied over the full length of the array, so "STATS" must keep its row count
  // between the two fetches. The order left by the first sort is simply overwritten.
  getYvalues(data);
  func(data, n, arg, &resultY);
  freeStatsValues(data, n);

  // Dropping the percentage and then lifting twice raises the stack by one level instead of two.
  if(dropX) {
    fnDrop(NOPARAM);
  }
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  convertRealToReal34ResultRegister(&resultX, REGISTER_X);
  convertRealToReal34ResultRegister(&resultY, REGISTER_Y);
  temporaryInformation = message;
  adjustResult(REGISTER_X, false, false, -1, -1, -1);
  // Y is adjusted only if X went through without error, so the first error is kept.
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(REGISTER_Y, false, false, -1, -1, -1);
  }
}

}  // namespace

int statsRealCompare(const void *a, const void *b) {
  const real34_t *x = (const real34_t *)a;
  const real34_t *y = (const real34_t *)b;
  const bool xNaN = real34IsNaN(x), yNaN = real34IsNaN(y);
  // Comparing with NaN gives NaN, which is neither zero nor negative and would answer 1 in both
  // directions, an order qsort cannot work with. The difference of the flags gives 1, -1, or 0
  // when both are NaN.
  if(xNaN || yNaN) {
    return (xNaN ? 1 : 0) - (yNaN ? 1 : 0);
  }
  real34_t cmp;
  real34Compare(&cmp, x, y, &ctxtReal34);
  if(real34IsZero(&cmp)) {
    return 0;
  }
  return real34IsNegative(&cmp) ? -1 : 1;
}

real34_t *getXvalues(uint16_t *n) {
  // The selection changes even if the fetch then fails.
  strcpy(statMx, "STATS");
  const calcRegister_t regist = statsRegister(n);
  if(regist == INVALID_VARIABLE || *n == 0) {
    displayCalcErrorMessage(ERROR_NO_SUMMATION_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function getXvalues:", "STATS matrix not found", nullptr, nullptr);
    return nullptr;
  }
  // The caller owns this array and returns it through freeStatsValues with the same n.
  real34_t *data = (real34_t *)allocPelmoBlocks(valuesInBlocks(*n));
  if(data == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return nullptr;
  }
  copyColumn(data, regist, *n, 0);
  return data;
}

void getYvalues(real34_t *data) {
  uint16_t rows;
  const calcRegister_t regist = statsRegister(&rows);
  // Without a matrix the array keeps what it held. The caller provides the room, as no length is
  // passed in.
  if(regist != INVALID_VARIABLE) {
    copyColumn(data, regist, rows, 1);
  }
}

void freeStatsValues(real34_t *data, uint16_t n) {
  if(data != nullptr) {
    freePelmoBlocks(data, valuesInBlocks(n));
  }
}

void computeMedianSorted(const real34_t *data, uint16_t n, real_t *median) {
  // Five values give the one at index 2; four give the midpoint of indices 1 and 2. n must be at
  // least 1, because 0 would index before the array.
  if(n % 2 == 1) {
    real34ToReal(data + n / 2, median);
  }
  else {
    real_t a, b;
    real34ToReal(data + n / 2 - 1, &a);
    real34ToReal(data + n / 2, &b);
    midpoint(&a, &b, median);
  }
}

void computeQ1Sorted(const real34_t *data, uint16_t n, real_t *quartile) {
  // For an odd n the middle value belongs to neither half. Seven values leave indices 0 to 2, so
  // Q1 is the value at index 1.
  computeMedianSorted(data, (uint16_t)(n / 2), quartile);
}

void computeQ3Sorted(const real34_t *data, uint16_t n, real_t *quartile) {
  // The offset skips the lower half and, for an odd n, the middle value. Seven values start at
  // index 4 and Q3 is at index 5; eight also start at 4 and give the midpoint of indices 5 and 6.
  computeMedianSorted(data + n / 2 + n % 2, (uint16_t)(n / 2), quartile);
}

void computePercentileSorted(const real34_t *data, uint16_t n, const real_t *p, real_t *percentile) {
  if(realIsNaN(p)) {
    realSetNaN(percentile);
    return;
  }
  // r is a 1-based position among n values, spread over n + 1. For n = 9 and p = 0.25, r is 2.5: k
  // = 2 and the fraction 0.5 lead halfway between indices 1 and 2. Positions before the first or
  // from the last value on take that end value.
  real_t r, count;
  uInt32ToReal(&count, (uint32_t)n + 1u);
  realMultiply(&r, &count, p, &ctxtReal39);
  bool error = false;
  const int32_t k = realToInt32Pelmo(&r, &error);
  if(error || k >= (int32_t)n) {
    real34ToReal(data + n - 1, percentile);
  }
  else if(k <= 0) {
    real34ToReal(data, percentile);
  }
  else {
    real_t a, b, kReal, fraction;
    real34ToReal(data + k - 1, &a);
    real34ToReal(data + k, &b);
    int32ToReal(&kReal, k);
    realSubtract(&fraction, &r, &kReal, &ctxtReal39);
    linpol(&a, &b, &fraction, percentile);
  }
}

void computeMADSorted(const real34_t *data, uint16_t n, real_t *mad) {
  real_t m;
  computeMedianSorted(data, n, &m);
  // An infinite median is that of at least half of the values, all equal to
  // it or NaN: their deviations are NaN (infinity - infinity), NaN sorts
  // last, and the median of the deviations falls among them.
  if(realIsNaN(&m) || realIsInfinite(&m)) {
    realSetNaN(mad);
    return;
  }
  // The same middle ranks as in the median: 2 and 2 for n = 5, 1 and 2 for n = 4.
  const uint16_t lo = (uint16_t)((n - 1) / 2), hi = (uint16_t)(n / 2);
  real_t atLo, atHi;
  deviationsAtRanks(data, n, &m, lo, hi, &atLo, &atHi);
  if(lo == hi) {
    realCopy(mad, &atLo);
  }
  else {
    midpoint(&atLo, &atHi, mad);
  }
}

void computeMedianUnsorted(real34_t *data, uint16_t n, const real_t *arg, real_t *result) {
  (void)arg;
  sortValues(data, n);
  computeMedianSorted(data, n, result);
}

void computeQ1Unsorted(real34_t *data, uint16_t n, const real_t *arg, real_t *result) {
  (void)arg;
  sortValues(data, n);
  computeQ1Sorted(data, n, result);
}

void computeQ3Unsorted(real34_t *data, uint16_t n, const real_t *arg, real_t *result) {
  (void)arg;
  sortValues(data, n);
  computeQ3Sorted(data, n, result);
}

void computeMAD(real34_t *data, uint16_t n, const real_t *arg, real_t *result) {
  (void)arg;
  sortValues(data, n);
  computeMADSorted(data, n, result);
}

void computeIQR(real34_t *data, uint16_t n, const real_t *arg, real_t *result) {
  (void)arg;
  // One sort serves both quartiles. For 1 to 7 they are 2 and 6, giving 4; two equal infinities
  // give NaN.
  sortValues(data, n);
  real_t q1, q3;
  computeQ1Sorted(data, n, &q1);
  computeQ3Sorted(data, n, &q3);
  realSubtract(result, &q3, &q1, &ctxtReal39);
}

void computePercentileUnsorted(real34_t *data, uint16_t n, const real_t *arg, real_t *result) {
  sortValues(data, n);
  computePercentileSorted(data, n, arg, result);
}

void doStatsOperation(statsComputation_t func, const real_t *minDataPoints, const real_t *arg, int message) {
  statsOperation(func, minDataPoints, arg, (uint8_t)message, false);
}

void fnMedianXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  doStatsOperation(computeMedianUnsorted, const_1, nullptr, TI_MEDIANX_MEDIANY);
}

void fnLowerQuartileXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Three points leave one value in each half. A single point would leave an empty half, for which
  // computeMedianSorted has no answer.
  doStatsOperation(computeQ1Unsorted, const_3, nullptr, TI_Q1X_Q1Y);
}

void fnUpperQuartileXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  doStatsOperation(computeQ3Unsorted, const_3, nullptr, TI_Q3X_Q3Y);
}

void fnMADXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // One point is enough: it is its own median, so a finite value gives a deviation of 0.
  doStatsOperation(computeMAD, const_1, nullptr, TI_MADX_MADY);
}

void fnIQRXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  doStatsOperation(computeIQR, const_3, nullptr, TI_IQRX_IQRY);
}

void fnPercentileXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t percentage, p;
  if(!getRegisterAsReal(REGISTER_X, &percentage)) {
    return;
  }
  if(realIsNaN(&percentage)) {
    // trunc((n + 1)·NaN) names no position.
    if(!getSystemFlag(FLAG_SPCRES)) {
      badDomainError(REGISTER_X);
      return;
    }
    // The NaN fraction is passed on and makes computePercentileSorted answer NaN for both columns.
    realSetNaN(&p);
  }
  else if(realIsNegative(&percentage)) {
    // Fraction 0 gives position 0 and thus the smallest value.
    realZero(&p);
  }
  else {
    real_t cmp;
    realCompare(&cmp, &percentage, const_100, &ctxtReal75);
    // A percentage of 25 becomes 0.25; 100 and above, infinity included, becomes 1 and selects the
    // last value in sorted order.
    if(realIsNegative(&cmp) && !realIsZero(&cmp)) {
      realDivide(&p, &percentage, const_100, &ctxtReal75);
    }
    else {
      realCopy(&p, const_1);
    }
  }
  // The data are checked before the percentage leaves X, so that a refused
  // item leaves the stack as it was.
  if(!checkMinimumDataPoints(const_1)) {
    return;
  }
  statsOperation(computePercentileUnsorted, const_1, &p, TI_PCTILEX_PCTILEY, true);
}
