// Keystroke programs: program memory and its steps, the label and program
// lists, subroutine levels with their local data, branching, running,
// step texts, step insertion, the program editor and program files.
//
// Rules of this subsystem:
//  1. Program memory is one packed byte string at the end of ram: the steps
//     of every program, then the end marker 0xFF 0xFF, then freeProgramBytes
//     free bytes. Every change of it is followed by scanLabelsAndPrograms();
//     pointers into it and label ids are valid only until the next change.
//  2. Walkers treat a null step (an unreadable byte) as the end of memory;
//     a run never stays on a step it cannot get past: it stops with an error.
//  3. Growing program memory is checked first; when the free region below it
//     is too small ERROR_RAM_FULL is raised and memory stays as it was.
#pragma once

#include "core/programState.h"
#include "core/typeDefinitions.h"

#include <cstddef>
#include <cstdint>

// Parameter kinds of a step (status bits 9..12 of the item)
#define PARAM_NONE          0
#define PARAM_DECLARE_LABEL 1
#define PARAM_LABEL         2
#define PARAM_REGISTER      3
#define PARAM_FLAG          4
#define PARAM_NUMBER_8      5
#define PARAM_NUMBER_16     6
#define PARAM_COMPARE       7
#define PARAM_KEYG_KEYX     8
#define PARAM_SKIP_BACK     9
#define PARAM_NUMBER_8_16   10
#define PARAM_SHUFFLE       11
#define PARAM_MENU          12
#define PARAM_LITERAL       13
#define PARAM_REM           14
#define PARAM_DISABLED      15

// Literal types of ITM_LITERAL steps
#define BINARY_SHORT_INTEGER  1
#define BINARY_LONG_INTEGER   2
#define BINARY_REAL34         3
#define BINARY_COMPLEX34      4
#define BINARY_DATE           5
#define BINARY_TIME           6
#define STRING_SHORT_INTEGER  7
#define STRING_LONG_INTEGER   8
#define STRING_REAL34         9
#define STRING_COMPLEX34     10
#define STRING_TIME          11
#define STRING_DATE          12
#define STRING_ANGLE_RADIAN  18
#define STRING_ANGLE_GRAD    19
#define STRING_ANGLE_DEGREE  20
#define STRING_ANGLE_DMS     21
#define STRING_ANGLE_MULTPI  22

#define CNST_BEYOND_250       250
#define FIRST_LOCAL_LABEL     0
#define LAST_LOCAL_LABEL      123
#define FIRST_LOCAL_FLAG_IN_KS_CODE 112
#define FAILED_INDIRECTION    9999
#define END_MARKER_OPCODE     0x7FFF
// Program memory reserved for the built-in test programs (a multiple of 4)
#define TEST_PROGRAMS_BYTES   16384u

// Both lists live in the calculator memory, whose blocks are 4-byte aligned:
// the entries are packed to that alignment (6 and 4 blocks each).
typedef struct {
  int16_t  program;             // 1-based program holding the label
  int16_t  unused;
  int32_t  step;                // global step number; negative for a local label
  uint8_t *labelPointer;        // the label byte, or the length byte of a name
  uint8_t *instructionPointer;  // the step after the LBL
} __attribute__((packed, aligned(4))) labelList_t;
static_assert(sizeof(labelList_t) == 24);

typedef struct {
  int32_t  step;                // global step number of the program's first step
  int32_t  unused;
  uint8_t *instructionPointer;  // the program's first step
} __attribute__((packed, aligned(4))) programList_t;
static_assert(sizeof(programList_t) == 16);


// Program memory (beginOfProgramMemory and firstFreeProgramByte: core/memory.h)
extern uint32_t       freeProgramBytes;

// Lists and the current program
extern labelList_t   *labelList;
extern programList_t *programList;
extern uint16_t       numberOfLabels;
extern uint16_t       numberOfPrograms;
extern uint16_t       currentProgramNumber;
extern uint8_t       *beginOfCurrentProgram;
extern uint8_t       *endOfCurrentProgram;
extern uint8_t       *currentStep;
extern uint16_t       currentLocalStepNumber;
extern uint8_t       *firstDisplayedStep;
extern uint16_t       firstDisplayedLocalStepNumber;
extern bool           pemCursorIsZerothStep;
extern bool           programListEnd;
extern bool           lastProgramListEnd;
extern uint32_t       decodedIntegerBase;
extern uint8_t        editingLiteralType;
extern uint32_t       tamOverPemYPos;

// ---------------------------------------------------------------------------
// Program memory and step encoding
// ---------------------------------------------------------------------------

// Lays program memory out as after a reset (END and the end marker in the
// last block), forgets the old lists and rebuilds them. Called by the reset
// after the calculator memory was laid out.
void     initProgramMemory(void);
// The item number encoded at step (0x7FFF for the end marker); *parameter
// receives the address just past the opcode when not null.
uint16_t getOpAtStep(const uint8_t *step, uint8_t **parameter);
// The parameter kind (PARAM_...) of item op.
uint16_t getParamKind(uint16_t op);
// Step just past the parameter that starts at step, of kind paramMode (1..12);
// null for an invalid first byte (after printing why). op tells the
// legacy 16-bit items apart.
uint8_t *countOpBytes(uint8_t *step, uint16_t paramMode);
uint8_t *countOpBytesOfItem(uint8_t *step, uint16_t paramMode, uint16_t op);
uint8_t *countLiteralBytes(uint8_t *step);
uint8_t *findKey2ndParam(uint8_t *step);
uint8_t *findNextStep(uint8_t *step);
uint8_t *findPreviousStep(uint8_t *step);
bool     checkOpCodeOfStep(const uint8_t *step, uint16_t op);
bool     isAtEndOfProgram(const uint8_t *step);
bool     isAtEndOfPrograms(const uint8_t *step);
// Copies the counted name at stringAddress (length byte first) into
// tmpStringLabelOrVariableName, cut to its size, NUL-terminated.
void     getStringLabelOrVariableName(const uint8_t *stringAddress);
// Copies the counted text at lengthByte (length byte first) into text of
// size bytes, cut to fit, NUL-terminated.
void     copyCountedText(const uint8_t *lengthByte, char *text, size_t size);
// Whether the count bytes from step are steps a run can execute: every
// opcode an item of the table that can be programmed, every parameter and
// literal byte valid, no step reaching past the end. Used by the loaders.
bool     checkProgramBytes(uint8_t *step, uint32_t count);

// ---------------------------------------------------------------------------
// Label and program lists, program management
// ---------------------------------------------------------------------------

void     scanLabelsAndPrograms(void);
// Removes the bytes from `from` up to (not including) `to`.
void     deleteStepsFromTo(uint8_t *from, uint8_t *to);
void     defineCurrentProgramFromGlobalStepNumber(int32_t globalStepNumber);
void     defineCurrentProgramFromCurrentStep(void);
void     defineCurrentStep(void);
void     defineFirstDisplayedStep(void);
uint32_t _getProgramSize(void);
uint16_t getNumberOfSteps(void);
calcRegister_t findNamedLabel(const char *name);
calcRegister_t findNamedLabelWithDuplicate(const char *labelName, int16_t dupNum);
void     leavePem(void);
void     fnClPAll(uint16_t confirmation);
void     fnClP(uint16_t label);
uint16_t _clearProgram(void);
// Grows program memory so that `needed` more bytes fit after the end marker.
// False, with ERROR_RAM_FULL raised and nothing changed, when it cannot.
bool     makeRoomInProgramMemory(uint32_t needed);
// Console dumps of program memory and of the lists.
void     listPrograms(void);
void     listLabelsAndPrograms(void);

// ---------------------------------------------------------------------------
// Subroutine levels, labels and branching
// ---------------------------------------------------------------------------

void     fnGoto(uint16_t label);
void     goToGlobalStep(int32_t step);
void     goToPgmStep(uint16_t program, uint16_t step);
void     fnGotoDot(uint16_t globalStepNumber);
void     fnExecute(uint16_t label);
void     fnExecutePlusSkip(uint16_t label);
void     fnReturn(uint16_t skip);
void     fnCheckLabel(uint16_t label);
void     fnIsTopRoutine(uint16_t unusedButMandatoryParameter);
void     _executeWithIndirectRegister(uint8_t *paramAddress, uint16_t op);
void     _executeWithIndirectVariable(uint8_t *stringAddress, uint16_t op);
// The argument held in register regist for a parameter of kind
// parameterType (INDPM_...), within [minValue, maxValue]; FAILED_INDIRECTION
// with the error raised when it cannot be used.
uint16_t programIndirectArgument(calcRegister_t regist, uint8_t parameterType, uint16_t minValue, uint16_t maxValue, bool tryAllocate);

// ---------------------------------------------------------------------------
// Running
// ---------------------------------------------------------------------------

void     runProgram(bool singleStep, uint16_t menuLabel);
int16_t  executeOneStep(uint8_t *step);
void     _executeOp(uint8_t *paramAddress, uint16_t op, uint16_t paramMode);
void     _putLiteral(uint8_t *literalAddress);
// Raises errorCode (none for ERROR_NONE: an error already raised stays) for
// a name that is not a `kind` ("named label", ...), and tells it in
// errorMessage and on the console for `who`.
void     unknownNameError(uint8_t errorCode, const char *name, const char *kind, const char *who);
void     execProgram(uint16_t label);
void     fnRunProgram(uint16_t unusedButMandatoryParameter);
void     fnStopProgram(uint16_t unusedButMandatoryParameter);
void     fnSkip(uint16_t numberOfSteps);
void     fnBack(uint16_t numberOfSteps);
void     fnCase(uint16_t regist);
void     fnSst(uint16_t unusedButMandatoryParameter);
void     fnBst(uint16_t unusedButMandatoryParameter);
void     showStep(void);

// ---------------------------------------------------------------------------
// Step text
// ---------------------------------------------------------------------------

#define TEXT_VERSION_XPORT 1
#define TEXT_VERSION_DISPLAY 2
#define TEXT_VERSION_ALIAS 3
void     decodeOneStep(uint8_t *step);
void     decodeOneStep_XPORT(uint8_t *step);
void     decodeOneStep_ALIAS(uint8_t *step);
void     _decodeOneStep(uint8_t *step, uint16_t textVersion);

// ---------------------------------------------------------------------------
// Step insertion and the program editor
// ---------------------------------------------------------------------------

// Inserts size bytes at currentStep; false with ERROR_RAM_FULL when program
// memory cannot grow (nothing changed).
bool     _insertInProgram(const uint8_t *dat, uint16_t size);
void     insertStepInProgram(int16_t func);
// Writes the opcode of op (one byte below 128, else two) to out; its length.
size_t   writeOpcode(uint8_t *out, uint16_t op);
// Inserts the item as a step at the program-entry cursor.
void     addStepInProgram(int16_t item);
// Inserts a step for `item` with a named operand at the program-entry cursor.
void     insertUserItemInProgram(int16_t item, const char *name);
// addStepInProgram for an argument given by name (a label, variable or menu
// name; with tam.indirect the name of the variable holding the argument).
void     addStepWithNameInProgram(int16_t item, const char *name);
void     fnPem(uint16_t unusedButMandatoryParameter);
void     scrollPemBackwards(void);
void     scrollPemForwards(void);
// Whether a listing of the current program stops at step (its END or the
// end marker); when it does, programListEnd and lastProgramListEnd say so.
bool     stepEndsListing(uint8_t *step);
void     pemCloseNumberInput(void);
// One key of number entry into the literal step under the cursor; the step
// is rewritten from aimBuffer after the key (doInsertInProgram false: EDIT
// feeding the digits of the literal it re-edits).
void     pemAddNumber(int16_t item, bool doInsertInProgram);
void     _pemCloseTimeInput(void);
void     _pemCloseDateInput(void);
void     _pemCloseAngleInput(int16_t item);
// The 64-bit value of the digits of a short integer typed in base; false
// when a character is not a digit of the base or the value exceeds 64 bits.
bool     shortIntegerDigitsToUInt64(const char *digits, uint32_t base, uint64_t *value);

// ---------------------------------------------------------------------------
// Program files
// ---------------------------------------------------------------------------

void     fnLoadProgram(uint16_t unusedButMandatoryParameter);
void     fnSaveProgram(uint16_t label);
void     fnExportProgram(uint16_t label);
void     fnSaveAllPrograms(uint16_t unusedButMandatoryParameter);
// One-shot file name for the next program file read or written instead of
// a file dialog (scripts, batch modes). At most 4095 bytes are kept.
void     setProgramFileNameOverride(const char *path);
// Shows a warning of the program-file reader. Headless runs (and the core
// without a window) print it to standard error; the window may provide a
// dialog by defining this function strongly.
void     programFileWarning(const char *text) __attribute__((weak));
// The file dialog of the window, opened in the folder PROGRAMS: path holds
// the proposed file name (empty for loading) and receives the chosen path;
// answers 1, or 2 when cancelled. The default (no window, headless runs)
// opens nothing and answers 2.
int      programFileDialog(const char *title, const char *filter, bool save, char *path, size_t size) __attribute__((weak));
