/*
 * Sets the number format and the digit counts of the display. The format items share setFormat,
 * which resets digits, fraction flag and cycling mark before it stores the format; the cycle item
 * picks its successor and calls that item.
 */
#include "settings/displayFormatItems.h"

#include "core/calculatorSettings.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/screenRefreshMarks.h"
#include "core/systemFlags.h"
#include "menus/softmenus.h"

namespace {

// Compares before narrowing: 256 gives 19, where casting first would wrap to 0.
uint8_t atMost19(uint16_t digits) {
  return digits > 19 ? 19 : (uint8_t)digits;
}

void setFormat(uint8_t format, uint16_t displayFormatN) {
  fnDisplayFormatReset(displayFormatN);
  displayFormat = format;
  fnRefreshState();
}

}  // namespace

void fnDisplayFormatReset(uint16_t displayFormatN) {
  displayFormatDigits = atMost19(displayFormatN);
  clearSystemFlag(FLAG_FRACT);
  DM_Cycling = 0;
}

void fnDisplayFormatFix(uint16_t displayFormatN) {
  setFormat(DF_FIX, displayFormatN);
}

void fnDisplayFormatSci(uint16_t displayFormatN) {
  setFormat(DF_SCI, displayFormatN);
}

void fnDisplayFormatEng(uint16_t displayFormatN) {
  setFormat(DF_ENG, displayFormatN);
}

void fnDisplayFormatAll(uint16_t displayFormatN) {
  setFormat(DF_ALL, displayFormatN);
}

void fnDisplayFormatSigFig(uint16_t displayFormatN) {
  setFormat(DF_SF, displayFormatN);
}

void fnDisplayFormatUnit(uint16_t displayFormatN) {
  setFormat(DF_UN, displayFormatN);
}

// Leaves DM_Cycling alone, so changing the digits does not restart a cycle at UNIT.
void fnDisplayFormatDsp(uint16_t displayFormatN) {
  displayFormatDigits = atMost19(displayFormatN);
  clearSystemFlag(FLAG_FRACT);
  fnRefreshState();
}

void fnDisplayFormatTime(uint16_t displayFormatN) {
  timeDisplayFormatDigits = atMost19(displayFormatN);
}

void fnDisplayFormatCycle(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint8_t digits = displayFormatDigits;
  if(DM_Cycling == 0 && softmenu[softmenuStack[0].softmenuId].menuItem == -MNU_PREFIX) {
    fnDisplayFormatUnit(digits);
  }
  else {
    switch(displayFormat) {
      case DF_UN:  fnDisplayFormatSigFig(digits); break;
      case DF_SF:  fnDisplayFormatAll(digits);    break;
      case DF_ALL: fnDisplayFormatFix(digits);    break;
      case DF_FIX: fnDisplayFormatSci(digits);    break;
      case DF_SCI: fnDisplayFormatEng(digits);    break;
      default:     fnDisplayFormatUnit(digits);   break;
    }
  }
  // Set last, because the format item just called has cleared it. After FIX 4 with the prefix menu
  // on top, one press gives UNIT 4 and the next SIG 4; without the mark each press would give
  // UNIT.
  DM_Cycling = 1;
}
