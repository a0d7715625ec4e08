// Stored equations: the list in calculator memory and the editor's items
// (their one-line display is screen/equationLine.h). The infix parser that
// collects an equation's variables or evaluates it on the RPN stack is in
// equationParser.h.
#pragma once

#include "solver/equationParser.h"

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

typedef struct {
  uint16_t pointerToFormulaData;  // block number of the text, 0xFFFF for an entry without text
  uint8_t  sizeInBlocks;          // 0 for an entry without text
  uint8_t  unused;
} formulaHeader_t;
static_assert(sizeof(formulaHeader_t) == 4, "one block per equation header");

extern uint16_t               currentSolverStatus;
extern formulaHeader_t       *allFormulae;
extern uint16_t               numberOfFormulae;
extern uint16_t               currentFormula;
extern calcRegister_t         currentSolverVariable;
extern uint16_t               graphVariabl1;

// The text of equation id (an empty string for an entry without text or an
// id beyond the list).
const char *equationText(uint16_t id);

// Items
void fnEqNew(uint16_t unusedButMandatoryParameter);
void fnEqEdit(uint16_t unusedButMandatoryParameter);
void fnEqDelete(uint16_t unusedButMandatoryParameter);
void fnEqCursorLeft(uint16_t unusedButMandatoryParameter);
void fnEqCursorRight(uint16_t unusedButMandatoryParameter);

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
// The editor's BACKSPACE: the glyph before the cursor goes and the cursor
// moves one glyph left; with the cursor at the start nothing happens.
void equationEditorBackspace(void);
// UP (previous) and DOWN (next) in the equation menu: the current equation
// steps with wrap-around; with two or more equations the solver's and the
// grapher's variables are forgotten. An empty list stays as it is.
void equationMenuStep(bool previous);

// The editor's ENTER: checks aimBuffer and stores it into the current entry
// only when the check passed; a refused text keeps the entry's old text and
// stays in the buffer as typed, and the editor stays open. When there is no
// memory for the text (or for a new variable of it) the entry keeps its old
// text and the buffer gets it back. Answers true when the text is stored (or
// there was none): with the editing menu on top the editor has then been
// left, its menu popped and an entry still without text deleted; with another
// menu on top the caller closes that menu and the editor stays.
bool equationEditorEnter(void);
// The editor's EXIT: drops the buffer, deletes an entry without text or one
// whose stored text no longer passes the check, and returns to the normal mode.
void equationEditorExit(void);
