// What the next screen refresh leaves alone. Any part of the calculator
// may mark a region as already drawn (or to be skipped once); the screen
// refresh reads the marks and clears the one-time ones.
#pragma once

#include <cstdint>

// Regions the next refresh leaves alone (bits of screenUpdatingMode)
#define SCRUPD_AUTO                     0x00  // the whole screen is cleared and redrawn
#define SCRUPD_MANUAL_STATUSBAR         0x01  // status bar not cleared
#define SCRUPD_MANUAL_STACK             0x02  // register area neither cleared nor redrawn
#define SCRUPD_MANUAL_MENU              0x04  // softkey area neither cleared nor redrawn
#define SCRUPD_MANUAL_SHIFT_STATUS      0x08  // shift indicator and argument line not redrawn
#define SCRUPD_SKIP_STATUSBAR_ONE_TIME  0x10  // status bar not cleared, its changed fields updated
#define SCRUPD_SKIP_STACK_ONE_TIME      0x20  // as SCRUPD_MANUAL_STACK
#define SCRUPD_SKIP_MENU_ONE_TIME       0x40  // as SCRUPD_MANUAL_MENU
#define SCRUPD_ONE_TIME_FLAGS           0xF0

extern uint8_t screenUpdatingMode;
extern bool    doRefreshSoftMenu;   // the softkeys must be redrawn; cleared by every refresh

// Requests a redraw of the softkeys after a setting changed.
void fnRefreshState(void);
