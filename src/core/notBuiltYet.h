// Functions of parts of the calculator that are not built yet, which built
// code already calls. Each is a weak declaration: until its part exists the
// function's address is null and the caller skips the call, so every caller
// tests the address before it calls (`if(f != nullptr) f();`).
//
// This is the only place for weak declarations. When a part is built, its
// entries leave this file and the callers include the part's own header;
// a function that exists is never declared here.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// ---- Display text: register values as clipboard text (to come with the
// text forms of values) ----
// Register X, the stack and every register put on the clipboard as text.
// Until they exist the window's Ctrl+C, Ctrl+D and Ctrl+A build the texts
// from the register-text services (pelmo-gtk/pcKeyboardGtk.cpp).
void copyRegisterXToClipboard(void) __attribute__((weak));
void copyStackRegistersToClipboard(void) __attribute__((weak));
void copyAllRegistersToClipboard(void) __attribute__((weak));

// ---- Menus: key assignments, as the reset prepares them ----
// The arguments of the user keys.
void initUserKeyArgument(void) __attribute__((weak));


// ---- Extended-precision functions ----
// The exact value of regist x (regist + 1) + (regist + 2) after prefix in
// text (up to 1000 digits); false, writing nothing, when the three are no
// such numbers (the product-sum view of SHOW).
bool registerFMAOutputString(calcRegister_t regist, const char *prefix, char *text) __attribute__((weak));

// ---- Equations: the equation grapher ----
// Graphs the current equation into "DrwMX" (function 5: again, over the
// stored x limits).
void fnEqSolvGraph(uint16_t func) __attribute__((weak));
