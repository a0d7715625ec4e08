#include "ulmet/dslMenuCommands.h"

#include "core/charString.h"
#include "core/items.h"
#include "core/itemTable.h"
#include "core/sort.h"
#include "menus/softmenus.h"
#include "ulmet/dslValues.h"

#include <cstring>

// Menu names are far shorter; the buffer bounds what a script may give.
#define MENU_NAME_BUFFER 64

static bool rowIsNamed(int16_t row, const char *name) {
  const int16_t item = (int16_t)-softmenu[row].menuItem;
  if(item <= 0 || item > LAST_ITEM) {
    return false;
  }
  const char *catalogName  = indexOfItems[item].itemCatalogName;
  const char *softmenuName = indexOfItems[item].itemSoftmenuName;
  return compareString(name, catalogName, CMP_NAME) == 0 || (softmenuName[0] != 0 && compareString(name, softmenuName, CMP_NAME) == 0);
}

int menuCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc != 2) {
    return dslFail(interp, "menu: wrong # args: expected 1, got %d", argc - 1);
  }
  int         length = 0;
  const char *text   = dslWordText(interp, argv[1], &length, "menu");
  if(text == nullptr) {
    return JIM_ERR;
  }
  if(length >= MENU_NAME_BUFFER) {
    return dslFail(interp, "menu: string too long (%d bytes, max %d)", length, MENU_NAME_BUFFER - 1);
  }
  char name[MENU_NAME_BUFFER];
  utf8ToString(text, name, sizeof(name));
  if(compareString(name, "MyMenu", CMP_NAME) == 0 || compareString(name, "MyM", CMP_NAME) == 0) {
    fnBaseMenu(0);
    return JIM_OK;
  }
  for(int16_t row = 0; softmenu[row].menuItem != 0; row++) {
    if(rowIsNamed(row, name)) {
      showSoftmenu(softmenu[row].menuItem);
      return JIM_OK;
    }
  }
  return dslFail(interp, "menu: '%s' not found", text);
}
