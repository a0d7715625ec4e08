// Statistical data: the matrix "STATS" of points (x in column 1, y in
// column 2), the block of 28 running sums kept beside it, and the items
// that enter, remove and clear points and recall sums and extremes.
//
// Rules of this file
//  1. A point is rounded to 34 digits before it is folded into the sums,
//     so the sums hold exactly what the matrix holds and a removal takes
//     out exactly what the entry put in.
//  2. The sums are 75-digit working reals in calculator memory (420
//     blocks), null while there are no data; every item that changes the
//     matrix brings them into line with it.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

#define NUMBER_OF_STATISTICAL_SUMS        28
#define STATISTICAL_SUMS_SIZE_IN_BLOCKS  420

// Indices of the sums in the block.
#define SUM_N          0
#define SUM_X          1
#define SUM_Y          2
#define SUM_X2         3
#define SUM_X2Y        4
#define SUM_Y2         5
#define SUM_XY         6
#define SUM_lnXlnY     7
#define SUM_lnX        8
#define SUM_ln2X       9
#define SUM_YlnX      10
#define SUM_lnY       11
#define SUM_ln2Y      12
#define SUM_XlnY      13
#define SUM_X2lnY     14
#define SUM_lnYonX    15
#define SUM_X2onY     16
#define SUM_1onX      17
#define SUM_1onX2     18
#define SUM_XonY      19
#define SUM_1onY      20
#define SUM_1onY2     21
#define SUM_X3        22
#define SUM_X4        23
#define SUM_XMIN      24
#define SUM_XMAX      25
#define SUM_YMIN      26
#define SUM_YMAX      27

#define SIGMA_SUM(k)  ((real_t *)statisticalSumsPointer + (k))
#define SIGMA_N       SIGMA_SUM(SUM_N)
#define SIGMA_X       SIGMA_SUM(SUM_X)
#define SIGMA_Y       SIGMA_SUM(SUM_Y)
#define SIGMA_X2      SIGMA_SUM(SUM_X2)
#define SIGMA_Y2      SIGMA_SUM(SUM_Y2)
#define SIGMA_XY      SIGMA_SUM(SUM_XY)
#define SIGMA_XMIN    SIGMA_SUM(SUM_XMIN)
#define SIGMA_XMAX    SIGMA_SUM(SUM_XMAX)
#define SIGMA_YMIN    SIGMA_SUM(SUM_YMIN)
#define SIGMA_YMAX    SIGMA_SUM(SUM_YMAX)

#define SIGMA_NONE     0
#define SIGMA_PLUS     1
#define SIGMA_MINUS    2

extern void     *statisticalSumsPointer;  // 28 working reals, null without data
extern uint16_t  lrSelection;
extern uint16_t  lrChosen;
extern char      statMx[8];               // matrix the sums come from: "STATS" (or "HISTO")
extern bool      statisticalSumsUpdate;   // sums maintained with every entry and removal
extern real_t    SAVED_SIGMA_LASTX;       // point of the last Σ+ or Σ-
extern real_t    SAVED_SIGMA_LASTY;

// Whether regist holds a real matrix of 2 columns; its rows go to *rows (0 otherwise).
bool isStatsMatrixN(uint16_t *rows, calcRegister_t regist);
// The same for the variable named mx.
bool isStatsMatrix(uint16_t *rows, const char *mx);
// True when sums exist and n is at least *n; otherwise the error
// (ERROR_NO_SUMMATION_DATA or ERROR_TOO_FEW_DATA) and false.
bool checkMinimumDataPoints(const real_t *n);

// Creates the block (cleared, statMx "STATS") when sums are maintained and
// none exists; ERROR_RAM_FULL when memory is short.
void initStatisticalSums(void);
// The cleared state: sums 0, minima +infinity, maxima -infinity.
void clearStatisticalSums(void);
// statMx := "STATS", and the sums recomputed from it when it has points.
void reLoadStatisticalSums(void);
// Recomputes the block from the first n - maxOffset rows of statMx.
void calcSigma(uint16_t maxOffset);
void calcMin(uint16_t maxOffset);
void calcMax(uint16_t maxOffset);
// Folds one point into (out of) the sums.
void addSigma(const real_t *x, const real_t *y);
void subSigma(const real_t *x, const real_t *y);
// Appends one row (x, y) to "STATS", creating it when needed.
void AddtoStatsMatrix(const real_t *x, const real_t *y);
// The last row of statMx; false (with the error) when there is none.
bool getLastRowStatsMatrix(real_t *x, real_t *y);
// Drops the last row of "STATS"; with the last one the data, the histogram
// and the sums go, as with CLΣ (but nothing is kept for undo).
void removeLastRowFromStatsMatrix(void);
// For undo: the rows the last Σ+ added (SAVED_SIGMA_lastAddRem SIGMA_PLUS)
// leave "STATS", down to SAVED_SIGMA_statsRows rows (the variable goes at
// none); the point the last Σ- removed (SIGMA_MINUS) is appended again.
// Only the matrix changes: undo puts the sums back from its copy.
void undoStatisticalDataChange(void);
// Switches the maintaining of the sums on or off.
void setStatisticalSumsUpdate(bool para);

// The state after a reset: no sums, no undo copy of them, sums
// maintained, statMx "STATS", no regression model chosen. Memory is not
// given back (the reset lays it out anew).
void resetStatisticalData(void);

void fnSigmaAddRem(uint16_t plusMinusSelection);  // Σ+ (SIGMA_PLUS), Σ- (SIGMA_MINUS)
// CLΣ; the data it deletes are kept for undo (TEMP_REGISTER_2_SAVED_STATS).
void fnClSigma(uint16_t unusedButMandatoryParameter);
void fnStatSum(uint16_t sum);                     // sums 0..23 into X
void fnSumXY(uint16_t unusedButMandatoryParameter);
void fnXmin(uint16_t unusedButMandatoryParameter);
void fnXmax(uint16_t unusedButMandatoryParameter);
void fnRangeXY(uint16_t unusedButMandatoryParameter);
