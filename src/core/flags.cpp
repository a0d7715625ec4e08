#include "core/flags.h"
#include "core/entryState.h"
#include "keyboard/calcModes.h"
#include "core/temporaryInformation.h"
#include "core/screenRefreshMarks.h"
#include "core/programState.h"

#include "core/error.h"
#include "core/items.h"
#include "core/registers.h"
#include "keyboard/baseChange.h"
#include "keyboard/keyboard.h"
#include "menus/softmenus.h"
#include "solver/equation.h"
#include "ui/tam.h"

#include <cstdio>
#include <iterator>

uint64_t systemFlags0        = 0;
uint64_t systemFlags1        = 0;
uint64_t systemFlags0Changed = 0;
uint64_t systemFlags1Changed = 0;
uint64_t systemFlags2Changed = 0;
uint16_t globalFlags[8];

// Flags whose change requests a softmenu redraw.
static constexpr uint16_t refreshStateFlags[] = {
  FLAG_YMD, FLAG_DMY, FLAG_MDY, FLAG_TDM24, FLAG_CPXRES, FLAG_SPCRES, FLAG_CPXj, FLAG_POLAR, FLAG_LEAD0, FLAG_DENANY,
  FLAG_DENFIX, FLAG_SSIZE8, FLAG_MULTx, FLAG_ENGOVR, FLAG_ENDPMT, FLAG_HPRP, FLAG_MNUp1, FLAG_HPBASE, FLAG_NUMLOCK,
  FLAG_CPXMULT, FLAG_ERPN, FLAG_CARRY, FLAG_OVERFLOW, FLAG_FRCYC, FLAG_LARGELI, FLAG_alphaCAP, FLAG_2TO10,
  FLAG_AMORT_HP12C, FLAG_CPXPLOT, FLAG_SHOWX, FLAG_SHOWY, FLAG_PBOX, FLAG_PCURVE, FLAG_PCROS, FLAG_PPLUS, FLAG_PLINE,
  FLAG_SCALE, FLAG_VECT, FLAG_NVECT, FLAG_TOPHEX, FLAG_FGGR,
};
static_assert(std::size(refreshStateFlags) == 41);

// Flags whose change also redraws the status bar.
static constexpr uint16_t clearStatusBarFlags[] = {
  FLAG_SBdate, FLAG_SBcr, FLAG_SBcpx, FLAG_SBang, FLAG_SBint, FLAG_SBmx, FLAG_SBtvm, FLAG_SBoc, FLAG_SBss, FLAG_SBstpw,
  FLAG_SBser, FLAG_SBprn, FLAG_SBbatV, FLAG_SBshfR, FLAG_SBfrac, FLAG_SBwoy, FLAG_SBtime, FLAG_FRACT, FLAG_IRFRAC, FLAG_IRFRQ,
};
static_assert(std::size(clearStatusBarFlags) == 20);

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
static_assert(std::size(flipFlags) == 36);

template<size_t n>
static bool isIn(const uint16_t (&list)[n], uint16_t code) {
  for(uint16_t c : list) {
    if(c == code) {
      return true;
    }
  }
  return false;
}

void _setSystemFlag(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  if(!getSystemFlag(sf)) {
    *flagWord(number) |= flagBit(number);
    *changeWord(number) |= flagBit(number);
  }
}

void _clearSystemFlag(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  if(getSystemFlag(sf)) {
    *flagWord(number) &= ~flagBit(number);
    *changeWord(number) |= flagBit(number);
  }
}

void _flipSystemFlag(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  *flagWord(number) ^= flagBit(number);
  *changeWord(number) |= flagBit(number);
}

void systemFlagAction(uint16_t systemFlag, uint8_t action) {
  if(isIn(refreshStateFlags, systemFlag)) {
    fnRefreshState();
  }
  else if(isIn(clearStatusBarFlags, systemFlag)) {
    fnRefreshState();
    screenUpdatingMode &= ~SCRUPD_MANUAL_STATUSBAR;
  }
  else if(systemFlag == FLAG_BCD && getSystemFlag(FLAG_BCD) && action != FLAG_CLEAR && lastIntegerBase == 0) {
    if(getRegisterDataType(REGISTER_X) == dtShortInteger) {   // BCD shows a short integer in base 10
      fnChangeBaseZorb(10);
    }
  }

  const bool nowSet = getSystemFlag(systemFlag);
  switch(systemFlag) {
    case FLAG_FRACT:
      if(nowSet) {
        _clearSystemFlag(FLAG_IRFRAC);
        _clearSystemFlag(FLAG_IRFRQ);
      }
      break;
    case FLAG_IRFRAC:
      if(nowSet) {
        _clearSystemFlag(FLAG_FRACT);
        _setSystemFlag(FLAG_IRFRQ);
      }
      break;
    case FLAG_IRFRQ:
      if(getSystemFlag(FLAG_FRACT)) {
        _clearSystemFlag(FLAG_FRACT);
        _setSystemFlag(FLAG_IRFRAC);
      }
      break;
    case FLAG_SBtime:
      if(nowSet) {
        _clearSystemFlag(FLAG_SBwoy);
      }
      break;
    case FLAG_SBwoy:
      if(nowSet) {
        _clearSystemFlag(FLAG_SBtime);
      }
      break;
    case FLAG_SBfrac:
      lastIntegerBase = 0;
      break;
    default:
      break;
  }
}

void setSystemFlag(int32_t sf) {
  _setSystemFlag(sf);
  systemFlagAction((uint16_t)sf, FLAG_SET);
}

void clearSystemFlag(int32_t sf) {
  _clearSystemFlag(sf);
  systemFlagAction((uint16_t)sf, FLAG_CLEAR);
}

void flipSystemFlag(int32_t sf) {
  _flipSystemFlag(sf);
  systemFlagAction((uint16_t)sf, FLAG_FLIP);
}

void forceSystemFlag(int32_t sf, int set) {
  if(set) {
    setSystemFlag(sf);
  }
  else {
    clearSystemFlag(sf);
  }
}

void setSystemFlagChanged(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  *changeWord(number) |= flagBit(number);
}

void setAllSystemFlagChanged(void) {
  systemFlags0Changed = ~(uint64_t)0;
  systemFlags1Changed = ~(uint64_t)0;
  systemFlags2Changed = ~(uint64_t)0;
}

// Bit of a global or lettered flag in globalFlags, -1 for other numbers.
static int32_t globalFlagBit(uint16_t flag) {
  if(flag <= LAST_GLOBAL_FLAG) {
    return flag;
  }
  if(flag >= FLAG_M && flag <= FLAG_W) {
    return flag - 99;
  }
  return -1;
}

static bool isLocalFlag(uint16_t flag) {
  return flag >= FIRST_LOCAL_FLAG && flag <= LAST_LOCAL_FLAG;
}

// Formats why a user flag number is not defined into tmpString.
static void describeUndefinedFlag(uint16_t flag) {
  if(flag > LAST_LOCAL_FLAG && flag < FLAG_M) {
    snprintf(tmpString, TMP_STR_LENGTH, "there is no local flag above .31 (%u)", flag);
  }
  else {
    snprintf(tmpString, TMP_STR_LENGTH, "there is no flag beyond FLAG_W (%u)", flag);
  }
}

bool getFlag(uint16_t flag) {
  if(flag & 0x8000) {
    return getSystemFlag(flag);
  }
  const int32_t bit = globalFlagBit(flag);
  if(bit >= 0) {
    return (globalFlags[bit / 16] >> (bit % 16)) & 1;
  }
  if(isLocalFlag(flag)) {
    if(currentLocalFlags == nullptr) {
      moreInfoOnError("In function getFlag:", "no local flags defined!", nullptr, nullptr);
      return false;
    }
    return (*currentLocalFlags >> (flag - FIRST_LOCAL_FLAG)) & 1;
  }
  describeUndefinedFlag(flag);
  return false;
}

// Sets (FLAG_SET), clears or flips a flag as the SF, CF and FF items do.
static void changeFlag(uint16_t flag, uint8_t action, const char *function) {
  char detail[64];
  snprintf(detail, sizeof(detail), "In function %s:", function);

  if(flag & 0x8000) {
    if(flag & 0x4000) {
      temporaryInformation = TI_NO_INFO;
      if(programRunStop == PGM_WAITING) {
        programRunStop = PGM_STOPPED;
      }
      displayCalcErrorMessage(ERROR_WRITE_PROTECTED_SYSTEM_FLAG, REGISTER_Z, REGISTER_X);
      const char *verb = action == FLAG_SET ? "set" : (action == FLAG_CLEAR ? "clear" : "flip");
      char line1[40], line2[40];
      snprintf(line1, sizeof(line1), "Tying to %s a write", verb);
      snprintf(line2, sizeof(line2), "protected system flag (%u)!", flag & 0x3fff);
      moreInfoOnError(detail, line1, line2, nullptr);
      return;
    }
    if(flag == FLAG_ALPHA) {
      leaveTamModeIfEnabled();
      const bool set = (action == FLAG_SET) || (action == FLAG_FLIP && !getSystemFlag(FLAG_ALPHA));
      if(set) {
        _setAlpha();
      }
      else {
        _clearAlpha();
      }
      return;
    }
    if(action == FLAG_SET) {
      setSystemFlag(flag);
    }
    else if(action == FLAG_CLEAR) {
      clearSystemFlag(flag);
    }
    else {
      flipSystemFlag(flag);
    }
    return;
  }

  const int32_t bit = globalFlagBit(flag);
  if(bit >= 0) {
    const uint16_t mask = (uint16_t)(1u << (bit % 16));
    uint16_t &word = globalFlags[bit / 16];
    word = action == FLAG_SET ? (uint16_t)(word | mask) : (action == FLAG_CLEAR ? (uint16_t)(word & ~mask) : (uint16_t)(word ^ mask));
    return;
  }
  if(isLocalFlag(flag)) {
    if(currentLocalFlags == nullptr) {
      moreInfoOnError(detail, "no local flags defined!", nullptr, nullptr);
      return;
    }
    const uint32_t mask = 1u << (flag - FIRST_LOCAL_FLAG);
    *currentLocalFlags = action == FLAG_SET ? (*currentLocalFlags | mask) : (action == FLAG_CLEAR ? (*currentLocalFlags & ~mask) : (*currentLocalFlags ^ mask));
    return;
  }
  describeUndefinedFlag(flag);
  moreInfoOnError(detail, tmpString, nullptr, nullptr);
}

void fnSetFlag(uint16_t flag) {
  changeFlag(flag, FLAG_SET, "fnSetFlag");
}

void fnClearFlag(uint16_t flag) {
  changeFlag(flag, FLAG_CLEAR, "fnClearFlag");
}

void fnFlipFlag(uint16_t flag) {
  changeFlag(flag, FLAG_FLIP, "fnFlipFlag");
}

void fnGetSystemFlag(uint16_t systemFlag) {
  temporaryInformation = getSystemFlag(systemFlag) ? TI_TRUE : TI_FALSE;
}

void fnIsFlagClear(uint16_t flag) {
  temporaryInformation = getFlag(flag) ? TI_FALSE : TI_TRUE;
}

void fnIsFlagSet(uint16_t flag) {
  temporaryInformation = getFlag(flag) ? TI_TRUE : TI_FALSE;
}

// A test followed by an action on the flag; the answer stays unless the
// action raises an error.
static void testThenAct(uint16_t flag, bool answerWhenSet, void (*action)(uint16_t)) {
  const uint8_t answer = (getFlag(flag) == answerWhenSet) ? TI_TRUE : TI_FALSE;
  action(flag);
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = answer;
  }
}

void fnIsFlagClearClear(uint16_t flag) {
  testThenAct(flag, false, fnClearFlag);
}

void fnIsFlagClearSet(uint16_t flag) {
  testThenAct(flag, false, fnSetFlag);
}

void fnIsFlagClearFlip(uint16_t flag) {
  testThenAct(flag, false, fnFlipFlag);
}

void fnIsFlagSetClear(uint16_t flag) {
  testThenAct(flag, true, fnClearFlag);
}

void fnIsFlagSetSet(uint16_t flag) {
  testThenAct(flag, true, fnSetFlag);
}

void fnIsFlagSetFlip(uint16_t flag) {
  testThenAct(flag, true, fnFlipFlag);
}

void fnClFAll(uint16_t confirmation) {
  if(confirmation == NOT_CONFIRMED && programRunStop != PGM_RUNNING) {
    setConfirmationMode(fnClFAll);
    return;
  }
  for(uint16_t &word : globalFlags) {
    word = 0;
  }
  if(currentLocalFlags != nullptr) {
    *currentLocalFlags = 0;
  }
  temporaryInformation = programRunStop == PGM_RUNNING ? TI_NO_INFO : TI_CLEAR_ALL_FLAGS;
  screenUpdatingMode = SCRUPD_AUTO;
}

// Flips one of two exclusive settings; when it is now set the other is cleared.
static void flipExclusive(uint16_t flag, uint16_t other) {
  flipSystemFlag(flag);
  if(getSystemFlag(flag)) {
    clearSystemFlag(other);
  }
}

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
  if(isIn(flipFlags, jmConfig)) {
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
      scrLock = (uint8_t)((scrLock + 1) % 3);
      nextChar = scrLock;
      showAlphaModeonGui();
      break;
    case SETTING_DREAL:
      flipSystemFlag(FLAG_DREAL);
      break;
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
    default:
      break;
  }
  fnRefreshState();
}

void _setAlpha(void) {
  if(calcMode != CM_EIM) {
    calcModeAim(NOPARAM);
  }
}

void _clearAlpha(void) {
  if(calcMode != CM_EIM) {
    calcModeNormal();
    return;
  }
  if(currentMenu() == -MNU_EQ_EDIT) {
    calcModeNormal();
    if(currentFormula < numberOfFormulae && allFormulae[currentFormula].pointerToFormulaData == PELMO_NULL) {
      deleteEquation(currentFormula);
    }
  }
  popSoftmenu();
}
