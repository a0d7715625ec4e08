#include "menus/equationMenuLine.h"

#include "core/entryState.h"
#include "core/itemNumbers.h"
#include "core/modeCodes.h"
#include "screen/equationLine.h"
#include "solver/equation.h"

#include <cstring>

namespace {

bool cursorShownFrom(uint32_t start, bool *rightEllipsis) {
  bool shown = false;
  *rightEllipsis = false;
  showEquation(EQUATION_AIM_BUFFER, (uint16_t)start, (uint16_t)xCursor, true, &shown, rightEllipsis);
  return shown;
}

// The first glyph shown: moved towards the cursor until it shows, then back
// while the cursor still shows and the line is not cut at the right.
void fitEditedEquation(void) {
  const uint32_t glyphs = (uint32_t)strlen(aimBuffer) + 1;   // bounds every walk
  bool ellipsis = false;
  for(uint32_t step = 0; step <= glyphs && !cursorShownFrom(yCursor, &ellipsis); step++) {
    if(xCursor < yCursor) {
      yCursor--;
    }
    else {
      yCursor++;
    }
  }
  if(!ellipsis) {
    while(yCursor > 0) {
      bool cut = false;
      if(!cursorShownFrom(yCursor - 1, &cut) || cut) {
        break;
      }
      yCursor--;
    }
  }
  showEquation(EQUATION_AIM_BUFFER, (uint16_t)yCursor, (uint16_t)xCursor, false, nullptr, nullptr);
}

// The solver's tool menus and its menu of variables.
bool solverToolMenu(int16_t id) {
  return id == -MNU_Sfdx || id == -MNU_Solver_TOOL || id == -MNU_Sf_TOOL || id == -MNU_GRAPHS || id == -MNU_MVAR;
}

}  // namespace

void showEquationOfMenu(int16_t id) {
  const bool interactive = (currentSolverStatus & SOLVER_STATUS_USES_FORMULA) && (currentSolverStatus & SOLVER_STATUS_INTERACTIVE);
  if(id == -MNU_EQN || (solverToolMenu(id) && interactive)) {
    if(currentFormula < numberOfFormulae) {
      showEquation(currentFormula, 0, EQUATION_NO_CURSOR, false, nullptr, nullptr);
    }
  }
  else if(id == -MNU_EQ_EDIT || (calcMode == CM_EIM && (id == -MNU_EIMCATALOG || id == -MNU_CHARS))) {
    fitEditedEquation();
  }
}
