#include "keyboard/keyHandling.h"

#include "core/itemTable.h"
#include "core/programState.h"
#include "keyboard/itemFunctionTable.h"
#include "core/progress.h"
#include "menus/softkeyPress.h"
#include "keyboard/keyboardLayouts.h"
#include "pelmo-gtk/hal/hal.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/itemPresentation.h"
#include "screen/lcdTick.h"

#include <cstring>

void startInteractionLayer(void) {
  installItemTable(itemFunctionTable);
  installItemPresentation();
  installScreenProgressPoll();
}

// ---- The scope ----

static uint32_t scopeDepth = 0;
static bool     handlingHeldBackKeys = false;

static void handleHeldBackKeys(void);

void keyScopeBegin(void) {
  scopeDepth++;
  lcdHoldFlushes();
}

void keyScopeEnd(void) {
  if(scopeDepth == 0) {
    return;
  }
  scopeDepth--;
  lcdReleaseFlushes();
  if(scopeDepth == 0 && !handlingHeldBackKeys) {
    handleHeldBackKeys();
  }
}

// ---- Keys held back during a computation ----

typedef struct {
  uint8_t         kind;
  char            keyString[4];
  bool            hasEvent;
  keyPressEvent_t event;
} heldKey_t;

// A computation that runs for a while may see a few keys; more than this
// many pending are dropped (the oldest stay).
#define HELD_KEYS_MAX 32

static heldKey_t heldKeys[HELD_KEYS_MAX];
static uint32_t  heldKeyCount  = 0;
static bool      holdingBack   = false;
static bool      dropExitRelease = false;

void runPendingEventsHoldingKeysBack(void) {
  const bool wasHolding = holdingBack;
  holdingBack = true;
  halProcessPendingEvents();
  holdingBack = wasHolding;
}

bool keyEventsHeldBackNow(void) {
  return holdingBack;
}

// True when the event is held back (or dropped, for EXIT during a
// computation) and its handler must not run now.
static bool keyEventHeldBack(uint8_t kind, const char *keyString, const keyPressEvent_t *event) {
  if(!holdingBack) {
    return false;
  }
  // A running program takes its keys at once: they only stop or resume it
  // (the release of a key pressed during PAUSE ends the pause).
  if(programRunStop == PGM_RUNNING || programRunStop == PGM_PAUSED || programRunStop == PGM_KEY_PRESSED_WHILE_PAUSED) {
    return false;
  }
  uint8_t k;
  const bool exitKey = (kind == KEY_EVENT_KIND_PRESS || kind == KEY_EVENT_KIND_RELEASE) && keyCodeOfString(keyString, &k) && keyIsExit(k);
  if(exitKey && kind == KEY_EVENT_KIND_PRESS) {
    currentKeyCode  = k;
    dropExitRelease = true;
    return true;
  }
  if(exitKey && dropExitRelease) {
    dropExitRelease = false;
    return true;
  }
  if(heldKeyCount < HELD_KEYS_MAX && keyString != nullptr && strlen(keyString) < sizeof(heldKeys[0].keyString)) {
    heldKey_t &held = heldKeys[heldKeyCount++];
    held.kind = kind;
    strcpy(held.keyString, keyString);
    held.hasEvent = event != nullptr;
    if(event != nullptr) {
      held.event = *event;
    }
  }
  return true;
}

bool keyEventBegins(uint8_t kind, const char *keyString, const keyPressEvent_t *event) {
  if(keyEventHeldBack(kind, keyString, event)) {
    return false;
  }
  keyScopeBegin();
  return true;
}

uint32_t heldBackKeyEvents(void) {
  return heldKeyCount;
}

static void handleHeldBackKeys(void) {
  handlingHeldBackKeys = true;
  uint32_t next = 0;
  // A held-back key may start a computation that holds back more: they
  // join the end of the list.
  while(next < heldKeyCount) {
    const heldKey_t held = heldKeys[next++];
    const keyPressEvent_t *event = held.hasEvent ? &held.event : nullptr;
    switch(held.kind) {
      case KEY_EVENT_KIND_PRESS:           btnPressed(nullptr, event, held.keyString);     break;
      case KEY_EVENT_KIND_RELEASE:         btnReleased(nullptr, nullptr, held.keyString);  break;
      case KEY_EVENT_KIND_SOFTKEY_PRESS:   btnFnPressed(nullptr, event, held.keyString);   break;
      default:                             btnFnReleased(nullptr, nullptr, held.keyString); break;
    }
  }
  heldKeyCount = 0;
  handlingHeldBackKeys = false;
}
