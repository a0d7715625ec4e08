// VIEW, AVIEW, PROMPT and their HP-42 forms, and the pieces of a text that
// AVIEW and PROMPT spread over the register lines.
#include "screen/viewItems.h"

#include "core/charString.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/store.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "mathematics/stringFunctions.h"
#include "menus/softmenus.h"
#include "printing/printer.h"
#include "programming/runProgram.h"
#include "screen/registerNames.h"
#include "screen/screen.h"

#include <cstring>

// Puts a register on view, prints it, and cuts a text at its line breaks into the pieces that the
// register lines show. The items set currentViewRegister and TI_VIEW_REGISTER, and userTI() later
// builds the text of one line per call in tmpString. Splitting depends on lastFuncNo() being
// ITM_AVIEW or ITM_PROMPT, so the HP-42 forms set lastFunc before they run the common item.
#define VIEW_PREFIX_SIZE 200

static bool textItemShown(void) {
  return lastFuncNo() == ITM_AVIEW || lastFuncNo() == ITM_PROMPT;
}

// The common step: the register shown at the next refresh, or at once while
// a program runs.
static void _view(uint16_t regist) {
  if(!regInRange((calcRegister_t)regist)) {
    return;
  }
  currentViewRegister  = regist;
  temporaryInformation = TI_VIEW_REGISTER;
  if(programRunStop == PGM_RUNNING) {
    screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STATUSBAR | SCRUPD_SKIP_STATUSBAR_ONE_TIME);
    refreshScreen(310);
  }
}

void fnView(uint16_t regist) {
  _view(regist);
  printViewAview(ITM_VIEW, (calcRegister_t)regist);
}

void fnAview(uint16_t regist) {
  _view(regist);
  printViewAview(ITM_AVIEW, (calcRegister_t)regist);
}

void fnPrompt(uint16_t regist) {
  _view(regist);
  printInputPrompt(ITM_PROMPT, (calcRegister_t)regist);
  fnStopProgram(NOPARAM);
}

void fn42Aview(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  lastFunc = ITM_AVIEW;
  fnAview((uint16_t)alphaRegister);
}

void fn42Prompt(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  lastFunc = ITM_PROMPT;
  fnPrompt((uint16_t)alphaRegister);
}

void createSubstrings(int16_t count) {
  if(!textItemShown() || count <= 0) {
    return;
  }
  int16_t pieces = 1;
  int32_t pos    = 0;
  while(tmpString[pos] != 0 && pos < TMP_STR_LENGTH - 2) {
    const int32_t bytes = glyphLength(tmpString + pos);
    // The separator has two bytes, just what a blank and a terminator need, so the text is split
    // in place. With count 4, "A", STD_CR, "B" becomes the pieces "A ", "B" and two empty ones.
    if(bytes == 2 && memcmp(tmpString + pos, STD_CR, 2) == 0) {
      tmpString[pos]     = ' ';
      tmpString[pos + 1] = 0;
      if(pieces == count) {
        // pos still stands on the blank just written, so the strlen() below ends the last piece
        // there and drops the rest of the text.
        break;
      }
      pieces++;
    }
    pos += bytes;
  }
  // The current piece ends here; empty pieces up to count
  int32_t end = pos + (int32_t)strlen(tmpString + pos);
  tmpString[end] = 0;
  while(pieces < count && count < 5 && end + 1 < TMP_STR_LENGTH) {
    tmpString[++end] = 0;
    pieces++;
  }
}

bool userTI(calcRegister_t viewRegister, calcRegister_t refreshRegist, char *prefix, int16_t *prefixWidth) {
  if(!textItemShown() || temporaryInformation != TI_VIEW_REGISTER || getRegisterDataType(viewRegister) != dtString) {
    return false;
  }
  if(refreshRegist < REGISTER_X || refreshRegist > REGISTER_T) {
    return false;
  }
  // The bytes held back leave room for up to three added empty pieces and the two blanks of the T
  // line.
  copyWholeGlyphs(tmpString, TMP_STR_LENGTH - 8, REGISTER_STRING_DATA(viewRegister));
  createSubstrings(4);
  if(refreshRegist == REGISTER_T) {
    if(!SHOWMODE) {
      const size_t length = strlen(tmpString);
      // The first piece moves over the start of the second. The other lines lose nothing, because
      // each call copies the text afresh.
      memmove(tmpString + 2, tmpString, length + 1);
      tmpString[0] = ' ';
      tmpString[1] = ' ';
    }
    return true;
  }
  // an empty line gives an empty prefix
  const char *piece = getNthString((const uint8_t *)tmpString, refreshRegist - REGISTER_X + 1);
  copyWholeGlyphs(prefix, VIEW_PREFIX_SIZE, piece);
  *prefixWidth = (int16_t)(stringWidth(prefix, &standardFont, true, true) + 1);
  return true;
}
