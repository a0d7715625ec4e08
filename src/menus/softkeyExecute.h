// Running the item of a softkey in the calculator mode of the moment: a menu
// opens, a catalog pick closes its catalog, argument entry takes the item as
// its argument, program entry records it as a step, the entry modes take it
// as input, assign mode takes it as the item to assign, and otherwise the
// dispatcher runs it.
#pragma once

#include <cstdint>

// With a softkey string ("1".."6", "7".."<" for the f row, "="..'B' for the
// g row) the item is determined from the menu shown and the shift state and
// item is ignored; with an empty string (or null) item is taken, and only a
// confirmation question acts on it (YES and NO).
void executeFunction(const char *softkeyString, int16_t item);

// Alpha entry: one item as a character (sub- and superscript stepping, the
// characters the item stands for).
void processAimInput(int16_t item);
