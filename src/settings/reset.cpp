// The reset of the whole calculator (RESET and every start), the reset of
// the other settings, DELall, the solver matrices, and the test programs and
// test values that the command line can ask for.
//
// Parts of the calculator that are still being built are reached in two
// ways: an item function through its row of the item table, run only when
// the row is bound; a plain service through a weak reference, called only
// when its definition is linked in. Everything else is set directly.
//
// A value that a global has at start as well as after RESET is written once:
// a zero here alone (the definition has no initialiser, and static storage
// starts at zero), any other value as a constant of the owner's header
// (..._AT_RESET) that the definition uses too.
#include "settings/reset.h"

#include "core/calculatorSettings.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/notBuiltYet.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/stack.h"
#include "core/store.h"
#include "core/temporaryInformation.h"
#include "core/typeDefinitions.h"
#include "core/valuePushing.h"
#include "graphs/plotSettings.h"
#include "display/display.h"
#include "keyboard/calcModes.h"
#include "keyboard/entryRouting.h"
#include "keyboard/keyTimers.h"
#include "keyboard/keyboard.h"
#include "keyboard/stopwatch.h"
#include "keyboard/keyboardLayouts.h"
#include "mathematics/dateTime.h"
#include "mathematics/randomNumbers.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/stringFunctions.h"
#include "pelmo-gtk/hal/lcd.h"
#include "printing/printer.h"
#include "programming/manage.h"
#include "programming/programFiles.h"
#include "programming/programmableMenu.h"
#include "screen/flagBrowser.h"
#include "screen/fontBrowser.h"
#include "screen/keyMapBrowser.h"
#include "screen/registerBrowser.h"
#include "screen/screen.h"
#include "menus/keyAssignments.h"
#include "menus/ribbons.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softkeys.h"
#include "mathematics/trigonometryKernels.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"
#include "settings/config.h"
#include "settings/displayFormatItems.h"
#include "settings/profiles.h"
#include "solver/equation.h"
#include "statistics/histograms.h"
#include "statistics/stats.h"
#include "ui/matrixEditor.h"
#include "ui/tam.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

bool loadTestPrograms = false;
bool loadTestData     = false;
bool (*resolveResourceFile)(const char *name, char *path, size_t size) = nullptr;
const char testProgramsFileName[] = "res/testPgms/testPgms.bin";

static bool itemIsBuilt(int16_t item) {
  return indexOfItems[item].func != itemToBeCoded;
}

bool runItemFunctionIfBuilt(int16_t item, uint16_t param) {
  if(!itemIsBuilt(item)) {
    return false;
  }
  indexOfItems[item].func(param);
  return true;
}

int16_t normKeyLayoutItem(void) {
  switch(calcModel) {
    case USER_Pelmo:
    case USER_Oxmor:      return ITM_SIGMAPLUS;
    case USER_Fyrelbk_fg:
    case USER_Fyrelfg_bk: return 0;
    default:              return -1;
  }
}

static void resetNormKey(void) {
  Norm_Key_00.func = normKeyLayoutItem();
  Norm_Key_00.funcParam[0] = 0;
  Norm_Key_00.used = false;
}

// The whole built-in layout into the user layout, and the NRM key's default.
static void resetKeys(void) {
  if(!runItemFunctionIfBuilt(ITM_USER_KRESET, indexOfItems[ITM_USER_KRESET].param)) {
    resetUserLayout();
    resetNormKey();
  }
}

static void fillMyMenuWithRibbon(void) {
  fnRESET_MyM(isFyrelLayout() ? ITM_RIBBON_Fyrel : ITM_RIBBON_Pelmo);
}

void resetOtherConfigurationStuff(bool allowUserKeys) {
  lastStateFileOpened[0]   = 0;
  firstGregorianDay        = FIRST_GREGORIAN_DAY_1752;
  displayFormat            = DISPLAY_FORMAT_AT_RESET;
  displayFormatDigits      = DISPLAY_FORMAT_DIGITS_AT_RESET;
  timeDisplayFormatDigits  = 0;
  shortIntegerMode         = SHORT_INTEGER_MODE_AT_RESET;
  fnSetWordSize(64);
  setRoundingMode(RM_HALF_EVEN);
  pcg32_srandom(0x1963073019931121ULL, 0x1995062319981019ULL);
  exponentHideLimit        = 0;
  lastCenturyHighUsed      = 0;
  lrSelection              = 1;
  lrSelectionUndo          = 1;
  IrFractionsCurrentStatus = IR_FRACTIONS_STATUS_AT_RESET;
  if(allowUserKeys) {
    resetNormKey();
  }
  Input_Default            = INPUT_DEFAULT_AT_RESET;
  displayStackSHOIDISP     = 2;
  bcdDisplaySign           = BCD_DISPLAY_SIGN_AT_RESET;
  DRG_Cycling              = 0;
  DM_Cycling               = 0;
  LongPressM               = LONG_PRESS_M_AT_RESET;
  LongPressF               = LONG_PRESS_F_AT_RESET;
  lastIntegerBase          = 0;
  decodedIntegerBase       = 0;
  timeLastOp               = 0;
  timeLastOp0              = 0;
  timeLastOp1              = 0;
  dispBase                 = 0;
  lastI                    = 0;
  lastJ                    = 0;
  lastFunc                 = 0;
  lastParam                = 0;
  lastTemp[0]              = 0;
}

// Program memory of TEST_PROGRAM_MEMORY_BYTES holding no program.
static void emptyTestProgramMemory(void) {
  beginOfProgramMemory[0] = 0xFF;
  beginOfProgramMemory[1] = 0xFF;
  firstFreeProgramByte = beginOfProgramMemory;
  freeProgramBytes = TEST_PROGRAM_MEMORY_BYTES - 2;
}

// Reads the test-program file into program memory. The file is a 32-bit
// little-endian byte count and that many bytes of steps ending with the end
// marker. Anything else (short, too small, too large, no end marker, a step
// that cannot be walked or run) is refused whole: program memory then stays
// empty, as without the file. The bytes are checked before they reach
// program memory, since every walk of the steps trusts them.
static bool readTestPrograms(FILE *file) {
  uint8_t countBytes[4];
  if(fread(countBytes, 1, sizeof(countBytes), file) != sizeof(countBytes)) {
    printf("The test program file %s is too short: no byte count.\n", testProgramsFileName);
    return false;
  }
  const uint32_t count = (uint32_t)countBytes[0] | ((uint32_t)countBytes[1] << 8) | ((uint32_t)countBytes[2] << 16) | ((uint32_t)countBytes[3] << 24);
  printf("%u bytes\n", count);
  if(count > TEST_PROGRAM_MEMORY_BYTES) {
    printf("Increase allocated memory for programs! File config 1st line of function addTestPrograms\n");
    return false;
  }
  if(count < 2) {
    printf("The test program file %s holds %u bytes: not even the end marker.\n", testProgramsFileName, count);
    return false;
  }
  std::vector<uint8_t> bytes(count);
  if(fread(bytes.data(), 1, count, file) != count) {
    printf("The test program file %s is shorter than its byte count %u.\n", testProgramsFileName, count);
    return false;
  }
  if(bytes[count - 2] != 0xFF || bytes[count - 1] != 0xFF) {
    printf("The test program file %s does not end with the end marker.\n", testProgramsFileName);
    return false;
  }
  if(!checkProgramBytes(bytes.data(), count - 2)) {
    printf("The test program file %s holds steps that cannot be run.\n", testProgramsFileName);
    return false;
  }
  memcpy(beginOfProgramMemory, bytes.data(), count);
  firstFreeProgramByte = beginOfProgramMemory + count - 2;
  freeProgramBytes = TEST_PROGRAM_MEMORY_BYTES - count;
  return true;
}

void addTestPrograms(void) {
  char path[4096];
  if(resolveResourceFile == nullptr || !resolveResourceFile(testProgramsFileName, path, sizeof(path))) {
    snprintf(path, sizeof(path), "%s", testProgramsFileName);
  }
  FILE *file = openProgramFile(path);
  addTestProgramsFromFile(file);
  if(file != nullptr) {
    fclose(file);
  }
}

void addTestProgramsFromFile(FILE *file) {
  if(!resizeProgramMemory(TEST_PROGRAM_MEMORY_BYTES / BYTES_PER_BLOCK)) {
    printf("Cannot reserve %u bytes of program memory for the test programs.\n", (unsigned)TEST_PROGRAM_MEMORY_BYTES);
    return;
  }
  currentStep = beginOfProgramMemory;
  firstDisplayedStep = beginOfProgramMemory;
  currentLocalStepNumber = 1;
  firstDisplayedLocalStepNumber = 0;

  if(file == nullptr) {
    printf("Cannot open file %s\n", testProgramsFileName);
    emptyTestProgramMemory();
  }
  else if(!readTestPrograms(file)) {
    printf("The test programs are not loaded.\n");
    emptyTestProgramMemory();
  }

  printf("freeProgramBytes = %u\n", (unsigned)freeProgramBytes);
  scanLabelsAndPrograms();
  leavePem();
  printf("freeProgramBytes = %u\n", (unsigned)freeProgramBytes);
}

#define TEST_DATA_TEXT   0
#define TEST_DATA_NUMBER 1

typedef struct {
  uint8_t        kind;
  calcRegister_t regist;
  const char    *text;
} testDatum_t;

// Register 35 is left alone.
static const testDatum_t testData[] = {
  {TEST_DATA_TEXT, 10, "Reg 11, 12 & 13 have: The 3 cubes = 3."},
  {TEST_DATA_NUMBER, 11, "569936821221962380720"},
  {TEST_DATA_NUMBER, 12, "-569936821113563493509"},
  {TEST_DATA_NUMBER, 13, "-472715493453327032"},
  {TEST_DATA_TEXT, 14, "Reg 15, 16 & 17 have: The 3 cubes = 42."},
  {TEST_DATA_NUMBER, 15, "-80538738812075974"},
  {TEST_DATA_NUMBER, 16, "80435758145817515"},
  {TEST_DATA_NUMBER, 17, "12602123297335631"},
  {TEST_DATA_TEXT, 18, "37 digits of pi, Reg19 / Reg20."},
  {TEST_DATA_NUMBER, 19, "2646693125139304345"},
  {TEST_DATA_NUMBER, 20, "842468587426513207"},
  {TEST_DATA_TEXT, 21, "Primes: Carol"},
  {TEST_DATA_NUMBER, 22, "18014398241046527"},
  {TEST_DATA_TEXT, 23, "Primes: Kynea"},
  {TEST_DATA_NUMBER, 24, "18446744082299486207"},
  {TEST_DATA_TEXT, 25, "Primes: repunit"},
  {TEST_DATA_NUMBER, 26, "7369130657357778596659"},
  {TEST_DATA_TEXT, 27, "Primes: Woodal"},
  {TEST_DATA_NUMBER, 28, "195845982777569926302400511"},
  {TEST_DATA_TEXT, 29, "Primes: Woodal"},
  {TEST_DATA_NUMBER, 30, "4776913109852041418248056622882488319"},
  {TEST_DATA_TEXT, 31, "Primes: Woodal"},
  {TEST_DATA_NUMBER, 32, "225251798594466661409915431774713195745814267044878909733007331390393510002687"},
  {TEST_DATA_TEXT, 33, "pi.(10^100) (101 digits) longinteger"},
  {TEST_DATA_NUMBER, 34, "31415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170680"},
  {TEST_DATA_TEXT, 36, "100 primes' product 2x3x...x541"},
  {TEST_DATA_NUMBER, 37, "47119307999061849531624878347602604220205747734096755201886348396164153358450342212052892567055446819724391040977771579918043802842183150387194449439904925790307206359905384523125283398643529993103984"},
  {TEST_DATA_TEXT, 38, "Heart:16\x80\xd7(sin(t)^3)+i\x80\xd7(13\x80\xd7" "cos(t)-5\x80\xd7" "cos(2\x80\xd7t)-2\x80\xd7" "cos(3\x80\xd7t)-cos(4\x80\xd7t))"},
};

void addTestData(void) {
  for(const testDatum_t &datum : testData) {
    if(datum.kind == TEST_DATA_TEXT) {
      fnStrtoX(datum.text);
    }
    else {
      fnStrInputLongint(datum.text);
    }
    fnStore(datum.regist);
    fnDrop(NOPARAM);
  }
}

void fnReset(uint16_t confirmation) {
  doFnReset(confirmation, false);
}

void doFnReset(uint16_t confirmation, bool autoSav) {
  (void)autoSav;
  if(confirmation == NOT_CONFIRMED) {
    setConfirmationMode(fnReset);
    return;
  }

  // An open matrix editor gives its working copy back before the memory
  // it lies in is made new.
  if(calcMode == CM_MIM) {
    mimFinalize();
  }

  // Memory, program memory, the substitute glyph, the reserved variables,
  // the global registers, the flags, level 0 and the decimal contexts.
  memset(tmpString, 0, sizeof(tmpString));
  memset(errorMessage, 0, sizeof(errorMessage));
  memset(aimBuffer, 0, sizeof(aimBuffer));
  resetCalculatorMemoryAndRegisters();
  resetUserLayout();
  initSimEqMatABX();

  resetOtherConfigurationStuff(true);

  // Statistics
  savedStatisticalSumsPointer = nullptr;
  lrChosen = 0;
  lrChosenUndo = 0;
  SAVED_SIGMA_lastAddRem = 0;
  resetHistogramState();

  // The settings of the reset
  systemFlags0 = 0;
  systemFlags1 = 0;
  lcd_clear_buf();
  forceSBupdate();
  applyResetSettings();

  hourGlassIconEnabled = false;
  thereIsSomethingToUndo = false;
  pemCursorIsZerothStep = true;
  fnKeyInCatalog = false;
  resetKeyboardState();
  skippedStackLines = false;
  explicitTaylorIterVisibilitySelection = false;
  programRunStop = PGM_STOPPED;
  ctxtReal34.round = DEC_ROUND_HALF_EVEN;

  initFontBrowser();
  currentAsnScr = 1;
  resetFlagBrowser();
  resetRegisterBrowser();
  resetStopwatch();

  // Menus and entry
  initSoftmenuStack();
  aimBuffer[0] = 0;
  lastErrorCode = ERROR_NONE;
  previousErrorCode = ERROR_NONE;
  resetAlphaSelectionBuffer();
  lcd_clear_buf();
  forceSBupdate();
  calcModeNormal();

  tam.mode = 0;
  catalog = CATALOG_NONE;
  memset(lastCatalogPosition, 0, sizeof(lastCatalogPosition));
  temporaryInformation = TI_RESET;
  currentInputVariable = INVALID_VARIABLE;
  lastKeyCode = 0;
  fnClearMenu(NOPARAM);
  entryStatus = 0;
  lastItem = 0;

  // User menus and the arguments of user keys
  numberOfUserMenus = 0;
  currentUserMenu = 0;
  userMenus = nullptr;
  memset(userMenuItems, 0, sizeof(userMenuItems));
  memset(userAlphaItems, 0, sizeof(userAlphaItems));
  userKeyLabel = nullptr;   // its memory was laid out anew
  userKeyLabelSize = 0;
  initUserKeyArgument();
  runItemFunctionIfBuilt(ITM_CLMENU, NOPARAM);
  calcModeNormal();

  overrideShowBottomLine = 0;
  graph_reset();
  fnClrMod(0);

  displayAIMbufferoffset = 0;
  yMultiLineEdOffset = 0;
  xMultiLineEdOffset = 0;
  current_cursor_x = 0;
  current_cursor_y = 0;

  // P.FN, HOME, MyAlpha and MyMenu, then the ribbon of the model
  runItemFunctionIfBuilt(ITM_USER_PRESET, indexOfItems[ITM_USER_PRESET].param);
  runItemFunctionIfBuilt(ITM_USER_HRESET, indexOfItems[ITM_USER_HRESET].param);
  runItemFunctionIfBuilt(ITM_USER_ARESET, indexOfItems[ITM_USER_ARESET].param);
  runItemFunctionIfBuilt(ITM_USER_MRESET, indexOfItems[ITM_USER_MRESET].param);
  fillMyMenuWithRibbon();
  showSoftmenu(-MNU_MyMenu);
  resetKeys();

  temporaryInformation = TI_NO_INFO;
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(40);

  if(loadTestPrograms) {
    addTestPrograms();
  }

  allFormulae = nullptr;
  numberOfFormulae = 0;
  currentFormula = 0;
  currentSolverStatus = 0;

  if(loadTestData) {
    addTestData();
  }

  printerState.print_on         = false;
  printerState.trace_done       = false;
  printerState.print_blank_line = 0;
  printerState.print_mode       = PMODE_DEFAULT;
  printerState.printer_model    = PRINTER_HP;
  printerState.delay            = 0;

  // The version text shows after the reset.
  if(itemIsBuilt(ITM_VERS)) {
    runFunction(ITM_VERS);
  }
  else {
    temporaryInformation = TI_VERSION;
  }

  alphaRegister = REGISTER_K;

  showSoftmenuCurrentPart();
  doRefreshSoftMenu = true;
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(41);
  clearSystemFlag(FLAG_USER);
  fnRefreshState();
}

void fnClAll(uint16_t confirmation) {
  if(confirmation == NOT_CONFIRMED) {
    setConfirmationMode(fnClAll);
    return;
  }

  fnClPAll(CONFIRMED);
  runItemFunctionIfBuilt(ITM_CLSIGMA, CONFIRMED);
  if(savedStatisticalSumsPointer != nullptr) {
    freePelmoBlocks(savedStatisticalSumsPointer, STATISTICAL_SUMS_SIZE_IN_BLOCKS);
    savedStatisticalSumsPointer = nullptr;
  }

  allocateLocalRegisters(0);
  for(calcRegister_t regist = 0; regist < NUMBER_OF_GLOBAL_REGISTERS; regist++) {
    clearRegister(regist);
  }

  thereIsSomethingToUndo = false;
  fnExitAllMenus(NOPARAM);
  runItemFunctionIfBuilt(ITM_DELMALL, CONFIRMED);

  fillMyMenuWithRibbon();
  fnRESET_Mya();
  createHOME();
  createPFN();
  resetKeys();
  initUserKeyArgument();   // gives back the old names first

  fnDeleteAllVariables(CONFIRMED);
  fnClFAll(CONFIRMED);

  temporaryInformation = TI_RESET;
  if(programRunStop == PGM_WAITING) {
    programRunStop = PGM_STOPPED;
  }
}
