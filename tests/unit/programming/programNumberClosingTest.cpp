// Closing a number typed into program entry with a base: a base completed by
// its digits or by a base key closes the literal there, as it closes number
// entry outside program entry, into a short-integer literal of that base; a
// base mark still waiting for its base keeps the literal open. Typed on the
// keys of the main layout; the hexadecimal letter, which no key of program
// entry gives, as its item.
// Reference values: tests/data/programming/shortIntegerLiterals.py.
#include "support/keySequence.h"
#include "support/programTestFixture.h"
#include "support/registerValues.h"

#include "core/glyphNames.h"
#include "core/items.h"
#include "core/stack.h"
#include "keyboard/numberEntry.h"
#include "mathematics/shortIntegers.h"
#include "programming/decode.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "settings/config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using registerValues::describe;

class ProgramNumberClosingTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    Input_Default = ID_DP;
    fnSetWordSize(64);
    shortIntegerMode = SIM_2COMPL;
    grpGroupingLeft  = 0;
    for(int32_t flag : {FLAG_HPBASE, FLAG_SSIZE8, FLAG_BCD, FLAG_ERPN}) {
      _clearSystemFlag(flag);
    }
  }

  void TearDown() override {
    calcModel = USER_Pelmo;   // as every key-sequence test leaves it
    aimBuffer[0] = 0;
    editingLiteralType = 0;
    calcModeNormal();
    KeySequenceTest::TearDown();
  }

  // "F" is the letter's item (run in program entry; outside it handed to
  // number entry, as a softkey of the letter does), "#" g and the key of
  // 1/x, anything else a key.
  void type(const std::vector<const char *> &typed) {
    for(const char *key : typed) {
      if(strcmp(key, "F") == 0) {
        if(calcMode == CM_PEM) {
          runFunction(ITM_F);
        }
        else {
          addItemToNimBuffer(ITM_F);
        }
      }
      else if(strcmp(key, "#") == 0) {
        shiftF = false;
        shiftG = true;
        tap("1/x");
      }
      else {
        tap(key);
      }
      wait(50);
    }
  }

  // Program entry on the label of the program LBL 'P' END.
  static void editLabelP(void) {
    loadProgramBytes(steps({label("P"), END_STEP}));
    lastErrorCode = ERROR_NONE;
    calcModeNormal();
    fnPem(NOPARAM);
    ASSERT_EQ(calcMode, CM_PEM);
    pemCursorIsZerothStep  = false;
    currentLocalStepNumber = 1;
    defineCurrentStep();
  }

  static bytes_t memory(void) {
    return bytes_t(beginOfProgramMemory, firstFreeProgramByte);
  }

  static std::string listingOfStep2(void) {
    uint8_t *step = findNextStep(beginOfProgramMemory);
    bytes_t copy(step, findNextStep(step));
    copy.push_back(0xFF);
    copy.push_back(0xFF);
    decodeOneStep(copy.data());
    return tmpString;
  }
};

bytes_t shortIntegerText(uint8_t base, const char *digits) {
  bytes_t b = {ITM_LITERAL, STRING_SHORT_INTEGER, base, (uint8_t)strlen(digits)};
  b.insert(b.end(), digits, digits + strlen(digits));
  return b;
}

TEST_F(ProgramNumberClosingTest, ACompletedBaseClosesAShortIntegerLiteralAsTypingOutsideDoes) {
  struct Case {
    const char *name;
    std::vector<const char *> keys;
    bytes_t literal;
    bool enterStep;         // the ENTER after the closed number is a step of its own
    std::string listing;    // the literal's line, or "" for a binary one
    const char *x;          // X after a run, and after typing the keys outside program entry
  };
  const std::vector<Case> cases = {
    {"1F # 16 ENTER", {"1", "F", "#", "1", "6", "ENTER"}, shortIntegerText(16, "1F"), true, "1F" STD_BASE_16, "ShoI 31 base 16"},
    {"12 # 16 ENTER", {"1", "2", "#", "1", "6", "ENTER"}, shortIntegerText(16, "12"), true, "12" STD_BASE_16, "ShoI 18 base 16"},
    {"7 # 8 ENTER", {"7", "#", "8", "ENTER"}, shortIntegerText(8, "7"), true, "7" STD_BASE_8, "ShoI 7 base 8"},
    {"12 # RCL: base 16", {"1", "2", "#", "RCL"}, shortIntegerText(16, "12"), false, "12" STD_BASE_16, "ShoI 18 base 16"},
    {"12 # ENTER: base 10", {"1", "2", "#", "ENTER"}, shortIntegerText(10, "12"), false, "12" STD_BASE_10, "ShoI 12 base 10"},
    {"12345678 # 16 ENTER: binary", {"1", "2", "3", "4", "5", "6", "7", "8", "#", "1", "6", "ENTER"},
     {ITM_LITERAL, BINARY_SHORT_INTEGER, 16, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x00, 0x00}, true, "", "ShoI 305419896 base 16"},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(c.name);
    editLabelP();
    type(c.keys);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(aimBuffer[0], 0) << "the literal is closed: " << aimBuffer;
    EXPECT_EQ(calcMode, CM_PEM);
    const bytes_t enter = c.enterStep ? bytes_t{ITM_ENTER} : bytes_t{};
    EXPECT_EQ(memory(), steps({label("P"), c.literal, enter, END_STEP}));
    if(!c.listing.empty()) {
      EXPECT_EQ(listingOfStep2(), c.listing);
    }

    // The program run, and the same keys outside program entry, from the same stack
    calcModeNormal();
    lastIntegerBase = 0;
    setStack("1", "2", "3", "4");
    setSystemFlag(FLAG_ASLIFT);
    const calcRegister_t labelP = findNamedLabel("P");
    ASSERT_NE(labelP, INVALID_VARIABLE);
    reallyRunFunction(ITM_XEQ, (uint16_t)labelP);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    const std::string run[] = {describe(REGISTER_X), describe(REGISTER_Y), describe(REGISTER_Z)};
    EXPECT_EQ(run[0], c.x);

    calcModeNormal();
    lastIntegerBase = 0;
    setStack("1", "2", "3", "4");
    setSystemFlag(FLAG_ASLIFT);
    type(c.keys);
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_EQ(describe(REGISTER_X), run[0]);
    EXPECT_EQ(describe(REGISTER_Y), run[1]);
    EXPECT_EQ(describe(REGISTER_Z), run[2]);
  }
}

// A base mark with nothing, or a lone 1, after it is no base yet: ENTER
// leaves the literal open (outside program entry the entry stays open or
// refuses a base of 1 on closing); the next base digit completes it.
TEST_F(ProgramNumberClosingTest, ABaseStillWaitingKeepsTheLiteralOpen) {
  editLabelP();
  type({"1", "2", "#", "1", "ENTER"});
  EXPECT_STREQ(aimBuffer, "+12#1");
  EXPECT_EQ(nimNumberPart, NP_INT_BASE);
  EXPECT_EQ(currentLocalStepNumber, 2) << "the cursor on the literal being typed";
  type({"6"});
  EXPECT_EQ(aimBuffer[0], 0);
  EXPECT_EQ(memory(), steps({label("P"), shortIntegerText(16, "12"), END_STEP}));

  editLabelP();
  type({"1", "2", "#"});
  ASSERT_EQ(nimNumberPart, NP_INT_BASE);
  calcModel = USER_Oxmor;   // a layout without base keys: ENTER after the mark completes nothing
  runFunction(ITM_ENTER);
  EXPECT_STREQ(aimBuffer, "+12#");
  EXPECT_EQ(memory(), steps({label("P"), textLiteral(STRING_LONG_INTEGER, "12#"), END_STEP})) << "the literal as it is being typed";
}

// Digits that do not belong to the base are refused when the literal is
// closed, short literals as long ones: nothing is inserted, the program
// stays as it was.
TEST_F(ProgramNumberClosingTest, DigitsOutsideTheBaseAreRefusedWhenTheLiteralCloses) {
  const std::vector<std::vector<const char *>> refused = {
    {"1", "2", "#", "2"},                                       // 12 in base 2
    {"9", "#", "8"},                                            // 9 in base 8
    {"1", "2", "3", "4", "5", "6", "7", "9", "#", "8"},          // the binary form
  };
  for(const auto &keys : refused) {
    SCOPED_TRACE(keys.size());
    editLabelP();
    type(keys);
    EXPECT_EQ(lastErrorCode, ERROR_INVALID_INTEGER_INPUT);
    EXPECT_EQ(aimBuffer[0], 0);
    EXPECT_EQ(memory(), steps({label("P"), END_STEP}));
    lastErrorCode = ERROR_NONE;
  }
}

}  // namespace
