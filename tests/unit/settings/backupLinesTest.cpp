// The lines of the backup: every name written with its type word in the
// order of the format (tests/data/files/backupLines.txt), every value that
// the calculator keeps coming back from its line, the type words this
// calculator wrote before read too, the values of parts it does not have
// written as the reset gives them and not taken, and a refused file kept
// beside itself.
#include "support/calculatorFixture.h"
#include "support/scratchFolder.h"

#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/modeCodes.h"
#include "core/programState.h"
#include "core/stack.h"
#include "display/display.h"
#include "keyboard/entryRouting.h"
#include "keyboard/numberEntry.h"
#include "keyboard/stopwatch.h"
#include "programming/manage.h"
#include "screen/fontBrowser.h"
#include "screen/keyMapBrowser.h"
#include "screen/registerBrowser.h"
#include "settings/backupFile.h"
#include "settings/reset.h"
#include "solver/equation.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class BackupLinesTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(scratch.enter("fyrelBackupLines"));
  }
  void TearDown() override {
    scratch.remove();
  }
  ScratchFolder scratch;
};

struct formatLine_t {
  std::string name, type, oldType;
};

std::vector<formatLine_t> formatLines(void) {
  std::vector<formatLine_t> lines;
  std::ifstream table(std::string(TEST_SOURCE_DIR) + "/data/files/backupLines.txt");
  for(std::string line; std::getline(table, line);) {
    if(line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream fields(line);
    formatLine_t f;
    fields >> f.name >> f.type >> f.oldType;
    lines.push_back(f);
  }
  return lines;
}

bool isDumpLine(const std::string &line) {
  return line.size() == 138 && line[137] == '\'' && line[5] == ' ' && line[6] == ' ';
}

// The entry lines of a backup text by name (the first of each name).
std::map<std::string, std::string> entryLines(const std::string &text) {
  std::map<std::string, std::string> lines;
  std::istringstream in(text);
  for(std::string line; std::getline(in, line);) {
    if(!isDumpLine(line)) {
      lines.emplace(line.substr(0, line.find(':')), line);
    }
  }
  return lines;
}

// Replaces the first line of name with line.
std::string withLine(std::string text, const std::string &name, const std::string &line) {
  const size_t found = text.compare(0, name.size() + 1, name + ":") == 0 ? 0 : text.find("\n" + name + ":");
  EXPECT_NE(found, std::string::npos) << name;
  const size_t at = found == 0 ? 0 : found + 1;
  const size_t end = text.find('\n', at);
  return text.replace(at, end - at, line);
}

std::string typeOf(const std::string &name) {
  for(const formatLine_t &f : formatLines()) {
    if(f.name == name) {
      return f.type;
    }
  }
  ADD_FAILURE() << name << " is no line of the format";
  return "";
}

TEST_F(BackupLinesTest, EveryNameIsWrittenWithItsTypeWordInOrder) {
  const std::vector<formatLine_t> format = formatLines();
  ASSERT_EQ(format.size(), 237u);
  std::vector<std::string> written;
  std::istringstream in(backupText());
  for(std::string line; std::getline(in, line);) {
    if(!isDumpLine(line)) {
      const size_t first = line.find(':');
      written.push_back(line.substr(0, line.find(':', first + 1)));
    }
  }
  ASSERT_EQ(written.size(), format.size());
  for(size_t i = 0; i < format.size(); i++) {
    EXPECT_EQ(written[i], format[i].name + ":" + format[i].type) << "line " << i;
  }
}

// Each value the calculator keeps, put into the file away from what the
// reset gives: the restored calculator writes the same line again.
TEST_F(BackupLinesTest, EveryKeptValueComesBackFromItsLine) {
  const struct { const char *name; const char *value; } kept[] = {
    {"lastI", "3"}, {"lastJ", "2"}, {"lastFunc", "12"}, {"lastParam", "7"},
    {"tam.function", "33"}, {"tam.alpha", "1"}, {"tam.currentOperation", "4"}, {"tam.dot", "1"}, {"tam.indirect", "1"},
    {"tam.digitsSoFar", "2"}, {"tam.value", "42"}, {"tam.min", "1"}, {"tam.max", "99"},
    {"xCursor", "10"}, {"yCursor", "20"}, {"firstGregorianDay", "2299161"}, {"denMax", "100"}, {"lastDenominator", "99999"},
    {"displayFormat", "1"}, {"displayFormatDigits", "6"}, {"timeDisplayFormatDigits", "2"}, {"shortIntegerWordSize", "32"},
    {"significantDigits", "16"}, {"fractionDigits", "10"}, {"shortIntegerMode", "0"}, {"currentAngularMode", "0"},
    {"scrLock", "2"}, {"roundingMode", "3"}, {"nextChar", "1"}, {"alphaCase", "1"},
    {"hourGlassIconEnabled", "1"}, {"watchIconEnabled", "1"}, {"serialIOIconEnabled", "1"}, {"printerIconEnabled", "1"},
    {"entryStatus", "3"}, {"cursorEnabled", "1"}, {"cursorFont", "2"}, {"shiftF", "1"}, {"shiftG", "1"},
    {"lastErrorCode", "5"}, {"previousErrorCode", "3"}, {"nimNumberPart", "2"}, {"displayStack", "3"}, {"hexDigits", "2"},
    {"errorMessageRegisterLine", "101"}, {"shortIntegerMask", "4294967295"}, {"shortIntegerSignBit", "2147483648"},
    {"funcOK", "0"}, {"exponentSignLocation", "3"}, {"denominatorLocation", "2"}, {"imaginaryExponentSignLocation", "4"},
    {"imaginaryMantissaSignLocation", "5"}, {"lineTWidth", "77"}, {"lastIntegerBase", "16"}, {"lastCatalogPosition", "9"},
    {"exponentLimit", "99"}, {"exponentHideLimit", "12"}, {"keyActionProcessed", "1"}, {"thereIsSomethingToUndo", "1"},
    {"pemCursorIsZerothStep", "1"}, {"skippedStackLines", "1"}, {"numberOfTamMenusToPop", "2"},
    {"lrSelection", "7"}, {"lrSelectionUndo", "3"}, {"amortP1", "2"}, {"amortP2", "24"}, {"lrChosen", "4"}, {"lrChosenUndo", "2"},
    {"lastPlotMode", "1"}, {"plotSelection", "4"}, {"graph_dx", "2.50000000000000000000e-01"}, {"graph_dy", "1.25000000000000000000e+00"},
    {"roundedTicks", "0"}, {"PLOT_INTG", "1"}, {"PLOT_DIFF", "1"}, {"PLOT_RMS", "1"}, {"PLOT_SHADE", "1"}, {"PLOT_AXIS", "1"},
    {"PLOT_ZMY", "-3"}, {"PLOT_ZOOM", "255"}, {"plotmode", "0"},
    {"tick_int_x", "5.00000000000000000000e-01"}, {"tick_int_y", "2.00000000000000000000e+00"},
    {"x_min", "-3.50000000000000000000e+00"}, {"x_max", "7.25000000000000000000e+00"},
    {"y_min", "-1.50000000000000000000e+00"}, {"y_max", "4.00000000000000000000e+00"},
    {"xzero", "200"}, {"yzero", "120"}, {"regStatsXY", "105"}, {"matrixIndex", "104"}, {"currentViewRegister", "12"},
    {"currentSolverStatus", "3"}, {"currentSolverProgram", "2"}, {"currentSolverVariable", "1000"},
    {"currentInputVariable", "101"}, {"SAVED_SIGMA_LASTX", "2.5"}, {"SAVED_SIGMA_LASTY", "-4"}, {"SAVED_SIGMA_lastAddRem", "1"},
    {"currentMvarLabel", "33"}, {"graphVariabl1", "7"}, {"drawHistogram", "1"}, {"lrSelectionHistobackup", "5"},
    {"lrChosenHistobackup", "2"}, {"loBinR", "1.5"}, {"nBins", "10"}, {"hiBinR", "3.5"}, {"histElementXorY", "1"},
    {"Norm_Key_00.func", "12"}, {"Norm_Key_00.used", "1"}, {"Input_Default", "2"}, {"T_cursorPos", "3"},
    {"multiEdLines", "3"}, {"current_cursor_x", "4"}, {"current_cursor_y", "1"}, {"xMultiLineEdOffset", "2"},
    {"yMultiLineEdOffset", "2"}, {"showRegis", "102"}, {"overrideShowBottomLine", "1"}, {"displayStackSHOIDISP", "1"},
    {"ListXYposition", "3"}, {"DRG_Cycling", "1"}, {"displayAIMbufferoffset", "2"}, {"bcdDisplaySign", "220"},
    {"DM_Cycling", "1"}, {"LongPressM", "224"}, {"LongPressF", "221"}, {"gapItemLeft", "820"}, {"gapItemRight", "820"},
    {"gapItemRadix", "873"}, {"lastCenturyHighUsed", "1950"}, {"grpGroupingLeft", "4"}, {"grpGroupingGr1LeftOverflow", "1"},
    {"grpGroupingGr1Left", "2"}, {"grpGroupingRight", "5"}, {"firstDayOfWeek", "7"}, {"firstWeekOfYearDay", "1"},
    {"dispBase", "16"}, {"calcModel", "62"}, {"printerState.printer_model", "1"},
    {"printerState.print_on", "1"}, {"printerState.delay", "7"},
  };
  // What the reset leaves as it was, set apart from the values below.
  alphaCase = AC_UPPER;
  thereIsSomethingToUndo = false;
  pemCursorIsZerothStep = false;
  graphVariabl1 = INVALID_VARIABLE;
  std::string file = backupText();
  const std::map<std::string, std::string> reset = entryLines(file);
  for(const auto &k : kept) {
    const std::string line = std::string(k.name) + ":" + typeOf(k.name) + ":" + k.value;
    EXPECT_NE(reset.at(k.name), line) << k.name << ": the value must differ from the reset's";
    file = withLine(file, k.name, line);
  }
  std::string problem;
  ASSERT_TRUE(restoreFromBackupText(file, &problem)) << problem;
  const std::map<std::string, std::string> again = entryLines(backupText());
  for(const auto &k : kept) {
    EXPECT_EQ(again.at(k.name), std::string(k.name) + ":" + typeOf(k.name) + ":" + k.value);
  }
}

// The texts of the entry buffers come back whole.
TEST_F(BackupLinesTest, TheTextBuffersComeBack) {
  struct { const char *name; char *buffer; size_t size; const char *text; } buffers[] = {
    {"errorMessage", errorMessage, ERROR_MESSAGE_LENGTH, "a kept detail text"},
    {"nimBufferDisplay", nimBufferDisplay, NIM_BUFFER_LENGTH, "12.5e-3"},
    {"asmBuffer", asmBuffer, ASM_BUFFER_LENGTH, "SI"},
    {"displayValueX", displayValueX, DISPLAY_VALUE_LEN, "3.14159"},
  };
  for(const auto &b : buffers) {
    memset(b.buffer, 0, b.size);
    strcpy(b.buffer, b.text);
  }
  const std::string file = backupText();
  doFnReset(CONFIRMED, false);
  for(const auto &b : buffers) {
    memset(b.buffer, 0, b.size);
  }
  std::string problem;
  ASSERT_TRUE(restoreFromBackupText(file, &problem)) << problem;
  for(const auto &b : buffers) {
    EXPECT_STREQ(b.buffer, b.text) << b.name;
  }
}

// The values of parts this calculator does not have: a file's value is
// read and checked but not taken, the reset's value is written again.
TEST_F(BackupLinesTest, ValuesOfPartsNotBuiltAreWrittenAsTheResetGivesThem) {
  const struct { const char *name; const char *value; } notBuilt[] = {
    {"screenChange", "1"}, {"iterations", "1"},
  };
  std::string file = backupText();
  const std::map<std::string, std::string> reset = entryLines(file);
  for(const auto &n : notBuilt) {
    file = withLine(file, n.name, std::string(n.name) + ":" + typeOf(n.name) + ":" + n.value);
  }
  std::string problem;
  ASSERT_TRUE(restoreFromBackupText(file, &problem)) << problem;
  const std::map<std::string, std::string> again = entryLines(backupText());
  for(const auto &n : notBuilt) {
    EXPECT_EQ(again.at(n.name), reset.at(n.name));
  }
  EXPECT_EQ(again.at("userMenus"), "userMenus:pelmoPtr:65535 (0x3fffc)");
}

// The browsers' places and the stopwatch's times come back from the file
// as they were left.
TEST_F(BackupLinesTest, BrowserAndStopwatchValuesComeBackFromTheFile) {
  const struct { const char *name; const char *value; } browsers[] = {
    {"rbrRegister", "5"}, {"currentRegisterBrowserScreen", "12"}, {"currentFntScr", "3"}, {"currentFlgScr", "2"},
    {"rbr1stDigit", "0"}, {"rbrMode", "2"}, {"showContent", "0"}, {"numScreensTinyFont", "4"}, {"lastFlgScr", "4"}, {"currentAsnScr", "5"},
    {"timerCraAndDeciseconds", "3"}, {"timerValue", "5000"}, {"timerTotalTime", "9000"},
  };
  std::string file = backupText();
  for(const auto &b : browsers) {
    file = withLine(file, b.name, std::string(b.name) + ":" + typeOf(b.name) + ":" + b.value);
  }
  std::string problem;
  ASSERT_TRUE(restoreFromBackupText(file, &problem)) << problem;
  const std::map<std::string, std::string> again = entryLines(backupText());
  for(const auto &b : browsers) {
    EXPECT_EQ(again.at(b.name), std::string(b.name) + ":" + typeOf(b.name) + ":" + b.value);
  }
  EXPECT_EQ(currentRegisterBrowserScreen, 12);
  EXPECT_EQ(rbrMode, RBR_NAMED);
  EXPECT_FALSE(showContent);
  EXPECT_EQ(currentFntScr, 3);
  EXPECT_EQ(currentAsnScr, 5);
  EXPECT_EQ(timerValue, 5000u);
  EXPECT_EQ(timerTotalTime, 9000u);
  EXPECT_EQ(timerCraAndDeciseconds, 3);
}

// Files of this calculator written before hold five values under other
// type words: both are read, the format's word is written again.
TEST_F(BackupLinesTest, TheTypeWordsWrittenBeforeAreReadToo) {
  const std::string file = backupText();
  const std::map<std::string, std::string> lines = entryLines(file);
  const uint32_t levels = (uint32_t)std::stoul(lines.at("allSubroutineLevels").substr(std::string("allSubroutineLevels:uint32:").size()));
  const struct { const char *name; std::string before; std::string after; } words[] = {
    {"currentAngularMode", "currentAngularMode:uint8:0", "currentAngularMode:uint32:0"},
    {"cursorEnabled", "cursorEnabled:bool:1", "cursorEnabled:uint8:1"},
    {"lastPlotMode", "lastPlotMode:uint8:1", "lastPlotMode:uint16:1"},
    {"freeProgramBytes", "freeProgramBytes:uint32:" + std::to_string(freeProgramBytes), lines.at("freeProgramBytes")},
    {"allSubroutineLevels", "allSubroutineLevels:uint16:" + std::to_string(levels >> 16), lines.at("allSubroutineLevels")},
  };
  for(const auto &w : words) {
    doFnReset(CONFIRMED, false);
    std::string problem;
    ASSERT_TRUE(restoreFromBackupText(withLine(file, w.name, w.before), &problem)) << w.name << ": " << problem;
    EXPECT_EQ(entryLines(backupText()).at(w.name), w.after);
  }
}

// A program memory of more than 65535 free bytes: its count in the file's
// 16 bits is the low half, and the memory image gives the rest.
TEST_F(BackupLinesTest, FreeProgramBytesBeyondSixteenBitsComeBack) {
  ASSERT_TRUE(makeRoomInProgramMemory(70000));
  const uint32_t free = freeProgramBytes;
  ASSERT_GT(free, 65535u);
  const std::string file = backupText();
  EXPECT_EQ(entryLines(file).at("freeProgramBytes"), "freeProgramBytes:uint16:" + std::to_string(free & 0xFFFF));
  doFnReset(CONFIRMED, false);
  std::string problem;
  ASSERT_TRUE(restoreFromBackupText(file, &problem)) << problem;
  EXPECT_EQ(freeProgramBytes, free);
  // A count whose low half disagrees with the memory image refuses the file.
  doFnReset(CONFIRMED, false);
  EXPECT_FALSE(restoreFromBackupText(withLine(file, "freeProgramBytes", "freeProgramBytes:uint16:" + std::to_string((free + 4) & 0xFFFF)), &problem));
}

// The softkey underline of older files sets the two flags; a present file,
// which has no such line, leaves them as saved.
TEST_F(BackupLinesTest, TheOldUnderlineSettingSetsItsFlags) {
  forceSystemFlag(FLAG_FGLNLIM, true);
  forceSystemFlag(FLAG_FGLNFUL, false);
  const std::string file = backupText();
  const struct { const char *line; bool limited, full; } cases[] = {
    {"", true, false},
    {"fgLN:uint8:0\n", false, false},
    {"fgLN:uint8:1\n", false, true},
    {"fgLN:uint8:2\n", true, false},
    {"fgLN:uint8:227\n", false, false},
    {"fgLN:uint8:228\n", false, true},
    {"fgLN:uint8:50\n", true, false},     // no choice of the setting: the flags as saved
    {"fgLN:uint16:1\n", true, false},     // another type word: not read
  };
  for(const auto &c : cases) {
    doFnReset(CONFIRMED, false);
    std::string withUnderline = file;
    withUnderline.insert(withUnderline.find("\nram:hexDump:") + 1, c.line);
    std::string problem;
    ASSERT_TRUE(restoreFromBackupText(withUnderline, &problem)) << problem;
    EXPECT_EQ(getSystemFlag(FLAG_FGLNLIM), c.limited) << c.line;
    EXPECT_EQ(getSystemFlag(FLAG_FGLNFUL), c.full) << c.line;
  }
}

// Every refusal at start keeps the file beside itself under the name the
// refusal line gives (the newest refused file only), so that the next OFF
// does not write over it; the calculator starts from a reset.
TEST_F(BackupLinesTest, ARefusedFileIsKeptBesideItself) {
  CalculatorTest::setReal(REGISTER_X, "42");
  const std::string text = backupText();
  const struct { const char *what; std::string file; std::vector<std::string> said; } cases[] = {
    {"a newer version", withLine(text, "backupVersion", "backupVersion:uint32:1015"), {"1015", "1014"}},
    {"an older version", withLine(text, "backupVersion", "backupVersion:uint32:1010"), {"too old"}},
    {"a cut file", text.substr(0, text.size() / 2), {"ram"}},
    {"a file over 4 MB", text + std::string(4u * 1024u * 1024u, '\n'), {"larger than"}},
  };
  std::ofstream("backupFyrel.cfg.refused") << "an older refused file\n";
  for(const auto &c : cases) {
    std::ofstream("backupFyrel.cfg", std::ios::binary) << c.file;
    testing::internal::CaptureStderr();
    restoreCalc();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists("backupFyrel.cfg")) << c.what;
    EXPECT_EQ(fileText("backupFyrel.cfg.refused"), c.file) << c.what;
    EXPECT_NE(said.find("kept as backupFyrel.cfg.refused"), std::string::npos) << c.what << ": " << said;
    for(const std::string &word : c.said) {
      EXPECT_NE(said.find(word), std::string::npos) << c.what << ": " << said;
    }
    EXPECT_EQ(CalculatorTest::text(REGISTER_X), "0") << c.what;
  }
  // A file that is taken stays where it is.
  std::ofstream("backupFyrel.cfg", std::ios::binary) << text;
  restoreCalc();
  EXPECT_EQ(CalculatorTest::text(REGISTER_X), "42");
  EXPECT_EQ(fileText("backupFyrel.cfg"), text);
}

} // namespace
