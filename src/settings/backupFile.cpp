// The backup file "backupFyrel.cfg": writer and reader.
#include "settings/backupFile.h"

#include "core/defines.h"
#include "core/decimalLayer.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/fonts.h"
#include "core/printerState.h"
#include "core/store.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "core/typeDefinitions.h"
#include "pelmo-gtk/hal/hal.h"
#include "pelmo-gtk/hal/lcd.h"
#include "core/calculatorSettings.h"
#include "mathematics/dateTime.h"
#include "mathematics/matrix.h"
#include "mathematics/randomNumbers.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "solver/equation.h"
#include "solver/equationParser.h"
#include "statistics/histograms.h"
#include "statistics/stats.h"
#include "display/display.h"
#include "screen/screen.h"
#include "screen/statusBar.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "keyboard/numberEntry.h"
#include "keyboard/stopwatch.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softmenus.h"
#include "menus/keyAssignments.h"
#include "menus/userMenus.h"
#include "programming/manage.h"
#include "graphs/graphAxes.h"
#include "graphs/graphWindow.h"
#include "graphs/plotSettings.h"
#include "keyboard/alphaEntry.h"
#include "keyboard/calcModes.h"
#include "keyboard/entryRouting.h"
#include "screen/flagBrowser.h"
#include "screen/fontBrowser.h"
#include "screen/keyMapBrowser.h"
#include "screen/lcdTick.h"
#include "screen/registerBrowser.h"
#include "screen/registerNames.h"
#include "screen/showView.h"
#include "solver/solver.h"
#include "statistics/plotStatistics.h"
#include "settings/fileLayer.h"
#include "settings/keysManagement.h"
#include "settings/profiles.h"
#include "settings/reset.h"
#include "settings/settingsTable.h"
#include "ui/matrixEditor.h"
#include "ui/tam.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

// Turns the running machine into a text of name:type:value lines and hex dumps, and rebuilds the
// machine from such a text. The table of valueEntries() serves both directions, and pointerEntries
// does the same for pointers into ram, which travel as block numbers. restoreFromBackupText()
// first parses the memory image and the values into staged copies, then stores them and lets
// memoryImageIsSound() judge the result; a fault there ends in a reset. Values that the file holds
// in another form pass through shadows, so fillShadows() has to run before the table is written or
// read.
bool backupWriteFailed = false;

// The dumped structures keep the layouts the file holds.
static_assert(sizeof(freeMemoryRegion_t) == 4);
static_assert(sizeof(registerHeader_t) == 4);
static_assert(sizeof(softmenuStack_t) == 8);
static_assert(sizeof(calcKey_t) == 18);
static_assert(sizeof(pcg32_random_t) == 16);
static_assert(sizeof(normKey_t::funcParam) == 16);
static_assert(sizeof(globalFlags) == 16);
static_assert(sizeof(kbd_usr) == 666);
static_assert(sizeof(softmenuStack) == 64);
static_assert(sizeof(real34_t) == 16);
// At 4 bytes to a block this is 65534 blocks, so a block number fits into the 16 bits that
// blockOf() and the pointer lines allow for it.
static_assert(RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK == 262136);

namespace {

// The largest line the reader takes; the writer's longest has 138 bytes.
constexpr size_t MAX_LINE_LENGTH = 200;
// A backup is a little over 1.1 MB; a larger file is refused unread.
constexpr size_t MAX_BACKUP_BYTES = 4u * 1024u * 1024u;
// The sum of 5 offset digits, 2 blanks, 32 groups of 3 columns, 1 blank and 32 characters between
// two quotes: 5 + 2 + 96 + 1 + 34. appendDump() fills a short last line up to this length, and
// parseDump() refuses a line of another length.
constexpr size_t DUMP_LINE_LENGTH = 138;
// The softkey underline choices of older files.
constexpr uint8_t UNDERLINE_OFF = 227, UNDERLINE_FULL = 228, UNDERLINE_LIMITED = 229;

// The width in bytes of an integer type word. 0 marks the other words (hexDump, real, real34,
// float), and imageText() uses that to choose between converting a number and handing over the
// variable's own bytes.
constexpr int typeWidth(std::string_view type) {
  return type == "int64" || type == "uint64" ? 8
       : type == "int32" || type == "uint32" ? 4
       : type == "int16" || type == "uint16" ? 2
       : type == "int8" || type == "uint8" || type == "bool" ? 1
       : 0;
}

// One row tells the writer and the reader how a variable stands in memory and how it stands in the
// file. The two may differ in width and sign: size, isSigned and isBool describe the memory, type
// and oldType the file. The limits low and high count for integer rows; the other rows carry 0 in
// both and are not tested against them.
struct valueEntry_t {
  const char *name;
  const char *type;      // the type word written
  const char *oldType;   // the type word this calculator wrote before, also read; nullptr when the same
  void       *address;
  uint32_t    size;      // bytes of the variable
  bool        isSigned;  // the variable's sign (integers)
  bool        isBool;    // the variable is a bool: any value but 0 is true
  int64_t     low;       // the values the variable may take; a file's value outside
  int64_t     high;      // them refuses the file
  bool        taken;     // false: read and checked, not stored (a part this calculator does not have)
  bool        isText;    // a text buffer: its dump must hold the text's end (a NUL)
};

// The limits are kept as int64_t, so an 8-byte type gets the full signed range even when it is
// unsigned: its upper half then appears as negative numbers. variableValueOf() takes that full
// pair as leave for every bit pattern.
template<typename T> constexpr int64_t lowestOf(void) {
  return std::is_same_v<T, bool> ? 0 : sizeof(T) == 8 ? INT64_MIN : (int64_t)std::numeric_limits<T>::min();
}
// A uint32 still fits with its true maximum of 4294967295, so the 8-byte types are the ones that
// need the special case. A bool ends at 1, which variableValueOf() meets by reducing a number to 0
// or 1 before it compares.
template<typename T> constexpr int64_t highestOf(void) {
  return std::is_same_v<T, bool> ? 1 : sizeof(T) == 8 ? INT64_MAX : (int64_t)std::numeric_limits<T>::max();
}

// An integer entry under the type word the file holds for it, whatever the
// width of the variable of this build: the value is converted both ways,
// and a file's value the variable cannot hold refuses the file. The
// variable's own width decides nothing in the file.
#define INT_RANGED(name, type, old, var, lo, hi, take) \
  valueEntry_t{name, type, old, (void *)&(var), (uint32_t)sizeof(var), std::is_signed_v<std::remove_reference_t<decltype(var)>>, \
               std::is_same_v<std::remove_cv_t<std::remove_reference_t<decltype(var)>>, bool>, lo, hi, take, false}
// Takes the limits from the variable's own type. If a uint32 line holds 300 and the variable is a
// uint8_t, 300 lies above 255 and the file is refused instead of the value being cut to 44.
#define INT_AS(name, type, old, var) \
  INT_RANGED(name, type, old, var, lowestOf<std::remove_cv_t<std::remove_reference_t<decltype(var)>>>(), \
             highestOf<std::remove_cv_t<std::remove_reference_t<decltype(var)>>>(), true)
#define INT_ENTRY(name, type, var) INT_AS(name, type, nullptr, var)
// A row handled by address and size, without integer limits. With take false the line is still
// read and checked, so a malformed one refuses the file, but its value is dropped.
#define RAW_ENTRY(name, type, var, take) valueEntry_t{name, type, nullptr, (void *)&(var), (uint32_t)sizeof(var), false, false, 0, 0, take, false}
// The last true makes the restore look for a NUL inside the buffer. Without one, code that uses
// the buffer as a C string would read on past its end.
#define TEXT_ENTRY(name, var) valueEntry_t{name, "hexDump", nullptr, (void *)&(var), (uint32_t)sizeof(var), false, false, 0, 0, true, true}
#define DUMP_ENTRY(name, var) RAW_ENTRY(name, "hexDump", var, true)
#define REAL_ENTRY(name, var) RAW_ENTRY(name, "real", var, true)
#define REAL34_ENTRY(name, var) RAW_ENTRY(name, "real34", var, true)
// A static_assert is a declaration and cannot stand in an initializer list, so it sits in a lambda
// that is called before the comma; the value of the whole expression is the row. The size matters
// because the reader stages 4 bytes for a float.
#define FLOAT_ENTRY(name, var) \
  ([]() { static_assert(sizeof(var) == 4); }(), RAW_ENTRY(name, "float", var, true))
// A value of a part this calculator does not have: written as the reset
// gives it, read and checked, not taken.
#define NOT_BUILT(name, type, var) INT_RANGED(name, type, nullptr, var, lowestOf<decltype(var)>(), highestOf<decltype(var)>(), false)

// Values of parts this calculator does not have (a few screen details), at
// their reset values.
struct notBuilt_t {
  char     dateTimeString[12]  = {};
  bool     screenChange = false;
  bool     iterations = false;
};
const notBuilt_t notBuilt;

// Values the file holds in another form than the running calculator:
// filled just before writing (fillShadows), put in place after reading.
struct shadows_t {
  int8_t   cursorFont;          // 1 tinyFont, 2 standardFont, 3 numericFont, -1 none
  uint32_t subroutineLevels;    // levels in use (low half), block of the level-0 header (high half)
  uint32_t freeProgramBytes;    // checked against the memory image, which decides it
  glyph_t  glyphNotFound;       // the program's own constant; its address means nothing in a file
  uint64_t pelmoMemInBlocks;    // counted again from the allocator's lists
  uint64_t gmpMemInBytes;       // this run's long-integer bytes
};
shadows_t shadows;

// Refreshes the copies from the running machine; the writers call it just before they walk the
// table, and the restore calls it for its starting values. Level count and header block share one
// word: two levels in use with the header at block 0x1234 give 0x12340002. Without a current level
// the count is 0.
void fillShadows(void) {
  shadows.cursorFont = cursorFont == &tinyFont ? 1 : cursorFont == &standardFont ? 2 : cursorFont == &numericFont ? 3 : -1;
  const uint32_t levels = currentSubroutineLevelData == nullptr ? 0 : (uint32_t)currentSubroutineLevelData->subroutineLevel + 1;
  shadows.subroutineLevels = (levels & 0xFFFF) | ((uint32_t)allSubroutineLevels.ptrToSubroutineLevel0Header << 16);
  shadows.freeProgramBytes = freeProgramBytes;
  shadows.glyphNotFound = glyphNotFound;
  shadows.glyphNotFound.data = nullptr;
  shadows.pelmoMemInBlocks = pelmoMemInBlocks;
  shadows.gmpMemInBytes = gmpMemInBytes;
}

// The buffers, tables and values of the running machine, in the order
// written. The memory image, its allocator and its pointers are apart.
std::vector<valueEntry_t> valueEntries(void) {
  return {
    DUMP_ENTRY("globalFlags", globalFlags),
    TEXT_ENTRY("errorMessage", errorMessage),
    DUMP_ENTRY("aimBuffer", aimBuffer),
    TEXT_ENTRY("nimBufferDisplay", nimBufferDisplay),
    DUMP_ENTRY("tamBuffer", tamBuffer),
    TEXT_ENTRY("asmBuffer", asmBuffer),
    TEXT_ENTRY("oldTime", oldTime),
    RAW_ENTRY("dateTimeString", "hexDump", notBuilt.dateTimeString, false),
    DUMP_ENTRY("softmenuStack", softmenuStack),
    valueEntry_t{"globalRegister", "hexDump", nullptr, (void *)globalRegister, (uint32_t)(NUMBER_OF_GLOBAL_REGISTERS * sizeof(registerHeader_t)), false, false, 0, 0, true, false},
    DUMP_ENTRY("kbd_usr", kbd_usr),
    DUMP_ENTRY("userMenuItems", userMenuItems),
    DUMP_ENTRY("userAlphaItems", userAlphaItems),
    DUMP_ENTRY("lastTemp", lastTemp),
    DUMP_ENTRY("lastStateFileOpened", lastStateFileOpened),
    INT_ENTRY("lastI", "int16", lastI),
    INT_ENTRY("lastJ", "int16", lastJ),
    INT_ENTRY("lastFunc", "int16", lastFunc),
    INT_ENTRY("lastParam", "int16", lastParam),
    INT_ENTRY("tam.mode", "uint16", tam.mode),
    INT_ENTRY("tam.function", "int16", tam.function),
    INT_ENTRY("tam.alpha", "bool", tam.alpha),
    INT_ENTRY("tam.currentOperation", "int16", tam.currentOperation),
    INT_ENTRY("tam.dot", "bool", tam.dot),
    INT_ENTRY("tam.indirect", "bool", tam.indirect),
    INT_ENTRY("tam.digitsSoFar", "int16", tam.digitsSoFar),
    INT_ENTRY("tam.value", "int16", tam.value),
    INT_ENTRY("tam.min", "int16", tam.min),
    INT_ENTRY("tam.max", "int16", tam.max),
    INT_ENTRY("rbrRegister", "int16", rbrRegister),
    INT_ENTRY("numberOfNamedVariables", "int16", numberOfNamedVariables),
    INT_ENTRY("xCursor", "uint32", xCursor),
    INT_ENTRY("yCursor", "uint32", yCursor),
    INT_ENTRY("firstGregorianDay", "uint32", firstGregorianDay),
    INT_ENTRY("denMax", "uint32", denMax),
    INT_ENTRY("lastDenominator", "uint32", lastDenominator),
    INT_ENTRY("currentRegisterBrowserScreen", "int16", currentRegisterBrowserScreen),
    INT_ENTRY("currentFntScr", "uint8", currentFntScr),
    INT_ENTRY("currentFlgScr", "uint8", currentFlgScr),
    INT_ENTRY("displayFormat", "uint8", displayFormat),
    INT_ENTRY("displayFormatDigits", "uint8", displayFormatDigits),
    INT_ENTRY("timeDisplayFormatDigits", "uint8", timeDisplayFormatDigits),
    INT_ENTRY("shortIntegerWordSize", "uint8", shortIntegerWordSize),
    INT_ENTRY("significantDigits", "uint8", significantDigits),
    INT_ENTRY("fractionDigits", "uint8", fractionDigits),
    INT_ENTRY("shortIntegerMode", "uint8", shortIntegerMode),
    INT_AS("currentAngularMode", "uint32", "uint8", currentAngularMode),
    INT_ENTRY("scrLock", "uint8", scrLock),
    INT_ENTRY("roundingMode", "uint8", roundingMode),
    INT_ENTRY("calcMode", "uint8", calcMode),
    INT_ENTRY("nextChar", "uint8", nextChar),
    INT_ENTRY("alphaCase", "uint8", alphaCase),
    INT_ENTRY("hourGlassIconEnabled", "bool", hourGlassIconEnabled),
    INT_ENTRY("watchIconEnabled", "bool", watchIconEnabled),
    INT_ENTRY("serialIOIconEnabled", "bool", serialIOIconEnabled),
    INT_ENTRY("printerIconEnabled", "bool", printerIconEnabled),
    INT_ENTRY("programRunStop", "uint8", programRunStop),
    INT_ENTRY("entryStatus", "uint8", entryStatus),
    INT_AS("cursorEnabled", "uint8", "bool", cursorEnabled),
    INT_RANGED("cursorFont", "int8", nullptr, shadows.cursorFont, INT8_MIN, INT8_MAX, true),
    INT_ENTRY("rbr1stDigit", "bool", rbr1stDigit),
    INT_ENTRY("shiftF", "bool", shiftF),
    INT_ENTRY("shiftG", "bool", shiftG),
    INT_ENTRY("rbrMode", "uint8", rbrMode),
    INT_ENTRY("showContent", "bool", showContent),
    INT_ENTRY("numScreensNumericFont", "uint8", numScreensNumericFont),
    INT_ENTRY("numLinesNumericFont", "uint8", numLinesNumericFont),
    INT_ENTRY("numScreensStandardFont", "uint8", numScreensStandardFont),
    INT_ENTRY("numLinesStandardFont", "uint8", numLinesStandardFont),
    INT_ENTRY("numScreensTinyFont", "uint8", numScreensTinyFont),
    INT_ENTRY("numLinesTinyFont", "uint8", numLinesTinyFont),
    INT_ENTRY("previousCalcMode", "uint8", previousCalcMode),
    INT_ENTRY("lastErrorCode", "uint8", lastErrorCode),
    INT_ENTRY("previousErrorCode", "uint8", previousErrorCode),
    INT_ENTRY("nimNumberPart", "uint8", nimNumberPart),
    INT_ENTRY("displayStack", "uint8", displayStack),
    INT_ENTRY("hexDigits", "uint8", hexDigits),
    INT_ENTRY("errorMessageRegisterLine", "int16", errorMessageRegisterLine),
    INT_ENTRY("shortIntegerMask", "uint64", shortIntegerMask),
    INT_ENTRY("shortIntegerSignBit", "uint64", shortIntegerSignBit),
    INT_ENTRY("temporaryInformation", "uint8", temporaryInformation),
    RAW_ENTRY("glyphNotFound", "hexDump", shadows.glyphNotFound, true),
    INT_ENTRY("funcOK", "bool", funcOK),
    NOT_BUILT("screenChange", "bool", notBuilt.screenChange),
    INT_ENTRY("exponentSignLocation", "int16", exponentSignLocation),
    INT_ENTRY("denominatorLocation", "int16", denominatorLocation),
    INT_ENTRY("imaginaryExponentSignLocation", "int16", imaginaryExponentSignLocation),
    INT_ENTRY("imaginaryMantissaSignLocation", "int16", imaginaryMantissaSignLocation),
    INT_ENTRY("lineTWidth", "int16", lineTWidth),
    INT_ENTRY("lastIntegerBase", "uint32", lastIntegerBase),
    INT_RANGED("pelmoMemInBlocks", "uint64", nullptr, shadows.pelmoMemInBlocks, INT64_MIN, INT64_MAX, true),
    INT_RANGED("gmpMemInBytes", "uint64", nullptr, shadows.gmpMemInBytes, INT64_MIN, INT64_MAX, true),
    INT_ENTRY("catalog", "int16", catalog),
    INT_ENTRY("lastCatalogPosition", "int16", lastCatalogPosition[0]),
    TEXT_ENTRY("displayValueX", displayValueX),
    DUMP_ENTRY("pcg32_global", pcg32_global),
    INT_ENTRY("exponentLimit", "int16", exponentLimit),
    INT_ENTRY("exponentHideLimit", "int16", exponentHideLimit),
    INT_ENTRY("keyActionProcessed", "bool", keyActionProcessed),
    INT_ENTRY("systemFlags", "uint64", systemFlags0),
    INT_ENTRY("systemFlags1", "uint64", systemFlags1),
    INT_ENTRY("savedSystemFlags", "uint64", savedSystemFlags0),
    INT_ENTRY("savedSystemFlags1", "uint64", savedSystemFlags1),
    INT_ENTRY("thereIsSomethingToUndo", "bool", thereIsSomethingToUndo),
    INT_RANGED("freeProgramBytes", "uint16", "uint32", shadows.freeProgramBytes, 0, UINT32_MAX, true),
    INT_ENTRY("firstDisplayedLocalStepNumber", "uint16", firstDisplayedLocalStepNumber),
    INT_ENTRY("numberOfLabels", "uint16", numberOfLabels),
    INT_ENTRY("numberOfPrograms", "uint16", numberOfPrograms),
    INT_ENTRY("currentLocalStepNumber", "uint16", currentLocalStepNumber),
    INT_ENTRY("currentProgramNumber", "uint16", currentProgramNumber),
    INT_ENTRY("lastProgramListEnd", "bool", lastProgramListEnd),
    INT_ENTRY("programListEnd", "bool", programListEnd),
    INT_RANGED("allSubroutineLevels", "uint32", "uint16", shadows.subroutineLevels, 0, UINT32_MAX, true),
    INT_ENTRY("pemCursorIsZerothStep", "bool", pemCursorIsZerothStep),
    INT_ENTRY("skippedStackLines", "bool", skippedStackLines),
    NOT_BUILT("iterations", "bool", notBuilt.iterations),
    INT_ENTRY("numberOfTamMenusToPop", "int16", numberOfTamMenusToPop),
    INT_ENTRY("lrSelection", "uint16", lrSelection),
    INT_ENTRY("lrSelectionUndo", "uint16", lrSelectionUndo),
    INT_ENTRY("amortP1", "uint16", amortP1),
    INT_ENTRY("amortP2", "uint16", amortP2),
    INT_ENTRY("lrChosen", "uint16", lrChosen),
    INT_ENTRY("lrChosenUndo", "uint16", lrChosenUndo),
    INT_AS("lastPlotMode", "uint16", "uint8", lastPlotMode),
    INT_ENTRY("plotSelection", "uint16", plotSelection),
    FLOAT_ENTRY("graph_dx", graph_dx),
    FLOAT_ENTRY("graph_dy", graph_dy),
    INT_ENTRY("roundedTicks", "bool", roundedTicks),
    INT_ENTRY("PLOT_INTG", "bool", PLOT_INTG),
    INT_ENTRY("PLOT_DIFF", "bool", PLOT_DIFF),
    INT_ENTRY("PLOT_RMS", "bool", PLOT_RMS),
    INT_ENTRY("PLOT_SHADE", "bool", PLOT_SHADE),
    INT_ENTRY("PLOT_AXIS", "bool", PLOT_AXIS),
    // The zoom steps -16 to 16, 18 for the manual y limits.
    INT_RANGED("PLOT_ZMY", "int8", nullptr, PLOT_ZMY, -16, PLOT_ZMY_MANUAL, true),
    INT_ENTRY("PLOT_ZOOM", "uint8", PLOT_ZOOM),
    INT_ENTRY("plotmode", "int8", plotmode),
    FLOAT_ENTRY("tick_int_x", tick_int_x),
    FLOAT_ENTRY("tick_int_y", tick_int_y),
    FLOAT_ENTRY("x_min", x_min),
    FLOAT_ENTRY("x_max", x_max),
    FLOAT_ENTRY("y_min", y_min),
    FLOAT_ENTRY("y_max", y_max),
    // Pixel positions of the axes: the graph draws at them.
    INT_RANGED("xzero", "uint32", nullptr, xzero, 0, SCREEN_WIDTH - 1, true),
    INT_RANGED("yzero", "uint32", nullptr, yzero, 0, SCREEN_HEIGHT - 1, true),
    INT_ENTRY("regStatsXY", "int16", regStatsXY),
    INT_ENTRY("matrixIndex", "uint16", matrixIndex),
    INT_ENTRY("currentViewRegister", "uint16", currentViewRegister),
    INT_ENTRY("currentSolverStatus", "uint16", currentSolverStatus),
    INT_ENTRY("currentSolverProgram", "uint16", currentSolverProgram),
    INT_ENTRY("currentSolverVariable", "uint16", currentSolverVariable),
    INT_ENTRY("numberOfFormulae", "uint16", numberOfFormulae),
    INT_ENTRY("currentFormula", "uint16", currentFormula),
    INT_ENTRY("numberOfUserMenus", "uint16", numberOfUserMenus),
    INT_ENTRY("currentUserMenu", "uint16", currentUserMenu),
    INT_ENTRY("userKeyLabelSize", "uint16", userKeyLabelSize),
    INT_ENTRY("timerCraAndDeciseconds", "uint8", timerCraAndDeciseconds),
    INT_ENTRY("timerValue", "uint32", timerValue),
    INT_ENTRY("timerTotalTime", "uint32", timerTotalTime),
    INT_ENTRY("currentInputVariable", "uint16", currentInputVariable),
    REAL_ENTRY("SAVED_SIGMA_LASTX", SAVED_SIGMA_LASTX),
    REAL_ENTRY("SAVED_SIGMA_LASTY", SAVED_SIGMA_LASTY),
    INT_ENTRY("SAVED_SIGMA_lastAddRem", "int8", SAVED_SIGMA_lastAddRem),
    INT_ENTRY("currentMvarLabel", "uint16", currentMvarLabel),
    INT_ENTRY("graphVariabl1", "int16", graphVariabl1),
    DUMP_ENTRY("plotStatMx", plotStatMx),
    INT_ENTRY("drawHistogram", "uint8", drawHistogram),
    DUMP_ENTRY("statMx", statMx),
    INT_ENTRY("lrSelectionHistobackup", "uint16", lrSelectionHistobackup),
    INT_ENTRY("lrChosenHistobackup", "uint16", lrChosenHistobackup),
    REAL34_ENTRY("loBinR", loBinR),
    REAL34_ENTRY("nBins", nBins),
    REAL34_ENTRY("hiBinR", hiBinR),
    INT_ENTRY("histElementXorY", "int16", histElementXorY),
    INT_ENTRY("screenUpdatingMode", "uint8", screenUpdatingMode),
    INT_ENTRY("Norm_Key_00.func", "int16", Norm_Key_00.func),
    DUMP_ENTRY("Norm_Key_00.funcParam", Norm_Key_00.funcParam),
    INT_ENTRY("Norm_Key_00.used", "bool", Norm_Key_00.used),
    INT_ENTRY("Input_Default", "uint8", Input_Default),
    // A byte offset into aimBuffer.
    INT_RANGED("T_cursorPos", "int16", nullptr, T_cursorPos, 0, AIM_BUFFER_LENGTH - 1, true),
    INT_ENTRY("multiEdLines", "uint8", multiEdLines),
    INT_ENTRY("current_cursor_x", "uint16", current_cursor_x),
    INT_ENTRY("current_cursor_y", "uint16", current_cursor_y),
    INT_ENTRY("xMultiLineEdOffset", "uint8", xMultiLineEdOffset),
    INT_ENTRY("yMultiLineEdOffset", "uint8", yMultiLineEdOffset),
    INT_ENTRY("showRegis", "int16", showRegis),
    INT_ENTRY("overrideShowBottomLine", "uint8", overrideShowBottomLine),
    INT_ENTRY("displayStackSHOIDISP", "uint8", displayStackSHOIDISP),
    INT_ENTRY("ListXYposition", "int16", ListXYposition),
    INT_ENTRY("DRG_Cycling", "uint8", DRG_Cycling),
    INT_ENTRY("lastFlgScr", "uint8", lastFlgScr),
    INT_ENTRY("displayAIMbufferoffset", "int16", displayAIMbufferoffset),
    INT_ENTRY("bcdDisplaySign", "uint8", bcdDisplaySign),
    INT_ENTRY("DM_Cycling", "uint8", DM_Cycling),
    INT_ENTRY("LongPressM", "uint8", LongPressM),
    INT_ENTRY("LongPressF", "uint8", LongPressF),
    INT_ENTRY("currentAsnScr", "uint8", currentAsnScr),
    INT_ENTRY("gapItemLeft", "uint16", gapItemLeft),
    INT_ENTRY("gapItemRight", "uint16", gapItemRight),
    INT_ENTRY("gapItemRadix", "uint16", gapItemRadix),
    INT_ENTRY("lastCenturyHighUsed", "uint16", lastCenturyHighUsed),
    INT_ENTRY("grpGroupingLeft", "uint8", grpGroupingLeft),
    INT_ENTRY("grpGroupingGr1LeftOverflow", "uint8", grpGroupingGr1LeftOverflow),
    INT_ENTRY("grpGroupingGr1Left", "uint8", grpGroupingGr1Left),
    INT_ENTRY("grpGroupingRight", "uint8", grpGroupingRight),
    INT_ENTRY("firstDayOfWeek", "uint8", firstDayOfWeek),
    INT_ENTRY("firstWeekOfYearDay", "uint8", firstWeekOfYearDay),
    INT_ENTRY("dispBase", "uint8", dispBase),
    INT_ENTRY("calcModel", "uint8", calcModel),
    INT_ENTRY("printerState.print_on", "bool", printerState.print_on),
    INT_ENTRY("printerState.printer_model", "uint8", printerState.printer_model),
    INT_ENTRY("printerState.delay", "uint16", printerState.delay),
  };
}

// A pointer into the calculator memory; byte pointers also carry an offset.
struct pointerEntry_t {
  const char *name;
  // The two functions are lambdas without captures, which convert to plain function pointers. Each
  // casts to the type of its own variable, so variables of different pointer types can share one
  // table.
  void *(*get)(void);
  void  (*set)(void *);
  // True for pointers that may stand inside a block. They get a second line, the name with
  // "Offset" added, which holds the byte within the block. The other pointers are taken to start
  // on a block boundary and come back as such.
  bool  bytePointer;
  bool  built;        // false: a line files written before may lack (the pointer is then null)
};

#define POINTER_ENTRY(name, var, byte) \
  pointerEntry_t{name, []() { return (void *)(var); }, [](void *p) { (var) = (decltype(var))p; }, byte, true}
// The keys' argument names moved into the calculator memory after the
// format was first written: files without the line have none.
#define LATER_POINTER_ENTRY(name, var) \
  pointerEntry_t{name, []() { return (void *)(var); }, [](void *p) { (var) = (decltype(var))p; }, false, false}

// userKeyLabel is the row that a file may lack. A missing line for another pointer refuses the
// file, because the memory image cannot be used without it.
const pointerEntry_t pointerEntries[] = {
  POINTER_ENTRY("allNamedVariables", allNamedVariables, false),
  POINTER_ENTRY("allFormulae", allFormulae, false),
  POINTER_ENTRY("userMenus", userMenus, false),
  LATER_POINTER_ENTRY("userKeyLabel", userKeyLabel),
  POINTER_ENTRY("statisticalSumsPointer", statisticalSumsPointer, false),
  POINTER_ENTRY("savedStatisticalSumsPointer", savedStatisticalSumsPointer, false),
  POINTER_ENTRY("labelList", labelList, false),
  POINTER_ENTRY("programList", programList, false),
  POINTER_ENTRY("currentSubroutineLevelData", currentSubroutineLevelData, false),
  POINTER_ENTRY("currentLocalFlags", currentLocalFlags, false),
  POINTER_ENTRY("currentLocalRegisters", currentLocalRegisters, false),
  POINTER_ENTRY("beginOfProgramMemory", beginOfProgramMemory, true),
  POINTER_ENTRY("firstFreeProgramByte", firstFreeProgramByte, true),
  POINTER_ENTRY("firstDisplayedStep", firstDisplayedStep, true),
  POINTER_ENTRY("currentStep", currentStep, true),
};

// ---- Writing ----

void appendLine(std::string *text, const char *format, ...) __attribute__((format(printf, 2, 3)));
void appendLine(std::string *text, const char *format, ...) {
  char line[MAX_LINE_LENGTH + 64];
  va_list args;
  va_start(args, format);
  const int n = vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  // vsnprintf() answers the length it would have needed, which can exceed the buffer. The smaller
  // of the two numbers keeps append() inside line, so an over-long text is cut to 263 characters.
  text->append(line, (size_t)std::min<int>(n, (int)sizeof(line) - 1));
}

// Writes 32 bytes to a line: offset, hex digits, then the printable characters between quotes.
// Byte 0x41 at offset 33 stands on the line that begins with 00020, as "41" in columns 10 and 11
// and as "A" in column 106, counted from 0. A size of 0 writes no line.
void appendDump(std::string *text, const uint8_t *bytes, uint32_t size) {
  static const char hex[] = "0123456789abcdef";
  for(uint32_t offset = 0; offset < size; offset += 32) {
    char line[DUMP_LINE_LENGTH + 1];
    snprintf(line, 6, "%05x", (unsigned)(offset & 0xFFFFF));
    memset(line + 5, ' ', DUMP_LINE_LENGTH - 5);
    for(uint32_t i = 0; i < 32 && offset + i < size; i++) {
      const uint8_t b = bytes[offset + i];
      line[7 + 3 * i] = hex[b >> 4];
      line[8 + 3 * i] = hex[b & 15];
      // Bytes outside the printable range show as a blank. Written as they are, a CR or LF among
      // them would end the line for splitLines() and break the dump apart.
      line[105 + i] = (b >= 0x20 && b <= 0x7E) ? (char)b : ' ';
    }
    line[104] = '\'';
    line[137] = '\'';
    line[138] = '\n';
    text->append(line, DUMP_LINE_LENGTH + 1);
  }
}

// The integer value of an entry's variable.
int64_t variableValue(const valueEntry_t &entry) {
  switch(entry.size) {
    case 1: return entry.isSigned ? (int64_t)*(const int8_t *)entry.address : (int64_t)*(const uint8_t *)entry.address;
    case 2: return entry.isSigned ? (int64_t)*(const int16_t *)entry.address : (int64_t)*(const uint16_t *)entry.address;
    case 4: return entry.isSigned ? (int64_t)*(const int32_t *)entry.address : (int64_t)*(const uint32_t *)entry.address;
    default: {
      // The bits are copied as they are, so an unsigned value above INT64_MAX looks negative here.
      // Nothing is lost: saveStateValue() copies the same 8 bytes back into a uint64_t for a
      // uint64 line.
      int64_t v;
      memcpy(&v, entry.address, 8);
      return v;
    }
  }
}

// The reverse of ram + block, rounded down to the block. A pointer 10 bytes into ram gives block
// 2, and imageText() writes the remaining 2 bytes as the offset of a byte pointer. Null becomes
// PELMO_NULL, which the reader turns back into null.
uint32_t blockOf(const void *p) {
  return p == nullptr ? PELMO_NULL : (uint32_t)(((const uint8_t *)p - (const uint8_t *)ram) / BYTES_PER_BLOCK) % 65536u;
}

} // namespace

// The type word decides how many bytes are read from buffer; size matters for a hexDump alone. The
// caller must therefore supply at least the width of the word. The memcpy() calls let buffer be an
// address without alignment. An unknown word appends nothing, prints a message and answers false.
bool saveStateValue(std::string *text, const void *buffer, uint32_t size, const char *valueName, const char *valueType) {
  const std::string_view type = valueType;
  int64_t s = 0;
  uint64_t u = 0;
  if(type == "int64")  { int64_t v;  memcpy(&v, buffer, 8); s = v; }
  if(type == "int32")  { int32_t v;  memcpy(&v, buffer, 4); s = v; }
  if(type == "int16")  { int16_t v;  memcpy(&v, buffer, 2); s = v; }
  if(type == "int8")   { int8_t v;   memcpy(&v, buffer, 1); s = v; }
  if(type == "uint64") { uint64_t v; memcpy(&v, buffer, 8); u = v; }
  if(type == "uint32" || type == "pelmoPtr") { uint32_t v; memcpy(&v, buffer, 4); u = v; }
  if(type == "uint16") { uint16_t v; memcpy(&v, buffer, 2); u = v; }
  if(type == "uint8" || type == "bool") { uint8_t v; memcpy(&v, buffer, 1); u = v; }

  if(type == "int64" || type == "int32" || type == "int16" || type == "int8") {
    appendLine(text, "%s:%s:%" PRId64 "\n", valueName, valueType, s);
  }
  else if(type == "uint64" || type == "uint32" || type == "uint16" || type == "uint8" || type == "bool") {
    appendLine(text, "%s:%s:%" PRIu64 "\n", valueName, valueType, u);
  }
  else if(type == "pelmoPtr") {
    // The number in brackets is the byte position, 4 times the block, and is there for a human
    // reader: block 100 gives "100 (0x00190)". The restore cuts the value at the blank and uses
    // the block number.
    appendLine(text, "%s:%s:%u (0x%05x)\n", valueName, valueType, (unsigned)u, (unsigned)(4 * u));
  }
  else if(type == "float" || type == "double") {
    double v;
    if(type == "float") {
      float f;
      memcpy(&f, buffer, 4);
      v = f;
    }
    else {
      memcpy(&v, buffer, 8);
    }
    std::string line = std::string(valueName) + ":" + valueType + ":";
    char number[64];
    // This gives 21 significant digits, more than the 17 that identify a double, so parseFloat()
    // arrives at the same float again.
    snprintf(number, sizeof(number), "%.20e", v);
    // snprintf() follows the decimal sign of the current locale, while std::from_chars() in
    // parseFloat() accepts a period and nothing else. Without the exchange, a file written under a
    // comma locale would be refused.
    for(char *c = number; *c != 0; c++) {
      if(*c == ',') {
        *c = '.';
      }
    }
    text->append(line).append(number).append("\n");
  }
  else if(type == "real" || type == "real34") {
    char number[REAL_STRING_LENGTH];
    real_t value;
    if(type == "real") {
      const real_t *r = (const real_t *)buffer;
      // A working number that was never set (no digits) is written as 0.
      if(r->digits < 1) {
        decNumberZero(&value);
      }
      else {
        realCopy(&value, r);
      }
    }
    else {
      real34ToReal((const real34_t *)buffer, &value);
    }
    // Infinity is written as the text of a very large number. For a real34 the exponent 9999 lies
    // beyond the 6144 at which decimal128 ends. stageReal() does not treat an overflow as an
    // error, so such a text does not refuse the file.
    if(realIsInfinite(&value)) {
      const char *infinity = type == "real" ? "9.9e9999999" : "9.9e9999";
      snprintf(number, sizeof(number), "%s%s", realIsNegative(&value) ? "-" : "", infinity);
    }
    else {
      decNumberToString(&value, number);
    }
    text->append(valueName).append(":").append(valueType).append(":").append(number).append("\n");
  }
  else if(type == "hexDump") {
    appendLine(text, "%s:hexDump:%u\n", valueName, (unsigned)size);
    // The line above states the byte count, and the dump lines follow directly. parseDump() relies
    // on both: it compares the count with the size of the variable and reads on from the header's
    // index.
    appendDump(text, (const uint8_t *)buffer, size);
  }
  else {
    printf("ERROR: valueType %s unknown in function saveStateValue!\n", valueType);
    return false;
  }
  return true;
}

static std::string imageText(void) {
  std::string text;
  // The ram dump alone takes 8192 lines of 139 characters with their line ends, 1138688 in all.
  // Reserving more than that up front spares the string from being copied again and again while it
  // grows.
  text.reserve(1200000);
  const uint32_t version = BACKUP_VERSION, blocks = RAM_SIZE_IN_BLOCKS;
  saveStateValue(&text, &version, 4, "backupVersion", "uint32");
  saveStateValue(&text, &blocks, 4, "ramSizeInBlocks", "uint32");
  saveStateValue(&text, &numberOfFreeMemoryRegions, 4, "numberOfFreeMemoryRegions", "int32");
  saveStateValue(&text, freeMemoryRegions, 4u * (uint32_t)numberOfFreeMemoryRegions, "freeMemoryRegions", "hexDump");
  saveStateValue(&text, &numberOfAllocatedMemoryRegions, 4, "numberOfAllocatedMemoryRegions", "int32");
  saveStateValue(&text, allocatedMemoryRegions, 4u * (uint32_t)numberOfAllocatedMemoryRegions, "allocatedMemoryRegions", "hexDump");
  // The table rows for shadows hold whatever was put there last, so the copies have to be
  // refreshed before the loop reads them.
  fillShadows();
  for(const valueEntry_t &entry : valueEntries()) {
    if(typeWidth(entry.type) != 0) {
      // The value in the width of its type word, as little-endian bytes.
      const int64_t value = variableValue(entry);
      // saveStateValue() copies the low bytes that the type word asks for, so a narrower word
      // keeps the value modulo its range. A freeProgramBytes of 70000 goes into its uint16 line as
      // 4464; the restore allows for this by comparing 16 bits.
      saveStateValue(&text, &value, 8, entry.name, entry.type);
    }
    else {
      saveStateValue(&text, entry.address, entry.size, entry.name, entry.type);
    }
  }
  for(const pointerEntry_t &entry : pointerEntries) {
    void *p = entry.get();
    const uint32_t block = blockOf(p);
    saveStateValue(&text, &block, 4, entry.name, "pelmoPtr");
    if(entry.bytePointer) {
      // The distance from the start of the block is 0 to 3, and the reader refuses a larger one. A
      // null pointer gets offset 0, since the reader accepts no other beside PELMO_NULL.
      const uint32_t offset = p == nullptr ? 0 : (uint32_t)((const uint8_t *)p - (const uint8_t *)(ram + block));
      saveStateValue(&text, &offset, 4, (std::string(entry.name) + "Offset").c_str(), "uint32");
    }
  }
  saveStateValue(&text, ram, RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK, "ram", "hexDump");
  return text;
}

// The matrix editor's working copy is not kept: the image holds the
// register being edited, and the editor builds its copy again from it.
std::string backupText(void) {
  // Parking and unparking have to enclose imageText(). The copy is put back only when one was
  // parked, so outside the matrix editor nothing changes.
  const bool parked = mimParkCopy();
  std::string text = imageText();
  if(parked) {
    mimUnparkCopy();
  }
  return text;
}

// A binary picture of the same state, built from the same two tables. Variables go in with their
// own width and pointers as raw addresses, so two images can be compared within one run but not
// across runs, and restoreFromBackupText() cannot read one.
std::string backupImage(void) {
  std::string image;
  image.reserve(RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK + 8192);
  auto add = [&](const void *bytes, size_t size) { image.append((const char *)bytes, size); };
  add(&numberOfFreeMemoryRegions, sizeof(numberOfFreeMemoryRegions));
  // The count itself goes in as it stands, but the list is read for a clamped count. A count below
  // 0 or beyond the table thus shows in the image without making add() read outside the table.
  add(freeMemoryRegions, 4u * (size_t)std::clamp(numberOfFreeMemoryRegions, 0, MAX_FREE_REGIONS));
  add(&numberOfAllocatedMemoryRegions, sizeof(numberOfAllocatedMemoryRegions));
  add(allocatedMemoryRegions, 4u * (size_t)std::clamp(numberOfAllocatedMemoryRegions, 0, MAX_ALLOCATED_REGIONS));
  fillShadows();
  for(const valueEntry_t &entry : valueEntries()) {
    if(entry.address == &shadows.pelmoMemInBlocks || entry.address == &shadows.gmpMemInBytes) {
      continue;  // counts of this run's allocations, not of the machine
    }
    if(strcmp(entry.type, "real") == 0) {
      // The working number as its text: digits beyond its length are no part of it.
      saveStateValue(&image, entry.address, entry.size, entry.name, entry.type);
    }
    else {
      add(entry.address, entry.size);
    }
  }
  for(const pointerEntry_t &entry : pointerEntries) {
    const void *p = entry.get();
    add(&p, sizeof(p));
  }
  add(ram, RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK);
  return image;
}

void saveCalc(void) {
  // With such a layout nothing is written, and the backup file of an earlier save stays as it is.
  if(!isFyrelLayout()) {
    printf("Not saving the backup cfg file due to a non-permanent layout being selected\n");
    return;
  }
  // The table has no row for the action that waits for its answer, so a restored question could
  // not be carried out. The mode from before the question is saved instead. This changes the
  // running calculator too, not just the file.
  if(calcMode == CM_CONFIRMATION) {
    calcMode = previousCalcMode;
  }
  // The graph's variable is chosen anew at every start.
  graphVariabl1 = INVALID_VARIABLE;
  printf("Begin of calc's backup\n");
  const std::string text = backupText();
  const char *path = ioFilePathName(ioPathBackup);
  std::string problem;
  // The text is complete in memory before the file is touched, so the running machine is not read
  // while the file is being written.
  if(ioFileWriteWhole(path, text.data(), text.size(), &problem) != FILE_OK) {
    fprintf(stderr, "Cannot write the backup file %s: %s\n", path, problem.c_str());
    // The flag stays set until a later save succeeds. A save that is skipped because of the layout
    // leaves it unchanged.
    backupWriteFailed = true;
    return;
  }
  backupWriteFailed = false;
  printf("End of calc's backup\n");
}

// ---- Reading ----

namespace {

// The views point into the text given to splitLines(), so that text must outlive this structure
// and stay unchanged. The lines of a dump have no useful name of their own; they are reached by
// counting on from the index of their header line.
struct backupLines_t {
  std::vector<std::string_view> lines;
  std::unordered_map<std::string_view, size_t> byName;  // first line of each name
};

// Splits text into its non-empty lines (ended by CR or LF; an unended last
// line is not kept). An over-long line refuses the file.
bool splitLines(const std::string &text, backupLines_t *out, std::string *problem) {
  size_t start = 0;
  for(size_t i = 0; i < text.size(); i++) {
    if(text[i] == '\n' || text[i] == '\r') {
      // A stretch of no length is skipped, so the pair CR LF counts as one line end and blank
      // lines vanish. The number in the message below counts the lines that were kept, not the
      // blank ones.
      if(i > start) {
        if(i - start > MAX_LINE_LENGTH) {
          *problem = "line " + std::to_string(out->lines.size() + 1) + " is longer than " + std::to_string(MAX_LINE_LENGTH) + " characters";
          return false;
        }
        const std::string_view line(text.data() + start, i - start);
        // A dump line can contain a colon among its characters and then enters the index too. This
        // does no harm, because its key begins with the offset digits and blanks and so matches no
        // name that is looked up. emplace() keeps the first entry when a name occurs twice.
        const size_t colon = line.find(':');
        if(colon != std::string_view::npos) {
          out->byName.emplace(line.substr(0, colon), out->lines.size());
        }
        out->lines.push_back(line);
      }
      start = i + 1;
    }
  }
  return true;
}

// The two failures are kept apart because lookUp() prints its own message for a wrong type or a
// missing colon, while a missing name is left to the caller to report.
enum lookup_t { lookupMissing, lookupWrongType, lookupFound };

// The value text of name, when its line has the type word type (or
// oldType, when given; foundType tells which).
lookup_t lookUp(const backupLines_t &lines, const char *name, const char *type, std::string_view *value, size_t *index,
                const char *oldType = nullptr, std::string_view *foundTypeOut = nullptr) {
  const auto found = lines.byName.find(name);
  if(found == lines.byName.end()) {
    return lookupMissing;
  }
  const std::string_view line = lines.lines[found->second];
  const size_t first = line.find(':');
  const size_t second = line.find(':', first + 1);
  // Names enter the index only from lines with a colon, so first is valid here. A line such as
  // "lastI:5" has no second colon and is treated like one with a wrong type.
  if(second == std::string_view::npos) {
    printf("Missing colon (:) after parameter type %.*s\n", (int)line.size(), line.data());
    printf("Using default value for %s\n", name);
    return lookupWrongType;
  }
  const std::string_view foundType = line.substr(first + 1, second - first - 1);
  if(foundType != type && (oldType == nullptr || foundType != oldType)) {
    printf("Expected type for parameter %s is %s but %.*s found\n", name, type, (int)foundType.size(), foundType.data());
    return lookupWrongType;
  }
  // The outputs are written on this path alone. After a lookup that failed, value and index still
  // describe the line found before it.
  if(foundTypeOut != nullptr) {
    *foundTypeOut = foundType;
  }
  *value = line.substr(second + 1);
  *index = found->second;
  return lookupFound;
}

// A decimal integer, the whole text, within [low, high].
bool parseInteger(std::string_view text, int64_t low, uint64_t high, bool isSigned, uint64_t *bits) {
  bool negative = false;
  size_t i = 0;
  if(isSigned && !text.empty() && text[0] == '-') {
    negative = true;
    i = 1;
  }
  // Catches the empty text as well as a lone minus sign, neither of which has a digit.
  if(i == text.size()) {
    return false;
  }
  uint64_t v = 0;
  for(; i < text.size(); i++) {
    if(text[i] < '0' || text[i] > '9') {
      return false;
    }
    const uint64_t digit = (uint64_t)(text[i] - '0');
    // The test is made before multiplying: v * 10 + digit would pass UINT64_MAX exactly when v is
    // above this quotient. A text with too many digits is therefore refused instead of wrapping
    // round to a small number.
    if(v > (UINT64_MAX - digit) / 10) {
      return false;
    }
    v = v * 10 + digit;
  }
  if(negative) {
    // Subtracting 1 before the sign change and again after it avoids forming +2^63, which an
    // int64_t cannot hold. For v = 2^63 the result is -(2^63 - 1) - 1, which is INT64_MIN. The
    // text "-0" also works and gives 0.
    if(v > (uint64_t)INT64_MAX + 1 || -(int64_t)(v - 1) - 1 < low) {
      return false;
    }
    *bits = (uint64_t)(-(int64_t)(v - 1) - 1);
    return true;
  }
  // A value without a minus sign is compared with high alone, since the callers here pass a low of
  // 0 or less.
  if(v > high) {
    return false;
  }
  *bits = v;
  return true;
}

// The value of a file's integer as the entry's variable holds it: when the
// type word has the variable's width its bits in the variable's sign, else
// its value; false when the variable may not take it.
bool variableValueOf(const valueEntry_t &entry, std::string_view type, uint64_t bits, int64_t *value) {
  const int width = typeWidth(type);
  int64_t v;
  // With equal widths the bits count and not the sign of the type word: 65535 on a uint16 line
  // becomes -1 in an int16_t. This lets the file keep its type word where the variable has the
  // other sign.
  if((uint32_t)width == entry.size) {
    switch(width) {
      case 1: v = entry.isSigned ? (int64_t)(int8_t)bits : (int64_t)(uint8_t)bits; break;
      case 2: v = entry.isSigned ? (int64_t)(int16_t)bits : (int64_t)(uint16_t)bits; break;
      case 4: v = entry.isSigned ? (int64_t)(int32_t)bits : (int64_t)(uint32_t)bits; break;
      default: v = (int64_t)bits; break;
    }
  }
  else {
    // With different widths the number counts. An int word was sign-extended by the parser and is
    // taken as it is; an unsigned one is masked to its own width. The width 8 is set apart because
    // shifting a 64-bit number by 64 is undefined.
    v = type[0] == 'i' ? (int64_t)bits : (int64_t)(bits & (width == 8 ? UINT64_MAX : ((uint64_t)1 << (8 * width)) - 1));
  }
  // This has to come before the range test: a file may hold 2 for a flag, and against the limits 0
  // and 1 that would refuse the file.
  if(entry.isBool) {
    v = v != 0;
  }
  if(width == 8 && (uint32_t)width == entry.size && entry.low == INT64_MIN && entry.high == INT64_MAX) {
    *value = v;  // every 64-bit value
    return true;
  }
  // The limits of the row are applied here, which may be narrower than the type: xzero has to lie
  // within the screen width and T_cursorPos within aimBuffer.
  if(v < entry.low || v > entry.high) {
    return false;
  }
  *value = v;
  return true;
}

// A "float" value text: decimal or exponent form with a period, the whole text.
bool parseFloat(std::string_view text, float *value) {
  double d;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d);
  // Characters left over refuse the text, as does a finite number beyond FLT_MAX, because casting
  // such a number to float is undefined. Texts for infinity and NaN pass, since the size test
  // applies to finite numbers.
  if(error != std::errc() || end != text.data() + text.size() || (std::isfinite(d) && std::fabs(d) > FLT_MAX)) {
    return false;
  }
  *value = (float)d;
  return true;
}

// Checks the text against the range of the file's type word; whether the variable can take the
// value is decided afterwards by variableValueOf(). Negative numbers come back as their 64-bit
// two's complement bits. A word that is no integer type answers false.
bool parseTyped(std::string_view type, std::string_view text, uint64_t *bits) {
  if(type == "int64")  return parseInteger(text, INT64_MIN, INT64_MAX, true, bits);
  if(type == "int32")  return parseInteger(text, INT32_MIN, INT32_MAX, true, bits);
  if(type == "int16")  return parseInteger(text, INT16_MIN, INT16_MAX, true, bits);
  if(type == "int8")   return parseInteger(text, INT8_MIN, INT8_MAX, true, bits);
  if(type == "uint64") return parseInteger(text, 0, UINT64_MAX, false, bits);
  if(type == "uint32") return parseInteger(text, 0, UINT32_MAX, false, bits);
  if(type == "uint16") return parseInteger(text, 0, UINT16_MAX, false, bits);
  if(type == "uint8")  return parseInteger(text, 0, UINT8_MAX, false, bits);
  if(type == "bool") {
    // A bool line may hold 0 to 255, as the writer copies the byte of the variable; whatever is
    // not 0 becomes 1.
    if(!parseInteger(text, 0, UINT8_MAX, false, bits)) {
      return false;
    }
    *bits = *bits != 0;
    return true;
  }
  return false;
}

// Accepts lower-case digits alone, the form appendDump() writes. A capital letter gives -1 and
// makes the dump line malformed.
int hexValue(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The dump lines after line index: exactly size bytes in well-formed lines.
bool parseDump(const backupLines_t &lines, size_t index, std::string_view sizeText, uint32_t size, uint8_t *out, std::string *problem, const char *name) {
  uint64_t count;
  // The size in the header line must be exactly that of the destination. Table rows pass the size
  // of their variable, so a buffer whose length has changed refuses the file instead of being
  // filled in part.
  if(!parseInteger(sizeText, 0, UINT32_MAX, false, &count) || count != size) {
    *problem = std::string(name) + ": a dump of " + std::string(sizeText) + " bytes where " + std::to_string(size) + " belong";
    return false;
  }
  for(uint32_t offset = 0, line = 1; offset < size; offset += 32, line++) {
    if(index + line >= lines.lines.size()) {
      *problem = std::string(name) + ": the dump ends early";
      return false;
    }
    const std::string_view d = lines.lines[index + line];
    // The length is tested first, so the column accesses after it and in the loops stay inside the
    // line. The characters between the quotes are not compared with the hex digits: they are there
    // for reading, and the digits decide.
    bool good = d.size() == DUMP_LINE_LENGTH && d[5] == ' ' && d[6] == ' ' && d[103] == ' ' && d[104] == '\'' && d[137] == '\'';
    uint32_t lineOffset = 0;
    for(int i = 0; good && i < 5; i++) {
      const int h = hexValue(d[i]);
      good = h >= 0;
      lineOffset = lineOffset * 16 + (uint32_t)(h < 0 ? 0 : h);
    }
    // Requiring the expected offset finds a line that was lost, doubled or moved, which
    // well-formed hex digits alone would not show.
    good = good && lineOffset == (offset & 0xFFFFF);
    for(uint32_t i = 0; good && i < 32; i++) {
      if(offset + i < size) {
        const int high = hexValue(d[7 + 3 * i]), low = hexValue(d[8 + 3 * i]);
        good = high >= 0 && low >= 0 && d[9 + 3 * i] == ' ';
        // Bytes are written as the parse goes, so after a failure out holds part of a dump. The
        // callers pass temporary buffers and discard them in that case.
        out[offset + i] = (uint8_t)(high * 16 + low);
      }
      else {
        // Past the end of the data the columns must be blank, as the writer leaves them. In the
        // last line of the ram dump this concerns the final 8 of the 32 groups.
        good = d[7 + 3 * i] == ' ' && d[8 + 3 * i] == ' ' && d[9 + 3 * i] == ' ';
      }
    }
    if(!good) {
      *problem = std::string(name) + ": dump line " + std::to_string(line) + " is malformed";
      return false;
    }
  }
  return true;
}

// A value read and checked, waiting to be taken.
struct staged_t {
  void *address;
  std::vector<uint8_t> bytes;
};

bool stageReal(std::string_view type, std::string_view text, void *address, staged_t *stage) {
  if(text.empty() || text.size() > 120) {
    return false;
  }
  const std::string number(text);
  // The conversion runs on a copy of the context with its traps off, so a bad text sets a status
  // bit instead of raising a signal, and the shared context keeps its status. Bad syntax is the
  // one condition that refuses the text; rounding or overflow does not.
  realContext_t ctx = type == "real" ? ctxtReal39 : ctxtReal34;
  ctx.status = 0;
  ctx.traps = 0;
  if(type == "real") {
    real_t value;
    stringToReal(&value, number.c_str(), &ctx);
    if(ctx.status & DEC_Conversion_syntax) {
      return false;
    }
    stage->address = address;
    stage->bytes.assign((const uint8_t *)&value, (const uint8_t *)&value + sizeof(real_t));
  }
  else {
    real34_t value;
    stringToReal34(&value, number.c_str(), &ctx);
    if(ctx.status & DEC_Conversion_syntax) {
      return false;
    }
    stage->address = address;
    stage->bytes.assign((const uint8_t *)&value, (const uint8_t *)&value + sizeof(real34_t));
  }
  return true;
}

// The regions of a list inside the calculator memory, none empty.
bool regionsInside(const std::vector<uint8_t> &bytes, std::vector<std::pair<uint32_t, uint32_t>> *all) {
  for(size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    freeMemoryRegion_t region;
    memcpy(&region, bytes.data() + i, 4);
    // The sum is formed in 32 bits, since both numbers have 16 and could wrap. A region of 600
    // blocks at block 65000 ends at 65600, beyond the 65534 blocks, and is refused.
    if(region.sizeInBlocks == 0 || (uint32_t)region.blockAddress + region.sizeInBlocks > RAM_SIZE_IN_BLOCKS) {
      return false;
    }
    all->emplace_back(region.blockAddress, region.sizeInBlocks);
  }
  return true;
}

// The checks go from the register header to the data it points at, and each makes the next one
// possible: the type, then the pointer, then the matrix dimensions or the room for a length, then
// the full size. Asking for the size first would read a length from an address that has not been
// checked.
bool registerIsSound(calcRegister_t regist, std::string *problem) {
  const uint32_t type = getRegisterDataType(regist);
  // A named variable keeps its header in allNamedVariables, so that table must already be known to
  // lie in memory when this is called with such a register. registerDataIsSound() sees to that
  // order.
  const uint32_t block = regist < FIRST_NAMED_VARIABLE ? globalRegister[regist].pointerToRegisterData
                                                       : allNamedVariables[regist - FIRST_NAMED_VARIABLE].header.pointerToRegisterData;
  const std::string which = "register " + std::to_string(regist);
  if(type > dtConfig) {
    *problem = which + " has the unknown type " + std::to_string(type);
    return false;
  }
  if(block == PELMO_NULL || block >= RAM_SIZE_IN_BLOCKS) {
    *problem = which + " has no data in the calculator memory";
    return false;
  }
  if(type == dtReal34Matrix || type == dtComplex34Matrix) {
    const matrixHeader_t *header = (const matrixHeader_t *)(ram + block);
    if(header->matrixRows == 0 || header->matrixColumns == 0) {
      *problem = which + " is a matrix without rows or columns";
      return false;
    }
  }
  // Refuses a long integer or string that starts in the last block: at 65533 no further block
  // would follow. The size functions used below can then read the length.
  if((type == dtLongInteger || type == dtString) && block + 1 > RAM_SIZE_IN_BLOCKS - 1) {
    *problem = which + " has no length in the calculator memory";
    return false;
  }
  // A block of 4 bytes holds 32 bits, so a limit of 3328 bits allows 104 blocks of digits.
  if(type == dtLongInteger && (uint32_t)getRegisterMaxDataLengthInBlocks(regist) * 32 > MAX_LONG_INTEGER_SIZE_IN_BITS) {
    *problem = which + " is a long integer of more than " + std::to_string(MAX_LONG_INTEGER_SIZE_IN_BITS) + " bits";
    return false;
  }
  if((uint32_t)block + getRegisterFullSizeInBlocks(regist) > RAM_SIZE_IN_BLOCKS) {
    *problem = which + " runs past the end of the calculator memory";
    return false;
  }
  return true;
}

bool registerDataIsSound(std::string *problem) {
  for(calcRegister_t regist = 0; regist < NUMBER_OF_GLOBAL_REGISTERS; regist++) {
    if(!registerIsSound(regist, problem)) {
      return false;
    }
  }
  // The table of named variables is checked before its entries, because registerIsSound() reads
  // their headers out of it. A count of 0 with a null table is in order.
  if(numberOfNamedVariables > MAX_NUMBER_OF_NAMED_VARIABLES || (numberOfNamedVariables > 0 && allNamedVariables == nullptr)) {
    *problem = "the named variables are not in the calculator memory";
    return false;
  }
  if(allNamedVariables != nullptr && blockOf(allNamedVariables) + TO_BLOCKS(numberOfNamedVariables * sizeof(namedVariableHeader_t)) > RAM_SIZE_IN_BLOCKS) {
    *problem = "the named variables run past the end of the calculator memory";
    return false;
  }
  for(uint16_t i = 0; i < numberOfNamedVariables; i++) {
    if(!registerIsSound((calcRegister_t)(FIRST_NAMED_VARIABLE + i), problem)) {
      return false;
    }
  }
  return true;
}

} // namespace

// Judges the live variables, not a file, so the restore must have stored everything before it
// calls this. The order of the checks counts: program memory gives the upper limit for the
// regions, the free regions are needed by inUse(), and the registers must pass
// registerDataIsSound() before their sizes are asked for. The first fault ends the check and is
// described in *problem.
bool memoryImageIsSound(std::string *problem) {
  if(ram == nullptr || beginOfProgramMemory == nullptr || firstFreeProgramByte == nullptr) {
    *problem = "the calculator memory or its program memory is missing";
    return false;
  }
  const uint8_t *ramStart = (const uint8_t *)ram;
  const uint8_t *ramEnd = ramStart + RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK;
  // The end is excluded: a program memory that began at ramEnd would have no byte for its end
  // marker.
  if((const uint8_t *)beginOfProgramMemory < ramStart || (const uint8_t *)beginOfProgramMemory >= ramEnd) {
    *problem = "program memory does not begin in the calculator memory";
    return false;
  }
  // The blocks the allocator may hand out end where program memory begins.
  const uint32_t programBlock = blockOf(beginOfProgramMemory);
  // The counts are tested before the loops use them as limits on the two fixed tables.
  if(numberOfFreeMemoryRegions < 0 || numberOfFreeMemoryRegions > MAX_FREE_REGIONS
     || numberOfAllocatedMemoryRegions < 0 || numberOfAllocatedMemoryRegions > MAX_ALLOCATED_REGIONS) {
    *problem = "a region count is beyond its table";
    return false;
  }
  std::vector<std::pair<uint32_t, uint32_t>> freeRegions, all;
  for(int32_t i = 0; i < numberOfFreeMemoryRegions; i++) {
    const uint32_t start = freeMemoryRegions[i].blockAddress, size = freeMemoryRegions[i].sizeInBlocks;
    if(size == 0 || start + size > programBlock) {
      *problem = "free region " + std::to_string(i) + " lies outside the allocator's memory";
      return false;
    }
    // The free list is sorted, and neighbours would have been merged.
    if(i > 0 && freeRegions.back().first + freeRegions.back().second >= start) {
      *problem = "free regions " + std::to_string(i - 1) + " and " + std::to_string(i) + " are out of order or touch";
      return false;
    }
    freeRegions.emplace_back(start, size);
  }
  all = freeRegions;
  for(int32_t i = 0; i < numberOfAllocatedMemoryRegions; i++) {
    const uint32_t start = allocatedMemoryRegions[i].blockAddress, size = allocatedMemoryRegions[i].sizeInBlocks;
    if(size == 0 || start + size > programBlock) {
      *problem = "allocated region " + std::to_string(i) + " lies outside the allocator's memory";
      return false;
    }
    all.emplace_back(start, size);
  }
  // Once the regions are sorted by start, an overlap between two of them also shows between direct
  // neighbours, so one pass is enough. A region may begin where the previous one ends: 10 with 5
  // blocks, then 15, passes.
  std::sort(all.begin(), all.end());
  for(size_t i = 1; i < all.size(); i++) {
    if(all[i - 1].first + all[i - 1].second > all[i].first) {
      *problem = "memory regions overlap";
      return false;
    }
  }
  // A stretch of data in use: below program memory and in no free region.
  auto inUse = [&](uint32_t start, uint32_t size, const std::string &what) {
    // An empty table still has an address, so a size of 0 is checked as one block.
    if(size == 0) {
      size = 1;
    }
    if(start + size > programBlock) {
      *problem = what + " lies outside the allocator's memory";
      return false;
    }
    for(const auto &region : freeRegions) {
      // Both stretches exclude their end. Data at block 20 with 5 blocks meets a free region that
      // starts at 24, as 24 < 25, but not one that starts at 25. Data in free memory would be
      // overwritten as soon as the allocator gave that region out.
      if(start < region.first + region.second && region.first < start + size) {
        *problem = what + " lies in free memory";
        return false;
      }
    }
    return true;
  };
  // This has to pass before the loop below, whose size function follows the data pointers and
  // reads lengths from them.
  if(!registerDataIsSound(problem)) {
    return false;
  }
  for(calcRegister_t regist = 0; regist < NUMBER_OF_GLOBAL_REGISTERS; regist++) {
    if(!inUse(globalRegister[regist].pointerToRegisterData, getRegisterFullSizeInBlocks(regist), "register " + std::to_string(regist))) {
      return false;
    }
  }
  if(allNamedVariables != nullptr) {
    if(!inUse(blockOf(allNamedVariables), TO_BLOCKS(numberOfNamedVariables * sizeof(namedVariableHeader_t)), "the table of named variables")) {
      return false;
    }
    for(uint16_t i = 0; i < numberOfNamedVariables; i++) {
      const calcRegister_t regist = (calcRegister_t)(FIRST_NAMED_VARIABLE + i);
      // The first byte of variableName is the length of the name. It must leave the name inside
      // the array, so it runs from 1 to the array size less 1.
      const uint8_t nameLength = (uint8_t)allNamedVariables[i].variableName[0];
      if(nameLength == 0 || nameLength >= sizeof(allNamedVariables[i].variableName)) {
        *problem = "named variable " + std::to_string(i) + " has a name of " + std::to_string(nameLength) + " bytes";
        return false;
      }
      if(!inUse(allNamedVariables[i].header.pointerToRegisterData, getRegisterFullSizeInBlocks(regist), "named variable " + std::to_string(i))) {
        return false;
      }
    }
  }
  if(numberOfFormulae > 0 && allFormulae == nullptr) {
    *problem = "the equations have no table";
    return false;
  }
  if(allFormulae != nullptr) {
    // The number of equations serves directly as the size, since each header in this table takes
    // one block.
    if(!inUse(blockOf(allFormulae), numberOfFormulae, "the table of equations")) {
      return false;
    }
    for(uint16_t i = 0; i < numberOfFormulae; i++) {
      // An equation without a text holds PELMO_NULL and is passed over. The others must have their
      // stated number of blocks in use.
      if(allFormulae[i].pointerToFormulaData != PELMO_NULL
         && !inUse(allFormulae[i].pointerToFormulaData, allFormulae[i].sizeInBlocks, "equation " + std::to_string(i))) {
        return false;
      }
    }
  }
  const struct { const void *pointer; const char *what; } others[] = {
    {statisticalSumsPointer, "the statistical sums"}, {savedStatisticalSumsPointer, "the saved statistical sums"},
    {labelList, "the label list"}, {programList, "the program list"},
    {currentSubroutineLevelData, "the subroutine level"}, {currentLocalFlags, "the local flags"},
    {currentLocalRegisters, "the local registers"},
  };
  for(const auto &other : others) {
    // The extent of these structures is not worked out here, so the check covers the first block.
    // A null pointer means that the structure does not exist and is accepted.
    if(other.pointer != nullptr && !inUse(blockOf(other.pointer), 1, other.what)) {
      return false;
    }
  }
  // Program memory: the steps, the end marker after them, the free bytes
  // after it up to the end of the calculator memory, the cursor inside.
  const uint8_t *begin = beginOfProgramMemory, *end = firstFreeProgramByte;
  // The marker is two bytes of 0xFF at firstFreeProgramByte. The comparisons with begin and ramEnd
  // stand before the reads, so the marker is read only when both of its bytes lie in memory.
  if(end < begin || end + 2 > ramEnd || end[0] != 0xFF || end[1] != 0xFF) {
    *problem = "program memory does not end with its end marker inside the calculator memory";
    return false;
  }
  if(!checkProgramBytes(beginOfProgramMemory, (uint32_t)(end - begin))) {
    *problem = "program memory holds steps that cannot be run";
    return false;
  }
  // The free bytes are what remains after the marker: if firstFreeProgramByte stands 100 bytes
  // before the end, the count must be 98. The restore stores UINT32_MAX when the file's count
  // disagreed, which can equal no such distance and so fails here.
  if((size_t)(ramEnd - end) - 2 != freeProgramBytes) {
    *problem = "the free program bytes do not reach the end of the calculator memory";
    return false;
  }
  for(const uint8_t *step : {(const uint8_t *)currentStep, (const uint8_t *)firstDisplayedStep}) {
    // A step pointer may equal end, where it stands on the end marker after the last step. Null is
    // accepted too.
    if(step != nullptr && (step < begin || step > end)) {
      *problem = "a program step pointer lies outside program memory";
      return false;
    }
  }
  return true;
}

// The key captions of the restored mode; the matrix editor gets its working
// copy again (the file holds the register being edited, not the copy: what
// was not committed is lost), and without a matrix to edit the calculator
// comes back in the normal mode. Answers false, with the fault screen
// shown, for a mode the calculator does not know.
static bool showRestoredMode(void) {
  // An open argument entry decides the captions by itself, whatever calcMode holds, and returns
  // before the cursor and matrix steps below.
  if(tam.mode != 0) {
    if(tam.alpha) {
      halShowAlphaKeyCaptions();
    }
    else {
      halShowArgumentKeyCaptions();
    }
    return true;
  }
  switch(calcMode) {
    case CM_NORMAL: case CM_REGISTER_BROWSER: case CM_FLAG_BROWSER: case CM_ASN_BROWSER: case CM_FONT_BROWSER:
    case CM_PEM: case CM_PLOT_STAT: case CM_GRAPH: case CM_LISTXY: case CM_MIM: case CM_NIM:
      halShowNormalKeyCaptions();
      break;
    case CM_AIM:
      halShowAlphaKeyCaptions();
      break;
    // These modes are known, so they count as a success, but no caption function is called for
    // them here.
    case CM_EIM: case CM_ASSIGN: case CM_TIMER:
      break;
    default: {
      char bug[128];
      snprintf(bug, sizeof(bug), "In function %s:%d is an unexpected value for %s!", "restoreCalc", (int)calcMode, "calcMode");
      displayBugScreen(bug);
      return false;
    }
  }
  if(calcMode == CM_AIM || calcMode == CM_NIM) {
    cursorEnabled = true;
  }
  if(calcMode == CM_MIM) {
    mimRestore();
    // mimRestore() reports a missing matrix through matrixIndex. The error it may have left is
    // cleared so that the calculator starts in the normal mode without a message.
    if(matrixIndex == INVALID_VARIABLE) {
      lastErrorCode = ERROR_NONE;
      calcMode = CM_NORMAL;
    }
  }
  return true;
}

// Expects a machine that has just been reset, since a line that is missing leaves its variable as
// it is. Before the staged values are stored, a refusal leaves the machine's own values alone;
// after that it ends in a reset. The answer is false with *problem set, or true once the image is
// taken, even when the restored mode is unknown and the fault screen stays.
bool restoreFromBackupText(const std::string &text, std::string *problem) {
  backupLines_t lines;
  if(!splitLines(text, &lines, problem)) {
    return false;
  }
  std::string_view value;
  size_t index;
  uint64_t bits;
  // A uint32 of the header; 0 when it is missing or malformed.
  auto headerNumber = [&](const char *name) -> uint32_t {
    if(lookUp(lines, name, "uint32", &value, &index) == lookupFound && parseTyped("uint32", value, &bits)) {
      return (uint32_t)bits;
    }
    return 0;
  };
  const uint32_t blocks = headerNumber("ramSizeInBlocks");
  // A missing or malformed line counts as 0 and fails here as well. The block numbers in the file
  // mean nothing for a memory of another size, so there is no conversion.
  if(blocks != RAM_SIZE_IN_BLOCKS) {
    printf("Cannot restore calc's memory from file %s! File %s is from incompatible RAM size.\n", ioFilePathName(ioPathBackup), ioFilePathName(ioPathBackup));
    printf("       Backup file      Program\n");
    printf("ramSize blocks %6u           %6d\n", blocks, (int)RAM_SIZE_IN_BLOCKS);
    printf("ramSize bytes  %6u           %6d\n", 4 * blocks, (int)(4 * RAM_SIZE_IN_BLOCKS));
    *problem = "the memory size is not " + std::to_string(RAM_SIZE_IN_BLOCKS) + " blocks";
    return false;
  }
  const uint32_t version = headerNumber("backupVersion");
  if(version > BACKUP_VERSION) {
    printf("\n");
    fprintf(stderr, "\x1b[1;33merror:\x1b[0m Cannot restore calc's memory from file %s! File %s is of version %u, newer than this program's version %u. \n",
            ioFilePathName(ioPathBackup), ioFilePathName(ioPathBackup), (unsigned)version, (unsigned)BACKUP_VERSION);
    fflush(stderr);
    *problem = "version " + std::to_string(version) + " is newer than this program's version " + std::to_string(BACKUP_VERSION);
    return false;
  }
  // Together with the test above this accepts 1011 up to BACKUP_VERSION. A file without a version
  // line counts as 0 and is reported as too old.
  if(version <= 1010) {
    printf("\n");
    fprintf(stderr, "\x1b[1;33merror:\x1b[0m Cannot restore calc's memory from file %s! File %s has a too low version number. \n", ioFilePathName(ioPathBackup), ioFilePathName(ioPathBackup));
    fprintf(stderr, "\x1b[1;33merror:\x1b[0m It is proposed that you save a state file from a prior simulator version and import said state file into this version. \n");
    fflush(stderr);
    *problem = "version " + std::to_string(version) + " is too old";
    return false;
  }
  printf("Begin of calc's restoration, backup version:%i\n", (int)version);

  std::vector<staged_t> staged;
  // The memory image: every part must be there and well formed.
  auto required = [&](const char *name, const char *type) -> bool {
    // A success leaves the line in value and index, which the lambdas and the code below share.
    // The parse that belongs to it must therefore come before the next lookup.
    if(lookUp(lines, name, type, &value, &index) != lookupFound) {
      *problem = std::string("the memory image lacks ") + name;
      return false;
    }
    return true;
  };
  int32_t counts[2];
  const char *countNames[2] = {"numberOfFreeMemoryRegions", "numberOfAllocatedMemoryRegions"};
  const char *listNames[2] = {"freeMemoryRegions", "allocatedMemoryRegions"};
  const int32_t limits[2] = {MAX_FREE_REGIONS, MAX_ALLOCATED_REGIONS};
  std::vector<uint8_t> lists[2];
  for(int k = 0; k < 2; k++) {
    if(!required(countNames[k], "int32")) {
      return false;
    }
    // The count is held against the table size before it sets the length of the list, so a wild
    // number can neither ask for a huge buffer nor overrun the live table later.
    if(!parseTyped("int32", value, &bits) || (int32_t)bits < 0 || (int32_t)bits > limits[k]) {
      *problem = std::string(countNames[k]) + " is not a count of 0 to " + std::to_string(limits[k]);
      return false;
    }
    counts[k] = (int32_t)bits;
    lists[k].resize(4u * (size_t)counts[k]);
    if(!required(listNames[k], "hexDump") || !parseDump(lines, index, value, 4u * (uint32_t)counts[k], lists[k].data(), problem, listNames[k])) {
      return false;
    }
  }
  std::vector<std::pair<uint32_t, uint32_t>> freeRegions, usedRegions;
  if(!regionsInside(lists[0], &freeRegions) || !regionsInside(lists[1], &usedRegions)) {
    *problem = "a memory region lies outside the calculator memory";
    return false;
  }
  // Free regions do not overlap each other nor a region in use.
  {
    std::vector<std::pair<uint32_t, uint32_t>> all = freeRegions;
    all.insert(all.end(), usedRegions.begin(), usedRegions.end());
    std::sort(all.begin(), all.end());
    for(size_t i = 1; i < all.size(); i++) {
      if(all[i - 1].first + all[i - 1].second > all[i].first) {
        *problem = "memory regions overlap";
        return false;
      }
    }
  }
  // The ram dump goes into a buffer of its own, so a defect in its last line still leaves the
  // calculator memory as it was.
  std::vector<uint8_t> image(RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK);
  if(!required("ram", "hexDump") || !parseDump(lines, index, value, (uint32_t)image.size(), image.data(), problem, "ram")) {
    return false;
  }
  // The pointers into the image.
  std::vector<std::pair<const pointerEntry_t *, void *>> pointers;
  for(const pointerEntry_t &entry : pointerEntries) {
    if(!entry.built && lookUp(lines, entry.name, "pelmoPtr", &value, &index) != lookupFound) {
      pointers.emplace_back(&entry, nullptr);
      continue;
    }
    if(entry.built && !required(entry.name, "pelmoPtr")) {
      return false;
    }
    // Cuts the bracketed byte position off: "100 (0x00190)" becomes "100". Without a blank, find()
    // answers npos and substr() takes the whole text.
    const size_t space = value.find(' ');
    const std::string_view number = value.substr(0, space);
    if(!parseInteger(number, 0, 65535, false, &bits) || (bits >= RAM_SIZE_IN_BLOCKS && bits != PELMO_NULL)) {
      *problem = std::string(entry.name) + " points outside the calculator memory";
      return false;
    }
    const uint32_t block = (uint32_t)bits;
    uint64_t offset = 0;
    if(entry.bytePointer) {
      const std::string offsetName = std::string(entry.name) + "Offset";
      if(!required(offsetName.c_str(), "uint32")) {
        return false;
      }
      // A block has 4 bytes, so a byte pointer can stand 0 to 3 bytes into it. A null pointer has
      // no block to be inside of and must have offset 0.
      if(!parseTyped("uint32", value, &offset) || offset > 3 || (block == PELMO_NULL && offset != 0)) {
        *problem = offsetName + " is not an offset of 0 to 3";
        return false;
      }
    }
    // The address is formed in the live ram although the image is still in its buffer. It becomes
    // valid once the image is copied there, and until then it is only carried along.
    pointers.emplace_back(&entry, block == PELMO_NULL ? nullptr : (void *)((uint8_t *)(ram + block) + offset));
  }
  // The label and program lists hold addresses of this run: they are built
  // again from the program memory. The file's lists must be regions the
  // ledger records, so that they can be given back whole.
  uint32_t listBlocks[2] = {0, 0};
  for(int k = 0; k < 2; k++) {
    const char *name = k == 0 ? "labelList" : "programList";
    for(const auto &pointer : pointers) {
      // A null list leaves its entry in listBlocks at 0, and the release after the restore skips a
      // null list as well.
      if(strcmp(pointer.first->name, name) != 0 || pointer.second == nullptr) {
        continue;
      }
      const uint32_t block = blockOf(pointer.second);
      for(const auto &region : usedRegions) {
        if(region.first == block) {
          listBlocks[k] = region.second;
        }
      }
      if(listBlocks[k] == 0) {
        *problem = std::string(name) + " is not a region of the memory image";
        return false;
      }
    }
  }
  // Values: a missing line or a wrong type word keeps the reset value; a
  // line with a value its type cannot hold refuses the file.
  std::vector<uint8_t> registerHeaders;
  // The values the file holds in another form start from the reset's; the
  // text cursor's font from none.
  fillShadows();
  shadows.cursorFont = -1;
  int freeBytesWidth = 0;  // of the file's freeProgramBytes line, 0 when it has none
  // Nothing is stored in this loop. Each good value goes to staged with its destination address,
  // so a bad line near the end still refuses the file before a variable has changed.
  for(const valueEntry_t &entry : valueEntries()) {
    std::string_view foundType;
    const lookup_t found = lookUp(lines, entry.name, entry.type, &value, &index, entry.oldType, &foundType);
    if(found == lookupMissing) {
      printf("Parameter %s of type %s not found in file %s\n", entry.name, entry.type, ioFilePathName(ioPathBackup));
      printf("Using default value for %s\n", entry.name);
    }
    if(found != lookupFound) {
      // The register headers are part of the memory image: without them the data in ram has no
      // owners. This is the one row of the table that may not fall back to its reset value.
      if(strcmp(entry.name, "globalRegister") == 0) {
        *problem = "the memory image lacks globalRegister";
        return false;
      }
      continue;
    }
    staged_t stage;
    const std::string_view type = entry.type;
    if(type == "hexDump") {
      stage.address = entry.address;
      stage.bytes.resize(entry.size);
      if(!parseDump(lines, index, value, entry.size, stage.bytes.data(), problem, entry.name)) {
        return false;
      }
      if(entry.isText && memchr(stage.bytes.data(), 0, stage.bytes.size()) == nullptr) {
        *problem = std::string(entry.name) + ": a text without its end";
        return false;
      }
      // The headers are kept a second time so that their pointers can be tested below, before
      // anything is stored.
      if(strcmp(entry.name, "globalRegister") == 0) {
        registerHeaders = stage.bytes;
      }
    }
    else if(type == "real" || type == "real34") {
      if(!stageReal(type, value, entry.address, &stage)) {
        *problem = std::string(entry.name) + ": not a number";
        return false;
      }
    }
    else if(type == "float") {
      float f;
      if(!parseFloat(value, &f)) {
        *problem = std::string(entry.name) + ": not a number";
        return false;
      }
      stage.address = entry.address;
      stage.bytes.assign((const uint8_t *)&f, (const uint8_t *)&f + sizeof(f));
    }
    else {
      int64_t v;
      // Two steps decide: the text must fit the type word found in the file, which may be the old
      // one, and the result must fit the variable.
      if(!parseTyped(foundType, value, &bits) || !variableValueOf(entry, foundType, bits, &v)) {
        *problem = std::string(entry.name) + ": not a number its type " + std::string(foundType) + " can hold";
        return false;
      }
      if(entry.address == &shadows.subroutineLevels && foundType == "uint16") {
        // Block 0x1234 from an old uint16 line becomes 0x12340000. The line that takes the high
        // half further down then finds the block in the same place for both forms.
        v <<= 16;  // earlier files held the block alone
      }
      if(entry.address == &shadows.freeProgramBytes) {
        // The width is noted because a uint16 line holds the count without its upper bits, and the
        // comparison after storing has to leave out the same bits.
        freeBytesWidth = typeWidth(foundType);
      }
      stage.address = entry.address;
      stage.bytes.resize(entry.size);
      memcpy(stage.bytes.data(), &v, entry.size);  // little-endian: the low bytes
    }
    // The checks above have run in full by now, so a part that is not built can still refuse the
    // file by a malformed line.
    if(!entry.taken) {
      continue;
    }
    staged.push_back(std::move(stage));
  }
  // Every register's data lies in the image.
  for(size_t i = 0; i + 4 <= registerHeaders.size(); i += 4) {
    registerHeader_t header;
    memcpy(&header, registerHeaders.data() + i, 4);
    // A header with PELMO_NULL passes here; memoryImageIsSound() refuses it later as a register
    // without data.
    if(header.pointerToRegisterData != PELMO_NULL && header.pointerToRegisterData >= RAM_SIZE_IN_BLOCKS) {
      *problem = "register " + std::to_string(i / 4) + " points outside the calculator memory";
      return false;
    }
  }

  // Everything checked: take it. What it replaces is kept until the memory
  // image has passed its last check: values the reset does not set go back
  // to what they were when the file is refused after all.
  std::vector<staged_t> before;
  for(const staged_t &stage : staged) {
    before.push_back({stage.address, std::vector<uint8_t>((const uint8_t *)stage.address, (const uint8_t *)stage.address + stage.bytes.size())});
  }
  const font_t *cursorFontBefore = cursorFont;
  // From here on the running machine changes. The ram and the region lists are not kept in before,
  // so a refusal after this point needs the reset to make them consistent again.
  memcpy(ram, image.data(), image.size());
  numberOfFreeMemoryRegions = counts[0];
  memcpy(freeMemoryRegions, lists[0].data(), lists[0].size());
  numberOfAllocatedMemoryRegions = counts[1];
  memcpy(allocatedMemoryRegions, lists[1].data(), lists[1].size());
  uint32_t freeBlocks = 0;
  for(const auto &region : freeRegions) {
    freeBlocks += region.second;
  }
  // The used blocks follow from the free list just read: with 60000 free blocks, 65534 - 60000 =
  // 5534 are in use. The count in the file lands in shadows and is not used for this.
  pelmoMemInBlocks = RAM_SIZE_IN_BLOCKS - freeBlocks;
  for(const auto &pointer : pointers) {
    pointer.first->set(pointer.second);
  }
  // The values go in after the ram and the pointers. The tests that follow combine all three, for
  // instance userKeyLabel with userKeyLabelSize.
  for(const staged_t &stage : staged) {
    memcpy(stage.address, stage.bytes.data(), stage.bytes.size());
  }
  // Key names that do not lie within the memory in their form are dropped:
  // the keys then have none.
  if(userKeyLabel != nullptr && ((const uint8_t *)userKeyLabel + userKeyLabelSize > (const uint8_t *)ram + RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK
                                 || !userKeyArgumentsWellFormed())) {
    userKeyLabel     = nullptr;
    userKeyLabelSize = 0;
  }
  // The values held in another form.
  cursorFont = shadows.cursorFont == 1 ? &tinyFont : shadows.cursorFont == 2 ? &standardFont : shadows.cursorFont == 3 ? &numericFont : nullptr;
  allSubroutineLevels.ptrToSubroutineLevel0Header = (uint16_t)(shadows.subroutineLevels >> 16);
  // The free program bytes follow from the memory image; the file's count,
  // in the width its line has, must agree (a count that does not refuses the
  // file with the memory image's check).
  if(freeBytesWidth != 0) {
    const uint8_t *ramEnd = (const uint8_t *)ram + RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK;
    const uint64_t mask = freeBytesWidth == 2 ? 0xFFFFu : 0xFFFFFFFFu;
    const uint8_t *end = firstFreeProgramByte;
    // The bytes are counted from the image and compared in the width of the file's line. If the
    // image has 70000 free bytes, a uint16 line with 4464 agrees, and the full 70000 is stored.
    if(end != nullptr && end + 2 <= ramEnd && (((uint64_t)(ramEnd - end) - 2) & mask) == shadows.freeProgramBytes) {
      freeProgramBytes = (uint32_t)(ramEnd - end - 2);
    }
    else {
      // No memory image can have this many free bytes, so memoryImageIsSound() is certain to
      // refuse the file.
      freeProgramBytes = UINT32_MAX;
    }
  }

  // Conversions and upgrades.
  scrLock &= 3;
  if(SAVED_SIGMA_lastAddRem == -1) {
    SAVED_SIGMA_lastAddRem = 2;
  }
  // saveCalc() leaves this mode before it writes, but a text taken directly from backupText()
  // while a question is open can still hold it.
  if(calcMode == CM_CONFIRMATION) {
    calcMode = CM_NORMAL;
  }
  if(temporaryInformation == TI_SHOW_REGISTER || temporaryInformation == TI_SHOW_REGISTER_BIG
     || temporaryInformation == TI_SHOW_REGISTER_SMALL || temporaryInformation == TI_SHOW_REGISTER_TINY) {
    temporaryInformation = TI_NO_INFO;
  }
  // The softkey underline setting of older files (the option numbers 0 to
  // 2, or the items off, full and limited): present files hold the two flags.
  uint8_t underline = 255;
  if(lookUp(lines, "fgLN", "uint8", &value, &index) == lookupFound && parseTyped("uint8", value, &bits)) {
    underline = (uint8_t)bits;
  }
  // Without the line, 255 passes through unchanged and matches none of the three choices, so both
  // flags keep the state just restored. Option 1 becomes 228, the full underline, and a stored 228
  // stays 228.
  underline = convert001090400T001090500(underline, UNDERLINE_OFF);
  if(underline == UNDERLINE_OFF || underline == UNDERLINE_FULL || underline == UNDERLINE_LIMITED) {
    forceSystemFlag(FLAG_FGLNLIM, underline == UNDERLINE_LIMITED);
    forceSystemFlag(FLAG_FGLNFUL, underline == UNDERLINE_FULL);
  }
  // Older files hold these settings as the option numbers 0, 1 and 2.
  bcdDisplaySign = convert001090400T001090500(bcdDisplaySign, BCDu);
  LongPressM = convert001090400T001090500(LongPressM, RBX_M14);
  LongPressF = convert001090400T001090500(LongPressF, RBX_F14);
  // The legacy BCD switch: no present file writes it, so FLAG_BCD starts clear.
  bool bcdDisplay = false;
  if(lookUp(lines, "bcdDisplay", "bool", &value, &index) == lookupFound && parseTyped("bool", value, &bits)) {
    bcdDisplay = bits != 0;
  }
  if(bcdDisplay) {
    setSystemFlag(FLAG_BCD);
  }
  else {
    clearSystemFlag(FLAG_BCD);
  }
  if(version <= 1011) {
    lastCatalogPosition[NUMBER_OF_CATALOGS - 1] = 0;
  }
  if(version <= 1013) {
    setLongPressFg(calcModel, -MNU_HOME);
  }
  if(getSystemFlag(FLAG_FRACT)) {
    setSystemFlag(FLAG_FRACT);
  }
  else if(getSystemFlag(FLAG_IRFRAC)) {
    setSystemFlag(FLAG_IRFRAC);
  }
  if(version <= 1012) {
    // These versions held the settings as bool lines of their own. Two names can lead to the same
    // flag; the rows run from top to bottom, so the lower one has the last word.
    static const struct { const char *name; int flag; } transfers[] = {
      {"zorb_G_DOUBLETAP", FLAG_G_DOUBLETAP}, {"HOME3", FLAG_HOME_TRIPLE}, {"MYM3", FLAG_MYM_TRIPLE},
      {"ShiftTimoutMode", FLAG_SHFT_4s}, {"BASE_HOME", FLAG_BASE_HOME}, {"SH_BASE_HOME", FLAG_BASE_HOME},
      {"BASE_MYM", FLAG_BASE_MYM}, {"zorb_BASE_SCREEN", FLAG_BASE_MYM},
    };
    bool transfer = false;
    for(const auto &t : transfers) {
      if(lookUp(lines, t.name, "bool", &value, &index) == lookupFound && parseTyped("bool", value, &bits)) {
        transfer = bits != 0;
      }
      if(transfer) {
        setSystemFlag(t.flag);
      }
      else {
        clearSystemFlag(t.flag);
      }
    }
  }
  // The memory image as the calculator's own accessors see it: every
  // register of a known type with its data in memory in use (matrices of 1
  // to 4095 rows and columns, long integers of at most 3328 bits), the
  // regions disjoint, program memory with its end marker and steps a run
  // can walk. A fault refuses the file; what was taken goes back to the
  // reset.
  if(!memoryImageIsSound(problem)) {
    for(const staged_t &stage : before) {
      memcpy(stage.address, stage.bytes.data(), stage.bytes.size());
    }
    // cursorFont is not in before, because its row points at the shadow and not at the variable
    // itself. It is therefore put back by hand, ahead of the reset.
    cursorFont = cursorFontBefore;
    doFnReset(CONFIRMED, false);
    return false;
  }

  // What is derived from the image. The screen starts blank, with every part
  // of the status bar drawn anew.
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, LCD_SET_VALUE);
  forceSBupdate();
  // The old lists are given back with the sizes taken from the file's region list. This must
  // follow the restoring of the allocator's tables, or it would free blocks in a ledger that does
  // not know them, and it must precede the scan that builds new lists.
  if(labelList != nullptr) {
    freePelmoBlocks(labelList, listBlocks[0]);
  }
  if(programList != nullptr) {
    freePelmoBlocks(programList, listBlocks[1]);
  }
  // Both pointers now lead to freed memory. They are cleared before scanLabelsAndPrograms() runs,
  // so that it cannot take the old lists for live ones.
  labelList = nullptr;
  programList = nullptr;
  scanLabelsAndPrograms();
  // The current step is found again from its numbers, which stay valid while the lists are
  // rebuilt. If the program begins at global step 21, local step 3 is global step 3 + 21 - 1 = 23.
  // The start may be stored as a negative number, so its magnitude is used. A program number
  // outside the new list leaves the restored pointers alone.
  if(currentProgramNumber >= 1 && currentProgramNumber <= numberOfPrograms) {
    const int32_t first = programList[currentProgramNumber - 1].step;
    defineCurrentProgramFromGlobalStepNumber(currentLocalStepNumber + (first < 0 ? -first : first) - 1);
    defineCurrentStep();
    defineFirstDisplayedStep();
    defineCurrentProgramFromCurrentStep();
  }
  printf("End of calc's restoration\n");
  fflush(stdout);
  if(!showRestoredMode()) {
    // The memory itself is good, so the answer stays true and the caller does not set the file
    // aside. The early return skips the last screen settings.
    return true;
  }
  if(catalog != 0) {
    clearSystemFlag(FLAG_ALPHA);
  }
  // The first refresh of the run draws it all.
  updateMatrixHeightCache();
  screenUpdatingMode = SCRUPD_AUTO;
  return true;
}

void _updateConstantsInEquations(void) {
  char word[64];
  for(uint16_t equation = 0; equation < numberOfFormulae; equation++) {
    if(allFormulae[equation].pointerToFormulaData == PELMO_NULL) {
      continue;
    }
    // The parser reports through lastErrorCode, so it must be clear before the call for the test
    // below to mean this equation.
    lastErrorCode = ERROR_NONE;
    // This first parse is a trial without the update: an equation that does not parse keeps its
    // text and the loop moves on. It also uses tmpString, which is why the text is copied there
    // afresh before the second parse.
    parseEquation(equation, EQUATION_PARSER_MVAR, word, tmpString);
    if(lastErrorCode != ERROR_NONE) {
      lastErrorCode = ERROR_NONE;
      continue;
    }
    snprintf(tmpString, TMP_STR_LENGTH, "%s", equationText(equation));
    // The switch is on for the second parse alone, so other uses of the parser are not affected.
    // What that parse leaves in tmpString is then stored as the new text.
    updateOldConstants = true;
    parseEquation(equation, EQUATION_PARSER_MVAR, word, tmpString);
    updateOldConstants = false;
    // A text the marks make too long keeps its old form.
    setEquation(equation, tmpString);
    lastErrorCode = ERROR_NONE;
  }
}

// Numbers up to 19 are taken as old option numbers and moved up by offset: 1 with offset 227 gives
// 228. From 20 on the value counts as already converted and is returned unchanged, so files of the
// present form pass through as well.
uint8_t convert001090400T001090500(uint8_t parameter, uint8_t offset) {
  return parameter <= 19 ? (uint8_t)(parameter + offset) : parameter;
}

void restoreCalc(void) {
  printf("RestoreCalc\n");
  // The reset comes first because the restore overwrites only what the file supplies; a variable
  // whose line is missing keeps the value set here.
  doFnReset(CONFIRMED, false);
  if(loadTestPrograms) {
    return;
  }
  const char *path = ioFilePathName(ioPathBackup);
  std::string text;
  const int read = ioFileReadWhole(path, MAX_BACKUP_BYTES, &text);
  // A file that is missing or cannot be read leaves the machine reset and is not renamed. One that
  // is too large goes on to the refusal below, where it is set aside.
  if(read != FILE_OK && read != FILE_TOO_LARGE) {
    printf("Cannot restore calc's memory from file %s! Performing RESET\n", path);
    return;
  }
  std::string problem = "it is larger than " + std::to_string(MAX_BACKUP_BYTES) + " bytes";
  // The size case is tested first, so the restore does not run on a text that was not read, and
  // the message prepared above is the one shown. Otherwise restoreFromBackupText() replaces it
  // with its own reason.
  if(read == FILE_TOO_LARGE || !restoreFromBackupText(text, &problem)) {
    // The next OFF writes a new backup: the refused one is kept beside it
    // (the newest refused only), so that the user can still look at it.
    const std::string kept = std::string(path) + ".refused";
    if(rename(path, kept.c_str()) == 0) {
      fprintf(stderr, "The backup file %s is refused: %s. It is kept as %s; the calculator starts from a reset.\n", path, problem.c_str(), kept.c_str());
    }
    else {
      fprintf(stderr, "The backup file %s is refused: %s. It could not be kept as %s (%s); the calculator starts from a reset.\n",
              path, problem.c_str(), kept.c_str(), strerror(errno));
    }
    // A refusal can come after values have been stored, so the machine is reset once more whatever
    // the reason was.
    doFnReset(CONFIRMED, false);
    return;
  }
  // The test values of the command line win over the restored registers.
  if(loadTestData) {
    addTestData();
  }
}

// The first call registers this same function for the confirmation and does nothing else; the
// confirmed call comes back here. It removes the backup and the save file. A file that does not
// exist counts as removed, while another error ends the loop, so the second file may then remain.
void fnDeleteBackup(uint16_t confirmation) {
  if(confirmation == NOT_CONFIRMED) {
    setConfirmationMode(fnDeleteBackup);
    return;
  }
  for(ioFilePath_t path : {ioPathBackup, ioPathSaveFile}) {
    if(remove(ioFilePathName(path)) != 0 && errno != ENOENT) {
      // errno is copied at once, because the calls that follow may change it.
      const int error = errno;
      char detail[80];
      snprintf(detail, sizeof(detail), "removing the backup failed with error code %d", error);
      displayCalcErrorMessage(ERROR_IO, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnDeleteBackup:", detail, ioFilePathName(path), nullptr);
      return;
    }
  }
}

// Uses the conversion of the restore, so a text is accepted here exactly when a real34 line with
// it would be. On a refusal *value is left unchanged.
bool backupReal34FromText(std::string_view text, real34_t *value) {
  staged_t stage;
  if(!stageReal("real34", text, value, &stage)) {
    return false;
  }
  memcpy(value, stage.bytes.data(), sizeof(real34_t));
  return true;
}
