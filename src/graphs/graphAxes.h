// Axes and ticks of the graph area: the rounded tick spacing, the separator
// between text and graph, the two axes where x = 0 and y = 0 fall inside the
// window, and their small and big tick marks.
//
// Rules of this file
//  1. The tick spacing is independent of the locale: the mantissa is read
//     from the digits of its scientific text, whatever radix character the
//     C library writes.
//  2. Every tick loop is bounded: a step of zero, one that is not a number,
//     or one below the float resolution at the window's position ends the
//     run instead of looping for ever.
#pragma once

#include <cstdint>

#define MAX_TICKS_PER_RUN 480   // twice the pixels of an axis

extern float    tick_int_x;   // tick spacings in value units
extern float    tick_int_y;
extern float    graph_dx;     // manual spacings (set to 0 before every use)
extern float    graph_dy;
extern bool     roundedTicks; // auto_tick rounds the spacing
extern uint32_t xzero;        // column of x = 0, 160..399
extern uint32_t yzero;        // row of y = 0, 0..239

// The spacing rounded to 1, 1.5, 2, 5 or 7.5 times a power of ten (positive
// whatever the sign of the argument; 0 and NaN give 1); the argument as it
// is while roundedTicks is false.
float auto_tick(float tick_int_f);
// Tick spacings of one twentieth of each range, then graphAxisDraw.
void  graph_axis(void);
// Clears and frames the graph area and draws the axes and ticks.
void  graphAxisDraw(void);
