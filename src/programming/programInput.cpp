// INPUT, VARMNU, PAUSE, KEY?, KTYP, PUTK and ENTRY?: the items by which a
// running program asks for values, waits, reads the keyboard and presses a
// key.
//
// Key codes number a key by its row and column: 11-16 the softkeys, 21-26
// and 31-36 the two rows of six keys, then five keys a row from 41-45 to
// 81-85.
#include "programming/programInput.h"

#include "printing/printer.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/itemNumbers.h"
#include "core/longIntegerRegisters.h"
#include "core/notBuiltYet.h"
#include "core/progress.h"
#include "core/programState.h"
#include "core/recall.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "keyboard/keyboard.h"
#include "menus/softkeyPress.h"
#include "screen/screen.h"
#include "solver/solver.h"
#include "menus/softmenus.h"
#include "core/screenRefreshMarks.h"
#include "pelmo-gtk/hal/hal.h"
#include "pelmo-gtk/hal/lcd.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstring>

static bool isKeyCode(uint32_t keyCode) {
  const uint32_t row = keyCode / 10, column = keyCode % 10;
  switch(row) {
    case 1: case 2: case 3:
      return column >= 1 && column <= 6;
    case 4: case 5: case 6: case 7: case 8:
      return column >= 1 && column <= 5;
    default:
      return false;
  }
}

int8_t keyTypeOfCode(uint32_t keyCode) {
  if(!isKeyCode(keyCode)) {
    return -1;
  }
  const uint32_t row = keyCode / 10, column = keyCode % 10;
  if(keyCode == 82) {
    return 0;
  }
  if(row >= 5 && row <= 7 && column >= 2 && column <= 4) {
    return (int8_t)((7 - row) * 3 + column - 1);   // 72 is 1, 54 is 9
  }
  if(keyCode == 43 || keyCode == 44 || keyCode == 83) {
    return 10;
  }
  if(keyCode == 35 || keyCode == 36) {
    return 11;
  }
  return row == 1 ? 13 : 12;
}

// The key code held in regist: a long integer or a real without angle, a
// real truncated towards zero. False, with the error raised, for another
// type or a value that names no key; the detail shows the value as held.
static bool keyCodeArgument(calcRegister_t regist, const char *who, uint32_t *keyCode) {
  real34_t value;
  const uint32_t dataType = getRegisterDataType(regist);
  if(dataType == dtLongInteger) {
    convertLongIntegerRegisterToReal34(regist, &value);
  }
  else if(dataType == dtReal34 && getRegisterTag(regist) == amNone) {
    real34Copy(&value, REGISTER_REAL34_DATA(regist));
  }
  else {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot use %s as a key code", getRegisterDataTypeName(regist, true, false));
    moreInfoOnError(who, errorMessage, nullptr, nullptr);
    return false;
  }

  uint32_t code = 0;
  if(!real34IsNaN(&value) && !real34IsInfinite(&value) && !real34IsNegative(&value)) {
    real_t r;
    real34ToReal(&value, &r);
    bool tooLarge = false;
    const int32_t truncated = realToInt32Pelmo(&r, &tooLarge);
    code = tooLarge ? 0 : (uint32_t)truncated;
  }
  if(!isKeyCode(code)) {
    char text[REAL34_STRING_LENGTH];
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "keycode %s is out of range", real34ToString(&value, text));
    moreInfoOnError(who, errorMessage, nullptr, nullptr);
    return false;
  }
  *keyCode = code;
  return true;
}

void fnInput(uint16_t regist) {
  // Typed at the keyboard INPUT has nobody to answer.
  if(programRunStop != PGM_RUNNING) {
    return;
  }
  fnRecall(regist);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  programRunStop = PGM_WAITING;
  currentInputVariable = regist;
  refreshScreen(0);
  printInputPrompt(ITM_INPUT, (calcRegister_t)regist);
}

void fnKey(uint16_t regist) {
  if(lastKeyCode == 0) {
    temporaryInformation = TI_TRUE;
    // A program looping on KEY? must see the keys pressed meanwhile.
    letTheWindowBreathe();
    return;
  }
  if(regist >= FIRST_RESERVED_VARIABLE) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "register %u is out of range", regist);
    moreInfoOnError("In function fnKey:", errorMessage, nullptr, nullptr);
    return;
  }
  convertInt32ToLongIntegerRegister(lastKeyCode, (calcRegister_t)regist);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  lastKeyCode = 0;
  temporaryInformation = TI_FALSE;
}

void fnKeyType(uint16_t regist) {
  uint32_t keyCode;
  if(!keyCodeArgument((calcRegister_t)regist, "In function fnKeyType:", &keyCode)) {
    return;
  }
  liftStack();
  convertInt32ToLongIntegerRegister(keyTypeOfCode(keyCode), REGISTER_X);
}

void fnEntryQ(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  temporaryInformation = (entryStatus & 1u) ? TI_TRUE : TI_FALSE;
}

// The pause ends when its time is over or the keyboard has changed the run
// state: the release of a key pressed meanwhile resumes (PGM_RESUMING), R/S
// and EXIT stop the program (PGM_WAITING).
static bool stillPaused(void) {
  return programRunStop == PGM_PAUSED || programRunStop == PGM_KEY_PRESSED_WHILE_PAUSED;
}

void fnPause(uint16_t tenths) {
  const uint8_t before = programRunStop;
  programRunStop = PGM_PAUSED;
  if(before != PGM_RUNNING) {
    leaveTamModeIfEnabled();
  }
  refreshScreen(0);
  lcdFlushNow();

  const bool untilAKey = (tenths >= 99);
  if(tenths == 0 || (untilAKey && !halKeysCanArrive())) {
    if(untilAKey) {
      fprintf(stderr, "PAUSE 99: no key can end the pause in this run; it ends at once\n");
    }
    halProcessPendingEvents();
  }
  else {
    // (tenths + 1) tenths of a second: the pause ends at the first tick
    // past its length.
    const uint64_t start = halUptimeMicroseconds();
    const uint64_t until = untilAKey ? UINT64_MAX : start + (uint64_t)(tenths + 1u) * 100000u;
    while(stillPaused() && halUptimeMicroseconds() < until) {
      halWaitForEvents(until);
    }
  }

  programRunStop = (programRunStop == PGM_WAITING) ? PGM_WAITING : before;
  if(programRunStop != PGM_RUNNING) {
    screenUpdatingMode &= ~SCRUPD_MANUAL_STATUSBAR;
    refreshScreen(0);
    lcdFlushNow();
  }
}

// The key PUTK presses, kept until the run loop has unwound: "00".."36" a
// key position, "1".."6" a softkey, empty for none.
static char keyToPut[3] = "";
static bool keyToPutIsSoftkey = false;

void clickKeyPutByProgram(void) {
  if(keyToPut[0] == 0) {
    return;
  }
  char key[3];
  strcpy(key, keyToPut);
  keyToPut[0] = 0;
  // Within a key the keyboard holds the click back and handles it after.
  if(keyToPutIsSoftkey) {
    btnFnClicked(nullptr, key);
  }
  else {
    btnClicked(nullptr, key);
  }
}

void fnPutKey(uint16_t regist) {
  uint32_t keyCode;
  if(!keyCodeArgument((calcRegister_t)regist, "In function fnPutKey:", &keyCode)) {
    return;
  }
  const uint32_t row = keyCode / 10, column = keyCode % 10;
  keyToPutIsSoftkey = (row == 1);
  if(keyToPutIsSoftkey) {
    snprintf(keyToPut, sizeof(keyToPut), "%u", column);
  }
  else {
    const uint32_t position = row == 2 ? column - 1 : row == 3 ? 5 + column : 12 + (row - 4) * 5 + column - 1;
    snprintf(keyToPut, sizeof(keyToPut), "%02u", position);
  }
  const bool fromAProgram = (programRunStop == PGM_RUNNING);
  programRunStop = PGM_WAITING;
  if(!fromAProgram) {
    clickKeyPutByProgram();
  }
}

// The variable menu of the program at label: its keys store into the
// program's variables or, unless a value was typed, resume the program with
// the variable's name in the alpha register (register K, or the 42-style
// alpha register after 42VRMNU).
static void openVariableMenuOfProgram(uint16_t label, bool hp42) {
  currentMvarLabel = (calcRegister_t)label;
  varMenu42 = hp42;
  showSoftmenu(-MNU_MVAR);
}

void fnVarMnu(uint16_t label) {
  openVariableMenuOfProgram(label, false);
}

void fn42VarMnu(uint16_t label) {
  openVariableMenuOfProgram(label, true);
}
