// Functions of parts of the calculator that are not built yet, which built
// code already calls. Each is a weak declaration: until its part exists the
// function's address is null and the caller skips the call, so every caller
// tests the address before it calls (`if(f != nullptr) f();`).
//
// This is the only place for weak declarations. When a part is built, its
// entries leave this file and the callers include the part's own header;
// a function that exists is never declared here.
#pragma once

#include <cstdint>

// ---- Display text: register values as clipboard text (to come with the
// text forms of values) ----

// ---- Keyboard: the stopwatch ----

// ---- Menus: user menus and the menu slots of assign mode ----

// ---- Menus: key assignments and the browsers, as the reset prepares them ----
// The arguments of the user keys, and the font browser's starting state.
void initUserKeyArgument(void) __attribute__((weak));
void initFontBrowser(void) __attribute__((weak));

// ---- Settings: the backup and state files ----

// ---- Matrices: the matrix editor ----
// The element entry: the element being typed goes back into the matrix, a
// digit item goes into the element, a function runs on the element.
void mimEnter(bool commit) __attribute__((weak));
void mimAddNumber(int16_t item) __attribute__((weak));
void mimRunFunction(int16_t func, int16_t param) __attribute__((weak));
// The editor closes (at a reset while it is open).
void mimFinalize(void) __attribute__((weak));

// ---- Graphs and plots ----
// The graph settings as at a reset.
void graph_reset(void) __attribute__((weak));

// ---- Special functions: the random-number generator ----
// Seeds the generator with a state and a sequence.
void pcg32_srandom(uint64_t initState, uint64_t initSeq) __attribute__((weak));
