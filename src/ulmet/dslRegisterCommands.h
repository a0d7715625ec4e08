// Script commands that read and write registers, variables and flags
// directly, without the dispatcher (dslRegisterCommands.cpp): no undo
// snapshot, no stack lift, no last X.
//
// Registered by the engine (dslEngine.cpp), called by the interpreter on the
// program's one thread; they follow the rules of dslLimits.h.
#pragma once

#include <jim.h>

// reg NAME [VALUE]: reads or writes a register.
int  regCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
// var NAME [VALUE]: reads or writes a named variable.
int  varCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
// flag NAME [VALUE]: reads, sets or clears a flag.
int  flagCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
