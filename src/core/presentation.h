// What the core asks of the interaction layer: the dispatcher, the errors and
// the fault screen record what happened and tell the layer above through
// this table, which shows it (the trace on standard output and to the
// printer, the key timers, the hourglass and status bar, the error line,
// the fault screen, the flush at the end of an item); a few core,
// mathematics, solver and display functions reach through it what only that
// layer holds (the menu shown, the YES/NO menu, the X line as drawn, the save
// file, the program step to skip, the equation editor's menu).
//
// An interface upwards, like the platform layer below: the interaction
// layer fills the table once at start-up (startInteractionLayer,
// keyboard/keyHandling.h); tests run with the same table. With no table set
// (tools, the fuzz targets) every entry does nothing: items run and record,
// nothing is shown; the menu shown reads 0 (so the equation editor's ENTER
// and EXIT find no editor menu to leave), R-COPY of a negative block and
// the skip of RCL+SKIP do nothing, the solver runs no program (its
// function keeps the value in X), and ROUND of a real or complex number,
// which finds no text shown, reports its type error.
//
// Every entry is called on the program's one thread: the first ones from
// the dispatcher (core/items.cpp) or the error functions (core/error.cpp),
// in the order written below, the later ones from the functions that each
// names; none may run an item through the dispatcher or the shell's
// pending events, but the solver's two program entries, which run the
// program's steps as a running program does.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

typedef struct {
  // An item is about to run (dispatcher step 1): traced (the trace record
  // of an item keyed or run from a script, false inside a running program),
  // and the key timers stop unless the item is CLX.
  void (*itemAnnounced)(int16_t func, uint16_t param, bool traced);
  // After the undo snapshot: the hourglass (hourglass) or, in a running
  // program, the run mark shows; GTO, XEQ and GTOP keyed outside a program
  // leave the subroutines (leavesSubroutines).
  void (*itemStarting)(int16_t func, bool programRunning, bool leavesSubroutines, bool hourglass);
  // Right before its function is called: the status bar follows.
  void (*itemCalling)(int16_t func);
  // Right after its function returned (not for an item unavailable here):
  // the trace of its temporary information and, when the row says the
  // result is in X, of X.
  void (*itemCalled)(int16_t func, bool resultInX);
  // The outcome is settled (undo done or stack lift set): the status bar is
  // drawn anew after a return to the top level, and, outside a program, the
  // screen caches follow and the LCD tick runs (the flush itself waits for
  // the end of the key).
  void (*itemFinished)(int16_t func, bool programRunning, bool returnedToTop);
  // An error was recorded (lastErrorCode set): text is its message. The
  // trace of the argument entry that the error ends (an entry open, and
  // the error no missing label) and the error trace.
  void (*errorRecorded)(uint8_t errorCode, const char *text);
  // The fault screen: calcMode is CM_BUG_ON_SCREEN already; text is the
  // whole report, to be drawn on the screen.
  void (*faultScreen)(const char *text);
  // A system flag item changed the alpha flag: set opens alpha entry, clear
  // closes it (argument entry ends first).
  void (*alphaFlagChanged)(bool set);
  // BCD was set with a short integer in X: it is shown in base 10.
  void (*shortIntegerShownInBase)(uint8_t base);
  // runFunction, outside a running program, before it runs a keyed or
  // chosen item: true when the item was routed instead (a dynamic-menu
  // entry, argument entry opened, a step inserted in program entry).
  bool (*itemRouted)(int16_t item);
  // The menu shown (the top of the menu stack), 0 when none: the dispatcher
  // asks it for the solver menus and the conversion menus.
  int16_t (*menuShown)(void);
  // setConfirmationMode (core/entryState.cpp) asks its question: calcMode
  // is CM_CONFIRMATION and the alpha flag clear already, while
  // cursorEnabled and the temporary information are still as before. The
  // entry cursor is hidden, then the YES/NO menu opens (its level keeps
  // CM_CONFIRMATION).
  void (*confirmationAsked)(void);
  // setLastintegerBasetoZero (core/entryState.cpp) dropped a pending base:
  // lastIntegerBase is 0 and screenUpdatingMode
  // SCRUPD_SKIP_STATUSBAR_ONE_TIME now. The screen is drawn anew at once,
  // T, Z and Y of number entry included.
  void (*pendingBaseDropped)(void);
  // RCLCFG (core/recall.cpp) recalled a configuration or refused one: the
  // next refresh draws the whole status bar.
  void (*statusBarInvalidated)(void);
  // RCL+SKIP (core/recall.cpp) recalled its register: the program skips
  // its next step as SKIP does (an error if the step has no successor).
  void (*nextStepSkipped)(void);
  // R-COPY (core/registerBlocks.cpp) of a negative block: n registers from
  // register s of the save file are copied to the registers from d (an
  // error is recorded when the file or the registers are missing).
  void (*registersCopiedFromSaveFile)(uint16_t s, uint16_t n, uint16_t d);
  // ROUND (mathematics/rounding.cpp): the line of register regist is drawn
  // now as the refresh draws it, so that, with updateDisplayValueX set,
  // displayValueX receives the text shown.
  void (*registerLineDrawn)(int16_t regist);
  // INT?, EVEN?, ODD? and FP? of an integer (mathematics/partsOfNumbers.cpp)
  // before they answer: the LCD tick runs (the entry cursor blinks, the
  // held key's preview and the clock follow the time, the rows drawn go to
  // the platform).
  void (*lcdTicked)(void);
  // The equation editor (solver/equation.cpp) is left for the normal mode:
  // calcMode is CM_NORMAL and the alpha flag clear already. When the
  // editor's menu is the menu shown it closes; the key captions follow
  // afterwards.
  void (*equationEditorLeft)(void);
  // SOLVE (solver/solver.cpp) starts its search, currentSolverVariable set:
  // the screen is drawn anew at once.
  void (*solverSearchStarting)(void);
  // The search at the outer level (currentSolverNestingDepth 1) has a new
  // bracket: lines Z, Y and X are cleared, then the lower point and the
  // upper one are drawn in the standard font at rows 102 and 138, each
  // followed at column 390 by the sign of the function there ("+", "-", ""
  // for zero, "?" for a special value).
  void (*solverBracketShown)(const real34_t *lower, const char *lowerSign, const real34_t *upper, const char *upperSign);
  // The solver evaluates a program-defined function: the program at label
  // runs to its end as XEQ runs it (dynamicMenuItem is -1 already).
  void (*solverProgramExecuted)(uint16_t label);
  // The solver's variable item in the variable menu of a program, the name
  // in register K and dynamicMenuItem -1: the program runs on.
  void (*solverProgramRun)(void);
  // The label of entry item of the dynamic menu shown ("" when none).
  const char *(*dynamicMenuLabel)(int16_t item);
  // The named variable called name is being deleted (fnDeleteVariable):
  // what is assigned with its name to keys and menu slots goes with it.
  void (*variableDeleted)(const char *name);
  // FACTORS of a number beyond 34 digits (mathematics/primeFactors.cpp)
  // exports its factors while no printer is active in the normal mode:
  // factorExportStarted opens a new time-stamped export file and writes its
  // name as the first row; each temporaryRegisterExported appends the value
  // of TEMP_REGISTER_1 as a row. Elsewhere both do nothing.
  void (*factorExportStarted)(void);
  void (*temporaryRegisterExported)(void);
} corePresentation_t;

// Sets the table (copied); an entry left null, or every entry when table is
// null, keeps its do-nothing answer (nothing shown, the menu shown 0, no item
// routed, an empty dynamic-menu label).
void                      installCorePresentation(const corePresentation_t *table);
// The table in use, never null, with every entry set: callers call them
// without a test.
const corePresentation_t *corePresentation(void);
