// Developer dumps of values and register descriptors on standard output,
// each between a text written before and one written after.
#pragma once

#include "core/decimalLayer.h"
#include "core/longIntegerType.h"
#include "core/typeDefinitions.h"

// The text as ASCII in double quotes, as many blanks as it has characters
// (at most 40), then each glyph's bytes in hexadecimal.
void printStringToConsole(const char *str, const char *before, const char *after);
void printReal34ToConsole(const real34_t *value, const char *before, const char *after);
// The value with its digit count.
void printRealToConsole(const real_t *value, const char *before, const char *after);
void printComplex34ToConsole(const complex34_t *value, const char *before, const char *after);
// The value with the limb bytes in use and allocated.
void printLongIntegerToConsole(const longInteger_t value, const char *before, const char *after);
// Block number, data type and tag of a register, and for long integers and
// strings where their data begin and their length word.
void printRegisterDescriptorToConsole(calcRegister_t regist);
// The value as printRealToConsole with name before it and a newline, then
// one line each for its digit count, exponent, digits per unit (3), the
// sNaN, NaN and infinite marks ("yes"/"no"), the sign (+ or -) and the
// coefficient units from the most significant.
void printRealInfoToConsole(const real_t *value, const char *name);
// Up to 30 glyphs of s: the text in double quotes with every glyph that is
// not printable ASCII as ".", in 20 columns; the bytes of each glyph in
// hexadecimal followed by a blank, in 60 columns; "(%2d cp, %2d bytes)";
// prefix before and suffix after when they are not null.
void printPelmoShortStringToConsole(const char *s, const char *prefix, const char *suffix);
