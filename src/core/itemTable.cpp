// indexOfItems, made from the one list of item definitions.
#include "core/itemTable.h"

#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/registers.h"
#include "core/stack.h"

#include <iterator>

const item_t indexOfItems[NUMBER_OF_ITEMS] = {
#define ITEM(number, macro, function, param, catalogName, softmenuName, tamMin, tamMax, status) \
  {function, (uint16_t)(param), catalogName, softmenuName, TAM_MIN_MAX(tamMin, tamMax), (uint16_t)(status)},
#include "core/itemDefinitions.def"
#undef ITEM
};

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
