// Histograms of the statistical data: the matrix "HISTO" of one row per
// bin (the bin's centre, the number of values in it) built from the x or
// the y column of "STATS", and the items that set its range and bins.
//
// Rules of this file
//  1. Bin j (0-based) of N is [lo + j·w, lo + (j+1)·w) with w = (hi - lo)/b,
//     the edges computed at 39 digits; the last bin is closed above. When
//     b is a whole number the last bin ends at hi itself, so that every
//     value of [lo, hi] is counted, and in one bin only. The centres
//     stored in "HISTO" (34 digits) are for showing and plotting; the
//     counting never reads them back.
//  2. "HISTO" is built in one piece: either all its rows exist or it stays
//     a plain zero; "STATS" and the sums are never touched.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

#define HISTOGRAM_MAXIMUM_BINS  4095

extern real34_t loBinR;           // lower edge of the first bin
extern real34_t hiBinR;           // upper edge of the last bin
extern real34_t nBins;            // number of bins as entered (truncated when built)
extern int16_t  histElementXorY;  // column of the last histogram: 0 x, 1 y, -1 none

// The state after a reset: bins 0, no histogram yet.
void resetHistogramState(void);

// Builds "HISTO" from the current settings and the column
// (ITM_X or ITM_Y), then pushes nBins (Z), loBinR (Y) and hiBinR (X).
void convertStatsMatrixToHistoMatrix(uint16_t statsVariableToHistogram);
// Makes sure "HISTO" exists; deletes it (INVALID_VARIABLE) or makes it a
// plain zero and answers its register.
calcRegister_t fnClHisto(bool deleteVariable);
// Appends the bin row (s, 0) to "HISTO", which becomes a 1 x 2 real matrix
// when it is not a 2-column real matrix.
void initHistoMatrix(real_t *s);
// Whether the variable mx is a real matrix of 2 columns; its rows in *rows.
bool isHistoMatrix(uint16_t *rows, char *mx);

void fnConvertStatsToHisto(uint16_t statsVariableToHistogram);  // HISTOX (ITM_X), HISTOY (ITM_Y)
void fnSetLoBin(uint16_t unusedButMandatoryParameter);
void fnSetHiBin(uint16_t unusedButMandatoryParameter);
void fnSetNBins(uint16_t unusedButMandatoryParameter);
