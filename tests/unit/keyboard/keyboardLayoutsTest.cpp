// The ten built-in keyboard layouts against references written apart from
// their data file: the Pelmo and the f_g Fyrel layouts cell by cell, every
// other layout as the cells in which it differs from its base layout (the
// rest must equal the base). Also the model lookups and the shift and NRM
// keys of each model.
#include "keyboard/keyboardLayouts.h"

#include "support/keySequence.h"

#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/registerValueConversions.h"
#include "programming/manage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Indices for the nine cells of a calcKey_t, with FIELDS as their count. The order is shared with
// fieldNames and with the pointer array in cell(), so a new field goes into all three at the same
// place. It also keeps the item fields (1 to 3) and the alpha and argument-entry fields (4 to 8)
// in unbroken runs, which applyKeyChanges relies on when it adds an offset to the first field.
enum { F_keyId, F_primary, F_fShifted, F_gShifted, F_keyLblAim, F_primaryAim, F_fShiftedAim, F_gShiftedAim, F_primaryTam, FIELDS };
// Captions for failure messages, indexed by the enum above; a name out of order would report a
// mismatch under the wrong field.
const char *const fieldNames[FIELDS] = {"keyId", "primary", "fShifted", "gShifted", "keyLblAim", "primaryAim", "fShiftedAim",
                                        "gShiftedAim", "primaryTam"};

// Turns a field number into a pointer to that member, so that loops can walk the fields of a key
// by index. The array is local but holds addresses inside key, so the result stays usable as long
// as key itself does. The field must lie in 0 to FIELDS - 1, as there is no range check. Callers
// that hold a const key have to copy it first, because the reference is not const.
int16_t *cell(calcKey_t &key, int field) {
  int16_t *cells[FIELDS] = {&key.keyId, &key.primary, &key.fShifted, &key.gShifted, &key.keyLblAim, &key.primaryAim,
                            &key.fShiftedAim, &key.gShiftedAim, &key.primaryTam};
  return cells[field];
}

// One changed cell, for a layout whose differences are scattered. The keyId is the two-digit id
// such as 45, not the index into a table; codeOfId turns it into the index (16 for 45).
struct cellChange_t {
  int16_t keyId;
  int     field;
  int16_t value;
};

// The items of one key in consecutive fields (the three item fields or the
// five alpha and argument-entry fields).
struct keyChange_t {
  int16_t keyId;
  // Sized for the longer of the two runs. The item lists give three values, so the last two are
  // zero-filled and must not be applied: the caller passes 3 as the number of fields for them.
  int16_t cells[5];
};

// Menus stand in the tables as the negated menu number, which keeps a menu apart from an item of
// the same number. The change lists further down write the minus sign directly, since the macro is
// undefined after the two reference tables.
#define M(menu) ((int16_t)-(menu))
// The base of the Pelmo, Oxmor, Ilvo, Zarn, Mofra and Yelt layouts. The rows must stay in the
// order of keyIds, because the row index is the key code by which the tables are compared and
// changed. The initializers are positional, so the columns follow the members of calcKey_t. Key 71
// (code 27) is the combined shift key: it has KEY_fg in its primary, keyLblAim and primaryTam
// cells and zeros elsewhere. An edit here also changes what the five derived layouts are expected
// to hold, wherever their lists do not override the cell.
static const calcKey_t pelmoReference[KEYS_IN_LAYOUT] = {
//  keyId  primary          fShifted        gShifted         keyLblAim        primaryAim      fShiftedAim           gShiftedAim       primaryTam
  { 21, ITM_SIGMAPLUS,    ITM_RI,          ITM_TGLFRT,       0,               ITM_A,          ITM_a,                ITM_SIGMA,        ITM_REG_A     },
  { 22, ITM_1ONX,         ITM_YX,          ITM_HASH_Zorb,    ITM_NUMBER_SIGN, ITM_B,          ITM_b,                ITM_CIRCUMFLEX,   ITM_REG_B     },
  { 23, ITM_SQUAREROOTX,  ITM_SQUARE,      ITM_ms,           ITM_ROOT_SIGN,   ITM_C,          ITM_c,                ITM_ROOT_SIGN,    ITM_REG_C     },
  { 24, ITM_LOG10,        ITM_10x,         ITM_dotD,         0,               ITM_D,          ITM_d,                ITM_LG_SIGN,      ITM_REG_D     },
  { 25, ITM_LN,           ITM_EXP,         ITM_LBL,          0,               ITM_E,          ITM_e,                ITM_LN_SIGN,      ITM_REG_E     },
  { 26, ITM_XEQ,          ITM_AIM,         ITM_GTO,          0,               ITM_F,          ITM_f,                ITM_alpha,        ITM_alpha     },
  { 31, ITM_STO,          ITM_MAGNITUDE,   ITM_ARG,          0,               ITM_G,          ITM_g,                ITM_VERTICAL_BAR, ITM_REG_G     },
  { 32, ITM_RCL,          ITM_PC,          ITM_DELTAPC,      0,               ITM_H,          ITM_h,                ITM_DELTA,        ITM_REG_H     },
  { 33, ITM_Rdown,        ITM_CONSTpi,     ITM_XTHROOT,      0,               ITM_I,          ITM_i,                ITM_pi,           ITM_REG_I     },
  { 34, ITM_sin,          ITM_arcsin,      ITM_op_j,         0,               ITM_J,          ITM_j,                ITM_SIN_SIGN,     ITM_REG_J     },
  { 35, ITM_cos,          ITM_arccos,      ITM_toREC2,       0,               ITM_K,          ITM_k,                ITM_COS_SIGN,     ITM_REG_K     },
  { 36, ITM_tan,          ITM_arctan,      ITM_toPOL2,       0,               ITM_L,          ITM_l,                ITM_TAN_SIGN,     ITM_REG_L     },
  { 41, ITM_ENTER,        KEY_COMPLEX,     M(MNU_CPX),       ITM_ENTER,       ITM_ENTER,      ITM_XEDIT,            ITM_CR,           ITM_ENTER     },
  { 42, ITM_XexY,         ITM_LASTX,       M(MNU_STK),       ITM_ex,          ITM_M,          ITM_m,                ITM_ex,           ITM_REG_M     },
  { 43, ITM_CHS,          M(MNU_MODE),     M(MNU_TRG_Pelmo), ITM_PLUS_MINUS,  ITM_N,          ITM_n,                ITM_PLUS_MINUS,   ITM_REG_N     },
  { 44, ITM_EXPONENT,     M(MNU_DISP),     M(MNU_EXP),       0,               ITM_O,          ITM_o,                ITM_EEXCHR,       ITM_REG_O     },
  { 45, ITM_BACKSPACE,    ITM_UNDO,        M(MNU_CLR),       ITM_BACKSPACE,   ITM_BACKSPACE,  ITM_CLA,              ITM_CLA,          ITM_BACKSPACE },
  { 51, ITM_UP1,          ITM_BST,         ITM_RBR,          ITM_UP1,         ITM_UP1,        CHR_caseUP,           ITM_UP_ARROW,     ITM_UP1       },
  { 52, ITM_7,            M(MNU_EQN),      M(MNU_HOME),      ITM_7,           ITM_P,          ITM_p,                ITM_7,            ITM_7         },
  { 53, ITM_8,            M(MNU_ADV),      M(MNU_FIN),       ITM_8,           ITM_Q,          ITM_q,                ITM_8,            ITM_8         },
  { 54, ITM_9,            M(MNU_MATX),     M(MNU_XFN),       ITM_9,           ITM_R,          ITM_r,                ITM_9,            ITM_9         },
  { 55, ITM_DIV,          M(MNU_STAT),     M(MNU_PLOTTING),  ITM_OBELUS,      ITM_S,          ITM_s,                ITM_OBELUS,       ITM_DIV       },
  { 61, ITM_DOWN1,        ITM_SST,         ITM_FLGSV,        ITM_DOWN1,       ITM_DOWN1,      CHR_caseDN,           ITM_DOWN_ARROW,   ITM_DOWN1     },
  { 62, ITM_4,            M(MNU_BASE),     M(MNU_BITS),      ITM_4,           ITM_T,          ITM_t,                ITM_4,            ITM_4         },
  { 63, ITM_5,            M(MNU_UNITCONV), M(MNU_CLK),       ITM_5,           ITM_U,          ITM_u,                ITM_5,            ITM_5         },
  { 64, ITM_6,            M(MNU_FLAGS),    M(MNU_PARTS),     ITM_6,           ITM_V,          ITM_v,                ITM_6,            ITM_6         },
  { 65, ITM_MULT,         M(MNU_PROB),     M(MNU_INTS),      ITM_CROSS,       ITM_W,          ITM_w,                ITM_CROSS,        ITM_MULT      },
  { 71, KEY_fg,           0,               0,                KEY_fg,          0,              0,                    0,                KEY_fg        },
  { 72, ITM_1,            ITM_ASSIGN,      M(MNU_KEYS),      ITM_1,           ITM_X,          ITM_x,                ITM_1,            ITM_1         },
  { 73, ITM_2,            ITM_USERMODE,    M(MNU_ALPHAFN),   ITM_2,           ITM_Y,          ITM_y,                ITM_2,            ITM_2         },
  { 74, ITM_3,            M(MNU_PFN),      M(MNU_LOOP),      ITM_3,           ITM_Z,          ITM_z,                ITM_3,            ITM_3         },
  { 75, ITM_SUB,          M(MNU_PRINT),    M(MNU_IO),        ITM_MINUS,       ITM_UNDERSCORE, ITM_EulerE,           ITM_MINUS,        ITM_SUB       },
  { 81, ITM_EXIT1,        ITM_OFF,         ITM_SNAP,         ITM_EXIT1,       ITM_EXIT1,      ITM_OFF,              ITM_SNAP,         ITM_EXIT1     },
  { 82, ITM_0,            ITM_VIEW,        ITM_TIMER,        ITM_0,           ITM_COLON,      ITM_SEMICOLON,        ITM_0,            ITM_0         },
  { 83, ITM_PERIOD,       ITM_SHOW,        M(MNU_INFO),      ITM_PERIOD,      ITM_COMMA,      ITM_NUMBER_SIGN,      ITM_PERIOD,       ITM_PERIOD    },
  { 84, ITM_RS,           ITM_PR,          M(MNU_TEST),      0,               ITM_QUESTION_MARK, ITM_EXCLAMATION_MARK, ITM_SLASH,     ITM_RS        },
  { 85, ITM_ADD,          M(MNU_CATALOG),  M(MNU_CONST),     ITM_PLUS,        ITM_SPACE,      M(MNU_AIMCATALOG),    ITM_PLUS,         ITM_ADD       },
};

// The base of the four Fyrel layouts, in the same row order as the Pelmo reference. As it stands
// it is the f_g layout, with separate f and g keys at 35 and 36 (codes 10 and 11); the other three
// variants differ from it in just those two rows. The digits sit at the same codes as on the
// Pelmo, while UP and DOWN are at 61 and 71 and XEQ is at 51.
static const calcKey_t fyrelReference[KEYS_IN_LAYOUT] = {
//  keyId  primary          fShifted         gShifted         keyLblAim       primaryAim       fShiftedAim      gShiftedAim      primaryTam
  { 21, ITM_SQUARE,      ITM_op_j,       ITM_toREC2,      0,               ITM_A,          ITM_a,           ITM_op_i_char,   ITM_REG_A },
  { 22, ITM_SQUAREROOTX, ITM_op_j_pol,   ITM_toPOL2,      ITM_ROOT_SIGN,   ITM_B,          ITM_b,           ITM_ROOT_SIGN,   ITM_REG_B },
  { 23, ITM_1ONX,        ITM_XFACT,      ITM_ms,          0,               ITM_C,          ITM_c,           ITM_EXCLAMATION_MARK, ITM_REG_C },
  { 24, ITM_YX,          ITM_XTHROOT,    ITM_dotD,        0,               ITM_D,          ITM_d,           ITM_CIRCUMFLEX,  ITM_REG_D },
  { 25, ITM_LOG10,       ITM_10x,        ITM_RI,          0,               ITM_E,          ITM_e,           ITM_EulerE,      ITM_REG_E },
  { 26, ITM_LN,          ITM_EXP,        ITM_HASH_Zorb,   ITM_NUMBER_SIGN, ITM_F,          ITM_f,           ITM_NUMBER_SIGN, ITM_REG_F },
  { 31, ITM_STO,         ITM_MAGNITUDE,  ITM_ARG,         0,               ITM_G,          ITM_g,           ITM_VERTICAL_BAR, ITM_REG_G },
  { 32, ITM_RCL,         ITM_PC,         ITM_DELTAPC,     0,               ITM_H,          ITM_h,           ITM_DELTA,       ITM_REG_H },
  { 33, ITM_Rdown,       ITM_CONSTpi,    ITM_Rup,         0,               ITM_I,          ITM_i,           ITM_pi,          ITM_REG_I },
  { 34, ITM_DRG,         ITM_USERMODE,   ITM_ASSIGN,      0,               ITM_J,          ITM_j,           ITM_op_j_char,   ITM_REG_J },
  { 35, ITM_SHIFTf,      0,              0,               ITM_SHIFTf,      0,              0,               0,               ITM_SHIFTf },
  { 36, ITM_SHIFTg,      0,              0,               ITM_SHIFTg,      0,              0,               0,               ITM_SHIFTg },
  { 41, ITM_ENTER,       KEY_COMPLEX,    M(MNU_CPX),      ITM_ENTER,       ITM_ENTER,      ITM_XEDIT,       ITM_CR,          ITM_ENTER },
  { 42, ITM_XexY,        ITM_LASTX,      M(MNU_STK),      ITM_ex,          ITM_K,          ITM_k,           ITM_ex,          ITM_REG_K },
  { 43, ITM_CHS,         M(MNU_DISP),    M(MNU_TRG_Fyrel), ITM_PLUS_MINUS,  ITM_L,          ITM_l,           ITM_PLUS_MINUS,  ITM_REG_L },
  { 44, ITM_EXPONENT,    M(MNU_PREFIX),  M(MNU_EXP),      0,               ITM_M,          ITM_m,           ITM_EEXCHR,      ITM_REG_M },
  { 45, ITM_BACKSPACE,   ITM_UNDO,       M(MNU_CLR),      ITM_BACKSPACE,   ITM_BACKSPACE,  ITM_CLA,         ITM_CLA,         ITM_BACKSPACE },
  { 51, ITM_XEQ,         ITM_AIM,        ITM_GTO,         0,               ITM_UNDERSCORE, ITM_alpha,       ITM_omega,       ITM_alpha },
  { 52, ITM_7,           ITM_sin,        ITM_arcsin,      ITM_7,           ITM_N,          ITM_n,           ITM_7,           ITM_7 },
  { 53, ITM_8,           ITM_cos,        ITM_arccos,      ITM_8,           ITM_O,          ITM_o,           ITM_8,           ITM_8 },
  { 54, ITM_9,           ITM_tan,        ITM_arctan,      ITM_9,           ITM_P,          ITM_p,           ITM_9,           ITM_9 },
  { 55, ITM_DIV,         M(MNU_STAT),    M(MNU_PLOTTING), ITM_OBELUS,      ITM_Q,          ITM_q,           ITM_OBELUS,      ITM_DIV },
  { 61, ITM_UP1,         ITM_BST,        ITM_RBR,         ITM_UP1,         ITM_UP1,        CHR_caseUP,      ITM_UP_ARROW,    ITM_UP1 },
  { 62, ITM_4,           M(MNU_BASE),    M(MNU_BITS),     ITM_4,           ITM_R,          ITM_r,           ITM_4,           ITM_4 },
  { 63, ITM_5,           M(MNU_INTS),    M(MNU_PARTS),    ITM_5,           ITM_S,          ITM_s,           ITM_5,           ITM_5 },
  { 64, ITM_6,           M(MNU_MATX),    M(MNU_XFN),      ITM_6,           ITM_T,          ITM_t,           ITM_6,           ITM_6 },
  { 65, ITM_MULT,        M(MNU_EQN),     M(MNU_ADV),      ITM_CROSS,       ITM_U,          ITM_u,           ITM_CROSS,       ITM_MULT },
  { 71, ITM_DOWN1,       ITM_SST,        ITM_FLGSV,       ITM_DOWN1,       ITM_DOWN1,      CHR_caseDN,      ITM_DOWN_ARROW,  ITM_DOWN1 },
  { 72, ITM_1,           M(MNU_PREF),    M(MNU_KEYS),     ITM_1,           ITM_V,          ITM_v,           ITM_1,           ITM_1 },
  { 73, ITM_2,           M(MNU_UNITCONV), M(MNU_CLK),      ITM_2,           ITM_W,          ITM_w,           ITM_2,           ITM_2 },
  { 74, ITM_3,           M(MNU_FLAGS),   M(MNU_ALPHAFN),  ITM_3,           ITM_X,          ITM_x,           ITM_3,           ITM_3 },
  { 75, ITM_SUB,         M(MNU_PROB),    M(MNU_FIN),      ITM_MINUS,       ITM_Y,          ITM_y,           ITM_MINUS,       ITM_SUB },
  { 81, ITM_EXIT1,       ITM_OFF,        M(MNU_INFO),     ITM_EXIT1,       ITM_EXIT1,      ITM_OFF,         ITM_SNAP,        ITM_EXIT1 },
  { 82, ITM_0,           ITM_VIEW,       M(MNU_IO),       ITM_0,           ITM_Z,          ITM_z,           ITM_0,           ITM_0 },
  { 83, ITM_PERIOD,      ITM_SHOW,       ITM_TGLFRT,      ITM_PERIOD,      ITM_COMMA,      ITM_SEMICOLON,   ITM_PERIOD,      ITM_PERIOD },
  { 84, ITM_RS,          ITM_PR,         M(MNU_PFN),      0,               ITM_QUESTION_MARK, ITM_COLON,       ITM_SLASH,       ITM_RS },
  { 85, ITM_ADD,         M(MNU_CATALOG), M(MNU_CONST),    ITM_PLUS,        ITM_SPACE,      M(MNU_AIMCATALOG), ITM_PLUS,        ITM_ADD },
};
#undef M

// The cells in which each layout differs from its base layout.
static const cellChange_t oxmorChanges[] = {
  {21, F_fShifted, ITM_SIGMAMINUS},
  {25, F_primaryTam, 0},
  {26, F_fShifted, ITM_GTO},
  {26, F_gShifted, ITM_RTN},
  {31, F_fShifted, KEY_COMPLEX},
  {31, F_primaryTam, 0},
  {32, F_primaryTam, ITM_2HEX},
  {41, F_fShifted, ITM_AIM},
  {42, F_primaryTam, 0},
  {43, F_primaryTam, 0},
  {44, F_primaryTam, ITM_2OCT},
  {45, F_fShifted, -MNU_CLR},
  {45, F_gShifted, ITM_UNDO},
  {75, F_fShiftedAim, ITM_MINUS},
  {82, F_fShifted, -MNU_BLUE_Pelmo},
};
// Primary, f and g items of the Ilvo keys that differ from the Pelmo. A row replaces all three
// cells even if one changes: key 35 repeats cos and arccos and has a new g item. A key left out
// keeps its Pelmo items, as key 34 does with sin, although its letter changes in the alpha list.
// The separate shift keys are 31 and 32, and key 71 becomes DOWN, so no KEY_fg remains.
static const keyChange_t ilvoItems[] = {
  {21, {ITM_STO, ITM_RI, ITM_TGLFRT}},
  {22, {ITM_RCL, ITM_XTHROOT, ITM_HASH_Zorb}},
  {23, {ITM_1ONX, ITM_YX, ITM_ms}},
  {24, {ITM_SQUAREROOTX, ITM_SQUARE, ITM_dotD}},
  {25, {ITM_LOG10, ITM_10x, ITM_toREC2}},
  {26, {ITM_LN, ITM_EXP, ITM_toPOL2}},
  {31, {ITM_SHIFTf, 0, 0}},
  {32, {ITM_SHIFTg, 0, 0}},
  {33, {ITM_Rdown, ITM_Rup, ITM_CONSTpi}},
  {35, {ITM_cos, ITM_arccos, ITM_MAGNITUDE}},
  {36, {ITM_tan, ITM_arctan, ITM_ARG}},
  {43, {ITM_CHS, ITM_DRG, -MNU_TRG_Pelmo}},
  {44, {ITM_EXPONENT, -MNU_EXP, -MNU_DISP}},
  {51, {ITM_XEQ, ITM_AIM, ITM_USERMODE}},
  {52, {ITM_7, ITM_GTO, -MNU_HOME}},
  {53, {ITM_8, -MNU_EQN, -MNU_ADV}},
  {61, {ITM_UP1, ITM_BST, ITM_RBR}},
  {71, {ITM_DOWN1, ITM_SST, ITM_FLGSV}},
  {73, {ITM_2, -MNU_PREF, -MNU_ALPHAFN}},
  {75, {ITM_SUB, -MNU_FIN, -MNU_IO}},
};
// The five cells from keyLblAim to primaryTam for the Ilvo. With 31 and 32 taken by the shift
// keys, the letters move on: G goes from 31 to 33 and H from 32 to 34. A zero is a value to be
// written, not a gap: key 25 ends in 0 to clear the ITM_REG_E of the base, and key 21 clears
// ITM_SIGMA in its gShiftedAim cell.
static const keyChange_t ilvoAlpha[] = {
  {21, {0, ITM_A, ITM_a, 0, ITM_REG_A}},
  {22, {ITM_NUMBER_SIGN, ITM_B, ITM_b, 0, ITM_REG_B}},
  {23, {0, ITM_C, ITM_c, 0, ITM_REG_C}},
  {24, {ITM_ROOT_SIGN, ITM_D, ITM_d, ITM_ROOT_SIGN, ITM_REG_D}},
  {25, {0, ITM_E, ITM_e, ITM_LG_SIGN, 0}},
  {26, {0, ITM_F, ITM_f, ITM_LN_SIGN, 0}},
  {31, {ITM_SHIFTf, 0, 0, 0, ITM_SHIFTf}},
  {32, {ITM_SHIFTg, 0, 0, 0, ITM_SHIFTg}},
  {33, {0, ITM_G, ITM_g, ITM_pi, 0}},
  {34, {0, ITM_H, ITM_h, ITM_SIN_SIGN, 0}},
  {35, {0, ITM_I, ITM_i, ITM_COS_SIGN, ITM_REG_I}},
  {36, {0, ITM_J, ITM_j, ITM_TAN_SIGN, ITM_REG_J}},
  {42, {ITM_ex, ITM_K, ITM_k, ITM_ex, ITM_REG_K}},
  {43, {ITM_PLUS_MINUS, ITM_L, ITM_l, ITM_PLUS_MINUS, ITM_REG_L}},
  {44, {0, ITM_M, ITM_m, ITM_EEXCHR, 0}},
  {51, {0, 0, 0, ITM_alpha, ITM_alpha}},
  {52, {ITM_7, ITM_N, ITM_n, ITM_7, ITM_7}},
  {53, {ITM_8, ITM_O, ITM_o, ITM_8, ITM_8}},
  {54, {ITM_9, ITM_P, ITM_p, ITM_9, ITM_9}},
  {55, {ITM_OBELUS, ITM_Q, ITM_q, ITM_OBELUS, ITM_DIV}},
  {61, {ITM_UP1, ITM_UP1, CHR_caseUP, ITM_UP_ARROW, ITM_UP1}},
  {62, {ITM_4, ITM_R, ITM_r, ITM_4, ITM_4}},
  {63, {ITM_5, ITM_S, ITM_s, ITM_5, ITM_5}},
  {64, {ITM_6, ITM_T, ITM_t, ITM_6, ITM_6}},
  {65, {ITM_CROSS, ITM_U, ITM_u, ITM_CROSS, ITM_MULT}},
  {71, {ITM_DOWN1, ITM_DOWN1, CHR_caseDN, ITM_DOWN_ARROW, ITM_DOWN1}},
  {72, {ITM_1, ITM_V, ITM_v, ITM_1, ITM_1}},
  {73, {ITM_2, ITM_W, ITM_w, ITM_2, ITM_2}},
  {74, {ITM_3, ITM_X, ITM_x, ITM_3, ITM_3}},
  {75, {ITM_MINUS, ITM_Y, ITM_y, ITM_MINUS, ITM_SUB}},
  {82, {ITM_0, ITM_Z, ITM_z, ITM_0, ITM_0}},
  {83, {ITM_PERIOD, ITM_COMMA, ITM_PERIOD, ITM_PERIOD, ITM_PERIOD}},
  {84, {0, ITM_QUESTION_MARK, ITM_SLASH, ITM_SLASH, ITM_RS}},
  {85, {ITM_PLUS, ITM_SPACE, ITM_PLUS, ITM_PLUS, ITM_ADD}},
};
// Items of the Zarn keys that differ from the Pelmo. UP and DOWN move to 26 and 36, which frees 61
// and 71 for the f and g keys (codes 22 and 27). Code 27 is where the Pelmo has its combined key,
// so here it must hold ITM_SHIFTg and the model has no combined key.
static const keyChange_t zarnItems[] = {
  {21, {ITM_sin, ITM_arcsin, ITM_TGLFRT}},
  {22, {ITM_cos, ITM_arccos, ITM_HASH_Zorb}},
  {23, {ITM_tan, ITM_arctan, ITM_ms}},
  {24, {ITM_1ONX, ITM_YX, ITM_dotD}},
  {25, {ITM_SQUAREROOTX, ITM_SQUARE, ITM_RI}},
  {26, {ITM_UP1, ITM_BST, ITM_RBR}},
  {31, {ITM_STO, ITM_CONSTpi, ITM_PC}},
  {32, {ITM_RCL, ITM_MAGNITUDE, ITM_ARG}},
  {33, {ITM_Rdown, ITM_XTHROOT, ITM_Rup}},
  {34, {ITM_LOG10, ITM_10x, ITM_toREC2}},
  {35, {ITM_LN, ITM_EXP, ITM_toPOL2}},
  {36, {ITM_DOWN1, ITM_SST, ITM_FLGSV}},
  {43, {ITM_CHS, ITM_DRG, -MNU_TRG_Pelmo}},
  {44, {ITM_EXPONENT, -MNU_EXP, -MNU_DISP}},
  {51, {ITM_XEQ, ITM_AIM, ITM_USERMODE}},
  {52, {ITM_7, ITM_GTO, -MNU_HOME}},
  {53, {ITM_8, -MNU_EQN, -MNU_ADV}},
  {61, {ITM_SHIFTf, 0, 0}},
  {71, {ITM_SHIFTg, 0, 0}},
  {73, {ITM_2, -MNU_PREF, -MNU_ALPHAFN}},
  {75, {ITM_SUB, -MNU_FIN, -MNU_IO}},
};
// Alpha and argument-entry cells of the Zarn. The letters skip the UP and DOWN keys, so E on 25 is
// followed by F on 31, and J on 35 by K on 42. They also skip the shift keys 61 and 71. Key 75 has
// no unshifted character, so its primaryAim is 0 and the minus sign stands in both shifted cells.
static const keyChange_t zarnAlpha[] = {
  {21, {0, ITM_A, ITM_a, ITM_SIN_SIGN, ITM_REG_A}},
  {22, {ITM_NUMBER_SIGN, ITM_B, ITM_b, ITM_COS_SIGN, ITM_REG_B}},
  {23, {0, ITM_C, ITM_c, ITM_TAN_SIGN, ITM_REG_C}},
  {24, {0, ITM_D, ITM_d, ITM_CIRCUMFLEX, ITM_REG_D}},
  {25, {ITM_ROOT_SIGN, ITM_E, ITM_e, ITM_ROOT_SIGN, 0}},
  {26, {ITM_UP1, ITM_UP1, CHR_caseUP, ITM_UP_ARROW, ITM_UP1}},
  {31, {0, ITM_F, ITM_f, ITM_pi, 0}},
  {32, {0, ITM_G, ITM_g, ITM_VERTICAL_BAR, ITM_2HEX}},
  {33, {0, ITM_H, ITM_h, 0, 0}},
  {34, {0, ITM_I, ITM_i, ITM_LN_SIGN, ITM_REG_I}},
  {35, {0, ITM_J, ITM_j, 0, ITM_REG_J}},
  {36, {ITM_DOWN1, ITM_DOWN1, CHR_caseDN, ITM_DOWN_ARROW, ITM_DOWN1}},
  {42, {ITM_ex, ITM_K, ITM_k, ITM_ex, ITM_REG_K}},
  {43, {ITM_PLUS_MINUS, ITM_L, ITM_l, ITM_PLUS_MINUS, ITM_REG_L}},
  {44, {0, ITM_M, ITM_m, ITM_EEXCHR, ITM_2OCT}},
  {51, {0, ITM_N, ITM_n, ITM_alpha, ITM_alpha}},
  {52, {ITM_7, ITM_O, ITM_o, ITM_7, ITM_7}},
  {53, {ITM_8, ITM_P, ITM_p, ITM_8, ITM_8}},
  {54, {ITM_9, ITM_Q, ITM_q, ITM_9, ITM_9}},
  {55, {ITM_OBELUS, ITM_R, ITM_r, ITM_OBELUS, ITM_DIV}},
  {61, {ITM_SHIFTf, 0, 0, 0, ITM_SHIFTf}},
  {62, {ITM_4, ITM_S, ITM_s, ITM_4, ITM_4}},
  {63, {ITM_5, ITM_T, ITM_t, ITM_5, ITM_5}},
  {64, {ITM_6, ITM_U, ITM_u, ITM_6, ITM_6}},
  {65, {ITM_CROSS, ITM_V, ITM_v, ITM_CROSS, ITM_MULT}},
  {71, {ITM_SHIFTg, 0, 0, 0, ITM_SHIFTg}},
  {72, {ITM_1, ITM_W, ITM_w, ITM_1, ITM_1}},
  {73, {ITM_2, ITM_X, ITM_x, ITM_2, ITM_2}},
  {74, {ITM_3, ITM_Y, ITM_y, ITM_3, ITM_3}},
  {75, {ITM_MINUS, 0, ITM_MINUS, ITM_MINUS, ITM_SUB}},
  {82, {ITM_0, ITM_Z, ITM_z, ITM_0, ITM_0}},
  {83, {ITM_PERIOD, ITM_COMMA, ITM_PERIOD, ITM_PERIOD, ITM_PERIOD}},
  {84, {0, ITM_QUESTION_MARK, ITM_SLASH, ITM_SLASH, ITM_RS}},
  {85, {ITM_PLUS, ITM_SPACE, ITM_PLUS, ITM_PLUS, ITM_ADD}},
};
// Items of the Mofra keys that differ from the Pelmo. Key 23 is missing here and in the alpha list
// because it keeps the whole Pelmo row, square root and letter C included. The shift keys are 35
// and 36, the same places as on the Fyrel f_g, and key 43 carries the Fyrel's trigonometry menu
// MNU_TRG_Fyrel instead of the Pelmo's.
static const keyChange_t mofraItems[] = {
  {21, {ITM_LN, ITM_EXP, ITM_TGLFRT}},
  {22, {ITM_LOG10, ITM_10x, ITM_HASH_Zorb}},
  {24, {ITM_sin, ITM_arcsin, ITM_dotD}},
  {25, {ITM_cos, ITM_arccos, ITM_toREC2}},
  {26, {ITM_tan, ITM_arctan, ITM_toPOL2}},
  {31, {ITM_STO, ITM_RI, ITM_PC}},
  {32, {ITM_RCL, ITM_MAGNITUDE, ITM_ARG}},
  {33, {ITM_Rdown, ITM_XTHROOT, ITM_Rup}},
  {34, {ITM_1ONX, ITM_YX, ITM_CONSTpi}},
  {35, {ITM_SHIFTf, 0, 0}},
  {36, {ITM_SHIFTg, 0, 0}},
  {43, {ITM_CHS, ITM_DRG, -MNU_TRG_Fyrel}},
  {44, {ITM_EXPONENT, -MNU_EXP, -MNU_DISP}},
  {51, {ITM_XEQ, ITM_AIM, ITM_USERMODE}},
  {52, {ITM_7, ITM_GTO, -MNU_HOME}},
  {53, {ITM_8, -MNU_EQN, -MNU_ADV}},
  {61, {ITM_UP1, ITM_BST, ITM_RBR}},
  {71, {ITM_DOWN1, ITM_SST, ITM_FLGSV}},
  {73, {ITM_2, -MNU_PREF, -MNU_ALPHAFN}},
  {75, {ITM_SUB, -MNU_FIN, -MNU_IO}},
};
// Alpha and argument-entry cells of the Mofra. From key 42 to the end the rows are equal to those
// of ilvoAlpha, but they are written out again, so a change that concerns both layouts has to be
// made in both lists.
static const keyChange_t mofraAlpha[] = {
  {21, {0, ITM_A, ITM_a, ITM_LN_SIGN, ITM_REG_A}},
  {22, {ITM_NUMBER_SIGN, ITM_B, ITM_b, ITM_LG_SIGN, ITM_REG_B}},
  {24, {0, ITM_D, ITM_d, ITM_SIN_SIGN, ITM_REG_D}},
  {25, {0, ITM_E, ITM_e, ITM_COS_SIGN, 0}},
  {26, {0, ITM_F, ITM_f, ITM_TAN_SIGN, 0}},
  {31, {0, ITM_G, ITM_g, 0, 0}},
  {32, {0, ITM_H, ITM_h, ITM_VERTICAL_BAR, ITM_2HEX}},
  {33, {0, ITM_I, ITM_i, 0, ITM_REG_I}},
  {34, {0, ITM_J, ITM_j, ITM_CIRCUMFLEX, ITM_REG_J}},
  {35, {ITM_SHIFTf, 0, 0, 0, ITM_SHIFTf}},
  {36, {ITM_SHIFTg, 0, 0, 0, ITM_SHIFTg}},
  {42, {ITM_ex, ITM_K, ITM_k, ITM_ex, ITM_REG_K}},
  {43, {ITM_PLUS_MINUS, ITM_L, ITM_l, ITM_PLUS_MINUS, ITM_REG_L}},
  {44, {0, ITM_M, ITM_m, ITM_EEXCHR, 0}},
  {51, {0, 0, 0, ITM_alpha, ITM_alpha}},
  {52, {ITM_7, ITM_N, ITM_n, ITM_7, ITM_7}},
  {53, {ITM_8, ITM_O, ITM_o, ITM_8, ITM_8}},
  {54, {ITM_9, ITM_P, ITM_p, ITM_9, ITM_9}},
  {55, {ITM_OBELUS, ITM_Q, ITM_q, ITM_OBELUS, ITM_DIV}},
  {61, {ITM_UP1, ITM_UP1, CHR_caseUP, ITM_UP_ARROW, ITM_UP1}},
  {62, {ITM_4, ITM_R, ITM_r, ITM_4, ITM_4}},
  {63, {ITM_5, ITM_S, ITM_s, ITM_5, ITM_5}},
  {64, {ITM_6, ITM_T, ITM_t, ITM_6, ITM_6}},
  {65, {ITM_CROSS, ITM_U, ITM_u, ITM_CROSS, ITM_MULT}},
  {71, {ITM_DOWN1, ITM_DOWN1, CHR_caseDN, ITM_DOWN_ARROW, ITM_DOWN1}},
  {72, {ITM_1, ITM_V, ITM_v, ITM_1, ITM_1}},
  {73, {ITM_2, ITM_W, ITM_w, ITM_2, ITM_2}},
  {74, {ITM_3, ITM_X, ITM_x, ITM_3, ITM_3}},
  {75, {ITM_MINUS, ITM_Y, ITM_y, ITM_MINUS, ITM_SUB}},
  {82, {ITM_0, ITM_Z, ITM_z, ITM_0, ITM_0}},
  {83, {ITM_PERIOD, ITM_COMMA, ITM_PERIOD, ITM_PERIOD, ITM_PERIOD}},
  {84, {0, ITM_QUESTION_MARK, ITM_SLASH, ITM_SLASH, ITM_RS}},
  {85, {ITM_PLUS, ITM_SPACE, ITM_PLUS, ITM_PLUS, ITM_ADD}},
};
// Items of the Yelt keys that differ from the Pelmo. The four operators move to the left column
// (51, 61, 71, 81), and XEQ, UP, DOWN and EXIT to the right one (55, 65, 75, 85). Code 32 is
// therefore division and code 36 is EXIT, which the Yelt tests further down depend on. The shift
// keys are 25 and 26, codes 4 and 5.
static const keyChange_t yeltItems[] = {
  {21, {ITM_1ONX, ITM_YX, ITM_TGLFRT}},
  {22, {ITM_SQUAREROOTX, ITM_SQUARE, ITM_HASH_Zorb}},
  {23, {ITM_LOG10, ITM_10x, ITM_ms}},
  {24, {ITM_LN, ITM_EXP, ITM_dotD}},
  {25, {ITM_SHIFTf, 0, 0}},
  {26, {ITM_SHIFTg, 0, 0}},
  {35, {ITM_cos, ITM_arccos, ITM_LBL}},
  {36, {ITM_tan, ITM_arctan, ITM_GTO}},
  {51, {ITM_SUB, -MNU_STAT, -MNU_PLOTTING}},
  {55, {ITM_XEQ, ITM_AIM, ITM_USERMODE}},
  {61, {ITM_ADD, -MNU_PROB, -MNU_INTS}},
  {65, {ITM_UP1, ITM_BST, ITM_RBR}},
  {71, {ITM_MULT, -MNU_PRINT, -MNU_IO}},
  {75, {ITM_DOWN1, ITM_SST, ITM_FLGSV}},
  {81, {ITM_DIV, -MNU_CATALOG, -MNU_CONST}},
  {85, {ITM_EXIT1, ITM_OFF, ITM_SNAP}},
};
// Alpha and argument-entry cells of the Yelt. Keys 62 to 64 and 72 to 74 are left out because
// their Pelmo letters already fit: S on 61 is followed by the base's T, U and V, and W on 71 by
// its X, Y and Z. The space moves to 81, since 85 is now EXIT.
static const keyChange_t yeltAlpha[] = {
  {21, {0, ITM_A, ITM_a, ITM_CIRCUMFLEX, ITM_REG_A}},
  {22, {ITM_ROOT_SIGN, ITM_B, ITM_b, ITM_ROOT_SIGN, ITM_REG_B}},
  {23, {0, ITM_C, ITM_c, ITM_LG_SIGN, ITM_REG_C}},
  {24, {0, ITM_D, ITM_d, ITM_LN_SIGN, ITM_REG_D}},
  {25, {ITM_SHIFTf, 0, 0, 0, ITM_SHIFTf}},
  {26, {ITM_SHIFTg, 0, 0, 0, ITM_SHIFTg}},
  {31, {0, ITM_E, ITM_e, ITM_VERTICAL_BAR, 0}},
  {32, {0, ITM_F, ITM_f, ITM_DELTA, ITM_2HEX}},
  {33, {0, ITM_G, ITM_g, ITM_pi, 0}},
  {34, {0, ITM_H, ITM_h, ITM_SIN_SIGN, 0}},
  {35, {0, ITM_I, ITM_i, ITM_COS_SIGN, ITM_REG_I}},
  {36, {0, ITM_J, ITM_j, ITM_TAN_SIGN, ITM_REG_J}},
  {42, {ITM_ex, ITM_K, ITM_k, ITM_ex, ITM_REG_K}},
  {43, {ITM_PLUS_MINUS, ITM_L, ITM_l, ITM_PLUS_MINUS, ITM_REG_L}},
  {44, {0, ITM_M, ITM_m, ITM_EEXCHR, 0}},
  {51, {ITM_MINUS, ITM_N, ITM_n, ITM_MINUS, ITM_SUB}},
  {52, {ITM_7, ITM_O, ITM_o, ITM_7, ITM_7}},
  {53, {ITM_8, ITM_P, ITM_p, ITM_8, ITM_8}},
  {54, {ITM_9, ITM_Q, ITM_q, ITM_9, ITM_9}},
  {55, {0, ITM_R, ITM_r, ITM_alpha, ITM_alpha}},
  {61, {ITM_PLUS, ITM_S, ITM_s, ITM_PLUS, ITM_ADD}},
  {65, {ITM_UP1, ITM_UP1, CHR_caseUP, ITM_UP_ARROW, ITM_UP1}},
  {71, {ITM_CROSS, ITM_W, ITM_w, ITM_CROSS, ITM_MULT}},
  {75, {ITM_DOWN1, ITM_DOWN1, CHR_caseDN, ITM_DOWN_ARROW, ITM_DOWN1}},
  {81, {ITM_OBELUS, ITM_SPACE, ITM_OBELUS, ITM_OBELUS, ITM_DIV}},
  {83, {ITM_PERIOD, ITM_COMMA, ITM_PERIOD, ITM_PERIOD, ITM_PERIOD}},
  {84, {0, ITM_QUESTION_MARK, ITM_SLASH, ITM_SLASH, ITM_RS}},
  {85, {ITM_EXIT1, ITM_EXIT1, ITM_OFF, ITM_SNAP, ITM_EXIT1}},
};

// Maps a key code, the index, to a key id. The first digit of an id is the row and the second the
// place in it; rows 2 and 3 have six keys and the others five. So 21 is code 0, 36 is code 11, 41
// is code 12, 71 is code 27 and 85 is code 36.
const int16_t keyIds[KEYS_IN_LAYOUT] = {21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35, 36, 41, 42, 43, 44, 45, 51, 52,
                                        53, 54, 55, 61, 62, 63, 64, 65, 71, 72, 73, 74, 75, 81, 82, 83, 84, 85};

// Finds the key code of an id by linear search, for example 16 for id 45. The change lists are
// written with ids, and this is what turns them into table rows.
int codeOfId(int16_t keyId) {
  for(int k = 0; k < KEYS_IN_LAYOUT; k++) {
    if(keyIds[k] == keyId) {
      return k;
    }
  }
  // A mistyped id in a change list is recorded as a failure without stopping the test. ASSERT
  // macros cannot be used here because the function returns a value.
  ADD_FAILURE() << "no key " << keyId;
  // Index 0 keeps the caller's write inside the table; the stray change then lands on key 21 of
  // the expected table, next to the failure already reported.
  return 0;
}

// Ties a model number to the table it must select. The table is compared by address as well as by
// content, so it has to be the built-in array itself and not a copy.
struct layoutCase_t {
  const char      *name;
  uint8_t          model;
  const calcKey_t *table;
};

// A model added here also needs its case in expectedLayout, or it is compared with the plain Pelmo
// table, and its row in the shift and NRM key test.
const layoutCase_t layouts[] = {
  {"Pelmo", USER_Pelmo, kbd_std_Pelmo},                {"Oxmor", USER_Oxmor, kbd_std_Oxmor},
  {"Fyrel f_g", USER_Fyrelf_g, kbd_std_Fyrelf_g},      {"Fyrel bk_fg", USER_Fyrelbk_fg, kbd_std_Fyrelbk_fg},
  {"Fyrel fg_bk", USER_Fyrelfg_bk, kbd_std_Fyrelfg_bk}, {"Fyrel fg_g", USER_Fyrelfg_g, kbd_std_Fyrelfg_g},
  {"Ilvo", USER_Ilvo, kbd_std_Ilvo},                   {"Zarn", USER_Zarn, kbd_std_Zarn},
  {"Mofra", USER_Mofra, kbd_std_Mofra},                {"Yelt", USER_Yelt, kbd_std_Yelt},
};

// Writes a run of consecutive fields for each listed key. With ilvoItems, F_primary and 3, the row
// for key 21 sets fields 1, 2 and 3 of row 0 to STO, RI and TGLFRT. With F_keyLblAim and 5 it
// fills fields 4 to 8. The run must fit both the five cells of a change and the FIELDS of a key;
// neither is checked.
void applyKeyChanges(calcKey_t *layout, const keyChange_t *changes, size_t count, int firstField, int fields) {
  for(size_t i = 0; i < count; i++) {
    calcKey_t &key = layout[codeOfId(changes[i].keyId)];
    for(int f = 0; f < fields; f++) {
      *cell(key, firstField + f) = changes[i].cells[f];
    }
  }
}

// A shift key carries its item in the three fields of its own caption; a
// blank key carries nothing.
void setShiftKey(calcKey_t &key, int16_t item) {
  // Saved first because the memset wipes the id together with the base's shifted and alpha cells.
  // Without putting it back, the keyId comparison would find 0.
  const int16_t id = key.keyId;
  memset(&key, 0, sizeof(key));
  key.keyId = id;
  key.primary = key.keyLblAim = key.primaryTam = item;
}

// The expected table of each layout, built from the references.
void expectedLayout(uint8_t model, calcKey_t *out) {
  // The four Fyrel variants start from the Fyrel reference; any other number starts from the Pelmo
  // one.
  const bool fyrel = model == USER_Fyrelf_g || model == USER_Fyrelbk_fg || model == USER_Fyrelfg_bk || model == USER_Fyrelfg_g;
  // Overwrites all of out, which must have room for KEYS_IN_LAYOUT rows. The changes below then
  // work on this copy and leave the references untouched for the next layout.
  memcpy(out, fyrel ? fyrelReference : pelmoReference, sizeof(calcKey_t) * KEYS_IN_LAYOUT);
  // Pelmo and Fyrel f_g reach the default, as their base is already the full expectation.
  switch(model) {
    case USER_Oxmor:
      // Single cells here: the change for key 82, for instance, sets just the f item of row 33 and
      // leaves its g item, TIMER, as in the base.
      for(const cellChange_t &change : oxmorChanges) {
        *cell(out[codeOfId(change.keyId)], change.field) = change.value;
      }
      break;
    // Rows 10 and 11 are keys 35 and 36, the f and g keys of the base. This variant has a blank
    // key first and the combined key second; the next one has them the other way round.
    case USER_Fyrelbk_fg: setShiftKey(out[10], 0);      setShiftKey(out[11], KEY_fg);     break;
    case USER_Fyrelfg_bk: setShiftKey(out[10], KEY_fg); setShiftKey(out[11], 0);          break;
    // The combined key replaces f while g stays a key of its own, so this is the variant with both
    // KEY_fg and ITM_SHIFTg.
    case USER_Fyrelfg_g:  setShiftKey(out[10], KEY_fg); setShiftKey(out[11], ITM_SHIFTg); break;
    case USER_Ilvo:
      // Items and alpha cells come from separate lists because a key may change in one and not in
      // the other. The two passes write disjoint fields, 1 to 3 and 4 to 8, so their order does
      // not matter.
      applyKeyChanges(out, ilvoItems, std::size(ilvoItems), F_primary, 3);
      applyKeyChanges(out, ilvoAlpha, std::size(ilvoAlpha), F_keyLblAim, 5);
      break;
    case USER_Zarn:
      applyKeyChanges(out, zarnItems, std::size(zarnItems), F_primary, 3);
      applyKeyChanges(out, zarnAlpha, std::size(zarnAlpha), F_keyLblAim, 5);
      break;
    case USER_Mofra:
      applyKeyChanges(out, mofraItems, std::size(mofraItems), F_primary, 3);
      applyKeyChanges(out, mofraAlpha, std::size(mofraAlpha), F_keyLblAim, 5);
      break;
    case USER_Yelt:
      applyKeyChanges(out, yeltItems, std::size(yeltItems), F_primary, 3);
      applyKeyChanges(out, yeltAlpha, std::size(yeltAlpha), F_keyLblAim, 5);
      break;
    default: break;
  }
}

// Checks each built-in table in three ways: the order of its ids, the places of the digits, and
// each cell against the table that expectedLayout builds. The first two do not use the references,
// so they still hold a layout to account if a reference row is wrong in the same way.
TEST(KeyboardLayouts, everyLayoutHasItsKeysAndCells) {
  // Key code of each digit, indexed by the digit: 0 is at code 33 (key 82), 1 at 28 (key 72) and 7
  // at 18 (key 52). One list serves all ten layouts, so a layout that moved a digit would fail
  // here.
  static const int16_t digitCodes[10] = {33, 28, 29, 30, 23, 24, 25, 18, 19, 20};
  static const int16_t digits[10] = {ITM_0, ITM_1, ITM_2, ITM_3, ITM_4, ITM_5, ITM_6, ITM_7, ITM_8, ITM_9};
  for(const layoutCase_t &layout : layouts) {
    SCOPED_TRACE(layout.name);
    // builtInLayout() takes no argument and goes by the global calcModel, so the model has to be
    // set before the call.
    calcModel = layout.model;
    EXPECT_EQ(builtInLayout(), layout.table);
    for(int k = 0; k < KEYS_IN_LAYOUT; k++) {
      EXPECT_EQ(layout.table[k].keyId, keyIds[k]) << "key code " << k;
    }
    for(int d = 0; d < 10; d++) {
      EXPECT_EQ(layout.table[digitCodes[d]].primary, digits[d]) << "digit " << d;
    }
    calcKey_t expected[KEYS_IN_LAYOUT];
    expectedLayout(layout.model, expected);
    for(int k = 0; k < KEYS_IN_LAYOUT; k++) {
      for(int f = 0; f < FIELDS; f++) {
        // A copy, because cell() needs a key it may write to and the built-in table is const.
        calcKey_t got = layout.table[k];
        EXPECT_EQ(*cell(got, f), *cell(expected[k], f)) << "key " << keyIds[k] << " " << fieldNames[f];
      }
    }
  }
  // calcModel is global and would otherwise stay at the last layout of the list. The checks above
  // are EXPECTs, which do not leave the function, so this line is reached even after mismatches.
  calcModel = USER_Fyrelf_g;
}

// The shift keys and the NRM key of each model, from its table: the combined
// key is the f/g item's key, separate f and g keys leave none.
TEST(KeyboardLayouts, shiftAndNrmKeysOfEachModel) {
  // In both key columns -1 means that the model has no such key, whereas 0 is a real key code: the
  // NRM key of the Pelmo and the Oxmor is the top left key. On Fyrel bk_fg and fg_bk the NRM key
  // is the blank one beside the combined key, so the numbers 10 and 11 swap. The fg_g variant has
  // g in that place and gets -1.
  static const struct { uint8_t model; int16_t combined; int16_t nrm; const char *family; } models[] = {
    {USER_Pelmo, 27, 0, "Pelmo"}, {USER_Oxmor, 27, 0, "Pelmo"}, {USER_Fyrelf_g, -1, -1, "Fyrel"},
    {USER_Fyrelbk_fg, 11, 10, "Fyrel"}, {USER_Fyrelfg_bk, 10, 11, "Fyrel"}, {USER_Fyrelfg_g, 10, -1, "Fyrel"},
    {USER_Ilvo, -1, -1, "Ilvo"}, {USER_Mofra, -1, -1, "Mofra"}, {USER_Yelt, -1, -1, "Yelt"}, {USER_Zarn, -1, -1, "Zarn"},
  };
  for(const auto &m : models) {
    // std::to_string shows the number; a uint8_t sent to a stream would come out as a character.
    SCOPED_TRACE(std::to_string(m.model));
    EXPECT_TRUE(isKnownModel(m.model));
    EXPECT_EQ(combinedShiftKeyCode(m.model), m.combined);
    EXPECT_EQ(nrmKeyCodeOf(m.model), m.nrm);
    EXPECT_STREQ(modelFamilyName(m.model), m.family);
    // Models with separate shift keys have -1 here, which would read in front of the table.
    if(m.combined >= 0) {
      EXPECT_EQ(builtInLayoutOf(m.model)[m.combined].primary, KEY_fg);
    }
    // Searching the table for KEY_fg must agree with the lookup by model, including -1 where the
    // item is not found.
    EXPECT_EQ(keyCodeOfPrimaryItem(builtInLayoutOf(m.model), KEY_fg), m.combined);
  }
}

// A code that names no model (66, the radio-button value of the Fyrel
// layouts, among them) gives the Pelmo table and has no special keys.
TEST(KeyboardLayouts, unknownModelGivesThePelmoTable) {
  // The casts give the list a single element type, without which the loop would not compile. The
  // values include both ends of the uint8_t range.
  for(uint8_t model : {(uint8_t)0, (uint8_t)44, (uint8_t)USER_Fyrel, (uint8_t)255}) {
    SCOPED_TRACE(std::to_string(model));
    EXPECT_FALSE(isKnownModel(model));
    EXPECT_EQ(builtInLayoutOf(model), kbd_std_Pelmo);
    // The table returned for such a code does contain KEY_fg, at code 27, but the lookup must
    // still answer -1 instead of taking the key from the fallback table.
    EXPECT_EQ(combinedShiftKeyCode(model), -1);
    EXPECT_EQ(nrmKeyCodeOf(model), -1);
    EXPECT_STREQ(modelFamilyName(model), "Pelmo");
  }
}

} // namespace

// ---- the keys of the other models at work ----------------------------------
namespace {

// Adds to the key sequence fixture a way to change the model and to read X as text. The model is
// global state, so each test selects its own with useModel before it touches a key.
class ModelKeysTest : public KeySequenceTest {
protected:
  // Returns to the Fyrel f_g before the base class tears down, so that neither the model nor its
  // user layout carries over into the next test.
  void TearDown() override {
    useModel(USER_Fyrelf_g);
    KeySequenceTest::TearDown();
  }
  // Switches the model and brings the dependent state into line. calcModel comes first because the
  // user layout is rebuilt for the current model: the tests below expect kbd_usr to hold the keys
  // of the model just chosen. A switch that set calcModel alone would leave the previous model's
  // keys there.
  static void useModel(uint8_t model) {
    calcModel = model;
    resetUserLayout();
    resetKeyboardState();
    calcModeNormal();
  }
  // X as decimal text, long integers through a real.
  static std::string x(void) {
    real34_t value;
    if(getRegisterDataType(REGISTER_X) == dtLongInteger) {
      // Typed whole numbers may be in X as long integers and results as reals; bringing both to
      // real34 lets a test compare one text, such as "2", whichever type X has.
      convertLongIntegerRegisterToReal34(REGISTER_X, &value);
    }
    else if(getRegisterDataType(REGISTER_X) == dtReal34) {
      real34Copy(&value, REGISTER_REAL34_DATA(REGISTER_X));
    }
    else {
      // Any other type yields a text that matches no expected number, so the comparison fails and
      // names the type it found.
      return "type " + std::to_string(getRegisterDataType(REGISTER_X));
    }
    // Room for a sign, 34 digits, a point and an exponent. The returned std::string is made before
    // the buffer goes out of scope.
    char buffer[64];
    return real34ToString(&value, buffer);
  }
};

// The unshifted key 00 of each model, as item determination reads it.
TEST_F(ModelKeysTest, topLeftKeyOfEachModel) {
  static const struct { uint8_t model; int16_t item; } cases[] = {
    {USER_Pelmo, ITM_SIGMAPLUS}, {USER_Fyrelf_g, ITM_SQUARE}, {USER_Zarn, ITM_sin}, {USER_Mofra, ITM_LN},
    {USER_Ilvo, ITM_STO}, {USER_Yelt, ITM_1ONX},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.model));
    useModel(c.model);
    // The string is the two-digit key code, so "00" is key 21. The expected item is the primary
    // cell of row 0 of the model's table. Asking for the item does not run it, so no values need
    // to be prepared.
    EXPECT_EQ(determineItem("00"), c.item);
    resetKeyboardState();
  }
}

// Mofra's key 00 is LN: 1 then key 00 gives 0 (the Pelmo table would add
// to the statistics and leave X).
TEST_F(ModelKeysTest, mofraTopLeftKeyTakesTheLogarithm) {
  useModel(USER_Mofra);
  // The logarithm of 1 is exactly 0, so the text has no rounded digits to allow for.
  keys({"1"});
  tap("00");
  wait(100);
  EXPECT_EQ(x(), "0");
}

// Yelt: division on key 32, with its operands typed on the digits.
TEST_F(ModelKeysTest, yeltDividesOnKey32) {
  useModel(USER_Yelt);
  // ENTER ends the first operand, so the key works on 6 and 3 and gives 6 / 3 = 2. On the Pelmo
  // the same code is EXIT, which would leave no quotient.
  keys({"6", "ENTER", "3"});
  tap("32");
  wait(100);
  EXPECT_EQ(x(), "2");
}

// Ilvo's f key is key 06; Oxmor moves UNDO to g and CLR to f of key 16.
TEST_F(ModelKeysTest, shiftedItemsOfTheEditions) {
  useModel(USER_Ilvo);
  // Code 06 is key 31, which is STO on the Pelmo. A lookup in the wrong table would leave shiftF
  // unset.
  tap("06");
  wait(50);
  EXPECT_TRUE(shiftF);
  EXPECT_FALSE(shiftG);
  resetKeyboardState();

  useModel(USER_Oxmor);
  // The shift is set directly, so the check covers the item lookup alone and not the way the shift
  // key is pressed. Code 16 is key 45, the backspace key.
  shiftF = true;
  EXPECT_EQ(determineItem("16"), -MNU_CLR);
  // Drops the f shift before g is set; with both set, the next lookup would not test the g item by
  // itself.
  resetKeyboardState();
  shiftG = true;
  EXPECT_EQ(determineItem("16"), ITM_UNDO);
  resetKeyboardState();
}

// The EXIT poll of long computations takes the EXIT key of the model: on
// Yelt key 36, not the division key 32 where the other models have EXIT.
TEST_F(ModelKeysTest, exitKeyOfTheModelStopsComputations) {
  useModel(USER_Yelt);
  EXPECT_FALSE(keyIsExit(32));
  EXPECT_TRUE(keyIsExit(36));
  useModel(USER_Pelmo);
  // The same two codes with the answers reversed. A poll with a fixed key code would pass one half
  // of the test and fail the other.
  EXPECT_TRUE(keyIsExit(32));
  EXPECT_FALSE(keyIsExit(36));
}

// The f/g item of a program clicks the model's f/g key: key 11 on the
// bk_fg layout (key 27 there is DOWN), and it shifts.
TEST_F(ModelKeysTest, fgItemClicksTheModelsShiftKey) {
  useModel(USER_Fyrelbk_fg);
  EXPECT_EQ(fgKeyCode(), 11);
  fnKeyFG(NOPARAM);
  // Either shift counts, since the combined key serves both and the point is that the right key
  // was clicked.
  EXPECT_TRUE(shiftF || shiftG) << "the f/g key shifted";
  resetKeyboardState();
}

// A long press of a separate shift key runs the g item of that key of the
// user layout: on the Ilvo the f key is 06 (nothing on g), so key 10's g
// item (|x|) must not run.
TEST_F(ModelKeysTest, longPressOfTheIlvoShiftKeyRunsNothingOfAnotherKey) {
  useModel(USER_Ilvo);
  // Code 10 is key 35, whose g item on the Ilvo is |x|. If it held something else, an unchanged X
  // would prove nothing. A failed ASSERT leaves the test here, before the two flags are set, so
  // they are not left on.
  ASSERT_EQ(kbd_usr[10].gShifted, ITM_MAGNITUDE);
  setSystemFlag(FLAG_USER);
  setSystemFlag(FLAG_SH_LONGPRESS);
  // A negative number makes a wrong |x| visible: it would turn -4 into 4, whereas a positive X
  // would look the same either way.
  setReal(REGISTER_X, "-4");
  press("06");
  wait(1200);
  release("06");
  wait(100);
  EXPECT_EQ(x(), "-4");
  // An error would also leave X alone, so the unchanged value is not enough to show that nothing
  // ran.
  EXPECT_EQ(lastErrorCode, 0);
  clearSystemFlag(FLAG_USER);
  clearSystemFlag(FLAG_SH_LONGPRESS);
  resetKeyboardState();
}

// Holding the Mofra's XEQ key (17, where the Pelmo has UP) with no program
// steps no program pointer and leaves X.
TEST_F(ModelKeysTest, holdingTheMofrasXeqKeyMovesNoPointer) {
  useModel(USER_Mofra);
  // Makes sure that the key held below really is XEQ in the user layout; otherwise the test would
  // pass for the wrong reason.
  ASSERT_EQ(kbd_usr[17].primary, ITM_XEQ);
  setReal(REGISTER_X, "5");
  // The pointer and the step number are both kept from before the press, because stepping could
  // show in either of them.
  const uint8_t *step = currentStep;
  const uint16_t number = currentLocalStepNumber;
  press("17");
  wait(2500);
  release("17");
  wait(100);
  EXPECT_EQ(currentStep, step);
  EXPECT_EQ(currentLocalStepNumber, number);
  EXPECT_EQ(x(), "5");
  resetKeyboardState();
  calcModeNormal();
}

// Key codes outside the layout run nothing on any model.
TEST_F(ModelKeysTest, keyCodesOutsideTheLayoutRunNothing) {
  for(uint8_t model : {USER_Pelmo, USER_Fyrelbk_fg, USER_Ilvo, USER_Zarn, USER_Mofra, USER_Yelt}) {
    SCOPED_TRACE(std::to_string(model));
    useModel(model);
    setReal(REGISTER_X, "4");
    // The layout has 37 keys with codes 0 to 36, so 37 is the first code past the end and 99 the
    // largest that two digits can write. An unchecked lookup would read beyond the table.
    tap("37");
    tap("99");
    wait(100);
    EXPECT_EQ(x(), "4");
    // The tap must be ignored silently: neither X nor the error code may change.
    EXPECT_EQ(lastErrorCode, 0);
  }
}

} // namespace
