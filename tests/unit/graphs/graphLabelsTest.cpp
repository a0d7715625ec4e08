// Compact number labels: the special texts, digit fitting, the string
// functions and the shared display settings given back after each call.
#include "support/graphTestSupport.h"

#include "core/calculatorSettings.h"
#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "graphs/graphLabels.h"

#include <string>

namespace {

// Every formatter test starts here, because the formatters read these shared settings and change
// them while they work; a known start lets the checks afterwards tell whether a call gave them
// back.
void setDisplay(uint8_t format, uint8_t digits, bool engovr, uint16_t radix) {
  displayFormat       = format;
  displayFormatDigits = digits;
  forceSystemFlag(FLAG_ENGOVR, engovr ? 1 : 0);
  gapItemRadix = radix;
}

// fn applied in place to a copy of in.
std::string inPlace(void (*fn)(char *), const char *in) {
  // Neither strcpy nor fn is told this size, so an input with its terminator has to fit in 32
  // bytes.
  char text[32];
  strcpy(text, in);
  fn(text);
  return text;
}

}  // namespace

using GraphLabels = GraphTest;

TEST_F(GraphLabels, FormatDoubleWidthTable) {
  struct {
    const char *value;
    int16_t     digits;
    const char *prefix;
    int16_t     width;
    const char *text;
    bool        success;
  } const cases[] = {
    {"0", 4, "", 60, "0", true},
    {"-0", 4, "", 60, "0", true},
    {"1.5E100", 4, "", 60, STD_GAUSS_WHITE_R STD_GAUSS_WHITE_R STD_GAUSS_WHITE_R, true},
    {"9.0000001E99", 4, "", 60, STD_GAUSS_WHITE_R STD_GAUSS_WHITE_R STD_GAUSS_WHITE_R, true},
    {"-9.1E99", 4, "", 60, STD_GAUSS_WHITE_L STD_GAUSS_WHITE_L STD_GAUSS_WHITE_L, true},
    {"-2E-120", 4, "", 60, STD_GAUSS_WHITE_L STD_SUB_0, true},
    {"9.99E-100", 4, "", 60, STD_GAUSS_WHITE_R STD_SUB_0, true},
    {"12.5", 4, "", 60, "12.5", false},
    {"12.000", 4, "", 60, "12", false},
    {"-250", 4, "", 60, "-250", false},
    {"2.5", 4, "WWWWWWWWWWWWWWWW", 60, "??", false},  // no digit count leaves room beside this prefix
  };
  for(const auto &c : cases) {
    // The setting holds 7 digits while the calls ask for 4, so a digit count left behind by the
    // call shows up below.
    setDisplay(DF_ENG, 7, true, ITM_PERIOD);
    real34_t value;
    stringToReal34(&value, c.value, &ctxtReal34);
    char buf[64];
    // Starts as the opposite of the expected result, so a call that leaves it unset fails.
    bool success = !c.success;
    EXPECT_STREQ(formatDoubleWidth(&value, c.digits, c.prefix, &success, c.width, buf, 0), c.text) << c.value;
    EXPECT_EQ(success, c.success) << c.value;
    EXPECT_EQ(displayFormat, DF_ENG) << c.value;
    EXPECT_EQ(displayFormatDigits, 7) << c.value;
    EXPECT_TRUE(getSystemFlag(FLAG_ENGOVR)) << c.value;
  }
  // the edges themselves are numbers, with their exponent
  for(const char *edge : {"9E99", "1E-99"}) {
    // Other values than in the table above: a function that put back fixed settings instead of the
    // previous ones would fail in one of the two loops.
    setDisplay(DF_FIX, 2, false, ITM_PERIOD);
    real34_t value;
    stringToReal34(&value, edge, &ctxtReal34);
    char buf[64];
    bool success = true;
    const std::string text = formatDoubleWidth(&value, 4, "", &success, 100, buf, 100);
    EXPECT_FALSE(success) << edge;
    // strchr returns the rest of the text from the E on, so "E99" or "E-99" has to appear in the
    // label.
    EXPECT_NE(text.find(strchr(edge, 'E')), std::string::npos) << edge << " gives " << text;
    EXPECT_FALSE(getSystemFlag(FLAG_ENGOVR));
    EXPECT_EQ(displayFormat, DF_FIX);
  }
}

TEST_F(GraphLabels, FormatCoreSignsZerosAndRadix) {
  struct {
    double      value;
    bool        handleZero;
    uint16_t    radix;
    const char *text;
  } const cases[] = {
    {0.0, true, ITM_PERIOD, "0.0"},   {-0.0, true, ITM_PERIOD, "0.0"}, {0.0, false, ITM_PERIOD, "0"},
    {-2.5, false, ITM_PERIOD, "-2.5"}, {-2.5, false, ITM_COMMA, "-2,5"}, {0.0, true, ITM_WCOMMA, "0,0"},
    {1500.0, false, ITM_PERIOD, "1500"},
  };
  for(const auto &c : cases) {
    // With SCI 3 in force 1500 still has to come out as "1500", so the formatter must leave that
    // format for its own work and return to it.
    setDisplay(DF_SCI, 3, false, c.radix);
    char buf[64];
    EXPECT_STREQ(formatCore(c.value, 3, c.handleZero, buf, 0), c.text) << c.value;
    EXPECT_EQ(displayFormat, DF_SCI);
    EXPECT_EQ(displayFormatDigits, 3);
  }
  gapItemRadix = ITM_PERIOD;
}

TEST_F(GraphLabels, CleanupTrailingZeros) {
  // Zeros are dropped only behind a radix mark, so "120" stays; the mark goes too when nothing is
  // left behind it. An exponent keeps its sign but loses leading zeros down to one digit: "e+007"
  // becomes "E+7", "E+00" becomes "E+0".
  struct {
    const char *in, *out;
  } const cases[] = {{"1.500e+007", "1.5E+7"}, {"2.000E-03", "2E-3"}, {"12.500", "12.5"}, {"12.000", "12"},
                     {"120", "120"},           {"1.0E+00", "1E+0"},  {"5.e7", "5E7"},     {"0.000", "0"}};
  for(const auto &c : cases) {
    EXPECT_EQ(inPlace(cleanupTrailingZeros, c.in), c.out) << c.in;
  }
}

TEST_F(GraphLabels, RadixPadAndSmallE) {
  char out[64];
  gapItemRadix = ITM_COMMA;
  EXPECT_STREQ(radixProcess(out, "(1.5#2)"), "(1,5;2)");
  gapItemRadix = ITM_PERIOD;
  EXPECT_STREQ(radixProcess(out, "(1,5#2)"), "(1.5;2)");
  // Source and destination are the same buffer, which works because each replacement is one byte
  // for one byte.
  char same[16] = "a#b.c";
  EXPECT_STREQ(radixProcess(same, same), "a;b.c");
  EXPECT_STREQ(padEquals(out, "x=1", sizeof(out)), "x" STD_SPACE_PUNCTUATION "=" STD_SPACE_PUNCTUATION "1");
  EXPECT_STREQ(smallE(out, "1.5E+7", sizeof(out)), "1.5" STD_SUB_E "+7");
  // a glyph whose second byte reads as '=' or 'E' is copied whole
  EXPECT_STREQ(padEquals(out, "\xa0=", sizeof(out)), "\xa0=");
  // The literal is split because a hex escape takes in all hex digits that follow, and E is one.
  EXPECT_STREQ(smallE(out, "\xa4" "E" "E", sizeof(out)), "\xa4" "E" STD_SUB_E);
}

TEST_F(GraphLabels, LongTextsStayInTheirBuffers) {
  for(size_t length : {127u, 128u, 300u}) {
    const std::string equals(length, '=');
    // Each '=' grows to five bytes, a two-byte space glyph on both sides, so 127 of them need 635
    // bytes and the terminator. That also overfills the 256 bytes of small at every length here.
    std::string big(5 * length + 1, 'x');
    EXPECT_EQ(strlen(padEquals(big.data(), equals.c_str(), big.size())), 5 * length) << length;
    char small[256];
    const size_t cut = strlen(padEquals(small, equals.c_str(), sizeof(small)));
    EXPECT_LT(cut, sizeof(small)) << length;
    EXPECT_EQ(cut % 5, 0u) << length;  // cut at a whole replacement
    const std::string es(length, 'E');
    std::string bigE(2 * length + 1, 'x');
    EXPECT_EQ(strlen(smallE(bigE.data(), es.c_str(), bigE.size())), 2 * length) << length;
    std::string copy(length, '.');
    std::string radix(length + 1, 'x');
    EXPECT_EQ(strlen(radixProcess(radix.data(), copy.c_str())), length);
  }
}

TEST_F(GraphLabels, NanCheck) {
  // The shortening needs "(" or ";" in front of nan and some further character behind it besides
  // the bracket; a closing bracket is kept, as in ";nan12)" to ";NaN)".
  struct {
    const char *in, *out;
  } const cases[] = {{"(nan1", "(NaN"}, {"(nan", "(nan"}, {";nan12)", ";NaN)"}, {";nan)", ";nan)"}, {"ab", "ab"}, {"x-nan)", "x-nan)"}};
  for(const auto &c : cases) {
    EXPECT_EQ(inPlace(nanCheck, c.in), c.out) << c.in;
  }
}

TEST_F(GraphLabels, CornerLabelsBesideTheGraph) {
  char text[128];
  setDisplay(DF_FIX, 4, false, ITM_PERIOD);
  grphNumFormatter(text, "(", -2.5, 2, "");
  EXPECT_STREQ(text, "(-2.5");
  // The digit count of 2 does not round whole digits away: 1234 stays complete, and FIX 4 adds no
  // zeros.
  grphNumFormatter(text, ";", 1234.0, 2, ")");
  EXPECT_STREQ(text, ";1234)");
}
