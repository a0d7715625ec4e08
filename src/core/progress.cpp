#include "core/progress.h"

uint8_t  currentKeyCode            = 255;
uint16_t currentSolverNestingDepth = 0;
bool     blockMonitoring           = false;
