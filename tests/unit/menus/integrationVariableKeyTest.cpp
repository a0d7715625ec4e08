// The variable keys of the integration menu: the first press chooses the
// variable and stores X into it, the second opens the integration tool menu
// of an equation or of a program; a key without a name changes nothing.
#include "support/programTestFixture.h"

#include "core/namedVariables.h"
#include "core/presentation.h"
#include "core/temporaryInformation.h"
#include "menus/integrationVariableKey.h"
#include "menus/softmenus.h"
#include "solver/equation.h"
#include "support/equationList.h"

namespace {

class IntegrationVariableKey : public ProgramTest {
protected:
  corePresentation_t saved;

  void SetUp() override {
    ProgramTest::SetUp();
    forgetEquations();
    newEquation();  // the tool menu opens only with an equation stored
    setEquation(currentFormula, "tt+1");
    saved = *corePresentation();
    corePresentation_t table = saved;
    table.dynamicMenuLabel = [](int16_t item) { return item == 1 ? "tt" : ""; };
    installCorePresentation(&table);
  }

  void TearDown() override {
    installCorePresentation(&saved);
    ProgramTest::TearDown();
  }

  static int16_t topMenu(void) {
    return softmenu[softmenuStack[0].softmenuId].menuItem;
  }
};

TEST_F(IntegrationVariableKey, FirstPressChoosesTheVariableThenTheToolMenuOpens) {
  const struct {
    uint16_t status;
    int16_t  menu;
  } cases[] = {
    {SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE, -MNU_Sf_TOOL},  // an equation
    {0, -MNU_Sf_TOOL},                                                      // a program, not interactive
    {SOLVER_STATUS_INTERACTIVE, -MNU_Sfdx},                                 // a program chosen interactively
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.status);
    currentSolverVariable = INVALID_VARIABLE;
    currentSolverStatus = c.status;
    setStack("2.5", "0", "0", "0");
    dynamicMenuItem = 1;
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(ITM_Sfdx_VAR, NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    const calcRegister_t tt = findNamedVariable("tt");
    ASSERT_NE(tt, INVALID_VARIABLE);
    EXPECT_EQ(text(tt), "2.5");
    EXPECT_EQ(currentSolverVariable, tt);
    EXPECT_TRUE(currentSolverStatus & SOLVER_STATUS_READY_TO_EXECUTE);
    EXPECT_EQ(temporaryInformation, TI_SOLVER_VARIABLE);

    setStack("7", "0", "0", "0");
    dynamicMenuItem = 1;
    reallyRunFunction(ITM_Sfdx_VAR, NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(topMenu(), c.menu);
    EXPECT_EQ(text(tt), "2.5") << "the second press stores nothing";
  }
}

TEST_F(IntegrationVariableKey, AKeyWithoutANameChangesNothing) {
  currentSolverVariable = INVALID_VARIABLE;
  currentSolverStatus = SOLVER_STATUS_USES_FORMULA;
  const uint16_t variables = numberOfNamedVariables;
  setStack("2.5", "0", "0", "0");
  dynamicMenuItem = 3;
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_Sfdx_VAR, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_NAME);
  EXPECT_EQ(numberOfNamedVariables, variables);
  EXPECT_EQ(currentSolverVariable, INVALID_VARIABLE);
  EXPECT_FALSE(currentSolverStatus & SOLVER_STATUS_READY_TO_EXECUTE);
  EXPECT_EQ(text(REGISTER_X), "2.5");
}

} // namespace
