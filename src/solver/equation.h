// Stored equations: the list in calculator memory, the editor's items and its
// one-line display, and the infix parser that collects an equation's variables
// or evaluates it on the RPN stack.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// The solver status word (see solver/solver.h for its users)
#define SOLVER_STATUS_READY_TO_EXECUTE         0x0001
#define SOLVER_STATUS_INTERACTIVE              0x0002
#define SOLVER_STATUS_EQUATION_MODE            0x200C
#define SOLVER_STATUS_EQUATION_SOLVER          0x0000
#define SOLVER_STATUS_EQUATION_INTEGRATE       0x0004
#define SOLVER_STATUS_EQUATION_1ST_DERIVATIVE  0x0008
#define SOLVER_STATUS_EQUATION_2ND_DERIVATIVE  0x000C
#define SOLVER_STATUS_EQUATION_GRAPHER         0x2000
#define SOLVER_STATUS_SINGLE_VARIABLE          0x0010
#define SOLVER_STATUS_USES_FORMULA             0x0100
#define SOLVER_STATUS_MVAR_BEING_OPENED        0x0200
#define SOLVER_STATUS_TVM_APPLICATION          0x1000

#define EQUATION_AIM_BUFFER   0xFFFF
#define EQUATION_NO_CURSOR    0xFFFF
// The longest text a header's 8-bit block count can hold: 255 blocks.
#define EQUATION_MAX_TEXT_BYTES 1019

#define EQUATION_PARSER_MVAR  0
#define EQUATION_PARSER_XEQ   1

#define PARSER_HINT_NUMERIC   0
#define PARSER_HINT_OPERATOR  1
#define PARSER_HINT_FUNCTION  2
#define PARSER_HINT_VARIABLE  3

#define PARSER_OPERATOR_ITM_PARENTHESIS_LEFT   5000
#define PARSER_OPERATOR_ITM_PARENTHESIS_RIGHT  5001
#define PARSER_OPERATOR_ITM_VERTICAL_BAR_LEFT  5002
#define PARSER_OPERATOR_ITM_VERTICAL_BAR_RIGHT 5003
#define PARSER_OPERATOR_ITM_EQUAL              5004
#define PARSER_OPERATOR_ITM_YX                 5005
#define PARSER_OPERATOR_ITM_XFACT              5006
#define PARSER_OPERATOR_ITM_END_OF_FORMULA     5007

#define PARSER_OPERATOR_STACK_SIZE 10
#define PARSER_NUMERIC_STACK_SIZE  10

typedef struct {
  uint16_t pointerToFormulaData;  // block number of the text, 0xFFFF for an entry without text
  uint8_t  sizeInBlocks;          // 0 for an entry without text
  uint8_t  unused;
} formulaHeader_t;
static_assert(sizeof(formulaHeader_t) == 4, "one block per equation header");

typedef struct {
  char     name[16];
  uint16_t opCode;
} functionAlias_t;

extern uint16_t               currentSolverStatus;
extern formulaHeader_t       *allFormulae;
extern uint16_t               numberOfFormulae;
extern uint16_t               currentFormula;
extern calcRegister_t         currentSolverVariable;
extern uint16_t               graphVariabl1;
extern bool                   updateOldConstants;
// Byte offset in the text of the character at which the last parse stopped
// (the end of the text when it ran through).
extern uint16_t               equationErrorOffset;
extern const functionAlias_t  functionAlias[];

// The text of equation id (an empty string for an entry without text or an
// id beyond the list).
const char *equationText(uint16_t id);

// Items
void fnEqNew(uint16_t unusedButMandatoryParameter);
void fnEqEdit(uint16_t unusedButMandatoryParameter);
void fnEqDelete(uint16_t unusedButMandatoryParameter);
void fnEqCursorLeft(uint16_t unusedButMandatoryParameter);
void fnEqCursorRight(uint16_t unusedButMandatoryParameter);
void fnEqCalc(uint16_t unusedButMandatoryParameter);

// Stores a copy of the text as the text of entry equationId. A text longer
// than EQUATION_MAX_TEXT_BYTES, or no memory, raises an error and leaves the
// entry as it was.
void setEquation(uint16_t equationId, const char *equationString);
// Removes entry id with its text; an id beyond the list does nothing.
void deleteEquation(uint16_t id);
// Removes every entry (state loading).
void deleteAllEquations(void);
// Empties the editor buffer and puts the cursor at 0.
void fnEqCla(void);

// The editor's ENTER: checks aimBuffer and stores it into the current entry
// only when the check passed; on an error the entry keeps its old text, the
// buffer stays as typed and the editor stays open. Answers true when the
// editor may be left (the caller then pops the editing menu; an entry still
// without text has been deleted).
bool equationEditorEnter(void);
// The editor's EXIT: drops the buffer, deletes an entry without text or one
// whose stored text no longer passes the check, and returns to the normal mode.
void equationEditorExit(void);

// Lays out equation equationId (or EQUATION_AIM_BUFFER) on the display line
// from glyph startAt with the cursor after glyph cursorAt (EQUATION_NO_CURSOR
// for none); draws it unless dryRun. The laid-out line is left in tmpString.
void showEquation(uint16_t equationId, uint16_t startAt, uint16_t cursorAt, bool dryRun, bool *cursorShown, bool *rightEllipsis);

// Parses equation equationId in parseMode: collecting the variables into
// mvarBuffer (EQUATION_PARSER_MVAR; buffer is the word buffer) or evaluating
// it into X (EQUATION_PARSER_XEQ; mvarBuffer is the parser's work area).
// Errors leave lastErrorCode set.
void parseEquation(uint16_t equationId, uint16_t parseMode, char *buffer, char *mvarBuffer);
// Parses a text that is not stored (the editor's check of a copy).
void parseEquationText(const char *text, uint16_t parseMode, char *buffer, char *mvarBuffer);
bool isDyadicFunction(uint16_t item);

// The entries of the MVAR menu of the current equation: the variable list of
// the collecting mode in tmpString (NUL-separated, an empty entry after the
// last). Answers the number of entries before that empty one, or -1 after an
// error (raised). More than 12 raises ERROR_EQUATION_TOO_COMPLEX.
int16_t equationMvarEntries(void);
