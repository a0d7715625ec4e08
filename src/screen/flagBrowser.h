// The flag browser (STATUS opens page 1, FLGS page 4): five pages, a
// summary (free memory, the user flags set, RMODE, SDIGS and the unit in
// the last place of X), two pages of system flags, the numbered user flags
// and the lettered and local ones. It is the calculator mode
// CM_FLAG_BROWSER: the screen refresh draws it, UP and DOWN step the pages.
#pragma once

#include <cstdint>

extern uint8_t currentFlgScr;  // the page, 1..5 (0 after a reset; 0 and 6 wrap when drawn)
extern uint8_t lastFlgScr;     // the page drawn last

// The items STATUS (init 1) and FLGS (init 4), and the drawing entry (the
// screen refresh passes NOPARAM): outside the mode it enters it on page
// init and draws; inside it draws the current page on the cleared LCD.
void flagBrowser(uint16_t init);

// UP (up true) and DOWN in the mode: the next or previous page.
void flagBrowserUpDown(bool up);

// The unit in the last place of X as the summary shows it ("  ULP of reg X
// = 10⁻³³"), appended to text; nothing for a type without one.
void appendUlpOfX(char *text);

// The state of a first start.
void resetFlagBrowser(void);
