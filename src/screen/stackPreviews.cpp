/*
 * Draws helper lines in the upper rows of the register area: the parameters of a distribution menu
 * or the solver's estimates, a multiply-add result, and an integer X in other bases.
 * parameterLinesDue and fmaPreviewDue hold the conditions for the first two; the matching display
 * functions do not test them again, so a caller asks first. Those two previews overwrite
 * displayStack with the number of stack lines still free, whereas displayBaseMode reads it to
 * choose its rows and leaves it unchanged. Values are composed in the shared tmpString, so one
 * line must be drawn before the next is built.
 */
#include "screen/stackPreviews.h"

#include "core/calculatorSettings.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "display/registerText.h"
#include "menus/softmenus.h"
#include "screen/screen.h"
#include "screen/temporaryInfoLabels.h"

#include <cstdio>
#include <cstring>

// The distribution menus are the items MNU_DISTR .. 1296 and MNU_PARETO ..
// 2619 of the item table.
bool showingProbMenu(void) {
  // currentMenu gives menus as negated item numbers, hence the sign change before the range test.
  const int16_t item = (int16_t)-currentMenu();
  return (item >= MNU_DISTR && item <= 1296) || (item >= MNU_PARETO && item <= 2619);
}

// The row of text of a line: its standard-font row and its numeric-font top.
static int32_t standardRow(calcRegister_t line) {
  // Relies on X, Y, Z and T having consecutive register codes: X sits at row 138 and each later
  // register one REGISTER_LINE_HEIGHT higher.
  return 138 - REGISTER_LINE_HEIGHT * (line - REGISTER_X);
}

static int32_t numericRow(calcRegister_t line) {
  return Y_POSITION_OF_REGISTER_X_LINE - REGISTER_LINE_HEIGHT * (line - REGISTER_X);
}

// Right-aligned to end at column right: the width is measured without the
// first glyph's leading columns and with the last one's ending columns.
static void drawRightAligned(const char *text, const font_t *font, int32_t right, int32_t y) {
  // Measuring and drawing must use the same two flags, or the right edge shifts. With right = 300,
  // a width of 120 starts at column 180; a width of 320 is clamped to column 0, since the column
  // is passed unsigned, and runs past right.
  const int32_t width = stringWidth(text, font, false, true);
  showString(text, font, (uint32_t)(right > width ? right - width : 0), y, vmNormal, false, true);
}

// The rule under the previews, two rows above the highest stack line left.
static void ruleAboveStackLines(uint8_t linesLeft) {
  // A count of 4 (nothing covered) or 0 draws no rule.
  switch(linesLeft) {
    case 3:  drawSinglePixelFullWidthLine(58);  break;
    case 2:  drawSinglePixelFullWidthLine(94);  break;
    case 1:  drawSinglePixelFullWidthLine(130); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Distribution parameters and solver estimates
// ---------------------------------------------------------------------------

typedef struct {
  // Stored as the positive item number, so it is compared with the negated currentMenu.
  int16_t     menu;
  const char *name[3];   // the parameters on T, Z and Y (null: none)
  // Paired by index with name; the 0 beside a null name is a filler and is never used as a
  // register.
  uint16_t    regist[3];
} parameterLines_t;

// Names fill each entry from the front without gaps. displayParameterLines counts the names to
// place the rule, so a null before a used name would put the rule in the wrong row.
static const parameterLines_t parameterLines[] = {
  {MNU_BINOM,       {"p", "n", nullptr},                                   {REGISTER_P, REGISTER_N, 0}},
  {MNU_CAUCH,       {"x" STD_SUB_0, STD_gamma, nullptr},                   {REGISTER_M, REGISTER_S, 0}},
  {MNU_EXPON,       {STD_lambda, nullptr, nullptr},                        {REGISTER_R, 0, 0}},
  {MNU_F,           {"d" STD_SUB_1, "d" STD_SUB_2, nullptr},               {REGISTER_M, REGISTER_N, 0}},
  {MNU_GEOM,        {"p", nullptr, nullptr},                               {REGISTER_P, 0, 0}},
  {MNU_HYPER,       {"N", "n", "K"},                                       {REGISTER_M, REGISTER_N, REGISTER_Q}},
  {MNU_LOGIS,       {STD_mu, "s", nullptr},                                {REGISTER_M, REGISTER_S, 0}},
  {MNU_GEV,         {STD_mu, STD_sigma, STD_xi},                           {REGISTER_M, REGISTER_S, REGISTER_Q}},
  {MNU_NORML,       {STD_mu, STD_sigma, nullptr},                          {REGISTER_M, REGISTER_S, 0}},
  {MNU_POISS,       {STD_lambda, nullptr, nullptr},                        {REGISTER_R, 0, 0}},
  {MNU_T,           {STD_nu, nullptr, nullptr},                            {REGISTER_M, 0, 0}},
  {MNU_WEIBL,       {"k", STD_lambda, nullptr},                            {REGISTER_Q, REGISTER_S, 0}},
  {MNU_CHI2,        {STD_nu, nullptr, nullptr},                            {REGISTER_M, 0, 0}},
  {MNU_PARETO,      {STD_mu, STD_sigma, STD_alpha},                        {REGISTER_M, REGISTER_S, REGISTER_Q}},
  {MNU_UNIFORM,     {"a", "b", nullptr},                                   {REGISTER_M, REGISTER_N, 0}},
  {MNU_DISUNIFORM,  {"a", "b", nullptr},                                   {REGISTER_M, REGISTER_N, 0}},
  {MNU_Solver_TOOL, {STD_UP_ARROW "Est", STD_DOWN_ARROW "Est", nullptr},   {RESERVED_VARIABLE_UEST, RESERVED_VARIABLE_LEST, 0}},
};

bool distributionMenuShown(void) {
  const int16_t menu = (int16_t)-currentMenu();
  for(const parameterLines_t &entry : parameterLines) {
    if(entry.menu == menu) {
      // The solver entry shares the table only to get its estimates drawn; it is not a
      // distribution.
      return menu != MNU_Solver_TOOL;
    }
  }
  return false;
}

// True does not promise a drawing: showingProbMenu tests item ranges, while displayParameterLines
// needs a table entry and returns false without one.
bool parameterLinesDue(void) {
  if(lastErrorCode != 0 || calcMode == CM_PEM) {
    return false;
  }
  return showingProbMenu() || (currentMenu() == -MNU_Solver_TOOL && solverEstimatesUsed && temporaryInformation != TI_SOLVER_VARIABLE_RESULT);
}

// Builds one row from three pieces: a label at column 19, the prefix at column 64 and the value at
// the right edge. The caller supplies both buffers; prefix needs TI_PREFIX_LENGTH bytes. A null
// name or a row outside Y..T leaves the screen untouched.
void stats_param_display(const char *name, calcRegister_t reg, char *prefix, char *text, calcRegister_t rowReg) {
  if(name == nullptr || rowReg < REGISTER_Y || rowReg > REGISTER_T) {
    return;
  }
  clearRegisterLine(rowReg, true, true);

  char label[32];
  if(reg == RESERVED_VARIABLE_UEST || reg == RESERVED_VARIABLE_LEST) {
    snprintf(label, sizeof(label), "%s", name);
    snprintf(prefix, TI_PREFIX_LENGTH, "%s", reg == RESERVED_VARIABLE_UEST ? "Upper =" : "Lower =");
  }
  else {
    snprintf(label, sizeof(label), "%s", "Reg_");
    // Index 3 is the underscore, so the letter M turns "Reg_" into "RegM" and the terminator stays
    // in place.
    label[3] = letteredRegisterName(reg);
    snprintf(prefix, TI_PREFIX_LENGTH, "= %.20s =", name);
  }
  const int32_t row = standardRow(rowReg);
  showString(label, &standardFont, 19, row, vmNormal, true, true);
  const uint32_t prefixEnd = showString(prefix, &standardFont, 64, row, vmNormal, true, true);

  real_t value;
  // A register that cannot be read as a real still gets its label and prefix, with "invalid" in
  // place of the value.
  if(getRegisterAsRealQuiet(reg, &value)) {
    real34_t value34;
    realToReal34(&value, &value34);
    // Only a dtReal34 register's tag is taken as an angular mode; other convertible types are
    // shown without one.
    const uint32_t tag = getRegisterDataType(reg) == dtReal34 ? getRegisterTag(reg) : (uint32_t)amNone;
    // The value may use only the columns right of the prefix, so the prefix end has to be known
    // first.
    real34ToDisplayString(&value34, tag, text, &numericFont, (int16_t)(SCREEN_WIDTH - (int32_t)prefixEnd), 20, true, true, NOIRFRAC);
  }
  else {
    strcpy(text, "invalid");
  }
  drawRightAligned(text, &numericFont, SCREEN_WIDTH, numericRow(rowReg));
}

bool displayParameterLines(void) {
  const int16_t menu = (int16_t)-currentMenu();
  for(const parameterLines_t &entry : parameterLines) {
    if(entry.menu != menu) {
      continue;
    }
    static const calcRegister_t lines[3] = {REGISTER_T, REGISTER_Z, REGISTER_Y};
    char prefix[TI_PREFIX_LENGTH];
    uint8_t used = 0;
    // Index 0 goes to T, 1 to Z and 2 to Y, so the parameters cover the stack from the top down.
    for(int i = 0; i < 3; i++) {
      if(entry.name[i] != nullptr) {
        stats_param_display(entry.name[i], (calcRegister_t)entry.regist[i], prefix, tmpString, lines[i]);
        used++;
      }
    }
    tmpString[0] = 0;
    // MNU_HYPER has three names, leaving 1 stack line and the rule at row 130; MNU_POISS has one,
    // leaving 3 and the rule at 58.
    displayStack = (uint8_t)(4 - used);
    ruleAboveStackLines(displayStack);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// X·Y+Z
// ---------------------------------------------------------------------------

bool realOrLongInteger(calcRegister_t regist) {
  const uint32_t type = getRegisterDataType(regist);
  return type == dtReal34 || type == dtLongInteger;
}

// One usable operand in X or T is enough; a preview line whose operands do not qualify shows a
// message instead.
bool fmaPreviewDue(void) {
  if(SHOWMODE || calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH || calcMode == CM_NIM) {
    return false;
  }
  return currentMenu() == -MNU_XXFCNS && (realOrLongInteger(REGISTER_X) || realOrLongInteger(REGISTER_T));
}

// Works on three consecutive registers starting at regist, and takes the angle from the first. sum
// doubles as the store for the second operand before it receives the result. On false, product and
// sum may already be overwritten, while result and angle are untouched.
bool registerFMA(calcRegister_t regist, real_t *product, real_t *sum, real34_t *result, uint32_t *angle, realContext_t *ctx) {
  for(int i = 0; i < 3; i++) {
    // Short integers are refused before any conversion, in whichever of the three places they
    // stand.
    if(getRegisterDataType((calcRegister_t)(regist + i)) == dtShortInteger) {
      return false;
    }
  }
  real_t addend;
  if(!getRegisterAsRealQuiet(regist, product) || !getRegisterAsRealQuiet((calcRegister_t)(regist + 1), sum)
     || !getRegisterAsRealQuiet((calcRegister_t)(regist + 2), &addend)) {
    return false;
  }
  *angle = getRegisterDataType(regist) == dtReal34 ? getRegisterTag(regist) : (uint32_t)amNone;
  // one rounding for the product and the sum, so that a sum cancelling the
  // leading digits of the product keeps its last ones
  realFMA(sum, product, sum, &addend, ctx);
  // The working value is narrowed to real34 only here, after the arithmetic.
  realToReal34(sum, result);
  return true;
}

// Stricter than realOrLongInteger: a real carrying an angular mode fails. Only the first operand
// of a preview may have one.
bool plainOperand(calcRegister_t regist) {
  const uint32_t type = getRegisterDataType(regist);
  return type == dtLongInteger || (type == dtReal34 && getRegisterTag(regist) == amNone);
}

// One preview line: "first·second+third=" and the value, at row y.
static void fmaLine(calcRegister_t first, const char *labelFormat, int32_t y) {
  char label[40];
  // labelFormat is used as a format string and must hold exactly one %s, which receives the
  // multiplication sign.
  snprintf(label, sizeof(label), labelFormat, getSystemFlag(FLAG_MULTx) ? STD_CROSS : STD_DOT);
  const uint32_t labelEnd = showString(label, &standardFont, 20, y, vmNormal, false, true);

  real_t   product;
  real_t   sum;
  real34_t result;
  uint32_t angle = amNone;
  // The type checks come first, so registerFMA runs only on accepted operands. An angle tag in X
  // passes and is shown with the result; the same tag in Y or Z gives the message.
  const bool operands = realOrLongInteger(first) && plainOperand((calcRegister_t)(first + 1)) && plainOperand((calcRegister_t)(first + 2));
  if(operands && registerFMA(first, &product, &sum, &result, &angle, &ctxtReal39)) {
    real34ToDisplayString(&result, angle, tmpString, &standardFont, (int16_t)(380 - (int32_t)labelEnd), 34, true, true, NOIRFRAC);
  }
  else {
    strcpy(tmpString, "Invalid register type/angle ");
  }
  drawRightAligned(tmpString, &standardFont, SCREEN_WIDTH, y);
}

// The display format is shared state, switched to DF_ALL with 19 digits while the lines are
// composed. Both settings are restored at the end, so an early return added in between would leave
// them changed.
void displayFmaPreview(void) {
  const uint8_t savedFormat = displayFormat;
  const uint8_t savedDigits = displayFormatDigits;
  displayFormat       = DF_ALL;
  displayFormatDigits = 19;
  fmaLine(REGISTER_X, "X%sY+Z=", 40);
  // The second line also reads A and B, so it depends on the eight-level stack flag.
  if(getSystemFlag(FLAG_SSIZE8)) {
    fmaLine(REGISTER_T, "T%sA+B=", 20);
  }
  displayFormat       = savedFormat;
  displayFormatDigits = savedDigits;
  drawSinglePixelFullWidthLine(58);
  // Both standard-font lines, at rows 20 and 40, fit above the rule at 58, so one or two preview
  // lines cost a single stack line.
  displayStack = 3;
}

// ---------------------------------------------------------------------------
// Other bases
// ---------------------------------------------------------------------------

#define BASE_LABEL       "  X: "
#define LONG_BASE_LABEL  "  X:" "\xa1\x25" ": "   // the long-integer mark between colon and blank

// Only X passes, so calling displayBaseMode for several registers draws the lines once. During
// CM_NIM the type test looks at Y, the register displayBaseMode then converts, and accepts only a
// short integer there.
static bool baseLinesShown(calcRegister_t regist) {
  if(regist != REGISTER_X || showingProbMenu() || displayStackSHOIDISP == 0 || lastErrorCode != 0) {
    return false;
  }
  const bool baseInPlay = lastIntegerBase != 0 || currentMenu() == -MNU_BASE || dispBase != 0;
  const uint32_t typeX = getRegisterDataType(REGISTER_X);
  const bool integer = (calcMode == CM_NORMAL && (typeX == dtShortInteger || typeX == dtLongInteger))
                    || (calcMode == CM_NIM && getRegisterDataType(REGISTER_Y) == dtShortInteger);
  return baseInPlay && integer;
}

// The short integer of source in base on a line: the text right-aligned,
// the label in front when both fit.
static void shortIntegerBaseLine(calcRegister_t source, uint8_t base, calcRegister_t line) {
  shortIntegerToDisplayString(source, tmpString, true, base);
  const font_t *font     = fontForShortInteger != nullptr ? fontForShortInteger : &numericFont;
  // The two fonts have different row tops, so the row follows the font chosen for the number.
  const bool    standard = font == &standardFont;
  const int32_t textRow  = standard ? standardRow(line) : numericRow(line);
  const int32_t labelX   = line == REGISTER_T ? 2 : 0;
  const int32_t width    = stringWidth(tmpString, font, false, true);
  // A long number, such as one in base 2, may leave no room; the label is then dropped and the
  // number kept.
  if(stringWidth(BASE_LABEL, &standardFont, false, true) + width <= SCREEN_WIDTH) {
    showString(BASE_LABEL, &standardFont, (uint32_t)labelX, textRow + 2, vmNormal, false, true);
  }
  drawRightAligned(tmpString, font, SCREEN_WIDTH, textRow);
}

// The fewer stack lines displayStack leaves, the more bases appear. With dispBase 0 and FLAG_BCD
// clear, a short integer at 1 line shows base 10 on Y, 2 on Z and 16 on T; at 2 lines, 10 on Z and
// 16 on T; at 3 lines, 16 on T. At 4 nothing is drawn.
void displayBaseMode(calcRegister_t regist) {
  if(!baseLinesShown(regist)) {
    return;
  }
  const bool           entry  = calcMode == CM_NIM;
  const calcRegister_t source = entry ? REGISTER_Y : REGISTER_X;
  const uint8_t        lines  = displayStack;
  // A chosen dispBase wins over FLAG_BCD, and 16 is the fallback.
  const uint8_t        displayBase = dispBase != 0 ? dispBase : getSystemFlag(FLAG_BCD) ? 1 : 16;

  if(getRegisterDataType(source) == dtShortInteger) {
    if(lines == 1 && !entry) {
      // Once dispBase is set, T shows that base, and this line changes from 10 to 16.
      shortIntegerBaseLine(source, dispBase != 0 ? 16 : 10, REGISTER_Y);
    }
    if((lines == 1 && !entry) || lines == 2) {
      shortIntegerBaseLine(source, lines == 1 ? 2 : dispBase != 0 ? 16 : 10, REGISTER_Z);
    }
    if((lines == 1 && !entry) || lines == 2 || lines == 3) {
      shortIntegerBaseLine(source, displayBase, REGISTER_T);
    }
  }
  else if(getRegisterDataType(source) == dtLongInteger && !solverEstimatesUsed && ((lines == 1 && !entry) || lines == 2 || lines == 3)) {
    // A long integer gets one line at the top, however many rows are free; limit is its right
    // bound in pixels.
    const int32_t limit = SHOWMODE ? 400 : 390;
    longIntegerToHexDisplayString(source, tmpString, true, displayBase, limit);
    const font_t *font    = fontForShortInteger != nullptr ? fontForShortInteger : &numericFont;
    const bool    tiny    = font == &tinyFont;
    const bool    standard = font == &standardFont;
    const int32_t width   = stringWidth(tmpString, font, tiny, true);
    const int32_t textRow = standard ? 30 : 24;
    if(width + stringWidth(LONG_BASE_LABEL, &standardFont, false, true) <= limit) {
      showString(LONG_BASE_LABEL, &standardFont, 2, standard ? 32 : 26, vmNormal, false, true);
      // The text ends 3 columns before limit: with limit 390 and width 200 it starts at column
      // 187.
      showStringEnhanced(tmpString, font, (uint32_t)(limit - width - 3), textRow, vmNormal, tiny, true, 0, 0, 0, 0, true);
    }
    else {
      // Without room for the label the number starts at the left instead of being right-aligned.
      showStringEnhanced(tmpString, font, SHOWMODE ? 0 : 10, textRow, vmNormal, tiny, true, 0, 0, 0, 0, true);
    }
  }
  ruleAboveStackLines(lines);
}
