// Unit conversions: every linear conversion row of the item table is bound
// and converts a value there and back through its inverse to within one
// unit in the last place; temperatures, decibels, angle units, fuel
// economy and SI prefixes by worked examples; and the errors.
#include "support/elementaryFunctionTest.h"

#include "constants.h"
#include "core/items.h"
#include "mathematics/unitConversions.h"

#include <string>
#include <vector>

namespace {

class UnitConversions : public ElementaryFunctionTest {
protected:
  // Every item whose function is f.
  static std::vector<int16_t> itemsOf(itemFunction_t f) {
    std::vector<int16_t> items;
    for(int16_t i = 0; i < NUMBER_OF_ITEMS; i++) {
      if(indexOfItems[i].func == f) {
        items.push_back(i);
      }
    }
    return items;
  }

  static bool sameValue(const real_t *a, const real_t *b) {
    real_t d;
    realSubtract(&d, a, b, &ctxtReal75);
    return realIsZero(&d);
  }
};

TEST_F(UnitConversions, EveryLinearConversionHasAnInverseThatReturnsTheValue) {
  const std::vector<int16_t> items = itemsOf(fnUnitConvert);
  // 238 linear conversions less those with a function of their own.
  EXPECT_GE(items.size(), 200u);
  int pairs = 0;
  for(int16_t item : items) {
    const uint16_t param = indexOfItems[item].param;
    const uint16_t index = param & CONVERSION_FACTOR_MASK;
    ASSERT_LT(index, (uint16_t)constFactorEND) << indexOfItems[item].itemCatalogName;
    ASSERT_NE(conversionFactors[index], nullptr) << indexOfItems[item].itemCatalogName;

    // The inverse: the same factor the other way, or the same reciprocal.
    int16_t inverse = -1;
    for(int16_t other : items) {
      const uint16_t otherParam = indexOfItems[other].param;
      const uint16_t otherIndex = otherParam & CONVERSION_FACTOR_MASK;
      if(other == item || !sameValue(conversionFactors[index], conversionFactors[otherIndex])) {
        continue;
      }
      const bool reciprocal = (param & invert) != 0;
      if(reciprocal ? otherParam == param : ((otherParam & invert) == 0 && (otherParam & divide) != (param & divide))) {
        inverse = other;
        break;
      }
    }
    ASSERT_NE(inverse, -1) << "no inverse for " << indexOfItems[item].itemCatalogName;

    for(const char *value : {"1.234567890123456789012345678901234", "-7.5E+20", "3E-15"}) {
      setReal(REGISTER_X, value);
      runAsInTable(item);
      ASSERT_EQ(lastErrorCode, ERROR_NONE) << indexOfItems[item].itemCatalogName;
      runAsInTable(inverse);
      ASSERT_EQ(lastErrorCode, ERROR_NONE) << indexOfItems[inverse].itemCatalogName;
      EXPECT_TRUE(nearX(value, 1)) << indexOfItems[item].itemCatalogName << " and back: " << text(REGISTER_X);
    }
    pairs++;
  }
  EXPECT_EQ(pairs, (int)items.size());
}

TEST_F(UnitConversions, WorkedExamples) {
  struct Case {
    int16_t item;
    const char *x, *result;
    int ulps;
  };
  const Case cases[] = {
    {ITM_FTtoM, "1", "0.3048", 0},
    {ITM_MtoFT, "0.3048", "1", 0},
    {ITM_CtoF, "100", "212", 0},
    {ITM_FtoC, "-40", "-40", 0},
    {ITM_KtoF, "0", "-459.67", 0},
    {ITM_FtoK, "32", "273.15", 0},
    {ITM_KtoC, "0", "-273.15", 0},
    {ITM_RAtoF, "491.67", "32", 0},
    {ITM_KtoEVKB, "1", "0.00008617333262145177433663659334080639", 1},
    {ITM_PRtoDB, "3", "4.771212547196624372950279032551153", 1},
    {ITM_DBtoFR, "20", "10", 0},
    {ITM_DBtoPR, "30", "1000", 0},
    {ITM_L100toMGUS, "4", "58.80364583333333333333333333333333", 1},
    {ITM_MGUStoL100, "58.80364583333333333333333333333333", "4", 1},
    {ITM_L100toKML, "8", "12.5", 0},
    {ITM_MGEUStoK100M, "100", "33.7", 0},
    {ITM_RADtoDEG, "1", "57.29577951308232087679815481410517", 1},
    {ITM_GRADtoDEG, "100", "90", 0},
  };
  for(const Case &c : cases) {
    setReal(REGISTER_X, c.x);
    runAsInTable(c.item);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << indexOfItems[c.item].itemCatalogName;
    EXPECT_TRUE(nearX(c.result, c.ulps)) << indexOfItems[c.item].itemCatalogName << " gave " << text(REGISTER_X);
    EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
  }

  // A tagged angle loses its tag on the way into last X.
  setReal(REGISTER_X, "180", amDegree);
  runAsInTable(ITM_DEGtoRAD);
  EXPECT_TRUE(nearX("3.141592653589793238462643383279503", 1)) << text(REGISTER_X);
  EXPECT_EQ(getRegisterTag(REGISTER_L), (uint32_t)amNone);
  EXPECT_EQ(text(REGISTER_L), "180");
}

TEST_F(UnitConversions, Errors) {
  // A zero under a reciprocal conversion, and decibels of a negative ratio:
  // X is kept, or with special results allowed becomes the special value.
  struct Domain {
    int16_t item;
    const char *x, *special;
  };
  const Domain domains[] = {{ITM_KMLtoL100, "0", "Infinity"}, {ITM_FRtoDB, "-2", "NaN"}};
  for(const Domain &c : domains) {
    setReal(REGISTER_X, c.x);
    runAsInTable(c.item);
    EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << c.x;
    EXPECT_EQ(text(REGISTER_X), c.x);
    setSystemFlag(FLAG_SPCRES);
    runAsInTable(c.item);
    EXPECT_EQ(text(REGISTER_X), c.special);
    clearSystemFlag(FLAG_SPCRES);
  }

  // Decibels of no power.
  setReal(REGISTER_X, "0");
  runAsInTable(ITM_PRtoDB);
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_MINUS_INF);

  reallocateRegister(REGISTER_X, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
  for(int16_t item : {ITM_FTtoM, ITM_CtoF, ITM_PRtoDB, ITM_DEGtoRAD, ITM_L100toMGUS}) {
    runAsInTable(item);
    EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP) << indexOfItems[item].itemCatalogName;
    EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtDate);
  }
}

TEST_F(UnitConversions, SiPrefixesKeepLastX) {
  setReal(REGISTER_L, "42");
  setLongInteger(REGISTER_X, "5");
  runAsInTable(ITM_SI_k);
  EXPECT_EQ(longText(REGISTER_X), "5000");
  EXPECT_EQ(text(REGISTER_L), "42");

  setReal(REGISTER_X, "2.5");
  runAsInTable(ITM_SI_Ki);
  EXPECT_TRUE(nearX("2560", 0)) << text(REGISTER_X);

  setLongInteger(REGISTER_X, "1500");
  runAsInTable(ITM_SI_m);
  EXPECT_TRUE(nearX("1.5", 0)) << text(REGISTER_X);
  EXPECT_EQ(text(REGISTER_L), "42");

  setReal(REGISTER_Y, "7");
  setReal(REGISTER_X, "3");
  runAsInTable(ITM_SI_P);
  EXPECT_TRUE(nearX("3E15", 0)) << text(REGISTER_X);
  EXPECT_EQ(text(REGISTER_Y), "7") << "the stack is as before";
}

}  // namespace
