// Script commands for programs (dslProgramCommands.cpp); xeq of a label
// lives with the other run commands (dslRunCommands.h).
//
// Registered by the engine (dslEngine.cpp), called by the interpreter on the
// program's one thread; they follow the rules of dslLimits.h.
#pragma once

#include <jim.h>

#include <cstddef>

// readp [file name]: reads a program file into program memory.
int  readpCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
// The path readp reads of name, into path (size bytes): the name itself
// when it is a file or holds a "/", else PROGRAMS/name when that file
// exists, else the name.
void readpPath(const char *name, char *path, size_t size);
