// The calculator towards its front ends (calculatorEntry.h): each function
// hands over to the subsystem that does the work; the start-up steps of the
// program entry and the state the PC keyboard reads live here.
#include "keyboard/calculatorEntry.h"
#include "keyboard/keyHandling.h"
#include "pelmo-gtk/hal/hal.h"

#include "core/charString.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/notBuiltYet.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/sort.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "display/registerText.h"
#include "keyboard/alphaEntry.h"
#include "keyboard/calcModes.h"
#include "keyboard/entryRouting.h"
#include "keyboard/keyTimers.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "keyboard/numberEntry.h"
#include "menus/ribbons.h"
#include "keyboard/stopwatch.h"
#include "menus/softkeyExecute.h"
#include "menus/softkeyPress.h"
#include "menus/softmenus.h"
#include "printing/printerProtocol.h"
#include "printing/textExport.h"
#include "programming/textSteps.h"
#include "screen/screen.h"
#include "pelmo-gtk/hal/lcd.h"
#include "programming/manage.h"
#include "programming/programFiles.h"
#include "screen/menuDump.h"
#include "screen/screenDump.h"
#include "screen/statusBar.h"
#include "screen/statusBarMockup.h"
#include "settings/keysManagement.h"
#include "settings/backupFile.h"
#include "settings/fileLayer.h"
#include "settings/stateFile.h"
#include "settings/reset.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstring>

// Turns the requests of the window, the PC keyboard and scripts into calls on the calculator's
// subsystems. Much of the traffic goes through shared globals: a function sets the shifts,
// screenUpdatingMode, lastErrorCode or a file-name override, then runs an item or a redraw that
// reads them. Script and file items clear lastErrorCode first, run between keyScopeBegin and
// keyScopeEnd, and leave their outcome in lastErrorCode. At start-up the order counts: allocation
// counting, start layout, restore, command-line layout, timers. These asserts stop the build when
// a number promised by the header no longer equals the internal one.
static_assert(ENTRY_NO_PARAM == NOPARAM);
static_assert(ENTRY_LCD_WIDTH == SCREEN_WIDTH && ENTRY_LCD_HEIGHT == SCREEN_HEIGHT);
static_assert(ENTRY_MAX_LONG_INTEGER_BITS == MAX_LONG_INTEGER_SIZE_IN_BITS);
static_assert(ENTRY_SCREEN_DUMP_NAME_LENGTH == SCREEN_DUMP_NAME_LENGTH);
static_assert(ENTRY_FILE_NAME_SIZE == IO_FILE_NAME_OVERRIDE_LENGTH);
static_assert(ENTRY_PRESS_NORMAL == KEY_EVENT_PRESS && ENTRY_PRESS_DOUBLE == KEY_EVENT_DOUBLE_PRESS
              && ENTRY_PRESS_TRIPLE == KEY_EVENT_TRIPLE_PRESS);

// ---- Start-up and shutdown ----

void entryStartInteractionLayer(void) {
  startInteractionLayer();
}

void entryKeyEventBegin(void) {
  keyScopeBegin();
}

void entryKeyEventEnd(void) {
  keyScopeEnd();
}

void entryInstallMemoryAccounting(void) {
  // Both counts are zeroed before the counting functions go in. A long integer allocated earlier
  // would later be freed through functions that never counted it.
  pelmoMemInBlocks = 0;
  gmpMemInBytes = 0;
  installGmpMemoryFunctions();
}

bool entryItemTableIsWhole(void) {
  // The row at LAST_ITEM works as a sentinel: one row too many above it puts another name at this
  // index, and every item number after that place would name the wrong row.
  if(strcmp(indexOfItems[LAST_ITEM].itemSoftmenuName, "Last item") != 0) {
    printf("The last item (%u)of indexOfItems[] is not \"Last item\", but is \"%s\"\n", (unsigned)LAST_ITEM, indexOfItems[LAST_ITEM].itemSoftmenuName);
    return false;
  }
  return true;
}

void entrySetStartLayout(uint8_t layoutCode) {
  // This replacement comes before the command-line code is looked at, so a given code has the last
  // word, even when it is USER_Fyrel itself.
  if(calcModel == USER_Fyrel) {
    calcModel = USER_Fyrelf_g;
  }
  // 0xFF stands for no layout given. Any other value is stored as it is; whether it names a known
  // model is asked only in entryApplyCommandLineLayout.
  if(layoutCode != 0xFF) {
    calcModel = layoutCode;
    printf("calcModel A re-set to %d\n", calcModel);
  }
}

void entrySetTestLoads(bool testPrograms, bool testData) {
  loadTestPrograms = testPrograms;
  loadTestData = testData;
}

void entrySetHeadlessRun(bool headless) {
  headlessRun = headless;
}

void entrySetResourceResolver(bool (*resolve)(const char *name, char *path, size_t size)) {
  resolveResourceFile = resolve;
}

void entryRemoveStaleTemporaryFiles(void) {
  ioRemoveStaleTemporaries();
}

void entryRestoreBackup(void) {
  restoreCalc();
}

bool entryApplyCommandLineLayout(uint8_t layoutCode, bool resetKeys) {
  if(layoutCode != 0xFF) {
    calcModel = layoutCode;
    printf("calcModel B re-set to %d\n", calcModel);
    // A layout from the command line forces the key reset even if the caller passed false. With
    // 0xFF, a Fyrel layout and false, the function changes nothing and answers false.
    resetKeys = true;
  }
  // Reads calcModel after the override above, so the layout judged is the one given on the command
  // line or, without one, the restored one.
  if(!isFyrelLayout()) {
    fnRESET_MyM(ITM_RIBBON_Fyrel);
    printf("Restoring ribbon to Fyrel due to calculator model change.\n");
    resetKeys = true;
  }
  if(layoutCode != 0xFF) {
    printf("ClrMod due to calculator model change.\n");
    clearSystemFlag(FLAG_USER);
    runItemFunctionIfBuilt(ITM_CLRMOD, NOPARAM);
    // Called besides the CLRMOD item, because that item does nothing where it is not built and the
    // normal mode has to be reached either way.
    calcModeNormal();
  }
  if(resetKeys) {
    printf("Resetting keys due to incompatible layout.\n");
    // A code that names no model keeps it and takes the Pelmo table.
    fnKeysManagement(isKnownModel(calcModel) ? calcModel : (uint16_t)KEYS_RESET_KEYS);
    fnRefreshState();
    calcModeNormal();
  }
  return resetKeys;
}

void entryApplySettingsProfile(uint8_t profile) {
  static const int16_t profileItems[] = {ITM_SetZorb, ITM_SetBixo, ITM_SetHP35};
  // The range tests must stay in front of the call: && stops at profile 0, so index -1 is not
  // read. Profile 2 takes index 1, ITM_SetBixo.
  if(profile >= 1 && profile <= 3 && !runItemFunctionIfBuilt(profileItems[profile - 1], 0)) {
    printf("The settings profile %u cannot be applied in this build.\n", (unsigned)profile);
  }
}

int entryExportAllPrograms(void) {
  doFnReset(CONFIRMED, false);
  // Cleared after the reset, so that an error found below can only come from the export.
  lastErrorCode = ERROR_NONE;
  // There are two separate outcomes: false here means that the item has no function in this build,
  // while a write that failed shows only in lastErrorCode.
  if(!runItemFunctionIfBuilt(ITM_WRXPALL, NOPARAM)) {
    printf("Writing all programs is not built yet. No work done.\n");
    return 1;
  }
  if(lastErrorCode != ERROR_NONE) {
    printf("Not every program could be written.\n");
    return 1;
  }
  return 0;
}

int entryMenuDump(uint16_t format, bool all, const char *path) {
  fnReset(CONFIRMED);
  // The fill covers the status bar too, hence the forced status-bar update right after it.
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  forceSBupdate();
  const bool written = all ? fnDumpMenusAll(format, path) : fnDumpMenus(format, path);
  printf("\n\nOutput menus saved.\n");
  if(!written) {
    printf("Not every menu page could be written.\n");
    return 1;
  }
  return 0;
}

int entryMockup(void) {
  fnReset(CONFIRMED);
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  forceSBupdate();
  mockupSB();
  char name[SCREEN_DUMP_NAME_LENGTH + 1];
  screenDumpFileName(name);
  // Static, so the whole picture file does not lie on the call stack; the bytes are filled anew on
  // each call.
  static uint8_t bytes[SCREEN_DUMP_FILE_SIZE];
  screenDumpBytes(bytes);
  FILE *file = fopen(name, "wb");
  // A short write counts as a failure, as does a file that could not be opened.
  bool written = file != nullptr && fwrite(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
  // fclose writes out what is still buffered, so a full disk may show only here. Its failure
  // withdraws the success noted above.
  if(file != nullptr && fclose(file) != 0) {
    written = false;
  }
  if(!written) {
    printf("\n\nThe mock-up could not be written to %s.\n\n", name);
    return 1;
  }
  printf("\n\nOutput file saved to: %s.\n\n", name);
  return 0;
}

// fnOff calls the backup writer first and quit second, and skips a null one, so quit may rely on
// the backup having been attempted.
void entrySetOffHandlers(void (*saveBackup)(void), void (*quit)(void)) {
  offSaveBackup = saveBackup;
  offQuit = quit;
}

void entrySaveBackup(void) {
  saveCalc();
}

bool entryBackupWriteFailed(void) {
  return backupWriteFailed;
}

void entryStopStopwatch(void) {
  fnStopTimerApp();
}

void entryDrawStartScreen(void) {
  refreshScreen(190);
}

void entryStartKeyTimers(void) {
  fnTimerReset();
  keyTimersConfigure();
}

void entryRunAutoStartProgram(void) {
  if(getSystemFlag(FLAG_AUTXEQ)) {
    // Cleared before the test below, so the request is used up even when a program already runs
    // and no R/S is sent.
    clearSystemFlag(FLAG_AUTXEQ);
    if(programRunStop != PGM_RUNNING) {
      screenUpdatingMode = SCRUPD_AUTO;
      runFunction(ITM_RS);
    }
    refreshScreen(191);
  }
}

void entryTextToAscii(const char *text, char *out, size_t size) {
  stringToASCII(text, out, size);
}

void entryMoreInfoOnError(const char *line1, const char *line2, const char *line3, const char *line4) {
  moreInfoOnError(line1, line2, line3, line4);
}

// ---- Keys and softkeys ----

void entryKeyDown(const char *keyCode, uint8_t pressType, uint8_t mouseButton) {
  // The event lives on this call's stack and the widget is null: btnPressed may use the event only
  // until it returns.
  const keyPressEvent_t press = {pressType, mouseButton};
  btnPressed(nullptr, &press, keyCode);
}

void entryKeyUp(const char *keyCode) {
  btnReleased(nullptr, nullptr, keyCode);
}

void entrySoftkeyDown(const char *softkey, uint8_t pressType, uint8_t mouseButton) {
  const keyPressEvent_t press = {pressType, mouseButton};
  btnFnPressed(nullptr, &press, softkey);
}

void entrySoftkeyUp(const char *softkey) {
  btnFnReleased(nullptr, nullptr, softkey);
}

void entryKeyClick(const char *keyCode)              { btnClicked(nullptr, keyCode); }
void entrySoftkeyClick(const char *softkey)          { btnFnClicked(nullptr, softkey); }
void entrySoftkeyClickPress(const char *softkey)     { btnFnClickedP(nullptr, softkey); }
void entrySoftkeyClickRelease(const char *softkey)   { btnFnClickedR(nullptr, softkey); }

void entryKeyClickNumlockOff(const char *keyCode) {
  // Remembered before the click, because the key is to run with the lock off and with g as the
  // only shift.
  const bool numlock = getSystemFlag(FLAG_NUMLOCK);
  clearSystemFlag(FLAG_NUMLOCK);
  shiftF = false;
  shiftG = true;
  btnClicked(nullptr, keyCode);
  // The flag is written back in both cases, since the clicked item may itself have changed it. If
  // the lock was on before, it is on afterwards, whatever the key did.
  if(numlock) {
    setSystemFlag(FLAG_NUMLOCK);
  }
  else {
    clearSystemFlag(FLAG_NUMLOCK);
  }
  refreshStatusBar();
}

// ---- The PC keyboard ----

void entryRunItemAsChosen(int16_t item)     { runFunction(item); }
void entryOpenMenu(int16_t menu)            { showSoftmenu(menu); }
void entryArgumentRegister(int16_t item)    { addItemToBuffer((uint16_t)item); }
void entrySnapScreen(void)                  { fnSNAP(NOPARAM); }
void entryTextCursorRight(void)             { fnT_ARROW(ITM_T_RIGHT_ARROW); }

void entryTypeCharacter(int16_t item) {
  showHideAlphaMode();
  // All four conditions are needed for the character to join a program step. With an argument
  // entry or a catalog open in program entry, it goes to processAimInput instead.
  if(calcMode == CM_PEM && tam.mode == 0 && getSystemFlag(FLAG_ALPHA) && catalog == CATALOG_NONE) {
    pemAlpha(item);
  }
  else {
    processAimInput(item);
  }
}

uint8_t  entryCalcMode(void)                { return calcMode; }
uint16_t entryArgumentEntryMode(void)       { return tam.mode; }
bool     entryArgumentEntryTakesName(void)  { return tam.alpha; }
int16_t  entryCatalog(void)                 { return catalog; }
bool     entryShowModeActive(void)          { return showModeIsActive(); }
int16_t  entryItemToBeAssigned(void)        { return itemToBeAssigned; }

int16_t entryShownMenu(void) {
  const int16_t row = softmenuStack[0].softmenuId;
  // softmenuId is a row of the softmenu table, not a menu number. A row outside the table answers
  // 0, no menu, instead of reading past its ends.
  if(row < 0 || row >= NUMBER_OF_SOFTMENU_ROWS) {
    return 0;
  }
  return softmenu[row].menuItem;
}

bool entrySystemFlag(int flag)              { return getSystemFlag(flag); }

bool entryShiftF(void)                      { return shiftF; }
bool entryShiftG(void)                      { return shiftG; }

void entrySetShifts(bool f, bool g) {
  shiftF = f;
  shiftG = g;
}

void entryShowShiftState(void) {
  refreshStatusBar();
  showShiftState();
}

// Copies the shifts as they are now, so a caller that wants new ones remembered sets them first
// with entrySetShifts.
void entryRememberShifts(void) {
  lastshiftF = shiftF;
  lastshiftG = shiftG;
}

uint8_t entryAlphaCase(void)                { return alphaCase; }
void    entrySetAlphaCase(uint8_t newCase)  { alphaCase = newCase; }
void    entryShowHideAlphaMode(void)        { showHideAlphaMode(); }

bool    entryFyrelLayout(void)              { return isFyrelLayout(); }
const char *entryModelFamily(void)          { return modelFamilyName(calcModel); }
bool    entryPelmoLayout(void)              { return calcModel == USER_Pelmo; }
bool    entryPelmoLikeLayout(void)          { return calcModel == USER_Pelmo || calcModel == USER_Oxmor; }
bool    entryFyrelFgBkLayout(void)          { return calcModel == USER_Fyrelfg_bk; }
bool    entryFyrelBkFgLayout(void)          { return calcModel == USER_Fyrelbk_fg; }
// key indexes the layout directly and must lie in 0..36; the same holds for the user layout below.
int16_t entryPrimaryItemOfKey(int key)      { return activeLayout()[key].primary; }
int16_t entryUserLayoutPrimaryItem(int key) { return kbd_usr[key].primary; }

const char *entryKeyOfBuiltInItem(int16_t item) {
  // Static, because the caller gets a pointer into this table. The row number is the key's place
  // in the layout: k = 7 gives "07".
  static const char codes[KEYS_IN_LAYOUT][3] = {
    "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16", "17", "18",
    "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "34", "35", "36"};
  // Searches the built-in layout, not the active one, so keys reassigned by the user do not change
  // the answer.
  const int16_t k = keyCodeOfPrimaryItem(builtInLayout(), item);
  return k < 0 ? nullptr : codes[k];
}

// Presets reference with the value belonging to the layout, lets the check replace it through the
// pointer, and compares what is left with item. If the check leaves it alone, the preset decides:
// ITM_SIGMAPLUS matches under Pelmo and Oxmor.
bool entryNormalKeyOverride(int16_t keyNr, int16_t item) {
  int16_t reference;
  if(calcModel == USER_Pelmo || calcModel == USER_Oxmor) {
    reference = ITM_SIGMAPLUS;
  }
  else if(calcModel == USER_Fyrelbk_fg || calcModel == USER_Fyrelfg_bk) {
    reference = 0;
  }
  else {
    // No item number of 0 or above equals this preset, so under the other layouts such an item
    // matches only if the check writes it into reference.
    reference = -1;
  }
  Check_Norm_Key_00_Assigned(&reference, keyNr);
  return reference == item;
}

void entryCloseNumberEntry(void)            { closeNim(); }
void entryForgetTemporaryInformation(void)  { temporaryInformation = TI_NO_INFO; }

// ---- Repaint and ticks ----

void entryRedrawScreen(uint16_t source) {
  // Zero drops every update mark, the manual ones included, so that none of them holds back a part
  // of the redraw.
  screenUpdatingMode = 0;
  refreshScreen(source);
}

void entryStartFrameBuffer(void)            { lcd_clear_buf(); }
void entrySetWindowBusy(bool busy)          { ui_is_active = busy; }
void entryLcdTick(void)                     { refreshLcd(nullptr); }
bool entryKeyTimerTick(void)                { return refreshTimer(nullptr); }

void entryRefreshAfterTyping(void) {
  // The marks go before the two redraws, and the flush follows both, so that the window receives
  // the finished rows.
  screenUpdatingMode = 0;
  refreshStatusBar();
  refreshScreen(6);
  refreshLcd(nullptr);
  resetShiftState();
}

// ---- The clipboard texts ----

bool entryCopyToClipboardBuiltIn(int what) {
  // Any value other than ENTRY_COPY_X and ENTRY_COPY_STACK means all registers, as in the default
  // case of entryClipboardText.
  void (*copy)(void) = what == ENTRY_COPY_X ? copyRegisterXToClipboard
                       : (what == ENTRY_COPY_STACK ? copyStackRegistersToClipboard : copyAllRegistersToClipboard);
  if(copy == nullptr) {
    return false;
  }
  copy();
  return true;
}

bool entryClipboardText(int what, char *text, size_t size) {
  switch(what) {
    case ENTRY_COPY_X:     return copyRegisterToClipboardString(REGISTER_X, text, size, false);
    case ENTRY_COPY_STACK: return copyStackRegistersToClipboardString(text, size, REGISTER_K);
    default:               return copyAllRegistersToClipboardString(text, size);
  }
}

// ---- The script engine ----

void entryClearInformationAsKeyPress(void) {
  // Without pending information nothing is redrawn, so a run of script commands does not pay for a
  // refresh before each one.
  if(temporaryInformation != TI_NO_INFO) {
    temporaryInformation = TI_NO_INFO;
    // Only the stack and shift-status marks are lifted; marks on other regions, such as the
    // softkeys, stay in force for this refresh.
    screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_SHIFT_STATUS);
    refreshScreen(230);
  }
}

// A script's item is handled as a key: in one key scope, then the window
// (where there is one) shows the result before the script goes on.
void entryRunItem(int16_t item, uint16_t param) {
  // Opened before the clearing below, so that its redraw and the item's own drawing reach the
  // window in one flush.
  keyScopeBegin();
  entryClearInformationAsKeyPress();
  lastErrorCode = ERROR_NONE;
  // Set before the run because the test afterwards takes false as "not implemented"; a false left
  // by an earlier item would otherwise be reported against this one.
  funcOK = true;
  reallyRunFunction(item, param);
  if(!funcOK) {
    // The name stays in the calculator's character set: the detail lines
    // are turned into UTF-8 once, when they are printed.
    char number[100];
    displayCalcErrorMessage(ERROR_ITEM_TO_BE_CODED, REGISTER_Z, REGISTER_X);
    snprintf(number, sizeof(number), "%d = %s", item, indexOfItems[item].itemCatalogName);
    moreInfoOnError("In function runCatalogItem:", "Item not implemented", number, "to be coded");
  }
  keyScopeEnd();
  // Must follow keyScopeEnd: inside a key scope no pending event runs. Handlers run here may
  // change any state, the last error included.
  halProcessPendingEvents();
}

void entryShowScriptResult(uint8_t command) {
  keyScopeBegin();
  if(command == ENTRY_SCRIPT_SET_VALUES) {
    // As an item would, with the value it stored: the whole screen.
    screenUpdatingMode = SCRUPD_AUTO;
  }
  // A refresh leaves the status bar, the stack and the softkeys marked as
  // drawn (and a view such as SHOW keeps them so): nothing is left to draw.
  const uint8_t drawn = SCRUPD_MANUAL_STATUSBAR | SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU;
  // The redraw is left out only when all three marks are set; with the status bar and stack marked
  // but not the softkeys, it still takes place. Pressed keys have already redrawn on release.
  if(command != ENTRY_SCRIPT_PRESSED_KEYS && (screenUpdatingMode & drawn) != drawn) {
    screenUpdatingMode |= SCRUPD_SKIP_STATUSBAR_ONE_TIME;
    refreshScreen(233);
    // Keeps the low four marks and drops those above them, so these do not reach the next redraw:
    // 0x13 would become 0x03.
    screenUpdatingMode &= 0x0F;
  }
  keyScopeEnd();
  halProcessPendingEvents();
}

int entryItemScriptArguments(int16_t item) {
  const item_t &entry = indexOfItems[item];
  // A param outside TM_VALUE..TM_CMP is a fixed value of the item and not a kind of argument, so
  // the script has nothing to supply.
  if(entry.param < TM_VALUE || entry.param > TM_CMP) {
    return 0;
  }
  // The item takes an argument by its param; the status tells whether a script can write it. Key,
  // literal, remark and disabled kinds answer -1, PTP_NONE answers 0 and all others 1.
  switch(entry.status & PTP_STATUS) {
    case PTP_NONE:
      return 0;
    case PTP_KEYG_KEYX:
    case PTP_LITERAL:
    case PTP_REM:
    case PTP_DISABLED:
      return -1;
    default:
      return 1;
  }
}

uint16_t entryItemParam(int16_t item)                    { return indexOfItems[item].param; }
bool     entryNamesEqual(const char *lhs, const char *rhs) { return compareString(lhs, rhs, CMP_NAME) == 0; }

bool entryFindLabel(const char *name, uint16_t *label) {
  const calcRegister_t found = findNamedLabel(name);
  // On this path *label keeps its old value, so a caller must test the answer before using it.
  if(found == INVALID_VARIABLE) {
    return false;
  }
  *label = (uint16_t)found;
  return true;
}

void entryRunLabel(uint16_t label) {
  // Set before XEQ so that no earlier choice from a dynamic menu is still in force and the label
  // comes from the parameter.
  dynamicMenuItem = -1;
  entryRunItem(ITM_XEQ, label);
}

bool entryProgramRunning(void) {
  // Both pause states count as running, so that a caller waiting for the end does not take a pause
  // for it.
  return programRunStop == PGM_RUNNING || programRunStop == PGM_PAUSED || programRunStop == PGM_KEY_PRESSED_WHILE_PAUSED;
}

uint8_t entryLastError(void)                              { return lastErrorCode; }
void    entryClearLastError(void)                         { lastErrorCode = ERROR_NONE; }

void entryErrorTextUtf8(uint8_t code, char *text, size_t size) {
  // code indexes the message table directly and has to be below NUMBER_OF_ERROR_CODES.
  stringToUtf8(errorMessages[code], text, size);
}

void entryFileErrorTextUtf8(uint8_t code, char *text, size_t size) {
  entryErrorTextUtf8(code, text, size);
  const char *problem = ioLastReadProblem();
  // The file layer's reason is added for this one code only, since under another error it could
  // belong to an earlier read.
  if(code == ERROR_CANNOT_READ_FILE && problem[0] != 0) {
    const size_t used = strlen(text);
    // Appends at the terminator with the room left: with size 100 and a text of 30 bytes, 70
    // remain for the reason and its terminator, and a longer reason is cut.
    snprintf(text + used, size - used, ": %s", problem);
  }
}

void entryTextToUtf8(const char *text, char *utf8, size_t size) { stringToUtf8(text, utf8, size); }
void entryUtf8ToText(const char *utf8, char *text, size_t size) { utf8ToString(utf8, text, size); }
int  entryUtf8CodePoint(const char *text, uint32_t *codePoint)  { return utf8ToCodePoint(text, codePoint); }

void entryTsvFileNameSet(const char *base) {
  snprintf(filename_csv, sizeof(filename_csv), "%s" EXPORT_SCRIPT_SUFFIX, base);
  preventFilenameTimeout();
  // The listings go to the file while the name is set.
  clearSystemFlag(FLAG_PRTACT);
  printf("Overrode TSV file name to %s\n", filename_csv);
}

void entryTsvFileNameClear(void) {
  cancelFilename = true;
  filename_csv[0] = 0;
  exportNameUsedMs = 0;
  // entryTsvFileNameSet clears the flag whether or not the printer was on, so print_on decides
  // here if it comes back.
  if(printerState.print_on) {
    setSystemFlag(FLAG_PRTACT);
  }
  printf("Cleared TSV file name override\n");
}

void entrySnapScreenAndListing(const char *base) {
  char listing[EXPORT_NAME_LENGTH];
  snprintf(listing, sizeof(listing), "%s" EXPORT_REGS_SUFFIX, base);
  // Room for 21 bytes and the terminator: a base of 17 bytes plus ".bmp" just fits, and a longer
  // one would lose part of its extension.
  char picture[ENTRY_SCREEN_DUMP_NAME_LENGTH + 1];
  snprintf(picture, sizeof(picture), "%s.bmp", base);
  // The listing name has to be set before SNAP, which writes the listing, and cleared after it, or
  // later exports would go to the same file.
  entryTsvFileNameSet(listing);
  entrySnapScreenTo(picture);
  entryTsvFileNameClear();
}

void entrySnapScreenTo(const char *fileName) {
  if(fileName != nullptr) {
    snprintf(_ioFileNameOverride, sizeof(_ioFileNameOverride), "%s", fileName);
  }
  lastErrorCode = ERROR_NONE;
  fnSNAP(NOPARAM);
  // Emptied whatever the outcome, so that the next file item does not write to this name.
  _ioFileNameOverride[0] = 0;
}

// A state-file item on path (null: the dialog's choice); the name is for
// this item only.
static uint8_t runStateFileItem(const char *path, int16_t item, uint16_t param) {
  if(path != nullptr) {
    snprintf(_ioFileNameOverride, sizeof(_ioFileNameOverride), "%s", path);
  }
  // Cleared before the run, so that the code returned belongs to this item and not to an earlier
  // one.
  lastErrorCode = ERROR_NONE;
  keyScopeBegin();
  reallyRunFunction(item, param);
  keyScopeEnd();
  _ioFileNameOverride[0] = 0;
  return lastErrorCode;
}

uint8_t entryLoadStateFile(const char *path) { return runStateFileItem(path, ITM_LOADST, LM_STATE_LOAD); }
uint8_t entrySaveStateFile(const char *path) { return runStateFileItem(path, ITM_SAVEST, SM_STATE_SAVE); }

bool entryReadProgramFile(const char *path, char *message, size_t size) {
  if(path != nullptr) {
    setProgramFileNameOverride(path);
  }
  lastErrorCode = ERROR_NONE;
  keyScopeBegin();
  reallyRunFunction(ITM_READP, NOPARAM);
  keyScopeEnd();
  // The name was for this item only: a READP that never reached its file
  // leaves it to no later file operation.
  setProgramFileNameOverride(nullptr);
  // Ended as an empty text first, so the caller can read message on success too.
  message[0] = 0;
  if(lastErrorCode != ERROR_NONE) {
    entryFileErrorTextUtf8(lastErrorCode, message, size);
    return false;
  }
  // A refused program leaves lastErrorCode at ERROR_NONE and is known only by this text, so it
  // needs a test of its own after the error.
  if(programFileRefusal()[0] != 0) {
    snprintf(message, size, "%s", programFileRefusal());
    return false;
  }
  return true;
}

bool        entryItemIsCatalogFunction(int16_t item) { return (indexOfItems[item].status & CAT_STATUS) == CAT_FNCT; }
const char *entryItemCatalogName(int16_t item)       { return indexOfItems[item].itemCatalogName; }
const char *entryItemSoftmenuName(int16_t item)      { return indexOfItems[item].itemSoftmenuName; }

void entryPrintRegisterX(const char *before, const char *after) {
  printRegisterToConsole(REGISTER_X, before, after);
}

// ---- Number entry from a script ----

bool entryNumberEntryOpen(void)                  { return calcMode == CM_NIM; }
void entrySetNumberTypedByScript(bool byScript)  { nimTypedByScript = byScript; }

bool entryNumberEntryKey(int16_t item) {
  const bool wasOpen = calcMode == CM_NIM;
  char before[AIM_BUFFER_LENGTH];
  // The old text counts only if the entry was open; otherwise aimBuffer may hold something
  // unrelated to this number.
  strcpy(before, wasOpen ? aimBuffer : "");
  addItemToNimBuffer(item);
  refreshRegisterLine(REGISTER_X);
  // Three things can make the answer false: the key closed the entry, it never opened, or the text
  // stayed the same, such as "12" before and after.
  return calcMode == CM_NIM && (!wasOpen || strcmp(before, aimBuffer) != 0);
}

void entryAbandonNumberEntry(void) {
  if(calcMode == CM_NIM) {
    calcModeNormal();
    // Brings back the state that calcModeNim saved before it lifted the stack. closeNim would not
    // do here, as it takes the number as typed.
    undo();
  }
  // Done even when no entry is open, so that neither leftover text nor the script's mark reaches
  // the next number.
  aimBuffer[0]     = 0;
  nimNumberPart    = NP_EMPTY;
  nimTypedByScript = false;
}
