// The script engine's life cycle (dslEngine.cpp), as the program entry sees
// it: a Tcl interpreter whose commands run catalog functions, enter numbers,
// press keys and read and write registers, variables and flags.
//
// Called only by the program entry, once per run, in this order: initDSL,
// then exactly one of executeCommand or executeScript, then cleanupDSL.
// Nothing here is re-entered; everything runs on the program's one thread.
// Whether the command press is offered follows headlessMode
// (pelmo-gtk/commandLine.h).
#pragma once

#include <jim.h>

// The interpreter of the run: created by initDSL, freed (null again) by
// cleanupDSL.
extern Jim_Interp *g_dsl_interpreter;

// Set by initDSL and never cleared: while it is set, leaving the calculator
// writes no backup file.
extern bool        scriptingActive;
// Set by the program entry from --dslcommands: initDSL then writes the
// command table to dslOpsFileName and ends the process with status 0.
extern bool        dumpDslCmds;
extern const char *dslOpsFileName;   // "ulmet-op-commands.txt"

// Creates the interpreter, registers its core commands and static
// extensions, one command per catalog function and the fixed commands, and
// prints the registration count. With dumpDslCmds it writes the command
// table and exits the process with status 0 (when the file opens).
void initDSL(void);

// Evaluates a script file, or all of standard input for "-", then reports:
// on success "End of script.", a separator and register X on standard
// output; on failure the message and the error trace on standard error.
// Answers the exit status of the run: 0 after a normal end (also after a
// top-level return), the code given to the script's exit, otherwise the
// interpreter's nonzero completion code (1 for an error).
int  executeScript(const char *fileName);
// The same for a script given as text (the --exec switch).
int  executeCommand(const char *commands);

// Frees the interpreter. scriptingActive stays set.
void cleanupDSL(void);
