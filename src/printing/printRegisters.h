// Registers of every type as printed text, and the small printing entry
// points that the items and the trace share: a text, a line feed, a range
// of registers. Texts are in the calculator's character set.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstddef>
#include <cstdint>

// Where a value goes on the paper line.
typedef enum {
  LINE_FULL  = 0,  // right-aligned, line feed
  LINE_LEFT  = 1,  // right-aligned at column 76, no line feed
  LINE_RIGHT = 2,  // right-aligned, line feed
  LINE_NOLF  = 3,  // as it comes, no line feed
  LINE_ASIS  = 4,  // as it comes, no line feed, no decoration
} print_area_t;

// How an explicit print item sends its argument.
typedef enum {
  PRINT_BYTE        = 0,
  PRINT_CHAR        = 1,
  PRINT_TAB         = 2,
  PRINT_ALPHA       = 3,
  PRINT_ALPHA_NOADV = 4,
  PRINT_ALPHA_JUST  = 5,
} printArgument_t;

// The printed value of regist: after label (null: none) and "=" with eq,
// placed as where says; prSigma allows one glyph less (the sums' names are
// long). A matrix prints a header line and one line per element.
void printReg(calcRegister_t regist, const char *label, bool eq, print_area_t where, bool prSigma);
// The display text of a real (tag: its angle tag) for the printer into out
// (at least 256 bytes), formatted at widthPixels of the standard font.
void real34ToPrintString(const real34_t *value, uint32_t tag, char *out, int16_t widthPixels);
// Shortens a number text to maximum glyphs, keeping an exponent that
// starts within them.
void realStringToPrint(char *text, int16_t maximum);
// A complex value as one text (out: at least 256 bytes): real and imaginary
// part, or with polar magnitude, the angle sign and the angle in the mode
// angleTag (amNone: the current angular mode).
void complex34ToPrintString(const real34_t *re, const real34_t *im, uint32_t angleTag, bool polar, char *out);
// The label of a register: "R%02d", the letter, "R.%03d", the variable's
// name; empty for any other number. label: at least 20 bytes.
void getRegisterLabel(calcRegister_t regist, char *label);
// Prints text when printing is active: PRINT_ALPHA_JUST right-aligned,
// PRINT_ALPHA with a line feed, anything else as it comes.
void printAlpha(const char *text, printArgument_t argument);
// Ends the line when printing is active.
void print_lf(void);
// A line feed when a trace line is started.
void advanceIfTrace(void);
// Each register from first to last (down when last is below first) as
// label=value; true when EXIT stopped it.
bool printRegRange(calcRegister_t first, calcRegister_t last);
// True when the key last recorded is EXIT.
bool exitKeyPressed(void);
