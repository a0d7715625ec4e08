// The table of decimal constants made by generateConstants.
//
// Reference values do not come from the generator: pi, e, ln 2 and the square
// root of 2 are read from tests/data/constants/referenceDigits.txt (made by the
// script beside it, by other series), values derived from them and from exact
// definitions are computed here with the decimal library, and the catalog and
// conversion factors are checked against their published digits.
#include "core/constantPointers.h"
#include "core/decimalLayer.h"

#include <gtest/gtest.h>

#include "constants.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {
  // A decimal number with room for `digits` digits.
  class Big {
   public:
    // A decNumber ends in an array of coefficient units that may run past the declared struct, so
    // the storage is the struct plus the units for the requested digits. The division by 8 turns
    // bytes into 64-bit words, and the added 1 covers its remainder. The default of 6300 digits
    // leaves room for the longest constant compared here, which has 6147.
    explicit Big(int32_t digits = 6300)
      : words_((sizeof(decNumber) + sizeof(decNumberUnit) * (size_t)REAL_UNITS_FOR_DIGITS(digits)) / 8 + 1) {
      // The vector starts filled with zero bytes, but that is not yet a valid number, because a
      // decNumber zero has a digit count of 1.
      decNumberZero(get());
    }
    // The pointer leads into the vector, so it is valid only as long as this object lives and is
    // not assigned to or moved from.
    decNumber *get() { return reinterpret_cast<decNumber *>(words_.data()); }
    const decNumber *get() const { return reinterpret_cast<const decNumber *>(words_.data()); }
   private:
    // Elements of 64 bits give the storage an alignment that suits a decNumber. Since the number
    // holds no pointers, the default copy of the vector is a complete copy of the value, which is
    // what lets the helpers below return Big by value.
    std::vector<uint64_t> words_;
  };

  // The base defaults are 9 digits, half-up rounding and enabled traps, so those fields are
  // replaced. With traps at 0 an error only sets a status bit instead of raising a signal that
  // would end the test program. The exponent limits of 999999 are the largest that the library's
  // logarithm accepts.
  decContext context(int32_t digits) {
    decContext ctx;
    decContextDefault(&ctx, DEC_INIT_BASE);
    ctx.digits = digits;
    ctx.emax = 999999;
    ctx.emin = -999999;
    ctx.round = DEC_ROUND_HALF_EVEN;
    ctx.traps = 0;
    return ctx;
  }

  // The library asks for up to 14 characters beyond the digit count for sign, point, exponent and
  // terminator, so 20 extra are enough. The string is then cut at the terminator, because leftover
  // null characters would make two equal numbers compare as different strings.
  std::string text(const decNumber *x) {
    std::string s((size_t)x->digits + 20, '\0');
    decNumberToString(x, s.data());
    s.resize(strlen(s.c_str()));
    return s;
  }

  // The function returns void because ASSERT_EQ needs that. A failed assertion leaves only this
  // function, so the caller goes on with the NaN that the library stores for text it cannot read.
  // The result must have room for as many digits as the text has, up to 6300, beyond which the
  // text would be rounded.
  void parse(decNumber *res, const std::string &digits) {
    decContext ctx = context(6300);
    decNumberFromString(res, digits.c_str(), &ctx);
    ASSERT_EQ(ctx.status & DEC_Conversion_syntax, 0u) << digits;
  }

  // The reference digits of the fixture, read once.
  struct ReferenceDigits {
    // These use the default capacity of 6300 digits, so that pi can be held at the length needed
    // for the 6147-digit constant.
    Big pi, e, ln2, sqrt2;
    bool read = false;
  };

  // The data file has one value per line, a name and its digits separated by a space; empty lines
  // and those starting with # are skipped. If the file cannot be opened, the loop sees no lines,
  // the lookups create empty strings, and both the size checks and the parsing report failures.
  // The flag is set even then, so the reading is not repeated by later calls.
  ReferenceDigits &reference() {
    static ReferenceDigits r;
    if(!r.read) {
      // The macro has to expand to a string literal, because the path is joined to it by the
      // compiler.
      std::ifstream in(TEST_SOURCE_DIR "/data/constants/referenceDigits.txt");
      std::map<std::string, std::string> values;
      std::string line;
      while(std::getline(in, line)) {
        if(line.empty() || line[0] == '#') {
          continue;
        }
        const size_t space = line.find(' ');
        values[line.substr(0, space)] = line.substr(space + 1);
      }
      // The size counts characters, the decimal point included, so 6150 of them still give
      // slightly more digits than the 6147 of the longest multiple of pi. The digits beyond the
      // compared length are needed to decide the last rounding.
      EXPECT_GE(values["pi"].size(), 6150u);
      EXPECT_GE(values["e"].size(), 1080u);
      parse(r.pi.get(), values["pi"]);
      parse(r.e.get(), values["e"]);
      parse(r.ln2.get(), values["ln2"]);
      parse(r.sqrt2.get(), values["sqrt2"]);
      r.read = true;
    }
    return r;
  }

  // The precision of the computations below: far more than the constant
  // compared needs, so that their roundings do not reach its digits.
  decContext wide = context(100);

  // Changes the shared precision for one scope. The destructor also runs when an assertion leaves
  // the test early, so later tests find 100 digits again. It puts back that fixed number rather
  // than the value it found, so one object inside the scope of another would end the outer setting
  // too.
  struct WidePrecision {
    explicit WidePrecision(int32_t digits) { wide.digits = digits; }
    ~WidePrecision() { wide.digits = 100; }
  };

  // Up to 6300 digits are taken over exactly, so the defining values enter the computations
  // without rounding. Text that cannot be read reports a failure and yields NaN, which then spoils
  // the result it is used in.
  Big number(const char *digits) {
    Big x;
    parse(x.get(), digits);
    return x;
  }
  // The result is rounded half-even to the digits that wide has at the time of the call, not to
  // the capacity of the operands. That setting must stay within the 6300 digits of the default
  // Big, which receives the result.
  Big mul(const Big &a, const Big &b) {
    Big r;
    decNumberMultiply(r.get(), a.get(), b.get(), &wide);
    return r;
  }
  Big div(const Big &a, const Big &b) {
    Big r;
    decNumberDivide(r.get(), a.get(), b.get(), &wide);
    return r;
  }
  Big add(const Big &a, const Big &b) {
    Big r;
    decNumberAdd(r.get(), a.get(), b.get(), &wide);
    return r;
  }
  // Uses its own 200 digits, so neither the 100 digits of wide nor a WidePrecision object changes
  // it. A root taken of the full reference pi is therefore good to far more than the 39 digits
  // compared.
  Big sqrt(const Big &a) {
    decContext ctx = context(200);
    Big r;
    decNumberSquareRoot(r.get(), a.get(), &ctx);
    return r;
  }
  // The logarithm is computed to 200 digits, but an argument that came through mul has only those
  // of wide. For ln(2 pi) that means about 100 good digits, still some 60 more than needed.
  Big ln(const Big &a) {
    decContext ctx = context(200);
    Big r;
    decNumberLn(r.get(), a.get(), &ctx);
    return r;
  }
  // Multiplies n times starting from 1, so n = 0 gives 1. Each step may round in the last digit of
  // wide, and with the exponents used here, at most 5, the error stays close to the 100th digit.
  Big power(const Big &a, int n) {
    Big r = number("1");
    for(int i = 0; i < n; i++) {
      r = mul(r, a);
    }
    return r;
  }

  // The stored form of a value rounded to `digits` digits: half-even,
  // trailing zeros after the point dropped.
  std::string storedForm(const Big &value, int32_t digits) {
    // The rounding length comes from this context alone, while the value arrives with the many
    // more digits of wide. That gap is what makes the single rounding here give the correct last
    // digit.
    decContext ctx = context(digits);
    Big r(digits);
    decNumberPlus(r.get(), value.get(), &ctx);
    // Reducing has to come after rounding, since rounding can itself produce a zero at the end. Pi
    // to 39 digits ends in 288420, because the next digits 71 turn 19 into 20, so the reduced form
    // ends in 28842 and has 38 digits. The reduction also strips zeros of whole numbers: 100 would
    // become 1E+2.
    decNumberReduce(r.get(), r.get(), &ctx);
    return text(r.get());
  }

  // Comparing stops at the shorter length, so neither string is read past its end. Positions count
  // from 0 and include the decimal point: 3.14 against 3.15 gives character 3 of 4. If one text is
  // the beginning of the other, the position is the length of the shorter one. This makes a
  // mismatch in thousands of digits possible to locate.
  std::string firstDifference(const std::string &a, const std::string &b) {
    const size_t n = std::mismatch(a.begin(), a.begin() + (ptrdiff_t)std::min(a.size(), b.size()), b.begin()).first - a.begin();
    return "first difference at character " + std::to_string(n) + " of " + std::to_string(a.size());
  }

  // One row of a comparison table. The value is a function instead of a finished number, so it is
  // computed when the row is checked, at the precision then in force, and the reference file is
  // first read at that point. The digit count is the length to which the value is rounded and the
  // most digits the stored constant may have.
  struct Computed {
    const char                 *name;
    const real_t               *constant;
    int32_t                     digits;
    std::function<Big()>        value;
  };

  // Compares the written forms and not just the values, so the exponent and the absence of
  // trailing zeros are checked along with the digits.
  void expectStored(const Computed &c) {
    const std::string expected = storedForm(c.value(), c.digits);
    const std::string actual = text(c.constant);
    EXPECT_EQ(actual, expected) << c.name << ": " << firstDifference(actual, expected);
    // The count may be lower than the nominal length, because trailing zeros are dropped:
    // const39_pi has 38 digits.
    EXPECT_LE(c.constant->digits, c.digits) << c.name;
  }

  // Going through functions delays reading the data file until a running test asks for a value, so
  // that a missing or short file is reported as a failure of that test. Returning a reference
  // avoids copying thousands of digits; the table rows that need a value of their own copy it
  // explicitly.
  const Big &PI()    { return reference().pi; }
  const Big &E()     { return reference().e; }
  const Big &LN2()   { return reference().ln2; }
  const Big &SQRT2() { return reference().sqrt2; }

  // Exact defining values
  Big h()  { return number("6.62607015E-34"); }
  Big c()  { return number("299792458"); }
  Big qe() { return number("1.602176634E-19"); }
  Big kB() { return number("1.380649E-23"); }
  Big NA() { return number("6.02214076E23"); }
  Big lbf() { return number("4.4482216152605"); }  // 0.45359237 kg x 9.80665 m/s^2

  // ---- pi, e, ln 2 and sqrt 2 and what is made of them ----------------------

  TEST(ConstantsTable, piToEveryLengthMatchesTheReferenceDigitForDigit) {
    // The default 100 digits would be far too few here. The 6250 digits exceed the 6147 of the
    // longest constant and still fit the 6300 that a Big can hold. The object must live until the
    // loop is done, because the row functions run there. Three quarters of pi is a product with
    // the exact 0.75, so it is rounded only once at this precision.
    const WidePrecision precision(6250);
    const Computed cases[] = {
      {"const39_pi",      const39_pi,      39,   [] { return Big(PI()); }},
      {"const75_pi",      const75_pi,      75,   [] { return Big(PI()); }},
      {"const1071_pi",    const1071_pi,    1071, [] { return Big(PI()); }},
      {"const39_piOn2",   const39_piOn2,   39,   [] { return div(PI(), number("2")); }},
      {"const75_piOn2",   const75_piOn2,   75,   [] { return div(PI(), number("2")); }},
      {"const1071_piOn2", const1071_piOn2, 1071, [] { return div(PI(), number("2")); }},
      {"const39_piOn4",   const39_piOn4,   39,   [] { return div(PI(), number("4")); }},
      {"const75_piOn4",   const75_piOn4,   75,   [] { return div(PI(), number("4")); }},
      {"const1071_piOn4", const1071_piOn4, 1071, [] { return div(PI(), number("4")); }},
      {"const39_3piOn4",  const39_3piOn4,  39,   [] { return mul(PI(), number("0.75")); }},
      {"const75_3piOn4",  const75_3piOn4,  75,   [] { return mul(PI(), number("0.75")); }},
      {"const1071_3piOn4", const1071_3piOn4, 1071, [] { return mul(PI(), number("0.75")); }},
      {"const39_2pi",     const39_2pi,     39,   [] { return mul(PI(), number("2")); }},
      {"const75_2pi",     const75_2pi,     75,   [] { return mul(PI(), number("2")); }},
      {"const2139_2pi",   const2139_2pi,   2139, [] { return mul(PI(), number("2")); }},
      {"const6147_2pi",   const6147_2pi,   6147, [] { return mul(PI(), number("2")); }},
    };
    for(const Computed &c : cases) {
      expectStored(c);
    }
    // The longest ones really hold all their digits.
    EXPECT_GE(const1071_pi->digits, 1070);
    // The bounds are one below the nominal lengths, since a constant whose last rounded digit is 0
    // is stored one digit shorter. They look at the digit count directly, apart from the text
    // comparison in the loop.
    EXPECT_GE(const2139_2pi->digits, 2138);
    EXPECT_GE(const6147_2pi->digits, 6146);
  }

  // These run at the default 100 digits. A row needs only a few operations, and their roundings
  // disturb the last few of those digits, leaving dozens of correct ones beyond the 39 that are
  // kept.
  TEST(ConstantsTable, valuesMadeOfPiEAndRootsMatchTheReference) {
    const Computed cases[] = {
      {"const39_180onPi",  const39_180onPi,  39, [] { return div(number("180"), PI()); }},
      {"const39_200onPi",  const39_200onPi,  39, [] { return div(number("200"), PI()); }},
      {"const39_1onpi",    const39_1onpi,    39, [] { return div(number("1"), PI()); }},
      {"const39_pisq",     const39_pisq,     39, [] { return mul(PI(), PI()); }},
      {"const39_1onpisq",  const39_1onpisq,  39, [] { return div(number("1"), mul(PI(), PI())); }},
      {"const39_rtpi",     const39_rtpi,     39, [] { return sqrt(PI()); }},
      {"const39_RpmRadps", const39_RpmRadps, 39, [] { return div(PI(), number("30")); }},
      {"const39_PcToM",    const39_PcToM,    39, [] { return div(number("96939420213600000"), PI()); }},  // au x 648000
      {"const39_hbar",     const39_hbar,     39, [] { return div(h(), mul(number("2"), PI())); }},
      {"const39_c1",       const39_c1,       39, [] { return mul(mul(number("2"), PI()), mul(h(), mul(c(), c()))); }},
      {"const39_sigma",    const39_sigma,    39, [] {
        // The fraction is 2 pi^5 k^4 over 15 h^3 c^2, with numerator and denominator built
        // separately and divided once at the end. Apart from pi the inputs are exact decimals. The
        // result, 5.67037441918442945397099673188923087584E-8, is the same text that the catalog
        // test expects for number 72.
        return div(mul(mul(number("2"), power(PI(), 5)), power(kB(), 4)), mul(number("15"), mul(power(h(), 3), mul(c(), c()))));
      }},
      {"const39_ln2piOn2", const39_ln2piOn2, 39, [] { return div(ln(mul(number("2"), PI())), number("2")); }},
      {"const39_eE",       const39_eE,       39, [] { return Big(E()); }},
      {"const39_1oneE",    const39_1oneE,    39, [] { return div(number("1"), E()); }},
      {"const39_eEsq",     const39_eEsq,     39, [] { return mul(E(), E()); }},
      {"const39_1oneEsq",  const39_1oneEsq,  39, [] { return div(number("1"), mul(E(), E())); }},
      {"const39_ln2",      const39_ln2,      39, [] { return Big(LN2()); }},
      {"const39_root2",    const39_root2,    39, [] { return Big(SQRT2()); }},
      {"const39_root2on2", const39_root2on2, 39, [] { return div(SQRT2(), number("2")); }},
      {"const39_silverRatio", const39_silverRatio, 39, [] { return add(number("1"), SQRT2()); }},
    };
    for(const Computed &c : cases) {
      expectStored(c);
    }
  }

  // ---- values of exact definitions, rounded by the decimal library ----------

  TEST(ConstantsTable, roundedRatiosAndRootsAreCorrectlyRounded) {
    // The third column is the length to which a constant was rounded, and it is not always 39. For
    // const_LQtus it is 15, so 1/0.946352946 becomes 1.05668820943259. For const_WGS84b it is 11:
    // 6378137 x (1 - 1/298.257223563) becomes 6356752.3142, the value the catalog holds as number
    // 46. There is no subtracting helper, so that row adds the quotient of -1 instead.
    const Computed cases[] = {
      {"const39_1on3",       const39_1on3,       39, [] { return div(number("1"), number("3")); }},
      {"const39_rt3",        const39_rt3,        39, [] { return sqrt(number("3")); }},
      {"const39_rt5",        const39_rt5,        39, [] { return sqrt(number("5")); }},
      {"const39_rt7",        const39_rt7,        39, [] { return sqrt(number("7")); }},
      {"const39_root3on2",   const39_root3on2,   39, [] { return div(sqrt(number("3")), number("2")); }},
      {"const39_PHI",        const39_PHI,        39, [] { return div(add(number("1"), sqrt(number("5"))), number("2")); }},
      {"const39_ln10",       const39_ln10,       39, [] { return ln(number("10")); }},
      {"const39_Kmphmps",    const39_Kmphmps,    39, [] { return div(number("1"), number("3.6")); }},
      {"const39_KnotToMps",  const39_KnotToMps,  39, [] { return div(number("1852"), number("3600")); }},
      {"const39_NmiToMi",    const39_NmiToMi,    39, [] { return div(number("1852"), number("1609.344")); }},
      {"const39_TorrToPa",   const39_TorrToPa,   39, [] { return div(number("101325"), number("760")); }},
      {"const39_PointToMm",  const39_PointToMm,  39, [] { return div(number("25.4"), number("72")); }},
      {"const39_SfeetToM",   const39_SfeetToM,   39, [] { return div(number("1200"), number("3937")); }},
      {"const39_AccreusToHa", const39_AccreusToHa, 39, [] {
        // Numerator and denominator are whole fractions of exact numbers, 4.356 x 1200^2 = 6272640
        // and 3937^2 = 15499969. Both fit in 100 digits without rounding, so the division is the
        // only inexact step before the value is cut to 39 digits.
        return div(mul(number("4.356"), mul(number("1200"), number("1200"))), mul(number("3937"), number("3937")));
      }},
      {"const39_PsiToPa",    const39_PsiToPa,    39, [] { return div(lbf(), number("0.00064516")); }},
      {"const39_SlugToKg",   const39_SlugToKg,   39, [] { return div(lbf(), number("0.3048")); }},
      {"const39_SlinchToKg", const39_SlinchToKg, 39, [] { return div(lbf(), number("0.0254")); }},
      {"const39_TspukMl",    const39_TspukMl,    39, [] { return div(number("28.4130625"), number("4.8")); }},
      {"const39_bananaInch", const39_bananaInch, 39, [] { return div(number("178"), number("25.4")); }},
      {"const39_kBeVK",      const39_kBeVK,      39, [] { return div(kB(), qe()); }},
      {"const39_c2",         const39_c2,         39, [] { return div(mul(h(), c()), kB()); }},
      {"const39_G0",         const39_G0,         39, [] { return div(mul(number("2"), mul(qe(), qe())), h()); }},
      {"const39_KJ",         const39_KJ,         39, [] { return div(mul(number("2"), qe()), h()); }},
      {"const39_RK",         const39_RK,         39, [] { return div(h(), mul(qe(), qe())); }},
      {"const39_Phi0",       const39_Phi0,       39, [] { return div(h(), mul(number("2"), qe())); }},
      {"const39_Vm",         const39_Vm,         39, [] { return div(mul(mul(NA(), kB()), number("273.15")), number("101325")); }},
      {"const_Ft3ToGalUS",   const_Ft3ToGalUS,   33, [] { return div(number("1728"), number("231")); }},
      {"const_FlozukToIn3",  const_FlozukToIn3,  33, [] { return div(number("28.4130625"), number("16.387064")); }},
      {"const_Ft3Gluk",      const_Ft3Gluk,      34, [] { return div(number("28.316846592"), number("4.54609")); }},
      {"const_LQtus",        const_LQtus,        15, [] { return div(number("1"), number("0.946352946")); }},
      {"const_fpfToMps",     const_fpfToMps,     15, [] { return div(number("201.168"), number("1209600")); }},
      {"const_fpfToKph",     const_fpfToKph,     15, [] { return div(number("724.2048"), number("1209600")); }},
      {"const_brdsToIn",     const_brdsToIn,     15, [] { return div(number("1E-8"), number("0.0254")); }},
      {"const_WGS84b",       const_WGS84b,       11, [] { return mul(number("6378137"), add(number("1"), div(number("-1"), number("298.257223563")))); }},
    };
    // A failing row is reported with its name and the position of the difference, and the
    // remaining rows are still checked.
    for(const Computed &c : cases) {
      expectStored(c);
    }
    // Both names of Euler's constant hold the same value.
    EXPECT_EQ(text(const39_gammaEM), text(const39_egamma));
  }

  // ---- published digits ------------------------------------------------------

  // The value of x equals that of the decimal text exactly (no digit more or
  // less after rounding away trailing zeros).
  void expectValue(const char *name, const real_t *x, const char *digits) {
    // The test subtracts and looks for zero, so 100000 and 1E+5 count as equal; the form of the
    // stored number has to be checked elsewhere where it matters. With 200 digits the difference
    // of the values used here cannot be rounded away to zero.
    Big expected;
    parse(expected.get(), digits);
    decContext ctx = context(200);
    Big difference;
    decNumberSubtract(difference.get(), x, expected.get(), &ctx);
    // A NaN on either side gives a NaN difference, which is not zero, so digits that could not be
    // parsed also fail. An infinite constant is refused as well, which is why the catalog test
    // checks its special entries separately.
    EXPECT_TRUE(decNumberIsZero(difference.get()) && !decNumberIsSpecial(x))
      << name << " is " << text(x) << ", not " << digits;
  }

  // The number in a row is the index into realtConstants, which runs from 0 to 83. The rows leave
  // out 36, 76 and 77, which are NaN and the two infinities and are checked after the loop.
  TEST(ConstantsTable, catalogConstantsHoldTheirPublishedDigits) {
    const struct { int number; const char *digits; } cases[] = {
    { 0, "365.2425"},
    { 1, "5.29177210544E-11"},
    { 2, "384400000"},
    { 3, "1.495979E11"},
    { 4, "299792458"},
    { 5, "3.74177185219275801136715555592998513822E-16"},
    { 6, "1.4387768775039338021466716015439115952E-2"},
    { 7, "1.602176634E-19"},
    { 8, "2.71828182845904523536028747135266249776"},
    { 9, "96485.3321233100184"},
    {10, "2.50290787509589282228390287321821578638"},
    {11, "4.66920160910299067185320382046620161726"},
    {12, "6.6743E-11"},
    {13, "7.74809172986365064668082332330876394359E-5"},
    {14, "0.915965594177219015054603514932384110774"},
    {15, "-2.00231930436092"},
    {16, "3.986004418E14"},
    {17, "9.80665"},
    {18, "6.62607015E-34"},
    {19, "1.05457181764615639126242800330228074472E-34"},
    {20, "1.380649E-23"},
    {21, "4.83597848416983632447658285054528135353E14"},
    {22, "1.616255E-35"},
    {23, "9.1093837139E-31"},
    {24, "7.349E22"},
    {25, "1.67492750056E-27"},
    {26, "1.00137841946"},
    {27, "1.67262192595E-27"},
    {28, "2.176434E-8"},
    {29, "1836.152673426"},
    {30, "1.66053906892E-27"},
    {31, "1.49241808768E-10"},
    {32, "1.883531627E-28"},
    {33, "1.9891E30"},
    {34, "5.9736E24"},
    {35, "6.02214076E23"},
    {37, "101325"},
    {38, "8.31446261815324"},
    {39, "2.8179403205E-15"},
    {40, "25812.8074593045066600455167060874430425"},
    {41, "1737530"},
    {42, "10973731.568157"},
    {43, "696000000"},
    {44, "6371010"},
    {45, "6378137"},
    {46, "6356752.3142"},
    {47, "6.69437999014E-3"},
    {48, "6.73949674228E-3"},
    {49, "298.257223563"},
    {50, "273.15"},
    {51, "1.416784E32"},
    {52, "5.391247E-44"},
    {53, "2.24139695450141377350111028867505551443E-2"},
    {54, "376.730313412"},
    {55, "7.2973525643E-3"},
    {56, "2.68545200106530644530971483548179569382"},
    {57, "0.577215664901532860606512090082402431042"},
    {58, "267522187.08"},
    {59, "9192631770"},
    {60, "8.8541878188E-12"},
    {61, "2.42631023538E-12"},
    {62, "1.31959090382E-15"},
    {63, "1.3214098536E-15"},
    {64, "1.25663706127E-6"},
    {65, "9.2740100657E-24"},
    {66, "-9.2847646917E-24"},
    {67, "-1.00115965218046"},
    {68, "-9.6623653E-27"},
    {69, "1.41060679545E-26"},
    {70, "5.0507837393E-27"},
    {71, "-4.4904483E-26"},
    {72, "5.67037441918442945397099673188923087584E-8"},
    {73, "1.61803398874989484820458683436563811772"},
    {74, "2.06783384846192932308111541214749734017E-15"},
    {75, "7.292115E-5"},
    {78, "0"},
    {79, "0.356666836712889582837307381001266269904"},
    {80, "2.41421356237309504880168872420969807857"},
    {81, "2.21953166887197"},
    {82, "6.28318530717958647692528676655900576839"},
    {83, "3.1415926535897932384626433832795028842"},
    };
    // The 84 entries minus the three special ones make 81 rows. Using ASSERT stops the test before
    // the loop if a row was dropped or added without changing this count.
    ASSERT_EQ(std::size(cases), 81u);
    for(const auto &c : cases) {
      // The temporary string with the name lives until the end of the whole call, so the character
      // pointer stays valid while expectValue uses it.
      expectValue(("catalog constant " + std::to_string(c.number)).c_str(), realtConstants[c.number], c.digits);
    }
    EXPECT_TRUE(decNumberIsNaN(realtConstants[36]));
    EXPECT_TRUE(decNumberIsInfinite(realtConstants[76]) && decNumberIsNegative(realtConstants[76]));
    EXPECT_TRUE(decNumberIsInfinite(realtConstants[77]) && !decNumberIsNegative(realtConstants[77]));
    // Subtraction treats -0 and 0 alike, so the row for number 78 would accept a negative zero.
    // The sign needs its own check.
    EXPECT_TRUE(decNumberIsZero(realtConstants[78]) && !decNumberIsNegative(realtConstants[78]));
    // Values of more than 34 digits keep all of them: pi and e to 39 digits.
    EXPECT_EQ(realtConstants[83], const39_pi);
    // The line above compares addresses: the catalog entry is the very object const39_pi, not an
    // equal copy. Its 38 digits come from the final 0 of the 39-digit rounding being dropped.
    EXPECT_EQ(realtConstants[83]->digits, 38);
    // The 39-digit rounding of e ends in 776, with no trailing zero to drop, so the full length
    // remains.
    EXPECT_EQ(realtConstants[8]->digits, 39);
  }

  // Several of these factors are also computed in the tests above. Checking the written digits as
  // well guards against an error shared by a formula there and the stored value. For example,
  // const39_TorrToPa is computed as 101325/760 and must also equal the text
  // 133.322368421052631578947368421052631579.
  TEST(ConstantsTable, conversionFactorsHoldTheirPublishedDigits) {
    const struct { const char *name; const real_t *constant; const char *digits; } cases[] = {
    {"const39_180onPi", const39_180onPi, "57.2957795130823208767981548141051703324"},
    {"const39_AccreusToHa", const39_AccreusToHa, "0.40468726098742520065685292660907902461"},
    {"const39_Kmphmps", const39_Kmphmps, "0.277777777777777777777777777777777777778"},
    {"const39_KnotToMps", const39_KnotToMps, "0.514444444444444444444444444444444444444"},
    {"const39_NmiToMi", const39_NmiToMi, "1.15077944802354251173148810944086534638"},
    {"const39_PcToM", const39_PcToM, "3.08567758149136727891393795779647161073E16"},
    {"const39_PointToMm", const39_PointToMm, "0.352777777777777777777777777777777777778"},
    {"const39_PsiToPa", const39_PsiToPa, "6894.75729316836133672267344534689069378"},
    {"const39_RpmRadps", const39_RpmRadps, "0.104719755119659774615421446109316762807"},
    {"const39_SfeetToM", const39_SfeetToM, "0.304800609601219202438404876809753619507"},
    {"const39_SlinchToKg", const39_SlinchToKg, "175.126835246476377952755905511811023622"},
    {"const39_SlugToKg", const39_SlugToKg, "14.5939029372063648293963254593175853018"},
    {"const39_TorrToPa", const39_TorrToPa, "133.322368421052631578947368421052631579"},
    {"const39_TspukMl", const39_TspukMl, "5.91938802083333333333333333333333333333"},
    {"const39_bananaInch", const39_bananaInch, "7.0078740157480314960629921259842519685"},
    {"const_10000", const_10000, "10000"},
    {"const_100", const_100, "100"},
    {"const_20", const_20, "20"},
    {"const_2", const_2, "2"},
    {"const_3", const_3, "3"},
    {"const_AccreToHa", const_AccreToHa, "0.40468564224"},
    {"const_AtmToPa", const_AtmToPa, "101325"},
    {"const_AuToM", const_AuToM, "149597870700"},
    {"const_BarToPa", const_BarToPa, "100000"},
    {"const_BarrelToM3", const_BarrelToM3, "0.158987294928"},
    {"const_BtuToJ", const_BtuToJ, "1055.05585262"},
    {"const_CalToJ", const_CalToJ, "4.1868"},
    {"const_CaratToG", const_CaratToG, "0.2"},
    {"const_CunToM", const_CunToM, "30"},
    {"const_CupcFzus", const_CupcFzus, "8"},
    {"const_CupcMl", const_CupcMl, "236.5882365"},
    {"const_CupukFzuk", const_CupukFzuk, "10"},
    {"const_CupukMl", const_CupukMl, "284.130625"},
    {"const_CwtToKg", const_CwtToKg, "50.80234544"},
    {"const_ErgToJ", const_ErgToJ, "10000000"},
    {"const_FathomToM", const_FathomToM, "1.8288"},
    {"const_FenToM", const_FenToM, "300"},
    {"const_FlozukToIn3", const_FlozukToIn3, "1.73387145494763430471742833249446"},
    {"const_FlozukToMl", const_FlozukToMl, "28.4130625"},
    {"const_FlozusToIn3", const_FlozusToIn3, "1.8046875"},
    {"const_FlozusToMl", const_FlozusToMl, "29.5735295625"},
    {"const_FoeToJ", const_FoeToJ, "1E-44"},
    {"const_Ft2ToHa", const_Ft2ToHa, "0.000009290304"},
    {"const_Ft2ToM2", const_Ft2ToM2, "0.09290304"},
    {"const_Ft3Gluk", const_Ft3Gluk, "6.228835459042825812951349401353691"},
    {"const_Ft3L", const_Ft3L, "28.316846592"},
    {"const_Ft3ToGalUS", const_Ft3ToGalUS, "7.48051948051948051948051948051948"},
    {"const_FtToM", const_FtToM, "0.3048"},
    {"const_FzukTbspuk", const_FzukTbspuk, "1.6"},
    {"const_FzukTspuk", const_FzukTspuk, "4.8"},
    {"const_FzusTbspc", const_FzusTbspc, "2"},
    {"const_FzusTspc", const_FzusTspc, "6"},
    {"const_GalukToL", const_GalukToL, "4.54609"},
    {"const_GalusToL", const_GalusToL, "3.785411784"},
    {"const_GlukFzuk", const_GlukFzuk, "160"},
    {"const_GlusFzus", const_GlusFzus, "128"},
    {"const_HpeToW", const_HpeToW, "746"},
    {"const_HpmToW", const_HpmToW, "735.49875"},
    {"const_HpukToW", const_HpukToW, "745.69987158227022"},
    {"const_In3Ml", const_In3Ml, "16.387064"},
    {"const_InchToCm", const_InchToCm, "2.54"},
    {"const_InchToMm", const_InchToMm, "25.4"},
    {"const_InhgToPa", const_InhgToPa, "3386.38896"},
    {"const_LQtus", const_LQtus, "1.05668820943259"},
    {"const_LbToKg", const_LbToKg, "0.45359237"},
    {"const_LbfToN", const_LbfToN, "4.4482216152605"},
    {"const_LbfftToNm", const_LbfftToNm, "1.3558179483314004"},
    {"const_LiToM", const_LiToM, "500"},
    {"const_LongtonToKg", const_LongtonToKg, "1016.0469088"},
    {"const_LyToM", const_LyToM, "9.4607304725808E15"},
    {"const_MiSqToKmSq", const_MiSqToKmSq, "2.589988110336"},
    {"const_MiToKm", const_MiToKm, "1.609344"},
    {"const_MiToM", const_MiToM, "1609.344"},
    {"const_MmhgToPa", const_MmhgToPa, "133.3224"},
    {"const_Mphmps", const_Mphmps, "0.44704"},
    {"const_MuToM2", const_MuToM2, "0.0015"},
    {"const_NmiSqToKmSq", const_NmiSqToKmSq, "3.429904"},
    {"const_NmiToKm", const_NmiToKm, "1.852"},
    {"const_NmiToM", const_NmiToM, "1852"},
    {"const_OzToG", const_OzToG, "28.349523125"},
    {"const_PintlqMl", const_PintlqMl, "473.176473"},
    {"const_PintukMl", const_PintukMl, "568.26125"},
    {"const_QtMl", const_QtMl, "1136.5225"},
    {"const_QtusMl", const_QtusMl, "946.352946"},
    {"const_QuartToL", const_QuartToL, "1.1365225"},
    {"const_RpmDegps", const_RpmDegps, "6"},
    {"const_ShortcwtToKg", const_ShortcwtToKg, "45.359237"},
    {"const_ShorttonToKg", const_ShorttonToKg, "907.18474"},
    {"const_StoneToKg", const_StoneToKg, "6.35029318"},
    {"const_TbspcMl", const_TbspcMl, "14.78676478125"},
    {"const_TbspukMl", const_TbspukMl, "17.7581640625"},
    {"const_TrozToG", const_TrozToG, "31.1034768"},
    {"const_TspcMl", const_TspcMl, "4.92892159375"},
    {"const_WhToJ", const_WhToJ, "3600"},
    {"const_YardToM", const_YardToM, "0.9144"},
    {"const_YearToS", const_YearToS, "31556952"},
    {"const_YinToM", const_YinToM, "0.03"},
    {"const_ZhangToM", const_ZhangToM, "0.3"},
    {"const_bananamm", const_bananamm, "178"},
    {"const_brdsToIn", const_brdsToIn, "3.93700787401575E-7"},
    {"const_brdsTom", const_brdsTom, "1E-8"},
    {"const_e", const_e, "1.602176634E-19"},
    {"const_firToKg", const_firToKg, "40.8233133"},
    {"const_firToLb", const_firToLb, "90.00000734139932"},
    {"const_fpfToKph", const_fpfToKph, "0.000598714285714286"},
    {"const_fpfToMph", const_fpfToMph, "0.00037202473418562"},
    {"const_fpfToMps", const_fpfToMps, "0.000166309523809524"},
    {"const_fpsToKph", const_fpsToKph, "1.09728"},
    {"const_fpsToMps", const_fpsToMps, "0.3048"},
    {"const_ftnToS", const_ftnToS, "1209600"},
    {"const_furToM", const_furToM, "201.168"},
    };
    // Only values are compared here, so a factor such as const_BarToPa may be stored with any
    // exponent that gives 100000.
    for(const auto &c : cases) {
      expectValue(c.name, c.constant, c.digits);
    }
  }

  // The texts are held against the stored numbers with their signs and exponents, so a lost minus
  // in one of the alternating const51_gammaC values, or a power of ten off by one, makes the
  // difference nonzero. Nothing is computed in this test; a changed constant needs its row changed
  // from an outside source.
  TEST(ConstantsTable, otherPublishedValuesHoldTheirDigits) {
    const struct { const char *name; const real_t *constant; const char *digits; } cases[] = {
      {"const39_kBeVK",    const39_kBeVK,    "0.0000861733326214517743366365933408063920123"},
      {"const39_ln2piOn2", const39_ln2piOn2, "0.918938533204672741780329736405617639861"},
      {"const39_ln10",     const39_ln10,     "2.3025850929940456840179914546843642076"},
      {"const39_ln2",      const39_ln2,      "0.693147180559945309417232121458176568076"},
      {"const39_root2on2", const39_root2on2, "0.707106781186547524400844362104849039285"},
      {"const39_1oneE",    const39_1oneE,    "0.367879441171442321595523770161460867446"},
      {"const39_egamma",   const39_egamma,   "0.577215664901532860606512090082402431042"},
      {"const39_gammaEM",  const39_gammaEM,  "0.577215664901532860606512090082402431042"},
      {"const39_pi",       const39_pi,       "3.1415926535897932384626433832795028842"},
      {"const_gammaR",     const_gammaR,     "31.43188335932791233062744140625"},
      {"const_GaluseqE",   const_GaluseqE,   "33.7"},
      {"const51_gammaC00", const51_gammaC00, "2.50662827463100050241576528481104525300698674003632"},
      {"const51_gammaC01", const51_gammaC01, "9.07953134385541258576072841290220718549412181851042E+13"},
      {"const51_gammaC02", const51_gammaC02, "-9.66788810976616316523861316392296588217124738437777E+14"},
      {"const51_gammaC03", const51_gammaC03, "4.80058461965290313052063635507755380626676974187966E+15"},
      {"const51_gammaC04", const51_gammaC04, "-1.47658689612975402706490409282114955610071173669013E+16"},
      {"const51_gammaC05", const51_gammaC05, "3.15200094306825381745793798592064901099238605079897E+16"},
      {"const51_gammaC06", const51_gammaC06, "-4.95823650104166610932600879517878648925322738555992E+16"},
      {"const51_gammaC07", const51_gammaC07, "5.95689274026770020490414393967596512613919672449318E+16"},
      {"const51_gammaC08", const51_gammaC08, "-5.59063428164484636689943821504925893395922764960746E+16"},
      {"const51_gammaC09", const51_gammaC09, "4.15797057618827188183687202684686559509109444015077E+16"},
      {"const51_gammaC10", const51_gammaC10, "-2.47205909505766831580279724941599963880784633271613E+16"},
      {"const51_gammaC11", const51_gammaC11, "1.18012869856353435857584738393527474607476356217356E+16"},
      {"const51_gammaC12", const51_gammaC12, "-4.52819676027080699536962166620055473596413308467793E+15"},
      {"const51_gammaC13", const51_gammaC13, "1.39363706438466891715772290820203372667590809352725E+15"},
      {"const51_gammaC14", const51_gammaC14, "-3.42325016766888547993695546772338732760056840033799E+14"},
      {"const51_gammaC15", const51_gammaC15, "6.65785600737526724640336825172085481322281657685999E+13"},
      {"const51_gammaC16", const51_gammaC16, "-1.01385447930224160460736138978958003507846704390551E+13"},
      {"const51_gammaC17", const51_gammaC17, "1.19096056278902243895435294635069811671428840643957E+12"},
      {"const51_gammaC18", const51_gammaC18, "-1.05857166683412393537372283602227985708244692745863E+11"},
      {"const51_gammaC19", const51_gammaC19, "6.94529132779645112479682052207945635639582695064777E+9"},
      {"const51_gammaC20", const51_gammaC20, "-3.25841232846426092968845962463060332507171369560505E+8"},
      {"const51_gammaC21", const51_gammaC21, "1.04910890418386743132877824686667359481255853997273E+7"},
      {"const51_gammaC22", const51_gammaC22, "-2.19652952107594038815062962453901534330284560137571E+5"},
      {"const51_gammaC23", const51_gammaC23, "2.78264050029240573233107158278508110727674211450031E+3"},
      {"const51_gammaC24", const51_gammaC24, "-1.93176948239312622899928392871181746182651703149119E+1"},
      {"const51_gammaC25", const51_gammaC25, "6.38132260383647364906774270530941848255601538374006E-2"},
      {"const51_gammaC26", const51_gammaC26, "-8.1213345051388882076245151519040492731624505633194E-5"},
      {"const51_gammaC27", const51_gammaC27, "2.84258847123061762856008732499494369132481246889121E-8"},
      {"const51_gammaC28", const51_gammaC28, "-1.51568685568208153539017993544019213897039894675435E-12"},
      {"const51_gammaC29", const51_gammaC29, "3.72718411047826899444483035577513319986214465280425E-18"},
    };
    for(const auto &c : cases) {
      expectValue(c.name, c.constant, c.digits);
    }
    // The value comparison in the loop would accept a zero padded at the end, so the stored
    // lengths are checked separately. The text of const51_gammaC00 has 51 digits.
    EXPECT_EQ(const51_gammaC00->digits, 51);
    // The text of const51_gammaC26 above has only 50 digits, and the stored count must agree with
    // it.
    EXPECT_EQ(const51_gammaC26->digits, 50);
  }

  // ---- exact small values ----------------------------------------------------

  TEST(ConstantsTable, exactSmallValuesAreExactAndIntegersHaveExponentZero) {
    // The last column selects how the stored form is checked, not whether the value is whole:
    // const_2e6 is a whole number but is marked false, because it is kept as 2E+6. The rows marked
    // true must be stored with their digits written out.
    const struct { const char *name; const real_t *constant; const char *digits; bool integer; } cases[] = {
      {"const_0", const_0, "0", true},          {"const_1", const_1, "1", true},
      {"const_2", const_2, "2", true},          {"const_3", const_3, "3", true},
      {"const_4", const_4, "4", true},          {"const_5", const_5, "5", true},
      {"const_8", const_8, "8", true},          {"const_9", const_9, "9", true},
      {"const_12", const_12, "12", true},       {"const_20", const_20, "20", true},
      {"const_24", const_24, "24", true},       {"const_45", const_45, "45", true},
      {"const_50", const_50, "50", true},       {"const_54", const_54, "54", true},
      {"const_90", const_90, "90", true},       {"const_100", const_100, "100", true},
      {"const_180", const_180, "180", true},    {"const_200", const_200, "200", true},
      {"const_205", const_205, "205", true},    {"const_360", const_360, "360", true},
      {"const_400", const_400, "400", true},    {"const_1000", const_1000, "1000", true},
      {"const_1024", const_1024, "1024", true}, {"const_1260", const_1260, "1260", true},
      {"const_1680", const_1680, "1680", true}, {"const_2916", const_2916, "2916", true},
      {"const_3600", const_3600, "3600", true}, {"const_9000", const_9000, "9000", true},
      {"const_10000", const_10000, "10000", true},
      {"const__1", const__1, "-1", true},       {"const__4", const__4, "-4", true},
      {"const_10p9__1", const_10p9__1, "999999999", true},
      {"const_1on2", const_1on2, "0.5", false}, {"const_1on4", const_1on4, "0.25", false},
      {"const_1on10", const_1on10, "0.1", false}, {"const_9on10", const_9on10, "0.9", false},
      {"const_995on1000", const_995on1000, "0.995", false},
      {"const_2e6", const_2e6, "2E+6", false},
      {"const_1e_6", const_1e_6, "1E-6", false},     {"const_1e_16", const_1e_16, "1E-16", false},
      {"const_1e_24", const_1e_24, "1E-24", false},   {"const_1e_30", const_1e_30, "1E-30", false},
      {"const_1e_32", const_1e_32, "1E-32", false},   {"const_1e_34", const_1e_34, "1E-34", false},
      {"const_1e_37", const_1e_37, "1E-37", false},   {"const_1e_49", const_1e_49, "1E-49", false},
      {"const_1e_10000", const_1e_10000, "1E-10000", false},
    };
    for(const auto &c : cases) {
      expectValue(c.name, c.constant, c.digits);
      if(c.integer) {
        // Value equality would also accept 100 stored as 1 with exponent 2. Exponent 0 rules that
        // out and makes the coefficient itself the integer.
        EXPECT_EQ(c.constant->exponent, 0) << c.name;
      }
      else {
        // The other values must be in reduced form. A stored 0.50 would pass the value check but
        // print differently from the reduced 0.5, so the texts are compared as well. The expected
        // number is reduced here too, so the way the row is written does not matter.
        Big reduced;
        parse(reduced.get(), c.digits);
        decContext ctx = context(200);
        decNumberReduce(reduced.get(), reduced.get(), &ctx);
        EXPECT_EQ(text(c.constant), text(reduced.get())) << c.name;
      }
    }
    // The subtraction in expectValue cannot tell -0 from 0.
    EXPECT_FALSE(decNumberIsNegative(const_0));
  }

  // The whole flag byte is compared, so a further flag, such as a sign on the NaN or on the
  // positive infinity, is caught. A test with decNumberIsNaN alone would let it pass.
  TEST(ConstantsTable, specialValuesHaveOnlyTheirFlags) {
    EXPECT_EQ(const_NaN->bits, DECNAN);
    EXPECT_EQ(const_plusInfinity->bits, DECINF);
    EXPECT_EQ(const_minusInfinity->bits, DECINF | DECNEG);
    for(const real_t *x : {const_NaN, const_plusInfinity, const_minusInfinity}) {
      // The library represents an infinity with one digit and a coefficient of 0. For a NaN a
      // nonzero coefficient would be a diagnostic payload, which would then show up in its printed
      // form.
      EXPECT_EQ(x->digits, 1);
      EXPECT_EQ(x->lsu[0], 0);
    }
  }

  // ---- real34 values ---------------------------------------------------------

  std::string hex(const real34_t *x) {
    // Four words of 8 hexadecimal digits with three spaces take 35 characters plus the terminator,
    // so 48 are enough. Comparing this text compares the bits of the encoding, which also tells
    // apart equal values stored with different exponents.
    char s[48];
    snprintf(s, sizeof(s), "%08x %08x %08x %08x", x->words[3], x->words[2], x->words[1], x->words[0]);
    return s;
  }

  // Checks a constant in two directions. The text is encoded by the decimal layer and must give
  // the same bits, and the stored constant is decoded and must give the value of the text. The way
  // a row is written matters: 1E+6 and 1000000 are equal values but have different encodings, and
  // 3.6E+19 stands for the coefficient 36 with exponent 18.
  TEST(ConstantsTable, real34ValuesAreEncodedAsTheDecimalLayerEncodesThem) {
    const struct { const char *name; const real34_t *constant; const char *digits; } cases[] = {
      {"const34_0",       const34_0,       "0"},
      {"const34_1on2",    const34_1on2,    "0.5"},
      {"const34_1e6",     const34_1e6,     "1E+6"},
      {"const34_1e_4",    const34_1e_4,    "1E-4"},
      {"const34_1e_24",   const34_1e_24,   "1E-24"},
      {"const34_2p32",    const34_2p32,    "4294967296"},
      {"const34_43200",   const34_43200,   "43200"},
      {"const34_86400",   const34_86400,   "86400"},
      {"const34_maxDate", const34_maxDate, "3155695348699627200"},
      {"const34_maxTime", const34_maxTime, "3.6E+19"},
    };
    for(const auto &c : cases) {
      // Works on a copy, so that clearing the status and any flag set by the conversion leave the
      // shared context unchanged.
      realContext_t ctx = ctxtReal34;
      ctx.status = 0;
      real34_t expected;
      stringToReal34(&expected, c.digits, &ctx);
      // Any status bit, including the one for an inexact result, would mean that the expected
      // value is not exactly the text, so the test stops instead of comparing against it.
      ASSERT_EQ(ctx.status, 0u) << c.digits;
      EXPECT_EQ(hex(c.constant), hex(&expected)) << c.name;
      real_t value;
      real34ToReal(c.constant, &value);
      expectValue(c.name, &value, c.digits);
    }
    // The constant has to match the encoding that the layer itself makes for zero, with the same
    // sign and exponent, and not merely be equal to zero.
    real34_t zero;
    real34Zero(&zero);
    EXPECT_EQ(hex(const34_0), hex(&zero));
    // The date limit is the noon of Julian day 36524251721060.
    real_t days;
    // Despite its name, the variable holds seconds until the division below. It starts as
    // 3155695348699627200.
    real34ToReal(const34_maxDate, &days);
    realContext_t ctx = ctxtReal39;
    real_t noon;
    int32ToReal(&noon, 43200);
    // The 43200 seconds are the 12 hours from midnight to noon, and taking them off leaves
    // 3155695348699584000. This must happen before the division, which then comes out whole:
    // 36524251721060 days of 86400 seconds. The numbers have at most 19 digits, so the 39-digit
    // context does not round them.
    realSubtract(&days, &days, &noon, &ctx);
    real_t day;
    int32ToReal(&day, 86400);
    realDivide(&days, &days, &day, &ctx);
    expectValue("days of const34_maxDate", &days, "36524251721060");
  }

  // Some constants exist in both formats, and code may use either one. Converting the working form
  // must give the stored real34 bit for bit, so that it makes no difference which of the two a
  // calculation started from.
  TEST(ConstantsTable, real34ValuesRoundToTheirWorkingForms) {
    const struct { const char *name; const real34_t *stored; const real_t *working; } cases[] = {
      {"const34_0",     const34_0,     const_0},
      {"const34_1on2",  const34_1on2,  const_1on2},
      {"const34_1e_24", const34_1e_24, const_1e_24},
    };
    for(const auto &c : cases) {
      real34_t rounded;
      realToReal34(c.working, &rounded);
      EXPECT_EQ(hex(c.stored), hex(&rounded)) << c.name;
    }
    // and the working constants of more than 34 digits round as the library rounds
    for(const real_t *x : {const39_pi, const1071_pi, const6147_2pi, const51_gammaC00}) {
      // The same number is rounded to 34 digits in two ways, through the real34 format and back,
      // and by the library with half-even rounding. For const39_pi both must give
      // 3.141592653589793238462643383279503, since the digits after ...9502 begin with 88 and
      // round it up. The very long constants show that digits far past the 34th do not upset the
      // conversion.
      real34_t viaLayer;
      realToReal34(x, &viaLayer);
      real_t back;
      real34ToReal(&viaLayer, &back);
      Big expected;
      decContext ctx = context(34);
      // Adding a plus sign is the library's way to round to the context: it returns the operand
      // with at most 34 digits. The texts are compared afterwards, so the exponents must agree and
      // not only the values.
      decNumberPlus(expected.get(), x, &ctx);
      EXPECT_EQ(text(&back), text(expected.get()));
    }
  }
} // namespace

