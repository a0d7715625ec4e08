// The calculator modes: entering the normal, alpha-entry and number-entry
// modes, the catalog letter selection, and OFF with the shell's hooks.
#pragma once

#include <cstdint>

extern uint8_t  hexDigits;                // letters A-F in the number being typed
extern bool     offRequested;             // OFF ran: the shell ends the program
extern bool     headlessRun;              // a script run: OFF saves nothing
extern void   (*offSaveBackup)(void);     // the shell's backup writer, null none
extern void   (*offQuit)(void);           // the shell's way out of its main loop, null none

// mode is one of the four browsers (registers, flags, fonts, key assignments).
bool     isBrowserMode(uint8_t mode);
// A browser's item opens it: the mode left is kept in previousCalcMode for
// EXIT, calcMode becomes mode (a browser's) and FLAG_ALPHA is cleared.
void     enterBrowserMode(uint8_t mode);
void     calcModeNormal(void);
void     calcModeAim(uint16_t unusedButMandatoryParameter);
void     calcModeNim(uint16_t unusedButMandatoryParameter);
// The X line made ready for number entry: cleared (but under the classic
// display) and the numeric-font cursor at its start.
void     showNimLineCursor(void);
void     leaveAsmMode(void);
void     stayInAIM(void);

// Item function of OFF: a script run ends without writing the backup; the
// interactive calculator writes it and leaves its main loop.
void     fnOff(uint16_t unusedButMandatoryParameter);
