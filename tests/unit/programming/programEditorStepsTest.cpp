// Every step the program editor writes is one that the loaders accept: the
// steps of every programmable item with every form of argument that
// argument entry takes (numbers, local and lettered registers, indirection,
// names, constants of the tests, system flags, shuffles, KEY), the number
// and text literals, and a random run of keys that ends with OFF in program
// entry and whose backup is read back. A memory the checker refuses makes the
// next start lose the whole calculator.
#include "support/keySequence.h"
#include "support/programTestFixture.h"
#include "support/scratchFolder.h"

#include "core/entryState.h"
#include "core/flags.h"
#include "core/items.h"
#include "keyboard/calcModes.h"
#include "menus/softkeyPress.h"
#include "menus/softmenus.h"
#include "programming/decode.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "settings/backupFile.h"
#include "settings/reset.h"
#include "ui/tam.h"
#include "ui/tamInput.h"

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#define LQ "\xa0\x18"
#define RQ "\xa0\x19"
#define ARROW "\xa1\x92"

namespace {

// Inputs to argument entry; these two stand for a name typed glyph by glyph.
const uint16_t TYPE_NAME      = 0xFFFF;  // "ZQ"
const uint16_t TYPE_LONG_NAME = 0xFFFE;  // more glyphs than any name holds
const uint16_t PICK_MENU      = 0xFFFD;  // MATRS chosen from the MENU catalog

struct argumentForm_t {
  const char           *what;
  std::vector<uint16_t> inputs;
  uint16_t              onlyKind = 0;  // the argument kind whose menu alone offers the inputs (0: any)
};

const std::vector<argumentForm_t> &argumentForms(void) {
  static const std::vector<argumentForm_t> forms = {
    {"ENTER alone", {ITM_ENTER}},
    {"two digits", {ITM_1, ITM_2, ITM_ENTER}},
    {"four digits", {ITM_9, ITM_9, ITM_9, ITM_9, ITM_ENTER}},
    {"a value beyond 250", {ITM_2, ITM_6, ITM_0, ITM_ENTER}},
    {"a local register or flag", {ITM_PERIOD, ITM_0, ITM_3, ITM_ENTER}},
    {"indirect through 07", {ITM_INDIRECTION, ITM_0, ITM_7, ITM_ENTER}},
    {"indirect through a local register", {ITM_INDIRECTION, ITM_PERIOD, ITM_0, ITM_2, ITM_ENTER}},
    {"indirect through K", {ITM_INDIRECTION, ITM_REG_K}},
    {"register X", {ITM_REG_X}},
    {"register A", {ITM_REG_A}},
    {"register W", {ITM_REG_W}},
    {"lower-case label", {ITM_a}},
    {"a name", {ITM_alpha, TYPE_NAME, ITM_ENTER}},
    {"an indirect name", {ITM_INDIRECTION, ITM_alpha, TYPE_NAME, ITM_ENTER}},
    {"a name at its longest", {ITM_alpha, TYPE_LONG_NAME}},
    {"an empty name", {ITM_alpha, ITM_ENTER}},
    {"an empty indirect name", {ITM_INDIRECTION, ITM_alpha, ITM_ENTER}},
    {"the constant 0", {ITM_0P}, TM_CMP},
    {"the constant 1", {ITM_1P}, TM_CMP},
    {"a system flag", {SFL_CPXRES}},
    {"a shuffle", {ITM_REG_Y, ITM_REG_X, ITM_REG_T, ITM_REG_Z}},
    {"an operator then a register", {ITM_ADD, ITM_0, ITM_1}},
    {"key then label", {ITM_1, ITM_5, ITM_2, ITM_0}},
    {"key then named label", {ITM_3, ITM_alpha, TYPE_NAME, ITM_ENTER}},
    {"key then empty name", {ITM_3, ITM_alpha, ITM_ENTER}},
    {"key by name then label", {ITM_INDIRECTION, ITM_alpha, TYPE_NAME, ITM_ENTER, ITM_0, ITM_5}},
    {"a menu from the catalog", {PICK_MENU}, TM_MENU},
  };
  return forms;
}

class ProgramEditorStepsTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    // Keys such as SNAP write files into the working folder.
    ASSERT_NO_FATAL_FAILURE(scratch.enter("fyrelEditorSteps"));
    catalog          = CATALOG_NONE;
    fnKeyInCatalog   = false;
    softmenuStackTop = -MNU_MyMenu;
  }

  void TearDown() override {
    leaveTamModeIfEnabled();
    calcModeNormal();
    aimBuffer[0] = 0;
    offSaveBackup = nullptr;
    offQuit       = nullptr;
    scratch.remove();
    KeySequenceTest::TearDown();
  }

  ScratchFolder scratch;

  // Program entry on a program of the label 'ZQ' alone, the cursor on the
  // label, so that the steps naming a label name one that exists.
  static void freshProgramEntry(void) {
    leaveTamModeIfEnabled();
    calcModeNormal();
    clearSystemFlag(FLAG_ALPHA);
    aimBuffer[0] = 0;
    loadProgramBytes(steps({label("ZQ"), END_STEP}));
    calcMode      = CM_PEM;
    lastErrorCode = ERROR_NONE;
  }

  // Types text into the name as the item router does: the glyph goes into
  // the buffer at the cursor, then argument entry sees its item.
  static void typeName(const char *name) {
    for(const char *c = name; *c != 0; c++) {
      const size_t length = strlen(aimBuffer);
      aimBuffer[length]     = *c;
      aimBuffer[length + 1] = 0;
      alphaCursor++;
      tamProcessInput((uint16_t)(ITM_A + (*c - 'A')));
    }
  }

  // Feeds the inputs to argument entry while it is open.
  static void feed(const std::vector<uint16_t> &inputs) {
    for(uint16_t input : inputs) {
      if(tam.mode == 0) {
        return;
      }
      if(input == TYPE_NAME) {
        typeName("ZQ");
      }
      else if(input == TYPE_LONG_NAME) {
        typeName("ZQZQZQZQZQZQZQZQ");
      }
      else if(input == PICK_MENU) {
        catalog = CATALOG_MENU;
        tamProcessInput(MNU_MATRS);
        catalog = CATALOG_NONE;
      }
      else {
        tamProcessInput(input);
      }
    }
  }

  // Opens argument entry of item in program entry and feeds the inputs.
  static void enter(int16_t item, const std::vector<uint16_t> &inputs) {
    runFunction(item);
    feed(inputs);
  }

  // The steps after the label 'ZQ' that each test begins with.
  static bytes_t stepsAfterTheLabel(void) {
    uint8_t *first = findNextStep(beginOfProgramMemory);
    return bytes_t(first, firstFreeProgramByte);
  }

  static std::string textOfStep(uint8_t *step) {
    tmpString[0] = 0;
    decodeOneStep(step);
    return tmpString;
  }

  static uint32_t programBytes(void) {
    return (uint32_t)(firstFreeProgramByte - beginOfProgramMemory);
  }

  static bool programMemoryPasses(void) {
    return checkProgramBytes(beginOfProgramMemory, programBytes());
  }

  // The steps of program memory as listing texts, for a failure message.
  static std::string listing(void) {
    std::string text;
    for(uint8_t *step = beginOfProgramMemory; step != nullptr && !isAtEndOfPrograms(step); step = findNextStep(step)) {
      char bytes[8];
      for(uint8_t *b = step, *next = findNextStep(step); b != nullptr && b < next; b++) {
        snprintf(bytes, sizeof(bytes), "%02x ", *b);
        text += bytes;
      }
      text += "| ";
    }
    return text;
  }
};

// Every item the editor inserts, with every argument its argument entry
// takes: whatever the editor writes passes the loaders' checker. The kinds
// and forms that wrote a step are counted, so that the table cannot pass by
// inserting nothing.
TEST_F(ProgramEditorStepsTest, EveryStepOfEveryItemAndArgumentPassesTheChecker) {
  std::set<uint16_t>    kindsWritten;
  std::set<std::string> formsWritten;
  uint32_t              itemsWithArgument = 0;
  uint32_t              refused = 0;
  for(int16_t item = 1; item < LAST_ITEM; item++) {
    const uint16_t param = indexOfItems[item].param;
    const bool argument = param >= TM_VALUE && param <= TM_CMP;
    if(getParamKind((uint16_t)item) == PARAM_DISABLED) {
      continue;
    }
    itemsWithArgument += argument;
    const size_t forms = argument ? argumentForms().size() : 1;
    for(size_t f = 0; f < forms; f++) {
      freshProgramEntry();
      const uint32_t before = programBytes();
      runFunction(item);
      const uint16_t onlyKind = argumentForms()[f].onlyKind;
      if(argument && tam.mode != 0 && (onlyKind == 0 || onlyKind == tam.mode)) {
        feed(argumentForms()[f].inputs);
      }
      leaveTamModeIfEnabled();
      const std::string what = std::string(indexOfItems[item].itemCatalogName) + " (item " + std::to_string(item) + ")"
                               + (argument ? ", " + std::string(argumentForms()[f].what) : "");
      if(!programMemoryPasses()) {
        ADD_FAILURE() << what << ": " << listing();
        if(++refused == 400) {
          return;
        }
      }
      if(programBytes() > before) {
        for(uint8_t *step = findNextStep(beginOfProgramMemory); !isAtEndOfPrograms(step); step = findNextStep(step)) {
          kindsWritten.insert(getParamKind(getOpAtStep(step, nullptr)));
        }
        if(argument) {
          formsWritten.insert(argumentForms()[f].what);
        }
      }
    }
  }
  EXPECT_GT(itemsWithArgument, 100u);
  for(uint16_t kind : {PARAM_NONE, PARAM_DECLARE_LABEL, PARAM_LABEL, PARAM_REGISTER, PARAM_FLAG, PARAM_NUMBER_8, PARAM_NUMBER_16,
                       PARAM_COMPARE, PARAM_KEYG_KEYX, PARAM_SKIP_BACK, PARAM_NUMBER_8_16, PARAM_SHUFFLE, PARAM_MENU}) {
    EXPECT_TRUE(kindsWritten.count(kind)) << "no step of parameter kind " << kind << " was written";
  }
  for(const argumentForm_t &form : argumentForms()) {
    if(strstr(form.what, "empty") == nullptr) {
      EXPECT_TRUE(formsWritten.count(form.what)) << "no step was written with " << form.what;
    }
  }
}

// The literals the editor writes from number and text entry: integers,
// reals with an exponent, complex numbers, times, dates, angles, numbers
// in a base, texts and remarks, each closed by the next item.
TEST_F(ProgramEditorStepsTest, EveryLiteralOfNumberAndTextEntryPassesTheChecker) {
  std::vector<uint16_t> longNumber(40, ITM_9);
  longNumber.push_back(ITM_ADD);
  const struct {
    const char           *what;
    std::vector<uint16_t> items;  // run as keyed; a name typed goes to argument entry
  } cases[] = {
    {"an integer", {ITM_1, ITM_2, ITM_ADD}},
    {"a real with an exponent", {ITM_1, ITM_PERIOD, ITM_5, ITM_EXPONENT, ITM_CHS, ITM_3, ITM_ADD}},
    {"a negative real", {ITM_2, ITM_PERIOD, ITM_5, ITM_CHS, ITM_ENTER}},
    {"a complex number", {ITM_1, ITM_CC, ITM_2, ITM_ADD}},
    {"a time", {ITM_1, ITM_PERIOD, ITM_3, ITM_0, ITM_ms, ITM_ADD}},
    {"a date", {ITM_2, ITM_0, ITM_2, ITM_4, ITM_PERIOD, ITM_0, ITM_1, ITM_1, ITM_5, ITM_dotD, ITM_ADD}},
    {"an angle in degrees, minutes and seconds", {ITM_1, ITM_2, ITM_PERIOD, ITM_3, ITM_DMS, ITM_ADD}},
    {"an angle in degrees", {ITM_1, ITM_2, ITM_DEG2, ITM_ADD}},
    {"a number in base 16", {ITM_1, ITM_F, ITM_HASH_Zorb, ITM_1, ITM_6, ITM_ADD}},
    {"a lone period", {ITM_PERIOD, ITM_ADD}},
    {"a lone exponent", {ITM_EXPONENT, ITM_ADD}},
    {"forty digits", longNumber},
    {"a text", {ITM_AIM, ITM_A, ITM_B, ITM_ENTER}},
    {"an empty text", {ITM_AIM, ITM_ENTER}},
    {"a remark", {ITM_REM, TYPE_NAME, ITM_ENTER}},
    {"an empty remark", {ITM_REM, ITM_ENTER}},
    {"a 42-style text", {ITM_42STRING, TYPE_NAME, ITM_ENTER}},
  };
  uint32_t literals = 0, remarks = 0;
  for(const auto &c : cases) {
    SCOPED_TRACE(c.what);
    freshProgramEntry();
    for(uint16_t item : c.items) {
      if(item == TYPE_NAME) {
        typeName("ZQ");
      }
      else if(tam.mode != 0) {
        tamProcessInput(item);
      }
      else {
        runFunction((int16_t)item);
      }
    }
    leaveTamModeIfEnabled();
    ASSERT_TRUE(programMemoryPasses()) << listing();
    for(uint8_t *step = findNextStep(beginOfProgramMemory); !isAtEndOfPrograms(step); step = findNextStep(step)) {
      const uint16_t op = getOpAtStep(step, nullptr);
      literals += op == ITM_LITERAL;
      remarks += op == ITM_REM || op == ITM_42STRING;
    }
  }
  EXPECT_EQ(literals, 14u) << "every case but the remarks wrote a literal";
  EXPECT_EQ(remarks, 3u);
}

// In program entry a name left empty is no argument: ENTER writes nothing
// and the name stays open; the name typed then makes the step. (A program
// memory holding XEQ of an empty name was refused at the next start.)
TEST_F(ProgramEditorStepsTest, AnEmptyNameWaitsForItsFirstGlyph) {
  struct {
    int16_t               item;
    std::vector<uint16_t> before;  // the inputs up to the name
    bytes_t               step;    // the step once "ZQ" is typed
  } cases[] = {
    {ITM_XEQ, {}, steps({{ITM_XEQ}, named(STRING_LABEL_VARIABLE, "ZQ")})},
    {ITM_GTO, {}, steps({{ITM_GTO}, named(STRING_LABEL_VARIABLE, "ZQ")})},
    {ITM_LBL, {}, steps({{ITM_LBL}, named(STRING_LABEL_VARIABLE, "ZQ")})},
    {ITM_STO, {}, steps({{ITM_STO}, named(STRING_LABEL_VARIABLE, "ZQ")})},
    {ITM_RCL, {ITM_INDIRECTION}, steps({{ITM_RCL}, named(INDIRECT_VARIABLE, "ZQ")})},
    {ITM_KEYX, {ITM_7}, steps({op2(ITM_KEY), {7, ITM_XEQ}, named(STRING_LABEL_VARIABLE, "ZQ")})},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(indexOfItems[c.item].itemCatalogName);
    freshProgramEntry();
    std::vector<uint16_t> inputs = c.before;
    inputs.insert(inputs.end(), {ITM_alpha, ITM_ENTER});
    enter(c.item, inputs);
    EXPECT_NE(tam.mode, 0) << "argument entry goes on";
    EXPECT_TRUE(tam.alpha) << "the name stays open";
    EXPECT_EQ(stepsAfterTheLabel(), END_STEP) << "no step";
    feed({TYPE_NAME, ITM_ENTER});
    EXPECT_EQ(tam.mode, 0);
    EXPECT_EQ(stepsAfterTheLabel(), steps({c.step, END_STEP}));
    EXPECT_TRUE(programMemoryPasses());
  }
}

// KEY steps: the key number, then GTO or XEQ with the label; KEY keyed in
// program entry asks for the label as KEYG does. The step ends where its
// label ends: the listing goes on with the END after it.
TEST_F(ProgramEditorStepsTest, KeyStepsHoldTheKeyAndTheLabel) {
  struct {
    int16_t               item;
    std::vector<uint16_t> inputs;
    bytes_t               step;
    const char           *text;
  } cases[] = {
    {ITM_KEYG, {ITM_0, ITM_5, ITM_1, ITM_0}, steps({op2(ITM_KEY), {5, ITM_GTO, 10}}), "KEY 05 GTO 10"},
    {ITM_KEY, {ITM_0, ITM_5, ITM_1, ITM_0}, steps({op2(ITM_KEY), {5, ITM_GTO, 10}}), "KEY 05 GTO 10"},
    {ITM_KEYX, {ITM_1, ITM_5, ITM_alpha, TYPE_NAME, ITM_ENTER}, steps({op2(ITM_KEY), {15, ITM_XEQ}, named(STRING_LABEL_VARIABLE, "ZQ")}),
     "KEY 15 XEQ " LQ "ZQ" RQ},
    {ITM_42KEYX, {ITM_INDIRECTION, ITM_0, ITM_7, ITM_2, ITM_0}, steps({op2(ITM_42KEY), {INDIRECT_REGISTER, 7, ITM_XEQ, 20}}),
     "42KEY " ARROW "07 XEQ 20"},
    {ITM_42KEY, {ITM_2, ITM_1, ITM_INDIRECTION, ITM_REG_K}, steps({op2(ITM_42KEY), {21, ITM_GTO, INDIRECT_REGISTER, 0x6F}}),
     "42KEY 21 GTO " ARROW "K"},
    {ITM_KEYG, {ITM_INDIRECTION, ITM_alpha, TYPE_NAME, ITM_ENTER, ITM_REG_A}, steps({op2(ITM_KEY), named(INDIRECT_VARIABLE, "ZQ"), {ITM_GTO, 100}}),
     "KEY " ARROW LQ "ZQ" RQ " GTO A"},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.text);
    freshProgramEntry();
    enter(c.item, c.inputs);
    EXPECT_EQ(tam.mode, 0);
    ASSERT_EQ(stepsAfterTheLabel(), steps({c.step, END_STEP}));
    uint8_t *key = findNextStep(beginOfProgramMemory);
    EXPECT_EQ(textOfStep(key), c.text);
    EXPECT_TRUE(isAtEndOfProgram(findNextStep(key)));
    EXPECT_TRUE(programMemoryPasses());
  }
}

// A menu step names its menu: one chosen from the MENU catalog is written
// by its name; a register key, which names no menu, writes nothing.
TEST_F(ProgramEditorStepsTest, MenuStepsNameTheirMenu) {
  freshProgramEntry();
  enter(ITM_OPEN_MENU, {PICK_MENU});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(stepsAfterTheLabel(), steps({op2(ITM_OPEN_MENU), named(STRING_LABEL_VARIABLE, "MATRS"), END_STEP}));
  EXPECT_EQ(textOfStep(findNextStep(beginOfProgramMemory)), "OPENM " LQ "MATRS" RQ);

  freshProgramEntry();
  enter(ITM_OPEN_MENU, {ITM_REG_A});
  EXPECT_EQ(tam.mode, TM_MENU) << "argument entry waits for a name";
  EXPECT_EQ(stepsAfterTheLabel(), END_STEP);
  feed({ITM_INDIRECTION, ITM_REG_A});
  EXPECT_EQ(stepsAfterTheLabel(), steps({op2(ITM_OPEN_MENU), {INDIRECT_REGISTER, 0x68}, END_STEP})) << "a register holding the menu";
}

// Random keys and softkeys under the Fyrel layout, short and long presses,
// in program entry (the calculator is taken back there whenever a key left
// it), then OFF in program entry. After every key program memory passes
// the checker; the backup that OFF writes is read back whole.
class RandomKeysInProgramEntryTest : public ProgramEditorStepsTest, public testing::WithParamInterface<uint32_t> {
protected:
  static std::string written;
  static void keepBackup(void) {
    written = backupText();
  }
};
std::string RandomKeysInProgramEntryTest::written;

TEST_P(RandomKeysInProgramEntryTest, EveryStepIsSoundAndTheBackupOfOffLoads) {
  calcModel = USER_Fyrelf_g;
  resetKeyboardState();
  offSaveBackup = keepBackup;
  written.clear();
  fnPem(NOPARAM);
  ASSERT_EQ(calcMode, CM_PEM);

  std::mt19937 random(GetParam());
  const std::string runKey = keyString("R/S");  // would start a program
  // A part of the keys go to those that start and end arguments given by
  // name (XEQ is the alpha key of argument entry too).
  const std::string frequent[] = {keyString("XEQ"), keyString("ENTER"), keyString("STO"), keyString("RCL")};
  const uint32_t holds[] = {50, 50, 50, 120, 700, 1600};
  const uint32_t gaps[]  = {20, 50, 50, 300};
  for(int event = 0; event < 1500; event++) {
    const uint32_t choice = random() % 43;
    const uint32_t hold = holds[random() % std::size(holds)];
    const uint32_t gap = gaps[random() % std::size(gaps)];
    if(random() % 10 < 3) {
      tap(frequent[random() % std::size(frequent)].c_str(), hold);
    }
    else if(choice < 37) {
      char key[3] = {(char)('0' + choice / 10), (char)('0' + choice % 10), 0};
      if(key == runKey) {
        continue;
      }
      tap(key, hold);
    }
    else {
      const std::string softkey(1, (char)('1' + choice - 37));
      const keyPressEvent_t press = {KEY_EVENT_PRESS, 1};
      btnFnPressed(nullptr, &press, softkey.c_str());
      wait(hold);
      btnFnReleased(nullptr, nullptr, softkey.c_str());
    }
    wait(gap);
    ASSERT_TRUE(programMemoryPasses()) << "event " << event << " (key " << choice << "): " << listing();
    if(calcMode == CM_NORMAL && tam.mode == 0) {
      fnPem(NOPARAM);
    }
  }
  // Argument entry takes OFF's keys as its own: EXIT leaves it first.
  for(int i = 0; i < 6 && tam.mode != 0; i++) {
    tap("EXIT");
    wait(50);
  }
  if(calcMode != CM_PEM) {
    leaveTamModeIfEnabled();
    calcModeNormal();
    fnPem(NOPARAM);
  }
  ASSERT_EQ(calcMode, CM_PEM);
  ASSERT_EQ(tam.mode, 0);
  shiftF = shiftG = false;
  tap("f");
  wait(50);
  tap("EXIT");
  ASSERT_FALSE(written.empty()) << "OFF wrote no backup";

  doFnReset(CONFIRMED, false);
  std::string problem;
  EXPECT_TRUE(restoreFromBackupText(written, &problem)) << problem;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeysInProgramEntryTest, testing::Values(1u, 2u, 3u, 4u));

}  // namespace
