// The six softkeys: the page of the menu at level 0 of the menu stack drawn
// into the frame buffer as three rows of six framed keys (rows 171..239).
//
// Geometry: column c spans x KEY_X[c] .. KEY_X[c + 1] (neighbours share the
// edge column); page row r (0 unshifted, 1 f, 2 g) spans y 217 - 23 r to
// 240 - 23 r. Everything here only draws into the frame buffer.
#pragma once

#include "menus/softmenus.h"

#include <cstdint>

#define NOVAL          (-126)  // no value, no box
#define ITEM_NOT_CODED (-127)
#define RB_FALSE 0
#define RB_TRUE  1
#define CB_FALSE 2
#define CB_TRUE  3
#define MB_FALSE 4
#define MB_TRUE  5

extern const int16_t KEY_X[7];

// Draws the current menu page (the screen refresh calls it through
// softkeysDrawer).
void     showSoftmenuCurrentPart(void);
// One key at grid position (xSoftkey 0..5, ySoftKey 0..2).
void     showSoftkey(const char *label, int16_t xSoftkey, int16_t ySoftKey, int videoMode, bool topLine, bool bottomLine, int8_t showCb, int16_t showValue,
                     const char *showText);
// One half of a conversion pair; the odd column draws the pair.
void     showSoftkey2(bool valid, const char *labelSM1, int16_t xSoftkey, int16_t ySoftKey, int videoMode, bool topLine, bool bottomLine, int8_t showCb,
                      int16_t showValue, const char *showText, bool doubleMidLine);
// The same at pixel edges x1..x2, y1..y2.
void     showKey(const char *label, int16_t x1, int16_t x2, int16_t y1, int16_t y2, int videoMode, bool topLine, bool bottomLine, int8_t showCb, int16_t showValue,
                 const char *showText);
void     showKey2(const char *label0, const char *label1, int16_t x1, int16_t x2, int16_t y1, int16_t y2, int videoMode, bool topLine, bool bottomLine, int8_t showCb,
                  int16_t showValue, const char *showText, bool doubleMidLine);
// The key rectangle of a grid position; false (nothing to draw) outside the
// grid or, in the plot modes, right of column 1. Records the f/g rows in use.
bool     initSoftkeyCoordinates(const char *label, int16_t xSoftkey, int16_t ySoftKey, int16_t *x1, int16_t *x2, int16_t *y1, int16_t *y2);
// The dotted frame and the interior of a key.
void     drawKeyFrame(int16_t x1, int16_t x2, int16_t y1, int16_t y2, int videoMode, bool topLine, bool bottomLine);
// Dark every pixel of the rectangle whose x + y is even.
void     greyRect(int16_t x, int16_t y, int16_t dx, int16_t dy);
// The assignment corner marks.
void     showPanelledView(int16_t x1, int16_t x2, int16_t y1, int videoMode);
void     strokeStrike(int type_, bool condition, int16_t *xStroke, int16_t *yStroke, int16_t x, int16_t y);
// A diagonal stroke over a key whose item is not built, or a light one over
// an empty static submenu.
void     fnStrikeOutIfNotCoded(int16_t itemNr, int16_t x, int16_t y);
// A horizontal line over an item that is not available.
void     fnStrikeThroughIfNA(int16_t itemNr, int16_t x, int16_t y);
void     setScreenUpdateFromMenu(int16_t id, menuOps_t op);
// Whether page row y (1 f, 2 g) of the page last drawn has labels.
bool     maxfgLines(int16_t y);

#define SHOW_TEXT_SIZE        16  // the show text of the label pass
#define CONVERSION_LABEL_SIZE 30  // one half of a conversion pair

// The label pass of one entry code: label (50 bytes), video mode, box, value,
// show text (SHOW_TEXT_SIZE bytes, appended to). A finance or solver
// variable that holds no real shows no value.
void     changeSoftKey(int16_t itemNr, char *itemName, int *vm, int8_t *showCb, int16_t *showValue, char *showText);
// The label to show for an item, following the radix mark and the imaginary unit.
const char *changeDotAndIJ(int16_t item, const char *itemN);
// Trims the text to the key width in place; answers the width (compressed spacing).
uint32_t trimKey(char *itemName, int16_t x);
// The text with letters and digits as subscript glyphs (a static buffer of
// 64 bytes, valid until the next call; at most 62 bytes are kept).
const char *stringToSub(const char *text);
// Appends the value of the variable of a finance or solver key (flt false;
// the label may be shortened to make room for an exponent) or the whole
// number tmpF (flt true) to the show text (SHOW_TEXT_SIZE bytes).
void     placeSubscript(int16_t itemNr, bool flt, char *itemName, char *showText, float tmpF);
// Ends label at the first place that holds the two bytes of search (a glyph).
void     truncateAtString(char *label, const char *search);
// Ends label at the first arrow.
void     truncateAtArrow(char *label);
// The compact form of a unit name into dst (CONVERSION_LABEL_SIZE bytes).
void     buildConversionLabel(char *dst, const char *src);
