#include "screen/stackPreviews.h"

#include "core/itemTable.h"
#include "menus/softmenus.h"

// The distribution menus are the items MNU_DISTR .. 1296 and MNU_PARETO ..
// 2619 of the item table.
bool showingProbMenu(void) {
  const int16_t item = (int16_t)-currentMenu();
  return (item >= MNU_DISTR && item <= 1296) || (item >= MNU_PARETO && item <= 2619);
}
