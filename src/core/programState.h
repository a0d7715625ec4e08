// The state of the running program as every part of the calculator sees
// it: whether a program runs, waits or is stopped, and the subroutine level
// with its local registers and local flags. The program runner changes it.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// programRunStop
#define PGM_STOPPED      0
#define PGM_RUNNING      1
#define PGM_WAITING      2
#define PGM_PAUSED       3
#define PGM_KEY_PRESSED_WHILE_PAUSED 4
#define PGM_RESUMING     5
#define PGM_SINGLE_STEP  6
#define PGM_UNDEFINED    255

extern uint8_t                  programRunStop;
extern allSubroutineLevels_t    allSubroutineLevels;
extern subroutineLevelHeader_t *currentSubroutineLevelData;
extern uint32_t                *currentLocalFlags;      // null without local data
extern registerHeader_t        *currentLocalRegisters;  // null without local registers

#define currentNumberOfLocalRegisters (currentSubroutineLevelData->numberOfLocalRegisters)
#define POINTER_TO_LOCAL_REGISTER(a)  (currentLocalRegisters + (a))
