// The backup file: the machine written and read back whole, the value
// texts, the version gates, files refused whole, the missing file and the
// atomic write.
#include "support/calculatorFixture.h"
#include "support/halStub.h"
#include "support/matrixTestSupport.h"
#include "support/programTestFixture.h"
#include "support/childWithDeadline.h"
#include "support/registerBytes.h"
#include "support/equationList.h"
#include "support/scratchFolder.h"
#include "support/writtenFileCases.h"

#include "core/entryState.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/programState.h"
#include "core/calculatorSettings.h"
#include "mathematics/shortIntegers.h"
#include "programming/manage.h"
#include "programming/programFiles.h"
#include "settings/backupFile.h"
#include "settings/fileLayer.h"
#include "settings/reset.h"
#include "solver/equation.h"
#include "statistics/stats.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "menus/keyAssignments.h"
#include "menus/softkeyPress.h"
#include "mathematics/matrix.h"
#include "ui/matrixEditor.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A fresh working folder for the test, removed afterwards.
class BackupFileTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(scratch.enter("fyrelBackup"));
  }
  void TearDown() override {
    scratch.remove();
  }
  ScratchFolder scratch;
  const std::string &folder = scratch.path;
};

// Every register kind, a named variable, a program, an equation, a sum,
// flags and settings away from the reset.
void fillCalculator(void) {
  const auto &kinds = everyRegisterKind();
  for(size_t i = 0; i < kinds.size(); i++) {
    kinds[i].put((calcRegister_t)(10 + i));
  }
  kinds[0].put(REGISTER_X);
  allocateNamedVariable("Kept", dtReal34, REAL34_SIZE_IN_BLOCKS);
  const calcRegister_t named = findNamedVariable("Kept");
  stringToReal34(REGISTER_REAL34_DATA(named), "2.5", &ctxtReal34);
  newEquation();
  setEquation(currentFormula, "A+B=C");
  for(const auto &[regist, value] : {std::pair<calcRegister_t, const char *>{REGISTER_X, "3"}, {REGISTER_Y, "4"}}) {
    reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(regist), value, &ctxtReal34);
  }
  fnSigmaAddRem(SIGMA_PLUS);
  fnSetFlag(17);
  fnSetFlag(FLAG_X);
  displayFormat = DF_FIX;
  displayFormatDigits = 5;
  currentAngularMode = amRadian;
  significantDigits = 20;
  fnSetWordSize(24);
}

std::vector<registerImage_t> everyRegister(void) {
  std::vector<registerImage_t> images;
  for(calcRegister_t r = 0; r < NUMBER_OF_GLOBAL_REGISTERS; r++) {
    images.push_back(imageOf(r));
  }
  const calcRegister_t named = findNamedVariable("Kept");
  if(named != INVALID_VARIABLE) {
    images.push_back(imageOf(named));
  }
  return images;
}

TEST_F(BackupFileTest, TheWholeMachineComesBackAndIsWrittenAgainTheSame) {
  fillCalculator();
  const std::vector<registerImage_t> before = everyRegister();
  const uint16_t flags[8] = {globalFlags[0], globalFlags[1], globalFlags[2], globalFlags[3], globalFlags[4], globalFlags[5], globalFlags[6], globalFlags[7]};
  const uint64_t system0 = systemFlags0, system1 = systemFlags1;
  const uint16_t formulae = numberOfFormulae;
  const void *sums = statisticalSumsPointer;
  ASSERT_NE(sums, nullptr);
  const std::string text = backupText();

  doFnReset(CONFIRMED, false);
  ASSERT_NE(everyRegister(), before);
  std::string problem;
  ASSERT_TRUE(restoreFromBackupText(text, &problem)) << problem;
  EXPECT_EQ(everyRegister(), before);
  EXPECT_EQ(0, memcmp(flags, globalFlags, sizeof(flags)));
  EXPECT_EQ(systemFlags0 & ~((uint64_t)1 << (FLAG_BCD % 64)), system0 & ~((uint64_t)1 << (FLAG_BCD % 64)));
  EXPECT_EQ(systemFlags1, system1);
  EXPECT_EQ(numberOfFormulae, formulae);
  EXPECT_EQ(statisticalSumsPointer, sums);
  EXPECT_EQ(displayFormat, DF_FIX);
  EXPECT_EQ(displayFormatDigits, 5);
  EXPECT_EQ(currentAngularMode, amRadian);
  EXPECT_EQ(shortIntegerWordSize, 24);
  EXPECT_EQ(shortIntegerMask, 0xFFFFFFu);
  // Written again from the restored machine: the same text, but for what
  // the rebuilt label and program lists change (they take new blocks): the
  // allocator's lists, the count of blocks in use, the two list pointers
  // and the memory lines of the old and new list blocks; and the clock text
  // of the status bar, which the restore marks to be drawn anew.
  const std::set<std::string> moved = {"numberOfFreeMemoryRegions", "freeMemoryRegions", "numberOfAllocatedMemoryRegions",
                                       "allocatedMemoryRegions", "pelmoMemInBlocks", "labelList", "programList", "oldTime"};
  auto entries = [](const std::string &whole) {
    std::vector<std::pair<std::string, std::string>> list;
    std::istringstream in(whole);
    std::string name;
    for(std::string line; std::getline(in, line);) {
      if(line.size() != 138 || line[137] != '\'') {
        name = line.substr(0, line.find(':'));
      }
      list.emplace_back(name, line);
    }
    return list;
  };
  const auto first = entries(text), second = entries(backupText());
  int ramLines = 0;
  size_t i = 0, j = 0;
  while(i < first.size() && j < second.size()) {
    if(moved.count(first[i].first) != 0 || moved.count(second[j].first) != 0) {
      i += moved.count(first[i].first);
      j += moved.count(second[j].first);
      continue;
    }
    EXPECT_EQ(first[i].first, second[j].first);
    if(first[i].second != second[j].second) {
      if(first[i].first == "ram") {
        ramLines++;
      }
      else {
        ADD_FAILURE() << first[i].second << " became " << second[j].second;
      }
    }
    i++;
    j++;
  }
  EXPECT_EQ(i, first.size());
  EXPECT_EQ(j, second.size());
  EXPECT_LE(ramLines, 4);
}

// The file holds the register being edited, not the editor's working copy:
// the editor comes back on the committed matrix, and its items work on it.
TEST_F(BackupFileTest, TheMatrixEditorComesBackOnTheCommittedMatrix) {
  setRealMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"});
  fnEditMatrix(NOPARAM);
  ASSERT_EQ(calcMode, CM_MIM);
  stringToReal34(&openMatrixMIMPointer.real34Matrix.matrixElements[0], "9", &ctxtReal34);   // not committed
  const std::string text = backupText();
  doFnReset(CONFIRMED, false);
  ASSERT_EQ(openMatrixMIMPointer.real34Matrix.matrixElements, nullptr);
  std::string problem;
  ASSERT_TRUE(restoreFromBackupText(text, &problem)) << problem;
  EXPECT_EQ(calcMode, CM_MIM);
  EXPECT_EQ(matrixIndex, REGISTER_X);
  ASSERT_NE(openMatrixMIMPointer.real34Matrix.matrixElements, nullptr);
  EXPECT_EQ(openMatrixMIMPointer.header.matrixRows, 2u);
  EXPECT_EQ(openMatrixMIMPointer.header.matrixColumns, 2u);
  EXPECT_EQ(real34Text(&openMatrixMIMPointer.real34Matrix.matrixElements[0]), "1");
  EXPECT_EQ(real34Text(&openMatrixMIMPointer.real34Matrix.matrixElements[3]), "4");
  lastErrorCode = ERROR_NONE;
  fnOldMatrix(NOPARAM);   // an editor item: refused without a working copy
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  mimFinalize();
  calcModeNormal();
}

// Switched off in the editor and on again, many times: the working copy is
// not written, so no memory is lost at each start, and the session that
// wrote the file keeps its uncommitted change.
TEST_F(BackupFileTest, StartsInTheMatrixEditorLoseNoMemory) {
  calcModel = USER_Fyrelf_g;
  setRealMatrix(REGISTER_X, 3, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
  fnEditMatrix(NOPARAM);
  ASSERT_EQ(calcMode, CM_MIM);
  const uint32_t freeInTheEditor = getFreeRamMemory();
  stringToReal34(&openMatrixMIMPointer.real34Matrix.matrixElements[4], "-5", &ctxtReal34);
  saveCalc();
  ASSERT_FALSE(backupWriteFailed);
  EXPECT_EQ(getFreeRamMemory(), freeInTheEditor);
  ASSERT_NE(openMatrixMIMPointer.real34Matrix.matrixElements, nullptr);
  EXPECT_EQ(real34Text(&openMatrixMIMPointer.real34Matrix.matrixElements[4]), "-5");
  for(int start = 0; start < 3; start++) {
    restoreCalc();
    ASSERT_EQ(calcMode, CM_MIM) << start;
    EXPECT_EQ(getFreeRamMemory(), freeInTheEditor) << start;
    EXPECT_EQ(real34Text(&openMatrixMIMPointer.real34Matrix.matrixElements[4]), "5") << start;
    saveCalc();
  }
  mimFinalize();
  calcModeNormal();
}

// An editor whose register no longer holds a matrix comes back as the
// normal mode, not as an editor without a copy whose every item fails.
TEST_F(BackupFileTest, AnEditorWithoutItsMatrixComesBackInTheNormalMode) {
  setRealMatrix(REGISTER_X, 1, 2, {"1", "2"});
  fnEditMatrix(NOPARAM);
  ASSERT_EQ(calcMode, CM_MIM);
  CalculatorTest::setReal(REGISTER_X, "5");
  const std::string saved = backupText();
  mimFinalize();
  doFnReset(CONFIRMED, false);
  std::string problem;
  ASSERT_TRUE(restoreFromBackupText(saved, &problem)) << problem;
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(matrixIndex, INVALID_VARIABLE);
  EXPECT_EQ(openMatrixMIMPointer.real34Matrix.matrixElements, nullptr);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "5");
}

// The key captions and the text cursor follow the restored mode; a mode the
// calculator does not know shows the fault screen.
TEST_F(BackupFileTest, TheRestoredModeSetsTheKeyCaptions) {
  const struct { uint8_t mode; char captions; bool cursor; } cases[] = {
    {CM_NORMAL, 'n', false}, {CM_PEM, 'n', false}, {CM_AIM, 'a', true}, {CM_NIM, 'n', true}, {CM_TIMER, 0, false},
  };
  for(const auto &c : cases) {
    calcMode = c.mode;
    const std::string text = backupText();
    doFnReset(CONFIRMED, false);
    halStubForgetKeyCaptions();
    std::string problem;
    ASSERT_TRUE(restoreFromBackupText(text, &problem)) << problem;
    EXPECT_EQ(calcMode, c.mode);
    EXPECT_EQ(halStubKeyCaptions(), c.captions) << (int)c.mode;
    EXPECT_EQ(cursorEnabled, c.cursor) << (int)c.mode;
    calcMode = CM_NORMAL;
    cursorEnabled = false;
  }
  calcMode = 99;
  const std::string text = backupText();
  doFnReset(CONFIRMED, false);
  std::string problem;
  ASSERT_TRUE(restoreFromBackupText(text, &problem)) << problem;
  EXPECT_EQ(calcMode, CM_BUG_ON_SCREEN);
  EXPECT_EQ(previousCalcMode, 99);
  calcMode = CM_NORMAL;
}

TEST_F(BackupFileTest, SaveCalcWritesTheFileThatRestoreCalcReads) {
  calcModel = USER_Fyrelf_g;
  CalculatorTest::setReal(REGISTER_Z, "-7.25");
  saveCalc();
  EXPECT_FALSE(backupWriteFailed);
  const std::string written = fileText("backupFyrel.cfg");
  ASSERT_FALSE(written.empty());
  doFnReset(CONFIRMED, false);
  restoreCalc();
  EXPECT_EQ(text(REGISTER_Z), "-7.25");
  // Not a Fyrel layout: nothing is written, the old file stays.
  calcModel = USER_Pelmo;
  CalculatorTest::setReal(REGISTER_Z, "1");
  saveCalc();
  EXPECT_EQ(fileText("backupFyrel.cfg"), written);
}

// Each dump line: 138 characters, offset, lower-case bytes, the printable
// bytes in the character column.
TEST_F(BackupFileTest, DumpLinesHaveTheirFixedLayout) {
  std::string text;
  uint8_t bytes[40];
  for(int i = 0; i < 40; i++) {
    bytes[i] = (uint8_t)(i == 33 ? 'A' : i == 34 ? 0x7F : i == 35 ? 0xC1 : 0xA0 + i);
  }
  ASSERT_TRUE(saveStateValue(&text, bytes, 40, "dump", "hexDump"));
  std::vector<std::string> lines;
  std::istringstream in(text);
  for(std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "dump:hexDump:40");
  EXPECT_EQ(lines[1].size(), 138u);
  EXPECT_EQ(lines[2].size(), 138u);
  EXPECT_EQ(lines[2].substr(0, 7 + 12), "00020  c0 41 7f c1 ");
  EXPECT_EQ(lines[2].substr(7 + 12, 3 * 28), std::string("c4 c5 c6 c7 ") + std::string(3 * 28 - 12, ' '));
  EXPECT_EQ(lines[2].substr(103), std::string(" ' A") + std::string(30, ' ') + "'");
  // A size of 0: the entry line alone.
  text.clear();
  ASSERT_TRUE(saveStateValue(&text, bytes, 0, "empty", "hexDump"));
  EXPECT_EQ(text, "empty:hexDump:0\n");
  // Integers by the width of their type word, pointers with the byte offset.
  text.clear();
  const int8_t minusOne = -1;
  const uint32_t nullBlock = 65535;
  saveStateValue(&text, &minusOne, 1, "cursorFont", "int8");
  saveStateValue(&text, &minusOne, 1, "byte", "uint8");
  saveStateValue(&text, &nullBlock, 4, "statisticalSumsPointer", "pelmoPtr");
  const float ten = 10.0f;
  saveStateValue(&text, &ten, 4, "graph_dx", "float");
  EXPECT_EQ(text, "cursorFont:int8:-1\nbyte:uint8:255\nstatisticalSumsPointer:pelmoPtr:65535 (0x3fffc)\ngraph_dx:float:1.00000000000000000000e+01\n");
}

// The value texts of "real34" and "real" against Python's decimal
// (tests/data/files/valueTexts.py).
TEST_F(BackupFileTest, RealValueTextsAreTheScientificStrings) {
  std::ifstream table(std::string(TEST_SOURCE_DIR) + "/data/files/valueTexts.txt");
  ASSERT_TRUE(table.good());
  int cases = 0;
  for(std::string line; std::getline(table, line);) {
    if(line.empty() || line[0] == '#') {
      continue;
    }
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for(std::string field; std::getline(parts, field, '|');) {
      fields.push_back(field.substr(field.find_first_not_of(' '), field.find_last_not_of(' ') - field.find_first_not_of(' ') + 1));
    }
    ASSERT_EQ(fields.size(), 3u) << line;
    real34_t x;
    realContext_t ctx = ctxtReal34;
    ctx.round = DEC_ROUND_HALF_EVEN;
    stringToReal34(&x, fields[0].c_str(), &ctx);
    std::string text;
    ASSERT_TRUE(saveStateValue(&text, &x, 16, "v", "real34"));
    EXPECT_EQ(text, "v:real34:" + fields[1] + "\n") << fields[0];
    real_t r;
    realContext_t wide = ctxtReal75;
    stringToReal(&r, fields[0].c_str(), &wide);
    text.clear();
    ASSERT_TRUE(saveStateValue(&text, &r, sizeof(r), "w", "real"));
    EXPECT_EQ(text, "w:real:" + fields[2] + "\n") << fields[0];
    cases++;
  }
  EXPECT_GE(cases, 15);
}

// Replaces the value of the first line of name with value.
std::string withLine(std::string text, const std::string &name, const std::string &line) {
  const size_t at = text[0] == name[0] && text.compare(0, name.size() + 1, name + ":") == 0 ? 0 : text.find("\n" + name + ":") + 1;
  const size_t end = text.find('\n', at);
  return text.replace(at, end - at, line);
}

TEST_F(BackupFileTest, VersionGates) {
  CalculatorTest::setReal(REGISTER_X, "42");
  const std::string text = backupText();
  struct { uint32_t version; bool taken; } gates[] = {{1010, false}, {1011, true}, {1012, true}, {1013, true}, {1014, true}, {1015, false}, {0, false}};
  for(const auto &gate : gates) {
    doFnReset(CONFIRMED, false);
    std::string problem;
    EXPECT_EQ(restoreFromBackupText(withLine(text, "backupVersion", "backupVersion:uint32:" + std::to_string(gate.version)), &problem), gate.taken) << gate.version;
    EXPECT_EQ(CalculatorTest::text(REGISTER_X), gate.taken ? "42" : "0") << gate.version;
  }
  // Another memory size.
  std::string problem;
  EXPECT_FALSE(restoreFromBackupText(withLine(text, "ramSizeInBlocks", "ramSizeInBlocks:uint32:16384"), &problem));
}

// Damaged files are refused whole: nothing of them is taken.
TEST_F(BackupFileTest, DamagedFilesAreRefusedWhole) {
  CalculatorTest::setReal(REGISTER_X, "42");
  const std::string text = backupText();
  const size_t ram = text.find("\nram:hexDump:");
  const size_t firstDump = text.find('\n', ram + 1) + 1;
  std::string upper = text;
  upper[firstDump + 7] = (char)toupper(upper[firstDump + 7]) == upper[firstDump + 7] ? 'G' : (char)toupper(upper[firstDump + 7]);
  std::string shortLine = text;
  shortLine.erase(firstDump + 130, 1);
  std::string longLine = text;
  longLine.insert(text.find("\nlastI:") + 1, "lastI:int16:" + std::string(250, '1') + "\n");
  // The letter-selection text of five letters and no end.
  std::string endlessText = text;
  {
    const size_t at = endlessText.find('\n', endlessText.find("\nasmBuffer:hexDump:5\n") + 1) + 1;
    std::string dump = "00000  ";
    for(int i = 0; i < 32; i++) {
      dump += i < 5 ? "41 " : "   ";
    }
    dump += " 'AAAAA" + std::string(27, ' ') + "'";
    endlessText.replace(at, 138, dump);
  }
  const struct { const char *what; std::string file; } cases[] = {
    {"a cut file", text.substr(0, text.size() / 2)},
    {"the last dump line cut", text.substr(0, text.size() - 40)},
    {"a text buffer without its end", endlessText},
    {"a non-number", withLine(text, "displayFormat", "displayFormat:uint8:x1")},
    {"a value beyond its type", withLine(text, "displayFormat", "displayFormat:uint8:256")},
    {"a negative unsigned value", withLine(text, "currentFormula", "currentFormula:uint16:-1")},
    {"a count beyond its table", withLine(text, "numberOfFreeMemoryRegions", "numberOfFreeMemoryRegions:int32:201")},
    {"a negative count", withLine(text, "numberOfFreeMemoryRegions", "numberOfFreeMemoryRegions:int32:-1")},
    {"a pointer outside memory", withLine(text, "allFormulae", "allFormulae:pelmoPtr:65534 (0x3fff8)")},
    {"an offset over 3", withLine(text, "currentStepOffset", "currentStepOffset:uint32:4")},
    {"a missing pointer", withLine(text, "labelList", "labelLost:pelmoPtr:0 (0x00000)")},
    {"a dump of another size", withLine(text, "ram", "ram:hexDump:262104")},
    {"an upper-case dump", upper},
    {"a dump line of 137 characters", shortLine},
    {"an over-long line", longLine},
    {"a real that is no number", withLine(text, "loBinR", "loBinR:real34:1.2.3")},
    {"a value of a wider type word its variable cannot hold", withLine(text, "currentAngularMode", "currentAngularMode:uint32:256")},
    {"an axis beyond the screen", withLine(text, "xzero", "xzero:uint32:400")},
    {"a cursor before the alpha text", withLine(text, "T_cursorPos", "T_cursorPos:int16:-1")},
    {"a float beyond its range", withLine(text, "graph_dx", "graph_dx:float:1e39")},
    {"a float with a comma", withLine(text, "graph_dx", "graph_dx:float:1,5")},
    {"a value of a part not built that is no number", withLine(text, "timerValue", "timerValue:uint32:-1")},
    {"a table not built pointing outside memory", withLine(text, "userMenus", "userMenus:pelmoPtr:65534 (0x3fff8)")},
  };
  for(const auto &c : cases) {
    doFnReset(CONFIRMED, false);
    std::string problem;
    EXPECT_FALSE(restoreFromBackupText(c.file, &problem)) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
    EXPECT_EQ(CalculatorTest::text(REGISTER_X), "0") << c.what;
  }
  // A missing value or a wrong type word keeps the reset value, the rest is
  // taken.
  doFnReset(CONFIRMED, false);
  std::string problem;
  EXPECT_TRUE(restoreFromBackupText(withLine(text, "calcModel", "calcModel:uint16:61"), &problem)) << problem;
  EXPECT_EQ(CalculatorTest::text(REGISTER_X), "42");
}

TEST_F(BackupFileTest, AMissingFileLeavesTheReset) {
  CalculatorTest::setReal(REGISTER_X, "42");
  restoreCalc();
  EXPECT_EQ(CalculatorTest::text(REGISTER_X), "0");
  std::string contents;
  EXPECT_EQ(ioFileReadWhole("backupFyrel.cfg", 100, &contents), FILE_ERROR);
}

// A write that fails leaves the old file byte for byte: over a file size
// limit (which binds root too) and over a folder in the target's place.
TEST_F(BackupFileTest, AFailedWriteLeavesTheOldFile) {
  calcModel = USER_Fyrelf_g;
  const std::string old = "the old backup\n";
  std::ofstream("backupFyrel.cfg") << old;
  const int status = runInChildWithDeadline([]() {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {100000, 100000};
    setrlimit(RLIMIT_FSIZE, &limit);
    saveCalc();
    return backupWriteFailed ? 0 : 1;
  }, 10);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fileText("backupFyrel.cfg"), old);
  std::filesystem::remove("backupFyrel.cfg");
  std::filesystem::create_directory("backupFyrel.cfg");
  saveCalc();
  EXPECT_TRUE(backupWriteFailed);
  EXPECT_TRUE(std::filesystem::is_directory("backupFyrel.cfg"));
  // No temporary is left behind.
  int entries = 0;
  for(const auto &entry : std::filesystem::directory_iterator(".")) {
    (void)entry;
    entries++;
  }
  EXPECT_EQ(entries, 1);
}


// Conversions of what older files hold, and the first of two lines of one
// name.
TEST_F(BackupFileTest, OlderFilesAreCarriedOver) {
  const std::string text = backupText();
  auto version = [&](uint32_t v, const std::string &extra) {
    std::string file = withLine(text, "backupVersion", "backupVersion:uint32:" + std::to_string(v));
    return file.insert(file.find("\nram:hexDump:") + 1, extra);
  };
  struct legacyCase_t {
    uint32_t    version;
    const char *lines;
    int         flag;
    bool        set;
  };
  const legacyCase_t cases[] = {
    {1012, "HOME3:bool:1\n", FLAG_HOME_TRIPLE, true},
    {1013, "HOME3:bool:1\n", FLAG_HOME_TRIPLE, false},   // only files up to 1012 carry it
    {1011, "zorb_G_DOUBLETAP:bool:1\n", FLAG_G_DOUBLETAP, true},
    {1012, "BASE_MYM:bool:1\nzorb_BASE_SCREEN:bool:0\n", FLAG_BASE_MYM, false},  // the later line wins
    {1012, "BASE_HOME:bool:1\n", FLAG_BASE_MYM, true},  // a missing line keeps the value before it
    {1014, "bcdDisplay:bool:1\n", FLAG_BCD, true},
    {1014, "", FLAG_BCD, false},
  };
  for(const legacyCase_t &c : cases) {
    doFnReset(CONFIRMED, false);
    std::string problem;
    ASSERT_TRUE(restoreFromBackupText(version(c.version, c.lines), &problem)) << problem;
    EXPECT_EQ(getSystemFlag(c.flag), c.set) << c.version << " " << c.lines;
  }
  // Values converted on reading.
  doFnReset(CONFIRMED, false);
  std::string file = withLine(withLine(text, "scrLock", "scrLock:uint8:7"), "SAVED_SIGMA_lastAddRem", "SAVED_SIGMA_lastAddRem:int8:-1");
  file = withLine(file, "lastFunc", "lastFunc:int16:5\nlastFunc:int16:6");
  std::string problem;
  ASSERT_TRUE(restoreFromBackupText(file, &problem)) << problem;
  EXPECT_EQ(scrLock, 3);
  EXPECT_EQ(SAVED_SIGMA_lastAddRem, 2);
  EXPECT_EQ(lastFunc, 5);
  EXPECT_EQ(convert001090400T001090500(1, 224), 225);
  EXPECT_EQ(convert001090400T001090500(19, 200), 219);
  EXPECT_EQ(convert001090400T001090500(20, 200), 20);
}


// Damaged files written apart from the calculator's writer, from the file
// format alone (tests/data/files/damagedBackups.py): each refused whole, for
// the fault it holds.
TEST_F(BackupFileTest, IndependentlyWrittenDamagedFilesAreRefused) {
  std::vector<writtenFileCase_t> written;
  ASSERT_NO_FATAL_FAILURE(writeFileCases("damagedBackups.py", folder, &written));
  int cases = 0;
  for(const auto &[name, reason] : written) {
    CalculatorTest::setReal(REGISTER_X, "42");
    std::string problem;
    EXPECT_FALSE(restoreFromBackupText(fileText(folder + "/" + name + ".cfg"), &problem)) << name;
    EXPECT_NE(problem.find(reason), std::string::npos) << name << ": " << problem;
    EXPECT_EQ(CalculatorTest::text(REGISTER_X), "42") << name;
    cases++;
  }
  EXPECT_GE(cases, 16);
}


// The one-shot file name is one buffer of 4096 bytes, which program files
// and the screen dump share; the backup never takes it.
TEST_F(BackupFileTest, TheBackupLeavesTheOneShotName) {
  static_assert(sizeof(_ioFileNameOverride) == 4096);
  const std::string longName(5000, 'n');
  setProgramFileNameOverride(longName.c_str());
  EXPECT_EQ(strlen(_ioFileNameOverride), 4095u);
  setProgramFileNameOverride("other.cfg");
  EXPECT_STREQ(_ioFileNameOverride, "other.cfg");
  calcModel = USER_Fyrelf_g;
  saveCalc();
  EXPECT_FALSE(backupWriteFailed);
  EXPECT_TRUE(std::filesystem::exists("backupFyrel.cfg"));
  EXPECT_FALSE(std::filesystem::exists("other.cfg"));
  EXPECT_STREQ(_ioFileNameOverride, "other.cfg");
  setProgramFileNameOverride(nullptr);
}


// The test values asked for on the command line are stored over what the
// backup restores.
TEST_F(BackupFileTest, TestDataIsStoredAfterTheRestore) {
  for(calcRegister_t r = 10; r <= 38; r++) {
    CalculatorTest::setReal(r, "7");
  }
  std::ofstream("backupFyrel.cfg") << backupText();
  doFnReset(CONFIRMED, false);
  loadTestData = true;
  restoreCalc();
  loadTestData = false;
  EXPECT_EQ(getRegisterDataType(34), dtLongInteger);
  EXPECT_EQ(getRegisterDataType(38), dtString);
  EXPECT_EQ(CalculatorTest::text(35), "7");  // not a test value: restored
}


// DELBkup asks first, then deletes the backup and the save file; missing
// files are no error, a file that cannot be removed is.
TEST_F(BackupFileTest, DelBkupDeletesBothFiles) {
  std::ofstream("backupFyrel.cfg") << "x";
  std::filesystem::create_directory("SAVFILES");
  std::ofstream("SAVFILES/Fyrel.sav") << "y";
  fnDeleteBackup(NOT_CONFIRMED);
  EXPECT_EQ(calcMode, CM_CONFIRMATION);
  EXPECT_TRUE(std::filesystem::exists("backupFyrel.cfg"));
  calcMode = CM_NORMAL;
  lastErrorCode = ERROR_NONE;
  fnDeleteBackup(CONFIRMED);
  EXPECT_FALSE(std::filesystem::exists("backupFyrel.cfg"));
  EXPECT_FALSE(std::filesystem::exists("SAVFILES/Fyrel.sav"));
  fnDeleteBackup(CONFIRMED);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // A folder with something in it in the backup's place cannot be removed.
  std::filesystem::create_directories("backupFyrel.cfg/inside");
  fnDeleteBackup(CONFIRMED);
  EXPECT_EQ(lastErrorCode, ERROR_IO);
}


// Register data that the calculator's own accessors would read wrongly: the
// file is refused and the calculator reset.
TEST_F(BackupFileTest, UnsoundRegisterDataIsRefused) {
  const auto &kinds = everyRegisterKind();
  struct unsound_t {
    const char *what;
    const char *kind;
    void (*spoil)(calcRegister_t regist);
  };
  const unsound_t cases[] = {
    {"matrix without rows", "real matrix 2x3", [](calcRegister_t r) { ((matrixHeader_t *)getRegisterDataPointer(r))->matrixRows = 0; }},
    {"long integer", "long integer", [](calcRegister_t r) { ((dataBlock_t *)getRegisterDataPointer(r))->dataMaxLengthInBlocks = 105; }},
    {"unknown type", "real in degrees", [](calcRegister_t r) { globalRegister[r].dataType = 12; }},
    {"no data", "real in degrees", [](calcRegister_t r) { globalRegister[r].pointerToRegisterData = PELMO_NULL; }},
    // The last block holds the end of program memory (0x85 0xB2 0xFF 0xFF): read as a length it runs far past the end.
    {"past the end", "long string", [](calcRegister_t r) { globalRegister[r].pointerToRegisterData = RAM_SIZE_IN_BLOCKS - 1; }},
  };
  for(const unsound_t &c : cases) {
    doFnReset(CONFIRMED, false);
    for(const auto &kind : kinds) {
      if(strcmp(kind.name, c.kind) == 0) {
        kind.put(20);
      }
    }
    CalculatorTest::setReal(REGISTER_X, "42");
    const registerHeader_t kept = globalRegister[20];
    const registerImage_t data = imageOf(20);
    c.spoil(20);
    const std::string text = backupText();
    globalRegister[20] = kept;
    memcpy(getRegisterDataPointer(20), data.bytes.data(), data.bytes.size());
    doFnReset(CONFIRMED, false);
    std::string problem;
    EXPECT_FALSE(restoreFromBackupText(text, &problem)) << c.what;
    EXPECT_NE(problem.find("register 20"), std::string::npos) << c.what << ": " << problem;
    EXPECT_EQ(CalculatorTest::text(REGISTER_X), "0") << c.what;
  }
}

} // namespace

// The keys' argument names live in the calculator memory: the backup keeps
// them with the keys they belong to. A size that does not fit the names
// drops them (the keys then have none) rather than reading past the table.
TEST_F(BackupFileTest, TheKeyNamesComeBackWithTheKeys) {
  loadProgramBytes(steps({label("AB"), END_STEP}));
  itemToBeAssigned = (int16_t)(ASSIGN_LABELS + findNamedLabel("AB") - FIRST_LABEL);
  ASSERT_TRUE(assignToKeyState(21, 2));
  ASSERT_TRUE(setUserKeyArgument(200, "LONGNAME"));
  itemToBeAssigned = 0;
  const calcKey_t key = kbd_usr[21];
  const std::string text = backupText();

  doFnReset(CONFIRMED, false);
  ASSERT_STREQ(userKeyArgument(21 * 6 + 2), "");
  std::string problem;
  ASSERT_TRUE(restoreFromBackupText(text, &problem)) << problem;
  EXPECT_STREQ(userKeyArgument(21 * 6 + 2), "AB");
  EXPECT_STREQ(userKeyArgument(200), "LONGNAME");
  EXPECT_EQ(userKeyLabelSize, 223 + 2 + 8);
  EXPECT_EQ(memcmp(&kbd_usr[21], &key, sizeof(key)), 0);
  ASSERT_TRUE(setUserKeyArgument(3, "X")) << "the table restored is a region of its own";
  EXPECT_STREQ(userKeyArgument(200), "LONGNAME");

  doFnReset(CONFIRMED, false);
  ASSERT_TRUE(restoreFromBackupText(withLine(text, "userKeyLabelSize", "userKeyLabelSize:uint16:300"), &problem)) << problem;
  EXPECT_STREQ(userKeyArgument(21 * 6 + 2), "");
  EXPECT_TRUE(userKeyArgumentsWellFormed());
}
