// The statistics plots: the points of "STATS" (or the columns of "HISTO")
// on the graph screen, the curve of one regression model traced over them
// with its panel of coefficients, the plot items, the refresh of the plot
// mode and the way out of it.
//
// Rules of this file
//  1. The plot items only set the plot state and the mode; every refresh
//     of CM_PLOT_STAT draws from that state (graphPlotstat, then
//     graphDrawLRline), so a redraw never depends on how the plot began.
//  2. The curve is traced in doubles from the fitted coefficients; the fit
//     itself, at full precision, is the curve-fitting code's.
//  3. Leaving a plot puts back what it borrowed: the sums of "STATS" and
//     the model selection after HNORM.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// The plot state of a reset: no plot (lastPlotMode PLOT_NOTHING), no curve,
// no histogram columns, no matrix named, no selection kept.
void resetStatisticsPlotState(void);
// Sets up a plot of the mode (PLOT_ORTHOF .. H_NORM, statistics/plotStatistics.h).
void fnPlotStat(uint16_t plotMode);
// The points (and the histogram columns and texts) of the plotted matrix.
void graphPlotstat(uint16_t selection);
// Fits the model of selection and draws its curve and panel; nothing for 0.
void graphDrawLRline(uint16_t selection);
// The curve and the panel of the fitted model; RR holds r².
void drawline(uint16_t selection, real_t *RR, real_t *SMI, real_t *aa0, real_t *aa1, real_t *aa2, real_t *sa0, real_t *sa1);
// The refresh of CM_PLOT_STAT; an error raised while drawing closes the
// plot menu and returns to the normal mode.
void refreshStatisticsPlot(uint16_t source);
// The EXIT key in CM_PLOT_STAT: the plot menus closed, the normal mode, the
// plot item undone with the system flags as they are, no draw matrix, and
// the sums of "STATS" back after HNORM.
void leaveStatisticsPlot(void);
// s_mi: a statistics plot shown is left as EXIT leaves it, then s_mi of the
// orthogonal model (30 points at least).
void fnPlotCloseSmi(uint16_t unusedButMandatoryParameter);
