// The calculator towards its front ends: the one header through which the
// shell (src/pelmo-gtk/: the window, its key captions and the PC keyboard)
// and the script engine (src/ulmet/) reach the calculator. The direction
// downwards, from the calculator to the machine, is pelmo-gtk/hal/hal.h.
//
// What a front end does with it:
//   - start-up: the memory accounting, the check of the item table, the
//     start layout, the restore of the backup, the layout and settings
//     profile of the command line, then one run mode;
//   - the keys: key and softkey down and up (the window's buttons), clicks
//     (the PC keyboard and scripts), characters typed, the items of PC keys,
//     and the state those choices depend on;
//   - the ticks: the LCD tick (100 ms) and the key-timer tick (5 ms);
//   - repaint: the screen redrawn, the frame buffer flushed;
//   - the backup at OFF and at shutdown, the OFF handlers;
//   - the script engine: an item run as a key press runs it, the item
//     catalog it registers as commands, number entry (nim), the value texts
//     of registers and variables, flags, the file items and SNAP.
//
// Rules of this header:
//  1. Everything runs on the program's one thread; nothing here is called
//     from a signal handler or another thread.
//  2. No toolkit or interpreter type crosses it: keys are the key strings
//     "00".."36" and softkeys "1".."6"; items are the numbers of
//     core/itemNumbers.h, flags those of core/systemFlags.h, calculator
//     modes and alpha cases those of core/modeCodes.h, error codes those of
//     core/errorCodes.h.
//  3. No function keeps a pointer it was given after it returns, and none
//     hands out memory the caller must free; texts are copied into the
//     caller's buffer, NUL-ended within its size.
//  4. No function throws. Faults of the calculator are its own error
//     messages on the screen (and entryLastError for scripts).
//  5. Re-entrancy: a function that runs an item or presses a key may flush
//     the frame buffer, which lets the shell handle its pending events
//     (hal.h, halProcessPendingEvents): other key handlers and ticks may run
//     inside it and change any state. A caller reads the state again after
//     such a call. The queries (entryCalcMode and the like) only read.
#pragma once

#include "core/errorCodes.h"
#include "core/itemNumbers.h"
#include "core/modeCodes.h"
#include "core/systemFlags.h"

#include <cstddef>
#include <cstdint>

// ---- Start-up and shutdown (the program entry, main.cpp) ----

// Installs the counting allocation of long integers, with the counts at 0.
// Called once, first thing, before any long integer exists.
void     entryInstallMemoryAccounting(void);
// Starts the interaction layer: what the core shows of the items it runs
// and the progress poll of long computations. Called once, right after.
void     entryStartInteractionLayer(void);
// One event of the shell that is not a key of the face (a PC key): what it
// draws reaches the window in one flush at its end, and no pending event
// runs inside it. Pairs nest; called by the PC keyboard around each key.
void     entryKeyEventBegin(void);
void     entryKeyEventEnd(void);
// Whether the item table ends with its "Last item" row; when not, the
// message naming the row found is printed on standard output. Called once
// after the command line is parsed.
bool     entryItemTableIsWhole(void);
// The layout before the restore: the model's standard layout, or layoutCode
// (a layout code of the command line; 0xFF for none), printed as "calcModel
// A re-set to". Called once, before the restore.
void     entrySetStartLayout(uint8_t layoutCode);
// What the reset loads besides: the test programs (--testPgms), the test
// values into registers 10..38 (--testData). Called once, after the command
// line is parsed, before the restore.
void     entrySetTestLoads(bool testPrograms, bool testData);
// A script or headless run (true): OFF saves nothing itself. Called once
// before the restore.
void     entrySetHeadlessRun(bool headless);
// The shell's file finder for the resources (res/...): answers the path of
// name in path (size bytes). Set once before the window is built; null
// leaves the names as they are.
void     entrySetResourceResolver(bool (*resolve)(const char *name, char *path, size_t size));
// Removes what a run killed while it wrote left behind: the temporaries
// beside the backup, the save file and the state files of the STATE folder
// (settings/fileLayer.h, ioRemoveStaleTemporaries: only those older than a
// minute, so that another calculator writing in the same folder keeps its
// own). Called once, before the restore.
void     entryRemoveStaleTemporaryFiles(void);
// The calculator as at the start: a reset, then every value the backup file
// holds restored; a missing or refused file leaves the reset state. Called
// once after the window exists (or without one).
void     entryRestoreBackup(void);
// The layout given on the command line (0xFF none) replaces the restored
// one; a layout that is not a Fyrel layout gets the Fyrel ribbon; a new
// layout clears the user mode. resetKeys: the user keys are to be reset to
// the standard keys of the model. Prints what it does. Answers resetKeys as
// it ends (true when it reset the keys). Called once after the restore.
bool     entryApplyCommandLineLayout(uint8_t layoutCode, bool resetKeys);
// The settings profile of the command line: 0 none, 1 Zorb, 2 Bixo, 3
// HP-35; a profile this build cannot apply is reported on standard output.
void     entryApplySettingsProfile(uint8_t profile);
// Batch mode: the calculator reset, every program written to its own files.
// Answers the exit status: 0, or 1 (with its message printed) when the item
// is not built or a write failed.
int      entryExportAllPrograms(void);
// Batch mode: the calculator reset, the screen cleared, every static menu
// page written as a picture (screen/menuDump.h) in file-name format 1 or 2
// into folder path (null: the default folder); all: the menus the plain
// dump leaves out too. Answers the exit status: 0, or 1 when a page could
// not be written (the other pages are written).
int      entryMenuDump(uint16_t format, bool all, const char *path);
// Batch mode: the calculator reset, the status-bar mock-up drawn and
// written as a screen dump in the working folder, its file name printed.
// Answers the exit status: 0, or 1 (with a message) when the file could not
// be written.
int      entryMockup(void);
// The handlers OFF calls: the backup writer, then the way out of the
// shell's main loop (or out of the script run). Either may be null (nothing
// is done). Set by the program entry before the run starts.
void     entrySetOffHandlers(void (*saveBackup)(void), void (*quit)(void));
// Writes the backup file now (OFF, closing the window): under a Fyrel
// layout the whole machine, under another layout nothing (it prints why); a
// failed write is reported on standard error, keeps the old file and marks
// entryBackupWriteFailed. Called outside an item.
void     entrySaveBackup(void);
// Whether the last backup could not be written (the run then fails).
bool     entryBackupWriteFailed(void);
// Stops the stopwatch if this build has one. Called at shutdown.
void     entryStopStopwatch(void);
// The interactive run: the screen drawn first (the restored state), then,
// once the LCD tick is installed, the key timers reset and configured.
// Called once each, in that order, before the main loop.
void     entryDrawStartScreen(void);
void     entryStartKeyTimers(void);
// A program that starts by itself (FLAG_AUTXEQ): the flag is cleared, the
// program runs (R/S) unless one runs already, the screen is drawn. Called
// once, after the timers, before the main loop.
void     entryRunAutoStartProgram(void);
// A text in the calculator's character set as plain ASCII (help texts).
// out has size bytes (at least 1).
void     entryTextToAscii(const char *text, char *out, size_t size);
// The calculator's detail block of a fault of the shell's own start-up
// (style sheet, picture): the lines printed on standard output as the
// calculator prints its own; the first null argument ends the block.
void     entryMoreInfoOnError(const char *line1, const char *line2, const char *line3, const char *line4);

// ---- Keys and softkeys (the window's buttons) ----

// Kinds of press: a normal press, the extra press events the toolkit adds to
// a double and a triple click (ignored by the calculator).
#define ENTRY_PRESS_NORMAL  0
#define ENTRY_PRESS_DOUBLE  1
#define ENTRY_PRESS_TRIPLE  2

// A key went down / up. keyCode: "00".."36"; other strings are ignored.
// pressType: ENTRY_PRESS_...; mouseButton: 1 normal, 2 acts as a pending f
// shift, 3 as a pending g shift. Called by the window's button signals;
// see rule 5: the item of the key runs on release.
void     entryKeyDown(const char *keyCode, uint8_t pressType, uint8_t mouseButton);
void     entryKeyUp(const char *keyCode);
// The same for a softkey, softkey "1".."6".
void     entrySoftkeyDown(const char *softkey, uint8_t pressType, uint8_t mouseButton);
void     entrySoftkeyUp(const char *softkey);
// A press immediately followed by its release (the PC keyboard, scripts).
void     entryKeyClick(const char *keyCode);
void     entrySoftkeyClick(const char *softkey);
// A softkey held from a PC key's press to its release.
void     entrySoftkeyClickPress(const char *softkey);
void     entrySoftkeyClickRelease(const char *softkey);
// A key clicked as its g-shifted function with the numeric lock off (the
// lock is restored afterwards and the status bar redrawn).
void     entryKeyClickNumlockOff(const char *keyCode);

// ---- The PC keyboard: items, characters, the state its choice reads ----

// Runs item as chosen by the user (it may open argument entry or become a
// program step). item: a number of core/itemNumbers.h.
void     entryRunItemAsChosen(int16_t item);
// Opens the softmenu menu (a negated MNU_ number).
void     entryOpenMenu(int16_t menu);
// Hands one character item to text entry: a program step's text while alpha
// is on in program entry, else alpha input.
void     entryTypeCharacter(int16_t item);
// A lettered register given to the argument entry of STO or RCL.
void     entryArgumentRegister(int16_t item);
// SNAP: the screen dump to a file.
void     entrySnapScreen(void);
// The text cursor one place to the right (the PC Delete key).
void     entryTextCursorRight(void);
// The calculator mode (CM_ of core/modeCodes.h).
uint8_t  entryCalcMode(void);
// The argument entry: its mode (0 off, else the TM_ kind), whether a name is
// being typed in it.
uint16_t entryArgumentEntryMode(void);
bool     entryArgumentEntryTakesName(void);
// The catalog being shown (0 none).
int16_t  entryCatalog(void);
// The menu id shown by level 0 of the menu stack (a negated MNU_ number, 0
// none).
int16_t  entryShownMenu(void);
// Whether SHOW is showing a register.
bool     entryShowModeActive(void);
// The item waiting to be assigned to a key in the assign mode (0 none).
int16_t  entryItemToBeAssigned(void);
// System flag flag (FLAG_ of core/systemFlags.h).
bool     entrySystemFlag(int flag);
// The f and g shifts: read and set; entryShowShiftState redraws the status
// bar and the shift indicator; entryRememberShifts keeps the present shifts
// as the shifts of the last key.
bool     entryShiftF(void);
bool     entryShiftG(void);
void     entrySetShifts(bool f, bool g);
void     entryShowShiftState(void);
void     entryRememberShifts(void);
// The case of alpha entry (AC_UPPER or AC_LOWER of core/modeCodes.h).
uint8_t  entryAlphaCase(void);
void     entrySetAlphaCase(uint8_t alphaCase);
// The alpha mode indicator shown or hidden as the mode wants.
void     entryShowHideAlphaMode(void);
// The layout: whether it is one of the Fyrel layouts, whether it is the
// Pelmo layout, or the Pelmo or the Oxmor layout (the face without a
// caption pair on key 71), the Fyrel layouts with the fg key first and the
// backspace key second (fg bk) and the other way round (bk fg); the
// primary item of key key (0..36) in the active layout, and in the user
// layout.
bool     entryFyrelLayout(void);
// The keyboard family of the model in use, which names its face pictures
// ("Pelmo", "Fyrel", "Ilvo", "Mofra", "Yelt", "Zarn"; static text).
const char *entryModelFamily(void);
bool     entryPelmoLayout(void);
bool     entryPelmoLikeLayout(void);
bool     entryFyrelFgBkLayout(void);
bool     entryFyrelBkFgLayout(void);
int16_t  entryPrimaryItemOfKey(int key);
int16_t  entryUserLayoutPrimaryItem(int key);
// The two-digit code ("00".."36") of the first key whose primary item in
// the built-in layout of the model in use is item, as the PC keyboard
// clicks it; nullptr when no key of that layout holds item. The text is
// static and lives as long as the program.
const char *entryKeyOfBuiltInItem(int16_t item);
// Whether the normal-mode key override (the NRM key) is in force on key
// keyNr and puts item there.
bool     entryNormalKeyOverride(int16_t keyNr, int16_t item);
// Number entry closed (the number taken as typed).
void     entryCloseNumberEntry(void);
// A pending temporary information forgotten (no redraw).
void     entryForgetTemporaryInformation(void);

// ---- Repaint and ticks ----

// The whole screen cleared and redrawn from the calculator state (the
// manual updating modes ended). source: a number naming the caller in
// traces.
void     entryRedrawScreen(uint16_t source);

// The size of the LCD picture in pixels.
#define ENTRY_LCD_WIDTH   400
#define ENTRY_LCD_HEIGHT  240

// The user is moving or resizing the window (true) or has stopped (false):
// meanwhile the flushes of the frame buffer do not let the shell handle its
// pending events. Set by the window's activity handlers.
void     entrySetWindowBusy(bool busy);
// The frame buffer started: every row dark, the rows numbered and all
// transferred to the platform (halTransferLcdRow). Called once by the
// window's construction, after the LCD picture exists.
void     entryStartFrameBuffer(void);
// The LCD tick: the changed rows of the frame buffer transferred to the
// platform (halTransferLcdRow). Called every 100 ms by the interactive run
// and after a pending accent is shown; see rule 5.
void     entryLcdTick(void);
// The key-timer tick: fires the key timers that are due. Called every 5 ms
// by the interactive run. Answers true (keep ticking).
bool     entryKeyTimerTick(void);
// After a character typed on the PC: the manual updating modes ended, the
// status bar, the screen and the flush, the shifts ended.
void     entryRefreshAfterTyping(void);

// ---- The register texts of the clipboard (the Ctrl commands) ----

#define ENTRY_COPY_X      0   // register X
#define ENTRY_COPY_STACK  1   // the stack and the lettered registers
#define ENTRY_COPY_ALL    2   // every register

// The calculator's own copy of what to the clipboard, when this build has
// one: true when it did the copy.
bool     entryCopyToClipboardBuiltIn(int what);
// The text of what (UTF-8, lines ended by newlines) in text (size bytes);
// false when it does not fit.
bool     entryClipboardText(int what, char *text, size_t size);

// ---- The key captions of the face ----

#define ENTRY_CAPTION_SIZE 64   // UTF-8 bytes of a caption with its terminator

// The captions of one key in one view, with the style name of each widget
// (static texts). A caption may be empty. In the normal view button, f, g
// and letter are filled; in the alpha view button, fAlpha, greek and letter;
// in the argument-entry view button.
typedef struct {
  int16_t     keyId;                         // printed position, row x 10 + column
  char        button[ENTRY_CAPTION_SIZE];
  const char *buttonStyle;
  char        f[ENTRY_CAPTION_SIZE];
  const char *fStyle;
  char        g[ENTRY_CAPTION_SIZE];
  const char *gStyle;
  char        fAlpha[ENTRY_CAPTION_SIZE];
  const char *fAlphaStyle;
  char        greek[ENTRY_CAPTION_SIZE];
  const char *greekStyle;
  char        letter[ENTRY_CAPTION_SIZE];
} entryKeyCaptions_t;

#define ENTRY_VIEW_NORMAL    0
#define ENTRY_VIEW_ALPHA     1
#define ENTRY_VIEW_ARGUMENT  2

// The captions of key k (0..36, the order of the active layout) in view
// (ENTRY_VIEW_...), from the active layout, the item names, the user's key
// labels and the flags. Only reads. Called by the key captions of the face.
void     entryKeyCaptions(int k, int view, entryKeyCaptions_t *captions);
// The alpha items of key k (0..36) of the active layout on standard output,
// for the report of a caption that failed its check: primaryAim, fShiftedAim
// and gShiftedAim, each with its number and its softmenu name.
void     entryPrintKeyAlphaItems(int k);

// ---- The script engine: items, errors, texts, files ----

// The parameter of an item that takes none.
#define ENTRY_NO_PARAM  9876u

// What a key press does first: a pending temporary information is cleared
// and the stack redrawn. Called before every command that runs an item and
// at the start of a script run (the start-up screen has been seen).
void     entryClearInformationAsKeyPress(void);
// Runs one item through the dispatcher as a key press would: a temporary
// information and an error still pending from an earlier command are
// cleared first, and an item without implementation is reported as the
// calculator reports it (its error message and the lines on standard
// error). item: 0..LAST_ITEM; param: the item's parameter or
// ENTRY_NO_PARAM. See rule 5.
void     entryRunItem(int16_t item, uint16_t param);
// The end of a script command, as the end of a key: the screen is redrawn
// as a key release redraws it (unless the refresh marks hold the status
// bar, the stack and the softkeys as drawn already), then the changed rows go to the window's
// picture and the window's pending events run (its repaint among them), so
// that the window shows what the command left, as a screen dump would.
// command says what the command did: ENTRY_SCRIPT_RAN_ITEMS (items, number
// entry or a file: the regions they claimed are kept),
// ENTRY_SCRIPT_SET_VALUES (a register, variable or flag written directly:
// the whole screen is redrawn, as after an item) or
// ENTRY_SCRIPT_PRESSED_KEYS (their releases redrew the screen: nothing is
// redrawn). Called by the script engine after each of its commands in a
// run with a window; not re-entered (see rule 5 for the pending events).
#define ENTRY_SCRIPT_RAN_ITEMS     0
#define ENTRY_SCRIPT_SET_VALUES    1
#define ENTRY_SCRIPT_PRESSED_KEYS  2
void     entryShowScriptResult(uint8_t command);
// What the script form of item (0..LAST_ITEM) takes: 0 arguments, 1
// argument (its parameter, by the item's parameter kind), or -1 when the
// item cannot be scripted (its parameter is a key, a literal or a remark).
// entryItemParam: the item's own parameter (an argument-entry code or a
// fixed value).
int      entryItemScriptArguments(int16_t item);
uint16_t entryItemParam(int16_t item);
// Whether two names are the same name of the calculator (its comparison of
// names, both in the calculator's character set).
bool     entryNamesEqual(const char *lhs, const char *rhs);
// The program label called name (the calculator's character set): true with
// *label set, or false when no program has it.
bool     entryFindLabel(const char *name, uint16_t *label);
// XEQ of label, from no menu: runs as entryRunItem does, see rule 5.
void     entryRunLabel(uint16_t label);
// Whether a program is running, paused or has a key pending in its pause.
bool     entryProgramRunning(void);
// The error code of the last item (ERROR_ of core/errorCodes.h), and its
// clearing to ERROR_NONE.
uint8_t  entryLastError(void);
void     entryClearLastError(void);
// The calculator's text of error code (0..NUMBER_OF_ERROR_CODES - 1) in
// UTF-8, into text (size bytes).
void     entryErrorTextUtf8(uint8_t code, char *text, size_t size);
// The same for the error of a file item: ERROR_CANNOT_READ_FILE is followed
// by ": ", the file and the reason it could not be read (such as
// "No backup data found: a.sqk: No such file or directory") when the file
// layer knows them.
void     entryFileErrorTextUtf8(uint8_t code, char *text, size_t size);
// A text in the calculator's character set (a glyph string) as UTF-8, into
// utf8 (size bytes, always ended; cut at a glyph boundary when it does not
// fit), and back, into text (size bytes; a character without a glyph
// becomes the substitute glyph).
void     entryTextToUtf8(const char *text, char *utf8, size_t size);
void     entryUtf8ToText(const char *utf8, char *text, size_t size);
// The code point of the UTF-8 character at text: a well-formed sequence
// gives its code point, the terminator 0 bytes and U+0000, anything else
// U+FFFD and the length of its longest valid start (at least 1, never past
// the terminator). Answers the bytes read.
int      entryUtf8CodePoint(const char *text, uint32_t *codePoint);

// The longest file name of a screen dump, in bytes.
#define ENTRY_SCREEN_DUMP_NAME_LENGTH  21
// The room of a file name given to the file items, terminator included.
#define ENTRY_FILE_NAME_SIZE           4096

// The export file of register listings fixed by a script: base (1 to
// ENTRY_TSV_BASE_NAME_LENGTH bytes) followed by ".ULMET.TSV", used by every
// export until entryTsvFileNameClear; while set, the register print items
// write their listings there instead of printing. Clearing gives back a
// printer that was switched on. Each tells its new name on standard output.
#define ENTRY_TSV_BASE_NAME_LENGTH     29
void     entryTsvFileNameSet(const char *base);
void     entryTsvFileNameClear(void);

// SNAP to the file fileName (at most ENTRY_SCREEN_DUMP_NAME_LENGTH bytes),
// or to a time-stamped name when fileName is null. The last error is
// cleared first; a failure is left there.
void     entrySnapScreenTo(const char *fileName);
// SNAP to base + ".bmp", the stack (or the alpha text in alpha entry)
// listed to base + ".REGS.TSV.ULMET.TSV" (base: at most
// ENTRY_SCREEN_DUMP_NAME_LENGTH - 4 bytes); the listing name is cleared
// afterwards.
void     entrySnapScreenAndListing(const char *base);
// LOADST / SAVEST of the state file path (shorter than
// ENTRY_FILE_NAME_SIZE), or of the file dialog's choice when path is null.
// Answers the error code (ERROR_NONE on success).
uint8_t  entryLoadStateFile(const char *path);
uint8_t  entrySaveStateFile(const char *path);
// READP of the program file path (null: the file dialog's choice). The last
// error is cleared first; a failure is left there. True when nothing failed
// (a cancelled dialog included); false when the file could not be read
// (message: the calculator's error text, the file and the reason), when
// the calculator refused it (message: the refusal, such as "This is not a
// Pelmo program. It will not be loaded.") or on another error (its text).
// message: size bytes (at least 1), UTF-8, always ended.
bool     entryReadProgramFile(const char *path, char *message, size_t size);

// The item catalog the script engine registers as commands: whether item
// (0..LAST_ITEM) is a function of the function catalog, and its catalog and
// softmenu names (the calculator's character set; static texts of the
// item table, never freed).
bool        entryItemIsCatalogFunction(int16_t item);
const char *entryItemCatalogName(int16_t item);
const char *entryItemSoftmenuName(int16_t item);
// Register X printed on standard output between before and after (the end
// of a script run).
void     entryPrintRegisterX(const char *before, const char *after);

// ---- Number entry from a script (nim) ----

// The most bits of a long integer typed into number entry.
#define ENTRY_MAX_LONG_INTEGER_BITS  3328

// Whether number entry is open (the calculator mode is CM_NIM).
bool     entryNumberEntryOpen(void);
// Marks the digits that follow as typed by a script (true) or ends that.
void     entrySetNumberTypedByScript(bool byScript);
// One key (a digit, the radix mark, EXP or CHS item) into number entry, as
// the keyboard types it, and register X's line redrawn. Answers whether the
// entry took it: it is open afterwards and its text changed (or it opened).
bool     entryNumberEntryKey(int16_t item);
// Leaves an entry the script opened and could not finish: the stack as
// before, the entry's text empty, the script's mark ended.
void     entryAbandonNumberEntry(void);

// ---- Value texts of scripts (scriptValues.cpp) ----
//
// A refusal writes its message (UTF-8, without a line end) into an
// entryMessage_t of the caller and sets its mark; the caller clears the
// mark before the call. Names are shorter than ENTRY_NAME_LENGTH bytes of
// UTF-8, value texts at most ENTRY_VALUE_LENGTH bytes.

#define ENTRY_MESSAGE_SIZE         1024   // bytes of a message, terminator included
#define ENTRY_NAME_LENGTH            32
#define ENTRY_VALUE_LENGTH         1023
#define ENTRY_LAST_CATALOG_INDEX   2799   // every item but "Last item"
#define ENTRY_DATE_TEXT_LENGTH       10   // "YYYY-MM-DD"
#define ENTRY_TIME_TEXT_LENGTH       31   // "HH:MM:SS.fraction" at most
#define ENTRY_SHORT_INT_TEXT_LENGTH  63
// The scratch register that value texts are parsed into, and the register
// number that names no register.
#define ENTRY_TEMP_REGISTER         135
#define ENTRY_NO_REGISTER          2199

typedef struct {
  bool set;                          // a message was written
  char text[ENTRY_MESSAGE_SIZE];
} entryMessage_t;

// Parses a value text (length bytes) into ENTRY_TEMP_REGISTER: date
// "YYYY-MM-DD", time "HH:MM:SS[.f]", short integer "digits#base", long
// integer, complex, real, else string. Answers 0, or 1 with the message set
// when the text cannot be held (too long, too large, out of range, out of
// memory); the register then holds no new value. command prefixes the
// message ("reg", "var", ...).
int      entryParseValueText(entryMessage_t *message, const char *text, int length, const char *command);

// Results of entryRegisterText
#define ENTRY_TEXT_OK        0
#define ENTRY_TEXT_SMALL     1   // size below 256: nothing written
#define ENTRY_TEXT_TOO_LONG  2   // the text does not fit: "" written
// The value of regist as one line of text (UTF-8) into buffer (size
// bytes). Nothing is cut: a text that does not fit is refused.
int      entryRegisterText(int16_t regist, char *buffer, size_t size);

// An argument text into the parameter of item, by the item's parameter kind
// (label, register, flag, number, comparison, menu). 0 on success; 1 with
// the message set. The kinds one by one follow; a register argument names a
// number 0..99, a letter, a reserved or a named variable; a variable name
// with a character that has no glyph of the calculator is refused.
int      entryParseParam(entryMessage_t *message, int16_t item, const char *text, uint16_t *param);
int      entryParseRegisterArg(entryMessage_t *message, int16_t item, const char *text, uint16_t *regist);
int      entryParseLabelArg(entryMessage_t *message, const char *text, uint16_t *label);
int      entryParseFlagArg(entryMessage_t *message, const char *text, uint16_t *flag);
int      entryParseMenuArg(entryMessage_t *message, const char *text, uint16_t *menu);
// The script command menu: opens the softmenu whose item has the catalog or
// softmenu name text (UTF-8, length bytes); "MyMenu" or "MyM" opens MyMenu
// as the base menu. 0 when opened; 1 with the message set ("menu: ...") and
// the menus unchanged for a name of 64 bytes or more or one found nowhere.
int      entryOpenMenuByName(entryMessage_t *message, const char *text, int length);
int      entryParseNumericArg(entryMessage_t *message, int16_t item, const char *text, uint16_t *value);

// ---- Assignments of scripts (menus/assignScript.cpp) ----
// The script command asn: entryAssignStart starts assign mode as ASSIGN
// does and forgets a resolved source. entryAssignResolve resolves name
// (UTF-8) as a typed source would be ("NULL" empties the slot); 1 with the
// message set, and source and alpha text as they were, for a name that
// names nothing. entryAssignSlot puts the resolved source into slot 6 x row
// + column - 1 (row 0..2, column 1..6) of the menu shown (MyMenu, MyAlpha,
// HOME, P.FN or a user menu) and ends assign mode; 1 with the message set
// and nothing changed for a slot out of range, with no source resolved, or
// under any other menu.
void     entryAssignStart(void);
int      entryAssignResolve(entryMessage_t *message, const char *name);
int      entryAssignSlot(entryMessage_t *message, long row, long column);
// True, with the message set, for the local (".NN") and indirect ("->...")
// forms, which scripts do not support; kind is "register" or "flag".
bool     entryUnsupportedArg(entryMessage_t *message, const char *text, const char *kind);
// The register of a register letter (either case), else ENTRY_NO_REGISTER.
int16_t  entryRegisterFromLetter(char letter);
// Whether regist names a register that exists: 0..99, the lettered
// registers, the named reserved variables, the named variables and the
// local registers of the current level.
bool     entryRegisterExists(int16_t regist);

// Results of entryStoreScriptValue
#define ENTRY_STORE_OK            0
#define ENTRY_STORE_NO_MEMORY     1   // the register could not take the value
#define ENTRY_STORE_WRONG_TYPE    2   // a reserved variable of another type: see the type names
#define ENTRY_STORE_OUT_OF_RANGE  3   // GRAMOD takes 0 to 3 only
// Stores ENTRY_TEMP_REGISTER into regist (a register entryRegisterExists
// accepts) as STO stores: a named reserved variable (ACC, PV, GRAMOD, ...)
// keeps its own type, the value converted to it or refused (then
// *heldType and *givenType name the two types, static texts with their
// article); any other register takes the value as it is, and the
// statistical sums follow what STATS holds. Answers ENTRY_STORE_...; the
// error of a register that could not take the value is cleared again.
int      entryStoreScriptValue(int16_t regist, const char **heldType, const char **givenType);
// Flag flag (as entryParseFlagArg gives it: a user flag, or a system flag
// FLAG_... with bit 15 set) set or cleared as SF and CF do it, and read.
void     entrySetFlag(uint16_t flag, bool set);
bool     entryFlag(uint16_t flag);
