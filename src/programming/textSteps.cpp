// Text steps of program entry: the alpha entry of string literals and REM
// remarks into the step under the cursor, its closing and its reopening.
#include "programming/textSteps.h"
#include "settings/settingToggles.h"

#include "core/entryState.h"
#include "keyboard/alphaEntry.h"
#include "core/charString.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "keyboard/entryRouting.h"
#include "keyboard/keyboard.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "screen/screen.h"
#include "menus/softmenus.h"
#include "ui/tam.h"

#include <cstring>

#define TEXT_STEP_MAX_BYTES   255   // the length byte of the step
#define TEXT_STEP_MAX_GLYPHS  195   // glyphs a text may hold before a further one

// The step at step is a text step: a string literal or a REM with its text.
static bool isTextStep(const uint8_t *step) {
  if(step == nullptr || isAtEndOfPrograms(step)) {
    return false;
  }
  uint8_t *parameter;
  const uint16_t op = getOpAtStep(step, &parameter);
  return (op == ITM_LITERAL || op == ITM_REM) && parameter[0] == STRING_LABEL_VARIABLE;
}

// After an insertion the cursor stands behind the new step: back onto it.
static void cursorBackOntoStep(void) {
  currentStep = findPreviousStep(currentStep);
  if(currentLocalStepNumber > 1) {
    currentLocalStepNumber--;
  }
}

// The text step op, 253, length and text, inserted at the cursor; the cursor
// stays on it (backOnto) or behind it. False (nothing changed, ERROR_RAM_FULL raised) when program
// memory cannot hold it.
static bool insertTextStep(uint16_t op, const char *text, bool backOnto = true) {
  uint8_t step[TEXT_STEP_MAX_BYTES + 4];
  const size_t length = strlen(text);
  if(length > TEXT_STEP_MAX_BYTES) {
    return false;
  }
  size_t size = writeOpcode(step, op);
  step[size++] = STRING_LABEL_VARIABLE;
  step[size++] = (uint8_t)length;
  memcpy(step + size, text, length);
  size += length;
  if(!_insertInProgram(step, (uint16_t)size)) {
    return false;
  }
  if(backOnto) {
    cursorBackOntoStep();
  }
  return true;
}

// The text step under the cursor goes; the cursor stands on the step after it
// with the same number.
static void deleteTextStep(void) {
  if(isTextStep(currentStep)) {
    deleteStepUnderCursor();
  }
}

// The text step under the cursor rewritten from aimBuffer. The room is made
// before the old step goes, so that a full memory leaves it untouched; false
// then.
static bool rewriteTextStep(void) {
  if(!isTextStep(currentStep)) {
    return false;
  }
  const uint16_t op = getOpAtStep(currentStep, nullptr);
  const size_t oldSize = (size_t)(findNextStep(currentStep) - currentStep);
  const size_t newSize = (op < 128 ? 1u : 2u) + 2u + strlen(aimBuffer);
  if(strlen(aimBuffer) > TEXT_STEP_MAX_BYTES) {
    return false;
  }
  if(newSize > oldSize && !makeRoomInProgramMemory((uint32_t)(newSize - oldSize))) {
    return false;
  }
  deleteTextStep();
  if(!insertTextStep(op, aimBuffer)) {
    return false;   // cannot happen: the room was made above
  }
  if(!programListEnd) {
    scrollPemBackwards();
  }
  return true;
}

static bool isAlphaCharacterMenu(int16_t id) {
  return id == -MNU_ALPHA || id == -MNU_ALPHAintl || id == -MNU_alpha_omega || id == -MNU_ALPHA_OMEGA || id == -MNU_ALPHAMATH
      || id == -MNU_ALPHAINTL;
}

void _closeAlphaMenus(void) {
  for(int pops = 0; pops < 8; pops++) {
    const int16_t shown = menu(0);
    if(isAlphaCharacterMenu(shown)) {
      popSoftmenu();
      continue;
    }
    if(shown == -MNU_MyAlpha) {
      if(isAlphaCharacterMenu(menu(1))) {
        popSoftmenu();
      }
      else {
        softmenuStack[0].softmenuId = 0;
        doRefreshSoftMenu = true;
      }
    }
    return;
  }
  for(int level = 0; level < SOFTMENU_STACK_SIZE; level++) {
    softmenuStack[level].softmenuId = 0;
  }
  doRefreshSoftMenu = true;
}

static void leaveAlphaKeys(void) {
  clearSystemFlag(FLAG_ALPHA);
  refreshModeGui();
}

void pemCloseAlphaInput(void) {
  aimBuffer[0] = 0;
  T_cursorPos  = 0;
  leaveAlphaKeys();
  if(!isAtEndOfPrograms(currentStep)) {
    uint8_t *next = findNextStep(currentStep);
    if(next != nullptr) {
      currentStep = next;
      currentLocalStepNumber++;
    }
  }
  if((int32_t)getNumberOfSteps() - (int32_t)currentLocalStepNumber > 4) {
    firstDisplayedLocalStepNumber++;
    defineFirstDisplayedStep();
  }
  _closeAlphaMenus();
}

void pemAlphaEdit(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!getSystemFlag(FLAG_ALPHA) && calcMode == CM_PEM && tam.mode == 0 && !pemCursorIsZerothStep && isTextStep(currentStep)) {
    pemAlpha(ITM_EDIT);
  }
  hourGlassIconEnabled = false;
}

// The item as typed into the text: num-lock and letter case applied.
static int16_t typedCharacter(int16_t item) {
  item = numlockReplacements(0, item, getSystemFlag(FLAG_NUMLOCK), lastshiftF, lastshiftG);
  if(alphaCase == AC_LOWER && item >= ITM_A && item <= ITM_Z) {
    item = (int16_t)(item + (ITM_a - ITM_A));
  }
  return item;
}

static void insertCharacter(int16_t item) {
  if(nextChar != NC_NORMAL && (item == ITM_UP_ARROW || item == ITM_DOWN_ARROW)) {
    return;   // the arrow only chose the sub- or superscript
  }
  const uint16_t character = convertItemToSubOrSup((uint16_t)item, nextChar);
  if(character >= NUMBER_OF_ITEMS) {
    return;
  }
  const size_t inserted = strlen(indexOfItems[character].itemSoftmenuName);
  if(strlen(aimBuffer) + inserted >= TEXT_STEP_MAX_BYTES + 1 || stringGlyphLength(aimBuffer) > TEXT_STEP_MAX_GLYPHS) {
    return;   // the text is full: the key is ignored
  }
  aimInsertItem(character);
}

// The key of step 3: answers whether the text step is to be rewritten.
static bool textKey(int16_t item) {
  if(itemFunctionIs(item, addItemToBuffer)) {
    insertCharacter(typedCharacter(item));
    return true;
  }
  if(itemFunctionIs(item, fnT_ARROW)) {
    fnT_ARROW(indexOfItems[item].param);
    return false;
  }
  switch(item) {
    case ITM_BACKSPACE:
      if(aimBuffer[0] == 0) {
        // nothing left: the text step goes and alpha entry ends
        deleteTextStep();
        leaveAlphaKeys();
        _closeAlphaMenus();
        return false;
      }
      if(T_cursorPos <= 0) {
        return false;
      }
      aimBackspace();
      return true;
    case ITM_ENTER:
      pemCloseAlphaInput();
      defineFirstDisplayedStep();
      _closeAlphaMenus();
      return false;
    case ITM_USERMODE:
      fnFlipFlag(FLAG_USER);
      return false;
    case ITM_CLA:
      aimBuffer[0] = 0;
      T_cursorPos  = 0;
      nextChar     = NC_NORMAL;
      return true;
    case CHR_numL:
      if(getSystemFlag(FLAG_NUMLOCK)) {
        return true;
      }
      alphaCase = AC_UPPER;
      SetSetting(JC_NL);
      return false;
    case CHR_numU:
      if(!getSystemFlag(FLAG_NUMLOCK)) {
        return true;
      }
      alphaCase = AC_UPPER;
      SetSetting(JC_NL);
      return false;
    case CHR_caseUP:
      if(alphaCase == AC_UPPER) {
        return true;
      }
      nextChar = NC_NORMAL;
      SetSetting(JC_UC);
      return false;
    case CHR_caseDN:
      if(alphaCase == AC_LOWER) {
        return true;
      }
      nextChar = NC_NORMAL;
      SetSetting(JC_UC);
      return false;
    case CHR_num:
      alphaCase = AC_UPPER;
      SetSetting(JC_NL);
      return false;
    case CHR_case:
      nextChar = NC_NORMAL;
      clearSystemFlag(FLAG_NUMLOCK);
      SetSetting(JC_UC);
      return false;
    case ITM_SCR:
      SetSetting(JC_SS);
      return false;
    default:
      return true;
  }
}

// The text of the text step under the cursor into aimBuffer, the cursor at
// its end.
static void readTextOfStep(void) {
  uint8_t *parameter;
  getOpAtStep(currentStep, &parameter);
  copyCountedText(parameter + 1, aimBuffer, TEXT_STEP_MAX_BYTES + 1);
  T_cursorPos = (int16_t)strlen(aimBuffer);
}

void pemAlpha(int16_t item) {
  const bool editing = item == ITM_EDIT;
  if(editing && getSystemFlag(FLAG_ALPHA)) {
    T_cursorPos = (int16_t)strlen(aimBuffer);   // the text being typed is reopened as it is
    return;
  }
  if(editing) {
    if(!isTextStep(currentStep)) {
      aimBuffer[0] = 0;
      return;
    }
    tam.function = (int16_t)getOpAtStep(currentStep, nullptr);
    readTextOfStep();
    deleteTextStep();
    item = tam.function == ITM_REM ? (int16_t)ITM_REM : (int16_t)ITM_NOP;
  }
  else if(item == ITM_REM && tam.mode != 0) {
    // REM whose text argument entry collected: the step holds it as typed
    // (the caller puts the cursor onto it)
    if(strlen(aimBuffer) <= TEXT_STEP_MAX_BYTES) {
      insertTextStep(ITM_REM, aimBuffer, false);
    }
    aimBuffer[0] = 0;
    return;
  }

  if(!getSystemFlag(FLAG_ALPHA)) {
    // Start of alpha entry: the text step is inserted under the cursor
    const uint16_t op = tam.function == ITM_REM ? (uint16_t)ITM_REM : (uint16_t)ITM_LITERAL;
    if(!insertTextStep(op, "")) {
      aimBuffer[0] = 0;
      return;   // no room: alpha entry does not begin
    }
    resetShiftState();
    displayAIMbufferoffset = 0;
    if(!editing) {
      T_cursorPos  = 0;
      aimBuffer[0] = 0;
    }
    showSoftmenu(-MNU_ALPHA);
    setSystemFlag(FLAG_ALPHA);
    refreshModeGui();
  }
  else if(!isTextStep(currentStep)) {
    // alpha entry without its step (it was taken away meanwhile): it ends
    aimBuffer[0] = 0;
    leaveAlphaKeys();
    return;
  }

  char savedText[TEXT_STEP_MAX_BYTES + 1];
  strncpy(savedText, aimBuffer, sizeof(savedText) - 1);
  savedText[sizeof(savedText) - 1] = 0;
  const int16_t savedCursor = T_cursorPos;
  if(textKey(item) && !rewriteTextStep()) {
    // no room for the longer text: the step and the text stay as they were
    strcpy(aimBuffer, savedText);
    T_cursorPos = savedCursor;
  }
}

void pemPutTextCursor(char *text, size_t size) {
  size_t skip = 2;
  if(strncmp(text, "REM ", 4) == 0) {
    skip += 4;
  }
  else if(strncmp(text, "42\x83\xb1", 4) == 0 || strncmp(text, "42\xa2\xa2", 4) == 0) {
    skip += 5;
  }
  const size_t length = strlen(text);
  const size_t at = skip + (size_t)(T_cursorPos > 0 ? T_cursorPos : 0);
  if(at > length || length + 3 > size) {
    return;
  }
  memmove(text + at + 2, text + at, length - at + 1);
  memcpy(text + at, STD_CURSOR, 2);
}
