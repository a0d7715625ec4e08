// Registers as plain, full-precision text: the form in which values leave
// the calculator (clipboard, printer, text exports, script results), and the
// console dumps of registers.
//
// Rules of this file:
//  1. Nothing is rounded to the display format: reals and complex numbers
//     show all their digits in the decimal library's notation, integers all
//     their digits, matrices all their elements.
//  2. Every builder writes into a buffer the caller sized and never past
//     it. A text that does not fit is refused, never cut: the builder
//     answers false and leaves the empty text.
//  3. With forPrinter the text is a glyph string in the calculator's
//     character set; otherwise it is UTF-8.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstddef>
#include <cstdint>

// "XYZTABCDLIJKMNPQRSEFGHOUVW": register 100 + i has letter i.
extern const char registerFlagLetters[27];

// The letter of a lettered register 100..125; '?' for any other register.
char letteredRegisterName(calcRegister_t regist);

// Writes the suffix of a real's angular tag at string (room for 5 bytes):
// "r", "g", the degree glyph, "d.ms", the pi glyph, nothing for amNone,
// "?" for any other tag.
void angularUnitToString(uint32_t angularMode, char *string);

// Whole seconds (not negative) as whole hours and the seconds left
// (0..3599): the time texts of the clipboard and of scripts.
void splitWholeSeconds(const real_t *whole, uint64_t *hours, uint32_t *rest);

// The plain text of one register into text (size bytes).
bool copyRegisterToClipboardString(calcRegister_t regist, char *text, size_t size, bool forPrinter);

// One line per lettered register from lastRegist down to X: the letter,
// " = " and the register's text; lines separated by "\n", none at the end.
// UTF-8.
bool copyStackRegistersToClipboardString(char *text, size_t size, calcRegister_t lastRegist);

// The text of all registers, UTF-8: W down to X, R99 down to R00, the local
// registers of the current level from the last down, and the statistical
// sums when there are data.
bool copyAllRegistersToClipboardString(char *text, size_t size);

// Console dump of a register's type and value on standard output, between
// the texts before and after (the script engine's "Register X:" report).
void printRegisterToConsole(calcRegister_t regist, const char *before, const char *after);
