// The menus whose labels are made from the calculator's data: the variables
// of each type, the programs' global labels, the menus, the variables of the
// equation or program being solved, and the slots of the user menus (softmenu
// rows 0..21, kept in dynamicSoftmenu of softmenus.h).
//
// Rules of this file:
// 1. A name enters a list as a bounded copy: at most 15 bytes, cut on a glyph
//    boundary, always terminated; names never run into one another.
// 2. The list of names grows with the data (no fixed number of slots); when
//    the C heap refuses more room the list keeps the names gathered so far.
// 3. The sorted lists follow compareString with CMP_EXTENSIVE exactly; the
//    collation keys below only make that order cheap to reach.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// Pseudo data type of the typed list NUMBRS: long integers, reals (with or
// without an angle) and complex numbers.
#define dtNumbers 15

// Longest name a label of these lists holds, in bytes (without its NUL).
#define DYNAMIC_MENU_NAME_BYTES 15

// Rebuilds the labels of dynamic row `row` (0..21) from the data, by the
// row's menu id; any other row changes nothing. Called by the softkey
// drawing, OPENM and the solver menus; not re-entrant (shares tmpString
// while it parses an equation).
void        initVariableSoftmenu(int16_t row);

// The n-th (from 0) label of the dynamic menu on top of the menu stack; ""
// when n is negative or not below its label count, and "" when the top menu
// is no dynamic menu.
const char *dynmenuGetLabel(int16_t n);
// As dynmenuGetLabel; when dupNum is not null it receives how many labels
// directly before the n-th are equal to it (raw codes), 0 for the first of a
// run: a label name held by two programs is listed once for each.
const char *dynmenuGetLabelWithDup(int16_t n, int16_t *dupNum);

// The qsort comparison of the sorted lists: compareString(CMP_EXTENSIVE) of
// two NUL-terminated names (a and b point at char arrays).
int         sortMenu(const void *a, const void *b);

// Whether variable `regist` belongs in the typed list of typeFilter (a
// dataType_t or dtNumbers); isAngular chooses between the reals tagged with
// an angle and those without.
bool        _filterDataType(calcRegister_t regist, uint32_t typeFilter, bool isAngular);

// Copies at most maxBytes bytes of the glyph string src (of srcLength bytes,
// no NUL needed) into dst, never splitting a two-byte glyph, and terminates
// it; dst holds maxBytes + 1 bytes. Answers the bytes copied.
int         copyNameOnGlyphBoundary(char *dst, const char *src, int srcLength, int maxBytes);
