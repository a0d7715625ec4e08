// The keys: press and release of the 37 keys, the item a key gives in the
// current mode and shift, the shift keys with their long and double presses,
// the function-name preview of a held key, and the item functions of the
// keys (ENTER, EXIT, BACKSPACE, the cursor keys, f and g ...).
#pragma once

#include "core/progress.h"
#include "keyboard/keyboardLayouts.h"

#include <cstdint>


// Updates the alpha-mode indication of the window.
void showAlphaModeonGui(void);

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

// ---- Key handling state -------------------------------------------------------
#define USER_KEY_LABEL_LENGTH 16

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
extern bool     fnAsnDisplayUSER;          // the key-map browser's view selector: false while "." is held
extern bool     Shft_timeouts;
extern bool     Shft_LongPress_f_g;
extern uint8_t  Zorb_SHIFT_HOME_TIMER1;
extern int16_t  Zorb_auto_longpress_enabled;
extern int16_t  longpressDelayedkey2;
extern int16_t  longpressDelayedkey3;
extern int16_t  Zorb_auto_doublepress_autodrop_enabled;
extern int16_t  itemToBeAssigned;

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
// True when the key being handled (currentKeyCode) is EXIT of the active
// layout: the EXIT test of the progress poll (core/progress.h).
bool     exitKeyHeld(void);
// True when key k is EXIT of the active layout.
bool     keyIsExit(uint8_t k);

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

// The preview countdown of one 100 ms LCD tick: when it runs out the pending
// item becomes ITM_NOP, so the release runs nothing.
void     functionNamePreviewTick(void);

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
