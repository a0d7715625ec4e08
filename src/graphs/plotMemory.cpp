/*
 * Draws the matrix named by plotStatMx, as points with overlays or as a chain of vectors, and
 * lists its points as text. graph_plotmem decides by reDraw between the texts alone and a full
 * drawing. A full drawing first runs range passes that widen x_min..y_max from inverted extremes,
 * then graph_Include0 finishes the window, the axes are drawn, and drawingPass maps the points
 * onto pixels. The passes read the rows through the same pointWalk_t walk, so they agree on which
 * rows count and which point is first. They also share the window, plotmode and the invalid_
 * flags, so the passes must keep this order.
 */
#include "graphs/plotMemory.h"

#include "core/charString.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/progress.h"
#include "core/registers.h"
#include "core/registerValueConversions.h"
#include "graphs/graphAxes.h"
#include "graphs/graphLabels.h"
#include "graphs/graphText.h"
#include "graphs/graphWindow.h"
#include "graphs/plotSettings.h"
#include "pelmo-gtk/hal/lcd.h"
#include "core/fonts.h"
#include "screen/screen.h"
#include "statistics/stats.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// overlayRangePass sets the three flags together and drawThePlot clears them before that pass.
// graph_text reads them too, so a legend disappears along with its overlay.
bool    invalid_intg     = false;
bool    invalid_diff     = false;
bool    invalid_rms      = false;
int16_t prev_y_unclipped = 0;

// Serves twice: as the inverted start of a range in farExtremes, and as the mark for "no slope" in
// drawingPass. The slope is compared with != there, which works because the same constant is
// assigned unchanged.
#define FAR_AWAY 1e38f

// ---------------------------------------------------------------------------
// Marker shapes
// ---------------------------------------------------------------------------

typedef struct {
  // 1 marks a row to draw and 0 ends the table. The loops know no length, so each table must close
  // with a zero row.
  int8_t valid;
  // Offsets from the marker's centre, with negative dy pointing up because row 0 is at the top.
  // pixelShape uses only the first pair, lineShape joins the first pair to the second.
  int8_t dx1, dy1, dx2, dy2;
} markerRow_t;

// Twelve single pixels outlining a triangle five columns wide and five rows high, with its tip two
// rows above the centre.
static const markerRow_t tabDelta[] = {
  {1, 0, -2, 0, 0}, {1, -1, -1, 0, 0}, {1, -1, 0, 0, 0}, {1, -2, 1, 0, 0}, {1, -2, 2, 0, 0}, {1, 1, -1, 0, 0},
  {1, 1, 0, 0, 0},  {1, 2, 1, 0, 0},   {1, 2, 2, 0, 0},  {1, -1, 2, 0, 0}, {1, 0, 2, 0, 0},  {1, 1, 2, 0, 0}, {0, 0, 0, 0, 0}};
// Three strokes that close a triangle: tip to right foot, right foot to left foot, left foot back
// to the tip.
static const markerRow_t tabDeltaBig[] = {{1, 0, -2, 5, 6}, {1, 5, 6, -5, 6}, {1, -5, 6, 0, -2}, {0, 0, 0, 0, 0}};
// A five-pixel stem with one pixel to the right at the top and one to the left at the bottom, in
// the form of an integral sign.
static const markerRow_t tabDeltaInt[] = {{1, 0, 0, 0, 0}, {1, 0, -1, 0, 0}, {1, 0, -2, 0, 0}, {1, 0, 1, 0, 0},
                                          {1, 0, 2, 0, 0}, {1, 1, -2, 0, 0}, {1, -1, 2, 0, 0}, {0, 0, 0, 0, 0}};
static const markerRow_t tabDeltaIntBig[] = {{1, 0, -2, 3, -2}, {1, 0, -1, 3, -1}, {1, -3, 6, 0, 6}, {1, -3, 7, 0, 7},
                                             {1, 0, 5, 0, -2},  {1, 1, 5, 1, -2},  {0, 0, 0, 0, 0}};
// The nine pixels of a filled 3 x 3 block around the centre.
static const markerRow_t tabDeltaRms[] = {{1, 1, -1, 0, 0}, {1, -1, -1, 0, 0}, {1, 0, -1, 0, 0}, {1, 1, 0, 0, 0}, {1, -1, 0, 0, 0},
                                          {1, 0, 0, 0, 0},  {1, 1, 1, 0, 0},   {1, -1, 1, 0, 0}, {1, 0, 1, 0, 0}, {0, 0, 0, 0, 0}};

static void pixelShape(const markerRow_t *table, int16_t xn, int16_t yn) {
  for(const markerRow_t *row = table; row->valid == 1; row++) {
    // The sum is taken in 32 signed bits and tested before the cast, because a negative coordinate
    // would turn into a huge unsigned one. Only the pixels off the edge are dropped; the rest of
    // the marker is still drawn.
    const int32_t x = xn + row->dx1, y = yn + row->dy1;
    if(x >= 0 && y >= 0) {
      placePixel((uint32_t)x, (uint32_t)y);
    }
  }
}

static void lineShape(const markerRow_t *table, int16_t xn, int16_t yn) {
  for(const markerRow_t *row = table; row->valid == 1; row++) {
    plotline1((int16_t)(xn + row->dx1), (int16_t)(yn + row->dy1), (int16_t)(xn + row->dx2), (int16_t)(yn + row->dy2));
  }
}

void plotdelta(int16_t xn, int16_t yn) {
  pixelShape(tabDelta, xn, yn);
}

void plotdeltabig(int16_t xn, int16_t yn) {
  lineShape(tabDeltaBig, xn, yn);
}

void plotint(int16_t xn, int16_t yn) {
  pixelShape(tabDeltaInt, xn, yn);
}

void plotintbig(int16_t xn, int16_t yn) {
  lineShape(tabDeltaIntBig, xn, yn);
}

void plotrms(int16_t xn, int16_t yn) {
  pixelShape(tabDeltaRms, xn, yn);
}

void plotarrow(int16_t xo, int16_t yo, int16_t xn, int16_t yn) {
  const double dx = (double)xn - xo, dy = (double)yn - yo;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Equal ends have no direction and would divide by zero below, so a single dot stands for the
  // arrow, with negative coordinates cut to 0 before the unsigned cast.
  if(length == 0.0) {
    placePixel((uint32_t)(xn < 0 ? 0 : xn), (uint32_t)(yn < 0 ? 0 : yn));
    return;
  }
  const double ux = dx / length, uy = dy / length;
  // Only the head is drawn: two strokes ending at the tip, each starting 9 pixels back along the
  // direction and 3 to one side. From (200, 100) to (210, 100) they start at (201, 97) and (201,
  // 103). The shaft comes from the joining line in drawingPass, if FLAG_PLINE is set.
  plotline1((int16_t)(xn - 9.0 * ux + 3.0 * uy), (int16_t)(yn - 9.0 * uy - 3.0 * ux), xn, yn);
  plotline1((int16_t)(xn - 9.0 * ux - 3.0 * uy), (int16_t)(yn - 9.0 * uy + 3.0 * ux), xn, yn);
}

// ---------------------------------------------------------------------------
// Points and the statistics services
// ---------------------------------------------------------------------------

uint16_t statMxN(void) {
  // A matrix whose name starts with 'D' is counted by drawMxN instead; plottedPoints chooses
  // between the two.
  if(plotStatMx[0] == 'D') {
    return 0;
  }
  uint16_t rows = 0;
  isStatsMatrixN(&rows, findNamedVariable(plotStatMx));
  return rows;
}

void plotPointGeneric(int16_t xn, int16_t yn, int16_t xo, int16_t yo, bool cross, bool boxFat, bool box, bool plus, bool line) {
  if(cross) {
    plotcross(xn, yn);
  }
  else if(boxFat) {
    plotbox_fat(xn, yn);
  }
  else if(box) {
    plotbox(xn, yn);
  }
  else if(plus) {
    plotplus(xn, yn);
  }
  if(line) {
    plotline2(xo, yo, xn, yn);
  }
}

void clearScreenGraphs(uint8_t source, bool clearTextArea, bool clearGraphArea) {
  (void)source;
  if(clearTextArea) {
    lcd_fill_rect(0, 20, 158, 151, 0);
  }
  // Two fills: the band of rows 20..170 over the full width, then columns 158 and up over the full
  // height. The left part above row 20 and below row 170 keeps its content.
  if(clearGraphArea) {
    lcd_fill_rect(0, 20, SCREEN_WIDTH, 151, 0);
    lcd_fill_rect(158, 0, SCREEN_WIDTH - 158, SCREEN_HEIGHT, 0);
  }
  // Set whatever the two flags say, so the next graph_plotmem draws the graph and not just its
  // texts.
  reDraw = true;
}

// ---------------------------------------------------------------------------
// Window fitting
// ---------------------------------------------------------------------------

// The origin into one range: a range right of 0 starts just left of it, a
// range left of 0 ends at it.
static void includeOrigin(float *low, float *high) {
  // 2..10 becomes -0.5..10, the 5 % margin keeping the axis off the window's edge. After this step
  // high is still positive, so the next test cannot fire as well.
  if(*low > 0.0f && *high > 0.0f) {
    *low = *high >= *low ? -0.05f * *high : 0.0f;
  }
  if(*low < 0.0f && *high < 0.0f) {
    if(*low < *high) {
      *high = 0.0f;
    }
    else {
      *low = -0.05f * *high;
    }
  }
}

// A register that holds no real34 reads as 0, which graph_Include0 takes as "no limit given" when
// both limits read so.
static float reservedVariableAsFloat(calcRegister_t regist) {
  if(getRegisterDataType(regist) != dtReal34) {
    return 0.0f;
  }
  real_t value;
  real34ToReal(REGISTER_REAL34_DATA(regist), &value);
  return fnRealToFloat(&value);
}

void graph_Include0(bool mode, uint16_t statnum) {
  // A reversed positive range is turned round by moving x_min below x_max by a tenth of the span:
  // 10..5 becomes 4.5..5.
  if(x_min > 0.0f && x_min > x_max) {
    x_min = x_min - 1.1f * (x_min - x_max);
  }
  if(x_min < 0.0f && x_min > x_max) {
    x_min = x_min + 1.1f * (x_min - x_max);
  }
  if(getSystemFlag(FLAG_SHOWX)) {
    includeOrigin(&x_min, &x_max);
  }
  if(getSystemFlag(FLAG_SHOWY)) {
    includeOrigin(&y_min, &y_max);
  }
  float dx = x_max - x_min;
  float dy = y_max - y_min;
  // All points at one height would give a window without extent. It becomes one unit high around
  // the value, so 3 gives 2.5..3.5, and dy is taken again because the zoom below uses it. The same
  // is done for x.
  if(dy == 0.0f) {
    y_max = y_min + 0.5f;
    y_min = y_max - 1.0f;
    dy    = y_max - y_min;
  }
  if(dx == 0.0f) {
    x_max = x_min + 0.5f;
    x_min = x_max - 1.0f;
    dx    = x_max - x_min;
  }

  if(mode) {
    float histofactor = 1.0f;
    // The formula reduces to 30 / (statnum - 1): 10 bars give 3.33 and 31 bars give 1. statnum > 1
    // keeps the divisor above zero.
    if(drawHistogram != 0 && statnum > 1) {
      histofactor = 20.0f * ((2.0f + statnum) / (float)(statnum - 1) - 1.0f) / 2.0f;
      if(histofactor < 1.0f) {
        histofactor = 1.0f;  // more than 31 bars: the window still holds them all
      }
    }
    float zx = 1.0f;
    calculateZoomFactor(0.75f * (float)PLOT_ZOOM, &zx);
    const float zy = drawHistogram == 1 ? 1.0f : zx;
    multiplyZoomFactors(zx, zy, histofactor, &x_min, &x_max, &y_min, &y_max, &dx, &dy);
    // With drawHistogram at 1 the height is not zoomed and the window's lower edge is put at 0, so
    // the bars stand on it.
    if(drawHistogram == 1) {
      y_min = 0.0f;
    }
  }
  else if(PLOT_ZMY != PLOT_ZMY_MANUAL) {
    // The step is brought into its normal form and stored back before the factor is computed from
    // it. Only y is zoomed here; the factor for x stays 1.
    PLOT_ZMY = normalisedZoomStep(PLOT_ZMY);
    float zy = 1.0f;
    calculateZoomFactor(0.55f * (float)PLOT_ZMY, &zy);
    multiplyZoomFactors(1.0f, zy, 1.0f, &x_min, &x_max, &y_min, &y_max, &dx, &dy);
  }
  else {
    const float low = reservedVariableAsFloat(2047), high = reservedVariableAsFloat(2046);
    // The manual limits are taken when at least one is not 0, so 0..5 is used as given. Only when
    // both are 0 does the window fall back to -10..10.
    if(low != 0.0f || high != 0.0f) {
      y_min = low;
      y_max = high;
    }
    else {
      y_min = -10.0f;
      y_max = 10.0f;
    }
  }

  if(getSystemFlag(FLAG_SCALE)) {
    if(mode) {
      // The statistics plot gets one common range on both axes: the smaller low and the larger
      // high.
      const float low = x_min < y_min ? x_min : y_min, high = x_max > y_max ? x_max : y_max;
      x_min = y_min = low;
      x_max = y_max = high;
    }
    else {
      float w = std::fabs(x_max - x_min), h = std::fabs(y_max - y_min);
      // When the height is more than 100000 times the width, y takes over the range of x, since
      // widening x that far would squeeze the points into one column. The test on w comes first to
      // keep the division away from zero.
      if(w > 1e-10f && h / w > 100000.0f) {
        y_min = x_min;
        y_max = x_max;
        h     = w;
      }
      else {
        // Both axes get the larger span around their own centre. x 0..4 with y 0..10 becomes x
        // -3..7 and y 0..10, so one unit is equally long both ways in the square graph area.
        w = h = w > h ? w : h;
      }
      x_min = (x_min + x_max) / 2.0f - w / 2.0f;
      // Derived from the new x_min, after the old x_max has served for the centre; the order of
      // the two lines matters.
      x_max = x_min + w;
      y_min = (y_min + y_max) / 2.0f - h / 2.0f;
      y_max = y_min + h;
    }
  }
}

// ---------------------------------------------------------------------------
// Texts beside the graph
// ---------------------------------------------------------------------------

static uint32_t textWidth(const char *text) {
  return (uint32_t)stringWidthPelmo(text, stdNoEnlarge, 0, false, false);
}

// One corner: "(" x ";" y ")" with the first text ending near column 155
// (upper corner) or starting at column 1.
void cornerLabels(float x, float y, int32_t row, bool rightAligned) {
  char number[128], first[160], second[160], separator[2];
  radixProcess(separator, "#");
  grphNumFormatter(number, "(", (double)x, 2, "");
  padEquals(first, number, sizeof(first));
  grphNumFormatter(number, separator, (double)y, 2, ")");
  padEquals(second, number, sizeof(second));
  const uint32_t w1 = textWidth(first), w2 = textWidth(second);
  // Both widths must be known before drawing starts. The comparison comes before the subtraction
  // because the values are unsigned: widths of 60 and 50 start at column 45, while texts wider
  // than 155 start at 0 instead of wrapping.
  const uint32_t x1 = rightAligned ? (155 > w1 + w2 ? 155 - w1 - w2 : 0) : 1;
  const uint32_t end = drawGraphText(first, &standardFont, x1, row, false, false, false);
  drawGraphText(second, &standardFont, end + 3, row, false, false, false);
}

static void tickText(float tick, const char *axis, uint32_t x, uint32_t y, int16_t acc) {
  char number[64], line[48], small[96], glyphs[192];
  formatCore((double)tick, acc, false, number, 50);
  radixProcess(number, number);
  // The number is set right-aligned in at least 8 places, so short and long tick values end at the
  // same place in the text.
  snprintf(line, sizeof(line), "  %s %8s/tick  ", axis, number);
  smallE(small, line, sizeof(small));
  convertDigits(small, glyphs, sizeof(glyphs));
  drawGraphText(glyphs, &standardFont, x, (int32_t)y, true, true, false);
}

void showGraphTickText1(float tickIntX, float tickIntY, uint32_t xoff, uint32_t yoff1, uint32_t yoff2, int16_t acc) {
  tickText(tickIntY, "y", xoff, yoff1, acc);
  tickText(tickIntX, "x", xoff, yoff2, acc);
}

static void axisCaption(void) {
  // An axis whose position lies on the edge of the graph area counts as not in view and is left
  // out of the caption.
  const bool yAxis = xzero != GRAPH_AREA_LEFT && xzero != GRAPH_AREA_RIGHT;
  const bool xAxis = yzero != 0 && yzero != 239;
  char caption[32];
  if(yAxis && xAxis) {
    char radix[2];
    radixProcess(radix, ".");
    snprintf(caption, sizeof(caption), "  axis 0%s0 ", radix);
  }
  else if(yAxis) {
    strcpy(caption, "  y-axis x 0");
  }
  else if(xAxis) {
    strcpy(caption, "  x-axis y 0");
  }
  else {
    strcpy(caption, "            ");
  }
  char glyphs[96];
  convertDigits(caption, glyphs, sizeof(glyphs));
  const uint32_t end = drawGraphText(glyphs, &standardFont, 1, 23, true, true, false);
  // Only the two single-axis captions end in '0'. Before that digit two bars of two rows each, 36
  // and 37, 39 and 40, form an equals sign. The test on end keeps the unsigned subtraction from
  // wrapping.
  if(caption[strlen(caption) - 1] == '0' && end >= 17) {
    static const int32_t rows[] = {13, 14, 16, 17};
    for(int32_t r : rows) {
      plotline1((int16_t)(end - 17), (int16_t)(23 + r), (int16_t)(end - 11), (int16_t)(23 + r));
    }
  }
}

void graph_text(void) {
  cornerLabels(x_max, y_max, 66, true);
  cornerLabels(x_min, y_min, 85, false);
  // The y tick goes on row 47 and the x tick on row 35, so x stands above y.
  showGraphTickText1(tick_int_x, tick_int_y, 1, 35 + 12, 35, 3);
  axisCaption();
  // row moves down 20 only after a legend was drawn, so the legends shown stack without gaps.
  int16_t row = 109;
  if(PLOT_INTG && !invalid_intg) {
    drawGraphText("  Trapezoid integral", &tinyFont, 1, row, true, true, true);
    plotintbig(5, (int16_t)(row + 2));
    plotrect(8, (int16_t)(row + 3), 11, (int16_t)(row + 6));
    row = (int16_t)(row + 20);
  }
  if(PLOT_DIFF && !invalid_diff) {
    drawGraphText("  Numerical slope", &tinyFont, 1, row, true, true, true);
    plotdeltabig(6, (int16_t)(row + 2));
    row = (int16_t)(row + 20);
  }
  if(PLOT_RMS && !invalid_rms) {
    drawGraphText("  Root Mean Square RMS", &tinyFont, 1, row, true, true, true);
    plotrms(6, (int16_t)(row + 3));
    plotrect(5, (int16_t)(row + 2), 8, (int16_t)(row + 5));
  }
}

// ---------------------------------------------------------------------------
// The drawing
// ---------------------------------------------------------------------------

// The finite rows of the plot matrix, one after another (rule 1).
typedef struct {
  int      row;    // next matrix row to read
  int      rows;
  uint16_t index;  // finite points delivered so far
  // Meaningful only after walkNext has returned true; a skipped row also leaves its values here.
  float    x, y;
} pointWalk_t;

static void walkStart(pointWalk_t *walk, int rows) {
  walk->row   = 0;
  walk->rows  = rows;
  walk->index = 0;
}

static bool walkNext(pointWalk_t *walk) {
  while(walk->row < walk->rows) {
    // The row is advanced before the test, so a skipped row is not read again. index counts
    // delivered points only: with rows 0 and 2 finite and row 1 NaN, the callers see the points 0
    // and 1 without a gap.
    const int r = walk->row++;
    walk->x = grf_x(r);
    walk->y = grf_y(r);
    if(std::isfinite(walk->x) && std::isfinite(walk->y)) {
      walk->index++;
      return true;
    }
  }
  return false;
}

static void widen(float *low, float *high, float v) {
  // Two separate tests, not an else: the first value after farExtremes has to set both ends.
  if(v < *low) {
    *low = v;
  }
  if(v > *high) {
    *high = v;
  }
}

static void farExtremes(void) {
  // The range is inverted on purpose, so the first point replaces both ends.
  x_min = y_min = FAR_AWAY;
  x_max = y_max = -FAR_AWAY;
}

static double runningRms(double rms, double y, uint16_t i) {
  // i is the number of earlier points, so rms * rms * i restores their sum of squares. 3 followed
  // by 4 gives sqrt((16 + 9) / 2) = 3.54. With i = 0 the result is |y|, whatever rms holds.
  return std::sqrt((y * y + rms * rms * i) / (i + 1.0));
}

// 11.2: the ranges of the overlays; false when EXIT ended the drawing.
static bool overlayRangePass(int n, float inty) {
  pointWalk_t walk;
  walkStart(&walk, n);
  double rms = 0, acc = inty;
  float  xp = 0, yp = 0, ypp = 0;
  while(walkNext(&walk)) {
    const uint16_t i = (uint16_t)(walk.index - 1);
    if(i == 0) {
      rms = PLOT_RMS ? std::fabs((double)walk.y) : inty;
    }
    else {
      const float ddx = walk.x - xp;
      // The overlays need strictly rising x. An equal or smaller x drops the ranges gathered so
      // far and disables all three overlays, but returns true, because the drawing of the points
      // goes on.
      if(!(ddx > 0.0f)) {
        farExtremes();
        invalid_intg = invalid_diff = invalid_rms = true;
        return true;
      }
      widen(&x_min, &x_max, walk.x);
      if(PLOT_DIFF) {
        // The second point has only a two-point slope. Later ones use the last three points, which
        // is exact for a parabola at equal steps: y = 1, 4, 9 at x = 1, 2, 3 gives (1 - 16 + 27) /
        // 2 = 6, the slope at 3.
        const double slope = i == 1 ? ((double)walk.y - yp) / ddx : ((double)ypp - 4.0 * yp + 3.0 * walk.y) / 2.0 / ddx;
        widen(&y_min, &y_max, (float)slope);
      }
      if(PLOT_INTG) {
        // One trapezoid on top of the start value inty: heights 2 and 4 over a step of 1 add 3.
        acc += ((double)walk.y + yp) / 2.0 * ddx;
        widen(&y_min, &y_max, (float)acc);
      }
      if(PLOT_RMS) {
        rms = runningRms(rms, walk.y, i);
        widen(&y_min, &y_max, (float)rms);
      }
    }
    // ypp must take the old yp before yp is overwritten.
    ypp = yp;
    xp  = walk.x;
    yp  = walk.y;
    if(exitKeyWaiting()) {
      return false;
    }
  }
  return true;
}

// 11.3 and 11.4: the ranges of the points, damped, then smoothed.
static bool pointRangePass(int n) {
  pointWalk_t walk;
  walkStart(&walk, n);
  double s = 0;
  while(walkNext(&walk)) {
    widen(&x_min, &x_max, walk.x);
    widen(&y_min, &y_max, walk.y);
    s = runningRms(s, walk.y, (uint16_t)(walk.index - 1));
  }
  // A range that stays on one side of 0 is kept exactly as found, without damping or smoothing.
  if(!(y_max > 0.0f && y_min < 0.0f)) {
    return true;
  }
  const float sf = (float)s;
  // A peak beyond four times the RMS is cut to the RMS so that one outlier does not flatten the
  // rest. 99 points of size 1 and one of 30 give an RMS of 3.16, and y_max drops from 30 to 3.16.
  // Without such a peak the range is made symmetric: -2..5 becomes -5..5.
  if(y_max > 4.0f * sf) {
    y_max = sf;
  }
  else if(-y_min > 4.0f * sf) {
    y_min = -sf;
  }
  else if(y_max > -y_min) {
    y_min = -y_max;
  }
  else if(-y_min > y_max) {
    y_max = -y_min;
  }

  float last[8] = {0};  // last[k]: y of the point k + 1 places back
  // Starting at 2 lets the very first point, if it lies outside, reach 3 and be accepted at once.
  // A point inside resets the count to 0.
  int   cmin = 2, cmax = 2;
  walkStart(&walk, n);
  while(walkNext(&walk)) {
    const uint16_t i = (uint16_t)(walk.index - 1);
    // The first eight points count as they are. After that the mean of the eight points before the
    // current one is used, the two oldest weighing double; the weights add up to 1. A lone spike
    // thus enters with a tenth or a fifth of its height.
    const float    a = i <= 7 ? walk.y
                              : 0.2f * last[7] + 0.2f * last[6] + 0.1f * (last[5] + last[4] + last[3] + last[2] + last[1] + last[0]);
    if(a < y_min) {
      cmin++;
      // A value less than four times the present limit widens the window at once. A larger one
      // must be the third in a row outside, so a short burst does not undo the damping.
      if(std::fabs(a / y_min) < 4.0f || cmin == 3) {
        y_min = a;
        cmin  = 0;
      }
    }
    else {
      cmin = 0;
    }
    if(a > y_max) {
      cmax++;
      if(std::fabs(a / y_max) < 4.0f || cmax == 3) {
        y_max = a;
        cmax  = 0;
      }
    }
    else {
      cmax = 0;
    }
    // The ranges overlap, so memmove is needed here and not memcpy.
    memmove(last + 1, last, 7 * sizeof(float));
    last[0] = walk.y;
    if(exitKeyWaiting()) {
      return false;
    }
  }
  return true;
}

static bool vectorRangePass(int n) {
  pointWalk_t walk;
  walkStart(&walk, n);
  const bool swapped = getSystemFlag(FLAG_NVECT);
  float      sx = 0, sy = 0;
  while(walkNext(&walk)) {
    // Vectors are chained tip to tail, so the window must hold the running sums, not the rows
    // themselves: (1, 2) and (3, 1) reach (1, 2) and (4, 3). drawingPass must add up in the same
    // way, swap included.
    sx += swapped ? walk.y : walk.x;
    sy += swapped ? walk.x : walk.y;
    widen(&x_min, &x_max, sx);
    widen(&y_min, &y_max, sy);
    if(exitKeyWaiting()) {
      return false;
    }
  }
  return true;
}

static bool rowOut(int32_t y) {
  return y > 239 || y < 0;
}

// Clips the segment (xo, yN0)-(xN1, yN1) against rows 0..239; all tests on
// the rows as they came.
static void clipSegment(int32_t *xo, int32_t *yo, int32_t *yN0, int32_t *xN1, int32_t *yN1) {
  const bool previousOut = rowOut(*yN0), currentOut = rowOut(*yN1);
  // A segment wholly above or below the window is left unchanged; its end stays outside and
  // drawingPass then draws nothing for it.
  const bool bothOut = (*yN0 > 239 && *yN1 > 239) || (*yN0 < 0 && *yN1 < 0);
  if(bothOut || *yN1 == *yN0) {
    return;
  }
  // Copies, because the results are written over the inputs while the formulas still need the old
  // values.
  const int32_t y0 = *yN0, y1 = *yN1, x0 = *xo, x1 = *xN1;
  if(previousOut && !currentOut) {
    // The segment enters the window, so its start moves to the edge by proportion. From (200, 339)
    // to (210, 139), d is 100 of 200 rows, and the start becomes (205, 239). yN0 moves too, as the
    // shading uses it.
    const int32_t d = y0 > 239 ? std::abs(239 - y0) : std::abs(y0);
    *xo = x0 + (int32_t)std::fabs((double)(x1 - x0) * d / (double)(y1 - y0));
    *yo = *yN0 = y0 > 239 ? 239 : 0;
  }
  else if(!previousOut && currentOut && x1 > x0) {
    // The segment leaves the window, so its end is cut at row 239 or 0, with the column rounded.
    // From (200, 139) to (210, 339) the end becomes (205, 239), and the caller goes on with that
    // point.
    if(y1 > y0 && y1 > 239) {
      *xN1 = x0 + (int32_t)(0.5 + std::fabs((double)(x1 - x0) * std::abs(239 - y0) / (double)(y1 - y0)));
      *yN1 = 239;
    }
    else if(y1 < y0 && y1 < 0) {
      *xN1 = x0 + (int32_t)(0.5 + std::fabs((double)(x1 - x0) * std::abs(y0) / (double)(y1 - y0)));
      *yN1 = 0;
    }
  }
}

static int16_t clampRow(int32_t v) {
  // Limits the value before it is narrowed, so a row far below the window stays below it; a plain
  // cast would turn 40000 into -25536, far above.
  return (int16_t)(v < -32767 ? -32767 : v > 32767 ? 32767 : v);
}

// 14: every point with its marks; false when EXIT ended it.
static bool drawingPass(int n, float inty) {
  // Testing invalid_intg is enough for all three overlays, because the flags are set and cleared
  // together.
  const bool overlays = !invalid_intg && (PLOT_INTG || PLOT_DIFF || PLOT_RMS);
  const bool swapped  = getSystemFlag(FLAG_NVECT);
  const bool curve    = getSystemFlag(FLAG_PCURVE);
  pointWalk_t walk;
  walkStart(&walk, n);
  double  rms = 0, acc = inty;
  double  slope = FAR_AWAY, slopeX = FAR_AWAY;
  float   xp = 0, yp = 0, ypp = 0, xpp = 0, sx = 0, sy = 0;
  int32_t xo = 0, yo = 0;
  if(curve) {
    plotline3(0, 0, 0, 0, true, false);
  }
  while(walkNext(&walk)) {
    const uint16_t i = (uint16_t)(walk.index - 1);
    float px, py, ddx = 0;
    if(plotmode == 1) {
      if(i == 0) {
        rms = PLOT_RMS ? std::fabs((double)walk.y) : 0;
      }
      else if(overlays) {
        ddx = walk.x - xp;
        if(PLOT_DIFF && ddx != 0.0f) {
          // The three-point formula needs equal steps. If two steps differ by more than 1e-4 of
          // their size, the two-point slope is used and placed halfway between the points. i == 1
          // is tested first because xpp holds no point yet, and strictly rising x keeps xp - xpp
          // from being 0.
          if(i == 1 || std::fabs((walk.x - xp) / (xp - xpp) - 1.0f) > 1e-4f) {
            slope  = ((double)walk.y - yp) / ddx;
            slopeX = ((double)walk.x + xp) / 2.0;
          }
          else {
            slope  = ((double)ypp - 4.0 * yp + 3.0 * walk.y) / 2.0 / ddx;
            slopeX = walk.x;
          }
        }
        else {
          slope = FAR_AWAY;
        }
        if(PLOT_RMS) {
          rms = runningRms(rms, walk.y, i);
        }
        if(PLOT_INTG) {
          acc += ((double)walk.y + yp) / 2.0 * ddx;
        }
      }
      px = walk.x;
      py = walk.y;
    }
    else {
      sx += swapped ? walk.y : walk.x;
      sy += swapped ? walk.x : walk.y;
      px = sx;
      py = sy;
    }
    int32_t xN1 = screen_window_x(x_min, px, x_max);
    // The row is left unclamped, since clipSegment needs the true slope to find where the segment
    // crosses the edge.
    int32_t yN1 = screen_window_y_nolimit(y_min, py, y_max);
    int32_t yN0 = prev_y_unclipped;
    // The first point only sets the start of the first segment; markers, overlays and arrows begin
    // with the second.
    if(i == 0) {
      xo = xN1;
      yo = yN1;
      prev_y_unclipped = clampRow(yN1);
    }
    else {
      // Kept before clipSegment overwrites yN1, as the next segment must know on which side this
      // point really lay.
      const int32_t yUnclipped = yN1;
      clipSegment(&xo, &yo, &yN0, &xN1, &yN1);
      if(xN1 < GRAPH_AREA_LEFT || xN1 > GRAPH_AREA_RIGHT || rowOut(yN1)) {
        printf("             Not plotted: xN1=%d (160..399) yN1=%d (0..239) x=%g y=%g\n", (int)xN1, (int)yN1, (double)px, (double)py);
      }
      else if(plotmode == 1) {
        // No line is asked for here; the joining line follows further down, where points and
        // vectors share it.
        plotPointGeneric((int16_t)xN1, (int16_t)yN1, 0, 0, getSystemFlag(FLAG_PCROS), false, getSystemFlag(FLAG_PBOX), getSystemFlag(FLAG_PPLUS),
                         false);
        if(PLOT_DIFF && !invalid_diff && slope != FAR_AWAY) {
          plotdelta(screen_window_x(x_min, (float)slopeX, x_max), screen_window_y(y_min, (float)slope, y_max));
        }
        if(PLOT_RMS && !invalid_rms) {
          // The marker stands in the middle of the step from the previous point.
          plotrms(screen_window_x(x_min, walk.x - ddx / 2.0f, x_max), screen_window_y(y_min, (float)rms, y_max));
        }
        if(PLOT_INTG && !invalid_intg) {
          const int32_t xn   = screen_window_x(x_min, xp, x_max);
          const int32_t yI   = screen_window_y(y_min, (float)acc, y_max);
          const int32_t xAvg = (xn + xN1) >> 1;
          // The integral marker needs room: in steps of up to 5 columns a small box takes its
          // place.
          if(xN1 - xn > 5) {
            plotint((int16_t)xAvg, (int16_t)yI);
          }
          else {
            plotrect((int16_t)(xAvg - 1), (int16_t)(yI - 1), (int16_t)(xAvg + 1), (int16_t)(yI + 1));
          }
          if(xN1 - xn > 3) {
            // The level line runs from both ends of the step towards its middle and leaves two
            // columns free on each side of the marker.
            plotline1((int16_t)xN1, (int16_t)yI, (int16_t)(xAvg + 2), (int16_t)yI);
            plotline1((int16_t)(xAvg - 2), (int16_t)yI, (int16_t)xn, (int16_t)yI);
          }
          if(PLOT_SHADE) {
            // When 0 lies outside the window this is the nearest edge row, so the shading still
            // ends inside the graph.
            const int16_t y0 = screen_window_y(y_min, 0.0f, y_max);
            plotrect((int16_t)xn, clampRow(yN0), (int16_t)xN1, (int16_t)yN1);
            plotrect((int16_t)xn, y0, (int16_t)xN1, clampRow(yN0));
            if(xN1 - xn > 5) {
              plotline1((int16_t)xn, clampRow(yN0), (int16_t)xN1, (int16_t)yN1);
            }
          }
        }
      }
      else {
        plotarrow((int16_t)xo, clampRow(yo), (int16_t)xN1, (int16_t)yN1);
      }
      if(getSystemFlag(FLAG_PLINE) && !(xN1 < GRAPH_AREA_LEFT || xN1 > GRAPH_AREA_RIGHT || rowOut(yN1))) {
        if(curve) {
          plotline3((int16_t)xo, clampRow(yo), (int16_t)xN1, (int16_t)yN1, false, false);
        }
        else {
          plotline2((int16_t)xo, clampRow(yo), (int16_t)xN1, (int16_t)yN1);
        }
      }
      prev_y_unclipped = clampRow(yUnclipped);
      // The next segment starts at the clipped end, while prev_y_unclipped keeps the real row for
      // its clipping.
      xo = xN1;
      yo = yN1;
    }
    xpp = xp;
    ypp = yp;
    xp  = walk.x;
    yp  = walk.y;
    if(exitKeyWaiting()) {
      return false;
    }
  }
  if(curve && getSystemFlag(FLAG_PLINE)) {
    plotline3(0, 0, 0, 0, false, true);
  }
  (void)ypp;
  return true;
}

static uint16_t plottedPoints(void) {
  if(plotStatMx[0] == 'S') {
    return statMxN();
  }
  if(plotStatMx[0] == 'D') {
    return drawMxN();
  }
  // Any other name counts as no points, which graph_plotmem reports as missing data.
  return 0;
}

static void drawThePlot(void) {
  const int n = plottedPoints();
  roundedTicks = true;
  graph_axis();
  if(PLOT_AXIS) {
    graph_text();
  }
  // Must be set before the passes: 1 selects points with overlays, 0 the vector chain.
  plotmode = (getSystemFlag(FLAG_VECT) || getSystemFlag(FLAG_NVECT)) ? 0 : 1;

  float inty = 0;
  if(PLOT_INTG) {
    pointWalk_t walk;
    walkStart(&walk, n);
    double r = 0;
    while(walkNext(&walk)) {
      r = walk.index == 1 ? std::fabs((double)walk.y) : r;
      // The RMS of all y values becomes the start value of the integral. It goes to both
      // overlayRangePass and drawingPass, so the fitted range matches the curve drawn.
      r = runningRms(r, walk.y, (uint16_t)(walk.index - 1));
    }
    inty = (float)r;
  }

  farExtremes();
  if(plotmode == 1) {
    invalid_intg = invalid_diff = invalid_rms = false;
    if((PLOT_DIFF || PLOT_INTG || PLOT_RMS) && !overlayRangePass(n, inty)) {
      return;
    }
    // With only the slope or the integral shown and no marks or lines, the points stay out of the
    // fit and the overlay fills the window by itself.
    const bool marked = getSystemFlag(FLAG_PBOX) || getSystemFlag(FLAG_PCROS) || getSystemFlag(FLAG_PPLUS) || getSystemFlag(FLAG_PLINE);
    if((marked || !(PLOT_DIFF || PLOT_INTG)) && !pointRangePass(n)) {
      return;
    }
  }
  else if(!vectorRangePass(n)) {
    return;
  }

  // Runs after the ranges are complete and before the axes, because it may still shift, zoom or
  // square the window they are drawn for.
  graph_Include0(false, 0);
  roundedTicks = true;
  graph_axis();
  if(PLOT_AXIS) {
    graph_text();
  }
  drawingPass(n, inty);
}

void graph_plotmem(void) {
  currentKeyCode = 255;
  if(!reDraw) {
    lcd_fill_rect(0, 20, 158, 151, 0);
    graph_text();
    return;
  }
  // Must be set before the walk, since grf_x and grf_y read the matrix through it.
  regStatsXY = findNamedVariable(plotStatMx);
  if(plottedPoints() < 2) {
    displayCalcErrorMessage(ERROR_NO_SUMMATION_DATA, REGISTER_X, REGISTER_X);
    moreInfoOnError("In function graph_plotmem:", "There is no statistical data available!", nullptr, nullptr);
    return;
  }
  clearScreenGraphs(1, false, true);
  // Cleared before the drawing starts, so a drawing ended by EXIT is not begun again by the next
  // call.
  reDraw = false;

  // A private copy, so the 6 digits do not reach ctxtReal39. Each early return of drawThePlot
  // comes back here, where the former pointer is restored.
  static realContext_t labelContext;
  labelContext        = ctxtReal39;
  labelContext.digits = 6;
  realContext_t *savedContext = graphLabelContext;
  graphLabelContext           = &labelContext;
  drawThePlot();
  graphLabelContext = savedContext;
}

// ---------------------------------------------------------------------------
// The point list
// ---------------------------------------------------------------------------

void fnStatList(void) {
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  forceSBupdate();
  refreshStatusBar();
  regStatsXY = findNamedVariable(plotStatMx);
  const int n = drawMxN();
  if(regStatsXY == INVALID_VARIABLE || plotStatMx[0] != 'D' || n < 1) {
    return;
  }
  char line[200];
  snprintf(line, sizeof(line), "Graph data: N = %d", n);
  print_linestr(line, true);
  const int m = n < 10 ? n : 10;
  // The position runs from 0, the newest points, down to m - n, the oldest. With 25 points it
  // stays within -15..0.
  if(ListXYposition > 0) {
    ListXYposition = 0;
  }
  if(ListXYposition < m - n) {
    ListXYposition = (int16_t)(m - n);
  }
  for(int k = 0; k < m; k++) {
    // The newest point comes first. For n = 25, position 0 lists the rows 24..15 and position -15
    // the rows 9..0; the number shown is one higher.
    const int r = n + ListXYposition - k - 1;
    char x[64], y[64], half[100];
    formatCore((double)grf_x(r), 10, false, x, 150);
    formatCore((double)grf_y(r), 10, false, y, 150);
    snprintf(line, sizeof(line), "[%3d] x%4s%14s, ", r + 1, "", x);
    snprintf(half, sizeof(half), "y%4s%14s, ", "", y);
    strncat(line, half, sizeof(line) - strlen(line) - 1);
    print_numberstr(line, false);
  }
}
