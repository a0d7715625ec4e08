// Drawing of the plot matrix ("STATS" or "DrwMX") in the graph mode: the
// window fitted to the data with outlier damping and smoothing, the zoom and
// axis settings, the texts beside the graph, markers, joining lines, vector
// arrows, the trapezoid integral, the numerical slope, the running RMS and
// the shaded area; and the list of the points (CM_LISTXY).
//
// Rules of this file
//  1. Rows whose x or y is not a finite float (NaN, infinities, magnitudes
//     beyond 3.4e38) are skipped by every pass, as if they were not there.
//  2. The drawing never lowers the shared decimal contexts: its labels are
//     converted in a private 6-digit context (graphLabelContext), put back
//     on every way out, EXIT included.
//  3. EXIT (polled after every point) ends a drawing where it is.
#pragma once

#include "statistics/plotStatistics.h"  // drawHistogram

#include <cstdint>

extern bool    invalid_intg;      // x not strictly increasing: no integral,
extern bool    invalid_diff;      //   slope nor RMS
extern bool    invalid_rms;
extern int16_t prev_y_unclipped;  // unclamped row of the previous point

// The graph (reDraw true) or only its texts.
void graph_plotmem(void);
// Fits x_min .. y_max around the ranges found; mode true is the statistics
// plot with statnum points or bars, false the plot-memory graph.
void graph_Include0(bool mode, uint16_t statnum);
void graph_text(void);
// One window corner as "(x;y)" on the row: ending near column 155
// (rightAligned) or starting at column 1.
void cornerLabels(float x, float y, int32_t row, bool rightAligned);
void showGraphTickText1(float tickIntX, float tickIntY, uint32_t xoff, uint32_t yoff1, uint32_t yoff2, int16_t acc);

void plotarrow(int16_t xo, int16_t yo, int16_t xn, int16_t yn);
void plotdelta(int16_t xn, int16_t yn);
void plotdeltabig(int16_t xn, int16_t yn);
void plotint(int16_t xn, int16_t yn);
void plotintbig(int16_t xn, int16_t yn);
void plotrms(int16_t xn, int16_t yn);

// The point list of the draw matrix.
void fnStatList(void);

// Rows of the matrix named by plotStatMx when it does not start with 'D'
// and holds a real matrix of two columns, else 0.
uint16_t statMxN(void);
// The first marker chosen (cross, fat box, box, plus) at (xn, yn), then
// with line a line from (xo, yo).
void plotPointGeneric(int16_t xn, int16_t yn, int16_t xo, int16_t yo, bool cross, bool boxFat, bool box, bool plus, bool line);

// Clears for a plot: the text area beside the graph and, with
// clearGraphArea, the whole width; asks for a full drawing.
void clearScreenGraphs(uint8_t source, bool clearTextArea, bool clearGraphArea);
