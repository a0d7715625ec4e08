// The solver's and the equation editor's menus by the status.
#include "menus/solverMenus.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/items.h"
#include "menus/softmenus.h"
#include "solver/equation.h"
#include "solver/solver.h"

// Looks at all eight levels, not only the one shown, so a menu covered by another still counts as
// open and is not opened a second time.
static bool menuOnStack(int16_t id) {
  for(uint8_t level = 0; level < SOFTMENU_STACK_SIZE; level++) {
    if(menu(level) == id) {
      return true;
    }
  }
  return false;
}

static bool normalScreenMode(void) {
  switch(calcMode) {
    case CM_NORMAL: case CM_AIM: case CM_NIM: case CM_ASSIGN: case CM_ERROR_MESSAGE: case CM_MIM: case CM_EIM:
    case CM_TIMER: case CM_ASN_BROWSER: case CM_CONFIRMATION:
      return true;
    default:
      return false;
  }
}

void openMenusOfSolverStatus(void) {
  static bool opening = false;
  if(opening || !normalScreenMode()) {
    return;
  }
  // Set before the first showSoftmenu and cleared on the only way out below, so a refresh that
  // runs inside an opening returns at the test above instead of recursing.
  opening = true;
  if((currentSolverStatus & SOLVER_STATUS_INTERACTIVE) && !menuOnStack(-MNU_MVAR)) {
    if(!(currentSolverStatus & SOLVER_STATUS_USES_FORMULA)) {
      currentMvarLabel = INVALID_VARIABLE;
      showSoftmenu(-MNU_MVAR);
    }
    else if((currentSolverStatus & SOLVER_STATUS_EQUATION_MODE) == SOLVER_STATUS_EQUATION_INTEGRATE) {
      showSoftmenu(-MNU_Sf);
    }
    else {
      showSoftmenu(-MNU_Solver);
    }
  }
  // Tested after the solver's menus, so when both conditions hold the editing menu is the last one
  // opened.
  if(calcMode == CM_EIM && !menuOnStack(-MNU_EQ_EDIT)) {
    showSoftmenu(-MNU_EQ_EDIT);
  }
  opening = false;
}
