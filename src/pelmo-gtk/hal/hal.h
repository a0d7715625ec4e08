// The platform layer: everything the portable code (the core and the script
// engine) asks of the machine and of the shell it runs in: the clocks, the
// LCD picture, the shell's pending events, the key captions of the face,
// the keys that scripts post, sound and the file dialogs.
//
// Three implementations exist, one linked into each executable:
//   - the GTK layer, halGtk.cpp with halClock.cpp (library fyrelhalgtk): the
//     program, both as fyrel (the calculator window) and as ulmet (the same
//     executable started under another name, which runs scripts; it uses the
//     GTK layer too, with its window hidden, or with no window at all when
//     there is no display). Its key captions and key posting call the
//     window's own code (keyCaptions.cpp, pcKeyboardGtk.cpp);
//   - the headless layer, halHeadless.cpp with halClock.cpp (library
//     fyrelhalheadless): the developers' tools and the benchmarks, which
//     have no window;
//   - the test stub, tests/support/halStub.cpp: the unit tests, whose clock,
//     wall clock, pending-events hook and file-dialog answer the tests set.
//
// Everything runs on the one thread of the program. No function here keeps
// a pointer it was given after it returns, nor hands out memory.
//
// Re-entrancy. The clocks never call back. The others may run code of the
// calculator before they return, in the GTK layer only:
//   - halProcessPendingEvents runs the shell's pending events. The flush of
//     the frame buffer (lcd_refresh) never calls it; it is called only by
//     the progress poll of long computations and running programs (at most
//     every half second, core/progress.h), by the script engine between
//     its commands and while it waits for a running program. A pending
//     event may be a key or softkey press or release, a PC key, or a tick
//     of the key timers or of the LCD: the keyboard layer's handlers run
//     then, inside the caller. Inside a computation they hold calculator
//     keys back until it ends (keyboard/keyHandling.h), note EXIT in
//     currentKeyCode for exitKeyWaiting, skip the key-timer tick, and let a
//     running program's keys stop or resume it; the LCD tick may draw. A
//     caller therefore keeps across the call no pointer into register or
//     variable memory and no state that a key could change, and reads
//     again what it needs afterwards;
//   - halInjectPcKey runs the pending events itself (see there);
//   - the key captions only read the layout and rewrite widgets: they run
//     no event;
//   - halChooseFile runs a modal dialog with its own nested main loop in
//     the interactive calculator window: its pending events (LCD and key
//     timer ticks, repaints) may run meanwhile, as for
//     halProcessPendingEvents.
// The headless layer and the stub run nothing (except the stub's hook).
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Clocks (halClock.cpp for the GTK and the headless layers) ----

// Monotonic time since the program started, in microseconds: never goes
// backwards; it may advance in steps of a few milliseconds (the system's
// coarse clock). Called by the key timers, the cursor blink, the
// progress ticks of long computations and their status lines, at any time.
// The test stub answers what the tests set and advanced.
uint64_t halUptimeMicroseconds(void);

// Seconds since 1970-01-01 00:00 UTC of the wall clock, and the local time
// zone's offset from UTC in seconds at that moment (less than a day either
// way). Called by the date and time functions and by the screen dump's file
// names.
int64_t  halRealTimeSeconds(void);
int32_t  halLocalTimeOffsetSeconds(void);

// The same wall clock in milliseconds since 1970-01-01 00:00 UTC; called by
// the stopwatch, which measures laps on it. The test stub answers the
// seconds it was set to times 1000 plus the milliseconds set apart.
int64_t  halRealTimeMilliseconds(void);

// ---- The LCD picture ----

// Called by the frame buffer (lcd.cpp) for every row it transfers.
// pixels: one frame-buffer row of 50 bytes, least significant byte first,
// bit 399 - x being pixel x, a set bit dark; read during the call only.
// y: the picture row, 0 at the top, 0..239; the GTK layer ignores a row
// outside that range or a null pointer. Copies the row into the window's
// picture and asks for that band to be repainted later: it runs no event.
// Where there is no window the picture is still filled once setupUI has
// allocated it (screen dumps of headless runs read it), and nothing is done
// before; the headless layer drops the row.
void     halTransferLcdRow(uint32_t y, const uint8_t *pixels);

// Lets the shell handle its pending events (see re-entrancy above). Called
// by the poll of long computations (at most every half second) and by the
// script engine between its commands and while it waits for a running
// program. Does nothing where there is no
// window, before the window exists and while the user moves or resizes it.
// The test stub calls the hook the tests set (standing for the window's key
// handling), or nothing.
void     halProcessPendingEvents(void);

// Waits for the user: lets the shell handle its events until the monotonic
// clock (halUptimeMicroseconds) reaches untilMicroseconds, returning after
// the first event handled or at that time, whichever comes first (so a
// caller loops until its own condition or the time is met). Called by PAUSE
// of a running program, never from inside an event handler of the shell
// other than a key's. Where no user can press a key (halKeysCanArrive false)
// it sleeps until untilMicroseconds and runs no event. The test stub calls
// the pending-events hook and advances its clock by at most one tenth of a
// second.
void     halWaitForEvents(uint64_t untilMicroseconds);
// True when a user can press keys while the calculator waits: the GTK layer
// once its window exists. False in the headless layer, in runs without a
// window and, unless a test sets it, in the test stub.
bool     halKeysCanArrive(void);

// ---- The key captions of the face ----

// Write the captions of the 37 keys from the active layout and show the
// widgets of one key view: the normal view (the keys' normal functions),
// the alpha view (text entry) and the argument-entry view. Called by alpha
// entry and argument entry when the calculator mode changes the view. In
// the GTK layer they do nothing before the window exists; elsewhere there
// is no face and they do nothing.
void     halShowNormalKeyCaptions(void);
void     halShowAlphaKeyCaptions(void);
void     halShowArgumentKeyCaptions(void);

// ---- Keys posted by scripts ----

// Posts one press and release of the PC key keyval (a GDK key symbol) to
// the calculator window as the PC keyboard types it (a capital letter with
// Shift held around it, any other key without a modifier) and runs every
// pending event, so that the PC keyboard translation has handled the key,
// and run whatever the key does, when the call returns. Called by the
// script command press. False, with nothing changed, when there is no
// window to post to (not built, not realized, no display) or the events
// cannot be made: always in the headless layer and the test stub.
bool     halInjectPcKey(uint32_t keyval);

// ---- Sound ----

// Plays count signed 16-bit samples of one channel at rate samples per
// second through the sound server's simple playback stream and returns
// once they have been played (the caller blocks meanwhile; nothing is
// kept). Called by the tone items. Answers false, silently and at once,
// when no stream can be opened (no sound server); errors of writing and
// draining are ignored. The GTK and the headless layers share
// halSound.cpp; the test stub records the samples instead (halStub.h).
bool     halPlaySamples(const int16_t *samples, uint32_t count, uint32_t rate);

// ---- File dialogs ----

// Results of halChooseFile.
#define HAL_FILE_CHOSEN     1
#define HAL_FILE_CANCELLED  2

// Asks the user for a file name: an open dialog (save false) or a save
// dialog that asks before replacing an existing file (save true). Called
// by the file layer (ioFileDialog) for the program and state files, never
// re-entered (the dialog is modal).
// title: the dialog's title, also the start of the line below.
// folder: the absolute start folder, which exists.
// pattern: the one filter, such as "*.sqk".
// path, size: on entry the suggested file name of a save dialog (no
// folder; ignored by an open dialog), NUL-ended within size bytes (size at
// least 1); on HAL_FILE_CHOSEN the chosen absolute file name, cut to
// size - 1 bytes. Unchanged on HAL_FILE_CANCELLED.
// Only the interactive calculator window asks: the GTK layer of a script
// run (ulmet, fyrel --script or --headless: nobody answers there), of a
// batch mode, or before the window exists, the headless layer and the test
// stub by default answer HAL_FILE_CANCELLED at once and print the line
// "<title>: no file dialog is opened in this run; taken as cancelled" on
// standard error. The stub answers instead what the tests set.
int      halChooseFile(const char *title, const char *folder, const char *pattern, bool save, char *path, size_t size);

// The format of that line, one text for the three layers (the title for %s).
#define HAL_NO_FILE_DIALOG_LINE "%s: no file dialog is opened in this run; taken as cancelled\n"
