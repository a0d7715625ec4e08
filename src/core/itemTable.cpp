// The item table the core reads, and the order of its rows.
#include "core/itemTable.h"

#include <iterator>

const item_t *indexOfItems = nullptr;

void installItemTable(const item_t *table) {
  indexOfItems = table;
}

// Every row must stand at its own number, with nothing missing.
static constexpr int itemNumbers[] = {
#define ITEM(number, macro, function, param, catalogName, softmenuName, tamMin, tamMax, status) number,
#include "core/itemDefinitions.def"
#undef ITEM
};
static_assert(std::size(itemNumbers) == NUMBER_OF_ITEMS, "the item table must have one row per item number");

static constexpr bool rowsAreInOrder(void) {
  for(int i = 0; i < NUMBER_OF_ITEMS; i++) {
    if(itemNumbers[i] != i) {
      return false;
    }
  }
  return true;
}
static_assert(rowsAreInOrder(), "item rows must be listed in item-number order");
