// Keystroke programs: program memory and the encoding of its steps, the
// label and program lists, the current program and step, and clearing
// programs. Branching is in flowControl.h, running in runProgram.h, step
// texts in decode.h, step insertion and the program editor in insertion.h,
// program files in programFiles.h.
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

#include "core/programLabels.h"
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
#define END_MARKER_OPCODE     0x7FFF
// Program memory reserved for the built-in test programs (a multiple of 4)
#define TEST_PROGRAMS_BYTES   16384u

// The program list lives in the calculator memory, as the label list
// (core/programLabels.h) does: its entries are packed to the 4-byte
// alignment of the memory's blocks (4 blocks).
typedef struct {
  int32_t  step;                // global step number of the program's first step
  int32_t  unused;
  uint8_t *instructionPointer;  // the program's first step
} __attribute__((packed, aligned(4))) programList_t;
static_assert(sizeof(programList_t) == 16);


// Program memory (beginOfProgramMemory and firstFreeProgramByte: core/memory.h)
extern uint32_t       freeProgramBytes;

// Lists and the current program
extern programList_t *programList;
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
// The text counted by the byte at lengthByte, cut to size - 1 bytes and
// terminated.
void     copyCountedText(const uint8_t *lengthByte, char *text, size_t size);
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
// Deletes the step under the cursor; the cursor stands on the step after it,
// which takes its number.
void     deleteStepUnderCursor(void);
void     defineCurrentProgramFromGlobalStepNumber(int32_t globalStepNumber);
void     defineCurrentProgramFromCurrentStep(void);
void     defineCurrentStep(void);
void     defineFirstDisplayedStep(void);
uint32_t _getProgramSize(void);
uint16_t getNumberOfSteps(void);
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
