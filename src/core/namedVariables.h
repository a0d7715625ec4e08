// Named variables (256..1999) and the reserved variables found by name
// (2031..2047).
//
// Names are strings in the calculator's character set: 1 to 7 glyphs. A
// stored name is a length byte followed by the name's bytes, zero-filled.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

typedef struct {
  const char    *name;           // bytes of the name, zero-terminated
  calcRegister_t registerNumber;
} reservedRegister_t;

// Key of the perfect hash of the reserved names over the first bytes of str.
uint16_t                   hash(const char *str, size_t len);
// The word-list entry whose name is exactly the len bytes at str, or null.
const reservedRegister_t  *lookupReservedVariableName(const char *str, size_t len);
// Register number of a reserved name (zero-terminated), or INVALID_VARIABLE.
calcRegister_t             _findReservedVariable(const char *variableName);

// Register number of the reserved or named variable of that name, or
// INVALID_VARIABLE. Raises nothing.
calcRegister_t findNamedVariable(const char *variableName);
// As findNamedVariable, but a new (valid) name is created as a real zero.
// INVALID_VARIABLE for a bad name, when 1744 variables exist (no error) or
// when the creation raised an error.
calcRegister_t findOrAllocateNamedVariable(const char *variableName);
// Creates a named variable of the type (tag amNone) with a data run of
// fullDataSizeInBlocks blocks; the caller writes the value and, for long
// integers and strings, the length block. The caller checks that the name is
// new. On failure an error is raised (except for a name of the wrong length)
// and the list is as before.
void           allocateNamedVariable(const char *variableName, dataType_t dataType, uint16_t fullDataSizeInBlocks);

// Whether a name may be used for a variable or a user menu.
bool validateName(const char *name);
// Whether a name holds a glyph the standard font lacks, one the calculator
// cannot show.
bool nameHoldsGlyphNotShown(const char *name);
// The item number of the menu of that name, or -1.
int16_t menuItemNamed(const char *name);
// Whether a name is free for a new user menu (no menu item of that name).
bool isUniqueMenuName(const char *name);
// Whether the variable argument of item op may name a variable to be created.
bool isFunctionAllowingNewVariable(uint16_t op);

// The name of named variable regist (256..) as a zero-terminated string into
// name (16 bytes); an empty string when there is no such variable.
void getNamedVariableName(calcRegister_t regist, char *name);

void fnDeleteVariable(uint16_t regist);          // DELITM
void fnDeleteAllVariables(uint16_t confirmation); // DELVall
// Appends the solver matrices Mat_A, Mat_B and Mat_X, each 1 x 1 holding 0,
// as the reset and DELVall make them (stops at the first that finds no room).
void initSimEqMatABX(void);
void fnClearAllVariables(uint16_t confirmation);  // CLVall
