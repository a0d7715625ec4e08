/*
 * Sizes the three named matrices of a linear system, opens the editor on the coefficients or the
 * right-hand side, and calls the solver, closing the menu on success.
 */
#include "ui/linearEquations.h"

#include "core/error.h"
#include "core/itemNumbers.h"
#include "core/namedVariables.h"
#include "mathematics/linearSystems.h"
#include "mathematics/matrixServices.h"
#include "menus/softmenus.h"
#include "ui/matrixEditor.h"
#include "ui/tam.h"

void fnSimultaneousLinearEquation(uint16_t numberOfUnknowns) {
  const uint16_t n = numberOfUnknowns;
  // The || stops at the first failed allocation, so matrices already resized stay so and no menu
  // opens.
  if(allocateNamedMatrix("Mat_A", n, n) == INVALID_VARIABLE || allocateNamedMatrix("Mat_B", n, 1) == INVALID_VARIABLE
     || allocateNamedMatrix("Mat_X", n, 1) == INVALID_VARIABLE) {
    return;
  }
  if(tam.mode != 0) {
    popSoftmenu();
    showSoftmenu(-MNU_SIMQ);
    showSoftmenu(-MNU_TAM);
    numberOfTamMenusToPop = 1;
  }
  else if(currentMenu() != -MNU_SIMQ) {
    // A menu already on top is not pushed a second time, so one popSoftmenu closes it.
    showSoftmenu(-MNU_SIMQ);
  }
}

static void editNamedMatrix(const char *name) {
  const calcRegister_t regist = findNamedVariable(name);
  if(regist == INVALID_VARIABLE) {
    displayCalcErrorMessage(ERROR_UNDEF_SOURCE_VAR, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function editNamedMatrix:", name, "is not defined", nullptr);
    return;
  }
  fnEditMatrix((uint16_t)regist);
}

void fnEditLinearEquationMatrixA(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  editNamedMatrix("Mat_A");
}

void fnEditLinearEquationMatrixB(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  editNamedMatrix("Mat_B");
}

void fnEditLinearEquationMatrixX(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The solver runs whatever menu is shown; && only makes the closing depend on its success.
  if(solveLinearEquationVariables() && currentMenu() == -MNU_SIMQ) {
    popSoftmenu();
  }
}
