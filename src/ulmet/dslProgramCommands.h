// Script commands for programs (dslProgramCommands.cpp); xeq of a label
// lives with the other run commands (dslRunCommands.h).
//
// Registered by the engine (dslEngine.cpp), called by the interpreter on the
// program's one thread; they follow the rules of dslLimits.h.
#pragma once

#include <jim.h>

// readp [file name]: reads a program file into program memory.
int  readpCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
// Makes name the path that readp reads: the name itself when it is a file or
// holds a "/", else PROGRAMS/name when that file exists, else the name.
void setReadpFilenameOverride(const char *name);
