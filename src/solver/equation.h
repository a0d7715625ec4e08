// Stored equations and the solver state as the core sees them.
#pragma once

#include <cstdint>

#define SOLVER_STATUS_READY_TO_EXECUTE 0x0001

typedef struct {
  uint16_t pointerToFormulaData;  // block number of the text, 0xFFFF for an empty equation
  uint16_t sizeInBlocks;
} formulaHeader_t;

extern uint16_t         currentSolverStatus;
extern formulaHeader_t *allFormulae;
extern uint16_t         numberOfFormulae;
extern uint16_t         currentFormula;

// Removes equation id from the list with its text; an id beyond the list does nothing.
void deleteEquation(uint16_t id);
