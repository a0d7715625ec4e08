// Boxes and values on settings keys, the composed key text and the box
// glyphs.
//
// Rules of this file:
// 1. indexOfRadioCbEepromItems holds one row per item; fnCbIsSet reads the
//    state each row's kind names and changes no setting, except that it
//    clears one flag of an exclusive pair found both set.
// 2. figlabel never writes past its 32-byte buffer: the label is taken only
//    up to 15 bytes and the show text only while the whole fits in 14 bytes
//    before its conversion, which at most doubles it.
#include "menus/softkeyStates.h"
#include "menus/softkeys.h"

#include "core/calculatorSettings.h"
#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/keySettings.h"
#include "core/printerState.h"
#include "core/stack.h"
#include "core/store.h"
#include "core/systemFlags.h"
#include "graphs/plotSettings.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboardLayouts.h"
#include "mathematics/angles.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "pelmo-gtk/hal/lcd.h"
#include "settings/settingsTable.h"
#include "statistics/plotStatistics.h"
#include "statistics/stats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

// ---------------------------------------------------------------------------
// The table of boxes
// ---------------------------------------------------------------------------
#define FIT(i, p)  {i, p, CB_JC}
// The cast keeps the low 16 bits of a flag's code, because param is a uint16_t. A reader that
// looks for a flag has to cut its own copy in the same way before comparing, as checkBoxIsOn does.
#define FLG(i, f)  {i, (uint16_t)(f), CB_JC}

// The meaning of param depends on the row's kind. For a radio row it is the value radioSource must
// answer for the button to be lit. For a check box it is a key that checkBoxIsOn looks up. In a
// macro row it repeats the item and is not read. RB_SA rows hold the function of the key plus
// 16384, so 16384 itself stands for function 0 and 18124 for function 1740.
const radiocb_t indexOfRadioCbEepromItems[NUMBER_OF_RADIO_CB_ITEMS] = {
  {ITM_DEG, 2, RB_AM}, {ITM_DMS, 3, RB_AM}, {ITM_GRAD, 1, RB_AM}, {ITM_MULPI, 4, RB_AM}, {ITM_RAD, 0, RB_AM},
  {ITM_DMY, 0, RB_DF}, {ITM_MDY, 2, RB_DF}, {ITM_YMD, 1, RB_DF},
  {ITM_INP_DEF_Ombri, ID_OMBRI, RB_ID}, {ITM_INP_DEF_CPXDP, ID_CPXDP, RB_ID}, {ITM_INP_DEF_DP, ID_DP, RB_ID}, {ITM_INP_DEF_LI, ID_LI, RB_ID},
  {ITM_1COMPL, SIM_1COMPL, RB_IM}, {ITM_2COMPL, SIM_2COMPL, RB_IM}, {ITM_SIGNMT, SIM_SIGNMT, RB_IM}, {ITM_UNSIGN, SIM_UNSIGN, RB_IM},
  {ITM_WS8, 8, RB_WS}, {ITM_WS16, 16, RB_WS}, {ITM_WS32, 32, RB_WS}, {ITM_WS64, 64, RB_WS},
  {ITM_N_KEY_ALPHA, 18124, RB_SA}, {ITM_N_KEY_FSH, 18115, RB_SA}, {ITM_N_KEY_GSH, 18116, RB_SA}, {ITM_N_KEY_FGSH, 18277, RB_SA},
  {ITM_N_KEY_USER, 18113, RB_SA}, {ITM_N_KEY_SIGMA, 16817, RB_SA}, {ITM_N_KEY_NIL, 16384, RB_SA}, {ITM_N_KEY_XFACT, 16492, RB_SA},
  {ITM_N_KEY_DRG, 18257, RB_SA}, {ITM_N_KEY_Rup, 16423, RB_SA}, {ITM_N_KEY_op_j_pol, 18179, RB_SA}, {ITM_N_KEY_SNAP, 17789, RB_SA},
  {ITM_N_KEY_STOPW, 18006, RB_SA},
  {ITM_F1234, 223, RB_F}, {ITM_F14, 221, RB_F}, {ITM_F124, 222, RB_F},
  {ITM_M1234, 226, RB_M}, {ITM_M14, 224, RB_M}, {ITM_M124, 225, RB_M},
  {ITM_BCDU, BCDu, RB_BCD}, {ITM_BCD9, BCD9c, RB_BCD}, {ITM_BCD10, BCD10c, RB_BCD},
  {ITM_M_GROW, 1533, RB_GW}, {ITM_M_WRAP, 1541, RB_GW},
  {ITM_POLAR, 239, RB_CM}, {ITM_RECT, 238, RB_CM},
  {ITM_CPXI, 232, RB_CU}, {ITM_CPXJ, 233, RB_CU},
  {ITM_ENGOVR, 241, RB_DO}, {ITM_SCIOVR, 240, RB_DO},
  {ITM_MULTCR, 235, RB_PS}, {ITM_MULTDOT, 234, RB_PS},
  {ITM_SSIZE4, 236, RB_SS}, {ITM_SSIZE8, 237, RB_SS},
  {ITM_CLK12, 231, RB_TF}, {ITM_CLK24, 230, RB_TF},
  {ITM_BEGINP, 242, RB_TV}, {ITM_ENDP, 243, RB_TV},
  {ITM_USER_Pelmo, USER_Pelmo, RB_KY}, {ITM_USER_Oxmor, USER_Oxmor, RB_KY}, {ITM_USER_Fyrel, 66, RB_KY},
  {ITM_2BIN, 2, RB_HX}, {ITM_2OCT, 8, RB_HX}, {ITM_2DEC, 10, RB_HX}, {ITM_2HEX, 16, RB_HX},
  {ITM_GAPDOT_L, 849, RB_IP}, {ITM_GAPWIDDOT_L, 2143, RB_IP}, {ITM_GAPPER_L, 820, RB_IP}, {ITM_GAPWIDPER_L, 2144, RB_IP},
  {ITM_GAPCOM_L, 818, RB_IP}, {ITM_GAPWIDCOM_L, 2145, RB_IP}, {ITM_GAPAPO_L, 813, RB_IP}, {ITM_GAPNARAPO_L, 2146, RB_IP},
  {ITM_GAPSPC_L, 873, RB_IP}, {ITM_GAPNARSPC_L, 870, RB_IP}, {ITM_GAPDBLSPC_L, 868, RB_IP}, {ITM_GAPUND_L, 833, RB_IP},
  {ITM_GAPNIL_L, 0, RB_IP},
  {ITM_GAPDOT_R, 849, RB_FP}, {ITM_GAPWIDDOT_R, 2143, RB_FP}, {ITM_GAPPER_R, 820, RB_FP}, {ITM_GAPWIDPER_R, 2144, RB_FP},
  {ITM_GAPCOM_R, 818, RB_FP}, {ITM_GAPWIDCOM_R, 2145, RB_FP}, {ITM_GAPAPO_R, 813, RB_FP}, {ITM_GAPNARAPO_R, 2146, RB_FP},
  {ITM_GAPSPC_R, 873, RB_FP}, {ITM_GAPNARSPC_R, 870, RB_FP}, {ITM_GAPDBLSPC_R, 868, RB_FP}, {ITM_GAPUND_R, 833, RB_FP},
  {ITM_GAPNIL_R, 0, RB_FP},
  {ITM_GAPDOT_RX, 849, RB_RX}, {ITM_GAPWIDDOT_RX, 2143, RB_RX}, {ITM_GAPPER_RX, 820, RB_RX}, {ITM_GAPWIDPER_RX, 2144, RB_RX},
  {ITM_GAPCOM_RX, 818, RB_RX}, {ITM_GAPWIDCOM_RX, 2145, RB_RX},
  {ITM_PRINTERHP, PRINTER_HP, RB_PRM}, {ITM_PRINTERMARTEL, 1, RB_PRM},
  {ITM_PRINTERON, 1, RB_PRON}, {ITM_PRINTEROFF, 0, RB_PRON},
  {ITM_MAN, 0, RB_PM}, {ITM_NORM, 1, RB_PM}, {ITM_TRACE, 2, RB_PM}, {ITM_STRACE, 3, RB_PM},
  {ITM_S08, ITM_S08, MB_MAC}, {ITM_U08, ITM_U08, MB_MAC}, {ITM_S16, ITM_S16, MB_MAC}, {ITM_U16, ITM_U16, MB_MAC},
  {ITM_S32, ITM_S32, MB_MAC}, {ITM_U32, ITM_U32, MB_MAC}, {ITM_S64, ITM_S64, MB_MAC}, {ITM_U64, ITM_U64, MB_MAC},
  {ITM_SETCHN, ITM_SETCHN, MB_MAC}, {ITM_SETEUR, ITM_SETEUR, MB_MAC}, {ITM_SETIND, ITM_SETIND, MB_MAC}, {ITM_SETJPN, ITM_SETJPN, MB_MAC},
  {ITM_SETUK, ITM_SETUK, MB_MAC}, {ITM_SETUSA, ITM_SETUSA, MB_MAC}, {ITM_SETDFLT, ITM_SETDFLT, MB_MAC},
  FIT(ITM_T_LINF, 199), FIT(ITM_T_EXPF, 200), FIT(ITM_T_LOGF, 201), FIT(ITM_T_POWERF, 202), FIT(ITM_T_ROOTF, 203),
  FIT(ITM_T_HYPF, 204), FIT(ITM_T_PARABF, 205), FIT(ITM_T_CAUCHF, 206), FIT(ITM_T_GAUSSF, 207),
  FLG(ITM_3DPHYS, FLAG_3DPHYS), FLG(ITM_3DXYZ, FLAG_3DXYZ), FLG(ITM_G_DOUBLETAP, FLAG_G_DOUBLETAP), FLG(ITM_SHTIM, FLAG_SHFT_4s),
  FLG(ITM_CB_CPXRES, FLAG_CPXRES), FLG(ITM_CB_SPCRES, FLAG_SPCRES), FLG(ITM_CB_LEADING_ZERO, FLAG_LEAD0), FLG(ITM_HPRP, FLAG_HPRP),
  FLG(ITM_MNUp1, FLAG_MNUp1), FLG(ITM_HPBASE, FLAG_HPBASE), FLG(ITM_AMORT_HP12C, FLAG_AMORT_HP12C), FLG(ITM_2TO10, FLAG_2TO10),
  FLG(ITM_DENANY, FLAG_DENANY), FLG(ITM_DENFIX, FLAG_DENFIX), FLG(ITM_PROPFR, FLAG_PROPFR), FLG(ITM_FRACT, FLAG_FRACT),
  FLG(ITM_PRTACT, FLAG_PRTACT), FLG(ITM_ERPN, FLAG_ERPN), FLG(ITM_CARRY, FLAG_CARRY), FLG(ITM_OVERFLOW, FLAG_OVERFLOW),
  FLG(ITM_FRCYC, FLAG_FRCYC), FLG(ITM_LARGELI, FLAG_LARGELI), FLG(ITM_IRFRAC, FLAG_IRFRAC), FLG(ITM_CPXPLOT, FLAG_CPXPLOT),
  FLG(ITM_SHOWX, FLAG_SHOWX), FLG(ITM_SHOWY, FLAG_SHOWY), FLG(ITM_PBOX, FLAG_PBOX), FLG(ITM_PCURVE, FLAG_PCURVE),
  FLG(ITM_PCROS, FLAG_PCROS), FLG(ITM_PPLUS, FLAG_PPLUS), FLG(ITM_PLINE, FLAG_PLINE), FLG(ITM_SCALE, FLAG_SCALE),
  FLG(ITM_VECT, FLAG_VECT), FLG(ITM_NVECT, FLAG_NVECT), FLG(CHR_num, FLAG_NUMLOCK), FLG(ITM_USERMODE, FLAG_USER),
  FLG(ITM_SH_LONGPRESS, FLAG_SH_LONGPRESS), FLG(ITM_DREAL, FLAG_DREAL), FLG(ITM_CPXMULT, FLAG_CPXMULT), FLG(ITM_BCD, FLAG_BCD),
  FLG(ITM_TOPHEX, FLAG_TOPHEX), FLG(ITM_FGGR, FLAG_FGGR),
  {ITM_T_ORTHOF, 208, CB_JC},
  {ITM_USER_Fyrelf_g, USER_Fyrelf_g, CB_JC}, {ITM_USER_Fyrelbk_fg, USER_Fyrelbk_fg, CB_JC}, {ITM_USER_Fyrelfg_bk, USER_Fyrelfg_bk, CB_JC},
  {ITM_USER_Fyrelfg_g, USER_Fyrelfg_g, CB_JC},
  {ITM_INTG, 191, CB_JC}, {ITM_DIFF, 192, CB_JC}, {ITM_RMS, 193, CB_JC}, {ITM_SHADE, 194, CB_JC},
  {CHR_case, 198, CB_JC}, {ITM_SCR, 214, CB_JC}, {ITM_TEST, 180, CB_JC},
  FLG(ITM_BASE_MYM, FLAG_BASE_MYM), FLG(ITM_BASE_HOME, FLAG_BASE_HOME), FLG(ITM_MYMx3, FLAG_MYM_TRIPLE), FLG(ITM_HOMEx3, FLAG_HOME_TRIPLE),
  FLG(ITM_FGLNLIM, FLAG_FGLNLIM), FLG(ITM_FGLNFUL, FLAG_FGLNFUL),
};
static_assert(std::size(indexOfRadioCbEepromItems) == NUMBER_OF_RADIO_CB_ITEMS);

#undef FIT
#undef FLG

// The check boxes of the curve-fitting models: one bit of lrSelection each.
static const struct {
  // The param of the table row, 199 to 207. The masks double from one entry to the next, so 203,
  // the fifth, has mask 16.
  uint16_t param;
  uint16_t mask;
} fittingParams[9] = {{199, 1}, {200, 2}, {201, 4}, {202, 8}, {203, 16}, {204, 32}, {205, 64}, {206, 128}, {207, 256}};

// The system flags a check box shows as they are.
static const int32_t systemFlagParams[43] = {
  FLAG_CPXRES, FLAG_SPCRES, FLAG_LEAD0,   FLAG_HPRP,    FLAG_MNUp1,  FLAG_HPBASE, FLAG_AMORT_HP12C, FLAG_2TO10,   FLAG_DENANY,
  FLAG_DENFIX, FLAG_PROPFR, FLAG_FRACT,   FLAG_PRTACT,  FLAG_ERPN,   FLAG_CARRY,  FLAG_OVERFLOW,    FLAG_FRCYC,   FLAG_LARGELI,
  FLAG_IRFRAC, FLAG_CPXPLOT, FLAG_SHOWX,  FLAG_SHOWY,   FLAG_PBOX,   FLAG_PCURVE, FLAG_PCROS,       FLAG_PPLUS,   FLAG_PLINE,
  FLAG_SCALE,  FLAG_VECT,   FLAG_NVECT,   FLAG_NUMLOCK, FLAG_USER,   FLAG_SH_LONGPRESS, FLAG_DREAL, FLAG_CPXMULT, FLAG_TOPHEX,
  FLAG_BCD,    FLAG_G_DOUBLETAP, FLAG_SHFT_4s, FLAG_FGGR, FLAG_3DPHYS, FLAG_3DXYZ, FLAG_TRACE,
};

// The four layout variants count as one family for the RB_KY radio button, while each of them also
// has a check box of its own in checkBoxIsOn.
static bool isFyrelLayoutCode(uint8_t model) {
  return model == USER_Fyrelf_g || model == USER_Fyrelbk_fg || model == USER_Fyrelfg_bk || model == USER_Fyrelfg_g;
}

// The value a radio row compares with its param.
static int32_t radioSource(const radiocb_t &row) {
  // Each case answers in the units of the params of its group. A two-way setting is turned into
  // the param of one of its two rows, so one button of the pair lights and the other does not. The
  // default of -1 can match no row, since param is unsigned.
  switch(row.radioButton) {
    case RB_AM:   return currentAngularMode;
    // FLAG_YMD is asked first and wins over FLAG_DMY; with neither set the order is month first,
    // param 2.
    case RB_DF:   return getSystemFlag(FLAG_YMD) ? 1 : getSystemFlag(FLAG_DMY) ? 0 : 2;
    case RB_DI:   return displayFormat;
    case RB_ID:   return Input_Default;
    case RB_IM:   return shortIntegerMode;
    case RB_WS:   return shortIntegerWordSize;
    // The same offset of 16384 as in the table rows: function 0 gives 16384, which lights the
    // ITM_N_KEY_NIL row.
    case RB_SA:   return (uint16_t)(Norm_Key_00.func + 16384);
    case RB_F:    return LongPressF;
    case RB_M:    return LongPressM;
    case RB_BCD:  return bcdDisplaySign;
    case RB_GW:   return getSystemFlag(FLAG_GROW) ? 1533 : 1541;
    case RB_CM:   return getSystemFlag(FLAG_POLAR) ? 239 : 238;
    case RB_CU:   return getSystemFlag(FLAG_CPXj) ? 233 : 232;
    case RB_DO:   return getSystemFlag(FLAG_ENGOVR) ? 241 : 240;
    case RB_PS:   return getSystemFlag(FLAG_MULTx) ? 235 : 234;
    case RB_SS:   return getSystemFlag(FLAG_SSIZE8) ? 237 : 236;
    case RB_TF:   return getSystemFlag(FLAG_TDM24) ? 230 : 231;
    case RB_TV:   return getSystemFlag(FLAG_ENDPMT) ? 243 : 242;
    // The ITM_USER_Fyrel row has param 66, which is not one of the four variant codes, so any
    // variant in force is answered as 66 for that row. The other rows of the group compare with
    // calcModel itself.
    case RB_KY:   return (row.itemNr == ITM_USER_Fyrel && isFyrelLayoutCode(calcModel)) ? 66 : calcModel;
    // fnCbIsSet has already left with NOVAL when the base is 0, so a base key is compared here
    // just while a base is pending.
    case RB_HX:   return (int32_t)lastIntegerBase;
    case RB_IP:   return gapItemLeft;
    case RB_FP:   return gapItemRight;
    case RB_RX:   return gapItemRadix;
    case RB_PRM:  return printerState.printer_model;
    case RB_PRON: return printerState.print_on ? 1 : 0;
    // The two flags form a two-bit number: none set is 0 (ITM_MAN), FLAG_NORM alone 1, FLAG_TRACE
    // alone 2, and both together 3 (ITM_STRACE).
    case RB_PM:   return (getSystemFlag(FLAG_TRACE) ? 2 : 0) | (getSystemFlag(FLAG_NORM) ? 1 : 0);
    default:      return -1;
  }
}

// An integer macro counts as in force when both settings it stands for match: ITM_S16 needs word
// size 16 and SIM_2COMPL. With word size 16 and SIM_UNSIGN the lit diamond is that of ITM_U16.
static bool macroIsInForce(int16_t item) {
  static const struct {
    int16_t item;
    uint8_t wordSize;
    uint8_t mode;
  } bytes[] = {{ITM_S08, 8, SIM_2COMPL},  {ITM_U08, 8, SIM_UNSIGN},  {ITM_S16, 16, SIM_2COMPL}, {ITM_U16, 16, SIM_UNSIGN},
               {ITM_S32, 32, SIM_2COMPL}, {ITM_U32, 32, SIM_UNSIGN}, {ITM_S64, 64, SIM_2COMPL}, {ITM_U64, 64, SIM_UNSIGN}};
  for(const auto &b : bytes) {
    if(b.item == item) {
      // A listed item is decided here, also when the answer is false, so isConfigCommon is asked
      // about the remaining macros, the regional set-ups.
      return shortIntegerWordSize == b.wordSize && shortIntegerMode == b.mode;
    }
  }
  return isConfigCommon((uint16_t)item);
}

// The params of check boxes come from one number space but name different things, so they are
// tried in order: fitting models, then listed system flags, then single codes. A param found in an
// earlier list does not reach a later one, which matters when a new code is chosen.
static bool checkBoxIsOn(const radiocb_t &row) {
  for(const auto &f : fittingParams) {
    if(f.param == row.param) {
      // Several models can be selected together, so each box tests its own bit: lrSelection 5
      // lights params 199 (bit 1) and 201 (bit 4).
      return (lrSelection & f.mask) != 0;
    }
  }
  for(int32_t flag : systemFlagParams) {
    // The comparison uses the low 16 bits because the row stores no more, but getSystemFlag below
    // gets the full code from systemFlagParams.
    if((uint16_t)flag == row.param) {
      return getSystemFlag(flag);
    }
  }
  switch(row.param) {
    // This box is lit when no model is chosen or when 512 stands alone. As soon as another model
    // joins, for example 512 + 1 = 513, it goes dark.
    case 208:             return lrSelection == 0 || lrSelection == 512;
    case USER_Fyrelf_g:
    case USER_Fyrelbk_fg:
    case USER_Fyrelfg_bk:
    case USER_Fyrelfg_g:  return calcModel == row.param;
    case 191:             return PLOT_INTG;
    case 192:             return PLOT_DIFF;
    case 193:             return PLOT_RMS;
    case 194:             return PLOT_SHADE;
    case 198:             return alphaCase == AC_UPPER;
    case 214:             return scrLock != 0;
    // The box of ITM_TEST has no state behind it and is drawn unlit.
    case 180:             return false;
    default:              return getSystemFlag((int32_t)row.param);  // the exclusive pairs
  }
}

// Of a pair of exclusive flags found both set, the second loses.
static void settleExclusivePair(int16_t item) {
  static const struct {
    int16_t item1, item2;
    // keep names the surviving flag, and it does not follow the order of the items: the first pair
    // keeps the flag of item1, the other two keep that of item2.
    int32_t keep, clear;
  } pairs[] = {
    {ITM_BASE_MYM, ITM_BASE_HOME, FLAG_BASE_MYM, FLAG_BASE_HOME},
    {ITM_MYMx3, ITM_HOMEx3, FLAG_HOME_TRIPLE, FLAG_MYM_TRIPLE},
    {ITM_FGLNLIM, ITM_FGLNFUL, FLAG_FGLNFUL, FLAG_FGLNLIM},
  };
  for(const auto &p : pairs) {
    // The pair is looked at when one of its own items is asked for, so both flags can stay set
    // until a menu with such a key is drawn.
    if((item == p.item1 || item == p.item2) && getSystemFlag(p.keep) && getSystemFlag(p.clear)) {
      _clearSystemFlag(p.clear);
    }
  }
}

// Finds the item's row and lets the row's kind choose the reader: checkBoxIsOn, macroIsInForce, or
// radioSource compared with param. An item without a row keeps NOVAL and gets no box. The absolute
// value lets callers pass a menu code as it stands.
int8_t fnCbIsSet(int16_t item) {
  item = (int16_t)abs(item);
  // An item that is not available shows no box at all. This way out also skips
  // settleExclusivePair, so no flag changes for it.
  if(itemNotAvail(item)) {
    return NOVAL;
  }
  int8_t result = NOVAL;
  // The loop runs to the end of the table without stopping at a match. That is harmless with one
  // row per item; with two rows the later one would decide.
  for(const radiocb_t &row : indexOfRadioCbEepromItems) {
    if(row.itemNr != item) {
      continue;
    }
    if(row.radioButton == CB_JC) {
      result = checkBoxIsOn(row) ? CB_TRUE : CB_FALSE;
    }
    else if(row.radioButton == MB_MAC) {
      result = macroIsInForce(item) ? MB_TRUE : MB_FALSE;
    }
    else if(row.radioButton == RB_HX && lastIntegerBase == 0) {
      // While no base is pending, the base keys show no box, instead of a row of unlit buttons.
      return NOVAL;
    }
    else {
      result = radioSource(row) == row.param ? RB_TRUE : RB_FALSE;
    }
  }
  // Settling comes after the state was read, so the losing item of a pair found both set still
  // shows its box lit in this call and goes dark at the next one.
  settleExclusivePair(item);
  return result;
}

// ---------------------------------------------------------------------------
// Values on keys
// ---------------------------------------------------------------------------
int16_t getBeepVolume(void) {
  return NOVAL;
}

// All display formats share displayFormatDigits, so the number is shown on the key of the format
// in force and the other format keys get NOVAL. With DF_FIX and 4 digits, FIX shows 4 while SCI
// and ENG show nothing.
static int16_t formatDigitsWhile(uint8_t format) {
  return displayFormat == format ? (int16_t)displayFormatDigits : (int16_t)NOVAL;
}

static int16_t statisticalDataPoints(void) {
  // Without sums the count is 0, which the key shows as a number; this is not the same as NOVAL,
  // which shows none. The test has to come before SIGMA_N is read.
  if(statisticalSumsPointer == nullptr) {
    return 0;
  }
  bool error = false;
  return (int16_t)(uint16_t)realToUint32Pelmo(SIGMA_N, &error);
}

// Each case answers the setting behind one key, read afresh on every call. Some answers are codes
// meant for changeSoftKey, which turns them into text before the key is drawn, so a change to them
// has to be made in both places.
int16_t fnItemShowValue(int16_t item) {
  item = (int16_t)abs(item);
  switch(item) {
    case ITM_RMODE:         return roundingMode;
    // The mask keeps the nine model bits (1 + 2 + ... + 256 = 511) and drops 512, so that
    // selection alone reads as 0.
    case ITM_BESTF:         return (int16_t)(lrSelection & 0x1FF);
    case ITM_ALL:           return formatDigitsWhile(DF_ALL);
    case ITM_FIX:           return formatDigitsWhile(DF_FIX);
    case ITM_SCI:           return formatDigitsWhile(DF_SCI);
    case ITM_ENG:           return formatDigitsWhile(DF_ENG);
    case ITM_SIGFIG:        return formatDigitsWhile(DF_SF);
    case ITM_UNIT:          return formatDigitsWhile(DF_UN);
    case ITM_DSTACK:        return displayStack;
    case ITM_DSP:
    case ITM_SET_NDEC:      return displayFormatDigits;
    case ITM_TDISP:         return timeDisplayFormatDigits;
    case ITM_WSIZE:         return shortIntegerWordSize;
    case ITM_BASENR:        return dispBase;
    case ITM_PRINTERDLAY:   return (int16_t)printerState.delay;
    case ITM_TIMER_SIGMA_T:
    case ITM_TIMER_SIGMA_L: return statisticalDataPoints();
    // Not a number to show: changeSoftKey recognises 32700 to 32705 and replaces them with the
    // name of the format. The offset keeps them apart from ordinary values and leaves room below
    // the int16_t limit of 32767.
    case ITM_DSPCYCLE:      return (int16_t)(displayFormat + 32700);
    case ITM_HASH_Zorb:     return lastIntegerBase == 0 ? (int16_t)NOVAL : (int16_t)lastIntegerBase;
    case ITM_SHOIREP:       return displayStackSHOIDISP;
    case ITM_MZOOMY:
    // The statistics plot has a zoom of its own, so the same key reads a different variable in
    // that mode.
    case ITM_PZOOMY:        return calcMode == CM_PLOT_STAT ? PLOT_ZOOM : PLOT_ZMY;
    // A stored 0 is shown as 34 here, and ITM_SETSIG2 below does the same.
    case ITM_SETFDIGS:      return fractionDigits == 0 ? 34 : fractionDigits;
    // The lock and the setting for the next character are merged, so either of them marks the key.
    // changeSoftKey turns 1 into the sub text and 2 into the sup text, and shows nothing for 0.
    case ITM_SCR:           return (int16_t)((nextChar | scrLock) & 3);
    case ITM_HIDE:          return exponentHideLimit;
    case ITM_SETSIG2:       return significantDigits == 0 ? 34 : significantDigits;
    case ITM_VOL:
    case ITM_VOLPLUS:
    case ITM_VOLMINUS:      return getBeepVolume();
    case ITM_RNG:           return exponentLimit;
    case ITM_SET_ADM:       return currentAngularMode;
    case ITM_SET_ISM:       return shortIntegerMode <= SIM_2COMPL ? (int16_t)shortIntegerMode : (int16_t)-1;
    case ITM_SET_REALDF:    return displayFormat;
    case ITM_SET_DMX:       return (int16_t)denMax;
    default:                break;
  }
  // Reached by items without a value of their own. The range test must come first, as it keeps the
  // index inside indexOfItems. figlabel shows neither ITEM_NOT_CODED nor NOVAL.
  if(item > 0 && item <= LAST_ITEM && indexOfItems[item].func == itemToBeCoded) {
    return ITEM_NOT_CODED;
  }
  return NOVAL;
}

// ---------------------------------------------------------------------------
// The key text
// ---------------------------------------------------------------------------
void add_digitglyph_to_tmp2(char *tmp2, int16_t xx) {
  char glyph[3];
  // The glyphs of 1 to 16 follow one another in the second byte, so the value is added to that of
  // STD_BASE_1: 1 adds 0 and 16 adds 15. Values outside the range take the zero glyph.
  if(xx >= 1 && xx <= 16) {
    glyph[0] = STD_BASE_1[0];
    glyph[1] = (char)((uint8_t)STD_BASE_1[1] + xx - 1);
    glyph[2] = 0;
  }
  else {
    memcpy(glyph, STD_BASE_0, 3);
  }
  // strcat needs tmp2 to be terminated already and to have room for two more bytes and the end
  // mark. That is why use_base_glyphs empties its buffer first.
  strcat(tmp2, glyph);
}

void use_base_glyphs(char *tmp1, int16_t xx) {
  tmp1[0] = 0;
  if(xx <= 16) {
    add_digitglyph_to_tmp2(tmp1, xx < 0 ? 0 : xx);
  }
  else if(xx <= 9999) {
    // The divisor starts at the highest decimal place, so no leading zero glyph appears, while
    // inner zeros stay: 305 starts at 100 and gives the glyphs 3, 0, 5. Four digits take 8 bytes
    // and the terminator, within the 12 the caller provides.
    int divisor = xx >= 1000 ? 1000 : xx >= 100 ? 100 : 10;
    for(; divisor > 0; divisor /= 10) {
      add_digitglyph_to_tmp2(tmp1, (int16_t)(xx / divisor % 10));
    }
  }
  else {
    snprintf(tmp1, 12, "%d", (int)xx);
  }
}

// Copies the glyph without its terminator and answers the new end. The caller has to write the end
// mark itself once it is done.
static size_t appendGlyph(char *out, size_t at, const char *glyph) {
  const size_t n = strlen(glyph);
  memcpy(out + at, glyph, n);
  return at + n;
}

char *figlabel(const char *label, const char *showText, int16_t showValue) {
  // The buffer is shared by all calls, so a caller that wants to cut the text or keep it across
  // another key copies it first, as showKey does.
  static char text[32];
  text[0] = 0;
  const size_t labelLength = strlen(label);
  if(labelLength <= 15) {
    memcpy(text, label, labelLength + 1);
  }
  if(showValue != NOVAL && showValue != ITEM_NOT_CODED) {
    if(showValue < 0) {
      strcat(text, STD_SUB_MINUS);
    }
    // Behind a label of 8 bytes a minus of 2 bytes and at most 8 bytes of digit glyphs fit easily
    // in the 32-byte buffer.
    if(labelLength <= 8) {
      char glyphs[12];
      use_base_glyphs(glyphs, (int16_t)abs(showValue));
      strcat(text, glyphs);
    }
  }
  size_t at = strlen(text);
  // The sum is taken before conversion. The worst case is 14 single characters that become two
  // bytes each: 28 bytes and the terminator, still inside text. Show text that does not fit is
  // left out whole, not cut.
  if(showText[0] != 0 && at + strlen(showText) <= 14) {
    for(size_t i = 0; showText[i] != 0;) {
      const uint8_t c = (uint8_t)showText[i];
      // The pair 01 01 is the mark separatorText leaves for no separator. Both bytes are consumed
      // together, so that neither reaches the subscript conversion.
      if(c == 0x01 && (uint8_t)showText[i + 1] == 0x01) {
        at = appendGlyph(text, at, STD_o_STROKE);
        i += 2;
      }
      else if(c < 0x80 || showText[i + 1] == 0) {
        char one[2] = {(char)c, 0};
        switch(c) {
          case ' ': at = appendGlyph(text, at, STD_OPEN_BOX);   break;
          case '+': at = appendGlyph(text, at, STD_SUB_PLUS);   break;
          case '-': at = appendGlyph(text, at, STD_SUB_MINUS);  break;
          case '\'':
          case ',':
          case '.':
          case '_': at = appendGlyph(text, at, one);            break;
          default:  at = appendGlyph(text, at, stringToSub(one)); break;
        }
        i++;
      }
      else {
        // Spaces would be invisible on the key, so three of them are replaced by drawn marks. The
        // em space becomes two boxes, 2 bytes turned into 4, which is the doubling the length test
        // above allows for.
        const char glyph[3] = {showText[i], showText[i + 1], 0};
        if(strcmp(glyph, STD_SPACE_PUNCTUATION) == 0) {
          at = appendGlyph(text, at, STD_OPEN_BOX);
        }
        else if(strcmp(glyph, STD_SPACE_4_PER_EM) == 0) {
          at = appendGlyph(text, at, STD_INV_BRIDGE);
        }
        else if(strcmp(glyph, STD_SPACE_EM) == 0) {
          at = appendGlyph(text, at, STD_OPEN_BOX STD_OPEN_BOX);
        }
        else {
          at = appendGlyph(text, at, glyph);
        }
        i += 2;
      }
    }
    // appendGlyph has written over the old terminator, so the text has no end until this line.
    text[at] = 0;
  }
  compressConversionName(text);
  return text;
}

// ---------------------------------------------------------------------------
// Box glyphs
// ---------------------------------------------------------------------------
void drawPixelArray(uint32_t xx, uint32_t yy, const int8_t (*coords)[2], int count, bool white) {
  for(int i = 0; i < count; i++) {
    // The sums are made in 64 bits with a sign. An offset left of column 0 then gives a negative
    // number that the test below drops, where unsigned arithmetic would wrap round to a huge
    // column.
    const int64_t x = (int64_t)xx + coords[i][0];
    const int64_t y = (int64_t)yy + coords[i][1];
    if(x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) {
      continue;
    }
    if(white) {
      setWhitePixel((uint32_t)x, (uint32_t)y);
    }
    else {
      setBlackPixel((uint32_t)x, (uint32_t)y);
    }
  }
}

// A box as eleven rows of ten columns: D dark, L light, '.' left alone.
typedef const char boxPicture_t[11][11];

// Each row is ten columns and the terminator, hence the 11 in the type. The lit button is dark
// throughout except for a light ring near its centre.
static const boxPicture_t radioOn = {
  "..LLLLLLL.", ".LLDDDDDLL", "L.DDDDDDD.", "LDDDLLLDDD", "LDDLDDDLDD", "LDDLDDDLDD",
  "LDDLDDDLDD", "LDDDLLLDDD", "LLDDDDDDDL", ".LLDDDDDLL", "..LLLLLLL.",
};
// The inside is made of dots, so the unlit button lets the face of the key show through.
static const boxPicture_t radioOff = {
  "..LLLLLLL.", ".LLDDDDDLL", "L.DD...DD.", "LDD.....DD", "LD.......D", "LD.......D",
  "LD.......D", "LDD.....DD", "LLDD...DDL", ".LLDDDDDLL", "..LLLLLLL.",
};
static const boxPicture_t checkOn = {
  "LLLLLLLLLL", "LDDDDDDDDD", "LDDDDDDDDD", "LDDLLLLLDD", "LDDLDDDLDD", "LDDLDDDLDD",
  "LDDLDDDLDD", "LDDLLLLLDD", "LDDDDDDDDD", "LDDDDDDDDD", "LLLLLLLLLL",
};
// The inside is left alone here as well, so it relies on the area having been cleared before.
static const boxPicture_t checkOff = {
  "LLLLLLLLLL", "LDDDDDDDDD", "LD.......D", "LD.......D", "LD.......D", "LD.......D",
  "LD.......D", "LD.......D", "LD.......D", "LDDDDDDDDD", "LLLLLLLLLL",
};

// The dark pixels first, then the light ones.
static void drawBoxPicture(uint32_t xx, uint32_t yy, const boxPicture_t &picture) {
  // Each list has room for all 11 x 10 = 110 pixels of a picture, so even a picture in a single
  // colour fits.
  int8_t dark[110][2], light[110][2];
  int    nDark = 0, nLight = 0;
  for(int8_t dy = 0; dy < 11; dy++) {
    for(int8_t dx = 0; dx < 10; dx++) {
      if(picture[dy][dx] == 'D') {
        dark[nDark][0] = dx;
        dark[nDark++][1] = dy;
      }
      else if(picture[dy][dx] == 'L') {
        light[nLight][0] = dx;
        light[nLight++][1] = dy;
      }
    }
  }
  drawPixelArray(xx, yy, dark, nDark, false);
  drawPixelArray(xx, yy, light, nLight, true);
}

// Clears the 10 x 11 rectangle from (xx, yy - 1) where it lies on the screen.
static void clearBoxArea(uint32_t xx, uint32_t yy) {
  // With yy = 0 the first row is -1, which the 64-bit type can hold and the test below skips. x
  // starts from an unsigned value and needs no lower test.
  for(int64_t y = (int64_t)yy - 1; y < (int64_t)yy + 10; y++) {
    for(int64_t x = xx; x < (int64_t)xx + 10; x++) {
      if(y >= 0 && y < SCREEN_HEIGHT && x < SCREEN_WIDTH) {
        setWhitePixel((uint32_t)x, (uint32_t)y);
      }
    }
  }
}

void RB_CHECKED(uint32_t xx, uint32_t yy) {
  drawBoxPicture(xx, yy, radioOn);
}

void RB_UNCHECKED(uint32_t xx, uint32_t yy) {
  drawBoxPicture(xx, yy, radioOff);
}

void CB_CHECKED(uint32_t xx, uint32_t yy) {
  // checkOff paints no inside, so label pixels that reach under the box would remain visible in it
  // without this clearing. The radio glyphs are drawn without it.
  clearBoxArea(xx, yy);
  drawBoxPicture(xx, yy, checkOn);
}

void CB_UNCHECKED(uint32_t xx, uint32_t yy) {
  clearBoxArea(xx, yy);
  drawBoxPicture(xx, yy, checkOff);
}

// Sets dark the pixel (xx + dx, yy + dy) where the screen has it (rows 1..239).
static void macroPixel(uint32_t xx, uint32_t yy, int dx, int dy) {
  const int64_t x = (int64_t)xx + dx, y = (int64_t)yy + dy;
  if(x >= 0 && x < SCREEN_WIDTH && y >= 1 && y < SCREEN_HEIGHT) {
    setBlackPixel((uint32_t)x, (uint32_t)y);
  }
}

// Draws the outline of a diamond: the points of an 11 x 11 grid whose distances from the centre
// (5, 5) add up to 5. Row py = 0 has the single point px = 5, and row 5 has px = 0 and 10. Dark
// pixels alone are set, so the glyph depends on a freshly drawn key below it.
void MB_MACRO(uint32_t xx, uint32_t yy) {
  for(int py = 0; py <= 10; py++) {
    for(int px = 0; px <= 10; px++) {
      if(abs(px - 5) + abs(py - 5) == 5) {
        macroPixel(xx, yy, px - 1, py);
        // The same point one row higher makes the outline two pixels thick.
        macroPixel(xx, yy, px - 1, py - 1);
      }
    }
  }
}

// Fills a smaller diamond inside the outline. In row dy = 4 the outline covers columns 0 and 8 and
// the fill 2 to 6, which leaves one light column on each side.
void MB_MACRO_CHECKED(uint32_t xx, uint32_t yy) {
  MB_MACRO(xx, yy);
  static const int8_t rows[][3] = {{3, 5, 5}, {4, 4, 6}, {5, 3, 7}, {6, 3, 7}, {7, 4, 6}, {8, 5, 5}};  // py, first px, last px
  for(const auto &r : rows) {
    for(int px = r[1]; px <= r[2]; px++) {
      macroPixel(xx, yy, px - 1, r[0] - 1);
    }
  }
}

void drawSoftkeyBox(int8_t box, uint32_t xx, uint32_t yy) {
  switch(box) {
    case RB_FALSE: RB_UNCHECKED(xx, yy);     break;
    case RB_TRUE:  RB_CHECKED(xx, yy);       break;
    case CB_FALSE: CB_UNCHECKED(xx, yy);     break;
    case CB_TRUE:  CB_CHECKED(xx, yy);       break;
    case MB_FALSE: MB_MACRO(xx, yy);         break;
    case MB_TRUE:  MB_MACRO_CHECKED(xx, yy); break;
    default:                                 break;
  }
}
