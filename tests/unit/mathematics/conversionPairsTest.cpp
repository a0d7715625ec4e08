// The table of conversion pairs: the search, the mutual partners, the
// kinds, and the chain through the SI unit run for every conversion that
// is built, which must give back the value it started from.
#include "support/elementaryFunctionTest.h"

#include "core/items.h"
#include "mathematics/conversionPairs.h"

namespace {

class ConversionPairs : public ElementaryFunctionTest {};

TEST_F(ConversionPairs, SearchAndPartners) {
  ASSERT_NE(findPair(ITM_CtoF), nullptr);
  EXPECT_EQ(findPair(ITM_CtoF), &convertPairs[0]);
  EXPECT_EQ(findPair(ITM_KGtoTONNE), &convertPairs[NUMBER_OF_CONVERSION_PAIRS - 1]);
  EXPECT_EQ(ITM_CtoF, 220);
  EXPECT_EQ(ITM_KGtoTONNE, 2754);
  for(int16_t missing : {219, 2755, -5, -2000, 0}) {
    EXPECT_EQ(findPair(missing), nullptr) << missing;
    EXPECT_FALSE(isItemConversion(missing)) << missing;
  }
  for(const convPair_t &pair : convertPairs) {
    EXPECT_EQ(findPair(pair.item), &pair) << pair.item;
    EXPECT_EQ(conversionPartner(pair.partner, nullptr, nullptr, nullptr), pair.item) << "partners are mutual: " << pair.item;
    EXPECT_EQ(findPair(pair.partner)->type, pair.type) << pair.item;
    if(pair.unity != 0) {
      ASSERT_NE(findPair(pair.unity), nullptr) << pair.item;
      EXPECT_EQ(findPair(pair.unity)->type, pair.type) << pair.item;
    }
  }

  EXPECT_FALSE(areBothConvertConfigurable(ITM_DBtoPR, ITM_PRtoDB));
  EXPECT_FALSE(areBothConvertConfigurable(ITM_HMStoHR, ITM_HRtoHMS));
  EXPECT_TRUE(areBothConvertConfigurable(ITM_FTtoM, ITM_MItoKM));
  EXPECT_FALSE(areBothConvertConfigurable(ITM_FTtoM, ITM_KGtoLBS));
  EXPECT_TRUE(isStandardPair(ITM_FTtoM, ITM_MtoFT));
  EXPECT_FALSE(isStandardPair(ITM_FTtoM, 0));
  EXPECT_FALSE(isStandardPair(ITM_FTtoM, ITM_MtoYD));

  int16_t partner = 0;
  EXPECT_TRUE(isOneOfAConvertPair(2, ITM_FTtoM, &partner));
  EXPECT_EQ(partner, ITM_MtoFT);
  partner = 0;
  EXPECT_TRUE(isOneOfAConvertPair(3, ITM_FTtoM, &partner));
  EXPECT_EQ(partner, 0);
  EXPECT_FALSE(isOneOfAConvertPair(2, ITM_ADD, &partner));

  int16_t unity = 0;
  int8_t exponent = 0;
  uint8_t type = 0;
  EXPECT_EQ(conversionPartner(ITM_MMtoINCH, &unity, &exponent, &type), ITM_INCHtoMM);
  EXPECT_EQ(unity, ITM_INCHtoCM);
  EXPECT_EQ(exponent, -2);
  EXPECT_EQ(type, UT_DISTANCE);
}

TEST_F(ConversionPairs, TheChainThroughTheSiUnitGivesTheValueBack) {
  int chains = 0;
  for(const convPair_t &pair : convertPairs) {
    if(indexOfItems[pair.item].func == itemToBeCoded) {
      continue;  // a conversion not built yet
    }
    // H.MMSS needs minutes and seconds below 60, and times keep the
    // seconds to 16 digits: a value that both conversions hold exactly.
    const bool sexagesimal = pair.item == ITM_HMStoHR || pair.item == ITM_HRtoHMS;
    const char *value = sexagesimal ? "2.3045" : "2.718281828459045235360287471352662";
    setReal(REGISTER_X, value);
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(pair.item, indexOfItems[pair.item].param);
    runConversionToSI(pair.item);
    runConversionFromSI(pair.item);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << indexOfItems[pair.item].itemCatalogName;
    // The offsets of the temperature scales (up to 459.67) cost the digits
    // that the larger intermediate values need before the point.
    const int ulps = pair.type == UT_TEMPERATURE ? 1000 : 4;
    EXPECT_TRUE(nearX(value, ulps)) << indexOfItems[pair.item].itemCatalogName << " gave " << text(REGISTER_X);
    chains++;
  }
  EXPECT_GE(chains, 260);
}

TEST_F(ConversionPairs, ChainsBetweenPairsOfOneKind) {
  // 3 ft in metres, then from metres to yards: 1 yd.
  setReal(REGISTER_X, "3");
  reallyRunFunction(ITM_FTtoM, indexOfItems[ITM_FTtoM].param);
  runConversionToSI(ITM_FTtoM);
  runConversionFromSI(ITM_YDtoM);
  EXPECT_TRUE(nearX("1", 1)) << text(REGISTER_X);

  // 1 gal(UK) in fluid ounces, to litres.
  setReal(REGISTER_X, "1");
  reallyRunFunction(ITM_GLUKtoFZUK, indexOfItems[ITM_GLUKtoFZUK].param);
  runConversionToSI(ITM_GLUKtoFZUK);
  EXPECT_TRUE(nearX("4.54609", 1)) << text(REGISTER_X);
}

}  // namespace
