// Key presses and releases: item determination, the press and release road,
// ENTER, EXIT, BACKSPACE, the shift keys, long and double presses.
#include "support/keySequence.h"
#include "support/memoryExhaustion.h"
#include "support/startValues.h"

#include "core/error.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/programState.h"
#include "display/display.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboardLayouts.h"
#include "menus/softmenus.h"
#include "screen/lcdTick.h"
#include "ui/tam.h"

#include <string>

namespace {
  // Drives the key handler with simulated presses, releases and waits, then checks the item
  // chosen, the stack, the shift flags and the calculator mode. Some tests call one stage
  // directly, such as determineItem or btnPressed, while others send whole sequences with press,
  // release, tap and run, so that timers between press and release take part. The state under test
  // is global: a case sets the flags, layout and registers it depends on, and several put changed
  // globals back at the end. The last test compares the key-handling globals after a reset with
  // values captured at program start.
  class KeyboardTest : public KeySequenceTest {
  protected:
    // Makes the user layout the active one, with the keys at codes a and b
    // exchanged: another layout on which fixed key codes would be wrong.
    static void userLayoutWithSwappedKeys(int a, int b) {
      // Starts from a fresh layout, so an exchange made earlier is not carried into this one. With
      // a equal to b the exchange changes nothing and the call only activates a plain user layout.
      resetUserLayout();
      const calcKey_t keyA = kbd_usr[a];
      kbd_usr[a] = kbd_usr[b];
      kbd_usr[b] = keyA;
      _setSystemFlag(FLAG_USER);
    }
  };

  // --- key strings --------------------------------------------------------------
  TEST_F(KeyboardTest, MalformedKeyStringsAreIgnored) {
    // Values are listed from X up to T, and stack() prints them in the same order.
    setStack("2", "3", "4", "5");
    // A valid key string is exactly two digits from 00 to 36. The list breaks each part of that
    // rule: 99 and 37 are past the last code, "3" and "012" have the wrong length, the others hold
    // characters that are not digits or nothing at all.
    for(const char *bad : {"99", "37", "3", "", "ab", "1x", "012", "-1"}) {
      SCOPED_TRACE(bad);
      btnPressed(nullptr, nullptr, bad);
      EXPECT_EQ(currentKeyCode, 255) << "no key went down";
      EXPECT_EQ(showFunctionNameItem, 0);
      btnReleased(nullptr, nullptr, bad);
      btnClicked(nullptr, bad);
      EXPECT_EQ(determineItem(bad), 0);
      EXPECT_FALSE(checkKeyShifts(bad));
    }
    btnPressed(nullptr, nullptr, nullptr);
    EXPECT_EQ(stack(), "2 3 4 5");
    // 200 is no key code, so the checks below can pass only if the function really wrote its
    // result.
    uint8_t code = 200;
    EXPECT_TRUE(keyCodeOfString("36", &code));
    EXPECT_EQ(code, 36);
    EXPECT_TRUE(keyCodeOfString("00", &code));
    EXPECT_EQ(code, 0);
  }

  // --- item determination ----------------------------------------------------
  TEST_F(KeyboardTest, ItemByModeAndShiftOnMainLayout) {
    // Shift 0 is none, 1 is f and 2 is g; a negative item stands for a menu. Key 18 shows why the
    // mode matters: unshifted it is 7 in normal mode and P in alpha entry, while the register
    // browser gives 7 unshifted and P with f.
    struct { uint8_t mode; int shift; const char *key; int16_t item; } cases[] = {
      {CM_NORMAL, 0, "18", ITM_7},      {CM_NORMAL, 1, "18", -MNU_EQN}, {CM_NORMAL, 2, "18", -MNU_HOME},
      {CM_AIM,    0, "18", ITM_P},      {CM_AIM,    1, "18", ITM_p},    {CM_AIM,    2, "18", ITM_7},
      {CM_NORMAL, 0, "09", ITM_sin},    {CM_NORMAL, 1, "09", ITM_arcsin}, {CM_NORMAL, 2, "32", ITM_SNAP},
      {CM_REGISTER_BROWSER, 0, "08", ITM_I}, {CM_REGISTER_BROWSER, 0, "18", ITM_7},
      {CM_REGISTER_BROWSER, 1, "18", ITM_P}, {CM_REGISTER_BROWSER, 0, "07", ITM_RCL},
    };
    for(const auto &c : cases) {
      SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode) + " shift " + std::to_string(c.shift));
      calcMode = c.mode;
      shiftF   = c.shift == 1;
      shiftG   = c.shift == 2;
      EXPECT_EQ(determineItem(c.key), c.item);
      // determineItem has a side effect: it clears the pending shift, so the next key is read
      // unshifted. SNAP is the one row here that keeps it.
      if(c.item != ITM_SNAP) {
        EXPECT_FALSE(shiftF || shiftG) << "the shift is used up";
      }
      else {
        EXPECT_TRUE(shiftG) << "SNAP leaves the shift pending";
      }
      shiftF = shiftG = false;
    }
  }

  TEST_F(KeyboardTest, ArgumentEntryAndTopRowHexDigits) {
    tam.mode = TM_REGISTER;
    shiftF   = true;
    EXPECT_EQ(determineItem("06"), ITM_REG_G) << "STO during argument entry, whatever the shift";
    // Ends argument entry, so the lookups below are made as for an ordinary key press.
    tam.mode = 0;

    // The top row gives hex digits with base 16 and the flag both set. For k = 2 the loop builds
    // the key string "02" and expects ITM_C.
    lastIntegerBase = 16;
    _setSystemFlag(FLAG_TOPHEX);
    const int16_t hexDigits[6] = {ITM_A, ITM_B, ITM_C, ITM_D, ITM_E, ITM_F};
    for(int k = 0; k < 6; k++) {
      const char key[3] = {'0', (char)('0' + k), 0};
      EXPECT_EQ(determineItem(key), hexDigits[k]) << key;
    }
    // Only the flag is cleared and the base stays 16, so the two checks below also show that the
    // base alone does not turn the top row into digits.
    _clearSystemFlag(FLAG_TOPHEX);
    EXPECT_EQ(determineItem("00"), ITM_SIGMAPLUS);
    EXPECT_EQ(determineItem("05"), ITM_XEQ);
  }

  TEST_F(KeyboardTest, ProductSignCellFollowsMultiplicationFlag) {
    userLayoutWithSwappedKeys(0, 0);
    // The layout cell holds a placeholder. The lookup replaces it with the cross or the dot by the
    // flag's present value, so changing the flag needs no change to the layout.
    kbd_usr[3].primary = ITM_PROD_SIGN;
    _setSystemFlag(FLAG_MULTx);
    EXPECT_EQ(determineItem("03"), ITM_CROSS);
    _clearSystemFlag(FLAG_MULTx);
    EXPECT_EQ(determineItem("03"), ITM_DOT);
  }

  // --- press and release -----------------------------------------------------
  TEST_F(KeyboardTest, FunctionRunsAtReleaseNotAtPress) {
    setStack("2", "3", "0", "0");
    press("+");
    EXPECT_EQ(showFunctionNameItem, ITM_ADD);
    EXPECT_EQ(text(REGISTER_X), "2") << "nothing is computed at the press";
    // A hold of 300 ms is still inside the preview time, so the function remains due at the
    // release.
    wait(300);
    release("+");
    EXPECT_EQ(text(REGISTER_X), "5");
    EXPECT_EQ(showFunctionNameItem, 0);
  }

  TEST_F(KeyboardTest, KeyHeldPastItsPreviewRunsNothing) {
    setStack("2", "3", "0", "0");
    // A step is p for press, r for release, t for tap or w for wait; the number after a press is
    // how long the key is held. 1100 ms outlasts the 1 s preview, while the 800 ms below does not.
    // The first run leaves X at 2, so the second can still add 2 and 3.
    run({{'p', "+", 1100}, {'r', "+", 0}});
    EXPECT_EQ(text(REGISTER_X), "2") << "the preview timed out: NOP ran";
    run({{'p', "+", 800}, {'r', "+", 0}});
    EXPECT_EQ(text(REGISTER_X), "5");
  }

  TEST_F(KeyboardTest, MouseButtonsActAsShiftsAndDoubleClickPressIsIgnored) {
    // Mouse button 3 acts as g and button 2 as f, so key 18 must give the same two menus as in the
    // item table above. Each press is followed by its release before the next one starts.
    const keyPressEvent_t gClick = {KEY_EVENT_PRESS, 3};
    btnPressed(nullptr, &gClick, "18");
    EXPECT_EQ(lastKeyItemDetermined, -MNU_HOME);
    btnReleased(nullptr, nullptr, "18");

    const keyPressEvent_t fClick = {KEY_EVENT_PRESS, 2};
    btnPressed(nullptr, &fClick, "18");
    EXPECT_EQ(lastKeyItemDetermined, -MNU_EQN);
    btnReleased(nullptr, nullptr, "18");

    // Clears the item left by the f click; otherwise the check could not tell an ignored press
    // from a stale value.
    lastKeyItemDetermined = 0;
    const keyPressEvent_t doubleClick = {KEY_EVENT_DOUBLE_PRESS, 1};
    btnPressed(nullptr, &doubleClick, "09");
    EXPECT_EQ(lastKeyItemDetermined, 0);
    EXPECT_EQ(showFunctionNameItem, 0);
  }

  TEST_F(KeyboardTest, LastKeyCodeForPrograms) {
    // The result is a row digit followed by a column digit, and the key numbers count from 1. Keys
    // 1 to 6 fill row 2 and 7 to 12 row 3; from 13 on the rows have five keys, so 13 gives 41, 17
    // gives 45 and 18 starts row 5 with 51. Keys 38 to 43 are row 1, giving 11 to 16.
    struct { int n; uint8_t code; } cases[] = {{1, 21}, {6, 26}, {7, 31}, {12, 36}, {13, 41}, {17, 45}, {18, 51},
                                               {23, 61}, {28, 71}, {33, 81}, {37, 85}, {38, 11}, {43, 16}};
    for(const auto &c : cases) {
      setLastKeyCode(c.n);
      EXPECT_EQ(lastKeyCode, c.code) << c.n;
    }
    // 77 is a marker. The numbers 44 and 0 lie just outside 1 to 43 and must leave the last code
    // as it was.
    lastKeyCode = 77;
    setLastKeyCode(44);
    setLastKeyCode(0);
    EXPECT_EQ(lastKeyCode, 77);
  }

  TEST_F(KeyboardTest, ExitIsRecognisedByItsItemInTheActiveLayout) {
    // 255 means that no key is down, so there can be no EXIT waiting.
    currentKeyCode = 255;
    EXPECT_FALSE(exitKeyWaiting());
    press("EXIT");
    EXPECT_EQ(currentKeyCode, 32);
    EXPECT_TRUE(exitKeyWaiting());
    release("EXIT");

    // EXIT and the division key exchanged: code 32 is now division
    userLayoutWithSwappedKeys(21, 32);
    // Writing currentKeyCode directly stands in for a held key. The answer must come from the item
    // at that code, which after the exchange is EXIT at 21 and division at 32.
    currentKeyCode = 32;
    EXPECT_FALSE(exitKeyWaiting()) << "code 32 is not EXIT on this layout";
    currentKeyCode = 21;
    EXPECT_TRUE(exitKeyWaiting());

    // The counter goes up on every call, whether or not an exit is reported. The first call still
    // sees code 21 held and returns true with 1; the second sees no key and returns false with 2.
    int32_t loop = 0;
    EXPECT_TRUE(monitorExit(&loop, "test"));
    EXPECT_EQ(loop, 1);
    currentKeyCode = 255;
    EXPECT_FALSE(monitorExit(&loop, "test"));
    EXPECT_EQ(loop, 2);
  }

  // --- running programs ---------------------------------------------------------
  TEST_F(KeyboardTest, RunStopPressStopsProgramAndItsReleaseRunsNothing) {
    for(const char *stopKey : {"R/S", "EXIT"}) {
      SCOPED_TRACE(stopKey);
      // Set again for each stop key, because the press before has already moved the state to
      // PGM_WAITING.
      programRunStop = PGM_RUNNING;
      press(stopKey);
      EXPECT_EQ(programRunStop, PGM_WAITING);
      // These are row and column codes: R/S is key code 35, the 36th key, which gives 84; EXIT is
      // key code 32, the 33rd key, which gives 81.
      EXPECT_EQ(lastKeyCode, stopKey[0] == 'R' ? 84 : 81);
      // Cleared between press and release, so that the check sees only what the release runs.
      lastFunc = ITM_NULL;
      release(stopKey);
      EXPECT_NE(lastFunc, ITM_RS) << "R/S must not run again at the release";
      EXPECT_EQ(programRunStop, PGM_WAITING) << "the program stays stopped";
    }
    // the next R/S in the normal mode runs R/S again at its release
    programRunStop = PGM_STOPPED;
    lastFunc = ITM_NULL;
    tap("R/S");
    EXPECT_EQ(lastFunc, ITM_RS);
  }

  TEST_F(KeyboardTest, SolverRunDoesNotStopAndPausedProgramResumes) {
    programRunStop = PGM_RUNNING;
    // While this flag is set, R/S leaves the run state alone: a whole tap must end with the
    // program still marked as running.
    _setSystemFlag(FLAG_SOLVING);
    tap("R/S");
    EXPECT_EQ(programRunStop, PGM_RUNNING);
    _clearSystemFlag(FLAG_SOLVING);

    // Leaving a pause takes two steps. The press only records that a key came, and the release
    // turns that record into PGM_RESUMING.
    programRunStop = PGM_PAUSED;
    press("5");
    EXPECT_EQ(programRunStop, PGM_KEY_PRESSED_WHILE_PAUSED);
    release("5");
    EXPECT_EQ(programRunStop, PGM_RESUMING);
  }

  // --- ENTER ---------------------------------------------------------------
  TEST_F(KeyboardTest, EnterDuplicatesXAndDisablesLift) {
    setStack("7", "1", "2", "3");
    // ENTER copies X upwards and the value in T is lost: 7 1 2 3 becomes 7 7 1 2. With the lift
    // off, the next number replaces the copy in X.
    tap("ENTER");
    EXPECT_EQ(stack(), "7 7 1 2");
    EXPECT_FALSE(getSystemFlag(FLAG_ASLIFT));

    // with eRPN ENTER itself leaves the lift enabled (the item table's
    // stack-lift column then decides for the run through the dispatcher)
    _setSystemFlag(FLAG_ERPN);
    // nimWhenButtonPressed tells ENTER whether number entry was open when the key went down. With
    // false, 7 7 1 2 becomes 7 7 7 1; with true, the key has done its work by closing the entry
    // and the stack stays. fnKeyEnter is called directly, so the test has to set this itself.
    nimWhenButtonPressed = false;
    fnKeyEnter(NOPARAM);
    EXPECT_EQ(stack(), "7 7 7 1");
    EXPECT_TRUE(getSystemFlag(FLAG_ASLIFT));
    nimWhenButtonPressed = true;
    fnKeyEnter(NOPARAM);
    EXPECT_EQ(stack(), "7 7 7 1") << "ENTER that closed number entry does not duplicate under eRPN";
  }

  TEST_F(KeyboardTest, EnterWithoutMemoryForDuplicateRestoresStack) {
    setStack("7", "1", "2", "3");
    {
      // The inner braces confine the shortage to the ENTER call, so the stack is read back after
      // it has ended.
      MemoryExhaustion noMemory(0);
      fnKeyEnter(NOPARAM);
    }
    EXPECT_EQ(stack(), "7 1 2 3");
  }

  TEST_F(KeyboardTest, EnterInAlphaEntryMakesStringAndRefusesWhenMemoryIsShort) {
    setStack("7", "1", "2", "3");
    // Must come before calcModeAim, which lifts the stack. This saved state is what ENTER goes
    // back to when the text cannot be stored.
    saveForUndo();
    calcModeAim(NOPARAM);
    strcpy(aimBuffer, "AB");
    fnKeyEnter(NOPARAM);
    EXPECT_EQ(calcMode, CM_NORMAL);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), dtString);
    EXPECT_STREQ(REGISTER_STRING_DATA(REGISTER_X), "AB");
    ASSERT_EQ(getRegisterDataType(REGISTER_Y), dtString) << "X was duplicated";
    EXPECT_EQ(aimBuffer[0], 0);

    // a text too long for the free memory: nothing is copied, the stack is restored
    setStack("7", "1", "2", "3");
    saveForUndo();
    calcModeAim(NOPARAM);
    // 900 letters and the terminator written below make a string that needs far more room than the
    // short one above.
    memset(aimBuffer, 'Z', 900);
    aimBuffer[900] = 0;
    {
      MemoryExhaustion almostNoMemory(20);
      fnKeyEnter(NOPARAM);
    }
    EXPECT_EQ(stack(), "7 1 2 3");
    // A failed ENTER still ends alpha entry: the mode returns to normal and the buffer is emptied,
    // so the typed text is not kept for another try.
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_EQ(aimBuffer[0], 0);
  }

  TEST_F(KeyboardTest, EnterInAlphaEntryWithEmptyTextUndoesTheLift) {
    setStack("7", "1", "2", "3");
    saveForUndo();
    calcModeAim(NOPARAM);
    // Opening alpha entry has already pushed 7 into Y. With no text to store, ENTER has to take
    // that lift back, not just leave the mode.
    EXPECT_EQ(text(REGISTER_Y), "7");
    fnKeyEnter(NOPARAM);
    EXPECT_EQ(stack(), "7 1 2 3");
  }

  // --- BACKSPACE ------------------------------------------------------------
  TEST_F(KeyboardTest, BackspacePreviewsClxAndRunsItAtRelease) {
    setStack("5", "6", "0", "0");
    // Outside an entry the key stands for CLX. As with other functions, the press only shows the
    // name and X keeps its 5 until the release.
    press("BACKSPACE");
    EXPECT_EQ(showFunctionNameItem, ITM_CLX);
    EXPECT_EQ(text(REGISTER_X), "5");
    release("BACKSPACE");
    EXPECT_EQ(text(REGISTER_X), "0");
    EXPECT_EQ(text(REGISTER_Y), "6");

    // With this flag the same tap removes X instead of zeroing it, so the 6 from Y moves down.
    _setSystemFlag(FLAG_CLX_DROP);
    setStack("5", "6", "0", "0");
    tap("BACKSPACE");
    EXPECT_EQ(text(REGISTER_X), "6") << "with the CLX/DROP setting BACKSPACE drops";
  }

  TEST_F(KeyboardTest, DoubleBackspaceWithinHalfSecondIsDrop) {
    // Both rows start from 5 6 7 8, and the first tap gives 0 6 7 8. After a short gap the second
    // tap drops the 0 and T repeats, giving 6 7 8 8; after 600 ms it is a CLX of its own and
    // changes nothing more.
    struct { uint32_t gapMs; const char *expected; } cases[] = {
      {100, "6 7 8 8"},   // CLX, then DROP
      {600, "0 6 7 8"},   // CLX twice
    };
    for(const auto &c : cases) {
      SCOPED_TRACE(c.gapMs);
      setStack("5", "6", "7", "8");
      run({{'t', "BACKSPACE", 50}, {'w', "", c.gapMs}, {'t', "BACKSPACE", 50}});
      EXPECT_EQ(stack(), c.expected);
      // Lets the half-second window run out, so the first tap of the next row is not paired with
      // the last tap of this one.
      wait(1000);
    }
  }

  TEST_F(KeyboardTest, HeldBackspaceStepsToClearStackThenNothing) {
    setStack("5", "6", "7", "8");
    run({{'p', "BACKSPACE", 1000}, {'r', "BACKSPACE", 0}});
    EXPECT_EQ(stack(), "0 0 0 0") << "CLSTK after 800 ms";

    setStack("5", "6", "7", "8");
    // Holding on past CLSTK moves the chain to NOP, so a release after 3 s leaves all four
    // registers alone. This gives the user a way out of a long press begun by mistake.
    run({{'p', "BACKSPACE", 3000}, {'r', "BACKSPACE", 0}});
    EXPECT_EQ(stack(), "5 6 7 8") << "the chain ends on NOP";
  }

  // --- long presses of other keys -----------------------------------------
  TEST_F(KeyboardTest, LongPressChainByLongPressSetting) {
    // LN key (code 04): LN, f EXP
    LongPressM = RBX_M1234;
    setReal(REGISTER_X, "0");
    // X starts at 0 because EXP(0) is 1. The hold of 1000 ms is past the 800 ms step to the f
    // item.
    run({{'p', "LN", 1000}, {'r', "LN", 0}});
    EXPECT_EQ(text(REGISTER_X), "1") << "EXP(0) after 800 ms";

    setReal(REGISTER_X, "1");
    run({{'p', "LN", 300}, {'r', "LN", 0}});
    EXPECT_EQ(text(REGISTER_X), "0") << "LN(1) on a short press";

    LongPressM = RBX_M14;
    setReal(REGISTER_X, "1");
    // 900 ms lies between the 800 ms step and the end of the 1 s preview. Were the chain still
    // active, EXP(1) would leave about 2.718; the 0 shows that LN itself ran.
    run({{'p', "LN", 900}, {'r', "LN", 0}});
    EXPECT_EQ(text(REGISTER_X), "0") << "no successor: LN(1) within its 1 s preview";

    LongPressM = RBX_M1234;
    setReal(REGISTER_X, "1");
    // X must keep its 1: LN would have left 0 and EXP about 2.718, so the check rules out both.
    run({{'p', "LN", 2500}, {'r', "LN", 0}});
    EXPECT_EQ(text(REGISTER_X), "1") << "after the f and g items the chain rests on NOP";
  }

  TEST_F(KeyboardTest, HeldRunStopIsCancelledOnAnyLayout) {
    // R/S moved from code 35 to code 0: it is found by its item
    userLayoutWithSwappedKeys(0, 35);
    lastFunc = ITM_NULL;
    // A two-digit code names the key by position, here the place that R/S was moved to.
    run({{'p', "00", 900}, {'r', "00", 0}});
    EXPECT_NE(lastFunc, ITM_RS) << "held past 800 ms R/S is cancelled";
    // The short tap is the counter-check: it shows that code 0 does run R/S, so the missing run
    // above was due to the hold.
    lastFunc = ITM_NULL;
    tap("00");
    EXPECT_EQ(lastFunc, ITM_RS);
  }

  // --- shift keys ------------------------------------------------------------
  TEST_F(KeyboardTest, FgKeyCyclesAndHoldSteps) {
    // Separate taps go round from none to f, to g and back to none, with f and g not pending
    // together.
    tap("f/g");
    EXPECT_TRUE(shiftF);
    tap("f/g");
    EXPECT_TRUE(shiftG);
    EXPECT_FALSE(shiftF);
    tap("f/g");
    EXPECT_FALSE(shiftF || shiftG);

    press("f/g");
    EXPECT_TRUE(shiftF) << "f at once";
    // The two waits end at 600 and 1200 ms, shortly after the steps at 580 and 1160 ms. A change
    // to the step time has to be matched here.
    wait(600);
    EXPECT_TRUE(shiftG) << "g after 580 ms";
    EXPECT_FALSE(shiftF);
    wait(600);
    EXPECT_FALSE(shiftF || shiftG) << "the cycle ends after 1160 ms";
    release("f/g");
  }

  TEST_F(KeyboardTest, PendingShiftExpiresAfterFourSecondsWithSetting) {
    _setSystemFlag(FLAG_SHFT_4s);
    tap("f/g");
    // 3800 ms is just short of the four-second limit; the 300 ms below bring the total to 4100 ms,
    // just past it.
    wait(3800);
    EXPECT_TRUE(shiftF);
    wait(300);
    EXPECT_FALSE(shiftF || shiftG);

    _clearSystemFlag(FLAG_SHFT_4s);
    tap("f/g");
    wait(5000);
    EXPECT_TRUE(shiftF) << "without the setting the shift stays pending";
  }

  TEST_F(KeyboardTest, ShiftedKeyRunsItsShiftedItem) {
    setReal(REGISTER_X, "0");
    keys({"f/g", "LN"});
    EXPECT_EQ(text(REGISTER_X), "1") << "f LN is EXP";
    EXPECT_FALSE(shiftF || shiftG);
  }

  TEST_F(KeyboardTest, ShiftKeysAreFoundByTheirItemsOnAnotherLayout) {
    // the f/g key moved to code 0, the sum key to code 27
    userLayoutWithSwappedKeys(0, 27);
    EXPECT_TRUE(checkKeyShifts("00"));
    EXPECT_FALSE(checkKeyShifts("27"));
    EXPECT_EQ(fgKeyCode(), 0);
    // Looking up a shift key sets the shift as a side effect and returns NOP. The lookup of key 27
    // below depends on this: it finds f pending, returns the f item and uses the shift up.
    EXPECT_EQ(determineItem("00"), ITM_NOP);
    EXPECT_TRUE(shiftF);
    EXPECT_EQ(determineItem("27"), ITM_RI) << "the sum key's f item";
    EXPECT_FALSE(shiftF);

    // the f/g item clicks the f/g key wherever it is
    fnKeyFG(NOPARAM);
    EXPECT_TRUE(shiftF);
  }

  TEST_F(KeyboardTest, SeparateShiftKeyLongPressRunsUserFunctionOfThatKey) {
    // separate f and g keys at codes 4 and 5; the f key's long-press function is CHS
    resetUserLayout();
    // On a separate shift key the gShifted cell holds the function for a long press. The two keys
    // get different functions, so running the wrong key's cell would show in X.
    kbd_usr[4].primary  = ITM_SHIFTf;
    kbd_usr[5].primary  = ITM_SHIFTg;
    kbd_usr[4].gShifted = ITM_CHS;
    kbd_usr[5].gShifted = ITM_1ONX;
    kbd_usr[10].gShifted = ITM_SQUARE;   // what a fixed key code 10 would run
    _setSystemFlag(FLAG_USER);
    _setSystemFlag(FLAG_SH_LONGPRESS);
    setReal(REGISTER_X, "4");
    // A 900 ms hold runs CHS and turns 4 into -4, where the decoy at code 10 would give 16. The
    // hold replaces the shift, so none may be left pending.
    run({{'p', "04", 900}, {'r', "04", 0}});
    EXPECT_EQ(text(REGISTER_X), "-4");
    EXPECT_FALSE(shiftF || shiftG);

    // X is loaded afresh because the f key left -4; the reciprocal of 4 is then 0.25.
    setReal(REGISTER_X, "4");
    run({{'p', "05", 900}, {'r', "05", 0}});
    EXPECT_EQ(text(REGISTER_X), "0.25");
  }

  // --- OFF --------------------------------------------------------------------
  int backupsWritten = 0;
  int quits          = 0;
  // The callbacks take no argument that could carry a counter, so the counts live at namespace
  // level and the test zeroes them itself.
  void countBackup(void) { backupsWritten++; }
  void countQuit(void)   { quits++; }

  // OFF writes the backup in a script run too, then ends the run.
  TEST_F(KeyboardTest, OffWritesTheBackupAlsoInScriptRun) {
    // Puts counters in place of the backup and the quit, so that fnOff can be called twice and its
    // effects checked afterwards.
    offSaveBackup  = countBackup;
    offQuit        = countQuit;
    backupsWritten = 0;
    quits          = 0;
    headlessRun    = true;
    fnOff(NOPARAM);
    EXPECT_EQ(backupsWritten, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(offRequested);

    // The second call is made outside a script run. Both counts going from 1 to 2 shows that the
    // two steps happen in either case.
    headlessRun = false;
    fnOff(NOPARAM);
    EXPECT_EQ(backupsWritten, 2);
    EXPECT_EQ(quits, 2);
    // These hooks are globals and would outlive the test, so they are taken out again.
    offSaveBackup = nullptr;
    offQuit       = nullptr;
  }
}

namespace {
  // --- menu paging ----------------------------------------------------------
  class MenuPagingTest : public KeyboardTest {
  protected:
    // The first table row with between low and high entries, -1 none.
    static int16_t rowWithEntries(int16_t low, int16_t high) {
      // Skips the dynamic menus at the start of the table and stops at the row whose menuItem is
      // 0, which marks the end.
      for(int16_t row = NUMBER_OF_DYNAMIC_SOFTMENUS; softmenu[row].menuItem != 0; row++) {
        const int16_t n = softmenuEntryCount(row);
        if(n >= low && n <= high) {
          return row;
        }
      }
      return -1;
    }
  };

  TEST_F(MenuPagingTest, ThreePageMenuWrapsBothWays) {
    // A page holds 18 entries, so 37 to 54 entries are exactly three pages, starting at 0, 18 and
    // 36.
    const int16_t row = rowWithEntries(37, 54);
    ASSERT_GE(row, 0) << "no menu of three pages";
    // Paging by 18 applies outside a catalog; with a catalog open the steps are rows of six, as
    // the next test shows.
    catalog = CATALOG_NONE;
    softmenuStack[0].softmenuId = row;
    softmenuStack[0].firstItem  = 0;
    for(int16_t expected : {18, 36, 0}) {
      menuUp();
      EXPECT_EQ(softmenuStack[0].firstItem, expected);
    }
    menuDown();
    EXPECT_EQ(softmenuStack[0].firstItem, 36) << "before the first page comes the last";
    menuDown();
    EXPECT_EQ(softmenuStack[0].firstItem, 18);
  }

  TEST_F(MenuPagingTest, CatalogPagesByRows) {
    const int16_t row = rowWithEntries(40, 400);
    ASSERT_GE(row, 0);
    const int16_t n = softmenuEntryCount(row);
    softmenuStack[0].softmenuId = row;
    catalog = CATALOG_FCNS;
    softmenuStack[0].firstItem = 0;
    menuDown();
    // Integer division finds the start of the last row. With 40 entries, 39 / 6 is 6 and the row
    // starts at 36; taking n instead of n - 1 would point past the end for 42 entries.
    EXPECT_EQ(softmenuStack[0].firstItem, ((n - 1) / 6) * 6) << "DOWN from the start goes to the last row";
    // Entry 3 is inside the first row, which covers 0 to 5. DOWN must stop at 0 here and wrap only
    // when it is already there.
    softmenuStack[0].firstItem = 3;
    menuDown();
    EXPECT_EQ(softmenuStack[0].firstItem, 0) << "DOWN from inside the first row goes to its start";
    menuUp();
    EXPECT_EQ(softmenuStack[0].firstItem, 6);
    catalog = CATALOG_NONE;
  }

  // --- typing ---------------------------------------------------------------
  TEST_F(KeyboardTest, TwelveEnterThreePlusGivesFifteen) {
    Input_Default = ID_DP;
    setStack("0", "0", "0", "0");
    // The + arrives while 3 is still being typed, so the entry has to be closed into X before the
    // addition takes 12 and 3.
    keys({"1", "2", "ENTER", "3", "+"});
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_EQ(text(REGISTER_X), "15");
  }
}

namespace {
  TEST_F(KeyboardTest, TriplePressOfFgKeyOpensBaseMenu) {
    _setSystemFlag(FLAG_MYM_TRIPLE);
    showSoftmenu(-MNU_STK);
    ASSERT_EQ(currentMenu(), -MNU_STK);
    // Three taps without added waits count as one triple press. The third also ends the shift
    // cycle, so no shift may remain.
    keys({"f/g", "f/g", "f/g"});
    EXPECT_EQ(softmenuStack[0].softmenuId, 0) << "neither base flag: all menus closed";
    EXPECT_FALSE(shiftF || shiftG);

    showSoftmenu(-MNU_STK);
    // The same three taps with 700 ms between them must not count as a triple press; they go
    // through f, g and none and leave the menu open.
    run({{'t', "f/g", 50}, {'w', "", 700}, {'t', "f/g", 50}, {'w', "", 700}, {'t', "f/g", 50}});
    EXPECT_EQ(currentMenu(), -MNU_STK) << "presses 700 ms apart only cycle the shift";
    EXPECT_FALSE(shiftF || shiftG);
  }

  TEST_F(KeyboardTest, EntryKeysEditAndCloseNumberEntry) {
    Input_Default = ID_DP;
    setStack("9", "8", "7", "6");
    keys({"1", "2", "BACKSPACE"});
    EXPECT_EQ(calcMode, CM_NIM);
    // The entry text carries its sign, so the single digit left after BACKSPACE reads +1.
    EXPECT_EQ(entryText(), "+1");
    // The 5 continues the same entry and makes 15. Closing it gives 15 9 8 7: the old values have
    // moved up once and the 6 in T is lost.
    keys({"5", "EXIT"});
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_EQ(stack(), "15 9 8 7") << "EXIT closes the entry into X";
  }
}

#include "pelmo-gtk/hal/lcd.h"

namespace {
  // Any dark pixel in the cell of the cursor.
  bool cursorCellHasDarkPixel(void) {
    for(uint32_t y = yCursor; y < yCursor + 20; y++) {
      for(uint32_t x = xCursor; x < xCursor + 12; x++) {
        if(lcd_buffer_pixel_on(x, y)) {
          return true;
        }
      }
    }
    return false;
  }

  TEST_F(KeyboardTest, EntryCursorIsDrawnOnTheFourthTick) {
    // Blanks rows 100 to 159, which hold the whole cursor cell: it starts at row 138 and is 20
    // rows high. Any dark pixel found later must then come from the ticks.
    lcd_fill_rect(0, 100, 400, 60, 0);
    cursorFont    = &standardFont;
    xCursor       = 1;
    yCursor       = 138;
    cursorEnabled = true;
    for(int tick = 1; tick <= 3; tick++) {
      refreshLcd(nullptr);
      EXPECT_FALSE(cursorCellHasDarkPixel()) << "tick " << tick;
    }
    refreshLcd(nullptr);
    EXPECT_TRUE(cursorCellHasDarkPixel()) << "tick 4";

    // Wipes the cursor drawn on the fourth tick, which would otherwise be taken for a new one.
    lcd_fill_rect(0, 100, 400, 60, 0);
    cursorEnabled = false;
    // Twelve ticks are three times the four needed for the first drawing, so a cursor that still
    // blinked would have had its chance to appear.
    for(int tick = 1; tick <= 12; tick++) {
      refreshLcd(nullptr);
    }
    EXPECT_FALSE(cursorCellHasDarkPixel()) << "no blink while the cursor is off";
  }
}

namespace {
  TEST_F(KeyboardTest, LetterCaseKeysStepThroughUpperLowerAndNumLock) {
    calcMode  = CM_AIM;
    alphaCase = AC_UPPER;
    _clearSystemFlag(FLAG_NUMLOCK);
    // The order of rows matters, since a step starts from the state the one before left. caseUP
    // goes from lower to upper to number lock and stays there; caseDN goes back the same way, so
    // its first step from number lock keeps upper case. CHR_case under number lock gives lower
    // case and ends the lock, and CHR_numL from lower case also switches to upper.
    struct { int16_t item; uint8_t alphaCase; bool numLock; } steps[] = {
      {CHR_caseDN, AC_LOWER, false}, {CHR_caseDN, AC_LOWER, false}, {CHR_caseUP, AC_UPPER, false},
      {CHR_caseUP, AC_UPPER, true},  {CHR_caseUP, AC_UPPER, true},  {CHR_caseDN, AC_UPPER, false},
      {CHR_case,   AC_LOWER, false}, {CHR_numL,   AC_UPPER, true},  {CHR_numL,   AC_UPPER, true},
      {CHR_numU,   AC_UPPER, false}, {CHR_num,    AC_UPPER, true},  {CHR_case,   AC_LOWER, false},
    };
    int n = 0;
    for(const auto &step : steps) {
      processKeyAction(step.item);
      // A key counts as handled even when it has nothing left to change, as with the second
      // caseDN.
      EXPECT_TRUE(keyActionProcessed) << "step " << n;
      EXPECT_EQ(alphaCase, step.alphaCase) << "step " << n;
      EXPECT_EQ(getSystemFlag(FLAG_NUMLOCK), step.numLock) << "step " << n;
      n++;
    }
  }
}

namespace {
  TEST_F(KeyboardTest, PeriodKeyInAlphaEntryFollowsRadixMarkUnderNumLock) {
    calcMode = CM_AIM;
    _setSystemFlag(FLAG_ALPHA);
    // Under number lock the key gives the radix mark itself, and g gives the other of the two
    // signs: with a comma as the mark, plain is comma and g is period; with a period it is the
    // reverse.
    struct { uint16_t radix; bool numLock; bool g; int16_t item; } cases[] = {
      {ITM_COMMA,  true,  false, ITM_COMMA},  {ITM_COMMA,  true,  true, ITM_PERIOD},
      {ITM_PERIOD, true,  false, ITM_PERIOD}, {ITM_PERIOD, true,  true, ITM_COMMA},
      {ITM_COMMA,  false, false, ITM_COMMA},  {ITM_COMMA,  false, true, ITM_PERIOD},  // the layout's own alpha items
    };
    // The radix mark is a global setting, so it is kept here and put back after the loop.
    const uint16_t savedRadix = gapItemRadix;
    for(const auto &c : cases) {
      gapItemRadix = c.radix;
      if(c.numLock) _setSystemFlag(FLAG_NUMLOCK); else _clearSystemFlag(FLAG_NUMLOCK);
      shiftG = c.g;
      EXPECT_EQ(determineItem("34"), c.item) << "radix " << c.radix << " num " << c.numLock << " g " << c.g;
    }
    gapItemRadix = savedRadix;
  }

  TEST_F(KeyboardTest, ReleaseInListModeDoesNotRefresh) {
    calcMode = CM_LISTXY;
    // The counter serves as a record of redraws: if it is the same after the release, the release
    // did not add one.
    const int16_t before = refreshScreenCounter;
    release("5");
    EXPECT_EQ(refreshScreenCounter, before);
  }
}

namespace {
  TEST_F(KeyboardTest, ComplexKeyRefusesAStringAndLeavesPolarFlag) {
    for(bool polar : {false, true}) {
      SCOPED_TRACE(polar);
      if(polar) _setSystemFlag(FLAG_POLAR); else _clearSystemFlag(FLAG_POLAR);
      setString(REGISTER_X, "AB");
      setReal(REGISTER_Y, "2");
      // Cleared on each pass, or the second pass could succeed on the error left by the first.
      lastErrorCode = 0;
      fnKeyCC(NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_POLAR_RECT);
      EXPECT_EQ(getSystemFlag(FLAG_POLAR), polar);
      // The refusal is the same in both settings; only the wording follows the polar flag.
      EXPECT_NE(strstr(errorMessage, polar ? "create a Polar complex" : "create a Rectangular complex"), nullptr) << errorMessage;
      EXPECT_EQ(getRegisterDataType(REGISTER_X), dtString) << "nothing changed";
    }
  }

  TEST_F(KeyboardTest, DotDTurnsFractionsOffThenConvertsToReal) {
    // FLAG_IRFRQ decides which fraction flag the key looks at: FLAG_FRACT when it is clear,
    // FLAG_IRFRAC when it is set. Turning the display off uses up the key press, so X keeps its
    // 0.5.
    _clearSystemFlag(FLAG_IRFRQ);
    _setSystemFlag(FLAG_FRACT);
    setReal(REGISTER_X, "0.5");
    fnKeyDotD(NOPARAM);
    EXPECT_FALSE(getSystemFlag(FLAG_FRACT));
    EXPECT_EQ(text(REGISTER_X), "0.5");

    _setSystemFlag(FLAG_IRFRQ);
    _setSystemFlag(FLAG_IRFRAC);
    // Set again on purpose, to show that the key leaves this flag alone while FLAG_IRFRAC is the
    // one in use.
    _setSystemFlag(FLAG_FRACT);
    fnKeyDotD(NOPARAM);
    EXPECT_FALSE(getSystemFlag(FLAG_IRFRAC)) << "with IRFRQ the irrational-fraction flag is the one in use";
    EXPECT_TRUE(getSystemFlag(FLAG_FRACT));

    // no fraction display: X becomes a real
    longInteger_t seven;
    longIntegerInit(seven);
    uInt32ToLongInteger(7, seven);
    convertLongIntegerToLongIntegerRegister(seven, REGISTER_X);
    longIntegerFree(seven);
    // FLAG_IRFRAC was cleared by the press above, so no fraction display is in use now, although
    // FLAG_FRACT is still set.
    fnKeyDotD(NOPARAM);
    EXPECT_EQ(text(REGISTER_X), "7");
  }
}

namespace {
  TEST_F(KeyboardTest, NrmKeyCarriesUserShiftOnlyWithoutUserMode) {
    Norm_Key_00.func = ITM_SHIFTg;
    Norm_Key_00.used = true;
    EXPECT_EQ(determineItem("00"), ITM_NOP);
    EXPECT_TRUE(shiftG) << "the top-left key acts as a g key";
    // The lookup left g pending, and it would shift the next lookup of the same key.
    shiftG = false;

    _setSystemFlag(FLAG_USER);
    resetUserLayout();
    EXPECT_EQ(determineItem("00"), ITM_SIGMAPLUS) << "in user mode it keeps its layout item";
    _clearSystemFlag(FLAG_USER);

    Norm_Key_00.func = ITM_SQUARE;
    setReal(REGISTER_X, "3");
    tap("00");
    EXPECT_EQ(text(REGISTER_X), "9") << "a function on the NRM key runs in place of the key's item";
    // The assignment is global, so it is removed to give the top-left key its own item back.
    Norm_Key_00.used = false;
    Norm_Key_00.func = 0;
  }

  TEST_F(KeyboardTest, ShiftKeyDismissesAnError) {
    lastErrorCode = ERROR_RAM_FULL;
    const int16_t before = refreshScreenCounter;
    // One tap does two things: it clears the error and still sets f, so the user need not press
    // the key again.
    tap("f/g");
    EXPECT_EQ(lastErrorCode, 0);
    EXPECT_TRUE(shiftF);
    EXPECT_GT(refreshScreenCounter, before) << "the release redraws after the error was cleared";
  }
}

namespace {
  TEST_F(KeyboardTest, NumberEntryDoesNotStartWithoutRoomForUndo) {
    setStack("9", "8", "7", "6");
    setString(REGISTER_X, "a text longer than any saved copy could hold already");
    {
      MemoryExhaustion noMemory(0);
      calcModeNim(NOPARAM);
    }
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), dtString) << "X was not lifted";
    // Y still holding 8 shows that the stack did not move; a lift would have put the string there.
    EXPECT_EQ(text(REGISTER_Y), "8");
  }
}

namespace {
  TEST_F(KeyboardTest, UpInNumberEntryClosesTheEntry) {
    Input_Default = ID_DP;
    setStack("9", "8", "7", "6");
    keys({"1", "2"});
    ASSERT_EQ(calcMode, CM_NIM);
    // UP closes the open entry into X as EXIT does, so 9 8 7 6 becomes 12 9 8 7.
    tap("UP");
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_EQ(stack(), "12 9 8 7");
  }
}

// --- the key-handling state at start and after the reset ----------------------
// The definitions leave the values to resetKeyboardState, which writes them at
// every start and RESET; so the reset must give back exactly what the
// program starts with, global by global.
namespace {
  // Initialised at namespace level, before the tests run and change these globals. A key-handling
  // global that is missing from this list is not checked, so a new one that the reset must cover
  // has to be added.
  const std::vector<StartValue> keyStateAtStart = captureStartValues({
    START_VALUE(shiftF), START_VALUE(shiftG), START_VALUE(lastshiftF), START_VALUE(lastshiftG),
    START_VALUE(currentKeyCode), START_TEXT(asnKey), START_VALUE(lastKeyCode), START_VALUE(nimWhenButtonPressed),
    START_VALUE(lastKeyItemDetermined), START_VALUE(keyStateCode), START_VALUE(showFunctionNameItem),
    START_VALUE(showFunctionNameCounter), START_VALUE(showFunctionNameArg), START_VALUE(keyActionProcessed),
    START_VALUE(delayCloseNim), START_VALUE(shiftKeyClearsError), START_VALUE(lastItem), START_VALUE(Shft_timeouts),
    START_VALUE(Shft_LongPress_f_g), START_VALUE(Zorb_SHIFT_HOME_TIMER1), START_VALUE(Zorb_auto_longpress_enabled),
    START_VALUE(longpressDelayedkey2), START_VALUE(longpressDelayedkey3), START_VALUE(Zorb_auto_doublepress_autodrop_enabled),
    START_VALUE(itemToBeAssigned), START_VALUE(offRequested),
  });

  TEST_F(KeyboardTest, TheResetGivesTheKeyStateItsStartValues) {
    spoilStartValues(keyStateAtStart);
    // Guards the test itself: if spoiling left a global at its start value, a reset that forgot it
    // would go unnoticed.
    ASSERT_EQ(differingFromStart(keyStateAtStart), startValueNames(keyStateAtStart)) << "every global is spoilt";
    resetKeyboardState();
    EXPECT_EQ(differingFromStart(keyStateAtStart), "");
  }
}
