// PC key symbols to character items of alpha typing: fixed ranges for
// digits, letters and ASCII punctuation, a table of further key symbols,
// accents of pending dead keys and the Greek prefix of F12.
//
// Called by the PC keyboard translation (pcKeyboard.cpp) on the GTK main
// thread only; no toolkit call is made here, so it runs without a display.
#pragma once

#include <cstdint>

typedef struct {
  int16_t  item;     // a character item; 0 ends the table
  uint32_t gdkKey;   // its key symbol
} gdkKeyMap_t;

// The accented forms of one base character; each equals item where the
// accent does not apply to it.
typedef struct {
  int16_t item;      // the base character item; 0 ends the table
  int16_t item_macron;
  int16_t item_acute;
  int16_t item_breve;
  int16_t item_grave;
  int16_t item_diaresis;
  int16_t item_tilde;
  int16_t item_circ;
  int16_t item_caron;
  int16_t item_ogonek;
  int16_t item_ring;
  int16_t item_cedilla;
  int16_t item_stroke;
  int16_t item_dot;
} deadKeysMap_t;

#define GDK_KEY_MAP_ROWS    212   // without the terminator
#define DEAD_KEYS_MAP_ROWS   35   // without the terminator

extern const gdkKeyMap_t   gdkKeyMap[GDK_KEY_MAP_ROWS + 1];
extern const deadKeysMap_t deadKeysMap[DEAD_KEYS_MAP_ROWS + 1];

// The pending dead key (its key symbol) or the Greek prefix (the symbol of
// F12); 0 when none. resetPcKeyboardState clears it. (Whether the
// apostrophe, slash, circumflex, grave accent and tilde act as dead keys is
// the start-up setting testDeadKeys: commandLine.h.)
extern uint32_t deadKey;

// The character item of a key symbol: 0 none; -1 when the key is a dead key
// or the Greek prefix, which is now pending.
int16_t _keyCodeFromGdkKey(uint32_t gdkK);
// The character item by the ranges and the table, 0 for none.
int16_t _getGdkKeyItem(uint32_t gdkKey);
// item with the pending accent or Greek prefix applied (deadKey is read,
// not cleared).
int16_t _getDeadKeyItem(int16_t item);
