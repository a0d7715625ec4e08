// listItems: prints the item table as tab-separated text, one row per item:
// number, macro, catalog name and softmenu name in UTF-8, category, param.
#include "core/charString.h"
#include "keyboard/keyHandling.h"
#include "core/defines.h"
#include "core/flags.h"
#include "core/items.h"

#include <cstdio>

namespace {

const char *const itemMacros[NUMBER_OF_ITEMS] = {
#define ITEM(number, macro, function, param, catalogName, softmenuName, tamMin, tamMax, status) #macro,
#include "core/itemDefinitions.def"
#undef ITEM
};

const char *categoryName(uint16_t status) {
  switch(status & CAT_STATUS) {
    case CAT_NONE: return "CAT_NONE";
    case CAT_FNCT: return "CAT_FNCT";
    case CAT_MENU: return "CAT_MENU";
    case CAT_CNST: return "CAT_CNST";
    case CAT_FREE: return "CAT_FREE";
    case CAT_REGS: return "CAT_REGS";
    case CAT_RVAR: return "CAT_RVAR";
    case CAT_DUPL: return "CAT_DUPL";
    case CAT_SYFL: return "CAT_SYFL";
    case CAT_AINT: return "CAT_AINT";
    case CAT_aint: return "CAT_aint";
    case CAT_MNUH: return "CAT_MNUH";
    default:       return "?";
  }
}

}  // namespace

int main(void) {
  startInteractionLayer();
  char catalogName[16 * 3 + 1];   // a glyph is at most 3 bytes of UTF-8
  char softmenuName[16 * 3 + 1];
  printf("number\tmacro\tcatalogName\tsoftmenuName\tcategory\tparam\n");
  for(int item = 0; item < NUMBER_OF_ITEMS; item++) {
    const item_t &row = indexOfItems[item];
    stringToUtf8(row.itemCatalogName, catalogName, sizeof(catalogName));
    stringToUtf8(row.itemSoftmenuName, softmenuName, sizeof(softmenuName));
    printf("%d\t%s\t%s\t%s\t%s\t%u\n", item, itemMacros[item], catalogName, softmenuName,
           categoryName(row.status), (unsigned)row.param);
  }
  return 0;
}
