// Error codes and their texts, MSG and ERR, details and the bug screen.
#include "core/entryState.h"
#include "core/screenRefreshMarks.h"
#include "support/calculatorFixture.h"

namespace {

using Errors = CalculatorTest;

TEST(ErrorTexts, TableOfTexts) {
  // The text of code 43 is split into two literals because a hex escape takes every hex digit that
  // follows it: "\xa2e1" would be read as one escape, not as a byte and the characters e1.
  const struct { int code; const char *text; } cases[] = {
    {0, "No error"},
    {1, "An argument exceeds the function domain"},
    {4, "Overflow at +\xa2\x1e"},
    {11, "RAM is full"},
    {33, "Output would exceed 508 characters"},
    {41, "Large \x83\x94 and opposite signs, may be a pole"},
    {43, "\xa2" "e1 initial guess lies out of the domain"},
    {55, "Cannot write file "},
    {64, "No string in alpha register"},
    {65, ""},
    {99, ""},
    {100, "  Loading state file ..."},
    {105, "  Re-calculating sums ... "},
    {107, "Backup restored"},
    {125, "Only available on the simulator"},
    {126, "Undo failed: likely no memory"},
  };
  for(const auto &c : cases) {
    EXPECT_STREQ(errorMessages[c.code], c.text) << c.code;
  }
  EXPECT_EQ(ERROR_NO_STRING_IN_ALPHA_REGISTER, LAST_ERROR_MESSAGE);
  EXPECT_EQ(ERROR_TI_UNDO_FAILED, 126);
  // The length must stay strictly below the limit, so that a buffer of ERROR_MESSAGE_TEXT_SIZE
  // bytes also holds the terminating null.
  for(int code = 0; code < NUMBER_OF_ERROR_CODES; code++) {
    EXPECT_LT(strlen(errorMessages[code]), (size_t)ERROR_MESSAGE_TEXT_SIZE);
  }
}

TEST_F(Errors, RaisingRecordsCodeAndLine) {
  displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_T, REGISTER_X);
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  EXPECT_EQ(errorMessageRegisterLine, REGISTER_T);
  EXPECT_EQ(screenUpdatingMode, SCRUPD_AUTO);
}

// A code of 0 or a register line outside 100 to 103 is reported on the bug screen and leaves
// lastErrorCode at ERROR_NONE.
TEST_F(Errors, BadArgumentsOpenTheBugScreenInstead) {
  testing::internal::CaptureStdout();
  displayCalcErrorMessage(0, REGISTER_Z, REGISTER_X);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(bugScreenCount, 1);
  EXPECT_NE(std::string(lastBugScreenText).find("In function displayCalcErrorMessage:0 is an unexpected value for errorCode!"), std::string::npos);
  // The first bad call leaves the calculator in CM_BUG_ON_SCREEN, where a further report is
  // ignored, so the mode is put back before the second one.
  calcMode = CM_NORMAL;
  displayCalcErrorMessage(ERROR_BAD_INPUT, 99, REGISTER_X);
  EXPECT_NE(std::string(lastBugScreenText).find("errMessageRegisterLine!Must be from 100 (register X) to 103 (register T)"), std::string::npos);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // The text is dropped, but the capture still has to be ended: googletest allows one stdout
  // capture at a time, and the next CaptureStdout would abort.
  testing::internal::GetCapturedStdout();
}

TEST_F(Errors, ASecondBugReportIsIgnored) {
  testing::internal::CaptureStdout();
  displayBugScreen("first");
  displayBugScreen("second");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(bugScreenCount, 1);
  EXPECT_EQ(calcMode, CM_BUG_ON_SCREEN);
  // Had the second report been handled too, the bug mode itself could have been stored as the mode
  // to return to.
  EXPECT_EQ(previousCalcMode, CM_NORMAL);
  EXPECT_NE(std::string(lastBugScreenText).find("first Try to reproduce this and report a bug. Press EXIT to leave."), std::string::npos);
}

TEST_F(Errors, ALongBugReportIsCutNotOverflowed) {
  std::string longText(2000, 'w');
  testing::internal::CaptureStdout();
  displayBugScreen(longText.c_str());
  testing::internal::GetCapturedStdout();
  EXPECT_LT(strlen(lastBugScreenText), sizeof(lastBugScreenText));
}

// A block is an empty line, the texts up to the first null and a closing empty line. "c" stands
// behind a null and is not printed; a null in first place gives the replacement text.
TEST(ErrorDetails, TheFirstNullEndsTheBlock) {
  testing::internal::CaptureStdout();
  moreInfoOnError("a", nullptr, "c", nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\na\n\n");
  testing::internal::CaptureStdout();
  moreInfoOnError(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nNo error message available!\n\n");
  testing::internal::CaptureStdout();
  moreInfoOnError("In function f:", "R\xa1\x91", nullptr, nullptr);
  // The two-byte code 0xA191 without its top bit is 0x2191, the Unicode up arrow, which UTF-8
  // writes as e2 86 91.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nIn function f:\nR\xe2\x86\x91\n\n");
}

TEST(ErrorDetails, NextWordIsBounded) {
  const char *text = "alpha  beta gammadeltaepsilon";
  int16_t pos = 0;
  char word[8];
  nextWord(text, &pos, word, sizeof(word));
  EXPECT_STREQ(word, "alpha");
  // Both blanks after "alpha" (positions 5 and 6) are skipped, so the position already points at
  // "beta".
  EXPECT_EQ(pos, 7);
  nextWord(text, &pos, word, sizeof(word));
  EXPECT_STREQ(word, "beta");
  nextWord(text, &pos, word, sizeof(word));
  EXPECT_STREQ(word, "gammade");  // cut to the buffer
  // The rest of the cut word is skipped as well: the position is at the end of the text, not at
  // "ltaepsilon".
  EXPECT_EQ(text[pos], 0);
}

TEST_F(Errors, ErrRaisesItsArgument) {
  setStack("1", "2", "3", "4");
  testing::internal::CaptureStdout();
  reallyRunFunction(ITM_ERR, ERROR_INVALID_DATA_TYPE_FOR_OP);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(errorMessageRegisterLine, REGISTER_Z);
  EXPECT_EQ(stack(), "1 2 3 4");
}

// The fraction is cut off, not rounded: 4.9 raises code 4 and 126.99 raises 126. 0.5 becomes 0,
// which is refused like 127, so 1 to 126 are accepted.
TEST_F(Errors, MsgRaisesTheCodeInX) {
  const struct { const char *x; uint8_t expected; } cases[] = {
    {"4.9", ERROR_OVERFLOW_PLUS_INF},
    {"1", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {"126.99", ERROR_TI_UNDO_FAILED},
    {"0.5", ERROR_OUT_OF_RANGE},
    {"127", ERROR_OUT_OF_RANGE},
    {"-3", ERROR_OUT_OF_RANGE},
    {"1E300", ERROR_OUT_OF_RANGE},
    {"NaN", ERROR_OUT_OF_RANGE},
  };
  for(const auto &c : cases) {
    // Several rows in succession expect ERROR_OUT_OF_RANGE; without the reset a row that raised
    // nothing would pass on the code of the row before.
    lastErrorCode = ERROR_NONE;
    setReal(REGISTER_X, c.x);
    testing::internal::CaptureStdout();
    fnErrorMessage(NOPARAM);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, c.expected) << c.x;
  }
}

TEST_F(Errors, MsgTakesLongIntegersAndRefusesOtherTypes) {
  uInt64ToLongIntegerRegister(12, false, REGISTER_X);
  fnErrorMessage(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_STACK_CLASH);
  lastErrorCode = ERROR_NONE;
  uInt64ToLongIntegerRegister(12, true, REGISTER_X);
  testing::internal::CaptureStdout();
  fnErrorMessage(NOPARAM);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);

  // A plain real is accepted as a code, so it is the angle unit on 24 that gets the second maker
  // refused. Lambdas without captures convert to the plain function pointers of the table.
  const struct { void (*make)(void); } makers[] = {
    {[] { setString(REGISTER_X, "24"); }},
    {[] { setReal(REGISTER_X, "24", amDegree); }},
  };
  for(const auto &m : makers) {
    lastErrorCode = ERROR_NONE;
    m.make();
    testing::internal::CaptureStdout();
    fnErrorMessage(NOPARAM);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
    EXPECT_NE(out.find("cannot be used for this function!"), std::string::npos);
  }
}

TEST_F(Errors, ReservedNameErrorsShowTheName) {
  // The name is handed over in errorMessage, so it must be there before the error is raised; the
  // finished text is built in tmpString.
  strcpy(errorMessage, "ACC");
  displayCalcErrorMessage(ERROR_RESERVED_VARIABLE_NAME, REGISTER_Z, REGISTER_X);
  EXPECT_STREQ(tmpString, "Reserved variable name: ACC");
}

}  // namespace
