// The stack: lift, last X and the single-level undo.
#pragma once

#include <cstdint>

extern bool     thereIsSomethingToUndo;
extern uint64_t savedSystemFlags0;
extern uint64_t savedSystemFlags1;
extern void    *savedStatisticalSumsPointer;
extern uint16_t lrSelectionUndo;
extern uint16_t lrChosenUndo;
extern int8_t   SAVED_SIGMA_lastAddRem;
extern uint16_t currentInputVariable;
extern uint8_t  entryStatus;

// Makes room for a new X (a real34 zero block with tag amNone, which the
// caller overwrites). Raises ERROR_RAM_FULL with the stack untouched when the
// new block cannot be had.
void liftStack(void);
// The register at the top of the stack (T, or D with an 8-level stack).
int16_t topOfStack(void);
void saveForUndo(void);
void undo(void);
void fnUndo(uint16_t unusedButMandatoryParameter);
