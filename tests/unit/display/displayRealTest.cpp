// Reals as display text: the six formats with their roundings and
// fallbacks, digit grouping and radix marks, the exponent range, special
// values, the superscript, subscript and prefix writers, the plain copy
// that ROUND reads, and the fitting to a pixel width.
//
// The expected texts are worked out by hand from the display rules: the
// digits of each value rounded half up at the shown place, separators after
// every three digits counted from the radix mark, the power-of-ten tail as
// the multiplication sign, the "10", superscript digits and a hair space.
#include "support/calculatorFixture.h"
#include "support/systemFlags.h"
#include "support/textBytes.h"

#include "core/entryState.h"
#include "core/glyphNames.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "core/fonts.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/rounding.h"
#include "menus/softmenus.h"

#include <string>

namespace {

using systemFlags::setFlag;
using textBytes::hex;

// Macros instead of constants, because the expected texts are built by joining adjacent string
// literals: "1" SP "234." becomes one literal at compile time.
#define SP   STD_SPACE_PUNCTUATION
#define TEN  STD_DOT STD_SUB_10
#define HAIR STD_SPACE_HAIR
// More digits than the 20 a line shows, so the last digit shown comes from rounding: 7 after a run
// of sixes at 20, 11, 10 or 2 digits alike.
#define TWO_THIRDS "0.6666666666666666666666666666666667"

// Settings of a case besides the format
enum : uint32_t {
  // Bits combined with |; 0 leaves the defaults of resetDisplaySettings. S_FRONT_SPACE, S_NO_LIMIT
  // and S_NO_FIX are not globals: attempt turns them into arguments of the call, and applySettings
  // ignores them.
  S_ENGOVR       = 1u << 0,
  S_MULTX        = 1u << 1,
  S_2TO10        = 1u << 2,
  S_PFX_ALL      = 1u << 3,
  S_FRONT_SPACE  = 1u << 4,
  S_RNG99        = 1u << 5,
  S_HIDE12       = 1u << 6,
  S_NO_LIMIT     = 1u << 7,   // limitExponent false
  S_NO_FIX       = 1u << 8,
  S_GR1_3_LEFT_2 = 1u << 9,   // lowest group 3 digits, then pairs
  // The overflow limit lets a single leading digit join the next group when it is no larger than
  // the limit. With 9, 1234 stays whole but 12345 splits into 12 and 345; with 1, 1999 stays whole
  // and 2000 becomes 2 and 000.
  S_OVFL9        = 1u << 10,
  S_OVFL1        = 1u << 11,
  S_RADIX_COMMA  = 1u << 12,
  S_RADIX_WDOT   = 1u << 13,
  S_RIGHT_UNDER  = 1u << 14,  // fraction separator '_'
  S_LEFT_COMMA   = 1u << 15,  // integer separator ','
  S_LEFT_GAP0    = 1u << 16,  // no integer separator item
  S_RIGHT_GAP0   = 1u << 17,  // no fraction separator item
  S_RIGHT_GRP0   = 1u << 18,  // no fraction grouping
  S_LEFT_GRP0    = 1u << 19,  // no integer grouping
  S_ROUND_DOWN   = 1u << 20,  // user rounding mode toward zero
};

// One row of the table: an input and its settings, then the two results expected from the same
// call. The id only serves to name the row in a failure message.
struct FormatCase {
  const char *id;
  const char *value;
  uint8_t     format;
  // For ALL this is not a count of digits but tells how small a value may be before it needs an
  // exponent: at 3, 0.00123 stays fixed while 0.000123 turns to SCI; at 5, 0.0001234 still stays
  // fixed.
  uint8_t     digits;
  uint32_t    settings;
  const char *text;
  // Expected content of displayValueX: no separators, a "." as radix mark even when the display
  // shows a comma, "e" before an exponent, and 9e9999 for an infinity.
  const char *plain;
};

// The display code takes its settings from globals, so the fixture sets them before each test and
// puts them back afterwards. The helpers work on those globals, and a test may change them
// directly between two calls.
class DisplayReal : public CalculatorTest {
protected:
  // Overwritten by each attempt and each fitted, so it has to be checked before the next call of
  // either.
  std::string plain;

  // The base fixture goes first, so that the values set here are the ones the test starts with.
  // The assignments after resetDisplaySettings cover state beyond the format, grouping and
  // exponent settings, such as the mode, the menu and the precision.
  void SetUp() override {
    CalculatorTest::SetUp();
    resetDisplaySettings();
    calcMode = CM_NORMAL;
    temporaryInformation = TI_NO_INFO;
    softmenuStackTop = 0;
    roundingMode = RM_HALF_EVEN;
    significantDigits = 34;
    displayStack = 4;
    Input_Default = ID_OMBRI;
  }

  // Tests leave globals changed, for example calcMode at CM_PEM or significantDigits at 16.
  // Without this, they would carry over into whatever test runs next in the same process.
  void TearDown() override {
    resetDisplaySettings();
    calcMode = CM_NORMAL;
    softmenuStackTop = 0;
    roundingMode = RM_HALF_EVEN;
    displayStack = 4;
    significantDigits = 34;
    Input_Default = ID_OMBRI;
  }

  // Flags, exponent limits and the rounding mode are written on each call, whether their bit is
  // set or clear. Grouping and separator items are only written when their bit is set, so they
  // stay from an earlier call until resetDisplaySettings runs. Loops over cases that use those
  // bits must reset first.
  static void applySettings(uint32_t s) {
    setFlag(FLAG_ENGOVR, s & S_ENGOVR);
    setFlag(FLAG_MULTx, s & S_MULTX);
    setFlag(FLAG_2TO10, s & S_2TO10);
    setFlag(FLAG_PFX_ALL, s & S_PFX_ALL);
    // Overwrites whatever limit a test has set by hand. A test that needs 99 must therefore pass
    // S_RNG99 with every attempt. The limit itself is still shown: 1e99 appears as a number, 1e100
    // as an infinity in quotes.
    exponentLimit = (s & S_RNG99) ? 99 : 6145;
    // 0 switches hiding off, so even 1e-30 is shown. With 12, 1e-12 still appears as a number and
    // 1e-13 becomes an almost-equal sign and 0.
    exponentHideLimit = (s & S_HIDE12) ? 12 : 0;
    if(s & S_GR1_3_LEFT_2) {
      grpGroupingGr1Left = 3;
      grpGroupingLeft = 2;
    }
    if(s & S_OVFL9) {
      grpGroupingGr1LeftOverflow = 9;
    }
    if(s & S_OVFL1) {
      grpGroupingGr1LeftOverflow = 1;
    }
    if(s & S_RADIX_COMMA) {
      gapItemRadix = ITM_COMMA;
    }
    if(s & S_RADIX_WDOT) {
      gapItemRadix = ITM_WDOT;
    }
    if(s & S_RIGHT_UNDER) {
      gapItemRight = ITM_UNDERSCORE;
    }
    if(s & S_LEFT_COMMA) {
      gapItemLeft = ITM_COMMA;
    }
    // Item 0 keeps the grouping but puts two \x01 filler bytes where each separator would be.
    // Clearing the group size, as S_LEFT_GRP0 does below, leaves no bytes at all between the
    // digits.
    if(s & S_LEFT_GAP0) {
      gapItemLeft = 0;
    }
    if(s & S_RIGHT_GAP0) {
      gapItemRight = 0;
    }
    if(s & S_RIGHT_GRP0) {
      grpGroupingRight = 0;
    }
    if(s & S_LEFT_GRP0) {
      grpGroupingLeft = 0;
    }
    // The mode stays in force after the call; ClassicSigHoldsTenDigits relies on that when it
    // calls fitted after attempt.
    roundingMode = (s & S_ROUND_DOWN) ? RM_DOWN : RM_HALF_EVEN;
  }

  // Takes the same decimal text as the table, including "Inf", "-Inf", "NaN" and "-0", and rounds
  // to 34 digits through ctxtReal34.
  static real34_t real34Of(const char *value) {
    real34_t x;
    stringToReal34(&x, value, &ctxtReal34);
    return x;
  }

  // One attempt with 20 display digits; the plain copy goes to `plain`.
  std::string attempt(const char *value, uint8_t format, uint8_t digits, uint32_t settings = 0, int16_t displayHasNDigits = NUMBER_OF_DISPLAY_DIGITS) {
    // Settings go in before the conversion, as the display code reads them from globals. The
    // format and digits are set separately, since they are not part of the settings bits.
    applySettings(settings);
    displayFormat = format;
    displayFormatDigits = digits;
    const real34_t x = real34Of(value);
    char text[256];
    // Leaves no zero byte in the buffer. If the writer forgot its terminator, the returned string
    // would run on into the 0x55 bytes and the comparison would fail instead of passing by luck.
    memset(text, 0x55, sizeof(text));
    // The plain copy is written only while this flag is set, and the writer appends to what is
    // already there. Emptying displayValueX first keeps the copy of the previous case out of this
    // one.
    updateDisplayValueX = true;
    displayValueX[0] = 0;
    real34ToDisplayString2(&x, text, displayHasNDigits, !(settings & S_NO_LIMIT), settings & S_NO_FIX, settings & S_FRONT_SPACE, NOIRFRAC);
    updateDisplayValueX = false;
    plain = displayValueX;
    return text;
  }

  // Fitted to maxWidth pixels of the standard font.
  std::string fitted(const char *value, uint8_t format, uint8_t digits, int16_t maxWidth, int16_t displayHasNDigits = NUMBER_OF_DISPLAY_DIGITS) {
    // Unlike attempt, this does not call applySettings: separators, limits and rounding mode are
    // used just as the test or an earlier attempt left them.
    displayFormat = format;
    displayFormatDigits = digits;
    const real34_t x = real34Of(value);
    char text[256];
    updateDisplayValueX = true;
    displayValueX[0] = 0;
    // This entry point repeats the conversion with fewer digits until the text fits maxWidth,
    // whereas attempt converts once at the digits given.
    real34ToDisplayString(&x, amNone, text, &standardFont, maxWidth, displayHasNDigits, true, false, NOIRFRAC);
    updateDisplayValueX = false;
    plain = displayValueX;
    return text;
  }

  // Measures in the same standard font that fitted uses, so width(x) passed as maxWidth is an
  // exact fit for x and width(x) - 1 is one pixel too narrow.
  static int width(const std::string &text) {
    return stringWidth(text.c_str(), FONT_STANDARD, true, true);
  }
};

// Rows read as id, value, format, digits, settings, shown text, plain copy. In all-21st-digit-9
// the value has 21 digits ending in 09; cut to 20 with half-up rounding, the final 0 becomes 1.
// Grouping counts outwards from the radix mark, so the fraction ends in a short group. In
// unit2-kibi the two results differ on purpose: 2048 / 1024 is shown as 2.000 Ki, but the plain
// copy holds 2048.000.
const FormatCase formatCases[] = {
  // ALL: all digits up to the line's 20, no trailing zeros
  {"all-zero",           "0",                      DF_ALL, 3, 0, "0.", "0."},
  {"all-negative-zero",  "-0",                     DF_ALL, 3, 0, "-0.", "-0."},
  {"all-front-space",    "0",                      DF_ALL, 3, S_FRONT_SPACE, " 0.", "0."},
  {"all-front-negative", "-2",                     DF_ALL, 3, S_FRONT_SPACE, "-2.", "-2."},
  {"all-groups",         "1234567.891",            DF_ALL, 3, 0, "1" SP "234" SP "567.891", "1234567.891"},
  {"all-fraction-group", "1234567.8912",           DF_ALL, 3, 0, "1" SP "234" SP "567.891" SP "2", "1234567.8912"},
  {"all-two-thirds",     TWO_THIRDS,               DF_ALL, 3, 0, "0.666" SP "666" SP "666" SP "666" SP "666" SP "666" SP "67", "0.66666666666666666667"},
  {"all-21st-digit-9",   "1.23456789012345678909", DF_ALL, 3, 0, "1.234" SP "567" SP "890" SP "123" SP "456" SP "789" SP "1", "1.2345678901234567891"},
  {"all-carry-spare",    "9.999999999999999999999999999999999", DF_ALL, 3, 0, "10.", "10."},
  {"all-20-digits",      "12345678901234567890",   DF_ALL, 3, 0, "12" SP "345" SP "678" SP "901" SP "234" SP "567" SP "890.", "12345678901234567890."},
  {"all-1e20-sci",       "1e20",                   DF_ALL, 3, 0, "1." TEN STD_SUP_2 STD_SUP_0 HAIR, "1.e20"},
  {"all-small-sci",      "0.000123",               DF_ALL, 3, 0, "1.23" TEN STD_SUP_MINUS STD_SUP_4 HAIR, "1.23e-4"},
  {"all-small-fixed",    "0.00123",                DF_ALL, 3, 0, "0.001" SP "23", "0.00123"},
  {"all-negative-sci",   "-1e-5",                  DF_ALL, 3, 0, "-1." TEN STD_SUP_MINUS STD_SUP_5 HAIR, "-1.e-5"},
  {"all-small-eng",      "0.000123",               DF_ALL, 3, S_ENGOVR, "123." TEN STD_SUP_MINUS STD_SUP_6 HAIR, "123.e-6"},
  {"all0-needs-20-places", TWO_THIRDS,             DF_ALL, 0, 0, "6.666" SP "666" SP "666" SP "666" SP "666" SP "666" SP "7" TEN STD_SUP_MINUS STD_SUP_1 HAIR,
                                                                 "6.6666666666666666667e-1"},
  {"all-kept-zeros",     "1.00000000000000000004e-30", DF_ALL, 3, 0, "1." TEN STD_SUP_MINUS STD_SUP_3 STD_SUP_0 HAIR, "1.e-30"},
  {"all-nofix-units",    "5",                      DF_ALL, 3, S_NO_FIX, "5.", "5."},
  {"all-nofix",          "123",                    DF_ALL, 3, S_NO_FIX, "1.23" TEN STD_SUP_2 HAIR, "1.23e2"},

  // FIX: n decimals, half up; SCI (ENG) outside 10^-n .. 10^20
  {"fix-zero",           "0",                      DF_FIX, 2, 0, "0.00", "0.00"},
  {"fix-negative-zero",  "-0",                     DF_FIX, 2, 0, "-0.00", "-0.00"},
  {"fix-below-range",    "0.00009",                DF_FIX, 4, 0, "9.000" SP "0" TEN STD_SUP_MINUS STD_SUP_5 HAIR, "9.0000e-5"},
  {"fix-below-eng",      "0.00009",                DF_FIX, 4, S_ENGOVR, "90.000" TEN STD_SUP_MINUS STD_SUP_6 HAIR, "90.000e-6"},
  {"fix-carry-to-range", "0.00099999",             DF_FIX, 4, 0, "0.001" SP "0", "0.0010"},
  {"fix-overflow-sci",   "1e25",                   DF_FIX, 2, 0, "1.00" TEN STD_SUP_2 STD_SUP_5 HAIR, "1.00e25"},
  {"fix-negative",       "-1234.567",              DF_FIX, 2, 0, "-1" SP "234.57", "-1234.57"},
  {"fix-half-up",        "2.5",                    DF_FIX, 0, 0, "3.", "3."},
  {"fix-carry-units",    "0.9995",                 DF_FIX, 3, 0, "1.000", "1.000"},
  {"fix0-below-one",     "0.4",                    DF_FIX, 0, 0, "4." TEN STD_SUP_MINUS STD_SUP_1 HAIR, "4.e-1"},
  {"fix-padding",        "1234567.8",              DF_FIX, 3, 0, "1" SP "234" SP "567.800", "1234567.800"},

  // SIG: n + 1 significant digits
  {"sig-fraction",       "0.15",                   DF_SF, 3, 0, "0.150" SP "0", "0.1500"},
  {"sig-ungrouped",      "0.15",                   DF_SF, 3, S_RIGHT_GRP0, "0.1500", "0.1500"},
  {"sig-units",          "1.5",                    DF_SF, 3, 0, "1.500", "1.500"},
  {"sig-integer-zeros",  "1234567",                DF_SF, 3, 0, "1" SP "235" SP "000.", "1235000."},
  {"sig-too-many-zeros", "12345678",               DF_SF, 3, 0, "1.235" TEN STD_SUP_7 HAIR, "1.235e7"},
  {"sig-lowest",         "0.001",                  DF_SF, 2, 0, "0.001" SP "00", "0.00100"},
  {"sig-lowest-engovr",  "0.001",                  DF_SF, 2, S_ENGOVR, "1.00" TEN STD_SUP_MINUS STD_SUP_3 HAIR, "1.00e-3"},
  {"sig-carry",          "9.99996",                DF_SF, 3, 0, "10.00", "10.00"},
  {"sig-too-small",      "-0.0004",                DF_SF, 3, 0, "-4.000" TEN STD_SUP_MINUS STD_SUP_4 HAIR, "-4.000e-4"},
  {"sig-half-even",      "1.225",                  DF_SF, 2, 0, "1.22", "1.22"},
  {"sig-user-rounding",  "1.239",                  DF_SF, 2, S_ROUND_DOWN, "1.23", "1.23"},

  // SCI
  {"sci-carry",          "9.996",                  DF_SCI, 2, 0, "1.00" TEN STD_SUP_1 HAIR, "1.00e1"},
  {"sci-carry-spare",    "9.999999999999999999999999999999999", DF_SCI, 2, 0, "1.00" TEN STD_SUP_1 HAIR, "1.00e1"},
  {"sci-half-up",        "1.235",                  DF_SCI, 2, 0, "1.24", "1.24"},
  {"sci-half-up-neg",    "-0.0004445",             DF_SCI, 2, 0, "-4.45" TEN STD_SUP_MINUS STD_SUP_4 HAIR, "-4.45e-4"},
  {"sci-no-tail",        "1.5",                    DF_SCI, 2, 0, "1.50", "1.50"},
  {"sci-zero",           "0",                      DF_SCI, 2, 0, "0.00", "0.00"},
  {"sci-grouped",        "-123456.789",            DF_SCI, 5, 0, "-1.234" SP "57" TEN STD_SUP_5 HAIR, "-1.23457e5"},
  {"sci-cross",          "1234",                   DF_SCI, 2, S_MULTX, "1.23" STD_CROSS STD_SUB_10 STD_SUP_3 HAIR, "1.23e3"},
  {"sci-partial-carry",  "1.2996",                 DF_SCI, 3, 0, "1.300", "1.300"},

  // ENG: n + 1 significant digits, exponent a multiple of three
  {"eng0-one-digit",     "123456",                 DF_ENG, 0, 0, "100." TEN STD_SUP_3 HAIR, "100.e3"},
  {"eng2-milli",         "0.15",                   DF_ENG, 2, 0, "150." TEN STD_SUP_MINUS STD_SUP_3 HAIR, "150.e-3"},
  {"eng3-kilo",          "12345",                  DF_ENG, 3, 0, "12.35" TEN STD_SUP_3 HAIR, "12.35e3"},
  {"eng-no-tail",        "1.23456",                DF_ENG, 2, 0, "1.23", "1.23"},
  {"eng-carry",          "999.6",                  DF_ENG, 2, 0, "1.00" TEN STD_SUP_3 HAIR, "1.00e3"},
  {"eng-grouped",        "-0.0123456789",          DF_ENG, 5, 0, "-12.345" SP "7" TEN STD_SUP_MINUS STD_SUP_3 HAIR, "-12.3457e-3"},

  // UNIT: SI prefixes
  {"unit-kilo",          "12345",                  DF_UN, 3, 0, "12.35 k", "12.35e3"},
  {"unit-micro",         "0.000001234",            DF_UN, 3, 0, "1.234 " STD_mu, "1.234e-6"},
  {"unit-exa-off",       "1e18",                   DF_UN, 2, 0, "1.00" TEN STD_SUP_1 STD_SUP_8 HAIR, "1.00e18"},
  {"unit-exa-all",       "1e18",                   DF_UN, 2, S_PFX_ALL, "1.00 E", "1.00e18"},
  {"unit-zepto-off",     "1e-21",                  DF_UN, 2, 0, "1.00" TEN STD_SUP_MINUS STD_SUP_2 STD_SUP_1 HAIR, "1.00e-21"},
  {"unit-zero",          "0",                      DF_UN, 2, 0, "0.00", "0.00"},
  // UNIT with binary prefixes: the plain copy holds the value itself
  {"unit2-below-1024",   "512",                    DF_UN, 3, S_2TO10, "512.000", "512.000"},
  {"unit2-just-below",   "1023.9",                 DF_UN, 3, S_2TO10, "1" SP "023.900", "1023.900"},
  {"unit2-tiny",         "1e-5",                   DF_UN, 2, S_2TO10, "1.00" TEN STD_SUP_MINUS STD_SUP_5 HAIR, "1.00e-5"},
  {"unit2-kibi",         "2048",                   DF_UN, 3, S_2TO10, "2.000 Ki", "2048.000"},
  {"unit2-exact-1024",   "1024",                   DF_UN, 3, S_2TO10, "1.000 Ki", "1024.000"},
  {"unit2-four-integer", "1024000",                DF_UN, 0, S_2TO10, "1000. Ki", "1024000"},
  {"unit2-mebi",         "-1572864",               DF_UN, 1, S_2TO10, "-1.5 Mi", "-1572864.0"},
  {"unit2-2p61-off",     "2305843009213693952",    DF_UN, 3, S_2TO10, "2.306" TEN STD_SUP_1 STD_SUP_8 HAIR, "2.306e18"},
  {"unit2-2p61-all",     "2305843009213693952",    DF_UN, 3, S_2TO10 | S_PFX_ALL, "2.000 Ei", "2305843009213693952.000"},

  // Range limits
  {"rng-over",           "1e100",                  DF_ALL, 3, S_RNG99, STD_LEFT_SINGLE_QUOTE STD_INFINITY STD_RIGHT_SINGLE_QUOTE, "9e9999"},
  {"rng-over-front",     "1e100",                  DF_FIX, 2, S_RNG99 | S_FRONT_SPACE, " " STD_LEFT_SINGLE_QUOTE STD_INFINITY STD_RIGHT_SINGLE_QUOTE, "9e9999"},
  {"rng-over-negative",  "-1e100",                 DF_SCI, 2, S_RNG99, "-" STD_LEFT_SINGLE_QUOTE STD_INFINITY STD_RIGHT_SINGLE_QUOTE, "-9e9999"},
  {"rng-under",          "1e-100",                 DF_ALL, 3, S_RNG99 | S_FRONT_SPACE, STD_ALMOST_EQUAL "0", "0"},
  {"rng-under-negative", "-1e-100",                DF_ENG, 3, S_RNG99, STD_ALMOST_EQUAL "-0", "-0"},
  {"rng-at-limit",       "1e99",                   DF_ALL, 3, S_RNG99, "1." TEN STD_SUP_9 STD_SUP_9 HAIR, "1.e99"},
  {"rng-not-limited",    "1e100",                  DF_ALL, 3, S_RNG99 | S_NO_LIMIT, "1." TEN STD_SUP_1 STD_SUP_0 STD_SUP_0 HAIR, "1.e100"},
  {"hide-below",         "1e-13",                  DF_ALL, 3, S_HIDE12, STD_ALMOST_EQUAL "0", "0"},
  {"hide-at-limit",      "1e-12",                  DF_ALL, 3, S_HIDE12, "1." TEN STD_SUP_MINUS STD_SUP_1 STD_SUP_2 HAIR, "1.e-12"},

  // Special values
  {"infinity",           "Inf",                    DF_ALL, 3, 0, " " STD_INFINITY, "9e9999"},
  {"infinity-fix",       "Inf",                    DF_FIX, 2, S_FRONT_SPACE, " " STD_INFINITY, "9e9999"},
  {"minus-infinity",     "-Inf",                   DF_SCI, 2, 0, "-" STD_INFINITY, "-9e9999"},
  {"nan",                "NaN",                    DF_ALL, 3, 0, "NaN", "NaN"},
  {"nan-eng",            "NaN",                    DF_ENG, 3, 0, "NaN", "NaN"},

  // Grouping and radix mark
  {"grp-first-3-then-2", "123456789",              DF_ALL, 3, S_GR1_3_LEFT_2, "12" SP "34" SP "56" SP "789.", "123456789."},
  {"grp-overflow9-4",    "1234",                   DF_ALL, 3, S_OVFL9, "1234.", "1234."},
  {"grp-overflow9-5",    "12345",                  DF_ALL, 3, S_OVFL9, "12" SP "345.", "12345."},
  {"grp-overflow1-1999", "1999",                   DF_ALL, 3, S_OVFL1, "1999.", "1999."},
  {"grp-overflow1-2000", "2000",                   DF_ALL, 3, S_OVFL1, "2" SP "000.", "2000."},
  {"grp-no-overflow",    "1234",                   DF_ALL, 3, 0, "1" SP "234.", "1234."},
  {"radix-comma",        "1.5",                    DF_ALL, 3, S_RADIX_COMMA, "1,5", "1.5"},
  {"radix-comma-sci",    "1234",                   DF_SCI, 2, S_RADIX_COMMA, "1,23" TEN STD_SUP_3 HAIR, "1.23e3"},
  {"radix-wide-dot",     "1.5",                    DF_ALL, 3, S_RADIX_WDOT, "1" STD_WDOT "5", "1.5"},
  {"radix-wide-dot-eng", "0.15",                   DF_ENG, 2, S_RADIX_WDOT, "150" STD_WDOT TEN STD_SUP_MINUS STD_SUP_3 HAIR, "150.e-3"},
  {"right-underscore",   "0.0001234",              DF_ALL, 5, S_RIGHT_UNDER, "0.000_123_4", "0.0001234"},
  {"right-underscore-2", "1.2345",                 DF_ALL, 3, S_RIGHT_UNDER, "1.234_\x01" "5", "1.2345"},
  {"right-underscore-3", "1.2345",                 DF_SCI, 4, S_RIGHT_UNDER, "1.234_5", "1.2345"},
  {"left-comma",         "1234567",                DF_ALL, 3, S_LEFT_COMMA, "1,\x01" "234,\x01" "567.", "1234567."},
  {"left-gap0",          "1234567",                DF_ALL, 3, S_LEFT_GAP0, "1\x01\x01" "234\x01\x01" "567.", "1234567."},
  {"right-gap0-small",   "0.0001234",              DF_ALL, 5, S_RIGHT_GAP0, "0.0001234", "0.0001234"},
  {"right-gap0-fixed",   "1.2345",                 DF_ALL, 3, S_RIGHT_GAP0, "1.234\x01\x01" "5", "1.2345"},
  {"right-gap0-sci",     "1.2345",                 DF_SCI, 4, S_RIGHT_GAP0, "1.2345", "1.2345"},
  {"right-grp0",         "1.23456",                DF_ALL, 3, S_RIGHT_GRP0, "1.23456", "1.23456"},
  {"right-grp0-sci",     "-123456.789",            DF_SCI, 5, S_RIGHT_GRP0, "-1.23457" TEN STD_SUP_5 HAIR, "-1.23457e5"},
  {"left-grp0",          "1234567",                DF_ALL, 3, S_LEFT_GRP0, "1234567.", "1234567."},
};

TEST_F(DisplayReal, FormatsValuesAsTheRulesSay) {
  for(const FormatCase &c : formatCases) {
    // Needed in each round: applySettings does not undo grouping or separator items, so a row with
    // S_LEFT_COMMA would otherwise change the rows after it.
    resetDisplaySettings();
    const std::string text = attempt(c.value, c.format, c.digits, c.settings);
    // Compared as hex so that a failure shows the exact bytes, including multi-byte glyphs and the
    // \x01 fillers, which cannot be seen in printed text.
    EXPECT_EQ(hex(text), hex(c.text)) << "case " << c.id;
    EXPECT_EQ(plain, c.plain) << "case " << c.id;
    // Counts bytes, not visible characters: glyphs such as superscript digits and separators take
    // more than one byte each, so a text is longer than it looks.
    EXPECT_LT(text.size(), 100u) << "case " << c.id;
  }
}

TEST_F(DisplayReal, ShownPlainCopyReadsBackAsTheShownValue) {
  // ROUND parses the plain copy: it must equal the value as shown.
  const struct {
    const char *value;
    uint8_t     format;
    uint8_t     digits;
    uint32_t    settings;
    // The value after rounding for display, not the input: 1234.567 at FIX 2 must read back as
    // 1234.57, and -9.996e50 at SCI 2 carries over to -1e51. The last case gives 9e9999, which is
    // beyond the range of a real34 and so reads back as infinity.
    const char *shown;
  } cases[] = {
    {"1234.567",  DF_FIX, 2, 0,       "1234.57"},
    {"2048",      DF_UN,  3, S_2TO10, "2048"},
    {"2047",      DF_UN,  1, S_2TO10, "2048"},     // 1.999 Ki shown as 2.0 Ki
    {"0.000123",  DF_ALL, 3, 0,       "0.000123"},
    {"-9.996e50", DF_SCI, 2, 0,       "-1e51"},
    {"1e100",     DF_ALL, 3, S_RNG99, "Inf"},
  };
  for(const auto &c : cases) {
    resetDisplaySettings();
    attempt(c.value, c.format, c.digits, c.settings);
    real34_t readBack, expected = real34Of(c.shown);
    // ASSERT because readBack has no value unless the parse succeeds; a failure here ends the
    // whole test, including the remaining cases.
    ASSERT_TRUE(shownTextToReal34(plain.c_str(), false, &readBack)) << c.value << " plain " << plain;
    // Compares by numeric value. 2048.000 and 2048 are equal numbers but have different real34
    // encodings, so comparing bytes would fail.
    EXPECT_TRUE(real34CompareEqual(&readBack, &expected)) << c.value << " plain " << plain;
  }
}

// Covers a value written in two parts, where the second conversion must continue the plain copy of
// the first. ALL 3 is in force from SetUp for the first call.
TEST_F(DisplayReal, SecondPartAppendsToThePlainCopy) {
  const real34_t x = real34Of("-4");
  char text[256];
  updateDisplayValueX = true;
  strcpy(displayValueX, "3.i");
  real34ToDisplayString2(&x, text, NUMBER_OF_DISPLAY_DIGITS, true, false, false, NOIRFRAC);
  EXPECT_STREQ(displayValueX, "3.i-4.");
  // Seeded again because the call above has extended the text. The second round takes the SCI
  // path, where one decimal gives -4.0 and the exponent 0 leaves no tail.
  strcpy(displayValueX, "3.i");
  displayFormat = DF_SCI;
  displayFormatDigits = 1;
  real34ToDisplayString2(&x, text, NUMBER_OF_DISPLAY_DIGITS, true, false, false, NOIRFRAC);
  EXPECT_STREQ(displayValueX, "3.i-4.0");
  updateDisplayValueX = false;
}

// The value needs an exponent, so both the digits and the power-of-ten tail must leave
// displayValueX alone, while the display text is still complete.
TEST_F(DisplayReal, NoPlainCopyWhileTheFlagIsClear) {
  const real34_t x = real34Of("1e-7");
  char text[256];
  strcpy(displayValueX, "kept");
  updateDisplayValueX = false;
  real34ToDisplayString2(&x, text, NUMBER_OF_DISPLAY_DIGITS, true, false, false, NOIRFRAC);
  EXPECT_STREQ(displayValueX, "kept");
  EXPECT_EQ(hex(text), hex("1." TEN STD_SUP_MINUS STD_SUP_7 HAIR));
}

TEST_F(DisplayReal, HideIsOffInTheExtendedFunctionsMenu) {
  exponentHideLimit = 12;
  EXPECT_EQ(hex(attempt("1e-13", DF_ALL, 3, S_HIDE12)), hex(STD_ALMOST_EQUAL "0"));
  // Making this the current menu is the only change between the two calls with 1e-13. The hide
  // limit stays at 12, yet the number is shown; 1e-100 below still becomes 0 because it is under
  // the range limit of 99.
  softmenuStackTop = -MNU_XXFCNS;
  EXPECT_EQ(hex(attempt("1e-13", DF_ALL, 3, S_HIDE12)), hex("1." TEN STD_SUP_MINUS STD_SUP_1 STD_SUP_3 HAIR));
  // RNG still applies there.
  EXPECT_EQ(hex(attempt("1e-100", DF_ALL, 3, S_HIDE12 | S_RNG99)), hex(STD_ALMOST_EQUAL "0"));
}

TEST_F(DisplayReal, ClassicDisplayRoundsToTenDigits) {
  // checkHP depends on this combination of globals rather than on a switch of its own. The
  // attempts below pass S_RNG99 so that applySettings keeps exponentLimit at 99 instead of
  // returning it to 6145.
  significantDigits = 16;
  displayStack = 1;
  Input_Default = ID_DP;
  exponentLimit = 99;
  // Without this check, a change to the conditions of checkHP would turn the lines below into a
  // test of the ordinary display.
  ASSERT_TRUE(checkHP);
  EXPECT_EQ(hex(attempt(TWO_THIRDS, DF_ALL, 3, S_RNG99)), hex("0.666" SP "666" SP "666" SP "7"));
  EXPECT_EQ(plain, "0.6666666667");
  // The fixed forms end at 10^11 in the classic display.
  EXPECT_EQ(hex(attempt("1e11", DF_FIX, 2, S_RNG99)), hex("1.00" TEN STD_SUP_1 STD_SUP_1 HAIR));
  // Just under the limit of 10^11: eleven integer digits and two decimals are written, although
  // rounding keeps only ten digits.
  EXPECT_EQ(hex(attempt("1e10", DF_FIX, 2, S_RNG99)), hex("10" SP "000" SP "000" SP "000.00"));

  // Not classic: all 20 digits, fixed up to 10^19.
  significantDigits = 0;  // read as 34
  // Only significantDigits has changed, and that alone is enough to leave the classic display. The
  // call below repeats the earlier 1e11 case, which is now shown in fixed form.
  EXPECT_FALSE(checkHP);
  EXPECT_EQ(hex(attempt("1e11", DF_FIX, 2, S_RNG99)), hex("100" SP "000" SP "000" SP "000.00"));
}

// ---------------------------------------------------------------------------
// Fitting to a pixel width
// ---------------------------------------------------------------------------

TEST_F(DisplayReal, FixRetriesWithFewerDecimals) {
  // The texts of three successive tries for 1234.56789, each rounded from the value itself: four
  // decimals give .5679, three give .568 and two give .57.
  const std::string fix4 = "1" SP "234.567" SP "9";
  const std::string fix3 = "1" SP "234.568";
  const std::string fix2 = "1" SP "234.57";
  // If two of these had the same width, a limit meant for the shorter text would also accept the
  // longer one, and the expectations below would no longer tell the retries apart.
  ASSERT_GT(width(fix4), width(fix3));
  ASSERT_GT(width(fix3), width(fix2));

  // A text exactly as wide as the limit is accepted, so no retry takes place.
  EXPECT_EQ(hex(fitted("1234.56789", DF_FIX, 4, (int16_t)width(fix4))), hex(fix4));
  // Four and three decimals are both too wide here, so the result comes from the third try.
  EXPECT_EQ(hex(fitted("1234.56789", DF_FIX, 4, (int16_t)width(fix2))), hex(fix2));
  EXPECT_EQ(plain, "1234.57");  // the copy of the last try only
  // The retries must not leave a reduced digit count behind: the user's format has to read the
  // same after the call as before it.
  EXPECT_EQ(displayFormat, DF_FIX);
  EXPECT_EQ(displayFormatDigits, 4);
}

// ALL has no decimals to drop, so the retries lower the number of significant digits from 20 until
// the text fits. The digits setting, which plays another part in ALL, stays at 3.
TEST_F(DisplayReal, AllRetriesWithFewerDigits) {
  const std::string ten = "0.666" SP "666" SP "666" SP "7";
  const std::string eleven = "0.666" SP "666" SP "666" SP "67";
  // Eleven digits is the last try before ten, so it must be strictly wider for the search to go on
  // to ten.
  ASSERT_GT(width(eleven), width(ten));
  EXPECT_EQ(hex(fitted(TWO_THIRDS, DF_ALL, 3, (int16_t)width(ten))), hex(ten));
  EXPECT_EQ(plain, "0.6666666667");
  EXPECT_EQ(displayFormatDigits, 3);
}

// One pixel can hold no text, so the retries run out. The shortest form is then returned too wide,
// not empty: FIX drops to no decimals, where 1234.5 rounds half up to 1235.
TEST_F(DisplayReal, TooWideAtTheLeastDigitsIsKept) {
  EXPECT_EQ(hex(fitted("1234.5", DF_FIX, 2, 1)), hex("1" SP "235."));
  EXPECT_EQ(displayFormatDigits, 2);
  // ALL stops at two significant digits, not one; SCI below goes down to a single digit.
  EXPECT_EQ(hex(fitted(TWO_THIRDS, DF_ALL, 3, 1)), hex("0.67"));
  EXPECT_EQ(hex(fitted("12345.678", DF_SCI, 3, 1)), hex("1." TEN STD_SUP_4 HAIR));
  EXPECT_EQ(displayFormat, DF_SCI);
  EXPECT_EQ(displayFormatDigits, 3);
}

TEST_F(DisplayReal, EngRetriesWithFewerDigits) {
  const std::string eng3 = "12.35" TEN STD_SUP_3 HAIR;
  // Shows that each retry rounds the value, not the previous text: 12.345 to one decimal is 12.3,
  // whereas rounding the earlier 12.35 again would give 12.4.
  const std::string eng2 = "12.3" TEN STD_SUP_3 HAIR;
  ASSERT_GT(width(eng3), width(eng2));
  // One pixel less than the four-digit text needs, which forces a single retry.
  EXPECT_EQ(hex(fitted("12345", DF_ENG, 3, (int16_t)(width(eng3) - 1))), hex(eng2));
  EXPECT_EQ(plain, "12.3e3");
  EXPECT_EQ(displayFormatDigits, 3);
}

// In program entry the user's format is set aside for ALL and the ENG override has no effect, but
// only while the text is made.
TEST_F(DisplayReal, ProgramEntryShowsAllWithoutEngOverride) {
  calcMode = CM_PEM;
  _setSystemFlag(FLAG_ENGOVR);
  // ALL 2 for the moment: 0.000123 needs an exponent, in SCI form.
  EXPECT_EQ(hex(fitted("0.000123", DF_FIX, 2, 400)), hex("1.23" TEN STD_SUP_MINUS STD_SUP_4 HAIR));
  // FIX 2 would give 1.50; the missing zero shows that ALL was used. The format and digits below
  // must still be FIX 2 afterwards.
  EXPECT_EQ(hex(fitted("1.5", DF_FIX, 2, 400)), hex("1.5"));
  EXPECT_EQ(displayFormat, DF_FIX);
  EXPECT_EQ(displayFormatDigits, 2);
  // The text above came out in SCI form despite the flag, yet the flag itself must still be set
  // after the call.
  EXPECT_TRUE(getSystemFlag(FLAG_ENGOVR));

  // The same call outside program entry, so the difference between 1.5 and 1.50 comes from the
  // mode alone.
  calcMode = CM_NORMAL;
  EXPECT_EQ(hex(fitted("1.5", DF_FIX, 2, 400)), hex("1.50"));
}

TEST_F(DisplayReal, ClassicSigHoldsTenDigits) {
  // Set by hand because fitted does not apply settings; these values stay in force until the
  // attempt further down.
  significantDigits = 16;
  displayStack = 1;
  Input_Default = ID_DP;
  exponentLimit = 99;
  ASSERT_TRUE(checkHP);
  // SIG 9 asks for ten significant digits, which is exactly what the classic line holds, so none
  // is lost.
  EXPECT_EQ(hex(fitted(TWO_THIRDS, DF_SF, 9, 400)), hex("0.666" SP "666" SP "666" SP "7"));
  EXPECT_EQ(plain, "0.6666666667");

  // With 20 digits 1.236e15 is rounded to SIG 2 in the user's mode (toward
  // zero) first; the classic line holds 10 digits, too few for that, so
  // only the display's half-up rounding applies.
  EXPECT_EQ(hex(attempt("1.236e15", DF_SF, 2, S_RNG99 | S_ROUND_DOWN)), hex("1.23" TEN STD_SUP_1 STD_SUP_5 HAIR));
  // Must follow the attempt above, which left roundingMode at RM_DOWN. If that mode were applied
  // here, 1.236 would be shown as 1.23; half-up rounding gives 1.24.
  EXPECT_EQ(hex(fitted("1.236e15", DF_SF, 2, 400)), hex("1.24" TEN STD_SUP_1 STD_SUP_5 HAIR));
  // The conversion must leave the user's rounding mode as it found it.
  EXPECT_EQ(roundingMode, RM_DOWN);
}

// ---------------------------------------------------------------------------
// Exponent, superscript, subscript and prefix writers
// ---------------------------------------------------------------------------

TEST_F(DisplayReal, PowerOfTenTail) {
  char text[64], value[32] = "";
  exponentToDisplayString(-5, text, value, false);
  EXPECT_EQ(hex(text), hex(STD_DOT STD_SUB_10 STD_SUP_MINUS STD_SUP_5 HAIR));
  // The plain text is written from the start of the pointer passed in: the next call replaces e-5
  // with e12 instead of adding to it. A caller that wants to append has to pass the end of its
  // text.
  EXPECT_STREQ(value, "e-5");

  _setSystemFlag(FLAG_MULTx);
  exponentToDisplayString(12, text, value, false);
  EXPECT_EQ(hex(text), hex(STD_CROSS STD_SUB_10 STD_SUP_1 STD_SUP_2 HAIR));
  EXPECT_STREQ(value, "e12");
  _clearSystemFlag(FLAG_MULTx);

  // With true, both outputs stop before the exponent digits: the text ends after the 10 and the
  // copy after the "e". With false, as below, an exponent of 0 is written out as a superscript 0.
  exponentToDisplayString(0, text, value, true);
  EXPECT_EQ(hex(text), hex(STD_DOT STD_SUB_10));
  EXPECT_STREQ(value, "e");
  // A null pointer means that no plain copy is wanted.
  exponentToDisplayString(0, text, nullptr, false);
  EXPECT_EQ(hex(text), hex(STD_DOT STD_SUB_10 STD_SUP_0 HAIR));
}

TEST_F(DisplayReal, SuperscriptNumbers) {
  char text[64], value[32];
  const struct {
    int32_t     number;
    // Even when true, the number 1234 stays ungrouped while 123456 is split in two. The plain copy
    // has no separators in either case.
    bool        gap;
    // Item 0 adds no bytes here, unlike in the digits of a number, where it leaves \x01 fillers.
    uint16_t    gapItem;
    const char *text;
    const char *plain;
  } cases[] = {
    {123456,   true,  ITM_SPACE_PUNCTUATION, STD_SUP_1 STD_SUP_2 STD_SUP_3 SP STD_SUP_4 STD_SUP_5 STD_SUP_6 HAIR, "123456"},
    {1234,     true,  ITM_SPACE_PUNCTUATION, STD_SUP_1 STD_SUP_2 STD_SUP_3 STD_SUP_4 HAIR, "1234"},
    {123456,   false, ITM_SPACE_PUNCTUATION, STD_SUP_1 STD_SUP_2 STD_SUP_3 STD_SUP_4 STD_SUP_5 STD_SUP_6 HAIR, "123456"},
    {-1234567, true,  ITM_COMMA,             STD_SUP_MINUS STD_SUP_1 "," STD_SUP_2 STD_SUP_3 STD_SUP_4 "," STD_SUP_5 STD_SUP_6 STD_SUP_7 HAIR, "-1234567"},
    {123456,   true,  0,                     STD_SUP_1 STD_SUP_2 STD_SUP_3 STD_SUP_4 STD_SUP_5 STD_SUP_6 HAIR, "123456"},
    {-12,      true,  ITM_SPACE_PUNCTUATION, STD_SUP_MINUS STD_SUP_1 STD_SUP_2 HAIR, "-12"},
    {0,        true,  ITM_SPACE_PUNCTUATION, STD_SUP_0 HAIR, "0"},
  };
  for(const auto &c : cases) {
    // The superscript writer takes its separator from the same global as the integer part of a
    // number, so it has to be set before the call.
    gapItemLeft = c.gapItem;
    supNumberToDisplayString(c.number, text, value, c.gap);
    EXPECT_EQ(hex(text), hex(c.text)) << c.number;
    EXPECT_STREQ(value, c.plain) << c.number;
  }
}

TEST_F(DisplayReal, SubscriptNumbers) {
  char text[64], value[32];
  // Zero must still give one digit. Subscripts differ from superscripts in two ways: no hair space
  // follows, and 123456 below is not grouped.
  subNumberToDisplayString(0, text, value);
  EXPECT_EQ(hex(text), hex(STD_SUB_0));
  EXPECT_STREQ(value, "0");
  subNumberToDisplayString(-12, text, value);
  EXPECT_EQ(hex(text), hex(STD_SUB_MINUS STD_SUB_1 STD_SUB_2));
  EXPECT_STREQ(value, "-12");
  subNumberToDisplayString(123456, text, nullptr);
  EXPECT_EQ(hex(text), hex(STD_SUB_1 STD_SUB_2 STD_SUB_3 STD_SUB_4 STD_SUB_5 STD_SUB_6));
}

TEST_F(DisplayReal, UnitTails) {
  const struct {
    // Counts in steps of three for binary prefixes too: 3 selects Ki and 15 selects Pi, the fifth
    // step, although the factor per step is 1024.
    int32_t     exponent;
    // Says whether the digits have been scaled by powers of 1024. With the binary setting on but
    // this false, an exponent of 3 gives a power of ten, not k or Ki.
    bool        binary;
    // S_PFX_ALL widens the range of prefixes: 18 becomes E and 21 becomes Zi only with it. Beyond
    // the table, as at 33, the power of ten is used even then.
    uint32_t    settings;
    const char *text;
  } cases[] = {
    {3,   false, 0,                   " k"},
    {-6,  false, 0,                   " " STD_mu},
    {-15, false, 0,                   " f"},
    {18,  false, 0,                   TEN STD_SUP_1 STD_SUP_8 HAIR},
    {18,  false, S_PFX_ALL,           " E"},
    {30,  false, S_PFX_ALL,           " Q"},
    {-30, false, S_PFX_ALL,           " q"},
    {33,  false, S_PFX_ALL,           TEN STD_SUP_3 STD_SUP_3 HAIR},
    {3,   false, S_2TO10,             TEN STD_SUP_3 HAIR},
    {3,   true,  S_2TO10,             " Ki"},
    {15,  true,  S_2TO10,             " Pi"},
    {21,  true,  S_2TO10,             TEN STD_SUP_2 STD_SUP_1 HAIR},
    {21,  true,  S_2TO10 | S_PFX_ALL, " Zi"},
  };
  char text[64], value[32];
  for(const auto &c : cases) {
    // No reset is needed between these cases, because the bits they use are flags, which
    // applySettings both sets and clears.
    applySettings(c.settings);
    exponentToUnitDisplayString(c.exponent, c.binary, text, value, false);
    EXPECT_EQ(hex(text), hex(c.text)) << c.exponent;
    // The copy carries the numeric exponent even where the text shows a prefix, so a prefix letter
    // does not have to be parsed back.
    EXPECT_EQ(std::string(value), "e" + std::to_string(c.exponent)) << c.exponent;
  }
}

TEST_F(DisplayReal, PrefixTables) {
  // Three bytes per entry, from 10^-30 up to 10^30, so an entry starts at the exponent plus 30: k,
  // exponent 3, is at 33. The blank in the middle is exponent 0. Micro is stored as a plain u,
  // although the display shows the mu glyph.
  const char si[] = "qryzafpnum kMGTPEZYRQ";
  for(int i = 0; i <= 20; i++) {
    EXPECT_EQ(SIprefixes[3 * i], si[i]) << 3 * i - 30;
    if(i < 20) {
      EXPECT_EQ(SIprefixes[3 * i + 1], ' ');
      EXPECT_EQ(SIprefixes[3 * i + 2], ' ');
    }
  }
  // The binary table has no entries below or at exponent 0. It begins with K for exponent 3, so an
  // entry starts at the exponent minus 3.
  const char binary[] = "KMGTPEZ";
  for(int i = 0; i <= 6; i++) {
    EXPECT_EQ(ITSIprefixes[3 * i], binary[i]) << 3 * i + 3;
  }
}

TEST_F(DisplayReal, SeparatorAndRadixTexts) {
  EXPECT_EQ(hex(separatorLeft()), hex(STD_SPACE_PUNCTUATION));
  // Separator and radix texts are two bytes long: a one-byte mark is padded with \x01, and item 0
  // gives two fillers.
  EXPECT_EQ(hex(radixText()), hex(".\x01"));
  gapItemLeft = ITM_QUOTE;
  gapItemRight = 0;
  gapItemRadix = ITM_WCOMMA;
  EXPECT_EQ(hex(separatorLeft()), hex("'\x01"));
  EXPECT_EQ(hex(separatorRight()), hex("\x01\x01"));
  EXPECT_EQ(hex(radixText()), hex(STD_WCOMMA));
  // Counts the bytes without fillers: 1 for a padded quote, 0 for an empty separator, 2 for a
  // glyph that fills both bytes.
  EXPECT_EQ(separatorLength(separatorLeft()), 1);
  EXPECT_EQ(separatorLength(separatorRight()), 0);
  EXPECT_EQ(separatorLength(STD_NQUOTE), 2);

  char text[8];
  int16_t index = 0;
  // Writes at the index and moves it past the mark, so the next digit can be placed there
  // directly.
  appendRadixMark(text, &index);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(hex(text), hex(STD_WCOMMA));
  gapItemRadix = ITM_COMMA;
  index = 0;
  appendRadixMark(text, &index);
  // The filler of a one-byte mark is dropped, so the index moves by 1. The text must also be
  // terminated there, as the buffer still holds the two bytes of the previous mark.
  EXPECT_EQ(index, 1);
  EXPECT_STREQ(text, ",");
}

TEST_F(DisplayReal, FillerSeparatorsTakeNoWidth) {
  gapItemLeft = 0;
  const std::string grouped = attempt("1234567", DF_ALL, 3, S_LEFT_GAP0);
  // The grouped text holds four \x01 bytes more than the plain one, so equal widths mean that the
  // fillers count as zero pixels.
  EXPECT_EQ(width(grouped), width("1234567."));
}

TEST_F(DisplayReal, ResetPutsTheSettingsBack) {
  // Each setting gets a value different from its default, so one that the reset misses shows up
  // below.
  displayFormat = DF_ENG;
  displayFormatDigits = 7;
  exponentLimit = 99;
  exponentHideLimit = 20;
  gapItemLeft = gapItemRight = 0;
  gapItemRadix = ITM_COMMA;
  // 5 differs from both defaults used here, 3 and 0, so a single value serves for all four.
  grpGroupingLeft = grpGroupingGr1Left = grpGroupingGr1LeftOverflow = grpGroupingRight = 5;
  IrFractionsCurrentStatus = 0;
  updateDisplayValueX = true;
  resetDisplaySettings();
  // Tests that convert without choosing a format, such as SecondPartAppendsToThePlainCopy, depend
  // on this ALL 3. Table rows with settings 0 depend on the separators and group sizes checked
  // below.
  EXPECT_EQ(displayFormat, DF_ALL);
  EXPECT_EQ(displayFormatDigits, 3);
  // The same value applySettings uses when S_RNG99 is clear; the two must agree, or a case without
  // that bit would not run with the default limit.
  EXPECT_EQ(exponentLimit, 6145);
  EXPECT_EQ(exponentHideLimit, 0);
  EXPECT_EQ(gapItemLeft, ITM_SPACE_PUNCTUATION);
  EXPECT_EQ(gapItemRight, ITM_SPACE_PUNCTUATION);
  EXPECT_EQ(gapItemRadix, ITM_PERIOD);
  EXPECT_EQ(grpGroupingLeft, 3);
  EXPECT_EQ(grpGroupingGr1Left, 0);
  EXPECT_EQ(grpGroupingGr1LeftOverflow, 0);
  EXPECT_EQ(grpGroupingRight, 3);
  EXPECT_EQ(IrFractionsCurrentStatus, 1);
  EXPECT_FALSE(updateDisplayValueX);
}

} // namespace
