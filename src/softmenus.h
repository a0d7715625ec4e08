// Softmenus and catalogs as the core sees them.
#pragma once

#include <cstdint>

#define CATALOG_NONE  0
#define CATALOG_MVAR  1

extern int16_t dynamicMenuItem;    // selected entry of a dynamic menu, -1 none
extern uint8_t catalog;            // the catalog open, CATALOG_NONE when none
extern bool    fnKeyInCatalog;     // a function key was pressed in a catalog
extern int16_t softmenuStackTop;   // item of the menu on top of the menu stack (negated menu number), 0 none

// The item of the menu shown now (0 when no menu is open).
int16_t     currentMenu(void);
// Label of entry `item` of the dynamic menu on screen ("" when none).
const char *dynmenuGetLabel(int16_t item);
// Whether the item opens a menu.
bool        isFunctionItemAMenu(int16_t item);
// Leaves the menu on top of the menu stack.
void        popSoftmenu(void);
// Requests a redraw of the softkeys after a setting changed.
void        fnRefreshState(void);
