/*
 * Stores the calculator's flags and runs the items that set, clear, flip and test them. System
 * flags sit in two 64-bit words with change words beside them, user flags in globalFlags or in the
 * local word of the current subroutine level. The items go through changeFlag, which sorts a code
 * by its top bits and range. System flags then pass through setSystemFlag and its siblings, which
 * write the bit first and call systemFlagAction second, since that function reads the new value.
 * The underscore versions skip this follow-up, so systemFlagAction can use them without calling
 * itself again.
 */
#include "core/flags.h"
#include "core/presentation.h"
#include "core/entryState.h"
#include "core/temporaryInformation.h"
#include "core/screenRefreshMarks.h"
#include "core/programState.h"

#include "core/error.h"
#include "core/items.h"
#include "core/registers.h"

#include <cstdio>
#include <iterator>

uint64_t systemFlags0        = 0;
uint64_t systemFlags1        = 0;
uint64_t systemFlags0Changed = 0;
uint64_t systemFlags1Changed = 0;
// Has no flag word beside it: numbers from 128 up are change markers alone, such as SETTING_DMX,
// 129, at bit 1.
uint64_t systemFlags2Changed = 0;
// Bits 0..111 are the global flags and 112..125 the lettered ones, so two bits of the last word
// stay spare.
uint16_t globalFlags[8];

// Flags whose change requests a softmenu redraw.
static constexpr uint16_t refreshStateFlags[] = {
  FLAG_YMD, FLAG_DMY, FLAG_MDY, FLAG_TDM24, FLAG_CPXRES, FLAG_SPCRES, FLAG_CPXj, FLAG_POLAR, FLAG_LEAD0, FLAG_DENANY,
  FLAG_DENFIX, FLAG_SSIZE8, FLAG_MULTx, FLAG_ENGOVR, FLAG_ENDPMT, FLAG_HPRP, FLAG_MNUp1, FLAG_HPBASE, FLAG_NUMLOCK,
  FLAG_CPXMULT, FLAG_ERPN, FLAG_CARRY, FLAG_OVERFLOW, FLAG_FRCYC, FLAG_LARGELI, FLAG_alphaCAP, FLAG_2TO10,
  FLAG_AMORT_HP12C, FLAG_CPXPLOT, FLAG_SHOWX, FLAG_SHOWY, FLAG_PBOX, FLAG_PCURVE, FLAG_PCROS, FLAG_PPLUS, FLAG_PLINE,
  FLAG_SCALE, FLAG_VECT, FLAG_NVECT, FLAG_TOPHEX, FLAG_FGGR,
};
// Adding or dropping an entry above stops the build until this count is changed too.
static_assert(std::size(refreshStateFlags) == 41);

// Flags whose change also redraws the status bar.
static constexpr uint16_t clearStatusBarFlags[] = {
  FLAG_SBdate, FLAG_SBcr, FLAG_SBcpx, FLAG_SBang, FLAG_SBint, FLAG_SBmx, FLAG_SBtvm, FLAG_SBoc, FLAG_SBss, FLAG_SBstpw,
  FLAG_SBser, FLAG_SBprn, FLAG_SBbatV, FLAG_SBshfR, FLAG_SBfrac, FLAG_SBwoy, FLAG_SBtime, FLAG_FRACT, FLAG_IRFRAC, FLAG_IRFRQ,
};
static_assert(std::size(clearStatusBarFlags) == 20);


// Marks a change only when the bit really goes from 0 to 1; setting a flag that is already set
// leaves the change word alone.
void _setSystemFlag(int32_t sf) {
  // Drops the two property bits, so codes 0x8005 and 0xC005 both reach number 5.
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

// Needs no test of the old value, because a flip changes the bit each time.
void _flipSystemFlag(int32_t sf) {
  const int32_t number = sf & 0x3fff;
  *flagWord(number) ^= flagBit(number);
  *changeWord(number) |= flagBit(number);
}

// Runs after the bit is written, and also when the write changed nothing. The first part requests
// redraws, the switch then keeps flags that exclude each other consistent.
void systemFlagAction(uint16_t systemFlag, uint8_t action) {
  if(codeIsIn(refreshStateFlags, systemFlag)) {
    fnRefreshState();
  }
  else if(codeIsIn(clearStatusBarFlags, systemFlag)) {
    fnRefreshState();
    screenUpdatingMode &= ~SCRUPD_MANUAL_STATUSBAR;
  }
  else if(systemFlag == FLAG_BCD && getSystemFlag(FLAG_BCD) && action != FLAG_CLEAR && lastIntegerBase == 0) {
    if(getRegisterDataType(REGISTER_X) == dtShortInteger) {
      corePresentation()->shortIntegerShownInBase(10);   // BCD shows a short integer in base 10
    }
  }

  const bool nowSet = getSystemFlag(systemFlag);
  switch(systemFlag) {
    // FLAG_FRACT excludes the two IRFR flags. Clearing it switches neither of them back on.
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
    // Unlike the cases above, this one does not look at nowSet: touching FLAG_IRFRQ while
    // FLAG_FRACT is on moves the display from FLAG_FRACT to FLAG_IRFRAC.
    case FLAG_IRFRQ:
      if(getSystemFlag(FLAG_FRACT)) {
        _clearSystemFlag(FLAG_FRACT);
        _setSystemFlag(FLAG_IRFRAC);
      }
      break;
    // This flag and FLAG_SBwoy are never left on together by a set: the later one wins. Both may
    // be off.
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

// The code must carry its property bits. The bare number would write the same bit but match no
// FLAG_ code in systemFlagAction.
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

// Marks the number as changed without touching a flag, which also serves the SETTING_ markers that
// have no flag bit.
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
    // Flag 211 becomes bit 112 and flag 224 bit 125, directly behind the global flags.
    return flag - 99;
  }
  return -1;
}

static bool isLocalFlag(uint16_t flag) {
  return flag >= FIRST_LOCAL_FLAG && flag <= LAST_LOCAL_FLAG;
}

// Formats why a user flag number is not defined into tmpString.
static void describeUndefinedFlag(uint16_t flag) {
  // Numbers 144..210 lie in the gap between the local and the lettered flags; other undefined
  // numbers get the second text.
  if(flag > LAST_LOCAL_FLAG && flag < FLAG_M) {
    snprintf(tmpString, TMP_STR_LENGTH, "there is no local flag above .31 (%u)", flag);
  }
  else {
    snprintf(tmpString, TMP_STR_LENGTH, "there is no flag beyond FLAG_W (%u)", flag);
  }
}

// Reads a flag of any kind. An undefined number, or a local flag without a local word, reads as
// clear.
bool getFlag(uint16_t flag) {
  if(flag & 0x8000) {
    return getSystemFlag(flag);
  }
  const int32_t bit = globalFlagBit(flag);
  if(bit >= 0) {
    // Flag 100 is bit 4 of word 6, as 100 = 6 * 16 + 4.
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
    // Write protection is enforced here, for the items. setSystemFlag and its siblings do not test
    // bit 14, so direct calls can still change such a flag.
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
    // The flag is not written here; the presentation is told the wanted state, so a flip must
    // first be turned into on or off.
    if(flag == FLAG_ALPHA) {
      const bool set = (action == FLAG_SET) || (action == FLAG_FLIP && !getSystemFlag(FLAG_ALPHA));
      corePresentation()->alphaFlagChanged(set);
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
  // Taken before the action runs, since the action may overwrite the very flag being tested.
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

// Outside a running program the first call only asks, handing over this same function to be called
// on confirmation. A running program clears without asking.
void fnClFAll(uint16_t confirmation) {
  if(confirmation == NOT_CONFIRMED && programRunStop != PGM_RUNNING) {
    setConfirmationMode(fnClFAll);
    return;
  }
  // Covers the lettered flags too, as they share these words. System flags are left alone.
  for(uint16_t &word : globalFlags) {
    word = 0;
  }
  if(currentLocalFlags != nullptr) {
    *currentLocalFlags = 0;
  }
  temporaryInformation = programRunStop == PGM_RUNNING ? TI_NO_INFO : TI_CLEAR_ALL_FLAGS;
  screenUpdatingMode = SCRUPD_AUTO;
}

