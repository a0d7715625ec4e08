// The graph window: the 240 x 240 graph area in columns 160..399 of the LCD,
// the mapping of float values onto it, the points of the plotted matrix and
// the pixel, marker, rectangle and line primitives every plot draws with.
//
// Rules of this file
//  1. Arithmetic is in single floats and 16-bit pixel coordinates; nothing
//     here allocates memory or refreshes the LCD (the caller flushes).
//  2. A float reaches a 16-bit integer only after it is known finite and
//     clamped to the int16 range: NaN, infinities and huge values never
//     take part in an undefined conversion.
//  3. placePixel and removePixel skip pixels outside columns 0..399 and
//     rows 1..239; row 0 is never touched.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

#define GRAPH_AREA_LEFT   160
#define GRAPH_AREA_RIGHT  399
#define GRAPH_AREA_SPAN   239   // the factor of the mapping: x_max on column 399

// The window in value units; -10..10 and 0..1 after a start.
extern float          x_min;
extern float          x_max;
extern float          y_min;
extern float          y_max;
// The named variable of the plotted points, INVALID_VARIABLE when none.
extern calcRegister_t regStatsXY;

// Column 160..399 of x.
int16_t screen_window_x(float x_min, float x, float x_max);
// Row 0..239 of y (y_max on row 0, y_min on row 239).
int16_t screen_window_y(float y_min, float y, float y_max);
// Row of y without clamping, for clipping; rows outside 0..239 are traced.
int16_t screen_window_y_nolimit(float y_min, float y, float y_max);
int16_t _screen_window_y(float y_min, float y, float y_max, bool nolimit);

// Column 0 (x) or 1 (y) of row i of the matrix in regStatsXY, 0 when there
// is none. The caller keeps i below the row count.
float grf_x(int i);
float grf_y(int i);

void placePixel(uint32_t x, uint32_t y);
void removePixel(uint32_t x, uint32_t y);
// Clears the graph area, the text area under the status bar (columns
// 0..159, rows 24..166) and the strip of columns 19..160, rows 166..170.
void clearScreenPixels(void);

// Markers at the pixel of a point; coordinates that would go below 0 are
// cut at 0.
void plotcross(int16_t xn, int16_t yn);
void plotplus(int16_t xn, int16_t yn);
void plotbox(int16_t xn, int16_t yn);
void plotbox_fat(int16_t xn, int16_t yn);
void plotHisto_coln(int16_t x, int16_t y, int16_t y_min, int16_t y_wid, int16_t colw);
// Outline of the rectangle with the corners (a, b) and (c, d).
void plotrect(int16_t a, int16_t b, int16_t c, int16_t d);

// The line between two pixels, both ends included, set (normalVideo true) or
// cleared.
void pixelline(int16_t xo, int16_t yo, int16_t xn, int16_t yn, bool normalVideo);
void plotline1(int16_t xo, int16_t yo, int16_t xn, int16_t yn);
// The line, its copy one column to the left and its copy one row higher.
void plotline2(int16_t xo, int16_t yo, int16_t xn, int16_t yn);
// The joining line of the curve mode: draws as plotline2, the flags unused.
void plotline3(int16_t xo, int16_t yo, int16_t xn, int16_t yn, bool first_time, bool final_segment);

// The graph reset, then no key pending, rounded ticks, FLAG_SHOWX and
// FLAG_PLINE clear and y 0..1: the start of a statistics plot.
void statGraphReset(void);
