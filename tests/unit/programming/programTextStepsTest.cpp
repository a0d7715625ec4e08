// Text steps typed in program entry: string literals and REM remarks, their
// bytes and listing text, BACKSPACE, EXIT and ENTER, EDIT, steps around them,
// and the literal put into X when the program runs.
#include "support/keySequence.h"

#include "support/programTestFixture.h"

#include "keyboard/alphaEntry.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "keyboard/calcModes.h"
#include "pelmo-gtk/pcKeyboard.h"
#include "programming/decode.h"
#include "programming/insertion.h"
#include "programming/textSteps.h"
#include "menus/softmenus.h"
#include "ui/tam.h"

#include <string>

// The quotes that a listing puts around the text of a step, each a two-byte glyph. They stay
// separate macros beside the text because a letter such as the A of "AB", written straight after
// \x18, would be read as one more hex digit of the escape.
#define LQ "\xa0\x18"
#define RQ "\xa0\x19"

namespace {

// Each test loads program bytes, opens program entry on a chosen step, feeds it items or keys, and
// then compares the whole program memory byte for byte, so damage to a neighbouring step shows as
// well. Cursor, typed text, letter case and argument entry are globals shared with the calculator
// code, which is why they are reset around every test.
class ProgramTextStepsTest : public KeySequenceTest {
protected:
  // The base class goes first and the letter state is set on top of it. Upper case matters to the
  // expected bytes: ITM_A stores 'A' here but 'a' once alphaCase is AC_LOWER.
  void SetUp() override {
    KeySequenceTest::SetUp();
    alphaCase = AC_UPPER;
    nextChar  = NC_NORMAL;
    scrLock   = NC_NORMAL;
    catalog   = CATALOG_NONE;
    tam       = tamState_t{};
  }

  // Some tests end with a text still open. Argument entry, the alpha flag and the typed text are
  // therefore cleared before the mode is reset and the base class tears down, or the next test
  // would start inside an unfinished text.
  void TearDown() override {
    tam = tamState_t{};
    clearSystemFlag(FLAG_ALPHA);
    aimBuffer[0] = 0;
    calcModeNormal();
    KeySequenceTest::TearDown();
  }

  // Program memory becomes these bytes and the end marker; program entry
  // opens with the cursor on step `cursor` (0: before the first step).
  static void enterProgram(const bytes_t &bytes, uint16_t cursor) {
    loadProgramBytes(bytes);
    calcModeNormal();
    fnPem(NOPARAM);
    ASSERT_EQ(calcMode, CM_PEM);
    // Step 0 has no step number of its own: the flag says that the cursor stands before the
    // program, while the number stays 1. defineCurrentStep then derives the currentStep pointer
    // from the number, so it has to come after both.
    pemCursorIsZerothStep = cursor == 0;
    currentLocalStepNumber = cursor == 0 ? 1 : cursor;
    defineCurrentStep();
    // Errors from loading or opening are dropped here, so a later check of lastErrorCode speaks
    // only for the keys under test.
    lastErrorCode = ERROR_NONE;
  }

  static bytes_t programBytes(void) {
    // A copy, so a result taken before an action can be compared with memory after it. The range
    // stops at firstFreeProgramByte, which leaves out the end marker; expected values therefore
    // finish with END_STEP.
    return bytes_t(beginOfProgramMemory, firstFreeProgramByte);
  }

  // Gives the listing text of one step without moving the editor's cursor: number and pointer are
  // saved, pointed at the wanted step for decoding, and put back together. The text is decoded
  // into the global tmpString, whose former content is lost; the caller gets its own copy.
  static std::string textOfStep(uint16_t localStep) {
    const uint16_t saved = currentLocalStepNumber;
    uint8_t *savedStep = currentStep;
    currentLocalStepNumber = localStep;
    defineCurrentStep();
    tmpString[0] = 0;
    decodeOneStep(currentStep);
    currentLocalStepNumber = saved;
    currentStep = savedStep;
    return tmpString;
  }

  // The items as the keys run them at their release.
  static void items(std::initializer_list<int16_t> list) {
    for(const int16_t item : list) {
      runFunction(item);
    }
  }
};

// A text parameter is a type byte, a length byte and then the characters, with no closing zero.
// This label is step 1 of the programs below, so a text entered with the cursor on it becomes step
// 2.
const bytes_t LBL_A   = {ITM_LBL, STRING_LABEL_VARIABLE, 1, 'A'};
const bytes_t STEP_1  = {ITM_LITERAL, STRING_LONG_INTEGER, 1, '1'};
const bytes_t STEP_ADD = {ITM_ADD};

// ---- A string literal ----------------------------------------------------------

TEST_F(ProgramTextStepsTest, AlphaKeysAndEnterLeaveAStringLiteralWithTheTypedText) {
  enterProgram(steps({LBL_A, END_STEP}), 1);
  items({ITM_AIM});
  ASSERT_TRUE(getSystemFlag(FLAG_ALPHA));
  // The step is in memory from the moment alpha entry opens, with length 0, and is rewritten after
  // each letter. ENTER then has nothing left to store and only ends the entry.
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 0}, END_STEP}));
  EXPECT_EQ(currentLocalStepNumber, 2);
  EXPECT_EQ(currentMenu(), -MNU_ALPHA);
  keys({"SIGMA+", "1/x"});   // A and B on the alpha keys
  EXPECT_EQ(std::string(aimBuffer), "AB");
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 2, 'A', 'B'}, END_STEP}));
  keys({"ENTER"});
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(aimBuffer[0], 0);
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 2, 'A', 'B'}, END_STEP}));
  EXPECT_EQ(textOfStep(2), LQ "AB" RQ);
  EXPECT_EQ(currentLocalStepNumber, 2);   // on the new step
  EXPECT_NE(currentMenu(), -MNU_ALPHA);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

TEST_F(ProgramTextStepsTest, LowerCaseAndTheTextLimitsShapeWhatIsStored) {
  enterProgram(steps({LBL_A, END_STEP}), 1);
  items({ITM_AIM});
  alphaCase = AC_LOWER;
  items({ITM_Q, ITM_SPACE});
  alphaCase = AC_UPPER;
  items({ITM_Q});
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 3, 'q', ' ', 'Q'}, END_STEP}));
  // 255 bytes is the most a step holds: further characters are ignored
  items({ITM_CLA});
  // Offers 300 one-byte characters, Y and X in turn, which is more than the entry may accept.
  for(int i = 0; i < 300; i++) {
    pemAlpha(i % 2 ? ITM_X : ITM_Y);
  }
  // The typing buffer is the tighter limit: at 196 bytes it stops before the 255 that a length
  // byte could count.
  EXPECT_LE(strlen(aimBuffer), 196u);
  const uint8_t *parameter;
  getOpAtStep(currentStep, (uint8_t **)&parameter);
  // The stored length must match the buffer, and the text, having no closing zero, is compared by
  // length from the third parameter byte on.
  EXPECT_EQ(parameter[1], strlen(aimBuffer));
  EXPECT_EQ(0, memcmp(parameter + 2, aimBuffer, strlen(aimBuffer)));
  // Steps are found by walking over the length bytes. If this one were wrong, the step after the
  // text would not be the END.
  EXPECT_TRUE(isAtEndOfProgram(findNextStep(currentStep)));
}

// ---- BACKSPACE and EXIT ------------------------------------------------------------

TEST_F(ProgramTextStepsTest, BackspaceRemovesTheLastLetterAndThenTheStep) {
  enterProgram(steps({LBL_A, STEP_ADD, END_STEP}), 1);
  items({ITM_AIM, ITM_A, ITM_B});
  fnKeyBackspace(NOPARAM);
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 1, 'A'}, STEP_ADD, END_STEP}));
  // Removing the last letter leaves an empty step and keeps alpha entry open; only a further
  // BACKSPACE on the empty text removes the step. The ADD behind it has to move with every change
  // of length.
  fnKeyBackspace(NOPARAM);
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 0}, STEP_ADD, END_STEP}));
  EXPECT_TRUE(getSystemFlag(FLAG_ALPHA));
  fnKeyBackspace(NOPARAM);   // nothing left: the step goes, alpha entry ends
  EXPECT_EQ(programBytes(), steps({LBL_A, STEP_ADD, END_STEP}));
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(currentLocalStepNumber, 1);   // back on the step before the text
  // Number and pointer must agree after the deletion: step 1 starts at the first byte of program
  // memory.
  EXPECT_EQ(currentStep, beginOfProgramMemory);
  EXPECT_NE(currentMenu(), -MNU_ALPHA);
}

TEST_F(ProgramTextStepsTest, BackspaceWithTheCursorAtTheStartChangesNothing) {
  enterProgram(steps({LBL_A, END_STEP}), 1);
  items({ITM_AIM, ITM_A, ITM_B, ITM_T_HOME});
  EXPECT_EQ(T_cursorPos, 0);
  // Nothing stands before the cursor, so no letter goes, and since the text is not empty the step
  // is not removed either.
  fnKeyBackspace(NOPARAM);
  EXPECT_EQ(std::string(aimBuffer), "AB");
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 2, 'A', 'B'}, END_STEP}));
  items({ITM_C});   // inserted at the cursor
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 3, 'C', 'A', 'B'}, END_STEP}));
}

TEST_F(ProgramTextStepsTest, ExitClosesTheTextAndAnEmptyTextGoes) {
  enterProgram(steps({LBL_A, END_STEP}), 1);
  items({ITM_AIM, ITM_H, ITM_I});
  showSoftmenu(-MNU_ALPHA_OMEGA);   // a letter menu on top: EXIT closes it first
  fnKeyExit(NOPARAM);
  EXPECT_TRUE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(currentMenu(), -MNU_ALPHA);
  // The second EXIT ends only the text; program entry itself stays open.
  fnKeyExit(NOPARAM);
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(calcMode, CM_PEM);
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 2, 'H', 'I'}, END_STEP}));
  EXPECT_EQ(currentLocalStepNumber, 2);
  EXPECT_NE(currentMenu(), -MNU_ALPHA);

  items({ITM_AIM});   // an empty text closed by EXIT leaves no step
  // The empty text is step 3 for as long as it is open. EXIT deletes it and the cursor falls back
  // to step 2.
  EXPECT_EQ(currentLocalStepNumber, 3);
  fnKeyExit(NOPARAM);
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(calcMode, CM_PEM);
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 2, 'H', 'I'}, END_STEP}));
  EXPECT_EQ(currentLocalStepNumber, 2);
}

// ---- REM and EDIT ------------------------------------------------------------------

TEST_F(ProgramTextStepsTest, RemarksKeepTheirTextAsTyped) {
  enterProgram(steps({LBL_A, END_STEP}), 1);
  // REM typed in the editor's own alpha entry
  tam.function = ITM_REM;
  // The mode decides where the remark's text comes from. With 0, addStepInProgram opens alpha
  // entry and the letters follow; with TM_STRING, as further down, it takes the finished text from
  // aimBuffer in one call and empties the buffer.
  tam.mode = 0;
  addStepInProgram(ITM_REM);
  ASSERT_TRUE(getSystemFlag(FLAG_ALPHA));
  items({ITM_O, ITM_K, ITM_ENTER});
  const bytes_t rem = steps({op2(ITM_REM), {STRING_LABEL_VARIABLE, 2, 'O', 'K'}});
  EXPECT_EQ(programBytes(), steps({LBL_A, rem, END_STEP}));
  EXPECT_EQ(textOfStep(2), "REM " LQ "OK" RQ);
  EXPECT_EQ(currentLocalStepNumber, 2);

  // REM whose text argument entry collected
  tam.mode = TM_STRING;
  tam.function = ITM_REM;
  strcpy(aimBuffer, "Hi");
  addStepInProgram(ITM_REM);
  tam = tamState_t{};
  const bytes_t rem2 = steps({op2(ITM_REM), {STRING_LABEL_VARIABLE, 2, 'H', 'i'}});
  EXPECT_EQ(programBytes(), steps({LBL_A, rem, rem2, END_STEP}));
  EXPECT_EQ(currentLocalStepNumber, 3);
  EXPECT_EQ(aimBuffer[0], 0);
}

TEST_F(ProgramTextStepsTest, EditReopensALiteralOrARemarkAndALetterRewritesIt) {
  const bytes_t rem = steps({op2(ITM_REM), {STRING_LABEL_VARIABLE, 1, 'R'}});
  const bytes_t literal = {ITM_LITERAL, STRING_LABEL_VARIABLE, 4, 'A', 0xA0, 0x18, 'B'};   // a two-byte glyph inside
  enterProgram(steps({LBL_A, literal, rem, END_STEP}), 2);
  pemAlphaEdit(NOPARAM);
  ASSERT_TRUE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(std::string(aimBuffer), "A\xa0\x18" "B");
  // The cursor counts bytes, not glyphs: 1 for A, 2 for the quote and 1 for B give 4.
  EXPECT_EQ(T_cursorPos, 4);   // at the end
  // Opening a step for editing changes no bytes; the rewrite comes with the first letter typed.
  EXPECT_EQ(programBytes(), steps({LBL_A, literal, rem, END_STEP}));
  items({ITM_C});
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 5, 'A', 0xA0, 0x18, 'B', 'C'}, rem, END_STEP}));
  items({ITM_ENTER});
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));

  currentLocalStepNumber = 3;
  defineCurrentStep();
  pemAlphaEdit(NOPARAM);
  ASSERT_TRUE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(std::string(aimBuffer), "R");
  fnKeyBackspace(NOPARAM);
  items({ITM_S});
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 5, 'A', 0xA0, 0x18, 'B', 'C'},
                                   op2(ITM_REM), {STRING_LABEL_VARIABLE, 1, 'S'}, END_STEP}));
  items({ITM_ENTER});

  // any other step is left alone
  currentLocalStepNumber = 1;
  // The label also carries a text parameter of the same type as a literal, so EDIT has to go by
  // the operation and not by the type byte.
  defineCurrentStep();
  const bytes_t before = programBytes();
  pemAlphaEdit(NOPARAM);
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(programBytes(), before);
}

// ---- Steps around the text, and running ----------------------------------------

TEST_F(ProgramTextStepsTest, ATextInTheMiddleKeepsTheStepsAroundIt) {
  enterProgram(steps({LBL_A, STEP_1, STEP_ADD, END_STEP}), 2);
  items({ITM_AIM, ITM_X, ITM_ENTER});
  const bytes_t text = {ITM_LITERAL, STRING_LABEL_VARIABLE, 1, 'X'};
  EXPECT_EQ(programBytes(), steps({LBL_A, STEP_1, text, STEP_ADD, END_STEP}));
  EXPECT_EQ(currentLocalStepNumber, 3);
  EXPECT_EQ(textOfStep(2), "1");
  EXPECT_EQ(textOfStep(3), LQ "X" RQ);
  EXPECT_EQ(textOfStep(4), indexOfItems[ITM_ADD].itemCatalogName);

  // a number being typed is closed by ALPHA, and the text follows it
  items({ITM_7, ITM_AIM, ITM_Y, ITM_ENTER});
  // The 7 becomes step 4 when ALPHA closes it, which puts the Y at step 5, still ahead of the ADD.
  EXPECT_EQ(programBytes(), steps({LBL_A, STEP_1, text, {ITM_LITERAL, STRING_LONG_INTEGER, 1, '7'},
                                   {ITM_LITERAL, STRING_LABEL_VARIABLE, 1, 'Y'}, STEP_ADD, END_STEP}));
  EXPECT_EQ(currentLocalStepNumber, 5);

  // the next command goes after the text
  items({ITM_SUB});
  EXPECT_EQ(programBytes(), steps({LBL_A, STEP_1, text, {ITM_LITERAL, STRING_LONG_INTEGER, 1, '7'},
                                   {ITM_LITERAL, STRING_LABEL_VARIABLE, 1, 'Y'}, {ITM_SUB}, STEP_ADD, END_STEP}));
}

TEST_F(ProgramTextStepsTest, TheProgramRunsAndTheLiteralPutsItsTextIntoX) {
  enterProgram(steps({LBL_A, END_STEP}), 1);
  items({ITM_AIM, ITM_O, ITM_K, ITM_ENTER});
  // Program entry has to be left first, because the XEQ below is meant to run the program and not
  // to be stored as a step.
  leavePem();
  calcModeNormal();
  const calcRegister_t label = findNamedLabel("A");
  ASSERT_NE(label, INVALID_VARIABLE);
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_XEQ, (uint16_t)label);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // The type is asserted before the data is read as a string, as any other type would make that
  // read meaningless.
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtString);
  EXPECT_EQ(std::string(REGISTER_STRING_DATA(REGISTER_X)), "OK");
}

TEST_F(ProgramTextStepsTest, CloseAlphaMenusPopsOnlyTheLetterMenus) {
  initSoftmenuStack();
  showSoftmenu(-MNU_MODE);
  showSoftmenu(-MNU_ALPHA);
  showSoftmenu(-MNU_ALPHAMATH);
  _closeAlphaMenus();
  EXPECT_EQ(currentMenu(), -MNU_MODE);
  _closeAlphaMenus();   // nothing of alpha on top: nothing changes
  EXPECT_EQ(currentMenu(), -MNU_MODE);
  showSoftmenu(-MNU_ALPHA);
  showSoftmenu(-MNU_ALPHAMISC);   // no letter menu of the text: it stops there
  _closeAlphaMenus();
  EXPECT_EQ(currentMenu(), -MNU_ALPHAMISC);
  // Closing works from the top and stops at the first menu that is not one of the letter menus, so
  // the alpha menu beneath it stays.
  EXPECT_EQ(menu(1), -MNU_ALPHA);
}

TEST_F(ProgramTextStepsTest, DownAndUpChangeTheCaseAndUpOnAnEmptyTextRemovesIt) {
  enterProgram(steps({LBL_A, STEP_ADD, END_STEP}), 1);
  items({ITM_AIM});
  fnKeyDown(NOPARAM);
  EXPECT_EQ(alphaCase, AC_LOWER);
  items({ITM_A});
  fnKeyUp(NOPARAM);
  EXPECT_EQ(alphaCase, AC_UPPER);
  items({ITM_A});
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 2, 'a', 'A'}, STEP_ADD, END_STEP}));
  items({ITM_ENTER, ITM_AIM});
  ASSERT_TRUE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(currentLocalStepNumber, 3);
  softmenuStackTop = 0;   // MyMenu only: no page to turn
  ASSERT_FALSE(currentSoftmenuScrolls());
  fnKeyUp(NOPARAM);   // the empty text goes, the cursor steps back
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 2, 'a', 'A'}, STEP_ADD, END_STEP}));
  EXPECT_EQ(currentLocalStepNumber, 2);
}

TEST_F(ProgramTextStepsTest, CharactersTypedOnThePcKeyboardGoIntoTheStep) {
  enterProgram(steps({LBL_A, END_STEP}), 1);
  items({ITM_AIM});
  sendKey(ITM_Z);
  sendKey(ITM_EXCLAMATION_MARK);
  uint8_t *parameter;
  getOpAtStep(currentStep, &parameter);
  ASSERT_EQ(parameter[0], STRING_LABEL_VARIABLE);
  // The length byte bounds the string because the step has no closing zero. The expected glyph
  // comes from the item table, so its size in bytes does not matter here.
  EXPECT_EQ(std::string((const char *)parameter + 2, parameter[1]), std::string("Z") + indexOfItems[ITM_EXCLAMATION_MARK].itemSoftmenuName);
}

TEST_F(ProgramTextStepsTest, TheListingShowsTheTextCursorWhereItStands) {
  // The cursor is a byte offset from just after the opening quote, not from the start of the line:
  // in the last row, offset 1 falls behind the X although other text precedes the quote.
  struct cursorCase_t {
    const char *decoded;
    int16_t     cursor;
    const char *shown;
  };
  const cursorCase_t table[] = {
    {LQ "AB" RQ, 2, LQ "AB" STD_CURSOR RQ},
    {LQ "AB" RQ, 0, LQ STD_CURSOR "AB" RQ},
    {"REM " LQ "OK" RQ, 1, "REM " LQ "O" STD_CURSOR "K" RQ},
    {"42\x83\xb1 " LQ "X" RQ, 1, "42\x83\xb1 " LQ "X" STD_CURSOR RQ},
  };
  for(const cursorCase_t &row : table) {
    char text[64];
    strcpy(text, row.decoded);
    T_cursorPos = row.cursor;
    pemPutTextCursor(text, sizeof(text));
    EXPECT_EQ(std::string(text), row.shown) << row.decoded << " at " << row.cursor;
  }
  char full[8] = LQ "AB" RQ;   // no room: unchanged
  T_cursorPos = 1;
  // The listing takes 6 bytes and its closing zero, 7 in all, so a size of 7 leaves no room for
  // the cursor glyph.
  pemPutTextCursor(full, 7);
  EXPECT_EQ(std::string(full), LQ "AB" RQ);

  // and the editor draws the listing with it
  enterProgram(steps({LBL_A, END_STEP}), 1);
  items({ITM_AIM, ITM_A});
  fnPem(NOPARAM);
  EXPECT_EQ(currentLocalStepNumber, 2);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

TEST_F(ProgramTextStepsTest, ArgumentEntryEndsTheTextAndItsStepFollowsIt) {
  enterProgram(steps({LBL_A, END_STEP}), 1);
  items({ITM_AIM, ITM_A});
  tamEnterMode(ITM_STO);
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(tam.mode, TM_STORCL);
  EXPECT_EQ(currentLocalStepNumber, 2);   // still on the text
  // The register number is set directly in place of typed digits. The text was already closed when
  // argument entry began, so STO 05 goes in after it as step 3.
  tam.value = 5;
  addStepInProgram(ITM_STO);
  leaveTamModeIfEnabled();
  EXPECT_EQ(programBytes(), steps({LBL_A, {ITM_LITERAL, STRING_LABEL_VARIABLE, 1, 'A'}, {ITM_STO, 5}, END_STEP}));
  EXPECT_EQ(currentLocalStepNumber, 3);
}

}  // namespace
