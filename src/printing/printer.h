// The printer trace: in the print modes NORM, TRACE and STRACE the printer
// keeps a running record of the commands given, the program steps run
// (TRACE), the results (the stack with STRACE), errors, prompts and views;
// and the program listings. Every function checks the mode and whether the
// printer is active, and never raises an error. Each line printed is also
// written to standard output as "**[DL]** Trace: " and the text (UTF-8).
// The printer state it keeps is core state (core/printerState.h).
#pragma once

#include "core/printerState.h"
#include "core/typeDefinitions.h"

#include <cstdint>

// An item run (item >= 0) or a menu opened (the menu's negated number),
// with the item's parameter (NOPARAM: none).
void printTrace(int16_t item, uint16_t param);
void printTraceError(const char *text);
// The item's name and text, then argument entry is left (a typed name not
// found).
void printTraceErrorFunction(int16_t item, const char *text);
// After a test: "true" or "false".
void printTraceTI(void);
// X after an item (the stack with STRACE); where: a print_area_t.
void printTraceX(int where);
// A text as a string register (matrix entry).
void printTraceString(const char *text, int where);
// The element under the matrix editor's cursor (registers I and J).
void printTraceMatElement(void);
// VIEW / AVIEW, PROMPT / INPUT of a register.
void printViewAview(int16_t item, calcRegister_t regist);
void printInputPrompt(int16_t item, calcRegister_t regist);
// The printable name of an item into out (16 bytes): its alias for names
// of glyphs the printer lacks, else its catalog name.
void nameAlias(uint16_t item, char *out);
// A program listing: with list, lines steps from the current step (PRINT
// LIST); without, the whole current program after the time, the date and
// its size.
void printProgram(bool list, uint16_t lines);
// PRINT LIST.
void fnP_PrinterList(uint16_t lines);
