/*
 * Defines the shared program state as it is at start-up: stopped, without current subroutine data,
 * local flags or registers.
 */
#include "core/programState.h"

#include "core/defines.h"

uint8_t                  programRunStop             = PGM_STOPPED;
allSubroutineLevels_t    allSubroutineLevels        = {PELMO_NULL};
subroutineLevelHeader_t *currentSubroutineLevelData = nullptr;
uint32_t                *currentLocalFlags          = nullptr;
registerHeader_t        *currentLocalRegisters      = nullptr;
