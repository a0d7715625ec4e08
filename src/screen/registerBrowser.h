// The register browser (REGS): ten lines of registers with their values or
// sizes, over three lists (the global registers in a ring of 130 places,
// the local registers of the current subroutine level, the named variables
// followed by the named reserved variables). It is the calculator mode
// CM_REGISTER_BROWSER: the screen refresh draws it, the keyboard hands it
// the keys of that mode.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

#define RBR_GLOBAL 0
#define RBR_LOCAL  1
#define RBR_NAMED  2

extern int16_t currentRegisterBrowserScreen;  // the register on the bottom line; 9999: not opened since the reset
extern uint8_t rbrMode;                       // RBR_GLOBAL, RBR_LOCAL or RBR_NAMED
extern bool    showContent;                   // values (true) or sizes (false)
extern bool    rbr1stDigit;                   // the next digit starts a two-digit register number
extern int16_t rbrRegister;                   // the first digit typed

// The item REGS and the drawing entry. Outside the mode it enters it (the
// next screen refresh draws); inside it draws the list on the cleared LCD.
void registerBrowser(uint16_t unusedButMandatoryParameter);

// The name text of regist ("R07:", "X:") into tmpString.
void registerName(calcRegister_t regist);

// The value or, without showContent, the size of regist as text into
// tmpString, at most 399 - registerNameWidth pixels of the standard font.
void showRegisterInRbr(calcRegister_t regist, int16_t registerNameWidth);

// A key item in the mode: ".", R/S, RCL, digits and letters; any other
// item does nothing.
void registerBrowserKey(int16_t item);

// UP (up true) and DOWN in the mode: ten places of the global ring, one of
// the local or named list, wrapping.
void registerBrowserUpDown(bool up);

// The state of a first start.
void resetRegisterBrowser(void);
