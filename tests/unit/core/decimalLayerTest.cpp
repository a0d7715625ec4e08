// The decimal layer: the real34 encoding with binary coefficient groups, the
// conversions between storage and working form, the contexts and the
// working-real helpers.
//
// Expected encodings are written out by hand from the layout (sign,
// combination field, exponent continuation, eleven binary groups); the
// arithmetic results come from the decimal128 rules, not from the layer.
#include "core/decimalLayer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

namespace {
  // Reads the text in a private copy of the context with its status cleared, so the flags handed
  // back through status come from this reading alone. Without a status pointer they are dropped,
  // and a clamped or rounded text goes unnoticed.
  real34_t r34(const char *text, uint32_t *status = nullptr) {
    realContext_t ctx = ctxtReal34;
    ctx.status = 0;
    real34_t x;
    stringToReal34(&x, text, &ctx);
    if(status != nullptr) {
      *status = ctx.status;
    }
    return x;
  }

  // Reads with 75 digits, enough to hold test values that must still be unrounded when they reach
  // the 34-digit conversion. A text with a syntax error fails the running test but does not stop
  // it.
  real_t real(const char *text) {
    realContext_t ctx = ctxtReal75;
    real_t x;
    stringToReal(&x, text, &ctx);
    EXPECT_EQ(ctx.status & DEC_Conversion_syntax, 0u) << text;
    return x;
  }

  // The text is copied into the returned std::string before the local buffer goes out of scope.
  std::string str(const real34_t &x) {
    char text[REAL34_STRING_LENGTH];
    return real34ToString(&x, text);
  }

  std::string str(const real_t &x) {
    char text[REAL_STRING_LENGTH];
    return realToString(&x, text);
  }

  // The most significant word comes first, so a failure message reads from the sign and exponent
  // down to the lowest digits. Four groups of eight digits and three spaces take 35 characters.
  std::string hex(const real34_t &x) {
    char text[48];
    snprintf(text, sizeof(text), "%08x %08x %08x %08x", x.words[3], x.words[2], x.words[1], x.words[0]);
    return text;
  }

  // Prints expected words in the same form as the overload above, so that the two strings can be
  // compared. The reference to an array of four makes the compiler check the length.
  std::string hex(const uint32_t (&w)[4]) {
    char text[48];
    snprintf(text, sizeof(text), "%08x %08x %08x %08x", w[3], w[2], w[1], w[0]);
    return text;
  }

  // ---- encoding --------------------------------------------------------

  struct encoding_t {
    const char *text;       // as written
    // Each group of three digits takes ten bits. The coefficient 12345 of -123.45 splits into 12
    // and 345, so the lowest word is 12 * 1024 + 345 = 12633 = 0x3159; 1000 splits into 1 and 0
    // and gives 0x400.
    uint32_t    words[4];   // words[0] least significant
    // Differs from text where several spellings share one encoding: "-Inf" is written back as
    // "-Infinity".
    const char *canonical;  // real34ToString of it
    // The default lets exact entries leave it out; the whole status word is compared, so an
    // unexpected flag fails the entry.
    uint32_t    status = 0; // raised when the text is read
  };

  // Words worked out from the layout: e.g. 12 has biased exponent 6176
  // (binary 01 1000 0010 0000: combination 01000, continuation 0x820) and
  // its lowest group holds binary 12.
  const encoding_t ENCODINGS[] = {
    {"0",         {0x00000000, 0, 0, 0x22080000}, "0"},
    {"-0",        {0x00000000, 0, 0, 0xa2080000}, "-0"},
    {"12",        {0x0000000c, 0, 0, 0x22080000}, "12"},
    {"999",       {0x000003e7, 0, 0, 0x22080000}, "999"},
    {"1000",      {0x00000400, 0, 0, 0x22080000}, "1000"},
    {"-123.45",   {0x00003159, 0, 0, 0xa2078000}, "-123.45"},
    {"7E+100",    {0x00000007, 0, 0, 0x22210000}, "7E+100"},
    // largest normal: 34 nines (leading 9 in the combination 11 10 1) at exponent 6111
    {"9.999999999999999999999999999999999E+6144",
                  {0xfe7f9fe7, 0x7f9fe7f9, 0x9fe7f9fe, 0x77fffe7f}, "9.999999999999999999999999999999999E+6144"},
    {"1E-6143",   {0x00000001, 0, 0, 0x00084000}, "1E-6143"},   // smallest normal
    {"1E-6176",   {0x00000001, 0, 0, 0x00000000}, "1E-6176", DEC_Subnormal},  // smallest subnormal
    // leading digit 8 (combination 11 00 0) at the smallest exponent
    {"8.999999999999999999999999999999999E-6143",
                  {0xfe7f9fe7, 0x7f9fe7f9, 0x9fe7f9fe, 0x60003e7f}, "8.999999999999999999999999999999999E-6143"},
    // full coefficient: leading 1, then groups 234 567 890 123 456 789 012 345 678 901 234
    {"1234567890123456789012345678901234",
                  {0x6a6e14ea, 0x8c540c56, 0xdf7a1edc, 0x26080ea8}, "1234567890123456789012345678901234"},
    {"-12345678901234.56789012345678901234",
                  {0x6a6e14ea, 0x8c540c56, 0xdf7a1edc, 0xa6030ea8}, "-12345678901234.56789012345678901234"},
    {"Infinity",  {0, 0, 0, 0x78000000}, "Infinity"},
    {"-Inf",      {0, 0, 0, 0xf8000000}, "-Infinity"},
    {"NaN",       {0, 0, 0, 0x7c000000}, "NaN"},
    {"NaN456000", {0x00072000, 0, 0, 0x7c000000}, "NaN456000"},
    {"-sNaN123",  {0x0000007b, 0, 0, 0xfe000000}, "-sNaN123"},
  };

  // GoogleTest finds this by argument-dependent lookup and names the failing entry by its text;
  // without it the struct would be printed as raw bytes.
  void PrintTo(const encoding_t &e, std::ostream *os) {
    *os << e.text;
  }

  class real34Encoding : public ::testing::TestWithParam<encoding_t> {};

  // Checks one entry in each direction: text to words, words to text, and storage to working form
  // and back. The words are compared as well as the text because a wrong encoding and a matching
  // wrong decoding would cancel out in the text.
  TEST_P(real34Encoding, PacksUnpacksAndRoundTrips) {
    const encoding_t &e = GetParam();
    uint32_t status;
    const real34_t x = r34(e.text, &status);
    EXPECT_EQ(status, e.status);
    EXPECT_EQ(hex(x), hex(e.words));
    EXPECT_EQ(str(x), e.canonical);

    // storage -> working -> storage keeps every bit
    real_t w;
    real34ToReal(&x, &w);
    EXPECT_EQ(str(w), e.canonical);
    real34_t back;
    realToReal34(&w, &back);
    EXPECT_EQ(hex(back), hex(e.words));
    // The working value came from storage and needs no rounding, so this conversion has to give
    // the same bits as realToReal34.
    realToReal34Fitting(&w, &back);
    EXPECT_EQ(hex(back), hex(e.words));
  }

  // The instantiated suite is called Table/real34Encoding, so the plain TESTs written under
  // real34Encoding form a suite of their own.
  INSTANTIATE_TEST_SUITE_P(Table, real34Encoding, ::testing::ValuesIn(ENCODINGS));

  TEST(real34Encoding, TwelveHoldsBinaryTwelveInItsLowestGroup) {
    const real34_t x = r34("12");
    EXPECT_EQ(x.words[0] & 0x3ffu, 12u);   // densely packed decimal would hold 0x012 = 18
    // The sizes and the offset fix the storage form: sixteen bytes a number, and no padding
    // between the two parts of a complex.
    EXPECT_EQ(sizeof(real34_t), 16u);
    EXPECT_EQ(sizeof(complex34_t), 32u);
    EXPECT_EQ(offsetof(complex34_t, im), 16u);
  }

  // Every exponent of the range, with a short coefficient and with a full
  // one whose leading 9 sits in the combination field (11eed form).
  TEST(real34Encoding, EveryExponentRoundTrips) {
    // The bounds are the exponents of the last digit, not of the leading one, which is why both
    // coefficients can be written at every step.
    for(int e = REAL34_ETINY; e <= REAL34_ELIMIT; e++) {
      const char *coefficients[] = {"1234567", "9876543210987654321098765432109876"};
      for(const char *c : coefficients) {
        char text[64];
        // %+d writes the sign for positive exponents too, giving texts such as 1234567E+5.
        snprintf(text, sizeof(text), "%sE%+d", c, e);
        uint32_t status;
        const real34_t x = r34(text, &status);
        // 1234567E-6176 is 1.234567E-6170 and lies below the smallest normal number 1E-6143, so
        // Subnormal is expected near the bottom of the range. Any other flag would mean that the
        // value was changed on reading.
        ASSERT_EQ(status & ~(uint32_t)DEC_Subnormal, 0u) << text;
        ASSERT_EQ(real34GetExponent(&x), e) << text;
        ASSERT_EQ(real34Digits(&x), strlen(c)) << text;

        // the biased exponent: two bits in the combination field, twelve in the continuation
        const uint32_t biased = (uint32_t)(e + REAL34_BIAS);
        // The five combination bits sit directly below the sign, in bits 30 to 26.
        const uint32_t comb = (x.words[3] >> 26) & 0x1f;
        // When the combination starts with 11 the leading digit is 8 or 9 and the exponent bits
        // are the next two; otherwise they are the first two. At exponent 6111 the biased value is
        // 12287 with top bits 10: a leading 9 gives 11101, a leading 0 gives 10000, and both
        // branches yield 2.
        const uint32_t top2 = (comb & 0x18) == 0x18 ? (comb >> 1) & 3 : comb >> 3;
        ASSERT_EQ(top2, biased >> 12) << text;
        ASSERT_EQ((x.words[3] >> 14) & 0xfff, biased & 0xfff) << text;

        real_t w;
        real34ToReal(&x, &w);
        const real_t expected = real(text);
        real_t order;
        // The total order answers zero only for the same sign, digits and exponent. An ordinary
        // comparison would call 1.0 and 1 equal and miss a shifted exponent.
        decNumberCompareTotal(&order, &w, &expected, &ctxtReal75);
        ASSERT_TRUE(decNumberIsZero(&order)) << text << " came back as " << str(w);
        real34_t back;
        realToReal34(&w, &back);
        ASSERT_EQ(hex(back), hex(x)) << text;
      }
    }
  }

  TEST(real34Encoding, GroupAbove999IsReadAs999) {
    // Starting from a valid number keeps the sign and exponent right, so only the group changed
    // below can influence the text.
    real34_t x = r34("5");
    x.words[0] = 1023;  // cannot come from the layer
    EXPECT_EQ(str(x), "999");
  }

  // The coefficient read and written as a machine integer matches the
  // library's reading and encoding of the same text; longer coefficients,
  // infinities and NaNs are refused.
  TEST(real34Encoding, SmallCoefficientsReadAndWrittenAsIntegers) {
    // The coefficient is taken as stored, without moving trailing zeros into the exponent: 1000 is
    // 1000 with exponent 0, while 1E+3 is 1 with exponent 3. A zero keeps its exponent and its
    // sign.
    struct { const char *text; uint64_t coefficient; int32_t exponent; bool negative; } cases[] = {
      {"0", 0, 0, false}, {"-0E-5", 0, -5, true}, {"5.00101", 500101, -5, false}, {"-123456789012345678E-3", 123456789012345678ull, -3, true},
      {"999999999999999999E+6111", 999999999999999999ull, 6111, false}, {"1E-6176", 1, -6176, false}, {"1000", 1000, 0, false}, {"1E+3", 1, 3, false},
    };
    for(const auto &c : cases) {
      const real34_t x = r34(c.text);
      uint64_t coefficient = 0;
      int32_t exponent = 0;
      bool negative = false;
      ASSERT_TRUE(real34GetSmallCoefficient(&x, &coefficient, &exponent, &negative)) << c.text;
      EXPECT_EQ(coefficient, c.coefficient) << c.text;
      EXPECT_EQ(exponent, c.exponent) << c.text;
      EXPECT_EQ(negative, c.negative) << c.text;
      // Writes the expected parts, not the ones just read, so an error in the reader cannot hide
      // one in the writer.
      real34_t y;
      real34SetSmallCoefficient(&y, c.coefficient, c.exponent, c.negative);
      EXPECT_EQ(hex(y), hex(x)) << c.text;
    }
    // The first entry has 19 digits, one more than the longest accepted coefficient above. 9E+6144
    // looks short, but it is stored clamped as a 9 followed by 33 zeros with exponent 6111, and so
    // is too long as well.
    for(const char *text : {"1000000000000000000", "-1234567890123456789012345678901234", "Inf", "-Inf", "NaN", "9E+6144"}) {
      const real34_t x = r34(text);
      // A value to recognise afterwards: a refusal must leave the caller's coefficient untouched.
      uint64_t coefficient = 7;
      int32_t exponent = 7;
      bool negative = true;
      EXPECT_FALSE(real34GetSmallCoefficient(&x, &coefficient, &exponent, &negative)) << text;
      EXPECT_EQ(coefficient, 7u) << text;
    }
  }

  // The whole coefficient as a 128-bit integer: the digits of the text, its
  // exponent and sign, read and written as the library reads and encodes
  // the same text, for leading digits 0-7 and 8-9 (the two layouts of the
  // combination field) and across the 18-digit boundary of the low word; a
  // group above 999 reads as 999; infinities and NaNs are refused.
  unsigned __int128 digitsOf(const char *digits) {
    // Takes plain digits, without sign, point or exponent. The 34 digits used here stay far below
    // 2^128, about 3.4E+38, so the sum cannot overflow.
    unsigned __int128 value = 0;
    for(const char *d = digits; *d != 0; d++) {
      // Each step moves the value one place to the left and adds a digit: "123" goes through 1, 12
      // and 123.
      value = value * 10u + (unsigned)(*d - '0');
    }
    return value;
  }

  TEST(real34Encoding, WholeCoefficientsReadAndWrittenAsIntegers) {
    // The coefficients are given as text for digitsOf, because an integer literal cannot hold 34
    // digits. The entries with 18 nines and with 1 followed by 18 zeros lie on either side of the
    // low word's boundary.
    struct { const char *text; const char *coefficient; int32_t exponent; bool negative; } cases[] = {
      {"0", "0", 0, false},
      {"-0E-5", "0", -5, true},
      {"1234567890123456789012345678901234", "1234567890123456789012345678901234", 0, false},
      {"-9999999999999999999999999999999999E+6111", "9999999999999999999999999999999999", 6111, true},
      {"8000000000000000000000000000000001E-6176", "8000000000000000000000000000000001", -6176, false},
      {"7999999999999999999999999999999999E-3", "7999999999999999999999999999999999", -3, false},
      {"1000000000000000000", "1000000000000000000", 0, false},
      {"-999999999999999999E+7", "999999999999999999", 7, true},
      {"1000000000000000000000000000000000E+20", "1000000000000000000000000000000000", 20, false},
      {"1E-6176", "1", -6176, false},
    };
    for(const auto &c : cases) {
      const real34_t x = r34(c.text);
      unsigned __int128 coefficient = 7;
      int32_t exponent = 7;
      // Starts as the opposite of the expected sign, so the check below fails if the call does not
      // write it.
      bool negative = !c.negative;
      ASSERT_TRUE(real34GetCoefficient(&x, &coefficient, &exponent, &negative)) << c.text;
      // Compared with == inside EXPECT_TRUE, which needs no printer for the 128-bit type.
      EXPECT_TRUE(coefficient == digitsOf(c.coefficient)) << c.text;
      EXPECT_EQ(exponent, c.exponent) << c.text;
      EXPECT_EQ(negative, c.negative) << c.text;
      real34_t y;
      // Built from the expected parts and compared bit for bit with the library's encoding, which
      // covers the combination field and the exponent as well as the digits.
      real34SetCoefficient(&y, digitsOf(c.coefficient), c.exponent, c.negative);
      EXPECT_EQ(hex(y), hex(x)) << c.text;
    }
    // The coefficient 1 sits in group 0 and the OR below fills that group with ones. Sign and
    // exponent keep their bits, so 999 with exponent 10 must come back.
    real34_t wide = r34("1E+10");
    wide.words[0] |= 0x3ffu;                         // group 0 = 1023
    unsigned __int128 coefficient = 0;
    int32_t exponent = 0;
    bool negative = true;
    ASSERT_TRUE(real34GetCoefficient(&wide, &coefficient, &exponent, &negative));
    EXPECT_TRUE(coefficient == 999u);
    EXPECT_EQ(exponent, 10);
    EXPECT_FALSE(negative);
    for(const char *text : {"Inf", "-Inf", "NaN", "-sNaN"}) {
      const real34_t x = r34(text);
      // Both are set again for each text, to show that a refusal writes neither of them.
      coefficient = 7;
      exponent = 7;
      EXPECT_FALSE(real34GetCoefficient(&x, &coefficient, &exponent, &negative)) << text;
      EXPECT_TRUE(coefficient == 7u && exponent == 7) << text;
    }
  }

  // Fixes the memory order of a complex number by looking at its eight words directly, then checks
  // that the sign of a zero imaginary part survives the way back.
  TEST(real34Encoding, ComplexIsRealPartThenImaginaryPart) {
    cplx_t c;
    c.re = real("1.5");
    c.im = real("-0");
    complex34_t z;
    cplxToComplex34(&c, &z);
    EXPECT_EQ(hex(z.re), hex(r34("1.5")));
    EXPECT_EQ(hex(z.im), hex(r34("-0")));
    uint32_t raw[8];
    // Copying the bytes reads the words without accessing the struct through a pointer of another
    // type. Words 0 to 3 are the real part and 4 to 7 the imaginary part, each with its least
    // significant word first.
    memcpy(raw, &z, sizeof(raw));
    EXPECT_EQ(raw[0], 15u);           // 1.5 is 15E-1
    EXPECT_EQ(raw[3], 0x2207c000u);   // biased exponent 6175
    EXPECT_EQ(raw[4], 0u);
    EXPECT_EQ(raw[7], 0xa2080000u);   // -0

    cplx_t back;
    complex34ToCplx(&z, &back);
    EXPECT_EQ(str(back.re), "1.5");
    EXPECT_EQ(str(back.im), "-0");
  }

  // ---- rounding into storage form ---------------------------------------

  struct rounding_t {
    const char   *working;
    const char   *stored;
    // The exact set of flags; an extra one fails the entry just as a missing one does.
    uint32_t      status;
  };

  // The flags of a result that lost nonzero digits.
  constexpr uint32_t IR = DEC_Inexact | DEC_Rounded;
  // Underflow needs a result that is both subnormal and inexact. That is why 1.23E-6170, which
  // fits exactly, has Subnormal alone in the table.
  constexpr uint32_t TINY = DEC_Underflow | DEC_Subnormal | DEC_Inexact | DEC_Rounded;

  // In the first two entries the dropped digit is an exact tie: after a 4 it goes down, after a 5
  // it goes up to 6. The third is just above the tie and goes up to 5. 1.234567890123456789E-6160
  // reaches down to 1E-6178, two places too far, so 89 is dropped and the 7 before it becomes 8.
  // 1E+6144 is padded with 33 zeros to bring its exponent down to 6111.
  const rounding_t ROUNDINGS[] = {
    // 35 digits, half-even
    {"12345678901234567890123456789012345", "1.234567890123456789012345678901234E+34", IR},
    {"12345678901234567890123456789012355", "1.234567890123456789012345678901236E+34", IR},
    {"1234567890123456789012345678901234500001", "1.234567890123456789012345678901235E+39", IR},
    {"1.23456789012345678901234567890123456789012345678901234567890123456789012345",
                                            "1.234567890123456789012345678901235", IR},
    // overflow
    {"9.9999999999999999999999999999999995E+6144", "Infinity", DEC_Overflow | IR},
    {"-1E+6145", "-Infinity", DEC_Overflow | IR},
    // underflow to subnormal or zero
    {"1.5E-6176", "2E-6176", TINY},
    {"2.5E-6176", "2E-6176", TINY},
    {"1E-6177", "0E-6176", TINY | DEC_Clamped},
    {"-1E-6177", "-0E-6176", TINY | DEC_Clamped},
    {"1.234567890123456789E-6160", "1.2345678901234568E-6160", TINY},
    {"1.23E-6170", "1.23E-6170", DEC_Subnormal},
    // exponents outside the encoding
    {"1E+6144", "1.000000000000000000000000000000000E+6144", DEC_Clamped},
    {"0E+7000", "0E+6111", DEC_Clamped},
    {"-0E-7000", "-0E-6176", DEC_Clamped},
    {"-0", "-0", 0},
    // NaNs keep their kind and the low 33 digits of the payload
    {"sNaN5", "sNaN5", 0},
    {"-NaN1234567890123456789012345678901234567890", "-NaN890123456789012345678901234567890", 0},
  };

  void PrintTo(const rounding_t &r, std::ostream *os) {
    *os << r.working;
  }

  class realToReal34Rounding : public ::testing::TestWithParam<rounding_t> {};

  TEST_P(realToReal34Rounding, RoundsLikeDecimal128) {
    const rounding_t &r = GetParam();
    const real_t w = real(r.working);
    realContext_t ctx = ctxtReal34;
    // Cleared so that the flags checked below come from this conversion alone.
    ctx.status = 0;
    real34_t x;
    realToReal34InContext(&w, &x, &ctx);
    EXPECT_EQ(str(x), r.stored);
    EXPECT_EQ(ctx.status, r.status);
  }

  INSTANTIATE_TEST_SUITE_P(Table, realToReal34Rounding, ::testing::ValuesIn(ROUNDINGS));

  TEST(realToReal34Rounding, HonoursTheContextsRoundingAndLongerSources) {
    realContext_t ctx = ctxtReal34;
    // Chosen to differ from half-even: the 35th digit is a 9, so half-even would end in 235, while
    // rounding down ends in 234.
    ctx.round = DEC_ROUND_DOWN;
    const real_t w = real("12345678901234567890123456789012349");
    real34_t x;
    realToReal34InContext(&w, &x, &ctx);
    EXPECT_EQ(str(x), "1.234567890123456789012345678901234E+34");

    // a 100-digit working number of the longer layout
    real159_t longer;
    // The precision of the context decides how many digits the library may write, so it has to go
    // with the real159_t buffer and not with the real_t type of the cast.
    realContext_t ctx159 = ctxtReal159;
    stringToReal((real_t *)&longer, "0.1111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111115", &ctx159);
    // Makes sure that the source really holds all 100 digits; otherwise the conversion below would
    // not be rounding a long number.
    ASSERT_EQ(longer.digits, 100);
    realToReal34((const real_t *)&longer, &x);
    EXPECT_EQ(str(x), "0.1111111111111111111111111111111111");
  }

  // ---- contexts ---------------------------------------------------------

  struct contextSpec_t {
    const char          *name;
    // Points at the global context itself, so each call of expectContexts sees the state at that
    // moment.
    const realContext_t *ctx;
    int32_t              digits, emax, emin;
  };

  // A function of its own because the same expectations hold twice: after static initialisation
  // and after initDecimalContexts has repaired altered contexts.
  void expectContexts() {
    const contextSpec_t specs[] = {
      {"ctxtReal4",    &ctxtReal4,    6,    96,     -95},
      {"ctxtReal34",   &ctxtReal34,   34,   6144,   -6143},
      {"ctxtReal39",   &ctxtReal39,   39,   999999, -999999},
      {"ctxtReal51",   &ctxtReal51,   51,   999999, -999999},
      {"ctxtReal75",   &ctxtReal75,   75,   999999, -999999},
      {"ctxtReal159",  &ctxtReal159,  159,  999999, -999999},
      {"ctxtReal1071", &ctxtReal1071, 1071, 999999, -999999},
    };
    for(const contextSpec_t &s : specs) {
      EXPECT_EQ(s.ctx->digits, s.digits) << s.name;
      EXPECT_EQ(s.ctx->emax, s.emax) << s.name;
      EXPECT_EQ(s.ctx->emin, s.emin) << s.name;
      EXPECT_EQ(s.ctx->round, DEC_ROUND_HALF_EVEN) << s.name;
      // With a trap set, the decNumber library raises a signal for that condition instead of only
      // recording it in the status.
      EXPECT_EQ(s.ctx->traps, 0u) << s.name;
      EXPECT_EQ(s.ctx->clamp, 1) << s.name;
    }
  }

  TEST(decimalContexts, AreSetBeforeAnyInitialisationAndAgainByIt) {
    expectContexts();  // from static initialisation (no test calls the initialiser before)
    // Spoils three fields in two contexts, so the check afterwards can succeed only if the
    // initialiser writes them again. It also leaves the globals as other tests expect them.
    ctxtReal39.digits = 3;
    ctxtReal34.round = DEC_ROUND_FLOOR;
    ctxtReal34.status = DEC_Inexact;
    initDecimalContexts();
    // The second call shows that initialising again is harmless.
    initDecimalContexts();
    expectContexts();
    // Checked separately because expectContexts does not look at the status.
    EXPECT_EQ(ctxtReal34.status, 0u);
  }

  TEST(decimalContexts, LongerWorkingNumbersWorkThroughACast) {
    // A unit holds three digits, so 1071 digits need 357 units, 6147 need 2049 and 12321 need
    // 4107. sizeof works on the member without creating such a large object.
    EXPECT_GE(sizeof(real1071_t::lsu) / sizeof(decNumberUnit), 357u);
    EXPECT_GE(sizeof(real6147_t::lsu) / sizeof(decNumberUnit), 2049u);
    EXPECT_GE(sizeof(real12321_t::lsu) / sizeof(decNumberUnit), 4107u);
    real1071_t third;
    real_t one, three;
    realSetOne(&one);
    int32ToReal(&three, 3);
    realContext_t ctx = ctxtReal1071;
    // One third fills the whole precision with threes. Unit 356 holds the first three digits and
    // unit 0 the last three, so checking both ends shows that the full length was written.
    realDivide((real_t *)&third, &one, &three, &ctx);
    EXPECT_EQ(third.digits, 1071);
    EXPECT_EQ(third.lsu[356], 333);
    EXPECT_EQ(third.lsu[0], 333);
  }

  // ---- real34 operations beyond the conformance files -------------------

  TEST(real34Operations, SquareRoot) {
    realContext_t ctx = ctxtReal34;
    ctx.status = 0;
    real34_t res;
    const real34_t two = r34("2");
    real34SquareRoot(&res, &two, &ctx);
    EXPECT_EQ(str(res), "1.414213562373095048801688724209698");  // 1.41421356237309504880168872420969807856...
    EXPECT_EQ(ctx.status, IR);
    ctx.round = DEC_ROUND_UP;  // the library rounds square roots half-even whatever the context says
    real34SquareRoot(&res, &two, &ctx);
    EXPECT_EQ(str(res), "1.414213562373095048801688724209698");
    ctx.round = DEC_ROUND_HALF_EVEN;

    // The library adds flags to the status and does not clear them, so it is reset before each
    // result whose flags are checked.
    ctx.status = 0;
    // Stored as 100E-4. The root is 10E-2, written 0.10: an exact result keeps the trailing zero.
    const real34_t hundredth = r34("0.0100");
    real34SquareRoot(&res, &hundredth, &ctx);
    EXPECT_EQ(str(res), "0.10");  // exact: the ideal exponent is floor(-4 / 2)
    EXPECT_EQ(ctx.status, 0u);

    ctx.status = 0;
    // A negative operand gives a quiet NaN and raises Invalid_operation alone.
    const real34_t minusOne = r34("-1");
    real34SquareRoot(&res, &minusOne, &ctx);
    EXPECT_EQ(str(res), "NaN");
    EXPECT_EQ(ctx.status, (uint32_t)DEC_Invalid_operation);
  }

  TEST(real34Operations, ToIntegralValueTakesItsOwnRoundingAndRaisesNothing) {
    // The tie 2.5 is tried in the three half modes and gives 2, 3 and 2. -0.4 becomes a zero that
    // keeps its sign, and 1E+5 is already integral, so it comes back with its exponent and not as
    // 100000.
    struct {
      const char   *x;
      enum rounding mode;
      const char   *expected;
    } cases[] = {
      {"2.5",  DEC_ROUND_HALF_EVEN, "2"},
      {"3.5",  DEC_ROUND_HALF_EVEN, "4"},
      {"2.5",  DEC_ROUND_HALF_UP,   "3"},
      {"2.5",  DEC_ROUND_HALF_DOWN, "2"},
      {"-2.7", DEC_ROUND_DOWN,      "-2"},
      {"-2.1", DEC_ROUND_FLOOR,     "-3"},
      {"2.1",  DEC_ROUND_CEILING,   "3"},
      {"2.1",  DEC_ROUND_UP,        "3"},
      {"-0.4", DEC_ROUND_HALF_EVEN, "-0"},
      {"1E+5", DEC_ROUND_DOWN,      "1E+5"},
    };
    for(const auto &c : cases) {
      realContext_t ctx = ctxtReal34;  // half-even: must not be used
      ctx.status = 0;
      const real34_t x = r34(c.x);
      real34_t res;
      real34ToIntegralValue(&res, &x, &ctx, c.mode);
      EXPECT_EQ(str(res), c.expected) << c.x << " mode " << c.mode;
      // Digits are dropped in several cases, yet neither Inexact nor Rounded may be raised.
      EXPECT_EQ(ctx.status, 0u) << c.x;
    }
  }

  TEST(real34Operations, AddingZerosKeepsSignsAndExponents) {
    // An exact sum takes the smaller of the two exponents, even when it belongs to a zero. Zeros
    // of opposite sign add up to 0, except under floor rounding, where the sum is -0; subtracting
    // 0 from 0 follows the same rule. A signalling NaN becomes quiet, keeps its payload and raises
    // Invalid_operation.
    struct {
      const char   *lhs;
      const char   *rhs;
      bool          subtract;
      enum rounding mode;
      const char   *expected;
      uint32_t      status;
    } cases[] = {
      {"1.25",    "0E+5",  false, DEC_ROUND_HALF_EVEN, "1.25",       0},
      {"0E+5",    "-1.25", false, DEC_ROUND_HALF_EVEN, "-1.25",      0},
      {"1.25",    "0E-5",  false, DEC_ROUND_HALF_EVEN, "1.25000",    0},  // the zero's exponent wins
      {"-0",      "-0",    false, DEC_ROUND_HALF_EVEN, "-0",         0},
      {"0",       "-0",    false, DEC_ROUND_HALF_EVEN, "0",          0},
      {"0",       "-0",    false, DEC_ROUND_FLOOR,     "-0",         0},
      {"0",       "1.5",   true,  DEC_ROUND_HALF_EVEN, "-1.5",       0},
      {"1.5",     "-0",    true,  DEC_ROUND_HALF_EVEN, "1.5",        0},
      {"0",       "0",     true,  DEC_ROUND_HALF_EVEN, "0",          0},
      {"0",       "0",     true,  DEC_ROUND_FLOOR,     "-0",         0},
      {"1E-6170", "0",     false, DEC_ROUND_HALF_EVEN, "1E-6170",    DEC_Subnormal},
      {"Inf",     "0",     false, DEC_ROUND_HALF_EVEN, "Infinity",   0},
      {"sNaN7",   "0",     false, DEC_ROUND_HALF_EVEN, "NaN7",       DEC_Invalid_operation},
    };
    for(const auto &c : cases) {
      realContext_t ctx = ctxtReal34;
      ctx.round = c.mode;
      ctx.status = 0;
      const real34_t lhs = r34(c.lhs);
      const real34_t rhs = r34(c.rhs);
      real34_t res;
      // The flag chooses the operation, so one table covers both. 0 - 1.5 shows that subtraction
      // negates the right operand even when the left one is zero.
      if(c.subtract) {
        real34Subtract(&res, &lhs, &rhs, &ctx);
      }
      else {
        real34Add(&res, &lhs, &rhs, &ctx);
      }
      EXPECT_EQ(str(res), c.expected) << c.lhs << (c.subtract ? " - " : " + ") << c.rhs;
      EXPECT_EQ(ctx.status, c.status) << c.lhs << (c.subtract ? " - " : " + ") << c.rhs;
    }
  }

  // An operation has to finish reading its operands before it writes the result. The three calls
  // overwrite both operands of a sum, the addend of 2 * 3 + 4, and the dividend of 2 / 3.
  TEST(real34Operations, ResultMayBeAnOperand) {
    realContext_t ctx = ctxtReal34;
    real34_t x = r34("1.5");
    real34Add(&x, &x, &x, &ctx);
    EXPECT_EQ(str(x), "3.0");
    real34_t a = r34("2"), b = r34("3"), c = r34("4");
    real34FMA(&c, &a, &b, &c, &ctx);
    EXPECT_EQ(str(c), "10");
    real34Divide(&a, &a, &b, &ctx);
    EXPECT_EQ(str(a), "0.6666666666666666666666666666666667");
  }

  TEST(real34Operations, CompareAnswersMinusOneZeroOneOrNaN) {
    realContext_t ctx = ctxtReal34;
    real34_t res;
    const real34_t one = r34("1"), two = r34("2.0"), minusZero = r34("-0"), zero = r34("0E+3"), nan = r34("-NaN3");
    real34Compare(&res, &one, &two, &ctx);
    EXPECT_EQ(str(res), "-1");
    real34Compare(&res, &two, &one, &ctx);
    EXPECT_EQ(str(res), "1");
    // The numeric comparison ignores the sign and exponent of zeros, so -0 and 0E+3 are equal.
    real34Compare(&res, &minusZero, &zero, &ctx);
    EXPECT_EQ(str(res), "0");
    // A quiet NaN operand becomes the answer, with its sign and payload, instead of -1, 0 or 1.
    real34Compare(&res, &one, &nan, &ctx);
    EXPECT_EQ(str(res), "-NaN3");
    // The total order does tell the two zeros apart and puts -0 below 0E+3.
    real34CompareTotal(&res, &minusZero, &zero);
    EXPECT_EQ(str(res), "-1");
  }

  TEST(real34Operations, SignBitsAndTests) {
    real34_t x = r34("0");
    // The sign functions work on the sign bit, so they apply to a zero as well, and the text shows
    // the minus.
    real34ChangeSign(&x);
    EXPECT_EQ(str(x), "-0");
    EXPECT_TRUE(real34IsNegative(&x));
    EXPECT_FALSE(real34IsPositive(&x));
    real34SetPositiveSign(&x);
    EXPECT_EQ(str(x), "0");
    EXPECT_TRUE(real34IsPositive(&x));
    real34SetNegativeSign(&x);
    EXPECT_EQ(str(x), "-0");

    const real34_t five = r34("5"), minusNaN = r34("-NaN");
    real34_t res;
    // The sign is taken from a NaN here: the bit counts whatever the operand is, and 5 becomes -5.
    real34CopySign(&res, &five, &minusNaN);
    EXPECT_EQ(str(res), "-5");
    real34CopyNegate(&res, &res);
    EXPECT_EQ(str(res), "5");
    real34CopyAbs(&res, &minusNaN);
    EXPECT_EQ(str(res), "NaN");
    // The source of real34CopyAbs must keep its own sign.
    EXPECT_TRUE(real34IsNegative(&minusNaN));

    real34_t z;
    // Filled with ones first, so a word that real34Zero failed to write would show in the
    // comparison below. The result is the encoding of 0 with exponent 0, not sixteen zero bytes.
    memset(&z, 0xff, sizeof(z));
    EXPECT_EQ(real34Zero(&z), &z);
    EXPECT_EQ(hex(z), hex(r34("0")));
  }

  TEST(real34Operations, Classification) {
    // A zero is neither normal nor subnormal. 9.99E-6144 is stored as 999E-6146 and counts as
    // subnormal because its leading digit stands at 1E-6144, below 1E-6143.
    struct {
      const char *x;
      bool zero, normal, subnormal, infinite, nan, special;
      // The length of the coefficient, with 1 for a zero. For a NaN it is the length of the
      // payload, 3 for NaN123; infinities and a NaN without payload give 1.
      uint32_t digits;
      // The exponent of the last digit: 1.5 is 15E-1 and gives -1. Special values give a constant
      // of their own, so a caller must rule them out before calculating with the result.
      int32_t exponent;
    } cases[] = {
      {"0E+100",    true,  false, false, false, false, false, 1,  100},
      {"-0",        true,  false, false, false, false, false, 1,  0},
      {"1E-6143",   false, true,  false, false, false, false, 1,  -6143},
      {"9.99E-6144",false, false, true,  false, false, false, 3,  -6146},
      {"1E-6176",   false, false, true,  false, false, false, 1,  -6176},
      {"1.5",       false, true,  false, false, false, false, 2,  -1},
      {"1000",      false, true,  false, false, false, false, 4,  0},
      {"1234567890123456789012345678901234", false, true, false, false, false, false, 34, 0},
      {"-Inf",      false, false, false, true,  false, true,  1,  REAL34_EXPONENT_INFINITY},
      {"NaN123",    false, false, false, false, true,  true,  3,  REAL34_EXPONENT_NAN},
      {"sNaN",      false, false, false, false, true,  true,  1,  REAL34_EXPONENT_SNAN},
    };
    for(const auto &c : cases) {
      const real34_t x = r34(c.x);
      EXPECT_EQ(real34IsZero(&x), c.zero) << c.x;
      EXPECT_EQ(real34IsNormal(&x), c.normal) << c.x;
      EXPECT_EQ(real34IsSubnormal(&x), c.subnormal) << c.x;
      EXPECT_EQ(real34IsInfinite(&x), c.infinite) << c.x;
      EXPECT_EQ(real34IsNaN(&x), c.nan) << c.x;
      EXPECT_EQ(real34IsSpecial(&x), c.special) << c.x;
      EXPECT_EQ(real34Digits(&x), c.digits) << c.x;
      EXPECT_EQ(real34GetExponent(&x), c.exponent) << c.x;
    }
  }

  TEST(real34Operations, MachineIntegers) {
    real34_t x;
    // The one value whose magnitude does not fit an int32_t, so a conversion that negates it in
    // that type would overflow.
    int32ToReal34(&x, INT32_MIN);
    EXPECT_EQ(str(x), "-2147483648");
    uInt32ToReal34(&x, UINT32_MAX);
    EXPECT_EQ(str(x), "4294967295");
    int32ToReal34(&x, 0);
    // Compared as words: an integer has to be stored with exponent 0, exactly like the same number
    // read from text.
    EXPECT_EQ(hex(x), hex(r34("0")));
    int32ToReal34(&x, 12);
    EXPECT_EQ(hex(x), hex(r34("12")));

    // Only numbers stored with exponent 0 convert. 1E+1 and 1.0 are integral in value but are
    // refused, because nothing is rescaled. A refusal gives 0 and Invalid_operation, so 0 alone
    // does not tell a failure from a converted zero.
    struct {
      const char *x;
      int32_t     asInt32;
      uint32_t    int32Status;
      uint32_t    asUInt32;
      uint32_t    uint32Status;
    } cases[] = {
      {"2147483647",  2147483647, 0,                     2147483647u, 0},
      {"-2147483648", INT32_MIN,  0,                     0,           DEC_Invalid_operation},
      {"2147483648",  0,          DEC_Invalid_operation, 2147483648u, 0},
      {"4294967295",  0,          DEC_Invalid_operation, 4294967295u, 0},
      {"4294967296",  0,          DEC_Invalid_operation, 0,           DEC_Invalid_operation},
      {"-0",          0,          0,                     0,           0},
      {"1E+1",        0,          DEC_Invalid_operation, 0,           DEC_Invalid_operation},
      {"1.0",         0,          DEC_Invalid_operation, 0,           DEC_Invalid_operation},
      {"NaN",         0,          DEC_Invalid_operation, 0,           DEC_Invalid_operation},
    };
    for(const auto &c : cases) {
      const real34_t v = r34(c.x);
      uint32_t status = 0;
      EXPECT_EQ(real34ToInt32(&v, &status), c.asInt32) << c.x;
      EXPECT_EQ(status, c.int32Status) << c.x;
      // Reset so that a refusal by the signed conversion is not taken for one by the unsigned
      // conversion.
      status = 0;
      EXPECT_EQ(real34ToUInt32(&v, &status), c.asUInt32) << c.x;
      EXPECT_EQ(status, c.uint32Status) << c.x;
    }
  }

  TEST(real34Operations, EngineeringString) {
    char text[REAL34_STRING_LENGTH];
    const real34_t x = r34("1.23E+7");
    // Engineering notation keeps the exponent a multiple of three, so 1.23E+7 moves the point one
    // place and becomes 12.3E+6.
    EXPECT_STREQ(real34ToEngString(&x, text), "12.3E+6");
    // A sign, 34 digits, a point and a four-digit negative exponent make 42 characters; the check
    // below leaves room for the terminator.
    const real34_t longest = r34("-1.234567890123456789012345678901234E-6143");
    EXPECT_STREQ(real34ToString(&longest, text), "-1.234567890123456789012345678901234E-6143");
    EXPECT_LT(strlen(text), sizeof(text));
  }

  // ---- working-real helpers ---------------------------------------------

  TEST(realHelpers, SettersResetEveryField) {
    // Each setter also returns its argument, which the test compares with the address passed in.
    struct {
      real_t *(*set)(real_t *);
      const char *expected;
    } cases[] = {
      {realSetZero,          "0"},
      {realSetOne,           "1"},
      {realSetNaN,           "NaN"},
      {realSetPlusInfinity,  "Infinity"},
      {realSetMinusInfinity, "-Infinity"},
    };
    for(const auto &c : cases) {
      // A negative signalling NaN with a 20-digit payload has sign, special bits, digit count and
      // several units set, so a setter that skips one of these fields leaves a trace.
      real_t r = real("-sNaN12345678901234567890");
      EXPECT_EQ(c.set(&r), &r);
      EXPECT_EQ(str(r), c.expected);
      EXPECT_EQ(r.digits, 1);
      EXPECT_EQ(r.exponent, 0);
    }
    real_t r = real("-123.456");
    // Looks at the flag bits themselves: the minus sign of -123.456 must be gone, and for minus
    // infinity no bit besides infinity and sign may remain.
    EXPECT_EQ(realSetNaN(&r)->bits, DECNAN);
    EXPECT_EQ(realSetMinusInfinity(&r)->bits, DECINF | DECNEG);
  }

  TEST(realHelpers, ThinWrappersKeepTheLibrarysOrder) {
    realContext_t ctx = ctxtReal39;
    real_t a = real("10"), b = real("4"), c = real("0.5"), res;
    // The operands differ so that a swapped pair shows: 10 - 4 is 6 and not -6, 10 / 4 is 2.5 and
    // not 0.4, and comparing 4 with 10 gives -1. In realFMA the third operand is the one added, 10
    // * 4 + 0.5.
    realSubtract(&res, &a, &b, &ctx);
    EXPECT_EQ(str(res), "6");
    realDivide(&res, &a, &b, &ctx);
    EXPECT_EQ(str(res), "2.5");
    realFMA(&res, &a, &b, &c, &ctx);
    EXPECT_EQ(str(res), "40.5");
    realCompare(&res, &b, &a, &ctx);
    EXPECT_EQ(str(res), "-1");
    realMinus(&res, &c, &ctx);
    EXPECT_EQ(str(res), "-0.5");
    EXPECT_TRUE(realIsNegative(&res));
    // The result is written over its own operand here.
    realCopyAbs(&res, &res);
    EXPECT_EQ(str(res), "0.5");
    realChangeSign(&res);
    EXPECT_EQ(str(res), "-0.5");
    realSetPositiveSign(&res);
    EXPECT_TRUE(realIsPositive(&res));
    // 0.5 is held as 5E-1, so the exponent of the last digit is -1.
    EXPECT_EQ(realGetExponent(&res), -1);

    // A minus zero is both zero and negative, so realIsNegative alone does not mean less than
    // zero.
    real_t minusZero = real("-0");
    EXPECT_TRUE(realIsZero(&minusZero));
    EXPECT_TRUE(realIsNegative(&minusZero));
    EXPECT_FALSE(realIsSpecial(&minusZero));
  }

  TEST(realHelpers, ToIntegralValueRestoresTheRoundingAndClearsTheStatus) {
    realContext_t ctx = ctxtReal39;
    // Both fields are set to something the call must deal with: half-up would turn -2.7 into -3,
    // so -2 shows that the mode passed in was used, and half-up must still be there afterwards.
    ctx.round = DEC_ROUND_HALF_UP;
    ctx.status = DEC_Inexact;
    const real_t x = real("-2.7");
    real_t res;
    // The source comes first and the result second, unlike in the arithmetic helpers, where the
    // result leads.
    realToIntegralValue(&x, &res, DEC_ROUND_DOWN, &ctx);
    EXPECT_EQ(str(res), "-2");
    EXPECT_EQ(ctx.round, DEC_ROUND_HALF_UP);
    EXPECT_EQ(ctx.status, 0u);
  }

  struct realToIntCase_t {
    const char   *r;
    // The largest result accepted, compared with the magnitude after rounding. 2000.5 against 2000
    // passes with half-even, which gives 2000, and is refused with half-up, which gives 2001.
    uint64_t      limit;
    enum rounding round;
    // Is 0 for a refused value, so the flag is needed to tell a refusal from a zero.
    uint64_t      expected;
    bool          converts;  // clears the error flag
  };

  // The sign is ignored: -7.5 gives 8. For 99999999999999999999 the wrapped product would be
  // 7766279631452241919, which lies below the limit and would be accepted by a test made too late.
  const realToIntCase_t REAL_TO_INT[] = {
    {"1.5E3",                 2000,       DEC_ROUND_HALF_EVEN, 1500,  true},
    {"2000",                  2000,       DEC_ROUND_HALF_EVEN, 2000,  true},
    {"2000.5",                2000,       DEC_ROUND_HALF_EVEN, 2000,  true},
    {"2000.5",                2000,       DEC_ROUND_HALF_UP,   0,     false},
    {"-7.5",                  10,         DEC_ROUND_HALF_EVEN, 8,     true},   // magnitude only
    {"0.5",                   10,         DEC_ROUND_HALF_UP,   1,     true},
    {"-0",                    0,          DEC_ROUND_DOWN,      0,     true},
    {"0E+999999",             5,          DEC_ROUND_DOWN,      0,     true},
    {"NaN",                   UINT64_MAX, DEC_ROUND_DOWN,      0,     false},
    {"-Infinity",             UINT64_MAX, DEC_ROUND_DOWN,      0,     false},
    {"1E+19",                 UINT64_MAX, DEC_ROUND_DOWN,      10000000000000000000u, true},
    {"2E+19",                 UINT64_MAX, DEC_ROUND_DOWN,      0,     false},
    {"1E+25",                 UINT64_MAX, DEC_ROUND_DOWN,      0,     false},
    {"18446744073709551615",  UINT64_MAX, DEC_ROUND_DOWN,      UINT64_MAX, true},
    {"18446744073709551615.9",UINT64_MAX, DEC_ROUND_DOWN,      UINT64_MAX, true},
    {"18446744073709551616",  UINT64_MAX, DEC_ROUND_DOWN,      0,     false},
    // 99999999999999999 * 1000 + 999 wraps in 64 bits: the limit must be
    // tested before the product is formed
    {"99999999999999999999",  UINT64_MAX, DEC_ROUND_DOWN,      0,     false},
    {"36893488147419103232",  UINT64_MAX, DEC_ROUND_DOWN,      0,     false},  // 2^65
  };

  void PrintTo(const realToIntCase_t &c, std::ostream *os) {
    *os << c.r << " limit " << c.limit;
  }

  class realToIntTable : public ::testing::TestWithParam<realToIntCase_t> {};

  TEST_P(realToIntTable, ConvertsWithinTheLimit) {
    const realToIntCase_t &c = GetParam();
    const real_t r = real(c.r);
    // Tried with both starting values because a refusal leaves the flag as it was and only a
    // success clears it. A caller who wants to notice a refusal has to set the flag to true
    // beforehand.
    for(bool initial : {true, false}) {
      bool error = initial;
      EXPECT_EQ(realToInt(&r, c.limit, c.round, &error), c.expected) << c.r;
      EXPECT_EQ(error, c.converts ? false : initial) << c.r;
    }
    // The flag is optional, and the result must be the same without it.
    EXPECT_EQ(realToInt(&r, c.limit, c.round, nullptr), c.expected) << c.r;
  }

  INSTANTIATE_TEST_SUITE_P(Table, realToIntTable, ::testing::ValuesIn(REAL_TO_INT));

  TEST(realHelpers, RealToInt32Pelmo) {
    // The fraction is cut off before the range is checked, so 2147483647.9 and -2147483648.5 still
    // fit, while the next integer on either side is refused with 0.
    struct {
      const char *r;
      int32_t     expected;
      bool        error;
    } cases[] = {
      {"2147483647.9",  2147483647, false},
      {"-2147483648.5", INT32_MIN,  false},
      {"2147483648",    0,          true},
      {"-2147483649",   0,          true},
      {"-7.9",          -7,         false},
      {"-0",            0,          false},
      {"NaN",           0,          true},
      {"Infinity",      0,          true},
    };
    for(const auto &c : cases) {
      const real_t r = real(c.r);
      // Starts as the opposite of what is expected: unlike realToInt, this function has to write
      // the flag on success and on failure.
      bool error = !c.error;
      EXPECT_EQ(realToInt32Pelmo(&r, &error), c.expected) << c.r;
      EXPECT_EQ(error, c.error) << c.r;
      EXPECT_EQ(realToInt32Pelmo(&r, nullptr), c.expected) << c.r;
    }
  }

  TEST(realHelpers, RealToUint32Pelmo) {
    // The sign bit is enough for a refusal: -0 and -0.5 are errors although they truncate to zero,
    // whereas realToInt32Pelmo accepts -0. The fraction of 4294967295.99 is cut off, so it still
    // fits.
    struct {
      const char *r;
      uint32_t    expected;
      bool        error;
    } cases[] = {
      {"4294967295",    4294967295u, false},
      {"4294967295.99", 4294967295u, false},
      {"4294967296",    0,           true},
      {"0",             0,           false},
      {"-0",            0,           true},
      {"-0.5",          0,           true},
      {"-1",            0,           true},
      {"Infinity",      0,           true},
    };
    for(const auto &c : cases) {
      const real_t r = real(c.r);
      bool error = !c.error;
      EXPECT_EQ(realToUint32Pelmo(&r, &error), c.expected) << c.r;
      EXPECT_EQ(error, c.error) << c.r;
    }
  }

  TEST(realHelpers, DecNumberToUInt64) {
    // Nothing is rounded or rescaled, so the exponent must be 0: 100 converts, but 1E+2 and 1.0
    // are refused. -0 passes as zero, while -0E+1 fails because of its exponent. Among the
    // 20-digit numbers, the largest accepted is 2^64 - 1.
    struct {
      const char *dn;
      uint64_t    expected;
      bool        refused;
    } cases[] = {
      {"18446744073709551615",  UINT64_MAX, false},
      {"18446744073709551616",  0,          true},
      {"99999999999999999999",  0,          true},
      {"100000000000000000000", 0,          true},   // 21 digits
      {"1000000000000000000",   1000000000000000000u, false},
      {"100",                   100,        false},
      {"1E+2",                  0,          true},   // integral, but exponent 2
      {"1.0",                   0,          true},
      {"0",                     0,          false},
      {"-0",                    0,          false},
      {"-0E+1",                 0,          true},
      {"-1",                    0,          true},
      {"NaN",                   0,          true},
      {"Infinity",              0,          true},
    };
    for(const auto &c : cases) {
      const real_t dn = real(c.dn);
      decContext set = ctxtReal39;
      // Refusal is reported through this status alone, as the returned 0 is also a valid result;
      // it has to be clear before the call.
      set.status = 0;
      EXPECT_EQ(decNumberToUInt64(&dn, &set), c.expected) << c.dn;
      EXPECT_EQ(set.status, c.refused ? (uint32_t)DEC_Invalid_operation : 0u) << c.dn;
    }
  }
}
