// The input lines drawn outside the register formatting: the number being
// typed on the X line, and the preview of the held key's item name on the
// T line.
#include "screen/inputLines.h"
#include "screen/showView.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/charString.h"
#include "core/items.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "core/typeDefinitions.h"
#include "display/display.h"
#include "keyboard/numberEntry.h"
#include "keyboard/numberEntryDisplay.h"
#include "pelmo-gtk/hal/lcd.h"
#include "core/fonts.h"
#include "keyboard/keyboard.h"
#include "screen/lcdTick.h"
#include "screen/screen.h"
#include "programming/manage.h"
#include "menus/assignMode.h"
#include "menus/softmenus.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstring>


// ---------------------------------------------------------------------------
// The number-entry line
// ---------------------------------------------------------------------------
namespace {

void showAngularModeGlyph(uint32_t angularMode, const font_t *font, uint32_t x, int32_t y) {
  const char *glyph = nullptr;
  switch(angularMode) {
    case amRadian: glyph = STD_SUP_BOLD_r; break;
    case amGrad:   glyph = STD_SUP_BOLD_g; break;
    case amDegree: glyph = STD_DEGREE;     break;
    case amMultPi: glyph = STD_SUP_pir;    break;
    case amSecond: glyph = "s";            break;
    default:       break;
  }
  if(glyph != nullptr) {
    showString(glyph, font, x, y, vmNormal, true, true);
  }
}

// The suffix after the entry text: the pending base, or the denominator a
// fraction typed without one gets.
void nimLineSuffix(char *suffix, size_t size) {
  suffix[0] = 0;
  if(lastIntegerBase != 0) {
    snprintf(suffix, size, "#%u", (unsigned)lastIntegerBase);
  }
  else {
    const size_t length = strlen(aimBuffer);
    if(length > 0 && aimBuffer[length - 1] == '/') {
      char digits[32];
      subNumberToDisplayString((int32_t)lastDenominator, digits, nullptr);
      if(strlen(digits) < size) {
        strcpy(suffix, digits);
      }
    }
  }
}

void drawSuffix(const char *lastBase, const font_t *font, uint32_t x, int32_t y) {
  const size_t length = strlen(aimBuffer);
  if(lastIntegerBase != 0 || (length > 0 && aimBuffer[length - 1] == '/')) {
    showString(lastBase, font, x, y, vmNormal, true, true);
  }
  else if(getRegisterDataType(REGISTER_X) == dtReal34 && (getRegisterTag(REGISTER_X) & 0x0F) <= amMultPi) {
    showAngularModeGlyph(getRegisterTag(REGISTER_X) & 0x0F, font, x, y);
  }
}

// The suffix of the X line and its widths in the numeric and standard fonts.
void nimLineSuffixAndWidths(char *suffix, size_t size, int16_t *wNumeric, int16_t *wStandard) {
  nimLineSuffix(suffix, size);
  *wNumeric  = suffix[0] != 0 ? stringWidth(suffix, &numericFont, true, true) : 0;
  *wStandard = suffix[0] != 0 ? stringWidth(suffix, &standardFont, true, true) : 0;
}

// How the entry text goes on the X line with a suffix of the given widths.
enum nimLineLayout_t { NL_NUMERIC, NL_STANDARD, NL_TWO_LINES, NL_TOO_LONG };

nimLineLayout_t nimLineLayout(const char *nim, int16_t wNumeric, int16_t wStandard, const char **rest) {
  if(stringWidth(nim, &numericFont, true, true) + wNumeric <= 384) {
    return NL_NUMERIC;
  }
  if(stringWidth(nim, &standardFont, true, true) + wStandard <= 392) {
    return NL_STANDARD;
  }
  *rest = stringAfterPixels(nim, &standardFont, 399, true, true);
  return stringWidth(*rest, &standardFont, true, true) + wStandard <= 392 ? NL_TWO_LINES : NL_TOO_LONG;
}

} // namespace

// Whether the text fits the X line with the suffix: on one line in either
// font or on two lines of the standard font.
bool nimTextFitsLine(const char *nim) {
  char    lastBase[32];
  int16_t wNumeric, wStandard;
  const char *rest = nullptr;
  nimLineSuffixAndWidths(lastBase, sizeof(lastBase), &wNumeric, &wStandard);
  return nimLineLayout(nim, wNumeric, wStandard, &rest) != NL_TOO_LONG;
}

void displayNim(const char *nim, const char *lastBase, int16_t wLastBaseNumeric, int16_t wLastBaseStandard) {
  const int32_t numericY = (checkHP && temporaryInformation == TI_NO_INFO) ? 82 : Y_POSITION_OF_NIM_LINE;
  const char   *rest     = nullptr;

  switch(nimLineLayout(nim, wLastBaseNumeric, wLastBaseStandard, &rest)) {
    case NL_NUMERIC:
      xCursor    = showString(nim, &numericFont, 0, numericY, vmNormal, true, true);
      yCursor    = Y_POSITION_OF_NIM_LINE;
      cursorFont = &numericFont;
      drawSuffix(lastBase, &numericFont, xCursor + 16, numericY);
      return;
    case NL_STANDARD:
      xCursor    = showString(nim, &standardFont, 0, Y_POSITION_OF_NIM_LINE + 6, vmNormal, true, true);
      yCursor    = Y_POSITION_OF_NIM_LINE + 6;
      cursorFont = &standardFont;
      drawSuffix(lastBase, &standardFont, xCursor + 8, Y_POSITION_OF_NIM_LINE + 6);
      return;
    case NL_TOO_LONG:
      // Number entry refuses keys that would make this happen; should a
      // setting change widen the text, the last key typed goes again. A
      // script may type beyond the line: its text stays whole, unshown.
      if(!nimTypedByScript) {
        addItemToNimBuffer(ITM_BACKSPACE);
      }
      return;
    case NL_TWO_LINES:
      break;
  }
  char first[NIM_BUFFER_LENGTH];
  const size_t firstLength = (size_t)(rest - nim) < sizeof(first) ? (size_t)(rest - nim) : sizeof(first) - 1;
  memcpy(first, nim, firstLength);
  first[firstLength] = 0;
  showString(first, &standardFont, 0, 129, vmNormal, true, true);
  xCursor    = showString(rest, &standardFont, 0, 150, vmNormal, true, true);
  yCursor    = 150;
  cursorFont = &standardFont;
  drawSuffix(lastBase, &standardFont, xCursor + 8, 150);
}

void refreshNimLine(void) {
  char    lastBase[32];
  int16_t wNumeric, wStandard;
  nimLineSuffixAndWidths(lastBase, sizeof(lastBase), &wNumeric, &wStandard);
  displayNim(nimBufferDisplay, lastBase, wNumeric, wStandard);
}

// ---------------------------------------------------------------------------
// The function-name preview
// ---------------------------------------------------------------------------
const char *pickValidItemFromItems(int16_t item, bool priority) {
  const int16_t index = item < 0 ? (int16_t)-item : item;
  if(index >= NUMBER_OF_ITEMS) {
    return "";
  }
  const char *catalogName  = indexOfItems[index].itemCatalogName;
  const char *softmenuName = indexOfItems[index].itemSoftmenuName;
  if(priority) {
    return catalogName[0] != 0 ? catalogName : softmenuName;
  }
  return softmenuName[0] != 0 ? softmenuName : catalogName;
}

void showFunctionName(int16_t item, int16_t delayInMs, const char *arg) {
  showFunctionNameArg = nullptr;
  char name[64];
  name[0] = 0;
  const char *found = nullptr;
  if(item == ITM_XEQ || item == ITM_RCL) {
    found = (arg != nullptr && arg[0] != 0) ? arg : indexOfItems[item].itemCatalogName;
    showFunctionNameArg = arg;
  }
  else if(item == -MNU_DYNAMIC) {
    found = arg;
    showFunctionNameArg = arg;
  }
  else if(item >= 128 && item <= 212) {
    found = pickValidItemFromItems(item, false);
  }
  else if(item < 2800 && item != MNU_DYNAMIC && item > -NUMBER_OF_ITEMS) {
    found = pickValidItemFromItems(item, true);
  }
  else if(dynamicMenuItem >= 0) {
    found = dynmenuGetLabel(dynamicMenuItem);
  }
  if(found != nullptr) {
    // Names come from 16-byte item names and short labels; a longer one is
    // cut on a glyph boundary rather than overrun the preview text.
    const size_t limit = sizeof(name) - 9;
    size_t length = 0;
    while(found[length] != 0) {
      const size_t glyph = ((uint8_t)found[length] & 0x80) ? 2 : 1;
      if(length + glyph > limit || (glyph == 2 && found[length + 1] == 0)) {
        break;
      }
      length += glyph;
    }
    memcpy(name, found, length);
    name[length] = 0;
  }

  showFunctionNameItem    = item;
  showFunctionNameCounter = delayInMs;

  if(name[0] != 0) {
    char expanded[TMP_STR_LENGTH < 256 ? TMP_STR_LENGTH : 256];
    snprintf(expanded, sizeof(expanded), "%s", name);
    expandAbbreviations(expanded);
    char text[128];
    snprintf(text, sizeof(text), "%s%.*s       ", calcMode == CM_PEM ? " " : "", 100, expanded);
    if(calcMode == CM_ASSIGN) {
      clearRegisterLine(REGISTER_T, true, false);
    }
    else if(calcMode != CM_PEM && lineTWidth + stringWidth(text, &standardFont, true, true) >= SCREEN_WIDTH) {
      clearRegisterLine(REGISTER_T, true, false);
    }
    showString(text, &standardFont, 17, 30, vmNormal, true, true);
  }

  if(temporaryInformation != TI_NO_INFO) {
    temporaryInformation = TI_NO_INFO;
    lastErrorCode        = ERROR_NONE;
    screenUpdatingMode  &= (uint8_t)~SCRUPD_MANUAL_STACK;
  }
}

void closeShowMenu(void) {
  if(currentMenu() == -MNU_SHOW) {
    popSoftmenu();
  }
  showRegis            = SHOW_NO_REGISTER;
  calcMode             = CM_NORMAL;
  screenUpdatingMode   = SCRUPD_AUTO;
  temporaryInformation = TI_NO_INFO;
  refreshScreen(301);
}

void hideFunctionName(void) {
  if(!(calcMode == CM_AIM && tmpString[0] == 0) && calcMode != CM_PEM) {
    refreshRegisterLineRestoreT();
    force_Registerrefresh(REGISTER_T, true, true);
  }
  showFunctionNameItem    = 0;
  showFunctionNameCounter = 0;
  showFunctionNameArg     = nullptr;
}

// ---------------------------------------------------------------------------
// The shift indicator and the argument-entry prompt
// ---------------------------------------------------------------------------
namespace {

// Where the indicator sits: the right corner with FLAG_SBshfR, else the left
// one, below the status bar when that shows the date beside the time or
// the week.
void shiftIndicatorPosition(uint32_t *x, uint32_t *y) {
  const bool right = getSystemFlag(FLAG_SBshfR);
  *x = right ? 361 : 0;
  *y = (!right && getSystemFlag(FLAG_SBdate) && (getSystemFlag(FLAG_SBtime) || getSystemFlag(FLAG_SBwoy))) ? 24 : 0;
}

// The plain letters stand in for the shift glyphs beside integers shown in
// other bases, where the glyphs would read as digits.
bool plainShiftLetters(void) {
  if(calcMode != CM_NORMAL || showInformationShown()) {
    return false;
  }
  const uint32_t typeX = getRegisterDataType(REGISTER_X);
  if(dispBase != 0 && (typeX == dtShortInteger || typeX == dtLongInteger)) {
    return true;
  }
  return getRegisterDataType(REGISTER_T) == dtShortInteger && getRegisterTag(REGISTER_T) <= 3;
}

void showShiftGlyph(const char *glyph, const char *letter) {
  uint32_t x, y;
  shiftIndicatorPosition(&x, &y);
  showString(plainShiftLetters() ? letter : glyph, &standardFont, x, (int32_t)y, vmNormal, true, true);
}

void drawShiftAndTamBuffer(bool clearShiftCell) {
  if(shiftF) {
    showShiftStateF();
  }
  else if(shiftG) {
    showShiftStateG();
  }
  else if(clearShiftCell) {
    clearShiftState();
  }
  if(tam.mode == 0 && calcMode != CM_ASSIGN) {
    return;
  }
  if(calcMode == CM_ASSIGN && tamBuffer[0] != 0) {
    updateAssignTamBuffer();   // a shift pressed for the target shows in it
  }
  if(calcMode == CM_PEM) {
    lcd_fill_rect(65, tamOverPemYPos, 232 - 65 + 1, 20, 0);
    showString(tamBuffer, &standardFont, 95, (int32_t)tamOverPemYPos, vmNormal, false, false);
    return;
  }
  clearTamBuffer();
  showString(tamBuffer, &standardFont, 17, 30, vmNormal, true, true);
}

// The refresh draws the shift indicator and the prompt through this hook.
struct ShiftLineRegistration {
  ShiftLineRegistration() {
    if(shiftAndArgumentLineDrawer == nullptr) {
      shiftAndArgumentLineDrawer = drawShiftAndTamBuffer;
    }
  }
} shiftLineRegistration;

} // namespace

void showShiftStateF(void) {
  showShiftGlyph(STD_MODE_F, "f");
}

void showShiftStateG(void) {
  showShiftGlyph(STD_MODE_G, "g");
}

void clearShiftState(void) {
  uint32_t x, y;
  shiftIndicatorPosition(&x, &y);
  const bool plain = plainShiftLetters();
  int16_t fCol, fRow, gCol, gRow;
  getStringBounds(plain ? "f" : STD_MODE_F, &standardFont, &fCol, &fRow);
  getStringBounds(plain ? "g" : STD_MODE_G, &standardFont, &gCol, &gRow);
  const uint32_t width  = (uint32_t)(fCol > gCol ? fCol : gCol);
  const uint32_t height = (uint32_t)(fRow > gRow ? fRow : gRow);
  if(width > 0 && height > 0) {
    lcd_fill_rect(x, y, x + width > 400 ? 400 - x : width, height, 0);
  }
}

void clearTamBuffer(void) {
  if(temporaryInformation == TI_SHOWNOTHING) {
    return;
  }
  if(shiftF || shiftG) {
    lcd_fill_rect(17, 24, 400 - 17, 32, 0);
  }
  else {
    lcd_fill_rect(0, 24, 400, 32, 0);
  }
}

void displayShiftAndTamBuffer(void) {
  drawShiftAndTamBuffer(true);
}
