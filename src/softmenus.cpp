/*
 * Holds the menu and catalog state as plain globals and tells menu items by the category bits of
 * the item table.
 */
#include "softmenus.h"

#include "core/items.h"

int16_t dynamicMenuItem  = -1;
uint8_t catalog          = CATALOG_NONE;
bool    fnKeyInCatalog   = false;
int16_t softmenuStackTop = 0;

int16_t currentMenu(void) {
  return softmenuStackTop;
}

const char *dynmenuGetLabel(int16_t item) {
  (void)item;
  return "";
}

bool isFunctionItemAMenu(int16_t item) {
  if(item < 0) {
    // A menu arrives as a negated item number, so -5 is looked up as 5.
    item = (int16_t)-item;
  }
  if(item > LAST_ITEM) {
    return false;
  }
  const uint16_t category = indexOfItems[item].status & CAT_STATUS;
  return category == CAT_MENU || category == CAT_MNUH;
}

void fnRefreshState(void) {
}

void popSoftmenu(void) {
  softmenuStackTop = 0;
}
