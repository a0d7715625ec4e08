/*
 * Samples the chosen function across the x window, gathers the points in a two-column matrix and
 * has it plotted; the same entry point also starts the real and complex solvers. fnEqSolvGraph
 * settles the variable, the function and the two limits, and for a draw passes control to
 * graph_eqn. There each sample goes through valueAt and execute_rpn_function, which leave the
 * point in X and its value in Y, and append writes those two registers as a matrix row. Evaluation
 * and storage are thus linked only by X and Y, so a probe at another x replaces what append would
 * store. In a real sweep, analyse compares each sample after the first with its predecessors and
 * may add asymptote markers or refined points, or change the step.
 */
#include "graphs/equationGrapher.h"
#include "graphs/graphWindow.h"
#include "graphs/plotSettings.h"

#include "core/adjustResult.h"
#include "core/calculatorSettings.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/modeCodes.h"
#include "core/programLabels.h"
#include "core/progress.h"
#include "core/namedVariables.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/stack.h"
#include "core/store.h"
#include "mathematics/matrixServices.h"
#include "screen/stackPreviews.h"  // RESERVED_VARIABLE_UEST, RESERVED_VARIABLE_LEST
#include "settings/settingsTable.h"  // RESERVED_VARIABLE_UX, RESERVED_VARIABLE_LX
#include "solver/complexSolver.h"
#include "solver/equation.h"
#include "solver/solver.h"
#include "statistics/stats.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

// Counts evaluations, not plotted points: the probes for asymptotes and refinement are included.
// graph_eqn resets it for each graph.
uint32_t       graphEvaluationCount = 0;

// ---------------------------------------------------------------------------
// One sample and the draw matrix
// ---------------------------------------------------------------------------

void execute_rpn_function(void) {
  // With no variable set, the stack is left as it is and only a pending error is cleared.
  if(graphVariabl1 == (uint16_t)INVALID_VARIABLE) {
    lastErrorCode = ERROR_NONE;
    return;
  }
  if(graphVariabl1 < 1 || graphVariabl1 > 6999) {
    printf("Error: No graph variable %u\n", (unsigned)graphVariabl1);
    return;
  }
  graphEvaluationCount++;
  // The caller's error code is set aside so that the tests below see only errors from this
  // evaluation. It is put back at the end, so a point where the function fails does not stop the
  // sweep.
  const uint8_t before = lastErrorCode;
  lastErrorCode = ERROR_NONE;
  real34_t x;
  // The evaluation overwrites X, so a real argument is copied here and written back at the end.
  // For any other type the restored X comes from the graph variable, which has just received it
  // from fnStore.
  const bool real = getRegisterAsReal34Quiet(REGISTER_X, &x);
  fnStore(graphVariabl1);  // STO without the dispatcher around it
  fnFillStack(NOPARAM);              // a program finds the point in the whole stack
  if(lastErrorCode == ERROR_NONE) {
    evaluateSolverFunction();
    if(lastErrorCode == ERROR_NONE) {
      adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
    }
  }
  // X the point, Y its value: NaN after an error
  if(lastErrorCode == ERROR_NONE) {
    // The result must reach Y before X is restored below, because it exists only in X at this
    // moment.
    copySourceRegisterToDestRegister(REGISTER_X, REGISTER_Y);
  }
  else {
    real_t nan;
    reallocateRegister(REGISTER_Y, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    realToReal34(realSetNaN(&nan), REGISTER_REAL34_DATA(REGISTER_Y));
  }
  lastErrorCode = before;
  if(real) {
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &x);
  }
  else {
    copySourceRegisterToDestRegister((calcRegister_t)graphVariabl1, REGISTER_X);
  }
}

// Adds X and Y as the last row of the draw matrix. The first call creates the matrix with one row,
// later calls append one; if neither works, an error is raised and nothing is written.
void AddtoDrawMx(void) {
  uint16_t rows = 0;
  bool grown;
  if(!isStatsMatrixN(&rows, regStatsXY)) {
    regStatsXY = allocateNamedMatrix(plotStatMx, 1, 2);
    grown = regStatsXY != INVALID_VARIABLE;
    rows = 0;
  }
  else {
    grown = appendRowAtMatrixRegister(regStatsXY);
  }
  if(!grown) {
    char detail[48];
    snprintf(detail, sizeof(detail), "additional matrix line not added; rows = %i", rows);
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function AddtoDrawMx:", detail, nullptr, nullptr);
    return;
  }
  real_t re, im;
  real34_t parts[2];
  for(int column = 0; column < 2; column++) {
    const calcRegister_t source = column == 0 ? REGISTER_X : REGISTER_Y;
    // Only the real part of a complex value is stored. A register that holds no number gives NaN,
    // so the row still exists and the point order is kept.
    if(getRegisterAsComplexOrRealQuiet(source, &re, &im, nullptr)) {
      realToReal34(&re, parts + column);
    }
    else {
      realToReal34(realSetNaN(&re), parts + column);
    }
  }
  real34Matrix_t view;
  linkToRealMatrixRegister(regStatsXY, &view);
  // Index of the first element in the last row, the elements being stored row by row: with 5 rows
  // of 2 columns it is 8, and the pair goes to elements 8 and 9.
  const uint32_t last = (uint32_t)(view.header.matrixRows - 1) * view.header.matrixColumns;
  real34Copy(&view.matrixElements[last], parts);
  real34Copy(&view.matrixElements[last + 1], parts + 1);
}

// ---------------------------------------------------------------------------
// The sweep
// ---------------------------------------------------------------------------

namespace {

// The working contexts narrowed for a sweep at SDIGS 1..6, and restored.
struct sweepPrecisionGuard_t {
  int32_t saved34, saved39, saved51, saved75;
  sweepPrecisionGuard_t()
    : saved34(ctxtReal34.digits), saved39(ctxtReal39.digits), saved51(ctxtReal51.digits), saved75(ctxtReal75.digits) {
    // With 3 significant digits the four contexts work at 3, 6, 9 and 12 digits, so the wider ones
    // keep guard digits. Outside 1 to 6 nothing is narrowed, and the destructor just writes back
    // the same values.
    if(significantDigits >= 1 && significantDigits <= 6) {
      ctxtReal34.digits = significantDigits;
      ctxtReal39.digits = significantDigits + 3;
      ctxtReal51.digits = significantDigits + 6;
      ctxtReal75.digits = significantDigits + 9;
    }
  }
  ~sweepPrecisionGuard_t() {
    ctxtReal34.digits = saved34;
    ctxtReal39.digits = saved39;
    ctxtReal51.digits = saved51;
    ctxtReal75.digits = saved75;
  }
  sweepPrecisionGuard_t(const sweepPrecisionGuard_t &) = delete;
  sweepPrecisionGuard_t &operator=(const sweepPrecisionGuard_t &) = delete;
};

// FLAG_SOLVING for the sweep, so that an item failing inside an evaluation
// does not take the sweep's snapshot back.
struct sweepFlagGuard_t {
  bool wasSolving;
  sweepFlagGuard_t() : wasSolving(getSystemFlag(FLAG_SOLVING)) { setSystemFlag(FLAG_SOLVING); }
  ~sweepFlagGuard_t() {
    // The flag is cleared only if it was clear on entry, so a sweep started while solving does not
    // end that state.
    if(!wasSolving) {
      clearSystemFlag(FLAG_SOLVING);
    }
  }
  sweepFlagGuard_t(const sweepFlagGuard_t &) = delete;
  sweepFlagGuard_t &operator=(const sweepFlagGuard_t &) = delete;
};

// One sample kept outside the matrix; stored marks a high-resolution point that has already been
// appended.
struct plotPoint_t {
  double x, y, grad;
  bool   stored;
};

// Offsets of a marker point from the centre of the gap, scaled by 0.001 in x and 10000 in y when
// the marker is drawn.
struct pointOffset_t {
  double dx, dy;
};

// Joined in order, the three points make a near-vertical stroke: up from the bottom when the curve
// escapes both ways, otherwise from the axis towards the side of escape.
const pointOffset_t asymptoteOffsetsBoth[3]     = {{-1, -1}, {-1, 1}, {1, 1}};
const pointOffset_t asymptoteOffsetsPositive[3] = {{-1, 0}, {-1, 1}, {1, 1}};
const pointOffset_t asymptoteOffsetsNegative[3] = {{-1, 0}, {-1, -1}, {1, -1}};

// State of one sweep. y02 belongs to the current x, y01 to the previous sample at x01, and y00 to
// the one before that. The signs ss0 to ss2 run from oldest to newest slope, and dx0 is the
// regular step to which dx returns.
struct sweep_t {
  double  x, x01, y00, y01, y02;
  double  dx0, dx, prevDx;
  double  grad0, grad1, grad2;
  int16_t ss0, ss1, ss2;
  int16_t count;
  double  yAvg;
  int     asymptoteCount;
  bool    memoryFull;
  // high resolution
  bool        inHighResMode;
  int         highResCount;
  plotPoint_t highRes[3];
  double      cumulativeCurvatureChange, baselineCurvatureChange;
  double      savedXBeforeHighres, savedDxBeforeHighres;
};

// The real part of a register in single precision, widened; the largest
// single-precision value for NaN and anything but a number (no error).
double registerAsDouble(calcRegister_t regist) {
  real_t re, im;
  if(!getRegisterAsComplexOrRealQuiet(regist, &re, &im, nullptr) || realIsNaN(&re)) {
    return (double)FLT_MAX;
  }
  return (double)fnRealToFloat(&re);
}

// f(x) of the swept function: X = x and Y = f(x) afterwards.
double valueAt(double x) {
  // Whoever wants to append a point must call this for that point last, since append reads the
  // registers and not the returned value.
  convertDoubleToReal34Register(REGISTER_X, x);
  execute_rpn_function();
  return registerAsDouble(REGISTER_Y);
}

void append(sweep_t *s) {
  if(s->memoryFull) {
    return;
  }
  AddtoDrawMx();
  // graph_eqn clears lastErrorCode before the sweep and execute_rpn_function restores it after
  // each point, so a code found here comes from the failed append. It is cleared to let the sweep
  // continue, and memoryFull makes graph_eqn report it after plotting.
  if(lastErrorCode != ERROR_NONE) {
    s->memoryFull = true;
    lastErrorCode = ERROR_NONE;
  }
}

int16_t signOf(double g) {
  return g > 0 ? 1 : (g == 0 ? 0 : -1);
}

void shiftSigns(sweep_t *s) {
  s->ss0 = s->ss1;
  s->ss1 = s->ss2;
  s->ss2 = signOf(s->grad2);
}

bool valueInYIsSpecial(void) {
  real_t re, im;
  if(!getRegisterAsComplexOrRealQuiet(REGISTER_Y, &re, &im, nullptr)) {
    return true;
  }
  return realIsSpecial(&re) || realIsSpecial(&im);
}

bool detectTrueDiscontinuity(const sweep_t *s) {
  // A value that is not a number, or is NaN or infinite, counts at once, however few samples there
  // are. The magnitude tests below need earlier samples to compare with.
  if(valueInYIsSpecial()) {
    return true;
  }
  if(s->count <= 3) {
    return false;
  }
  // Besides the slope test, the jump must exceed both 20 times the previous change and five times
  // the running level: after a change of 0.5 and with yAvg at 2, both limits are 10.
  const double jump = std::fabs(s->y02 - s->y01);
  if(s->grad0 != 0 && s->grad1 != 0 && s->grad2 != 0 && std::fabs(s->grad2) / (1e-10 + std::fabs(2 * s->grad1 - s->grad0)) > 50
     && jump > 20 * std::fabs(s->y01 - s->y00) && jump > 5 * s->yAvg) {
    return true;
  }
  if(s->count > 5) {
    const bool p0 = s->y00 > 0, p1 = s->y01 > 0, p2 = s->y02 > 0;
    // Catches poles where the sign flips at each sample while the size explodes. With yAvg at 3,
    // the values 1, -6, 40 qualify: 6 exceeds 5, 40 exceeds 30, and 40 also exceeds ten times
    // yAvg.
    if(p0 != p1 && p1 != p2 && std::fabs(s->y02) > 5 * std::fabs(s->y01) && std::fabs(s->y01) > 5 * std::fabs(s->y00)
       && std::fabs(s->y02) > 10 * s->yAvg) {
      return true;
    }
  }
  return false;
}

// An asymptote in the gap (x00, x): markers appended, true. The registers
// then hold the marker's last point.
bool detectAndRenderAsymptote(sweep_t *s, double x00) {
  const double centre = (x00 + s->x) / 2, gapWidth = std::fabs(s->x - x00);
  // Gaps below a thousandth of the window width are not probed.
  if(gapWidth < 0.001 * ((double)x_max - (double)x_min)) {
    return false;
  }
  double leftHigh = s->y00, leftLow = s->y00, rightHigh = s->y02, rightLow = s->y02;
  // Probes close to the centre from both sides, at 80 and 90 percent of the left half and at 10
  // and 20 percent of the right half. For a gap from 1 to 3 these are 1.8, 1.9, 2.1 and 2.2.
  for(int i = 1; i <= 2; i++) {
    const double left = valueAt(x00 + (0.7 + 0.1 * i) * (centre - x00));
    // registerAsDouble turns NaN into a finite number, so isfinite alone would miss it; the
    // register itself is checked as well.
    if(!std::isfinite(left) || valueInYIsSpecial()) {
      break;
    }
    leftHigh = std::fmax(leftHigh, left);
    leftLow  = std::fmin(leftLow, left);
    const double right = valueAt(centre + 0.1 * i * (s->x - centre));
    if(!std::isfinite(right) || valueInYIsSpecial()) {
      break;
    }
    rightHigh = std::fmax(rightHigh, right);
    rightLow  = std::fmin(rightLow, right);
  }
  // The curve must leave the window by more than twice its height to count as an asymptote: with y
  // from -5 to 5 the limits are 25 and -25.
  const double r = (double)y_max - (double)y_min;
  const bool positive = leftHigh > y_max + 2 * r || rightHigh > y_max + 2 * r;
  const bool negative = leftLow < y_min - 2 * r || rightLow < y_min - 2 * r;
  if(!positive && !negative) {
    return false;
  }
  s->asymptoteCount++;
  const pointOffset_t *offsets = positive && negative ? asymptoteOffsetsBoth : positive ? asymptoteOffsetsPositive : asymptoteOffsetsNegative;
  for(int i = 0; i < 3; i++) {
    convertDoubleToReal34Register(REGISTER_X, centre + 0.001 * offsets[i].dx);
    convertDoubleToReal34Register(REGISTER_Y, offsets[i].dy == 0 ? 0.0 : 10000 * offsets[i].dy);
    append(s);
  }
  return true;
}

// Refinement between the sample before and the one just taken, after a
// discontinuity or a steep change.
void refine(sweep_t *s, bool discontinuity) {
  // Any high-resolution pass in progress is abandoned, and the points it has collected are
  // dropped.
  s->inHighResMode = false;
  s->highResCount  = 0;
  // The sample is remembered because x and y02 serve the probes below; both are put back before
  // returning.
  const double jumpBackStartX = s->x, jumpBackStartY = s->y02;
  const double threshold = discontinuity ? 0.1 * std::fabs(s->y02 - s->y01) : 0;
  // Goes back to about a fifth of the step after the previous sample. With both steps 1 and the
  // sample at 10, the probes start at 9.2 and advance by 0.2 while they stay below 10.
  s->x = s->x - 0.8 * s->dx;
  s->y02 = valueAt(s->x);
  s->grad2 = s->x != s->x01 ? (s->y02 - s->y01) / (s->x - s->x01) : 0;
  shiftSigns(s);
  plotPoint_t points[9];
  int n = 0;
  for(double p = s->x; p < jumpBackStartX && n < 9; p += 0.2 * s->dx0) {
    points[n].x = p;
    points[n].y = n == 0 ? s->y02 : valueAt(p);
    points[n].stored = false;
    n++;
    // Stops when the step is too small to change p in double precision. Neighbouring points
    // therefore differ in x, which the slope divisions below rely on.
    if(0.2 * s->dx0 <= 0 || p + 0.2 * s->dx0 == p) {
      break;
    }
  }
  bool keep = false;
  if(discontinuity) {
    if(n > 2) {
      double maxJump = std::fmax(std::fabs(s->y01 - points[0].y), std::fabs(jumpBackStartY - points[n - 1].y)), sum = 0;
      for(int i = 1; i < n; i++) {
        const double jump = std::fabs(points[i].y - points[i - 1].y);
        maxJump = std::fmax(maxJump, jump);
        sum += jump;
      }
      const double average = sum / (n - 1);
      keep = threshold > maxJump && (3 * average > maxJump || 0.5 * threshold > maxJump);
    }
  }
  else if(n > 2) {
    // For a steep change the probes are worth keeping only if a straight line from the previous
    // sample to this one would misrepresent the curve.
    double maxCurvatureChange = 0, interpolationError = 0;
    for(int i = 1; i < n - 1; i++) {
      const double before = (points[i].y - points[i - 1].y) / (points[i].x - points[i - 1].x);
      const double after  = (points[i + 1].y - points[i].y) / (points[i + 1].x - points[i].x);
      maxCurvatureChange  = std::fmax(maxCurvatureChange, std::fabs(after - before));
    }
    const double linearSlope = (jumpBackStartY - s->y01) / (jumpBackStartX - s->x01);
    for(int i = 0; i < n; i++) {
      interpolationError = std::fmax(interpolationError, std::fabs(points[i].y - (s->y01 + (points[i].x - s->x01) * linearSlope)));
    }
    // For a rise of 10 over a distance of 1, a probe more than 1 off the chord is enough, and so
    // is a change of more than 5 between neighbouring slopes.
    keep = interpolationError > 0.1 * std::fabs(jumpBackStartY - s->y01) || maxCurvatureChange > 0.5 * std::fabs(linearSlope);
  }
  if(keep) {
    for(int i = 0; i < n; i++) {
      // Evaluated again because the later probes have overwritten X and Y, from which append takes
      // the point.
      valueAt(points[i].x);
      append(s);
    }
    valueAt(jumpBackStartX);
    append(s);
  }
  s->x   = jumpBackStartX;
  s->y02 = jumpBackStartY;
  s->dx  = s->dx0;
  // Without kept points the slope of the whole step is restored. With kept points grad2 remains
  // the slope up to the first probe, which analyse uses when it chooses the next step.
  if(!keep) {
    s->grad2 = s->x != s->x01 ? (s->y02 - s->y01) / (s->x - s->x01) : 0;
    shiftSigns(s);
  }
}

// The analysis of one sample after the first; false when the sample ends
// at once (an abandoned high-resolution pass).
bool analyse(sweep_t *s) {
  // Slopes and steep changes
  s->grad2 = s->x != s->x01 ? (s->y02 - s->y01) / (s->x - s->x01) : 0;
  shiftSigns(s);
  s->grad0 = s->grad1;
  // From here on grad1 equals grad2 and grad0 holds the previous slope, until refine possibly
  // changes grad2.
  s->grad1 = s->grad2;
  bool steep = false;
  if(s->grad2 != 0) {
    // A zigzag needs three slopes of alternating sign around a middle value less than half as
    // large as its neighbours. The values 2, 5, 1, 4 qualify: slopes up, down, up, and both 5 and
    // 4 exceed twice 1.
    const bool alternate = (s->ss0 == 1 && s->ss1 == -1 && s->ss2 == 1) || (s->ss0 == -1 && s->ss1 == 1 && s->ss2 == -1);
    steep = alternate && std::fabs(s->y02) > 2 * std::fabs(s->y01) && std::fabs(s->y00) > 2 * std::fabs(s->y01);
  }
  // A running level that rises and is never lowered here. At count 3 a value of 9 lifts a level of
  // 1 to 4. The division needs a count of at least 1, which graph_eqn ensures by not analysing the
  // first sample.
  if(std::fabs(s->y02) > s->yAvg) {
    s->yAvg += std::fabs(s->y02) / s->count;
  }

  // Discontinuities and asymptotes
  const double x00 = s->count <= 1 ? (double)x_min : s->x01 - s->dx;
  bool discontinuity = detectTrueDiscontinuity(s);
  // A drawn marker takes the place of refinement for the discontinuity, though a steep change is
  // still refined. After ten asymptotes no more markers are added.
  if(discontinuity && s->count > 3 && s->asymptoteCount < 10 && detectAndRenderAsymptote(s, x00)) {
    discontinuity = false;
  }

  // Refinement
  if(discontinuity || steep) {
    refine(s, discontinuity);
  }

  // Curvature and the next step
  const double curvatureChange = s->count > 1 && s->grad0 != 0 && s->grad1 != 0 ? std::fabs((s->grad2 - s->grad1) - (s->grad1 - s->grad0)) : 0;
  double newDx = s->dx0;
  // The two slopes differ only if refine kept points: grad1 is then the slope of the whole step
  // and grad2 that up to the first probe. A ratio above 1.8 either way halves the next step.
  if(steep && s->grad1 != 0 && s->grad2 != 0 && (s->grad2 / s->grad1 > 1.8 || s->grad1 / s->grad2 > 1.8)) {
    newDx = 0.5 * s->dx0;
  }

  // High resolution
  if(!s->inHighResMode && newDx < 0.8 * s->prevDx && curvatureChange > 0) {
    s->savedXBeforeHighres       = s->x01;
    s->savedDxBeforeHighres      = s->prevDx;
    s->inHighResMode             = true;
    s->highResCount              = 0;
    s->baselineCurvatureChange   = curvatureChange;
    s->cumulativeCurvatureChange = 0;
  }
  if(s->inHighResMode) {
    s->cumulativeCurvatureChange += curvatureChange;
    // The first three samples, including the one that started the pass, are held back here, and
    // graph_eqn does not append while the mode is on. The fourth sample decides about them.
    if(s->highResCount < 3) {
      s->highRes[s->highResCount++] = {s->x, s->y02, s->grad2, false};
    }
    else {
      const double ratio = s->baselineCurvatureChange > 0 ? s->cumulativeCurvatureChange / (3 * s->baselineCurvatureChange) : 1;
      s->inHighResMode = false;
      s->highResCount  = 0;
      // The held points are stored if the curvature found is at least 1.25 times three times the
      // starting value. With a baseline of 4, a sum of 16 gives 1.33 and stores them, while 14
      // gives 1.17 and drops them.
      if(ratio >= 1.25) {
        for(plotPoint_t &p : s->highRes) {
          if(!p.stored) {
            valueAt(p.x);
            append(s);
            p.stored = true;
          }
        }
      }
      else {
        // The pass brought nothing, so the sweep resumes with the old step. The caller adds one
        // more step to this x before it samples again.
        s->x  = s->savedXBeforeHighres + s->savedDxBeforeHighres;
        s->dx = s->savedDxBeforeHighres;
        return false;
      }
    }
  }
  s->prevDx = s->dx;
  s->dx     = newDx;
  return true;
}

} // namespace

void graph_eqn(uint16_t mode) {
  (void)mode;
  calcMode = CM_GRAPH;
  regStatsXY = findNamedVariable(plotStatMx);
  graphEvaluationCount = 0;
  // Only a named variable can be swept; otherwise the function returns before saving for undo or
  // touching the stack.
  if(graphVariabl1 < FIRST_NAMED_VARIABLE || graphVariabl1 > LAST_NAMED_VARIABLE) {
    regStatsXY = INVALID_VARIABLE;
    return;
  }
  saveForUndo();
  lastErrorCode = ERROR_NONE;

  sweep_t s;
  std::memset(&s, 0, sizeof(s));
  s.x01 = x_min;
  // A fortieth of the window: from -10 to 10 the step is 0.5. Steps are taken at 0.99999 of this,
  // so that rounding does not push the sample near the right edge past x_max.
  s.dx0 = (double)((x_max - x_min) / 400.0f * 10.0f);
  s.dx = s.prevDx = s.dx0;
  // Starting slopes are not zero, because several tests treat a zero slope as a reason not to
  // decide.
  s.grad0 = s.grad1 = s.grad2 = 1;
  s.yAvg = 0.1;

  {
    // The guards live only in this block, so precision and the solving flag are back to their
    // former state before fnPlot runs.
    sweepPrecisionGuard_t precision;
    sweepFlagGuard_t      solving;
    fillStackWithReal0();
    // The value at the right edge gives the running level a first scale, before any sample has
    // been taken.
    s.yAvg += 2 * std::fabs(valueAt(x_max));
    s.savedDxBeforeHighres = s.dx0;
    s.x = x_min;
    const bool complexPlot = getSystemFlag(FLAG_CPXPLOT);
    int32_t complexSamples = 0;
    while(s.x <= x_max) {
      s.x = std::fmin(std::fmax(s.x, (double)x_min), (double)x_max);
      valueAt(s.x);
      if(complexPlot) {
        // (Re f, Im f) at the fixed step
        real_t re, im;
        if(getRegisterAsComplexOrRealQuiet(REGISTER_Y, &re, &im, nullptr)) {
          reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
          realToReal34(&re, REGISTER_REAL34_DATA(REGISTER_X));
          reallocateRegister(REGISTER_Y, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
          realToReal34(&im, REGISTER_REAL34_DATA(REGISTER_Y));
        }
        append(&s);
        const double next = s.x + 0.99999 * s.dx;
        // Ends the loop at the sample limit, and also when the step no longer moves x forward,
        // which would otherwise repeat the same point.
        if(++complexSamples >= maxComplexPlotSamples || !(next > s.x)) {
          break;
        }
        s.x = next;
        continue;
      }
      s.y02 = registerAsDouble(REGISTER_Y);
      if(s.count > 0 && !analyse(&s)) {
        s.x += 0.99999 * s.dx;
        continue;
      }
      if(!s.inHighResMode) {
        append(&s);
      }
      // The first sample has no slope of its own, so the starting value of grad1 is kept for it.
      if(s.count > 0) {
        s.grad1 = s.grad2;
      }
      s.y00 = s.y01;
      s.y01 = s.y02;
      s.x01 = s.x;
      // Bounds the work when halved steps or returns to an earlier x lengthen the sweep; a plain
      // sweep takes about 41 samples.
      if(++s.count > 60) {
        break;
      }
      if(checkHalfSec()) {
        progressHalfSecUpdate_Integer(0, "Iter: ", s.count, false, false, true);
      }
      s.x += 0.99999 * s.dx;
    }
    fillStackWithReal0();
  }

  calcMode = CM_GRAPH;
  fnPlot(NOPARAM);
  if(s.memoryFull) {
    // The sweep went on without adding points; the error stays.
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
  }
}

// ---------------------------------------------------------------------------
// The six items
// ---------------------------------------------------------------------------

static bool functionToUse(void) {
  // The status bit decides whether a formula or a program is used. Either index must lie below the
  // current number of entries, so having no entries at all also ends in the error.
  if(currentSolverStatus & SOLVER_STATUS_USES_FORMULA) {
    if(currentFormula >= numberOfFormulae) {
      displayCalcErrorMessage(ERROR_NO_PROGRAM_SPECIFIED, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnEqSolvGraph:", "there is no equation", nullptr, nullptr);
      return false;
    }
    return true;
  }
  if(currentSolverProgram >= numberOfLabels) {
    displayCalcErrorMessage(ERROR_NO_PROGRAM_SPECIFIED, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnEqSolvGraph:", "no program chosen", nullptr, nullptr);
    return false;
  }
  return true;
}

static void storeReal34(calcRegister_t regist, const real_t *value) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  realToReal34(value, REGISTER_REAL34_DATA(regist));
}

// The window of a Draw from high (X) and low (Y).
static void drawWindow(double high, double low) {
  // The limits are taken over only if high exceeds low by more than 0.0001 and neither is FLT_MAX.
  // Otherwise the previous window stays and is only put in order and widened below.
  if(high > low + 0.0001 && high != (double)FLT_MAX && low != (double)FLT_MAX) {
    x_min = (float)low;
    x_max = (float)high;
  }
  if(x_min > x_max) {
    const float t = x_min;
    x_min = x_max;
    x_max = t;
  }
  if(std::fabs(x_max - x_min) < 0.0001f) {
    // A window that is almost a point is widened by 1 on each side near zero and by 0.0001
    // elsewhere: 0 to 0 becomes -1 to 1, and 5 to 5 becomes 4.9999 to 5.0001.
    const float m = std::fabs(x_min) < 0.0001f || std::fabs(x_max) < 0.0001f ? 1.0f : 0.0001f;
    x_min -= m;
    x_max += m;
  }
}

// The value of func combines two choices: 0 and 1 run the complex solver, 2 and 3 the real one, 4
// and 5 draw. Even values take the limits from X and Y and store them, odd values recall the
// stored ones.
void fnEqSolvGraph(uint16_t func) {
  if(func > 5) {
    return;
  }
  // The solver variable may be held negated, so its magnitude is used for the range check and for
  // everything after it.
  const calcRegister_t variable = currentSolverVariable < 0 ? (calcRegister_t)-currentSolverVariable : currentSolverVariable;
  if(variable < FIRST_NAMED_VARIABLE || variable > LAST_NAMED_VARIABLE) {
    char detail[40];
    snprintf(detail, sizeof(detail), "unexpected parameter %u", (unsigned)(uint16_t)variable);
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnEqSolvGraph:", detail, nullptr, nullptr);
    return;
  }
  if(!functionToUse()) {
    return;
  }
  graphVariabl1 = (uint16_t)variable;
  const bool draw = func >= 4;
  const calcRegister_t upper = draw ? RESERVED_VARIABLE_UX : RESERVED_VARIABLE_UEST;
  const calcRegister_t lower = draw ? RESERVED_VARIABLE_LX : RESERVED_VARIABLE_LEST;
  real_t high, low;
  if(func % 2 == 0) {
    // From X and Y, stored for later
    if(!getRegisterAsReal(REGISTER_X, &high) || !getRegisterAsReal(REGISTER_Y, &low)) {
      return;
    }
    storeReal34(upper, &high);
    storeReal34(lower, &low);
    if(!draw) {
      solverEstimatesUsed = false;
    }
  }
  else {
    // From the stored values, pushed
    if(!getRegisterAsReal(upper, &high) || !getRegisterAsReal(lower, &low)) {
      return;
    }
    // Two lifts make room for both values. Afterwards X holds the upper and Y the lower limit, as
    // in the even cases, so the code below need not tell them apart.
    liftStack();
    setSystemFlag(FLAG_ASLIFT);
    liftStack();
    storeReal34(REGISTER_X, &high);
    storeReal34(REGISTER_Y, &low);
    if(!draw) {
      solverEstimatesUsed = true;
    }
  }
  currentSolverStatus &= (uint16_t)~SOLVER_STATUS_READY_TO_EXECUTE;

  if(draw) {
    const double x = convertRegisterToDouble(REGISTER_X), y = convertRegisterToDouble(REGISTER_Y);
    fnClDrawMx(NOPARAM);
    // The name must be set before graph_eqn, which looks up the draw matrix by it.
    strcpy(plotStatMx, "DrwMX");
    drawWindow(x, y);
    graph_eqn(0);
    // If none of these three flags is set, PLINE is switched on.
    if(!getSystemFlag(FLAG_PCROS) && !getSystemFlag(FLAG_PBOX) && !getSystemFlag(FLAG_PPLUS)) {
      setSystemFlag(FLAG_PLINE);
    }
    reDraw = true;
    screenUpdatingMode |= SCRUPD_SKIP_STATUSBAR_ONE_TIME;
    return;
  }
  if(func <= 1) {
    fnComplexSolver(variable);
  }
  else {
    fnSolve((uint16_t)variable);
  }
}

void fnPgmPlt(uint16_t label) {
  // Clearing the formula bit makes functionToUse check the chosen program instead of the current
  // formula. If the choice fails, the former selection stays in force.
  if(chooseSolverProgram(label, "fnPgmPlt")) {
    currentSolverStatus &= (uint16_t)~SOLVER_STATUS_USES_FORMULA;
  }
}
