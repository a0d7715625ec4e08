// Each key from start to end. The shell's events (a key or softkey going
// down or up, a PC key), an item run from a script and a program's stop are
// each handled inside one key scope: the rows drawn meanwhile are handed to
// the platform once, when the outermost scope ends, and no pending event of
// the shell runs inside it, except through the progress poll of a long
// computation (core/progress.h). A key event that arrives through that poll
// is held back and handled after the scope, each in a scope of its own; EXIT
// is not held back but noted in currentKeyCode (the poll stops the
// computation), and its press and release are then dropped. While a program
// runs, keys go through as before: the handlers only stop or resume it.
#pragma once

#include "keyboard/keyboard.h"

#include <cstdint>

// Starts the interaction layer: fills the core's presentation and the
// progress poll. Called once at start-up by the program, the tests and the
// benchmarks, before any key.
void startInteractionLayer(void);

// Opens and closes a key scope; scopes nest. The end of the outermost one
// hands the dirty rows to the platform, then handles the held-back keys.
void keyScopeBegin(void);
void keyScopeEnd(void);

// Runs the shell's pending events with key events held back: the poll's
// breath (screen/lcdTick) calls it.
void runPendingEventsHoldingKeysBack(void);
// True while those events run.
bool keyEventsHeldBackNow(void);

// The kinds of key event the handlers below take.
#define KEY_EVENT_KIND_PRESS            0
#define KEY_EVENT_KIND_RELEASE          1
#define KEY_EVENT_KIND_SOFTKEY_PRESS    2
#define KEY_EVENT_KIND_SOFTKEY_RELEASE  3

// The start of each handler of a shell key event: false when the event is
// held back (or dropped, for EXIT during a computation) and the handler
// must return at once, else true with a key scope opened, which the handler
// closes with keyScopeEnd. keyString: the key's or softkey's code text as
// the handler got it; event: the press event (may be null).
bool keyEventBegins(uint8_t kind, const char *keyString, const keyPressEvent_t *event);

// Held-back key events not handled yet, for tests.
uint32_t heldBackKeyEvents(void);
