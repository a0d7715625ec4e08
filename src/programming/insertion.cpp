// Step insertion at the program-entry cursor, and the program editor's
// listing, scrolling and number literals.
#include "programming/insertion.h"

#include "programming/decode.h"
#include "programming/flowControl.h"
#include "programming/manage.h"
#include "programming/runProgram.h"
#include "programming/textSteps.h"

#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/screenRefreshMarks.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboardLayouts.h"
#include "settings/config.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/fonts.h"
#include "mathematics/dateTime.h"
#include "keyboard/numberEntry.h"
#include "screen/screen.h"
#include "screen/statusBar.h"
#include "pelmo-gtk/hal/lcd.h"
#include "core/glyphNames.h"
#include "menus/softmenus.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

size_t writeOpcode(uint8_t *out, uint16_t op) {
  if(op < 128) {
    out[0] = (uint8_t)op;
    return 1;
  }
  out[0] = (uint8_t)(0x80 | (op >> 8));
  out[1] = (uint8_t)(op & 0xFF);
  return 2;
}

bool _insertInProgram(const uint8_t *dat, uint16_t size) {
  const int16_t savedDynamicMenuItem = dynamicMenuItem;
  if(!makeRoomInProgramMemory(size)) {
    return false;
  }
  memmove(currentStep + size, currentStep, (size_t)(firstFreeProgramByte + 2 - currentStep));
  memcpy(currentStep, dat, size);
  // The mode of the conversion items is fixed when the step is written.
  uint8_t *parameter;
  uint16_t op = getOpAtStep(currentStep, &parameter);
  uint16_t fixed = op;
  if(op == ITM_STKtoV3) fixed = getSystemFlag(FLAG_3DPHYS) ? ITM_STKtoV3_P : ITM_STKtoV3_M;
  else if(op == ITM_V3toSTK) fixed = getSystemFlag(FLAG_3DPHYS) ? ITM_V3toSTK_P : ITM_V3toSTK_M;
  else if(op == ITM_toPOL2) fixed = getSystemFlag(FLAG_HPRP) ? ITM_toPOL_HP : ITM_toPOL_CX;
  else if(op == ITM_toREC2) fixed = getSystemFlag(FLAG_HPRP) ? ITM_toREC_HP : ITM_toREC_CX;
  if(fixed != op && op >= 128 && fixed >= 128) {
    writeOpcode(currentStep, fixed);
  }
  currentStep += size;
  firstFreeProgramByte += size;
  freeProgramBytes -= size;
  endOfCurrentProgram += size;
  const uint16_t d = currentLocalStepNumber;
  currentLocalStepNumber++;
  const int32_t s = programList[currentProgramNumber - 1].step;
  scanLabelsAndPrograms();
  dynamicMenuItem = -1;
  goToGlobalStep(d + s);
  dynamicMenuItem = savedDynamicMenuItem;
  return true;
}

// Steps the cursor onto the next step unless it stands on the zeroth line or
// on an END: a new step goes in after the one under the cursor.
static void cursorOntoNextStep(void) {
  if(!pemCursorIsZerothStep && !isAtEndOfProgram(currentStep) && !isAtEndOfPrograms(currentStep)) {
    uint8_t *next = findNextStep(currentStep);
    if(next != nullptr) {
      currentStep = next;
      currentLocalStepNumber++;
    }
  }
}

// After an insertion the cursor stands behind the new step: back onto it.
static void cursorBackOntoNewStep(void) {
  currentStep = findPreviousStep(currentStep);
  if(currentLocalStepNumber > 1) {
    currentLocalStepNumber--;
  }
}

static void insertBytes(const uint8_t *bytes, size_t size) {
  if(size > 0 && size <= 0xFFFF) {
    _insertInProgram(bytes, (uint16_t)size);
  }
}

static bool flagEntry(void) {
  return tam.mode == TM_FLAGR || tam.mode == TM_FLAGW;
}

// The step byte of the register or flag in tam.value: a local register or
// flag typed with "." is 112 + its number (argument entry gave it as 7000 +
// nn, or a local flag as 112 + nn, which is no register code); a flag is its
// own number (0..111, 112..143 local, 211..224 M..W); a register its code.
static uint8_t registerOrFlagCode(void) {
  if(tam.dot) {
    const int16_t firstLocal = flagEntry() && !tam.indirect ? FIRST_LOCAL_FLAG : FIRST_LOCAL_REGISTER;
    return (uint8_t)(FIRST_LOCAL_REGISTER_IN_KS_CODE + tam.value - firstLocal);
  }
  if(flagEntry()) {
    return (uint8_t)tam.value;
  }
  return (uint8_t)regCtoKS((calcRegister_t)tam.value);
}

// The parameter of an argument given by a name (253, or 255 when it names the
// holder of the argument, then the length and the text) or through a register
// (254 and the register's code). Answers false for any other argument; a name
// longer than 255 bytes is no argument (*size unchanged, true).
static bool encodeNameOrIndirection(uint8_t *step, size_t *size, const char *name) {
  if(name != nullptr) {
    const size_t length = strlen(name);
    if(length <= 255) {
      step[(*size)++] = tam.indirect ? INDIRECT_VARIABLE : STRING_LABEL_VARIABLE;
      step[(*size)++] = (uint8_t)length;
      memcpy(step + *size, name, length);
      *size += length;
    }
    else {
      *size = 0;
    }
    return true;
  }
  if(tam.mode != 0 && tam.indirect) {
    step[(*size)++] = INDIRECT_REGISTER;
    step[(*size)++] = registerOrFlagCode();
    return true;
  }
  return false;
}

// The KEY step that argument entry of KEYG, KEYX, 42KEYG or 42KEYX gave: the
// opcode of KEY (42KEY), the key (its number, or 254 and the register, or 255
// and the name of the variable that holds it), then GTO or XEQ with the
// label (its number, or a name, or the register or variable that holds it).
// Answers the length, 0 when there is nothing to write.
static size_t encodeKeyStep(uint8_t *step, int16_t func, const char *name) {
  const bool hp42 = func == ITM_42KEYG || func == ITM_42KEYX;
  size_t size = writeOpcode(step, hp42 ? ITM_42KEY : ITM_KEY);
  if(tam.keyAlpha) {
    const char *keyName = aimBuffer + 512;
    const size_t length = strnlen(keyName, 15);
    if(length == 0) {
      return 0;
    }
    step[size++] = INDIRECT_VARIABLE;
    step[size++] = (uint8_t)length;
    memcpy(step + size, keyName, length);
    size += length;
  }
  else if(tam.keyIndirect) {
    step[size++] = INDIRECT_REGISTER;
    step[size++] = tam.keyDot ? (uint8_t)(FIRST_LOCAL_REGISTER_IN_KS_CODE + tam.key - FIRST_LOCAL_REGISTER) : (uint8_t)regCtoKS((calcRegister_t)tam.key);
  }
  else {
    step[size++] = (uint8_t)tam.key;
  }
  step[size++] = (func == ITM_KEYG || func == ITM_42KEYG) ? ITM_GTO : ITM_XEQ;
  if(encodeNameOrIndirection(step, &size, name)) {
    return size;  // 0 for a name too long
  }
  step[size++] = (uint8_t)tam.value;
  return size;
}

// The menu entries of the integrator's and solver's variables (ACC, the
// limits, the guesses, the estimates): in a program they are STO of the
// variable of that name.
static bool isSolverVariableEntry(int16_t func) {
  switch(func) {
    case VAR_ACC: case VAR_ULIM: case VAR_LLIM: case VAR_UX: case VAR_LX:
    case VAR_UEST: case VAR_LEST: case VAR_UY: case VAR_LY:
      return true;
    default:
      return false;
  }
}

// STO 'name' as step bytes; answers the length.
static size_t encodeStoreToNamedVariable(uint8_t *step, const char *name) {
  size_t size = writeOpcode(step, ITM_STO);
  const size_t length = strlen(name);
  step[size++] = STRING_LABEL_VARIABLE;
  step[size++] = (uint8_t)length;
  memcpy(step + size, name, length);
  return size + length;
}

// The step of func with the argument entered for it; name: the name the
// argument was given by, or null.
static void insertStep(int16_t func, const char *name) {
  if(func < 0 || func >= LAST_ITEM) {
    return;
  }
  uint8_t step[300];
  size_t size = writeOpcode(step, (uint16_t)func);
  if(func == ITM_END) {
    firstDisplayedLocalStepNumber = 0;
  }
  // Alpha text into a string literal or a remark (the number being typed,
  // if any, is closed first).
  const bool alphaText = func == ITM_AIM || (tam.mode == 0 && getSystemFlag(FLAG_ALPHA));
  if(alphaText || func == ITM_REM) {
    if(tam.mode == 0 && aimBuffer[0] != 0 && !getSystemFlag(FLAG_ALPHA)) {
      pemCloseNumberInput();
      aimBuffer[0] = 0;
    }
    if(alphaText) {
      tam.function = ITM_LITERAL;
    }
    else {
      if(catalog != CATALOG_NONE) {
        leaveAsmMode();
        popSoftmenu();
      }
      tam.function = ITM_REM;
    }
    pemAlpha(alphaText ? func : (int16_t)ITM_REM);
    pemCursorIsZerothStep = false;
    return;
  }
  // The two 42-style alpha items carry the text typed for them.
  if(func == ITM_42STRING || func == ITM_42APPEND) {
    const size_t length = strlen(aimBuffer);
    if(length <= 255) {
      step[size++] = STRING_LABEL_VARIABLE;
      step[size++] = (uint8_t)length;
      memcpy(step + size, aimBuffer, length);
      insertBytes(step, size + length);
    }
    aimBuffer[0] = 0;
    return;
  }
  const bool typing = aimBuffer[0] != 0 && !getSystemFlag(FLAG_ALPHA);
  // Number entry goes on with its own keys.
  const bool numberKey = (func >= ITM_0 && func <= ITM_F) || func == ITM_PERIOD || func == ITM_EXPONENT;
  bool goesOn = numberKey;
  if(tam.mode == 0 && typing && (func == ITM_CHS || func == ITM_CC || func == ITM_op_j || func == ITM_op_j_pol || func == ITM_toINT)) {
    goesOn = true;
  }
  if(typing && nimNumberPart == NP_INT_BASE) {
    const bool fyrelLayout = calcModel >= 61 && calcModel <= 64;
    if(func == ITM_RCL || func == ITM_EXPONENT || func == ITM_ENTER || (fyrelLayout && (func == ITM_SQUAREROOTX || func == ITM_YX))
       || (!fyrelLayout && (func == ITM_1ONX || func == ITM_LOG10))) {
      goesOn = true;
    }
    else if(!goesOn) {
      return;  // every other item is ignored while the base is typed
    }
  }
  if(goesOn) {
    pemAddNumber(func, true);
    return;
  }
  // An open number entry is closed by the item that follows it.
  if(typing && tam.mode == 0) {
    const bool integerOrFraction = nimNumberPart == NP_INT_10 || nimNumberPart == NP_REAL_FLOAT_PART;
    if(integerOrFraction && (func == ITM_DMS || func == ITM_DMS2 || func == ITM_DEG2 || func == ITM_GRAD2 || func == ITM_MULPI2 || func == ITM_RAD2)) {
      _pemCloseAngleInput(func);
      aimBuffer[0] = 0;
      return;
    }
    if(integerOrFraction && func == ITM_DRG) {
      static const int16_t units[] = {ITM_RAD2, ITM_GRAD2, ITM_DEG2, ITM_DMS2, ITM_MULPI2};
      _pemCloseAngleInput(currentAngularMode <= 4 ? units[currentAngularMode] : (int16_t)ITM_DEG2);
      aimBuffer[0] = 0;
      return;
    }
    if(func == ITM_dotD || func == ITM_ms || (func == ITM_HMStoTM && integerOrFraction)) {
      if(func == ITM_dotD) {
        _pemCloseDateInput();
      }
      else {
        _pemCloseTimeInput();
      }
      if(strcmp(aimBuffer, "!") == 0) {
        aimBuffer[0] = 0;
        return;
      }
    }
    pemCloseNumberInput();
    aimBuffer[0] = 0;
    if(func == ITM_ENTER) {
      return;
    }
  }
  const uint16_t kind = getParamKind((uint16_t)func);
  switch(kind) {
    case PARAM_NONE:
      break;
    case PARAM_LITERAL:
    case PARAM_REM:
    case PARAM_DISABLED:
      if(tam.mode == TM_KEY && tam.keyInputFinished && (func == ITM_KEYG || func == ITM_KEYX || func == ITM_42KEYG || func == ITM_42KEYX)) {
        insertBytes(step, encodeKeyStep(step, func, name));
        aimBuffer[0] = 0;
      }
      else if(func == ITM_DELPALL) {
        fnClPAll(NOT_CONFIRMED);
      }
      else if(func == ITM_BST) {
        fnBst(NOPARAM);
      }
      else if(func == ITM_SST) {
        fnSst(NOPARAM);
      }
      else if(isSolverVariableEntry(func)) {
        insertBytes(step, encodeStoreToNamedVariable(step, indexOfItems[func].itemCatalogName));
      }
      else if(func == ITM_USERMODE) {
        fnFlipFlag(FLAG_USER);
      }
      else if(func == ITM_GTOP) {
        printf("insertStepInProgram: %s\n", indexOfItems[func].itemCatalogName);
      }
      return;
    case PARAM_NUMBER_16: {
      const uint16_t value = (uint16_t)tam.value;
      if(encodeNameOrIndirection(step, &size, name)) {
        break;
      }
      if(isFunctionOldParam16((uint16_t)func)) {
        step[size++] = (uint8_t)(value & 0xFF);
        step[size++] = (uint8_t)(value >> 8);
      }
      else {
        step[size++] = (uint8_t)(value >> 8);
        step[size++] = (uint8_t)(value & 0xFF);
      }
      break;
    }
    case PARAM_SKIP_BACK:
      step[size++] = (uint8_t)tam.value;
      break;
    default: {
      const uint16_t value = (uint16_t)tam.value;
      if(encodeNameOrIndirection(step, &size, name)) {
        break;
      }
      if(kind == PARAM_MENU) {
        // A menu chosen from the MENU catalog is kept by its name.
        const char *menuName = value < LAST_ITEM ? indexOfItems[value].itemCatalogName : "";
        const size_t length = strlen(menuName);
        if(length == 0 || length > 255) {
          aimBuffer[0] = 0;
          return;
        }
        step[size++] = STRING_LABEL_VARIABLE;
        step[size++] = (uint8_t)length;
        memcpy(step + size, menuName, length);
        size += length;
      }
      else if(kind == PARAM_NUMBER_8_16 && value >= 250) {
        step[size++] = CNST_BEYOND_250;
        step[size++] = (uint8_t)(value - 250);
      }
      else if(kind == PARAM_COMPARE && value == TEMP_REGISTER_1) {
        step[size++] = real34IsZero(REGISTER_REAL34_DATA(TEMP_REGISTER_1)) ? VALUE_0 : VALUE_1;
      }
      else if(flagEntry() && (value & 0x8000)) {
        step[size++] = SYSTEM_FLAG_NUMBER;
        step[size++] = (uint8_t)(value & 0x3FFF);
      }
      else if(kind == PARAM_REGISTER || kind == PARAM_COMPARE || kind == PARAM_FLAG) {
        step[size++] = registerOrFlagCode();
      }
      else {
        step[size++] = (uint8_t)value;
      }
      break;
    }
  }
  insertBytes(step, size);
  aimBuffer[0] = 0;
}

void insertStepInProgram(int16_t func) {
  insertStep(func, nullptr);
}

static void addStep(int16_t item, const char *name) {
  const bool entryOpen = (aimBuffer[0] != 0 || getSystemFlag(FLAG_ALPHA)) && tam.mode == 0;
  uint8_t *const cursorStep = currentStep;
  const uint16_t cursorNumber = currentLocalStepNumber;
  if(!entryOpen) {
    cursorOntoNextStep();
  }
  uint8_t *const nextStep = currentStep;
  const uint16_t nextNumber = currentLocalStepNumber;
  const uint8_t *before = beginOfProgramMemory;
  const uint8_t *endBefore = firstFreeProgramByte;
  insertStep(item, name);
  if((aimBuffer[0] != 0 || getSystemFlag(FLAG_ALPHA)) && tam.mode == 0) {
    return;  // the entry keeps its own cursor
  }
  if(!entryOpen && firstFreeProgramByte == endBefore && beginOfProgramMemory == before) {
    // Nothing was inserted (an item that acts in program entry, such as
    // DELPALL asking first): the cursor goes back unless the item moved it.
    if(currentStep == nextStep && currentLocalStepNumber == nextNumber) {
      currentStep = cursorStep;
      currentLocalStepNumber = cursorNumber;
    }
    return;
  }
  cursorBackOntoNewStep();
  pemCursorIsZerothStep = false;
  const bool keyStep = item == ITM_KEYG || item == ITM_KEYX || item == ITM_42KEYG || item == ITM_42KEYX;
  if((getParamKind((uint16_t)item) != PARAM_DISABLED || keyStep) && !programListEnd) {
    scrollPemBackwards();
  }
}

void addStepInProgram(int16_t item) {
  addStep(item, nullptr);
}

void addStepWithNameInProgram(int16_t item, const char *name) {
  addStep(item, name);
}

void insertUserItemInProgram(int16_t item, const char *name) {
  if(item < 0 || item >= LAST_ITEM || name == nullptr) {
    return;
  }
  const size_t length = strlen(name);
  if(length > 255) {
    return;
  }
  cursorOntoNextStep();
  uint8_t step[300];
  size_t size = writeOpcode(step, (uint16_t)item);
  step[size++] = STRING_LABEL_VARIABLE;
  step[size++] = (uint8_t)length;
  memcpy(step + size, name, length);
  size += length;
  if(!_insertInProgram(step, (uint16_t)size)) {
    return;
  }
  cursorBackOntoNewStep();
  pemCursorIsZerothStep = false;
  if(!programListEnd) {
    scrollPemBackwards();
  }
}

// ---------------------------------------------------------------------------
// The editor
// ---------------------------------------------------------------------------

void scrollPemBackwards(void) {
  if(firstDisplayedLocalStepNumber > 0) {
    firstDisplayedLocalStepNumber--;
  }
  defineFirstDisplayedStep();
}

void scrollPemForwards(void) {
  if(getNumberOfSteps() <= 6) {
    return;
  }
  if(currentLocalStepNumber > 3) {
    firstDisplayedLocalStepNumber++;
    defineFirstDisplayedStep();
  }
  else if(currentLocalStepNumber == 3) {
    firstDisplayedLocalStepNumber = 1;
  }
}

bool stepEndsListing(uint8_t *step) {
  if(isAtEndOfProgram(step)) {
    programListEnd = true;
    lastProgramListEnd = isAtEndOfPrograms(findNextStep(step));
    return true;
  }
  if(isAtEndOfPrograms(step)) {
    programListEnd = true;
    lastProgramListEnd = true;
    return true;
  }
  return false;
}

static uint32_t pemLeftOffset(uint32_t y) {
  return (y <= 24 && !getSystemFlag(FLAG_SBshfR) && getSystemFlag(FLAG_SBdate) && (getSystemFlag(FLAG_SBtime) || getSystemFlag(FLAG_SBwoy))) ? 16 : 0;
}

static uint32_t stepTextColumn(const uint8_t *step) {
  if(isAtEndOfPrograms(step) || isAtEndOfProgram(step) || step[0] == ITM_LBL || step[0] == ITM_XEQ) {
    return 42;
  }
  return step[0] == ITM_GTO ? 82 : 62;
}

#define PEM_LAST_LINE      6     // the listing has the lines 0..6
#define PEM_WRAP_WIDTH     337   // pixels of step text on one line
#define PEM_MAX_CUTS       6     // continuation lines of one step at most
#define PEM_PIECE_LENGTH   300
#define PEM_MAX_LINES      4     // lines a step being typed may take
#define PEM_MAX_SCROLLS    7     // the listing has seven lines

static uint32_t pemLineRow(int32_t line) {
  return (uint32_t)(24 + 21 * line);
}

static void drawStepNumber(int32_t number, int32_t line, bool reverse) {
  char text[24];
  snprintf(text, sizeof(text), "%04d:\xa0\x05", (int)number);
  const uint32_t y = pemLineRow(line);
  showString(text, &standardFont, 1 + pemLeftOffset(y), (int32_t)y, reverse ? vmReverse : vmNormal, true, true);
}

bool isAngleType(uint8_t type) {
  return type == STRING_ANGLE_RADIAN || type == STRING_ANGLE_GRAD || type == STRING_ANGLE_DEGREE || type == STRING_ANGLE_MULTPI;
}

// The text cursor in the number being typed: before the base subscript of
// a short integer and before the mark of an angle, else at the end.
static void putNumberCursor(char *text, size_t size) {
  lastIntegerBase = decodedIntegerBase;
  const size_t length = strlen(text);
  if(length + 3 > size) {
    return;
  }
  const bool beforeBase = lastIntegerBase != 0 && (nimNumberPart == NP_INT_10 || nimNumberPart == NP_INT_16);
  const bool beforeMark = isAngleType(editingLiteralType);
  const size_t at = ((beforeBase || beforeMark) && length >= 2) ? length - 2 : length;
  memmove(text + at + 2, text + at, length - at + 1);
  memcpy(text + at, STD_CURSOR, 2);
}

// The decoded text of a step cut into the pieces that fit a line: the first
// and up to PEM_MAX_CUTS continuation pieces; answers how many there are.
static int32_t wrapStepText(const char *text, char pieces[][PEM_PIECE_LENGTH]) {
  int32_t count = 0;
  const char *rest = text;
  do {
    const char *cut = stringAfterPixels(rest, &standardFont, PEM_WRAP_WIDTH, false, false);
    if(cut == rest && *rest != 0) {
      cut = rest + (((uint8_t)*rest & 0x80) ? 2 : 1);   // a glyph wider than the line still goes on it
    }
    size_t length = (size_t)(cut - rest);
    if(length >= PEM_PIECE_LENGTH) {
      length = PEM_PIECE_LENGTH - 1;
    }
    memcpy(pieces[count], rest, length);
    pieces[count][length] = 0;
    count++;
    rest = cut;
  } while(*rest != 0 && count <= PEM_MAX_CUTS);
  return count;
}

typedef struct {
  int32_t continuationLinesDrawn;   // lines the continuation pieces took
  int32_t cursorStepLines;          // lines of the cursor step, 1 + its continuation pieces
} pemListing_t;

// One drawing of the listing into the cleared register area.
static void drawPemListing(pemListing_t *drawn) {
  lastIntegerBase = 0;
  const uint16_t steps = getNumberOfSteps();
  if(currentLocalStepNumber < firstDisplayedLocalStepNumber) {
    firstDisplayedLocalStepNumber = currentLocalStepNumber;
    defineFirstDisplayedStep();
  }
  if(currentLocalStepNumber == 0) {
    currentLocalStepNumber = 1;
    pemCursorIsZerothStep = true;
  }
  else if(currentLocalStepNumber > 1) {
    pemCursorIsZerothStep = false;
  }
  const int32_t cur = currentLocalStepNumber;
  const int32_t top = firstDisplayedLocalStepNumber;
  const bool argumentEntry = tam.mode != 0;
  const bool typed = aimBuffer[0] != 0;
  programListEnd = false;
  lastProgramListEnd = false;
  drawn->continuationLinesDrawn = 0;
  drawn->cursorStepLines = 1;

  int32_t line = 0;
  if(top == 0) {
    drawStepNumber(0, 0, pemCursorIsZerothStep && !argumentEntry && !typed);
    char header[TMP_STR_LENGTH];
    snprintf(header, sizeof(header), "{Prgm #%u/%u: %u bytes / %u step%s}", currentProgramNumber, numberOfPrograms, (unsigned)_getProgramSize(), steps, steps == 1 ? "" : "s");
    showString(header, &standardFont, 42 + pemLeftOffset(24), 24, vmNormal, true, true);
    line = 1;
  }

  static char pieces[PEM_MAX_CUTS + 1][PEM_PIECE_LENGTH];
  int32_t lineOffset = 0, lineOffsetTam = 0;
  bool insertionLineDrawn = false;
  uint8_t *step = firstDisplayedStep;
  while(line <= PEM_LAST_LINE && step != nullptr) {
    const bool cursorLine = cur == line + top - lineOffset;
    const bool endStep = isAtEndOfProgram(step) || isAtEndOfPrograms(step);
    bool reverse = false;
    if(cursorLine) {
      if(!insertionLineDrawn) {
        tamOverPemYPos = pemLineRow(line);
      }
      currentStep = step;
      reverse = !argumentEntry && !(pemCursorIsZerothStep && !typed);
    }
    drawStepNumber(line + top - lineOffset + lineOffsetTam, line, reverse);

    // Where argument entry puts the step it is typing: that line's number
    // in reverse video and its prompt; the rest of the listing moves down.
    if(argumentEntry && !insertionLineDrawn) {
      const bool afterCursor = pemCursorIsZerothStep ? line == 1 : line + top - lineOffset == cur + 1;
      if(afterCursor || (cursorLine && endStep && !pemCursorIsZerothStep)) {
        tamOverPemYPos = pemLineRow(line);
        drawStepNumber(line + top - lineOffset + lineOffsetTam, line, true);
        insertionLineDrawn = true;
        line++;
        lineOffset++;
        lineOffsetTam++;
        if(line > PEM_LAST_LINE) {
          break;
        }
        drawStepNumber(line + top - lineOffset + lineOffsetTam, line, false);
      }
    }
    else if(!argumentEntry && !pemCursorIsZerothStep && line + top - lineOffset == cur + 1) {
      tamOverPemYPos = pemLineRow(line);
    }

    decodeOneStep(step);
    if(cursorLine && !argumentEntry) {
      if(getSystemFlag(FLAG_ALPHA)) {
        pemPutTextCursor(tmpString, TMP_STR_LENGTH);
      }
      else if(typed) {
        putNumberCursor(tmpString, TMP_STR_LENGTH);
      }
    }
    const int32_t count = wrapStepText(tmpString, pieces);
    if(cursorLine) {
      drawn->cursorStepLines = count;
    }
    const uint32_t y = pemLineRow(line);
    showString(pieces[0], &standardFont, stepTextColumn(step) + pemLeftOffset(y), (int32_t)y, vmNormal, true, true);
    for(int32_t piece = 1; piece < count && line < PEM_LAST_LINE; piece++) {
      line++;
      lineOffset++;
      drawn->continuationLinesDrawn++;
      showString(pieces[piece], &standardFont, 62, (int32_t)pemLineRow(line), vmNormal, true, true);
    }

    if(stepEndsListing(step)) {
      break;
    }
    line++;
    step = findNextStep(step);
  }
  if(lastErrorCode != ERROR_NONE) {
    refreshRegisterLine(errorMessageRegisterLine);
  }
}

// The listing is drawn again on a cleared screen: softkeys and status bar too.
static void clearForRedraw(void) {
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  forceSBupdate();
  refreshStatusBar();
  if(softkeysDrawer != nullptr) {
    softkeysDrawer();
  }
}

void fnPem(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const bool questionAsked = calcMode == CM_CONFIRMATION && previousCalcMode == CM_PEM;
  if(calcMode != CM_PEM && !questionAsked) {
    calcMode = CM_PEM;
    showSoftmenu(-MNU_PFN);
    screenUpdatingMode &= ~SCRUPD_MANUAL_MENU;
    hourGlassIconEnabled = false;
    aimBuffer[0] = 0;
    currentInputVariable = INVALID_VARIABLE;
    return;
  }

  // The listing is drawn again after each key taken back and after each
  // scroll that keeps the cursor on the screen. A key taken back shortens
  // the text by a glyph at least, and a scroll moves the start down a step
  // at least, so both counts stay small; the bounds only guard them.
  int32_t takenBack = 0, scrolls = 0;
  for(;;) {
    pemListing_t drawn;
    drawPemListing(&drawn);
    if(tam.mode == 0 && aimBuffer[0] != 0 && drawn.cursorStepLines > PEM_MAX_LINES && takenBack < AIM_BUFFER_LENGTH) {
      // The step being typed would need a fifth line: its last key goes.
      if(getSystemFlag(FLAG_ALPHA)) {
        pemAlpha(ITM_BACKSPACE);
      }
      else {
        pemAddNumber(ITM_BACKSPACE, true);
      }
      takenBack++;
      clearForRedraw();
      continue;
    }
    const int32_t extra = tam.mode == 0 ? 0 : currentLocalStepNumber < getNumberOfSteps() ? 2 : 1;
    const int32_t fit = PEM_LAST_LINE + 1 - drawn.continuationLinesDrawn;
    if(currentLocalStepNumber + extra < fit + firstDisplayedLocalStepNumber || scrolls == PEM_MAX_SCROLLS) {
      return;
    }
    int32_t first = currentLocalStepNumber + extra - fit + 1;
    if(tam.mode != 0 && first > 1 && currentLocalStepNumber + 1 >= fit + first) {
      first++;
    }
    if(first < 0) {
      first = 0;
    }
    firstDisplayedLocalStepNumber = (uint16_t)first;
    defineFirstDisplayedStep();
    scrolls++;
    clearForRedraw();
  }
}

bool shortIntegerDigitsToUInt64(const char *digits, uint32_t base, uint64_t *value) {
  if(base < 2 || base > 16 || digits == nullptr || digits[0] == 0) {
    return false;
  }
  uint64_t result = 0;
  for(const char *p = digits; *p != 0; p++) {
    uint32_t digit;
    if(*p >= '0' && *p <= '9') digit = (uint32_t)(*p - '0');
    else if(*p >= 'A' && *p <= 'F') digit = (uint32_t)(*p - 'A' + 10);
    else if(*p >= 'a' && *p <= 'f') digit = (uint32_t)(*p - 'a' + 10);
    else return false;
    if(digit >= base) {
      return false;
    }
    if(result > (UINT64_MAX - digit) / base) {
      return false;
    }
    result = result * base + digit;
  }
  *value = result;
  return true;
}

static void insertTextLiteral(uint8_t type, uint8_t base, const char *text) {
  uint8_t step[300];
  size_t size = writeOpcode(step, ITM_LITERAL);
  const size_t length = strlen(text);
  if(length > 255) {
    return;
  }
  step[size++] = type;
  if(type == STRING_SHORT_INTEGER) {
    step[size++] = base;
  }
  step[size++] = (uint8_t)length;
  memcpy(step + size, text, length);
  size += length;
  insertBytes(step, size);
  pemCursorIsZerothStep = false;
}

// The literal being typed is the step under the cursor; it goes before the
// final one is written. Nothing but a literal is ever deleted here.
static void deleteLiteralBeingTyped(void) {
  if(getOpAtStep(currentStep, nullptr) == ITM_LITERAL && !isAtEndOfPrograms(currentStep)) {
    deleteStepUnderCursor();
  }
}

static const char *typedText(char *text, size_t size) {
  snprintf(text, size, "%s", aimBuffer[0] == '+' ? aimBuffer + 1 : aimBuffer);
  return text;
}

void pemAddNumber(int16_t item, bool doInsertInProgram) {
  if(aimBuffer[0] == 0) {
    lastIntegerBase = 0;
    editingLiteralType = 0;
    const uint8_t empty[3] = {ITM_LITERAL, STRING_LONG_INTEGER, 0};
    if(!_insertInProgram(empty, 3)) {
      return;
    }
    cursorBackOntoNewStep();
    if((item >= ITM_0 && item <= ITM_F)) {
      strcpy(aimBuffer, "+");
      nimNumberPart = NP_EMPTY;
    }
    else if(item == ITM_PERIOD) {
      strcpy(aimBuffer, "+0");
      nimNumberPart = NP_INT_10;
    }
    else if(item == ITM_EXPONENT) {
      strcpy(aimBuffer, "+1.");
      nimNumberPart = NP_REAL_FLOAT_PART;
    }
  }
  const size_t length = strlen(aimBuffer);
  if(item == ITM_BACKSPACE && (length == 1 || (aimBuffer[0] == '+' && length == 2))) {
    aimBuffer[0] = 0;
  }
  else {
    addItemToNimBuffer(item);
    if(strlen(aimBuffer) > 255) {
      addItemToNimBuffer(ITM_BACKSPACE);
    }
  }
  clearSystemFlag(FLAG_ALPHA);
  if(strcmp(aimBuffer, "!") == 0) {
    aimBuffer[0] = 0;
    nimNumberPart = NP_EMPTY;
    calcMode = CM_PEM;
    return;
  }
  if(doInsertInProgram) {
    deleteLiteralBeingTyped();
  }
  if(aimBuffer[0] != 0 && doInsertInProgram) {
    char text[AIM_BUFFER_LENGTH];
    typedText(text, sizeof(text));
    uint8_t type = STRING_LONG_INTEGER;
    switch(nimNumberPart) {
      case NP_INT_10: case NP_INT_16:
        type = lastIntegerBase != 0 ? STRING_SHORT_INTEGER : STRING_LONG_INTEGER;
        break;
      case NP_REAL_FLOAT_PART: case NP_REAL_EXPONENT: case NP_FRACTION_DENOMINATOR: case NP_HP32SII_DENOMINATOR:
        type = STRING_REAL34;
        break;
      case NP_COMPLEX_INT_PART: case NP_COMPLEX_FLOAT_PART: case NP_COMPLEX_EXPONENT:
        type = STRING_COMPLEX34;
        break;
      default:
        break;
    }
    if(isAngleType(editingLiteralType)) {
      type = editingLiteralType;
    }
    insertTextLiteral(type, (uint8_t)lastIntegerBase, text);
    cursorBackOntoNewStep();
    if(!programListEnd) {
      scrollPemBackwards();
    }
  }
  calcMode = CM_PEM;
}

void pemNumberKeyAtPress(int16_t item) {
  // The rewritten literal stays under the cursor, where the next key of the
  // number and its closing look for it.
  pemAddNumber(item == ITM_RCL ? ITM_RCL : ITM_toINT, true);
}

void pemBackspace(void) {
  if(lastErrorCode != ERROR_NONE) {
    lastErrorCode = ERROR_NONE;
    return;
  }
  if(getSystemFlag(FLAG_ALPHA)) {
    pemAlpha(ITM_BACKSPACE);
    if(aimBuffer[0] != 0 || getSystemFlag(FLAG_ALPHA)) {
      return;
    }
    // the text step went: the cursor goes back onto the step before it
    if(currentLocalStepNumber <= 1) {
      pemCursorIsZerothStep = true;
      return;
    }
    currentLocalStepNumber--;
    defineCurrentStep();
  }
  else if(aimBuffer[0] == 0) {
    if(currentLocalStepNumber > 1) {
      pemCursorIsZerothStep = false;
    }
    if(pemCursorIsZerothStep) {
      return;
    }
    if(!isAtEndOfPrograms(currentStep)) {
      deleteStepUnderCursor();
    }
    if(currentLocalStepNumber <= 1) {
      pemCursorIsZerothStep = true;
    }
    else {
      currentLocalStepNumber--;
      defineCurrentStep();
    }
    scrollPemBackwards();
    return;
  }
  else {
    pemAddNumber(ITM_BACKSPACE, true);
    if(aimBuffer[0] != 0 || currentLocalStepNumber <= 1) {
      return;
    }
    // the literal went: the cursor goes back onto the step before it
    currentStep = findPreviousStep(currentStep);
    currentLocalStepNumber--;
  }
  if(!programListEnd) {
    scrollPemBackwards();
  }
}

void _pemCloseTimeInput(void) {
  if(nimNumberPart != NP_INT_10 && nimNumberPart != NP_REAL_FLOAT_PART) {
    return;
  }
  deleteLiteralBeingTyped();
  char text[AIM_BUFFER_LENGTH];
  if(typedText(text, sizeof(text))[0] != 0) {
    insertTextLiteral(STRING_TIME, 0, text);
  }
  strcpy(aimBuffer, "!");
}

void _pemCloseDateInput(void) {
  if(nimNumberPart != NP_REAL_FLOAT_PART) {
    return;
  }
  deleteLiteralBeingTyped();
  char text[AIM_BUFFER_LENGTH];
  typedText(text, sizeof(text));
  reallocateRegister(TEMP_REGISTER_1, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(TEMP_REGISTER_1), text, &ctxtReal34);
  convertReal34RegisterToDateRegister(TEMP_REGISTER_1, TEMP_REGISTER_1, false);
  if(lastErrorCode == ERROR_NONE) {
    real34_t jd;
    internalDateToJulianDay(REGISTER_REAL34_DATA(TEMP_REGISTER_1), &jd);
    char number[64];
    real34ToString(&jd, number);
    insertTextLiteral(STRING_DATE, 0, number);
  }
  strcpy(aimBuffer, "!");
}

void _pemCloseAngleInput(int16_t item) {
  if(nimNumberPart != NP_INT_10 && nimNumberPart != NP_REAL_FLOAT_PART) {
    return;
  }
  uint8_t type = STRING_ANGLE_DEGREE;
  switch(item) {
    case ITM_RAD2:   type = STRING_ANGLE_RADIAN; break;
    case ITM_GRAD2:  type = STRING_ANGLE_GRAD; break;
    case ITM_DEG2:   type = STRING_ANGLE_DEGREE; break;
    case ITM_MULPI2: type = STRING_ANGLE_MULTPI; break;
    case ITM_DMS2:
    case ITM_DMS:    type = STRING_ANGLE_DMS; break;
    default: break;
  }
  deleteLiteralBeingTyped();
  char text[AIM_BUFFER_LENGTH];
  insertTextLiteral(type, 0, typedText(text, sizeof(text)));
  editingLiteralType = 0;
  strcpy(aimBuffer, "!");
}

// The start of a binary literal step of that type; answers its size.
static size_t startBinaryLiteral(uint8_t *step, uint8_t type) {
  size_t size = writeOpcode(step, ITM_LITERAL);
  step[size++] = type;
  return size;
}

// Appends the 34-digit real of text to the step of that size; answers the
// new size.
static size_t appendReal34(uint8_t *step, size_t size, const char *text) {
  real34_t value;
  stringToReal34(&value, text, &ctxtReal34);
  memcpy(step + size, &value, sizeof(value));
  return size + sizeof(value);
}

// A complex text of 32 or more characters as a binary literal: the text is
// split at its "i" into the real part before the sign and the signed
// imaginary part after the "i". False (nothing inserted) for a text with
// no sign before its "i", which has no real part to split off.
static bool insertBinaryComplex(const char *text) {
  const char *unit = strchr(text, 'i');
  if(unit == nullptr || unit == text || (unit[-1] != '+' && unit[-1] != '-')) {
    return false;
  }
  char realPart[AIM_BUFFER_LENGTH], imaginaryPart[AIM_BUFFER_LENGTH];
  const size_t realLength = (size_t)(unit - 1 - text);
  memcpy(realPart, text, realLength);
  realPart[realLength] = 0;
  snprintf(imaginaryPart, sizeof(imaginaryPart), "%s%s", unit[-1] == '-' ? "-" : "", unit + 1);
  uint8_t step[40];
  size_t size = startBinaryLiteral(step, BINARY_COMPLEX34);
  size = appendReal34(step, size, realPart);
  size = appendReal34(step, size, imaginaryPart);
  insertBytes(step, size);
  return true;
}

void pemCloseNumberInput(void) {
  switch(editingLiteralType) {
    case 0:
      break;
    case STRING_TIME:         _pemCloseTimeInput(); return;
    case STRING_DATE:         _pemCloseDateInput(); return;
    case STRING_ANGLE_RADIAN: _pemCloseAngleInput(ITM_RAD2); return;
    case STRING_ANGLE_GRAD:   _pemCloseAngleInput(ITM_GRAD2); return;
    case STRING_ANGLE_DEGREE: _pemCloseAngleInput(ITM_DEG2); return;
    case STRING_ANGLE_DMS:    _pemCloseAngleInput(ITM_DMS2); return;
    case STRING_ANGLE_MULTPI: _pemCloseAngleInput(ITM_MULPI2); return;
    default: return;
  }
  deleteLiteralBeingTyped();
  char text[AIM_BUFFER_LENGTH + 8];
  typedText(text, sizeof(text));
  if(text[0] != 0) {
    if(lastIntegerBase != 0 && (nimNumberPart == NP_INT_10 || nimNumberPart == NP_INT_16)) {
      const size_t length = strlen(text);
      snprintf(text + length, sizeof(text) - length, "#%u", (unsigned)lastIntegerBase);
      nimNumberPart = NP_INT_BASE;
    }
    size_t length = strlen(text);
    if(nimNumberPart == NP_REAL_EXPONENT || nimNumberPart == NP_COMPLEX_EXPONENT) {
      if(length >= 2 && text[length - 2] == 'e' && (text[length - 1] == '+' || text[length - 1] == '-')) {
        text[length -= 2] = 0;
      }
      else if(nimNumberPart == NP_REAL_EXPONENT && length >= 1 && text[length - 1] == 'e') {
        text[--length] = 0;
      }
    }
    switch(nimNumberPart) {
      case NP_INT_BASE: {
        char *hash = strchr(text, '#');
        const uint32_t base = hash == nullptr ? 10 : (uint32_t)strtoul(hash + 1, nullptr, 10);
        if(hash != nullptr) {
          *hash = 0;
        }
        // Checked as number entry checks it: every digit must belong to
        // the base and the value must fit 64 bits, short texts included
        // (12#2 is no number, whatever its form in the step).
        uint64_t value;
        if(!shortIntegerDigitsToUInt64(text[0] == '-' ? text + 1 : text, base, &value)) {
          displayCalcErrorMessage(ERROR_INVALID_INTEGER_INPUT, REGISTER_Z, REGISTER_X);
          moreInfoOnError("In function pemCloseNumberInput:", "the digits are not a short integer of the base", nullptr, nullptr);
        }
        else if(strlen(text) < 8 || text[0] == '-') {
          insertTextLiteral(STRING_SHORT_INTEGER, (uint8_t)base, text);
        }
        else {
          uint8_t step[16];
          size_t size = startBinaryLiteral(step, BINARY_SHORT_INTEGER);
          step[size++] = (uint8_t)base;
          for(int i = 0; i < 8; i++) {
            step[size++] = (uint8_t)(value >> (8 * i));
          }
          insertBytes(step, size);
        }
        break;
      }
      case NP_REAL_FLOAT_PART: case NP_REAL_EXPONENT: case NP_FRACTION_DENOMINATOR: case NP_HP32SII_DENOMINATOR:
        if(length < 16) {
          insertTextLiteral(STRING_REAL34, 0, text);
        }
        else {
          uint8_t step[20];
          const size_t size = startBinaryLiteral(step, BINARY_REAL34);
          insertBytes(step, appendReal34(step, size, text));
        }
        break;
      case NP_COMPLEX_INT_PART: case NP_COMPLEX_FLOAT_PART: case NP_COMPLEX_EXPONENT:
        if(length > 0 && text[length - 1] == 'i') {
          strcat(text, "1");
          length++;
        }
        if(length < 32 || !insertBinaryComplex(text)) {
          insertTextLiteral(STRING_COMPLEX34, 0, text);
        }
        break;
      default:
        insertTextLiteral(STRING_LONG_INTEGER, 0, text);
        break;
    }
  }
  strcpy(aimBuffer, "!");
  nimNumberPart = NP_EMPTY;
  lastIntegerBase = 0;
}
