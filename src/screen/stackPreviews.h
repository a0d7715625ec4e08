// What the stack lines show besides the registers: the parameters of the
// distribution menus and the estimates of the solver tool menu, the value
// of X·Y+Z in the menu of extra functions, and X in further bases above it.
// Each is drawn while the X line is drawn, over the lines above X, which
// the register line gives up for that call (displayStack is lowered there
// and restored by the register line).
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

// The reserved variables of the solver's estimates
#define RESERVED_VARIABLE_UEST  2044
#define RESERVED_VARIABLE_LEST  2045

// The top menu is a probability-distribution menu (DISTR and the menus of
// each distribution).
bool showingProbMenu(void);

// The top menu is the menu of one distribution (BINOM .. DISUNIFORM, with
// parameter lines; not DISTR nor the standard normal).
bool distributionMenuShown(void);
// The parameter lines are due on X: no error shown, not in program entry,
// and a distribution menu or the solver tool menu with estimates entered
// (and no solver result shown).
bool parameterLinesDue(void);
// Draws the parameter lines of the top menu (T, Z, Y for the first, second
// and third parameter) with the rule under them and lowers displayStack to
// the lines left; false, drawing nothing, for a menu without parameters.
bool displayParameterLines(void);
// One parameter line on the line of rowReg (Y, Z or T; others draw
// nothing): "Reg" and the register's letter (or the estimate's name), the
// name between equals signs (or "Upper =", "Lower ="), and the value of
// reg, or "invalid" when reg does not read as a real. prefix and text are
// scratch buffers (200 and TMP_STR_LENGTH bytes).
void stats_param_display(const char *name, calcRegister_t reg, char *prefix, char *text, calcRegister_t rowReg);

// The X·Y+Z preview is due: no SHOW, not in the plot, graph or number-entry
// modes, the menu of extra functions on top, and X or T a real or a long
// integer.
bool fmaPreviewDue(void);
// The operands of the product-sum: a real or a long integer; a real without
// an angle, or a long integer.
bool realOrLongInteger(calcRegister_t regist);
bool plainOperand(calcRegister_t regist);
// Draws "X·Y+Z=" and its value (with an 8-level stack also "T·A+B="), the
// rule under them, and lowers displayStack to 3.
void displayFmaPreview(void);
// *result = regist × (regist + 1) + (regist + 2), computed with one rounding
// in ctx and rounded to 34 digits; *angle is regist's angular tag when it
// is a real, else amNone. product and sum are working reals. False when one
// of the three is a short integer or does not read as a real.
bool registerFMA(calcRegister_t regist, real_t *product, real_t *sum, real34_t *result, uint32_t *angle, realContext_t *ctx);

// The other-base lines above X: a short integer (in number entry the short
// integer in Y) in base 10 or 16, 2 and the display base on the lines Y, Z
// and T that displayStack leaves, a long integer in the display base on T;
// then the rule under them. Only for regist X, with a base in play,
// displayStackSHOIDISP set, no distribution menu and no error shown.
void displayBaseMode(calcRegister_t regist);
