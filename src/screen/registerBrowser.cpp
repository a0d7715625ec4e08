/*
 * Shows the calculator's registers and variables as a list of ten lines, lowest number at the
 * bottom, with either their values or their memory sizes. Key handlers change only the shared
 * browser state (list, first line, display kind, half-typed number), and registerBrowser draws
 * from that state on a later call. Each line passes through tmpString twice, first as the name and
 * then as the value, so a name must be drawn before its value is formatted. Recalling the bottom
 * line leaves the browser and returns to the previous mode.
 */
#include "screen/registerBrowser.h"

#include "core/calculatorSettings.h"
#include "core/charString.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/itemNumbers.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/programState.h"
#include "core/recall.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "core/textWidth.h"
#include "core/typeNames.h"
#include "display/display.h"
#include "display/registerText.h"
#include "keyboard/calcModes.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"

#include <cstdio>
#include <cstring>

// Number shown on the bottom line; in the named list it is a list position. 9999 means no position
// yet and makes registerBrowser start afresh at X.
int16_t currentRegisterBrowserScreen = 9999;
uint8_t rbrMode                      = RBR_GLOBAL;
bool    showContent                  = true;
// True when the next digit key starts a new two-digit number; false while rbrRegister holds the
// first digit.
bool    rbr1stDigit                  = true;
int16_t rbrRegister                  = 0;

#define GLOBAL_RING       130  // 0..99 numbered, 100..125 lettered, 126..129 blank
#define NAMED_RESERVED     17  // the reserved variables 2031..2047 after the named ones

// Setting 9999 makes the next drawing start again from X in the global list.
void resetRegisterBrowser(void) {
  currentRegisterBrowserScreen = 9999;
  rbrMode                      = RBR_GLOBAL;
  showContent                  = true;
  rbr1stDigit                  = true;
  rbrRegister                  = 0;
}

// The stored count is used only while both the subroutine level and its local registers exist;
// otherwise the answer is 0, which the callers use to skip the local list.
static uint16_t localRegisterCount(void) {
  return currentSubroutineLevelData == nullptr || currentLocalRegisters == nullptr ? 0 : currentNumberOfLocalRegisters;
}

// The C++ remainder takes the sign of the dividend, hence the second step: -10 with modulus 130
// gives -10, then 120. The modulus must be positive.
static int16_t floorModulo(int32_t value, int32_t modulus) {
  return (int16_t)(((value % modulus) + modulus) % modulus);
}

// Writes the name into tmpString, such as "R05:" for 5. Numbers from REGISTER_X to REGISTER_W get
// their letter instead.
void registerName(calcRegister_t regist) {
  if(regist < REGISTER_X || regist > REGISTER_W) {
    snprintf(tmpString, TMP_STR_LENGTH, "R%02d:", regist);
  }
  else {
    snprintf(tmpString, TMP_STR_LENGTH, "%c:", letteredRegisterName(regist));
  }
}

// A length-prefixed name with ":" appended, into tmpString.
static void prefixedName(const char *lengthPrefixed) {
  // The length byte is read as unsigned. The copied characters carry no terminator, so the
  // appended ":" also ends the string.
  const size_t length = (uint8_t)lengthPrefixed[0];
  memcpy(tmpString, lengthPrefixed + 1, length);
  strcpy(tmpString + length, ":");
}

static const char *plural(uint32_t count) {
  return count == 1 ? "" : "s";
}

static void stringValue(calcRegister_t regist, int16_t registerNameWidth) {
  // The limit is 11 columns below the 399 used for other types, because the closing quote or
  // ellipsis is added after measuring and is not counted.
  const int16_t limit = (int16_t)(388 - registerNameWidth);
  strcpy(tmpString, STD_LEFT_SINGLE_QUOTE);
  const char *text = REGISTER_STRING_DATA(regist);
  // The 8 bytes held back leave room for the closing quote or ellipsis and the terminating NUL.
  const size_t room = TMP_STR_LENGTH - 8;
  strncat(tmpString, text, room - strlen(tmpString));
  if(stringWidth(tmpString, &standardFont, false, false) >= limit) {
    // cut the text at the limit, whole glyphs only, and mark the cut
    size_t end = strlen(STD_LEFT_SINGLE_QUOTE);
    const size_t total = strlen(tmpString);
    while(end < total) {
      // A byte with its high bit set starts a two-byte glyph. Stepping by whole glyphs keeps the
      // cut from splitting one.
      const size_t next = end + (((uint8_t)tmpString[end] & 0x80) ? 2 : 1);
      const char saved = tmpString[next];
      // A temporary NUL lets the width of the text up to this glyph be measured in place. The
      // saved byte is put back before the test can leave the loop.
      tmpString[next] = 0;
      const bool fits = stringWidth(tmpString, &standardFont, false, false) < limit;
      tmpString[next] = saved;
      if(!fits) {
        break;
      }
      end = next;
    }
    strcpy(tmpString + end, STD_ELLIPSIS);
  }
  else {
    strcat(tmpString, STD_RIGHT_SINGLE_QUOTE);
  }
}

// Leaves the value or size text in tmpString, overwriting what was there. The name's width is
// passed in so that long values can be shortened to the columns left beside it.
void showRegisterInRbr(calcRegister_t regist, int16_t registerNameWidth) {
  const uint32_t dataType = getRegisterDataType(regist);
  const int16_t  width    = (int16_t)(399 - registerNameWidth);
  switch(dataType) {
    case dtLongInteger:
      if(showContent) {
        calcRegister_t source = regist;
        if(regist >= 2000) {
          // For numbers from 2000 up the formatter works on a copy, so TEMP_REGISTER_1 is
          // overwritten by showing such a long integer.
          copySourceRegisterToDestRegister(regist, TEMP_REGISTER_1);
          source = TEMP_REGISTER_1;
        }
        // the formatter keeps 8 more columns free for a value that is not
        // negative, which gives 391 - registerNameWidth there
        longIntegerRegisterToDisplayString(source, tmpString, TMP_STR_LENGTH, width, 50, false);
      }
      else if(regist < 2000) {
        // A block is 4 bytes, or 32 bits: 3 blocks show as 96 bits and 4+12 bytes.
        const uint16_t blocks = getRegisterMaxDataLengthInBlocks(regist);
        snprintf(tmpString, TMP_STR_LENGTH, "%u bits " STD_CORRESPONDS_TO " 4+%u bytes", 32u * blocks, 4u * blocks);
      }
      else {
        strcpy(tmpString, "4 bytes");
      }
      return;
    case dtReal34:
      if(showContent) {
        real34ToDisplayString(REGISTER_REAL34_DATA(regist), getRegisterTag(regist), tmpString, &standardFont, width, 34, false, false, LIMITIRFRAC);
      }
      else {
        snprintf(tmpString, TMP_STR_LENGTH, "%d bytes", 16);
      }
      return;
    case dtComplex34:
      if(showContent) {
        // The tag combines the angular mode with the amPolar bit; they are separated here because
        // the formatter takes them as two arguments.
        const uint32_t tag = getRegisterTag(regist);
        complex34ToDisplayString(REGISTER_COMPLEX34_DATA(regist), tmpString, &standardFont, width, 34, false, false, LIMITIRFRAC,
                                 (uint16_t)(tag & ~(uint32_t)amPolar), (tag & amPolar) != 0);
      }
      else {
        snprintf(tmpString, TMP_STR_LENGTH, "%d bytes", 32);
      }
      return;
    case dtTime:
      if(showContent) {
        timeToDisplayString(regist, tmpString, true);
      }
      else {
        snprintf(tmpString, TMP_STR_LENGTH, "%d bytes", 16);
      }
      return;
    case dtDate:
      if(showContent) {
        dateToDisplayString(regist, tmpString);
      }
      else {
        snprintf(tmpString, TMP_STR_LENGTH, "%d bytes", 16);
      }
      return;
    case dtString:
      if(showContent) {
        stringValue(regist, registerNameWidth);
      }
      else {
        // Glyphs are counted, not bytes, since a glyph may take two bytes. The byte figure comes
        // from the allocated blocks and can therefore be larger than the text.
        const uint32_t glyphs = (uint32_t)stringGlyphLength(REGISTER_STRING_DATA(regist));
        snprintf(tmpString, TMP_STR_LENGTH, "%u character%s " STD_CORRESPONDS_TO " 4+%u bytes", glyphs, plural(glyphs),
                 4u * getRegisterMaxDataLengthInBlocks(regist));
      }
      return;
    case dtReal34Matrix:
    case dtComplex34Matrix:
      if(showContent) {
        if(dataType == dtReal34Matrix) {
          real34MatrixToDisplayString(regist, tmpString);
        }
        else {
          complex34MatrixToDisplayString(regist, tmpString);
        }
      }
      else {
        const matrixHeader_t *header   = REGISTER_MATRIX_HEADER(regist);
        // A 2 by 3 matrix has 6 elements, which gives 4+96 bytes when real and 4+192 when complex.
        const uint32_t        elements = (uint32_t)header->matrixRows * header->matrixColumns;
        snprintf(tmpString, TMP_STR_LENGTH, "%u element%s " STD_CORRESPONDS_TO " %u+%u bytes", elements, plural(elements), 4u,
                 elements * (dataType == dtReal34Matrix ? 16u : 32u));
      }
      return;
    case dtShortInteger:
      if(showContent) {
        shortIntegerToDisplayString(regist, tmpString, false, 0);
      }
      else {
        strcpy(tmpString, "64 bits " STD_CORRESPONDS_TO " 8 bytes");
      }
      return;
    case dtConfig:
      if(showContent) {
        strcpy(tmpString, "Configuration data");
      }
      else {
        snprintf(tmpString, TMP_STR_LENGTH, "%d bytes", 840);
      }
      return;
    default:
      snprintf(tmpString, TMP_STR_LENGTH, "Data type %s: to be coded", getDataTypeName((uint16_t)dataType, false, false));
      return;
  }
}

// One line: the name in tmpString at x 1, the separating line above when
// asked, the value right-aligned to end at column valueEnd.
static void drawLine(int line, calcRegister_t regist, bool separator, uint32_t valueEnd) {
  const int32_t y = 219 - 22 * line;
  // Must be measured now, while tmpString still holds the name; showRegisterInRbr replaces it
  // below.
  const int16_t nameWidth = stringWidth(tmpString, &standardFont, true, true);
  showString(tmpString, &standardFont, 1, y, vmNormal, true, true);
  if(separator) {
    drawSinglePixelFullWidthLine(y - 1);
  }
  showRegisterInRbr(regist, nameWidth);
  const int16_t valueWidth = stringWidth(tmpString, &standardFont, false, true);
  showString(tmpString, &standardFont, (uint32_t)((int32_t)valueEnd - valueWidth), y, vmNormal, false, true);
}

static void drawGlobalList(void) {
  for(int line = 0; line < 10; line++) {
    // The list wraps around. Starting at 122, the lines show 122 to 125, then four blank lines,
    // then 0 and 1.
    const int16_t position = floorModulo(currentRegisterBrowserScreen + line, GLOBAL_RING);
    if(position > REGISTER_W) {
      continue;
    }
    registerName(position);
    // Numbered registers are divided into groups of five (above 4, 9 and so on), lettered ones
    // into groups of four (above 103, 107 and so on).
    const bool separator = position < REGISTER_X ? position % 5 == 4 : position % 4 == 3;
    drawLine(line, position, separator, 399);
  }
}

static void drawNamedList(void) {
  const int32_t named = numberOfNamedVariables;
  for(int line = 0; line < 10; line++) {
    const int32_t position = currentRegisterBrowserScreen + line;
    if(position > FIRST_NAMED_VARIABLE - 1 + named) {
      // Positions run on past the last named variable into the reserved ones, whose register
      // numbers lie elsewhere. With 3 named variables, position FIRST_NAMED_VARIABLE + 3 becomes
      // FIRST_NAMED_RESERVED_VARIABLE.
      const int32_t reserved = position - named + (FIRST_NAMED_RESERVED_VARIABLE - FIRST_NAMED_VARIABLE);
      // Lines beyond the last reserved variable stay blank; this list wraps when scrolling, not
      // within a page.
      if(reserved >= FIRST_NAMED_RESERVED_VARIABLE + NAMED_RESERVED) {
        continue;
      }
      prefixedName(allReservedVariables[reserved - FIRST_RESERVED_VARIABLE].reservedVariableName);
      drawLine(line, (calcRegister_t)reserved, reserved % 5 == 1, 400);
    }
    else {
      prefixedName(allNamedVariables[position - FIRST_NAMED_VARIABLE].variableName);
      // The last named variable always gets a line above it, to set it apart from the reserved
      // ones.
      const bool separator = position % 5 == 1 || position == FIRST_NAMED_VARIABLE - 1 + named;
      drawLine(line, (calcRegister_t)position, separator, 400);
    }
  }
}

static void drawLocalList(void) {
  const int32_t count = localRegisterCount();
  for(int line = 0; line < 10; line++) {
    const int32_t regist = currentRegisterBrowserScreen + line;
    // Lines past the last local register stay blank.
    if(regist > FIRST_LOCAL_REGISTER - 1 + count) {
      continue;
    }
    snprintf(tmpString, TMP_STR_LENGTH, "R.%02d:", (int)(regist - FIRST_LOCAL_REGISTER));
    drawLine(line, (calcRegister_t)regist, regist % 5 == 1, 400);
  }
}

// The first call only switches to browser mode and returns. Calls made once that mode is active do
// the drawing.
void registerBrowser(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(calcMode != CM_REGISTER_BROWSER) {
    if(calcMode == CM_AIM) {
      hideCursor();
      cursorEnabled = false;
    }
    enterBrowserMode(CM_REGISTER_BROWSER);
    return;
  }

  if(currentRegisterBrowserScreen == 9999) {
    currentRegisterBrowserScreen = REGISTER_X;
    rbrMode                      = RBR_GLOBAL;
    showContent                  = true;
    rbr1stDigit                  = true;
  }
  // The local list may have been chosen when local registers existed. If there are none now, the
  // named list replaces it, so the page does not come up empty.
  if(rbrMode == RBR_LOCAL && localRegisterCount() == 0) {
    rbrMode                      = RBR_NAMED;
    currentRegisterBrowserScreen = FIRST_NAMED_VARIABLE;
  }
  switch(rbrMode) {
    case RBR_GLOBAL: drawGlobalList(); break;
    case RBR_LOCAL:  drawLocalList();  break;
    default:         drawNamedList();  break;
  }
}

static int16_t letteredRegisterOf(int16_t item) {
  // The letter's place in registerFlagLetters is its register's offset from X, so that string must
  // contain all the letters A to Z, and the item numbers must run in alphabetical order.
  const char letter = (char)('A' + (item - ITM_A));
  return (int16_t)(REGISTER_X + (strchr(registerFlagLetters, letter) - registerFlagLetters));
}

static void recallFirstLine(void) {
  // The previous mode must be back before the recall and the refresh, so that both act outside the
  // browser.
  calcMode = previousCalcMode;
  if(rbrMode == RBR_NAMED) {
    // A position past the named variables is converted to the reserved variable's register number,
    // as in drawNamedList, since fnRecall and lastParam need the real number.
    if(currentRegisterBrowserScreen > FIRST_NAMED_VARIABLE - 1 + (int16_t)numberOfNamedVariables) {
      currentRegisterBrowserScreen =
          (int16_t)(currentRegisterBrowserScreen - numberOfNamedVariables - FIRST_NAMED_VARIABLE + FIRST_NAMED_RESERVED_VARIABLE);
    }
    fnRecall((uint16_t)currentRegisterBrowserScreen);
  }
  else {
    fnRecall((uint16_t)currentRegisterBrowserScreen);
    screenUpdatingMode = SCRUPD_AUTO;
  }
  setSystemFlag(FLAG_ASLIFT);
  temporaryInformation = TI_STORCL;
  lastParam            = currentRegisterBrowserScreen;
  refreshScreen(240);
}

void registerBrowserKey(int16_t item) {
  if(item >= ITM_0 && item <= ITM_9) {
    const int16_t digit = (int16_t)(item - ITM_0);
    // The first digit is only remembered and the list does not move until the second arrives: 4
    // then 2 jumps to register 42.
    if(rbr1stDigit) {
      rbrRegister = digit;
      rbr1stDigit = false;
      return;
    }
    rbr1stDigit = true;
    const int16_t number = (int16_t)(10 * rbrRegister + digit);
    if(rbrMode == RBR_LOCAL) {
      // A number beyond the local registers goes to the first one: 42 with 8 local registers shows
      // R.00.
      currentRegisterBrowserScreen = (int16_t)(FIRST_LOCAL_REGISTER + (number < localRegisterCount() ? number : 0));
    }
    else {
      // A number typed in the named list leads to the global list, as named variables have no
      // two-digit numbers here.
      rbrMode                      = RBR_GLOBAL;
      currentRegisterBrowserScreen = number;
    }
    return;
  }
  // The period key cycles from global to local to named and back to global, passing over the local
  // list when it is empty. Like the other keys handled below, it drops a half-typed number.
  if(item == ITM_PERIOD) {
    rbr1stDigit = true;
    if(rbrMode == RBR_GLOBAL && localRegisterCount() > 0) {
      rbrMode                      = RBR_LOCAL;
      currentRegisterBrowserScreen = FIRST_LOCAL_REGISTER;
    }
    else if(rbrMode == RBR_GLOBAL || rbrMode == RBR_LOCAL) {
      rbrMode                      = RBR_NAMED;
      currentRegisterBrowserScreen = FIRST_NAMED_VARIABLE;
    }
    else {
      rbrMode                      = RBR_GLOBAL;
      currentRegisterBrowserScreen = REGISTER_X;
    }
  }
  else if(item == ITM_RS) {
    rbr1stDigit = true;
    showContent = !showContent;
  }
  else if(item == ITM_RCL) {
    rbr1stDigit = true;
    recallFirstLine();
  }
  else if(item >= ITM_A && item <= ITM_Z) {
    rbr1stDigit                  = true;
    rbrMode                      = RBR_GLOBAL;
    currentRegisterBrowserScreen = letteredRegisterOf(item);
  }
}

// Up means higher numbers, matching their order on the screen. The global list moves a page of
// ten, the other two a single line, and all three wrap around.
void registerBrowserUpDown(bool up) {
  rbr1stDigit = true;
  const int16_t step = up ? 1 : -1;
  switch(rbrMode) {
    case RBR_GLOBAL:
      currentRegisterBrowserScreen = floorModulo(currentRegisterBrowserScreen + 10 * step, GLOBAL_RING);
      return;
    case RBR_LOCAL: {
      const int32_t count = localRegisterCount();
      // Without local registers the modulus would be 0, so the position is left unchanged.
      if(count > 0) {
        currentRegisterBrowserScreen =
            (int16_t)(FIRST_LOCAL_REGISTER + floorModulo(currentRegisterBrowserScreen - FIRST_LOCAL_REGISTER + step, count));
      }
      return;
    }
    case RBR_NAMED: {
      // The reserved variables keep this count above 0. With 3 named variables there are 20
      // positions, and going down from the first leads to offset 19, the last reserved variable.
      const int32_t count = numberOfNamedVariables + NAMED_RESERVED;
      currentRegisterBrowserScreen =
          (int16_t)(FIRST_NAMED_VARIABLE + floorModulo(currentRegisterBrowserScreen - FIRST_NAMED_VARIABLE + step, count));
      return;
    }
    default: {
      char message[160];
      snprintf(message, sizeof(message), "In function %s: unexpected case while processing key %s! %u is an unexpected value for rbrMode.", __func__,
               up ? "UP" : "DOWN", rbrMode);
      displayBugScreen(message);
      return;
    }
  }
}
