// Script commands of the menus (dslMenuCommands.cpp).
//
// Registered by the engine (dslEngine.cpp), called by the interpreter on the
// program's one thread; they follow the rules of dslLimits.h.
#pragma once

#include <jim.h>

// menu NAME: opens the menu of that catalog or softmenu name; "MyMenu" or
// "MyM" opens MyMenu as the base menu. A name found nowhere, or of 64 bytes
// or more, fails the command with the menus as they were.
int menuCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
