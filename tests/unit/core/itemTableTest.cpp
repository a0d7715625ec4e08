// The item table: numbers that programs, key layouts and the dispatcher rely
// on, the runs of consecutive items, names in the calculator's character set,
// argument ranges and the system-flag rows.
#include "core/defines.h"
#include "keyboard/itemFunctionTable.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/systemFlags.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The mask leaves the category bits where they sit in the status word, so results are compared
// with the CAT_ constants without a shift.
uint16_t category(int item) {
  return indexOfItems[item].status & CAT_STATUS;
}

// The param column has several uses: the index of a constant, a register number or, inside this
// closed range, the way an argument is entered. The test relies on the TM_ values in between being
// consecutive.
bool hasArgumentEntry(uint16_t param) {
  return param >= TM_VALUE && param <= TM_CMP;
}

TEST(ItemTable, HasOneRowPerItemNumber) {
  // Rows are found by index, so the table holds one row more than the highest item number: 0 to
  // 2800 makes 2801.
  EXPECT_EQ(std::size(itemFunctionTable), 2801u);
  // This compares addresses, not contents: a second table with equal rows would fail.
  EXPECT_EQ(indexOfItems, itemFunctionTable) << "the core reads the table the interaction layer installed";
  EXPECT_EQ(LAST_ITEM, 2800);
  EXPECT_EQ(ITM_LAST, LAST_ITEM);
}

// Numbers fixed by stored programs, key layouts, menus and the dispatcher.
struct FixedItem {
  int         number;
  int         macro;
  // Compared byte by byte, so a glyph has to match in its encoded form.
  const char *catalogName;
};

// Rows are checked independently, so their order has no effect: 1090 stands before 1018.
const FixedItem fixedItems[] = {
  {   0, ITM_NULL,          ""},
  {   1, ITM_LBL,           "LBL"},
  {   2, ITM_GTO,           "GTO"},
  {   3, ITM_XEQ,           "XEQ"},
  {  39, ITM_Rup,           "R" STD_UP_ARROW},
  {  44, ITM_STO,           "STO"},
  {  51, ITM_RCL,           "RCL"},
  {  95, ITM_ADD,           "+"},
  {  96, ITM_SUB,           "-"},
  {  98, ITM_MULT,          STD_CROSS},
  {  99, ITM_DIV,           STD_DIVIDE},
  { 108, ITM_XFACT,         "x!"},
  { 114, ITM_LITERAL,       "LITERAL"},
  { 207, ITM_CNST,          "CNST"},
  { 220, ITM_CtoF,          STD_DEGREE "C" STD_RIGHT_ARROW STD_DEGREE "F"},
  { 433, ITM_SIGMAPLUS,     STD_SIGMA "+"},
  { 463, SFL_TDM24,         "TDM24"},
  { 540, ITM_0,             "0"},
  { 550, ITM_A,             "A"},
  { 573, ITM_X,             "X"},
  { 576, ITM_a,             "a"},
  { 605, ITM_DELTA,         STD_DELTA},
  { 620, ITM_SIGMA,         STD_SIGMA},
  { 631, ITM_delta,         STD_delta},
  { 646, ITM_sigma,         STD_sigma},
  { 806, ITM_SPACE,         " "},
  { 813, ITM_QUOTE,         "'"},
  { 818, ITM_COMMA,         ","},
  { 820, ITM_PERIOD,        "."},
  { 833, ITM_UNDERSCORE,    "_"},
  { 849, ITM_DOT,           STD_DOT},
  { 870, ITM_SPACE_4_PER_EM, STD_SPACE_4_PER_EM},
  { 873, ITM_SPACE_PUNCTUATION, STD_SPACE_PUNCTUATION},
  { 924, ITM_INFINITY,      STD_INFINITY},
  { 992, ITM_M_GOTO_ROW,    "GOTO Row"},
  {1090, ITM_SUB_A,         STD_SUB_A},
  {1018, ITM_SUP_A,         STD_SUP_A},
  {1192, VAR_ACC,           "ACC"},
  {1205, VAR_UX,            STD_UP_ARROW "X"},
  {1206, VAR_LX,            STD_DOWN_ARROW "X"},
  {1297, ITM_BESTF_OLD,     ">BestF<"},
  {1317, MNU_BITS,          "BITS"},
  {1320, MNU_CLK,           "CLK"},
  {1343, MNU_MATRS,         "MATRS"},
  {1348, MNU_M_EDIT,        "M.EDIT"},
  {1394, MNU_DYNAMIC,       "DYNMNU"},
  {1405, ITM_SNAP,          "SNAP"},
  {1427, ITM_CLREGS,        "CLREGS"},
  {1455, ITM_DELITM,        "DELITM"},
  {1458, ITM_END,           "END"},
  {1473, ITM_FIX,           "FIX"},
  {1497, ITM_KEY,           "KEY"},
  {1554, ITM_REM,           "REM"},
  {1725, ITM_RS,            "R/S"},
  {1738, ITM_BACKSPACE,     "BKSPC"},
  {1827, ITM_MATX_A,        "op_A"},
  {1899, ITM_DREAL,         "d.REAL"},
  {1934, ITM_RNG_OLD,       ">RNG<"},
  {2196, ITM_DENMAX2_OLD,   ">DMX<"},
  {2236, ITM_YY_DFLT_OLD,   ">YY<"},
  {2251, SFL_MONIT,         "MONIT"},
  {2501, ITM_WOY_ISO,       "WOY" STD_SUB_I STD_SUB_S STD_SUB_O},
  {2511, ITM_RIBBON_Fyrel,  "M.Fyrel"},
  {2545, VAR_UEST,          STD_UP_ARROW "Est"},
  {2623, ITM_MATX_A_1,      "op_A" STD_SUP_MINUS STD_SUP_1},
  {2754, ITM_KGtoTONNE,     "kg" STD_RIGHT_ARROW "tonne"},
  {2772, ITM_CLLCD,         "CLLCD"},
  {2800, ITM_LAST,          ""},
};

TEST(ItemTable, FixedNumbersAndTheirNames) {
  for(const FixedItem &fixed : fixedItems) {
    // The literal number, not the macro, selects the row in the next check. A macro that moved and
    // a table row that moved therefore fail separately.
    EXPECT_EQ(fixed.macro, fixed.number) << fixed.catalogName;
    EXPECT_STREQ(indexOfItems[fixed.number].itemCatalogName, fixed.catalogName) << fixed.number;
  }
  // The first and last rows both have an empty catalog name, so their softmenu names are what
  // tells them apart.
  EXPECT_STREQ(indexOfItems[ITM_NULL].itemSoftmenuName, "0000");
  EXPECT_STREQ(indexOfItems[LAST_ITEM].itemSoftmenuName, "Last item");
  EXPECT_STREQ(indexOfItems[LAST_ITEM].itemCatalogName, "");
}

// Code steps through these runs by adding to the first item of the run.
TEST(ItemTable, RunsOfConsecutiveItems) {
  // The first entry of a list is the base of its run, and the position in the list is the expected
  // offset. An item inserted in the middle of a run in the table breaks the entries after it.
  const std::vector<std::vector<int>> runs = {
    {ITM_0, ITM_1, ITM_2, ITM_3, ITM_4, ITM_5, ITM_6, ITM_7, ITM_8, ITM_9},
    {ITM_SPACE, ITM_EXCLAMATION_MARK, ITM_DOUBLE_QUOTE, ITM_NUMBER_SIGN, ITM_DOLLAR, ITM_PERCENT,
     ITM_AMPERSAND, ITM_QUOTE, ITM_LEFT_PARENTHESIS, ITM_RIGHT_PARENTHESIS, ITM_ASTERISK, ITM_PLUS,
     ITM_COMMA, ITM_MINUS, ITM_PERIOD, ITM_SLASH},
    {ITM_COLON, ITM_SEMICOLON, ITM_LESS_THAN, ITM_EQUAL, ITM_GREATER_THAN, ITM_QUESTION_MARK, ITM_AT},
    {ITM_SUB_0, ITM_SUB_1, ITM_SUB_2, ITM_SUB_3, ITM_SUB_4, ITM_SUB_5, ITM_SUB_6, ITM_SUB_7, ITM_SUB_8, ITM_SUB_9},
    {ITM_REG_X, ITM_REG_Y, ITM_REG_Z, ITM_REG_T, ITM_REG_A, ITM_REG_B, ITM_REG_C, ITM_REG_D, ITM_REG_L,
     ITM_REG_I, ITM_REG_J, ITM_REG_K},
    {ITM_REG_M, ITM_REG_N, ITM_REG_P, ITM_REG_Q, ITM_REG_R, ITM_REG_S, ITM_REG_E, ITM_REG_F, ITM_REG_G,
     ITM_REG_H, ITM_REG_O, ITM_REG_U, ITM_REG_V, ITM_REG_W},
    {ITM_LEFT_ARROW, ITM_UP_ARROW, ITM_RIGHT_ARROW, ITM_DOWN_ARROW},
    {ITM_RCLVEL1, ITM_RCLVEL2, ITM_RCLVEL3},
    {ITM_STOVEL1, ITM_STOVEL2, ITM_STOVEL3},
  };
  for(const auto &run : runs) {
    for(size_t i = 1; i < run.size(); i++) {
      EXPECT_EQ(run[i], run[0] + (int)i) << "run starting at item " << run[0];
    }
  }
  // Both alphabets are walked together. The small letters follow the capitals without a gap: ITM_A
  // is 550, so ITM_a has to be 550 + 26 = 576.
  for(int i = 0; i < 26; i++) {
    EXPECT_EQ(indexOfItems[ITM_A + i].itemCatalogName[0], 'A' + i);
    EXPECT_EQ(indexOfItems[ITM_a + i].itemCatalogName[0], 'a' + i);
    EXPECT_EQ(ITM_A + i + 26, ITM_a + i);
    EXPECT_EQ(category(ITM_A + i), CAT_AINT);
    EXPECT_EQ(category(ITM_a + i), CAT_aint);
  }
  // sub- and superscript forms of digits and letters
  EXPECT_EQ(ITM_SUB_0, ITM_0 + 540);
  // First and last members are enough where both runs are consecutive. Z is 550 + 25 = 575, so its
  // subscript is 575 + 540 = 1115; A gives 1090, the number fixed above. The superscripts use 468
  // instead, which puts A at 1018.
  EXPECT_EQ(ITM_SUB_Z, ITM_Z + 540);
  EXPECT_EQ(ITM_SUB_z, ITM_z + 540);
  EXPECT_EQ(ITM_SUP_0, ITM_0 + 468);
  EXPECT_EQ(ITM_SUP_A, ITM_A + 468);
  EXPECT_EQ(ITM_SUP_z, ITM_z + 468);
  EXPECT_STREQ(indexOfItems[ITM_SUB_7].itemCatalogName, STD_SUB_7);
  EXPECT_STREQ(indexOfItems[ITM_SUP_q].itemCatalogName, STD_SUP_q);
  // the indirect register softkeys are the register letters 1888 higher
  EXPECT_EQ(ITM_INDIRECT_X, ITM_REG_X + 1888);
  EXPECT_EQ(ITM_INDIRECT_T, ITM_REG_T + 1888);
  // the register letters name the registers X..K and M..W in that order
  EXPECT_EQ(indexOfItems[ITM_REG_L].param, REGISTER_L);
  EXPECT_EQ(indexOfItems[ITM_REG_W].param, REGISTER_W);
}

// Row 207 is ITM_CNST, which takes a constant's index as its argument and is no constant itself,
// so it interrupts the run and is skipped.
TEST(ItemTable, ConstantsAreRows128To212) {
  for(int item = 128; item <= 212; item++) {
    if(item == ITM_CNST) {
      continue;
    }
    // Behind the gap the index lags one more: item 206 gives 206 - 128 = 78, item 208 gives 208 -
    // 129 = 79, and the last one, 212, gives 83.
    const int constant = item <= 206 ? item - 128 : item - 129;
    EXPECT_EQ(indexOfItems[item].param, constant) << item;
    // Row 206 has an index like its neighbours but is kept out of the constants category.
    EXPECT_EQ(category(item), item == 206 ? CAT_NONE : CAT_CNST) << item;
  }
  EXPECT_STREQ(indexOfItems[212].itemCatalogName, STD_pi);
  // The upper limit has to equal the highest index found in the loop, 83. A constant added to the
  // run needs this limit raised too.
  EXPECT_EQ(indexOfItems[ITM_CNST].tamMinMax, TAM_MIN_MAX(0, 83));
}

// The distribution menus are told by their number (the menu id is the
// negated item number).
TEST(ItemTable, DistributionMenusLieInTheirRanges) {
  for(int menu : {MNU_DISTR, MNU_T, MNU_F, MNU_CHI2, MNU_NORML, MNU_STDNORML, MNU_CAUCH, MNU_EXPON,
                  MNU_LOGIS, MNU_WEIBL, MNU_BINOM, MNU_GEOM, MNU_HYPER, MNU_POISS, MNU_GEV,
                  MNU_PARETO, MNU_UNIFORM, MNU_DISUNIFORM}) {
    // Two separate number ranges are accepted, so code that recognises these menus by number has
    // to test both.
    EXPECT_TRUE((menu >= 1207 && menu <= 1296) || (menu >= 2600 && menu <= 2619)) << menu;
    EXPECT_EQ(category(menu), CAT_MENU) << menu;
  }
  // The first range is not made of menus alone: functions and free rows may lie between them, but
  // no row of another category.
  for(int item = 1207; item <= 1296; item++) {
    EXPECT_TRUE(category(item) == CAT_MENU || category(item) == CAT_FNCT || category(item) == CAT_FREE) << item;
  }
}

// A linear search, so the glyph list needs no particular order.
bool isGlyphCode(uint16_t code) {
  for(const glyphName_t &glyph : glyphNames) {
    if(glyph.code == code) {
      return true;
    }
  }
  return false;
}

// A name is a terminated string of at most 15 bytes: printable ASCII, or a
// lead byte 0x80.. followed by a byte that completes a glyph of the fonts.
std::string nameFault(const char *name) {
  // The terminator is looked for first, which bounds the loop below: it can't run past the 16
  // bytes. A name of 15 bytes plus terminator just passes.
  if(memchr(name, 0, 16) == nullptr) {
    return "no terminator within 16 bytes";
  }
  // Through plain char, which may be signed, a lead byte could look negative and fail the
  // comparison with 0x80.
  const unsigned char *p = (const unsigned char *)name;
  while(*p) {
    if(*p >= 0x80) {
      // This has to be tested before the pointer moves on by two, or the step would jump over the
      // terminator.
      if(p[1] == 0) {
        return "lead byte at the end";
      }
      // The lead byte is the high half of the code: the bytes a1 92 give 0xA192.
      const uint16_t code = (uint16_t)(p[0] << 8 | p[1]);
      if(!isGlyphCode(code)) {
        char text[32];
        snprintf(text, sizeof(text), "unknown glyph 0x%04X", code);
        return text;
      }
      p += 2;
    }
    else {
      if(*p < 0x20 || *p > 0x7e) {
        return "control byte";
      }
      p++;
    }
  }
  // An empty answer means that the name passed; otherwise the text becomes part of the failure
  // message.
  return "";
}

TEST(ItemTable, NamesFitAndDecode) {
  for(int item = 0; item <= LAST_ITEM; item++) {
    EXPECT_EQ(nameFault(indexOfItems[item].itemCatalogName), "") << "catalog name of " << item;
    EXPECT_EQ(nameFault(indexOfItems[item].itemSoftmenuName), "") << "softmenu name of " << item;
    // The two end rows are the only ones allowed an empty catalog name.
    if(item != LAST_ITEM && item != ITM_NULL) {
      EXPECT_NE(indexOfItems[item].itemCatalogName[0], 0) << item;
    }
  }
  // The remaining lines test nameFault itself, since a checker that accepted everything would make
  // the loop above pass.
  EXPECT_EQ(nameFault("\xa1\x92" "REAL"), "");
  EXPECT_NE(nameFault("\xa1"), "");                    // glyph cut off
  EXPECT_NE(nameFault("\x81\x01\xff\xff"), "");        // no such glyph
  EXPECT_NE(nameFault("0123456789abcdef"), "");        // 16 bytes, no room for the terminator
}

// Script commands are catalog names of CAT_FNCT items with ASCII lower-cased;
// two items may share a command only where the names are fixed that way.
TEST(ItemTable, CatalogFunctionNamesAreDistinctCommands) {
  // A whole group of sharers has to equal one of these sets. A third item that lower-cases to
  // "op_a" would form a set of three and fail, although two of its members are allowed.
  const std::set<std::set<int>> allowedShares = {
    {ITM_MATX_A, ITM_op_a},   // "op_A" and "op_a"
    {ITM_SI_M, ITM_SI_m},     // the SI prefixes mega and milli
    {ITM_SI_P, ITM_SI_p},     // peta and pico
  };
  std::map<std::string, std::set<int>> byCommand;
  // The last row is left out; its catalog name is empty and it marks the end of the table.
  for(int item = 0; item < LAST_ITEM; item++) {
    if(category(item) != CAT_FNCT) {
      continue;
    }
    std::string command = indexOfItems[item].itemCatalogName;
    for(char &c : command) {
      // Bytes from 0x80 up begin glyphs and are kept as they are, so two names that differ in such
      // a byte stay different commands.
      if((unsigned char)c < 0x80) {
        c = (char)tolower((unsigned char)c);
      }
    }
    byCommand[command].insert(item);
  }
  size_t shared = 0;
  for(const auto &[command, items] : byCommand) {
    if(items.size() > 1) {
      EXPECT_TRUE(allowedShares.count(items)) << command << " is shared by " << *items.begin();
      shared++;
    }
  }
  // An item has one command and so belongs to one group. Equal counts therefore mean that the
  // permitted pairs still exist; an exception that is no longer needed fails here.
  EXPECT_EQ(shared, allowedShares.size());
}

TEST(ItemTable, ArgumentRangesBelongToArgumentEntry) {
  for(int item = 0; item <= LAST_ITEM; item++) {
    const item_t &row = indexOfItems[item];
    if(hasArgumentEntry(row.param)) {
      // Both limits are packed into one number: the minimum lies above the lowest TAM_MAX_BITS
      // bits, and the maximum is what TAM_MAX_VALUE takes from it.
      const int min = row.tamMinMax >> TAM_MAX_BITS;
      EXPECT_LE(min, TAM_MAX_VALUE(row.tamMinMax)) << item;
    }
    else {
      // Rows without argument entry have to leave the limits at 0, so a range left behind after a
      // change of param is noticed.
      EXPECT_EQ(row.tamMinMax, 0) << item;
    }
  }
  EXPECT_EQ(indexOfItems[ITM_ERR].tamMinMax, TAM_MIN_MAX(1, 64));
  EXPECT_EQ(indexOfItems[ITM_STO].param, TM_STORCL);
  EXPECT_EQ(indexOfItems[ITM_RCL].param, TM_STORCL);
  EXPECT_EQ(indexOfItems[ITM_GTO].param, TM_LABEL);
  EXPECT_EQ(indexOfItems[ITM_CLREGS].param, NOT_CONFIRMED);
}

// One row of the flag list as the test needs it: the flag's number selects the table row, and code
// and name are the expected contents.
struct SystemFlag {
  int         number;
  uint16_t    code;
  const char *name;
};

// SYSTEM_FLAG_LIST is expanded with a local SYSTEM_FLAG that keeps three of the four columns and
// drops protect. A flag added to the list is thus tested without a change here.
const SystemFlag systemFlags[] = {
#define SYSTEM_FLAG(number, macro, name, protect) {number, (uint16_t)macro, name},
  SYSTEM_FLAG_LIST
#undef SYSTEM_FLAG
};

TEST(ItemTable, SystemFlagRows) {
  int rows = 0;
  for(int item = 0; item <= LAST_ITEM; item++) {
    // The comparison counts as 0 or 1, so rows ends as the number of flag rows in the whole table,
    // wherever they lie.
    rows += category(item) == CAT_SYFL;
  }
  EXPECT_EQ(rows, NUMBER_OF_SYSTEM_FLAGS);
  for(const SystemFlag &flag : systemFlags) {
    // The flags lie in two blocks: 0 to 63 start at item 463 and those from 64 on at item 2251.
    // Flag 63 is item 526, flag 64 is item 2251 and flag 70 is item 2257.
    const int item = flag.number < 64 ? 463 + flag.number : 2251 + flag.number - 64;
    EXPECT_EQ(category(item), CAT_SYFL) << flag.name;
    EXPECT_EQ(indexOfItems[item].param, flag.code) << flag.name;
    EXPECT_STREQ(indexOfItems[item].itemCatalogName, flag.name);
  }
  // the rows after flag 104 are kept for later flags
  for(int item = 2251 + NUMBER_OF_SYSTEM_FLAGS - 64; item <= 2314; item++) {
    // Item 2314 would be flag 127, the end of a second block of 64. A new flag takes the next free
    // row of it.
    EXPECT_EQ(category(item), CAT_FREE) << item;
  }
}

TEST(ItemTable, RetiredItemsAskToBeReplaced) {
  std::vector<int> retired;
  for(int item = 0; item <= LAST_ITEM; item++) {
    // Retired rows are recognised by their handler, so one given another handler drops out of the
    // list and changes the count below.
    if(indexOfItems[item].func == fnOldItemError) {
      retired.push_back(item);
      const char *name = indexOfItems[item].itemCatalogName;
      EXPECT_EQ(name[0], '>') << item;
      EXPECT_EQ(name[strlen(name) - 1], '<') << item;
      // Being outside CAT_FNCT also keeps these names out of the command check above.
      EXPECT_EQ(category(item), CAT_NONE) << item;
    }
  }
  // >DET<, >INVRT< and >TRANS< still run their matrix items.
  EXPECT_EQ(retired.size(), 11u);
  for(int item : {ITM_BESTF_OLD, ITM_RNG_OLD, ITM_DENMAX2_OLD, ITM_YY_DFLT_OLD}) {
    // These four rows still carry PTP_NUMBER_16 as their parameter kind, although their handler is
    // fnOldItemError.
    EXPECT_EQ(indexOfItems[item].status & PTP_STATUS, PTP_NUMBER_16) << item;
  }
}

TEST(ItemTable, FreeRowsAreNamedByTheirNumber) {
  int freeRows = 0;
  for(int item = 0; item <= LAST_ITEM; item++) {
    if(category(item) != CAT_FREE) {
      continue;
    }
    freeRows++;
    char number[8];
    // Padded to four digits, so row 213 has to be called "0213".
    snprintf(number, sizeof(number), "%04d", item);
    EXPECT_STREQ(indexOfItems[item].itemCatalogName, number);
    EXPECT_EQ(indexOfItems[item].func, itemToBeCoded) << item;
    EXPECT_EQ(indexOfItems[item].status & PTP_STATUS, PTP_DISABLED) << item;
  }
  // Without this the test would also pass if the loop had found no free row at all.
  EXPECT_GT(freeRows, 0);
  EXPECT_EQ(category(ITM_0213), CAT_FREE);
}

}  // namespace
