// Program memory, subroutine levels and local data as the core sees them.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

#define PGM_STOPPED      0
#define PGM_RUNNING      1
#define PGM_WAITING      2
#define PGM_PAUSED       3
#define PGM_KEY_PRESSED_WHILE_PAUSED 4
#define PGM_RESUMING     5
#define PGM_SINGLE_STEP  6

extern uint8_t                  programRunStop;
extern allSubroutineLevels_t    allSubroutineLevels;
extern subroutineLevelHeader_t *currentSubroutineLevelData;
extern uint32_t                *currentLocalFlags;      // null without local data
extern registerHeader_t        *currentLocalRegisters;  // null without local registers

#define currentNumberOfLocalRegisters (currentSubroutineLevelData->numberOfLocalRegisters)
#define POINTER_TO_LOCAL_REGISTER(a)  (currentLocalRegisters + (a))

// Leaves the current subroutine level (RTN).
void           fnReturn(uint16_t skip);
// Inserts a step for `item` with a named operand at the program-entry cursor.
void           insertUserItemInProgram(int16_t item, const char *name);
// Inserts the item as a step at the program-entry cursor.
void           addStepInProgram(int16_t item);
// Label number of a global label with that name, INVALID_VARIABLE when none.
calcRegister_t findNamedLabel(const char *name);
