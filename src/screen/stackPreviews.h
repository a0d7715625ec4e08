// What the stack lines show besides the registers: the parameter lines of
// the distribution menus.
#pragma once

// The top menu is a probability-distribution menu (DISTR and the menus of
// each distribution).
bool showingProbMenu(void);
