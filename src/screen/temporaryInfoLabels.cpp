/*
 * Builds the text that stands before a register's value, chosen by temporaryInformation and by the
 * stack line being drawn. temporaryInformationRealLabel picks the builder for real values, and
 * matrixInXLabel does the same for a matrix in X. A builder first empties the prefix, then appends
 * pieces within the buffer limit and finally measures the text in the standard font. The wording
 * also depends on global state: the last matrix indices, the vector flags, the solver variable and
 * the chosen fit model. Prefix buffers must hold TI_PREFIX_LENGTH bytes, because the append helper
 * is told no other size.
 */
#include "screen/temporaryInfoLabels.h"

#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "mathematics/matrix.h"
#include "screen/registerNames.h"
#include "screen/screen.h"
#include "solver/equation.h"
#include "statistics/curveFitting.h"
#include "statistics/stats.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Rules of this file:
// 1. Every prefix is written with appendTo or setTo, which never pass the
//    200 bytes of the caller's buffer and never cut a two-byte glyph.
// 2. A builder that gives no label leaves an empty prefix and width 0.

static int16_t widthOf(const char *prefix, bool withColumns) {
  // The flag covers both the leading and the ending columns, and one pixel is added to the
  // measured width.
  return (int16_t)(stringWidth(prefix, &standardFont, withColumns, withColumns) + 1);
}

// Drops a lead byte of a two-byte glyph left alone at the end by a cut.
static void endOnGlyph(char *prefix) {
  // The walk starts at the front because only that tells where the last glyph begins; a high byte
  // at the end could also be the second half of a complete glyph.
  size_t i = 0;
  size_t last = 0;
  while(prefix[i] != 0) {
    last = i;
    i += (size_t)glyphLength(prefix + i);
  }
  if(i > 0 && (uint8_t)prefix[last] >= 0x80 && prefix[last + 1] == 0) {
    prefix[last] = 0;
  }
}

static void appendTo(char *prefix, const char *format, ...) {
  // The prefix must already be a terminated string, and it must not be one of the arguments, since
  // it is written while they are read. With 150 bytes present, 50 are left, so at most 49 more
  // plus the terminator go in; the rest is cut silently.
  const size_t length = strlen(prefix);
  if(length + 1 >= TI_PREFIX_LENGTH) {
    return;
  }
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(prefix + length, TI_PREFIX_LENGTH - length, format, arguments);
  va_end(arguments);
  endOnGlyph(prefix);
}

static void noLabel(char *prefix, int16_t *prefixWidth) {
  // Called first by the builders, so that an early return means no label and appendTo finds an
  // empty string to extend.
  prefix[0]    = 0;
  *prefixWidth = 0;
}

// ---------------------------------------------------------------------------
// Matrix-element position
// ---------------------------------------------------------------------------

// An index register read as a number and truncated: false when it is no
// number or negative.
static bool indexFromRegister(calcRegister_t regist, uint32_t *index) {
  real_t value;
  if(!getRegisterAsRealQuiet(regist, &value)) {
    return false;
  }
  bool error = false;
  *index = realToUint32Pelmo(&value, &error);
  // On false the value in *index is not to be used; it may have been overwritten already.
  return !error;
}

// TI_IJ labels two lines, the other index codes X alone. Both the real and the matrix path ask
// here before they call _displayIJ.
bool matrixIndexCodeOnLine(calcRegister_t regist) {
  switch(temporaryInformation) {
    case TI_MIJ:
    case TI_MIJEQ:
    case TI_I:
    case TI_J:
      return regist == REGISTER_X;
    case TI_IJ:
      return regist == REGISTER_X || regist == REGISTER_Y;
    default:
      return false;
  }
}

void _displayIJ(calcRegister_t regist, char *prefix, int16_t *prefixWidth) {
  noLabel(prefix, prefixWidth);
  if(lastErrorCode != 0) {
    return;
  }
  uint32_t i = lastI;
  uint32_t j = lastJ;
  if(lastI == 0xFFFF || lastJ == 0xFFFF) {
    if(!indexFromRegister(REGISTER_I, &i) || !indexFromRegister(REGISTER_J, &j)) {
      return;
    }
  }
  // Indices of 200 and more give no label; 199 is the largest one shown.
  if(i >= 200 || j >= 200) {
    return;
  }
  char name[TI_PREFIX_LENGTH];
  nameRegis(matrixIndex, name);

  const uint8_t ti = temporaryInformation;
  // For row 2 and column 3 of matrix M, TI_MIJEQ ends in "=M[2 3]=" and TI_MIJ in "=M[2 3]". Zero
  // indices are shown here, unlike in the branches below.
  if(regist == REGISTER_X && (ti == TI_MIJEQ || ti == TI_MIJ)) {
    appendTo(prefix, STD_MU "[I" STD_SUB_r STD_SPACE_4_PER_EM "J" STD_SUB_c "]=%s[%u" STD_SPACE_3_PER_EM "%u]%s", name, (unsigned)i, (unsigned)j,
             ti == TI_MIJEQ ? "=" : "");
  }
  else if(regist == REGISTER_X && ((ti == TI_I && i != 0) || (ti == TI_J && j != 0))) {
    appendTo(prefix, "%s[I" STD_SUB_r "=%u" STD_SPACE_4_PER_EM "J" STD_SUB_c "=%u]%s", name, (unsigned)i, (unsigned)j,
             ti == TI_I ? ": I" STD_SUB_r "=" : ": J" STD_SUB_c "=");
  }
  else if(i != 0 && j != 0 && (regist == REGISTER_X || regist == REGISTER_Y)) {
    appendTo(prefix, STD_MU STD_SPACE_4_PER_EM "%s:%s", name, regist == REGISTER_Y ? "I" STD_SUB_r "=" : "J" STD_SUB_c "=");
  }
  *prefixWidth = widthOf(prefix, true);
}

// ---------------------------------------------------------------------------
// Vectors
// ---------------------------------------------------------------------------

static bool axesXyz(void) {
  return getSystemFlag(FLAG_3DXYZ);
}

// The flag is read at every call, so the letters follow a change between xyz and ijk at the next
// redraw. The names with an underscore give the same letters as subscripts.
const char *e0(void)  { return axesXyz() ? "x" : "i"; }
const char *e1(void)  { return axesXyz() ? "y" : "j"; }
const char *e2(void)  { return axesXyz() ? "z" : "k"; }
const char *_e0(void) { return axesXyz() ? STD_SUB_x : STD_SUB_i; }
const char *_e1(void) { return axesXyz() ? STD_SUB_y : STD_SUB_j; }
const char *_e2(void) { return axesXyz() ? STD_SUB_z : STD_SUB_k; }

#define TH STD_theta_m
#define HS STD_SPACE_HAIR

// The component of a real on its line; false on a line the code leaves.
static bool vectorComponent(calcRegister_t regist, char *prefix) {
  const bool physics = getSystemFlag(FLAG_3DPHYS);
  // Lines count upwards from X, while components count from the left: X holds the last component
  // and the highest line the first. The blanks in the brackets mark the places of the others, so a
  // 3D rectangular vector has "[  z] =" on X and "[x  ] =" on Z.
  const int  line    = regist - REGISTER_X;
  switch(temporaryInformation) {
    case TI_VECTORCOMP_3DSPH:
      // The physics flag swaps the two angles: with it theta is on X and phi on Y, without it the
      // other way round. The radius stays on Z.
      if(line == 0) {
        physics ? appendTo(prefix, "[  %s%s%s] =", TH, _e0(), _e1()) : appendTo(prefix, "[  %s%s] =", STD_phi_m, _e2());
      }
      else if(line == 1) {
        physics ? appendTo(prefix, "[ %s%s ] =", STD_phi_m, _e2()) : appendTo(prefix, "[ %s%s%s ] =", TH, _e0(), _e1());
      }
      else if(line == 2) {
        appendTo(prefix, "[%s  ] =", STD_rho);
      }
      return line <= 2;
    case TI_VECTORCOMP_3DCYL:
      if(line == 0) {
        appendTo(prefix, "[  %s] =", e2());
      }
      else if(line == 1) {
        appendTo(prefix, "[ %s%s%s ] =", TH, _e0(), _e1());
      }
      else if(line == 2) {
        appendTo(prefix, "[r  ] =");
      }
      return line <= 2;
    case TI_VECTORCOMP_3DRECT:
      if(line == 0) {
        appendTo(prefix, "[  %s] =", e2());
      }
      else if(line == 1) {
        appendTo(prefix, "[ %s ] =", e1());
      }
      else if(line == 2) {
        appendTo(prefix, "[%s  ] =", e0());
      }
      return line <= 2;
    case TI_VECTORCOMP_2DPOLAR:
      if(line == 0) {
        appendTo(prefix, "[ %s%s%s] =", TH, _e0(), _e1());
      }
      else if(line == 1) {
        appendTo(prefix, "[r ] =");
      }
      return line <= 1;
    case TI_VECTORCOMP_2DRECT:
      if(line == 0) {
        appendTo(prefix, "[ %s] =", e1());
      }
      else if(line == 1) {
        appendTo(prefix, "[%s ] =", e0());
      }
      return line <= 1;
    default:
      return false;
  }
}

static bool isVectorComponentCode(uint8_t ti) {
  // Relies on the component codes lying together with these two at the ends; a code placed between
  // them would count as a component too.
  return ti >= TI_VECTORCOMP_3DSPH && ti <= TI_VECTORCOMP_2DRECT;
}

void tiVector(calcRegister_t regist, char *prefix, int16_t *prefixWidth, bool shortForm) {
  noLabel(prefix, prefixWidth);
  const uint32_t type = getRegisterDataType(regist);
  // A component code only concerns real values. If the register holds a matrix instead, the code
  // is ignored and the vector label below is built.
  if(isVectorComponentCode(temporaryInformation) && type == dtReal34) {
    if(vectorComponent(regist, prefix)) {
      *prefixWidth = widthOf(prefix, true);
    }
    return;
  }
  if(type != dtReal34Matrix) {
    return;
  }
  const matrixHeader_t *header   = REGISTER_MATRIX_HEADER(regist);
  const uint32_t        rows     = header->matrixRows;
  const uint32_t        columns  = header->matrixColumns;
  const uint32_t        tag      = getRegisterTag(regist);
  // The low four bits of the tag hold the angular mode and amPolar is a separate bit, so the two
  // are tested independently.
  const bool            angular  = (tag & 0x0F) != amNone;
  const bool            polar    = (tag & amPolar) != 0;
  const bool            vector3D = (rows == 1 && columns == 3) || (rows == 3 && columns == 1);
  const bool            vector2D = (rows == 1 && columns == 2) || (rows == 2 && columns == 1);

  if(vector3D) {
    // For three elements, an angular mode with the polar bit means spherical, an angular mode
    // alone cylindrical, and no angular mode rectangular.
    if(angular && polar) {
      // The flag changes the order of the angles, and the long form names the convention with a
      // subscript P or M. The element order of the matrix itself is not touched here.
      if(getSystemFlag(FLAG_3DPHYS)) {
        shortForm ? appendTo(prefix, "%s%s%s", STD_rho, STD_phi_m, TH)
                  : appendTo(prefix, "[%s%s%s%s%s%s%s%s]" STD_SUB_P, STD_rho, HS, STD_phi_m, _e2(), HS, TH, _e0(), _e1());
      }
      else {
        shortForm ? appendTo(prefix, "%s%s%s", STD_rho, TH, STD_phi_m)
                  : appendTo(prefix, "[%s%s%s%s%s%s%s%s]" STD_SUB_M, STD_rho, HS, TH, _e0(), _e1(), HS, STD_phi_m, _e2());
      }
    }
    else if(angular) {
      shortForm ? appendTo(prefix, "%s%s%s", "r", TH, e2()) : appendTo(prefix, "[%s%s%s%s%s%s%s]", "r", HS, TH, _e0(), _e1(), HS, e2());
    }
    else {
      shortForm ? appendTo(prefix, "%s%s%s", e0(), e1(), e2()) : appendTo(prefix, "[%s%s%s%s%s]", e0(), HS, e1(), HS, e2());
    }
  }
  else if(vector2D) {
    // Two elements need both the angular mode and the polar bit; an angular mode alone still gives
    // the rectangular letters.
    if(angular && polar) {
      shortForm ? appendTo(prefix, "%s%s", "r", TH) : appendTo(prefix, "[%s%s%s%s%s]", "r", HS, TH, _e0(), _e1());
    }
    else {
      shortForm ? appendTo(prefix, "%s%s", e0(), e1()) : appendTo(prefix, "[%s%s%s]", e0(), HS, e1());
    }
  }
  else {
    // Other shapes are no vectors and keep the empty prefix with width 0.
    return;
  }
  *prefixWidth = widthOf(prefix, true);
}

#undef TH
#undef HS

// ---------------------------------------------------------------------------
// Solver
// ---------------------------------------------------------------------------

// What the reserved variables are (only the TVM variables say it).
static const char varDescr[NUMBER_OF_RESERVED_VARIABLES][28] = {
  "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",   // 2000 .. 2017
  "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",           // 2018 .. 2033
  " Future Value =",             // 2034 FV
  " I%YR = APR =",               // 2035
  " n pay periods =",            // 2036
  " Pay periods YR =",           // 2037
  " Payment =",                  // 2038
  " Present Value =",            // 2039
  "", "", "",                    // 2040 .. 2042
  " Compounding periods YR =",   // 2043
  "", "", "", "",                // 2044 .. 2047
};
// The table is filled by position, and missing entries would silently become empty strings. If the
// number of variables changes, this stops the build until the rows are matched again.
static_assert(NUMBER_OF_RESERVED_VARIABLES == 48, "one description per reserved variable");

// T holds the number 200 (finite and integral).
static bool twoHundredInT(void) {
  real_t t;
  // NaN and the infinities are ruled out before the comparison, whose result is zero only for
  // equal values.
  if(!getRegisterAsRealQuiet(REGISTER_T, &t) || realIsNaN(&t) || realIsInfinite(&t)) {
    return false;
  }
  real_t twoHundred;
  real_t difference;
  int32ToReal(&twoHundred, 200);
  realCompare(&difference, &t, &twoHundred, &ctxtReal39);
  return realIsZero(&difference);
}

// The kind picks what follows the variable name: 1 an equals sign, with "(conjugates)" when T
// holds 200, 2 a subscript "prev", and other values a plain equals sign.
void __displaySolver(calcRegister_t regist, char *prefix, int16_t *prefixWidth, int8_t kind) {
  (void)regist;
  noLabel(prefix, prefixWidth);
  char tail[40];
  if(kind == 1) {
    snprintf(tail, sizeof(tail), " =%s", twoHundredInT() ? " (conjugates)" : "");
  }
  else if(kind == 2) {
    snprintf(tail, sizeof(tail), "%s", STD_SUB_p STD_SUB_r STD_SUB_e STD_SUB_v " =");
  }
  else {
    snprintf(tail, sizeof(tail), "%s", " =");
  }

  // Reserved variables are 2000 .. 2047 and nothing beyond: INVALID_VARIABLE
  // and the numbers above it have no description.
  const uint16_t variable = (uint16_t)currentSolverVariable;
  char name[20];
  if(!variableNameOfRegister(variable, name)) {
    return;
  }
  appendTo(prefix, "%s%s", name, tail);
  // The description follows the equals sign of the tail. Variable 2038 has index 38, so its label
  // is the name, then " =" and " Payment =".
  if(variable >= FIRST_RESERVED_VARIABLE) {
    appendTo(prefix, "%s", varDescr[variable - FIRST_RESERVED_VARIABLE]);
  }
  *prefixWidth = widthOf(prefix, true);
}

void _displaySolverOutput(calcRegister_t regist, char *prefix, int16_t *prefixWidth) {
  noLabel(prefix, prefixWidth);
  // X and Y both name the solver variable, Y with the "prev" mark; Z and T have fixed texts. T is
  // also the register that decides the "(conjugates)" note on X.
  switch(regist) {
    case REGISTER_X:
      __displaySolver(regist, prefix, prefixWidth, 1);
      break;
    case REGISTER_Y:
      __displaySolver(regist, prefix, prefixWidth, 2);
      break;
    case REGISTER_Z:
      appendTo(prefix, "Accuracy " STD_ALMOST_EQUAL);
      *prefixWidth = widthOf(prefix, true);
      break;
    case REGISTER_T:
      appendTo(prefix, "  Result Code =");
      *prefixWidth = widthOf(prefix, true);
      break;
    default:
      break;
  }
}

void _displaySolverInput(calcRegister_t regist, char *prefix, int16_t *prefixWidth) {
  noLabel(prefix, prefixWidth);
  if(regist == REGISTER_X) {
    __displaySolver(regist, prefix, prefixWidth, -1);
  }
}

// ---------------------------------------------------------------------------
// Curve fitting
// ---------------------------------------------------------------------------

#define LR_LABEL_COLUMN 139                                   // pixels before the coefficient labels
#define LR_EQUALS       STD_SPACE_4_PER_EM "=" STD_SPACE_HAIR

// Six-per-em spaces until the text is LR_LABEL_COLUMN pixels wide, leaving
// room for a label of reserve bytes.
static void padToLabelColumn(char *prefix, bool leadingColumns, bool endingColumns, size_t reserve) {
  // The 2 is the size of the space glyph about to be added. With a reserve of 10 the last space
  // goes in at 187 bytes, giving 189, and the label brings it to 199, which still leaves the
  // terminator its place. A text already wide enough gets no padding.
  while(stringWidth(prefix, &standardFont, leadingColumns, endingColumns) < LR_LABEL_COLUMN && strlen(prefix) + 2 + reserve < TI_PREFIX_LENGTH) {
    strcat(prefix, STD_SPACE_6_PER_EM);
  }
}

void displayLRtemporaryInformation(const char *firstText, const char *secondText, char *prefix, const char *label, bool leadingColumns, bool endingColumns,
                                   int16_t *prefixWidth) {
  const size_t reserve = strlen(label) + strlen(LR_EQUALS);
  // The buffer is emptied before the texts are read, so neither firstText nor secondText may point
  // into prefix.
  prefix[0] = 0;
  appendTo(prefix, "%.60s%s%.60s", firstText, getCurveFitModeFormula(lrChosen), secondText);
  padToLabelColumn(prefix, leadingColumns, endingColumns, reserve);
  appendTo(prefix, "%s" LR_EQUALS, label);
  *prefixWidth = (int16_t)(stringWidth(prefix, &standardFont, leadingColumns, endingColumns) + 1);
}

// The chosen model's name, with an asterisk when several models are
// selected.
static void appendModelName(char *prefix) {
  appendTo(prefix, "%s%s", eatSpacesEnd(getCurveFitModeName(lrChosen)), lrCountOnes(lrSelection) > 1 ? STD_SUP_ASTERISK : "");
}

// A padded line ending in a coefficient label, measured without columns.
static void paddedCoefficientLine(char *prefix, int16_t *prefixWidth, const char *label) {
  // The caller must have put the start of the line into prefix already, even if only an empty
  // string.
  padToLabelColumn(prefix, false, false, strlen(label) + strlen(LR_EQUALS));
  appendTo(prefix, "%s" LR_EQUALS, label);
  *prefixWidth = (int16_t)(stringWidth(prefix, &standardFont, false, false) + 1);
}

#define LR_Y_EQUALS "y" STD_SPACE_4_PER_EM "=" STD_SPACE_4_PER_EM

static void fitLines(calcRegister_t regist, char *prefix, int16_t *prefixWidth) {
  noLabel(prefix, prefixWidth);
  // No model has been chosen, so there are no coefficients to name.
  if(lrChosen == 0) {
    return;
  }
  const bool threeCoefficients = lrChosen == CF_PARABOLIC_FITTING || lrChosen == CF_CAUCHY_FITTING || lrChosen == CF_GAUSS_FITTING;
  // These models fill three lines: the model name on Z, "y =" on Y and the formula on X, with a2,
  // a1 and a0 at their ends. The two-coefficient models below put "y =" and the formula together
  // on X and the name on Y.
  if(threeCoefficients) {
    if(regist == REGISTER_X) {
      displayLRtemporaryInformation("", "", prefix, "a" STD_SUB_0, false, false, prefixWidth);
    }
    else if(regist == REGISTER_Y) {
      appendTo(prefix, LR_Y_EQUALS);
      paddedCoefficientLine(prefix, prefixWidth, "a" STD_SUB_1);
    }
    else if(regist == REGISTER_Z) {
      appendModelName(prefix);
      paddedCoefficientLine(prefix, prefixWidth, "a" STD_SUB_2);
    }
  }
  else if(regist == REGISTER_X) {
    displayLRtemporaryInformation(LR_Y_EQUALS, "", prefix, "a" STD_SUB_0, false, false, prefixWidth);
  }
  else if(regist == REGISTER_Y) {
    appendModelName(prefix);
    paddedCoefficientLine(prefix, prefixWidth, "a" STD_SUB_1);
  }
}

// ---------------------------------------------------------------------------
// The dispatch for real values
// ---------------------------------------------------------------------------

// The last item's softmenu name, its catalog name when that says more, " = ".
static void lastItemNames(char *prefix, int16_t *prefixWidth) {
  noLabel(prefix, prefixWidth);
  char softmenuName[40];
  // The name is copied before the catalog is asked, so the comparison does not depend on the first
  // result staying valid.
  snprintf(softmenuName, sizeof(softmenuName), "%s", lastFuncSoftmenuName());
  if(softmenuName[0] == 0) {
    return;
  }
  const char *catalogName = lastFuncCatalogName();
  // When both names are equal the second is left out, but its separating space remains: "abc"
  // gives "abc  = ".
  appendTo(prefix, "%s %s = ", softmenuName, (catalogName[0] != 0 && strcmp(catalogName, softmenuName) != 0) ? catalogName : "");
  *prefixWidth = widthOf(prefix, true);
}

// True means the code belongs to this function, even if this line gets no label and the prefix is
// empty. On false neither prefix nor width has been touched.
bool temporaryInformationRealLabel(calcRegister_t regist, char *prefix, int16_t *prefixWidth) {
  const uint8_t ti = temporaryInformation;
  switch(ti) {
    case TI_LR_A0:
    case TI_LR_A1:
    case TI_LR_A2: {
      noLabel(prefix, prefixWidth);
      if(regist == REGISTER_X) {
        static const char *const labels[] = {"a" STD_SUB_0, "a" STD_SUB_1, "a" STD_SUB_2};
        // The index relies on the three codes following one another in the order A0, A1, A2.
        displayLRtemporaryInformation(LR_Y_EQUALS, ":" STD_SPACE_4_PER_EM, prefix, labels[ti - TI_LR_A0], true, true, prefixWidth);
      }
      return true;
    }
    case TI_LR:
      fitLines(regist, prefix, prefixWidth);
      return true;
    case TI_SOLVER_VARIABLE_RESULT:
      _displaySolverOutput(regist, prefix, prefixWidth);
      return true;
    case TI_SOLVER_VARIABLE:
      _displaySolverInput(regist, prefix, prefixWidth);
      return true;
    case TI_LAST_CONST_CATNAME:
    case TI_SCATTER_SMI:
      noLabel(prefix, prefixWidth);
      if(regist == REGISTER_X) {
        lastItemNames(prefix, prefixWidth);
      }
      return true;
    case TI_IJ:
    case TI_I:
    case TI_J:
    case TI_MIJ:
    case TI_MIJEQ:
      noLabel(prefix, prefixWidth);
      // This test is needed because _displayIJ accepts Y whatever the code is: with TI_MIJ and
      // nonzero indices it would otherwise put a row label on Y.
      if(matrixIndexCodeOnLine(regist)) {
        _displayIJ(regist, prefix, prefixWidth);
      }
      return true;
    case TI_VECTORCOMP_3DSPH:
    case TI_VECTORCOMP_3DCYL:
    case TI_VECTORCOMP_3DRECT:
    case TI_VECTORCOMP_2DPOLAR:
    case TI_VECTORCOMP_2DRECT:
      tiVector(regist, prefix, prefixWidth, false);
      return true;
    default:
      return false;
  }
}

bool matrixInXLabel(char *prefix, int16_t *prefixWidth) {
  noLabel(prefix, prefixWidth);
  if(matrixIndexCodeOnLine(REGISTER_X)) {
    _displayIJ(REGISTER_X, prefix, prefixWidth);
    // Unlike the dispatch for reals, the answer here tells whether there is any text to show. An
    // index code ends the search even when it gave none, so no vector label takes its place.
    return prefix[0] != 0;
  }
  // the sources before the vector label that the matrix display leaves out
  if(temporaryInformation == TI_STORCL || temporaryInformation == TI_VIEW_REGISTER || temporaryInformation == TI_STATISTIC_SUMS
     || (temporaryInformation == TI_NO_INFO && currentInputVariable != INVALID_VARIABLE)) {
    return false;
  }
  // the bracketed form right after a vector conversion, else the letters
  tiVector(REGISTER_X, prefix, prefixWidth, temporaryInformation != TI_VECTOR);
  return prefix[0] != 0;
}
