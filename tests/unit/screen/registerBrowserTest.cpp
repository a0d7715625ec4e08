// The register browser: the lines after a reset (names, separating lines),
// the ring of 130 places, the local and named lists, the keys that jump and
// recall, and the value and size texts by type. Lines are checked against
// their names drawn alone by the string primitives at the line's place.

#include "support/keySequence.h"
#include "support/matrixTestSupport.h"
#include "support/screenPictures.h"

#include "core/charString.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/glyphNames.h"
#include "core/namedVariables.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "core/textWidth.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/registerBrowser.h"
#include "screen/screen.h"
#include "settings/confirmation.h"
#include "settings/reset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using screenPictures::darkIn;
using screenPictures::pixelText;

// Tests move the browser with keys or registerBrowserKey, then call draw(), which copies what each
// of the ten lines shows into the arrays below. The checks read those copies and not the screen,
// because nameAlone wipes the screen for each comparison.
class RegisterBrowserTest : public KeySequenceTest {
protected:
  // A browser left elsewhere, then the calculator's reset.
  void SetUp() override {
    // The base set-up runs twice: here so that a working calculator exists to be reset, and again
    // after doFnReset to put back the state the key tests expect.
    KeySequenceTest::SetUp();
    // These four values differ from what a fresh browser has, so a reset that left one of them
    // alone would show in the first test.
    currentRegisterBrowserScreen = 42;
    rbrMode                      = RBR_NAMED;
    showContent                  = false;
    rbr1stDigit                  = false;
    doFnReset(CONFIRMED, false);
    KeySequenceTest::SetUp();
  }

  // Two presses of f/g select the g function of the next key. A failing ASSERT ends only this
  // helper, not the test that called it.
  void openWithKeys(void) {
    keys({"f/g", "f/g", "UP"});   // g UP is REGS
    ASSERT_EQ(calcMode, CM_REGISTER_BROWSER);
  }

  // Draws the browser and keeps what its lines show, before any name is
  // drawn alone for comparison.
  void draw(void) {
    refreshScreen(0);
    for(int line = 0; line < 10; line++) {
      const int y = 219 - 22 * line;
      names[line]      = pixelText(0, y, 60, y + 20);
      // A separating line is the row just before the text, dark across the full width; a partly
      // dark row does not count.
      separators[line] = darkIn(0, y - 1, SCREEN_WIDTH, y) == SCREEN_WIDTH;
      // Blank covers the separator row as well as the 20 text rows, so an empty place may not
      // carry a separating line either.
      blank[line]      = darkIn(0, y - 1, SCREEN_WIDTH, y + 20) == 0;
    }
  }

  // The name columns of line i (x 0..59) at the last draw.
  std::string nameColumns(int line) const {
    return names[line];
  }

  // The same columns with only name drawn at the line's place.
  static std::string nameAlone(int line, const char *name) {
    // The row, the x of 1 and the font have to match what the browser uses, since the result is
    // compared pixel for pixel with the columns kept by draw(). The screen is cleared before and
    // after, so call draw() first.
    const int y = 219 - 22 * line;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showString(name, &standardFont, 1, y, vmNormal, true, true);
    const std::string pixels = pixelText(0, y, 60, y + 20);
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    return pixels;
  }

  bool separatorAbove(int line) const {
    return separators[line];
  }

  std::string names[10];
  bool        separators[10] = {};
  bool        blank[10]      = {};
};

TEST_F(RegisterBrowserTest, FirstOpeningAfterAResetShowsXToIWithTheirSeparatingLines) {
  // The reset leaves 9999, which is no register; the first opening turns it into X. Later openings
  // keep the place they find.
  EXPECT_EQ(currentRegisterBrowserScreen, 9999);
  openWithKeys();
  draw();
  EXPECT_EQ(currentRegisterBrowserScreen, REGISTER_X);
  EXPECT_EQ(rbrMode, RBR_GLOBAL);
  EXPECT_TRUE(showContent);
  const char *letters[] = {"X:", "Y:", "Z:", "T:", "A:", "B:", "C:", "D:", "L:", "I:"};
  for(int line = 0; line < 10; line++) {
    SCOPED_TRACE(letters[line]);
    EXPECT_EQ(nameColumns(line), nameAlone(line, letters[line]));
    // lettered registers: a line above every fourth, above T (103) and D (107)
    EXPECT_EQ(separatorAbove(line), line == 3 || line == 7);
  }
}

TEST_F(RegisterBrowserTest, TheGlobalRingWrapsAndItsLastFourPlacesAreBlank) {
  openWithKeys();
  draw();
  // UP adds 10 and DOWN takes 10 away, modulo 130: 120 + 10 = 130 gives 0, 125 + 10 = 135 gives 5,
  // and 5 - 10 = -5 gives 125.
  struct { int16_t from; const char *key; int16_t to; } cases[] = {
    {120, "UP", 0}, {0, "DOWN", 120}, {125, "UP", 5}, {100, "DOWN", 90}, {5, "DOWN", 125},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.key);
    currentRegisterBrowserScreen = c.from;
    keys({c.key});
    EXPECT_EQ(currentRegisterBrowserScreen, c.to);
    EXPECT_EQ(calcMode, CM_REGISTER_BROWSER);
  }
  currentRegisterBrowserScreen = 120;
  draw();
  EXPECT_EQ(nameColumns(5), nameAlone(5, "W:"));
  for(int line = 6; line < 10; line++) {
    EXPECT_TRUE(blank[line]) << "place " << 120 + line << " is blank";
  }
  EXPECT_EQ(nameColumns(0), nameAlone(0, "G:"));
  EXPECT_TRUE(separatorAbove(3)) << "above R123 (U), 123 mod 4 = 3";
}

TEST_F(RegisterBrowserTest, NumberedRegistersHaveALineAboveEveryFifth) {
  openWithKeys();
  keys({"0", "2"});
  draw();
  EXPECT_EQ(currentRegisterBrowserScreen, 2);
  EXPECT_EQ(nameColumns(0), nameAlone(0, "R02:"));
  EXPECT_EQ(nameColumns(7), nameAlone(7, "R09:"));
  for(int line = 0; line < 10; line++) {
    EXPECT_EQ(separatorAbove(line), (2 + line) % 5 == 4) << "R" << 2 + line;
  }
}

TEST_F(RegisterBrowserTest, DigitsAndLettersJumpAndOtherKeysDoNothing) {
  openWithKeys();
  keys({"4", "2"});
  EXPECT_EQ(currentRegisterBrowserScreen, 42);
  // A single digit only waits for the second: rbr1stDigit turns false and the place stays at 42.
  // UP then drops the 7 and moves from 42 to 52.
  keys({"7"});
  EXPECT_FALSE(rbr1stDigit);
  keys({"UP"});
  EXPECT_TRUE(rbr1stDigit) << "UP starts the number again";
  EXPECT_EQ(currentRegisterBrowserScreen, 52);
  // a letter jumps to its lettered register, from any list
  struct { int16_t item; int16_t regist; } letters[] = {{ITM_X, 100}, {ITM_T, 103}, {ITM_L, 108}, {ITM_J, 110}, {ITM_M, 112}, {ITM_E, 118}, {ITM_W, 125}};
  // Items are passed straight to registerBrowserKey, so this part does not depend on which key
  // carries which letter. Starting from the named list each time shows that a letter also returns
  // to the global list.
  for(const auto &c : letters) {
    rbrMode = RBR_NAMED;
    registerBrowserKey(c.item);
    EXPECT_EQ(rbrMode, RBR_GLOBAL);
    EXPECT_EQ(currentRegisterBrowserScreen, c.regist);
  }
  // a key whose alpha item is a letter delivers it
  currentRegisterBrowserScreen = 7;
  // Which letter this key carries is left open; a place among the lettered registers is enough, as
  // the start at 7 lies outside them.
  keys({"SIN"});
  EXPECT_GE(currentRegisterBrowserScreen, REGISTER_X);
  EXPECT_LE(currentRegisterBrowserScreen, REGISTER_W);
  const int16_t jumped = currentRegisterBrowserScreen;
  setStack("1", "2", "3", "4");
  keys({"ENTER"});
  // None of these items may act on the calculator while the browser is open: the mode, the place
  // and the four stack values set above must all survive them.
  for(int16_t item : {ITM_ADD, ITM_sin, ITM_CHS, ITM_XEQ, ITM_STO}) {
    registerBrowserKey(item);
  }
  EXPECT_EQ(calcMode, CM_REGISTER_BROWSER);
  EXPECT_EQ(currentRegisterBrowserScreen, jumped);
  EXPECT_EQ(stack(), "1 2 3 4");
  // R/S switches the lines from contents to sizes. Both this choice and the place are kept through
  // EXIT and the next opening.
  keys({"R/S"});
  EXPECT_FALSE(showContent);
  keys({"EXIT"});
  EXPECT_EQ(calcMode, CM_NORMAL);
  openWithKeys();
  EXPECT_EQ(currentRegisterBrowserScreen, jumped) << "a later opening resumes where the browser was left";
  EXPECT_FALSE(showContent);
}

TEST_F(RegisterBrowserTest, LocalListWrapsAndATooLargeNumberGoesToTheFirst) {
  allocateLocalRegisters(3);
  ASSERT_EQ(currentNumberOfLocalRegisters, 3);
  openWithKeys();
  // With local registers allocated, the point key steps from global to local to named and back to
  // global. Without them the local list is passed over.
  keys({"."});
  EXPECT_EQ(rbrMode, RBR_LOCAL);
  EXPECT_EQ(currentRegisterBrowserScreen, FIRST_LOCAL_REGISTER);
  draw();
  EXPECT_EQ(nameColumns(0), nameAlone(0, "R.00:"));
  EXPECT_EQ(nameColumns(2), nameAlone(2, "R.02:"));
  EXPECT_TRUE(blank[3]) << "no fourth local register";
  // The list has three entries, fewer than a page, so DOWN from the first goes to the last and UP
  // from there to the first, not ten places on.
  keys({"DOWN"});
  EXPECT_EQ(currentRegisterBrowserScreen, FIRST_LOCAL_REGISTER + 2);
  keys({"UP"});
  EXPECT_EQ(currentRegisterBrowserScreen, FIRST_LOCAL_REGISTER);
  // In this list a number is an offset from the first local register, so 02 means R.02. 42 is past
  // the three that exist and falls back to the first.
  keys({"0", "2"});
  EXPECT_EQ(currentRegisterBrowserScreen, FIRST_LOCAL_REGISTER + 2);
  keys({"4", "2"});
  EXPECT_EQ(currentRegisterBrowserScreen, FIRST_LOCAL_REGISTER);
  keys({"."});
  EXPECT_EQ(rbrMode, RBR_NAMED);
  keys({"."});
  EXPECT_EQ(rbrMode, RBR_GLOBAL);
  // Coming round to the global list starts at X again; the earlier place is not restored.
  EXPECT_EQ(currentRegisterBrowserScreen, REGISTER_X);
}

TEST_F(RegisterBrowserTest, NamedListShowsTheVariablesThenTheReservedOnes) {
  openWithKeys();
  keys({"."});   // no local registers: straight to the named list
  EXPECT_EQ(rbrMode, RBR_NAMED);
  EXPECT_EQ(currentRegisterBrowserScreen, FIRST_NAMED_VARIABLE);
  draw();
  EXPECT_EQ(nameColumns(0), nameAlone(0, "ACC:")) << "with no named variables the list starts with ACC";
  keys({"DOWN"});
  // The 17 reserved variables take offsets 0 to 16 when there are no named ones, so DOWN from
  // offset 0 ends at 16.
  EXPECT_EQ(currentRegisterBrowserScreen, FIRST_NAMED_VARIABLE + 16) << "wraps to the last of the 17";
  keys({"EXIT"});

  allocateNamedVariable("Vx", dtReal34, REAL34_SIZE_IN_BLOCKS);
  allocateNamedVariable("Wy", dtReal34, REAL34_SIZE_IN_BLOCKS);
  ASSERT_EQ(numberOfNamedVariables, 2);
  openWithKeys();
  // The browser reopens in the named list at the place it was left, so the first entry is chosen
  // by hand. Two named variables now come before the 17 reserved ones, making 19 entries with
  // offsets 0 to 18.
  currentRegisterBrowserScreen = FIRST_NAMED_VARIABLE;
  draw();
  EXPECT_EQ(nameColumns(0), nameAlone(0, "Vx:"));
  EXPECT_EQ(nameColumns(1), nameAlone(1, "Wy:"));
  EXPECT_TRUE(separatorAbove(1)) << "a line above the last named variable";
  EXPECT_EQ(nameColumns(2), nameAlone(2, "ACC:"));
  EXPECT_EQ(nameColumns(3), nameAlone(3, STD_UP_ARROW "Lim:"));
  keys({"DOWN"});
  EXPECT_EQ(currentRegisterBrowserScreen, FIRST_NAMED_VARIABLE + 18);
  keys({"UP"});
  EXPECT_EQ(currentRegisterBrowserScreen, FIRST_NAMED_VARIABLE);
  // Unlike in the local list, the number is read as a global register here, so 42 means R42.
  keys({"4", "2"});
  EXPECT_EQ(rbrMode, RBR_GLOBAL) << "a number leaves the named list";
  EXPECT_EQ(currentRegisterBrowserScreen, 42);
}

TEST_F(RegisterBrowserTest, RclRecallsTheFirstLineEvenAReservedVariable) {
  setReal(42, "6.5");
  setStack("1", "2", "3", "4");
  openWithKeys();
  keys({"4", "2", "RCL"});
  EXPECT_EQ(calcMode, CM_NORMAL);
  // RCL takes the register on the top line, pushes its value and closes the browser. The old T
  // value of 4 drops off the stack.
  EXPECT_EQ(stack(), "6.5 1 2 3");
  EXPECT_EQ(temporaryInformation, TI_STORCL);
  EXPECT_EQ(lastParam, 42);

  stringToReal34(REGISTER_REAL34_DATA(FIRST_NAMED_RESERVED_VARIABLE), "12.25", &ctxtReal34);   // ACC
  openWithKeys();
  keys({"."});
  ASSERT_EQ(rbrMode, RBR_NAMED);
  keys({"RCL"});
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(text(REGISTER_X), "12.25");
  // With no named variables the top line is ACC, although the list counts from
  // FIRST_NAMED_VARIABLE. RCL turns that list place into the variable's own register number and
  // leaves it in both lastParam and the browser's place.
  EXPECT_EQ(lastParam, FIRST_NAMED_RESERVED_VARIABLE);
  EXPECT_EQ(currentRegisterBrowserScreen, FIRST_NAMED_RESERVED_VARIABLE);
}

// The size texts: each type's own count with the bytes it takes.
TEST_F(RegisterBrowserTest, SizeTextsByType) {
  // With showContent off, showRegisterInRbr writes the size of a register into tmpString in place
  // of its value.
  showContent = false;
  setReal(10, "1.5");
  reallocateRegister(11, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  setString(12, "abc");
  setString(13, "a");
  reallocateRegister(14, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, 10);
  uInt64ToLongIntegerRegister(1u << 31, false, 15);
  // The block counts are read back from the registers, so the expected texts follow what was
  // really allocated. A block is 4 bytes, hence the factors 4 for bytes and 32 for bits below.
  const uint16_t longBlocks = getRegisterMaxDataLengthInBlocks(15);
  const uint16_t abcBlocks  = getRegisterMaxDataLengthInBlocks(12);
  setRealMatrix(16, 2, 3, {"1", "2", "3", "4", "5", "6"});
  setComplexMatrix(17, 1, 1, {"1", "2"});
  // The 4+ in front is counted apart from the data. A 2 by 3 real matrix has 6 elements of 16
  // bytes, so 4+96; one complex element takes 32. Counts of one also check the singular word.
  struct { calcRegister_t regist; std::string text; } cases[] = {
    {10, "16 bytes"},
    {11, "32 bytes"},
    {12, "3 characters " STD_CORRESPONDS_TO " 4+" + std::to_string(4 * abcBlocks) + " bytes"},
    {13, "1 character " STD_CORRESPONDS_TO " 4+4 bytes"},
    {14, "64 bits " STD_CORRESPONDS_TO " 8 bytes"},
    {15, std::to_string(32 * longBlocks) + " bits " STD_CORRESPONDS_TO " 4+" + std::to_string(4 * longBlocks) + " bytes"},
    {16, "6 elements " STD_CORRESPONDS_TO " 4+96 bytes"},
    {17, "1 element " STD_CORRESPONDS_TO " 4+32 bytes"},
    {2040, "4 bytes"},   // GRAMOD, a long integer among the reserved variables
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.regist);
    showRegisterInRbr(c.regist, 30);
    EXPECT_EQ(std::string(tmpString), c.text);
  }
}

TEST_F(RegisterBrowserTest, ALongStringIsCutToItsRoomAndMarked) {
  std::string hundred;
  for(int i = 0; i < 100; i++) {
    hundred += (char)('a' + i % 26);
  }
  setString(20, hundred.c_str());
  setString(21, "short");
  for(int16_t nameWidth : {30, 60}) {
    SCOPED_TRACE(nameWidth);
    showRegisterInRbr(20, nameWidth);
    // Copied at once, because tmpString is a shared buffer that the next call overwrites.
    const std::string cut = tmpString;
    const std::string open = STD_LEFT_SINGLE_QUOTE, mark = STD_ELLIPSIS;
    ASSERT_EQ(cut.compare(0, open.size(), open), 0);
    ASSERT_GT(cut.size(), open.size() + mark.size());
    ASSERT_EQ(cut.compare(cut.size() - mark.size(), mark.size(), mark), 0);
    // What is left still begins with the opening quote, so its size is taken off wherever the text
    // is compared with the original. A cut text ends in the ellipsis and has no closing quote.
    const std::string kept = cut.substr(0, cut.size() - mark.size());
    EXPECT_EQ(kept.substr(open.size()), hundred.substr(0, kept.size() - open.size())) << "the text's own start";
    // A name width of 30 leaves 358 pixels and 60 leaves 328. The opening quote counts towards
    // this limit, the ellipsis does not.
    const int limit = 388 - nameWidth;
    EXPECT_LT(stringWidth(kept.c_str(), &standardFont, false, false), limit);
    // Adding the next character of the original must reach the limit, which rules out a cut made
    // too early.
    const std::string oneMore = kept + hundred[kept.size() - open.size()];
    EXPECT_GE(stringWidth(oneMore.c_str(), &standardFont, false, false), limit) << "the longest start that fits";
  }
  showRegisterInRbr(21, 30);
  EXPECT_EQ(std::string(tmpString), STD_LEFT_SINGLE_QUOTE "short" STD_RIGHT_SINGLE_QUOTE);
  EXPECT_EQ(getRegisterDataType(20), dtString) << "the register keeps its text";
  EXPECT_EQ(std::string(REGISTER_STRING_DATA(20)), hundred);
}

}  // namespace
