// What the parts of the script engine share among themselves: the
// interpreter, the limits of names and texts, the command handlers and the
// conversions between script text and calculator values.
//
// Rules of the engine:
//  1. Every text from a script is measured before it is copied: a name of
//     DSL_NAME_LENGTH bytes or more, or a value text longer than its work
//     buffer, fails the command with a message; nothing is ever cut
//     silently, and no copy runs past a buffer.
//  2. A text that holds a zero byte is refused: calculator strings end at
//     the first zero.
//  3. A command that fails sets its message as the interpreter's result and
//     answers JIM_ERR; a calculator error raised by an item it runs does not
//     fail the command.
//  4. Before a command runs an item, an error still pending from an earlier
//     command is cleared, as a key press clears it, so that the dispatcher
//     never undoes a later item for an earlier error.
#pragma once

#include "core/typeDefinitions.h"

#include <jim.h>

#include <cstddef>
#include <cstdint>

#define DSL_NAME_LENGTH          32     // names are shorter than this many bytes of UTF-8
#define DSL_RESULT_LENGTH        1024   // bytes of a result text, terminator included
#define DSL_VALUE_LENGTH         1023   // bytes of a value text at most
#define DSL_DATE_TEXT_LENGTH     10     // "YYYY-MM-DD"
#define DSL_TIME_TEXT_LENGTH     31     // "HH:MM:SS.fraction" at most
#define DSL_SHORT_INT_TEXT_LENGTH 63
#define DSL_LAST_CATALOG_INDEX   2799   // every item but "Last item"
#ifndef MAX_NUMBER_OF_GLYPHS_IN_STRING
  #define MAX_NUMBER_OF_GLYPHS_IN_STRING 508
#endif

extern Jim_Interp *g_dsl_interpreter;

// Sets the formatted message as the interpreter's result; answers JIM_ERR.
int  dslFail(Jim_Interp *interp, const char *format, ...) __attribute__((format(printf, 2, 3)));
// The text of a script word with its length; refuses (message set, null
// answered) a word that holds a zero byte. command names the command.
const char *dslWordText(Jim_Interp *interp, Jim_Obj *word, int *length, const char *command);

// ---------------------------------------------------------------------------
// Values and arguments
// ---------------------------------------------------------------------------

// Parses a value text into TEMP_REGISTER_1 (date, time, short integer, long
// integer, complex, real, else string). Answers 0, or 1 with the message set
// when the text cannot be held (too long, too large, out of range, out of
// memory); TEMP_REGISTER_1 then holds no new value. command prefixes the
// message ("reg", "var", ...).
int  parseValueToTempRegister(Jim_Interp *interp, const char *text, int length, const char *command);

// Results of convertRegisterToString
#define DSL_TEXT_OK        0
#define DSL_TEXT_SMALL     1   // size below 256: nothing written
#define DSL_TEXT_TOO_LONG  2   // the text does not fit: "" written
// The value of regist as one line of text (UTF-8) into buffer. Nothing is
// cut: a text that does not fit is refused.
int  convertRegisterToString(calcRegister_t regist, char *buffer, size_t size);

// Argument text -> parameter of item (by its parameter kind). 0 on
// success; 1 with the message set.
int  dslParseParam(Jim_Interp *interp, int16_t item, const char *text, uint16_t *param);
int  dslParseRegisterArg(Jim_Interp *interp, int16_t item, const char *text, uint16_t *regist);
int  dslParseLabelArg(Jim_Interp *interp, const char *text, uint16_t *label);
int  dslParseFlagArg(Jim_Interp *interp, const char *text, uint16_t *flag);
int  dslParseMenuArg(Jim_Interp *interp, const char *text, uint16_t *menu);
int  dslParseNumericArg(Jim_Interp *interp, int16_t item, const char *text, uint16_t *value);
// True, with the message set, for the local (".NN") and indirect ("->...")
// forms, which scripts do not support; kind is "register" or "flag".
bool dslUnsupportedArg(Jim_Interp *interp, const char *text, const char *kind);
// Register 100..125 of a register letter (either case), else INVALID_VARIABLE.
calcRegister_t dslRegisterFromLetter(char letter);
// Whether the register number names a register that exists: 0..99, the
// lettered registers, the named reserved variables, and the local registers
// of the current level.
bool dslRegisterExists(calcRegister_t regist);

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

// The handler shared by every catalog command; its private datum is the
// item index.
int  cmdCatalogFn(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
int  runCatalogItem(Jim_Interp *interp, int16_t item, int argc, Jim_Obj *const *argv, const char *name);
// 1 found and ran, -1 found but its command failed (message set), 0 no
// catalog function of that name.
int  runCatalogFunctionByName(Jim_Interp *interp, const char *functionName, int argc, Jim_Obj *const *argv, const char *command);
int  catfnCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
int  xeqCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
int  nimCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
int  regCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
int  varCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
int  flagCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
// snap [base name]: the screen dump (dslFileCommands.cpp).
int  snapCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
// readp [file name]: reads a program file (dslProgramCommands.cpp).
int  readpCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv);
void setReadpFilenameOverride(const char *name);
// Returns when no program is running.
void waitForEngineReturn(void);
