// The keyboard layouts: the main model's built-in layout and the user layout.
#include "keyboard/keyboardLayouts.h"

#include "core/flags.h"
#include "core/items.h"

#include <cstring>

uint8_t   calcModel = USER_Fyrelf_g;

// Menus are held as their negated numbers.
#define M(menu) ((int16_t)-(menu))

const calcKey_t kbd_std_Pelmo[KEYS_IN_LAYOUT] = {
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

const calcKey_t kbd_std_Fyrelf_g[KEYS_IN_LAYOUT] = {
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

// The models whose table is not built in use the Pelmo layout.
const calcKey_t *builtInLayout(void) {
  switch(calcModel) {
    case USER_Fyrelf_g: return kbd_std_Fyrelf_g;
    default:            return kbd_std_Pelmo;
  }
}

bool isFyrelLayout(void) {
  return calcModel == USER_Fyrelf_g || calcModel == USER_Fyrelbk_fg || calcModel == USER_Fyrelfg_bk || calcModel == USER_Fyrelfg_g;
}

const calcKey_t *activeLayout(void) {
  return getSystemFlag(FLAG_USER) ? kbd_usr : builtInLayout();
}

bool keyCodeOfString(const char *keyString, uint8_t *code) {
  if(keyString == nullptr || keyString[0] < '0' || keyString[0] > '9' || keyString[1] < '0' || keyString[1] > '9' || keyString[2] != 0) {
    return false;
  }
  const uint8_t k = (uint8_t)(10 * (keyString[0] - '0') + (keyString[1] - '0'));
  if(k >= KEYS_IN_LAYOUT) {
    return false;
  }
  *code = k;
  return true;
}

int16_t keyCodeOfPrimaryItem(const calcKey_t *layout, int16_t item) {
  for(int16_t k = 0; k < KEYS_IN_LAYOUT; k++) {
    if(layout[k].primary == item) {
      return k;
    }
  }
  return -1;
}

int16_t exitKeyCode(void) {
  return keyCodeOfPrimaryItem(activeLayout(), ITM_EXIT1);
}

void resetUserLayout(void) {
  memcpy(kbd_usr, builtInLayout(), sizeof(kbd_usr));
}
