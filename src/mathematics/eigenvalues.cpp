#include "mathematics/eigenvalues.h"
#include "core/progress.h"
#include "core/calculatorSettings.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/eigenvalueClosedForms.h"
#include "mathematics/matrix.h"
#include "mathematics/qrDecomposition.h"

#include <cstdio>

namespace {

// Passes without a deflation, and without the bottom rows of the active
// block coming much further apart, after which the iteration stops: the blocks
// still coupled then are left to the closed forms of the final treatment
// (a real shift cannot separate a real eigenvalue from a complex pair at the
// same distance).
constexpr uint16_t STALL_PASSES = 200;

constexpr size_t COMPLEX_BLOCKS = 2 * TO_BLOCKS(sizeof(real_t));

inline real_t *reAt(real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2; }
inline real_t *imAt(real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2 + 1; }
inline const real_t *reOf(const real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2; }
inline const real_t *imOf(const real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2 + 1; }

// The significant-digits setting, 0 read as 34.
int digitSetting(void) {
  return significantDigits == 0 ? 34 : (int)significantDigits;
}

// 10^-k
void tenToMinus(int k, real_t *x) {
  char text[16];
  snprintf(text, sizeof(text), "1E-%d", k);
  stringToReal(x, text, &ctxtReal75);
}

// |x| < 10^-k judged by the adjusted exponent (zero counts as tiny).
bool belowByExponent(const real_t *x, int k) {
  return realGetExponentComp(x) < -k;
}

void copyArray(real_t *dst, const real_t *src, uint16_t n) {
  for(size_t k = 0; k < (size_t)2 * n * n; k++) {
    realCopy(dst + k, src + k);
  }
}

void zeroArray(real_t *a, size_t parts) {
  for(size_t k = 0; k < parts; k++) {
    realZero(a + k);
  }
}

void addToDiagonal(real_t *a, uint16_t n, const real_t *muRe, const real_t *muIm, bool subtract, realContext_t *ctx) {
  for(int i = 0; i < n; i++) {
    if(subtract) {
      realSubtract(reAt(a, n, i, i), reOf(a, n, i, i), muRe, ctx);
      realSubtract(imAt(a, n, i, i), imOf(a, n, i, i), muIm, ctx);
    }
    else {
      realAdd(reAt(a, n, i, i), reOf(a, n, i, i), muRe, ctx);
      realAdd(imAt(a, n, i, i), imOf(a, n, i, i), muIm, ctx);
    }
  }
}

void magnitudeOf(const real_t *a, uint16_t n, int i, int j, real_t *m, realContext_t *ctx) {
  complexMagnitude(reOf(a, n, i, j), imOf(a, n, i, j), m, ctx);
}

// The next run of consecutive subdiagonal elements E(i + 1, i), i >= from,
// that are not below the threshold: rows first .. last (last = the largest
// such i of the run plus 1).
bool nextUnconvergedRun(const real_t *e, uint16_t n, const real_t *threshold, int *first, int *last, realContext_t *ctx, int from) {
  *first = -1;
  *last  = -1;
  for(int i = from; i + 1 < n; i++) {
    real_t m;
    magnitudeOf(e, n, i + 1, i, &m, ctx);
    const bool unconverged = !realCompareLessThan(&m, threshold);
    if(unconverged) {
      if(*first < 0) {
        *first = i;
      }
      *last = i + 1;
    }
    else if(*first >= 0) {
      break;
    }
  }
  return *first >= 0;
}

// The sum of the moduli of rows first .. last of e left of column `column`.
void sumLeftOf(const real_t *e, uint16_t n, int first, int last, int column, real_t *sum, realContext_t *ctx) {
  realZero(sum);
  for(int i = first; i <= last; i++) {
    for(int j = 0; j < column; j++) {
      real_t m;
      magnitudeOf(e, n, i, j, &m, ctx);
      realAdd(sum, sum, &m, ctx);
    }
  }
}

// Rows first .. last of e have nothing left of column `column` that is not
// negligible: the sum of the moduli there is below the threshold.
bool rowsNegligibleLeftOf(const real_t *e, uint16_t n, int first, int last, int column, const real_t *threshold, realContext_t *ctx) {
  real_t sum;
  sumLeftOf(e, n, first, last, column, &sum, ctx);
  return realCompareLessThan(&sum, threshold);
}

void zeroRowsLeftOf(real_t *e, uint16_t n, int first, int last, int column) {
  for(int i = first; i <= last; i++) {
    for(int j = 0; j < column; j++) {
      realZero(reAt(e, n, i, j));
      realZero(imAt(e, n, i, j));
    }
  }
}

// The 2 x 2 block at rows and columns m, m + 1 is real and has a pair of
// complex conjugate eigenvalues: ((p - s) / 2)^2 + b c < 0. A real iteration
// cannot split such a block; its closed form gives the pair at the end.
bool isComplexPairBlock(const real_t *e, uint16_t n, int m, realContext_t *ctx) {
  for(int i = m; i <= m + 1; i++) {
    for(int j = m; j <= m + 1; j++) {
      if(!realIsZero(imOf(e, n, i, j))) {
        return false;
      }
    }
  }
  real_t half, bc;
  realSubtract(&half, reOf(e, n, m, m), reOf(e, n, m + 1, m + 1), ctx);
  realMultiply(&half, &half, const_1on2, ctx);
  realMultiply(&half, &half, &half, ctx);
  realMultiply(&bc, reOf(e, n, m + 1, m), reOf(e, n, m, m + 1), ctx);
  realAdd(&half, &half, &bc, ctx);
  return realIsNegative(&half) && !realIsZero(&half);
}

// Deflation from the bottom of the active block only: its last row leaves
// it when everything left of its diagonal element is negligible (below
// tiny), and the last two rows of a real matrix leave it together when they
// hold a complex pair and everything left of that 2 x 2 block is
// negligible. The part left of the diagonal is set to exact zeros, which
// the QR passes keep, so the rows that left stay out of reach of later
// shifts. true when some row left.
bool deflateActiveBlock(real_t *eig, uint16_t n, uint16_t *activeSize, const real_t *tiny, realContext_t *ctx) {
  bool any = false, deflated = true;
  while(*activeSize > 2 && deflated) {
    deflated = false;
    const int lastRow = *activeSize - 1;
    if(rowsNegligibleLeftOf(eig, n, lastRow, lastRow, lastRow, tiny, ctx)) {
      zeroRowsLeftOf(eig, n, lastRow, lastRow, lastRow);
      *activeSize = (uint16_t)lastRow;
      deflated = true;
    }
    else if(isComplexPairBlock(eig, n, lastRow - 1, ctx) && rowsNegligibleLeftOf(eig, n, lastRow - 1, lastRow, lastRow - 1, tiny, ctx)) {
      zeroRowsLeftOf(eig, n, lastRow - 1, lastRow, lastRow - 1);
      *activeSize = (uint16_t)(lastRow - 1);
      deflated = true;
    }
    any = any || deflated;
  }
  return any;
}

// While the bottom of the active block keeps coming apart from the rows
// above it (its coupling a millionth of the least seen since the last such
// step, *leastCoupling, which is then updated), the iteration is not
// stalled.
bool bottomComingApart(const real_t *eig, uint16_t n, uint16_t activeSize, real_t *leastCoupling, realContext_t *ctx) {
  if(activeSize < 2) {
    return false;
  }
  const int bottom = activeSize > 2 && isComplexPairBlock(eig, n, activeSize - 2, ctx) ? activeSize - 2 : activeSize - 1;
  real_t coupling, limit;
  sumLeftOf(eig, n, bottom, activeSize - 1, bottom, &coupling, ctx);
  realCopy(&limit, &coupling);
  if(!realIsZero(&limit)) {
    limit.exponent += 6;
  }
  if(!realCompareLessThan(&limit, leastCoupling)) {
    return false;
  }
  realCopy(leastCoupling, &coupling);
  return true;
}

// The shift of a pass: from the trailing 2 x 2 block of the leading
// activeSize x activeSize block still iterated, so that its last row
// converges quickly. When that block of a real matrix holds a complex pair,
// the shift from its elements would wander: the real part of the pair,
// (p + s) / 2, is taken instead, which parts the pair's rows from the rows
// above at a steady rate (or brings down a pair nearer to it); when that
// real part is 0, the trailing block of the whole matrix gives the shift, so
// that shifting never stops because of it.
void activeBlockShift(const real_t *a, uint16_t n, uint16_t activeSize, real_t *muRe, real_t *muIm, bool is_real_symmetric, realContext_t *ctx) {
  if(activeSize >= 2 && isComplexPairBlock(a, n, activeSize - 2, ctx)) {
    realAdd(muRe, reOf(a, n, activeSize - 2, activeSize - 2), reOf(a, n, activeSize - 1, activeSize - 1), ctx);
    realMultiply(muRe, muRe, const_1on2, ctx);
    realZero(muIm);
    if(!realIsZero(muRe)) {
      return;
    }
  }
  if(activeSize < 2 || activeSize == n || isComplexPairBlock(a, n, activeSize - 2, ctx)) {
    calculateQrShift(a, n, muRe, muIm, is_real_symmetric, ctx);
    return;
  }
  real_t block[8];
  for(int i = 0; i < 2; i++) {
    for(int j = 0; j < 2; j++) {
      realCopy(block + (i * 2 + j) * 2, reOf(a, n, activeSize - 2 + i, activeSize - 2 + j));
      realCopy(block + (i * 2 + j) * 2 + 1, imOf(a, n, activeSize - 2 + i, activeSize - 2 + j));
    }
  }
  calculateQrShift(block, 2, muRe, muIm, is_real_symmetric, ctx);
}

// A part rounded at 51 digits is kept unless it is below 1e-70 or special.
void cleanPart(real_t *x) {
  realPlus(x, x, &ctxtReal51);
  if(realIsSpecial(x) || (!realIsZero(x) && x->digits + x->exponent < -69)) {
    realZero(x);
  }
}

// The converged iterate a: every part is rounded at 51 digits, and a part
// below 1e-70 or special becomes 0 (cleanPart), except on the diagonal of
// a symmetric tridiagonal matrix, which is only rounded; the diagonal of a
// real symmetric matrix loses its imaginary parts first.
void cleanConvergedIterate(real_t *a, uint16_t n, bool is_real_symmetric, bool is_sym_tridiag) {
  for(int i = 0; i < n; i++) {
    for(int j = 0; j < n; j++) {
      if(is_real_symmetric && i == j) {
        realZero(imAt(a, n, i, i));
      }
      if(is_sym_tridiag && i == j) {
        realPlus(reAt(a, n, i, j), reOf(a, n, i, j), &ctxtReal51);
        realPlus(imAt(a, n, i, j), imOf(a, n, i, j), &ctxtReal51);
      }
      else {
        cleanPart(reAt(a, n, i, j));
        cleanPart(imAt(a, n, i, j));
      }
    }
  }
}

// The progress indicator: the least modulus of the first subdiagonal of
// the active block (1e10 when it has none).
void smallestSubdiagonal(const real_t *e, uint16_t n, uint16_t activeSize, real_t *least, realContext_t *ctx) {
  stringToReal(least, "1E10", &ctxtReal75);
  for(int i = 1; i < activeSize; i++) {
    real_t m;
    magnitudeOf(e, n, i, i - 1, &m, ctx);
    if(realCompareLessThan(&m, least)) {
      realCopy(least, &m);
    }
  }
}

void progressLine(uint16_t n, uint16_t activeSize, const real_t *progressIndicator, int d, uint16_t iteration) {
  realContext_t ctx4 = ctxtReal4;
  ctx4.digits = 4;
  real_t rounded;
  realPlus(&rounded, progressIndicator, &ctx4);
  real34_t shown;
  realToReal34(&rounded, &shown);
  char value[REAL_STRING_LENGTH], line[160], done[16];
  progressNumberText(&shown, value);
  snprintf(done, sizeof(done), "%d/%d", (int)(n - activeSize), (int)n);
  snprintf(line, sizeof(line), "%s Tol: %s/1E%d Iter: ", done, value, -d);
  progressHalfSecUpdate_Integer(0, line, iteration, true, true, true);
}

// When some eigenvalue is below tol, every eigenvalue below tol times the
// largest one (eig(0, 0) after the sort) becomes 0.
void dropTinyEigenvalues(real_t *eig, uint16_t n, const real_t *tol, realContext_t *realContext) {
  real_t largest;
  magnitudeOf(eig, n, 0, 0, &largest, realContext);
  if(realIsZero(&largest)) {
    return;
  }
  bool someTiny = false;
  for(int i = 1; i < n && !someTiny; i++) {
    real_t m;
    magnitudeOf(eig, n, i, i, &m, realContext);
    someTiny = !realIsZero(&m) && realCompareLessThan(&m, tol);
  }
  if(!someTiny) {
    return;
  }
  real_t limit;
  realMultiply(&limit, &largest, tol, realContext);
  for(int j = 1; j < n; j++) {
    real_t m;
    magnitudeOf(eig, n, j, j, &m, realContext);
    if(realCompareLessThan(&m, &limit)) {
      realZero(reAt(eig, n, j, j));
      realZero(imAt(eig, n, j, j));
    }
  }
}

// The final treatment of the iteration: the blocks still coupled are solved
// in closed form, the eigenvalues sorted by descending modulus, those that
// are negligible beside the largest set to 0 and the noise dropped at d
// digits.
void finishEigenvalues(real_t *a, real_t *eig, real_t *previousDiagonal, uint16_t n, uint16_t activeSize, const real_t *tol, int d,
                       bool is_real_symmetric, realContext_t *realContext) {
  real_t diag_sum, rel_threshold;
  sumOfSubSupDiagonalAll("diagonal", eig, previousDiagonal, n, n, DIAG, &diag_sum, false, realContext);
  realCopy(&rel_threshold, &diag_sum);
  if(!realIsZero(&rel_threshold) && !realIsSpecial(&rel_threshold)) {
    rel_threshold.exponent -= n + 10;
  }

  // Each run of unconverged subdiagonal elements is a block of its own (a
  // real matrix may end with several complex pairs); a block of 2 rows that
  // does not yet hold a conjugate pair is solved in closed form and split,
  // then every block of 2 or 3 rows still unconverged is solved.
  // When a block within the leading activeSize rows is solved here, the
  // closed form of the whole leading block below must not run again: A's
  // diagonal then holds that block's eigenvalues, no longer its elements.
  int first, last;
  bool leadingBlockSolved = false;
  for(int from = 0; nextUnconvergedRun(eig, n, &rel_threshold, &first, &last, realContext, from); from = last) {
    if(last != first + 1) {
      continue;
    }
    real_t difference, sum, limit;
    tenToMinus(32, &limit);
    realSubtract(&difference, reOf(eig, n, first, first), reOf(eig, n, last, last), realContext);
    realSetPositiveSign(&difference);
    realAdd(&sum, imOf(eig, n, first, first), imOf(eig, n, last, last), realContext);
    realSetPositiveSign(&sum);
    const bool conjugatePair = !realIsZero(imOf(eig, n, first, first)) && !realIsZero(imOf(eig, n, last, last))
                               && realCompareLessThan(&difference, &limit) && realCompareLessThan(&sum, &limit);
    if(!conjugatePair) {
      leadingBlockSolved = leadingBlockSolved || first < activeSize;
      solveEigenBlock(a, eig, n, first, first + 1, is_real_symmetric, realContext);
      for(int p = first; p <= first + 1; p++) {
        realCopy(reAt(eig, n, p, p), reOf(a, n, p, p));
        realCopy(imAt(eig, n, p, p), imOf(a, n, p, p));
      }
      realZero(reAt(eig, n, first + 1, first));
      realZero(imAt(eig, n, first + 1, first));
      realZero(reAt(eig, n, first, first + 1));
      realZero(imAt(eig, n, first, first + 1));
    }
  }
  for(int from = 0; nextUnconvergedRun(eig, n, &rel_threshold, &first, &last, realContext, from); from = last) {
    if(last - first == 1 || last - first == 2) {
      leadingBlockSolved = leadingBlockSolved || first < activeSize;
      solveEigenBlock(a, eig, n, first, last, is_real_symmetric, realContext);
    }
  }

  if(activeSize == 1) {
    realCopy(reAt(eig, n, 0, 0), reOf(a, n, 0, 0));
    realCopy(imAt(eig, n, 0, 0), imOf(a, n, 0, 0));
  }
  else if(activeSize > 1 && activeSize < n) {
    for(int i = 0; i < activeSize; i++) {
      realCopy(reAt(eig, n, i, i), reOf(a, n, i, i));
      realCopy(imAt(eig, n, i, i), imOf(a, n, i, i));
    }
  }
  if(!leadingBlockSolved) {
    if(activeSize == 3) {
      solve3x3Block(a, eig, n, is_real_symmetric, realContext);
    }
    else if(activeSize == 2 && (!isElementWithinTolerance(reOf(eig, n, 1, 0), imOf(eig, n, 1, 0), tol, realContext)
                                || !isElementWithinTolerance(reOf(eig, n, 0, 1), imOf(eig, n, 0, 1), tol, realContext))) {
      solve2x2Block(a, eig, n, is_real_symmetric, realContext);
    }
  }
  for(int i = 0; i < n; i++) {
    realCopy(reAt(eig, n, i, i), reOf(a, n, i, i));
    realCopy(imAt(eig, n, i, i), imOf(a, n, i, i));
  }

  sortEigenvalues(eig, n, 0, (n + 1) / 2, n - 1, realContext);
  dropTinyEigenvalues(eig, n, tol, realContext);
  dropNoise(eig, n, d);
}

// The shifted QR iteration and the final treatment for orders of 4 and more.
void iterateEigenvalues(real_t *a, real_t *q, real_t *r, real_t *eig, real_t *previousDiagonal, uint16_t n, bool shifted,
                        bool reducedSignificantDigits, bool is_real_symmetric, realContext_t *realContext, uint16_t *passes) {
  const int d = digitSetting();
  const int bigD = 2 * (d + 3) < 70 ? 2 * (d + 3) : 70;
  real_t tol, tiny40;
  tenToMinus(reducedSignificantDigits && d <= 30 ? d + 3 : bigD, &tol);
  tenToMinus(40, &tiny40);

  uint16_t activeSize = n, iteration = 0, last_check_iter = 0, no_improvement_count = 0, offdiag_no_improvement_count = 0;
  uint16_t lastProgress = 0;   // the last deflation, or the last pass that brought the bottom rows well apart
  real_t leastCoupling;
  stringToReal(&leastCoupling, "1E10", &ctxtReal75);
  bool converged = false, pairLeft = false;
  real_t muRe, muIm, changeDiagonalSum, previousChangeDiagonalSum, currentOffDiagonalSum, previousOffDiagonalSum;
  real_t changeOffDiagonalSum, deltaChangeDiagonalSum, progress_indicator;
  realZero(&muRe);
  realZero(&muIm);
  realZero(&changeDiagonalSum);
  realZero(&previousChangeDiagonalSum);
  realZero(&currentOffDiagonalSum);
  realZero(&previousOffDiagonalSum);
  realZero(&changeOffDiagonalSum);
  realZero(&deltaChangeDiagonalSum);
  realZero(&progress_indicator);

  const bool is_sym_tridiag = isSymmetricTridiagonal(a, n, realContext);
  // Off the diagonal, small is small against the matrix, not against 1.
  real_t diagonalTolerance;
  largestElement(a, n, &diagonalTolerance, realContext);
  realMultiply(&diagonalTolerance, &diagonalTolerance, &tol, realContext);
  if(isMatrixDiagonal(a, n, &diagonalTolerance, realContext)) {
    copyArray(eig, a, n);
    converged = true;
  }

  progressPollStart();
  currentSolverNestingDepth++;
  setSystemFlag(FLAG_SOLVING);

  while(!converged) {
    if(iteration++ >= 10000 || activeSize < 2 || pairLeft || iteration - lastProgress > STALL_PASSES || lastErrorCode != ERROR_NONE) {
      break;
    }

    if(checkHalfSec()) {
      progressLine(n, activeSize, &progress_indicator, d, iteration);
    }
    if(exitKeyWaiting()) {
      progressHalfSecUpdate_Integer(2, "Interrupted Iter:", iteration, true, true, true);
      displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_T, REGISTER_X);
      moreInfoOnError("In function calculateEigenvalues:", "Exit while calculating", nullptr, nullptr);
    }

    if(shifted) {
      activeBlockShift(a, n, activeSize, &muRe, &muIm, is_real_symmetric, realContext);
      if((realIsZero(&muRe) && realIsZero(&muIm)) || realIsSpecial(&muRe) || realIsSpecial(&muIm)) {
        shifted = false;
      }
      else {
        addToDiagonal(a, n, &muRe, &muIm, true, realContext);
      }
    }

    QR_decomposition_householder(a, n, q, r, realContext);
    mulCpxMat(r, q, eig, n, n, n, realContext);
    if(shifted) {
      addToDiagonal(a, n, &muRe, &muIm, false, realContext);
      addToDiagonal(eig, n, &muRe, &muIm, false, realContext);
    }

    if(iteration - last_check_iter > 19 || iteration == 1) {
      realZero(&deltaChangeDiagonalSum);
      if(iteration == 1) {
        sumOfSubSupDiagonalAll("first", eig, previousDiagonal, n, activeSize, CHDIAG, &changeDiagonalSum, true, &ctxtReal39);
      }
      sumOfSubSupDiagonalAll("stagnation", eig, previousDiagonal, n, activeSize, CHDIAG, &changeDiagonalSum, false, &ctxtReal39);

      if(belowByExponent(&changeDiagonalSum, 40) && iteration > 5) {
        sumOfSubSupDiagonalAll("off-diagonal", eig, previousDiagonal, n, activeSize, NONDIAG, &currentOffDiagonalSum, false, &ctxtReal75);
        if(belowByExponent(&currentOffDiagonalSum, 40)) {
          converged = true;
          break;
        }
      }

      converged = false;
      if(belowByExponent(&changeDiagonalSum, d + 3) && iteration != 1) {
        converged = true;
      }
      else {
        realSubtract(&deltaChangeDiagonalSum, &changeDiagonalSum, &previousChangeDiagonalSum, &ctxtReal75);
        if(belowByExponent(&changeDiagonalSum, d) && realIsZero(&deltaChangeDiagonalSum) && iteration != 1) {
          converged = true;
        }
      }

      if(!converged) {
        if(!realIsNegative(&deltaChangeDiagonalSum)) {
          no_improvement_count++;
          if(no_improvement_count >= (is_sym_tridiag ? 8 : 5)) {
            converged = true;
          }
        }
        else {
          no_improvement_count = 0;
        }
      }

      if(converged) {
        sumOfSubSupDiagonalAll("sub/sup", eig, previousDiagonal, n, activeSize, SUPSUBDIAG, &currentOffDiagonalSum, false, &ctxtReal75);
        realSubtract(&changeOffDiagonalSum, &currentOffDiagonalSum, &previousOffDiagonalSum, &ctxtReal75);
        if(realGetExponentComp(&currentOffDiagonalSum) > -bigD) {
          converged = false;
          if(realIsNegative(&changeOffDiagonalSum) && !realIsZero(&changeOffDiagonalSum) && realGetExponentComp(&changeOffDiagonalSum) > 3 - bigD) {
            offdiag_no_improvement_count = 0;
          }
          else {
            offdiag_no_improvement_count++;
          }
        }
        if(offdiag_no_improvement_count >= (is_sym_tridiag ? 7 : 5)) {
          break;
        }
      }

      realCopy(&previousOffDiagonalSum, &currentOffDiagonalSum);
      realCopy(&previousChangeDiagonalSum, &changeDiagonalSum);
      last_check_iter = iteration;
    }

    if(iteration > 2 && iteration % 5 == 0) {
      if(deflateActiveBlock(eig, n, &activeSize, &tiny40, realContext)) {
        lastProgress = iteration;
      }
      if(activeSize == 2 && isComplexPairBlock(eig, n, 0, realContext)) {
        pairLeft = true;  // a lone 2 x 2 complex pair ends the iteration
      }
      if(lastProgress == iteration) {
        stringToReal(&leastCoupling, "1E10", &ctxtReal75);
      }
      else if(bottomComingApart(eig, n, activeSize, &leastCoupling, realContext)) {
        lastProgress = iteration;
      }
    }

    smallestSubdiagonal(eig, n, activeSize, &progress_indicator, realContext);
    copyArray(a, eig, n);
    if(converged) {
      cleanConvergedIterate(a, n, is_real_symmetric, is_sym_tridiag);
      break;
    }
  }

  finishEigenvalues(a, eig, previousDiagonal, n, activeSize, &tol, d, is_real_symmetric, realContext);

  if(currentSolverNestingDepth > 0) {
    currentSolverNestingDepth--;
  }
  if(currentSolverNestingDepth == 0) {
    clearSystemFlag(FLAG_SOLVING);
  }
  *passes = iteration;
}

}  // namespace

void calculateQrShift(const real_t *mat, uint16_t size, real_t *re, real_t *im, bool is_real_symmetric, realContext_t *realContext) {
  (void)is_real_symmetric;
  if(size < 2) {
    realZero(re);
    realZero(im);
    return;
  }
  const uint16_t n = size;
  const real_t *pRe = reOf(mat, n, n - 2, n - 2), *pIm = imOf(mat, n, n - 2, n - 2);
  const real_t *sRe = reOf(mat, n, n - 1, n - 1), *sIm = imOf(mat, n, n - 1, n - 1);
  const real_t *bRe = reOf(mat, n, n - 1, n - 2), *bIm = imOf(mat, n, n - 1, n - 2);
  real_t deltaRe, deltaIm, b2, delta2, w, t, den, limit, muRe, muIm;
  realSubtract(&deltaRe, pRe, sRe, realContext);
  realSubtract(&deltaIm, pIm, sIm, realContext);
  realMultiply(&deltaRe, &deltaRe, const_1on2, realContext);
  realMultiply(&deltaIm, &deltaIm, const_1on2, realContext);
  realMultiply(&b2, bRe, bRe, realContext);
  realFMA(&b2, bIm, bIm, &b2, realContext);
  realMultiply(&delta2, &deltaRe, &deltaRe, realContext);
  realFMA(&delta2, &deltaIm, &deltaIm, &delta2, realContext);

  realAdd(&w, &delta2, &b2, realContext);
  realSquareRoot(&w, &w, realContext);
  realCopy(&t, &w);
  realMultiply(&limit, &w, const_1e_6, realContext);
  if(realIsNegative(&deltaRe) && !realIsZero(&deltaRe)) {
    real_t absDelta;
    realCopyAbs(&absDelta, &deltaRe);
    if(realCompareLessThan(&limit, &absDelta)) {
      realChangeSign(&t);
    }
  }
  // den = |delta| + w with the sign of t (Re delta + t for a real delta):
  // mu is the eigenvalue of the block nearer to s. |delta| + t would cancel
  // for a negative delta and give 2s - p, a shift far from both.
  realSquareRoot(&den, &delta2, realContext);
  realAdd(&den, &den, &w, realContext);
  if(realIsNegative(&t)) {
    realChangeSign(&den);
  }

  if(!realIsZero(&den) && !realIsZero(&b2)) {
    real_t quotient;
    realDivide(&quotient, &b2, &den, realContext);
    realSubtract(&muRe, sRe, &quotient, realContext);
  }
  else {
    realCopy(&muRe, sRe);
  }
  realCopy(&muIm, sIm);
  if(realIsSpecial(&muRe) || realIsSpecial(&muIm)) {
    realZero(&muRe);
    realZero(&muIm);
  }
  realCopy(re, &muRe);
  realCopy(im, &muIm);
}

void sumOfSubSupDiagonalAll(const char *heading, const real_t *matrix, real_t *previousDiagonal, uint16_t size, uint16_t activeSize,
                            diagMode_t mode, real_t *sum, bool firstCall, realContext_t *realContext) {
  (void)heading;
  const uint16_t n = size;
  real_t total, part;
  realZero(&total);
  auto addMagnitudes = [&](const real_t *xr, const real_t *xi) {
    realCopyAbs(&part, xr);
    realAdd(&total, &total, &part, realContext);
    realCopyAbs(&part, xi);
    realAdd(&total, &total, &part, realContext);
  };
  for(int i = 0; i < activeSize; i++) {
    switch(mode) {
      case DIAG:
        addMagnitudes(reOf(matrix, n, i, i), imOf(matrix, n, i, i));
        break;
      case SUPSUBDIAG:
        if(i + 1 < activeSize) {
          addMagnitudes(reOf(matrix, n, i, i + 1), imOf(matrix, n, i, i + 1));
          addMagnitudes(reOf(matrix, n, i + 1, i), imOf(matrix, n, i + 1, i));
        }
        break;
      case NONDIAG:
        for(int j = 0; j < activeSize; j++) {
          if(j != i) {
            addMagnitudes(reOf(matrix, n, i, j), imOf(matrix, n, i, j));
          }
        }
        break;
      case CHDIAG: {
        real_t *previous = previousDiagonal + 2 * i;
        if(!firstCall) {
          real_t deltaRe, deltaIm;
          realSubtract(&deltaRe, reOf(matrix, n, i, i), previous, realContext);
          realSubtract(&deltaIm, imOf(matrix, n, i, i), previous + 1, realContext);
          addMagnitudes(&deltaRe, &deltaIm);
        }
        realCopy(previous, reOf(matrix, n, i, i));
        realCopy(previous + 1, imOf(matrix, n, i, i));
        break;
      }
    }
  }
  realCopy(sum, &total);
}

void calculateEigenvalues(real_t *a, real_t *q, real_t *r, real_t *eig, real_t *previousDiagonal, uint16_t size,
                          bool shifted, bool reducedSignificantDigits, realContext_t *realContext) {
  const uint16_t n = size;
  const int d = digitSetting();
  uint16_t passes = 0;

  if(n >= 4 && isProblematicMatrix(a, n)) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH,
             "Cannot execute: destination matrix is out of range, or the wrong type for the Householder QR: %d", (int)matrixIndex);
    moreInfoOnError("In function calculateEigenvalues:", errorMessage, nullptr, nullptr);
  }
  const bool is_real_symmetric = isRealSymmetric(a, n, realContext);

  zeroArray(q, (size_t)2 * n * n);
  zeroArray(r, (size_t)2 * n * n);
  zeroArray(previousDiagonal, (size_t)2 * n);
  copyArray(eig, a, n);

  if(n == 1) {
    dropNoise(eig, 1, d);
  }
  else if(n == 2) {
    calculateEigenvalues22(a, 2, reAt(eig, 2, 0, 0), imAt(eig, 2, 0, 0), reAt(eig, 2, 1, 1), imAt(eig, 2, 1, 1), is_real_symmetric, realContext);
    sortEigenvalues(eig, 2, 0, 1, 1, realContext);
    dropNoise(eig, 2, d + 3);
  }
  else if(n == 3) {
    calculateEigenvalues33(a, 3, reAt(eig, 3, 0, 0), imAt(eig, 3, 0, 0), reAt(eig, 3, 1, 1), imAt(eig, 3, 1, 1),
                           reAt(eig, 3, 2, 2), imAt(eig, 3, 2, 2), is_real_symmetric, realContext);
    sortEigenvalues(eig, 3, 0, 2, 2, realContext);
    dropNoise(eig, 3, d + 3);
  }
  else {
    iterateEigenvalues(a, q, r, eig, previousDiagonal, n, shifted, reducedSignificantDigits, is_real_symmetric, realContext, &passes);
  }
  printf("End of EIGEN, %d iterations\n", (int)passes);
}

// ---------------------------------------------------------------------------
// Entry points on matrices
// ---------------------------------------------------------------------------

namespace {

// The workspace of the entry points: A, Q, R, E (n x n each) and the
// previous diagonal (n).
struct eigenWorkspace_t {
  real_t *block = nullptr;
  size_t  blocks = 0;
  real_t *a = nullptr, *q = nullptr, *r = nullptr, *e = nullptr, *previousDiagonal = nullptr;

  bool reserve(uint16_t n) {
    const size_t count = (size_t)n * n;
    blocks = (4 * count + n) * COMPLEX_BLOCKS;
    block = (real_t *)allocPelmoBlocks(blocks);
    if(block == nullptr) {
      return false;
    }
    a = block;
    q = a + 2 * count;
    r = q + 2 * count;
    e = r + 2 * count;
    previousDiagonal = e + 2 * count;
    return true;
  }
  void release(void) {
    if(block != nullptr) {
      freePelmoBlocks(block, blocks);
      block = nullptr;
    }
  }
};

}  // namespace

void realEigenvalues(real34Matrix_t *matrix, real34Matrix_t *res, real34Matrix_t *ires) {
  if(matrix->header.matrixRows != matrix->header.matrixColumns) {
    return;
  }
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  eigenWorkspace_t w;
  if(!w.reserve(n)) {
    ramFullError("In function realEigenvalues:", "Ram full, 3az");
    return;
  }
  for(size_t k = 0; k < (size_t)n * n; k++) {
    real34ToReal(matrix->matrixElements + k, w.a + 2 * k);
    realZero(w.a + 2 * k + 1);
  }
  calculateEigenvalues(w.a, w.q, w.r, w.e, w.previousDiagonal, n, true, true, &ctxtReal75);

  bool complexResult = false;
  for(int i = 0; i < n; i++) {
    if(!realIsZero(imOf(w.e, n, i, i))) {
      complexResult = true;
    }
  }
  bool made = true;
  if(res != matrix) {
    made = realMatrixInit(res, n, n);
    if(!made) {
      ramFullError("In function realEigenvalues:", "Ram full, 2ay");
    }
  }
  if(made) {
    for(int i = 0; i < n; i++) {
      realToReal34(reOf(w.e, n, i, i), res->matrixElements + (size_t)i * n + i);
    }
    if(complexResult && ires != nullptr) {
      bool madeI = true;
      if(ires != matrix && ires != res) {
        madeI = realMatrixInit(ires, n, n);
        if(!madeI) {
          ramFullError("In function realEigenvalues:", "Ram full, 1ax");
        }
      }
      if(madeI) {
        for(int i = 0; i < n; i++) {
          realToReal34(imOf(w.e, n, i, i), ires->matrixElements + (size_t)i * n + i);
        }
      }
    }
  }
  w.release();
}

void complexEigenvalues(complex34Matrix_t *matrix, complex34Matrix_t *res) {
  if(matrix->header.matrixRows != matrix->header.matrixColumns) {
    return;
  }
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  eigenWorkspace_t w;
  if(!w.reserve(n)) {
    ramFullError("In function complexEigenvalues:", "Ram full, 2bb");
    return;
  }
  for(size_t k = 0; k < (size_t)n * n; k++) {
    real34ToReal(&matrix->matrixElements[k].re, w.a + 2 * k);
    real34ToReal(&matrix->matrixElements[k].im, w.a + 2 * k + 1);
  }
  calculateEigenvalues(w.a, w.q, w.r, w.e, w.previousDiagonal, n, true, true, &ctxtReal75);

  bool made = true;
  if(res != matrix) {
    made = complexMatrixInit(res, n, n);
    if(!made) {
      ramFullError("In function complexEigenvalues:", "Ram full, 1ba");
    }
  }
  if(made) {
    for(int i = 0; i < n; i++) {
      realToReal34(reOf(w.e, n, i, i), &res->matrixElements[(size_t)i * n + i].re);
      realToReal34(imOf(w.e, n, i, i), &res->matrixElements[(size_t)i * n + i].im);
    }
  }
  w.release();
}

void extractDiagonalToRowReal34Matrix(const real34Matrix_t *source, real34Matrix_t *dest) {
  const uint16_t n = (uint16_t)source->header.matrixRows;
  if(!realMatrixInit(dest, 1, n)) {
    ramFullError("In function extractDiagonalToRowReal34Matrix:", "Ram full");
    return;
  }
  for(uint16_t i = 0; i < n; i++) {
    real34Plus(dest->matrixElements + i, source->matrixElements + (size_t)i * source->header.matrixColumns + i, &ctxtReal34);
  }
}

void extractDiagonalToRowComplex34Matrix(const complex34Matrix_t *source, complex34Matrix_t *dest) {
  const uint16_t n = (uint16_t)source->header.matrixRows;
  if(!complexMatrixInit(dest, 1, n)) {
    ramFullError("In function extractDiagonalToRowComplex34Matrix:", "Ram full");
    return;
  }
  for(uint16_t i = 0; i < n; i++) {
    const complex34_t *e = source->matrixElements + (size_t)i * source->header.matrixColumns + i;
    real34Plus(&dest->matrixElements[i].re, &e->re, &ctxtReal34);
    real34Plus(&dest->matrixElements[i].im, &e->im, &ctxtReal34);
  }
}

// ---------------------------------------------------------------------------
// EIGVAL
// ---------------------------------------------------------------------------

namespace {

// The results after a successful (or aborted) solve: the diagonal matrix
// into X (dropping the matrix in Y), then the row of eigenvalues into X.
template<typename matrix_t>
void pushEigenvalues(const matrix_t *diagonal, void (*store)(const matrix_t *, calcRegister_t),
                     void (*extract)(const matrix_t *, matrix_t *), matrix_t *(*release)(matrix_t *)) {
  store(diagonal, REGISTER_X);
  adjustResult(REGISTER_X, true, true, REGISTER_X, -1, -1);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  matrix_t row = {};
  extract(diagonal, &row);
  if(row.matrixElements == nullptr) {
    adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
    return;
  }
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    store(&row, REGISTER_X);
  }
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  release(&row);
}

bool squareOrRaise(calcRegister_t regist) {
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  if(header.matrixRows != header.matrixColumns) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "rectangular or single-element matrix or (%d" STD_CROSS "%d)",
             (int)header.matrixRows, (int)header.matrixColumns);
    moreInfoOnError("In function fnEigenvalues:", errorMessage, nullptr, nullptr);
    return false;
  }
  return true;
}

bool solveSucceeded(void) {
  return lastErrorCode == ERROR_NONE || lastErrorCode == ERROR_SOLVER_ABORT;
}

// A failure inside a long computation: no leftover information, and a
// waiting program stops.
}  // namespace

void fnEigenvalues(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    dataTypeNumberError("In function fnEigenvalues:", REGISTER_X, "is not a matrix.");
    return;
  }
  if(!squareOrRaise(REGISTER_X)) {
    return;
  }
  if(!saveLastX()) {
    return;
  }
  if(REGISTER_MATRIX_HEADER(REGISTER_X)->matrixRows == 1) {
    // The single element replaces the matrix in X; the rest of the stack
    // stays as it was (a lift and a drop would lose T).
    if(type == dtReal34Matrix) {
      const real34_t element = REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X)[0];
      reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
      if(lastErrorCode == ERROR_NONE) {
        real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &element);
      }
    }
    else {
      const complex34_t element = REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X)[0];
      reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
      if(lastErrorCode == ERROR_NONE) {
        *REGISTER_COMPLEX34_DATA(REGISTER_X) = element;
      }
    }
    adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
    return;
  }

  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  if(type == dtReal34Matrix) {
    real34Matrix_t matrix = {}, res = {}, ires = {};
    linkToRealMatrixRegister(REGISTER_Y, &matrix);
    realEigenvalues(&matrix, &res, &ires);
    if(solveSucceeded() && res.matrixElements != nullptr) {
      if(ires.matrixElements == nullptr) {
        pushEigenvalues<real34Matrix_t>(&res, convertReal34MatrixToReal34MatrixRegister, extractDiagonalToRowReal34Matrix, realMatrixFree);
      }
      else {
        const uint16_t n = (uint16_t)res.header.matrixRows;
        complex34Matrix_t cres = {};
        if(!complexMatrixInit(&cres, n, n)) {
          ramFullError("In function fnEigenvalues:", "Ram full");
        }
        else {
          for(size_t k = 0; k < (size_t)n * n; k++) {
            real34Copy(&cres.matrixElements[k].re, res.matrixElements + k);
            real34Copy(&cres.matrixElements[k].im, ires.matrixElements + k);
          }
          pushEigenvalues<complex34Matrix_t>(&cres, convertComplex34MatrixToComplex34MatrixRegister, extractDiagonalToRowComplex34Matrix, complexMatrixFree);
          complexMatrixFree(&cres);
        }
      }
      realMatrixFree(&res);
      realMatrixFree(&ires);
      afterFailedMatrixComputation();
      if(lastErrorCode != ERROR_NONE) {
        adjustResult(REGISTER_X, true, true, REGISTER_X, -1, -1);
      }
      return;
    }
    realMatrixFree(&res);
    realMatrixFree(&ires);
  }
  else {
    complex34Matrix_t matrix = {}, res = {};
    linkToComplexMatrixRegister(REGISTER_Y, &matrix);
    complexEigenvalues(&matrix, &res);
    if(solveSucceeded() && res.matrixElements != nullptr) {
      pushEigenvalues<complex34Matrix_t>(&res, convertComplex34MatrixToComplex34MatrixRegister, extractDiagonalToRowComplex34Matrix, complexMatrixFree);
      complexMatrixFree(&res);
      afterFailedMatrixComputation();
      return;
    }
    complexMatrixFree(&res);
  }
  afterFailedMatrixComputation();
  adjustResult(REGISTER_X, true, true, REGISTER_X, -1, -1);
}
