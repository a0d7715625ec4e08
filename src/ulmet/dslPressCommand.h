// The script command press (dslPressCommand.cpp): keys, softkeys and shifts
// of the calculator from a script, through the same roads as the window's
// keys. Registered by the engine (dslEngine.cpp) only when the run has a
// window (not headless), called by the interpreter on the program's one
// thread; it follows the rules of dslLimits.h. A PC key is posted through
// the platform layer (halInjectPcKey in pelmo-gtk/hal/hal.h) as the PC
// keyboard types it (a capital letter with Shift), which runs
// the shell's pending events and so the key's handling before it returns.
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
// set (code names the key in it) when there is no window to post to.
int injectScriptKey(Jim_Interp *interp, const char *code, uint32_t keyval);
