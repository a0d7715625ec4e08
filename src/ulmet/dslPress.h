// The script command press: keys, softkeys and shifts of the calculator
// from a script, through the same roads as the window's keys. Offered only
// when the run has a window (not headless).
#pragma once

#include <jim.h>

#include <cstdint>

// press KEY, or press LIST of keys: each element pressed in order, the
// first failure fails the command and later elements are not pressed.
int pressCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
// One key code: "F1".."F6" (softkey), "@f" / "@g" (toggle a shift),
// "@k NN" (calculator key NN), a single character, "ENTER" or "R/S" (any
// case; posted as PC keys). 0, or 1 with the message set.
int pressOne(Jim_Interp *interp, const char *code, int length);
// Posts the PC key keyval through the window; 0, or 1 with the message
// set (code names the key in it).
int injectScriptKey(Jim_Interp *interp, const char *code, uint32_t keyval);
