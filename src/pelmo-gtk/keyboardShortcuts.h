// The PC-keyboard shortcuts of the Pelmo and Fyrel layouts: ordered rows
// that click a calculator key (with or without a shift), run an item or
// open a menu, tried one after the other by the PC keyboard translation;
// the first row that acts ends the handling of the key.
//
// Called by pcKeyboard.cpp on the GTK main thread only; no toolkit call is
// made here. The rows read calcModel, calcMode, tam, FLAG_ALPHA, shiftF and
// shiftG when they are tried.
#pragma once

#include <cstdint>

// Layout condition of a row
#define LAYOUT_P   1   // calcModel is USER_Pelmo
#define LAYOUT_F   2   // one of the Fyrel layouts
#define LAYOUT_PF  3   // either

// Masks of calculator modes (bit n: calcMode n)
#define MODES_A  0x000d   // CM_NORMAL, CM_NIM, CM_PEM
#define MODES_B  0x001d   // and CM_ASSIGN
#define MODES_C  0x400d   // and CM_TIMER
#define MODES_D  0x300d   // and CM_MIM, CM_EIM
#define MODES_E  0xffff   // modes 0 to 15
#define MODES_F  0x0009   // CM_NORMAL, CM_PEM
#define MODES_G  0x6000   // CM_EIM, CM_TIMER

typedef struct {
  uint32_t    keyCode;             // the key symbol that selects the row
  uint8_t     layouts;             // LAYOUT_...
  bool        exitIfInNIM;         // close number entry before acting
  bool        disableInTam;        // the row declines during argument entry
  const char *shift;               // "", "f" or "g": set before the click
  const char *keyForBtnClicked;    // key "00".."36" or softkey "1".."6"; "-01": run or open the item
  uint16_t    modes;               // MODES_...
  int16_t     requiredCalcMode2;   // one further mode, -1 none
  int16_t     itemForRunFunction;  // item to run, negative a menu to open; for key rows what the key gives
} shortcutRow_t;

#define MAIN_SHORTCUT_ROWS      105
#define STORCL_SHORTCUT_ROWS      9
#define FLAG_SHORTCUT_ROWS        4
#define ARROW_SHORTCUT_ROWS       4

extern const shortcutRow_t mainShortcutRows[MAIN_SHORTCUT_ROWS];
extern const shortcutRow_t storclShortcutRows[STORCL_SHORTCUT_ROWS];
extern const shortcutRow_t flagShortcutRows[FLAG_SHORTCUT_ROWS];
extern const shortcutRow_t arrowShortcutRows[ARROW_SHORTCUT_ROWS];

// One row tried with the key value of the press; true when it acted.
bool shortCutCommand(void *widget, uint32_t key, uint32_t keyCode, bool condition1, bool exitIfInNIM, bool disable,
                     const char *shift, const char *keyForBtnClicked, uint16_t modes, int16_t requiredCalcMode2,
                     int16_t itemForRunFunction);
// The softkey form (keyForBtnClicked is the softkey).
bool shortCutFNCommand(void *widget, uint32_t key, uint32_t keyCode, bool condition1, bool disable, const char *shift,
                       const char *keyForBtnClicked, uint16_t modes, int16_t requiredCalcMode2, int16_t itemForRunFunction);

// The rows of a table tried in order with key; true when one acted.
bool tryShortcutRows(const shortcutRow_t *rows, int count, uint32_t key);
bool trySoftkeyShortcutRows(const shortcutRow_t *rows, int count, uint32_t key);
// Whether the layout condition of a row holds for calcModel.
bool shortcutLayoutHolds(uint8_t layouts);
