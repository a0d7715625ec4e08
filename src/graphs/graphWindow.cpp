/*
 * Holds the graph window and maps values to pixels in it. screen_window_x and the screen_window_y
 * functions scale a value by its range; grf_x and grf_y read the plotted points from the matrix in
 * regStatsXY. Markers, rectangles and lines are built on pixelline or markerPixel, and their
 * pixels pass the bounds tests of placePixel or removePixel, so shapes may reach past the screen
 * edge.
 */
#include "graphs/graphWindow.h"

#include "core/defines.h"
#include "core/flags.h"
#include "core/progress.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "graphs/graphAxes.h"
#include "graphs/plotSettings.h"
#include "mathematics/matrixServices.h"
#include "pelmo-gtk/hal/lcd.h"

#include <cmath>
#include <cstdio>

float          x_min      = -10.0f;
float          x_max      = 10.0f;
float          y_min      = 0.0f;
float          y_max      = 1.0f;
calcRegister_t regStatsXY = INVALID_VARIABLE;

// The scaled offset as a 16-bit value: beyond +-32766 pixels it is +-32767;
// otherwise rounded half away from zero. NaN (an empty range, or a NaN value
// the caller did not skip) gives 0.
static int16_t pixelOffset(float a) {
  if(std::isnan(a)) {
    return 0;
  }
  if(a > 32766.0f) {
    return 32767;
  }
  if(a < -32766.0f) {
    return -32767;
  }
  return (int16_t)(a >= 0.0f ? a + 0.5f : a - 0.5f);
}

// The parameters hide the globals of the same names, so the range passed in is the one used. For 0
// in -10 to 10 the offset is 0.5 * 239 = 119.5, rounded to 120, which gives column 280. Values
// outside the range land on the nearest edge column.
int16_t screen_window_x(float x_min, float x, float x_max) {
  int16_t offset = pixelOffset((x - x_min) / (x_max - x_min) * (float)GRAPH_AREA_SPAN);
  if(offset < 0) {
    offset = 0;
  }
  if(offset > GRAPH_AREA_SPAN) {
    offset = GRAPH_AREA_SPAN;
  }
  return (int16_t)(offset + GRAPH_AREA_LEFT);
}

// Rows count downward, so y_min maps to row 239 and y_max to row 0. With nolimit a point outside
// keeps its true distance, which preserves the slope of a line drawn to it.
int16_t _screen_window_y(float y_min, float y, float y_max, bool nolimit) {
  int16_t t = pixelOffset((y - y_min) / (y_max - y_min) * (float)GRAPH_AREA_SPAN);
  if(!nolimit) {
    if(t < 0) {
      t = 0;
    }
    if(t > GRAPH_AREA_SPAN) {
      t = GRAPH_AREA_SPAN;
    }
  }
  // The clamp above rules out both messages unless nolimit is set. For y = 2 in a window 0 to 1, t
  // is 478 and the row -239.
  if(t > GRAPH_AREA_SPAN) {
    printf("In function screen_window_y Y NEGATIVE %6d; ", GRAPH_AREA_SPAN - t);
  }
  else if(t < 0) {
    printf("In function screen_window_y Y EXCEEDED %6d; ", GRAPH_AREA_SPAN - t);
  }
  // 239 - (-32767) would leave the 16 bits: far below the bottom stays there
  const int32_t rowOfY = GRAPH_AREA_SPAN - (int32_t)t;
  return (int16_t)(rowOfY > 32767 ? 32767 : rowOfY);
}

int16_t screen_window_y(float y_min, float y, float y_max) {
  return _screen_window_y(y_min, y, y_max, false);
}

int16_t screen_window_y_nolimit(float y_min, float y, float y_max) {
  return _screen_window_y(y_min, y, y_max, true);
}

// Elements lie row by row, so row i starts at i times the column count. The caller keeps i inside
// the matrix, which needs two columns for grf_y. The matrix is linked again on every call, so no
// pointer into it outlives the call.
static float plottedElement(int i, int column) {
  if(regStatsXY == INVALID_VARIABLE) {
    return 0.0f;
  }
  real34Matrix_t view;
  linkToRealMatrixRegister(regStatsXY, &view);
  real_t value;
  real34ToReal(&view.matrixElements[i * view.header.matrixColumns + column], &value);
  return fnRealToFloat(&value);
}

float grf_x(int i) {
  return plottedElement(i, 0);
}

float grf_y(int i) {
  return plottedElement(i, 1);
}

// Row 0 is refused, so a point mapped to the very top row leaves no pixel. Columns left of the
// graph area are accepted.
void placePixel(uint32_t x, uint32_t y) {
  if(x <= GRAPH_AREA_RIGHT && y >= 1 && y <= 239) {
    setBlackPixel(x, y);
  }
}

void removePixel(uint32_t x, uint32_t y) {
  if(x <= GRAPH_AREA_RIGHT && y >= 1 && y <= 239) {
    setWhitePixel(x, y);
  }
}

// On the left side rows 0 to 23 and those below 170 keep their content, as do the first 19 columns
// of the strip under row 166.
void clearScreenPixels(void) {
  lcd_fill_rect(GRAPH_AREA_LEFT, 0, SCREEN_WIDTH - GRAPH_AREA_LEFT, SCREEN_HEIGHT, 0);
  lcd_fill_rect(0, 24, GRAPH_AREA_LEFT, 166 - 24 + 1, 0);
  lcd_fill_rect(19, 166, 160 - 19 + 1, 170 - 166 + 1, 0);
}

// v - k, or 0 when v is below k + 1.
static int16_t low(int16_t v, int16_t k) {
  return v < k + 1 ? 0 : (int16_t)(v - k);
}

// A pixel of a marker: a negative coordinate would become a huge unsigned
// one; placePixel skips it through the row and column bounds.
static void markerPixel(int32_t x, int32_t y) {
  if(x >= 0 && y >= 0) {
    placePixel((uint32_t)x, (uint32_t)y);
  }
}

void plotcross(int16_t xn, int16_t yn) {
  plotline1(low(xn, 2), low(yn, 2), (int16_t)(xn + 2), (int16_t)(yn + 2));
  plotline1(low(xn, 2), (int16_t)(yn + 2), (int16_t)(xn + 2), low(yn, 2));
}

void plotplus(int16_t xn, int16_t yn) {
  plotline1(low(xn, 3), yn, (int16_t)(xn + 3), yn);
  plotline1(xn, (int16_t)(yn + 3), xn, low(yn, 3));
}

// Draws just the four corners, three pixels each, and leaves the sides and the centre open.
void plotbox(int16_t xn, int16_t yn) {
  const int32_t xm2 = low(xn, 2), xm1 = low(xn, 1), ym2 = low(yn, 2), ym1 = low(yn, 1);
  const int32_t xp1 = xn + 1, xp2 = xn + 2, yp1 = yn + 1, yp2 = yn + 2;
  markerPixel(xm2, ym2); markerPixel(xm2, ym1); markerPixel(xm1, ym2);
  markerPixel(xm2, yp1); markerPixel(xm2, yp2); markerPixel(xm1, yp2);
  markerPixel(xp1, ym2); markerPixel(xp2, ym2); markerPixel(xp2, ym1);
  markerPixel(xp2, yp1); markerPixel(xp2, yp2); markerPixel(xp1, yp2);
}

void plotbox_fat(int16_t xn, int16_t yn) {
  plotrect(low(xn, 3), low(yn, 3), (int16_t)(xn + 3), (int16_t)(yn + 3));
  plotrect(low(xn, 2), low(yn, 2), (int16_t)(xn + 2), (int16_t)(yn + 2));
}

// The column reaches colw pixels to either side of x, from row y_min + y_wid to row y. Here y_min
// is a pixel row given by the caller, not the window global.
void plotHisto_coln(int16_t x, int16_t y, int16_t y_min, int16_t y_wid, int16_t colw) {
  const int16_t left = x < colw ? 0 : (int16_t)(x - colw);
  plotrect(left, (int16_t)(y_min + y_wid), (int16_t)(x + colw), y);
}

void plotrect(int16_t a, int16_t b, int16_t c, int16_t d) {
  plotline1(a, b, c, b);
  plotline1(a, b, a, d);
  plotline1(c, d, c, b);
  plotline1(c, d, a, d);
}

// Bresenham's line in integers, both ends included; equal ends give one pixel. From (0,0) to
// (3,1), err starts at 3 - 1 = 2 and the pixels are (0,0), (1,0), (2,1) and (3,1). Negative
// positions are stepped through but not drawn, so the visible part keeps its slope.
void pixelline(int16_t xo, int16_t yo, int16_t xn, int16_t yn, bool normalVideo) {
  const int32_t dx = std::abs((int32_t)xn - xo), sx = xo < xn ? 1 : -1;
  const int32_t dy = -std::abs((int32_t)yn - yo), sy = yo < yn ? 1 : -1;
  int32_t       err = dx + dy;
  int32_t       x = xo, y = yo;
  for(;;) {
    if(x >= 0 && y >= 0) {
      if(normalVideo) {
        placePixel((uint32_t)x, (uint32_t)y);
      }
      else {
        removePixel((uint32_t)x, (uint32_t)y);
      }
    }
    if(x == xn && y == yn) {
      break;
    }
    // Both tests use the e2 taken before either step, which lets x and y move together on a
    // diagonal.
    const int32_t e2 = 2 * err;
    if(e2 >= dy) {
      err += dy;
      x += sx;
    }
    if(e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void plotline1(int16_t xo, int16_t yo, int16_t xn, int16_t yn) {
  pixelline(xo, yo, xn, yn, true);
}

// One less, or 0 below 2: the shifted copies of a double-width line.
static int16_t lessOne(int16_t v) {
  return v < 2 ? 0 : (int16_t)(v - 1);
}

// The line is drawn three times: in place, one column to the left and one row up, so it gains
// width whatever its direction.
void plotline2(int16_t xo, int16_t yo, int16_t xn, int16_t yn) {
  pixelline(xo, yo, xn, yn, true);
  pixelline(lessOne(xo), yo, lessOne(xn), yn, true);
  pixelline(xo, lessOne(yo), xn, lessOne(yn), true);
}

void plotline3(int16_t xo, int16_t yo, int16_t xn, int16_t yn, bool first_time, bool final_segment) {
  (void)first_time;
  (void)final_segment;
  plotline2(xo, yo, xn, yn);
}

// Puts y_min and y_max back to their starting range and turns tick rounding on again; x_min and
// x_max are not assigned here.
void statGraphReset(void) {
  graphResetCommon();
  currentKeyCode = 255;
  roundedTicks   = true;
  clearSystemFlag(FLAG_SHOWX);
  clearSystemFlag(FLAG_PLINE);
  y_min = 0.0f;
  y_max = 1.0f;
}
