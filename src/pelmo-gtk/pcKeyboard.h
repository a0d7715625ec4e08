// The PC keyboard of the calculator window: key presses and releases of
// the PC turned into clicks of the 37 calculator keys and the 6 softkeys,
// item runs, menus, characters of alpha typing, clipboard copies and the f
// and g shifts.
//
// The translation is pure logic on key values and modifier bits: the GTK
// signal handlers (pcKeyboardGtk.h) only hand over the key symbol and the
// modifier state of the event, so the translation runs without a display.
// Everything runs on the GTK main thread; nothing here is re-entered except
// through the calculator keys it clicks.
#pragma once

#include <cstdint>

// Modifier bits of a key event's state that the translation examines.
#define PC_CONTROL_MASK  0x04u
#define PC_MOD1_MASK     0x08u
#define PC_MOD2_MASK     0x10u

// Module state. CTRL_State: 0x10000 while a Control key counts as held.
// SHIFT_State: 0x10000 from a Shift press until the next other key event (a
// lone Shift; a Control released after another key went down is no lone
// Control either). event_command_shift: 0x10000 while a Shift key is held.
// event_keyval: key symbol of the press plus CTRL_State. event_key_command:
// key symbol of the press with letters cased by the Shift key.
// (The switch --swapctrlcode, swapCtrlCode, is a start-up setting:
// commandLine.h.)
extern uint32_t CTRL_State;
extern uint32_t SHIFT_State;
extern uint32_t event_command_shift;
extern uint32_t event_keyval;
extern uint32_t event_key_command;

// What the translation does, as a table of functions: the defaults call the
// keyboard layer, the dispatcher and the menus; tests may record instead.
typedef struct {
  void (*click)(const char *keyCode);            // btnClicked: press then release of "00".."36"
  void (*clickNumlockOff)(const char *keyCode);  // btnClicked_NU
  void (*softkey)(const char *softkey);          // btnFnClicked "1".."6"
  void (*softkeyPress)(const char *softkey);     // btnFnClickedP
  void (*softkeyRelease)(const char *softkey);   // btnFnClickedR
  void (*runItem)(int16_t item);                 // runFunction
  void (*openMenu)(int16_t menu);                // showSoftmenu (negative menu id)
  void (*typeCharacter)(int16_t item);           // sendKey
  void (*enterRegister)(int16_t item);           // addItemToBuffer of a lettered register
  void (*ctrlCommand)(char command);             // 'h', 'm', 's', 'c', 'd' or 'a'
  void (*textCursorRight)(void);                 // fnT_ARROW(ITM_T_RIGHT_ARROW)
} pcKeyActions_t;

extern pcKeyActions_t       pcKeyActions;
extern const pcKeyActions_t pcKeyDefaultActions;
// The clipboard copies of the Ctrl commands other than 's' (set by the
// window; null: the command does nothing).
extern void (*pcKeyClipboardCopy)(char command);

// The two entry points: a PC key went down / up, with its key symbol and
// the modifier bits of the event.
void pcKeyPressed(uint32_t keyval, uint32_t state);
void pcKeyReleased(uint32_t keyval, uint32_t state);
// Puts the module state back as at start (no modifier held, nothing pending).
void resetPcKeyboardState(void);

// True when the normal-mode key override is in force on key keyNr and puts
// item there.
bool checkNormal(int16_t keyNr, int16_t item);
// Hands one character item to text entry (program entry or alpha input).
void sendKey(int16_t item);
// Clicks a key as its g-shifted function with the numeric lock off.
void btnClicked_NU(void *widget, const char *keyCode);

// Argument entry that takes a name (alpha argument entry) with FLAG_ALPHA.
bool alphaArgumentEntry(void);
// Whether argument entry takes letters (tam.alpha where the entry has it).
bool tamAlphaInput(void);
// The menu id shown by level 0 of the menu stack.
int16_t shownMenu(void);
// Whether the shown menu is one of the paging menus of alpha typing.
bool pagingMenuShown(void);
// The UP and DOWN keys of the built-in layout of the model in use ("22"/"27"
// on the Fyrel layouts, "17"/"22" on the Pelmo); nullptr when it has none.
const char *upKeyCode(void);
const char *downKeyCode(void);
