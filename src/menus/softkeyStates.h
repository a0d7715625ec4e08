// The state a settings key shows on itself: a radio button for one choice of
// a group, a check box for an on/off option, a macro diamond for an item that
// applies several settings at once, and a small number for a numeric
// setting; the composed key text and the box glyphs.
//
// Called by the label pass and the key drawer (menus/softkeys.cpp) on the
// main thread only; the static result buffers make figlabel and
// use_base_glyphs non-reentrant.
#pragma once

#include <cstdint>

// The kind of a row, which names the state the row's box follows.
enum radioCbKind_t : uint8_t {
  RB_AM   = 128,  // angular mode
  RB_CM   = 129,  // complex form, rectangular or polar
  RB_CU   = 130,  // imaginary unit
  RB_DF   = 132,  // date order
  RB_DI   = 133,  // display format (no row uses it)
  RB_DO   = 134,  // exponent override
  RB_IM   = 135,  // short-integer mode
  RB_PS   = 136,  // product sign
  RB_SS   = 137,  // stack size
  RB_TF   = 138,  // time format
  RB_WS   = 139,  // word size
  RB_SA   = 140,  // item on the top-left key of the normal layout
  RB_ID   = 141,  // input default
  CB_JC   = 142,  // check boxes
  RB_HX   = 143,  // base pending for number entry
  RB_BCD  = 145,  // sign of BCD
  RB_M    = 146,  // long press of the menu keys
  RB_F    = 147,  // long press of the shift key
  RB_TV   = 148,  // payments at the beginning or end
  RB_IP   = 150,  // integer-part separator
  RB_FP   = 151,  // fraction-part separator
  RB_RX   = 152,  // radix mark
  RB_GW   = 156,  // matrix grow or wrap
  RB_KY   = 157,  // keyboard layout
  RB_PRM  = 158,  // printer model
  RB_PRON = 159,  // printer on or off
  RB_PM   = 160,  // print mode
  MB_MAC  = 244,  // macro diamonds
};

typedef struct {
  int16_t  itemNr;       // at most one row per item
  uint16_t param;        // the state that turns a radio button on, or a check box's source
  uint8_t  radioButton;  // a radioCbKind_t
} radiocb_t;

#define NUMBER_OF_RADIO_CB_ITEMS 189
extern const radiocb_t indexOfRadioCbEepromItems[NUMBER_OF_RADIO_CB_ITEMS];

// The box of an item (a negative item is taken as its absolute value):
// RB_FALSE/RB_TRUE, CB_FALSE/CB_TRUE, MB_FALSE/MB_TRUE, or NOVAL for none.
// Of each pair of mutually exclusive flags (BASE_MYM/BASE_HOME,
// MYM_TRIPLE/HOME_TRIPLE, FGLNLIM/FGLNFUL) found both set while asked for
// one of its items, one flag is cleared; the box shows the state read before.
int8_t   fnCbIsSet(int16_t item);
// The value shown on an item's key (same convention for item): a number,
// NOVAL for none, ITEM_NOT_CODED for an item that is not built.
int16_t  fnItemShowValue(int16_t item);
// The beeper's volume; there is no volume setting, so NOVAL.
int16_t  getBeepVolume(void);

// The key text: label (left out when longer than 15 bytes), the value as
// base-digit glyphs (a sub minus first when negative; the digits only behind
// a label of at most 8 bytes), and the show text in subscript when it fits
// in 14 bytes with the rest. A static buffer of 32 bytes, valid until the
// next call.
char    *figlabel(const char *label, const char *showText, int16_t showValue);
// Writes xx as base-digit glyphs into tmp1 (at least 12 bytes): one glyph
// per value up to 16 (a negative xx as the zero glyph), one per decimal
// digit for 17..9999, plain decimal digits above.
void     use_base_glyphs(char *tmp1, int16_t xx);
// Appends the glyph of xx (0..16; any other value gives the zero glyph).
void     add_digitglyph_to_tmp2(char *tmp2, int16_t xx);

// The box glyphs, top-left at (xx, yy); rows outside 0..239 and columns
// right of 399 are left alone.
void     drawPixelArray(uint32_t xx, uint32_t yy, const int8_t (*coords)[2], int count, bool white);
void     RB_CHECKED(uint32_t xx, uint32_t yy);
void     RB_UNCHECKED(uint32_t xx, uint32_t yy);
void     CB_CHECKED(uint32_t xx, uint32_t yy);
void     CB_UNCHECKED(uint32_t xx, uint32_t yy);
void     MB_MACRO(uint32_t xx, uint32_t yy);
void     MB_MACRO_CHECKED(uint32_t xx, uint32_t yy);
// Draws the glyph of box code 0..5 (RB_FALSE .. MB_TRUE); others draw nothing.
void     drawSoftkeyBox(int8_t box, uint32_t xx, uint32_t yy);
