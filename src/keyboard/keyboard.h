// Keyboard, calculator modes and number entry as the core sees them.
#pragma once

#include "core/entryState.h"
#include "core/progress.h"
#include "screen/fonts.h"
#include "keyboard/keyTimers.h"

#include <cstdint>


// Updates the alpha-mode indication of the window.
void showAlphaModeonGui(void);
// Shows X in another base (10 drops the base of a short integer's display).
void fnChangeBaseZorb(uint16_t base);
void LastOpTimerReStart(int16_t item);
void LastOpTimerLap(int16_t item);

// ---- Key press and release: the entry points of the shell -------------------
// The shell calls these on the one GTK thread for each of the 37 keys, with the
// key string "00" to "36" (row by row from the top-left key below the
// softkeys). Strings that are not one of those codes are ignored. No toolkit
// type crosses this boundary: the press is described by keyPressEvent_t.
#define KEY_EVENT_PRESS          0   // a normal press
#define KEY_EVENT_DOUBLE_PRESS   1   // the extra press event the toolkit adds to a double click (ignored)
#define KEY_EVENT_TRIPLE_PRESS   2   // the extra press event of a triple click (ignored)

typedef struct {
  uint8_t type;     // KEY_EVENT_...
  uint8_t button;   // mouse button: 1 normal, 2 acts as a pending f shift, 3 as a pending g shift
} keyPressEvent_t;

// A key went down. notUsed is the shell's widget (never read); event may be
// NULL for a normal press with button 1.
void btnPressed (void *notUsed, const keyPressEvent_t *event, const char *keyString);
// The press event of a key or softkey: false for the extra event of a double
// or triple click (the press is ignored); mouse buttons 2 and 3 set the f or
// the g shift pending. event NULL is a normal press.
bool    takePressEvent(const keyPressEvent_t *event);
// The key went up. notUsed and event are never read.
void btnReleased(void *notUsed, const void *event, const char *keyString);
// btnPressed with a normal button-1 press, then btnReleased: for callers with
// no real press (PC keyboard, scripts, PUTK, the f/g item).
void btnClicked (void *notUsed, const char *keyString);

// ---- Keyboard layouts ----------------------------------------------------------
#define KEYS_IN_LAYOUT   37
#define ITM_PROD_SIGN  9999   // layout cell: the product sign chosen by FLAG_MULTx

// Layout codes of calcModel
#define USER_Yelt        40
#define USER_Ilvo        43
#define USER_Oxmor       45
#define USER_Pelmo       46
#define USER_Mofra     0x2F
#define USER_Zarn        51
#define USER_Fyrelf_g    61
#define USER_Fyrelbk_fg  62
#define USER_Fyrelfg_bk  63
#define USER_Fyrelfg_g   64

typedef struct {
  int16_t keyId;        // printed position, row x 10 + column (21..85)
  int16_t primary;      // items: positive ITM_, negated MNU_, 0 none
  int16_t fShifted;
  int16_t gShifted;
  int16_t keyLblAim;
  int16_t primaryAim;
  int16_t fShiftedAim;
  int16_t gShiftedAim;
  int16_t primaryTam;
} calcKey_t;

extern const calcKey_t kbd_std_Pelmo[KEYS_IN_LAYOUT];
extern calcKey_t       kbd_usr[KEYS_IN_LAYOUT];   // the user layout, changed by assignments
extern uint8_t         calcModel;                 // built-in layout in use (USER_...)

// The built-in layout of calcModel (the main layout for the models whose
// table is not built in).
const calcKey_t *builtInLayout(void);
// Whether calcModel is one of the Fyrel layouts.
bool             isFyrelLayout(void);
// The layout of a press: kbd_usr with FLAG_USER, else builtInLayout().
const calcKey_t *activeLayout(void);
// Key code 0..36 of a key string of exactly two decimal digits; false (and
// *code untouched) for anything else, so malformed strings are ignored.
bool     keyCodeOfString(const char *keyString, uint8_t *code);
// The code of the first key of layout whose primary item is item; -1 none.
int16_t  keyCodeOfPrimaryItem(const calcKey_t *layout, int16_t item);
// The key code of EXIT in the active layout (-1 when no key holds it).
int16_t  exitKeyCode(void);
// Copies the built-in layout of calcModel into kbd_usr.
void     resetUserLayout(void);

// ---- Key handling state -------------------------------------------------------
#define USER_KEY_LABEL_LENGTH 16
typedef struct {
  int16_t func;
  char    funcParam[16];
  bool    used;
} normKey_t;

#define RBX_M14    224
#define RBX_M124   225
#define RBX_M1234  226

extern bool     shiftF, shiftG, lastshiftF, lastshiftG;
extern bool     cleanupAfterShift;
extern char     asnKey[4];
extern uint8_t  lastKeyCode;
extern bool     nimWhenButtonPressed;
extern int16_t  lastKeyItemDetermined;
extern uint8_t  keyStateCode;
extern int16_t  showFunctionNameItem;      // the pending item of a held key, 0 none
extern int16_t  showFunctionNameCounter;   // ms left of its preview
extern const char *showFunctionNameArg;    // argument text of the preview, or null
extern bool     keyActionProcessed;
extern bool     delayCloseNim;
extern bool     shiftKeyClearsError;
extern int16_t  lastItem;
extern bool     fnAsnDisplayUSER;
extern bool     Shft_timeouts;
extern bool     Shft_LongPress_f_g;
extern uint8_t  Zorb_SHIFT_HOME_TIMER1;
extern int16_t  Zorb_auto_longpress_enabled;
extern int16_t  longpressDelayedkey2;
extern int16_t  longpressDelayedkey3;
extern int16_t  Zorb_auto_doublepress_autodrop_enabled;
extern uint8_t  LongPressM;
extern normKey_t Norm_Key_00;
extern char     userKeyLabel[KEYS_IN_LAYOUT * 6][USER_KEY_LABEL_LENGTH];
extern int16_t  itemToBeAssigned;
extern uint8_t  hexDigits;
extern bool     offRequested;             // OFF ran: the shell ends the program
extern bool     headlessRun;              // a script run: OFF saves nothing
extern void   (*offSaveBackup)(void);     // the shell's backup writer, null none
extern void   (*offQuit)(void);           // the shell's way out of its main loop, null none

// Puts every key-handling state back as at start (shifts, pending item,
// long-press chains, timers stopped).
void     resetKeyboardState(void);

// Item determination (the item under a key now; shift keys are consumed)
int16_t  determineItem(const char *keyString);
void     commonShiftProcessing(int16_t shiftItem);
bool     checkKeyShifts(const char *keyString);
// The key actions that the current mode takes at the press.
void     processKeyAction(int16_t item);
void     setLastKeyCode(int n);

// Shift keys
void     showShiftState(void);
void     resetShiftState(void);
void     resetKeytimers(void);
void     fg_processing_zorb(void);
void     openHOMEorMyM(uint8_t situation);
int16_t  Check_Norm_Key_00_Assigned(int16_t *item, int16_t key);
void     Shft_handler(void);
void     Shft_stop(void);
void     clearShiftTemporaryIndications(bool flag);
// The f/g key and the separate f and g keys of the active layout (-1 none).
int16_t  fgKeyCode(void);
int16_t  fKeyCode(void);
int16_t  gKeyCode(void);

// Long and double presses
void     Setup_MultiPresses(int16_t primary);
void     Check_MultiPresses(int16_t *item, int16_t key);
void     LongpressKey_handler(void);

// Calculator modes
// mode is one of the four browsers (registers, flags, fonts, key assignments).
bool     isBrowserMode(uint8_t mode);
void     calcModeNormal(void);
void     calcModeAim(uint16_t unusedButMandatoryParameter);
void     calcModeNim(uint16_t unusedButMandatoryParameter);
void     leaveAsmMode(void);
void     resetAlphaSelectionBuffer(void);
void     stayInAIM(void);

// The function-name preview of a held key (drawing by the screen code).
void     showFunctionName(int16_t item, int16_t delayInMs, const char *arg);
void     hideFunctionName(void);
// Leaves the SHOW view of a register: its menu goes, the normal mode and the
// automatic screen updates come back and the screen is redrawn.
void     closeShowMenu(void);
// The preview countdown of one 100 ms LCD tick: when it runs out the pending
// item becomes ITM_NOP, so the release runs nothing.
void     functionNamePreviewTick(void);

// The entry cursor (drawn by the LCD tick every fourth tick, 400 ms, in
// cursorFont at xCursor, yCursor while cursorEnabled).
extern const font_t *cursorFont;
extern int8_t        cursorBlinkCounter;
void     lcdTickCursorBlink(void);
// The blink starts again with its count at 0, the next blink drawing.
void     lcdTickReset(void);


// Item functions of the keys (also declared by the item table once bound)
void     fnKeyEnter(uint16_t unusedButMandatoryParameter);
void     fnKeyExit(uint16_t unusedButMandatoryParameter);
void     fnKeyBackspace(uint16_t unusedButMandatoryParameter);
void     fnKeyUp(uint16_t unusedButMandatoryParameter);
void     fnKeyDown(uint16_t unusedButMandatoryParameter);
// Page the menu on top of the menu stack: the next / the previous page.
void     menuUp(void);
void     menuDown(void);
void     fnKeyCC(uint16_t type);
void     fnKeyDotD(uint16_t unusedButMandatoryParameter);
void     fnSHIFTf(uint16_t unusedButMandatoryParameter);
void     fnSHIFTg(uint16_t unusedButMandatoryParameter);
void     fnKeyFG(uint16_t unusedButMandatoryParameter);
void     fnOff(uint16_t unusedButMandatoryParameter);
void     fnTicks(uint16_t unusedButMandatoryParameter);
void     fnLastT(uint16_t unusedButMandatoryParameter);
void     fnSetInlineTest(uint16_t unusedButMandatoryParameter);
void     fnGetInlineTestBsToX(uint16_t unusedButMandatoryParameter);
void     fnSetInlineTestXToBs(uint16_t unusedButMandatoryParameter);
void     fnSysFreeMem(uint16_t unusedButMandatoryParameter);
