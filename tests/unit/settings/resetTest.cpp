// The whole-calculator reset (at start and RESET), DELall, the test programs
// and the test values of the command line.
#include "support/calculatorFixture.h"
#include "support/childWithDeadline.h"
#include "support/startValues.h"

#include "core/programState.h"
#include "core/calculatorSettings.h"
#include "core/operationTimer.h"
#include "programming/manage.h"
#include "core/entryState.h"
#include "core/temporaryInformation.h"
#include "keyboard/keyboardLayouts.h"
#include "settings/config.h"
#include "core/longIntegerRegisters.h"
#include "core/namedVariables.h"
#include "display/display.h"
#include "mathematics/dateTime.h"
#include "mathematics/matrix.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/stringFunctions.h"
#include "menus/softmenus.h"
#include "menus/softkeyStateMachine.h"
#include "settings/reset.h"
#include "settings/displayFormatItems.h"
#include "settings/profiles.h"
#include "statistics/stats.h"

#include <gmp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> bytes_t;

// The path that testProgramsFile gives out. TearDown unlinks whatever is named here, so a test
// that has removed its file, or never made one, clears the string itself.
std::string testProgramsPath;

// Answers each resource name with the same path, so the loader opens the file of the test whatever
// it asks for.
bool testProgramsFile(const char *name, char *path, size_t size) {
  (void)name;
  snprintf(path, size, "%s", testProgramsPath.c_str());
  return true;
}

// Copies the bytes so that they can be compared as one value. The count must stay within ram:
// after a plain reset program memory is only the last block.
bytes_t programMemoryStart(size_t count) {
  return bytes_t(beginOfProgramMemory, beginOfProgramMemory + count);
}

// The sum of every free region and every recorded allocation, in blocks.
uint32_t accountedBlocks(void) {
  uint32_t blocks = 0;
  for(int32_t i = 0; i < numberOfFreeMemoryRegions; i++) {
    blocks += freeMemoryRegions[i].sizeInBlocks;
  }
  for(int32_t i = 0; i < numberOfAllocatedMemoryRegions; i++) {
    blocks += allocatedMemoryRegions[i].sizeInBlocks;
  }
  return blocks;
}

// Gives the decimal digits of a long integer. Another type gives "type N" instead, so a comparison
// fails with the type in its message and the data are not misread.
std::string longIntegerText(calcRegister_t regist) {
  if(getRegisterDataType(regist) != dtLongInteger) {
    return "type " + std::to_string(getRegisterDataType(regist));
  }
  mpz_t value;   // initialised by the conversion
  convertLongIntegerRegisterToLongInteger(regist, value);
  // GMP allocates the text when given a null buffer, and the caller has to free it, hence the copy
  // into a std::string first.
  char *text = mpz_get_str(nullptr, 10, value);
  std::string result(text);
  free(text);
  mpz_clear(value);
  return result;
}

// Each test starts from a confirmed reset. TearDown undoes what tests change outside calculator
// memory: the model, the two loading switches, the resource resolver and the temporary file.
class ResetTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    savedModel = calcModel;
    doFnReset(CONFIRMED, false);
  }
  void TearDown() override {
    calcModel = savedModel;
    // The switches outlive a test; left on, they would make the reset of the next SetUp load
    // programs or data again.
    loadTestPrograms = false;
    loadTestData = false;
    resolveResourceFile = nullptr;
    if(!testProgramsPath.empty()) {
      unlink(testProgramsPath.c_str());
      testProgramsPath.clear();
    }
    resetCalculatorMemoryAndRegisters();
  }

  // Writes the test-program file and resets with it.
  void resetWithTestPrograms(const bytes_t &content) {
    // mkstemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char path[] = "/tmp/resetTestProgramsXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, content.data(), content.size()), (ssize_t)content.size());
    close(fd);
    // From here on TearDown can find the file and remove it.
    testProgramsPath = path;
    resolveResourceFile = testProgramsFile;
    loadTestPrograms = true;
    // The loading is part of the reset, so the file, the resolver and the switch have to be in
    // place before this call.
    doFnReset(CONFIRMED, false);
  }

  uint8_t savedModel = USER_Pelmo;
};

TEST_F(ResetTest, ProgramMemoryIsOneEndStepInTheLastBlock) {
  EXPECT_EQ((uint8_t *)(ram + RAM_SIZE_IN_BLOCKS - 1), beginOfProgramMemory);
  // END takes the first two bytes and the end marker the last two, which fills the block.
  EXPECT_EQ(programMemoryStart(4), (bytes_t{0x85, 0xB2, 0xFF, 0xFF}));
  EXPECT_EQ(freeProgramBytes, 0u);
  // The first free byte is where the end marker starts, so a new step would go in front of the
  // marker.
  EXPECT_EQ(firstFreeProgramByte, beginOfProgramMemory + 2);
}

// A block lost from both tables lowers the sum and one listed twice raises it, so the exact total
// catches both: 65532 - 68 + 1 = 65465.
TEST_F(ResetTest, EveryBlockAfterTheReservedVariablesIsFreeOrAccountedFor) {
  // Blocks 68 .. 65532: the free region the layout made, now partly taken.
  EXPECT_EQ(accountedBlocks(), 65465u);
  for(int32_t i = 0; i < numberOfFreeMemoryRegions; i++) {
    EXPECT_GE(freeMemoryRegions[i].blockAddress, 68);
    // The sum is the block after the region's last one: a single region of 65465 blocks from 68
    // would give 65533.
    EXPECT_LE(freeMemoryRegions[i].blockAddress + freeMemoryRegions[i].sizeInBlocks, 65533);
  }
}

// SetUp has made the first reset. The region count is compared as well as the total, because
// memory of the same size split into more pieces would pass on the total alone.
TEST_F(ResetTest, RepeatedResetsLeaveMemoryAsTheFirst) {
  const uint32_t freeAfterOne = getFreeRamMemory();
  const int32_t regionsAfterOne = numberOfFreeMemoryRegions;
  doFnReset(CONFIRMED, false);
  doFnReset(CONFIRMED, false);
  EXPECT_EQ(getFreeRamMemory(), freeAfterOne);
  EXPECT_EQ(numberOfFreeMemoryRegions, regionsAfterOne);
}

TEST_F(ResetTest, GlobalRegistersAreUntaggedRealZeros) {
  for(calcRegister_t regist = 0; regist < NUMBER_OF_GLOBAL_REGISTERS; regist++) {
    // The type is asserted first because the zero test below reads the data as a real34.
    ASSERT_EQ(getRegisterDataType(regist), dtReal34) << regist;
    ASSERT_EQ(getRegisterTag(regist), (uint32_t)amNone) << regist;
    ASSERT_TRUE(real34IsZero(REGISTER_REAL34_DATA(regist))) << regist;
  }
}

// The reals are zero but for the graph's x range and the TVM periods per
// year, which the reset's settings give: LX -10, UX 10, PPER/a and CPER/a 12.
TEST_F(ResetTest, ReservedVariablesHoldTheirResetValues) {
  // GRAMOD at block 36: a long integer of one zero limb (length 2 blocks).
  const uint32_t *gramod = (const uint32_t *)(ram + 36);
  // The first word is the length in blocks; the two words after it make up the one 64-bit limb.
  EXPECT_EQ(gramod[0], 2u);
  EXPECT_EQ(gramod[1], 0u);
  EXPECT_EQ(gramod[2], 0u);
  EXPECT_EQ(longIntegerText(2040), "0");
  for(calcRegister_t regist = 2031; regist <= 2047; regist++) {
    if(regist != 2040) {
      ASSERT_EQ(getRegisterDataType(regist), dtReal34) << regist;
      // By number: 2042 holds -10, 2041 holds 10, 2037 and 2043 hold 12, and the others hold 0.
      const int32_t expected = regist == 2042 ? -10 : regist == 2041 ? 10 : (regist == 2037 || regist == 2043) ? 12 : 0;
      char text[64];
      real34ToString(REGISTER_REAL34_DATA(regist), text);
      EXPECT_EQ(std::string(text), std::to_string(expected)) << regist;
    }
  }
}

TEST_F(ResetTest, SolverMatricesAreTheFirstThreeNamedVariables) {
  ASSERT_EQ(numberOfNamedVariables, 3);
  const char *const names[] = {"Mat_A", "Mat_B", "Mat_X"};
  for(int i = 0; i < 3; i++) {
    // Named variables are numbered from 256, so index 0 is register 256 and index 2 is register
    // 258.
    const calcRegister_t regist = (calcRegister_t)(256 + i);
    EXPECT_EQ(findNamedVariable(names[i]), regist);
    ASSERT_EQ(getRegisterDataType(regist), dtReal34Matrix);
    const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
    EXPECT_EQ(header->matrixRows, 1u);
    EXPECT_EQ(header->matrixColumns, 1u);
    // The elements follow the one-block header, hence the + 1; a 1 x 1 matrix has just this one.
    EXPECT_TRUE(real34IsZero((const real34_t *)(REGISTER_DATA(regist) + 1)));
  }
}

TEST_F(ResetTest, DecimalContexts) {
  EXPECT_EQ(ctxtReal4.digits, 6);
  // With no traps set, decNumber records an error in the status of the context and does not raise
  // a signal.
  EXPECT_EQ(ctxtReal4.traps, 0u);
  EXPECT_EQ(ctxtReal34.digits, 34);
  EXPECT_EQ(ctxtReal34.round, DEC_ROUND_HALF_EVEN);
  const realContext_t *wide[] = {&ctxtReal39, &ctxtReal51, &ctxtReal75};
  const int digits[] = {39, 51, 75};
  for(int i = 0; i < 3; i++) {
    EXPECT_EQ(wide[i]->digits, digits[i]);
    EXPECT_EQ(wide[i]->emax, 999999);
    EXPECT_EQ(wide[i]->emin, -999999);
    EXPECT_EQ(wide[i]->traps, 0u);
  }
}

// Settings are first moved off their defaults, since a value already there would prove nothing:
// the word size goes to 8 and must come back as 64, the digits go to 7 and must come back as 3.
TEST_F(ResetTest, ChangedSettingsGoBackToTheirDefaults) {
  displayFormat = 1;
  displayFormatDigits = 7;
  roundingMode = 3;
  shortIntegerMode = 0;
  fnSetWordSize(8);
  firstGregorianDay = 1;
  lrSelection = 77;
  exponentHideLimit = 20;
  setSystemFlag(FLAG_USER);
  Input_Default = ID_DP;
  doFnReset(CONFIRMED, false);
  EXPECT_EQ(displayFormat, DF_ALL);
  EXPECT_EQ(displayFormatDigits, 3);
  EXPECT_EQ(roundingMode, RM_HALF_EVEN);
  EXPECT_EQ(shortIntegerMode, SIM_2COMPL);
  EXPECT_EQ(shortIntegerWordSize, 64);
  EXPECT_EQ(firstGregorianDay, 2361222u);
  EXPECT_EQ(lrSelection, 1);
  EXPECT_EQ(exponentHideLimit, 0);
  EXPECT_FALSE(getSystemFlag(FLAG_USER));
  EXPECT_EQ(Input_Default, ID_OMBRI);
}

TEST_F(ResetTest, EndsInTheNormalModeWithMyMenuAndTheVersionText) {
  // Starting from another mode shows that the reset itself selects the normal one.
  calcMode = CM_AIM;
  doFnReset(CONFIRMED, false);
  EXPECT_EQ(calcMode, CM_NORMAL);
  // Menus are identified by the negative of their item number.
  EXPECT_EQ(currentMenu(), -MNU_MyMenu);
  EXPECT_EQ(temporaryInformation, TI_VERSION);
  EXPECT_EQ(alphaRegister, REGISTER_K);
  EXPECT_EQ(matrixIndex, INVALID_VARIABLE);
  EXPECT_EQ(statisticalSumsPointer, nullptr);
  EXPECT_EQ(programRunStop, PGM_STOPPED);
}

// The models fall into three groups, with 433, 0 or -1 as the function of the key. The use mark
// and the parameter are filled in before each reset, so that finding them empty means they were
// cleared.
TEST_F(ResetTest, NrmKeyFollowsTheModel) {
  const struct {
    uint8_t model;
    int16_t func;
  } cases[] = {
    {USER_Pelmo, 433}, {USER_Oxmor, 433}, {USER_Fyrelbk_fg, 0}, {USER_Fyrelfg_bk, 0},
    {USER_Fyrelf_g, -1}, {USER_Fyrelfg_g, -1}, {USER_Ilvo, -1},
  };
  for(const auto &c : cases) {
    // The model has to be set before the reset, which picks the key's function by it.
    calcModel = c.model;
    Norm_Key_00.used = true;
    strcpy(Norm_Key_00.funcParam, "X");
    doFnReset(CONFIRMED, false);
    EXPECT_EQ(Norm_Key_00.func, c.func) << (int)c.model;
    EXPECT_FALSE(Norm_Key_00.used);
    EXPECT_STREQ(Norm_Key_00.funcParam, "");
  }
}

// The argument decides only about the key here: with false the 5 survives while the last function,
// its index and its text are cleared, and with true the key gets the 433 of this model.
TEST_F(ResetTest, OtherSettingsKeepTheNrmKeyUnlessAllowed) {
  calcModel = USER_Pelmo;
  Norm_Key_00.func = 5;
  lastFunc = 12;
  lastI = 3;
  strcpy(lastTemp, "T");
  resetOtherConfigurationStuff(false);
  EXPECT_EQ(Norm_Key_00.func, 5);
  EXPECT_EQ(lastFunc, 0);
  EXPECT_EQ(lastI, 0);
  EXPECT_STREQ(lastTemp, "");
  resetOtherConfigurationStuff(true);
  EXPECT_EQ(Norm_Key_00.func, 433);
}

// The settings whose start value is their reset value: the definitions and
// the reset take it from one place, so the reset must give back exactly what
// the program starts with.
const std::vector<StartValue> settingsAtStart = captureStartValues({
  START_TEXT(lastStateFileOpened), START_VALUE(firstGregorianDay), START_VALUE(displayFormat),
  START_VALUE(displayFormatDigits), START_VALUE(timeDisplayFormatDigits), START_VALUE(shortIntegerMode),
  START_VALUE(exponentHideLimit), START_VALUE(lastCenturyHighUsed), START_VALUE(IrFractionsCurrentStatus),
  START_VALUE(Input_Default), START_VALUE(bcdDisplaySign), START_VALUE(DRG_Cycling), START_VALUE(DM_Cycling),
  START_VALUE(LongPressM), START_VALUE(LongPressF), START_VALUE(lastIntegerBase), START_VALUE(decodedIntegerBase),
  START_VALUE(timeLastOp), START_VALUE(timeLastOp0), START_VALUE(timeLastOp1), START_VALUE(dispBase),
  START_VALUE(lastFunc), START_VALUE(lastParam), START_TEXT(lastTemp),
});

// settingsAtStart is filled while the statics of the program are initialised, before a test can
// have changed a setting.
TEST_F(ResetTest, OtherSettingsGetTheirStartValuesBack) {
  spoilStartValues(settingsAtStart);
  // The list of differing names must equal the list of all names. A setting that spoiling left
  // unchanged would otherwise pass below even if the reset forgot it.
  ASSERT_EQ(differingFromStart(settingsAtStart), startValueNames(settingsAtStart)) << "every setting is spoilt";
  resetOtherConfigurationStuff(false);
  // The result is the list of names that differ, so an empty text means that each setting is back.
  EXPECT_EQ(differingFromStart(settingsAtStart), "");
}

TEST_F(ResetTest, ResetCopiesTheBuiltInLayoutIntoTheUserLayout) {
  kbd_usr[5].primary = ITM_SIGMAPLUS;
  kbd_usr[20].fShifted = 1;
  doFnReset(CONFIRMED, false);
  // The whole table is compared byte by byte, so a difference at a key other than the two changed
  // above shows too.
  EXPECT_EQ(memcmp(kbd_usr, builtInLayout(), sizeof(kbd_usr)), 0);
}

// The reset runs in two steps: the unconfirmed call only stores itself in confirmedFunction and
// switches to the confirmation mode, and the data stay until that function is called with
// CONFIRMED.
TEST_F(ResetTest, UnconfirmedResetOnlyAsks) {
  setReal(REGISTER_X, "12");
  setReal(7, "3");
  fnReset(NOT_CONFIRMED);
  EXPECT_EQ(calcMode, CM_CONFIRMATION);
  EXPECT_EQ(confirmedFunction, fnReset);
  EXPECT_EQ(text(REGISTER_X), "12");
  EXPECT_EQ(text(7), "3");
  // Called through the stored pointer, as a confirmation would do, so the test covers the pointer
  // as well.
  confirmedFunction(CONFIRMED);
  EXPECT_EQ(text(REGISTER_X), "0");
  EXPECT_EQ(text(7), "0");
  EXPECT_EQ(calcMode, CM_NORMAL);
}

TEST_F(ResetTest, DelAllClearsUserDataAndKeepsSettings) {
  calcModel = USER_Fyrelf_g;
  // The reset comes after the change of model and before the user data, which it would clear.
  doFnReset(CONFIRMED, false);
  setReal(REGISTER_X, "5");
  setString(10, "text");
  setReal(REGISTER_K, "9");
  findOrAllocateNamedVariable("abc");
  fnSetFlag(3);
  fnSetFlag(99);
  kbd_usr[3].primary = ITM_SIGMAPLUS;
  displayFormat = 1;
  displayFormatDigits = 5;
  setSystemFlag(FLAG_YMD);
  clearSystemFlag(FLAG_YMD);
  // Taken after the last flag change of the preparation, so a difference later can only come from
  // fnClAll.
  const uint64_t flagsBefore = systemFlags0;
  const uint64_t flags1Before = systemFlags1;

  fnClAll(NOT_CONFIRMED);
  EXPECT_EQ(calcMode, CM_CONFIRMATION);
  EXPECT_EQ(text(REGISTER_X), "5");
  EXPECT_NE(findNamedVariable("abc"), INVALID_VARIABLE);

  // The question above has left the confirmation mode on; it is put back by hand because the test
  // answers by a direct call.
  calcMode = CM_NORMAL;
  fnClAll(CONFIRMED);
  for(calcRegister_t regist : {(calcRegister_t)REGISTER_X, (calcRegister_t)10, (calcRegister_t)REGISTER_K}) {
    // A cleared register may be a real or a long integer zero. The type is tested first in each
    // half, so the data are read only as what they are.
    const bool zero = (getRegisterDataType(regist) == dtReal34 && real34IsZero(REGISTER_REAL34_DATA(regist)))
                      || (getRegisterDataType(regist) == dtLongInteger && longIntegerText(regist) == "0");
    EXPECT_TRUE(zero) << regist;
  }
  EXPECT_EQ(findNamedVariable("abc"), INVALID_VARIABLE);
  // The solver's matrices are named variables too, but have to exist after DELall.
  EXPECT_NE(findNamedVariable("Mat_A"), INVALID_VARIABLE);
  EXPECT_FALSE(getFlag(3));
  EXPECT_FALSE(getFlag(99));
  EXPECT_EQ(memcmp(kbd_usr, builtInLayout(), sizeof(kbd_usr)), 0);
  EXPECT_EQ(temporaryInformation, TI_RESET);
  // Settings, system flags and the model stay.
  EXPECT_EQ(displayFormat, 1);
  EXPECT_EQ(displayFormatDigits, 5);
  EXPECT_EQ(systemFlags0, flagsBefore);
  EXPECT_EQ(systemFlags1, flags1Before);
  EXPECT_EQ(calcModel, USER_Fyrelf_g);
}

// The first DELall gives the free memory to compare with. The null pointer alone would not show a
// leak; the equal amount of free memory shows that the blocks were given back.
TEST_F(ResetTest, DelAllGivesBackTheSavedStatisticalSums) {
  fnClAll(CONFIRMED);
  const uint32_t freeAfterDelAll = getFreeRamMemory();
  savedStatisticalSumsPointer = allocPelmoBlocks(STATISTICAL_SUMS_SIZE_IN_BLOCKS);
  ASSERT_NE(savedStatisticalSumsPointer, nullptr);
  fnClAll(CONFIRMED);
  EXPECT_EQ(savedStatisticalSumsPointer, nullptr);
  EXPECT_EQ(getFreeRamMemory(), freeAfterDelAll);
}

TEST_F(ResetTest, WellFormedTestProgramFileIsLoaded) {
  // Two one-byte steps, END, the end marker.
  const bytes_t program = {0x7F, 0x7F, 0x85, 0xB2, 0xFF, 0xFF};
  // The file starts with the byte count in four bytes, lowest first. One byte is enough for the 6
  // here, as for any program under 256 bytes.
  bytes_t file = {(uint8_t)program.size(), 0, 0, 0};
  file.insert(file.end(), program.begin(), program.end());
  testing::internal::CaptureStdout();
  resetWithTestPrograms(file);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("6 bytes\n"), std::string::npos) << output;
  EXPECT_EQ(programMemoryStart(program.size()), program);
  // The marker is the last two bytes, so the first free byte lies at 6 - 2 = 4.
  EXPECT_EQ(firstFreeProgramByte, beginOfProgramMemory + program.size() - 2);
  EXPECT_EQ(numberOfPrograms, 1);
}

// Each file breaks one rule: a complete four-byte count, a count within the limits, as many bytes
// as the count says, and an end marker at the end. After each refusal the calculator must still
// complete its reset.
TEST_F(ResetTest, MalformedTestProgramFileLeavesProgramMemoryEmptyAndGoesOn) {
  const struct {
    const char *what;
    bytes_t     content;
  } cases[] = {
    {"empty file", {}},
    {"short count", {6, 0}},
    {"count 0", {0, 0, 0, 0}},
    {"count 1", {1, 0, 0, 0, 0xFF}},
    {"count above 22000", {0xF1, 0x55, 0, 0, 0x85, 0xB2, 0xFF, 0xFF}},   // 22001
    {"huge count", {0xFF, 0xFF, 0xFF, 0xFF, 0x85, 0xB2, 0xFF, 0xFF}},
    {"fewer bytes than the count", {10, 0, 0, 0, 0x7F, 0x85, 0xB2, 0xFF, 0xFF}},
    {"no end marker", {4, 0, 0, 0, 0x7F, 0x7F, 0x85, 0xB2}},
  };
  for(const auto &c : cases) {
    testing::internal::CaptureStdout();
    resetWithTestPrograms(c.content);
    const std::string output = testing::internal::GetCapturedStdout();
    // Only the end marker is left, without the END step that a reset puts there when no test
    // programs are asked for.
    EXPECT_EQ(programMemoryStart(2), (bytes_t{0xFF, 0xFF})) << c.what;
    EXPECT_EQ(firstFreeProgramByte, beginOfProgramMemory) << c.what;
    EXPECT_NE(output.find("The test programs are not loaded."), std::string::npos) << c.what << "\n" << output;
    // Each case makes a file of its own and TearDown knows only the last path, so the file is
    // removed here.
    unlink(testProgramsPath.c_str());
    testProgramsPath.clear();
  }
}

TEST_F(ResetTest, TestProgramFileWithOneDamagedStepIsRefusedWhole) {
  // LBL 'A', STO 05, END, then LBL 'IND', GTO indirect 05, LBL 10, RTN, END.
  const bytes_t program = {0x01, 0xFD, 0x01, 'A', 0x2C, 0x05, 0x85, 0xB2,
                           0x01, 0xFD, 0x03, 'I', 'N', 'D', 0x02, 0xFE, 0x05, 0x01, 0x0A, 0x04, 0x85, 0xB2, 0xFF, 0xFF};
  // The first program takes bytes 0 to 7, LBL 'IND' 8 to 13 and the GTO 14 to 16, so LBL 10 starts
  // at 17.
  const size_t lbl10 = 17;
  bytes_t file = {(uint8_t)program.size(), 0, 0, 0};
  file.insert(file.end(), program.begin(), program.end());
  bytes_t damaged = file;
  // The 4 skips the count. Count and end marker stay correct, so the damage can be found only by
  // walking through the steps.
  damaged[4 + lbl10] = 0x85;   // LBL 10 becomes the first byte of a two-byte item

  // Program memory as a missing file leaves it.
  testProgramsPath = "/nonexistent/testPgms.bin";
  resolveResourceFile = testProgramsFile;
  loadTestPrograms = true;
  testing::internal::CaptureStdout();
  doFnReset(CONFIRMED, false);
  testing::internal::GetCapturedStdout();
  // There is no such file, so TearDown is left nothing to unlink.
  testProgramsPath.clear();
  // The copy runs to the end of ram and not only over the first bytes, so that a remnant of the
  // refused program would show in the comparison below.
  const bytes_t empty(beginOfProgramMemory, (uint8_t *)(ram + RAM_SIZE_IN_BLOCKS));
  const uint32_t emptyFree = freeProgramBytes;

  testing::internal::CaptureStdout();
  resetWithTestPrograms(damaged);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("The test programs are not loaded."), std::string::npos) << output;
  EXPECT_EQ(bytes_t(beginOfProgramMemory, (uint8_t *)(ram + RAM_SIZE_IN_BLOCKS)), empty);
  EXPECT_EQ(firstFreeProgramByte, beginOfProgramMemory);
  EXPECT_EQ(freeProgramBytes, emptyFree);
  // resetWithTestPrograms overwrites the path, so the damaged file has to go before the next call.
  unlink(testProgramsPath.c_str());
  testProgramsPath.clear();

  testing::internal::CaptureStdout();
  // The same bytes without the damage load right after the refusal, so the changed step was the
  // only reason for it.
  resetWithTestPrograms(file);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(programMemoryStart(program.size()), program);
  // Two END steps make two programs.
  EXPECT_EQ(numberOfPrograms, 2);
}

TEST_F(ResetTest, MissingTestProgramFileIsReported) {
  testProgramsPath = "/nonexistent/testPgms.bin";
  resolveResourceFile = testProgramsFile;
  loadTestPrograms = true;
  testing::internal::CaptureStdout();
  doFnReset(CONFIRMED, false);
  const std::string output = testing::internal::GetCapturedStdout();
  testProgramsPath.clear();
  // The message gives the resource's own path and not the one the resolver returned.
  EXPECT_NE(output.find("Cannot open file res/testPgms/testPgms.bin\n"), std::string::npos) << output;
  EXPECT_EQ(programMemoryStart(2), (bytes_t{0xFF, 0xFF}));
}

// A FIFO in place of the test programs made the start-up wait for ever in
// the open; it is refused at once as a file that cannot be opened.
TEST_F(ResetTest, AFifoInPlaceOfTheTestProgramsIsRefusedAtOnce) {
  // mkfifo needs a name that does not exist yet, so the FIFO goes into a new folder of its own and
  // not onto a file made by mkstemp.
  char folder[] = "/tmp/fyrelFifoXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  testProgramsPath = std::string(folder) + "/testPgms.bin";
  ASSERT_EQ(mkfifo(testProgramsPath.c_str(), 0600), 0);
  resolveResourceFile = testProgramsFile;
  loadTestPrograms = true;
  // An open that waits on the FIFO would block the whole test run, so the reset runs in a child
  // with a deadline. The lambda's return value is the outcome: 0 for refused with empty program
  // memory, 1 for anything else.
  const int outcome = runInChildWithDeadline([] {
    testing::internal::CaptureStdout();
    doFnReset(CONFIRMED, false);
    const std::string output = testing::internal::GetCapturedStdout();
    const bool refused = output.find("Cannot open file res/testPgms/testPgms.bin\n") != std::string::npos;
    return refused && programMemoryStart(2) == bytes_t{0xFF, 0xFF} ? 0 : 1;
  });
  // rmdir removes only an empty folder, so the FIFO goes first.
  unlink(testProgramsPath.c_str());
  rmdir(folder);
  testProgramsPath.clear();
  EXPECT_EQ(outcome, 0) << (outcome == CHILD_STILL_RUNNING ? "the reset still waits on the FIFO" : "not refused");
}

TEST_F(ResetTest, TestDataAreStoredIntoRegisters) {
  // The reset in SetUp ran without the switch, so the data can come only from the reset that
  // follows.
  loadTestData = true;
  doFnReset(CONFIRMED, false);

  // Registers 11..13 and 15..17 hold sums of three cubes of 3 and 42.
  for(const auto &[first, expected] : {std::pair<int, int>{11, 3}, std::pair<int, int>{15, 42}}) {
    mpz_t sum, cube;
    // mpz_inits also sets both to 0, so the sum needs no start value; the null pointer ends its
    // argument list.
    mpz_inits(sum, cube, nullptr);
    for(int regist = first; regist < first + 3; regist++) {
      EXPECT_EQ(getRegisterDataType((calcRegister_t)regist), dtLongInteger) << regist;
      // The expectation above only records a wrong type, so this guard keeps the conversion from
      // running on it while the loop and the clean-up go on.
      if(getRegisterDataType((calcRegister_t)regist) == dtLongInteger) {
        mpz_t value;   // initialised by the conversion
        convertLongIntegerRegisterToLongInteger((calcRegister_t)regist, value);
        // An odd power keeps the sign, so negative entries are subtracted: three huge cubes cancel
        // down to 3 or 42.
        mpz_pow_ui(cube, value, 3);
        mpz_add(sum, sum, cube);
        mpz_clear(value);
      }
    }
    EXPECT_EQ(mpz_cmp_si(sum, expected), 0) << first;
    mpz_clears(sum, cube, nullptr);
  }

  // Register 37: the leading 200 digits of the product of the first 100
  // primes, 2 x 3 x ... x 541 (220 digits).
  mpz_t product, scale;
  mpz_inits(product, scale, nullptr);
  mpz_set_ui(product, 1);
  unsigned primes = 0, candidate = 1;
  // Trial division by each d up to the square root. The candidate rises before it is tested, so
  // the first one is 2, for which the inner loop does not run and which counts as prime.
  while(primes < 100) {
    candidate++;
    bool isPrime = true;
    for(unsigned d = 2; d * d <= candidate; d++) {
      isPrime = isPrime && candidate % d != 0;
    }
    if(isPrime) {
      mpz_mul_ui(product, product, candidate);
      primes++;
    }
  }
  // This and the digit count check the test's own calculation before the register is compared with
  // it.
  EXPECT_EQ(candidate, 541u);
  EXPECT_EQ(mpz_sizeinbase(product, 10), 220u);
  mpz_ui_pow_ui(scale, 10, 20);
  // Dividing by 10 to the power 20 drops the last 20 of 220 digits. The division rounds down, so
  // the 200 digits left are cut off and not rounded.
  mpz_fdiv_q(product, product, scale);
  char *leading = mpz_get_str(nullptr, 10, product);
  EXPECT_EQ(longIntegerText(37), std::string(leading));
  free(leading);
  mpz_clears(product, scale, nullptr);

  // An assertion and not an expectation, because the next line reads the data as text.
  ASSERT_EQ(getRegisterDataType(10), dtString);
  EXPECT_STREQ(REGISTER_STRING_DATA(10), "Reg 11, 12 & 13 have: The 3 cubes = 3.");
  ASSERT_EQ(getRegisterDataType(38), dtString);
  // Only the first 14 bytes are compared: 8 for "Heart:16", 2 for the multiplication sign and 4
  // for "(sin".
  EXPECT_EQ(strncmp(REGISTER_STRING_DATA(38), "Heart:16\x80\xd7(sin", 14), 0);
  // One of the three cubes' roots is also checked in full, sign included, since the sum alone
  // would not tell in which register each root lies.
  EXPECT_EQ(longIntegerText(12), "-569936821113563493509");
  // Register 35 is not written; the stack is as before.
  EXPECT_EQ(text(35), "0");
  EXPECT_EQ(text(REGISTER_X), "0");
}

}  // namespace
