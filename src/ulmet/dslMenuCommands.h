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

// asn: with no argument, assign mode starts (ASSIGN) and a resolved source
// is forgotten; "asn resolve NAME" resolves NAME as a typed source ("NULL"
// empties); "asn to ROW COL" puts it into slot 6 x ROW + COL - 1 of the menu
// shown (MyMenu, MyAlpha, HOME, P.FN or a user menu) and ends assign mode;
// "asn ROW COL [NAME]" resolves NAME and places it (without NAME, or with an
// empty one, nothing happens). Every refusal fails the command with the
// source and the menus as they were.
int asnCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
