/*
 * Draws the scatter plot or histogram of the statistics data, with the fitted curve and a text
 * panel at the left. fnPlotStat picks the matrix, checks the data, enters CM_PLOT_STAT and chooses
 * the menu. Each refresh then runs refreshStatisticsPlot, where graphPlotstat must come first: it
 * sets the window limits x_min to y_max that the curve and the corner labels use. graphDrawLRline
 * computes the model in plotSelection and passes it to drawline. The flag reDraw tells whether the
 * points are drawn anew or only the panel is cleared, and leaveStatisticsPlot undoes the mode, its
 * menus and borrowed sums.
 */
#include "graphs/statisticsPlots.h"

#include "constants.h"
#include "core/constantPointers.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/progress.h"
#include "core/registerValueConversions.h"
#include "core/screenRefreshMarks.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "graphs/graphAxes.h"
#include "graphs/graphLabels.h"
#include "graphs/graphText.h"
#include "graphs/graphWindow.h"
#include "graphs/plotMemory.h"
#include "graphs/plotSettings.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "mathematics/comparisonReals.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "core/fonts.h"
#include "screen/screen.h"
#include "statistics/curveFitting.h"
#include "statistics/histograms.h"
#include "statistics/plotStatistics.h"
#include "statistics/stats.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#define PANEL_FIRST_ROW  20
#define PANEL_PITCH      19
#define PANEL_RIGHT     155
// Start value of the search for the extremes and the bound at which a limit counts as infinite; it
// lies below the largest float, about 3.4e38.
#define FAR_AWAY       1e38f
#define TRACE_STEPS      50     // steps of the curve across the window
// The smallest step is the normal one divided by 2^13 = 8192.
#define TRACE_HALVINGS   13
#define TRACE_ITERATIONS 2000

// ---------------------------------------------------------------------------
// Data
// ---------------------------------------------------------------------------

// The points the plot shows: n of the sums for "STATS", else the rows of
// the matrix.
static int32_t plottedCount(void) {
  if(plotStatMx[0] == 'S') {
    // The sums may not be allocated yet; that counts as no data.
    return statisticalSumsPointer == nullptr ? 0 : (int32_t)fnRealToDouble(SIGMA_N);
  }
  if(plotStatMx[0] == 'D') {
    return drawMxN();
  }
  return statMxN();
}

// "STATS" and the draw matrix need two points, a histogram needs three.
static bool enoughData(void) {
  const int32_t n = plottedCount();
  if(plotStatMx[0] == 'S') {
    return n >= 2;
  }
  return plotStatMx[0] == 'D' ? n > 1 : n > 2;
}

static void noData(const char *function, const char *text) {
  displayCalcErrorMessage(ERROR_NO_SUMMATION_DATA, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, text, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Setting up a plot
// ---------------------------------------------------------------------------

void resetStatisticsPlotState(void) {
  lastPlotMode           = PLOT_NOTHING;
  plotSelection          = 0;
  drawHistogram          = 0;
  // An empty name matches neither 'S' nor 'D', so plottedCount falls through to statMxN.
  plotStatMx[0]          = 0;
  lrSelectionHistobackup = PLOT_NO_BACKUP;
  lrChosenHistobackup    = PLOT_NO_BACKUP;
}

static void showPlotMenu(int16_t menuItem) {
  // Menu ids are compared and shown as negative numbers; the test avoids opening a menu that is
  // already on top.
  if(currentMenu() != -menuItem) {
    showSoftmenu((int16_t)-menuItem);
  }
}

// Modes up to PLOT_START select "STATS", the two histogram modes select "HISTO", and other modes
// keep the matrix chosen before. The requested mode can change on the way: H_NORM becomes PLOT_LR,
// and a remembered lastPlotMode can replace it.
void fnPlotStat(uint16_t plotMode) {
  if(plotMode <= PLOT_START) {
    drawHistogram = 0;
    strcpy(plotStatMx, "STATS");
  }
  else if(plotMode == H_PLOT || plotMode == H_NORM) {
    drawHistogram = 1;
    strcpy(plotStatMx, "HISTO");
  }
  // Taken before calcMode changes, since it later decides whether the screen is cleared and the
  // previous mode saved.
  const bool inPlot = calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH;
  if(plotMode == H_NORM) {
    // the histogram is checked before the sums are taken from it, so that
    // a refused HNORM leaves the sums of "STATS" as they are
    if(!enoughData()) {
      calcMode = CM_NORMAL;
      noData("In function fnPlotStat:", "There is no statistical/plot data available!");
      return;
    }
    useHistogramForSums();
    // PLOT_START keeps the lastPlotMode test further down from replacing PLOT_LR. With lrSelection
    // set to the Gauss model, plotSelection then becomes that model, and the histogram menu is
    // shown because drawHistogram is 1.
    lastPlotMode  = PLOT_START;
    lrSelection   = CF_GAUSS_FITTING;
    lrChosen      = 0;
    plotMode      = PLOT_LR;
  }

  if(!inPlot) {
    clearScreenOld(true, true, true);
  }
  hourGlassIconEnabled = true;
  showHideHourGlass();
  refreshStatusBar();

  if(!enoughData()) {
    calcMode = CM_NORMAL;
    noData("In function fnPlotStat:", "There is no statistical/plot data available!");
    return;
  }

  clearSystemFlag(FLAG_SCALE);
  // Reopening the plot resumes the view last shown instead of the one asked for.
  if(lastPlotMode != PLOT_START && lastPlotMode != PLOT_NOTHING) {
    plotMode = lastPlotMode;
  }

  // When a plot is already showing, the saved mode stays, so it never becomes CM_PLOT_STAT here.
  if(!inPlot) {
    previousCalcMode = calcMode;
  }
  calcMode = CM_PLOT_STAT;
  statGraphReset();
  if(plotMode == PLOT_START) {
    plotSelection = 0;
  }
  if(plotMode == PLOT_LR && lrSelection != 0) {
    plotSelection = lrSelection;
  }
  // Makes the next graphPlotstat find the window limits again and draw all the points.
  reDraw = true;

  if(plotMode == PLOT_ORTHOF || plotMode == PLOT_START) {
    setSystemFlag(FLAG_SCALE);
    showPlotMenu(MNU_PLOT_SCATR);
  }
  else if(plotMode == PLOT_NXT || plotMode == PLOT_REV || (plotMode == PLOT_LR && drawHistogram == 0)) {
    showPlotMenu(MNU_PLOT_ASSESS);
  }
  else {
    showPlotMenu(MNU_HPLOT);
  }

  // These two views start without a fit, so they record their mode and return; the others leave
  // the choice of the model to fnPlotRegressionLine.
  if(plotMode == PLOT_START || plotMode == H_PLOT) {
    lastPlotMode = (uint8_t)plotMode;
    return;
  }
  fnPlotRegressionLine(plotMode);
}

// ---------------------------------------------------------------------------
// The panel
// ---------------------------------------------------------------------------

static int16_t panelRow(int line) {
  return (int16_t)(PANEL_FIRST_ROW + PANEL_PITCH * line);
}

static void panelText(int line, const char *text) {
  drawGraphText(text, &standardFont, 1, panelRow(line), false, false, false);
}

// label at the left, the number right-aligned at the panel's edge.
static void panelValue(int line, const char *label, double value, int16_t digits) {
  char number[96], padded[160];
  grphNumFormatter(number, "", value, digits, "");
  padEquals(padded, label, sizeof(padded));
  const uint32_t end = drawGraphText(padded, &standardFont, 1, panelRow(line), false, false, false);
  const uint32_t width = (uint32_t)stringWidthPelmo(number, stdNoEnlarge, 0, false, false);
  // The comparison comes before the subtraction because the values are unsigned. A number 40 wide
  // after a label ending at 60 starts at 155 - 40 = 115; one 100 wide after a label ending at 70
  // does not fit and starts at 70.
  const uint32_t x = PANEL_RIGHT > width + end ? PANEL_RIGHT - width : end;
  drawGraphText(number, &standardFont, x, panelRow(line), false, false, false);
}

static double realAsDouble(const real34_t *value) {
  real_t r;
  real34ToReal(value, &r);
  return fnRealToDouble(&r);
}

// The corner labels show the window limits, so this runs after graphPlotstat has set them.
static void histogramTexts(void) {
  panelText(0, histElementXorY == 1 ? "Histogram(y)" : "Histogram(x)");
  cornerLabels(x_max, y_max, panelRow(1), true);
  cornerLabels(x_min, y_min, panelRow(2), false);
  panelText(3, "Bin centres:");
  const double lo = realAsDouble(&loBinR), hi = realAsDouble(&hiBinR), bins = realAsDouble(&nBins);
  panelValue(4, "\xa1\x93" "BIN=", lo, 3);
  panelValue(5, "\xa1\x91" "BIN=", hi, 3);
  panelValue(6, "nBINS=", bins, 3);
  panelValue(7, "Width=", (hi - lo) / bins, 3);
}

// ---------------------------------------------------------------------------
// The points
// ---------------------------------------------------------------------------

// The overflow error of a window limit at an infinity; false after it.
static bool limitsFinite(void) {
  const float limits[] = {x_min, x_max, y_min, y_max};
  // The first limit out of bounds decides which error is shown. Extremes that no point has changed
  // still hold FAR_AWAY and are refused as well.
  for(float v : limits) {
    if(v <= -FAR_AWAY) {
      displayCalcErrorMessage(ERROR_OVERFLOW_MINUS_INF, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function graphPlotstat:", "Minus Infinity encountered!", nullptr, nullptr);
      return false;
    }
    if(v >= FAR_AWAY) {
      displayCalcErrorMessage(ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function graphPlotstat:", "Plus Infinity encountered!", nullptr, nullptr);
      return false;
    }
  }
  return true;
}

// Called only for a point outside the graph area, so the last branch can only mean a y beyond 239.
static void tracePointNotPlotted(int16_t xn, int16_t yn) {
  printf("Not plotted point: (%u %u) ", (unsigned)xn, (unsigned)yn);
  if(xn < GRAPH_AREA_LEFT) {
    printf("x<<%u ", (unsigned)GRAPH_AREA_LEFT);
  }
  else if(xn > GRAPH_AREA_RIGHT) {
    printf("x>>%u ", (unsigned)GRAPH_AREA_RIGHT);
  }
  else if(yn < 0) {
    printf("y<<%u ", 0u);
  }
  else {
    printf("y>>%u ", 239u);
  }
  printf("\n");
}

void graphPlotstat(uint16_t selection) {
  if(!enoughData()) {
    noData("In function graphPlotstat:", "There is no statistical data available!");
    return;
  }
  const int32_t n = plottedCount();
  regStatsXY = findNamedVariable(plotStatMx);
  // never read beyond the matrix, whatever the count says
  const int32_t rows = plotStatMx[0] == 'D' ? drawMxN() : statMxN();
  const int32_t count = n < rows ? n : rows;

  if(!reDraw) {
    // The points and the curve stay on the screen; only the text area at the left is emptied for
    // new text.
    lcd_fill_rect(0, 20, 158, 151, 0);
  }
  else {
    clearScreenPixels();
    float xLow = FAR_AWAY, xHigh = -FAR_AWAY, yLow = FAR_AWAY, yHigh = -FAR_AWAY;
    // A NaN coordinate fails both comparisons and leaves the extremes as they were.
    for(int32_t i = 0; i < count; i++) {
      const float x = grf_x(i), y = grf_y(i);
      xLow  = x < xLow ? x : xLow;
      xHigh = x > xHigh ? x : xHigh;
      yLow  = y < yLow ? y : yLow;
      yHigh = y > yHigh ? y : yHigh;
    }
    x_min = xLow;
    x_max = xHigh;
    y_min = yLow;
    y_max = yHigh;
    // Checked before graph_Include0 works on the limits and again on its result. Either return
    // leaves reDraw set, so the next refresh starts over.
    if(!limitsFinite()) {
      return;
    }
    graph_Include0(true, (uint16_t)count);
    if(!limitsFinite()) {
      return;
    }
    graph_axis();
    reDraw = false;

    int16_t colw = 0;
    if(drawHistogram != 0 && count >= 2) {
      // The distance of the first two points in pixels sets the column size for the whole
      // histogram: 20 pixels give 20 / 2 - 1 = 9, and 1 pixel gives -1, which is raised to 0.
      const int16_t d = (int16_t)std::abs(screen_window_x(x_min, grf_x(1), x_max) - screen_window_x(x_min, grf_x(0), x_max));
      colw = (int16_t)(d / 2 - 1);
      colw = colw < 0 ? 0 : colw;
    }
    int16_t xo = 0, yo = 0;
    for(int32_t i = 0; i < count; i++) {
      // A waiting exit key ends the loop, so a long list does not block leaving.
      if(exitKeyWaiting()) {
        break;
      }
      const int16_t xn = screen_window_x(x_min, grf_x(i), x_max);
      const int16_t yn = screen_window_y(y_min, grf_y(i), y_max);
      // The first point is its own predecessor, so its joining line has no length.
      if(i == 0) {
        xo = xn;
        yo = yn;
      }
      // After the first point, a skipped one does not move xo and yo, so the next line starts from
      // the last point plotted.
      if(xn < GRAPH_AREA_LEFT || xn > GRAPH_AREA_RIGHT || yn < 0 || yn > 239) {
        tracePointNotPlotted(xn, yn);
        continue;
      }
      if(drawHistogram != 0) {
        plotHisto_coln(xn, yn, 239, 0, colw);
      }
      plotPointGeneric(xn, yn, xo, yo, getSystemFlag(FLAG_PCROS), false, getSystemFlag(FLAG_PBOX), getSystemFlag(FLAG_PPLUS),
                       getSystemFlag(FLAG_PLINE));
      xo = xn;
      yo = yn;
    }
  }

  // With a model selected, drawline writes its own text on the same panel lines.
  if(drawHistogram != 0 && selection == 0) {
    histogramTexts();
  }
}

// ---------------------------------------------------------------------------
// The curve
// ---------------------------------------------------------------------------

static bool threeCoefficients(uint16_t selection) {
  // The models are bits of selection, so one mask tests all three.
  return (selection & (CF_PARABOLIC_FITTING | CF_CAUCHY_FITTING | CF_GAUSS_FITTING)) != 0;
}

static bool insideCurveArea(int16_t x, int16_t y) {
  return x >= GRAPH_AREA_LEFT + 1 && x <= GRAPH_AREA_RIGHT && y >= 1 && y <= 235;
}

// Walks from one step left of the window to its right edge and joins neighbouring pixels. For x
// from 0 to 10 the step w is 0.2, the start is -0.2 and the walk ends at x = 15 at the latest, or
// after TRACE_ITERATIONS steps.
static void traceCurve(uint16_t selection, double a0, double a1, double a2) {
  const double left = x_min, right = x_max;
  const double w = (right - left) / TRACE_STEPS;
  const double end = right + (right - left) / 2;
  double x = left - w, y = 0;
  yIsFnx(0, selection, x, &y, a0, a1, a2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  int16_t xo = screen_window_x(x_min, (float)x, x_max), yo = screen_window_y(y_min, (float)y, y_max);
  uint32_t iteration = 0;
  for(; iteration < TRACE_ITERATIONS; iteration++) {
    double xn = x, yv = 0;
    int16_t xN = xo, yN = yo;
    // Halves the step until the curve moves at most 2 pixels in y, which keeps steep parts smooth.
    // After the last halving the step is taken however steep it is, so the walk goes on. The first
    // step and those left of the graph area are not refined.
    for(int k = 0; k <= TRACE_HALVINGS; k++) {
      xn = x + w / (double)(1u << k);
      yIsFnx(0, selection, xn, &yv, a0, a1, a2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      xN = screen_window_x(x_min, (float)xn, x_max);
      yN = screen_window_y(y_min, (float)yv, y_max);
      if(iteration == 0 || std::abs(yN - yo) <= 2 || xN <= GRAPH_AREA_LEFT) {
        break;
      }
    }
    // Both ends must lie inside, so a piece that crosses the border is left out, not clipped.
    if(insideCurveArea(xo, yo) && insideCurveArea(xN, yN)) {
      plotline2(xo, yo, xN, yN);
    }
    x  = xn;
    xo = xN;
    yo = yN;
    if(x >= end || xN > GRAPH_AREA_RIGHT - 1) {
      break;
    }
  }
  printf("Drawline: %u / %u iterations\n", (unsigned)iteration, (unsigned)TRACE_ITERATIONS);
}

static void modelHeading(uint16_t selection) {
  char name[64];
  // Copied into a local buffer because a mark may be appended to the name.
  snprintf(name, sizeof(name), "%s", eatSpacesEnd(getCurveFitModeName(selection)));
  // The mark appears only when several models are selected and this is the chosen one.
  if(lrCountOnes(lrSelection) > 1 && selection == lrChosen) {
    strcat(name, "\xa0\x8f");
  }
  panelText(0, name);
  char formula[96];
  const char *text = getCurveFitModeFormula(selection);
  snprintf(formula, sizeof(formula), "y=%s", (selection & (CF_CAUCHY_FITTING | CF_GAUSS_FITTING)) ? eatSpacesMid(text) : text);
  panelText(1, formula);
}

// RR is already r squared when it arrives from graphDrawLRline, which is why a value above 1
// counts as invalid. Invalid input draws no curve, but the heading and a reason are still written.
void drawline(uint16_t selection, real_t *RR, real_t *SMI, real_t *aa0, real_t *aa1, real_t *aa2, real_t *sa0, real_t *sa1) {
  const int32_t  n       = plottedCount();
  const uint16_t minimum = minLRDataPoints(selection);
  const bool     three   = threeCoefficients(selection);
  const bool     orthogonal = selection == CF_ORTHOGONAL_FITTING;
  // The third coefficient is tested only for models that use it.
  const bool     badCoefficients = realIsNaN(aa0) || realIsNaN(aa1) || (three && realIsNaN(aa2));
  const bool     badR = realIsNaN(RR) || realCompareGreaterThan(RR, const_1);
  const bool     valid = n >= 0 && n >= (int32_t)minimum && !badCoefficients && !badR && !(orthogonal && realIsNaN(SMI));

  if(valid) {
    traceCurve(selection, fnRealToDouble(aa0), fnRealToDouble(aa1), fnRealToDouble(aa2));
  }
  modelHeading(selection);
  int line = 2;
  if(!valid) {
    char text[48];
    // The order sets which reason is shown when several apply: NaN coefficients are named before
    // too few points. Two points with a minimum of three give " 2 < 3" on the line below.
    if(n < 0) {
      panelText(line, "invalid n");
    }
    else if(badCoefficients) {
      panelText(line, three ? "invalid a0,a1,a2" : "invalid a0,a1");
    }
    else if(orthogonal && realIsNaN(SMI)) {
      panelText(line, "invalid smi");
    }
    else if(badR) {
      panelText(line, "invalid r");
    }
    else if(n < (int32_t)minimum) {
      panelText(line++, "insufficient data");
      snprintf(text, sizeof(text), " %u < %u", (unsigned)n, (unsigned)minimum);
      panelText(line, text);
    }
    else {
      panelText(line, "L.R. error");
    }
    return;
  }

  // Under the scatter menu the n line is dropped and the last line differs. Each value takes the
  // next line, so the later ones move up by one.
  const bool scatterMenu = currentMenu() == -MNU_PLOT_SCATR;
  if(!scatterMenu) {
    panelValue(line++, "\xa0\x08\xa0\x08" "n=", (double)n, 3);
  }
  if(!orthogonal) {
    panelValue(line++, "a\xa0\x80=", fnRealToDouble(aa0), 3);
    panelValue(line++, "a\xa0\x81=", fnRealToDouble(aa1), 3);
    if(three) {
      panelValue(line++, "a\xa0\x82=", fnRealToDouble(aa2), 3);
    }
    panelValue(line++, "r\xa1\x62=", fnRealToDouble(RR), 5);
    cornerLabels(x_max, y_max, panelRow(line++), true);
    cornerLabels(x_min, y_min, panelRow(line), false);
    return;
  }
  panelValue(line++, "a\xa0\x80=", fnRealToDouble(aa0), 3);
  panelValue(line++, "    \x80\xb1", fnRealToDouble(sa0), 3);
  panelValue(line++, "a\xa0\x81=", fnRealToDouble(aa1), 3);
  panelValue(line++, "    \x80\xb1", fnRealToDouble(sa1), 3);
  if(!scatterMenu) {
    panelValue(line, "r\xa1\x62=", fnRealToDouble(RR), 5);
  }
  else if(n < 30) {
    panelText(line, "  | n < 30");
  }
  else {
    panelValue(line, "s\xa4\xa8\xa4\xa4=", fnRealToDouble(SMI), 3);
  }
}

void graphDrawLRline(uint16_t selection) {
  // Without a selected model there is no curve and no model text.
  if(selection == 0) {
    return;
  }
  real_t RR, SMI, aa0, aa1, aa2, sa0, sa1;
  processCurvefitSelection(selection, &RR, &SMI, &aa0, &aa1, &aa2);
  // Squared in place, since drawline tests and shows r squared.
  realMultiply(&RR, &RR, &RR, &ctxtReal39);
  // Only the orthogonal fit fills in these errors, and drawline shows them only for that fit.
  realZero(&sa0);
  realZero(&sa1);
  if(selection == CF_ORTHOGONAL_FITTING) {
    // the errors of the line drawn, whichever model is the chosen one
    const uint16_t chosen = lrChosen;
    lrChosen = CF_ORTHOGONAL_FITTING;
    processCurvefitSA(&sa0, &sa1);
    lrChosen = chosen;
  }
  drawline(selection, &RR, &SMI, &aa0, &aa1, &aa2, &sa0, &sa1);
}

// ---------------------------------------------------------------------------
// The plot mode: refresh and leaving
// ---------------------------------------------------------------------------

static bool isPlotMenu(int16_t menuId) {
  return menuId == -MNU_HPLOT || menuId == -MNU_PLOT_ASSESS || menuId == -MNU_PLOT_SCATR;
}

// Compares the error code with its value on entry, so an error left from earlier does not stop the
// curve. A new error closes the plot menu, returns to CM_NORMAL and shows the ordinary screen
// instead.
void refreshStatisticsPlot(uint16_t source) {
  const uint8_t before = lastErrorCode;
  doRefreshSoftMenu = false;
  graphPlotstat(plotSelection);
  // The softkeys are drawn directly here, after graphPlotstat, which may have cleared the whole
  // screen.
  if(softkeysDrawer != nullptr) {
    softkeysDrawer();
  }
  refreshStatusBar();
  if(lastErrorCode == before || lastErrorCode == ERROR_NONE) {
    graphDrawLRline(plotSelection);
  }
  if(lastErrorCode != before && lastErrorCode != ERROR_NONE && isPlotMenu(currentMenu())) {
    popSoftmenu();
    calcMode = CM_NORMAL;
    refreshScreen(source);
    return;
  }
  // fnPlotStat switched the hourglass on; it goes off once the drawing is done.
  hourGlassIconEnabled = false;
  showHideHourGlass();
}

void leaveStatisticsPlot(void) {
  // Closes at most three menus and stops at the bottom of the stack or at one of the listed
  // statistics menus.
  for(int i = 0; i < 3; i++) {
    const int16_t top = currentMenu();
    if(softmenuStack[0].softmenuId <= 1 || top == -MNU_HIST || top == -MNU_PLOTTING || top == -MNU_MODEL || top == -MNU_REGR) {
      break;
    }
    popSoftmenu();
  }
  lastPlotMode  = PLOT_NOTHING;
  plotSelection = 0;
  calcModeNormal();
  SAVED_SIGMA_lastAddRem = SIGMA_NONE;
  // The flags are put back after fnUndo, so settings changed while the plot was open survive the
  // undo.
  const uint64_t flags0 = systemFlags0, flags1 = systemFlags1;
  fnUndo(NOPARAM);
  systemFlags0 = flags0;
  systemFlags1 = flags1;
  fnClDrawMx(0);
  // Another name means the sums were taken from a different matrix, as for H_NORM, so those of
  // "STATS" are restored.
  if(strcmp(statMx, "STATS") != 0) {
    printStatus(0, "  Loading stats ...", 0);
    restoreStats();
  }
  screenUpdatingMode = SCRUPD_AUTO;
}

void fnPlotCloseSmi(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // the exit key's action, where there is a plot to leave: from a stack
  // screen it would close the menu the softkey was pressed in
  if(calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH) {
    fnKeyExit(NOPARAM);
  }
  // Runs whether or not a plot was open, and after the plot has been left.
  fnMinExpStdDev(NOPARAM);
}
