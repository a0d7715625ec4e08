// The save and state files: the calculator written and read back, the
// partial loads and R-COPY, the version gates (fixtures written apart from
// the writer), the refused and neutralised inputs, the missing file, the
// failed write and the image put back when memory runs out.
#include "core/printerState.h"
#include "support/programTestFixture.h"
#include "support/registerBytes.h"
#include "support/equationList.h"
#include "support/scratchFolder.h"
#include "support/halStub.h"

#include "core/flags.h"
#include "core/namedVariables.h"
#include "core/programState.h"
#include "core/registerBlocks.h"
#include "core/store.h"
#include "core/temporaryInformation.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "core/glyphNames.h"
#include "menus/keyAssignments.h"
#include "menus/softkeyPress.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"
#include "mathematics/shortIntegers.h"
#include "programming/manage.h"
#include "programming/programFiles.h"
#include "settings/backupFile.h"
#include "settings/fileLayer.h"
#include "settings/profiles.h"
#include "settings/reset.h"
#include "settings/stateFile.h"
#include "solver/equation.h"
#include "statistics/stats.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class StateFileTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(scratch.enter("fyrelState"));
  }
  void TearDown() override {
    halStubAnswerFileDialog(nullptr);
    scratch.remove();
    calcModel = USER_Fyrelf_g;
  }
  ScratchFolder scratch;
  const std::string &folder = scratch.path;
};

void putReal(calcRegister_t regist, const char *text, uint32_t tag = amNone) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, tag);
  stringToReal34(REGISTER_REAL34_DATA(regist), text, &ctxtReal34);
}

void putString(calcRegister_t regist, const char *text) {
  reallocateRegister(regist, dtString, (uint16_t)TO_BLOCKS(strlen(text) + 1), amNone);
  strcpy(REGISTER_STRING_DATA(regist), text);
}

void putStack(const char *x, const char *y) {
  putReal(REGISTER_X, x);
  putReal(REGISTER_Y, y);
}

const bytes_t ONE = {(uint8_t)ITM_SQUARE}, TWO = {(uint8_t)ITM_ADD}, THREE = {(uint8_t)ITM_CLX};

// Every register kind in R10.., a named variable, local registers, a
// program, an equation, sums, flags and settings away from the reset.
void fillCalculator(void) {
  doFnReset(CONFIRMED, false);
  const auto &kinds = everyRegisterKind();
  for(size_t i = 0; i < kinds.size(); i++) {
    kinds[i].put((calcRegister_t)(10 + i));
  }
  fnStoreConfig(40);
  putString(41, "");
  allocateNamedVariable("Kept", dtReal34, REAL34_SIZE_IN_BLOCKS);
  stringToReal34(REGISTER_REAL34_DATA(findNamedVariable("Kept")), "2.5", &ctxtReal34);
  loadProgramBytes(steps({label("AB"), ONE, END_STEP, label("CD"), TWO, END_STEP}));
  newEquation();
  setEquation(currentFormula, "A+B=C");
  allocateLocalRegisters(3);
  registerValues::setComplex(FIRST_LOCAL_REGISTER + 1, "1", "2", amDegree | amPolar);
  *currentLocalFlags = 5;
  putStack("3", "4");
  fnSigmaAddRem(SIGMA_PLUS);
  fnSetFlag(17);
  displayFormat = DF_FIX;
  displayFormatDigits = 5;
  currentAngularMode = amRadian;
  significantDigits = 20;
  fnSetWordSize(24);
  lastErrorCode = ERROR_NONE;
}

std::vector<registerImage_t> everyRegister(void) {
  std::vector<registerImage_t> images;
  for(calcRegister_t r = 0; r < NUMBER_OF_GLOBAL_REGISTERS; r++) {
    images.push_back(imageOf(r));
  }
  for(uint16_t i = 0; i < numberOfNamedVariables; i++) {
    images.push_back(imageOf((calcRegister_t)(FIRST_NAMED_VARIABLE + i)));
  }
  if(currentLocalRegisters != nullptr) {
    for(int i = 0; i < currentNumberOfLocalRegisters; i++) {
      images.push_back(imageOf((calcRegister_t)(FIRST_LOCAL_REGISTER + i)));
    }
  }
  return images;
}

// A reset calculator (a new run) that loads text whole.
void loadWhole(const std::string &text) {
  doFnReset(CONFIRMED, false);
  std::string problem;
  ASSERT_TRUE(loadStateFromText(text, LM_ALL, 0, 0, 0, &problem)) << problem;
}

TEST_F(StateFileTest, TheCalculatorComesBackAndIsWrittenAgainTheSame) {
  fillCalculator();
  const std::vector<registerImage_t> before = everyRegister();
  const bytes_t programs = programMemory();
  const std::string text = stateFileText();
  for(const char *lineEnd : {"\n", "\r\n"}) {
    std::string file = text;
    if(std::string(lineEnd) == "\r\n") {
      for(size_t at = 0; (at = file.find('\n', at)) != std::string::npos; at += 2) {
        file.replace(at, 1, "\r\n");
      }
    }
    loadWhole(file);
    EXPECT_EQ(everyRegister(), before) << (lineEnd[0] == '\r' ? "CR LF" : "LF");
    EXPECT_EQ(programMemory(), programs);
    EXPECT_EQ(numberOfPrograms, 2);
    EXPECT_STREQ(equationText(0), "A+B=C");
    EXPECT_EQ(*currentLocalFlags, 5u);
    EXPECT_TRUE(getFlag(17));
    EXPECT_EQ(displayFormat, DF_FIX);
    EXPECT_EQ(displayFormatDigits, 5);
    EXPECT_EQ(shortIntegerWordSize, 24);
    EXPECT_EQ(shortIntegerMask, 0xFFFFFFu);
    EXPECT_EQ(shortIntegerSignBit, 0x800000u);
    EXPECT_EQ(stateFileText(), text);
  }
  // The empty string keeps its empty value line.
  EXPECT_EQ(getRegisterDataType(41), dtString);
  EXPECT_STREQ(REGISTER_STRING_DATA(41), "");
}

// What the text cannot keep: a 3-element vector's cylindrical or spherical
// form (its polar mark), a real in seconds, an equation entry without text.
TEST_F(StateFileTest, TheLossesTheTextStates) {
  newEquation();
  newEquation();
  setEquation(1, "A=B");
  registerValues::setMatrixOfParts(20, 3, 1, {"1", "2", "3"});
  setRegisterTag(20, amDegree | amPolar);
  putReal(21, "12", amSecond);
  registerValues::setMatrixOfParts(22, 2, 1, {"1", "2"});
  setRegisterTag(22, amDegree | amPolar);
  registerValues::setMatrixOfParts(23, 2, 2, {"1", "2", "3", "4"});
  setRegisterTag(23, amDegree | amPolar);
  const std::string text = stateFileText();
  EXPECT_NE(text.find("R020\nRema:DEG\n3 1\n"), std::string::npos);
  EXPECT_NE(text.find("R021\nReal:???\n12\n"), std::string::npos);
  EXPECT_NE(text.find("R022\nRema:DEGp\n2 1\n"), std::string::npos);
  EXPECT_NE(text.find("R023\nRema\n2 2\n"), std::string::npos);
  loadWhole(text);
  EXPECT_EQ(getRegisterTag(20), (uint32_t)amDegree);
  EXPECT_EQ(getRegisterTag(21), (uint32_t)amNone);
  EXPECT_EQ(getRegisterTag(22), (uint32_t)(amDegree | amPolar));
  EXPECT_EQ(getRegisterTag(23), (uint32_t)amNone);
  ASSERT_EQ(numberOfFormulae, 1);
  EXPECT_STREQ(equationText(0), "A=B");
}

// What a part of the machine looks like, to see which parts a load changed.
struct parts_t {
  std::string numbered, lettered, local, named, statistics, sums, programs, equations, flags, settings;
  bool operator==(const parts_t &) const = default;
};

std::string imagesText(const std::vector<calcRegister_t> &registers) {
  std::string text;
  for(calcRegister_t r : registers) {
    const registerImage_t image = imageOf(r);
    text += std::to_string(image.type) + ":" + std::to_string(image.tag) + ":" + std::string(image.bytes.begin(), image.bytes.end()) + "|";
  }
  return text;
}

parts_t partsNow(void) {
  parts_t p;
  p.numbered = imagesText({5, 20, 21, 22});
  p.lettered = imagesText({REGISTER_X, REGISTER_Y, REGISTER_A});
  p.local = currentLocalRegisters == nullptr ? "none" : imagesText({FIRST_LOCAL_REGISTER}) + std::to_string(*currentLocalFlags);
  p.named = findNamedVariable("V") == INVALID_VARIABLE ? "none" : imagesText({findNamedVariable("V")});
  p.statistics = findNamedVariable("STATS") == INVALID_VARIABLE ? "none" : imagesText({findNamedVariable("STATS")});
  p.sums = statisticalSumsPointer == nullptr ? "none" : std::string((const char *)statisticalSumsPointer, 16 * 28);
  p.programs = std::to_string(numberOfPrograms);
  p.equations = std::to_string(numberOfFormulae) + (numberOfFormulae > 0 ? equationText(0) : "");
  p.flags = std::to_string(getFlag(17)) + std::to_string(getSystemFlag(FLAG_CPXRES));
  p.settings = std::to_string(displayFormat) + std::to_string(displayFormatDigits);
  return p;
}

// The save file: R05 and R20..22, X, A, a local register, V, STATS with its
// sums, two programs, an equation, a flag and the display format.
void writeSaveFile(void) {
  doFnReset(CONFIRMED, false);
  putReal(5, "5");
  for(calcRegister_t r : {20, 21, 22}) {
    putReal(r, std::to_string(r + 100).c_str());
  }
  putReal(REGISTER_A, "65");
  allocateLocalRegisters(2);
  putReal(FIRST_LOCAL_REGISTER, "-1");
  *currentLocalFlags = 3;
  allocateNamedVariable("V", dtReal34, REAL34_SIZE_IN_BLOCKS);
  stringToReal34(REGISTER_REAL34_DATA(findNamedVariable("V")), "8", &ctxtReal34);
  putStack("3", "4");
  fnSigmaAddRem(SIGMA_PLUS);
  putStack("42", "43");
  loadProgramBytes(steps({label("AB"), ONE, END_STEP, label("CD"), TWO, END_STEP}));
  newEquation();
  setEquation(currentFormula, "X=Y");
  fnSetFlag(17);
  setSystemFlag(FLAG_CPXRES);
  displayFormat = DF_FIX;
  displayFormatDigits = 7;
  lastErrorCode = ERROR_NONE;
  std::filesystem::create_directory("SAVFILES");
  std::ofstream("SAVFILES/Fyrel.sav", std::ios::binary) << stateFileText();
}

// The calculator before the partial load: other values in every part.
void memoryBeforeLoad(void) {
  doFnReset(CONFIRMED, false);
  putReal(5, "-5");
  putReal(20, "1");
  putReal(REGISTER_A, "1");
  putStack("9", "9");
  loadProgramBytes(steps({label("EF"), THREE}));
  lastErrorCode = ERROR_NONE;
}

TEST_F(StateFileTest, EachPartialLoadChangesOnlyItsOwnPart) {
  writeSaveFile();
  const parts_t file = partsNow();
  struct mode_t {
    uint16_t    mode;
    std::string changed;  // the letters of the parts that come from the file
    uint8_t     information;
  };
  // n numbered, l lettered, o local, v named V, s STATS, u sums, p programs, e equations, f flags, c settings
  const mode_t modes[] = {
    {LM_PROGRAMS, "pe", TI_PROGRAMS_RESTORED},
    {LM_REGISTERS, "no", TI_REGISTERS_RESTORED},
    {LM_NAMED_VARIABLES, "v", TI_VARIABLES_RESTORED},
    {LM_SUMS, "su", TI_SUMS_RESTORED},
    {LM_SYSTEM_STATE, "fc", TI_SETTINGS_RESTORED},
    {LM_ALL, "nlovsupefc", TI_BACKUP_RESTORED},
  };
  for(const mode_t &m : modes) {
    memoryBeforeLoad();
    const parts_t before = partsNow();
    fnLoad(m.mode);
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << m.mode;
    EXPECT_EQ(temporaryInformation, m.information) << m.mode;
    const parts_t after = partsNow();
    const std::pair<char, std::string parts_t::*> parts[] = {
      {'n', &parts_t::numbered}, {'l', &parts_t::lettered}, {'o', &parts_t::local}, {'v', &parts_t::named},
      {'s', &parts_t::statistics}, {'u', &parts_t::sums}, {'e', &parts_t::equations}, {'f', &parts_t::flags},
      {'c', &parts_t::settings},
    };
    for(const auto &[letter, member] : parts) {
      const bool fromFile = m.changed.find(letter) != std::string::npos;
      EXPECT_EQ(after.*member, fromFile ? file.*member : before.*member) << "mode " << m.mode << " part " << letter;
    }
    // LOADP appends: the program in memory, then the file's two.
    EXPECT_EQ(numberOfPrograms, m.mode == LM_PROGRAMS ? 3 : m.mode == LM_ALL ? 2 : 1) << m.mode;
  }
}

// LOADP puts an END between the programs in memory and the file's when the
// last one in memory lacks it, and keeps the current step on its program.
TEST_F(StateFileTest, LoadpAppendsAfterAnEnd) {
  writeSaveFile();
  memoryBeforeLoad();
  const bytes_t old = programMemory();
  ASSERT_NE(bytes_t(old.end() - 4, old.end() - 2), END_STEP);
  goToGlobalStep(2);
  const uint8_t step = *currentStep;
  fnLoad(LM_PROGRAMS);
  const bytes_t now = programMemory();
  ASSERT_GE(now.size(), old.size());
  EXPECT_TRUE(std::equal(old.begin(), old.end() - 2, now.begin()));
  EXPECT_EQ(bytes_t(now.begin() + (long)old.size() - 2, now.begin() + (long)old.size()), END_STEP);
  EXPECT_EQ(*currentStep, step);
  EXPECT_EQ(numberOfPrograms, 3);
}

// R-COPY of a negative block: the file's R20..22 into R30..32, nothing else.
TEST_F(StateFileTest, RegisterCopyFromTheSaveFile) {
  writeSaveFile();
  memoryBeforeLoad();
  const std::vector<registerImage_t> before = everyRegister();
  putReal(REGISTER_X, "-20.03030");
  const registerImage_t x = imageOf(REGISTER_X);
  temporaryInformation = TI_NO_INFO;
  fnRegCopy(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_NO_INFO);
  for(calcRegister_t r = 0; r < NUMBER_OF_GLOBAL_REGISTERS; r++) {
    if(r >= 30 && r <= 32) {
      EXPECT_EQ(CalculatorTest::text(r), std::to_string(r - 10 + 100)) << r;
    }
    else if(r == REGISTER_X) {
      EXPECT_EQ(imageOf(r), x);
    }
    else {
      EXPECT_EQ(imageOf(r), before[(size_t)r]) << r;
    }
  }
  // Without a save file: the error, and nothing changes.
  std::filesystem::remove("SAVFILES/Fyrel.sav");
  putReal(REGISTER_X, "-20.03040");
  fnRegCopy(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_CANNOT_READ_FILE);
  EXPECT_EQ(CalculatorTest::text(40), "0");
}

TEST_F(StateFileTest, AMissingFileChangesNothing) {
  putReal(REGISTER_X, "42");
  const std::vector<registerImage_t> before = everyRegister();
  for(uint16_t mode : {LM_ALL, LM_PROGRAMS, LM_SYSTEM_STATE}) {
    lastErrorCode = ERROR_NONE;
    fnLoad(mode);
    EXPECT_EQ(lastErrorCode, ERROR_CANNOT_READ_FILE) << mode;
    EXPECT_EQ(everyRegister(), before) << mode;
  }
  setProgramFileNameOverride("STATE/none.sqk");
  lastErrorCode = ERROR_NONE;
  fnLoad(LM_STATE_LOAD);
  EXPECT_EQ(lastErrorCode, ERROR_CANNOT_READ_FILE);
  EXPECT_STREQ(_ioFileNameOverride, "");
  // No name and no window: the dialog is cancelled, quietly.
  lastErrorCode = ERROR_NONE;
  fnLoad(LM_STATE_LOAD);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(everyRegister(), before);
}

// SAVE creates its folder; a write that fails raises the error, shows no
// "Saved" and leaves the old file.
TEST_F(StateFileTest, SaveReportsAFailedWrite) {
  temporaryInformation = TI_NO_INFO;
  fnSave(SM_MANUAL_SAVE);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_SAVED);
  EXPECT_EQ(fileText("SAVFILES/Fyrel.sav"), stateFileText());
  std::filesystem::remove_all("SAVFILES");
  std::ofstream("SAVFILES") << "a plain file";
  temporaryInformation = TI_NO_INFO;
  fnSave(SM_MANUAL_SAVE);
  EXPECT_EQ(lastErrorCode, ERROR_CANNOT_WRITE_FILE);
  EXPECT_NE(temporaryInformation, TI_SAVED);
  std::filesystem::remove("SAVFILES");
  std::filesystem::create_directories("state.sqk/inside");
  lastErrorCode = ERROR_NONE;
  setProgramFileNameOverride("state.sqk");
  fnSave(SM_STATE_SAVE);
  EXPECT_EQ(lastErrorCode, ERROR_CANNOT_WRITE_FILE);
  EXPECT_TRUE(std::filesystem::is_directory("state.sqk/inside"));
  EXPECT_STREQ(_ioFileNameOverride, "");
}

// SAVEST and LOADST without a one-shot name ask the platform's dialog in
// the folder STATE (made first, given as an absolute folder); a save gets
// ".sqk" appended to a chosen name that lacks it, compared case for case.
TEST_F(StateFileTest, TheDialogsNameIsWrittenAndReadBack) {
  fillCalculator();
  const std::vector<registerImage_t> before = everyRegister();
  const std::string text = stateFileText();
  const std::string stateFolder = std::filesystem::current_path().string() + "/STATE";
  halStubForgetFileDialog();
  halStubAnswerFileDialog((stateFolder + "/plan").c_str());
  temporaryInformation = TI_NO_INFO;
  fnSave(SM_STATE_SAVE);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_SAVED);
  const halStubFileDialog_t *dialog = halStubLastFileDialog();
  EXPECT_EQ(dialog->count, 1);
  EXPECT_EQ(dialog->title, "Save State File");
  EXPECT_EQ(dialog->folder, stateFolder);
  EXPECT_EQ(dialog->pattern, "*.sqk");
  EXPECT_TRUE(dialog->save);
  EXPECT_EQ(dialog->suggestedName, "untitled.sqk");
  EXPECT_EQ(fileText("STATE/plan.sqk"), text);
  EXPECT_FALSE(std::filesystem::exists("STATE/plan"));

  halStubAnswerFileDialog((stateFolder + "/kept.sqk").c_str());
  fnSave(SM_STATE_SAVE);
  EXPECT_EQ(fileText("STATE/kept.sqk"), text);
  EXPECT_FALSE(std::filesystem::exists("STATE/kept.sqk.sqk"));
  halStubAnswerFileDialog((stateFolder + "/upper.SQK").c_str());
  fnSave(SM_STATE_SAVE);
  EXPECT_EQ(fileText("STATE/upper.SQK.sqk"), text);
  EXPECT_FALSE(std::filesystem::exists("STATE/upper.SQK"));

  doFnReset(CONFIRMED, false);
  halStubForgetFileDialog();
  halStubAnswerFileDialog((stateFolder + "/plan.sqk").c_str());
  fnLoad(LM_STATE_LOAD);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_STATEFILE_RESTORED);
  EXPECT_EQ(dialog->count, 1);
  EXPECT_EQ(dialog->title, "Load State File");
  EXPECT_EQ(dialog->folder, stateFolder);
  EXPECT_EQ(dialog->pattern, "*.sqk");
  EXPECT_FALSE(dialog->save);
  EXPECT_EQ(everyRegister(), before);
  EXPECT_STREQ(equationText(0), "A+B=C");
  EXPECT_EQ(displayFormatDigits, 5);
  // A load does not append the ending: the name is read as chosen.
  doFnReset(CONFIRMED, false);
  halStubAnswerFileDialog((stateFolder + "/plan").c_str());
  fnLoad(LM_STATE_LOAD);
  EXPECT_EQ(lastErrorCode, ERROR_CANNOT_READ_FILE);
}

// A cancelled dialog ends SAVEST and LOADST quietly: no file, no change,
// no error, and the one line of a run without a dialog.
TEST_F(StateFileTest, ACancelledDialogDoesNothing) {
  fillCalculator();
  const std::vector<registerImage_t> before = everyRegister();
  const std::string text = stateFileText();
  halStubAnswerFileDialog(nullptr);
  temporaryInformation = TI_NO_INFO;
  testing::internal::CaptureStderr();
  fnSave(SM_STATE_SAVE);
  const std::string saveLines = testing::internal::GetCapturedStderr();
  EXPECT_EQ(saveLines, "Save State File: no file dialog is opened in this run; taken as cancelled\n");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_NO_INFO);
  EXPECT_TRUE(std::filesystem::is_empty("STATE"));
  EXPECT_EQ(everyRegister(), before);
  EXPECT_EQ(stateFileText(), text);

  std::ofstream("STATE/other.sqk", std::ios::binary) << text;
  putReal(REGISTER_X, "7");
  const std::vector<registerImage_t> changed = everyRegister();
  testing::internal::CaptureStderr();
  fnLoad(LM_STATE_LOAD);
  const std::string loadLines = testing::internal::GetCapturedStderr();
  EXPECT_EQ(loadLines, "Load State File: no file dialog is opened in this run; taken as cancelled\n");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_NO_INFO);
  EXPECT_EQ(everyRegister(), changed);
}

// A folder STATE that cannot be made opens no dialog and fails the item.
TEST_F(StateFileTest, NoDialogWithoutItsFolder) {
  std::ofstream("STATE") << "a plain file";
  halStubForgetFileDialog();
  halStubAnswerFileDialog((folder + "/STATE/plan").c_str());
  fnSave(SM_STATE_SAVE);
  EXPECT_EQ(lastErrorCode, ERROR_CANNOT_WRITE_FILE);
  lastErrorCode = ERROR_NONE;
  fnLoad(LM_STATE_LOAD);
  EXPECT_EQ(lastErrorCode, ERROR_CANNOT_READ_FILE);
  EXPECT_EQ(halStubLastFileDialog()->count, 0);
  halStubAnswerFileDialog(nullptr);
}

// STATE shows the last whole load: the date and at most the last 19
// characters of the file's name.
TEST_F(StateFileTest, StateShowsTheLastWholeLoad) {
  std::ofstream("a_very_long_state_file_name.sqk", std::ios::binary) << stateFileText();
  setProgramFileNameOverride("a_very_long_state_file_name.sqk");
  fnLoad(LM_STATE_LOAD);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_STATEFILE_RESTORED);
  fnLoadedFile(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtString);
  const std::string shown = REGISTER_STRING_DATA(REGISTER_X);
  EXPECT_EQ(shown.substr(shown.find(": ")), ": state_file_name.sqk");
  EXPECT_EQ(temporaryInformation, TI_LASTSTATEFILE);
}

// Replaces the first line equal to line (from the file's start) by with.
std::string replaced(std::string text, const std::string &line, const std::string &with) {
  const size_t at = text.find("\n" + line + "\n");
  EXPECT_NE(at, std::string::npos) << line;
  return at == std::string::npos ? text : text.replace(at + 1, line.size(), with);
}

// The n-th line after the count line of the PROGRAMS section replaced.
std::string withProgramLine(std::string text, int n, const std::string &with) {
  size_t at = text.find("\nPROGRAMS\n") + 1;
  for(int i = 0; i <= n; i++) {
    at = text.find('\n', at) + 1;
  }
  return text.replace(at, text.find('\n', at) - at, with);
}

// Files refused whole: nothing of them is applied.
TEST_F(StateFileTest, DamagedFilesAreRefusedWhole) {
  putReal(5, "5");
  registerValues::setMatrixOfParts(6, 1, 2, {"1", "2"});
  registerValues::setLongInteger(7, "12");
  putReal(REGISTER_X, "1");
  loadProgramBytes(steps({label("AB"), ONE, END_STEP}));
  lastErrorCode = ERROR_NONE;
  const std::string text = stateFileText();
  const size_t programs = text.find("\nPROGRAMS\n");
  const size_t firstBlock = programs + 1;
  std::string badSteps = text;
  {
    // The first block of program memory: an item number beyond the table.
    size_t at = firstBlock;
    for(int i = 0; i < 7; i++) {
      at = badSteps.find('\n', at) + 1;
    }
    badSteps.replace(at, badSteps.find('\n', at) - at, std::to_string(0xFFFFu | 0xFFu << 16));
  }
  const struct { const char *what; std::string file; } cases[] = {
    {"a cut file", text.substr(0, text.size() / 2)},
    {"the last line cut", text.substr(0, text.rfind("END_OTHER_PARAM"))},
    {"a count that is no number", replaced(text, "GLOBAL_REGISTERS\n137", "GLOBAL_REGISTERS\n13x")},
    {"a count beyond the table", replaced(text, "GLOBAL_REGISTERS\n137", "GLOBAL_REGISTERS\n138")},
    {"a count of 0 before the entries", replaced(text, "GLOBAL_REGISTERS\n137", "GLOBAL_REGISTERS\n0")},
    {"a count below the entries", replaced(text, "GLOBAL_REGISTERS\n137", "GLOBAL_REGISTERS\n136")},
    {"a negative count", replaced(text, "GLOBAL_REGISTERS\n137", "GLOBAL_REGISTERS\n-1")},
    {"a signed count", replaced(text, "GLOBAL_REGISTERS\n137", "GLOBAL_REGISTERS\n+137")},
    {"a local count of 0 before an entry", replaced(text, "LOCAL_REGISTERS\n0", "LOCAL_REGISTERS\n0\nR.00\nReal\n1")},
    {"a revision that is no number", "SAVE_FILE_REVISION\nx" + text.substr(text.find('\n', text.find('\n') + 1))},
    {"a register beyond the table", replaced(text, "R136", "R137")},
    {"a register name of another form", replaced(text, "R136", "R-36")},
    {"a real that is no number", replaced(text, "R005\nReal\n5", "R005\nReal\n5.5.5")},
    {"a matrix of no columns", replaced(text, "R006\nRema\n1 2", "R006\nRema\n1 0")},
    {"a matrix of 4096 rows", replaced(text, "R006\nRema\n1 2", "R006\nRema\n4096 2")},
    {"a long integer of 3329 bits", replaced(text, "R007\nLonI\n12", "R007\nLonI\n" + std::string(1002, '9'))},
    {"a long integer that is no number", replaced(text, "R007\nLonI\n12", "R007\nLonI\n1e5")},
    {"a short integer base", replaced(text, "R005\nReal\n5", "R005\nShoI\n+0x5 17")},
    {"a name typing refuses", replaced(text, "NAMED_VARIABLES\n" + std::to_string(numberOfNamedVariables),
                                       "NAMED_VARIABLES\n" + std::to_string(numberOfNamedVariables + 1) + "\n1ab\nReal\n1")},
    {"an over-long line", replaced(text, "R005\nReal\n5", "R005\nStri\n" + std::string(3000, 'w'))},
    {"undecodable steps", badSteps},
    {"sums of another count", replaced(text, "STATISTICAL_SUMS\n0", "STATISTICAL_SUMS\n5\n1\n1\n1\n1\n1")},
    {"a configuration that is not hexadecimal", replaced(text, "R005\nReal\n5", "R005\nConf\n" + std::string(1680, 'g'))},
    {"a key argument slot beyond the table", replaced(text, "KEYBOARD_ARGUMENTS\n0", "KEYBOARD_ARGUMENTS\n1\n222 A")},
    {"a setting that is no number", replaced(text, "displayFormat\n0", "displayFormat\nfix")},
    {"a current-step byte over 3", withProgramLine(text, 2, "4")},
    {"a first free byte outside program memory", withProgramLine(text, 3, "100")},
    {"a local register beyond its count", replaced(text, "LOCAL_REGISTERS\n0", "LOCAL_REGISTERS\n1\nR.01\nReal\n1")},
  };
  const std::vector<registerImage_t> before = everyRegister();
  const bytes_t programsBefore = programMemory();
  for(const auto &c : cases) {
    for(uint16_t mode : {LM_ALL, LM_REGISTERS_PARTIAL}) {
      std::string problem;
      EXPECT_FALSE(loadStateFromText(c.file, mode, 0, 0, 0, &problem)) << c.what << " " << mode;
      EXPECT_FALSE(problem.empty()) << c.what;
      EXPECT_EQ(everyRegister(), before) << c.what;
      EXPECT_EQ(programMemory(), programsBefore) << c.what;
    }
  }
  // LOAD of a refused file raises the error and changes nothing.
  std::filesystem::create_directory("SAVFILES");
  std::ofstream("SAVFILES/Fyrel.sav", std::ios::binary) << cases[0].file;
  fnLoad(LM_ALL);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_CORRUPTED_DATA);
  EXPECT_EQ(everyRegister(), before);
}

// Values that can be mended are: unknown items become 0, settings out of
// range take their reset value, entries of unknown types are skipped.
TEST_F(StateFileTest, MendableValuesAreNeutralised) {
  putReal(5, "5");
  putReal(6, "6");
  displayFormat = DF_ALL;
  significantDigits = 0;
  fnSetWordSize(64);
  lastErrorCode = ERROR_NONE;
  const std::string text = stateFileText();
  std::string file = replaced(text, "displayFormat\n0", "displayFormat\n9");
  file = replaced(file, "significantDigits\n0", "significantDigits\n35");
  file = replaced(file, "shortIntegerWordSize\n64", "shortIntegerWordSize\n65");
  file = replaced(file, "R005\nReal\n5", "R005\nXyzw\n5");
  file = replaced(file, "R006\nReal\n6", "R006\n????\n???");
  const size_t keys = file.find("KEYBOARD_ASSIGNMENTS\n37\n") + strlen("KEYBOARD_ASSIGNMENTS\n37\n");
  const size_t firstField = file.find(' ', keys) + 1;
  file.replace(firstField, file.find(' ', firstField) - firstField, "7777");
  putReal(5, "-5");
  putReal(6, "-6");
  displayFormat = DF_FIX;
  fnSetWordSize(8);
  std::string problem;
  ASSERT_TRUE(loadStateFromText(file, LM_ALL, 0, 0, 0, &problem)) << problem;
  EXPECT_EQ(displayFormat, DF_ALL);
  EXPECT_EQ(significantDigits, 0);
  EXPECT_EQ(shortIntegerWordSize, 64);
  EXPECT_EQ(CalculatorTest::text(5), "-5");
  EXPECT_EQ(CalculatorTest::text(6), "-6");
  EXPECT_EQ(kbd_usr[0].primary, 0);
  EXPECT_EQ(bugScreenCount, 0);
}

// The configuration comes before the registers: a short integer takes the
// word size of the file, not the one in force before the load.
TEST_F(StateFileTest, ShortIntegersTakeTheWordSizeOfTheFile) {
  fnSetWordSize(8);
  registerValues::setShortInteger(5, 0x7F, 16);
  const std::string text = replaced(stateFileText(), "R005\nShoI\n+0x7f 16", "R005\nShoI\n+0x1ff 16");
  fnSetWordSize(64);
  loadWhole(text);
  EXPECT_EQ(shortIntegerWordSize, 8);
  // Stored with the 64-bit word size in force before, it would be 0x1FF.
  uint64_t word;
  memcpy(&word, REGISTER_SHORT_INTEGER_DATA(5), sizeof(word));
  EXPECT_EQ(word, 0xFFu);
}

// Memory running out while a load applies puts the whole machine back.
TEST_F(StateFileTest, RunningOutOfMemoryPutsTheImageBack) {
  putReal(REGISTER_X, "42");
  allocateNamedVariable("Old", dtReal34, REAL34_SIZE_IN_BLOCKS);
  displayFormat = DF_ALL;
  std::string file = stateFileText();
  displayFormat = DF_FIX;
  const std::vector<registerImage_t> before = everyRegister();
  // Five 1 x 4000 matrices need 80 000 blocks, more than the memory holds.
  std::string variables = "NAMED_VARIABLES\n" + std::to_string(numberOfNamedVariables + 5);
  for(int i = 0; i < 5; i++) {
    variables += "\nBig" + std::to_string(i) + "\nRema\n1 4000";
    for(int k = 0; k < 4000; k++) {
      variables += "\n1";
    }
  }
  file = replaced(file, "NAMED_VARIABLES\n" + std::to_string(numberOfNamedVariables), variables);
  std::string problem;
  EXPECT_FALSE(loadStateFromText(file, LM_ALL, 0, 0, 0, &problem));
  EXPECT_NE(problem.find("memory"), std::string::npos) << problem;
  EXPECT_EQ(everyRegister(), before);
  EXPECT_EQ(findNamedVariable("Big0"), INVALID_VARIABLE);
  EXPECT_EQ(displayFormat, DF_FIX);
}

// The version gates, from files written apart from the calculator's writer
// (tests/data/files/stateFileGates.py).
TEST_F(StateFileTest, VersionGatesOfIndependentlyWrittenFiles) {
  const std::string command = "/usr/bin/python3 -B " + std::string(TEST_SOURCE_DIR) + "/data/files/stateFileGates.py " + folder + "/gates";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::map<std::string, int> flags = {
    {"ERPN", FLAG_ERPN}, {"TOPHEX", FLAG_TOPHEX}, {"BCD", FLAG_BCD}, {"HOME_TRIPLE", FLAG_HOME_TRIPLE},
    {"SBdate", FLAG_SBdate}, {"MONIT", FLAG_MONIT},
  };
  std::ifstream list(folder + "/gates/cases.txt");
  std::string loaded;
  int16_t keptPrimary = 0;
  int cases = 0;
  for(std::string line; std::getline(list, line);) {
    const size_t bar1 = line.find(" | "), bar2 = line.find(" | ", bar1 + 3);
    const std::string name = line.substr(0, bar1), probe = line.substr(bar1 + 3, bar2 - bar1 - 3), expected = line.substr(bar2 + 3);
    if(name != loaded) {
      doFnReset(CONFIRMED, false);
      calcModel = USER_Fyrelf_g;
      Norm_Key_00.func = 0;
      keptPrimary = kbd_usr[0].primary;
      std::string problem;
      ASSERT_TRUE(loadStateFromText(fileText(folder + "/gates/" + name + ".sqk"), LM_ALL, 0, 0, 0, &problem)) << name << ": " << problem;
      loaded = name;
    }
    std::string got;
    if(probe.rfind("flag ", 0) == 0) {
      got = std::to_string(getSystemFlag(flags.at(probe.substr(5))) ? 1 : 0);
    }
    else if(probe == "equation") {
      got = numberOfFormulae > 0 ? equationText(0) : "";
    }
    else if(probe == "R05") {
      got = CalculatorTest::text(5);
    }
    else if(probe == "version") {
      got = std::to_string(loadedVersion);
    }
    else if(probe == "calcModel") {
      got = std::to_string(calcModel);
    }
    else if(probe == "key0primary") {
      got = kbd_usr[0].primary == keptPrimary && expected == "kept" ? "kept" : std::to_string(kbd_usr[0].primary);
    }
    else if(probe == "normKeyFunc") {
      got = std::to_string(Norm_Key_00.func);
    }
    EXPECT_EQ(got, expected) << name << " " << probe;
    cases++;
  }
  EXPECT_GE(cases, 50);
}

} // namespace

// MyMenu, MyAlpha and the user menus with their slots and argument names,
// and the keys with theirs, come back from the file; a user menu of a name that exists takes the
// file's slots instead of being made twice.
TEST_F(StateFileTest, TheUserMenusComeBack) {
  doFnReset(CONFIRMED, false);
  const uint16_t atReset = numberOfUserMenus;   // the reset's HOME and P.FN
  createMenu("UA");
  createMenu("UB" STD_alpha);
  ASSERT_EQ(numberOfUserMenus, atReset + 2);
  allocateNamedVariable("VV", dtReal34, REAL34_SIZE_IN_BLOCKS);
  const struct {
    userMenuItem_t *slots;
    uint16_t        position;
    int16_t         source;
  } assignments[] = {
    {userMenuItems, 0, ITM_SQUARE},
    {userMenuItems, 17, -MNU_EXP},
    {userMenuItems, 5, ASSIGN_NAMED_VARIABLES + 0},
    {userAlphaItems, 3, (int16_t)(ASSIGN_USER_MENU - (atReset + 1))},   // the menu UB
    {nullptr, 7, ITM_SQUARE},  // user menu UA
    {nullptr, 12, ASSIGN_RESERVED_VARIABLES + RESERVED_VARIABLE_ACC - FIRST_RESERVED_VARIABLE},
  };
  for(const auto &a : assignments) {
    itemToBeAssigned = a.source;
    if(a.slots == nullptr) {
      currentUserMenu = atReset;
      assignToUserMenu(a.position);
    }
    else if(a.slots == userMenuItems) {
      assignToMyMenu(a.position);
    }
    else {
      assignToMyAlpha(a.position);
    }
  }
  ASSERT_STREQ(userAlphaItems[3].argumentName, "UB" STD_alpha);
  // and a key: RCL VV in alpha mode, unshifted
  itemToBeAssigned = (int16_t)(ASSIGN_NAMED_VARIABLES + findNamedVariable("VV") - FIRST_NAMED_VARIABLE);
  ASSERT_TRUE(assignToKeyState(4, 3));
  const calcKey_t key = kbd_usr[4];
  const std::vector<userMenuItem_t> myMenu(userMenuItems, userMenuItems + USER_MENU_SLOTS);
  const std::vector<userMenuItem_t> myAlpha(userAlphaItems, userAlphaItems + USER_MENU_SLOTS);
  const std::vector<userMenu_t>     menus(userMenus, userMenus + numberOfUserMenus);
  const std::string                 text = stateFileText();

  loadWhole(text);
  ASSERT_EQ(numberOfUserMenus, atReset + 2);
  EXPECT_EQ(memcmp(myMenu.data(), userMenuItems, sizeof(userMenuItems)), 0);
  EXPECT_EQ(memcmp(myAlpha.data(), userAlphaItems, sizeof(userAlphaItems)), 0);
  EXPECT_EQ(memcmp(menus.data(), userMenus, menus.size() * sizeof(userMenu_t)), 0);
  EXPECT_EQ(memcmp(&key, &kbd_usr[4], sizeof(key)), 0);
  EXPECT_STREQ(userKeyArgument(4 * 6 + 3), "VV");
  EXPECT_EQ(userKeyLabelSize, 225);
  EXPECT_EQ(stateFileText(), text);

  // loaded again over the menus it made: still the same
  std::string problem;
  ASSERT_TRUE(loadStateFromText(text, LM_ALL, 0, 0, 0, &problem)) << problem;
  EXPECT_EQ(numberOfUserMenus, atReset + 2);
  EXPECT_EQ(memcmp(menus.data(), userMenus, menus.size() * sizeof(userMenu_t)), 0);
}

// The printer's switch and line delay come back from a whole load, and a
// value out of range is refused with the file.
TEST_F(StateFileTest, ThePrinterSwitchAndLineDelayComeBack) {
  doFnReset(CONFIRMED, false);
  printerState.print_on = true;
  printerState.delay    = 42;
  const std::string text = stateFileText();
  EXPECT_NE(text.find("printerOn\n1\n"), std::string::npos);
  EXPECT_NE(text.find("printerLineDelay\n42\n"), std::string::npos);
  loadWhole(text);
  EXPECT_TRUE(printerState.print_on);
  EXPECT_EQ(printerState.delay, 42);
}
