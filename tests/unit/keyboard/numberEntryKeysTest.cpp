// Number entry through the keys: press and release on the main layout, the
// entry line while typing, X after ENTER.
#include "support/keySequence.h"
#include "support/registerValues.h"

#include "settings/config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Types numbers key by key and checks the entry text while it is open, then the mode and the stack
// after ENTER. Each table row gives the keys, the input default and the expected results. A row
// with digits expects a long integer, compared as text; a row without expects a real, compared by
// value.
struct KeyEntryCase {
  std::vector<const char *> keys;
  uint8_t     inputDefault;
  const char *text;   // the entry text before ENTER
  const char *x;      // X after ENTER: a real's value, or "" for a long integer
  const char *digits; // the long integer's digits
};

// The same keys 1 2 give a real or a long integer, depending on the input default. A second point
// turns 1.2 into a fraction, so 1 . 2 . 4 is 1 2/4 or 1.5; deleting back past that point restores
// the decimal, and 5 then makes 1.25.
const KeyEntryCase keyEntryCases[] = {
  {{"1", "2"},                                   ID_DP,    "+12",      "12",      nullptr},
  {{"1", "2"},                                   ID_OMBRI, "+12",      "",        "12"},
  {{"1", ".", "5", "EEX", "3", "CHS"},           ID_DP,    "+1.5e-3",  "0.0015",  nullptr},
  {{"EEX", "2"},                                 ID_DP,    "+1.e+2",   "100",     nullptr},
  {{"1", ".", "2", ".", "4"},                    ID_DP,    "+1 2/4",   "1.5",     nullptr},
  {{"3", ".", ".", "4"},                         ID_DP,    "+3/4",     "0.75",    nullptr},
  {{"7", "CHS"},                                 ID_DP,    "-7",       "-7",      nullptr},
  {{"1", "EEX", "5", "BACKSPACE", "BACKSPACE"},  ID_DP,    "+1.",      "1",       nullptr},
  {{"1", ".", "2", ".", "3", "BACKSPACE", "BACKSPACE", "5"}, ID_DP, "+1.25", "1.25", nullptr},
  {{"4", "5", "BACKSPACE"},                      ID_OMBRI, "+4",       "",        "4"},
};

class NumberEntryKeys : public KeySequenceTest, public testing::WithParamInterface<KeyEntryCase> {};

TEST_P(NumberEntryKeys, TypedAndEntered) {
  const KeyEntryCase &c = GetParam();
  Input_Default = c.inputDefault;
  setStack("1", "2", "3", "4");
  // With the lift on, typing pushes the old X, 1, into Y, and ENTER's copy pushes it on to Z,
  // where the last check expects it.
  setSystemFlag(FLAG_ASLIFT);
  for(const char *key : c.keys) {
    tap(key);
    wait(50);
  }
  ASSERT_EQ(calcMode, CM_NIM);
  EXPECT_EQ(entryText(), c.text);
  tap("ENTER");
  wait(50);
  EXPECT_EQ(calcMode, CM_NORMAL);
  if(c.digits != nullptr) {
    ASSERT_EQ(getRegisterDataType(REGISTER_X), dtLongInteger);
    EXPECT_EQ(registerValues::longIntegerText(REGISTER_X), c.digits);
    ASSERT_EQ(getRegisterDataType(REGISTER_Y), dtLongInteger);
    EXPECT_EQ(registerValues::longIntegerText(REGISTER_Y), c.digits);
  }
  else {
    real34_t wanted, result;
    stringToReal34(&wanted, c.x, &ctxtReal34);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), dtReal34);
    realContext_t ctxt = ctxtReal34;
    // A zero result means equal values, however the digits and exponent are stored.
    real34Compare(&result, REGISTER_REAL34_DATA(REGISTER_X), &wanted, &ctxt);
    EXPECT_TRUE(real34IsZero(&result)) << text(REGISTER_X);
    EXPECT_EQ(text(REGISTER_Y), text(REGISTER_X));   // ENTER duplicates
  }
  EXPECT_EQ(text(REGISTER_Z), "1");
}

INSTANTIATE_TEST_SUITE_P(Keys, NumberEntryKeys, testing::ValuesIn(keyEntryCases));

TEST_F(KeySequenceTest, NumberEntryBackspaceToNothingRestoresTheStack) {
  setStack("1", "2", "3", "4");
  // The 5 lifted the stack, so deleting it must undo that lift too.
  keys({"5", "BACKSPACE"});
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(stack(), "1 2 3 4");
}

} // namespace
