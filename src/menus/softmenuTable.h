// The softmenu table: one row per menu in a fixed order. Rows 0..21 are the
// menus whose labels are built from the calculator's data and hold no entries
// of their own; the static menus follow; a row with menu id 0 ends the table.
// The build writes the table (generated/softmenuTable.cpp) from
// tools/softmenus/menus.txt with tools/softmenus/generateSoftmenuTable.py.
#pragma once

#include <cstdint>

#define NUMBER_OF_DYNAMIC_SOFTMENUS 22    // rows 0..21
#define NUMBER_OF_SOFTMENU_ROWS    180   // without the terminating row

// One row of the softmenu table. Entries: > 0 an item, < 0 a menu id, 0 blank;
// six per softkey row, 18 per page.
typedef struct {
  int16_t        menuItem;     // menu id; 0 ends the table
  int16_t        numItems;     // entries; 0 in the dynamic rows 0..21
  const int16_t *softkeyItem;  // the entries; null in the dynamic rows
} softmenu_t;

extern const softmenu_t softmenu[NUMBER_OF_SOFTMENU_ROWS + 1];
