#include "programming/manage.h"

#include "core/defines.h"

uint8_t                  programRunStop             = PGM_STOPPED;
allSubroutineLevels_t    allSubroutineLevels        = {PELMO_NULL};
subroutineLevelHeader_t *currentSubroutineLevelData = nullptr;
uint32_t                *currentLocalFlags          = nullptr;
registerHeader_t        *currentLocalRegisters      = nullptr;

// Without programs there is only level 0, and nothing to leave.
void fnReturn(uint16_t skip) {
  (void)skip;
}

void insertUserItemInProgram(int16_t item, const char *name) {
  (void)item;
  (void)name;
}

void addStepInProgram(int16_t item) {
  (void)item;
}

calcRegister_t findNamedLabel(const char *name) {
  (void)name;
  return INVALID_VARIABLE;
}
