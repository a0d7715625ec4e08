// The string items through the dispatcher: appending characters and
// numbers, taking the first character out, measuring, searching, rotating
// and shifting, the integer part as text, the 42-style items on the alpha
// register with its 44-glyph limit, the 508-glyph limit of a string, and
// the stack registers these items set aside and give back.
#include "support/elementaryFunctionTest.h"
#include "support/registerBytes.h"

#include "core/charString.h"
#include "core/entryState.h"
#include "core/items.h"
#include "mathematics/stringFunctions.h"

#include <string>

namespace {

// Sets registers, runs one string item with run() and compares lastErrorCode and the registers
// with expected text. Most items get their register as the parameter of run(), often register 5,
// while the 42-style items work on the alpha register, which the fixture puts in REGISTER_K.
// Strings are read back with str(), numbers with text(), longText() or word(). Items change their
// register in place, so a test sets its operands again before each run that depends on them. Tests
// that fill aimBuffer empty it at their end.
class StringFunctions : public ElementaryFunctionTest {
protected:
  // The alpha register is chosen after the base set-up, so nothing done there can replace it. The
  // 42-style tests read their results straight from REGISTER_K and depend on this.
  void SetUp() override {
    ElementaryFunctionTest::SetUp();
    alphaRegister = REGISTER_K;
  }

  // For a register that holds no string this returns its type number instead of reading the data
  // as characters, so a failed comparison shows what was there.
  static std::string str(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtString) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    return REGISTER_STRING_DATA(regist);
  }
};

// A code that needs two bytes is stored high byte first with the top bit set: 0x3b1 | 0x8000 =
// 0x83b1.
const char ALPHA[] = "\x83\xb1";  // the Greek alpha, code 945 (0x3b1)

TEST_F(StringFunctions, XToAlphaAppendsTheCharacterOfX) {
  struct Case {
    const char *before;  // nullptr: the real 1.5
    const char *x;
    const char *after;
  };
  // The code is cut to an integer and its sign dropped: 66.9 gives 66, B, and -67 gives 67, C.
  // Code 0 appends nothing and is no error.
  const Case cases[] = {
    {"AB", "65", "ABA"},
    {"AB", "0", "AB"},
    {"AB", "945", "AB\x83\xb1"},
    {"AB", "66.9", "ABB"},
    {"AB", "-67", "ABC"},
  };
  for(const Case &c : cases) {
    setString(5, c.before);
    setReal(REGISTER_X, c.x);
    run(ITM_XtoALPHA, 5);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    EXPECT_EQ(str(5), c.after) << c.x;
    EXPECT_EQ(text(REGISTER_X), c.x) << "X stays";
  }

  // A number register becomes its display text followed by the character.
  setReal(5, "1.5");
  setReal(REGISTER_X, "66");
  run(ITM_XtoALPHA, 5);
  ASSERT_EQ(getRegisterDataType(5), (uint32_t)dtString);
  const std::string appended = str(5);
  // Only the last character and a digit of 1.5 are checked, so the test does not depend on the
  // number's display format.
  EXPECT_EQ(appended.back(), 'B');
  EXPECT_NE(appended.find('5'), std::string::npos) << appended;

  // Into X itself: X becomes the one-character string, L holds the number.
  setReal(REGISTER_X, "65.9");
  run(ITM_XtoALPHA, REGISTER_X);
  // 65.9 is cut to 65, which is A.
  EXPECT_EQ(str(REGISTER_X), "A");
  EXPECT_EQ(text(REGISTER_L), "65.9");

  // A string in X is appended whole and not read as a character code.
  setString(5, "A");
  setString(REGISTER_X, "BC");
  run(ITM_XtoALPHA, 5);
  EXPECT_EQ(str(5), "ABC");
}

TEST_F(StringFunctions, XToAlphaRefusals) {
  struct Case {
    const char *x;
    uint8_t error;
  };
  // 32768 is 0x8000, the first code that needs the bit marking a two-byte character. NaN has no
  // integer part and gets the domain error instead of the range error.
  const Case cases[] = {
    {"40000", ERROR_OUT_OF_RANGE},
    {"32768", ERROR_OUT_OF_RANGE},
    {"256", ERROR_OUT_OF_RANGE},  // its low byte would end the string
    {"NaN", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  };
  for(const Case &c : cases) {
    setString(5, "AB");
    setReal(REGISTER_X, c.x);
    run(ITM_XtoALPHA, 5);
    EXPECT_EQ(lastErrorCode, c.error) << c.x;
    // A refusal must leave both the target string and X as they were.
    EXPECT_EQ(str(5), "AB") << c.x;
    EXPECT_EQ(text(REGISTER_X), c.x) << c.x;
  }

  setString(5, "AB");
  setComplex(REGISTER_X, "65", "1");
  run(ITM_XtoALPHA, 5);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(str(5), "AB");
}

TEST_F(StringFunctions, StringsStopAt508Glyphs) {
  const std::string full(508, 'x');
  setString(5, full.c_str());
  setReal(REGISTER_X, "65");
  run(ITM_XtoALPHA, 5);
  EXPECT_EQ(lastErrorCode, ERROR_STRING_WOULD_BE_TOO_LONG);
  EXPECT_EQ(str(5), full);
  EXPECT_EQ(text(REGISTER_X), "65");

  // 500 + 9 = 509 is one glyph too many. The whole append is refused; the eight glyphs that would
  // fit are not added.
  setString(5, std::string(500, 'y').c_str());
  setString(REGISTER_X, std::string(9, 'z').c_str());
  run(ITM_XtoALPHA, 5);
  EXPECT_EQ(lastErrorCode, ERROR_STRING_WOULD_BE_TOO_LONG);
  EXPECT_EQ(str(5), std::string(500, 'y'));
  EXPECT_EQ(str(REGISTER_X), std::string(9, 'z'));

  // Two-byte glyphs count once: 507 of them plus one more fit.
  std::string alphas;
  for(int i = 0; i < 507; i++) {
    alphas += ALPHA;
  }
  setString(5, alphas.c_str());
  setReal(REGISTER_X, "945");
  run(ITM_XtoALPHA, 5);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // The result is 508 glyphs in 1016 bytes, so a limit counted in bytes would fail here.
  EXPECT_EQ(stringGlyphLength(REGISTER_STRING_DATA(5)), 508);
}

TEST_F(StringFunctions, AlphaToXTakesTheFirstCharacterOut) {
  setString(REGISTER_Y, (std::string(ALPHA) + "B").c_str());
  setReal(REGISTER_X, "7");
  // With stack lift on, the new X pushes the old X, 7, into Y. The source register Y moves up as
  // well, so the shortened string ends in Z.
  setSystemFlag(FLAG_ASLIFT);
  run(ITM_ALPHAtoX, REGISTER_Y);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtShortInteger);
  EXPECT_EQ(word(REGISTER_X), 0x3b1u);
  // The tag of a short integer is its base, so the code is shown in hexadecimal.
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
  EXPECT_EQ(text(REGISTER_Y), "7");
  EXPECT_EQ(str(REGISTER_Z), "B");

  setString(5, "CD");
  run(ITM_ALPHAtoX, 5);
  EXPECT_EQ(word(REGISTER_X), (uint64_t)'C');
  EXPECT_EQ(str(5), "D");

  setString(5, "");
  run(ITM_ALPHAtoX, 5);
  // An empty string has no character to take; the result is the long integer 0, not a short
  // integer.
  EXPECT_EQ(longText(REGISTER_X), "0");

  setReal(5, "1");
  run(ITM_ALPHAtoX, 5);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(StringFunctions, LengthAndPosition) {
  setString(5, (std::string(ALPHA) + "B").c_str());
  run(ITM_ALPHALENG, 5);
  // The string takes three bytes but counts as two glyphs.
  EXPECT_EQ(longText(REGISTER_X), "2");

  struct Case {
    const char *searched;
    const char *position;  // a byte offset
  };
  // Alpha fills bytes 0 and 1, so B is found at 2 although it is the second glyph. An empty search
  // text counts as not found.
  const Case cases[] = {{"B", "2"}, {"C", "-1"}, {"", "-1"}, {"\x83\xb1", "0"}};
  for(const Case &c : cases) {
    setString(5, (std::string(ALPHA) + "B").c_str());
    setString(REGISTER_X, c.searched);
    run(ITM_ALPHAPOS, 5);
    EXPECT_EQ(longText(REGISTER_X), c.position) << c.searched;
    EXPECT_EQ(str(REGISTER_Y), c.searched) << "the searched text is lifted into Y";
  }

  // A number in X searches for its character.
  setString(5, "xyzA");
  setReal(REGISTER_X, "65");
  run(ITM_ALPHAPOS, 5);
  EXPECT_EQ(longText(REGISTER_X), "3");
  EXPECT_EQ(text(REGISTER_Y), "65");
}

TEST_F(StringFunctions, RotationsAndShifts) {
  struct Case {
    int16_t item;
    const char *count;
    const char *result;
  };
  // Rotation counts wrap at the length: 5 to the right is 1, and 6.7 is cut to 6, which is 2. A
  // negative count turns the other way. Shift counts do not wrap, so 10 or 1E9 empties the four
  // glyphs.
  const Case cases[] = {
    {ITM_ALPHARL, "1", "BCDA"},   {ITM_ALPHARR, "5", "DABC"},  {ITM_ALPHARR, "4", "ABCD"},
    {ITM_ALPHARL, "-2", "CDAB"},  {ITM_ALPHARL, "6.7", "CDAB"}, {ITM_ALPHASR, "10", ""},
    {ITM_ALPHASL, "1", "BCD"},    {ITM_ALPHASR, "1.9", "ABC"},  {ITM_ALPHASL, "1E9", ""},
  };
  for(const Case &c : cases) {
    setString(5, "ABCD");
    setReal(REGISTER_X, c.count);
    run(c.item, 5);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.item << " " << c.count;
    EXPECT_EQ(str(5), c.result) << c.item << " " << c.count;
  }

  // Glyphs, not bytes, are moved.
  setString(5, (std::string("A") + ALPHA + "B").c_str());
  setLongInteger(REGISTER_X, "2");
  run(ITM_ALPHARL, 5);
  // Two steps to the left move A and then alpha to the end; alpha's two bytes stay together.
  EXPECT_EQ(str(5), std::string("B") + "A" + ALPHA);

  setString(5, "ABCD");
  setString(REGISTER_X, "1");
  run(ITM_ALPHARL, 5);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(str(5), "ABCD");
}

TEST_F(StringFunctions, IntegerPartAsText) {
  setString(5, "N=");
  setReal(REGISTER_Y, "3");
  setReal(REGISTER_X, "-7.9");
  setReal(REGISTER_L, "11");
  run(ITM_ALPHAIP, 5);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // The cut is toward zero: -7.9 gives -7, where rounding down would give -8.
  EXPECT_EQ(str(5), "N=-7");
  EXPECT_EQ(text(REGISTER_X), "-7.9");
  EXPECT_EQ(text(REGISTER_Y), "3");
  EXPECT_EQ(text(REGISTER_L), "11");

  setString(5, "");
  setLongInteger(REGISTER_X, "1234567");
  run(ITM_ALPHAIP, 5);
  EXPECT_EQ(str(5), "1234567") << "no digit groups";
}

// 42AIP and aIP use Y, 42-append X and Y, for a moment: whatever those held,
// a matrix of any shape included, comes back byte for byte with the blocks
// the ledger records for it.
TEST_F(StringFunctions, RegistersSetAsideComeBackWhateverTheyHold) {
  const calcRegister_t targets[] = {REGISTER_K, 5};  // 42AIP, aIP 05
  for(const registerKind_t &kind : everyRegisterKind()) {
    for(const calcRegister_t target : targets) {
      kind.put(REGISTER_Y);
      setLongInteger(REGISTER_X, "7");
      setString(target, "N=");
      // The image is taken after X and the target are set, so a difference can only come from the
      // item.
      const registerImage_t y = imageOf(REGISTER_Y);
      const char *item = target == REGISTER_K ? "42AIP" : "aIP 05";
      run(target == REGISTER_K ? ITM_42AIP : ITM_ALPHAIP, target == REGISTER_K ? NOPARAM : 5);
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << item << " with " << kind.name << " in Y";
      EXPECT_EQ(str(target), "N=7") << item << " with " << kind.name << " in Y";
      EXPECT_EQ(longText(REGISTER_X), "7") << item << " with " << kind.name << " in Y";
      EXPECT_TRUE(imageOf(REGISTER_Y) == y) << item << " with " << kind.name << " in Y: " << registerValues::describe(REGISTER_Y);
      EXPECT_TRUE(ledgerAgreesWith(REGISTER_Y)) << item << " with " << kind.name << " in Y";
    }

    for(const calcRegister_t regist : {REGISTER_X, REGISTER_Y}) {
      // Both registers start as plain reals and kind.put then replaces one, so each pass tests one
      // unusual operand at a time.
      setReal(REGISTER_X, "1");
      setReal(REGISTER_Y, "2");
      kind.put(regist);
      setString(REGISTER_K, "N=");
      strcpy(aimBuffer, "ab");
      const registerImage_t x = imageOf(REGISTER_X), y = imageOf(REGISTER_Y);
      const std::string what = std::string("42-append with ") + kind.name + (regist == REGISTER_X ? " in X" : " in Y");
      run(ITM_42APPEND);
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << what;
      EXPECT_EQ(str(REGISTER_K), "N=ab") << what;
      EXPECT_TRUE(imageOf(REGISTER_X) == x) << what << ": X is " << registerValues::describe(REGISTER_X);
      EXPECT_TRUE(imageOf(REGISTER_Y) == y) << what << ": Y is " << registerValues::describe(REGISTER_Y);
      EXPECT_TRUE(ledgerAgreesWith(REGISTER_X)) << what;
      EXPECT_TRUE(ledgerAgreesWith(REGISTER_Y)) << what;
    }
  }
  // The buffer is not a register; emptying it keeps this text from staying behind after the test.
  aimBuffer[0] = 0;
}

// The shift drops six glyphs, so ABC becomes empty and ABCDEFGH keeps GH.
TEST_F(StringFunctions, AlphaRegisterItemsKeepTheLast44Glyphs) {
  setString(REGISTER_K, "ABC");
  run(ITM_42ASHF);
  EXPECT_EQ(str(REGISTER_K), "");

  setString(REGISTER_K, "ABCDEFGH");
  run(ITM_42ASHF);
  EXPECT_EQ(str(REGISTER_K), "GH");

  const std::string start(40, 'a');
  setString(REGISTER_K, start.c_str());
  strcpy(aimBuffer, "0123456789");
  setReal(REGISTER_X, "5");
  setReal(REGISTER_Y, "6");
  run(ITM_42APPEND);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // 40 + 10 = 50 glyphs are 6 over the limit, so six of the leading a's go and 34 stay. Unlike the
  // 508-glyph limit, this one drops old text and reports no error.
  EXPECT_EQ(str(REGISTER_K), std::string(34, 'a') + "0123456789");
  EXPECT_EQ(text(REGISTER_X), "5");
  EXPECT_EQ(text(REGISTER_Y), "6");
  aimBuffer[0] = 0;

  setString(REGISTER_K, std::string(44, 'q').c_str());
  setReal(REGISTER_X, "66");
  run(ITM_42XTOA);
  // The register was full, so one q leaves at the front to make room for B.
  EXPECT_EQ(str(REGISTER_K), std::string(43, 'q') + "B");

  setString(REGISTER_K, "ABCD");
  setReal(REGISTER_X, "-1");
  run(ITM_42AROT);
  // A count of -1 turns right by one, which brings D to the front.
  EXPECT_EQ(str(REGISTER_K), "DABC");

  setReal(REGISTER_K, "1");
  run(ITM_42AROT);
  EXPECT_EQ(lastErrorCode, ERROR_NO_STRING_IN_ALPHA_REGISTER);

  setString(REGISTER_K, "xyz");
  run(ITM_42CLA);
  EXPECT_EQ(str(REGISTER_K), "");
}

}  // namespace
