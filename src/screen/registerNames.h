// The names in front of a value that is not simply the stack register of
// its line: the viewed register, the STO/RCL register, a program's INPUT
// variable. Every prefix is a glyph string of at most 40 bytes (the buffers
// passed have room for 200); its width is the standard-font width with both
// margins plus 1.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

extern uint16_t currentViewRegister;   // the register VIEW shows

uint16_t getCurrentViewRegister(void);

// The name of regist followed by endChar between two 4-per-em spaces, after
// a lead of two blanks (none while SHOW is on screen). After AVIEW or PROMPT
// the lead alone. A number that names no register gives "?" and endChar.
void do_viewRegName(calcRegister_t regist, char *prefix, int16_t *prefixWidth, const char *endChar);
// The VIEW register's name with "=".
void viewRegName(char *prefix, int16_t *prefixWidth);
// The name of the last STO or RCL register with ":"; empty when it names no
// register (the width stays that of the "?" text).
void viewStoRcl(char *prefix, int16_t *prefixWidth);
// The name of a named (256 and up, within the table) or reserved
// (2000..2047) variable into name (16 bytes); false for any other number.
bool variableNameOfRegister(uint16_t regist, char *name);
// The name alone, without end character and width.
void nameRegis(calcRegister_t regist, char *prefix);
// The prompt of a program's INPUT for currentInputVariable ("??" for a
// number that names no register).
void inputRegName(char *prefix, int16_t *prefixWidth);
// The labels of the three-phase results on X, Y and Z under TI_ABC,
// TI_ABBCCA and TI_012; empty (width 0) elsewhere.
void elecTI(calcRegister_t regist, char *prefix, int16_t *prefixWidth);

