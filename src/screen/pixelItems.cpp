/*
 * Lets a program draw on the screen at positions taken from the stack. The drawing items first
 * turn X and Y into a checked pixel position, and an unusable value raises an error and ends the
 * item before anything is drawn. They then mark the screen regions as manually drawn in
 * screenUpdatingMode and only afterwards write to the frame buffer. Positions count upward from
 * the bottom, so each item converts y to a screen row itself.
 */
#include "screen/pixelItems.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/errorCodes.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/loops.h"
#include "core/programState.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "display/display.h"
#include "mathematics/shortIntegers.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"

#include <cstdio>

#define GRAMOD_VARIABLE 2040   // the reserved long integer that chooses AGRAPH's drawing

#define STATUS_BAR_ROWS 25     // rows 0..24 hold the status bar for these items

static void outOfRange(const char *line) {
  displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function _getPositionFromRegister:", line, "this value is negative or too big!", nullptr);
}

static void notForAddressing(const char *function, calcRegister_t regist) {
  char line[80];
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  snprintf(line, sizeof(line), "register %d is %s:", regist, getRegisterDataTypeName(regist, true, false));
  moreInfoOnError(function, line, "not suited for addressing!", nullptr);
}

// Both numeric types are checked against 0 and bound before the value is narrowed to 32 bits, so
// the conversion cannot overflow. With bound 400, the real 399.7 gives 399 and the long integer
// 400 raises the range error.
int32_t getPositionFromRegister(calcRegister_t regist, int32_t bound) {
  char line[1200];
  switch(getRegisterDataType(regist)) {
    case dtReal34: {
      const real34_t *x = REGISTER_REAL34_DATA(regist);
      real34_t zero, limit, c;
      real34Zero(&zero);
      uInt32ToReal34(&limit, (uint32_t)bound);
      real34Compare(&c, x, &zero, &ctxtReal34);
      // The comparison yields -1, 0, 1 or NaN, and a NaN in the register counts as out of range.
      // The sign is tested before truncation, so -0.5 is refused rather than becoming 0, while -0
      // compares equal to zero and passes.
      const bool negative = real34IsNaN(&c) || (real34IsNegative(&c) && !real34IsZero(&c));
      real34Compare(&c, x, &limit, &ctxtReal34);
      const bool below = !real34IsNaN(&c) && real34IsNegative(&c) && !real34IsZero(&c);
      if(negative || !below) {
        char text[REAL34_STRING_LENGTH];
        snprintf(line, sizeof(line), "x %d = %s:", regist, real34ToString(x, text));
        outOfRange(line);
        return -1;
      }
      real_t wide;
      bool   unused;
      real34ToReal(x, &wide);
      return (int32_t)realToUint32Pelmo(&wide, &unused);
    }
    case dtLongInteger: {
      longInteger_t n;
      convertLongIntegerRegisterToLongInteger(regist, n);
      if(longIntegerIsNegative(n) || longIntegerCompareInt(n, bound) >= 0) {
        char text[1100];
        longIntegerToAllocatedString(n, text, sizeof(text));
        // The number is released on this path too; its digits are already in text for the message.
        longIntegerFree(n);
        snprintf(line, sizeof(line), "register %d = %s:", regist, text);
        outOfRange(line);
        return -1;
      }
      const int32_t position = (int32_t)mpz_get_si(n);
      longIntegerFree(n);
      return position;
    }
    default:
      notForAddressing("In function _getPositionFromRegister:", regist);
      return -1;
  }
}

// x from X (0..399) and y from Y (0..239); false after an error.
static bool getPixelPos(int32_t *x, int32_t *y) {
  *x = getPositionFromRegister(REGISTER_X, SCREEN_WIDTH);
  // Success is read from lastErrorCode, not from the -1, so it must be ERROR_NONE on entry. A bad
  // X ends the check here, and Y is then not read.
  if(lastErrorCode != ERROR_NONE) {
    return false;
  }
  *y = getPositionFromRegister(REGISTER_Y, SCREEN_HEIGHT);
  return lastErrorCode == ERROR_NONE;
}

// Marks are only added, so claims from several items accumulate. The status bar is claimed
// separately because a drawing below it need not stop the bar from being refreshed.
static void claimDrawing(bool statusBar) {
  screenUpdatingMode |= SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU | SCRUPD_MANUAL_SHIFT_STATUS;
  if(statusBar) {
    screenUpdatingMode |= SCRUPD_MANUAL_STATUSBAR;
  }
}

void fnPixel(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  int32_t x, y;
  if(!getPixelPos(&x, &y)) {
    return;
  }
  // With y = 215 the pixel is in row 24 and claims the status bar; with y = 214 it is in row 25
  // and does not.
  claimDrawing(SCREEN_HEIGHT - 1 - y < STATUS_BAR_ROWS);
  setBlackPixel((uint32_t)x, (uint32_t)(SCREEN_HEIGHT - 1 - y));
}

void fnPoint(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  int32_t x, y;
  if(!getPixelPos(&x, &y)) {
    return;
  }
  // The extra 1 tests the top row of the square, one above its centre. The regions are claimed
  // even when the edge test below draws nothing.
  claimDrawing(SCREEN_HEIGHT - 1 - y - 1 < STATUS_BAR_ROWS);
  if(x == 0 || x == SCREEN_WIDTH - 1 || y == 0 || y == SCREEN_HEIGHT - 1) {
    return;  // the square would reach past an edge
  }
  // The rectangle starts at its top left corner: y = 1 gives rows 237 to 239, centred on row 238.
  lcd_fill_rect((uint32_t)(x - 1), (uint32_t)(SCREEN_HEIGHT - 2 - y), 3, 3, 0xFF);
}

void fnAGraph(uint16_t regist) {
  int32_t x, y;
  if(!getPixelPos(&x, &y)) {
    return;
  }
  if(getRegisterDataType(regist) != dtShortInteger) {
    notForAddressing("In function fnAGraph:", (calcRegister_t)regist);
    return;
  }
  longInteger_t modeValue;
  convertLongIntegerRegisterToLongInteger(GRAMOD_VARIABLE, modeValue);
  const long mode = mpz_get_si(modeValue);
  longIntegerFree(modeValue);

  const int32_t bottomRow = SCREEN_HEIGHT - 1 - y;
  claimDrawing(bottomRow - shortIntegerWordSize < STATUS_BAR_ROWS);

  // The conversion depends on shortIntegerMode. Unsigned mode is set for this one call so that
  // bits receives the whole pattern, the top bit included, instead of a magnitude with a separate
  // sign; the user's mode is put back straight after.
  const uint8_t savedMode = shortIntegerMode;
  shortIntegerMode = SIM_UNSIGN;
  uint16_t sign;
  uint64_t bits;
  convertShortIntegerRegisterToUInt64((calcRegister_t)regist, &sign, &bits);
  shortIntegerMode = savedMode;

  for(int i = 0; i < shortIntegerWordSize; i++) {
    const int32_t row = bottomRow - i;
    if(row < 0) {
      break;  // the column has passed the top of the screen: no pixel for the higher bits
    }
    const bool one = (bits >> i) & 1;
    // A mode outside 0 to 3 draws nothing, yet the regions stay claimed and X still advances.
    switch(mode) {
      case 0: if(one) { setBlackPixel((uint32_t)x, (uint32_t)row); } break;
      case 1: if(one) { setBlackPixel((uint32_t)x, (uint32_t)row); } else { setWhitePixel((uint32_t)x, (uint32_t)row); } break;
      case 2: if(one) { setWhitePixel((uint32_t)x, (uint32_t)row); } break;
      case 3: if(one) { flipPixel((uint32_t)x, (uint32_t)row); } break;
      default: break;
    }
  }
  // Repeated calls thus draw neighbouring columns from left to right. The error returns above
  // leave X unchanged.
  fnInc(REGISTER_X);
}

void fnClLcd(uint16_t mode) {
  int32_t x = 0, y = 0;
  // The full clear does not read the stack, so it cannot fail on its contents, and x = y = 0 makes
  // the rectangle below cover the screen. With x = 100 and y = 40 it is 300 columns wide and
  // covers rows 0 to 199.
  if(mode == CLLCD_XY && !getPixelPos(&x, &y)) {
    return;
  }
  screenUpdatingMode |= SCRUPD_MANUAL_STATUSBAR | SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU | SCRUPD_MANUAL_SHIFT_STATUS;
  lcd_fill_rect((uint32_t)x, 0, (uint32_t)(SCREEN_WIDTH - x), (uint32_t)(SCREEN_HEIGHT - y), 0);
}

void fnClDisplay(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  temporaryInformation = TI_NO_INFO;
  if(programRunStop == PGM_RUNNING) {
    // The status bar marks must go before the refresh, or the bar would stay as it was. The marks
    // for stack, menu and shift area are left alone.
    screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STATUSBAR | SCRUPD_SKIP_STATUSBAR_ONE_TIME);
    refreshScreen(242);
  }
}
