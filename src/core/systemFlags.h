// System flag codes: bit 15 marks a system flag, bit 14 a write-protected
// one (users and programs may read but not change it), the low bits the
// number. SYSTEM_FLAG(number, macro, catalog name, protected).
#pragma once

// Each use expands the entries with the SYSTEM_FLAG macro in force at that point, so one table can
// serve several purposes. The numbers run from 0 to 104 without gap or repeat. The last entry also
// ends in a backslash, so the blank line below it belongs to the macro and must stay, or the enum
// would be swallowed. Some names are split into two literals because a hex escape takes in every
// hex digit that follows: "\x99" "ACT" needs the split, while "\x99TRACE" does not, as T is no hex
// digit.
#define SYSTEM_FLAG_LIST \
  SYSTEM_FLAG(  0, FLAG_TDM24,          "TDM24", 0) \
  SYSTEM_FLAG(  1, FLAG_YMD,            "YMD", 1) \
  SYSTEM_FLAG(  2, FLAG_DMY,            "DMY", 1) \
  SYSTEM_FLAG(  3, FLAG_MDY,            "MDY", 1) \
  SYSTEM_FLAG(  4, FLAG_CPXRES,         "CPXRES", 0) \
  SYSTEM_FLAG(  5, FLAG_CPXj,           "CPX\xa1I", 0) \
  SYSTEM_FLAG(  6, FLAG_POLAR,          "POLAR", 0) \
  SYSTEM_FLAG(  7, FLAG_FRACT,          "FRACT", 0) \
  SYSTEM_FLAG(  8, FLAG_PROPFR,         "PROPFR", 0) \
  SYSTEM_FLAG(  9, FLAG_DENANY,         "DENANY", 0) \
  SYSTEM_FLAG( 10, FLAG_DENFIX,         "DENFIX", 0) \
  SYSTEM_FLAG( 11, FLAG_CARRY,          "CARRY", 0) \
  SYSTEM_FLAG( 12, FLAG_OVERFLOW,       "OVERFL", 0) \
  SYSTEM_FLAG( 13, FLAG_LEAD0,          "LEAD.0", 0) \
  SYSTEM_FLAG( 14, FLAG_ALPHA,          "ALPHA", 0) \
  SYSTEM_FLAG( 15, FLAG_alphaCAP,       "\x83\xb1" "CAP", 1) \
  SYSTEM_FLAG( 16, FLAG_RUNTIM,         "RUNTIM", 1) \
  SYSTEM_FLAG( 17, FLAG_AMORT_HP12C,    "HP12C", 0) \
  SYSTEM_FLAG( 18, FLAG_spare,          "SPARE", 1) \
  SYSTEM_FLAG( 19, FLAG_TRACE,          "\xa3\x99TRACE", 0) \
  SYSTEM_FLAG( 20, FLAG_USER,           "USER", 0) \
  SYSTEM_FLAG( 21, FLAG_LOWBAT,         "LOWBAT", 1) \
  SYSTEM_FLAG( 22, FLAG_SLOW,           "SLOW", 0) \
  SYSTEM_FLAG( 23, FLAG_SPCRES,         "SPCRES", 0) \
  SYSTEM_FLAG( 24, FLAG_SSIZE8,         "SSIZE8", 0) \
  SYSTEM_FLAG( 25, FLAG_QUIET,          "QUIET", 0) \
  SYSTEM_FLAG( 26, FLAG_WRAPEND,        "WRPEND", 1) \
  SYSTEM_FLAG( 27, FLAG_MULTx,          "MULT\x80\xd7", 0) \
  SYSTEM_FLAG( 28, FLAG_ENGOVR,         "ENGOVR", 0) \
  SYSTEM_FLAG( 29, FLAG_GROW,           "GROW", 0) \
  SYSTEM_FLAG( 30, FLAG_AUTOFF,         "AUTOFF", 0) \
  SYSTEM_FLAG( 31, FLAG_AUTXEQ,         "AUTXEQ", 0) \
  SYSTEM_FLAG( 32, FLAG_PRTACT,         "\xa3\x99" "ACT", 1) \
  SYSTEM_FLAG( 33, FLAG_NUMIN,          "NUM.IN", 0) \
  SYSTEM_FLAG( 34, FLAG_ALPIN,          "ALP.IN", 0) \
  SYSTEM_FLAG( 35, FLAG_ASLIFT,         "ASLIFT", 1) \
  SYSTEM_FLAG( 36, FLAG_IGN1ER,         "IGN1ER", 0) \
  SYSTEM_FLAG( 37, FLAG_INTING,         "INTING", 1) \
  SYSTEM_FLAG( 38, FLAG_SOLVING,        "SOLVING", 1) \
  SYSTEM_FLAG( 39, FLAG_VMDISP,         "VMDISP", 1) \
  SYSTEM_FLAG( 40, FLAG_USB,            "USB", 1) \
  SYSTEM_FLAG( 41, FLAG_ENDPMT,         "ENDPMT", 1) \
  SYSTEM_FLAG( 42, FLAG_FRCSRN,         "FRCSRN", 0) \
  SYSTEM_FLAG( 43, FLAG_HPRP,           "RP\xa4\xd7\xa4\xdf", 0) \
  SYSTEM_FLAG( 44, FLAG_SBdate,         "SBdate", 0) \
  SYSTEM_FLAG( 45, FLAG_SBtime,         "SBtime", 0) \
  SYSTEM_FLAG( 46, FLAG_SBcr,           "SBcr", 0) \
  SYSTEM_FLAG( 47, FLAG_SBcpx,          "SBcpx", 0) \
  SYSTEM_FLAG( 48, FLAG_SBang,          "SBang", 0) \
  SYSTEM_FLAG( 49, FLAG_SBfrac,         "SBfrac", 0) \
  SYSTEM_FLAG( 50, FLAG_SBint,          "SBint", 0) \
  SYSTEM_FLAG( 51, FLAG_SBmx,           "SBmx", 0) \
  SYSTEM_FLAG( 52, FLAG_SBtvm,          "SBtvm", 0) \
  SYSTEM_FLAG( 53, FLAG_SBoc,           "SBoc", 0) \
  SYSTEM_FLAG( 54, FLAG_SBss,           "SBss", 0) \
  SYSTEM_FLAG( 55, FLAG_SBstpw,         "SBstw", 0) \
  SYSTEM_FLAG( 56, FLAG_SBser,          "SBser", 0) \
  SYSTEM_FLAG( 57, FLAG_SBprn,          "SBprn", 0) \
  SYSTEM_FLAG( 58, FLAG_SBbatV,         "SBbatV", 0) \
  SYSTEM_FLAG( 59, FLAG_SBshfR,         "SBshfR", 0) \
  SYSTEM_FLAG( 60, FLAG_HPBASE,         "BASE\xa4\xd7\xa4\xdf", 0) \
  SYSTEM_FLAG( 61, FLAG_2TO10,          "1024\xa4\x8f", 0) \
  SYSTEM_FLAG( 62, FLAG_SH_LONGPRESS,   "KEY.LP", 0) \
  SYSTEM_FLAG( 63, FLAG_WRAPEDG,        "WRPEDG", 1) \
  SYSTEM_FLAG( 64, FLAG_MONIT,          "MONIT", 0) \
  SYSTEM_FLAG( 65, FLAG_FRCYC,          "FRCYC", 0) \
  SYSTEM_FLAG( 66, FLAG_HPCONV,         "CONV\xa4\xd7\xa4\xdf", 0) \
  SYSTEM_FLAG( 67, FLAG_NUMLOCK,        "NUM", 0) \
  SYSTEM_FLAG( 68, FLAG_CPXMULT,        "CPXmul", 0) \
  SYSTEM_FLAG( 69, FLAG_ERPN,           "eRPN", 0) \
  SYSTEM_FLAG( 70, FLAG_LARGELI,        "dLrgLI", 0) \
  SYSTEM_FLAG( 71, FLAG_IRFRAC,         "IRFRAC", 0) \
  SYSTEM_FLAG( 72, FLAG_IRFRQ,          "IRFR", 1) \
  SYSTEM_FLAG( 73, FLAG_PFX_ALL,        "PFX.All", 0) \
  SYSTEM_FLAG( 74, FLAG_DREAL,          "d\xa1$.0", 0) \
  SYSTEM_FLAG( 75, FLAG_CPXPLOT,        "PLcxp", 0) \
  SYSTEM_FLAG( 76, FLAG_SHOWX,          "PLx.ax", 0) \
  SYSTEM_FLAG( 77, FLAG_SHOWY,          "PLy.ax", 0) \
  SYSTEM_FLAG( 78, FLAG_PBOX,           "PLbox", 0) \
  SYSTEM_FLAG( 79, FLAG_PCROS,          "PLcros", 0) \
  SYSTEM_FLAG( 80, FLAG_PPLUS,          "PLplus", 0) \
  SYSTEM_FLAG( 81, FLAG_PLINE,          "PLline", 0) \
  SYSTEM_FLAG( 82, FLAG_SCALE,          "PLxy:1", 0) \
  SYSTEM_FLAG( 83, FLAG_VECT,           "PLvec", 0) \
  SYSTEM_FLAG( 84, FLAG_NVECT,          "PLnvec", 0) \
  SYSTEM_FLAG( 85, FLAG_US,             "CONV\xa4\xe4\xa4\xe2", 0) \
  SYSTEM_FLAG( 86, FLAG_MNUp1,          "MNUp1", 0) \
  SYSTEM_FLAG( 87, FLAG_SBwoy,          "SBwoy", 0) \
  SYSTEM_FLAG( 88, FLAG_TOPHEX,         "KEY\xa4\xd0\xa0\x8b\xa4\xd5", 0) \
  SYSTEM_FLAG( 89, FLAG_BCD,            "BCD", 0) \
  SYSTEM_FLAG( 90, FLAG_PCURVE,         "PLcurve", 0) \
  SYSTEM_FLAG( 91, FLAG_CLX_DROP,       "\xa1\x90" "DROP", 0) \
  SYSTEM_FLAG( 92, FLAG_BASE_MYM,       "MyMb", 0) \
  SYSTEM_FLAG( 93, FLAG_G_DOUBLETAP,    "g.2Tp", 0) \
  SYSTEM_FLAG( 94, FLAG_BASE_HOME,      "HOMEb", 0) \
  SYSTEM_FLAG( 95, FLAG_MYM_TRIPLE,     "MyM\xa9\xf1", 0) \
  SYSTEM_FLAG( 96, FLAG_HOME_TRIPLE,    "HOME\xa9\xf1", 0) \
  SYSTEM_FLAG( 97, FLAG_SHFT_4s,        "SH.4s", 0) \
  SYSTEM_FLAG( 98, FLAG_FGLNLIM,        "fg.LIM", 0) \
  SYSTEM_FLAG( 99, FLAG_FGLNFUL,        "fg.FUL", 0) \
  SYSTEM_FLAG(100, FLAG_FGGR,           "fg.GR", 0) \
  SYSTEM_FLAG(101, FLAG_3DPHYS,         "3DPHYS", 0) \
  SYSTEM_FLAG(102, FLAG_3DXYZ,          "3Dxyz", 0) \
  SYSTEM_FLAG(103, FLAG_PRTEN,          "\xa3\x99" "EN", 0) \
  SYSTEM_FLAG(104, FLAG_NORM,           "\xa3\x99NORM", 0) \

// Turns the table into constants. FLAG_TDM24, number 0 and unprotected, becomes 0x8000;
// FLAG_SSIZE8, number 24, becomes 0x8018; FLAG_ASLIFT, number 35 and protected, becomes 0xC023.
// These values exceed 32767, so a 16-bit variable holding one must be unsigned. Changing the
// protected column changes the value of the constant as well, so code must compare against the
// macro or mask the upper bits, not rely on a literal.
enum {
// Only the number, the macro and the protection are used here; the catalog name is dropped. The
// number is combined by a bitwise or, so it must stay below 0x4000 or it would run into the
// protection bit. The comma at the end separates the enumerators, and C++ accepts it after the
// last one. The definition is removed right after the list, which leaves the name free for another
// expansion with a different meaning.
#define SYSTEM_FLAG(number, macro, name, protect) macro = 0x8000 | ((protect) ? 0x4000 : 0) | (number),
  SYSTEM_FLAG_LIST
#undef SYSTEM_FLAG
};
// One more than the highest number in the list, so valid numbers satisfy number < 105. It is
// written by hand and not derived from the table: adding an entry with number 105 means raising
// this to 106. It counts plain numbers, so a flag code must lose bits 15 and 14 before it is
// compared with this limit; 0x8068, for instance, is number 104.
#define NUMBER_OF_SYSTEM_FLAGS 105
