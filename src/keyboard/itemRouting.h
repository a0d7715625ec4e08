// Keyed items routed before they run: a dynamic-menu entry that names a
// variable or a label, an item that opens argument entry, an item keyed
// in program entry, which becomes a step, and a character, which is typed
// into the entry open (alpha, argument, number or matrix-element entry).
#pragma once

#include <cstdint>

// Called by the dispatcher's runFunction (through the core presentation)
// for an item keyed or chosen outside a running program: true when the
// item was routed (and must not run now).
bool routeKeyedItem(int16_t item);
