// The interpreter of program memory: the run loop, one step with its
// parameter, literals, running a label for the numeric tools, and the items
// R/S, STOP, SST, BST, BACK, SKIP and CASE.
#include "programming/runProgram.h"
#include "solver/equation.h"
#include "core/progress.h"

#include "programming/decode.h"
#include "programming/flowControl.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "programming/programInput.h"
#include "programming/textSteps.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/namedVariables.h"
#include "core/programState.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/stack.h"
#include "core/store.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "core/fonts.h"
#include "mathematics/angles.h"
#include "mathematics/dateTime.h"
#include "mathematics/stringFunctions.h"
#include "printing/printer.h"
#include "screen/screen.h"
#include "menus/softmenus.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstring>

// A step whose bytes cannot be used stops the run on itself.
static void invalidStep(const char *text) {
  snprintf(tmpString, TMP_STR_LENGTH, "%s", text);
  displayCalcErrorMessage(ERROR_INVALID_CORRUPTED_DATA, REGISTER_Z, REGISTER_X);
  // Callers begin their text with a newline, which text + 1 leaves out of the detail. The text
  // must therefore not be empty.
  moreInfoOnError("In function _executeOp:", text + 1, nullptr, nullptr);
}

static void invalidParameter(const char *kindText, uint16_t op, uint8_t byte) {
  char text[200];
  snprintf(text, sizeof(text), "\nIn function _executeOp: case %s, %s  %u is not a valid parameter!", kindText, indexOfItems[op].itemCatalogName, byte);
  invalidStep(text);
}

void unknownNameError(uint8_t errorCode, const char *name, const char *kind, const char *who) {
  // ERROR_NONE means that an error has already been raised: it is kept, and only the detail line
  // is added.
  if(errorCode != ERROR_NONE) {
    displayCalcErrorMessage(errorCode, REGISTER_Z, REGISTER_X);
  }
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "string '%s' is not a %s", name, kind);
  moreInfoOnError(who, errorMessage, nullptr, nullptr);
}

// The estimates of the solvers by the names of their menu entries: the ToolS
// menu's ↑Est and ↓Est insert STO with the entry's name, while the reserved
// variables are named ↑EST and ↓EST.
static calcRegister_t estimateOfMenuEntry(const char *name) {
  static const int16_t entries[] = {VAR_UEST, VAR_LEST};
  for(int16_t item : entries) {
    if(strcmp(indexOfItems[item].itemCatalogName, name) == 0) {
      return (calcRegister_t)indexOfItems[item].param;
    }
  }
  return INVALID_VARIABLE;
}

static void runNamedVariable(uint8_t *lengthByte, uint16_t op) {
  getStringLabelOrVariableName(lengthByte);
  const calcRegister_t estimate = estimateOfMenuEntry(tmpStringLabelOrVariableName);
  // The estimate names come first, so storing to one reaches the reserved variable and does not
  // create a new variable of that name. Only items allowed to make variables allocate a missing
  // one; for the others it is an error.
  const calcRegister_t variable = estimate != INVALID_VARIABLE                ? estimate
                                  : isFunctionAllowingNewVariable(op) ? findOrAllocateNamedVariable(tmpStringLabelOrVariableName)
                                                                      : findNamedVariable(tmpStringLabelOrVariableName);
  if(variable == INVALID_VARIABLE) {
    // The allocation may have raised its own error already.
    unknownNameError(lastErrorCode == ERROR_NONE ? ERROR_UNDEF_SOURCE_VAR : ERROR_NONE, tmpStringLabelOrVariableName, "named variable", "In function _executeOp:");
    return;
  }
  reallyRunFunction((int16_t)op, (uint16_t)variable);
}

// A parameter pointing at its value (a register or a named variable holding
// it) runs the item with that value; false for any other parameter.
static bool runIndirectParameter(uint8_t *paramAddress, uint16_t op) {
  // The first byte says where the value lies; the bytes after it are the register number or the
  // counted name, hence paramAddress + 1.
  if(paramAddress[0] == INDIRECT_REGISTER) {
    _executeWithIndirectRegister(paramAddress + 1, op);
    return true;
  }
  if(paramAddress[0] == INDIRECT_VARIABLE) {
    _executeWithIndirectVariable(paramAddress + 1, op);
    return true;
  }
  return false;
}

// The first parameter byte is either the value itself or a marker telling how to read the bytes
// after it. Each mode tests its direct values first and then the markers. Failures are reported
// through lastErrorCode, not by a return value, so the caller has to check it.
void _executeOp(uint8_t *paramAddress, uint16_t op, uint16_t paramMode) {
  const uint8_t p = paramAddress[0];
  const uint16_t tamMax = (uint16_t)TAM_MAX_VALUE(indexOfItems[op].tamMinMax);
  switch(paramMode) {
    case PARAM_DECLARE_LABEL:
      return;

    case PARAM_LABEL:
      if(p <= LAST_LOCAL_LABEL) {
        reallyRunFunction((int16_t)op, p);
      }
      else if(p == STRING_LABEL_VARIABLE) {
        getStringLabelOrVariableName(paramAddress + 1);
        const calcRegister_t label = findNamedLabel(tmpStringLabelOrVariableName);
        // ITM_LBLQ alone is run with INVALID_VARIABLE when the name is unknown; for other items a
        // missing label is an error.
        if(label == INVALID_VARIABLE && op != ITM_LBLQ) {
          unknownNameError(ERROR_LABEL_NOT_FOUND, tmpStringLabelOrVariableName, "named label", "In function _executeOp:");
          return;
        }
        reallyRunFunction((int16_t)op, (uint16_t)label);
      }
      else if(!runIndirectParameter(paramAddress, op)) {
        invalidParameter("PARAM_LABEL", op, p);
      }
      return;

    case PARAM_REGISTER:
    case PARAM_COMPARE:
      if(p <= 224) {
        const calcRegister_t regist = regKStoC(p);
        if(regInRange(regist)) {
          reallyRunFunction((int16_t)op, (uint16_t)regist);
        }
      }
      else if(paramMode == PARAM_COMPARE && (p == VALUE_0 || p == VALUE_1)) {
        // Comparison items take a register, so the constant 0 or 1 is first written to
        // TEMP_REGISTER_1 and that register is passed.
        reallocateRegister(TEMP_REGISTER_1, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
        if(lastErrorCode == ERROR_NONE) {
          int32ToReal34(REGISTER_REAL34_DATA(TEMP_REGISTER_1), p == VALUE_0 ? 0 : 1);
          reallyRunFunction((int16_t)op, TEMP_REGISTER_1);
        }
      }
      else if(p == STRING_LABEL_VARIABLE) {
        runNamedVariable(paramAddress + 1, op);
      }
      else if(!runIndirectParameter(paramAddress, op)) {
        invalidParameter("PARAM_REGISTER / PARAM_COMPARE", op, p);
      }
      return;

    case PARAM_FLAG:
      if(p <= 143 || (p >= 211 && p <= 224)) {
        reallyRunFunction((int16_t)op, p);
      }
      else if(p == SYSTEM_FLAG_NUMBER && paramAddress[1] <= 127) {
        const uint8_t n = paramAddress[1];
        // The system flags occupy two separate stretches of the item table, 64 entries in the
        // first. Flag byte 5 reads entry 468, flag byte 70 reads entry 2251 + 6 = 2257; the flag
        // itself is that entry's param.
        reallyRunFunction((int16_t)op, indexOfItems[n < 64 ? 463 + n : 2251 + (n - 64)].param);
      }
      else if(!runIndirectParameter(paramAddress, op)) {
        invalidParameter("PARAM_FLAG", op, p);
      }
      return;

    case PARAM_NUMBER_8:
    case PARAM_KEYG_KEYX:
      // Bytes from 250 up are let through because they may be markers of an indirect key number,
      // which the last branch handles.
      if(paramMode == PARAM_KEYG_KEYX && p < 250 && (p < 1 || p > 21)) {
        // A key number the menu has no slot for (a damaged or foreign file)
        invalidParameter("PARAM_KEYG_KEYX", op, p);
      }
      else if(p <= tamMax && p <= 249) {
        // A direct number must respect the item's own maximum and also stay at or below 249, as
        // higher bytes are kept for markers.
        reallyRunFunction((int16_t)op, p);
      }
      else if(!runIndirectParameter(paramAddress, op)) {
        invalidParameter("PARAM_NUMBER", op, p);
      }
      return;

    case PARAM_NUMBER_16:
      // Two byte orders exist. The bytes 1, 2 give 1 + 512 = 513 for the old items, low byte
      // first, and 256 + 2 = 258 for the others. The old form has no indirect variant, since its
      // first byte can hold any value.
      if(isFunctionOldParam16(op)) {
        reallyRunFunction((int16_t)op, (uint16_t)(p + 256 * paramAddress[1]));
      }
      else if(!runIndirectParameter(paramAddress, op)) {
        reallyRunFunction((int16_t)op, (uint16_t)(256 * p + paramAddress[1]));
      }
      return;

    case PARAM_NUMBER_8_16:
      if(p <= 249) {
        reallyRunFunction((int16_t)op, p);
      }
      else if(p == CNST_BEYOND_250) {
        // Numbers from 250 need a second byte: the marker followed by 5 means 255, and the highest
        // number is 250 + 255 = 505.
        reallyRunFunction((int16_t)op, (uint16_t)(250 + paramAddress[1]));
      }
      else if(!runIndirectParameter(paramAddress, op)) {
        invalidParameter("PARAM_NUMBER", op, p);
      }
      return;

    case PARAM_SKIP_BACK:
    case PARAM_SHUFFLE:
      // No marker is looked for here; all 256 values of the byte are plain parameters.
      reallyRunFunction((int16_t)op, p);
      return;

    case PARAM_MENU:
      if(p == STRING_LABEL_VARIABLE) {
        getStringLabelOrVariableName(paramAddress + 1);
        const uint16_t menu = findMenu(tmpStringLabelOrVariableName);
        // LAST_ITEM is the answer for a name that no menu has.
        if(menu == LAST_ITEM) {
          unknownNameError(ERROR_UNDEF_MENU, tmpStringLabelOrVariableName, "menu name", "In function _executeOp:");
          return;
        }
        reallyRunFunction((int16_t)op, menu);
      }
      else if(!runIndirectParameter(paramAddress, op)) {
        invalidParameter("PARAM_REGISTER / PARAM_COMPARE", op, p);
      }
      return;

    default: {
      char text[100];
      snprintf(text, sizeof(text), "\nIn function _executeOp: paramMode %u is not valid!\n", paramMode);
      invalidStep(text);
      return;
    }
  }
}

// Splits complex text at its first i (or j) into real and imaginary parts.
static void splitComplexText(const char *text, char *realPart, char *imagPart, size_t size) {
  // The unit stands before the imaginary digits, and a sign just before the unit belongs to the
  // imaginary part. "2.5-i3" gives "2.5" and "-3", and "7" gives "7" and "0".
  const char *unit = text;
  while(*unit != 0 && *unit != 'i' && *unit != 'j') {
    unit++;
  }
  size_t realLength = (size_t)(unit - text);
  bool negative = false;
  if(realLength > 0 && (text[realLength - 1] == '-' || text[realLength - 1] == '+')) {
    negative = text[realLength - 1] == '-';
    realLength--;
  }
  if(realLength >= size) {
    realLength = size - 1;
  }
  memcpy(realPart, text, realLength);
  realPart[realLength] = 0;
  // Nothing before the unit, as in "i4" or "-i4", means a real part of zero.
  if(realLength == 0) {
    strcpy(realPart, "0");
  }
  snprintf(imagPart, size, "%s%s", negative ? "-" : "", *unit == 0 ? "0" : unit + 1);
  // A unit without digits counts as one: "i" gives "1" and "-i" gives "-1".
  if(strcmp(imagPart, "") == 0 || strcmp(imagPart, "-") == 0) {
    snprintf(imagPart, size, "%s1", negative ? "-" : "");
  }
}

// A decimal long-integer literal of at most 18 digits (with an optional
// sign) straight into X; false, X untouched, for any other text.
static bool smallDecimalLiteral(const char *text) {
  const bool negative = text[0] == '-';
  const char *digit = (text[0] == '+' || text[0] == '-') ? text + 1 : text;
  if(*digit == 0) {
    return false;
  }
  int64_t value = 0;
  int count = 0;
  for(; *digit != 0; digit++, count++) {
    // The nineteenth digit is refused, leading zeros included. Eighteen nines are below 2^63 - 1,
    // about 9.2 * 10^18, so neither the sum nor its negation can overflow.
    if(*digit < '0' || *digit > '9' || count == 18) {
      return false;
    }
    value = value * 10 + (*digit - '0');
  }
  convertInt64ToLongIntegerRegister(negative ? -value : value, REGISTER_X);
  return true;
}

// Puts the literal's value in X after lifting the stack; its first byte selects how the following
// bytes are read. Failures are left in lastErrorCode, and the lift is not undone then.
void _putLiteral(uint8_t *literalAddress) {
  const uint8_t type = literalAddress[0];
  char text[260];
  liftStack();
  _setSystemFlag(FLAG_ASLIFT);   // stack lift has no flag action
  switch(type) {
    case BINARY_SHORT_INTEGER: {
      uint64_t value = 0;
      // The value is stored low byte first, so the loop starts at the highest byte: 01 02 followed
      // by six zeros becomes 0x0201, or 513. The base byte before it becomes the register's tag.
      for(int i = 7; i >= 0; i--) {
        value = (value << 8) | literalAddress[2 + i];
      }
      reallocateRegister(REGISTER_X, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, literalAddress[1]);
      if(lastErrorCode == ERROR_NONE) {
        memcpy(REGISTER_DATA(REGISTER_X), &value, sizeof(value));
      }
      return;
    }
    case BINARY_REAL34:
      reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
      memcpy(REGISTER_REAL34_DATA(REGISTER_X), literalAddress + 1, 16);
      return;
    case BINARY_COMPLEX34:
      reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
      if(lastErrorCode == ERROR_NONE) {
        memcpy(REGISTER_DATA(REGISTER_X), literalAddress + 1, 32);
      }
      return;
    case STRING_SHORT_INTEGER:
    case STRING_LONG_INTEGER: {
      // A short integer's digits follow its base byte; a long integer's are decimal.
      const bool shortInteger = (type == STRING_SHORT_INTEGER);
      const uint8_t base = shortInteger ? literalAddress[1] : 10;
      copyCountedText(literalAddress + (shortInteger ? 2 : 1), text, sizeof(text));
      // Short decimal literals are finished here without creating a big integer. Other text goes
      // through the general conversion, which also decides whether it is a number at all.
      if(!shortInteger && smallDecimalLiteral(text)) {
        return;
      }
      longInteger_t lgInt;
      longIntegerInit(lgInt);
      // A leading plus is skipped before the conversion, while a minus is left in the text.
      const char *digits = text[0] == '+' ? text + 1 : text;
      if(stringToLongInteger(digits, base, lgInt) != 0) {
        // The big integer has to be released on each way out after longIntegerInit, this failure
        // included.
        longIntegerFree(lgInt);
        invalidStep(shortInteger ? "\nIn function _putLiteral: the digits do not fit the base" : "\nIn function _putLiteral: not a decimal integer");
        return;
      }
      if(shortInteger) {
        convertLongIntegerToShortIntegerRegister(lgInt, base, REGISTER_X);
      }
      else {
        convertLongIntegerToLongIntegerRegister(lgInt, REGISTER_X);
      }
      longIntegerFree(lgInt);
      return;
    }
    case STRING_REAL34:
    case STRING_TIME:
    case STRING_DATE:
    case STRING_ANGLE_RADIAN:
    case STRING_ANGLE_GRAD:
    case STRING_ANGLE_DEGREE:
    case STRING_ANGLE_MULTPI:
    case STRING_ANGLE_DMS: {
      copyCountedText(literalAddress + 1, text, sizeof(text));
      if(type == STRING_DATE) {
        real34_t jd;
        // The text of a date is a Julian day number; it is read into a local first and converted
        // into the register's internal form.
        stringToReal34(&jd, text, &ctxtReal34);
        reallocateRegister(REGISTER_X, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
        julianDayToInternalDate(&jd, REGISTER_REAL34_DATA(REGISTER_X));
        return;
      }
      // Plain reals and times keep amNone; only the angle literals give the register a unit.
      uint32_t tag = amNone;
      switch(type) {
        case STRING_ANGLE_RADIAN: tag = amRadian; break;
        case STRING_ANGLE_GRAD:   tag = amGrad; break;
        case STRING_ANGLE_DEGREE: tag = amDegree; break;
        case STRING_ANGLE_MULTPI: tag = amMultPi; break;
        case STRING_ANGLE_DMS:    tag = amDMS; break;
        default: break;
      }
      reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, tag);
      stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), text, &ctxtReal34);
      if(type == STRING_ANGLE_DMS) {
        // The text has been read as an ordinary number and is now converted in place to degrees,
        // while the tag remains amDMS.
        real34FromDmsToDeg(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_X));
      }
      else if(type == STRING_TIME) {
        hmmssInRegisterToSeconds(REGISTER_X);
      }
      return;
    }
    case STRING_COMPLEX34: {
      copyCountedText(literalAddress + 1, text, sizeof(text));
      char realPart[260], imagPart[260];
      splitComplexText(text, realPart, imagPart, sizeof(realPart));
      reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
      if(lastErrorCode == ERROR_NONE) {
        real34_t *parts = (real34_t *)REGISTER_DATA(REGISTER_X);
        stringToReal34(parts, realPart, &ctxtReal34);
        stringToReal34(parts + 1, imagPart, &ctxtReal34);
      }
      return;
    }
    case STRING_LABEL_VARIABLE: {
      const uint8_t length = literalAddress[1];
      // One byte more than the length is reserved for the NUL, so an empty text still gets a valid
      // string register.
      reallocateRegister(REGISTER_X, dtString, (uint16_t)TO_BLOCKS(length + 1u), amNone);
      if(lastErrorCode == ERROR_NONE) {
        memcpy(REGISTER_STRING_DATA(REGISTER_X), literalAddress + 2, length);
        REGISTER_STRING_DATA(REGISTER_X)[length] = 0;
      }
      return;
    }
    default: {
      char message[160];
      snprintf(message, sizeof(message), "\nERROR: in _putLiteral() %u is not an acceptable parameter for ITM_LITERAL!\n", type);
      printf("%sAt address ram + %u\n", message, (unsigned)(literalAddress - (uint8_t *)ram));
      invalidStep(message);
      return;
    }
  }
}

// The result tells runProgram how to move on: -1 when the item has placed currentStep itself, 0
// for a return or a failure, 1 for the next step, 2 to pass over one step as after a false test.
// Errors are in lastErrorCode, which the caller checks before it uses the result.
int16_t executeOneStep(uint8_t *step) {
  uint8_t *parameter;
  const uint16_t op = getOpAtStep(step, &parameter);
  // The end marker is no entry of the item table, so it is handled before any table lookup; it
  // acts as a return.
  if(op == END_MARKER_OPCODE) {
    screenUpdatingMode = SCRUPD_AUTO;
    fnReturn(0);
    return 0;
  }
  // The opcode comes from program bytes and indexes indexOfItems below, so it must be checked
  // first.
  if(op >= LAST_ITEM) {
    invalidStep("\nIn function executeOneStep: the step is not an item of the table");
    return 0;
  }
  printTrace((int16_t)op, NOPARAM);

  const uint16_t kind = getParamKind(op);
  funcOK = true;
  switch(op) {
    case ITM_GTO: case ITM_XEQ: case ITM_BACK: case ITM_CASE: case ITM_SKIP: {
      const uint8_t saved = previousErrorCode;
      _executeOp(parameter, op, kind);
      // Jumps put previousErrorCode back, so the step at the target still sees the value from
      // before the jump.
      previousErrorCode = saved;
      return -1;
    }
    case ITM_RTN: case ITM_END: case ITM_RTNP1:
      reallyRunFunction((int16_t)op, indexOfItems[op].param);
      return 0;
    default:
      break;
  }

  switch(kind) {
    case PARAM_NONE:
      reallyRunFunction((int16_t)op, indexOfItems[op].param);
      break;
    case PARAM_DECLARE_LABEL:
      return 1;
    case PARAM_LITERAL:
      _putLiteral(parameter);
      return 1;
    case PARAM_REM:
      // The other items with this kind of parameter are passed over without effect. These two use
      // the text that getStringLabelOrVariableName leaves in its shared buffer.
      if(op == ITM_42STRING || op == ITM_42APPEND) {
        getStringLabelOrVariableName(parameter + 1);
        if(op == ITM_42APPEND && getRegisterDataType(alphaRegister) != dtString) {
          displayCalcErrorMessage(ERROR_NO_STRING_IN_ALPHA_REGISTER, REGISTER_Z, REGISTER_X);
          snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot use 42append on %s", getRegisterDataTypeName(alphaRegister, true, false));
          moreInfoOnError("In function executeOneStep:", errorMessage, nullptr, nullptr);
          return 0;
        }
        op == ITM_42STRING ? fn42Alpha(NOPARAM) : fn42Append(NOPARAM);
      }
      return 1;
    case PARAM_DISABLED: {
      char name[64];
      snprintf(name, sizeof(name), "%s", indexOfItems[op].itemCatalogName);
      displayCalcErrorMessage(ERROR_NON_PROGRAMMABLE_COMMAND, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function executeOneStep:", "non-programmable function", name, "appeared in the program!");
      return 0;
    }
    default: {
      // A program solves the program chosen by PGMSLV, never the equation;
      // finding no root answers as a false test does.
      const bool solveStep = (op == ITM_SOLVE);
      if(solveStep) {
        currentSolverStatus &= (uint16_t)~SOLVER_STATUS_USES_FORMULA;
      }
      _executeOp(parameter, op, kind);
      // The error has to be cleared here, or the run loop would end on it; result 2 then passes
      // over the step after SOLVE.
      if(solveStep && temporaryInformation == TI_SOLVER_FAILED && lastErrorCode != ERROR_NONE) {
        lastErrorCode = ERROR_NONE;
        return 2;
      }
      break;
    }
  }
  if(!funcOK) {
    // A step whose item has no function yet stops the run on itself; the
    // keyboard's own check must not name the XEQ that started the run.
    funcOK = true;
    if(lastErrorCode == ERROR_NONE) {
      char number[100];
      displayCalcErrorMessage(ERROR_ITEM_TO_BE_CODED, REGISTER_Z, REGISTER_X);
      snprintf(number, sizeof(number), "%u = %s", op, indexOfItems[op].itemCatalogName);
      moreInfoOnError("In function executeOneStep:", "Item not implemented", number, "to be coded");
    }
    return 0;
  }
  // This relies on runProgram having reset temporaryInformation before the step. A false answer
  // left from an earlier test would make the program pass over a step again.
  return temporaryInformation == TI_FALSE ? 2 : 1;
}

static uint32_t stepsSinceBreath = 0;

// Runs steps from currentStep until a return at the starting level, an error, a stop or, with
// singleStep, the end of one step. A call made while a program runs is nested: it ends at the
// level it began on and leaves programRunStop at PGM_RUNNING for the outer loop. A menuLabel other
// than INVALID_VARIABLE is jumped to first, and its run always counts as outermost.
void runProgram(bool singleStep, uint16_t menuLabel) {
  const bool nested = (programRunStop == PGM_RUNNING && menuLabel == INVALID_VARIABLE);
  const uint16_t startingLevel = nested ? currentSubroutineLevelData->subroutineLevel : 0;
  // While integrating or solving, the program may be run many times over, so the hourglass and the
  // final refresh are left out.
  const bool quietTool = getSystemFlag(FLAG_INTING) || getSystemFlag(FLAG_SOLVING);

  lastErrorCode = ERROR_NONE;
  hourGlassIconEnabled = true;
  programRunStop = PGM_RUNNING;
  if(!quietTool) {
    showHideHourGlass();
    screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
  }

  if(menuLabel != INVALID_VARIABLE) {
    // A stopped run has already moved past its last step, because fnSkip comes before the stop
    // test below. Going back one, say from step 8 to 7, makes the jump start from the step that
    // stopped.
    fnBack(1);
    if(menuLabel & 0x8000) {
      fnExecute(menuLabel & 0x7FFF);
    }
    else {
      fnGoto(menuLabel);
    }
  }

  // Testing the error at the top also covers the jump above: when the label call failed, no step
  // is run.
  while(lastErrorCode == ERROR_NONE) {
    // The level is read before the step because a return changes it. The comparison below needs
    // the level on which the return was executed.
    const uint16_t level = currentSubroutineLevelData->subroutineLevel;
    const uint16_t op = getOpAtStep(currentStep, nullptr);
    // A request by INPUT thus survives only if INPUT was the last step run, and the next R/S can
    // store the value for it.
    currentInputVariable = INVALID_VARIABLE;
    // A message set by an earlier step stays visible when the program then stops or returns. Test
    // answers and a failed solve are not messages for the user and are wiped.
    const bool keepsMessage = (op == ITM_RTN || op == ITM_STOP || op == ITM_END || op == END_MARKER_OPCODE)
                              && temporaryInformation != TI_TRUE && temporaryInformation != TI_FALSE && temporaryInformation != TI_SOLVER_FAILED;
    if(!keepsMessage) {
      temporaryInformation = TI_NO_INFO;
    }

    const int16_t result = executeOneStep(currentStep);
    if(lastErrorCode != ERROR_NONE) {
      // Leaving before the move keeps currentStep on the step that failed.
      break;
    }
    if(result == 0) {
      // A return from a deeper subroutine does not end the run; the loop goes on from where the
      // return has put currentStep.
      if(level == startingLevel) {
        break;
      }
    }
    else if(result > 0) {
      // Since fnSkip(0) already moves one step, result 1 goes to the next step and result 2 to the
      // one after it.
      fnSkip((uint16_t)(result - 1));
      if(lastErrorCode != ERROR_NONE) {
        break;
      }
    }
    // The stop is tested after the move, so a program halted by STOP or INPUT goes on with the
    // following step when it is resumed.
    if(programRunStop != PGM_RUNNING || singleStep) {
      break;
    }
    screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
    // Now and then the window breathes: R/S and EXIT stop the program.
    if((++stepsSinceBreath & 63u) == 0) {
      letTheWindowBreathe();
    }
  }

  // Only the outermost run ends the running state. PGM_WAITING, set by a stop or INPUT, is left as
  // it is unless an error was raised.
  if(!nested && programRunStop == PGM_RUNNING) {
    programRunStop = PGM_STOPPED;
  }
  if(lastErrorCode != ERROR_NONE && !nested) {
    programRunStop = PGM_STOPPED;
  }
  if(programRunStop != PGM_RUNNING) {
    // Bit 0 is what ENTRY? reports. It is cleared once the run has ended, but not after a nested
    // run while the outer one continues.
    entryStatus &= (uint8_t)~1u;
  }
  if(!quietTool) {
    showHideHourGlass();
    if(temporaryInformation == TI_VIEW_REGISTER) {
      screenUpdatingMode |= SCRUPD_SKIP_STACK_ONE_TIME;
    }
    // The loop sets another mode before each further step, so SCRUPD_AUTO here comes from the last
    // step and asks for a full refresh.
    if(screenUpdatingMode == SCRUPD_AUTO && !singleStep && !nested) {
      refreshScreen(0);
    }
  }
  if(!nested) {
    // This comes last because the key may itself start a program, which needs the state of this
    // run to be settled.
    clickKeyPutByProgram();
  }
}

void execProgram(uint16_t label) {
  // The position is noted before fnExecute moves it to the label.
  const uint16_t savedLocalStep = currentLocalStepNumber;
  uint8_t *savedStep = currentStep;
  const bool wasRunning = (programRunStop == PGM_RUNNING);
  fnExecute(label);
  if(!wasRunning || programRunStop != PGM_RUNNING) {
    return;
  }
  // Only a running program that integrates or solves needs its function run to the end here. In an
  // ordinary call fnExecute has set the position and the run loop already active carries on from
  // there.
  if(!getSystemFlag(FLAG_INTING) && !getSystemFlag(FLAG_SOLVING)) {
    return;
  }
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  runProgram(false, INVALID_VARIABLE);
  // The step number and the pointer go back together to the calling step, so the outer loop
  // continues after the integration or solve and not inside the function.
  currentLocalStepNumber = savedLocalStep;
  currentStep = savedStep;
}

// Going on after INPUT stores the value keyed in into the variable asked
// for (dropping Y first when the request says so) and forgets the menu item
// last chosen.
static void storeInputVariable(void) {
  if(currentInputVariable != INVALID_VARIABLE) {
    // Bit 15 is the request to drop Y; the low 14 bits are the register to store into.
    if(currentInputVariable & 0x8000) {
      fnDropY(NOPARAM);
    }
    fnStore(currentInputVariable & 0x3FFF);
    currentInputVariable = INVALID_VARIABLE;
  }
  // Without this a MENU step after resuming could act on the key chosen before instead of showing
  // the menu.
  dynamicMenuItem = -1;
}

void fnRunProgram(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The store must come first: the run loop clears currentInputVariable before its first step.
  storeInputVariable();
  runProgram(false, INVALID_VARIABLE);
}

void fnStopProgram(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // This only sets the state; runProgram sees it after the step is done and has moved on, so
  // resuming does not stop here again.
  programRunStop = PGM_WAITING;
  screenUpdatingMode &= ~SCRUPD_MANUAL_STATUSBAR;
}

void fnSkip(uint16_t numberOfSteps) {
  // The loop makes numberOfSteps + 1 moves, the extra one leaving the current step. The counter is
  // wider than the argument because a 16-bit one could never exceed 65535 and the loop would not
  // end.
  for(uint32_t i = 0; i <= numberOfSteps; i++) {
    // Skipping halts on the end of the program, so it cannot run into the next program however
    // large the count is.
    if(isAtEndOfPrograms(currentStep) || isAtEndOfProgram(currentStep)) {
      return;
    }
    uint8_t *next = findNextStep(currentStep);
    if(next == nullptr) {
      // A step without successor: stay on it and stop rather than run it again.
      printf("\nIn function fnSkip: findNextStep returned NULL!");
      displayCalcErrorMessage(ERROR_INVALID_CORRUPTED_DATA, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnSkip:", "the step has no successor", nullptr, nullptr);
      return;
    }
    currentStep = next;
    currentLocalStepNumber++;
  }
}

void fnBack(uint16_t numberOfSteps) {
  // From step 5, going back 3 leads to step 2, and going back 4 or more stops at step 1. The
  // subtraction is done in int, so a step number of 0 also ends at 1.
  if(numberOfSteps < currentLocalStepNumber - 1) {
    currentLocalStepNumber = (uint16_t)(currentLocalStepNumber - numberOfSteps);
  }
  else {
    currentLocalStepNumber = 1;
  }
  defineCurrentStep();
}

// Goes forward by as many steps as the register says: 1 is the next step and 3 the third one after
// CASE. Reals are truncated, and values below 1 act as 1. The item sets the position itself, so
// executeOneStep returns -1 and the loop adds no move.
void fnCase(uint16_t regist) {
  const uint32_t dataType = getRegisterDataType(regist);
  uint32_t value = 0;
  if(dataType == dtLongInteger) {
    longInteger_t lgInt;
    convertLongIntegerRegisterToLongInteger(regist, lgInt);
    if(longIntegerIsNegativeOrZero(lgInt)) {
      value = 0;
    }
    else if(longIntegerCompareUInt(lgInt, 65535) >= 0) {
      // Clamping here ensures that the conversion to an unsigned integer below only sees values
      // from 1 to 65534.
      value = 65535;
    }
    else {
      value = (uint32_t)mpz_get_ui(lgInt);
    }
    longIntegerFree(lgInt);
  }
  else if(dataType == dtReal34 && getRegisterTag(regist) == amNone) {
    const real34_t *x = REGISTER_REAL34_DATA(regist);
    real_t r;
    real34ToReal(x, &r);
    bool error = false;
    const int32_t truncated = realToInt32Pelmo(&r, &error);
    // NaN is tested before the overflow mark and counts as 0, which later becomes 1.
    if(real34IsNaN(x)) {
      value = 0;
    }
    else if(error) {
      // A real beyond the 32-bit range has no usable truncated value, so its sign alone picks the
      // lower or upper limit.
      value = real34IsNegative(x) ? 0 : 65535;
    }
    else {
      value = truncated < 0 ? 0 : (truncated >= 65535 ? 65535 : (uint32_t)truncated);
    }
  }
  else {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot use %s for the parameter of CASE", getRegisterDataTypeName(regist, true, false));
    moreInfoOnError("In function fnCase:", errorMessage, nullptr, nullptr);
    return;
  }
  if(value < 1) {
    value = 1;
  }
  // One is subtracted because fnSkip moves one step more than its argument: 3 becomes fnSkip(2),
  // which makes three moves.
  fnSkip(value >= 65535 ? 65534 : (uint16_t)(value - 1));
}

static void _sstInPem(void) {
  const uint16_t steps = getNumberOfSteps();
  // The cursor can also stand before step 1. Going forward leads from there to step 1, and from
  // the last step back there, so the listing is circular.
  if(pemCursorIsZerothStep) {
    pemCursorIsZerothStep = false;
    currentLocalStepNumber = 1;
  }
  else if(currentLocalStepNumber < steps) {
    if(currentLocalStepNumber > 2 && !programListEnd) {
      firstDisplayedLocalStepNumber++;
    }
    currentLocalStepNumber++;
    // The difference is taken in signed arithmetic, as 4 steps give -2, which is then raised to 0.
    // With 20 steps the first displayed step can be at most 14.
    const int32_t maxFirst = (int32_t)steps - 6;
    if((int32_t)firstDisplayedLocalStepNumber > maxFirst) {
      firstDisplayedLocalStepNumber = (uint16_t)(maxFirst < 0 ? 0 : maxFirst);
    }
  }
  else {
    currentLocalStepNumber = 1;
    firstDisplayedLocalStepNumber = 0;
    pemCursorIsZerothStep = true;
  }
  // The numbers are changed first and both pointers are then derived from them; a changed number
  // without these calls would leave currentStep on the old step.
  defineCurrentStep();
  defineFirstDisplayedStep();
}

static void _bstInPem(void) {
  const uint16_t steps = getNumberOfSteps();
  if(pemCursorIsZerothStep || currentLocalStepNumber == 0) {
    pemCursorIsZerothStep = false;
    // Going back from the position before step 1 wraps to the last step, with the view set near
    // the end of the listing.
    currentLocalStepNumber = steps;
    firstDisplayedLocalStepNumber = (uint16_t)(steps > 6 ? steps - 6 : 0);
  }
  else if(currentLocalStepNumber >= 2) {
    // The view scrolls only when the cursor is within three steps of its start: with first 10 and
    // cursor 13 they become 9 and 12, while from cursor 14 only the cursor moves.
    if(firstDisplayedLocalStepNumber != 0 && currentLocalStepNumber <= firstDisplayedLocalStepNumber + 3) {
      firstDisplayedLocalStepNumber--;
    }
    currentLocalStepNumber--;
  }
  else {
    pemCursorIsZerothStep = true;
    firstDisplayedLocalStepNumber = 0;
  }
  defineCurrentStep();
  defineFirstDisplayedStep();
}

// In program entry SST and BST first close the number being typed; false
// (the key does nothing) while its base is being typed.
static bool closeNumberEntryInPem(void) {
  if(getSystemFlag(FLAG_ALPHA) && tam.mode == 0) {
    // the text being typed ends first; the cursor stays on its step
    pemCloseAlphaInput();
    // Emptying the buffer also keeps the number test below from taking the finished text for a
    // number.
    aimBuffer[0] = 0;
    currentStep = findPreviousStep(currentStep);
    if(currentLocalStepNumber > 1) {
      currentLocalStepNumber--;
    }
    if(!programListEnd) {
      scrollPemBackwards();
    }
  }
  if(aimBuffer[0] != 0 && !getSystemFlag(FLAG_ALPHA)) {
    if(nimNumberPart == NP_INT_BASE) {
      return false;
    }
    pemCloseNumberInput();
    aimBuffer[0] = 0;
  }
  currentInputVariable = INVALID_VARIABLE;
  return true;
}

void fnSst(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  screenUpdatingMode = SCRUPD_AUTO;
  if(calcMode == CM_PEM) {
    if(closeNumberEntryInPem()) {
      _sstInPem();
    }
    return;
  }
  showStep();
  // Single stepping resumes the program as R/S does, so a value keyed in for INPUT is stored here
  // too. The step itself is not run in this method; PGM_SINGLE_STEP only requests it.
  storeInputVariable();
  programRunStop = PGM_SINGLE_STEP;
}

void fnBst(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  screenUpdatingMode = SCRUPD_AUTO;
  if(calcMode == CM_PEM) {
    if(closeNumberEntryInPem()) {
      _bstInPem();
    }
    return;
  }
  // Going back drops the request of INPUT without storing anything. It moves the position only and
  // does not undo what the steps did.
  currentInputVariable = INVALID_VARIABLE;
  if(currentLocalStepNumber > 1) {
    currentLocalStepNumber--;
  }
  defineCurrentStep();
  showStep();
}

void showStep(void) {
  temporaryInformation = TI_NO_INFO;
  refreshRegisterLine(REGISTER_T);
  refreshRegisterLine(REGISTER_Z);
  char line[TMP_STR_LENGTH];
  snprintf(line, sizeof(line), "%04u:\xa0\x05", currentLocalStepNumber);
  showString(line, &standardFont, 1, 30, vmNormal, true, true);
  // The decoded text arrives in the shared tmpString, which is measured, cut and drawn below, so
  // nothing in between may overwrite it.
  decodeOneStep(currentStep);
  // Labels and program ends start 20 pixels further left than other steps, which makes the others
  // look indented.
  const bool wide = currentStep[0] == ITM_LBL || isAtEndOfProgram(currentStep) || isAtEndOfPrograms(currentStep);
  const int x = wide ? 42 : 62;
  if(stringWidth(tmpString, &standardFont, true, true) + x > 400) {
    // Cut glyph by glyph until the text and the continuation glyph fit.
    size_t length = strlen(tmpString);
    while(length > 0) {
      size_t last = 0;
      // A byte with its high bit set begins a two-byte glyph. Walking from the start finds where
      // the last glyph begins, so the cut never splits one.
      for(size_t i = 0; i < length; i += ((uint8_t)tmpString[i] & 0x80) ? 2 : 1) {
        last = i;
      }
      tmpString[last] = 0;
      length = last;
      char trial[TMP_STR_LENGTH + 8];
      snprintf(trial, sizeof(trial), "%s\xa0&", tmpString);
      // The width is measured with the continuation glyph already added, so the shortened text and
      // its mark together stay within 400 pixels.
      if(stringWidth(trial, &standardFont, true, true) + x <= 400) {
        strcpy(tmpString, trial);
        break;
      }
    }
  }
  showString(tmpString, &standardFont, x, 30, vmNormal, true, true);
}
