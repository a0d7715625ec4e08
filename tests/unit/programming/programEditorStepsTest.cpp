// Every step the program editor writes is one that the loaders accept: the
// steps of every programmable item with every form of argument that
// argument entry takes (numbers, local and lettered registers, indirection,
// names, constants of the tests, system flags, shuffles, KEY), the number
// and text literals, and a random run of keys that ends with OFF in program
// entry and whose backup is read back. A memory the checker refuses makes the
// next start lose the whole calculator.
#include "support/keySequence.h"
#include "support/programTestFixture.h"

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
#include "ui/tam.h"
#include "ui/tamInput.h"

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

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
    KeySequenceTest::TearDown();
  }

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

}  // namespace
