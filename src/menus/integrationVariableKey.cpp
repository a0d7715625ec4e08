/*
 * Turns the label of the pressed menu key into a named variable, then either selects it and stores
 * X into it or, when it is already selected and ready, opens a tool menu.
 */
#include "menus/integrationVariableKey.h"
#include "menus/softmenus.h"

#include "core/entryState.h"
#include "core/error.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/presentation.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "solver/equation.h"

#include <cstdio>

void fnIntVar(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  char name[16];
  snprintf(name, sizeof(name), "%s", dynamicMenuItem >= 0 ? corePresentation()->dynamicMenuLabel(dynamicMenuItem) : "");
  const calcRegister_t variable = findOrAllocateNamedVariable(name);
  if(variable == INVALID_VARIABLE) {
    // An error already set while finding or making the variable is kept; the invalid-name error is
    // for the case where none was reported.
    if(lastErrorCode == ERROR_NONE) {
      displayCalcErrorMessage(ERROR_INVALID_NAME, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnIntVar:", name, "is not a variable of this menu", nullptr);
    }
    return;
  }
  if(variable == currentSolverVariable && (currentSolverStatus & SOLVER_STATUS_READY_TO_EXECUTE)) {
    // An equation gets MNU_Sf_TOOL even in interactive use; only an interactive status without a
    // formula gets MNU_Sfdx.
    const bool toolMenu = !(currentSolverStatus & SOLVER_STATUS_INTERACTIVE) || (currentSolverStatus & SOLVER_STATUS_USES_FORMULA);
    showSoftmenu(toolMenu ? (int16_t)-MNU_Sf_TOOL : (int16_t)-MNU_Sfdx);
    return;
  }
  currentSolverVariable = variable;
  reallyRunFunction(ITM_STO, (uint16_t)variable);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  currentSolverStatus |= SOLVER_STATUS_READY_TO_EXECUTE;
  temporaryInformation = TI_SOLVER_VARIABLE;
}
