// The plot settings: the system flags of markers, lines, vectors, axes and
// scale, the switches of the overlays and the zoom, their catalog items, the
// zoom arithmetic, the graph reset and the entry into the graph mode; and
// the draw matrix "DrwMX" of the equation grapher with the items that show
// it and the statistics graph.
//
// Rules of this file
//  1. At most one point marker (box, cross, plus) is set at a time, and
//     points are always marked or joined: when no marker is left the line
//     is set, when the line goes with no marker the box is set.
//  2. Every toggle item ends with the softmenu redraw request and fnPlotSQ,
//     so that the next refresh draws the graph with the new setting.
#pragma once

#include "core/store.h"  // PLOT_ZMY, the y zoom step of the plot-memory graph: -16..16, or 18

#include "statistics/plotStatistics.h"  // PLOT_NOTHING, PLOT_ZOOM, lastPlotMode, drawHistogram

#include <cstdint>

#define PLOT_ZMY_MANUAL 18   // PLOT_ZMY of the manual y limits (reserved variables 2046 and 2047)

extern bool    PLOT_INTG;       // trapezoid integral
extern bool    PLOT_DIFF;       // numerical slope
extern bool    PLOT_RMS;        // running root mean square of y
extern bool    PLOT_SHADE;      // area under the points (with the integral)
extern bool    PLOT_AXIS;       // axes, ticks and the texts beside the graph
extern int8_t  plotmode;        // 1 points, 0 vectors
extern char    plotStatMx[8];   // the matrix drawn: "STATS", "HISTO" or "DrwMX"
extern int16_t ListXYposition;  // scroll position of the point list, 0 or below

// The graph reset (graph_reset is the name the general reset calls).
void graphResetCommon(void);
void graph_reset(void);

// Zoom arithmetic of the window fitting: *aa := 4.5^(-factor) * *aa when
// factor is not 0 (in doubles, stored as float).
void calculateZoomFactor(float factor, float *aa);
// A 5 % margin on each side of the ranges of widths *dx, *dy, then each
// range scaled about its centre; *dx, *dy keep the widened widths.
void multiplyZoomFactors(float plotzoomx, float plotzoomy, float histofactor, float *x_min, float *x_max, float *y_min, float *y_max, float *dx,
                         float *dy);

// Enters the graph mode (CM_GRAPH) with the plot menu of the matrix drawn.
void fnPlotSQ(uint16_t unusedButMandatoryParameter);

void fnPline(uint16_t unusedButMandatoryParameter);
void fnPcros(uint16_t unusedButMandatoryParameter);
void fnPplus(uint16_t unusedButMandatoryParameter);
void fnPbox(uint16_t unusedButMandatoryParameter);
void fnPintg(uint16_t unusedButMandatoryParameter);
void fnPdiff(uint16_t unusedButMandatoryParameter);
void fnPrms(uint16_t unusedButMandatoryParameter);
void fnPshade(uint16_t unusedButMandatoryParameter);
void fnPvect(uint16_t unusedButMandatoryParameter);
void fnPNvect(uint16_t unusedButMandatoryParameter);
void fnScale(uint16_t unusedButMandatoryParameter);
void fnPx(uint16_t unusedButMandatoryParameter);
void fnPy(uint16_t unusedButMandatoryParameter);
void fnPcurve(uint16_t unusedButMandatoryParameter);
void fnComplexPlot(uint16_t unusedButMandatoryParameter);
// A y zoom step brought into -16..16 or 18: 17 and 19 give 0, above 19
// -16, below -16 16.
int8_t normalisedZoomStep(int16_t step);
// -ZOOM (parameter 1) and +ZOOM (parameter 2).
void fnPMzoom(uint16_t param);
// PLOT_ZMY := X, an integer -16..16 or 18; anything else is "Out of range".
void fnPlotZoom(uint16_t unusedButMandatoryParameter);
void fnPlotReset(uint16_t unusedButMandatoryParameter);
void fnClGrf(uint16_t unusedButMandatoryParameter);
void fnListXY(uint16_t unusedButMandatoryParameter);
void fnPlotStatAdv(uint16_t unusedButMandatoryParameter);

// The draw matrix: its rows when plotStatMx starts with 'D', else 0.
uint16_t drawMxN(void);
// PLOT_ZOOM 0 and "DrwMX" deleted.
void fnClDrawMx(uint16_t origin);
// Shows "DrwMX" in the graph mode.
void fnPlot(uint16_t unusedButMandatoryParameter);
// PLSTAT: shows "STATS" in the graph mode.
void graph_stat(uint16_t unusedButMandatoryParameter);
