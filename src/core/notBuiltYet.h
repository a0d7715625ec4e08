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



