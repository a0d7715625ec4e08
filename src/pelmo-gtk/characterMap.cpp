// PC key symbols to character items: ranges, the key-symbol table, the
// accent table of the dead keys and the Greek prefix.
//
// Rules of this file:
//  1. A pending accent survives every key that yields no character item; the
//     first character item consumes it, whether the accent applies or not.
//  2. The tables are constant data in table order: the first matching row wins.
#include "pelmo-gtk/characterMap.h"

#include "keyboard/calculatorEntry.h"
#include "pelmo-gtk/commandLine.h"

#include <gdk/gdkkeysyms.h>

#include <iterator>

// Key symbol of the accent that waits for its letter, 0 when none waits. It holds one symbol at a
// time and lives on between calls of _keyCodeFromGdkKey, which sets and clears it; _getDeadKeyItem
// only reads it. GDK_KEY_F12 is a valid value too and stands for the Greek prefix.
uint32_t deadKey = 0;

// Key symbols outside the ranges of _getGdkKeyItem, as pairs of item and symbol. The closing row
// of zeros ends the search, so no real row may have item 0. The array holds exactly
// GDK_KEY_MAP_ROWS rows and the closing one: a surplus row does not compile, so the constant must
// be raised with each row added. Letters that the keyboard layout has already composed arrive as
// one symbol and are found here, such as GDK_KEY_eacute for ITM_e_ACUTE.
constexpr gdkKeyMap_t gdkKeyMap[GDK_KEY_MAP_ROWS + 1] = {
  {ITM_A_MACRON, GDK_KEY_Amacron},
  {ITM_A_ACUTE, GDK_KEY_Aacute},
  {ITM_A_BREVE, GDK_KEY_Abreve},
  {ITM_A_GRAVE, GDK_KEY_Agrave},
  {ITM_A_DIARESIS, GDK_KEY_Adiaeresis},
  {ITM_A_TILDE, GDK_KEY_Atilde},
  {ITM_A_CIRC, GDK_KEY_Acircumflex},
  {ITM_A_RING, GDK_KEY_Aring},
  {ITM_AE, GDK_KEY_AE},
  {ITM_A_OGONEK, GDK_KEY_Aogonek},
  {ITM_C_ACUTE, GDK_KEY_Cacute},
  {ITM_C_CARON, GDK_KEY_Ccaron},
  {ITM_C_CEDILLA, GDK_KEY_Ccedilla},
  {ITM_D_STROKE, GDK_KEY_Dstroke},
  {ITM_D_CARON, GDK_KEY_Dcaron},
  {ITM_E_MACRON, GDK_KEY_Emacron},
  {ITM_E_ACUTE, GDK_KEY_Eacute},
  {ITM_E_GRAVE, GDK_KEY_Egrave},
  {ITM_E_DIARESIS, GDK_KEY_Ediaeresis},
  {ITM_E_CIRC, GDK_KEY_Ecircumflex},
  {ITM_E_OGONEK, GDK_KEY_Eogonek},
  {ITM_G_BREVE, GDK_KEY_Gbreve},
  {ITM_I_MACRON, GDK_KEY_Imacron},
  {ITM_I_ACUTE, GDK_KEY_Iacute},
  {ITM_I_BREVE, GDK_KEY_Ibreve},
  {ITM_I_GRAVE, GDK_KEY_Igrave},
  {ITM_I_DIARESIS, GDK_KEY_Idiaeresis},
  {ITM_I_CIRC, GDK_KEY_Icircumflex},
  {ITM_I_OGONEK, GDK_KEY_Iogonek},
  {ITM_L_STROKE, GDK_KEY_Lstroke},
  {ITM_L_ACUTE, GDK_KEY_Lacute},
  {ITM_N_ACUTE, GDK_KEY_Nacute},
  {ITM_N_CARON, GDK_KEY_Ncaron},
  {ITM_N_TILDE, GDK_KEY_Ntilde},
  {ITM_O_MACRON, GDK_KEY_Omacron},
  {ITM_O_ACUTE, GDK_KEY_Oacute},
  {ITM_O_GRAVE, GDK_KEY_Ograve},
  {ITM_O_DIARESIS, GDK_KEY_Odiaeresis},
  {ITM_O_TILDE, GDK_KEY_Otilde},
  {ITM_O_CIRC, GDK_KEY_Ocircumflex},
  {ITM_OE, GDK_KEY_OE},
  {ITM_S_SHARP, GDK_KEY_ssharp},
  {ITM_S_ACUTE, GDK_KEY_Sacute},
  {ITM_S_CARON, GDK_KEY_Scaron},
  {ITM_S_CEDILLA, GDK_KEY_Scedilla},
  {ITM_T_CARON, GDK_KEY_Tcaron},
  {ITM_T_CEDILLA, GDK_KEY_Tcedilla},
  {ITM_U_MACRON, GDK_KEY_Umacron},
  {ITM_U_ACUTE, GDK_KEY_Uacute},
  {ITM_U_BREVE, GDK_KEY_Ubreve},
  {ITM_U_GRAVE, GDK_KEY_Ugrave},
  {ITM_U_DIARESIS, GDK_KEY_Udiaeresis},
  {ITM_U_TILDE, GDK_KEY_Utilde},
  {ITM_U_CIRC, GDK_KEY_Ucircumflex},
  {ITM_U_RING, GDK_KEY_Uring},
  {ITM_W_CIRC, GDK_KEY_Wcircumflex},
  {ITM_Y_CIRC, GDK_KEY_Ycircumflex},
  {ITM_Y_ACUTE, GDK_KEY_Yacute},
  {ITM_Y_DIARESIS, GDK_KEY_Ydiaeresis},
  {ITM_Z_ACUTE, GDK_KEY_Zacute},
  {ITM_Z_CARON, GDK_KEY_Zcaron},
  {ITM_Z_DOT, GDK_KEY_Zabovedot},
  {ITM_a_MACRON, GDK_KEY_amacron},
  {ITM_a_ACUTE, GDK_KEY_aacute},
  {ITM_a_BREVE, GDK_KEY_abreve},
  {ITM_a_GRAVE, GDK_KEY_agrave},
  {ITM_a_DIARESIS, GDK_KEY_adiaeresis},
  {ITM_a_TILDE, GDK_KEY_atilde},
  {ITM_a_CIRC, GDK_KEY_acircumflex},
  {ITM_a_RING, GDK_KEY_aring},
  {ITM_ae, GDK_KEY_ae},
  {ITM_a_OGONEK, GDK_KEY_aogonek},
  {ITM_c_ACUTE, GDK_KEY_cacute},
  {ITM_c_CARON, GDK_KEY_ccaron},
  {ITM_c_CEDILLA, GDK_KEY_ccedilla},
  {ITM_d_STROKE, GDK_KEY_dstroke},
  {ITM_e_MACRON, GDK_KEY_emacron},
  {ITM_e_ACUTE, GDK_KEY_eacute},
  {ITM_e_GRAVE, GDK_KEY_egrave},
  {ITM_e_DIARESIS, GDK_KEY_ediaeresis},
  {ITM_e_CIRC, GDK_KEY_ecircumflex},
  {ITM_e_OGONEK, GDK_KEY_eogonek},
  {ITM_g_BREVE, GDK_KEY_gbreve},
  {ITM_h_STROKE, GDK_KEY_hstroke},
  {ITM_i_MACRON, GDK_KEY_imacron},
  {ITM_i_ACUTE, GDK_KEY_iacute},
  {ITM_i_BREVE, GDK_KEY_ibreve},
  {ITM_i_GRAVE, GDK_KEY_igrave},
  {ITM_i_DIARESIS, GDK_KEY_idiaeresis},
  {ITM_i_CIRC, GDK_KEY_icircumflex},
  {ITM_i_OGONEK, GDK_KEY_iogonek},
  {ITM_i_DOTLESS, GDK_KEY_idotless},
  {ITM_l_STROKE, GDK_KEY_lstroke},
  {ITM_l_ACUTE, GDK_KEY_lacute},
  {ITM_n_ACUTE, GDK_KEY_nacute},
  {ITM_n_CARON, GDK_KEY_ncaron},
  {ITM_n_TILDE, GDK_KEY_ntilde},
  {ITM_o_MACRON, GDK_KEY_omacron},
  {ITM_o_ACUTE, GDK_KEY_oacute},
  {ITM_o_GRAVE, GDK_KEY_ograve},
  {ITM_o_DIARESIS, GDK_KEY_odiaeresis},
  {ITM_o_TILDE, GDK_KEY_otilde},
  {ITM_o_CIRC, GDK_KEY_ocircumflex},
  {ITM_oe, GDK_KEY_oe},
  {ITM_r_CARON, GDK_KEY_rcaron},
  {ITM_r_ACUTE, GDK_KEY_racute},
  {ITM_s_ACUTE, GDK_KEY_sacute},
  {ITM_s_CARON, GDK_KEY_scaron},
  {ITM_s_CEDILLA, GDK_KEY_scedilla},
  {ITM_t_CEDILLA, GDK_KEY_tcedilla},
  {ITM_u_MACRON, GDK_KEY_umacron},
  {ITM_u_ACUTE, GDK_KEY_uacute},
  {ITM_u_BREVE, GDK_KEY_ubreve},
  {ITM_u_GRAVE, GDK_KEY_ugrave},
  {ITM_u_DIARESIS, GDK_KEY_udiaeresis},
  {ITM_u_TILDE, GDK_KEY_utilde},
  {ITM_u_CIRC, GDK_KEY_ucircumflex},
  {ITM_u_RING, GDK_KEY_uring},
  {ITM_w_CIRC, GDK_KEY_wcircumflex},
  {ITM_y_CIRC, GDK_KEY_ycircumflex},
  {ITM_y_ACUTE, GDK_KEY_yacute},
  {ITM_y_DIARESIS, GDK_KEY_ydiaeresis},
  {ITM_z_ACUTE, GDK_KEY_zacute},
  {ITM_z_CARON, GDK_KEY_zcaron},
  {ITM_z_DOT, GDK_KEY_zabovedot},
  {ITM_LEFT_SQUARE_BRACKET, GDK_KEY_bracketleft},
  {ITM_BACK_SLASH, GDK_KEY_backslash},
  {ITM_RIGHT_SQUARE_BRACKET, GDK_KEY_bracketright},
  {ITM_CIRCUMFLEX, GDK_KEY_asciicircum},
  {ITM_UNDERSCORE, GDK_KEY_underscore},
  {ITM_LEFT_CURLY_BRACKET, GDK_KEY_braceleft},
  {ITM_PIPE, GDK_KEY_bar},
  {ITM_RIGHT_CURLY_BRACKET, GDK_KEY_braceright},
  {ITM_TILDE, GDK_KEY_asciitilde},
  {ITM_INVERTED_EXCLAMATION_MARK, GDK_KEY_exclamdown},
  {ITM_CENT, GDK_KEY_cent},
  {ITM_POUND, GDK_KEY_sterling},
  {ITM_YEN, GDK_KEY_yen},
  {ITM_SECTION, GDK_KEY_section},
  {ITM_LEFT_DOUBLE_ANGLE, GDK_KEY_guillemotleft},
  {ITM_NOT, GDK_KEY_notsign},
  {ITM_DEGREE, GDK_KEY_degree},
  {ITM_PLUS_MINUS, GDK_KEY_plusminus},
  {ITM_MICRO, GDK_KEY_mu},
  {ITM_RIGHT_DOUBLE_ANGLE, GDK_KEY_guillemotright},
  {ITM_ONE_HALF, GDK_KEY_onehalf},
  {ITM_ONE_QUARTER, GDK_KEY_onequarter},
  {ITM_INVERTED_QUESTION_MARK, GDK_KEY_questiondown},
  {ITM_ETH, GDK_KEY_ETH},
  {ITM_CROSS, GDK_KEY_multiply},
  {ITM_eth, GDK_KEY_eth},
  {ITM_E_DOT, GDK_KEY_Eabovedot},
  {ITM_e_DOT, GDK_KEY_eabovedot},
  {ITM_E_CARON, GDK_KEY_Ecaron},
  {ITM_e_CARON, GDK_KEY_ecaron},
  {ITM_R_ACUTE, GDK_KEY_Racute},
  {ITM_R_CARON, GDK_KEY_Rcaron},
  {ITM_U_OGONEK, GDK_KEY_Uogonek},
  {ITM_u_OGONEK, GDK_KEY_uogonek},
  {ITM_SPACE_EM, GDK_KEY_emspace},
  {ITM_SPACE_3_PER_EM, GDK_KEY_em3space},
  {ITM_SPACE_4_PER_EM, GDK_KEY_em4space},
  {ITM_SPACE_FIGURE, GDK_KEY_digitspace},
  {ITM_SPACE_PUNCTUATION, GDK_KEY_punctspace},
  {ITM_SPACE_HAIR, GDK_KEY_hairspace},
  {ITM_LEFT_SINGLE_QUOTE, GDK_KEY_leftsinglequotemark},
  {ITM_RIGHT_SINGLE_QUOTE, GDK_KEY_rightsinglequotemark},
  {ITM_SINGLE_LOW_QUOTE, GDK_KEY_singlelowquotemark},
  {ITM_LEFT_DOUBLE_QUOTE, GDK_KEY_leftdoublequotemark},
  {ITM_RIGHT_DOUBLE_QUOTE, GDK_KEY_rightdoublequotemark},
  {ITM_DOUBLE_LOW_QUOTE, GDK_KEY_doublelowquotemark},
  {ITM_ELLIPSIS, GDK_KEY_ellipsis},
  {ITM_EURO, GDK_KEY_EuroSign},
  {ITM_LEFT_ARROW, GDK_KEY_leftarrow},
  {ITM_UP_ARROW, GDK_KEY_uparrow},
  {ITM_RIGHT_ARROW, GDK_KEY_rightarrow},
  {ITM_DOWN_ARROW, GDK_KEY_downarrow},
  {ITM_PARTIAL_DIFF, GDK_KEY_partialderivative},
  {ITM_EMPTY_SET, GDK_KEY_emptyset},
  {ITM_NABLA, GDK_KEY_nabla},
  {ITM_ELEMENT_OF, GDK_KEY_elementof},
  {ITM_NOT_ELEMENT_OF, GDK_KEY_notelementof},
  {ITM_CONTAINS, GDK_KEY_containsas},
  {ITM_RING, GDK_KEY_jot},
  {ITM_BULLET, GDK_KEY_enfilledcircbullet},
  {ITM_SQUARE_ROOT, GDK_KEY_squareroot},
  {ITM_CUBEROOT_SIGN, GDK_KEY_cuberoot},
  {ITM_INFINITY, GDK_KEY_infinity},
  {ITM_AND, GDK_KEY_logicaland},
  {ITM_OR, GDK_KEY_logicalor},
  {ITM_INTERSECTION, GDK_KEY_intersection},
  {ITM_UNION, GDK_KEY_union},
  {ITM_INTEGRAL_SIGN, GDK_KEY_integral},
  {ITM_DOUBLE_INTEGRAL, GDK_KEY_dintegral},
  {ITM_CHECK_MARK, GDK_KEY_checkmark},
  {ITM_ASYMPOTICALLY_EQUAL, GDK_KEY_similarequal},
  {ITM_ALMOST_EQUAL, GDK_KEY_approximate},
  {ITM_NOT_EQUAL, GDK_KEY_notequal},
  {ITM_IDENTICAL_TO, GDK_KEY_identical},
  {ITM_LESS_EQUAL, GDK_KEY_lessthanequal},
  {ITM_GREATER_EQUAL, GDK_KEY_greaterthanequal},
  {ITM_TRANSPOSED, GDK_KEY_downtack},
  {ITM_SUP_0, GDK_KEY_zerosuperior},
  {ITM_SUP_1, GDK_KEY_onesuperior},
  {ITM_SUP_2, GDK_KEY_twosuperior},
  {ITM_SUP_3, GDK_KEY_threesuperior},
  {ITM_SUP_4, GDK_KEY_foursuperior},
  {ITM_SUP_5, GDK_KEY_fivesuperior},
  {ITM_SUP_6, GDK_KEY_sixsuperior},
  {ITM_SUP_7, GDK_KEY_sevensuperior},
  {ITM_SUP_8, GDK_KEY_eightsuperior},
  {ITM_SUP_9, GDK_KEY_ninesuperior},
  {0, 0},
};
static_assert(std::size(gdkKeyMap) == GDK_KEY_MAP_ROWS + 1);

// Columns: base, macron, acute, breve, grave, diaeresis, tilde, circumflex,
// caron, ogonek, ring, cedilla, stroke, dot above.
constexpr deadKeysMap_t deadKeysMap[DEAD_KEYS_MAP_ROWS + 1] = {
  {ITM_A, ITM_A_MACRON, ITM_A_ACUTE, ITM_A_BREVE, ITM_A_GRAVE, ITM_A_DIARESIS, ITM_A_TILDE, ITM_A_CIRC, ITM_A, ITM_A_OGONEK, ITM_A_RING, ITM_A, ITM_A, ITM_A},
  {ITM_C, ITM_C, ITM_C_ACUTE, ITM_C, ITM_C, ITM_C, ITM_C, ITM_C, ITM_C_CARON, ITM_C, ITM_C, ITM_C_CEDILLA, ITM_C, ITM_C},
  {ITM_D, ITM_D, ITM_D, ITM_D, ITM_D, ITM_D, ITM_D, ITM_D, ITM_D_CARON, ITM_D, ITM_D, ITM_D, ITM_D_STROKE, ITM_D},
  {ITM_E, ITM_E_MACRON, ITM_E_ACUTE, ITM_E_BREVE, ITM_E_GRAVE, ITM_E_DIARESIS, ITM_E, ITM_E_CIRC, ITM_E_CARON, ITM_E_OGONEK, ITM_E, ITM_E, ITM_E, ITM_E_DOT},
  {ITM_G, ITM_G, ITM_G, ITM_G_BREVE, ITM_G, ITM_G, ITM_G, ITM_G, ITM_G, ITM_G, ITM_G, ITM_G, ITM_G, ITM_G},
  {ITM_I, ITM_I_MACRON, ITM_I_ACUTE, ITM_I_BREVE, ITM_I_GRAVE, ITM_I_DIARESIS, ITM_I, ITM_I_CIRC, ITM_I, ITM_I_OGONEK, ITM_I, ITM_I, ITM_I, ITM_I_DOT},
  {ITM_L, ITM_L, ITM_L_ACUTE, ITM_L, ITM_L, ITM_L, ITM_L, ITM_L, ITM_L, ITM_L, ITM_L, ITM_L, ITM_L_STROKE, ITM_L},
  {ITM_N, ITM_N, ITM_N_ACUTE, ITM_N, ITM_N, ITM_N, ITM_N_TILDE, ITM_N, ITM_N_CARON, ITM_N, ITM_N, ITM_N, ITM_N, ITM_N},
  {ITM_O, ITM_O_MACRON, ITM_O_ACUTE, ITM_O_BREVE, ITM_O_GRAVE, ITM_O_DIARESIS, ITM_O_TILDE, ITM_O_CIRC, ITM_O, ITM_O, ITM_O, ITM_O, ITM_O_STROKE, ITM_O},
  {ITM_R, ITM_R, ITM_R_ACUTE, ITM_R, ITM_R, ITM_R, ITM_R, ITM_R, ITM_R_CARON, ITM_R, ITM_R, ITM_R, ITM_R, ITM_R},
  {ITM_S, ITM_S, ITM_S_ACUTE, ITM_S, ITM_S, ITM_S, ITM_S, ITM_S, ITM_S_CARON, ITM_S, ITM_S, ITM_S_CEDILLA, ITM_S, ITM_S},
  {ITM_T, ITM_T, ITM_T, ITM_T, ITM_T, ITM_T, ITM_T, ITM_T, ITM_T_CARON, ITM_T, ITM_T, ITM_T_CEDILLA, ITM_T, ITM_T},
  {ITM_U, ITM_U_MACRON, ITM_U_ACUTE, ITM_U_BREVE, ITM_U_GRAVE, ITM_U_DIARESIS, ITM_U_TILDE, ITM_U_CIRC, ITM_U, ITM_U_OGONEK, ITM_U_RING, ITM_U, ITM_U, ITM_U},
  {ITM_W, ITM_W, ITM_W, ITM_W, ITM_W, ITM_W, ITM_W, ITM_W_CIRC, ITM_W, ITM_W, ITM_W, ITM_W, ITM_W, ITM_W},
  {ITM_Y, ITM_Y, ITM_Y_ACUTE, ITM_Y, ITM_Y, ITM_Y_DIARESIS, ITM_Y, ITM_Y_CIRC, ITM_Y, ITM_Y, ITM_Y, ITM_Y, ITM_Y, ITM_Y},
  {ITM_Z, ITM_Z, ITM_Z_ACUTE, ITM_Z, ITM_Z, ITM_Z, ITM_Z, ITM_Z, ITM_Z_CARON, ITM_Z, ITM_Z, ITM_Z, ITM_Z, ITM_Z_DOT},
  {ITM_a, ITM_a_MACRON, ITM_a_ACUTE, ITM_a_BREVE, ITM_a_GRAVE, ITM_a_DIARESIS, ITM_a_TILDE, ITM_a_CIRC, ITM_a, ITM_a_OGONEK, ITM_a_RING, ITM_a, ITM_a, ITM_a},
  {ITM_c, ITM_c, ITM_c_ACUTE, ITM_c, ITM_c, ITM_c, ITM_c, ITM_c, ITM_c_CARON, ITM_c, ITM_c, ITM_c_CEDILLA, ITM_c, ITM_c},
  {ITM_d, ITM_d, ITM_d, ITM_d, ITM_d, ITM_d, ITM_d, ITM_d, ITM_d, ITM_d, ITM_d, ITM_d, ITM_d_STROKE, ITM_d},
  {ITM_e, ITM_e_MACRON, ITM_e_ACUTE, ITM_e_BREVE, ITM_e_GRAVE, ITM_e_DIARESIS, ITM_e, ITM_e_CIRC, ITM_e_CARON, ITM_e_OGONEK, ITM_e, ITM_e, ITM_e, ITM_e_DOT},
  {ITM_g, ITM_g, ITM_g, ITM_g_BREVE, ITM_g, ITM_g, ITM_g, ITM_g, ITM_g, ITM_g, ITM_g, ITM_g, ITM_g, ITM_g},
  {ITM_h, ITM_h, ITM_h, ITM_h, ITM_h, ITM_h, ITM_h, ITM_h, ITM_h, ITM_h, ITM_h, ITM_h, ITM_h_STROKE, ITM_h},
  {ITM_i, ITM_i_MACRON, ITM_i_ACUTE, ITM_i_BREVE, ITM_i_GRAVE, ITM_i_DIARESIS, ITM_i, ITM_i_CIRC, ITM_i, ITM_i_OGONEK, ITM_i, ITM_i, ITM_i, ITM_i},
  {ITM_l, ITM_l, ITM_l_ACUTE, ITM_l, ITM_l, ITM_l, ITM_l, ITM_l, ITM_l, ITM_l, ITM_l, ITM_l, ITM_l_STROKE, ITM_l},
  {ITM_n, ITM_n, ITM_n_ACUTE, ITM_n, ITM_n, ITM_n, ITM_n_TILDE, ITM_n, ITM_n_CARON, ITM_n, ITM_n, ITM_n, ITM_n, ITM_n},
  {ITM_o, ITM_o_MACRON, ITM_o_ACUTE, ITM_o_BREVE, ITM_o_GRAVE, ITM_o_DIARESIS, ITM_o_TILDE, ITM_o_CIRC, ITM_o, ITM_o, ITM_o, ITM_o, ITM_o_STROKE, ITM_o},
  {ITM_r, ITM_r, ITM_r_ACUTE, ITM_r, ITM_r, ITM_r, ITM_r, ITM_r, ITM_r_CARON, ITM_r, ITM_r, ITM_r, ITM_r, ITM_r},
  {ITM_s, ITM_s, ITM_s_ACUTE, ITM_s, ITM_s, ITM_s, ITM_s, ITM_s, ITM_s_CARON, ITM_s, ITM_s, ITM_s_CEDILLA, ITM_s, ITM_s},
  {ITM_t, ITM_t, ITM_t, ITM_t, ITM_t, ITM_t, ITM_t, ITM_t, ITM_t, ITM_t, ITM_t, ITM_t_CEDILLA, ITM_t, ITM_t},
  {ITM_u, ITM_u_MACRON, ITM_u_ACUTE, ITM_u_BREVE, ITM_u_GRAVE, ITM_u_DIARESIS, ITM_u_TILDE, ITM_u_CIRC, ITM_u, ITM_u_OGONEK, ITM_u_RING, ITM_u, ITM_u, ITM_u},
  {ITM_w, ITM_w, ITM_w, ITM_w, ITM_w, ITM_w, ITM_w, ITM_w_CIRC, ITM_w, ITM_w, ITM_w, ITM_w, ITM_w, ITM_w},
  {ITM_x, ITM_x, ITM_x, ITM_x, ITM_x, ITM_x, ITM_x, ITM_x_CIRC, ITM_x, ITM_x, ITM_x, ITM_x, ITM_x, ITM_x},
  {ITM_y, ITM_y, ITM_y_ACUTE, ITM_y, ITM_y, ITM_y_DIARESIS, ITM_y, ITM_y_CIRC, ITM_y, ITM_y, ITM_y, ITM_y, ITM_y, ITM_y},
  {ITM_z, ITM_z, ITM_z_ACUTE, ITM_z, ITM_z, ITM_z, ITM_z, ITM_z, ITM_z_CARON, ITM_z, ITM_z, ITM_z, ITM_z, ITM_z_DOT},
  {ITM_SPACE, ITM_SPACE, ITM_SPACE, ITM_SPACE, ITM_SPACE, ITM_SPACE, ITM_TILDE, ITM_CIRCUMFLEX, ITM_SPACE, ITM_SPACE, ITM_RING, ITM_SPACE, ITM_SPACE, ITM_DOT},
  {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
static_assert(std::size(deadKeysMap) == DEAD_KEYS_MAP_ROWS + 1);

// The Greek letter of each Latin letter A..Z under the prefix.
static const int16_t greekUpper[26] = {
  ITM_ALPHA, ITM_BETA, ITM_GAMMA, ITM_DELTA, ITM_EPSILON, ITM_PHI, ITM_GAMMA, ITM_CHI, ITM_IOTA, ITM_ETA,
  ITM_KAPPA, ITM_LAMBDA, ITM_MU, ITM_NU, ITM_OMEGA, ITM_PI, ITM_OMICRON, ITM_RHO, ITM_SIGMA, ITM_TAU,
  ITM_THETA, ITM_QOPPA, ITM_PSI, ITM_XI, ITM_UPSILON, ITM_ZETA,
};
// Must keep the letter order of greekUpper, by the Latin letter and not by the Greek alphabet. O
// and o are index 14 and give ITM_OMEGA and ITM_omega; Q and q are index 16 and give ITM_OMICRON
// and ITM_omicron.
static const int16_t greekLower[26] = {
  ITM_alpha, ITM_beta, ITM_gamma, ITM_delta, ITM_epsilon, ITM_phi, ITM_gamma, ITM_chi, ITM_iota, ITM_eta,
  ITM_kappa, ITM_lambda, ITM_mu, ITM_nu, ITM_omega, ITM_pi, ITM_omicron, ITM_rho, ITM_sigma, ITM_tau,
  ITM_theta, ITM_qoppa, ITM_psi, ITM_xi, ITM_upsilon, ITM_zeta,
};

// Tells the symbols that wait in deadKey from those that become an item at once. Each accent
// listed has its case in the switch of _getDeadKeyItem; one added here alone would be held back
// and then leave the letter unchanged.
static bool isDeadKey(uint32_t key) {
  switch(key) {
    case GDK_KEY_dead_grave: case GDK_KEY_dead_acute: case GDK_KEY_dead_circumflex: case GDK_KEY_dead_tilde:
    case GDK_KEY_dead_macron: case GDK_KEY_dead_breve: case GDK_KEY_dead_abovedot: case GDK_KEY_dead_diaeresis:
    case GDK_KEY_dead_abovering: case GDK_KEY_dead_cedilla: case GDK_KEY_dead_ogonek: case GDK_KEY_dead_stroke:
    // F12 is no accent but the Greek prefix. Treated as a dead key it behaves like one: it waits
    // for the next character, and an accent key pressed in between replaces it.
    case GDK_KEY_F12:
      return true;
    default:
      return false;
  }
}

// The five ASCII keys that --deadkeys turns into dead keys, and back.
static const struct {
  // Rows are searched by ascii when a key arrives and by dead when a cancelled accent is to be
  // typed after all, so a value may occur only once on each side.
  uint32_t ascii;
  uint32_t dead;
} typewriterDeadKeys[] = {
  {GDK_KEY_apostrophe, GDK_KEY_dead_acute}, {GDK_KEY_slash, GDK_KEY_dead_stroke}, {GDK_KEY_asciicircum, GDK_KEY_dead_circumflex},
  {GDK_KEY_grave, GDK_KEY_dead_grave},      {GDK_KEY_asciitilde, GDK_KEY_dead_tilde},
};

// The callers store the new deadKey before they come here, so that whatever is drawn can already
// follow it.
static void showPendingAccent(void) {
  entryShowHideAlphaMode();
  entryLcdTick();
}

// Returns -1 when the key was kept as a pending accent, 0 when it gives no character item, and the
// item otherwise. Dead acute followed by e gives -1 at the first call and ITM_e_ACUTE at the
// second.
int16_t _keyCodeFromGdkKey(uint32_t gdkK) {
  // Has to come before isDeadKey, which knows only the dead symbols. With the option on, a single
  // slash or apostrophe no longer types its character but waits: slash and then o gives
  // ITM_o_STROKE.
  if(testDeadKeys) {
    for(const auto &k : typewriterDeadKeys) {
      if(gdkK == k.ascii) {
        gdkK = k.dead;
        break;
      }
    }
  }
  if(isDeadKey(gdkK)) {
    // Without the option a repeated dead key takes the other branch, which stores the same symbol
    // again, so the accent stays pending.
    if(testDeadKeys && deadKey == gdkK) {
      // The second press of the pending key cancels it and types the key.
      deadKey = 0;
      // Turned back into its ASCII key, the symbol runs through the ordinary look-up below: slash
      // twice types a slash, grave twice gives ITM_NQUOTE. deadKey is already 0, so the typed key
      // is not accented by itself. A dead key without a row here, such as F12, keeps its symbol,
      // for which the look-up yields 0; pressing it twice therefore only cancels it.
      for(const auto &k : typewriterDeadKeys) {
        if(gdkK == k.dead) {
          gdkK = k.ascii;
          break;
        }
      }
      showPendingAccent();
    }
    else {
      // A different dead key replaces the one that waits; accents do not combine. Acute, then
      // grave, then a gives ITM_a_GRAVE.
      deadKey = gdkK;
      showPendingAccent();
      return -1;
    }
  }

  int16_t item;
  // Settled before the look-up because the item depends on a setting. _getGdkKeyItem by itself
  // would take the asterisk from its punctuation range and give the item 10 above ITM_SPACE.
  if(gdkK == GDK_KEY_asterisk) {
    item = entrySystemFlag(FLAG_MULTx) ? ITM_CROSS : ITM_DOT;
  }
  else if(gdkK == GDK_KEY_grave) {
    // With the option on, the grave key gets this far only at its second press, since the first
    // was turned into a dead key.
    item = ITM_NQUOTE;
  }
  else if(gdkK == GDK_KEY_Tab) {
    // Tab lies in no range and has no row in _getGdkKeyItem, so without this case it would yield
    // 0.
    item = ITM_CR;
  }
  else {
    item = _getGdkKeyItem(gdkK);
  }
  // Item 0 must not use up the accent. Shift arrives as a key of its own and yields 0; if it
  // cleared deadKey, acute followed by Shift and A would give a plain A.
  if(item != 0 && deadKey != 0) {
    item = _getDeadKeyItem(item);
    // Cleared only after the call above, which reads it. Acute followed by a twice gives
    // ITM_a_ACUTE and then ITM_a.
    deadKey = 0;
  }
  return item;
}

// A plain look-up that neither reads nor changes deadKey; 0 means no character item. The ranges
// add the distance from their first symbol to their first item, so the items of a range must stay
// consecutive and in the order of the symbols. An item inserted between them would shift the
// characters after it.
int16_t _getGdkKeyItem(uint32_t gdkKey) {
  // Modifier, cursor and function keys leave at once with 0, which keeps a pending accent waiting
  // for its letter. The last range includes F12, so a Greek prefix cancelled by its second press
  // also ends here.
  if((gdkKey >= GDK_KEY_Shift_L && gdkKey <= GDK_KEY_Hyper_R) || (gdkKey >= GDK_KEY_Home && gdkKey <= GDK_KEY_Begin)
     || (gdkKey >= GDK_KEY_F1 && gdkKey <= GDK_KEY_F14)) {
    return 0;
  }
  if(gdkKey >= '0' && gdkKey <= '9') {
    return (int16_t)(ITM_0 + (gdkKey - '0'));
  }
  // 'C' is 2 above 'A' and gives ITM_A + 2. Capitals and small letters have separate first items,
  // so the two runs need not adjoin.
  if(gdkKey >= 'A' && gdkKey <= 'Z') {
    return (int16_t)(ITM_A + (gdkKey - 'A'));
  }
  if(gdkKey >= 'a' && gdkKey <= 'z') {
    return (int16_t)(ITM_a + (gdkKey - 'a'));
  }
  // The keypad digits have symbols of their own but share the items of the ordinary digits:
  // GDK_KEY_KP_5 gives ITM_0 + 5.
  if(gdkKey >= GDK_KEY_KP_0 && gdkKey <= GDK_KEY_KP_9) {
    return (int16_t)(ITM_0 + (gdkKey - GDK_KEY_KP_0));
  }
  // Six consecutive symbols: multiply, add, separator, subtract, decimal, divide. The array must
  // follow that order; subtract is index 3 and gives ITM_MINUS. These symbols differ from
  // GDK_KEY_asterisk and GDK_KEY_slash, so FLAG_MULTx does not affect the keypad's multiply key
  // and the dead-key option does not affect its divide key.
  if(gdkKey >= GDK_KEY_KP_Multiply && gdkKey <= GDK_KEY_KP_Divide) {
    static const int16_t keypad[6] = {ITM_ASTERISK, ITM_PLUS, ITM_COMMA, ITM_MINUS, ITM_PERIOD, ITM_SLASH};
    return keypad[gdkKey - GDK_KEY_KP_Multiply];
  }
  // The 16 ASCII characters from space to slash. Plus is 0x2b and gives ITM_SPACE + 11. An
  // apostrophe or slash typed by a double press under the dead-key option is resolved here as
  // well.
  if(gdkKey >= 0x20 && gdkKey <= 0x2f) {
    return (int16_t)(ITM_SPACE + (gdkKey - 0x20));
  }
  // The seven ASCII characters from colon to the at sign; the question mark, 0x3f, gives ITM_COLON
  // + 5. The punctuation after the capitals and after the small letters has no range and comes
  // from gdkKeyMap.
  if(gdkKey >= 0x3a && gdkKey <= 0x40) {
    return (int16_t)(ITM_COLON + (gdkKey - 0x3a));
  }
  // Ten consecutive symbols for the subscript digits: 0x1002083 gives ITM_SUB_0 + 3. The
  // superscript digits have rows in gdkKeyMap instead.
  if(gdkKey >= 0x1002080 && gdkKey <= 0x1002089) {
    return (int16_t)(ITM_SUB_0 + (gdkKey - 0x1002080));
  }
  // Reached only by symbols outside all ranges, so a row for a symbol within one would never be
  // found. The loop stops at the closing row, and a symbol without a row yields 0.
  for(const gdkKeyMap_t *row = gdkKeyMap; row->item != 0; row++) {
    if(row->gdkKey == gdkKey) {
      return row->item;
    }
  }
  return 0;
}

// Applies the pending deadKey to an item already looked up, so it works on items and not on key
// symbols. An item that the accent cannot change comes back as it is, never as 0. Clearing deadKey
// is left to the caller.
int16_t _getDeadKeyItem(int16_t item) {
  // The Greek prefix does not use the accent table. The distance from ITM_A or ITM_a is the index:
  // ITM_D is 3 and gives ITM_DELTA. Digits and signs are returned unchanged.
  if(deadKey == GDK_KEY_F12) {
    if(item >= ITM_A && item <= ITM_Z) {
      return greekUpper[item - ITM_A];
    }
    if(item >= ITM_a && item <= ITM_z) {
      return greekLower[item - ITM_a];
    }
    return item;
  }
  // The first column of a row is the letter searched for. Where a letter has no accented item the
  // row repeats the letter itself, so the columns need no test for a gap: ITM_C under a macron
  // gives ITM_C. The row of ITM_SPACE lets some accents be typed alone: tilde and space gives
  // ITM_TILDE, circumflex and space ITM_CIRCUMFLEX, while acute and space gives a plain space.
  for(const deadKeysMap_t *row = deadKeysMap; row->item != 0; row++) {
    if(row->item != item) {
      continue;
    }
    switch(deadKey) {
      case GDK_KEY_dead_grave:      return row->item_grave;
      case GDK_KEY_dead_acute:      return row->item_acute;
      case GDK_KEY_dead_circumflex: return row->item_circ;
      case GDK_KEY_dead_tilde:      return row->item_tilde;
      case GDK_KEY_dead_macron:     return row->item_macron;
      case GDK_KEY_dead_breve:      return row->item_breve;
      case GDK_KEY_dead_abovedot:   return row->item_dot;
      case GDK_KEY_dead_diaeresis:  return row->item_diaresis;
      case GDK_KEY_dead_abovering:  return row->item_ring;
      case GDK_KEY_dead_cedilla:    return row->item_cedilla;
      case GDK_KEY_dead_ogonek:     return row->item_ogonek;
      case GDK_KEY_dead_stroke:     return row->item_stroke;
      // A symbol without a case here leaves the letter as it is; so does a deadKey of 0.
      default:                      return item;
    }
  }
  // Items without a row, such as digits or letters that already carry an accent, stay unchanged.
  // The caller still clears the accent, so it does not carry over to the next letter.
  return item;
}
