// Which top menus count as distribution menus for the stack lines.
#include "support/calculatorFixture.h"

#include "core/itemTable.h"
#include "menus/softmenus.h"
#include "screen/stackPreviews.h"

#include <gtest/gtest.h>

namespace {

// Puts menus on top of the softmenu stack one after another and checks showingProbMenu() for each,
// with items inside and outside the distribution ranges.
class StackPreviews : public CalculatorTest {};

TEST_F(StackPreviews, DistributionMenusAreTheTwoItemRanges) {
  const struct { int16_t menu; bool distribution; } cases[] = {
    {MNU_DISTR, true}, {MNU_T, true}, {MNU_NORML, true}, {MNU_GEV, true},   // 1207 .. 1296
    {MNU_PARETO, true}, {MNU_UNIFORM, true}, {MNU_DISUNIFORM, true},       // 2600 .. 2619
    {MNU_MyMenu, false}, {MNU_PROGS, false}, {MNU_TVM, false}, {MNU_BASE, false},
  };
  for(const auto &c : cases) {
    softmenuStackTop = (int16_t)-c.menu;
    // Stops here if the menu did not become current, since the next check would then judge another
    // one.
    ASSERT_EQ(currentMenu(), (int16_t)-c.menu) << c.menu;
    EXPECT_EQ(showingProbMenu(), c.distribution) << c.menu;
  }
  // The last case leaves MNU_BASE on top.
  softmenuStackTop = 0;
}

}  // namespace
