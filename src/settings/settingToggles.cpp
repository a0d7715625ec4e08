// The setting items that set, clear or flip system flags (SetSetting), and
// the alpha flag's effect on the calculator mode.
#include "settings/settingToggles.h"

#include "core/calculatorSettings.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/items.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "menus/softmenus.h"
#include "solver/equation.h"
#include "ui/tam.h"

#include <iterator>

// Settings that come as a pair of items: (clear code, set code, flag).
static constexpr struct { uint16_t clearCode, setCode, flag; } clearSetPairs[] = {
  {TF_H12, TF_H24, FLAG_TDM24}, {CU_I, CU_J, FLAG_CPXj}, {PS_DOT, PS_CROSS, FLAG_MULTx},
  {SS_4, SS_8, FLAG_SSIZE8}, {CM_RECTANGULAR, CM_POLAR, FLAG_POLAR}, {DO_SCI, DO_ENG, FLAG_ENGOVR},
};

// Settings that one item flips.
static constexpr uint16_t flipFlags[] = {
  FLAG_HPRP, FLAG_MNUp1, FLAG_HPBASE, FLAG_2TO10, FLAG_AMORT_HP12C, FLAG_PROPFR, FLAG_PRTACT, FLAG_LEAD0, FLAG_CPXRES,
  FLAG_SPCRES, FLAG_ERPN, FLAG_CARRY, FLAG_OVERFLOW, FLAG_FRCYC, FLAG_CPXMULT, FLAG_CPXPLOT, FLAG_SHOWX, FLAG_SHOWY,
  FLAG_PBOX, FLAG_PCURVE, FLAG_PCROS, FLAG_PPLUS, FLAG_PLINE, FLAG_SCALE, FLAG_VECT, FLAG_NVECT, FLAG_TOPHEX, FLAG_BCD,
  FLAG_LARGELI, FLAG_FRACT, FLAG_IRFRAC, FLAG_G_DOUBLETAP, FLAG_SHFT_4s, FLAG_FGGR, FLAG_TRACE, FLAG_NORM,
};
// The count must be changed together with the table; an entry added or lost by accident stops the
// build.
static_assert(std::size(flipFlags) == 36);



// Flips one of two exclusive settings; when it is now set the other is cleared.
static void flipExclusive(uint16_t flag, uint16_t other) {
  flipSystemFlag(flag);
  // The flag is tested after the flip. Both flags can end up off, but never both on.
  if(getSystemFlag(flag)) {
    clearSystemFlag(other);
  }
}

// Looks the code up in the pairs, then in the flip table, then in the switch. The first match
// wins, so a code added to a table never reaches its case below.
void SetSetting(uint16_t jmConfig) {
  for(const auto &pair : clearSetPairs) {
    if(jmConfig == pair.clearCode) {
      fnClearFlag(pair.flag);
      fnRefreshState();
      return;
    }
    if(jmConfig == pair.setCode) {
      fnSetFlag(pair.flag);
      fnRefreshState();
      return;
    }
  }
  if(codeIsIn(flipFlags, jmConfig)) {
    // For these settings the code is itself the flag number, so it is passed on unchanged.
    fnFlipFlag(jmConfig);
    fnRefreshState();
    return;
  }
  switch(jmConfig) {
    case JC_NL:
      flipSystemFlag(FLAG_NUMLOCK);
      showAlphaModeonGui();
      break;
    case JC_UC:
      alphaCase = (alphaCase == AC_LOWER) ? AC_UPPER : AC_LOWER;
      break;
    case JC_SS:
      // Steps 0, 1, 2 and back to 0; nextChar takes the new state at once.
      scrLock = (uint8_t)((scrLock + 1) % 3);
      nextChar = scrLock;
      showAlphaModeonGui();
      break;
    case SETTING_DREAL:
      flipSystemFlag(FLAG_DREAL);
      break;
    // Unlike flipExclusive, DENANY and DENFIX clear their partner in both directions, so switching
    // one off leaves both off.
    case FLAG_DENANY:
      flipSystemFlag(FLAG_DENANY);
      clearSystemFlag(FLAG_DENFIX);
      break;
    case FLAG_DENFIX:
      flipSystemFlag(FLAG_DENFIX);
      clearSystemFlag(FLAG_DENANY);
      break;
    case FLAG_BASE_MYM:
      flipExclusive(FLAG_BASE_MYM, FLAG_BASE_HOME);
      break;
    case FLAG_BASE_HOME:
      flipExclusive(FLAG_BASE_HOME, FLAG_BASE_MYM);
      break;
    case FLAG_MYM_TRIPLE:
      flipExclusive(FLAG_MYM_TRIPLE, FLAG_HOME_TRIPLE);
      break;
    case FLAG_HOME_TRIPLE:
      flipExclusive(FLAG_HOME_TRIPLE, FLAG_MYM_TRIPLE);
      break;
    case FLAG_FGLNLIM:
      flipExclusive(FLAG_FGLNLIM, FLAG_FGLNFUL);
      break;
    case FLAG_FGLNFUL:
      flipExclusive(FLAG_FGLNFUL, FLAG_FGLNLIM);
      break;
    // An unknown code changes no setting but still reaches the refresh below.
    default:
      break;
  }
  fnRefreshState();
}

void _setAlpha(void) {
  // In CM_EIM the mode is kept, so setting the flag there does not leave the equation editor.
  if(calcMode != CM_EIM) {
    calcModeAim(NOPARAM);
  }
}

void _clearAlpha(void) {
  if(calcMode != CM_EIM) {
    calcModeNormal();
    return;
  }
  // In CM_EIM the menu on top decides. Over MNU_EQ_EDIT the editor is left; over another menu only
  // that menu is closed and the mode stays.
  if(currentMenu() == -MNU_EQ_EDIT) {
    calcModeNormal();
    // A formula still without data is removed on leaving. The index is checked first, so
    // allFormulae is not read when there are no formulae.
    if(currentFormula < numberOfFormulae && allFormulae[currentFormula].pointerToFormulaData == PELMO_NULL) {
      deleteEquation(currentFormula);
    }
  }
  popSoftmenu();
}

void alphaFlagChanged(bool set) {
  // Argument entry is ended first, so the calcMode tests in _setAlpha and _clearAlpha see the mode
  // that holds after it.
  leaveTamModeIfEnabled();
  if(set) {
    _setAlpha();
  }
  else {
    _clearAlpha();
  }
}
