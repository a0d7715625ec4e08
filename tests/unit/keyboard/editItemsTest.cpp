// EDIT, X.SWAP and X.EDIT, and the base items BIN, OCT, DEC, HEX and "#",
// through the dispatcher and the keys. The display copy of an edited value is
// compared with the copy that typing the same number by keys gives.
// Reference values of the base cases: tests/data/keyboard/baseChange.py.
#include "support/keySequence.h"
#include "support/programTestFixture.h"
#include "support/registerValues.h"

#include "core/calculatorSettings.h"
#include "core/items.h"
#include "core/stack.h"
#include "keyboard/alphaEntry.h"
#include "keyboard/baseChange.h"
#include "keyboard/editItems.h"
#include "keyboard/numberEntry.h"
#include "mathematics/shortIntegers.h"
#include "menus/softkeyExecute.h"
#include "settings/config.h"
#include "settings/displayFormatItems.h"
#include "support/dateTimeRegisters.h"
#include "programming/insertion.h"
#include "ui/tamInput.h"
#include "ui/tam.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using registerValues::describe;

// Each test starts from the state SetUp builds, puts a value in X or a program in memory, runs one
// item, and then reads what the item left behind: calcMode, the entry text in aimBuffer, the
// number entry's nimBufferDisplay, the tam fields, the registers or the program bytes. These are
// globals shared by all tests, so the table-driven tests put them back at the end of each row;
// otherwise an open entry or a left-over error would leak into the next row.
class EditTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    Input_Default = ID_DP;
    fnDisplayFormatAll(0);
    fnSetWordSize(64);
    shortIntegerMode = SIM_2COMPL;
    grpGroupingLeft  = 3;
    gapItemRadix     = ITM_PERIOD;
    // Several of these flags change what the tests look at. FLAG_HPBASE, for instance, makes a
    // base change reach Y and Z as well as X. A test that needs one sets it itself.
    for(int32_t flag : {FLAG_FRACT, FLAG_PROPFR, FLAG_HPBASE, FLAG_SSIZE8, FLAG_BCD, FLAG_ERPN, FLAG_CPXRES}) {
      _clearSystemFlag(flag);
    }
    // The arguments run from X to T, so X is 1 and Y is 2. Later checks for "Real 2" in Y rely on
    // this: a stack lift would have left another number there.
    setStack("1", "2", "3", "4");
  }

  // The display copy that typing the keys gives, the stack left as it was.
  std::string typedDisplay(const std::vector<const char *> &typed) {
    for(const char *key : typed) {
      tap(key);
      wait(50);
    }
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be used
    // in a function that returns a string.
    EXPECT_EQ(calcMode, CM_NIM);
    // Copied while the entry is still open, so that neither EXIT nor a later entry can alter the
    // text to be compared.
    const std::string display = nimBufferDisplay;
    tap("EXIT");
    wait(50);
    return display;
  }
};

// One row of the EDIT table. setX runs on a freshly filled stack and may also change settings, as
// the long integer row does with Input_Default.
struct EditCase {
  const char *name;
  std::function<void()> setX;
  // Applied to FLAG_PROPFR and FLAG_FRACT after setX and just before EDIT. With both set, 1.75
  // opens as "+1 3/4"; with FLAG_FRACT alone it opens as "+0 7/4".
  bool propfr, fract;
  const char *entry;                 // aimBuffer after EDIT
  uint8_t numberPart;
  std::vector<const char *> typed;   // keys whose display copy EDIT shows; empty: not compared
  // Rows with false are closed by EXIT instead, and no register is checked after that.
  bool enterKeeps;                   // EDIT then ENTER: the old X in X and Y
};

// For each row the reference display is typed first, then the stack is rebuilt, X is set and EDIT
// runs, and last the entry is closed by ENTER or EXIT.
TEST_F(EditTest, XByTypeGivesEntryTextNumberPartAndDisplay) {
  // Some expected texts are worked out from the value. Time 3723 s is 1 h 2 min 3 s, hence
  // "+1.0203". Short integer -5 in base 16 shows its 64-bit two's complement pattern,
  // FFFFFFFFFFFFFFFB, while in base 10 it keeps its minus sign. 0.1234567891 is not shown as a
  // fraction even with FLAG_FRACT set and opens as a decimal.
  const std::vector<EditCase> cases = {
    {"real 5", [] { setReal(REGISTER_X, "5"); }, false, false, "+5.", NP_REAL_FLOAT_PART, {"5", "."}, true},
    {"real 1.5e20", [] { setReal(REGISTER_X, "1.5E+20"); }, false, false, "+1.5e+20", NP_REAL_EXPONENT, {"1", ".", "5", "EEX", "2", "0"}, false},
    {"real 1e-7 shown plain", [] { setReal(REGISTER_X, "1E-7"); }, false, false, "+0.0000001", NP_REAL_FLOAT_PART,
     {"0", ".", "0", "0", "0", "0", "0", "0", "1"}, false},
    {"real -2.50", [] { setReal(REGISTER_X, "-2.50"); }, false, false, "-2.5", NP_REAL_FLOAT_PART, {"2", ".", "5", "CHS"}, true},
    {"fraction 7/4 proper", [] { setReal(REGISTER_X, "1.75"); }, true, true, "+1 3/4", NP_FRACTION_DENOMINATOR, {"1", ".", "3", ".", "4"}, false},
    {"fraction 7/4 improper", [] { setReal(REGISTER_X, "1.75"); }, false, true, "+0 7/4", NP_FRACTION_DENOMINATOR, {"0", ".", "7", ".", "4"}, false},
    {"fraction mode, inexact", [] { setReal(REGISTER_X, "0.1234567891"); }, false, true, "+0.1234567891", NP_REAL_FLOAT_PART, {}, false},
    {"long integer", [] { Input_Default = ID_OMBRI; registerValues::setLongInteger(REGISTER_X, "-1234567"); }, false, false, "-1234567", NP_INT_10, {}, true},
    {"short integer -5 base 10", [] { registerValues::setShortInteger(REGISTER_X, -5, 10); }, false, false, "-5", NP_INT_10, {}, true},
    {"short integer -5 base 16", [] { registerValues::setShortInteger(REGISTER_X, -5, 16); }, false, false, "+FFFFFFFFFFFFFFFB", NP_INT_16, {}, true},
    {"time 1:02:03", [] { setTime(REGISTER_X, "3723"); }, false, false, "+1.0203", NP_REAL_FLOAT_PART, {"1", ".", "0", "2", "0", "3"}, true},
  };
  for(const EditCase &c : cases) {
    SCOPED_TRACE(c.name);
    setStack("1", "2", "3", "4");
    // Gives every row the same lift state, whatever the closing key of the row before left.
    setSystemFlag(FLAG_ASLIFT);
    std::string typed;
    if(!c.typed.empty()) {
      typed = typedDisplay(c.typed);
    }
    // Filled again because the reference entry above went through the same stack.
    setStack("1", "2", "3", "4");
    c.setX();
    // Taken before EDIT, since EDIT leaves a zero in X; the ENTER check below needs the old value
    // as text.
    const std::string before = describe(REGISTER_X);
    const uint32_t typeBefore = getRegisterDataType(REGISTER_X);
    c.propfr ? _setSystemFlag(FLAG_PROPFR) : _clearSystemFlag(FLAG_PROPFR);
    c.fract ? _setSystemFlag(FLAG_FRACT) : _clearSystemFlag(FLAG_FRACT);

    runFunction(ITM_EDIT);
    // The checks below read number entry's buffers, which mean something only in this mode. A
    // failure here ends the whole test, including the remaining rows.
    ASSERT_EQ(calcMode, CM_NIM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_STREQ(aimBuffer, c.entry);
    EXPECT_EQ(nimNumberPart, c.numberPart);
    // A time stays a time while it is edited; the other types in the table are replaced by a real.
    // Both hold their number as a real34, so the zero check that follows reads either one.
    EXPECT_EQ(getRegisterDataType(REGISTER_X), typeBefore == dtTime ? (uint32_t)dtTime : (uint32_t)dtReal34);
    EXPECT_TRUE(real34IsZero(REGISTER_REAL34_DATA(REGISTER_X)));
    EXPECT_EQ(describe(REGISTER_Y), "Real 2") << "EDIT takes X's place, it does not lift";
    if(!c.typed.empty()) {
      EXPECT_EQ(std::string(nimBufferDisplay), typed);
    }
    if(c.enterKeeps) {
      tap("ENTER");
      wait(50);
      EXPECT_EQ(calcMode, CM_NORMAL);
      EXPECT_EQ(describe(REGISTER_X), before);
      EXPECT_EQ(describe(REGISTER_Y), before);
    }
    else {
      tap("EXIT");
      wait(50);
    }
    calcModeNormal();
    // Undoes the change the long integer row makes in its setX.
    Input_Default = ID_DP;
  }
}

// Two types that do not open number entry: a string goes to alpha entry with the cursor behind its
// last character, a matrix to the matrix editor.
TEST_F(EditTest, StringOpensAlphaEntryAndMatrixTheEditor) {
  setString(REGISTER_X, "HELLO");
  runFunction(ITM_EDIT);
  ASSERT_EQ(calcMode, CM_AIM);
  EXPECT_STREQ(aimBuffer, "HELLO");
  EXPECT_EQ(T_cursorPos, 5);
  EXPECT_EQ(describe(REGISTER_Y), "Real 2") << "the string left the stack for the entry's own place";
  calcModeNormal();

  // The first half took the string out of the stack, so the matrix starts from a fresh one.
  setStack("1", "2", "3", "4");
  registerValues::setMatrix(REGISTER_X, 1, 2, {"1", "2"}, false);
  runFunction(ITM_EDIT);
  EXPECT_EQ(calcMode, CM_MIM);
}

TEST_F(EditTest, LongIntegerOnlyWhenItFitsTheLine) {
  // 1000 digits with groups of two: the text never fits, nothing opens and
  // nothing is written beyond the buffers (the sanitizer build checks).
  grpGroupingLeft = 2;
  const std::string thousand(1000, '7');
  registerValues::setLongInteger(REGISTER_X, thousand.c_str());
  runFunction(ITM_EDIT);
  // An integer that is too long is turned down silently: no error, mode and X unchanged, and an
  // empty entry buffer. An unsupported type, by contrast, raises an error.
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(registerValues::longIntegerText(REGISTER_X), thousand);
  EXPECT_STREQ(aimBuffer, "");

  // One that fits: its display copy is that of the same digits typed.
  setStack("1", "2", "3", "4");
  // Set before the reference is typed, so both display copies are made under the same input
  // setting. The grouping of two from above also still holds for both.
  Input_Default = ID_OMBRI;
  const std::string typed = typedDisplay({"9", "8", "7", "6", "5", "4", "3"});
  registerValues::setLongInteger(REGISTER_X, "9876543");
  runFunction(ITM_EDIT);
  ASSERT_EQ(calcMode, CM_NIM);
  EXPECT_STREQ(aimBuffer, "+9876543");
  EXPECT_EQ(std::string(nimBufferDisplay), typed);
}

// A refusal must change nothing but lastErrorCode. Two rows put an unsupported type in X; the
// other two leave X alone and open an entry that EDIT cannot interrupt.
TEST_F(EditTest, RefusedInOtherModesAndTypes) {
  const std::vector<std::pair<const char *, std::function<void()>>> cases = {
    {"complex X", [] { registerValues::setComplex(REGISTER_X, "1", "2"); }},
    {"configuration X", [] { reallyRunFunction(ITM_STOCFG, REGISTER_X); }},
    {"number entry", [] { addItemToNimBuffer(ITM_7); }},
    {"argument entry", [] { runFunction(ITM_STO); }},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.first);
    setStack("1", "2", "3", "4");
    c.second();
    // Cleared after the row's setup, so the error checked below can only come from fnEdit.
    lastErrorCode = ERROR_NONE;
    const uint8_t mode = calcMode;
    const uint16_t tamMode = tam.mode;
    const std::string x = describe(REGISTER_X), entry = aimBuffer;
    // The refusal text goes to standard output. Only the fnEdit call lies between the start and
    // the end of the capture.
    testing::internal::CaptureStdout();
    // Called directly and not through runFunction, so the behaviour seen is that of fnEdit itself,
    // whatever the dispatcher does while an entry is open.
    fnEdit(NOPARAM);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
    EXPECT_NE(out.find("Calculator mode or type not supported for EDIT command"), std::string::npos);
    EXPECT_EQ(calcMode, mode);
    EXPECT_EQ(tam.mode, tamMode);
    EXPECT_EQ(describe(REGISTER_X), x);
    EXPECT_EQ(std::string(aimBuffer), entry);
    lastErrorCode = ERROR_NONE;
    // The STO row still has its argument entry open, because the refusal leaves it as it was.
    if(tam.mode != 0) {
      leaveTamModeIfEnabled();
    }
    calcModeNormal();
    aimBuffer[0] = 0;
  }
}

// The press is followed by a wait of 1800 before the release, which makes it a long press. The
// outcome is the same "+5." that the item gives for a real 5.
TEST_F(EditTest, HeldBackspaceReachesEdit) {
  setReal(REGISTER_X, "5");
  run({{'p', "BACKSPACE", 1800}, {'r', "BACKSPACE", 0}});
  EXPECT_EQ(calcMode, CM_NIM);
  EXPECT_STREQ(aimBuffer, "+5.");
}

TEST_F(EditTest, ProgramTextStepReopensInAlphaEntryOtherStepsStay) {
  const bytes_t literal = textLiteral(STRING_LABEL_VARIABLE, "ABC");
  // Step 1 is the label, step 2 the text, step 3 the addition and step 4 END.
  const bytes_t program = steps({label("P"), literal, {ITM_ADD}, END_STEP});
  loadProgramBytes(program);
  fnPem(NOPARAM);
  ASSERT_EQ(calcMode, CM_PEM);
  // With this flag set the cursor stands before the first step, where EDIT does nothing.
  pemCursorIsZerothStep  = false;
  currentLocalStepNumber = 3;   // the + step
  // Must follow every direct change of currentLocalStepNumber, so that the current step goes with
  // the new number.
  defineCurrentStep();
  runFunction(ITM_EDIT);
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
  // The comparison covers all program memory in use, so an added, removed or altered byte in any
  // step shows.
  EXPECT_EQ(bytes_t(beginOfProgramMemory, firstFreeProgramByte), program);

  currentLocalStepNumber = 2;   // the text
  defineCurrentStep();
  runFunction(ITM_EDIT);
  ASSERT_TRUE(getSystemFlag(FLAG_ALPHA));
  EXPECT_STREQ(aimBuffer, "ABC");
  // Opening the entry alone does not touch the step; the text is only copied to aimBuffer.
  EXPECT_EQ(bytes_t(beginOfProgramMemory, firstFreeProgramByte), program);
  // The entry is dropped by hand instead of being closed, so nothing is written back to the
  // program.
  clearSystemFlag(FLAG_ALPHA);
  aimBuffer[0] = 0;
  calcModeNormal();
}

// EDIT reopens a numeric argument with its last digit taken off, so one key completes it again:
// STO 12 comes back with value 1 and one digit, and the key 2 restores 12. A name comes back whole
// and needs only ENTER. The program must then hold the same bytes, which shows that the step was
// replaced and no second one inserted.
TEST_F(EditTest, ProgramStepsReopenTheirArgumentEntry) {
  struct Case {
    const char *name;
    bytes_t step;
    // Both describe the argument without its last digit: register 47 gives one digit and value 4,
    // and .05 gives one digit and value 0 with dot set.
    int16_t digitsSoFar, value;
    bool dot;
    const char *name_;                 // the name in the prompt, or null
    std::vector<uint16_t> completion;  // keys that complete the old argument
    bool indirect = false;
    // Needed for the KEY steps, which reopen under an item that depends on their second part:
    // ITM_KEYX for XEQ and ITM_KEYG for GTO. -1 means the item is read from the step's bytes.
    int16_t function = -1;     // the entry's item when it is not the step's own
    // 0 means the step has no key part, and the key checks are skipped.
    int16_t keyNumber = 0;     // the key part of a KEY step, typed already
  };
  const std::vector<Case> cases = {
    {"STO 12", {ITM_STO, 12}, 1, 1, false, nullptr, {ITM_2}},
    {"STO .05", {ITM_STO, FIRST_LOCAL_REGISTER_IN_KS_CODE + 5}, 1, 0, true, nullptr, {ITM_5}},
    {"GTO ABC", steps({{ITM_GTO}, named(STRING_LABEL_VARIABLE, "ABC")}), 0, 0, false, "ABC", {ITM_ENTER}},
    {"STO through register 05", {ITM_STO, INDIRECT_REGISTER, 5}, 1, 0, false, nullptr, {ITM_5}, true},
    {"RCL through register 47", {ITM_RCL, INDIRECT_REGISTER, 47}, 1, 4, false, nullptr, {ITM_7}, true},
    {"STO through variable AB", steps({{ITM_STO}, named(INDIRECT_VARIABLE, "AB")}), 0, 0, false, "AB", {ITM_ENTER}, true},
    {"42STRING HI", steps({op2(ITM_42STRING), named(STRING_LABEL_VARIABLE, "HI")}), 0, 0, false, "HI", {ITM_ENTER}},
    {"42APPEND HI", steps({op2(ITM_42APPEND), named(STRING_LABEL_VARIABLE, "HI")}), 0, 0, false, "HI", {ITM_ENTER}},
    {"KEY 3 XEQ 10", steps({op2(ITM_KEY), {3, ITM_XEQ, 10}}), 1, 1, false, nullptr, {ITM_0}, false, ITM_KEYX, 3},
    {"KEY 19 GTO ABC", steps({op2(ITM_KEY), {19, ITM_GTO}, named(STRING_LABEL_VARIABLE, "ABC")}), 0, 0, false, "ABC", {ITM_ENTER}, false,
     ITM_KEYG, 19},
    {"42KEY 6 XEQ 12", steps({op2(ITM_42KEY), {6, ITM_XEQ, 12}}), 1, 1, false, nullptr, {ITM_2}, false, ITM_42KEYX, 6},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const bytes_t program = steps({label("P"), c.step, {ITM_ADD}, END_STEP});
    loadProgramBytes(program);
    calcModeNormal();
    fnPem(NOPARAM);
    ASSERT_EQ(calcMode, CM_PEM);
    pemCursorIsZerothStep  = false;
    currentLocalStepNumber = 2;
    defineCurrentStep();
    runFunction(ITM_EDIT);
    ASSERT_NE(tam.mode, 0);
    // An item code takes one byte, or two when the high bit of the first is set. In that case the
    // low seven bits are the upper part: bytes 0x81 0x05 give 0x0105.
    EXPECT_EQ(tam.function, c.function >= 0 ? c.function : (c.step[0] & 0x80) ? ((c.step[0] & 0x7F) << 8 | c.step[1]) : c.step[0]);
    if(c.keyNumber != 0) {
      EXPECT_TRUE(tam.keyInputFinished);
      EXPECT_EQ(tam.key, c.keyNumber);
    }
    EXPECT_EQ(tam.indirect, c.indirect);
    EXPECT_EQ(tam.digitsSoFar, c.digitsSoFar);
    EXPECT_EQ(tam.value, c.value);
    EXPECT_EQ(tam.dot, c.dot);
    if(c.name_ != nullptr) {
      EXPECT_TRUE(tam.alpha);
      EXPECT_STREQ(aimBuffer, c.name_);
    }
    // The last key of the row also closes the entry, which is why tam.mode must be 0 afterwards.
    for(uint16_t key : c.completion) {
      tamProcessInput(key);
    }
    EXPECT_EQ(tam.mode, 0);
    EXPECT_EQ(bytes_t(beginOfProgramMemory, firstFreeProgramByte), program);
    // Matters only when a check above failed with the entry still open; the next row then starts
    // clean.
    leaveTamModeIfEnabled();
    aimBuffer[0] = 0;
    calcModeNormal();
  }

  // step 0 and the end of the program: nothing happens
  const bytes_t program = steps({label("P"), {ITM_STO, 12}, END_STEP});
  loadProgramBytes(program);
  fnPem(NOPARAM);
  // The step number is 1 here too; only the flag tells step 0 from the label.
  pemCursorIsZerothStep = true;
  currentLocalStepNumber = 1;
  defineCurrentStep();
  runFunction(ITM_EDIT);
  EXPECT_EQ(tam.mode, 0);
  pemCursorIsZerothStep = false;
  currentLocalStepNumber = 3;   // END
  defineCurrentStep();
  runFunction(ITM_EDIT);
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(bytes_t(beginOfProgramMemory, firstFreeProgramByte), program);
  calcModeNormal();
}

// ---- Base change ------------------------------------------------------------------

TEST_F(EditTest, BaseItemsDuringEntry) {
  // 12.5 then HEX: cut to the integer digits, base 16 pending; closes as 0x12.
  keys({"1", "2", ".", "5"});
  // The result is true even when the item changes nothing, as in the fraction case below, so it
  // does not show whether a base was set.
  EXPECT_TRUE(changeBaseDuringEntry(ITM_2HEX));
  ASSERT_EQ(calcMode, CM_NIM);
  EXPECT_STREQ(aimBuffer, "+12");
  // The base is only remembered here; the digits are read in it when the entry closes. 12 in base
  // 16 is 1*16 + 2 = 18.
  EXPECT_EQ(lastIntegerBase, 16u);
  tap("ENTER");
  wait(50);
  EXPECT_EQ(describe(REGISTER_X), "ShoI 18 base 16");

  // 1A then BIN: nothing cut, the A refused when the entry closes.
  calcModeNormal();
  setStack("1", "2", "3", "4");
  keys({"1"});
  addItemToNimBuffer(ITM_A);
  EXPECT_TRUE(changeBaseDuringEntry(ITM_2BIN));
  EXPECT_STREQ(aimBuffer, "+1A");
  // The digit A made this a base 16 entry, and BIN leaves that as it is; only the pending base
  // becomes 2.
  EXPECT_EQ(nimNumberPart, NP_INT_16);
  EXPECT_EQ(lastIntegerBase, 2u);
  // Makes sure that the error checked after ENTER was raised by closing the entry.
  lastErrorCode = ERROR_NONE;
  tap("ENTER");
  wait(50);
  EXPECT_NE(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(describe(REGISTER_X), "Real 1") << "the stack as before the entry";

  // During a fraction the base items do nothing.
  calcModeNormal();
  lastErrorCode = ERROR_NONE;
  // Set to 0 so that a base stored during the fraction would show up below.
  lastIntegerBase = 0;
  keys({"1", ".", "2", ".", "3"});
  EXPECT_TRUE(changeBaseDuringEntry(ITM_2HEX));
  EXPECT_EQ(calcMode, CM_NIM);
  EXPECT_STREQ(aimBuffer, "+1 2/3");
  EXPECT_EQ(lastIntegerBase, 0u);
}

TEST_F(EditTest, BaseItemsOnX) {
  char text[80];
  // OCT of 4095
  registerValues::setLongInteger(REGISTER_X, "4095");
  // 4095 is 7*512 + 7*64 + 7*8 + 7, hence 7777 in base 8. The item also turns the long integer
  // into a short one.
  runFunction(ITM_2OCT);
  EXPECT_EQ(describe(REGISTER_X), "ShoI 4095 base 8");
  _shortIntegerToString(REGISTER_X, text);
  EXPECT_STREQ(text, "+7777");

  // FLAG_HPBASE: short integers in Y and Z follow, a long integer or real does not.
  setSystemFlag(FLAG_HPBASE);
  registerValues::setShortInteger(REGISTER_X, 255, 10);
  registerValues::setShortInteger(REGISTER_Y, 10, 10);
  registerValues::setShortInteger(REGISTER_Z, 11, 2);
  registerValues::setLongInteger(REGISTER_T, "12");
  // Only the base of Y and Z changes: 10 and 11 keep their values although they started in bases
  // 10 and 2.
  runFunction(ITM_2HEX);
  EXPECT_EQ(describe(REGISTER_X), "ShoI 255 base 16");
  EXPECT_EQ(describe(REGISTER_Y), "ShoI 10 base 16");
  EXPECT_EQ(describe(REGISTER_Z), "ShoI 11 base 16");
  EXPECT_EQ(describe(REGISTER_T), "LonI 12");
  clearSystemFlag(FLAG_HPBASE);

  // SF BCD on a base-16 short integer gives base 10; on a real nothing.
  lastIntegerBase = 0;
  registerValues::setShortInteger(REGISTER_X, 26, 16);
  clearSystemFlag(FLAG_BCD);
  // The flag was cleared just before, so this call really switches it on. The value 26 stays and
  // only its base goes from 16 to 10.
  fnSetFlag(FLAG_BCD);
  EXPECT_EQ(describe(REGISTER_X), "ShoI 26 base 10");
  clearSystemFlag(FLAG_BCD);
  lastIntegerBase = 0;
  setReal(REGISTER_X, "2.5");
  fnSetFlag(FLAG_BCD);
  EXPECT_EQ(describe(REGISTER_X), "Real 2.5");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

TEST_F(EditTest, BaseItemsRefuseStringsMatricesAndBadBases) {
  for(int kind = 0; kind < 2; kind++) {
    SCOPED_TRACE(kind);
    // Any base other than the 16 that HEX asks for will do: if the refused item still stored its
    // base, the check at the end of the loop would see it.
    lastIntegerBase = 8;
    if(kind == 0) {
      setString(REGISTER_X, "AB");
    }
    else {
      registerValues::setMatrix(REGISTER_X, 1, 1, {"3"}, false);
    }
    const std::string x = describe(REGISTER_X);
    lastErrorCode = ERROR_NONE;
    runFunction(ITM_2HEX);
    EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
    EXPECT_EQ(describe(REGISTER_X), x);
    EXPECT_EQ(lastIntegerBase, 8u);
  }
  lastIntegerBase = 0;
  lastErrorCode = ERROR_NONE;
  registerValues::setLongInteger(REGISTER_X, "5");
  // 17 is one above the largest base used here. The refusal also leaves X a long integer, so the
  // range is checked before any conversion is kept.
  fnChangeBaseMNU(17);
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  EXPECT_EQ(describe(REGISTER_X), "LonI 5");

  // "#" alone asks for the base; 1 6 completes it.
  lastErrorCode = ERROR_NONE;
  // Only the opening of the argument entry is checked; it is left again without a base.
  runFunction(ITM_HASH_Zorb);
  EXPECT_NE(tam.mode, 0);
  leaveTamModeIfEnabled();
}

// ---- X.SWAP and X.EDIT -------------------------------------------------------------

TEST_F(EditTest, XSwapAndXEditCases) {
  struct Case {
    const char *name;
    std::function<void()> setX;   // X before alpha entry (or in the normal mode)
    bool alpha;                    // alpha entry open on "ABC"
    int16_t item;
    uint8_t mode;                  // calcMode afterwards
    const char *text;              // aimBuffer afterwards
    // Compared with Y, and only in the rows without alpha entry. Opening the entry raises a number
    // from X to Y, so the 7 is found there; a string moves into the entry instead, and Y still
    // holds 2.
    const char *stackX;            // X afterwards, as describe gives it
  };
  const std::vector<Case> cases = {
    {"swap with 12.5", [] { setReal(REGISTER_X, "12.5"); }, true, ITM_XSWAP, CM_AIM, "12.5", "Real 0"},
    {"edit a string", [] { setString(REGISTER_X, "XY"); }, true, ITM_XEDIT, CM_AIM, "XY", "Real 2"},
    {"matrix changes nothing", [] { registerValues::setMatrix(REGISTER_X, 1, 1, {"3"}, false); }, true, ITM_XSWAP, CM_AIM, "ABC", "Real 0"},
    {"normal mode string", [] { setString(REGISTER_X, "HELLO"); }, false, ITM_XSWAP, CM_AIM, "HELLO", "Real 2"},
    {"normal mode number", [] { setReal(REGISTER_X, "7"); }, false, ITM_XEDIT, CM_AIM, " ", "Real 7"},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(c.name);
    setStack("1", "2", "3", "4");
    c.setX();
    const std::string xBefore = describe(REGISTER_X);
    if(c.alpha) {
      // Opening alpha entry moves the prepared X up to Y, which is where the swap and the checks
      // below find it.
      calcModeAim(NOPARAM);
      strcpy(aimBuffer, "ABC");
      // The text was written straight into the buffer, so the cursor has to be set to its length
      // by hand.
      T_cursorPos = 3;
    }
    runFunction(c.item);
    EXPECT_EQ(calcMode, c.mode);
    EXPECT_STREQ(aimBuffer, c.text);
    // The cursor ends behind the new text. For a number in normal mode X.EDIT opens an entry
    // holding a single space, so the cursor is at 1.
    EXPECT_EQ(T_cursorPos, (int16_t)strlen(c.text));
    // Tells the rows apart by their outcome. After a real swap Y holds the old entry text; when
    // the matrix was refused, Y still holds the matrix. The X.EDIT row with alpha entry open
    // matches no branch, so only its mode, text and cursor are checked.
    if(c.alpha && c.item == ITM_XSWAP && strcmp(c.text, "ABC") != 0) {
      EXPECT_EQ(describe(REGISTER_Y), "Stri ABC") << "the old text stands where the number was";
    }
    else if(c.alpha && strcmp(c.text, "ABC") == 0) {
      EXPECT_EQ(describe(REGISTER_Y), xBefore);
    }
    else if(!c.alpha) {
      EXPECT_EQ(describe(REGISTER_Y), c.stackX);
    }
    calcModeNormal();
    aimBuffer[0] = 0;
  }
}

// A string of this length is too long for the entry. X.SWAP then keeps both the open entry and the
// string, and EDIT in normal mode opens nothing.
TEST_F(EditTest, XSwapRefusesAStringOf1024Bytes) {
  const std::string big(1024, 'A');
  setString(REGISTER_X, big.c_str());
  calcModeAim(NOPARAM);
  strcpy(aimBuffer, "ABC");
  runFunction(ITM_XSWAP);
  EXPECT_STREQ(aimBuffer, "ABC");
  // Looked for in Y because opening alpha entry raised it; in the second half no entry opens, and
  // it stays in X.
  EXPECT_EQ(describe(REGISTER_Y), "Stri " + big);
  calcModeNormal();

  setStack("1", "2", "3", "4");
  setString(REGISTER_X, big.c_str());
  runFunction(ITM_EDIT);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(describe(REGISTER_X), "Stri " + big);
}

} // namespace

// ---- EDIT of number literals ------------------------------------------------------

// A literal typed into program entry after a label and closed: EDIT of it,
// closed again, leaves the bytes as they were. The literal's type byte is
// the one its typed text asks for (text literals below 16 characters for a
// real and 32 for a complex, binary ones above; a short integer of 8 digits
// or more is binary).
TEST_F(EditTest, NumberLiteralEditedAndClosedUnchangedKeepsItsBytes) {
  struct Case {
    const char *name;
    // Run one after another in program entry. A unit key such as ITM_DMS2, or the last digit of a
    // base after ITM_toINT, can close the literal without a further key.
    std::vector<int16_t> keys;   // typed after the label; the last may close the literal itself
    // Checked on the typed literal before EDIT. Comparing the bytes before and after would not
    // notice a wrong type that was the same both times.
    uint8_t type;
  };
  const std::vector<Case> cases = {
    {"short integer 1F base 16", {ITM_1, ITM_F, ITM_toINT, ITM_1, ITM_6}, STRING_SHORT_INTEGER},
    {"short integer -5 base 10", {ITM_5, ITM_CHS, ITM_toINT, ITM_1, ITM_0}, STRING_SHORT_INTEGER},
    {"short integer 12345678 base 16", {ITM_1, ITM_2, ITM_3, ITM_4, ITM_5, ITM_6, ITM_7, ITM_8, ITM_toINT, ITM_1, ITM_6}, BINARY_SHORT_INTEGER},
    {"long integer -123", {ITM_1, ITM_2, ITM_3, ITM_CHS}, STRING_LONG_INTEGER},
    {"real -2.5", {ITM_2, ITM_PERIOD, ITM_5, ITM_CHS}, STRING_REAL34},
    {"real 1.5e-3", {ITM_1, ITM_PERIOD, ITM_5, ITM_EXPONENT, ITM_3, ITM_CHS}, STRING_REAL34},
    {"real of 17 characters", {ITM_1, ITM_PERIOD, ITM_2, ITM_3, ITM_4, ITM_5, ITM_6, ITM_7, ITM_8, ITM_9, ITM_1, ITM_2, ITM_3, ITM_4, ITM_5, ITM_6, ITM_7},
     BINARY_REAL34},
    {"real of 17 characters with exponent", {ITM_1, ITM_PERIOD, ITM_2, ITM_3, ITM_4, ITM_5, ITM_6, ITM_7, ITM_8, ITM_9, ITM_1, ITM_2, ITM_EXPONENT, ITM_2, ITM_0, ITM_CHS},
     BINARY_REAL34},
    {"complex 1.5-i2", {ITM_1, ITM_PERIOD, ITM_5, ITM_CC, ITM_2, ITM_CHS}, STRING_COMPLEX34},
    {"complex -3+i0.25", {ITM_3, ITM_CHS, ITM_CC, ITM_0, ITM_PERIOD, ITM_2, ITM_5}, STRING_COMPLEX34},
    {"complex of 36 characters, negative imaginary part",
     {ITM_1, ITM_PERIOD, ITM_2, ITM_3, ITM_4, ITM_5, ITM_6, ITM_7, ITM_8, ITM_9, ITM_1, ITM_2, ITM_3, ITM_4, ITM_5, ITM_6, ITM_CC,
      ITM_2, ITM_PERIOD, ITM_5, ITM_4, ITM_3, ITM_2, ITM_1, ITM_9, ITM_8, ITM_7, ITM_6, ITM_5, ITM_4, ITM_3, ITM_2, ITM_CHS},
     BINARY_COMPLEX34},
    {"complex of 33 characters", {ITM_7, ITM_PERIOD, ITM_2, ITM_3, ITM_4, ITM_5, ITM_6, ITM_7, ITM_8, ITM_9, ITM_1, ITM_2, ITM_3, ITM_4, ITM_CC,
      ITM_2, ITM_PERIOD, ITM_5, ITM_4, ITM_3, ITM_2, ITM_1, ITM_9, ITM_8, ITM_7, ITM_6, ITM_5, ITM_4, ITM_3, ITM_2, ITM_1},
     BINARY_COMPLEX34},
    {"time 1:02:03.45", {ITM_1, ITM_PERIOD, ITM_0, ITM_2, ITM_0, ITM_3, ITM_4, ITM_5, ITM_ms}, STRING_TIME},
    {"date 2026-03-05", {ITM_2, ITM_0, ITM_2, ITM_6, ITM_PERIOD, ITM_0, ITM_3, ITM_0, ITM_5, ITM_dotD}, STRING_DATE},
    {"radian", {ITM_1, ITM_PERIOD, ITM_5, ITM_RAD2}, STRING_ANGLE_RADIAN},
    {"grad", {ITM_5, ITM_0, ITM_GRAD2}, STRING_ANGLE_GRAD},
    {"degree", {ITM_3, ITM_0, ITM_PERIOD, ITM_2, ITM_5, ITM_CHS, ITM_DEG2}, STRING_ANGLE_DEGREE},
    {"multiple of pi", {ITM_0, ITM_PERIOD, ITM_7, ITM_5, ITM_MULPI2}, STRING_ANGLE_MULTPI},
    {"D.MS with hundredths", {ITM_1, ITM_2, ITM_PERIOD, ITM_3, ITM_0, ITM_4, ITM_5, ITM_1, ITM_2, ITM_DMS2}, STRING_ANGLE_DMS},
  };
  // The date row types 2026.0305, which is a year, month and day only in this order; the other two
  // orders are switched off so that just one is active.
  forceSystemFlag(FLAG_YMD, true);
  forceSystemFlag(FLAG_DMY, false);
  forceSystemFlag(FLAG_MDY, false);
  for(const Case &c : cases) {
    SCOPED_TRACE(c.name);
    loadProgramBytes(steps({label("P"), END_STEP}));
    calcModeNormal();
    fnPem(NOPARAM);
    ASSERT_EQ(calcMode, CM_PEM);
    pemCursorIsZerothStep  = false;
    // The label is the current step, so the typed literal goes in behind it as step 2, the step
    // that is edited below.
    currentLocalStepNumber = 1;
    defineCurrentStep();
    for(int16_t key : c.keys) {
      if(key == ITM_toINT) {
        pemAddNumber(ITM_toINT, true);   // the # key acts at its press
      }
      else {
        runFunction(key);
      }
    }
    // Text left in the buffer means the literal is still open. If its last key closed it, the
    // buffer is empty and there is nothing more to close.
    if(aimBuffer[0] != 0) {
      pemCloseNumberInput();   // as SST, EXIT and the next item close it
    }
    aimBuffer[0] = 0;
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
    // The bytes the calculator itself made from the keys are the reference for the comparison
    // after EDIT.
    const bytes_t typed(beginOfProgramMemory, firstFreeProgramByte);
    const size_t literalAt = label("P").size();
    // Guards the two reads below: the literal needs its item byte, its type byte and at least one
    // byte of content.
    ASSERT_GT(typed.size(), literalAt + 2);
    ASSERT_EQ(typed[literalAt], ITM_LITERAL);
    EXPECT_EQ(typed[literalAt + 1], c.type);

    currentLocalStepNumber = 2;
    defineCurrentStep();
    runFunction(ITM_EDIT);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    ASSERT_NE(aimBuffer[0], 0) << "the literal is in number entry again";
    // The literal is edited in place, so the program pointer must not move to a neighbouring step.
    EXPECT_EQ(currentLocalStepNumber, 2);
    pemCloseNumberInput();
    aimBuffer[0] = 0;
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(bytes_t(beginOfProgramMemory, firstFreeProgramByte), typed);
    // Reset by hand so that the typing of the next row starts as a new literal and not as an edit
    // of this one.
    editingLiteralType = 0;
    calcModeNormal();
  }
}
