// Script commands that read and write files (dslFileCommands.cpp).
//
// Registered by the engine (dslEngine.cpp), called by the interpreter on the
// program's one thread; they follow the rules of dslLimits.h.
#pragma once

#include <jim.h>

// snap [base name]: dumps the screen to base name + ".bmp" and lists the
// stack (the alpha text in alpha entry) to base name +
// ".REGS.TSV.ULMET.TSV"; without a name to time-stamped files (the listing
// printed instead when a printer is active). The base name, folders
// included, is UTF-8 text of 1 to 17 bytes without control characters.
int  snapCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
// tsvfn [base name]: every register listing goes to base name +
// ".ULMET.TSV" (1 to 29 bytes of UTF-8 without control characters) until a
// bare tsvfn clears the name.
int  tsvfnCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
// loadst [file name], savest [file name]: loads or saves a state file under
// exactly that name (at most 4095 bytes; without a name the dialog, which a
// run without a window answers as cancelled). Fail with the calculator's
// error message when the file could not be read, was refused or could not
// be written.
int  loadstCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
int  savestCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
