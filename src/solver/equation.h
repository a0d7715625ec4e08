// Stored equations and the solver state as the core sees them.
#pragma once

#include <cstdint>

#define SOLVER_STATUS_READY_TO_EXECUTE 0x0001

extern uint16_t currentSolverStatus;
