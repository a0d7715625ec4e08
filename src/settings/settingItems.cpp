/*
 * Stores settings given as an item's argument or as the integer in X, and puts current settings
 * into X as long integers. Depending on the setting, an argument out of range is clamped, ignored
 * or replaced by a default before it reaches the global variable. Setters that read X go through
 * integerFromX and store nothing when it returns false; ISM, ADM, DMXX and NDEC then hand over to
 * a setter that takes an argument. Getters push through pushUnsignedSetting or fnIntInputLongint.
 * Several setters end with fnRefreshState.
 */
#include "settings/settingItems.h"

#include "core/calculatorSettings.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "core/typeDefinitions.h"
#include "core/valuePushing.h"
#include "display/fractions.h"
#include "keyboard/keyboard.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softmenus.h"
#include "settings/displayFormatItems.h"
#include "ui/tam.h"

namespace {

// Lifts the stack and leaves value in X as a long integer; stack lift stays
// as the dispatcher sets it.
void pushUnsignedSetting(uint32_t value) {
  // The value is written only if lastErrorCode is clear after the lift, so a failed lift does not
  // cost the old X.
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    uInt64ToLongIntegerRegister(value, false, REGISTER_X);
  }
}

// X as an integer clamped to the int32 range; false (with the error shown)
// when X holds no integer.
bool integerFromX(int32_t *value) {
  longInteger_t x;
  uint8_t fractional = 0;
  if(!getRegisterAsLongInt(REGISTER_X, x, &fractional)) {
    // Each way out of this function frees x, the failing ones too; a new return has to do the
    // same.
    longIntegerFree(x);
    return false;
  }
  if(fractional) {
    longIntegerFree(x);
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    return false;
  }
  // The limits are tested on the long integer, before narrowing, so 3000000000 gives 2147483647
  // and does not wrap to a negative number.
  if(longIntegerCompareInt(x, INT32_MAX) > 0) {
    *value = INT32_MAX;
  }
  else if(longIntegerCompareInt(x, INT32_MIN) < 0) {
    *value = INT32_MIN;
  }
  else {
    longIntegerToInt32(x, *value);
  }
  longIntegerFree(x);
  return true;
}

// A mode shown on the status bar: a change marks its marker, the softkeys
// that show it are redrawn; a value above last changes nothing.
void setModeWithMarker(uint8_t *mode, uint16_t value, uint16_t last, int32_t marker) {
  if(value > last) {
    return;
  }
  // The comparison needs the old value, so it comes before the store. Choosing the mode already in
  // force marks nothing but still refreshes.
  if(*mode != value) {
    setSystemFlagChanged(marker);
  }
  *mode = (uint8_t)value;
  fnRefreshState();
}

// Callers pass uint16_t arguments too; widened to int32_t they stay positive, so 65535 ends at
// high, not at low.
int32_t clamped(int32_t value, int32_t low, int32_t high) {
  return value < low ? low : (value > high ? high : value);
}

}  // namespace

void fnSetRoundingMode(uint16_t mode) {
  if(mode < NUMBER_OF_ROUNDING_MODES) {
    setRoundingMode((uint8_t)mode);
  }
}

void fnGetRoundingMode(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnIntInputLongint(roundingMode);
}

void fnIntegerMode(uint16_t mode) {
  setModeWithMarker(&shortIntegerMode, mode, SIM_SIGNMT, SETTING_SINT_MODE);
}

void fnGetIntegerSignMode(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The numbers are those fnSetISM accepts, so a value read here and given back restores the mode:
  // -1 is none of 0, 1 and 2 and so chooses SIM_SIGNMT.
  switch(shortIntegerMode) {
    case SIM_2COMPL: fnIntInputLongint(2);  break;
    case SIM_1COMPL: fnIntInputLongint(1);  break;
    case SIM_UNSIGN: fnIntInputLongint(0);  break;
    default:         fnIntInputLongint(-1); break;
  }
}

void fnSetISM(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  int32_t value;
  if(!integerFromX(&value)) {
    return;
  }
  // Values clamped by integerFromX need no extra case: they are none of 0, 1 and 2 and end in
  // SIM_SIGNMT.
  fnIntegerMode(value == 0 ? SIM_UNSIGN : value == 1 ? SIM_1COMPL : value == 2 ? SIM_2COMPL : SIM_SIGNMT);
}

void fnGetWordSize(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  pushUnsignedSetting(shortIntegerWordSize);
  temporaryInformation = TI_BITS;
}

void fnByteShortcutsS(uint16_t wordSize) {
  // The word size goes on unchecked, and the sign mode is set whatever fnSetWordSize made of it.
  fnSetWordSize(wordSize);
  fnIntegerMode(SIM_2COMPL);
}

void fnByteShortcutsU(uint16_t wordSize) {
  fnSetWordSize(wordSize);
  fnIntegerMode(SIM_UNSIGN);
}

void fnSetBCD(uint16_t bcd) {
  if(bcd >= BCDu && bcd <= BCD10c) {
    bcdDisplaySign = (uint8_t)bcd;
  }
}

void fnShoiXRepeats(uint16_t lines) {
  // An argument above 3 counts as 3.
  displayStackSHOIDISP = (uint8_t)clamped(lines, 0, 3);
  fnRefreshState();
}

void fnSetBaseNr(uint16_t base) {
  // The base lines are drawn in bases 2 to 16 only.
  if(base <= 16) {
    // Base 16 is stored as it is, while 17 and above leave the old dispBase in force.
    dispBase = base == 1 ? 0 : (uint8_t)base;
  }
}

void fnSetSignificantDigits(uint16_t digits) {
  // 0 and 35 both store 34, 12 stores 12; the setter itself never stores 0.
  significantDigits = (digits == 0 || digits > 34) ? 34 : (uint8_t)digits;
}

void fnGetSignificantDigits(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Should the variable hold 0 all the same, it is reported as 34, the meaning the setter gives to
  // 0.
  fnIntInputLongint(significantDigits == 0 ? 34 : significantDigits);
}

void fnSetFractionDigits(uint16_t digits) {
  fractionDigits = (digits == 0 || digits > 34) ? 34 : (uint8_t)digits;
}

void fnGetFractionDigits(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnIntInputLongint(fractionDigits == 0 ? 34 : fractionDigits);
}

void fnRange(uint16_t limit) {
  // 50 becomes 99 and 65535 becomes 6145; the clamp comes before the cast, so the result fits
  // int16_t.
  exponentLimit = (int16_t)clamped(limit, 99, 6145);
}

void fnGetRange(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  pushUnsignedSetting((uint32_t)exponentLimit);
}

void fnHide(uint16_t limit) {
  // 0 has to be picked out before the clamp, which would turn it into 12. Otherwise 5 gives 12 and
  // 200 gives 99.
  exponentHideLimit = limit == 0 ? 0 : (int16_t)clamped(limit, 12, 99);
}

void fnGetHide(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  pushUnsignedSetting((uint32_t)exponentHideLimit);
}

void fnAngularMode(uint16_t angularMode) {
  setModeWithMarker(&currentAngularMode, angularMode, amMultPi, SETTING_AMODE);
}

void fnGetADM(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnIntInputLongint(currentAngularMode);
}

void fnSetADM(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  int32_t value;
  // The order of the tests matters: value is set only when integerFromX succeeds, and the range is
  // checked before the cast, which would turn 65536 into a valid 0.
  if(integerFromX(&value) && value >= 0 && value <= amMultPi) {
    fnAngularMode((uint16_t)value);
  }
}

void fnGetDMX(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnIntInputLongint((int32_t)denMax);
}

void fnSetDMX(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  int32_t value;
  // Clamping before the cast keeps large values large: 70000 goes on as 10000, where the bare cast
  // would make it 4464. Negative values go on as 0.
  if(integerFromX(&value)) {
    // fnDenMax makes 1 and everything above 9999 into 9999
    fnDenMax((uint16_t)clamped(value, 0, 10000));
  }
}

void fnGetREALDF(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnIntInputLongint(displayFormat);
}

void fnSetREALDF(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  int32_t value;
  // The format is stored directly, without fnDisplayFormatDsp, so displayFormatDigits keeps its
  // value.
  if(integerFromX(&value) && value >= DF_ALL && value <= DF_UN) {
    displayFormat = (uint8_t)value;
  }
}

void fnGetNDEC(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnIntInputLongint(displayFormatDigits);
}

void fnSetNDEC(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  int32_t value;
  if(integerFromX(&value)) {
    // -5 gives 0 digits and 25 gives 19.
    fnDisplayFormatDsp((uint16_t)clamped(value, 0, 19));
  }
}

void fnSettingsDispFormatGrpL(uint16_t digits) {
  // Group sizes are held to 0..9 here and in the three setters below, so 12 is stored as 9.
  grpGroupingLeft = (uint8_t)clamped(digits, 0, 9);
}

void fnSettingsDispFormatGrp1Lo(uint16_t digits) {
  grpGroupingGr1LeftOverflow = (uint8_t)clamped(digits, 0, 9);
}

void fnSettingsDispFormatGrp1L(uint16_t digits) {
  grpGroupingGr1Left = (uint8_t)clamped(digits, 0, 9);
}

void fnSettingsDispFormatGrpR(uint16_t digits) {
  grpGroupingRight = (uint8_t)clamped(digits, 0, 9);
}

void fnMenuGapL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Menus are named by the negated MNU_ number, here and wherever showSoftmenu is called.
  showSoftmenu(-MNU_GAP_L);
}

void fnMenuGapRX(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  showSoftmenu(-MNU_GAP_RX);
}

void fnMenuGapR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  showSoftmenu(-MNU_GAP_R);
}

void fnInDefault(uint16_t inputDefault) {
  if(inputDefault != ID_OMBRI && inputDefault != ID_DP && inputDefault != ID_CPXDP && inputDefault != ID_LI) {
    return;
  }
  Input_Default = (uint8_t)inputDefault;
  // The last base is cleared with every accepted choice, even when the same default is chosen
  // again.
  lastIntegerBase = 0;
  fnRefreshState();
}

void fnFractionType(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!getSystemFlag(FLAG_FRCYC)) {
    // Without FRCYC just one flag changes: IRFRAC when IRFRQ is set, otherwise FRACT. PROPFR and
    // IRFRQ stay as they are.
    flipSystemFlag(getSystemFlag(FLAG_IRFRQ) ? FLAG_IRFRAC : FLAG_FRACT);
    return;
  }
  // The state is 8 IRFRAC + 4 IRFRQ + 2 PROPFR + FRACT; the cycle is
  // FRACT, IRFRAC+IRFRQ+PROPFR, IRFRAC+IRFRQ, FRACT+PROPFR, FRACT ...
  const int state = (getSystemFlag(FLAG_IRFRAC) ? 8 : 0) + (getSystemFlag(FLAG_IRFRQ) ? 4 : 0)
                  + (getSystemFlag(FLAG_PROPFR) ? 2 : 0) + (getSystemFlag(FLAG_FRACT) ? 1 : 0);
  int next;
  // States outside the cycle join it here: 0 goes to 1, while 4 and 6 gain IRFRAC and become 12
  // and 14. The default takes 12 on to 3, and also every state not listed, such as 2.
  switch(state) {
    case 0: case 3:  next = 1;  break;
    case 1: case 6:  next = 14; break;
    case 14: case 4: next = 12; break;
    default:         next = 3;  break;
  }
  forceSystemFlag(FLAG_IRFRAC, next & 8);
  forceSystemFlag(FLAG_IRFRQ,  next & 4);
  forceSystemFlag(FLAG_PROPFR, next & 2);
  forceSystemFlag(FLAG_FRACT,  next & 1);
}

void fnLongPressSwitches(uint16_t value) {
  // The value itself tells which setting it is for; a value in one range leaves the other setting
  // alone.
  if(value >= RBX_M14 && value <= RBX_M1234) {
    LongPressM = (uint8_t)value;
  }
  else if(value >= RBX_F14 && value <= RBX_F1234) {
    LongPressF = (uint8_t)value;
  }
  else {
    LongPressM = RBX_M1234;
    LongPressF = RBX_F124;
  }
}

void fnSafeReset(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Read before any flag is changed, since all the choices below depend on it. With only SHFT_4s
  // on, the first run turns the options off and the second turns on FGLNFUL, G_DOUBLETAP, SHFT_4s
  // and HOME_TRIPLE.
  const bool anyOn = getSystemFlag(FLAG_G_DOUBLETAP) || getSystemFlag(FLAG_SHFT_4s) || getSystemFlag(FLAG_HOME_TRIPLE)
                  || getSystemFlag(FLAG_MYM_TRIPLE);
  forceSystemFlag(FLAG_FGLNFUL, !anyOn);
  clearSystemFlag(FLAG_FGLNLIM);
  forceSystemFlag(FLAG_G_DOUBLETAP, !anyOn);
  forceSystemFlag(FLAG_SHFT_4s, !anyOn);
  forceSystemFlag(FLAG_HOME_TRIPLE, !anyOn);
  // MYM_TRIPLE counts in anyOn but is cleared in both directions, as HOME_TRIPLE is the one
  // switched on. The base flags likewise end the same either way: BASE_MYM on, BASE_HOME off.
  clearSystemFlag(FLAG_MYM_TRIPLE);
  clearSystemFlag(FLAG_BASE_HOME);
  setSystemFlag(FLAG_BASE_MYM);
}

void fnCFGsettings(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Nothing is flipped here; the prompt for ITM_FF collects the flag first.
  tamEnterMode(ITM_FF);
  showSoftmenu(-MNU_SYSFL);
}

void fnFreeMemory(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The free memory is read before the push, so it does not count what the lift and the new long
  // integer take.
  pushUnsignedSetting(getFreeRamMemory());
  temporaryInformation = TI_BYTES;
}

void fnFreeFlashMemory(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  pushUnsignedSetting(getFreeFlash());
}

void fnGetLastErr(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // pushUnsignedSetting stores only while lastErrorCode is ERROR_NONE, so the code to report has
  // to come from previousErrorCode.
  pushUnsignedSetting(previousErrorCode);
}

void fnVersion(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Only the information to show is chosen; the stack is left alone, as in fnWho.
  temporaryInformation = TI_VERSION;
}

void fnWho(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  temporaryInformation = TI_WHO;
}
