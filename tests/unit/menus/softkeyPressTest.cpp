// The six softkeys: the item under a softkey in static and dynamic menus,
// a click that runs its item, the hold preview stepping to the f and g items
// and to NOP, the double tap, and the softkey in number entry, argument entry
// (KEY n), program entry and while a program is paused.
#include "support/keySequence.h"
#include "support/programTestFixture.h"

#include "core/programState.h"
#include "core/screenRefreshMarks.h"
#include "pelmo-gtk/hal/lcd.h"
#include "menus/softkeyPress.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"
#include "programming/insertion.h"
#include "solver/equation.h"
#include "solver/solver.h"
#include "ui/tam.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
  class SoftkeyTest : public KeySequenceTest {
  protected:
    void SetUp() override {
      KeySequenceTest::SetUp();
      for(int32_t flag : {FLAG_G_DOUBLETAP, FLAG_FGLNFUL, FLAG_FGLNLIM, FLAG_FGGR, FLAG_BASE_MYM, FLAG_BASE_HOME}) {
        _clearSystemFlag(flag);
      }
      LongPressF = RBX_F124;
      tam        = tamState_t{};
      initSoftmenuStack();
      // X -2.5, Y 7, Z 9, T 11: every function of the PARTS menu used here
      // gives a result of its own
      setStack("-2.5", "7", "9", "11");
    }

    void TearDown() override {
      for(dynamicSoftmenu_t &row : dynamicSoftmenu) {
        free(row.menuContent);
        row.menuContent = nullptr;
        row.numItems    = 0;
      }
      tam = tamState_t{};
      KeySequenceTest::TearDown();
    }

    // Menu id shown alone on the menu stack, at page `firstItem`.
    static void showOnly(int16_t id, int16_t firstItem = 0) {
      softmenuStackTop           = id;
      softmenuStack[0].firstItem = firstItem;
    }

    // The labels of dynamic menu id (NUL-separated in one string literal).
    static void setDynamicLabels(int16_t id, const char *labels, size_t bytes, int16_t count) {
      const int16_t row = findSoftmenuRow(id);
      ASSERT_GE(row, 0);
      ASSERT_LT(row, NUMBER_OF_DYNAMIC_SOFTMENUS);
      free(dynamicSoftmenu[row].menuContent);
      dynamicSoftmenu[row].menuContent = (uint8_t *)malloc(bytes);
      memcpy(dynamicSoftmenu[row].menuContent, labels, bytes);
      dynamicSoftmenu[row].numItems = count;
    }

    static std::string softkey(int n) {
      return std::string(1, (char)('0' + n));
    }

    void fnPress(int n, uint8_t button = 1) {
      const keyPressEvent_t event = {KEY_EVENT_PRESS, button};
      btnFnPressed(nullptr, &event, softkey(n).c_str());
    }

    void fnRelease(int n) {
      btnFnReleased(nullptr, nullptr, softkey(n).c_str());
    }

    void fnTap(int n, uint32_t holdMs = 50, uint8_t button = 1) {
      fnPress(n, button);
      wait(holdMs);
      fnRelease(n);
    }

    static std::string x(void) {
      return text(REGISTER_X);
    }
  };

  // --- item determination ----------------------------------------------------
  TEST_F(SoftkeyTest, StaticMenuRowsAndTheirEdges) {
    struct { int16_t menu; int16_t firstItem; const char *key; bool f, g; int16_t item; } cases[] = {
      {-MNU_PARTS, 0, "1", false, false, ITM_IP},      {-MNU_PARTS, 0, "2", true, false, ITM_MAGNITUDE},
      {-MNU_PARTS, 0, "6", false, true, ITM_SDL},      {-MNU_PARTS, 0, "8", false, false, ITM_MAGNITUDE},  // f row by the string
      {-MNU_PARTS, 0, "B", false, false, ITM_SDL},     // g row by the string
      // a page of one row: its f and g softkeys give nothing
      {-MNU_GRAPHS, 0, "1", true, false, ITM_NOP},     {-MNU_GRAPHS, 0, "3", false, true, ITM_NOP},
      // the last page of a 48-entry menu has two rows: no g row
      {-MNU_INFO, 36, "1", false, true, ITM_NOP},
      // blank slots of the stopwatch menu (entries 9..11) give nothing
      {-MNU_TIMERF, 0, "4", true, false, ITM_NOP},
      // a submenu entry is returned as the menu to open
      {-MNU_BLUE_Pelmo, 0, "1", false, false, -MNU_EXP},
      // strings that are no softkey
      {-MNU_PARTS, 0, "0", false, false, ITM_NOP},     {-MNU_PARTS, 0, "C", false, false, ITM_NOP},
      {-MNU_PARTS, 0, "12", false, false, ITM_NOP},    {-MNU_PARTS, 0, "", false, false, ITM_NOP},
    };
    for(const auto &c : cases) {
      SCOPED_TRACE(std::string("menu ") + std::to_string(c.menu) + " key " + c.key + (c.f ? " f" : "") + (c.g ? " g" : ""));
      showOnly(c.menu, c.firstItem);
      EXPECT_EQ(determineFunctionKeyItem_Pelmo(c.key, c.f, c.g), c.item);
      EXPECT_EQ(dynamicMenuItem, -1);
    }
    EXPECT_EQ(determineFunctionKeyItem_Pelmo(nullptr, false, false), ITM_NOP);
  }

  TEST_F(SoftkeyTest, RowsOfAPageFollowTheEntriesLeft) {
    // From page position f a menu of n entries shows (n + m) / 6 - f / 6
    // rows (m = (f - n) mod 6), at most three: the rows of the last entries.
    struct { int16_t menu; int16_t firstItem; const char *key; bool f, g; int16_t position; } cases[] = {
      {-MNU_CONST, 66, "5", false, true, 82},     // 83 entries: the g row of this page holds the last one
      {-MNU_CONST, 66, "6", false, true, -1},     // ... and nothing after it
      {-MNU_CONST, 72, "5", true, false, 82},     // two rows left on this page
      {-MNU_CONST, 72, "1", false, true, -1},     // no g row
      {-MNU_TEST, 36, "5", false, true, 52},      // 53 entries
      {-MNU_TEST, 36, "6", false, true, -1},
    };
    for(const auto &c : cases) {
      SCOPED_TRACE(std::string("menu ") + std::to_string(c.menu) + " from " + std::to_string(c.firstItem) + " key " + c.key);
      const int16_t row = findSoftmenuRow(c.menu);
      ASSERT_GE(row, 0);
      showOnly(c.menu, c.firstItem);
      const int16_t entry = c.position < 0 ? (int16_t)0 : softmenu[row].softkeyItem[c.position];
      const int16_t item  = determineFunctionKeyItem_Pelmo(c.key, c.f, c.g);
      EXPECT_EQ(item, entry == 0 ? (int16_t)ITM_NOP : entry);
      if(c.position >= 0) {
        EXPECT_NE(item, ITM_NOP) << "an entry is there";
      }
    }
  }

  TEST_F(SoftkeyTest, MyMenuAtTheBaseGivesNothingWithoutABaseFlag) {
    initSoftmenuStack();
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("1", false, false), ITM_NOP);
    EXPECT_EQ(dynamicMenuItem, -1) << "no menu was read";
    _setSystemFlag(FLAG_BASE_MYM);
    determineFunctionKeyItem_Pelmo("3", true, false);
    EXPECT_EQ(dynamicMenuItem, 8) << "the MyMenu position of the f-shifted third softkey";
    _clearSystemFlag(FLAG_BASE_MYM);
    // nor does holding a softkey there preview anything
    setStack("-2.5", "7", "9", "11");
    fnTap(1, 700);
    EXPECT_EQ(x(), "-2.5");
    EXPECT_FALSE(shiftF);
  }

  TEST_F(SoftkeyTest, DynamicMenusByKind) {
    static const char programs[] = "ALPHA\0BETA";
    setDynamicLabels(-MNU_PROGS, programs, sizeof(programs), 2);
    showOnly(-MNU_PROGS);
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("2", false, false), ITM_XEQ);
    EXPECT_EQ(dynamicMenuItem, 1);
    EXPECT_STREQ(dynmenuGetLabel(dynamicMenuItem), "BETA");
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("3", false, false), ITM_NOP) << "beyond the last label";
    EXPECT_EQ(dynamicMenuItem, 2);
    tam.mode = TM_DELITM;
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("1", false, false), MNU_DYNAMIC);
    tam.mode = 0;

    static const char reals[] = "A1\0B2\0C3";
    setDynamicLabels(-MNU_REALS, reals, sizeof(reals), 3);
    showOnly(-MNU_REALS);
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("3", false, false), ITM_RCL);
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("3", true, false), ITM_NOP);

    setDynamicLabels(-MNU_VAR, reals, sizeof(reals), 3);
    showOnly(-MNU_VAR);
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("1", false, false), MNU_DYNAMIC);

    // the MENUS catalog names menus by their catalog names
    static const char menus[] = "PARTS\0NOSUCH\0EXP";
    setDynamicLabels(-MNU_MENUS, menus, sizeof(menus), 3);
    showOnly(-MNU_MENUS);
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("1", false, false), -MNU_PARTS);
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("2", false, false), ITM_NOP);
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("3", false, false), -MNU_EXP);
    tam.mode = TM_DELITM;
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("3", false, false), MNU_DYNAMIC);
    EXPECT_EQ(tam.value, (int16_t)numberOfUserMenus);
  }

  TEST_F(SoftkeyTest, SolverVariableMenu) {
    static const char vars[] = "x\0y\0z";
    setDynamicLabels(-MNU_MVAR, vars, sizeof(vars), 3);
    showOnly(-MNU_MVAR);
    const uint16_t both = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE;
    struct { uint16_t status; const char *key; int16_t item; } cases[] = {
      {both | SOLVER_STATUS_EQUATION_GRAPHER, "6", ITM_DRAW},       {both | SOLVER_STATUS_EQUATION_GRAPHER, "5", -MNU_GRAPHS},
      {both | SOLVER_STATUS_EQUATION_SOLVER, "6", ITM_CALC},        {both | SOLVER_STATUS_EQUATION_SOLVER, "5", -MNU_Solver_TOOL},
      {both | SOLVER_STATUS_EQUATION_SOLVER, "2", ITM_SOLVE_VAR},   {both | SOLVER_STATUS_EQUATION_SOLVER, "4", ITM_NOP},
      {both | SOLVER_STATUS_EQUATION_1ST_DERIVATIVE, "6", ITM_NOP},  // no label: nothing
      {SOLVER_STATUS_INTERACTIVE | SOLVER_STATUS_EQUATION_INTEGRATE, "1", ITM_Sfdx_VAR},
      {SOLVER_STATUS_EQUATION_SOLVER, "1", MNU_DYNAMIC},
      {SOLVER_STATUS_EQUATION_SOLVER, "4", ITM_NOP},
    };
    const calcRegister_t savedLabel = currentMvarLabel;
    const uint16_t       savedStatus = currentSolverStatus;
    currentMvarLabel = INVALID_VARIABLE;
    for(const auto &c : cases) {
      SCOPED_TRACE(std::string("status ") + std::to_string(c.status) + " key " + c.key);
      currentSolverStatus = c.status;
      EXPECT_EQ(determineFunctionKeyItem_Pelmo(c.key, false, false), c.item);
    }
    tam.mode = TM_REGISTER;
    EXPECT_EQ(determineFunctionKeyItem_Pelmo("1", false, false), MNU_DYNAMIC) << "argument entry takes the variable";
    tam.mode = 0;
    currentMvarLabel    = savedLabel;
    currentSolverStatus = savedStatus;
  }

  // --- running the item ------------------------------------------------------
  TEST_F(SoftkeyTest, TapRunsTheItemOnX) {
    showOnly(-MNU_PARTS);
    fnTap(1);
    EXPECT_EQ(x(), "-2") << "IP";
    EXPECT_EQ(text(REGISTER_Y), "7");
    EXPECT_EQ(text(REGISTER_L), "-2.5") << "last x";
    EXPECT_TRUE(FN_timed_out_to_NOP_or_Executed);
    EXPECT_EQ(FN_key_pressed, 0) << "the softkey is let go";

    fnTap(2, 50, 2);   // mouse button 2: the f row
    EXPECT_EQ(x(), "2") << "|x|";
    EXPECT_FALSE(shiftF || shiftG) << "the shift is used up";

    btnFnClicked(nullptr, "5");   // at once, no timing
    EXPECT_EQ(x(), "2") << "CEIL";
    btnFnClicked(nullptr, "9");   // the f row's third softkey: MANT of 2
    EXPECT_EQ(x(), "2");
    setReal(REGISTER_X, "-7.25");
    btnFnClicked(nullptr, "6");
    EXPECT_EQ(x(), "-8") << "FLOOR";
  }

  TEST_F(SoftkeyTest, PressAloneRunsNothingAndReleaseOfOtherStringsIsIgnored) {
    showOnly(-MNU_PARTS);
    fnPress(1);
    wait(100);
    EXPECT_EQ(x(), "-2.5");
    EXPECT_EQ(showFunctionNameItem, ITM_IP) << "the name is shown while held";
    btnFnReleased(nullptr, nullptr, "x");
    btnFnReleased(nullptr, nullptr, "7");   // no softkey goes up as "7"
    EXPECT_EQ(x(), "-2.5");
    fnRelease(1);
    EXPECT_EQ(x(), "-2");
  }

  TEST_F(SoftkeyTest, SubmenuSoftkeyOpensTheMenu) {
    showOnly(-MNU_BLUE_Pelmo);
    fnTap(3);
    EXPECT_EQ(currentMenu(), -MNU_PARTS);
    EXPECT_EQ(menu(1), -MNU_BLUE_Pelmo) << "the menu it came from is kept below";
    EXPECT_EQ(x(), "-2.5");
    fnTap(1);
    EXPECT_EQ(x(), "-2") << "the new menu's softkeys act";
  }

  TEST_F(SoftkeyTest, NumberEntryClosesAndTheItemRuns) {
    showOnly(-MNU_PARTS);
    keys({"CHS"});   // X becomes 2.5 in the normal mode
    EXPECT_EQ(x(), "2.5");
    keys({"7", ".", "5"});
    ASSERT_EQ(calcMode, CM_NIM);
    fnTap(2);   // FP
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_EQ(x(), "0.5");
    EXPECT_EQ(text(REGISTER_Y), "2.5") << "the entered number lifted the stack";
    EXPECT_EQ(text(REGISTER_L), "7.5");
  }

  // --- the hold preview ------------------------------------------------------
  TEST_F(SoftkeyTest, HoldStepsThroughTheRowsByTheSetting) {
    struct { uint8_t setting; int key; uint32_t holdMs; const char *x; const char *y; bool nop; } cases[] = {
      {RBX_F124,  2,  300, "-0.5", "7", false},   // FP
      {RBX_F124,  2,  600, "2.5",  "7", false},   // |x|, the f item
      {RBX_F124,  2, 1000, "2.5",  "7", false},
      {RBX_F124,  2, 1100, "-2.5", "7", true},    // NOP after 476 + 560 ms
      {RBX_F14,   2,  500, "-2.5", "7", true},
      {RBX_F1234, 3, 1200, "7",    "9", false},   // MAX of Y and X, the g item
      {RBX_F1234, 3, 1600, "-2.5", "7", true},    // 476 + 560 + 504 ms: NOP
    };
    for(const auto &c : cases) {
      SCOPED_TRACE(std::to_string(c.setting) + " key " + std::to_string(c.key) + " held " + std::to_string(c.holdMs));
      setStack("-2.5", "7", "9", "11");
      showOnly(-MNU_PARTS);
      LongPressF = c.setting;
      fnPress(c.key);
      wait(c.holdMs);
      if(c.nop) {
        EXPECT_EQ(showFunctionNameItem, ITM_NOP) << "the preview shows NOP";
      }
      fnRelease(c.key);
      EXPECT_EQ(x(), c.x);
      EXPECT_EQ(text(REGISTER_Y), c.y);
      EXPECT_FALSE(shiftF || shiftG);
      wait(200);
    }
  }

  TEST_F(SoftkeyTest, DoubleTapRunsTheGItemOnce) {
    _setSystemFlag(FLAG_G_DOUBLETAP);
    showOnly(-MNU_PARTS);
    fnTap(1);
    EXPECT_EQ(x(), "-2.5") << "a single tap waits for a second one";
    wait(100);
    EXPECT_EQ(x(), "-2.5");
    wait(100);
    EXPECT_EQ(x(), "-2") << "then runs, 150 ms after the release";

    setStack("-2.5", "7", "9", "11");
    fnTap(3, 40);
    wait(60);
    fnTap(3, 40);   // within 150 ms: MAX of the g row, not ROUND
    EXPECT_EQ(x(), "7");
    EXPECT_EQ(text(REGISTER_Y), "9");
    wait(300);
    EXPECT_EQ(x(), "7") << "nothing more runs";
    EXPECT_EQ(text(REGISTER_Y), "9");

    // another softkey within the window runs the waiting tap at its press
    setStack("-2.5", "7", "9", "11");
    fnTap(1, 40);
    wait(50);
    fnPress(2);
    EXPECT_EQ(x(), "-2") << "IP ran at the second press";
    wait(40);
    fnRelease(2);
    wait(200);
    EXPECT_EQ(x(), "0") << "then FP of -2";
  }

  // --- underlines ------------------------------------------------------------
  TEST_F(SoftkeyTest, HeldSoftkeyIsUnderlinedInThePictureOnly) {
    showOnly(-MNU_PARTS);
    lcd_clear_buf();   // numbers the rows
    screenUpdatingMode = SCRUPD_AUTO;
    refreshScreen(0);
    lcd_refresh_lines(0, SCREEN_HEIGHT);
    uint8_t frame[3][LCD_LINE_BYTES];
    for(int i = 0; i < 3; i++) {
      memcpy(frame[i], lcd_buffer + LCD_LINE_BYTES * (236 + i), LCD_LINE_BYTES);
    }
    auto pictureDiffers = [](int y) { return memcmp(halStubPictureRow((uint32_t)y), lcd_buffer + LCD_LINE_BYTES * y + 2, 50) != 0; };

    fnPress(2);   // no underline flag: nothing drawn
    for(int y = 236; y <= 238; y++) {
      EXPECT_FALSE(pictureDiffers(y)) << y;
    }
    fnRelease(2);
    setStack("-2.5", "7", "9", "11");
    refreshScreen(0);
    lcd_refresh_lines(0, SCREEN_HEIGHT);

    _setSystemFlag(FLAG_FGLNFUL);
    fnPress(2);
    EXPECT_EQ(yUnderlined, 0);
    int dotsInKey = 0, dotsElsewhere = 0;
    for(int y = 236; y <= 238; y++) {
      EXPECT_TRUE(pictureDiffers(y)) << y;
      for(int px = 0; px < SCREEN_WIDTH; px++) {
        const int bit = SCREEN_WIDTH - 1 - px;
        const bool shown = (halStubPictureRow((uint32_t)y)[bit / 8] >> (bit % 8)) & 1;
        if(shown != (lcd_buffer_pixel_on((uint32_t)px, (uint32_t)y) != 0)) {
          (px > KEY_X[1] && px < KEY_X[2] ? dotsInKey : dotsElsewhere)++;
        }
      }
    }
    EXPECT_GT(dotsInKey, 0);
    EXPECT_EQ(dotsElsewhere, 0) << "only the second softkey";
    for(int i = 0; i < 3; i++) {
      EXPECT_EQ(memcmp(frame[i] + 2, lcd_buffer + LCD_LINE_BYTES * (236 + i) + 2, 50), 0) << "the frame buffer is untouched";
    }
    fnRelease(2);
    EXPECT_GE(yUnderlined, 3);
    for(int y = 236; y <= 238; y++) {
      EXPECT_FALSE(pictureDiffers(y)) << "restored " << y;
    }
  }

  // --- other modes ------------------------------------------------------------
  TEST_F(SoftkeyTest, KeyNumberOfKeyNTypedBySoftkeys) {
    struct { int key; uint8_t button; int16_t number; } cases[] = {
      {1, 1, 1}, {6, 1, 6}, {4, 2, 10}, {6, 3, 18}, {1, 3, 13},
    };
    showOnly(-MNU_PARTS);
    for(const auto &c : cases) {
      SCOPED_TRACE(std::to_string(c.key) + " button " + std::to_string(c.button));
      tamEnterMode(ITM_KEYG);
      ASSERT_EQ(tam.mode, TM_KEY);
      fnTap(c.key, 50, c.button);
      EXPECT_TRUE(tam.keyInputFinished);
      EXPECT_EQ(tam.key, c.number);
      EXPECT_FALSE(shiftF || shiftG);
      EXPECT_EQ(x(), "-2.5") << "no menu item ran";
      leaveTamModeIfEnabled();
    }
  }

  TEST_F(SoftkeyTest, PausedProgramResumesAtTheRelease) {
    showOnly(-MNU_PARTS);
    programRunStop = PGM_PAUSED;
    fnPress(1);
    EXPECT_EQ(programRunStop, PGM_KEY_PRESSED_WHILE_PAUSED);
    EXPECT_EQ(showFunctionNameItem, 0) << "no preview";
    EXPECT_EQ(lastKeyCode, 11) << "the softkey's code for KEY?";
    wait(700);
    fnRelease(1);
    EXPECT_EQ(programRunStop, PGM_RESUMING);
    EXPECT_EQ(x(), "-2.5") << "nothing ran";
    programRunStop = PGM_STOPPED;
  }

  TEST_F(SoftkeyTest, ConfirmationTakesOnlyYesAndNo) {
    showOnly(-MNU_PARTS);
    previousCalcMode = CM_NORMAL;
    calcMode         = CM_CONFIRMATION;
    fnTap(1);
    EXPECT_EQ(x(), "-2.5");
    EXPECT_EQ(calcMode, CM_CONFIRMATION);
    btnFnClicked(nullptr, "7");   // SIGN
    EXPECT_EQ(x(), "-2.5");
    calcMode = CM_NORMAL;
  }

  class SoftkeyProgramTest : public ProgramTest {};

  TEST_F(SoftkeyProgramTest, ProgramEntryRecordsTheItemAsAStep) {
    static const bytes_t lbl = steps({{ITM_LBL}, named(STRING_LABEL_VARIABLE, "P")});
    loadProgramMemory(steps({lbl, END_STEP}));
    fnPem(NOPARAM);
    ASSERT_EQ(calcMode, CM_PEM);
    goToPgmStep(1, 1);
    setReal(REGISTER_X, "-2.5");
    softmenuStackTop = -MNU_PARTS;
    btnFnPressed(nullptr, nullptr, "2");
    btnFnReleased(nullptr, nullptr, "2");   // FP
    btnFnClicked(nullptr, "7");             // SIGN of the f row
    EXPECT_EQ(programMemory(), steps({lbl, {ITM_FP}, {ITM_SIGN}, END_STEP, {0xFF, 0xFF}}));
    EXPECT_EQ(text(REGISTER_X), "-2.5") << "nothing ran";
    EXPECT_EQ(calcMode, CM_PEM);
    calcMode = CM_NORMAL;
  }
}

namespace {
  class SoftkeyUnderlineTest : public SoftkeyTest {
  protected:
    // Draws the menu and makes the picture what the frame buffer holds.
    static void drawMenu(int16_t id) {
      softmenuStackTop = id;
      lcd_clear_buf();
      screenUpdatingMode = SCRUPD_AUTO;
      refreshScreen(0);
      lcd_refresh_lines(0, SCREEN_HEIGHT);
    }

    // Pixels of row y inside softkey column c that the picture shows otherwise
    // than the frame buffer: how many turned light and how many dark.
    static void changedPixels(int y, int c, int *toLight, int *toDark) {
      for(int px = KEY_X[c] + 1; px < KEY_X[c + 1]; px++) {
        const int  bit   = SCREEN_WIDTH - 1 - px;
        const bool shown = (halStubPictureRow((uint32_t)y)[bit / 8] >> (bit % 8)) & 1;
        const bool frame = lcd_buffer_pixel_on((uint32_t)px, (uint32_t)y) != 0;
        if(shown != frame) {
          (shown ? *toDark : *toLight)++;
        }
      }
    }
  };

  TEST_F(SoftkeyUnderlineTest, DotsAreLightOnADarkSoftkeyAndGreyIsDeeper) {
    _setSystemFlag(FLAG_FGLNLIM);
    drawMenu(-MNU_BLUE_Pelmo);   // submenu softkeys are drawn dark
    fnPress(1);
    int toLight = 0, toDark = 0;
    changedPixels(238, 0, &toLight, &toDark);
    EXPECT_GT(toLight, 0);
    EXPECT_EQ(toDark, 0);
    fnRelease(1);
    EXPECT_EQ(currentMenu(), -MNU_EXP);

    _setSystemFlag(FLAG_FGGR);
    drawMenu(-MNU_PARTS);
    fnPress(3);
    toLight = toDark = 0;
    changedPixels(225, 2, &toLight, &toDark);   // 14 rows above the bottom line: grey only
    EXPECT_GT(toDark, 0);
    EXPECT_EQ(toLight, 0);
    fnRelease(3);
    toLight = toDark = 0;
    changedPixels(225, 2, &toLight, &toDark);
    EXPECT_EQ(toLight + toDark, 0) << "restored at the release";
  }

  TEST_F(SoftkeyUnderlineTest, PendingShiftUnderlinesTheRowsItReaches) {
    _setSystemFlag(FLAG_FGLNLIM);
    drawMenu(-MNU_PARTS);
    fnSHIFTf(NOPARAM);
    EXPECT_EQ(yUnderlined, 1) << "the f row has labels";
    int toLight = 0, toDark = 0;
    for(int c = 0; c < 6; c++) {
      changedPixels(215, c, &toLight, &toDark);
    }
    EXPECT_GT(toDark, 6) << "every softkey of the row";
    fnSHIFTg(NOPARAM);
    EXPECT_EQ(yUnderlined, 2);
    shiftF = shiftG = false;
    showShiftState();
    EXPECT_GE(yUnderlined, 3);

    drawMenu(-MNU_GRAPHS);   // one row only
    fnSHIFTf(NOPARAM);
    EXPECT_GE(yUnderlined, 3) << "no labels in the f row";
    _setSystemFlag(FLAG_FGLNFUL);
    fnSHIFTf(NOPARAM);
    EXPECT_EQ(yUnderlined, 1) << "the full setting underlines it all the same";
    shiftF = shiftG = false;
    showShiftState();
  }
}

namespace {
  TEST_F(SoftkeyTest, CatalogPickRunsTheItemAndClosesTheCatalog) {
    showOnly(-MNU_CATALOG);
    showSoftmenu(-MNU_CONST);
    ASSERT_EQ(catalog, CATALOG_CNST);
    const int16_t constant = softmenu[softmenuStack[0].softmenuId].softkeyItem[0];
    ASSERT_GT(constant, 0);
    fnTap(1);
    EXPECT_EQ(text(REGISTER_Y), "-2.5") << "the constant lifted the stack";
    EXPECT_NE(x(), "-2.5");
    EXPECT_EQ(currentMenu(), -MNU_CATALOG) << "the constants catalog closed";
    EXPECT_FALSE(fnKeyInCatalog);

    // the same constant run as an item gives the same value
    const std::string picked = x();
    runFunction(constant);
    EXPECT_EQ(x(), picked);
  }

  TEST_F(SoftkeyTest, AssignDestinationOnAMenuThatTakesNone) {
    showOnly(-MNU_PARTS);
    previousCalcMode = CM_NORMAL;
    calcMode         = CM_ASSIGN;
    itemToBeAssigned = ITM_FP;
    fnTap(2);
    EXPECT_EQ(lastErrorCode, ERROR_CANNOT_ASSIGN_HERE);
    EXPECT_EQ(calcMode, CM_NORMAL) << "assign mode ended";
    EXPECT_EQ(x(), "-2.5") << "the softkey's item did not run";
    lastErrorCode    = 0;
    itemToBeAssigned = 0;
  }
}

namespace {
  TEST_F(SoftkeyTest, BaseSoftkeysInNumberEntryAndInTheBaseInForce) {
    showOnly(-MNU_BASE);
    keys({"1", "2"});
    ASSERT_EQ(calcMode, CM_NIM);
    btnFnClicked(nullptr, "5");   // #: number entry goes on, waiting for the base
    EXPECT_EQ(calcMode, CM_NIM);
    EXPECT_EQ(std::string(aimBuffer), "+12#");
    keys({"BACKSPACE", "ENTER"});
    ASSERT_EQ(calcMode, CM_NORMAL);

    lastIntegerBase = 16;   // hexadecimal display on: HEX switches it off
    btnFnClicked(nullptr, "4");
    EXPECT_EQ(lastIntegerBase, 0u);
    EXPECT_EQ(calcMode, CM_NORMAL);
  }
}

namespace {
  // .ms on a softkey (the CLK menu, its seventh row) while a number is
  // typed: number entry reads the number as H.MMSS and X becomes a time of
  // h * 3600 + mm * 60 + ss seconds; the entered number lifts the stack.
  TEST_F(SoftkeyTest, DotMsInNumberEntryTurnsTheTypedNumberIntoATime) {
    struct Case {
      std::vector<const char *> keys;
      const char               *seconds;
    };
    const Case cases[] = {
      {{"2", ".", "3"}, "9000"},                    // 2:30:00
      {{"1", ".", "2", "3", "4", "5"}, "5025"},     // 1:23:45
      {{"7"}, "25200"},                             // 7:00:00
    };
    for(const Case &c : cases) {
      SCOPED_TRACE(c.seconds);
      setStack("-2.5", "7", "9", "11");
      showOnly(-MNU_CLK, 36);
      ASSERT_EQ(determineFunctionKeyItem_Pelmo("2", false, false), ITM_ms);
      testing::internal::CaptureStdout();
      for(const char *k : c.keys) {
        keys({k});
      }
      ASSERT_EQ(calcMode, CM_NIM);
      bugScreenCount = 0;
      fnTap(2);
      testing::internal::GetCapturedStdout();
      EXPECT_EQ(bugScreenCount, 0) << lastBugScreenText;
      EXPECT_EQ(calcMode, CM_NORMAL);
      ASSERT_EQ(getRegisterDataType(REGISTER_X), dtTime);
      real34_t wanted, difference;
      stringToReal34(&wanted, c.seconds, &ctxtReal34);
      realContext_t context = ctxtReal34;
      real34Subtract(&difference, REGISTER_REAL34_DATA(REGISTER_X), &wanted, &context);
      char shown[64];
      EXPECT_TRUE(real34IsZero(&difference)) << "X holds " << real34ToString(REGISTER_REAL34_DATA(REGISTER_X), shown);
      EXPECT_EQ(text(REGISTER_Y), "-2.5") << "the entered number lifted the stack";
    }
  }
}
