// The settings table and the regional presets, their appliers and the test
// of a preset in force; the separator setter, CLTVM and the default status
// bar.
#include "settings/settingsTable.h"
#include "settings/settingToggles.h"

#include "core/calculatorSettings.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/notBuiltYet.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/stack.h"
#include "core/systemFlags.h"
#include "core/temporaryInformation.h"
#include "core/entryState.h"
#include "display/display.h"
#include "mathematics/dateItems.h"
#include "mathematics/dateTime.h"
#include "screen/screen.h"
#include "settings/displayFormatItems.h"
#include "settings/profiles.h"
#include "settings/settingItems.h"

#include <cstdio>
#include <iterator>

#define SETTING(code, setValue, g1, g2, g3, g4, g5, g6, g7) {code, setValue, {g1, g2, g3, g4, g5, g6, g7}},
const settingsRow_t Settings[NUMBER_OF_SETTINGS_ROWS] = {
#include "settings/settingsTable.def"
};
#undef SETTING

// Redefines SETTING so that the included rows become additions instead of initialisers: a row adds
// 1 when its code equals the argument. The result is a constant, so the asserts below check the
// table while it is compiled.
static constexpr int countRowsWithCode(int32_t code) {
  int n = 0;
#define SETTING(c, setValue, g1, g2, g3, g4, g5, g6, g7) n += ((c) == code) ? 1 : 0;
#include "settings/settingsTable.def"
#undef SETTING
  return n;
}

static constexpr int countRows(void) {
  int n = 0;
#define SETTING(c, setValue, g1, g2, g3, g4, g5, g6, g7) n++;
#include "settings/settingsTable.def"
#undef SETTING
  return n;
}

// Settings is declared with a fixed size, so a table with too few rows would compile and be filled
// up with zero rows; the count turns a forgotten row into a compile error.
static_assert(countRows() == NUMBER_OF_SETTINGS_ROWS, "the settings table has 120 rows with the closing row");
// Sett stops at the first row with this code; a second one higher up would cut off the rows below
// it.
static_assert(countRowsWithCode(ST_END) == 1, "exactly one closing row");
static_assert(countRowsWithCode(ST_FLAG) == NUMBER_OF_SETTINGS_FLAG_ROWS, "85 flag rows");
static_assert(countRowsWithCode(ST_GAP) == 3, "three separator rows");

//                 tdm24 dmy mdy ymd  gregorianDay  gapl                   gprl gpr1x gpr1 gprr gapr                   gaprx       us woy
const configSetting_t configSettings[NUMBER_OF_REGIONAL_PRESETS] = {
  /* S.DFLT */ {1, 0, 0, 1, 2361222, ITM_SPACE_PUNCTUATION, 3, 0, 0, 3, ITM_SPACE_PUNCTUATION, ITM_PERIOD, 0, ITM_WOY_ISO},
  /* S.CHN  */ {1, 0, 0, 1, 2433191, ITM_COMMA,             4, 0, 0, 4, ITM_COMMA,             ITM_PERIOD, 0, ITM_WOY_ISO},
  /* S.EUR  */ {1, 1, 0, 0, 2299161, ITM_SPACE_PUNCTUATION, 3, 0, 0, 3, ITM_SPACE_PUNCTUATION, ITM_COMMA,  0, ITM_WOY_ISO},
  /* S.IND  */ {1, 1, 0, 0, 2361222, ITM_COMMA,             2, 0, 3, 2, ITM_COMMA,             ITM_PERIOD, 0, ITM_WOY_US},
  /* S.JPN  */ {1, 0, 0, 1, 2405160, ITM_SPACE_PUNCTUATION, 3, 0, 0, 3, ITM_SPACE_PUNCTUATION, ITM_PERIOD, 0, ITM_WOY_US},
  /* S.UK   */ {0, 1, 0, 0, 2361222, ITM_SPACE_PUNCTUATION, 3, 0, 0, 3, ITM_SPACE_PUNCTUATION, ITM_PERIOD, 0, ITM_WOY_ISO},
  /* S.USA  */ {0, 0, 1, 0, 2361222, ITM_COMMA,             3, 9, 0, 3, 0,                     ITM_PERIOD, 1, ITM_WOY_US},
};
// Four groups of 32 bits: 4 flags, 22 bits of day and 6 unused; a 16-bit item and four 4-bit
// sizes; two 16-bit items; 1 flag, 16 bits of rule and 15 unused. A 4-bit size holds at most 15.
static_assert(sizeof(configSetting_t) == 16, "a preset is 16 bytes");
static_assert(std::size(configSettings) == ITM_SETUSA - ITM_SETCHN + 1, "one preset per preset item");

// A reserved variable of the table: a real holding v.
static void setReservedVariable(calcRegister_t regist, int32_t v) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  int32ToReal34(REGISTER_REAL34_DATA(regist), v);
}

// One row of the table applied with its group's value; the format rows go
// through the display format items.
static void applyRow(const settingsRow_t &row, int32_t v) {
  switch(row.code) {
    case ST_SETTING:       SetSetting((uint16_t)v);                       break;
    // On a flag row the column holds the flag's code and setValue the direction, so a group
    // chooses whether the row touches the flag, but the row decides whether it is set or cleared.
    case ST_FLAG:          forceSystemFlag(v, row.setValue == 1);         break;
    case ST_GAP:           fnSetGapChar((uint16_t)v);                     break;
    case ST_INPUT_DEFAULT: fnInDefault((uint16_t)v);                      break;
    case ST_SIG_DIGITS:    fnDisplayFormatSigFig((uint16_t)v);            break;
    case ST_ALL_DIGITS:    fnDisplayFormatAll((uint16_t)v);               break;
    case ST_FIX_DIGITS:    fnDisplayFormatFix((uint16_t)v);               break;
    case ST_RNG:           exponentLimit = (int16_t)v;                    break;
    case ST_SDIGS:         significantDigits = (uint8_t)v;                break;
    case ST_DSTACK:        displayStack = (uint8_t)v;                     break;
    case ST_CACHEDDSTACK:  cachedDisplayStack = (uint8_t)v;               break;
    case ST_ADM:           currentAngularMode = (uint8_t)v;               break;
    case ST_IPGRP:         grpGroupingLeft = (uint8_t)v;                  break;
    case ST_FPGRP:         grpGroupingRight = (uint8_t)v;                 break;
    case ST_IPGRP1:        grpGroupingGr1Left = (uint8_t)v;               break;
    case ST_IPGRP1x:       grpGroupingGr1LeftOverflow = (uint8_t)v;       break;
    case ST_HIDE:          exponentHideLimit = (int16_t)v;                break;
    case ST_DENMAX:        denMax = (uint32_t)v;                          break;
    case ST_TVMIKNOWN:     tvmIKnown = v == 1;                            break;
    case ST_TVMICHANGES:   tvmIChanges = v == 1;                          break;
    case ST_FDIGS:         fractionDigits = (uint8_t)v;                   break;
    case ST_AMORTP1:       amortP1 = (uint16_t)v;                         break;
    case ST_AMORTP2:       amortP2 = (uint16_t)v;                         break;
    case RESERVED_VARIABLE_FV:
    case RESERVED_VARIABLE_IPONA:
    case RESERVED_VARIABLE_NPPER:
    case RESERVED_VARIABLE_PPERONA:
    case RESERVED_VARIABLE_PMT:
    case RESERVED_VARIABLE_PV:
    case RESERVED_VARIABLE_UX:
    case RESERVED_VARIABLE_LX:
    case RESERVED_VARIABLE_CPERONA:
    case RESERVED_VARIABLE_UY:
    case RESERVED_VARIABLE_LY:
      setReservedVariable((calcRegister_t)row.code, v);
      break;
    default:               break;   // MymB, HomeB and unknown codes
  }
}

void Sett(uint8_t grp) {
  if(grp < 1 || grp > _numberOfGrps) {
    return;
  }
  for(const settingsRow_t &row : Settings) {
    if(row.code == ST_END) {
      break;
    }
    const int32_t v = row.value[grp - 1];
    // A 0 in a column is a value like any other and is applied; only xxx passes the row over. Rows
    // take effect in table order, so of two rows for one setting the lower one wins.
    if(v != xxx) {
      applyRow(row, v);
    }
  }
  printf("\n");
}

void fnSetGapChar(uint16_t charParam) {
  const uint16_t item = charParam & 0x3FFF;
  // The top two bits are compared in place, without a shift. 0x8000 plus an item number sets the
  // fraction separator to that item; the mask above has already taken the target bits out of item.
  switch(charParam & 0xC000) {
    case 0x0000: gapItemLeft  = item; break;
    case 0x8000: gapItemRight = item; break;
    case 0xC000: gapItemRadix = item; break;
    default:                          break;   // 01: nothing
  }
}

void configCommon(uint16_t idx) {
  if(idx >= NUMBER_OF_REGIONAL_PRESETS) {
    return;
  }
  // Done before anything is written, so that what the preset sets below stands whatever the change
  // of profile has set.
  if(displayIsClassic()) {
    fnSetPelmo(NOPARAM);
  }
  const configSetting_t &preset = configSettings[idx];
  forceSystemFlag(FLAG_TDM24, preset.tdm24);
  forceSystemFlag(FLAG_DMY, preset.dmy);
  forceSystemFlag(FLAG_MDY, preset.mdy);
  forceSystemFlag(FLAG_YMD, preset.ymd);
  firstGregorianDay = preset.gregorianDay;
  fnSetWeekOfYearRule((uint16_t)preset.woy);
  temporaryInformation = TI_DISP_JULIAN_WOY;
  fnSetGapChar((uint16_t)preset.gapl);
  grpGroupingLeft            = (uint8_t)preset.gprl;
  grpGroupingGr1LeftOverflow = (uint8_t)preset.gpr1x;
  grpGroupingGr1Left         = (uint8_t)preset.gpr1;
  grpGroupingRight           = (uint8_t)preset.gprr;
  // Adding works as setting the top two bits as long as the item numbers stay below 0x4000. For
  // S.USA gapr is 0: the argument is 0x8000 and gapItemRight becomes 0.
  fnSetGapChar((uint16_t)(preset.gapr + 0x8000));
  fnSetGapChar((uint16_t)(preset.gaprx + 0xC000));
  forceSystemFlag(FLAG_US, preset.us);
}

// Compares the two week globals with the pair that stands for the rule item, for example 1 and 4
// for ITM_WOY_ISO. An item that is no week rule gives false, and the preset then does not count as
// in force.
static bool weekRuleAgrees(uint16_t woy) {
  switch(woy) {
    case ITM_WOY_ISO: return firstDayOfWeek == 1 && firstWeekOfYearDay == 4;
    case ITM_WOY_US:  return firstDayOfWeek == 7 && firstWeekOfYearDay == 6;
    case ITM_WOY_ME:  return firstDayOfWeek == 6 && firstWeekOfYearDay == 5;
    default:          return false;
  }
}

// The item of each preset, in the order of configSettings.
static const uint16_t presetItems[NUMBER_OF_REGIONAL_PRESETS] = {ITM_SETDFLT, ITM_SETCHN, ITM_SETEUR, ITM_SETIND, ITM_SETJPN, ITM_SETUK, ITM_SETUSA};

bool isConfigCommon(uint16_t id) {
  int idx = -1;
  for(int i = 0; i < NUMBER_OF_REGIONAL_PRESETS; i++) {
    if(presetItems[i] == id) {
      idx = i;
    }
  }
  if(idx < 0) {
    return false;
  }
  const configSetting_t &preset = configSettings[idx];
  // One agreeing date-format flag is enough.
  const bool dateAgrees = getSystemFlag(FLAG_DMY) == (bool)preset.dmy || getSystemFlag(FLAG_MDY) == (bool)preset.mdy || getSystemFlag(FLAG_YMD) == (bool)preset.ymd;
  // One differing part is enough for false. The separators are compared by their low 14 bits, the
  // part that fnSetGapChar stores.
  return getSystemFlag(FLAG_TDM24) == (bool)preset.tdm24
      && dateAgrees
      && firstGregorianDay == preset.gregorianDay
      && weekRuleAgrees((uint16_t)preset.woy)
      && (gapItemLeft & 0x3FFF) == preset.gapl
      && (gapItemRight & 0x3FFF) == preset.gapr
      && (gapItemRadix & 0x3FFF) == preset.gaprx
      && grpGroupingLeft == preset.gprl
      && grpGroupingGr1LeftOverflow == preset.gpr1x
      && grpGroupingGr1Left == preset.gpr1
      && grpGroupingRight == preset.gprr
      && getSystemFlag(FLAG_US) == (bool)preset.us;
}

void fnResetTVM(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  Sett(_TVM);
}

void defaultStatusBar(void) {
  Sett(_DefltSB);
}
