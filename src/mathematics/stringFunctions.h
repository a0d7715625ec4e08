// The string items: they append characters and numbers to string
// registers, take the first character out as a code, measure, search,
// rotate and shift strings, and clear them. Each takes a register as its
// argument; the items whose names begin with 42 work on the alpha register
// (alphaRegister) and the appending ones keep its last 44 glyphs.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

#define NUMBER_OF_GLYPHS_IN_ALPHA_REGISTER 44

// The register that the 42-style items work on (REGISTER_K after a reset).
extern calcRegister_t alphaRegister;

// Keeps the last 44 glyphs of the string in alphaRegister.
void truncateAlphaRegisterTo44Char(void);
// Removes one leading blank.
void trimLeadingSpace(char *stringToTrim);
// The value of regist as its text into tmpString (a string itself, every
// other type as the display shows it; a configuration gives "").
void _readDestinationRegister(calcRegister_t regist);
// Appends the glyph whose code X holds to the text of regist and stores the
// result as a string in regist (the text is empty when regist is X).
void _doXToAlpha(calcRegister_t regist);

void fnClearAlpha(uint16_t regist);
void fnAlphaLeng(uint16_t regist);
void fnAlphaToX(uint16_t regist);
void fnXToAlpha(uint16_t regist);
void fnXToAlphaOld(uint16_t unusedButMandatoryParameter);
void fnAlphaPos(uint16_t regist);
void fnAlphaRL(uint16_t regist);
void fnAlphaRR(uint16_t regist);
void fnAlphaSL(uint16_t regist);
void fnAlphaSR(uint16_t regist);
void fnAlphaIP(uint16_t regist);

void fn42Alpha(uint16_t unusedButMandatoryParameter);
void fn42Append(uint16_t unusedButMandatoryParameter);
void fn42AlphaRotate(uint16_t unusedButMandatoryParameter);
void fn42AlphaShift(uint16_t unusedButMandatoryParameter);
void fn42Aip(uint16_t unusedButMandatoryParameter);
void fn42Aleng(uint16_t unusedButMandatoryParameter);
void fn42Atox(uint16_t unusedButMandatoryParameter);
void fn42Xtoa(uint16_t unusedButMandatoryParameter);
void fn42Cla(uint16_t unusedButMandatoryParameter);
void fn42Posa(uint16_t unusedButMandatoryParameter);
