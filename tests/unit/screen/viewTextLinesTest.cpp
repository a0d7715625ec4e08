// The lines of a text that AVIEW or PROMPT shows: the text cut at its line
// breaks, the first line on T after two blanks, the next ones as the labels
// of X, Y and Z, and no label longer than its buffer.
#include "support/calculatorFixture.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/temporaryInformation.h"
#include "menus/softmenus.h"
#include "screen/registerNames.h"
#include "screen/viewItems.h"
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

#define CR "\xa1\xb5"

// The count packed lines of tmpString.
std::vector<std::string> linesOf(int count) {
  std::vector<std::string> lines;
  for(int i = 0; i < count; i++) {
    lines.push_back(getNthString((const uint8_t *)tmpString, i));
  }
  return lines;
}

class ViewTextLines : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    calcMode             = CM_NORMAL;
    lastFunc             = ITM_AVIEW;
    temporaryInformation = TI_VIEW_REGISTER;
  }
  void TearDown() override {
    lastFunc             = ITM_NOP;
    temporaryInformation = TI_NO_INFO;
  }
};

TEST_F(ViewTextLines, TextCutAtItsLineBreaks) {
  const struct { const char *text; int count; std::vector<std::string> lines; } cases[] = {
    {"ab" CR "cd", 4, {"ab ", "cd", "", ""}},
    {"ab" CR "cd" CR "ef" CR "gh" CR "ij", 4, {"ab ", "cd ", "ef ", "gh "}},
    {"ab" CR, 4, {"ab ", "", "", ""}},
    {CR CR "x", 4, {" ", " ", "x", ""}},
    {"ab" CR "cd", 1, {"ab "}},
    {"\x83\xb1" CR "\x83\xb2", 2, {"\x83\xb1 ", "\x83\xb2"}},   // two-byte glyphs are not split
    {"", 3, {"", "", ""}},
  };
  for(const auto &c : cases) {
    snprintf(tmpString, TMP_STR_LENGTH, "%s", c.text);
    createSubstrings((int16_t)c.count);
    EXPECT_EQ(linesOf(c.count), c.lines) << c.text << " " << c.count;
  }
  // after any other item the text stays whole
  lastFunc = ITM_VIEW;
  snprintf(tmpString, TMP_STR_LENGTH, "%s", "ab" CR "cd");
  createSubstrings(4);
  EXPECT_STREQ(tmpString, "ab" CR "cd");
}

// AVIEW of ab, line break, cd: "  ab " on T, cd before X, nothing before Y
// and Z; PROMPT the same.
TEST_F(ViewTextLines, LinesOnTheFourRegisterLines) {
  setString(12, "ab" CR "cd");
  for(int16_t item : {(int16_t)ITM_AVIEW, (int16_t)ITM_PROMPT}) {
    lastFunc = item;
    char prefix[200] = "unchanged";
    int16_t width = -1;
    userTI(12, REGISTER_T, prefix, &width);
    EXPECT_STREQ(tmpString, "  ab ");
    EXPECT_STREQ(prefix, "unchanged");
    userTI(12, REGISTER_X, prefix, &width);
    EXPECT_STREQ(prefix, "cd");
    EXPECT_EQ(width, stringWidth("cd", &standardFont, true, true) + 1);
    userTI(12, REGISTER_Y, prefix, &width);
    EXPECT_STREQ(prefix, "");
    userTI(12, REGISTER_Z, prefix, &width);
    EXPECT_STREQ(prefix, "");
  }
  // not a string, not VIEW, not after AVIEW or PROMPT: nothing
  char prefix[200] = "unchanged";
  int16_t width = -1;
  lastFunc = ITM_AVIEW;
  setReal(13, "1");
  userTI(13, REGISTER_X, prefix, &width);
  temporaryInformation = TI_NO_INFO;
  userTI(12, REGISTER_X, prefix, &width);
  temporaryInformation = TI_VIEW_REGISTER;
  lastFunc = ITM_VIEW;
  userTI(12, REGISTER_X, prefix, &width);
  EXPECT_STREQ(prefix, "unchanged");
  EXPECT_EQ(width, -1);
}

// A 500-glyph text: no label passes its 200 bytes, none cuts a glyph.
TEST_F(ViewTextLines, LongLinesStayInTheirBuffer) {
  std::string text;
  for(int i = 0; i < 500; i++) {
    text += (i % 125 == 124) ? CR : "\x83\xb1";
  }
  setString(12, text.c_str());
  char buffer[264];
  int16_t width = 0;
  for(calcRegister_t line : {REGISTER_X, REGISTER_Y, REGISTER_Z}) {
    memset(buffer, 0x5A, sizeof(buffer));
    userTI(12, line, buffer, &width);
    const size_t length = strlen(buffer);
    EXPECT_GT(length, 190u) << line;
    EXPECT_LT(length, 200u) << line;
    EXPECT_EQ(length % 2, 0u) << line;   // whole glyphs
    for(size_t i = 200; i < sizeof(buffer); i++) {
      ASSERT_EQ(buffer[i], 0x5A) << line;
    }
  }
}

}  // namespace
