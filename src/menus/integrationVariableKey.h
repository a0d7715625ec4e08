// The variable keys of the integration's variable menu (∫fdx VarL).
#pragma once

#include <cstdint>

// The variable of the pressed key (dynamicMenuItem), made when missing: the
// first press makes it the variable to integrate over and stores X into it;
// a press of that variable again, ready to integrate, opens the
// integration tool menu (MNU_Sf_TOOL for an equation, MNU_Sfdx for a
// program chosen interactively). A key without a valid name raises
// "Invalid name" and changes nothing.
void fnIntVar(uint16_t unusedButMandatoryParameter);
