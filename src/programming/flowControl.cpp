// Subroutine levels with their local data, labels and branching: GTO, GTO.,
// XEQ, XEQ.SKP, RTN, RTN.SKP, END, LBL?, TOP? and the indirect arguments of
// program steps.
#include "programming/flowControl.h"

#include "programming/insertion.h"
#include "programming/manage.h"
#include "programming/runProgram.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/programState.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/store.h"
#include "core/decimalLayer.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "screen/screen.h"
#include "menus/softmenus.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstring>

// Program and step numbers both count from 1, hence the two subtractions: if program 2 starts at
// global step 11, its local step 3 is 11 + 3 - 1 = 13.
static uint16_t globalStepOfLocal(uint16_t program, uint16_t localStep) {
  return (uint16_t)(programList[program - 1].step + localStep - 1);
}

// Moves the current position and recentres the listing window on it. An active dynamic menu item
// takes precedence: its label name is looked up and replaces the step passed in, while an empty
// name leaves the position untouched.
void goToGlobalStep(int32_t step) {
  if(dynamicMenuItem >= 0) {
    const char *name = dynmenuGetLabel(dynamicMenuItem);
    if(name == nullptr || name[0] == 0) {
      return;
    }
    const calcRegister_t label = findNamedLabel(name);
    if(label != INVALID_VARIABLE) {
      step = labelList[label - FIRST_LABEL].step;
    }
  }
  // labelList stores local labels with a negated step number, so only the magnitude is a position.
  // Zero counts as the first step.
  if(step < 0) {
    step = -step;
  }
  if(step == 0) {
    step = 1;
  }
  // The program must be settled first, because the next line uses currentProgramNumber to turn the
  // global step into a local one: global 13 in a program starting at 11 gives 3.
  defineCurrentProgramFromGlobalStepNumber(step);
  currentLocalStepNumber = (uint16_t)(step - programList[currentProgramNumber - 1].step + 1);
  defineCurrentStep();
  const uint16_t steps = getNumberOfSteps();
  if(currentLocalStepNumber <= 2) {
    firstDisplayedLocalStepNumber = 0;
  }
  else {
    // Keeps the current step three below the top of the window, but never starts the window later
    // than steps - 6, nor below 0. With 20 steps, current step 10 gives 7 and current step 19
    // gives 14 instead of 16.
    int32_t first = (int32_t)currentLocalStepNumber - 3;
    if(first > (int32_t)steps - 6) {
      first = (int32_t)steps - 6;
    }
    firstDisplayedLocalStepNumber = (uint16_t)(first < 0 ? 0 : first);
  }
  defineFirstDisplayedStep();
}

// Out-of-range program numbers are pulled to the nearest existing program and step 0 becomes 1;
// the step has no upper limit here.
void goToPgmStep(uint16_t program, uint16_t step) {
  if(program < 1) {
    program = 1;
  }
  if(program > numberOfPrograms) {
    program = numberOfPrograms;
  }
  goToGlobalStep(globalStepOfLocal(program, step < 1 ? 1 : step));
}

void fnGotoDot(uint16_t globalStepNumber) {
  goToGlobalStep(globalStepNumber);
}

static void labelNotFound(const char *detail) {
  displayCalcErrorMessage(ERROR_LABEL_NOT_FOUND, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function fnGoto:", detail, nullptr, nullptr);
}

// Resolves a label in one of three ways: through the active dynamic menu item, as a local label
// searched in the current program only, or as a global label whose ID is an index into labelList
// offset by FIRST_LABEL. During program entry outside TAM it records a GTO step instead of
// jumping.
void fnGoto(uint16_t label) {
  if(calcMode == CM_PEM && tam.mode == 0) {
    insertStepInProgram(ITM_GTO);
    return;
  }
  if(dynamicMenuItem >= 0) {
    goToGlobalStep(label);
    return;
  }
  if(label <= LAST_LOCAL_LABEL) {
    for(uint16_t i = 0; i < numberOfLabels; i++) {
      const labelList_t *entry = labelList + i;
      // A negative step marks a local label, and the byte at labelPointer is its number. The first
      // match in list order wins, so a duplicate further on in the same program is never reached.
      if(entry->step < 0 && entry->program == currentProgramNumber && entry->labelPointer[0] == label) {
        if(programRunStop == PGM_RUNNING) {
          // A running program only needs its step pointer and local number, so the listing window
          // is left alone. labelPointer addresses the label number, one byte after the start of
          // the step, hence the - 1. The program stays the same because the search was limited to
          // it.
          currentStep = entry->labelPointer - 1;
          currentLocalStepNumber = (uint16_t)(-entry->step - programList[currentProgramNumber - 1].step + 1);
        }
        else {
          goToGlobalStep(-entry->step);
        }
        return;
      }
    }
    if(label <= 99) {
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "there is no local label %02u in current program", label);
    }
    else {
      // Codes 100 to 111 print as A to L (100 - 35 = 65) and codes from 112 on as lower case
      // starting at a (112 - 15 = 97).
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "there is no local label %c in current program", label <= 111 ? label - 35 : label - 15);
    }
    labelNotFound(errorMessage);
    return;
  }
  if(label < FIRST_LABEL || label > LAST_LABEL) {
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "invalid parameter %u", label);
    labelNotFound(errorMessage);
    return;
  }
  if(label - FIRST_LABEL >= numberOfLabels) {
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "label ID %u out of range", label - FIRST_LABEL);
    labelNotFound(errorMessage);
    return;
  }
  goToGlobalStep(labelList[label - FIRST_LABEL].step);
}

// While a program runs, this pushes a new subroutine level and jumps; the run loop then carries on
// at the label. When stopped, it pushes nothing: it jumps and starts the run itself, provided the
// label was found.
void fnExecute(uint16_t label) {
  if(programRunStop == PGM_RUNNING) {
    subroutineLevelHeader_t *level = (subroutineLevelHeader_t *)allocPelmoBlocks(3);
    if(level == nullptr) {
      displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnExecute:", "there is no memory for a new subroutine level", nullptr, nullptr);
      return;
    }
    subroutineLevelHeader_t *caller = currentSubroutineLevelData;
    // Zeroed counts mean no local flags and no local registers, which is how fnReturn later knows
    // that this level occupies 3 blocks and not 4.
    memset(level, 0, sizeof(*level));
    // The return position has to be saved before fnGoto below, which overwrites both the program
    // and the local step number.
    level->returnProgramNumber = currentProgramNumber;
    level->returnLocalStep = currentLocalStepNumber;
    level->subroutineLevel = (uint16_t)(caller->subroutineLevel + 1);
    level->ptrToNextLevel = PELMO_NULL;
    level->ptrToPreviousLevel = TO_PELMOMEMPTR(caller);
    caller->ptrToNextLevel = TO_PELMOMEMPTR(level);
    currentSubroutineLevelData = level;
    currentLocalFlags = nullptr;
    currentLocalRegisters = nullptr;

    fnGoto(label);
    // Cleared only after fnGoto has read it; left set, it would override the target of later jumps
    // as well.
    dynamicMenuItem = -1;
    if(lastErrorCode != ERROR_NONE) {
      // The level is already linked in, so a failed jump has to pop it again. fnReturn lands on
      // the step after the call, and fnBack(1) makes up for that one step.
      fnReturn(0);
      fnBack(1);
    }
    return;
  }

  fnGoto(label);
  dynamicMenuItem = -1;
  if(lastErrorCode == ERROR_NONE) {
    leaveTamModeIfEnabled();
    runProgram(false, INVALID_VARIABLE);
  }
}

// Makes the call first and then moves the return position stored in the new level. If the level
// did not change, as when memory ran out, there is nothing to adjust.
void fnExecutePlusSkip(uint16_t label) {
  const bool running = (programRunStop == PGM_RUNNING);
  subroutineLevelHeader_t *before = currentSubroutineLevelData;
  fnExecute(label);
  if(running && lastErrorCode == ERROR_NONE && currentSubroutineLevelData != before) {
    // The return skips the step after XEQ.SKP, unless that step ends the
    // calling program: a return never lands beyond the END.
    const uint16_t returnProgram = currentSubroutineLevelData->returnProgramNumber;
    // With the call at local step 5 this is 6, reached by five hops from step 1. If step 6 is not
    // the END, returnLocalStep becomes 6 and the return resumes at 7.
    const uint16_t afterCall = (uint16_t)(currentSubroutineLevelData->returnLocalStep + 1);
    const uint16_t savedProgram = currentProgramNumber;
    currentProgramNumber = returnProgram;
    uint8_t *step = programList[returnProgram - 1].instructionPointer;
    for(uint16_t n = 1; n < afterCall && step != nullptr && !isAtEndOfPrograms(step); n++) {
      step = findNextStep(step);
    }
    // Execution goes on at the label, possibly in another program, so the number set by fnGoto
    // must be back in place before leaving.
    currentProgramNumber = savedProgram;
    if(step != nullptr && !isAtEndOfPrograms(step) && !isAtEndOfProgram(step)) {
      currentSubroutineLevelData->returnLocalStep++;
    }
  }
}

// Gives level 0 back its 3 blocks without local data.
static void dropLocalDataOfLevel0(void) {
  subroutineLevelHeader_t *level = currentSubroutineLevelData;
  // A nonzero flag count means a fourth block behind the header. The registers go first, then the
  // level is read again from the global in case that call moved it, and only then is the block cut
  // from 4 to 3.
  if(level->numberOfLocalFlags != 0) {
    allocateLocalRegisters(0);
    level = currentSubroutineLevelData;
    reducePelmoBlocks(level, 4, 3);
    level->numberOfLocalFlags = 0;
    level->numberOfLocalRegisters = 0;
  }
  currentLocalFlags = nullptr;
  currentLocalRegisters = nullptr;
}

// Above level 0 this goes back to the caller, frees the level and makes the caller's local data
// current again. At level 0 there is no caller, so it rewinds to step 1 of the current program and
// drops the local data but keeps the level itself.
void fnReturn(uint16_t skip) {
  if(currentInputVariable != INVALID_VARIABLE) {
    currentInputVariable = INVALID_VARIABLE;
    if(programRunStop != PGM_RUNNING) {
      refreshScreen(0);
      refreshLcd(nullptr);
    }
  }
  subroutineLevelHeader_t *level = currentSubroutineLevelData;
  if(level == nullptr) {
    return;
  }
  if(level->subroutineLevel != 0) {
    const uint16_t returnProgram = level->returnProgramNumber <= numberOfPrograms ? level->returnProgramNumber : numberOfPrograms;
    if(programRunStop == PGM_RUNNING) {
      currentProgramNumber = returnProgram;
      // A running program resumes after the call, whereas the stopped branch below shows the
      // calling step itself: for a call at step 5, that is 6 against 5.
      currentLocalStepNumber = (uint16_t)(level->returnLocalStep + 1);
      beginOfCurrentProgram = programList[currentProgramNumber - 1].instructionPointer;
      // The last program has no successor whose start could mark its end, so its size is used
      // instead.
      endOfCurrentProgram = currentProgramNumber < numberOfPrograms ? programList[currentProgramNumber].instructionPointer : beginOfCurrentProgram + _getProgramSize();
      defineCurrentStep();
    }
    else {
      goToGlobalStep(globalStepOfLocal(returnProgram, level->returnLocalStep));
    }
    // The skip stops at an END, so the position never leaves the program returned to.
    if(skip != 0 && !isAtEndOfPrograms(currentStep) && !isAtEndOfProgram(currentStep)) {
      uint8_t *next = findNextStep(currentStep);
      if(next != nullptr) {
        currentStep = next;
        currentLocalStepNumber++;
      }
    }
    // Local registers must be released while this level is still current. The pointer is then
    // fetched anew, since the old one may no longer be valid.
    if(level->numberOfLocalRegisters != 0) {
      allocateLocalRegisters(0);
      level = currentSubroutineLevelData;
    }
    subroutineLevelHeader_t *caller = (subroutineLevelHeader_t *)TO_PCMEMPTR(level->ptrToPreviousLevel);
    freePelmoBlocks(level, level->numberOfLocalFlags != 0 ? 4 : 3);
    caller->ptrToNextLevel = PELMO_NULL;
    currentSubroutineLevelData = caller;
    // Local data follows the header: blocks 0 to 2 are the header, block 3 holds the flags and the
    // registers start at block 4. The globals must be repointed here, or they would still refer to
    // the freed level.
    if(caller->numberOfLocalFlags != 0) {
      currentLocalFlags = (uint32_t *)((dataBlock_t *)caller + 3);
      currentLocalRegisters = caller->numberOfLocalRegisters == 0 ? nullptr : (registerHeader_t *)((dataBlock_t *)caller + 4);
    }
    else {
      currentLocalFlags = nullptr;
      currentLocalRegisters = nullptr;
    }
    return;
  }

  goToPgmStep(currentProgramNumber, 1);
  dropLocalDataOfLevel0();
  pemCursorIsZerothStep = true;
}

// Answers through temporaryInformation and raises no error for a missing label. As in fnGoto,
// local labels count only within the current program, while a global ID is valid when it falls
// inside labelList.
void fnCheckLabel(uint16_t label) {
  if(dynamicMenuItem >= 0) {
    label = (uint16_t)findNamedLabel(dynmenuGetLabel(dynamicMenuItem));
  }
  bool found = false;
  if(label <= LAST_LOCAL_LABEL) {
    for(uint16_t i = 0; i < numberOfLabels && !found; i++) {
      found = labelList[i].step < 0 && labelList[i].program == currentProgramNumber && labelList[i].labelPointer[0] == label;
    }
  }
  else if(label >= FIRST_LABEL && label <= LAST_LABEL) {
    found = (label - FIRST_LABEL) < numberOfLabels;
  }
  temporaryInformation = found ? TI_TRUE : TI_FALSE;
}

void fnIsTopRoutine(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  temporaryInformation = currentSubroutineLevelData->subroutineLevel == 0 ? TI_TRUE : TI_FALSE;
}

// ---------------------------------------------------------------------------
// Indirect arguments
// ---------------------------------------------------------------------------

static uint16_t indirectFailure(uint8_t errorCode, const char *detail) {
  displayCalcErrorMessage(errorCode, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function indirectAddressing:", detail, nullptr, nullptr);
  return FAILED_INDIRECTION;
}

// The pointer register holds a name that is not a `kind`.
static uint16_t unknownIndirectName(uint8_t errorCode, const char *name, const char *kind) {
  unknownNameError(errorCode, name, kind, "In function indirectAddressing:");
  return FAILED_INDIRECTION;
}

// Turns the content of a pointer register into the argument of an operation. A string is looked up
// as a variable, label or menu name; a number is range-checked and, for registers, translated.
// FAILED_INDIRECTION signals failure.
uint16_t programIndirectArgument(calcRegister_t regist, uint8_t parameterType, uint16_t minValue, uint16_t maxValue, bool tryAllocate) {
  if(!regInRange(regist)) {
    // No message is raised here; runWithPointer supplies a general range error when it finds none
    // set.
    return FAILED_INDIRECTION;
  }
  const uint32_t dataType = getRegisterDataType(regist);
  if(dataType == dtString) {
    const char *name = REGISTER_STRING_DATA(regist);
    switch(parameterType) {
      case INDPM_REGISTER: {
        const calcRegister_t variable = tryAllocate ? findOrAllocateNamedVariable(name) : findNamedVariable(name);
        if(variable == INVALID_VARIABLE) {
          snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "string '%s' is not a named variable", name);
          // If the attempt to allocate the variable has already reported an error, that more
          // specific one is kept.
          return lastErrorCode != ERROR_NONE ? FAILED_INDIRECTION : indirectFailure(ERROR_UNDEF_SOURCE_VAR, errorMessage);
        }
        return (uint16_t)variable;
      }
      case INDPM_LABEL: {
        const calcRegister_t label = findNamedLabel(name);
        if(label == INVALID_VARIABLE) {
          return unknownIndirectName(ERROR_LABEL_NOT_FOUND, name, "named label");
        }
        return (uint16_t)label;
      }
      case INDPM_MENU: {
        const uint16_t menu = findMenu(name);
        if(menu == LAST_ITEM) {
          return unknownIndirectName(ERROR_UNDEF_MENU, name, "menu name");
        }
        return menu;
      }
      default:
        return indirectFailure(ERROR_INVALID_DATA_TYPE_FOR_OP, "a string cannot be a number parameter");
    }
  }

  uint32_t maximum = maxValue;
  switch(parameterType) {
    // Named variables have codes from 256 up, so with 3 of them the limit is 258. For registers,
    // flags and labels these limits replace the caller's maxValue.
    case INDPM_REGISTER: maximum = (uint32_t)numberOfNamedVariables + 255u; break;
    case INDPM_FLAG:     maximum = 224; break;
    case INDPM_LABEL:    maximum = 123; break;
    default: break;
  }

  int64_t value = -1;
  // A real number cannot select a menu; it falls through to the data type error at the end of the
  // chain.
  if(dataType == dtReal34 && parameterType != INDPM_MENU) {
    const real34_t *x = REGISTER_REAL34_DATA(regist);
    real_t r;
    real34ToReal(x, &r);
    bool error = false;
    const int32_t truncated = realToInt32Pelmo(&r, &error);
    // The sign is tested on the register's own value, so -0.4 is refused too.
    if(error || real34IsNaN(x) || real34IsNegative(x) || truncated > (int64_t)maximum) {
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "register %d holds a value outside [0, %u]", regist, (unsigned)maximum);
      return indirectFailure(ERROR_OUT_OF_RANGE, errorMessage);
    }
    value = truncated;
  }
  else if(dataType == dtLongInteger) {
    longInteger_t lgInt;
    convertLongIntegerRegisterToLongInteger(regist, lgInt);
    // Both bounds are checked before mpz_get_ui, which ignores the sign and returns only the low
    // bits of a number too large for it. The temporary integer is freed on either path.
    if(longIntegerIsNegative(lgInt) || longIntegerCompareUInt(lgInt, maximum) > 0) {
      longIntegerFree(lgInt);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "register %d holds a value outside [0, %u]", regist, (unsigned)maximum);
      return indirectFailure(ERROR_OUT_OF_RANGE, errorMessage);
    }
    value = (int64_t)mpz_get_ui(lgInt);
    longIntegerFree(lgInt);
  }
  else if(dataType == dtShortInteger) {
    uint16_t sign;
    uint64_t magnitude;
    convertShortIntegerRegisterToUInt64(regist, &sign, &magnitude);
    // Short integers stop at 180 whatever the parameter type; the common check below may narrow
    // that further.
    if(sign != 0 || magnitude > 180) {
      return indirectFailure(ERROR_OUT_OF_RANGE, "a short integer pointer must lie in 0..180");
    }
    value = (int64_t)magnitude;
  }
  else {
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot use %s as a pointer", getRegisterDataTypeName(regist, true, false));
    return indirectFailure(ERROR_INVALID_DATA_TYPE_FOR_OP, errorMessage);
  }

  if(value < minValue || value > (int64_t)maximum) {
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "value %lld outside [%u, %u]", (long long)value, minValue, (unsigned)maximum);
    return indirectFailure(ERROR_OUT_OF_RANGE, errorMessage);
  }
  switch(parameterType) {
    case INDPM_REGISTER:
      // Codes up to 224 are translated by regKStoC and the result is checked again, 225 to 255 are
      // refused, and codes from 256 on already denote named variables and pass unchanged.
      if(value <= 224) {
        const calcRegister_t target = regKStoC((int16_t)value);
        return regInRange(target) ? (uint16_t)target : FAILED_INDIRECTION;
      }
      if(value < 256) {
        return indirectFailure(ERROR_OUT_OF_RANGE, "register codes 225..255 are not registers");
      }
      return (uint16_t)value;
    case INDPM_FLAG:
      if(value >= 144 && value <= 210) {
        return indirectFailure(ERROR_OUT_OF_RANGE, "flags 144..210 do not exist");
      }
      return (uint16_t)value;
    default:
      return (uint16_t)value;
  }
}

// tamMinMax packs the smallest argument in its upper bits and the largest in the lower
// TAM_MAX_BITS. The operation runs only with a resolved argument, and a failure that set no error
// gets one here, so it cannot pass silently.
static void runWithPointer(calcRegister_t pointer, uint16_t op) {
  const uint16_t tamMinMax = indexOfItems[op].tamMinMax;
  const uint16_t argument = programIndirectArgument(pointer, indirectionType((int16_t)op), (uint16_t)(tamMinMax >> TAM_MAX_BITS),
                                                    (uint16_t)TAM_MAX_VALUE(tamMinMax), isFunctionAllowingNewVariable(op));
  if(argument >= FAILED_INDIRECTION) {
    if(lastErrorCode == ERROR_NONE) {
      displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    }
    return;
  }
  reallyRunFunction((int16_t)op, argument);
}

// The first parameter byte is the code of the register holding the pointer, with 224 as the
// highest accepted value.
void _executeWithIndirectRegister(uint8_t *paramAddress, uint16_t op) {
  const uint8_t code = paramAddress[0];
  if(code > 224) {
    snprintf(tmpString, TMP_STR_LENGTH, "\nIn function _executeWithIndirectRegister: %s \xa1\x92 %u is not a valid parameter!", indexOfItems[op].itemCatalogName, code);
    // A step that cannot say where its argument is stops the run on itself.
    displayCalcErrorMessage(ERROR_INVALID_CORRUPTED_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function _executeWithIndirectRegister:", "invalid register code of an indirect step", nullptr, nullptr);
    return;
  }
  runWithPointer(regKStoC(code), op);
}

// The pointer is a named variable whose name is first copied into tmpStringLabelOrVariableName. It
// must already exist: only the variable it points to may be created, and only for operations that
// allow it.
void _executeWithIndirectVariable(uint8_t *stringAddress, uint16_t op) {
  getStringLabelOrVariableName(stringAddress);
  const calcRegister_t variable = findNamedVariable(tmpStringLabelOrVariableName);
  if(variable == INVALID_VARIABLE) {
    unknownNameError(ERROR_UNDEF_SOURCE_VAR, tmpStringLabelOrVariableName, "named variable", "In function _executeWithIndirectVariable:");
    return;
  }
  runWithPointer(variable, op);
}
