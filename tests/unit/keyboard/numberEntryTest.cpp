// Number entry: the text the keystrokes build, the value closing puts into
// X, the refusals and errors of closing, and the display copy.
#include "support/calculatorFixture.h"
#include "support/registerValues.h"
#include "support/screenPictures.h"

#include "core/programState.h"
#include "core/temporaryInformation.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboardLayouts.h"
#include "keyboard/numberEntryDisplay.h"
#include "screen/inputLines.h"
#include "screen/lcdTick.h"
#include "settings/config.h"
#include "core/glyphNames.h"
#include "display/display.h"
#include "mathematics/shortIntegers.h"
#include "keyboard/numberEntry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Items by one character: digits and A-F as themselves, '.' radix, 'n' CHS, 'c' the complex key, '#' the base mark, '<'
// backspace, 'p' pi, 'x' EXIT, 'e' the exponent key.
int16_t itemOf(char c) {
  // The offset works only while the codes of the digits, and below those of A to F, run on without
  // gaps: '7' gives ITM_0 + 7 and 'C' gives ITM_A + 2.
  if(c >= '0' && c <= '9') return (int16_t)(ITM_0 + (c - '0'));
  if(c >= 'A' && c <= 'F') return (int16_t)(ITM_A + (c - 'A'));
  switch(c) {
    case '.': return ITM_PERIOD;
    case 'e': return ITM_EXPONENT;
    case 'n': return ITM_CHS;
    case 'c': return ITM_CC;
    case '#': return ITM_HASH_Zorb;
    case '<': return ITM_BACKSPACE;
    case 'p': return ITM_CONSTpi;
    case 'x': return ITM_EXIT1;
    // ADD_FAILURE marks the test as failed but does not stop it, so a value still has to be
    // returned. A typing mistake in a key string therefore shows up as a failed test.
    default:  ADD_FAILURE() << "no item for " << c; return ITM_NOP;
  }
}

// Each test types through the same entry point, addItemToNimBuffer, and then looks at the globals
// it changes: calcMode, aimBuffer, nimNumberPart, nimBufferDisplay, lastErrorCode and the stack.
// These globals outlive a test, which is why SetUp sets them again and loops over cases have to
// clean up after each round.
class NumberEntryTest : public CalculatorTest {
protected:
  // Fixes the settings that decide how a typed text is read and shown, so that a case needs to
  // change only the one it is about. The base SetUp has to run first, because the values set here
  // are meant to replace its own.
  void SetUp() override {
    CalculatorTest::SetUp();
    calcModeNormal();
    Input_Default       = ID_DP;
    exponentLimit       = 6145;
    grpGroupingLeft     = 3;
    grpGroupingRight    = 3;
    gapItemLeft         = ITM_SPACE_PUNCTUATION;
    gapItemRight        = ITM_SPACE_PUNCTUATION;
    gapItemRadix        = ITM_PERIOD;
    // Zero means that no base is pending. Any other value would turn a plain entry such as 17 into
    // a short integer when it closes.
    lastIntegerBase     = 0;
    // The denominator used when a fraction is closed without one: "1.2." then reads as 1 2/4,
    // which is 1.5.
    lastDenominator     = 4;
    currentAngularMode  = amDegree;
    calcModel           = USER_Pelmo;
    temporaryFlagRect   = false;
    temporaryFlagPolar  = false;
    shortIntegerMode    = SIM_2COMPL;
    fnSetWordSize(64);
    for(int32_t flag : {FLAG_POLAR, FLAG_SPCRES, FLAG_FRACT, FLAG_IRFRAC, FLAG_IRFRQ, FLAG_CPXj, FLAG_MULTx}) {
      _clearSystemFlag(flag);
    }
    aimBuffer[0]  = 0;
    nimNumberPart = NP_EMPTY;
    lastErrorCode = ERROR_NONE;
    programRunStop = PGM_STOPPED;
    // X is 1, Y 2, Z 3 and T 4. With stack lift enabled, opening an entry moves these up one
    // level, so a correct single lift is recognised by 1 in Y and 3 in T, while the old 4 is gone.
    setStack("1", "2", "3", "4");
    setSystemFlag(FLAG_ASLIFT);
  }

  // A test that stops at a failed assertion can leave an entry open or a small word size behind.
  // Both are put back here so that the failure does not spread into the next test.
  void TearDown() override {
    if(calcMode == CM_NIM) {
      calcModeNormal();
    }
    aimBuffer[0] = 0;
    fnSetWordSize(64);
  }

  // Keys are fed one at a time and the entry may close before the string ends, as "5#16" does at
  // the 6. Keys after that point would start a new entry, so callers check calcMode before they
  // rely on an open one.
  static void type(const char *keys) {
    for(const char *c = keys; *c != 0; c++) {
      addItemToNimBuffer(itemOf(*c));
    }
  }

  // Drops the open entry and what it lifted, ready for the next case.
  static void dropEntry(void) {
    // Leaving entry mode alone would keep the lifted stack. The undo after it brings back the
    // registers from before the entry, and the emptied buffer keeps the old text out of the next
    // case.
    calcModeNormal();
    undo();
    aimBuffer[0] = 0;
  }

  static bool realIs(calcRegister_t regist, const char *expected) {
    // The data is read as a real34 only once the type is known to match. A long integer 5 or a
    // complex 5 therefore counts as different from the real 5.
    if(getRegisterDataType(regist) != dtReal34) {
      return false;
    }
    return sameValue(REGISTER_REAL34_DATA(regist), expected);
  }

  // Compares by value and not by digits or exponent, so "1500" matches a number typed as 1.5e3.
  // There is no tolerance: a result such as 1 2/3 has to agree in all 34 digits.
  static bool sameValue(const real34_t *value, const char *expected) {
    real34_t wanted, result;
    stringToReal34(&wanted, expected, &ctxtReal34);
    // The comparison works on a copy of the context, so status flags it may raise do not end up in
    // the shared ctxtReal34.
    realContext_t ctxt = ctxtReal34;
    real34Compare(&result, value, &wanted, &ctxt);
    // A zero result means equal. Comparing with a NaN yields a NaN, which must not pass as
    // equality.
    return real34IsZero(&result) && !real34IsNaN(&result);
  }

  // The stack as before an entry that was refused.
  static void expectStackUntouched(void) {
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_EQ(stack(), "1 2 3 4");
  }
};

// ---------------------------------------------------------------------------
// Texts and values of complete entries
// ---------------------------------------------------------------------------
struct EntryCase {
  // Written in the characters of itemOf. The place of 'n' matters: in "1.5ne3n" the first one
  // negates the mantissa and the second the exponent, giving -1.5e-3.
  const char *keys;
  uint8_t     inputDefault;
  const char *text;      // the entry text before closing
  uint32_t    type;      // data type of X after closing
  const char *re;        // value (real part), long integer digits, or short integer word in decimal
  const char *im;        // imaginary part, or the base of a short integer
};

// Short integer rows carry no text, because the last base digit closes the entry before it could
// be compared. Their value is the raw 64-bit word: "5n#10" is 2^64 - 5 = 18446744073709551611.
// Where keys are refused, the text shows what was kept: a denominator stops at nine digits, so
// "1.2.1234567891" closes as 1 + 2/123456789.
const EntryCase entryCases[] = {
  // integers and the input default
  {"123",      ID_DP,     "+123",        dtReal34,       "123",    nullptr},
  {"123",      ID_OMBRI,  "+123",        dtLongInteger,  "123",    nullptr},
  {"123",      ID_LI,     "+123",        dtLongInteger,  "123",    nullptr},
  {"5",        ID_CPXDP,  "+5",          dtComplex34,    "5",      "0"},
  {"1.5",      ID_LI,     "+15",         dtLongInteger,  "15",     nullptr},   // no radix key under ID_LI
  {"1.5",      ID_CPXDP,  "+1.5",        dtComplex34,    "1.5",    "0"},
  {"12n",      ID_OMBRI,  "-12",         dtLongInteger,  "-12",    nullptr},
  {".5",       ID_DP,     "+0.5",        dtReal34,       "0.5",    nullptr},
  // exponents
  {"1.5e3",    ID_DP,     "+1.5e+3",     dtReal34,       "1500",   nullptr},
  {"1.5e3n",   ID_DP,     "+1.5e-3",     dtReal34,       "0.0015", nullptr},
  {"1.5ne3n",  ID_DP,     "-1.5e-3",     dtReal34,       "-0.0015", nullptr},
  {"e",        ID_DP,     "+1.e+",       dtReal34,       "1",      nullptr},
  {"1e05",     ID_DP,     "+1.e+5",      dtReal34,       "1e5",    nullptr},
  {"en0",      ID_DP,     "+1.e-",       dtReal34,       "1",      nullptr},
  {"2e0n",     ID_DP,     "+2.e-",       dtReal34,       "2",      nullptr},
  {"4e12",     ID_OMBRI,  "+4.e+12",     dtReal34,       "4e12",   nullptr},
  // fractions
  {"1.2.3",    ID_DP,     "+1 2/3",      dtReal34,       "1.666666666666666666666666666666667", nullptr},
  {"3..4",     ID_DP,     "+3/4",        dtReal34,       "0.75",   nullptr},
  {"1.2.",     ID_DP,     "+1 2/",       dtReal34,       "1.5",    nullptr},   // the last denominator, 4
  {"1.2.0",    ID_DP,     "+1 2/",       dtReal34,       "1.5",    nullptr},   // no leading 0 in a denominator
  {"3..4n",    ID_DP,     "-3/4",        dtReal34,       "-0.75",  nullptr},
  {"1.2.1234567891", ID_DP, "+1 2/123456789", dtReal34,  "1.000000016200000147420001341522012", nullptr},
  {"1.1234567890.", ID_DP,  "+1.1234567890", dtReal34,  "1.123456789", nullptr},   // numerator above 999999999
  {"1234567890..", ID_DP,   "+1234567890.",  dtReal34,  "1234567890",  nullptr},
  // complex numbers
  {"2c3",      ID_DP,     "+2.+i3",      dtComplex34,    "2",      "3"},
  {"0c",       ID_DP,     "+0.+i",       dtComplex34,    "0",      "1"},
  {"1.5c2.5",  ID_DP,     "+1.5+i2.5",   dtComplex34,    "1.5",    "2.5"},
  {"1c2n",     ID_DP,     "+1.-i2",      dtComplex34,    "1",      "-2"},
  {"1ce2",     ID_DP,     "+1.+i1.e+2",  dtComplex34,    "1",      "100"},
  {"1c00",     ID_DP,     "+1.+i0",      dtComplex34,    "1",      "0"},
  {"1c05",     ID_DP,     "+1.+i5",      dtComplex34,    "1",      "5"},
  {"1.2.3c1..2", ID_DP,   "+1 2/3+i1/2", dtComplex34,    "1.666666666666666666666666666666667", "0.5"},
  {"1.5ecc2",  ID_DP,     "+1.5+i2",     dtComplex34,    "1.5",    "2"},       // an empty exponent goes first
  {"1c.5",     ID_DP,     "+1.+i0.5",    dtComplex34,    "1",      "0.5"},
  // short integers
  {"4#5",      ID_DP,     "",            dtShortInteger, "4",      "5"},
  {"101#2",    ID_DP,     "",            dtShortInteger, "5",      "2"},
  {"1#016",    ID_DP,     "",            dtShortInteger, "1",      "16"},
  {"1A#16",    ID_DP,     "",            dtShortInteger, "26",     "16"},
  {"5n#10",    ID_DP,     "",            dtShortInteger, "18446744073709551611", "10"},
};

// Runs the fixture's SetUp anew for each row of entryCases, so no row sees the stack, pending base
// or default denominator left by another.
class NumberEntryCases : public NumberEntryTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(NumberEntryCases, TextAndValue) {
  const EntryCase &c = GetParam();
  // Has to be set before the first key, since the input default already affects typing: under
  // ID_LI the radix key adds nothing and "1.5" becomes 15.
  Input_Default = c.inputDefault;
  type(c.keys);
  // Short integers have closed by themselves during type, so only the other types still have an
  // open entry to inspect and close.
  if(c.type != dtShortInteger) {
    ASSERT_EQ(calcMode, CM_NIM) << c.keys;
    EXPECT_STREQ(aimBuffer, c.text) << c.keys;
    // the typed number is in X only when the entry closes; the stack was lifted
    EXPECT_TRUE(realIs(REGISTER_Y, "1")) << c.keys;
    closeNim();
  }
  ASSERT_EQ(calcMode, CM_NORMAL) << c.keys;
  ASSERT_EQ(lastErrorCode, ERROR_NONE) << c.keys;
  ASSERT_EQ(getRegisterDataType(REGISTER_X), c.type) << c.keys;
  // The type was asserted above, so each branch may read the register data in its own layout. A
  // complex number holds two real34 values in a row, which is why the imaginary part is found at +
  // 1.
  switch(c.type) {
    case dtReal34:
      EXPECT_TRUE(realIs(REGISTER_X, c.re)) << c.keys << " gives " << text(REGISTER_X);
      break;
    case dtLongInteger:
      EXPECT_EQ(registerValues::longIntegerText(REGISTER_X), c.re) << c.keys;
      break;
    case dtComplex34:
      EXPECT_TRUE(sameValue(REGISTER_REAL34_DATA(REGISTER_X), c.re)) << c.keys;
      EXPECT_TRUE(sameValue(REGISTER_REAL34_DATA(REGISTER_X) + 1, c.im)) << c.keys;
      break;
    case dtShortInteger:
      EXPECT_EQ(std::to_string(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X)), c.re) << c.keys;
      // A short integer keeps its base in the register tag, apart from the value.
      EXPECT_EQ(std::to_string(getRegisterTag(REGISTER_X)), c.im) << c.keys;
      break;
    default:
      break;
  }
  // Checked again after closing: had closing lifted the stack a second time, the 1 would now be in
  // Z and T would hold 2.
  EXPECT_TRUE(realIs(REGISTER_Y, "1")) << c.keys;
  EXPECT_TRUE(realIs(REGISTER_T, "3")) << c.keys;
  EXPECT_EQ(nimNumberPart, NP_EMPTY);
}

INSTANTIATE_TEST_SUITE_P(Entries, NumberEntryCases, testing::ValuesIn(entryCases));

// FLAG_IRFRQ decides which display a typed fraction turns on. While it is clear, closing 3/4 sets
// FLAG_FRACT; once it is set, closing 1 2/3 sets FLAG_IRFRAC and leaves FLAG_FRACT alone.
// FLAG_FRACT is cleared in between, as it would otherwise still be set from the first entry.
TEST_F(NumberEntryTest, FractionsSwitchTheDisplayToFractions) {
  type("3..4");
  closeNim();
  EXPECT_TRUE(getSystemFlag(FLAG_FRACT));
  _setSystemFlag(FLAG_IRFRQ);
  _clearSystemFlag(FLAG_FRACT);
  type("1.2.3");
  closeNim();
  EXPECT_TRUE(getSystemFlag(FLAG_IRFRAC));
  EXPECT_FALSE(getSystemFlag(FLAG_FRACT));
}

// Closing 1 1/8 stores 8 in place of the 4 from SetUp. The second entry has no denominator and so
// reads as 3 1/8 = 3.125; with the old value it would be 3.25.
TEST_F(NumberEntryTest, TypedDenominatorBecomesTheDefault) {
  type("1.1.8");
  closeNim();
  EXPECT_EQ(lastDenominator, 8u);
  type("3.1.");
  closeNim();
  EXPECT_TRUE(realIs(REGISTER_X, "3.125"));
}

TEST_F(NumberEntryTest, PolarEntries) {
  setSystemFlag(FLAG_POLAR);
  // An angle left empty counts as 0, so the result is 2 at angle 0. This differs from rectangular
  // entry, where an empty imaginary part counts as 1 and "0c" gives i.
  type("2c");
  closeNim();
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(sameValue(REGISTER_REAL34_DATA(REGISTER_X), "2"));
  EXPECT_TRUE(sameValue(REGISTER_REAL34_DATA(REGISTER_X) + 1, "0"));
  EXPECT_NE(getRegisterTag(REGISTER_X) & amPolar, 0u);

  // -2 at 90 degrees is 2 at 270 degrees: 0 - 2i
  type("2nc90");
  closeNim();
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  // Converting from polar form can leave a tiny rounding remainder in the real part, so it is not
  // compared with 0 exactly. The comparison yields a negative number when |re| is below 1e-30, and
  // that sign is what gets tested.
  real34_t limit, re;
  stringToReal34(&limit, "1e-30", &ctxtReal34);
  real34CopyAbs(&re, REGISTER_REAL34_DATA(REGISTER_X));
  real34_t compare;
  realContext_t ctxt = ctxtReal34;
  real34Compare(&compare, &re, &limit, &ctxt);
  EXPECT_TRUE(real34IsNegative(&compare)) << "real part not 0";
  EXPECT_TRUE(sameValue(REGISTER_REAL34_DATA(REGISTER_X) + 1, "-2"));

  // the polar key forces polar form with FLAG_POLAR clear
  _clearSystemFlag(FLAG_POLAR);
  // This flag serves one entry only: closing uses it and clears it, as the last check of this test
  // shows.
  temporaryFlagPolar = true;
  type("3c");
  closeNim();
  EXPECT_TRUE(sameValue(REGISTER_REAL34_DATA(REGISTER_X), "3"));
  EXPECT_TRUE(sameValue(REGISTER_REAL34_DATA(REGISTER_X) + 1, "0"));
  EXPECT_FALSE(temporaryFlagPolar);
}

TEST_F(NumberEntryTest, ImaginaryPiClosesTheEntry) {
  // The pi key supplies the whole imaginary part, so the entry closes without closeNim and X
  // becomes 1 + i pi.
  type("1cp");
  EXPECT_EQ(calcMode, CM_NORMAL);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(sameValue(REGISTER_REAL34_DATA(REGISTER_X) + 1, "3.141592653589793238462643383279503"));
  EXPECT_TRUE(realIs(REGISTER_Y, "1"));
}

TEST_F(NumberEntryTest, BaseDigitsCloseOrWait) {
  // A base digit 1 may still grow into 10 to 16, so the entry waits. The 7 would make 17 and is
  // dropped without touching the text, after which the 6 completes base 16 and closes the entry.
  type("5#1");
  EXPECT_EQ(calcMode, CM_NIM);
  type("7");
  EXPECT_STREQ(aimBuffer, "+5#1");   // base 17 refused
  type("6");
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
  EXPECT_EQ(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), 5u);
}

TEST_F(NumberEntryTest, BaseKeysAfterTheBaseMark) {
  // After the base mark these keys pick a base at once and no digits are needed. The text 11 read
  // in base b is b + 1, so one formula covers every row: 3 in base 2, 9 in base 8, 11 in base 10
  // and 17 in base 16.
  const struct { int16_t item; uint32_t base; } keys[] = {{ITM_1ONX, 2}, {ITM_RCL, 16}, {ITM_EXPONENT, 8}, {ITM_ENTER, 10}, {ITM_LOG10, 10}};
  for(const auto &k : keys) {
    type("11#");
    addItemToNimBuffer(k.item);
    ASSERT_EQ(calcMode, CM_NORMAL) << k.item;
    ASSERT_EQ(getRegisterDataType(REGISTER_X), dtShortInteger) << k.item;
    EXPECT_EQ(getRegisterTag(REGISTER_X), k.base) << k.item;
    EXPECT_EQ(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), k.base + 1) << k.item;
  }
  type("11#");
  // A key that names no base gives up the mark: the entry closes as the plain number 11, typed as
  // a real because the input default is ID_DP.
  addItemToNimBuffer(ITM_Rdown);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_TRUE(realIs(REGISTER_X, "11"));
}

TEST_F(NumberEntryTest, PendingBaseIsAppendedAtClose) {
  // No base mark is typed here. Closing takes the pending base as if it had been entered, so 17 in
  // base 8 is 1 * 8 + 7 = 15.
  lastIntegerBase = 8;
  type("17");
  closeNim();
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtShortInteger);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 8u);
  EXPECT_EQ(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), 15u);
}

TEST_F(NumberEntryTest, WordSizeBounds) {
  // With 8 bits, negative numbers are held in two's complement within the word: -128 is 0x80, and
  // -5 is 256 - 5 = 251 = 0xFB. The bits above the word stay clear, so the whole 64-bit value can
  // be compared.
  fnSetWordSize(8);
  type("FF#16");
  EXPECT_EQ(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), 255u);
  type("128n#10");
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), 0x80u);   // the lowest value of the signed range
  type("5n#10");
  EXPECT_EQ(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), 0xFBu);
}

// ---------------------------------------------------------------------------
// Incomplete entries stay open, unchanged
// ---------------------------------------------------------------------------
TEST_F(NumberEntryTest, IncompleteEntriesStayOpen) {
  // Each of these texts lacks something closing needs: digits after the sign, a base for the
  // hexadecimal digit, or the number of the base. closeNim then has to return with text, part and
  // mode unchanged and without an error, so that typing can go on.
  const struct { const char *keys; const char *text; uint8_t part; } cases[] = {
    {"5n<",  "-",     NP_INT_10},
    {"1A.",  "+1A",   NP_INT_16},     // the radix key dropped the pending base 16
    {"12#",  "+12#",  NP_INT_BASE},
  };
  for(const auto &c : cases) {
    type(c.keys);
    closeNim();
    ASSERT_EQ(calcMode, CM_NIM) << c.keys;
    EXPECT_STREQ(aimBuffer, c.text) << c.keys;
    EXPECT_EQ(nimNumberPart, c.part) << c.keys;
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.keys;
    EXPECT_TRUE(realIs(REGISTER_Y, "1")) << c.keys;
    // The entry is still open at this point, so without this the keys of the next case would be
    // appended to it.
    dropEntry();
  }
  // the open hexadecimal entry closes once it has its base
  type("1A.#16");
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), 26u);
}

// ---------------------------------------------------------------------------
// Refused entries: the message, and the stack as before the entry
// ---------------------------------------------------------------------------
TEST_F(NumberEntryTest, RefusedEntriesLeaveTheStack) {
  // The 8-bit limits depend on the base. Base 10 is held to the signed range -128 to 127, so 200
  // and -129 fail, while base 16 may fill the word up to FF; the digits 256 in base 16 are 598 and
  // fail. An exponent of 6145 with mantissa 9.9 lies above the largest real34, just under 1e6145,
  // and the sign selects which overflow error appears.
  const struct { const char *keys; uint8_t wordSize; uint32_t denominator; uint8_t error; } cases[] = {
    {"12#2",    64, 4, ERROR_INVALID_INTEGER_INPUT},   // digit 2 in base 2
    {"9#9",     64, 4, ERROR_INVALID_INTEGER_INPUT},
    {"12#1",    64, 4, ERROR_INVALID_INTEGER_INPUT},   // base 1
    {"12#0",    64, 4, ERROR_INVALID_INTEGER_INPUT},   // base 0
    {"200#10",   8, 4, ERROR_WORD_SIZE_TOO_SMALL},
    {"129n#10",  8, 4, ERROR_WORD_SIZE_TOO_SMALL},
    {"256#16",   8, 4, ERROR_WORD_SIZE_TOO_SMALL},
    {"1.2.",    64, 0, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},   // denominator 0
    {"9.9e6145", 64, 4, ERROR_OVERFLOW_PLUS_INF},
    {"9.9ne6145", 64, 4, ERROR_OVERFLOW_MINUS_INF},
    {"9c9e6145", 64, 4, ERROR_OVERFLOW_PLUS_INF},
  };
  for(const auto &c : cases) {
    fnSetWordSize(c.wordSize);
    lastDenominator = c.denominator;
    type(c.keys);
    // Some short integer cases may already have been closed and refused while typing. Others, such
    // as "12#1", still wait for a second base digit and are refused only by closeNim.
    if(calcMode == CM_NIM) {
      closeNim();
    }
    EXPECT_EQ(lastErrorCode, c.error) << c.keys;
    expectStackUntouched();
    EXPECT_EQ(nimNumberPart, NP_EMPTY) << c.keys;
    EXPECT_EQ(getRegisterDataType(REGISTER_X), dtReal34) << c.keys;
    // Neither the error nor the lift setting is reset by typing alone as far as the cases rely on
    // it, so both are put back to give each row the same start. dropEntry is not needed, as a
    // refused entry has already restored the stack.
    lastErrorCode = ERROR_NONE;
    setSystemFlag(FLAG_ASLIFT);
  }
}

TEST_F(NumberEntryTest, ZeroDenominatorAllowedWithSpecialResults) {
  // With this flag set, the "1.2." that is refused above for a denominator of 0 is accepted, and 1
  // + 2/0 is stored as infinity.
  setSystemFlag(FLAG_SPCRES);
  lastDenominator = 0;
  type("1.2.");
  closeNim();
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtReal34);
  EXPECT_TRUE(real34IsInfinite(REGISTER_REAL34_DATA(REGISTER_X)));
}

// ---------------------------------------------------------------------------
// Backspace
// ---------------------------------------------------------------------------
TEST_F(NumberEntryTest, BackspaceThroughEachForm) {
  // One backspace can take back more than one character, since it undoes what a key added. In
  // "2c3<<" the first removes the 3 and the second removes the joint together with the radix mark
  // the complex key had put in, leaving "+2". In "1.2.3<<" the fraction form turns back into the
  // decimal 1.2. The part is checked as well, as it decides how the next key is taken.
  const struct { const char *keys; const char *text; uint8_t part; } cases[] = {
    {"1e5<",      "+1.e+",   NP_REAL_EXPONENT},
    {"1e5<<",     "+1.",     NP_REAL_FLOAT_PART},
    {"1e5<<<",    "+1",      NP_INT_10},
    {"1.2.3<",    "+1 2/",   NP_FRACTION_DENOMINATOR},
    {"1.2.3<<",   "+1.2",    NP_REAL_FLOAT_PART},
    {"3..4<<",    "+3.",     NP_REAL_FLOAT_PART},
    {"2c3<",      "+2.+i",   NP_COMPLEX_INT_PART},
    {"2c3<<",     "+2",      NP_INT_10},
    {"2.5c3<<",   "+2.5",    NP_REAL_FLOAT_PART},
    {"2c3e4<<",   "+2.+i3.", NP_COMPLEX_FLOAT_PART},
    {"2c3.4<<",   "+2.+i3",  NP_COMPLEX_INT_PART},
    {"1A<",       "+1",      NP_INT_10},
    {"12#1<",     "+12#",    NP_INT_BASE},
    {"12#1<<",    "+12",     NP_INT_10},
    {"1A#1<<",    "+1A",     NP_INT_16},
    {"5n<",       "-",       NP_INT_10},
  };
  for(const auto &c : cases) {
    type(c.keys);
    ASSERT_EQ(calcMode, CM_NIM) << c.keys;
    EXPECT_STREQ(aimBuffer, c.text) << c.keys;
    EXPECT_EQ(nimNumberPart, c.part) << c.keys;
    dropEntry();
    // Typing a digit from A to F leaves base 16 pending and dropEntry does not reset it, so the
    // next case would inherit it.
    lastIntegerBase = 0;
  }
  // a backspaced entry closes as what is left
  type("2c3<<4");
  closeNim();
  EXPECT_TRUE(realIs(REGISTER_X, "24"));
}

TEST_F(NumberEntryTest, BackspaceOverTheLastDigitEndsTheEntry) {
  // "e" alone writes "+1.e+", so it takes three backspaces to remove the exponent, the radix mark
  // and the 1. The entry then ends by itself and undoes its lift, which is why the loop needs no
  // dropEntry. An entry with a typed sign behaves differently: "5n<" keeps "-" and stays open.
  for(const char *keys : {"5<", "1.<<", "e<<<", "A<"}) {
    type(keys);
    EXPECT_EQ(calcMode, CM_NORMAL) << keys;
    EXPECT_EQ(stack(), "1 2 3 4") << keys;
    EXPECT_EQ(aimBuffer[0], 0) << keys;
  }
}

// ---------------------------------------------------------------------------
// Long entries never overrun the text or its display copy
// ---------------------------------------------------------------------------
TEST_F(NumberEntryTest, LongDigitStringsAreBounded) {
  // Each prefix leads into another part of a number, such as fraction digits, an imaginary part or
  // a denominator, because a limit missing in one part would not be noticed in the others.
  const char *prefixes[] = {"", "1.", "1c", "1c1.", "1.2.", "1..", "1e5c1.", "1A"};
  for(const char *prefix : prefixes) {
    for(uint8_t grouping : {0, 1, 3}) {
      grpGroupingLeft  = grouping;
      grpGroupingRight = grouping;
      type(prefix);
      size_t lengthBefore = 0;
      for(int i = 0; i < 150; i++) {
        // By the 130th digit the entry has to be full. The length is taken here and compared after
        // the loop, so the last 20 digits must all have been refused.
        if(i == 130) {
          lengthBefore = strlen(aimBuffer);
        }
        // Cycles through 1 to 9 and leaves out 0, which is dropped at the start of some parts and
        // would blur the count.
        addItemToNimBuffer((int16_t)(ITM_1 + i % 9));
        ASSERT_EQ(calcMode, CM_NIM) << prefix;
        ASSERT_LE(strlen(aimBuffer), (size_t)NIM_TEXT_LIMIT) << prefix;
        // The comparison is strict because the terminating zero needs a place in the buffer too.
        ASSERT_LT(strlen(nimBufferDisplay), (size_t)NIM_BUFFER_LENGTH) << prefix;
      }
      EXPECT_EQ(strlen(aimBuffer), lengthBefore) << prefix << ": the last digits were refused";
      EXPECT_TRUE(nimTextFitsLine(nimBufferDisplay)) << prefix;
      // the refused digits changed nothing: the display copy is that of the text
      std::string before = nimBufferDisplay;
      // The copy is rebuilt from aimBuffer alone. A difference would mean that a refused digit had
      // been taken out of the text but had left a trace in the display.
      ASSERT_TRUE(rebuildNimBufferDisplay());
      EXPECT_EQ(before, std::string(nimBufferDisplay)) << prefix;
      dropEntry();
      lastIntegerBase = 0;
    }
  }
}

TEST_F(NumberEntryTest, LongIntegerEntryClosesWithItsDigits) {
  Input_Default = ID_OMBRI;
  std::string typed;
  for(int i = 0; i < 300; i++) {
    addItemToNimBuffer((int16_t)(ITM_1 + i % 9));
  }
  // Skips the sign in front. More digits are typed than the buffer takes, so the expected value is
  // read back from the accepted text and not built from the 300 keys.
  typed = aimBuffer + 1;
  EXPECT_GT(typed.size(), 20u);
  closeNim();
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtLongInteger);
  EXPECT_EQ(registerValues::longIntegerText(REGISTER_X), typed);
}

// ---------------------------------------------------------------------------
// The display copy
// ---------------------------------------------------------------------------

// The expected copy from a pattern: '_' stands for the integer separator,
// '~' for the fraction separator, ',' for the radix mark.
std::string expectedCopy(const char *pattern) {
  // The display copy begins with a hair space, with or without a minus sign, so each expected text
  // starts with it as well.
  std::string copy = STD_SPACE_HAIR;
  for(const char *c = pattern; *c != 0; c++) {
    const char *piece = nullptr;
    if(*c == '_')      piece = separatorLeft();
    else if(*c == '~') piece = separatorRight();
    else if(*c == ',') piece = radixText();
    if(piece == nullptr) {
      copy += *c;
    }
    else {
      copy += piece[0];
      // A glyph takes one or two bytes. A second byte of 1 marks a one-byte glyph and is no part
      // of the text, so it is left out.
      if((uint8_t)piece[1] != 1) {
        copy += piece[1];
      }
    }
  }
  return copy;
}

TEST_F(NumberEntryTest, DisplayCopyGroupsDigits) {
  // The group size follows the pending base as well as the settings: with 3 set, base 2 still
  // groups by four (10 1101) and base 16 by two (1 23 45), while base 10 keeps three. A digit from
  // A to F brings in the grouping by two by itself, as "1AB" shows.
  const struct { const char *keys; uint8_t left; uint8_t right; uint32_t base; const char *pattern; } cases[] = {
    {"1234567",  3, 3, 0,  "1_234_567"},
    {"123",      3, 3, 0,  "123"},
    {"1234",     1, 3, 0,  "1_2_3_4"},
    {"1234567",  0, 3, 0,  "1234567"},
    {"1.2345",   3, 3, 0,  "1,234~5"},
    {"1.2345",   3, 0, 0,  "1,2345"},
    {"123n",     3, 3, 0,  "-123"},
    {"101101",   3, 3, 2,  "10_1101"},
    {"12345",    3, 3, 16, "1_23_45"},
    {"1234",     3, 3, 10, "1_234"},
    {"1AB",      3, 3, 0,  "1_AB"},
    {"12#1",     3, 3, 0,  "12#1"},
  };
  for(const auto &c : cases) {
    grpGroupingLeft  = c.left;
    grpGroupingRight = c.right;
    // Set before typing, because the display copy is made while the keys arrive.
    lastIntegerBase  = c.base;
    type(c.keys);
    ASSERT_EQ(calcMode, CM_NIM) << c.keys;
    EXPECT_EQ(std::string(nimBufferDisplay), expectedCopy(c.pattern)) << c.keys;
    dropEntry();
    lastIntegerBase = 0;
  }
}

TEST_F(NumberEntryTest, DisplayCopyOfOtherRadixMarks) {
  gapItemRadix = ITM_COMMA;
  gapItemRight = ITM_PERIOD;
  type("1.2345c6.7");
  // The second half has no hair space of its own at the front, so substr(2) cuts off the two bytes
  // that expectedCopy put there.
  EXPECT_EQ(std::string(nimBufferDisplay), expectedCopy("1,234~5") + STD_SPACE_HAIR "+" STD_op_i STD_DOT + expectedCopy("6,7").substr(2));
}

TEST_F(NumberEntryTest, DisplayCopyOfExponentsFractionsAndComplexNumbers) {
  const std::string mult = STD_DOT STD_SUB_10;
  // Only the end of the copy is compared, as that is where the last key shows. In "1.2.c" no
  // denominator is typed, yet the complex key has to finish the fraction: the default 4 is filled
  // in with the same glyph that ends "3..4".
  const struct { const char *keys; std::string tail; } cases[] = {
    {"en",     std::string(STD_SUP_MINUS)},
    {"e0",     std::string(STD_SUP_0)},
    {"e",      ""},
    {"1.2.",   std::string(STD_SPACE_4_PER_EM) + "\xa1\x62" STD_SPACE_HAIR "/"},
    {"1.2.3",  std::string(STD_SPACE_4_PER_EM) + "\xa1\x62" STD_SPACE_HAIR "/" "\xa0\x83"},
    {"3..4",   std::string("\xa1\x63") + STD_SPACE_HAIR "/" "\xa0\x84"},
    {"1.2.c",  std::string(STD_SPACE_4_PER_EM) + "\xa1\x62" STD_SPACE_HAIR "/" "\xa0\x84" STD_SPACE_HAIR "+" STD_op_i STD_DOT},
    {"2c",     std::string(STD_SPACE_HAIR "+" STD_op_i STD_DOT)},
    {"2cn5",   std::string(STD_SPACE_HAIR "-" STD_op_i STD_DOT "5")},
  };
  for(const auto &c : cases) {
    type(c.keys);
    ASSERT_EQ(calcMode, CM_NIM) << c.keys;
    const std::string copy = nimBufferDisplay;
    // Stops here when the copy is too short. The subtraction on the next line would otherwise wrap
    // around and make substr throw.
    ASSERT_GE(copy.size(), c.tail.size()) << c.keys;
    EXPECT_EQ(copy.substr(copy.size() - c.tail.size()), c.tail) << c.keys;
    if(c.keys[0] == 'e') {
      EXPECT_NE(copy.find(mult), std::string::npos) << c.keys;
    }
    if(strcmp(c.keys, "2c") == 0) {
      // an integer real part shows no radix mark, though the text holds one
      EXPECT_EQ(copy, std::string(STD_SPACE_HAIR "2" STD_SPACE_HAIR "+" STD_op_i STD_DOT));
    }
    dropEntry();
  }
}

TEST_F(NumberEntryTest, PolarJointInTheDisplayCopy) {
  setSystemFlag(FLAG_POLAR);
  // In polar form the angle sign stands between the parts and the minus belongs to the angle,
  // whereas the rectangular joint carries the sign itself, in front of the i.
  type("2cn3");
  EXPECT_EQ(std::string(nimBufferDisplay), std::string(STD_SPACE_HAIR "2" STD_SPACE_4_PER_EM STD_MEASURED_ANGLE STD_SPACE_4_PER_EM "-3"));
}

// ---------------------------------------------------------------------------
// Items that are no entry items close it
// ---------------------------------------------------------------------------
TEST_F(NumberEntryTest, OtherItemsCloseTheEntry) {
  type("12");
  // Set to true beforehand so that a change can be seen. Clearing it leaves the addition still to
  // be run for this key; the entry code only closes the number and shows the name.
  keyActionProcessed = true;
  addItemToNimBuffer(ITM_ADD);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_FALSE(keyActionProcessed);
  EXPECT_TRUE(realIs(REGISTER_X, "12"));
  EXPECT_EQ(showFunctionNameItem, ITM_ADD);
  hideFunctionName();

  // the base menus leave the entry open so that a base can be chosen
  type("12");
  // Menus are passed as negative item numbers.
  addItemToNimBuffer(-MNU_BASE);
  EXPECT_EQ(calcMode, CM_NIM);
  EXPECT_STREQ(aimBuffer, "+12");
}

TEST_F(NumberEntryTest, RadixKeyDoesNothingUnderLongIntegerDefault) {
  // The entry must not even open: the stack is not lifted and the mode stays normal, where under
  // ID_DP the same key would start "+0.".
  Input_Default = ID_LI;
  addItemToNimBuffer(ITM_PERIOD);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(stack(), "1 2 3 4");
}

TEST_F(NumberEntryTest, UnexpectedStartItemOpensTheFaultScreen) {
  // The counter is compared with its value before the key, so earlier fault screens do not matter.
  // A change of sign is no valid first key for an entry, and it must neither open one nor move the
  // stack.
  const int before = bugScreenCount;
  addItemToNimBuffer(ITM_CHS);
  EXPECT_EQ(bugScreenCount, before + 1);
  EXPECT_NE(calcMode, CM_NIM);
  EXPECT_EQ(stack(), "1 2 3 4");
}

} // namespace

// ---------------------------------------------------------------------------
// The X line while typing
// ---------------------------------------------------------------------------
namespace {

using screenPictures::darkPixels;

class NumberEntryLineTest : public NumberEntryTest {};

// Types far more digits than fit in the large font and redraws after each one. The layout may only
// move on, from the numeric font at y 132 to the standard font at 138 and then to two lines with
// the cursor at 150, and all three stages have to be seen.
TEST_F(NumberEntryLineTest, LongEntriesMoveToSmallerFontsAndTwoLines) {
  uint32_t lastY = 0;
  bool numeric = false, standard = false, twoLines = false;
  for(int i = 0; i < 200; i++) {
    addItemToNimBuffer((int16_t)(ITM_1 + i % 9));
    ASSERT_EQ(calcMode, CM_NIM);
    // Clears the screen before each drawing, so that the pixels counted belong to the present
    // digit and not to an earlier one.
    lcd_fill_rect(0, 0, 400, 240, 0);
    refreshRegisterLine(REGISTER_X);
    ASSERT_GE(yCursor, lastY) << "the entry line moved back up at " << i;
    lastY = yCursor;
    numeric  = numeric || (yCursor == 132 && cursorFont == &numericFont);
    standard = standard || (yCursor == 138 && cursorFont == &standardFont);
    twoLines = twoLines || yCursor == 150;
    ASSERT_GT(darkPixels(128, 170), 0);
    ASSERT_LE(xCursor, 400u);
  }
  EXPECT_TRUE(numeric);
  EXPECT_TRUE(standard);
  EXPECT_TRUE(twoLines);
  // the first of the two lines is drawn too
  EXPECT_GT(darkPixels(129, 148), 0);
  EXPECT_GT(darkPixels(150, 168), 0);
}

TEST_F(NumberEntryLineTest, PendingBaseAndOfferedDenominatorFollowTheText) {
  type("12");
  lcd_fill_rect(0, 0, 400, 240, 0);
  refreshRegisterLine(REGISTER_X);
  const int plain = darkPixels(128, 170);
  const uint32_t end = xCursor;
  // Changes the base without typing, so the text stays the same and any new pixels come from the
  // base shown after it.
  lastIntegerBase = 16;
  lcd_fill_rect(0, 0, 400, 240, 0);
  refreshRegisterLine(REGISTER_X);
  int suffix = 0;
  for(uint32_t y = 128; y <= 170; y++) {
    // Starts 16 pixels to the right of the cursor position, past the 13 pixel wide cell of the
    // numeric cursor, so that the cursor cannot be mistaken for the suffix.
    for(uint32_t x = end + 16; x < 400; x++) {
      suffix += lcd_buffer_pixel_on(x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(suffix, 0) << "no base suffix after the entry";
  EXPECT_GT(darkPixels(128, 170), plain);
}

TEST_F(NumberEntryLineTest, FunctionNamePreviewOnTheTLine) {
  // Message and error are set first to show that the preview removes both.
  temporaryInformation = TI_SAVED;
  lastErrorCode = ERROR_BAD_INPUT;
  lcd_fill_rect(0, 0, 400, 240, 0);
  showFunctionName(ITM_ADD, 1000, nullptr);
  EXPECT_EQ(showFunctionNameItem, ITM_ADD);
  EXPECT_EQ(showFunctionNameCounter, 1000);
  EXPECT_EQ(temporaryInformation, TI_NO_INFO);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_GT(darkPixels(30, 50), 0);
  hideFunctionName();
  EXPECT_EQ(showFunctionNameItem, 0);
  EXPECT_EQ(showFunctionNameCounter, 0);
  // An ordinary item is shown by its catalog name. A menu arrives as a negative number and is
  // shown by its softmenu name, looked up under the positive one.
  EXPECT_STREQ(pickValidItemFromItems(ITM_ADD, true), indexOfItems[ITM_ADD].itemCatalogName);
  EXPECT_STREQ(pickValidItemFromItems((int16_t)-MNU_BASE, false), indexOfItems[MNU_BASE].itemSoftmenuName);
}

} // namespace

namespace {

TEST_F(NumberEntryTest, ConvertingItemsFinishTheEntry) {
  // The digits after the radix mark are read as minutes here: 1.3 means 1 degree 30 minutes, which
  // is stored as 1.5 degrees with the amDMS tag.
  type("1.3");
  keyActionProcessed = true;
  addItemToNimBuffer(ITM_DMS);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_TRUE(keyActionProcessed);   // handled here, not run again at the release
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtReal34);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDMS);
  EXPECT_TRUE(realIs(REGISTER_X, "1.5"));   // 1 degree 30 minutes

  type("1.3");
  // The same digits read as 1 hour 30 minutes. Times are held in seconds, so the value is 5400.
  addItemToNimBuffer(ITM_ms);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtTime);
  EXPECT_TRUE(sameValue(REGISTER_REAL34_DATA(REGISTER_X), "5400"));

  // Under this default 50 first closes as a long integer. The angle key then turns X into a real
  // tagged with the current mode, and L keeps the integer from before the conversion.
  Input_Default = ID_OMBRI;
  currentAngularMode = amGrad;
  type("50");
  addItemToNimBuffer(ITM_DRG);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtReal34);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amGrad);
  EXPECT_TRUE(realIs(REGISTER_X, "50"));
  EXPECT_EQ(getRegisterDataType(REGISTER_L), dtLongInteger);   // the value as typed
  EXPECT_EQ(registerValues::longIntegerText(REGISTER_L), "50");
}

} // namespace

namespace {

// Counts lit pixels in a rectangle. Columns from 400 on are skipped, as they lie beyond the right
// edge of the screen.
int darkIn(uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
  int count = 0;
  for(uint32_t y = top; y < top + height; y++) {
    for(uint32_t x = left; x < left + width && x < 400; x++) {
      count += lcd_buffer_pixel_on(x, y) ? 1 : 0;
    }
  }
  return count;
}

TEST_F(NumberEntryTest, ShiftIndicatorCornerAndClearing) {
  // Runs for both corners and also checks the opposite one. The second call, with the shift off,
  // has to erase what the first one drew.
  for(const bool right : {false, true}) {
    forceSystemFlag(FLAG_SBshfR, right);
    _clearSystemFlag(FLAG_SBdate);
    const uint32_t x = right ? 361 : 0;
    const uint32_t other = right ? 0 : 361;
    lcd_fill_rect(0, 0, 400, 240, 0);
    shiftF = true;
    displayShiftAndTamBuffer();
    EXPECT_GT(darkIn(x, 0, 39, 20), 0) << right;
    EXPECT_EQ(darkIn(other, 0, 39, 20), 0) << right;
    shiftF = false;
    displayShiftAndTamBuffer();
    EXPECT_EQ(darkIn(x, 0, 39, 20), 0) << right;
  }
  // below the status bar when it shows the date and the time
  _clearSystemFlag(FLAG_SBshfR);
  // With date and time in the status bar the indicator moves down to y 24, so the top 20 rows of
  // that corner must stay empty.
  setSystemFlag(FLAG_SBdate);
  setSystemFlag(FLAG_SBtime);
  lcd_fill_rect(0, 0, 400, 240, 0);
  shiftG = true;
  displayShiftAndTamBuffer();
  shiftG = false;
  EXPECT_EQ(darkIn(0, 0, 39, 20), 0);
  EXPECT_GT(darkIn(0, 24, 39, 20), 0);
}

} // namespace

namespace {

TEST_F(NumberEntryTest, HideCursorClearsTheCursorCell) {
  // The cell lies at a distance below yCursor that depends on the font: 15 rows down and 13 pixels
  // square for the numeric font, 10 down and 6 square for the standard one.
  const struct { const font_t *font; uint32_t dy; uint32_t size; } cases[] = {{&numericFont, 15, 13}, {&standardFont, 10, 6}};
  for(const auto &c : cases) {
    // Starts from a fully dark screen so that the cleared cell stands out, and so that clearing
    // one column too many is noticed beside it.
    lcd_fill_rect(0, 0, 400, 240, 1);
    cursorEnabled = true;
    cursorFont    = c.font;
    xCursor       = 100;
    yCursor       = 132;
    hideCursor();
    EXPECT_EQ(darkIn(100, 132 + c.dy, c.size, c.size), 0);
    EXPECT_EQ(darkIn(100 + c.size, 132 + c.dy, 1, c.size), (int)c.size);   // nothing beside it
    lcd_fill_rect(0, 0, 400, 240, 1);
    // With the cursor disabled hideCursor must leave the screen alone, so all size * size pixels
    // are still dark.
    cursorEnabled = false;
    hideCursor();
    EXPECT_EQ(darkIn(100, 132 + c.dy, c.size, c.size), (int)(c.size * c.size));
  }
  // The loop leaves the standard font selected in a global, so the numeric font is set again for
  // whatever runs next.
  cursorFont = &numericFont;
}

} // namespace

namespace {

TEST_F(NumberEntryTest, TwoByteRadixMarkInBothHalves) {
  // The radix mark is now two bytes long, and both bytes have to be copied in the real part as
  // well as in the imaginary part. The assertion below makes sure the chosen glyph really is that
  // long, as the test would otherwise prove nothing.
  gapItemRadix = ITM_WDOT;
  ASSERT_NE((uint8_t)radixText()[1], 1) << "the wide dot is a two-byte glyph";
  type("1.5c2.5");
  const std::string expected = std::string(STD_SPACE_HAIR "1") + STD_WDOT + "5" STD_SPACE_HAIR "+" STD_op_i STD_DOT "2" + STD_WDOT + "5";
  EXPECT_EQ(std::string(nimBufferDisplay), expected);
  EXPECT_TRUE(nimTextFitsLine(nimBufferDisplay));
}

} // namespace
