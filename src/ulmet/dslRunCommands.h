// Script commands that make the calculator do something (dslRunCommands.cpp):
// the catalog commands, catfn, xeq and nim, and the wait for a running
// program.
//
// The command handlers are registered by the engine (dslEngine.cpp) and
// called by the interpreter with its arguments, on the program's one thread;
// they follow the rules of dslLimits.h. Running an item may let the shell
// handle its pending events (see pelmo-gtk/hal/hal.h).
#pragma once

#include <jim.h>

#include <cstdint>

// The handler shared by every catalog command; its private datum is the
// item index.
int  cmdCatalogFn(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
// Runs item as the catalog command name with its argc arguments argv (the
// command's own name not among them); JIM_OK, or JIM_ERR with the message
// set.
int  runCatalogItem(Jim_Interp *interp, int16_t item, int argc, Jim_Obj *const *argv, const char *name);
// 1 found and ran, -1 found but its command failed (message set), 0 no
// catalog function of that name.
int  runCatalogFunctionByName(Jim_Interp *interp, const char *functionName, int argc, Jim_Obj *const *argv, const char *command);
int  catfnCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
int  xeqCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
int  nimCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
// Returns when no program is running, handling the shell's pending events
// meanwhile.
void waitForEngineReturn(void);
