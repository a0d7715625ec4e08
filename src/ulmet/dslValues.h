// Script text and calculator values (dslValues.cpp): the messages of
// failing commands and the words of a script, value texts into
// TEMP_REGISTER_1, registers back into one line of text, and argument texts
// into the parameters of items. The texts are the calculator's
// (calculatorEntry.h); these forms set a refusal's message as the
// interpreter's result.
//
// Used by every command of the script engine and by its tests, on the
// program's one thread. Every function follows the rules of dslLimits.h;
// texts are read during the call only, results are written into the
// caller's buffers.
#pragma once

#include "ulmet/dslLimits.h"

#include <jim.h>

#include <cstddef>
#include <cstdint>

#define DSL_DATE_TEXT_LENGTH     10     // "YYYY-MM-DD"
#define DSL_TIME_TEXT_LENGTH     31     // "HH:MM:SS.fraction" at most
#define DSL_SHORT_INT_TEXT_LENGTH 63

// Sets the formatted message as the interpreter's result; answers JIM_ERR.
int  dslFail(Jim_Interp *interp, const char *format, ...) __attribute__((format(printf, 2, 3)));
// The text of a script word with its length; refuses (message set, null
// answered) a word that holds a zero byte. command names the command.
const char *dslWordText(Jim_Interp *interp, Jim_Obj *word, int *length, const char *command);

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
int  convertRegisterToString(int16_t regist, char *buffer, size_t size);

// Argument text -> parameter of item (by its parameter kind). 0 on
// success; 1 with the message set.
int  dslParseParam(Jim_Interp *interp, int16_t item, const char *text, uint16_t *param);
// A variable name with a character that has no glyph of the calculator is
// refused: one the conversion would replace always, one the standard font
// lacks when it keeps the variable from being created.
int  dslParseRegisterArg(Jim_Interp *interp, int16_t item, const char *text, uint16_t *regist);
int  dslParseLabelArg(Jim_Interp *interp, const char *text, uint16_t *label);
int  dslParseFlagArg(Jim_Interp *interp, const char *text, uint16_t *flag);
int  dslParseMenuArg(Jim_Interp *interp, const char *text, uint16_t *menu);
// The menu command's opening of a menu by name (calculatorEntry.h:
// entryOpenMenuByName); 0, or 1 with the message set.
int  dslOpenMenuByName(Jim_Interp *interp, const char *text, int length);
int  dslParseNumericArg(Jim_Interp *interp, int16_t item, const char *text, uint16_t *value);
// True, with the message set, for the local (".NN") and indirect ("->...")
// forms, which scripts do not support; kind is "register" or "flag".
bool dslUnsupportedArg(Jim_Interp *interp, const char *text, const char *kind);
// Register 100..125 of a register letter (either case), else
// INVALID_VARIABLE (ENTRY_NO_REGISTER).
int16_t dslRegisterFromLetter(char letter);
// Whether the register number names a register that exists: 0..99, the
// lettered registers, the named reserved variables, and the local registers
// of the current level.
bool dslRegisterExists(int16_t regist);
