#include "screen/keyMapBrowser.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/temporaryInformation.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "menus/keyAssignments.h"
#include "menus/softkeys.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"
#include "screen/statusBar.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstring>

uint8_t currentAsnScr = 1;

// The item field of calcKey_t that each page shows.
static int16_t calcKey_t::*const pageField[ASN_PAGES] = {
  &calcKey_t::primary, &calcKey_t::fShifted, &calcKey_t::gShifted, &calcKey_t::primaryAim, &calcKey_t::fShiftedAim, &calcKey_t::gShiftedAim,
};

static const char *const pageName[ASN_PAGES] = {
  "unshifted keyboard mapping", "f-shift keyboard mapping", "g-shift keyboard mapping",
  "alpha keyboard mapping",     "alpha f-shift mapping",    "alpha g-shift mapping",
};

// Five keys to a row below the third row.
static const int16_t KEY_X_5[6] = {-1, 80, 160, 240, 320, 400};

// Where key k (0..36) lies: its x bounds and its row (1..7).
static void keyPlace(int k, int16_t *x1, int16_t *x2, int *row) {
  if(k < 12) {
    *row = 1 + k / 6;
    *x1  = KEY_X[k % 6];
    *x2  = KEY_X[k % 6 + 1];
  }
  else if(k == 12) {   // ENTER, two columns wide
    *row = 3;
    *x1  = KEY_X[0];
    *x2  = KEY_X[2];
  }
  else if(k < 17) {
    *row = 3;
    *x1  = KEY_X[k - 11];
    *x2  = KEY_X[k - 10];
  }
  else {
    *row = 4 + (k - 17) / 5;
    *x1  = KEY_X_5[(k - 17) % 5];
    *x2  = KEY_X_5[(k - 17) % 5 + 1];
  }
}

bool asnAlphaContext(void) {
  return previousCalcMode == CM_AIM || previousCalcMode == CM_EIM || tam.alpha;
}

bool asnStdView(void) {
  return fnAsnDisplayUSER == (!getSystemFlag(FLAG_USER) && asnAlphaContext());
}

// The label of key k on page (1..6) for item, the key's item in the view,
// into label (at least 20 bytes): the item's name, or the argument name of an
// XEQ, RCL or user-menu key; an overridden key's label in brackets.
static void keyLabel(int k, int page, int16_t item, bool overridden, char *label) {
  char name[16];
  layoutCellName(item, name);
  const char *text = name;
  const bool  named = strcmp(name, "DYNMNU") == 0 || strcmp(name, "XEQ") == 0 || strcmp(name, "RCL") == 0;
  char        nrmName[sizeof(Norm_Key_00.funcParam) + 1];
  if(!overridden) {
    const char *argument = userKeyArgument((uint16_t)(6 * k + page - 1));
    if(argument[0] != 0 && named) {
      text = argument;
    }
  }
  else if(Norm_Key_00.funcParam[0] != 0 && (Norm_Key_00.func == -MNU_DYNAMIC || Norm_Key_00.func == ITM_XEQ || Norm_Key_00.func == ITM_RCL)) {
    memcpy(nrmName, Norm_Key_00.funcParam, sizeof(Norm_Key_00.funcParam));
    nrmName[sizeof(Norm_Key_00.funcParam)] = 0;
    text = nrmName;
  }
  snprintf(label, 20, overridden ? "[%s]" : "%s", text);
}

// The hatching of a key that keeps its built-in item: dots five pixels
// apart, each row shifted, in the colour opposite to the key's.
static void hatchKey(int16_t x1, int16_t x2, int row, int videoMode) {
  for(int y = 23 * row + 35; y <= 23 * row + 52; y++) {
    for(int x = x1 + 3 + (2 * y + x1) % 5; x < x2 - 2; x += 5) {
      if(videoMode == vmReverse) {
        setWhitePixel((uint32_t)x, (uint32_t)y);
      }
      else {
        setBlackPixel((uint32_t)x, (uint32_t)y);
      }
    }
  }
}

static void drawKey(int k, int page, bool stdView) {
  const calcKey_t *builtIn = builtInLayout();
  int16_t calcKey_t::*field = pageField[page - 1];
  int16_t item       = stdView ? builtIn[k].*field : kbd_usr[k].*field;
  bool    overridden = false;
  if(stdView && page == 1 && k == nrmKeyCodeOf(calcModel)) {
    item       = Norm_Key_00.func;
    overridden = item != builtIn[k].*field;
  }

  char label[20];
  keyLabel(k, page, item, overridden, label);
  const int videoMode = overridden || (item < 1 && label[0] != 0) ? vmReverse : vmNormal;

  int16_t x1, x2;
  int     row;
  keyPlace(k, &x1, &x2, &row);
  showKey(label, x1, x2, (int16_t)(23 * row + 32), (int16_t)(23 * row + 55), videoMode, true, true, NOVAL, NOVAL, "");
  if(!stdView && kbd_usr[k].*field == builtIn[k].*field) {
    hatchKey(x1, x2, row, videoMode);
  }
}

void fnAsnDisplay(uint8_t page) {
  const bool alpha = asnAlphaContext();
  if(page < 1 || page > ASN_PAGES || (alpha && page <= 3)) {
    page = alpha ? ASN_PAGES : 1;
  }
  currentAsnScr = page;

  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  forceSBupdate();
  showSoftmenuCurrentPart();   // nothing in this mode: the keys take the softkey area

  const bool stdView = asnStdView();
  showString(stdView ? "(STD KEYS)" : "(USER KEYS)", &standardFont, 280, 32, vmNormal, true, true);
  showString(pageName[page - 1], &standardFont, 30, 32, vmNormal, true, true);
  showString("[" STD_UP_ARROW "][" STD_DOWN_ARROW "] Browse - [.] Toggle STD/USER View", &standardFont, 20, 220, vmNormal, true, true);
  for(int k = 0; k < KEYS_IN_LAYOUT; k++) {
    drawKey(k, page, stdView);
  }
  temporaryInformation = TI_NO_INFO;
}

void fnAsnViewer(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(calcMode != CM_ASN_BROWSER) {
    enterBrowserMode(CM_ASN_BROWSER);
    currentAsnScr = asnAlphaContext() ? ASN_PAGES : 1;
    return;
  }
  fnAsnDisplay(currentAsnScr);
}

void asnBrowserUpDown(bool up) {
  const int first = asnAlphaContext() ? 4 : 1;
  int       page  = currentAsnScr + (up ? 1 : -1);
  if(page > ASN_PAGES || page < first) {
    page = up ? first : ASN_PAGES;
  }
  currentAsnScr = (uint8_t)page;
}
