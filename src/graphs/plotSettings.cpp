/*
 * Holds the switches that decide how a graph looks, and moves the calculator into the graph mode.
 * A toggle flips a system flag or a PLOT_ variable, adjusts the settings that conflict with it or
 * depend on it, and then has fnPlotSQ set calcMode and the menu; nothing here draws points itself.
 * The first letter of plotStatMx tells which matrix is meant, so the entry functions write that
 * name before they call fnPlotSQ. The rest is the zoom arithmetic and the deletion and row count
 * of the draw matrix.
 */
#include "graphs/plotSettings.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerType.h"
#include "core/namedVariables.h"
#include "graphs/equationGrapher.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/stack.h"
#include "graphs/graphAxes.h"
#include "graphs/graphWindow.h"
#include "graphs/plotMemory.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"

#include <cmath>
#include <cstring>

bool    PLOT_INTG      = false;
bool    PLOT_DIFF      = false;
bool    PLOT_RMS       = false;
bool    PLOT_SHADE     = false;
bool    PLOT_AXIS      = false;
int8_t  plotmode       = 1;
// Code here and in the statistics plots tests only the first letter, 'D', 'S' or another. The
// array has room for seven characters and the terminator.
char    plotStatMx[8]  = "STATS";
int16_t ListXYposition = 0;

#define RESERVED_VARIABLE_UY 2046
#define RESERVED_VARIABLE_LY 2047

// A register of another type is left alone, because zeroing it as a real34 would overwrite data
// with a different layout.
static void setReservedToZero(calcRegister_t regist) {
  if(getRegisterDataType(regist) == dtReal34) {
    real34Zero(REGISTER_REAL34_DATA(regist));
  }
}

void graphResetCommon(void) {
  graph_dx = 0.0f;
  graph_dy = 0.0f;
  clearSystemFlag(FLAG_CPXPLOT);
  clearSystemFlag(FLAG_SHOWY);
  clearSystemFlag(FLAG_SHOWX);
  clearSystemFlag(FLAG_VECT);
  clearSystemFlag(FLAG_NVECT);
  clearSystemFlag(FLAG_SCALE);
  // Line and box are the defaults, which leaves one marker set and the points joined.
  setSystemFlag(FLAG_PLINE);
  setSystemFlag(FLAG_PBOX);
  clearSystemFlag(FLAG_PCURVE);
  clearSystemFlag(FLAG_PCROS);
  clearSystemFlag(FLAG_PPLUS);
  setReservedToZero(RESERVED_VARIABLE_UY);
  setReservedToZero(RESERVED_VARIABLE_LY);
  PLOT_INTG  = false;
  PLOT_DIFF  = false;
  PLOT_RMS   = false;
  PLOT_SHADE = false;
  PLOT_ZMY   = 0;
  PLOT_ZOOM  = 0;
  plotmode   = 1;
  tick_int_x = 0.0f;
  tick_int_y = 0.0f;
  PLOT_AXIS  = false;
}

void graph_reset(void) {
  graphResetCommon();
}

// Works on the value in place: with factor 1, 9 becomes 9 / 4.5 = 2, and with factor -1 it becomes
// 40.5.
void calculateZoomFactor(float factor, float *aa) {
  if(factor != 0.0f) {
    *aa = (float)(std::pow(4.5, -(double)factor) * (double)*aa);
  }
}

// On entry *dx and *dy must already be the widths of the ranges, as the margins are taken from
// them. With x 0..10, *dx 10, plotzoomx 2 and histofactor 1, the margin gives -0.5..10.5 and *dx
// 11; the scaling about the centre 5 then gives -6..16, while *dx stays 11.
void multiplyZoomFactors(float plotzoomx, float plotzoomy, float histofactor, float *xMin, float *xMax, float *yMin, float *yMax, float *dx, float *dy) {
  *xMin -= 0.05f * *dx;
  *yMin -= 0.05f * *dy;
  *xMax += 0.05f * *dx;
  *yMax += 0.05f * *dy;
  *dx = *xMax - *xMin;
  *dy = *yMax - *yMin;
  // Both centres are taken before a limit is overwritten, since each new limit is computed from
  // the centre.
  const float cx = (*xMin + *xMax) / 2.0f;
  const float cy = (*yMin + *yMax) / 2.0f;
  *yMin = cy - *dy / 2.0f * plotzoomy * histofactor;
  *yMax = cy + *dy / 2.0f * plotzoomy * histofactor;
  *xMin = cx - *dx / 2.0f * plotzoomx * histofactor;
  *xMax = cx + *dx / 2.0f * plotzoomx * histofactor;
}

void fnPlotSQ(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  refreshLcd(nullptr);
  PLOT_AXIS = true;
  // Coming from a plot mode, CM_NORMAL is stored, so previousCalcMode does not name a plot mode.
  // From elsewhere the caller's mode is kept and the top 20 pixel rows are cleared.
  if(calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH) {
    previousCalcMode = CM_NORMAL;
  }
  else {
    previousCalcMode = calcMode;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, 20, 0);
  }
  calcMode             = CM_GRAPH;
  hourGlassIconEnabled = true;
  showHideHourGlass();
  refreshStatusBar();
  // The menu is shown only if it is not the current one, so repeated toggles do not open it again.
  // "HISTO" matches neither letter and leaves the menu as it is.
  if(currentMenu() != -MNU_PLOT_FUNC && plotStatMx[0] == 'D') {
    showSoftmenu(-MNU_PLOT_FUNC);
  }
  else if(currentMenu() != -MNU_PLOT_STAT && plotStatMx[0] == 'S') {
    showSoftmenu(-MNU_PLOT_STAT);
  }
}

static bool anyMarker(void) {
  return getSystemFlag(FLAG_PBOX) || getSystemFlag(FLAG_PCROS) || getSystemFlag(FLAG_PPLUS);
}

static void endOfToggle(void) {
  fnRefreshState();
  fnPlotSQ(NOPARAM);
}

void fnPline(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  flipSystemFlag(FLAG_PLINE);
  // Switching the line off with no marker set would leave the points invisible, so the box comes
  // on.
  if(!anyMarker() && !getSystemFlag(FLAG_PLINE)) {
    setSystemFlag(FLAG_PBOX);
  }
  // The curve setting needs the line; fnPcurve keeps the same rule from the other side by setting
  // the line.
  if(!getSystemFlag(FLAG_PLINE)) {
    clearSystemFlag(FLAG_PCURVE);
  }
  endOfToggle();
}

// Flips one marker; set, it is the only marker; with none left the line is set.
static void toggleMarker(int32_t marker, int32_t other1, int32_t other2) {
  flipSystemFlag(marker);
  if(getSystemFlag(marker)) {
    clearSystemFlag(other1);
    clearSystemFlag(other2);
  }
  if(!anyMarker()) {
    setSystemFlag(FLAG_PLINE);
  }
  endOfToggle();
}

void fnPcros(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  toggleMarker(FLAG_PCROS, FLAG_PBOX, FLAG_PPLUS);
}

void fnPplus(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  toggleMarker(FLAG_PPLUS, FLAG_PBOX, FLAG_PCROS);
}

void fnPbox(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  toggleMarker(FLAG_PBOX, FLAG_PCROS, FLAG_PPLUS);
}

// The integral, slope, RMS and shade toggles drop both vector flags, just as toggleVector drops
// these four switches.
static void overlayEnd(void) {
  clearSystemFlag(FLAG_VECT);
  clearSystemFlag(FLAG_NVECT);
  endOfToggle();
}

void fnPintg(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  PLOT_INTG = !PLOT_INTG;
  // Shading depends on the integral: switching the integral off ends it, and fnPshade switches the
  // integral on.
  if(!PLOT_INTG) {
    PLOT_SHADE = false;
  }
  overlayEnd();
}

void fnPdiff(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  PLOT_DIFF = !PLOT_DIFF;
  overlayEnd();
}

void fnPrms(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  PLOT_RMS = !PLOT_RMS;
  overlayEnd();
}

void fnPshade(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  PLOT_SHADE = !PLOT_SHADE;
  if(PLOT_SHADE) {
    PLOT_INTG = true;
  }
  overlayEnd();
}

static void toggleVector(int32_t flag, int32_t other) {
  flipSystemFlag(flag);
  if(getSystemFlag(flag)) {
    clearSystemFlag(other);
  }
  // The overlays are cleared even when the vector flag has just been switched off.
  PLOT_INTG  = false;
  PLOT_DIFF  = false;
  PLOT_RMS   = false;
  PLOT_SHADE = false;
  endOfToggle();
}

void fnPvect(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  toggleVector(FLAG_VECT, FLAG_NVECT);
}

void fnPNvect(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  toggleVector(FLAG_NVECT, FLAG_VECT);
}

static void toggleFlag(int32_t flag) {
  flipSystemFlag(flag);
  endOfToggle();
}

void fnScale(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  toggleFlag(FLAG_SCALE);
}

void fnPx(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  toggleFlag(FLAG_SHOWX);
}

void fnPy(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  toggleFlag(FLAG_SHOWY);
}

void fnPcurve(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  flipSystemFlag(FLAG_PCURVE);
  if(getSystemFlag(FLAG_PCURVE)) {
    setSystemFlag(FLAG_PLINE);
  }
  endOfToggle();
}

void fnComplexPlot(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  flipSystemFlag(FLAG_CPXPLOT);
  fnRefreshState();
  fnEqSolvGraph(5);  // the graph again, as the new setting shows it
  fnPlotSQ(NOPARAM);
}

// The steps form a ring for fnPMzoom: 16 + 1 = 17 gives 0, and -16 - 1 = -17 gives 16. From 18 a
// step either way lands on 17 or 19 and so returns to 0.
int8_t normalisedZoomStep(int16_t step) {
  if(step == 17 || step == 19) {
    return 0;
  }
  if(step > 19) {
    return -16;
  }
  if(step < -16) {
    return 16;
  }
  return (int8_t)step;
}

void fnPMzoom(uint16_t param) {
  const int16_t step = param == 2 ? 1 : param == 1 ? -1 : 0;
  if(calcMode == CM_PLOT_STAT) {
    // In the statistics plot the zoom runs through -3..0 only: up from 0 gives 1, which wraps to
    // -3, and down from -3 gives -4, which wraps to 0. The axes show at every step but 0.
    int16_t zoom = (int16_t)(PLOT_ZOOM + step);
    if(zoom > 0) {
      zoom = -3;
    }
    else if(zoom < -3) {
      zoom = 0;
    }
    PLOT_ZOOM = (int8_t)zoom;
    PLOT_AXIS = PLOT_ZOOM != 0;
  }
  else if(calcMode == CM_GRAPH) {
    PLOT_AXIS = true;
    PLOT_ZMY  = normalisedZoomStep((int16_t)(PLOT_ZMY + step));
    fnRefreshState();
    fnPlotSQ(NOPARAM);
  }
}

void fnPlotZoom(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  longInteger_t value;
  uint8_t       fractional = 0;
  if(!getRegisterAsLongInt(REGISTER_X, value, &fractional)) {
    longIntegerFree(value);
    return;
  }
  int32_t step = 0;
  const bool inRange = fractional == 0 && longIntegerCompareInt(value, -16) >= 0 && longIntegerCompareInt(value, PLOT_ZMY_MANUAL) <= 0
                       && longIntegerCompareInt(value, 17) != 0;
  // Converted only after the range check, as a long integer may not fit 32 bits. Each path frees
  // value, and a refused X leaves PLOT_ZMY unchanged.
  if(inRange) {
    longIntegerToInt32(value, step);
  }
  longIntegerFree(value);
  if(!inRange) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnPlotZoom:", "the zoom step must be an integer from -16 to 16, or 18", nullptr, nullptr);
    return;
  }
  PLOT_ZMY = (int8_t)step;
}

void fnPlotReset(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  graph_reset();
  // Outside the plot modes only the settings are reset, because endOfToggle would enter the graph
  // mode.
  if(calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH) {
    endOfToggle();
  }
}

void fnClGrf(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  graph_reset();
  fnClDrawMx(0);
  strcpy(plotStatMx, "DrwMX");
  fnRefreshState();
}

void fnListXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Without a usable draw matrix this does nothing and gives no error.
  if(plotStatMx[0] == 'D' && drawMxN() >= 1) {
    calcMode       = CM_LISTXY;
    ListXYposition = 0;
  }
}

void fnPlotStatAdv(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  lastPlotMode = PLOT_NOTHING;
  strcpy(plotStatMx, "STATS");
  setSystemFlag(FLAG_PLINE);
  PLOT_SHADE = true;
  fnPlotSQ(NOPARAM);
}

uint16_t drawMxN(void) {
  if(plotStatMx[0] != 'D') {
    return 0;
  }
  const calcRegister_t regist = findNamedVariable(plotStatMx);
  // Two columns are needed for x and y; a missing variable, another type or a narrower matrix
  // counts as no rows.
  if(regist == INVALID_VARIABLE || getRegisterDataType(regist) != dtReal34Matrix || REGISTER_MATRIX_HEADER(regist)->matrixColumns < 2) {
    return 0;
  }
  return (uint16_t)REGISTER_MATRIX_HEADER(regist)->matrixRows;
}

void fnClDrawMx(uint16_t origin) {
  (void)origin;
  PLOT_ZOOM = 0;
  // The name is fixed, so the draw matrix is deleted even while plotStatMx names another one.
  const calcRegister_t regist = findNamedVariable("DrwMX");
  if(regist != INVALID_VARIABLE) {
    fnDeleteVariable((uint16_t)regist);
  }
}

void fnPlot(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  strcpy(plotStatMx, "DrwMX");
  lastPlotMode = PLOT_NOTHING;
  PLOT_SHADE   = true;
  fnPlotSQ(NOPARAM);
}

void graph_stat(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  strcpy(plotStatMx, "STATS");
  if(statMxN() == 0) {
    displayCalcErrorMessage(ERROR_NO_SUMMATION_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function graph_stat:", "There is no statistical/plot data available!", nullptr, nullptr);
    return;
  }
  lastPlotMode = PLOT_NOTHING;
  calcMode     = CM_GRAPH;
  reDraw       = true;
  PLOT_SHADE   = true;
  // With neither marker nor line set, the flip inside fnPline turns the line on. As calcMode is
  // already CM_GRAPH, fnPlotSQ stores CM_NORMAL as the previous mode.
  if(!anyMarker() && !getSystemFlag(FLAG_PLINE)) {
    fnPline(NOPARAM);
  }
  fillStackWithReal0();
  fnPlotSQ(NOPARAM);
}
