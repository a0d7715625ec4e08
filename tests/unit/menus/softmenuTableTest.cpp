// The softmenu table: its rows in their fixed order with their entry counts,
// the entries it holds, the menus whose layout is fixed, and the catalogs
// that must hold every item of their kind.

#include "core/items.h"
#include "menus/softmenuTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>
#include <string>

namespace {

// Compares the static table softmenu with expectations written out here and with the item table
// indexOfItems. The position of an entry in rowOrder is the row number it describes, while tests
// about one particular menu find its row through rowOf. A softkey entry is a positive item number,
// a negated menu number, or 0 for a blank place. Dynamic rows have no entries in the table, so the
// tests that walk through the entries of the whole table start at NUMBER_OF_DYNAMIC_SOFTMENUS. The
// tests only read the tables and can run in any order.
struct RowOrder {
  int16_t item;   // the menu's item number (the row's id negated)
  int16_t count;  // entry count; -1 for a dynamic row
};

// Rows 0..179 in table order with their counts.
const RowOrder rowOrder[] = {
  {MNU_MyMenu, -1}, {MNU_MyAlpha, -1}, {MNU_PROGS, -1}, {MNU_VAR, -1}, {MNU_PROG, -1}, {MNU_MATRS, -1}, {MNU_STRINGS, -1}, {MNU_DATES, -1}, {MNU_TIMES, -1}, {MNU_ANGLES, -1}, {MNU_SINTS, -1}, {MNU_LINTS, -1}, {MNU_REALS, -1}, {MNU_CPXS, -1}, {MNU_NUMBRS, -1}, {MNU_CONFIGS, -1}, {MNU_ALLVARS, -1}, {MNU_MVAR, -1}, {MNU_MENUS, -1}, {MNU_DYNAMIC, -1}, {ITM_MENU, -1}, {MNU_MENU, -1}, {MNU_TAMFLAG, 18}, {MNU_SYSFL, 105}, {MNU_ALPHAINTL, 72}, {MNU_ALPHAintl, 72}, {MNU_ADV, 18}, {MNU_Sfdx, 12}, {MNU_BITS, 36}, {MNU_CLK, 48}, {MNU_CLR, 18}, {MNU_CPX, 18}, {MNU_DISP, 54}, {MNU_EQN, 12}, {MNU_1STDERIV, 6}, {MNU_2NDDERIV, 6}, {MNU_Sf, 6}, {MNU_Solver, 6}, {MNU_EXP, 18}, {MNU_TRI, 18}, {MNU_FIN, 18}, {MNU_TVM, 18}, {MNU_FLAGS, 18}, {MNU_INFO, 48}, {MNU_INTS, 18}, {MNU_LOOP, 12}, {MNU_MATX, 54}, {MNU_SIMQ, 6}, {MNU_M_EDIT, 18}, {MNU_MODE, 54}, {MNU_PARTS, 18}, {MNU_PROB, 12}, {MNU_T, 18}, {MNU_F, 18}, {MNU_CHI2, 18}, {MNU_NORML, 18}, {ITM_MENU, 0}, {MNU_CAUCH, 18}, {MNU_EXPON, 18}, {MNU_LOGIS, 18}, {MNU_WEIBL, 18}, {MNU_BINOM, 18}, {MNU_GEOM, 18}, {MNU_HYPER, 18}, {MNU_GEV, 18}, {MNU_POISS, 18}, {MNU_PFN_1, 18}, {MNU_PFN_2, 18}, {MNU_STAT, 36}, {MNU_PLOTTING, 36}, {MNU_GRAPHS, 6}, {MNU_PLOT_SCATR, 18}, {MNU_PLOT_ASSESS, 18}, {MNU_HPLOT, 18}, {MNU_HIST, 18}, {MNU_STK, 18}, {MNU_TEST, 53}, {MNU_XFN, 54}, {MNU_ORTHOG, 12}, {MNU_ELLIPT, 18}, {MNU_CATALOG, 12}, {MNU_CHARS, 6}, {MNU_VARS, 12}, {MNU_ALPHA_OMEGA, 42}, {MNU_alpha_omega, 42}, {MNU_FCNS, 1026}, {MNU_ALPHAMATH, 126}, {MNU_ALPHAMISC, 78}, {MNU_ALPHAFN, 18}, {MNU_ANGLECONV_Ombri, 18}, {MNU_UNITCONV, 18}, {MNU_CONVE, 18}, {MNU_CONVP, 18}, {MNU_CONVFP, 18}, {MNU_CONVM, 36}, {MNU_CONVX, 54}, {MNU_CONVV, 36}, {MNU_CONVA, 18}, {MNU_CONVS, 18}, {MNU_CONVANG, 18}, {MNU_CONVHUM, 36}, {MNU_CONVYMMV, 18}, {MNU_CONST, 83}, {MNU_IO, 18}, {MNU_PRINT, 36}, {MNU_TAM, 18}, {MNU_TAMCMP, 18}, {MNU_TAMSTO, 18}, {MNU_REG, 30}, {MNU_TAMSHUFFLE, 6}, {MNU_TAMLABEL, 18}, {MNU_EQ_EDIT, 48}, {MNU_TIMERF, 12}, {ITM_DELITM, 6}, {MNU_ASN_N, 12}, {MNU_KEYS, 12}, {MNU_CONVCHEF, 36}, {MNU_PLOT_FUNC, 72}, {MNU_ALPHA, 18}, {MNU_BASE, 36}, {MNU_EE, 36}, {MNU_TAMRCL, 18}, {MNU_TRG_Fyrel, 18}, {MNU_PREF, 54}, {MNU_REGR, 18}, {MNU_MODEL, 18}, {MNU_MISC, 18}, {MNU_STDNORML, 18}, {MNU_TAMALPHA, 18}, {MNU_TRG_Pelmo, 18}, {MNU_TRG_Pelmo_MORE, 18}, {MNU_TAMNONREG, 6}, {MNU_TAMINDIRECT, 18}, {MNU_BLUE_Pelmo, 54}, {MNU_GAP_L, 18}, {MNU_GAP_RX, 6}, {MNU_GAP_R, 18}, {MNU_PREFIX, 18}, {MNU_2233, 0}, {MNU_RESETS, 18}, {MNU_RIBBONS, 18}, {MNU_INL_TST, 6}, {MNU_DELETE, 18}, {MNU_YESNO, 6}, {MNU_DISTR, 18}, {MNU_FLG, 30}, {MNU_SHOW, 0}, {MNU_Solver_TOOL, 12}, {MNU_Sf_TOOL, 12}, {MNU_CASHFL, 0}, {MNU_AMORT, 18}, {MNU_Grapher, 6}, {MNU_AUDIO, 12}, {MNU_TAMNONREGMAX, 6}, {MNU_PFN_3, 18}, {MNU_TAMMENU, 6}, {MNU_NUMTHEORY, 12}, {MNU_PLOT_STAT, 54}, {MNU_TAMNONREGTRK, 12}, {MNU_PARETO, 18}, {MNU_VECCONV, 18}, {MNU_BITSET, 18}, {MNU_AIMCATALOG, 6}, {MNU_EIMCATALOG, 6}, {MNU_FCNS_EIM, 58}, {MNU_XXFCNS, 54}, {MNU_MULTSTK, 12}, {MNU_TAMLBLONLY, 6}, {MNU_TAMVARONLY, 6}, {MNU_UNIFORM, 18}, {MNU_DISUNIFORM, 18}, {MNU_DEV, 6}, {MNU_TAMSTO_TVM, 18}, {MNU_TAMRCL_TVM, 18}, {MNU_CONVTEMP, 18}, {MNU_PRINTER, 6}, {MNU_VECT, 36}, {MNU_TAMNORM, 12}, {MNU_BASE2, 36}, {MNU_42, 24}
};

// Searches from row 0 up to the terminator, whose menuItem is 0, and returns -1 if there is no
// match, so callers check the result before indexing with it. The first match wins: ITM_MENU has
// rows 20 and 56, and 20 is returned.
int16_t rowOf(int16_t menuItem) {
  for(int16_t row = 0; softmenu[row].menuItem != 0; row++) {
    if(softmenu[row].menuItem == -menuItem) {
      return row;
    }
  }
  return -1;
}

std::string lowered(const char *s) {
  std::string out(s);
  for(char &c : out) {
    // Only the letters A to Z change; other bytes, such as those of special glyphs in a name, keep
    // their value whatever the locale.
    if(c >= 'A' && c <= 'Z') {
      c = (char)(c - 'A' + 'a');
    }
  }
  return out;
}

} // namespace

TEST(SoftmenuTable, RowsComeInTheirFixedOrderWithTheirCounts) {
  // A row added to or taken from the table without the same change in rowOrder stops the build, so
  // the loop below cannot run past the shorter list.
  static_assert(sizeof(rowOrder) / sizeof(rowOrder[0]) == NUMBER_OF_SOFTMENU_ROWS, "one entry per table row");
  // The search in rowOf depends on this row to end.
  EXPECT_EQ(softmenu[NUMBER_OF_SOFTMENU_ROWS].menuItem, 0) << "the terminator";
  for(int row = 0; row < NUMBER_OF_SOFTMENU_ROWS; row++) {
    EXPECT_EQ(softmenu[row].menuItem, -rowOrder[row].item) << "row " << row;
    // -1 and 0 both mean no entries in the table; the two values keep dynamic rows apart from
    // static rows that are empty, such as MNU_SHOW.
    if(rowOrder[row].count < 0) {
      EXPECT_EQ(softmenu[row].numItems, 0) << "dynamic row " << row;
      EXPECT_EQ(softmenu[row].softkeyItem, nullptr) << "dynamic row " << row;
    }
    else if(rowOrder[row].item == MNU_FCNS || rowOrder[row].item == MNU_FCNS_EIM) {
      continue;  // the function catalogs hold every function of their kind (below)
    }
    else {
      EXPECT_EQ(softmenu[row].numItems, rowOrder[row].count) << "row " << row;
      // The pointer must be null exactly when the count is 0: a missing list with a count would be
      // read through null, and a list with count 0 would never be shown.
      EXPECT_EQ(softmenu[row].softkeyItem == nullptr, rowOrder[row].count == 0) << "row " << row;
    }
  }
}

TEST(SoftmenuTable, EveryMenuItemHasExactlyOneRow) {
  std::set<int16_t> seen;
  for(int row = 0; row < NUMBER_OF_SOFTMENU_ROWS; row++) {
    const int16_t id = softmenu[row].menuItem;
    if(id == -ITM_MENU) {
      continue;  // the programmable menu has two rows by design
    }
    // insert() returns false in second when the id is already in the set, which is how a duplicate
    // shows.
    EXPECT_TRUE(seen.insert(id).second) << "menu id " << id << " twice, row " << row;
  }
  for(int16_t item = 1; item < LAST_ITEM; item++) {
    const uint16_t kind = indexOfItems[item].status & CAT_STATUS;
    // Both menu kinds need a row. HOME and P.FN are exempt as user menus, and the checks after the
    // loop make sure that they have none.
    if((kind == CAT_MENU || kind == CAT_MNUH) && item != MNU_HOME && item != MNU_PFN) {
      EXPECT_GE(rowOf(item), 0) << "menu item " << item << " " << indexOfItems[item].itemCatalogName << " has no row";
    }
  }
  EXPECT_LT(rowOf(MNU_HOME), 0) << "HOME is a user menu";
  EXPECT_LT(rowOf(MNU_PFN), 0) << "P.FN is a user menu";
}

TEST(SoftmenuTable, EntriesAreItemsOrMenusThatExist) {
  for(int row = NUMBER_OF_DYNAMIC_SOFTMENUS; row < NUMBER_OF_SOFTMENU_ROWS; row++) {
    const softmenu_t &sm = softmenu[row];
    std::set<int16_t> inMenu;
    for(int e = 0; e < sm.numItems; e++) {
      const int16_t code = sm.softkeyItem[e];
      if(code > 0) {
        // This stops the test before a code that is too large is used as an index into
        // indexOfItems.
        ASSERT_LE(code, LAST_ITEM) << "row " << row << " entry " << e;
        // One of the two names is enough.
        EXPECT_TRUE(indexOfItems[code].itemSoftmenuName[0] != 0 || indexOfItems[code].itemCatalogName[0] != 0) << "row " << row << " entry " << e << " has no name";
      }
      else if(code < 0) {
        // A negative code opens a menu, so it needs a row in the table or must be one of the two
        // user menus that have none.
        EXPECT_TRUE(rowOf((int16_t)-code) >= 0 || code == -MNU_HOME || code == -MNU_PFN) << "row " << row << " entry " << e << " opens no menu";
        // Both sides are negated item numbers, so they compare directly.
        EXPECT_NE(code, sm.menuItem) << "row " << row << " opens itself";
      }
    }
  }
}

TEST(SoftmenuTable, MenusOfFixedLayout) {
  // The lists go by position and a 0 holds a place open: in MNU_CATALOG five blanks put ITM_KEYMAP
  // at index 11, the twelfth key.
  const struct {
    int16_t               menuItem;
    std::vector<int16_t>  entries;
  } fixed[] = {
    {MNU_CATALOG, {-MNU_FCNS, -MNU_CONST, -MNU_CHARS, -MNU_PROGS, -MNU_VARS, -MNU_MENUS, 0, 0, 0, 0, 0, ITM_KEYMAP}},
    {MNU_VARS, {-MNU_NUMBRS, -MNU_CPXS, -MNU_REALS, -MNU_ANGLES, -MNU_LINTS, -MNU_ALLVARS, -MNU_CONFIGS, -MNU_MATRS, -MNU_DATES, -MNU_TIMES, -MNU_SINTS, -MNU_STRINGS}},
    {MNU_CHARS, {-MNU_MyAlpha, -MNU_ALPHA_OMEGA, -MNU_ALPHAMATH, -MNU_ALPHAMISC, -MNU_ALPHAINTL, 0}},
    {MNU_AIMCATALOG, {-MNU_MyAlpha, -MNU_ALPHA_OMEGA, -MNU_ALPHAMATH, -MNU_ALPHAMISC, -MNU_ALPHAINTL, ITM_KEYMAP}},
    {MNU_EIMCATALOG, {-MNU_FCNS_EIM, -MNU_CONST, -MNU_CHARS, 0, 0, ITM_KEYMAP}},
    {ITM_DELITM, {0, 0, 0, -MNU_PROGS, -MNU_VARS, -MNU_MENUS}},
    {MNU_EQN, {ITM_EQ_NEW, ITM_EQ_EDI, -MNU_2NDDERIV, -MNU_1STDERIV, -MNU_Sf, -MNU_Solver, ITM_EQ_DEL, 0, 0, 0, 0, -MNU_Grapher}},
    {MNU_1STDERIV, {0, 0, 0, 0, -MNU_GRAPHS, ITM_FPHERE}},
    {MNU_2NDDERIV, {0, 0, 0, 0, -MNU_GRAPHS, ITM_FPPHERE}},
    {MNU_Sf, {0, 0, 0, 0, 0, 0}},
    {MNU_Solver, {0, 0, 0, 0, 0, 0}},
    {MNU_Grapher, {0, 0, 0, 0, 0, 0}},
    {MNU_ALPHA, {-MNU_ALPHA_OMEGA, -MNU_ALPHAMATH, -MNU_ALPHAMISC, -MNU_ALPHAINTL, ITM_T_LEFT_ARROW, ITM_T_RIGHT_ARROW,
                 -MNU_MyAlpha, ITM_XEDIT, ITM_XSWAP, ITM_ASSIGN, ITM_T_LLEFT_ARROW, ITM_T_RRIGHT_ARROW,
                 CHR_case, CHR_num, ITM_SCR, ITM_USERMODE, ITM_T_UP_ARROW, ITM_T_DOWN_ARROW}},
    {MNU_TAMMENU, {ITM_INDIRECTION, -MNU_MENU, ITM_INDIRECT_X, ITM_INDIRECT_Y, ITM_INDIRECT_Z, ITM_INDIRECT_T}},
    {MNU_KEYS, {-MNU_ASN_N, -MNU_RIBBONS, -MNU_RESETS, ITM_ASSIGN, ITM_USERMODE, ITM_KEYMAP,
                ITM_USER_Fyrelf_g, ITM_USER_Fyrelfg_bk, ITM_USER_Fyrelfg_g, ITM_USER_Fyrelbk_fg, 0, 0}},
  };
  for(const auto &f : fixed) {
    const int16_t row = rowOf(f.menuItem);
    ASSERT_GE(row, 0) << f.menuItem;
    // The sizes must match before the loop below reads the table by the length of the expected
    // list.
    ASSERT_EQ(softmenu[row].numItems, (int16_t)f.entries.size()) << f.menuItem;
    for(size_t e = 0; e < f.entries.size(); e++) {
      EXPECT_EQ(softmenu[row].softkeyItem[e], f.entries[e]) << "menu " << f.menuItem << " entry " << e;
    }
  }
  // Both items stand in the MNU_ALPHA layout above; their labels are checked as well because the
  // codes alone do not show what the keys say.
  EXPECT_STREQ(indexOfItems[CHR_case].itemSoftmenuName, "CAPS");
  EXPECT_STREQ(indexOfItems[CHR_num].itemSoftmenuName, "NUM");
}

// A catalog holds every item of its kind exactly once.
static void expectCatalogOfKind(int16_t menuItem, uint16_t kind, bool sortedByName) {
  const int16_t row = rowOf(menuItem);
  // A failed ASSERT leaves only this helper, so the caller goes on with its next catalog.
  ASSERT_GE(row, 0);
  // A multiset keeps repeats, so an item held twice gives a count of 2 below and fails, where a
  // plain set would hide it.
  std::multiset<int16_t> held;
  std::string previous;
  for(int e = 0; e < softmenu[row].numItems; e++) {
    const int16_t code = softmenu[row].softkeyItem[e];
    if(code == 0) {
      continue;
    }
    // Blanks were skipped above, so this rejects negative codes: a catalog checked here may not
    // lead to another menu, and a negative code must not index the item table.
    ASSERT_GT(code, 0) << "menu " << menuItem << " entry " << e;
    EXPECT_EQ(indexOfItems[code].status & CAT_STATUS, kind) << "menu " << menuItem << " entry " << e;
    held.insert(code);
    if(sortedByName) {
      const std::string name = lowered(indexOfItems[code].itemCatalogName);
      // Names are compared in lower case, and equal names may follow each other. The empty string
      // in previous lets the first entry pass.
      EXPECT_LE(previous, name) << "menu " << menuItem << " entry " << e << " out of order";
      previous = name;
    }
  }
  // The first loop shows that nothing foreign is held; this one goes the other way and shows that
  // nothing is missing. Items without a catalog name need not be in the catalog.
  for(int16_t item = 1; item < LAST_ITEM; item++) {
    if((indexOfItems[item].status & CAT_STATUS) == kind && indexOfItems[item].itemCatalogName[0] != 0) {
      EXPECT_EQ(held.count(item), 1u) << "menu " << menuItem << " item " << item << " " << indexOfItems[item].itemCatalogName;
    }
  }
}

TEST(SoftmenuTable, CatalogsHoldEveryItemOfTheirKind) {
  expectCatalogOfKind(MNU_CONST, CAT_CNST, false);
  expectCatalogOfKind(MNU_SYSFL, CAT_SYFL, false);
  // Only the function catalog is also checked for order by name.
  expectCatalogOfKind(MNU_FCNS, CAT_FNCT, true);
}

TEST(SoftmenuTable, EquationCatalogHoldsTheFunctionsUsableInEquations) {
  const int16_t row = rowOf(MNU_FCNS_EIM);
  ASSERT_GE(row, 0);
  int held = 0;
  for(int e = 0; e < softmenu[row].numItems; e++) {
    const int16_t code = softmenu[row].softkeyItem[e];
    if(code != 0) {
      EXPECT_NE(indexOfItems[code].status & EIM_STATUS, 0) << "entry " << e << " cannot go into an equation";
      held++;
    }
  }
  int usable = 0;
  for(int16_t item = 1; item < LAST_ITEM; item++) {
    // The condition counts as 1 or 0, so this adds one for each function that is marked for use in
    // equations.
    usable += (indexOfItems[item].status & CAT_STATUS) == CAT_FNCT && (indexOfItems[item].status & EIM_STATUS) != 0;
  }
  // Only the totals are compared, so a repeated entry could make up for a missing one;
  // NoMenuHoldsAnEntryTwice rules out repeats.
  EXPECT_EQ(held, usable);
}

TEST(SoftmenuTable, AlphaMenusHoldTheLettersOfTheirCase) {
  // Each lower-case row follows its upper-case row; both hold letters only.
  for(int16_t upper : {MNU_ALPHAINTL, MNU_ALPHA_OMEGA}) {
    const int16_t row = rowOf(upper);
    ASSERT_GE(row, 0);
    // The loop reads both rows with the same index, so the lower-case row must be as long as the
    // upper-case one.
    EXPECT_EQ(softmenu[row + 1].numItems, softmenu[row].numItems);
    for(int e = 0; e < softmenu[row].numItems; e++) {
      const int16_t u = softmenu[row].softkeyItem[e];
      const int16_t l = softmenu[row + 1].softkeyItem[e];
      if(u != 0) {
        EXPECT_EQ(indexOfItems[u].status & CAT_STATUS, CAT_AINT) << "upper entry " << e;
      }
      if(l != 0) {
        EXPECT_EQ(indexOfItems[l].status & CAT_STATUS, CAT_aint) << "lower entry " << e;
      }
    }
  }
}

TEST(SoftmenuTable, GreekLettersOfBothCasesShareTheirPlaces) {
  // Switching the case keeps the page, so each letter must sit where its
  // other case sits.
  const int16_t upper = rowOf(MNU_ALPHA_OMEGA);
  const int16_t lower = rowOf(MNU_alpha_omega);
  ASSERT_EQ(lower, upper + 1);
  int pairs = 0;
  for(int e = 0; e < softmenu[upper].numItems; e++) {
    const int16_t u = softmenu[upper].softkeyItem[e];
    const int16_t l = softmenu[lower].softkeyItem[e];
    if(u != 0) {
      // One fixed distance fits all pairs only while the capital and the small letters are
      // numbered in the same order; an item inserted into one of the two ranges breaks this.
      EXPECT_EQ(l, u + (ITM_alpha - ITM_ALPHA)) << "entry " << e;
      pairs++;
    }
  }
  // Counting both ends, the range from ITM_ALPHA to ITM_QOPPA has one number more than this
  // difference. The final sigma has no capital, which takes that one away again.
  EXPECT_EQ(pairs, ITM_QOPPA - ITM_ALPHA) << "every capital but the missing final sigma";
}

TEST(SoftmenuTable, NoPageOfAMenuIsEntirelyBlank) {
  for(int row = NUMBER_OF_DYNAMIC_SOFTMENUS; row < NUMBER_OF_SOFTMENU_ROWS; row++) {
    const softmenu_t &sm = softmenu[row];
    if(sm.menuItem == -MNU_Sf || sm.menuItem == -MNU_Solver || sm.menuItem == -MNU_Grapher) {
      continue;  // the variables of the equation take their six places
    }
    // Each step is one page, and the last may be short: 48 entries give pages at 0, 18 and 36, the
    // third with 12 entries. The inner loop therefore stops at numItems too.
    for(int first = 0; first < sm.numItems; first += 18) {
      bool any = false;
      for(int e = first; e < first + 18 && e < sm.numItems; e++) {
        any = any || sm.softkeyItem[e] != 0;
      }
      EXPECT_TRUE(any) << "row " << row << " page " << first / 18 + 1;
    }
  }
}

TEST(SoftmenuTable, NoMenuHoldsAnEntryTwice) {
  for(int row = NUMBER_OF_DYNAMIC_SOFTMENUS; row < NUMBER_OF_SOFTMENU_ROWS; row++) {
    const softmenu_t &sm = softmenu[row];
    if(sm.menuItem == -MNU_CONVV) {
      continue;  // its UK and US pages both offer the metric volumes
    }
    std::set<int16_t> seen;
    for(int e = 0; e < sm.numItems; e++) {
      // Blanks may repeat, as they only fill places.
      if(sm.softkeyItem[e] != 0) {
        EXPECT_TRUE(seen.insert(sm.softkeyItem[e]).second) << "row " << row << " entry " << e << " code " << sm.softkeyItem[e];
      }
    }
  }
}
