#include "solver/equation.h"

#include "core/memory.h"

#include <cstring>

uint16_t         currentSolverStatus = 0;
formulaHeader_t *allFormulae         = nullptr;
uint16_t         numberOfFormulae    = 0;
uint16_t         currentFormula      = 0;

void deleteEquation(uint16_t id) {
  if(id >= numberOfFormulae) {
    return;
  }
  if(allFormulae[id].pointerToFormulaData != PELMO_NULL) {
    freePelmoBlocks(TO_PCMEMPTR(allFormulae[id].pointerToFormulaData), allFormulae[id].sizeInBlocks);
  }
  memmove(allFormulae + id, allFormulae + id + 1, (size_t)(numberOfFormulae - id - 1) * sizeof(formulaHeader_t));
  numberOfFormulae--;
  if(currentFormula >= numberOfFormulae && currentFormula > 0) {
    currentFormula--;
  }
}
