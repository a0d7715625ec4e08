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
// The rows "STATS" had before the Σ+ recorded in SAVED_SIGMA_lastAddRem (a
// point or a whole matrix): undo cuts it back to them. -1 when unknown.
extern int32_t  SAVED_SIGMA_statsRows;
extern uint16_t currentInputVariable;
extern uint8_t  entryStatus;
extern uint8_t  displayStack;          // stack lines the screen shows, 1..4

// Makes room for a new X (a real34 zero block with tag amNone, which the
// caller overwrites). Raises ERROR_RAM_FULL with the stack untouched when the
// new block cannot be had.
void liftStack(void);
// The register at the top of the stack (T, or D with an 8-level stack).
int16_t topOfStack(void);
void saveForUndo(void);

// Stack items
void fnClX(uint16_t unusedButMandatoryParameter);
void fnClearStack(uint16_t unusedButMandatoryParameter);
void _Drop(int16_t regist);
void fnDrop(uint16_t unusedButMandatoryParameter);
void fnDropY(uint16_t unusedButMandatoryParameter);
void fnDropZ(uint16_t unusedButMandatoryParameter);
void fnDropT(uint16_t unusedButMandatoryParameter);
void fnDropN(uint16_t n);
void fnRollUp(uint16_t unusedButMandatoryParameter);
void fnRollDown(uint16_t unusedButMandatoryParameter);
void fnSwapXY(uint16_t unusedButMandatoryParameter);
void _swapRegs(int16_t srcReg, int16_t regist);
void fnSwapX(uint16_t regist);
// Recalls a register into X that the lift may move or free: its value is
// read before the stack lifts.
void recallStackRegister(int16_t regist);
void fnSwapY(uint16_t regist);
void fnSwapZ(uint16_t regist);
void fnSwapT(uint16_t regist);
void fnSwapN(uint16_t n);
void fnDupN(uint16_t n);
void fnShuffle(uint16_t order);
void fnFillStack(uint16_t unusedButMandatoryParameter);
void fillStackWithReal0(void);
void fnGetStackSize(uint16_t unusedButMandatoryParameter);
void fnDisplayStack(uint16_t n);
void undo(void);
void fnUndo(uint16_t unusedButMandatoryParameter);
