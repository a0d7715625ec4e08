// The settings of the reset and of the profiles, the regional presets and
// the separator items, CLTVM and the default status bar, and leaving the
// HP-35 profile.
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"

#include "core/calculatorSettings.h"
#include "core/constantPointers.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/systemFlags.h"
#include "display/display.h"
#include "keyboard/keyboardLayouts.h"
#include "mathematics/dateTime.h"
#include "screen/screen.h"
#include "settings/profiles.h"
#include "settings/reset.h"
#include "settings/settingsTable.h"
#include "statistics/stats.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the settings left behind by the reset, the profiles, the regional presets and the
// separator items. Expected values stand in a text fixture whose rows name an occasion, a setting
// and a number; expectOccasion() picks the rows of one occasion, and readSetting() fetches the
// current value through either the flag table or a map of small reader functions. The test fixture
// resets the calculator under a fixed model, and tests that try several profiles reset it again in
// between, because a profile is laid over whatever is in force. The remaining tests cover how a
// preset or profile is recognised, what leaving a profile brings back from register 35, and the
// built-in key layout.
struct Expected {
  std::string occasion, setting;
  long long value;
};

// The settings that each occasion gives, as written down beside the tests.
std::vector<Expected> expectedSettings(void) {
  // The rows keep the order of the file, which expectOccasion() relies on when a setting is listed
  // twice.
  std::vector<Expected> rows;
  for(const auto &line : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/settings/profileSettings.txt")) {
    // EXPECT and not ASSERT, because the function returns a value. A malformed row fails the test
    // and is left out, so the accesses below stay within its fields.
    EXPECT_EQ(line.fields.size(), 2u) << line.name;
    if(line.fields.size() == 2) {
      rows.push_back({line.name, line.fields[0], std::stoll(line.fields[1])});
    }
  }
  return rows;
}

long long reservedValue(calcRegister_t regist) {
  char text[64];
  real34ToString(REGISTER_REAL34_DATA(regist), text);
  return std::stoll(text);
}

// How each setting of the fixture is read back.
const std::map<std::string, std::function<long long()>> &settingReaders(void) {
  // The map is built once, but its functions read the globals when they are called, so they return
  // current values. Some settings are combined: WOY is ITM_WOY_ISO just for first day 1 with day 4
  // and otherwise 0, and a digit count reads -1 while another display format is in force.
  static const std::map<std::string, std::function<long long()>> readers = {
    {"RNG",                  [] { return (long long)exponentLimit; }},
    {"SDIGS",                [] { return (long long)significantDigits; }},
    {"FDIGS",                [] { return (long long)fractionDigits; }},
    {"HIDE",                 [] { return (long long)exponentHideLimit; }},
    {"DSTACK",               [] { return (long long)displayStack; }},
    {"CACHEDDSTACK",         [] { return (long long)cachedDisplayStack; }},
    {"ADM",                  [] { return (long long)currentAngularMode; }},
    {"IPGRP",                [] { return (long long)grpGroupingLeft; }},
    {"FPGRP",                [] { return (long long)grpGroupingRight; }},
    {"IPGRP1",               [] { return (long long)grpGroupingGr1Left; }},
    {"IPGRP1x",              [] { return (long long)grpGroupingGr1LeftOverflow; }},
    {"DenMaX",               [] { return (long long)denMax; }},
    {"TVMIKnown",            [] { return (long long)tvmIKnown; }},
    {"TVMIChanges",          [] { return (long long)tvmIChanges; }},
    {"AMORTP1",              [] { return (long long)amortP1; }},
    {"AMORTP2",              [] { return (long long)amortP2; }},
    {"GAPL",                 [] { return (long long)gapItemLeft; }},
    {"GAPR",                 [] { return (long long)gapItemRight; }},
    {"GAPRX",                [] { return (long long)gapItemRadix; }},
    {"GREGORIAN",            [] { return (long long)firstGregorianDay; }},
    {"WOY",                  [] { return (long long)(firstDayOfWeek == 1 && firstWeekOfYearDay == 4 ? ITM_WOY_ISO : 0); }},
    {"InputDefaultDataType", [] { return (long long)Input_Default; }},
    {"SigFigNumberOfDigits", [] { return (long long)(displayFormat == DF_SF ? displayFormatDigits : -1); }},
    {"AllNumberOfDigits",    [] { return (long long)(displayFormat == DF_ALL ? displayFormatDigits : -1); }},
    {"FixNumberOfDigits",    [] { return (long long)(displayFormat == DF_FIX ? displayFormatDigits : -1); }},
    {"LX",                   [] { return reservedValue(2042); }},
    {"UX",                   [] { return reservedValue(2041); }},
    {"LY",                   [] { return reservedValue(2047); }},
    {"UY",                   [] { return reservedValue(2046); }},
    {"FV",                   [] { return reservedValue(2034); }},
    {"IPONA",                [] { return reservedValue(2035); }},
    {"NPPER",                [] { return reservedValue(2036); }},
    {"PMT",                  [] { return reservedValue(2038); }},
    {"PV",                   [] { return reservedValue(2039); }},
    {"PPERONA",              [] { return reservedValue(2037); }},
    {"CPERONA",              [] { return reservedValue(2043); }},
  };
  return readers;
}

const std::map<std::string, int32_t> &flagCodes(void) {
  // Expands the system flag list into pairs of the macro's name as text and its code, so FLAG_US
  // becomes the key of its own number. A flag added to the list appears here without further work.
  static const std::map<std::string, int32_t> codes = {
#define SYSTEM_FLAG(number, macro, name, protect) {#macro, macro},
    SYSTEM_FLAG_LIST
#undef SYSTEM_FLAG
  };
  return codes;
}

long long readSetting(const std::string &setting) {
  // A search that may match at position 0 only, which tests for the prefix. Flags read as 0 or 1,
  // and other names go to the reader map.
  if(setting.rfind("FLAG_", 0) == 0) {
    const auto code = flagCodes().find(setting);
    EXPECT_NE(code, flagCodes().end()) << setting;
    // An unknown name has already failed the expectation above. Returning -1 avoids using the end
    // iterator and lets the remaining settings be checked.
    return code == flagCodes().end() ? -1 : (long long)getSystemFlag(code->second);
  }
  const auto reader = settingReaders().find(setting);
  EXPECT_NE(reader, settingReaders().end()) << setting;
  return reader == settingReaders().end() ? -1 : reader->second();
}

// Every setting that the fixture lists for occasion holds. A flag may be
// listed twice (set by two rows): the last row holds.
void expectOccasion(const std::string &occasion) {
  // Keyed by setting, so a later row replaces an earlier one. This mirrors rows applied one after
  // the other, where the last one decides.
  std::map<std::string, Expected> last;
  for(const Expected &e : expectedSettings()) {
    if(e.occasion == occasion) {
      last[e.setting] = e;
    }
  }
  // A misspelt occasion would select no rows and the loop would check nothing, so an empty
  // selection counts as a failure.
  ASSERT_FALSE(last.empty()) << occasion;
  for(const auto &[setting, e] : last) {
    EXPECT_EQ(readSetting(setting), e.value) << occasion << " " << setting;
  }
}

class SettingsProfiles : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    savedModel = calcModel;
    // Chosen before the reset, so that the reset runs under this model whatever an earlier test
    // left.
    calcModel = USER_Fyrelf_g;
    doFnReset(CONFIRMED, false);
  }
  void TearDown() override {
    // The model goes back first, so that the memory is reset under the model that was in force
    // before the test.
    calcModel = savedModel;
    resetCalculatorMemoryAndRegisters();
  }
  uint8_t savedModel = USER_Fyrelf_g;
};

// Besides the listed values, the state after a reset must be recognised as the default preset and
// not as a similar one.
TEST_F(SettingsProfiles, TheResetGivesItsSettingsAndTheDefaultPreset) {
  expectOccasion("reset");
  EXPECT_TRUE(isConfigCommon(ITM_SETDFLT));
  EXPECT_FALSE(isConfigCommon(ITM_SETUK));   // the 24-hour clock differs
}

TEST_F(SettingsProfiles, EachProfileGivesItsSettings) {
  const struct {
    const char *occasion;
    void (*apply)(void);
  } cases[] = {
    {"hp35",      [] { fnSetHP35(NOPARAM); }},
    {"zorb",      [] { fnSetZorb(NOPARAM); }},
    {"bixo",      [] { fnSetBixo(NOPARAM); }},
    {"pelmo",     [] { fnSetPelmo(NOPARAM); }},   // nothing in register 35
    {"defaultSB", [] { defaultStatusBar(); }},
    {"tvm",       [] { fnResetTVM(NOPARAM); }},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.occasion);
    // Without a reset per row the settings of the profile before would remain wherever the next
    // one sets nothing, and the result would depend on the order of the table.
    doFnReset(CONFIRMED, false);
    c.apply();
    expectOccasion(c.occasion);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
  }
}

TEST_F(SettingsProfiles, ProfileItemsRunThroughTheItemTable) {
  for(int16_t item : {ITM_SetHP35, ITM_SetZorb, ITM_SetBixo, ITM_SetPelmo, ITM_CLRMOD, ITM_CLTVM}) {
    // itemToBeCoded is the placeholder for an item without a function, so these entries must point
    // to something else.
    EXPECT_NE(indexOfItems[item].func, itemToBeCoded) << item;
  }
  runFunction(ITM_SetHP35);
  EXPECT_TRUE(displayIsClassic());
  EXPECT_EQ(displayStack, 1);
}

// The status-bar group changes the sixteen status-bar flags and nothing else.
TEST_F(SettingsProfiles, TheDefaultStatusBarTouchesOnlyTheStatusBarFlags) {
  const std::set<std::string> statusBarFlags = {"FLAG_SBdate", "FLAG_SBtime", "FLAG_SBcr",   "FLAG_SBcpx",  "FLAG_SBang", "FLAG_SBfrac",
                                                "FLAG_SBint",  "FLAG_SBmx",   "FLAG_SBtvm",  "FLAG_SBoc",   "FLAG_SBss",  "FLAG_SBstpw",
                                                "FLAG_SBser",  "FLAG_SBprn",  "FLAG_SBbatV", "FLAG_SBshfR"};
  // Every flag the opposite of its reset state (which the status bar
  // shares), and settings changed too.
  std::map<std::string, bool> before;
  for(const auto &[name, code] : flagCodes()) {
    // After a reset the status-bar flags already have the values that defaultStatusBar() gives.
    // Inverting each flag makes the call change something, and the state is then read back as the
    // reference.
    getSystemFlag(code) ? _clearSystemFlag(code) : _setSystemFlag(code);
    before[name] = getSystemFlag(code);
  }
  // Three settings that are not flags get unusual values too, since the comparison of flags below
  // could not notice a change to them.
  exponentLimit = 99;
  significantDigits = 7;
  gapItemLeft = 0;

  defaultStatusBar();

  std::set<std::string> changed;
  for(const auto &[name, code] : flagCodes()) {
    if(getSystemFlag(code) != before[name]) {
      changed.insert(name);
    }
  }
  // Comparing whole sets catches both errors: a status-bar flag that was left alone and a foreign
  // flag that was touched.
  EXPECT_EQ(changed, statusBarFlags);
  expectOccasion("defaultSB");
  EXPECT_EQ(exponentLimit, 99);
  EXPECT_EQ(significantDigits, 7);
  EXPECT_EQ(gapItemLeft, 0);
}

TEST_F(SettingsProfiles, EachPresetSetsItsFields) {
  // In the order of the rows of configSettings, because the loop uses one index for both.
  static const int16_t presetItems[] = {ITM_SETDFLT, ITM_SETCHN, ITM_SETEUR, ITM_SETIND, ITM_SETJPN, ITM_SETUK, ITM_SETUSA};
  for(int idx = 0; idx < 7; idx++) {
    SCOPED_TRACE(idx);
    runFunction(presetItems[idx]);
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
    // The loop shows that a row's fields reach the globals and flags they belong to. The numbers
    // in the table are checked against literal values further down, for the presets S.USA and
    // S.EUR.
    const configSetting_t &p = configSettings[idx];
    EXPECT_EQ(getSystemFlag(FLAG_TDM24), (bool)p.tdm24);
    EXPECT_EQ(getSystemFlag(FLAG_DMY), (bool)p.dmy);
    EXPECT_EQ(getSystemFlag(FLAG_MDY), (bool)p.mdy);
    EXPECT_EQ(getSystemFlag(FLAG_YMD), (bool)p.ymd);
    EXPECT_EQ(firstGregorianDay, p.gregorianDay);
    EXPECT_EQ(gapItemLeft, p.gapl);
    EXPECT_EQ(gapItemRight, p.gapr);
    EXPECT_EQ(gapItemRadix, p.gaprx);
    EXPECT_EQ(grpGroupingLeft, p.gprl);
    EXPECT_EQ(grpGroupingGr1LeftOverflow, p.gpr1x);
    EXPECT_EQ(grpGroupingGr1Left, p.gpr1);
    EXPECT_EQ(grpGroupingRight, p.gprr);
    EXPECT_EQ(getSystemFlag(FLAG_US), (bool)p.us);
    EXPECT_TRUE(isConfigCommon(presetItems[idx]));
  }
  // S.USA as written: no fraction separator, overflow group 9, month/day/year,
  // the 12-hour clock, the US conversions, the US week rule.
  runFunction(ITM_SETUSA);
  EXPECT_EQ(gapItemRight, 0);
  EXPECT_EQ(gapItemLeft, ITM_COMMA);
  EXPECT_EQ(grpGroupingGr1LeftOverflow, 9);
  EXPECT_TRUE(getSystemFlag(FLAG_MDY));
  EXPECT_FALSE(getSystemFlag(FLAG_TDM24));
  EXPECT_TRUE(getSystemFlag(FLAG_US));
  EXPECT_EQ(firstDayOfWeek, 7);
  EXPECT_EQ(firstWeekOfYearDay, 6);
  // S.EUR: the comma as radix mark, the Gregorian calendar from 15 October 1582.
  runFunction(ITM_SETEUR);
  EXPECT_EQ(gapItemRadix, ITM_COMMA);
  // 2299161 is the Julian day number of 15 October 1582.
  EXPECT_EQ(firstGregorianDay, 2299161u);
  EXPECT_TRUE(getSystemFlag(FLAG_DMY));
}

TEST_F(SettingsProfiles, OnlyThePresetInForceIsRecognised) {
  static const int16_t presetItems[] = {ITM_SETDFLT, ITM_SETCHN, ITM_SETEUR, ITM_SETIND, ITM_SETJPN, ITM_SETUK, ITM_SETUSA};
  // Sets each of the seven presets and asks for all seven, 49 questions in total. The answer may
  // be yes just where the two are the same, so no two presets may look alike.
  for(int16_t chosen : presetItems) {
    runFunction(chosen);
    for(int16_t asked : presetItems) {
      EXPECT_EQ(isConfigCommon(asked), asked == chosen) << chosen << " asked " << asked;
    }
    // Only the date order changed: one agreeing date flag keeps the preset.
    const bool dmy = getSystemFlag(FLAG_DMY);
    forceSystemFlag(FLAG_DMY, !dmy);
    EXPECT_TRUE(isConfigCommon(chosen)) << chosen;
    forceSystemFlag(FLAG_DMY, dmy);
  }
  // Items that are not presets must be answered with no, both the neighbour just past the last one
  // and an unrelated item.
  EXPECT_FALSE(isConfigCommon(ITM_SETUSA + 1));
  EXPECT_FALSE(isConfigCommon(ITM_ADD));
}

TEST_F(SettingsProfiles, EachGapItemMovesExactlyOneSeparator) {
  // The parameter packs two things: the top two bits choose the place and the low 14 bits hold the
  // separator item. 0x4000 means the radix mark, so both grouping separators must keep what the
  // reset gave them.
  fnSetGapChar(0x4000 + ITM_PERIOD);
  EXPECT_EQ(gapItemLeft, ITM_SPACE_PUNCTUATION);
  EXPECT_EQ(gapItemRight, ITM_SPACE_PUNCTUATION);
  EXPECT_EQ(gapItemRadix, ITM_PERIOD);

  int items = 0;
  // Finds the separator items by their function and not by a list, so a new one is tested too. The
  // count at the end then has to be raised along with it.
  for(int16_t item = 0; item < NUMBER_OF_ITEMS; item++) {
    if(indexOfItems[item].func != fnSetGapChar) {
      continue;
    }
    items++;
    SCOPED_TRACE(indexOfItems[item].itemCatalogName);
    gapItemLeft = gapItemRight = gapItemRadix = 1;   // no separator item is 1
    runFunction(item);
    const uint16_t param = indexOfItems[item].param;
    const uint16_t expectedItem = param & 0x3FFF;
    // Decodes the place from the top two bits: 0x0000 is the left separator, 0x8000 the right one
    // and the rest the radix mark.
    const uint16_t *target = (param & 0xC000) == 0 ? &gapItemLeft : (param & 0xC000) == 0x8000 ? &gapItemRight : &gapItemRadix;
    EXPECT_EQ(*target, expectedItem);
    // The 1 put in beforehand marks an untouched variable, so this counts the variables that were
    // written. It catches an item that sets the right one and another besides.
    EXPECT_EQ((gapItemLeft != 1) + (gapItemRight != 1) + (gapItemRadix != 1), 1);
  }
  EXPECT_EQ(items, 32);
}

// Tries both ways out of the profile. Entering it stores the configuration held before in register
// 35, and leaving it recalls that configuration.
TEST_F(SettingsProfiles, LeavingTheHP35ProfileBringsBackTheSettingsHeldBefore) {
  const struct {
    const char *how;
    int16_t item;
  } ways[] = {{"qk", ITM_SetPelmo}, {"CLRMOD", ITM_CLRMOD}};
  for(const auto &way : ways) {
    SCOPED_TRACE(way.how);
    doFnReset(CONFIRMED, false);
    setUnitTestModes();
    // Values that differ from those of the reset and of the profile, so finding them again at the
    // end proves a recall and not a return to defaults.
    significantDigits = 20;
    currentAngularMode = amRadian;
    exponentLimit = 500;
    displayStack = 3;
    setSystemFlag(FLAG_SSIZE8);
    clearSystemFlag(FLAG_CPXRES);

    runFunction(ITM_SetHP35);
    ASSERT_TRUE(displayIsClassic());
    ASSERT_EQ(getRegisterDataType(35), dtConfig);
    // The profile has replaced the 500 set above with its own limit, so the later check for 500
    // tests something.
    EXPECT_EQ(exponentLimit, 99);

    runFunction(way.item);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_FALSE(displayIsClassic());
    EXPECT_EQ(significantDigits, 20);
    EXPECT_EQ(currentAngularMode, amRadian);
    EXPECT_EQ(exponentLimit, 500);
    EXPECT_TRUE(getSystemFlag(FLAG_SSIZE8));
    EXPECT_FALSE(getSystemFlag(FLAG_CPXRES));
    EXPECT_EQ(getRegisterDataType(35), dtConfig) << "register 35 keeps the configuration";
  }
}

TEST_F(SettingsProfiles, QkWithoutAConfigurationInRegister35LeavesNoError) {
  // States the precondition: after the reset in SetUp register 35 holds no configuration. The
  // recall then has nothing to bring back, and the defaults must remain without an error being
  // left.
  ASSERT_NE(getRegisterDataType(35), dtConfig);
  runFunction(ITM_SetPelmo);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(exponentLimit, 6145);
  EXPECT_EQ(significantDigits, 34);
}

// The HP-35 profile is recognised by the digits in effect: SDIGS 0 means 34.
TEST_F(SettingsProfiles, SignificantDigitsZeroIsNotTheHP35Profile) {
  const struct {
    uint8_t digits;
    bool classic;
  } cases[] = {{0, false}, {34, false}, {17, false}, {16, true}, {1, true}};
  // The profile counts as active with up to 16 digits in effect: 16 and 1 qualify, 17 and 34 do
  // not, and 0 does not either because it stands for 34.
  for(const auto &c : cases) {
    SCOPED_TRACE((int)c.digits);
    doFnReset(CONFIRMED, false);
    significantDigits = c.digits;
    // The stack display, the exponent limit and the input default are held at the same values for
    // every row, so the digits alone decide the answer.
    displayStack = 1;
    exponentLimit = 99;
    Input_Default = ID_DP;
    // Emptied first, so that the text searched for below can only have been written by
    // configCommon().
    lastStateFileOpened[0] = 0;
    EXPECT_EQ(displayIsClassic(), c.classic);
    configCommon(0);
    // Leaving the profile applies the product defaults first.
    EXPECT_EQ(std::string(lastStateFileOpened).find("Pelmo defaults") != std::string::npos, c.classic) << lastStateFileOpened;
    // Where the profile was recognised, the defaults bring back four stack lines. Otherwise the 1
    // set above must still be there.
    EXPECT_EQ(displayStack, c.classic ? 4 : 1);
  }
}

TEST_F(SettingsProfiles, TheStartLayoutIsTheFyrelLayout) {
  EXPECT_EQ(builtInLayout(), kbd_std_Fyrelf_g);
  // A few landmark keys, among them entries 0 and 36, are compared with literal values, so a
  // shifted or reordered table is noticed.
  EXPECT_EQ(kbd_std_Fyrelf_g[0].keyId, 21);
  EXPECT_EQ(kbd_std_Fyrelf_g[0].primary, ITM_SQUARE);
  EXPECT_EQ(kbd_std_Fyrelf_g[10].primary, ITM_SHIFTf);
  EXPECT_EQ(kbd_std_Fyrelf_g[36].keyId, 85);
  EXPECT_EQ(kbd_std_Fyrelf_g[36].fShiftedAim, -MNU_AIMCATALOG);
  EXPECT_EQ(memcmp(kbd_usr, kbd_std_Fyrelf_g, sizeof(kbd_usr)), 0) << "the reset copies it into the user layout";
  // The built-in layout follows the model at once, without another reset. TearDown puts the old
  // model back.
  calcModel = USER_Pelmo;
  EXPECT_EQ(builtInLayout(), kbd_std_Pelmo);
}

}  // namespace
