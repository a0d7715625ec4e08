// The menus that the solver status and the equation editor keep open.
#pragma once

// Called by the screen refresh before the softkeys are drawn, in the modes
// of the normal screen. While the solver status is interactive and no level
// of the menu stack holds MVAR, the variables' menu opens again: MVAR for a
// program (without an MVAR label), for an equation its integrator menu when
// the status integrates, else its solver menu. In the equation editor the
// editing menu opens unless a level holds it. A refresh run by the opening
// itself (an error shown) does not open anything again.
void openMenusOfSolverStatus(void);
