// Argument entry: the prompt, the digits and their ranges, the local mark,
// indirection, names, operators, BACKSPACE and EXIT, flags, labels, KEY
// numbers, shuffles, and the step inserted in program entry.
#include "support/keySequence.h"

#include "core/glyphNames.h"
#include "core/namedVariables.h"
#include "keyboard/calcModes.h"
#include "menus/softmenus.h"
#include "programming/flowControl.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "ui/tam.h"
#include "ui/tamInput.h"
#include "ui/tamInternal.h"
#include "keyboard/entryRouting.h"
#include "mathematics/stringFunctions.h"

#include <string>

namespace {

// An item opened with tamEnterMode collects its argument from the items given to tamProcessInput,
// and the cases follow this through the global state: tam, the prompt in tamBuffer, the name in
// aimBuffer with alphaCursor, and the menu stack. When the argument is complete, tam.mode returns
// to 0 and the item runs, or in CM_PEM a step is inserted in the program. Some cases go in one
// level higher, through keys, fnKeyExit or addItemToBuffer, to cover the way the input is routed.
// Because the state is global, entry left open by one case has to be closed before the next.
class ArgumentEntryTest : public KeySequenceTest {
protected:
  // Puts a known menu on top of the stack, so a case can tell that leaving argument entry has
  // uncovered the same menu again. Menus are held as negative item numbers.
  void SetUp() override {
    KeySequenceTest::SetUp();
    catalog        = CATALOG_NONE;
    fnKeyInCatalog = false;
    softmenuStackTop = -MNU_MyMenu;
  }

  // A case may end in the middle of an argument or in program entry. Both are left, and the name
  // buffer emptied, before the base class takes its part down.
  void TearDown() override {
    leaveTamModeIfEnabled();
    calcModeNormal();
    aimBuffer[0] = 0;
    KeySequenceTest::TearDown();
  }

  // Hands the items straight to argument entry, past the keys and the router. It does not stop
  // when the argument completes, so a list should end with the item that completes it.
  static void input(std::initializer_list<uint16_t> items) {
    for(uint16_t item : items) {
      tamProcessInput(item);
    }
  }

  static std::string prompt(void) {
    return std::string(tamBuffer);
  }

  // Types a name letter by letter as the item router does: the character
  // goes into the name at the cursor, then argument entry sees the item.
  static void typeName(const char *name) {
    for(const char *c = name; *c != 0; c++) {
      // Measured anew for each letter, because argument entry can empty the buffer in between, as
      // the seventh letter of a name does. The letter is put at the end whatever alphaCursor says,
      // so the cursor has to stand at the end when this is called.
      const size_t length = strlen(aimBuffer);
      aimBuffer[length]     = *c;
      aimBuffer[length + 1] = 0;
      alphaCursor++;
      // Works for the capitals A to Z only, whose items follow ITM_A in order.
      tamProcessInput((uint16_t)(ITM_A + (*c - 'A')));
    }
  }

  // Argument entry of item with a name typed in full and ENTER.
  static void enterName(int16_t item, const char *name) {
    tamEnterMode(item);
    input({ITM_alpha});
    typeName(name);
    input({ITM_ENTER});
  }

  static void allocateLocals(uint16_t count) {
    allocateLocalRegisters(count);
  }
};

// ---- prompt -------------------------------------------------------------------

TEST_F(ArgumentEntryTest, PromptShowsTheFreePositionsOfTheMaximum) {
  struct { int16_t item; const char *empty; } cases[] = {
    {ITM_STO, "STO __"}, {ITM_FIX, "FIX __"}, {ITM_M_GOTO_ROW, "GOTO Row ____"}, {ITM_KEYG, "KEY __"},
  };
  // One underscore stands for each digit that the largest argument can have: two for FIX with its
  // maximum of 19, four for a matrix row.
  for(const auto &c : cases) {
    SCOPED_TRACE(indexOfItems[c.item].itemCatalogName);
    tamEnterMode(c.item);
    ASSERT_NE(tam.mode, 0);
    EXPECT_EQ(prompt(), c.empty);
    leaveTamModeIfEnabled();
    EXPECT_EQ(tam.mode, 0);
    EXPECT_EQ(prompt(), "");
  }
  tamEnterMode(ITM_STO);
  // The digit takes the first position and leaves the other: STO 0_.
  input({ITM_0});
  EXPECT_EQ(prompt(), "STO 0_");
  input({ITM_INDIRECTION});  // ignored after a digit
  EXPECT_FALSE(tam.indirect);
}

TEST_F(ArgumentEntryTest, IndirectionShowsTheArrowAndTwoPositions) {
  tamEnterMode(ITM_M_GOTO_ROW);
  input({ITM_INDIRECTION});
  EXPECT_TRUE(tam.indirect);
  // A row number has four positions, but behind the arrow stands the number of a register, which
  // has two.
  EXPECT_EQ(prompt(), "GOTO Row " STD_RIGHT_ARROW "__");
  EXPECT_EQ(currentMenu(), -MNU_TAMINDIRECT);
}

// ---- digits and ranges --------------------------------------------------------

TEST_F(ArgumentEntryTest, StoreAndRecallWithTwoDigits) {
  setStack("7.5", "2", "3", "4");
  tamEnterMode(ITM_STO);
  ASSERT_EQ(tam.mode, TM_STORCL);
  input({ITM_0});
  EXPECT_EQ(tam.mode, TM_STORCL) << "a second digit can follow 0";
  input({ITM_5});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(text(5), "7.5");

  setReal(12, "-3.25");
  tamEnterMode(ITM_RCL);
  input({ITM_1, ITM_2});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(text(REGISTER_X), "-3.25");
  // The recalled number lifts the stack, so the 7.5 that was in X is now in Y.
  EXPECT_EQ(text(REGISTER_Y), "7.5");
}

TEST_F(ArgumentEntryTest, FixRangeDecidesWhenTheArgumentIsComplete) {
  // FIX takes 0..19: 5 cannot have a second digit, 1 can, 2 after 1 is refused
  struct { std::initializer_list<uint16_t> digits; bool open; int16_t value; int16_t digitsSoFar; } cases[] = {
    {{ITM_5}, false, 5, 1},
    {{ITM_1}, true, 1, 1},
    {{ITM_1, ITM_9}, false, 19, 2},
    {{ITM_2, ITM_0}, false, 2, 1},
    {{ITM_0, ITM_4}, false, 4, 2},
  };
  for(const auto &c : cases) {
    tamEnterMode(ITM_FIX);
    ASSERT_EQ(tam.mode, TM_VALUE);
    for(uint16_t d : c.digits) {
      // Digits after completion must not reach a closed entry. With 2 then 0, the 2 completes at
      // once, because 20 is above 19, and the 0 is never sent.
      if(tam.mode == 0) {
        break;
      }
      tamProcessInput(d);
    }
    EXPECT_EQ(tam.mode != 0, c.open);
    // The value and the digit count are read after the argument has completed, so closing the
    // entry must not clear them. For 0 then 4 they are 4 and 2.
    EXPECT_EQ(tam.value, c.value);
    EXPECT_EQ(tam.digitsSoFar, c.digitsSoFar);
    leaveTamModeIfEnabled();
  }
}

TEST_F(ArgumentEntryTest, DigitsBeyondTheMaximumAreRefused) {
  tamEnterMode(ITM_KEYG);  // 1..21
  // The entry stays open after 2, because 20 and 21 are still possible.
  input({ITM_2});
  EXPECT_EQ(prompt(), "KEY 2_");
  input({ITM_5});  // 25 > 21
  EXPECT_EQ(tam.digitsSoFar, 1);
  EXPECT_EQ(prompt(), "KEY 2_");
  EXPECT_FALSE(tam.keyInputFinished);
  input({ITM_ENTER});  // 2 lies in the range
  EXPECT_TRUE(tam.keyInputFinished);
  EXPECT_EQ(tam.key, 2);
  // With the key number done, the same prompt goes on to the label; the number is shown with two
  // digits.
  EXPECT_EQ(prompt(), "KEY 02 GTO __");
}

TEST_F(ArgumentEntryTest, EnterWithNothingTypedCompletesWithZeroOrIsRefused) {
  setStack("9", "0", "0", "0");
  tamEnterMode(ITM_STO);
  // ENTER without digits stands for 0. Register 00 exists, so STO accepts it; the key number below
  // starts at 1, so there ENTER is refused and entry stays open.
  input({ITM_ENTER});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(text(0), "9");

  tamEnterMode(ITM_KEYX);  // 0 is below the minimum 1
  input({ITM_ENTER});
  EXPECT_EQ(tam.mode, TM_KEY);
  EXPECT_FALSE(tam.keyInputFinished);
}

// ---- registers, local mark, indirection ---------------------------------------

TEST_F(ArgumentEntryTest, RegisterKeyCompletesAtOnce) {
  setStack("1.5", "2", "3", "4");
  tamEnterMode(ITM_STO);
  input({ITM_REG_Y});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(stack(), "1.5 1.5 3 4");
  // a register key after a digit does nothing
  tamEnterMode(ITM_STO);
  // The digit 1 has begun a number, so the register key is ignored: Z keeps its 3 and the entry
  // still waits for the second digit.
  input({ITM_1, ITM_REG_Z});
  EXPECT_NE(tam.mode, 0);
  EXPECT_EQ(text(REGISTER_Z), "3");
}

TEST_F(ArgumentEntryTest, LocalRegistersAreBoundByTheirCount) {
  allocateLocals(3);
  // Three registers are numbered .00 to .02, so the largest local argument is 2 and a single digit
  // completes it.
  ASSERT_EQ(tamLocalRegisters(), 3);
  setStack("6.25", "0", "0", "0");
  tamEnterMode(ITM_STO);
  input({ITM_PERIOD});
  EXPECT_TRUE(tam.dot);
  EXPECT_EQ(prompt(), "STO ._") << "the maximum .02 has one position";
  input({ITM_3});
  EXPECT_EQ(tam.mode, TM_STORCL) << ".3 is refused with three local registers";
  EXPECT_EQ(tam.digitsSoFar, 0);
  // The refused 3 left no digit behind, so 2 is taken as the first and only one.
  input({ITM_2});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(text(FIRST_LOCAL_REGISTER + 2), "6.25");
}

TEST_F(ArgumentEntryTest, LocalMarkIsRefusedWithoutLocalRegisters) {
  tamEnterMode(ITM_STO);
  input({ITM_PERIOD});
  EXPECT_FALSE(tam.dot);
  EXPECT_EQ(prompt(), "STO __");
}

TEST_F(ArgumentEntryTest, IndirectStoreGoesToTheRegisterNamed) {
  setReal(5, "7");
  setStack("4.5", "0", "0", "0");
  tamEnterMode(ITM_STO);
  // Register 05 holds 7, so the number goes to register 07 and the pointer itself is unchanged.
  input({ITM_INDIRECTION, ITM_0, ITM_5});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(text(7), "4.5");
  EXPECT_EQ(text(5), "7");
  // value0 keeps the register typed, 5, and not the 7 it led to.
  EXPECT_EQ(tam.value0, 5);
}

TEST_F(ArgumentEntryTest, IndirectionThroughAnUnsuitedRegisterRunsNothing) {
  setString(5, "");  // an empty text names nothing
  setStack("4.5", "0", "0", "0");
  setReal(7, "1");
  tamEnterMode(ITM_STO);
  input({ITM_INDIRECTION, ITM_0, ITM_5});
  // The entry closes although the pointer is unusable. The error is reported after that, and no
  // register is written.
  EXPECT_EQ(tam.mode, 0);
  EXPECT_NE(lastErrorCode, 0);
  EXPECT_EQ(text(7), "1");
}

TEST_F(ArgumentEntryTest, BackspaceRemovesIndirectionAndShowsTheMenuAgain) {
  struct { int16_t item; int16_t menu; } cases[] = {
    {ITM_STO, -MNU_TAMSTO}, {ITM_RCL, -MNU_TAMRCL}, {ITM_SF, -MNU_TAMFLAG}, {ITM_FIX, -MNU_TAMNONREG},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(indexOfItems[c.item].itemCatalogName);
    tamEnterMode(c.item);
    EXPECT_EQ(currentMenu(), c.menu);
    input({ITM_INDIRECTION});
    // The menu for indirection takes the place of the item's own menu. BACKSPACE has to bring back
    // the right one for each item and leave just one menu to pop; a second one would remain on the
    // stack after the entry is cancelled.
    EXPECT_EQ(currentMenu(), -MNU_TAMINDIRECT);
    input({ITM_BACKSPACE});
    EXPECT_FALSE(tam.indirect);
    EXPECT_EQ(currentMenu(), c.menu);
    EXPECT_EQ(numberOfTamMenusToPop, 1);
    input({ITM_BACKSPACE});
    EXPECT_EQ(tam.mode, 0) << "BACKSPACE on an empty prompt cancels";
    EXPECT_EQ(currentMenu(), -MNU_MyMenu);
  }
}

TEST_F(ArgumentEntryTest, BackspaceDropsTheLastDigit) {
  tamEnterMode(ITM_M_GOTO_ROW);
  input({ITM_1, ITM_2});
  EXPECT_EQ(prompt(), "GOTO Row 12__");
  input({ITM_BACKSPACE});
  // The last digit is dropped from the number as well as from the prompt: 12 becomes 1.
  EXPECT_EQ(tam.value, 1);
  EXPECT_EQ(prompt(), "GOTO Row 1___");
  input({ITM_BACKSPACE});
  EXPECT_EQ(tam.value, 0);
  // The value 0 alone could also be a typed 0; the digit count tells that nothing is typed. Entry
  // is still open here, and it would take one more BACKSPACE to cancel it.
  EXPECT_EQ(tam.digitsSoFar, 0);
  EXPECT_NE(tam.mode, 0);
}

TEST_F(ArgumentEntryTest, ExitAbandonsArgumentEntryAndItsMenus) {
  setStack("3", "0", "0", "0");
  tamEnterMode(ITM_STO);
  input({ITM_1});
  // EXIT drops the argument at any point: the 1 already typed is forgotten and register 01 is not
  // written.
  fnKeyExit(NOPARAM);
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(currentMenu(), -MNU_MyMenu);
  EXPECT_EQ(numberOfTamMenusToPop, 0);
  EXPECT_EQ(text(1), "0") << "nothing stored";
}

TEST_F(ArgumentEntryTest, ExitWithTwoMenusPopsOneFirst) {
  tamEnterMode(ITM_STO);
  showSoftmenu(-MNU_TAMINDIRECT);  // a second argument menu
  // A menu opened during argument entry is counted with those that the entry has to remove.
  ASSERT_EQ(numberOfTamMenusToPop, 2);
  fnKeyExit(NOPARAM);
  // The first EXIT closes only the upper menu; the argument is still being entered.
  EXPECT_NE(tam.mode, 0);
  EXPECT_EQ(numberOfTamMenusToPop, 1);
  EXPECT_EQ(currentMenu(), -MNU_TAMSTO);
  fnKeyExit(NOPARAM);
  EXPECT_EQ(tam.mode, 0);
}

// ---- operators ------------------------------------------------------------------

TEST_F(ArgumentEntryTest, StoreOperatorIsChosenDroppedAndRun) {
  setReal(4, "10");
  setStack("2.5", "0", "0", "0");
  tamEnterMode(ITM_STO);
  input({ITM_ADD});
  EXPECT_EQ(tamOperation(), ITM_STOADD);
  EXPECT_EQ(prompt(), "STO+ __");
  input({ITM_ADD});
  EXPECT_EQ(tamOperation(), ITM_STO) << "the same operator again drops it";
  input({ITM_MULT});
  input({ITM_BACKSPACE});
  EXPECT_EQ(tamOperation(), ITM_STO) << "BACKSPACE drops the operator";
  EXPECT_NE(tam.mode, 0);
  // The register is the left operand and X the right one: 10 + 2.5 = 12.5 goes back into register
  // 04.
  input({ITM_ADD, ITM_0, ITM_4});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(text(4), "12.5");
}

// ---- names --------------------------------------------------------------------

TEST_F(ArgumentEntryTest, StoreIntoANamedVariable) {
  setStack("8.5", "0", "0", "0");
  tamEnterMode(ITM_STO);
  input({ITM_alpha});
  EXPECT_TRUE(tam.alpha);
  // An empty name shows the opening quote and the cursor only; the closing quote comes with the
  // first letter.
  EXPECT_EQ(prompt(), "STO " STD_LEFT_SINGLE_QUOTE STD_CURSOR);
  typeName("AB");
  EXPECT_EQ(prompt(), "STO " STD_LEFT_SINGLE_QUOTE "AB" STD_CURSOR STD_RIGHT_SINGLE_QUOTE);
  // Removes the B before the cursor, so that typing BC next gives ABC.
  input({ITM_BACKSPACE});
  EXPECT_EQ(std::string(aimBuffer), "A");
  typeName("BC");
  input({ITM_ENTER});
  EXPECT_EQ(tam.mode, 0);
  const calcRegister_t v = findNamedVariable("ABC");
  ASSERT_NE(v, INVALID_VARIABLE);
  EXPECT_EQ(text(v), "8.5");
  EXPECT_EQ(aimBuffer[0], 0);
}

TEST_F(ArgumentEntryTest, SevenGlyphNameCompletesWithoutEnter) {
  setStack("1", "0", "0", "0");
  tamEnterMode(ITM_STO);
  input({ITM_alpha});
  // Six letters leave the name open; a seventh is the longest it can get, so the entry completes
  // by itself.
  typeName("ABCDEF");
  EXPECT_NE(tam.mode, 0);
  typeName("G");
  EXPECT_EQ(tam.mode, 0);
  EXPECT_NE(findNamedVariable("ABCDEFG"), INVALID_VARIABLE);
}

TEST_F(ArgumentEntryTest, RecallOfAnUnknownNameRaisesAnError) {
  setStack("1", "0", "0", "0");
  enterName(ITM_RCL, "QQ");
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(lastErrorCode, ERROR_UNDEF_SOURCE_VAR);
  EXPECT_EQ(findNamedVariable("QQ"), INVALID_VARIABLE) << "RCL creates no variable";
}

TEST_F(ArgumentEntryTest, BackspaceOnAnEmptyNameLeavesTheName) {
  tamEnterMode(ITM_STO);
  input({ITM_alpha});
  // The letters come with their own menu, which BACKSPACE on the empty name takes away again
  // together with the name entry. The STO argument stays open, ready for a register number.
  EXPECT_EQ(currentMenu(), -MNU_TAMALPHA);
  input({ITM_BACKSPACE});
  EXPECT_FALSE(tam.alpha);
  EXPECT_NE(tam.mode, 0);
  EXPECT_EQ(currentMenu(), -MNU_TAMSTO);
  EXPECT_EQ(numberOfTamMenusToPop, 1);
}

// ---- flags ----------------------------------------------------------------------

TEST_F(ArgumentEntryTest, FlagArguments) {
  tamEnterMode(ITM_SF);
  input({ITM_1, ITM_2});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_TRUE(getFlag(12));
  // lettered flags M..W are 211..224
  tamEnterMode(ITM_SF);
  // A lettered flag is complete with one item, like a register key. M gives flag 211.
  input({ITM_REG_M});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_TRUE(getFlag(211));
  tamEnterMode(ITM_CF);
  input({ITM_1, ITM_2});
  EXPECT_FALSE(getFlag(12));
}

TEST_F(ArgumentEntryTest, IndirectFlagThroughALocalRegister) {
  allocateLocals(4);
  // The pointer .03 holds 5, so flag 5 must be set. If the 3 were added to 112 instead, as local
  // flags are numbered, register P would be read and flag 9 set.
  setReal(FIRST_LOCAL_REGISTER + 3, "5");
  setReal(REGISTER_P, "9");  // register 112 + 3: not the local register .03
  tamEnterMode(ITM_SF);
  input({ITM_INDIRECTION, ITM_PERIOD, ITM_3});  // one position for .0 to .3
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(lastErrorCode, 0);
  EXPECT_TRUE(getFlag(5));
  EXPECT_FALSE(getFlag(9));
  // The register is kept with its full number, not as the 3 that was typed.
  EXPECT_EQ(tam.value0, FIRST_LOCAL_REGISTER + 3);
}

// ---- labels and program entry ---------------------------------------------------

TEST_F(ArgumentEntryTest, LabelLettersGiveTheirNumbers) {
  // The letters A to L count up from 100, so E is 104 and L is 111. The small letters follow
  // directly, a at 112 and l at 123.
  struct { uint16_t item; int16_t label; } cases[] = {
    {ITM_REG_A, 100}, {ITM_REG_L, 111}, {ITM_REG_E, 104}, {ITM_a, 112}, {ITM_l, 123},
  };
  // In program entry a completed argument becomes a step, which is what the checks below read
  // back.
  calcMode = CM_PEM;
  for(const auto &c : cases) {
    SCOPED_TRACE(c.label);
    tamEnterMode(ITM_LBL);
    input({c.item});
    EXPECT_EQ(tam.mode, 0);
    uint8_t *parameter;
    // Returns the operation of the step and points parameter to the first byte behind it; for a
    // label letter that byte is the number itself.
    EXPECT_EQ(getOpAtStep(currentStep, &parameter), ITM_LBL);
    EXPECT_EQ(parameter[0], c.label);
  }
  calcModeNormal();
}

TEST_F(ArgumentEntryTest, GotoInProgramEntryInsertsTheStepWithItsLabel) {
  calcMode = CM_PEM;
  const uint16_t before = getNumberOfSteps();
  tamEnterMode(ITM_GTO);
  EXPECT_EQ(currentMenu(), -MNU_TAMLABEL);
  input({ITM_4});
  // A first 4 could still become 40 to 49, so the entry waits for a second digit.
  EXPECT_NE(tam.mode, 0);
  input({ITM_2});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(getNumberOfSteps(), before + 1);
  uint8_t *parameter;
  EXPECT_EQ(getOpAtStep(currentStep, &parameter), ITM_GTO);
  EXPECT_EQ(parameter[0], 42);

  // an indirect register step
  tamEnterMode(ITM_RCL);
  input({ITM_INDIRECTION, ITM_0, ITM_7});
  EXPECT_EQ(getOpAtStep(currentStep, &parameter), ITM_RCL);
  // An indirect step has a marker byte first and the register number after it, where a direct one
  // has the number at once.
  EXPECT_EQ(parameter[0], INDIRECT_REGISTER);
  EXPECT_EQ(parameter[1], 7);

  // a named label, unknown in program entry: the step keeps the name
  enterName(ITM_GTO, "LOOP");
  // The label exists nowhere yet, which is no error while a program is being written; outside
  // program entry the same name is refused.
  EXPECT_EQ(lastErrorCode, 0);
  EXPECT_EQ(getOpAtStep(currentStep, &parameter), ITM_GTO);
  ASSERT_EQ(parameter[0], STRING_LABEL_VARIABLE);
  // Behind the marker come the length and then the letters. The text is built with that length, so
  // nothing depends on a zero after the name.
  EXPECT_EQ(std::string((const char *)parameter + 2, parameter[1]), "LOOP");
  // Three steps since the start of the case: GTO 42, the indirect RCL and GTO with the name LOOP.
  EXPECT_EQ(getNumberOfSteps(), before + 3);
  calcModeNormal();
}

TEST_F(ArgumentEntryTest, LocalFlagStepKeepsItsOwnNumber) {
  calcMode = CM_PEM;
  tamEnterMode(ITM_SF);
  // Both digits are accepted although no local registers were allocated here: the step is only
  // written, not run.
  input({ITM_PERIOD, ITM_0, ITM_3});
  EXPECT_EQ(tam.mode, 0);
  uint8_t *parameter;
  EXPECT_EQ(getOpAtStep(currentStep, &parameter), ITM_SF);
  // Local flags are numbered from 112 in a step, so .03 is stored as 115.
  EXPECT_EQ(parameter[0], 112 + 3);
  calcModeNormal();
}

// ---- KEY and shuffles -------------------------------------------------------------

TEST_F(ArgumentEntryTest, KeyNumberThenLabel) {
  tamEnterMode(ITM_KEYG);
  input({ITM_3});  // 30 > 21: complete at once
  EXPECT_TRUE(tam.keyInputFinished);
  // The number is kept in tam.key, apart from tam.value, because the label that follows is entered
  // as an argument of its own.
  EXPECT_EQ(tam.key, 3);
  EXPECT_EQ(prompt(), "KEY 03 GTO __");
  EXPECT_EQ(currentMenu(), -MNU_TAMLABEL);
  input({ITM_BACKSPACE});  // the key part is reopened
  EXPECT_FALSE(tam.keyInputFinished);
  EXPECT_EQ(currentMenu(), -MNU_TAM);
  EXPECT_EQ(numberOfTamMenusToPop, 1);

  // Begins the next item while KEYG is still open, without leaving it first.
  tamEnterMode(ITM_42KEYX);
  // 15 lies within 1 to 21 and fills both positions, so the label part begins without ENTER.
  input({ITM_1, ITM_5});
  EXPECT_EQ(prompt(), " 42KEY 15 XEQ __");
}

TEST_F(ArgumentEntryTest, ShuffleSlotsFillAndEmpty) {
  tamEnterMode(ITM_SHUFFLE);
  input({ITM_REG_X, ITM_REG_Y});
  EXPECT_EQ(prompt(), std::string(indexOfItems[ITM_SHUFFLE].itemCatalogName) + " xy__");
  // Z fills the third slot and BACKSPACE empties it again, so the prompt is the same as before.
  input({ITM_REG_Z, ITM_BACKSPACE});
  EXPECT_EQ(prompt(), std::string(indexOfItems[ITM_SHUFFLE].itemCatalogName) + " xy__");
  input({ITM_5});  // ignored
  EXPECT_NE(tam.mode, 0);
  // The stack is changed while two slots are already filled. The slots hold names of registers,
  // and the values are read only when the fourth is chosen.
  setStack("1", "2", "3", "4");
  input({ITM_REG_T, ITM_REG_X});
  EXPECT_EQ(tam.mode, 0);
  // The slots x, y, t, x say where the new X, Y, Z and T come from: 1, 2, 4 and 1 again. The old
  // Z, 3, is named by no slot and is lost.
  EXPECT_EQ(stack(), "1 2 4 1");
}


// ---- through the keys -------------------------------------------------------------

TEST_F(ArgumentEntryTest, KeysStoreIntoARegister) {
  setStack("2.75", "0", "0", "0");
  // Here the input comes through the keys, so it is also checked that digits, BACKSPACE and EXIT
  // are passed to argument entry and not to number entry.
  keys({"STO"});
  ASSERT_EQ(tam.mode, TM_STORCL);
  EXPECT_EQ(calcMode, CM_NORMAL) << "argument entry overlays the mode";
  keys({"1"});
  EXPECT_EQ(prompt(), "STO 1_");
  keys({"BACKSPACE"});
  EXPECT_EQ(prompt(), "STO __");
  keys({"2", "3"});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(text(23), "2.75");
  EXPECT_EQ(text(REGISTER_Y), "0") << "the digits were not typed as a number";
}

TEST_F(ArgumentEntryTest, KeysEnterCompletesAndExitAbandons) {
  setStack("5", "0", "0", "0");
  keys({"RCL"});
  keys({"EXIT"});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(text(REGISTER_Y), "0") << "nothing recalled";
  // ENTER as the only input stands for register 00, as it does when the item is given directly.
  keys({"STO", "ENTER"});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(text(0), "5");
  EXPECT_EQ(text(REGISTER_Y), "0") << "ENTER did not duplicate X";
}

TEST_F(ArgumentEntryTest, ExitTypesKeyTwentyOne) {
  tamEnterMode(ITM_KEYX);
  // EXIT is itself a key with a number, 21. With no digit typed it is taken as the answer to the
  // prompt and does not leave the entry.
  fnKeyExit(NOPARAM);
  EXPECT_TRUE(tam.keyInputFinished);
  EXPECT_EQ(tam.key, 21);
  tamEnterMode(ITM_KEYX);
  input({ITM_1});
  fnKeyExit(NOPARAM);  // after a digit EXIT does nothing
  EXPECT_NE(tam.mode, 0);
  EXPECT_EQ(tam.digitsSoFar, 1);
  EXPECT_FALSE(tam.keyInputFinished);
}

TEST_F(ArgumentEntryTest, IndirectSoftkeyItemsGoThroughTheRouter) {
  setReal(REGISTER_Z, "3");
  setReal(REGISTER_X, "2");
  setReal(3, "4.5");
  tamEnterMode(ITM_RCL);
  // A single item that stands for the indirection mark and register Z together. Z holds 3, so
  // register 03 is recalled and its 4.5 arrives in X.
  addItemToBuffer(ITM_INDIRECT_Z);
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(text(REGISTER_X), "4.5");
}


TEST_F(ArgumentEntryTest, ExecuteOfAFunctionNameRunsTheFunction) {
  setStack("1", "0", "0", "0");
  enterName(ITM_XEQ, "LN");
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(lastErrorCode, 0);
  // No label LN was made, so the name is taken as the function: ln 1 = 0.
  EXPECT_EQ(text(REGISTER_X), "0");
}

TEST_F(ArgumentEntryTest, UnknownLabelsRaiseTheirErrors) {
  struct { int16_t item; uint8_t error; } cases[] = {
    {ITM_GTO, ERROR_LABEL_NOT_FOUND}, {ITM_XEQ, ERROR_FUNCTION_NOT_FOUND},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(indexOfItems[c.item].itemCatalogName);
    // Cleared so that the second case cannot pass with the error left by the first.
    lastErrorCode = 0;
    enterName(c.item, "ZQZ");
    EXPECT_EQ(tam.mode, 0);
    EXPECT_EQ(lastErrorCode, c.error);
    // The name must be gone from the buffer on the error path too, or it would stand in the next
    // text typed.
    EXPECT_EQ(aimBuffer[0], 0);
  }
}


TEST_F(ArgumentEntryTest, GotoDotTakesALocalLabelOrAStep) {
  calcMode = CM_PEM;
  // Gives the program enough steps for step 12 to exist when GTO. asks for it.
  for(int i = 0; i < 14; i++) {
    addStepInProgram(ITM_ADD);
  }
  tamEnterMode(ITM_LBL);
  input({ITM_1, ITM_2});
  // The number 12 now means two things: the label LBL 12 and the twelfth step. The step of the
  // label is noted to tell the two apart below.
  const uint16_t labelStep = currentLocalStepNumber;
  ASSERT_GE(getNumberOfSteps(), 15);

  tamEnterMode(ITM_GTO);
  // The period turns GTO into another function, GTO., which goes to a step and has three positions
  // in place of two.
  input({ITM_PERIOD});
  EXPECT_EQ(tam.function, ITM_GTOP);
  EXPECT_EQ(prompt(), "GTO. ___");
  input({ITM_0, ITM_1, ITM_2});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(currentLocalStepNumber, 12);

  tamEnterMode(ITM_XEQ);
  // After XEQ the period is followed by two digits and goes to the label with that number, so 12
  // leads to LBL 12 and not to step 12.
  input({ITM_PERIOD, ITM_1, ITM_2});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(currentLocalStepNumber, labelStep);

  tamEnterMode(ITM_GTO);
  input({ITM_PERIOD, ITM_BACKSPACE});
  EXPECT_EQ(tam.function, ITM_GTO) << "BACKSPACE turns GTO. back into GTO";
  // The range has to go back with the function, as GTO takes two digits and GTO. takes three.
  EXPECT_EQ(tam.max, 99);
  calcModeNormal();
}


TEST_F(ArgumentEntryTest, UpAndDownInArgumentEntry) {
  // In a key number the arrows are keys themselves, like EXIT: up is 19 and down is 20. One press
  // completes the number.
  struct { bool up; int16_t key; } cases[] = {{true, 19}, {false, 20}};
  for(const auto &c : cases) {
    tamEnterMode(ITM_KEYG);
    if(c.up) {
      fnKeyUp(NOPARAM);
    }
    else {
      fnKeyDown(NOPARAM);
    }
    EXPECT_TRUE(tam.keyInputFinished);
    EXPECT_EQ(tam.key, c.key);
    leaveTamModeIfEnabled();
  }
  // in STO they choose the operators max and min
  tamEnterMode(ITM_STO);
  fnKeyUp(NOPARAM);
  EXPECT_EQ(tamOperation(), ITM_STOMAX);
  // Another operator replaces the one chosen before; it need not be dropped first.
  fnKeyDown(NOPARAM);
  EXPECT_EQ(tamOperation(), ITM_STOMIN);
}


TEST_F(ArgumentEntryTest, GotoDotDotOpensANewProgramOnlyAfterANonEmptyOne) {
  calcMode = CM_PEM;
  // Puts a step into the last program, so that it is not empty when the first GTO.. comes.
  goToPgmStep(numberOfPrograms, 1);
  addStepInProgram(ITM_ADD);
  const uint16_t programs = numberOfPrograms;
  tamEnterMode(ITM_GTO);
  input({ITM_PERIOD, ITM_PERIOD});
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(numberOfPrograms, programs + 1);
  EXPECT_EQ(currentProgramNumber, numberOfPrograms);
  EXPECT_TRUE(isAtEndOfProgram(currentStep)) << "the new program is its END alone";
  tamEnterMode(ITM_GTO);
  input({ITM_PERIOD, ITM_PERIOD});
  // The program just opened has nothing but its END, so the second GTO.. stays in it. Repeated use
  // does not pile up empty programs.
  EXPECT_EQ(numberOfPrograms, programs + 1) << "the last program is empty: no other one";
  calcModeNormal();
}


TEST_F(ArgumentEntryTest, IndirectThroughANamedVariable) {
  // The pointer variable must exist and hold its number before the indirect store reads it.
  const calcRegister_t pointer = findOrAllocateNamedVariable("PTR");
  ASSERT_NE(pointer, INVALID_VARIABLE);
  setReal(pointer, "9");
  setStack("1.25", "0", "0", "0");
  tamEnterMode(ITM_STO);
  input({ITM_INDIRECTION, ITM_alpha});
  EXPECT_TRUE(tam.alpha);
  EXPECT_EQ(alphaCase, AC_LOWER) << "a pointer name starts in lower case";
  // The letters are written as capitals straight into the buffer, so the case setting checked
  // above has no effect on this name.
  typeName("PTR");
  input({ITM_ENTER});
  EXPECT_EQ(tam.mode, 0);
  // PTR holds 9, so register 09 receives the number and PTR keeps its own value.
  EXPECT_EQ(text(9), "1.25");
  EXPECT_EQ(text(pointer), "9");
}

}  // namespace

namespace {

// A name too long for the prompt loses its first glyphs to an ellipsis, so
// that the 31 bytes always hold the cursor; also behind a parked key name.
TEST_F(ArgumentEntryTest, LongNamesKeepTheCursorInThePrompt) {
  // Both names have fifteen glyphs, but the second takes 30 bytes, so a limit counted in glyphs
  // would show up here.
  std::string oneByte = "ABCDEFGHIJKLMNO", twoBytes;
  for(int i = 0; i < 15; i++) {
    twoBytes += STD_pi;
  }
  struct {
    int16_t item;
    bool    parked;
  } const prompts[] = {{ITM_STO, false}, {ITM_KEYX, true}, {ITM_42KEYG, true}};
  for(const auto &p : prompts) {
    for(const std::string &name : {oneByte, twoBytes}) {
      // The cursor counts glyphs: 0 is the start, 7 the middle and 15 the end of either name.
      for(uint16_t cursor : {0, 7, 15}) {
        tamEnterMode(p.item);
        tam.alpha = true;
        // Sets up by hand the state after an indirect named key argument: that name is parked 512
        // bytes into aimBuffer, while the label name is typed at its start.
        if(p.parked) {
          tam.keyInputFinished = true;
          tam.keyAlpha = true;
          tam.keyIndirect = true;
          // 14 bytes are seven whole glyphs of two bytes; an odd number would cut one in half.
          memcpy(aimBuffer + 512, twoBytes.c_str(), 14);
          aimBuffer[512 + 14] = 0;
        }
        snprintf(aimBuffer, 64, "%s", name.c_str());
        alphaCursor = cursor;
        // The fields were set directly and not through input, so the prompt has to be rebuilt
        // before it is read.
        _tamUpdateBuffer();
        const std::string shown = prompt();
        const std::string where = std::to_string(p.item) + " " + std::to_string(name.size()) + " bytes, cursor " + std::to_string(cursor);
        // One byte of the buffer is kept for the terminating zero.
        EXPECT_LE(shown.size(), (size_t)TAM_BUFFER_LENGTH - 1) << where;
        EXPECT_NE(shown.find(STD_CURSOR), std::string::npos) << where;
        // With the cursor at the end the start has to give way, except for STO with one-byte
        // letters: that prompt fits whole and is checked below.
        if(cursor == 15 && (name.size() > 15 || p.parked)) {
          // Too long: the name's start gave way, its end with the cursor is shown.
          EXPECT_NE(shown.find(STD_LEFT_SINGLE_QUOTE STD_ELLIPSIS), std::string::npos) << where;
        }
        leaveTamModeIfEnabled();
        aimBuffer[0] = 0;
      }
    }
  }
  // A name that fits is shown whole.
  tamEnterMode(ITM_STO);
  tam.alpha = true;
  strcpy(aimBuffer, oneByte.c_str());
  alphaCursor = 15;
  _tamUpdateBuffer();
  EXPECT_EQ(prompt(), "STO " STD_LEFT_SINGLE_QUOTE + oneByte + STD_CURSOR STD_RIGHT_SINGLE_QUOTE);
  leaveTamModeIfEnabled();
  tamEnterMode(ITM_STO);
  tam.alpha = true;
  strcpy(aimBuffer, "AB");
  alphaCursor = 1;
  _tamUpdateBuffer();
  // The cursor stands before the glyph with its number, so 1 puts it between A and B.
  EXPECT_EQ(prompt(), "STO " STD_LEFT_SINGLE_QUOTE "A" STD_CURSOR "B" STD_RIGHT_SINGLE_QUOTE);
}

}  // namespace

namespace {

// The two alpha items of the HP-42 style take their text in argument entry:
// 42STRING makes the alpha register the text typed, 42APPEND appends it;
// X and Y stay as they were.
TEST_F(ArgumentEntryTest, AlphaRegisterItemsTakeTheirTextInArgumentEntry) {
  struct Case {
    int16_t     item;
    const char *typed;
    const char *alphaRegisterAfter;
  };
  const Case cases[] = {
    {ITM_42STRING, "AB",  "AB"},
    {ITM_42APPEND, "AB",  "N=AB"},
    {ITM_42APPEND, "",    "N="},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(std::string(indexOfItems[c.item].itemCatalogName) + " " + c.typed);
    // Starts each case with the same text, which shows the difference: 42STRING replaces N= with
    // AB, 42APPEND makes it N=AB.
    setString(alphaRegister, "N=");
    setStack("5", "6", "0", "0");
    testing::internal::CaptureStdout();
    // Running the item does not finish it; it opens argument entry, already switched to letters.
    runFunction(c.item);
    EXPECT_EQ(tam.mode, TM_STRING);
    EXPECT_TRUE(tam.alpha) << "the text is typed at once";
    for(const char *t = c.typed; *t != 0; t++) {
      // Goes through the router, which puts the letter into the name and tells argument entry, so
      // nothing is written to aimBuffer here.
      addItemToBuffer((uint16_t)(ITM_A + (*t - 'A')));
    }
    // ENTER also accepts an empty text; appending it leaves N= as it was.
    keys({"ENTER"});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(tam.mode, 0);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    ASSERT_EQ(getRegisterDataType(alphaRegister), dtString);
    EXPECT_EQ(std::string(REGISTER_STRING_DATA(alphaRegister)), c.alphaRegisterAfter);
    // The text went through argument entry only, so it was not placed on the stack.
    EXPECT_EQ(text(REGISTER_X), "5");
    EXPECT_EQ(text(REGISTER_Y), "6");
    leaveTamModeIfEnabled();
    aimBuffer[0] = 0;
  }
}

}  // namespace
