// The item table with the function of every item: the rows of
// core/itemDefinitions.def, in item-number order.
#pragma once

#include "core/itemTable.h"

extern const item_t itemFunctionTable[NUMBER_OF_ITEMS];
