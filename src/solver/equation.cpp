#include "solver/equation.h"

uint16_t currentSolverStatus = 0;
