// Settings keys: the box an item shows for the state it follows, the value on
// its key, the key text composed from label, value and show text, the value
// texts of the label pass, and the box glyphs in the frame buffer.

#include "support/calculatorFixture.h"
#include "support/screenPictures.h"

#include "core/calculatorSettings.h"
#include "core/entryState.h"
#include "core/glyphNames.h"
#include "core/systemFlags.h"
#include "graphs/plotSettings.h"
#include "keyboard/keyboardLayouts.h"
#include "mathematics/dateTime.h"
#include "mathematics/shortIntegers.h"
#include "menus/softkeyStates.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "solver/amortization.h"
#include "statistics/plotStatistics.h"
#include "statistics/stats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

using screenPictures::dark;

// The fixture starts a test with a fresh menu stack, normal mode, upper case and a light screen.
// TearDown renews only the menu stack, so a test that changes some other setting has to save it
// and put it back itself where a later check relies on the old value.
class SoftkeyStates : public CalculatorTest {
protected:
  // The base SetUp runs first, so the mode, case and screen set after it are what the test body
  // finds.
  void SetUp() override {
    CalculatorTest::SetUp();
    initSoftmenuStack();
    calcMode  = CM_NORMAL;
    alphaCase = AC_UPPER;
    // Filling with 0 makes all pixels light. The box tests compare with dark(), so a leftover dark
    // pixel would count as part of a glyph.
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  }
  void TearDown() override {
    initSoftmenuStack();
  }

  // Holds what one changeSoftKey call hands back. The two texts are copied into strings, so they
  // outlive the local buffers of labelPass and can be compared with ==.
  struct pass_t {
    std::string name;
    std::string showText;
    int         vm;
    int8_t      box;
    int16_t     value;
  };
  static pass_t labelPass(int16_t item) {
    char    name[50];
    // The show text starts empty, so an item that gets none compares equal to "". The name buffer
    // has no start value: changeSoftKey must write a terminated string there before it is copied
    // below.
    char    showText[SHOW_TEXT_SIZE] = "";
    pass_t  p;
    changeSoftKey(item, name, &p.vm, &p.box, &p.value, showText);
    p.name     = name;
    p.showText = showText;
    return p;
  }
};

} // namespace

// ---------------------------------------------------------------------------
// The table of boxes
// ---------------------------------------------------------------------------
TEST_F(SoftkeyStates, OneRowPerExistingItem) {
  std::set<int16_t> seen;
  for(const radiocb_t &row : indexOfRadioCbEepromItems) {
    // Item numbers run from 1 to LAST_ITEM. Zero is refused, as are negative numbers, which
    // fnCbIsSet takes as their absolute value.
    EXPECT_TRUE(row.itemNr > 0 && row.itemNr <= LAST_ITEM) << row.itemNr;
    // insert() returns false in second when the number is already in the set, which is how a
    // second row for the same item shows up.
    EXPECT_TRUE(seen.insert(row.itemNr).second) << "item " << row.itemNr << " has two rows";
  }
  // The set counts distinct items, so this equals the number of rows only while no item is
  // repeated. Adding a row for a new item to the table means raising this number too.
  EXPECT_EQ(seen.size(), 189u);
}

// Each radio group shows exactly the choice in force.
TEST_F(SoftkeyStates, RadioGroupsFollowTheirSetting) {
  // A case writes value through the setting pointer, then expects RB_TRUE from the item in on and
  // RB_FALSE from the rest of the group. A 0 in group is padding; a 0 in on means that no button
  // is lit, as for word size 12, which matches none of 8, 16, 32 and 64.
  const struct {
    uint8_t *setting;
    uint8_t  value;
    int16_t  on;
    int16_t  group[5];
  } cases[] = {
    {&currentAngularMode, amDegree, ITM_DEG, {ITM_DEG, ITM_DMS, ITM_GRAD, ITM_MULPI, ITM_RAD}},
    {&currentAngularMode, amRadian, ITM_RAD, {ITM_DEG, ITM_DMS, ITM_GRAD, ITM_MULPI, ITM_RAD}},
    {&currentAngularMode, amDMS, ITM_DMS, {ITM_DEG, ITM_DMS, ITM_GRAD, ITM_MULPI, ITM_RAD}},
    {&currentAngularMode, amMultPi, ITM_MULPI, {ITM_DEG, ITM_DMS, ITM_GRAD, ITM_MULPI, ITM_RAD}},
    {&currentAngularMode, amGrad, ITM_GRAD, {ITM_DEG, ITM_DMS, ITM_GRAD, ITM_MULPI, ITM_RAD}},
    {&shortIntegerWordSize, 8, ITM_WS8, {ITM_WS8, ITM_WS16, ITM_WS32, ITM_WS64, 0}},
    {&shortIntegerWordSize, 64, ITM_WS64, {ITM_WS8, ITM_WS16, ITM_WS32, ITM_WS64, 0}},
    {&shortIntegerWordSize, 12, 0, {ITM_WS8, ITM_WS16, ITM_WS32, ITM_WS64, 0}},  // no choice on
    {&shortIntegerMode, SIM_SIGNMT, ITM_SIGNMT, {ITM_1COMPL, ITM_2COMPL, ITM_SIGNMT, ITM_UNSIGN, 0}},
    {&Input_Default, ID_LI, ITM_INP_DEF_LI, {ITM_INP_DEF_Ombri, ITM_INP_DEF_CPXDP, ITM_INP_DEF_DP, ITM_INP_DEF_LI, 0}},
    {&calcModel, USER_Pelmo, ITM_USER_Pelmo, {ITM_USER_Pelmo, ITM_USER_Oxmor, ITM_USER_Fyrel, 0, 0}},
    {&calcModel, USER_Oxmor, ITM_USER_Oxmor, {ITM_USER_Pelmo, ITM_USER_Oxmor, ITM_USER_Fyrel, 0, 0}},
  };
  for(const auto &c : cases) {
    // Saved and restored within the case, since several rows share one setting. The checks are
    // EXPECT and not ASSERT, so a mismatch does not leave the loop before the value is put back.
    const uint8_t saved = *c.setting;
    *c.setting          = c.value;
    for(int16_t item : c.group) {
      if(item != 0) {
        EXPECT_EQ(fnCbIsSet(item), item == c.on ? RB_TRUE : RB_FALSE) << "item " << item << " at value " << (int)c.value;
      }
    }
    *c.setting = saved;
  }
}

// Any of the four Fyrel layouts puts the radio button of the Fyrel layout
// on, and the check box of exactly the layout in use.
TEST_F(SoftkeyStates, TheFyrelLayoutsShareOneRadioButton) {
  const uint8_t saved = calcModel;
  // The order matters: entry i belongs to model 61 + i. With model 62, boxes[1] must be checked
  // and the other three clear.
  const int16_t boxes[4] = {ITM_USER_Fyrelf_g, ITM_USER_Fyrelbk_fg, ITM_USER_Fyrelfg_bk, ITM_USER_Fyrelfg_g};
  for(uint8_t model = 61; model <= 64; model++) {
    calcModel = model;
    EXPECT_EQ(fnCbIsSet(ITM_USER_Fyrel), RB_TRUE) << (int)model;
    EXPECT_EQ(fnCbIsSet(ITM_USER_Pelmo), RB_FALSE);
    for(int i = 0; i < 4; i++) {
      EXPECT_EQ(fnCbIsSet(boxes[i]), 61 + i == model ? CB_TRUE : CB_FALSE) << (int)model << " " << i;
    }
  }
  calcModel = USER_Pelmo;
  EXPECT_EQ(fnCbIsSet(ITM_USER_Fyrel), RB_FALSE);
  calcModel = saved;
}

// Three states are told apart here: NOVAL draws no box at all, while RB_FALSE draws an empty one.
// With lastIntegerBase 0 the four base keys give NOVAL; with 8 the octal key gives RB_TRUE and the
// other three RB_FALSE.
TEST_F(SoftkeyStates, BaseKeysShowABoxOnlyWhileABaseIsPending) {
  const uint32_t saved = lastIntegerBase;
  const int16_t  items[4] = {ITM_2BIN, ITM_2OCT, ITM_2DEC, ITM_2HEX};
  lastIntegerBase          = 0;
  for(int16_t item : items) {
    EXPECT_EQ(fnCbIsSet(item), NOVAL) << item;
  }
  EXPECT_EQ(fnItemShowValue(ITM_HASH_Zorb), NOVAL);
  lastIntegerBase = 8;
  for(int16_t item : items) {
    EXPECT_EQ(fnCbIsSet(item), item == ITM_2OCT ? RB_TRUE : RB_FALSE) << item;
  }
  EXPECT_EQ(fnItemShowValue(ITM_HASH_Zorb), 8);
  lastIntegerBase = saved;
}

TEST_F(SoftkeyStates, CheckBoxesOfFittingModelsFlagsAndPlotOptions) {
  const uint16_t saved = lrSelection;
  // OrthoF is on for no model chosen and for the orthogonal fit alone.
  for(const auto &c : std::initializer_list<std::pair<uint16_t, bool>>{{0, true}, {512, true}, {1, false}, {513, false}}) {
    // 513 is 512 with bit 1 added. That second model turns OrthoF off although its own bit is
    // still set, so the box depends on the whole selection and not on one bit.
    lrSelection = c.first;
    EXPECT_EQ(fnCbIsSet(ITM_T_ORTHOF), c.second ? CB_TRUE : CB_FALSE) << c.first;
  }
  // Two bits at once, 4 + 256 = 260: both models show a checked box, unlike a radio group, and
  // BESTF below gives back the whole mask 260 as its value.
  lrSelection = 4 | 256;  // the logarithmic and the Gauss models
  EXPECT_EQ(fnCbIsSet(ITM_T_LOGF), CB_TRUE);
  EXPECT_EQ(fnCbIsSet(ITM_T_GAUSSF), CB_TRUE);
  EXPECT_EQ(fnCbIsSet(ITM_T_LINF), CB_FALSE);
  EXPECT_EQ(fnItemShowValue(ITM_BESTF), 4 | 256);
  lrSelection = saved;

  // On comes before off, so the two flags and the shading end up cleared for the checks that
  // follow the loop.
  for(bool on : {true, false}) {
    forceSystemFlag(FLAG_DENANY, on);
    forceSystemFlag(FLAG_NUMLOCK, on);
    EXPECT_EQ(fnCbIsSet(ITM_DENANY), on ? CB_TRUE : CB_FALSE);
    EXPECT_EQ(fnCbIsSet(CHR_num), on ? CB_TRUE : CB_FALSE);
    PLOT_SHADE = on;
    EXPECT_EQ(fnCbIsSet(ITM_SHADE), on ? CB_TRUE : CB_FALSE);
  }
  EXPECT_EQ(fnCbIsSet(ITM_TEST), CB_FALSE);
  alphaCase = AC_LOWER;
  EXPECT_EQ(fnCbIsSet(CHR_case), CB_FALSE);
  alphaCase = AC_UPPER;
  EXPECT_EQ(fnCbIsSet(CHR_case), CB_TRUE);
  EXPECT_EQ(fnCbIsSet(ITM_ADD), NOVAL) << "an item without a row";
  // Negating an int16_t gives an int, hence the cast back to the parameter's type.
  EXPECT_EQ(fnCbIsSet((int16_t)-ITM_DEG), fnCbIsSet(ITM_DEG)) << "a negative item counts as its absolute value";
}

TEST_F(SoftkeyStates, FlagPairsRadioButtonsAndMacroDiamonds) {
  // One flag drives two radio buttons with opposite answers: the first item is lit while the flag
  // is set, the second while it is clear. In both states exactly one of the two is lit.
  const struct {
    int32_t flag;
    int16_t onWhenSet, onWhenClear;
  } pairs[] = {
    {FLAG_POLAR, ITM_POLAR, ITM_RECT},     {FLAG_CPXj, ITM_CPXJ, ITM_CPXI},     {FLAG_TDM24, ITM_CLK24, ITM_CLK12},
    {FLAG_ENDPMT, ITM_ENDP, ITM_BEGINP},   {FLAG_GROW, ITM_M_GROW, ITM_M_WRAP}, {FLAG_SSIZE8, ITM_SSIZE8, ITM_SSIZE4},
  };
  for(const auto &p : pairs) {
    for(bool set : {true, false}) {
      forceSystemFlag(p.flag, set);
      EXPECT_EQ(fnCbIsSet(p.onWhenSet), set ? RB_TRUE : RB_FALSE) << p.onWhenSet;
      EXPECT_EQ(fnCbIsSet(p.onWhenClear), set ? RB_FALSE : RB_TRUE) << p.onWhenClear;
    }
  }
  // A byte shortcut is filled for its word size in its mode only.
  shortIntegerWordSize = 16;
  shortIntegerMode     = SIM_UNSIGN;
  // Both word size and mode must fit. At 16 bits unsigned, U16 is filled, S16 fails on the mode
  // and U32 on the size. Changing only the mode to SIM_2COMPL then fills S16.
  EXPECT_EQ(fnCbIsSet(ITM_U16), MB_TRUE);
  EXPECT_EQ(fnCbIsSet(ITM_S16), MB_FALSE);
  EXPECT_EQ(fnCbIsSet(ITM_U32), MB_FALSE);
  shortIntegerMode = SIM_2COMPL;
  EXPECT_EQ(fnCbIsSet(ITM_S16), MB_TRUE);
}

// Asking for a box can change flags here, so the order of the calls is part of the test. The first
// call for BASE_HOME returns the state it found and then clears that flag; the same call made
// again returns CB_FALSE.
TEST_F(SoftkeyStates, OfTwoExclusiveFlagsBothSetOneIsClearedAfterTheBoxIsRead) {
  _setSystemFlag(FLAG_BASE_MYM);
  _setSystemFlag(FLAG_BASE_HOME);
  EXPECT_EQ(fnCbIsSet(ITM_BASE_HOME), CB_TRUE) << "the state read before the clearing";
  EXPECT_FALSE(getSystemFlag(FLAG_BASE_HOME));
  EXPECT_TRUE(getSystemFlag(FLAG_BASE_MYM));
  EXPECT_EQ(fnCbIsSet(ITM_BASE_HOME), CB_FALSE);
  _clearSystemFlag(FLAG_BASE_MYM);

  // In this pair the flag that is asked for survives and the other one is cleared, the reverse of
  // the pair above: reading the FGLNFUL box drops FGLNLIM.
  _setSystemFlag(FLAG_FGLNLIM);
  _setSystemFlag(FLAG_FGLNFUL);
  EXPECT_EQ(fnCbIsSet(ITM_FGLNFUL), CB_TRUE);
  EXPECT_FALSE(getSystemFlag(FLAG_FGLNLIM));
  EXPECT_TRUE(getSystemFlag(FLAG_FGLNFUL));
}

// ---------------------------------------------------------------------------
// Values and the key text
// ---------------------------------------------------------------------------
TEST_F(SoftkeyStates, ValuesOfSettings) {
  displayFormat       = DF_FIX;
  displayFormatDigits = 4;
  EXPECT_EQ(fnItemShowValue(ITM_FIX), 4);
  EXPECT_EQ(fnItemShowValue(ITM_SCI), NOVAL) << "only the format in force shows its digits";
  EXPECT_EQ(fnItemShowValue(ITM_DSP), 4);
  significantDigits = 0;
  // A stored 0 is shown as 34, so the key never shows a plain 0 for this setting.
  EXPECT_EQ(fnItemShowValue(ITM_SETSIG2), 34);
  shortIntegerMode = SIM_SIGNMT;
  // -1 is a real value of this key and must stay distinct from NOVAL, which would leave the number
  // off.
  EXPECT_EQ(fnItemShowValue(ITM_SET_ISM), -1);
  EXPECT_EQ(fnItemShowValue(ITM_VOL), NOVAL) << "no volume setting";
  EXPECT_EQ(getBeepVolume(), NOVAL);
  EXPECT_EQ(fnItemShowValue(ITM_TIMER_SIGMA_T), 0) << "no statistical data";
  EXPECT_EQ(fnItemShowValue(ITM_ADD), NOVAL);
}

// Reference byte texts from softkeyTextReferences.py.
TEST_F(SoftkeyStates, BaseDigitGlyphs) {
  // From 1 to 16 a value takes a single two-byte glyph whose second byte is 0x5f plus the value:
  // 16 gives 0x6f. From 17 to 9999 there is one glyph per decimal digit, so 17 becomes 0x60 for 1
  // and 0x66 for 7. From 10000 on the digits stay plain ASCII.
  const struct {
    int16_t     value;
    const char *text;
  } cases[] = {
    {0, "\xa4\xea"},
    {1, "\xa4\x60"},
    {16, "\xa4\x6f"},
    {17, "\xa4\x60\xa4\x66"},
    {100, "\xa4\x60\xa4\xea\xa4\xea"},
    {9999, "\xa4\x68\xa4\x68\xa4\x68\xa4\x68"},
    {10000, "10000"},
    {32000, "32000"},
  };
  for(const auto &c : cases) {
    char text[12];
    use_base_glyphs(text, c.value);
    EXPECT_STREQ(text, c.text) << c.value;
  }
  char text[12];
  // A negative value gives the zero glyph, without a sign. The minus is written by figlabel, which
  // puts STD_SUB_MINUS before the glyphs of the absolute value, as the RNG case in the next test
  // shows.
  use_base_glyphs(text, -5);
  EXPECT_STREQ(text, STD_BASE_0);
}

TEST_F(SoftkeyStates, KeyTextOfLabelValueAndShowText) {
  EXPECT_STREQ(figlabel("FIX", "", 4), "FIX" STD_BASE_4);
  EXPECT_STREQ(figlabel("RNG", "", -12), "RNG" STD_SUB_MINUS STD_BASE_12);
  EXPECT_STREQ(figlabel("ABCDEFGHI", "", 4), "ABCDEFGHI") << "a 9-byte label has no room for the value";
  EXPECT_STREQ(figlabel("ABCDEFGHI", "", -4), "ABCDEFGHI" STD_SUB_MINUS) << "but keeps the sign";
  EXPECT_STREQ(figlabel("FIX", "", NOVAL), "FIX");
  EXPECT_STREQ(figlabel("FIX", "", ITEM_NOT_CODED), "FIX");
  EXPECT_STREQ(figlabel("0123456789ABCDEF", "", 1), "") << "a label of 16 bytes is left out, and its value with it";
  // The show text in subscript, with its punctuation and spaces converted.
  EXPECT_STREQ(figlabel("PV", STD_SPACE_3_PER_EM "1.5", NOVAL), "PV" STD_SPACE_3_PER_EM STD_SUB_1 "." STD_SUB_5);
  // Letters, minus and plus turn into subscript glyphs and the space into an open box, while
  // comma, apostrophe and underscore pass unchanged.
  EXPECT_STREQ(figlabel("A", "x -+,'_", NOVAL), "A" STD_SUB_x STD_OPEN_BOX STD_SUB_MINUS STD_SUB_PLUS ",'_");
  // The pair of 0x01 bytes is a marker and not text: the label pass hands it out for ITM_GAP_L
  // when no separator is chosen, and figlabel turns the pair into one crossed o.
  EXPECT_STREQ(figlabel("IPART", "\x01\x01", NOVAL), "IPART" STD_o_STROKE);
  EXPECT_STREQ(figlabel("A", STD_SPACE_PUNCTUATION STD_SPACE_4_PER_EM STD_SPACE_EM, NOVAL),
               "A" STD_OPEN_BOX STD_INV_BRIDGE STD_OPEN_BOX STD_OPEN_BOX);
  // The limit counts the bytes before conversion: 10 + 5 = 15 drops the show text, while 9 + 5 =
  // 14 in the next check keeps it, although its subscript glyphs make the result longer.
  EXPECT_STREQ(figlabel("ABCDEFGHIJ", "12345", NOVAL), "ABCDEFGHIJ") << "15 bytes with the show text: left out";
  EXPECT_STREQ(figlabel("ABCDEFGHI", "12345", NOVAL), "ABCDEFGHI" STD_SUB_1 STD_SUB_2 STD_SUB_3 STD_SUB_4 STD_SUB_5);
}

// ---------------------------------------------------------------------------
// The label pass
// ---------------------------------------------------------------------------
TEST_F(SoftkeyStates, LabelsFollowImaginaryUnitAndRadixMark) {
  _setSystemFlag(FLAG_CPXj);
  pass_t p = labelPass(ITM_op_j);
  // ASSERT and not EXPECT, because the next line reads the second byte of the name.
  ASSERT_GE(p.name.size(), 2u);
  EXPECT_EQ((uint8_t)p.name[1], 0x49) << "the j glyph";
  _clearSystemFlag(FLAG_CPXj);

  // The flag's name d, the integer glyph, the radix mark and 0.
  const uint16_t radix = gapItemRadix;
  // The two comma items give the same plain comma, so the key does not tell them apart; the period
  // gives a dot.
  for(const auto &[mark, shown] : {std::make_pair(ITM_COMMA, ','), std::make_pair(ITM_WCOMMA, ','), std::make_pair(ITM_PERIOD, '.')}) {
    gapItemRadix = mark;
    p            = labelPass(SFL_DREAL);
    EXPECT_EQ(p.name, std::string("d" STD_INTEGER_Z) + shown + "0") << mark;
  }
  gapItemRadix = radix;
}

TEST_F(SoftkeyStates, ValueTextsOfSettingsKeys) {
  const uint16_t left = gapItemLeft;
  gapItemLeft         = 0;
  pass_t p            = labelPass(ITM_GAP_L);
  EXPECT_EQ(p.name, "IPART");
  EXPECT_EQ(p.showText, "\x01\x01");
  EXPECT_EQ(p.value, NOVAL);
  EXPECT_EQ(p.vm, vmReverse) << "IPART opens the separators";
  gapItemLeft = ITM_GAPDOT_L;
  // With a separator chosen, the show text is that separator's own menu name, read from the item
  // table so the test follows a renamed item.
  EXPECT_EQ(labelPass(ITM_GAP_L).showText, indexOfItems[ITM_GAPDOT_L].itemSoftmenuName);
  gapItemLeft = left;

  const uint16_t century = lastCenturyHighUsed;
  // The two top bits of the setting are switches above the year. 0x8000 replaces the value with
  // "off", 0x4000 adds a "t", and both together show both texts. In the third row the value is
  // 1950 again, so the switch bit must be masked off before the year is shown.
  const struct {
    uint16_t    setting;
    int16_t     value;
    const char *showText;
  } years[] = {
    {1950, 1950, ""},
    {0x8000 | 1950, NOVAL, STD_SUB_o STD_SUB_f STD_SUB_f},
    {0x4000 | 1950, 1950, STD_SPACE_3_PER_EM STD_SUB_t},
    {0xC000 | 1950, NOVAL, STD_SUB_o STD_SUB_f STD_SUB_f STD_SPACE_3_PER_EM STD_SUB_t},
  };
  for(const auto &y : years) {
    lastCenturyHighUsed = y.setting;
    p                   = labelPass(ITM_YY_DFLT);
    EXPECT_EQ(p.value, y.value) << y.setting;
    EXPECT_EQ(p.showText, y.showText) << y.setting;
  }
  lastCenturyHighUsed = century;

  const uint32_t den = denMax;
  denMax             = 0;
  // A limit of 0 is shown as the text "max" with no number, while 100 comes back as a value with
  // no need of a text.
  p                  = labelPass(ITM_DENMAX2);
  EXPECT_EQ(p.value, NOVAL);
  EXPECT_EQ(p.showText, STD_SUB_m STD_SUB_a STD_SUB_x);
  denMax = 100;
  EXPECT_EQ(labelPass(ITM_DENMAX2).value, 100);
  denMax = den;

  displayFormat = DF_ENG;
  p             = labelPass(ITM_DSPCYCLE);
  EXPECT_EQ(p.showText, "ENG");
  EXPECT_EQ(p.value, NOVAL);

  grpGroupingLeft = 4;
  EXPECT_EQ(labelPass(ITM_GRP_L).value, 4);

  // UNIT with binary prefixes gets a subscript i.
  displayFormat       = DF_UN;
  displayFormatDigits = 2;
  _setSystemFlag(FLAG_2TO10);
  p = labelPass(ITM_UNIT);
  EXPECT_EQ(p.showText, STD_SUB_i);
  EXPECT_EQ(p.value, 2);
  _clearSystemFlag(FLAG_2TO10);
  EXPECT_EQ(labelPass(ITM_UNIT).showText, "");

  // The zoom of the y axis: a number, or x for the zoom that follows x.
  const int8_t zoom = PLOT_ZMY;
  PLOT_ZMY          = 2;
  EXPECT_EQ(labelPass(ITM_MZOOMY).value, 2);
  PLOT_ZMY = 18;
  p        = labelPass(ITM_MZOOMY);
  EXPECT_EQ(p.value, NOVAL);
  EXPECT_EQ(p.showText, STD_SPACE_6_PER_EM STD_SUB_X);
  PLOT_ZMY = zoom;

  nextChar = 1;  // subscript entry
  p        = labelPass(ITM_SCR);
  EXPECT_EQ(p.name, STD_alpha);
  EXPECT_EQ(p.showText, STD_SUB_S STD_SUB_U STD_SUB_B);
  nextChar = 0;
  EXPECT_EQ(labelPass(ITM_SCR).value, NOVAL);
}

// ACC against the single float's "%5.G" worked out by softkeyTextReferences.py.
TEST_F(SoftkeyStates, TheAccuracyInFewCharacters) {
  const struct {
    const char *value;
    const char *text;
  } cases[] = {
    {"0", "\x30"},
    {"-1", "\x4e\x45\x47"},
    {"1E-35", "\xa4\x32\x31\x45\x2d\x33\x34"},
    {"2", "\xa4\x31\x31"},
    {"0.25", "\x30\x2e\x32"},
    {"0.0123456", "\x30\x2e\x30\x31"},
    {"1", "\x31"},
  };
  for(const auto &c : cases) {
    // All cases write the same variable, so each starts by replacing the value of the one before.
    // The name stays ACC throughout; only the show text carries the number.
    setReal(RESERVED_VARIABLE_ACC, c.value);
    const pass_t p = labelPass(VAR_ACC);
    EXPECT_EQ(p.showText, c.text) << c.value;
    EXPECT_EQ(p.name, "ACC");
  }
}

TEST_F(SoftkeyStates, FinanceVariablesShowTheirValue) {
  // The register comes from the param field of the item, so the test writes the very variable that
  // the key displays.
  const calcRegister_t pmt = indexOfItems[VAR_PMT].param;
  setReal(pmt, "0");
  pass_t p = labelPass(VAR_PMT);
  EXPECT_EQ(p.name, "PMT");
  EXPECT_EQ(p.showText, STD_SPACE_3_PER_EM "0");
  // Joins the two stages: the label pass yields plain digits after a thin space, and figlabel
  // turns them into subscripts. That is why the 0 is ASCII in the check above and STD_SUB_0 here.
  EXPECT_STREQ(figlabel(p.name.c_str(), p.showText.c_str(), p.value), "PMT" STD_SPACE_3_PER_EM STD_SUB_0);
  EXPECT_EQ(labelPass(ITM_STORCL_PMT).showText, STD_SPACE_3_PER_EM "0") << "the store-and-recall key shows the same variable";

  // A value that needs an exponent shortens the label.
  setReal(pmt, "1E30");
  // The shorter name leaves more of the key's limited width to the number. The exact digits are
  // left open; only that some text is there is checked below.
  p = labelPass(VAR_PMT);
  EXPECT_EQ(p.name, "P" STD_SUB_m);
  EXPECT_FALSE(p.showText.empty());

  // The period numbers of the amortization.
  const uint16_t p1 = amortP1, p2 = amortP2;
  amortP1           = 12;
  EXPECT_EQ(labelPass(ITM_AMORT_P1).showText, STD_SPACE_3_PER_EM "12") << "a short number gets a space in front";
  amortP2 = 1234;
  EXPECT_EQ(labelPass(ITM_AMORT_P2).showText, "1234");
  amortP1 = p1;
  amortP2 = p2;
}

// ---------------------------------------------------------------------------
// Box glyphs
// ---------------------------------------------------------------------------
namespace {
// The pictures of the boxes: D dark, L light, '.' left as it was.
const char *const radioOnPicture[11] = {
  "..LLLLLLL.", ".LLDDDDDLL", "L.DDDDDDD.", "LDDDLLLDDD", "LDDLDDDLDD", "LDDLDDDLDD",
  "LDDLDDDLDD", "LDDDLLLDDD", "LLDDDDDDDL", ".LLDDDDDLL", "..LLLLLLL.",
};
// The dots inside the ring matter: an empty radio button does not clear its middle, so whatever
// was drawn there before stays visible.
const char *const radioOffPicture[11] = {
  "..LLLLLLL.", ".LLDDDDDLL", "L.DD...DD.", "LDD.....DD", "LD.......D", "LD.......D",
  "LD.......D", "LDD.....DD", "LLDD...DDL", ".LLDDDDDLL", "..LLLLLLL.",
};
// No dot appears here: the checked box sets all 110 pixels of its area, whatever the background.
const char *const checkOnPicture[11] = {
  "LLLLLLLLLL", "LDDDDDDDDD", "LDDDDDDDDD", "LDDLLLLLDD", "LDDLDDDLDD", "LDDLDDDLDD",
  "LDDLDDDLDD", "LDDLLLLLDD", "LDDDDDDDDD", "LDDDDDDDDD", "LLLLLLLLLL",
};
const char *const checkOffPicture[11] = {
  "LLLLLLLLLL", "LDDDDDDDDD", "LD.......D", "LD.......D", "LD.......D", "LD.......D",
  "LD.......D", "LD.......D", "LD.......D", "LDDDDDDDDD", "LLLLLLLLLL",
};

// Whether the 10 x 11 area from (x, y) shows the picture over a background
// of one colour ('.' keeps the background, or turns light for a box that
// clears its area).
void expectPicture(int x, int y, const char *const picture[11], bool background, bool clears, const char *what) {
  for(int dy = 0; dy < 11; dy++) {
    for(int dx = 0; dx < 10; dx++) {
      const char c    = picture[dy][dx];
      // Only a dot depends on the background. Over a dark one, the middle of an empty radio button
      // must stay dark, while the middle of an empty check box must turn light because that box
      // clears its area first.
      const bool want = c == 'D' ? true : c == 'L' ? false : (clears ? false : background);
      EXPECT_EQ(dark(x + dx, y + dy), want) << what << " at " << dx << "," << dy << " over " << background;
    }
  }
}
} // namespace

TEST_F(SoftkeyStates, BoxGlyphsArePixelPictures) {
  const struct {
    int8_t             box;
    const char *const *picture;
    bool               clears;
  } cases[] = {
    {RB_TRUE, radioOnPicture, false},
    {RB_FALSE, radioOffPicture, false},
    {CB_TRUE, checkOnPicture, true},
    {CB_FALSE, checkOffPicture, true},
  };
  for(const auto &c : cases) {
    // Both backgrounds are needed. On a light screen a missing L pixel would go unnoticed, and on
    // a dark one a missing D pixel would.
    for(bool background : {false, true}) {
      lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, background ? 0xFF : 0);
      drawSoftkeyBox(c.box, 100, 50);
      expectPicture(100, 50, c.picture, background, c.clears, "box");
      if(c.clears) {
        for(int dx = 0; dx < 10; dx++) {
          // The cleared area reaches one row above the picture, to y = 49 for a box at 50. Only
          // the pass over the dark background can show this, since on a light screen that row is
          // light anyway.
          EXPECT_FALSE(dark(100 + dx, 49)) << "the row above is cleared too";
        }
      }
    }
  }
}

TEST_F(SoftkeyStates, MacroDiamonds) {
  // The outline: two pixels thick for each of the 20 points at distance 5
  // from the centre (5, 5); the filled form adds the 18 inner points.
  std::set<std::pair<int, int>> outline, filled;
  for(int py = 0; py <= 10; py++) {
    for(int px = 0; px <= 10; px++) {
      // The 20 points on the diamond give two pixels apiece, one above the other and shifted left
      // by one. None coincide, so the outline has 40 pixels, from -1 to 9 across and -1 to 10 down
      // relative to the box position.
      if(std::abs(px - 5) + std::abs(py - 5) == 5) {
        outline.insert({px - 1, py});
        outline.insert({px - 1, py - 1});
      }
    }
  }
  // Rows are {y, first x, last x} in the same coordinates as the outline and get the same shift by
  // -1: 1 + 3 + 5 + 5 + 3 + 1 = 18 points. They do not touch the outline's pixels, so the filled
  // form has 58.
  const int inner[][3] = {{3, 5, 5}, {4, 4, 6}, {5, 3, 7}, {6, 3, 7}, {7, 4, 6}, {8, 5, 5}};
  int       innerCount = 0;
  for(const auto &r : inner) {
    for(int px = r[1]; px <= r[2]; px++) {
      filled.insert({px - 1, r[0] - 1});
      innerCount++;
    }
  }
  ASSERT_EQ(innerCount, 18);
  for(const auto &p : outline) {
    filled.insert(p);
  }
  for(const auto &[box, pixels] : {std::make_pair(MB_FALSE, outline), std::make_pair(MB_TRUE, filled)}) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    drawSoftkeyBox((int8_t)box, 200, 100);
    int count = 0;
    // The window is wider than the diamond, which covers x 199 to 209 and y 99 to 110 here, so
    // pixels drawn astray around it are caught as well.
    for(int y = 90; y < 115; y++) {
      for(int x = 190; x < 215; x++) {
        const bool want = pixels.count({x - 200, y - 100}) != 0;
        EXPECT_EQ(dark(x, y), want) << box << " at " << x - 200 << "," << y - 100;
        count += dark(x, y);
      }
    }
    EXPECT_EQ(count, (int)pixels.size());
  }
  // At the top of the screen row 0 is left alone.
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  // At y = 0 the top point of the diamond would fall on rows -1 and 0. The drawing has to stay
  // inside the frame buffer and also keep row 0 light.
  MB_MACRO(200, 0);
  for(int x = 190; x < 215; x++) {
    EXPECT_FALSE(dark(x, 0)) << x;
  }
}

// A settings key in a menu: the box sits in the key's lower right corner
// and follows the setting; a label with a box is drawn compressed.
TEST_F(SoftkeyStates, TheAngleKeysOfTheirMenuShowRadioButtons) {
  int16_t row = -1, entry = -1;
  // Only static menus are searched, as their rows follow the dynamic ones. The row < 0 condition
  // ends the outer loop after the first hit, since break leaves only the inner one. The limit of
  // 18 entries is one page of three rows of six.
  for(int16_t m = NUMBER_OF_DYNAMIC_SOFTMENUS; m < NUMBER_OF_SOFTMENU_ROWS && row < 0; m++) {
    for(int16_t e = 0; e < softmenu[m].numItems && e < 18; e++) {
      if(softmenu[m].softkeyItem[e] == ITM_DEG) {
        row   = m;
        entry = e;
        break;
      }
    }
  }
  ASSERT_GE(row, 0) << "a menu holds DEG on its first page";
  // The right and bottom edges of the key. Entry 8, for example, is in column 2 of the second row:
  // x2 = KEY_X[3] and y2 = 217 - 23 + 23 = 217. Entry 0 would give y2 = 240.
  const int x2 = KEY_X[entry % 6 + 1], y2 = 217 - 23 * (entry / 6) + 23;
  for(uint8_t mode : {amDegree, amRadian}) {
    currentAngularMode = mode;
    // Cleared before each mode, because the empty radio button keeps the pixels in its middle: the
    // filled one from the first pass could otherwise show through.
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showSoftmenu(softmenu[row].menuItem);
    showSoftmenuCurrentPart();
    expectPicture(x2 - 11, y2 - 16, mode == amDegree ? radioOnPicture : radioOffPicture, false, false, "DEG key");
  }
}
