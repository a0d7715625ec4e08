// The settings table and the regional presets: Sett applies one column
// (group) of the table, configCommon one preset of time, date, calendar and
// separators; isConfigCommon tells whether a preset is in force. Also the
// separator setter, CLTVM and the default status bar.
#pragma once

#include "solver/amortization.h"   // amortP1, amortP2: the table sets them
#include "solver/tvm.h"            // the TVM variables and the solver state the table sets

#include <cstdint>

#define xxx  (-10001)   // a group column that leaves the setting unchanged

// Groups: the columns of the settings table
#define _Reset        1   // every reset
#define _HP35         2   // the HP-35 profile
#define _Zorb         3   // the first personal profile
#define _Bixo         4   // the second personal profile
#define _Pelmo        5   // the product defaults
#define _DefltSB      6   // the default status bar
#define _TVM          7   // CLTVM
#define _numberOfGrps 7

// Row codes
#define ST_END             0
#define ST_SETTING         2     // SetSetting(v)
#define ST_FLAG            3     // system flag v set or cleared as setValue says
#define ST_GAP             4     // fnSetGapChar(v)
#define ST_INPUT_DEFAULT 101     // InputDefaultDataType: fnInDefault(v)
#define ST_SIG_DIGITS    102     // SigFigNumberOfDigits: SIG v
#define ST_ALL_DIGITS    103     // AllNumberOfDigits: ALL v
#define ST_FIX_DIGITS    104     // FixNumberOfDigits: FIX v
#define MymB             105     // named, never used: ignored
#define HomeB            106     // named, never used: ignored
#define ST_RNG           107     // exponentLimit
#define ST_SDIGS         108     // significantDigits
#define ST_DSTACK        109     // displayStack
#define ST_CACHEDDSTACK  110     // cachedDisplayStack
#define ST_ADM           111     // currentAngularMode
#define ST_IPGRP         112     // grpGroupingLeft
#define ST_FPGRP         113     // grpGroupingRight
#define ST_IPGRP1        114     // grpGroupingGr1Left
#define ST_IPGRP1x       115     // grpGroupingGr1LeftOverflow
#define ST_HIDE          118     // exponentHideLimit
#define ST_DENMAX        120     // denMax
#define ST_TVMIKNOWN     121     // tvmIKnown = (v == 1)
#define ST_TVMICHANGES   122     // tvmIChanges = (v == 1)
#define ST_FDIGS         123     // fractionDigits
#define ST_AMORTP1       124     // amortP1
#define ST_AMORTP2       125     // amortP2

// The reserved variables that the table sets (their own number is the code;
// the TVM variables are those of solver/tvm.h)
#define RESERVED_VARIABLE_UX       2041
#define RESERVED_VARIABLE_LX       2042
#define RESERVED_VARIABLE_UY       2046
#define RESERVED_VARIABLE_LY       2047

#define NUMBER_OF_SETTINGS_ROWS      120   // with the closing row
#define NUMBER_OF_SETTINGS_FLAG_ROWS  85

typedef struct {
  int32_t code;
  int32_t setValue;                  // flag rows: 1 set, 0 clear
  int32_t value[_numberOfGrps];      // group 1 in value[0]
} settingsRow_t;

extern const settingsRow_t Settings[NUMBER_OF_SETTINGS_ROWS];

// A regional preset: 16 bytes of bit fields, bit 0 first.
typedef struct {
  uint32_t tdm24        : 1;    // FLAG_TDM24
  uint32_t dmy          : 1;    // FLAG_DMY
  uint32_t mdy          : 1;    // FLAG_MDY
  uint32_t ymd          : 1;    // FLAG_YMD
  uint32_t gregorianDay : 22;   // firstGregorianDay
  uint32_t              : 6;
  uint32_t gapl         : 16;   // item of the integer-part separator
  uint32_t gprl         : 4;    // grpGroupingLeft
  uint32_t gpr1x        : 4;    // grpGroupingGr1LeftOverflow
  uint32_t gpr1         : 4;    // grpGroupingGr1Left
  uint32_t gprr         : 4;    // grpGroupingRight
  uint32_t gapr         : 16;   // item of the fraction-part separator
  uint32_t gaprx        : 16;   // item of the radix mark
  uint32_t us           : 1;    // FLAG_US
  uint32_t woy          : 16;   // ITM_WOY_ISO, ITM_WOY_US or ITM_WOY_ME
  uint32_t              : 15;
} configSetting_t;

#define NUMBER_OF_REGIONAL_PRESETS 7

extern const configSetting_t configSettings[NUMBER_OF_REGIONAL_PRESETS];

// Applies group grp (1.._numberOfGrps) of Settings, row by row.
void Sett(uint8_t grp);
// S.DFLT, S.CHN, S.EUR, S.IND, S.JPN, S.UK, S.USA (idx 0..6); leaves the
// HP-35 profile first when it is in force. An index beyond 6 does nothing.
void configCommon(uint16_t idx);
// Whether the current settings are those of the preset item id (ITM_SETDFLT
// .. ITM_SETUSA); false for every other item.
bool isConfigCommon(uint16_t id);
// The separator items: the two top bits choose the target (00 integer part,
// 10 fraction part, 11 radix mark, 01 nothing), the low 14 bits the item.
void fnSetGapChar(uint16_t charParam);
// CLTVM: the TVM variables and settings of a reset.
void fnResetTVM(uint16_t unusedButMandatoryParameter);
// The sixteen status-bar flags as a reset gives them.
void defaultStatusBar(void);
