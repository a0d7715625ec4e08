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
