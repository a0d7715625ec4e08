// The key-map browser (KEYMAP): the 37 keys of the keyboard as a grid of
// labelled keys, one page per shift state (1 unshifted, 2 f, 3 g, 4 alpha,
// 5 alpha f, 6 alpha g). The USER view shows the user layout kbd_usr and
// hatches the keys that still carry their built-in item; the STD view shows
// the built-in layout of calcModel, the NRM key's own item in brackets. It is
// the calculator mode CM_ASN_BROWSER: the screen refresh draws it, UP and
// DOWN page, "." held shows the other view, EXIT returns.
#pragma once

#include <cstdint>

#define ASN_PAGES 6

extern uint8_t currentAsnScr;   // the page shown, 1..6 (1 after a reset)

// Whether the browser serves alpha entry: opened from alpha or equation
// entry, or while a name is typed in argument entry. It then opens on
// page 6 and pages through 4..6 only.
bool asnAlphaContext(void);

// Whether the page shows the built-in layout (the STD view): fnAsnDisplayUSER
// equal to (FLAG_USER clear and the alpha context).
bool asnStdView(void);

// The item KEYMAP and the drawing entry (the screen refresh passes NOPARAM):
// outside the mode it enters it on page 1, or 6 in the alpha context, and
// draws nothing yet; inside it draws page currentAsnScr.
void fnAsnViewer(uint16_t unusedButMandatoryParameter);

// Draws page (1..6; another value is taken as the first page of the
// context) on the cleared LCD, with the title, the footer and the 37 keys.
void fnAsnDisplay(uint8_t page);

// UP (up true: the next page) and DOWN (the previous one), wrapping within
// 1..6, or 4..6 in the alpha context.
void asnBrowserUpDown(bool up);
