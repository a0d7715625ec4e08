/*
 * Chooses tick spacings and paints the frame, axes and ticks of the graph window. graph_axis
 * derives both spacings from the window globals and calls graphAxisDraw, which clears the area,
 * maps zero to xzero and yzero and starts the tick runs. A run works in value units; its mark
 * callback turns a value into pixels beside the axis, so xzero and yzero must be set before a run
 * starts.
 */
#include "graphs/graphAxes.h"

#include "core/flags.h"
#include "core/glyphNames.h"
#include "graphs/graphWindow.h"
#include "graphs/plotSettings.h"
#include "pelmo-gtk/hal/lcd.h"
#include "core/fonts.h"
#include "screen/screen.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

float    tick_int_x   = 0.0f;
float    tick_int_y   = 0.0f;
float    graph_dx     = 0.0f;
float    graph_dy     = 0.0f;
bool     roundedTicks = true;
uint32_t xzero        = GRAPH_AREA_LEFT;
uint32_t yzero        = 0;

float auto_tick(float tick_int_f) {
  if(!roundedTicks) {
    return tick_int_f;
  }
  char text[32];
  snprintf(text, sizeof(text), "%.1e", std::fabs((double)tick_int_f));
  // "d<radix>de<exponent>": the two digits and the exponent, the radix
  // character skipped whatever it is.
  int tenths   = 0;
  int exponent = 0;
  if(isdigit((unsigned char)text[0])) {
    const char *p = text + 1;
    while(*p != 0 && !isdigit((unsigned char)*p)) {
      p++;
    }
    if(isdigit((unsigned char)*p)) {
      // Tenths let the cases below compare whole numbers. A range of 7 asks for 0.35, whose text
      // "3.5e-01" gives tenths 35 and exponent -1, so m is 5 and the spacing 0.5.
      tenths = 10 * (text[0] - '0') + (*p - '0');
      const char *e = p + 1;
      if(*e == 'e' || *e == 'E') {
        exponent = (int)strtol(e + 1, nullptr, 10);
      }
    }
  }
  double m;
  // Zero gives tenths 0, and the text of an infinity or NaN starts with no digit, so these end
  // here with spacing 1.
  if(tenths <= 0) {
    m        = 1.0;
    exponent = 0;
  }
  else if(tenths <= 13) {
    m = 1.0;
  }
  else if(tenths <= 16) {
    m = 1.5;
  }
  else if(tenths <= 30) {
    m = 2.0;
  }
  else if(tenths <= 65) {
    m = 5.0;
  }
  else {
    m = 7.5;
  }
  const double result = m * std::pow(10.0, exponent);
  // Rounding up can leave the float range: 3.4e38 would become 5e38.
  return result > (double)FLT_MAX ? FLT_MAX : (float)result;
}

void graph_axis(void) {
  graph_dx   = 0.0f;
  graph_dy   = 0.0f;
  tick_int_x = auto_tick((x_max - x_min) / 20.0f);
  tick_int_y = auto_tick((y_max - y_min) / 20.0f);
  graphAxisDraw();
}

// One run of tick positions from start by step while they stay within
// [low, high]; each position goes to mark. Ends after MAX_TICKS_PER_RUN
// positions or when the position stops moving.
static void tickRun(float start, float step, float low, float high, void (*mark)(float, int), int size) {
  if(!(std::isfinite(step) && step != 0.0f)) {
    return;
  }
  float position = start;
  for(int n = 0; n < MAX_TICKS_PER_RUN && position >= low && position <= high; n++) {
    mark(position, size);
    const float next = position + step;
    if(next == position) {
      break;
    }
    position = next;
  }
}

// The ticks of one axis: from 0 both ways when the window holds 0, else
// from its low end upward; small ticks at every step, big at every fifth.
static void tickRuns(float low, float high, float step, void (*mark)(float, int)) {
  for(int size = 1; size <= 2; size++) {
    const float s = size == 1 ? step : 5.0f * step;
    // A window that begins at 0 takes the single run from low. With step 1, the window -10 to 10
    // has big ticks at 0, ±5 and ±10, while 3 to 23 has them at 3, 8, 13, 18 and 23, counted from
    // the edge.
    if(high > 0.0f && low < 0.0f) {
      tickRun(0.0f, s, low, high, mark, size);
      tickRun(0.0f, -s, low, high, mark, size);
    }
    else {
      tickRun(low, s, low, high, mark, size);
    }
  }
}

static void markX(float x, int size) {
  const uint32_t column = (uint32_t)screen_window_x(x_min, x, x_max);
  if(size == 1) {
    placePixel(column, yzero + 1 > 239 ? 239 : yzero + 1);
    if(yzero >= 1) {
      placePixel(column, yzero - 1);
    }
  }
  else {
    for(uint32_t d = 2; d <= 3; d++) {
      placePixel(column, yzero + d > 239 ? 239 : yzero + d);
      if(yzero >= d) {
        placePixel(column, yzero - d);
      }
    }
  }
}

static void markY(float y, int size) {
  const uint32_t row = (uint32_t)screen_window_y(y_min, y, y_max);
  if(size == 1) {
    placePixel(xzero + 1 > GRAPH_AREA_RIGHT ? GRAPH_AREA_RIGHT : xzero + 1, row);
    placePixel(xzero - 1, row);
  }
  else {
    for(uint32_t d = 2; d <= 3; d++) {
      placePixel(xzero + d > GRAPH_AREA_RIGHT ? GRAPH_AREA_RIGHT : xzero + d, row);
      placePixel(xzero - d, row);
    }
  }
}

static bool usableWindowValue(float v) {
  // With both ends inside 1e38 the width of the window stays below 2e38, so subtracting them
  // cannot overflow a float.
  return std::isfinite(v) && v < 1e38f && v > -1e38f;
}

void graphAxisDraw(void) {
  if(!usableWindowValue(x_min) || !usableWindowValue(x_max) || !usableWindowValue(y_min) || !usableWindowValue(y_max)) {
    return;
  }
  clearScreenPixels();
  yzero = (uint32_t)screen_window_y(y_min, 0.0f, y_max);
  xzero = (uint32_t)screen_window_x(x_min, 0.0f, x_max);
  // Drawn after the clear, which also wipes part of these two columns.
  lcd_fill_rect(158, 0, 2, SCREEN_HEIGHT, 1);

  // A zero outside the window is clamped to an edge row, so an edge value means no axis; one lying
  // exactly on the edge is left out too.
  if(PLOT_AXIS && yzero != 239 && yzero != 0) {
    lcd_fill_rect(GRAPH_AREA_LEFT, yzero, GRAPH_AREA_RIGHT - GRAPH_AREA_LEFT, 1, 1);
    tickRuns(x_min, x_max, tick_int_x, markX);
  }
  if(PLOT_AXIS && xzero != GRAPH_AREA_RIGHT && xzero != GRAPH_AREA_LEFT) {
    if(getSystemFlag(FLAG_NVECT)) {
      showString(STD_INCREMENT, &standardFont, xzero - 4, 0, vmNormal, false, false);
      showString("N", &standardFont, xzero - 4, 14, vmNormal, false, false);
      showString("x", &standardFont, xzero - 4, 28, vmNormal, false, false);
    }
    lcd_fill_rect(xzero, 0, 1, SCREEN_HEIGHT, 1);
    tickRuns(y_min, y_max, tick_int_y, markY);
  }
}
