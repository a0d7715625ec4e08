// Programs that talk to the user: INPUT waits for a value and stores it back
// at R/S, KEY? reads the key pressed meanwhile, KTYP classifies key codes,
// ENTRY? tells whether typing has begun; a step whose item has no function
// stops the run, and SOLVE without a root skips the next step.
#include "support/programTestFixture.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/namedVariables.h"
#include "core/programState.h"
#include "core/registerValueConversions.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "pelmo-gtk/hal/hal.h"
#include "support/halStub.h"
#include "programming/runProgram.h"
#include "screen/registerNames.h"
#include "solver/equation.h"
#include "solver/solver.h"
#include "menus/softmenus.h"

#include <cmath>
#include <string>

static bytes_t number(const char *text) {
  return textLiteral(STRING_LONG_INTEGER, text);
}
static bytes_t real(const char *text) {
  return textLiteral(STRING_REAL34, text);
}

class ProgramInputTest : public ProgramTest {
protected:
  void TearDown() override {
    lastKeyCode = 0;
    ProgramTest::TearDown();
  }

  // The long integer in regist as a number, -999999 for another type.
  static int64_t longIntegerIn(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtLongInteger) {
      return -999999;
    }
    real34_t r;
    char buffer[64];
    convertLongIntegerRegisterToReal34(regist, &r);
    return atoll(real34ToString(&r, buffer));
  }

  static std::string inputPrompt(void) {
    char prefix[64];
    int16_t width = 0;
    inputRegName(prefix, &width);
    return prefix;
  }
};

// ---- A step without function -------------------------------------------

TEST_F(ProgramInputTest, AStepWhoseItemHasNoFunctionStopsTheRunOnItself) {
  // Any programmable item without parameter that is still unbuilt (not one
  // of those the calculator reports unavailable instead).
  uint16_t unbuilt = 0;
  for(uint16_t item = 1; item < LAST_ITEM && unbuilt == 0; item++) {
    if(indexOfItems[item].func == itemToBeCoded && (indexOfItems[item].status & PTP_STATUS) == PTP_NONE && item > 255
       && itemERRTIVal((int16_t)item) == 0) {
      unbuilt = item;
    }
  }
  ASSERT_NE(unbuilt, 0);
  loadProgramMemory(steps({label("P"), number("5"), op2(unbuilt), number("9"), END_STEP}));
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_ITEM_TO_BE_CODED) << indexOfItems[unbuilt].itemCatalogName;
  EXPECT_EQ(currentLocalStepNumber, 3);
  EXPECT_EQ(programRunStop, PGM_STOPPED);
  EXPECT_TRUE(funcOK);                       // the keyboard names no XEQ
}

// ---- INPUT ---------------------------------------------------------------

TEST_F(ProgramInputTest, InputWaitsWithTheRegisterInXAndRsStoresItBack) {
  struct inputCase_t {
    const char *what;
    bytes_t     parameter;   // the register as step bytes
    calcRegister_t regist;   // the register these bytes name (0: the named variable V)
    const char *prompt;
  };
  const inputCase_t cases[] = {
    {"numbered", {5},                               5,                        " R05?"},
    {"lettered", {(uint8_t)(REGISTER_A)},           REGISTER_A,               " A?"},
    {"local",    {FIRST_LOCAL_REGISTER_IN_KS_CODE + 2}, FIRST_LOCAL_REGISTER + 2, " R.02?"},
    {"named",    named(STRING_LABEL_VARIABLE, "V"), 0,                        "V?"},
  };
  for(const inputCase_t &c : cases) {
    SCOPED_TRACE(c.what);
    // LocR 3, R.02 = 6 (unused for the others), 7, INPUT r, 100, RCL r, +:
    // the RCL sees what R/S stored, local registers included.
    loadProgramMemory(steps({label("P"), op2(ITM_LocR), {3}, real("6"), {ITM_STO, FIRST_LOCAL_REGISTER_IN_KS_CODE + 2},
                             number("7"), steps({op2(ITM_INPUT), c.parameter}), number("100"), steps({{ITM_RCL}, c.parameter}), {ITM_ADD}, END_STEP}));
    setReal(5, "6");
    setReal(REGISTER_A, "6");
    const calcRegister_t v = findOrAllocateNamedVariable("V");
    setReal(v, "6");
    const calcRegister_t regist = c.regist == 0 ? v : c.regist;

    runLabel("P");
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(programRunStop, PGM_WAITING);
    EXPECT_EQ(currentInputVariable, regist);
    EXPECT_EQ(text(REGISTER_X), "6");
    EXPECT_EQ(longIntegerIn(REGISTER_Y), 7);   // lifted, not overwritten
    EXPECT_EQ(inputPrompt(), c.prompt);

    // The user keys 42 and presses R/S: the register takes it, the program goes on.
    setReal(REGISTER_X, "42");
    reallyRunFunction(ITM_RS, NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    if(c.regist < FIRST_LOCAL_REGISTER) {   // the local ones ended with the program
      EXPECT_EQ(text(regist), "42");
    }
    EXPECT_EQ(text(REGISTER_X), "142");
    EXPECT_EQ(text(REGISTER_Y), "42");
    EXPECT_EQ(programRunStop, PGM_STOPPED);
    EXPECT_EQ(currentInputVariable, INVALID_VARIABLE);
  }
}

TEST_F(ProgramInputTest, InputOfAMissingNamedVariableCreatesIt) {
  loadProgramMemory(steps({label("P"), steps({op2(ITM_INPUT), named(STRING_LABEL_VARIABLE, "NEW")}), END_STEP}));
  ASSERT_EQ(findNamedVariable("NEW"), INVALID_VARIABLE);
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_NE(findNamedVariable("NEW"), INVALID_VARIABLE);
  EXPECT_EQ(currentInputVariable, findNamedVariable("NEW"));
  EXPECT_EQ(programRunStop, PGM_WAITING);
}

TEST_F(ProgramInputTest, InputFromTheKeyboardChangesNothing) {
  setStack("1", "2", "3", "4");
  setReal(5, "9");
  const uint16_t asked = currentInputVariable;
  reallyRunFunction(ITM_INPUT, 5);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(stack(), "1 2 3 4");
  EXPECT_EQ(programRunStop, PGM_STOPPED);
  EXPECT_EQ(currentInputVariable, asked);
}

// ---- KEY? ----------------------------------------------------------------

TEST_F(ProgramInputTest, KeyQAnswersTrueWithoutKeyAndStoresAPendingKey) {
  setReal(3, "5");
  lastKeyCode = 0;
  reallyRunFunction(ITM_KEYQ, 3);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  EXPECT_EQ(text(3), "5");

  lastKeyCode = 82;
  reallyRunFunction(ITM_KEYQ, 3);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
  EXPECT_EQ(longIntegerIn(3), 82);
  EXPECT_EQ(lastKeyCode, 0);
}

TEST_F(ProgramInputTest, KeyQInAProgramSkipsTheNextStepWhenAKeyWasPressed) {
  // KEY? 01, 100, 7: with a key the 100 is skipped.
  loadProgramMemory(steps({label("P"), steps({op2(ITM_KEYQ), {1}}), number("100"), number("7"), END_STEP}));
  lastKeyCode = 0;
  runLabel("P");
  EXPECT_EQ(longIntegerIn(REGISTER_Y), 100);
  lastKeyCode = 35;
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(longIntegerIn(REGISTER_X), 7);
  EXPECT_NE(longIntegerIn(REGISTER_Y), 100);
  EXPECT_EQ(longIntegerIn(1), 35);
}

TEST_F(ProgramInputTest, KeyQRefusesReservedAndLocalRegistersAndKeepsTheKey) {
  for(const calcRegister_t regist : {(calcRegister_t)FIRST_RESERVED_VARIABLE, (calcRegister_t)FIRST_LOCAL_REGISTER}) {
    lastErrorCode = ERROR_NONE;
    lastKeyCode = 54;
    reallyRunFunction(ITM_KEYQ, (uint16_t)regist);
    EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE) << regist;
    EXPECT_EQ(lastKeyCode, 54);
  }
}

// ---- KTYP ----------------------------------------------------------------

// The types of the key codes, row by row of the keyboard.
static int expectedKeyType(int code) {
  static const struct { int type; std::initializer_list<int> codes; } rows[] = {
    {0,  {82}},
    {1,  {72}}, {2, {73}}, {3, {74}},
    {4,  {62}}, {5, {63}}, {6, {64}},
    {7,  {52}}, {8, {53}}, {9, {54}},
    {10, {43, 44, 83}},
    {11, {35, 36}},
    {12, {21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 41, 42, 45, 51, 55, 61, 65, 71, 75, 81, 84, 85}},
    {13, {11, 12, 13, 14, 15, 16}},
  };
  for(const auto &row : rows) {
    for(int c : row.codes) {
      if(c == code) {
        return row.type;
      }
    }
  }
  return -1;
}

TEST_F(ProgramInputTest, KtypGivesTheTypeOfEveryCodeAndRefusesTheOthers) {
  int keys = 0;
  for(int code = 0; code <= 99; code++) {
    SCOPED_TRACE(code);
    lastErrorCode = ERROR_NONE;
    setStack("1", "2", "3", "4");
    convertInt32ToLongIntegerRegister(code, 10);
    reallyRunFunction(ITM_KTYP, 10);
    const int type = expectedKeyType(code);
    if(type < 0) {
      EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
      EXPECT_EQ(stack(), "1 2 3 4");
      continue;
    }
    keys++;
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(longIntegerIn(REGISTER_X), type);
    EXPECT_EQ(text(REGISTER_Y), "1");   // lifted
    EXPECT_EQ(text(REGISTER_T), "3");
  }
  EXPECT_EQ(keys, 43);
}

TEST_F(ProgramInputTest, KtypTruncatesRealsAndRefusesWhatNamesNoKey) {
  const struct { const char *value; uint8_t error; int type; } cases[] = {
    {"11.9",  ERROR_NONE, 13},
    {"82.0",  ERROR_NONE, 0},
    {"0.5",   ERROR_OUT_OF_RANGE, 0},
    {"70000", ERROR_OUT_OF_RANGE, 0},
    {"-21",   ERROR_OUT_OF_RANGE, 0},
    {"-0.5",  ERROR_OUT_OF_RANGE, 0},
    {"NaN",   ERROR_OUT_OF_RANGE, 0},
    {"Inf",   ERROR_OUT_OF_RANGE, 0},
    {"-Inf",  ERROR_OUT_OF_RANGE, 0},
    {"1E+300", ERROR_OUT_OF_RANGE, 0},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.value);
    lastErrorCode = ERROR_NONE;
    setStack("1", "2", "3", "4");
    setReal(10, c.value);
    reallyRunFunction(ITM_KTYP, 10);
    EXPECT_EQ(lastErrorCode, c.error);
    if(c.error == ERROR_NONE) {
      EXPECT_EQ(longIntegerIn(REGISTER_X), c.type);
      EXPECT_EQ(text(REGISTER_Y), "1");
    }
    else {
      EXPECT_EQ(stack(), "1 2 3 4");
      EXPECT_NE(std::string(errorMessage).find("keycode"), std::string::npos) << errorMessage;
    }
  }
  // An angle and a string are not key codes.
  lastErrorCode = ERROR_NONE;
  setReal(10, "82", amDegree);
  reallyRunFunction(ITM_KTYP, 10);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  lastErrorCode = ERROR_NONE;
  setString(10, "82");
  setStack("1", "2", "3", "4");
  reallyRunFunction(ITM_KTYP, 10);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(stack(), "1 2 3 4");
}

// ---- ENTRY? --------------------------------------------------------------

TEST_F(ProgramInputTest, EntryQAnswersBitZeroOfTheEntryStatus) {
  const struct { uint8_t status; uint8_t answer; } cases[] = {
    {0, TI_FALSE}, {1, TI_TRUE}, {2, TI_FALSE}, {3, TI_TRUE}, {0xFE, TI_FALSE},
  };
  for(const auto &c : cases) {
    entryStatus = c.status;
    temporaryInformation = TI_NO_INFO;
    reallyRunFunction(ITM_ENTRY, NOPARAM);
    EXPECT_EQ(temporaryInformation, c.answer) << (int)c.status;
    EXPECT_EQ(entryStatus, c.status);
  }
  entryStatus = 0;
}

// ---- SOLVE as a step -----------------------------------------------------

TEST_F(ProgramInputTest, SolveStepSkipsTheNextStepOnlyWithoutARoot) {
  // F is x^2 - 1 (roots) or x^2 + 1 (none); M solves it from 0.5 and 2 and
  // then pushes 100.
  for(const bool hasRoot : {true, false}) {
    SCOPED_TRACE(hasRoot);
    loadProgramMemory(steps({label("F"), {ITM_SQUARE}, number("1"), {hasRoot ? (uint8_t)ITM_SUB : (uint8_t)ITM_ADD}, {ITM_RTN}, END_STEP,
                             label("M"), steps({op2(ITM_PGMSLV), named(STRING_LABEL_VARIABLE, "F")}), real("0.5"), number("2"),
                             steps({op2(ITM_SOLVE), named(STRING_LABEL_VARIABLE, "v")}), number("100"), END_STEP}));
    currentSolverStatus = SOLVER_STATUS_USES_FORMULA;
    runLabel("M");
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(programRunStop, PGM_STOPPED);
    EXPECT_EQ(currentSolverStatus & SOLVER_STATUS_USES_FORMULA, 0);
    if(hasRoot) {
      EXPECT_EQ(longIntegerIn(REGISTER_X), 100);
      EXPECT_EQ(text(REGISTER_Y), "1.000000000000000000000000000000000");   // the root
    }
    else {
      EXPECT_EQ(getRegisterDataType(REGISTER_X), dtReal34);   // the estimate, no 100
    }
  }
}

// ---- PAUSE ---------------------------------------------------------------

namespace {
int         pendingEventRuns = 0;
int         pressAtRun       = -1;    // the run of the hook that presses the key
const char *keyToPress       = "12";
bool        stopInstead      = false; // stands for R/S: the program stops

void keyDuringThePause(void) {
  if(++pendingEventRuns != pressAtRun) {
    return;
  }
  if(stopInstead) {
    programRunStop = PGM_WAITING;
    return;
  }
  btnClicked(nullptr, keyToPress);
}
}

class PauseTest : public ProgramInputTest {
protected:
  void SetUp() override {
    ProgramInputTest::SetUp();
    halStubSetUptime(10000000);
    halStubSetKeysCanArrive(true);
    halStubSetPendingEventsHook(keyDuringThePause);
    pendingEventRuns = 0;
    pressAtRun = -1;
    stopInstead = false;
  }
  void TearDown() override {
    halStubSetPendingEventsHook(nullptr);
    halStubSetKeysCanArrive(false);
    ProgramInputTest::TearDown();
  }

  // LBL P, PAUSE n, KEY? 01, 100, 7: runs it and gives the time it took in
  // tenths of a second.
  uint64_t runPause(uint8_t tenths) {
    loadProgramMemory(steps({label("P"), steps({op2(ITM_PAUSE), {tenths}}), steps({op2(ITM_KEYQ), {1}}), number("100"), number("7"), END_STEP}));
    setReal(1, "-1");
    const uint64_t start = halUptimeMicroseconds();
    runLabel("P");
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    return (halUptimeMicroseconds() - start) / 100000u;
  }
};

TEST_F(PauseTest, PauseWaitsOneTickMoreThanItsLength) {
  for(const uint8_t tenths : {1, 5, 98}) {
    SCOPED_TRACE((int)tenths);
    EXPECT_EQ(runPause(tenths), tenths + 1u);
    EXPECT_EQ(programRunStop, PGM_STOPPED);
    EXPECT_EQ(longIntegerIn(REGISTER_X), 7);
    EXPECT_EQ(longIntegerIn(REGISTER_Y), 100);   // no key: KEY? answered true
    EXPECT_EQ(text(1), "-1");
  }
}

TEST_F(PauseTest, PauseZeroRunsTheEventsOnceAndTakesNoTime) {
  const uint64_t start = halUptimeMicroseconds();
  reallyRunFunction(ITM_PAUSE, 0);
  EXPECT_EQ(halUptimeMicroseconds(), start);
  EXPECT_EQ(pendingEventRuns, 1);
  EXPECT_EQ(programRunStop, PGM_STOPPED);
  EXPECT_EQ(runPause(0), 0u);
  EXPECT_EQ(longIntegerIn(REGISTER_X), 7);
}

TEST_F(PauseTest, AKeyPressedDuringThePauseEndsItAndIsReadByKeyQ) {
  // Key position 12 is the first key of the fourth row: code 41.
  pressAtRun = 3;
  EXPECT_LT(runPause(50), 10u);
  EXPECT_EQ(programRunStop, PGM_STOPPED);
  EXPECT_EQ(longIntegerIn(1), 41);
  EXPECT_EQ(longIntegerIn(REGISTER_X), 7);
  EXPECT_NE(longIntegerIn(REGISTER_Y), 100);   // KEY? answered false
  EXPECT_EQ(lastKeyCode, 0);
}

TEST_F(PauseTest, PauseNinetyNineLastsUntilAKey) {
  pressAtRun = 300;
  EXPECT_GE(runPause(99), 299u);
  EXPECT_EQ(longIntegerIn(1), 41);
}

TEST_F(PauseTest, AStopDuringThePauseKeepsTheProgramStopped) {
  pressAtRun = 2;
  stopInstead = true;
  runPause(20);
  EXPECT_EQ(programRunStop, PGM_WAITING);
  EXPECT_EQ(text(1), "-1");   // KEY? did not run
  EXPECT_EQ(currentLocalStepNumber, 3);    // R/S goes on after the PAUSE
}

TEST_F(PauseTest, WithoutAKeyboardPauseNinetyNineEndsAtOnce) {
  halStubSetKeysCanArrive(false);
  testing::internal::CaptureStderr();
  EXPECT_EQ(runPause(99), 0u);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("PAUSE 99"), std::string::npos) << said;
  EXPECT_EQ(longIntegerIn(REGISTER_X), 7);
}

// ---- PUTK ----------------------------------------------------------------

TEST_F(ProgramInputTest, PutkPressesTheKeyAtItsPosition) {
  const struct { int code; const char *position; } table[] = {
    {21, "00"}, {26, "05"}, {31, "06"}, {36, "11"}, {41, "12"}, {45, "16"}, {51, "17"},
    {55, "21"}, {61, "22"}, {65, "26"}, {71, "27"}, {75, "31"}, {81, "32"}, {85, "36"},
  };
  for(const auto &c : table) {
    SCOPED_TRACE(c.code);
    // Each key acts: every case starts from a fresh calculator.
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    asnKey[0] = 0;
    convertInt32ToLongIntegerRegister(c.code, 10);
    reallyRunFunction(ITM_PUTK, 10);   // the key acts as it does (an error of its own may stand)
    EXPECT_STREQ(asnKey, c.position);
  }
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
}

TEST_F(ProgramInputTest, PutkInAProgramStopsItAndTheKeyActsAfterTheRun) {
  // R01 = 72, the key of the digit 1: LBL P, PUTK 01, 5. The 5 never comes;
  // the key then starts number entry.
  loadProgramMemory(steps({label("P"), steps({op2(ITM_PUTK), {1}}), number("5"), END_STEP}));
  convertInt32ToLongIntegerRegister(72, 1);
  setReal(REGISTER_X, "3");
  runLabel("P");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_NE(programRunStop, PGM_RUNNING);
  EXPECT_EQ(currentLocalStepNumber, 3);
  EXPECT_EQ(calcMode, CM_NIM);
  EXPECT_NE(std::string(aimBuffer).find('1'), std::string::npos) << aimBuffer;
  calcModeNormal();
}

TEST_F(ProgramInputTest, PutkRefusesWhatNamesNoKeyAndChangesNothing) {
  for(const char *value : {"17", "0", "86", "NaN", "Inf", "-Inf", "99.5"}) {
    SCOPED_TRACE(value);
    lastErrorCode = ERROR_NONE;
    setReal(10, value);
    setStack("1", "2", "3", "4");
    asnKey[0] = 0;
    reallyRunFunction(ITM_PUTK, 10);
    EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
    EXPECT_EQ(stack(), "1 2 3 4");
    EXPECT_EQ(asnKey[0], 0);
    EXPECT_EQ(programRunStop, PGM_STOPPED);
  }
  lastErrorCode = ERROR_NONE;
  setString(10, "21");
  reallyRunFunction(ITM_PUTK, 10);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

// ---- VARMNU --------------------------------------------------------------

TEST_F(ProgramInputTest, VarmnuOpensTheVariableMenuOfTheProgram) {
  // A step VARMNU 'Q' (or 42VRMNU 'Q') in P, then STOP.
  for(const uint16_t item : {(uint16_t)ITM_VARMNU, (uint16_t)ITM_42VRMNU}) {
    SCOPED_TRACE(indexOfItems[item].itemCatalogName);
    loadProgramMemory(steps({label("P"), steps({op2(item), named(STRING_LABEL_VARIABLE, "Q")}), {ITM_STOP}, END_STEP,
                             label("Q"), {ITM_RTN}, END_STEP}));
    currentMvarLabel = INVALID_VARIABLE;
    varMenu42 = item == ITM_VARMNU;
    runLabel("P");
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(currentMvarLabel, findNamedLabel("Q"));
    EXPECT_EQ(varMenu42, item == ITM_42VRMNU);
    EXPECT_EQ(softmenuStack[0].softmenuId, findSoftmenuRow(-MNU_MVAR));
  }
}
