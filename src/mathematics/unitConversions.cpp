/*
 * Converts the number in X from one unit to another and writes the result back to X. Most
 * conversions reach unitConversion(), either through fnUnitConvert() and its factor table or with
 * a factor worked out on the spot; temperatures and decibels do their own arithmetic between
 * readX() and resultToX(). Calculations run in the 39-digit context, and readX() saves last X
 * before X is overwritten. fnMultiplySI() differs: it pushes a power of ten or two, uses the
 * ordinary multiply or divide, and restores last X itself.
 */
#include "mathematics/unitConversions.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/division.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/multiplication.h"

#include <cstdio>
#include <cstring>

// The order must match conversionFactorIndex_t, because the index alone selects the entry. The
// table holds no direction: the caller's divide bit decides it, which is why both directions of a
// pair can share a constant. A null entry makes fnUnitConvert() stop with the bug screen.
const real_t *const conversionFactors[constFactorEND] = {
  const_Ft2ToHa,  // constFactorFt2Hectare
  const_Ft2ToM2,  // constFactorFt2M2
  const_100,  // constFactorHectareKm2
  const_AccreToHa,  // constFactorAcreHa
  const39_AccreusToHa,  // constFactorAcreusHa
  const_AtmToPa,  // constFactorAtmPa
  const_AuToM,  // constFactorAuM
  const_BarToPa,  // constFactorBarPa
  const_BtuToJ,  // constFactorBtuJ
  const_CalToJ,  // constFactorCalJ
  const_LbfftToNm,  // constFactorLbfftNm
  const_CwtToKg,  // constFactorCwtKg
  const_FtToM,  // constFactorFtM
  const39_SfeetToM,  // constFactorSfeetM
  const_FlozukToIn3,  // constFactorFlozukIn3
  const_FlozukToMl,  // constFactorFlozukMl
  const_FlozusToIn3,  // constFactorFlozusIn3
  const_FlozusToMl,  // constFactorFlozusMl
  const_Ft3ToGalUS,  // constFactorFt3toGalUS
  const_GalukToL,  // constFactorGalukL
  const_GalusToL,  // constFactorGalusL
  const_HpeToW,  // constFactorHpeW
  const_HpmToW,  // constFactorHpmW
  const_HpukToW,  // constFactorHpukW
  const_InhgToPa,  // constFactorInhgPa
  const_InchToMm,  // constFactorInchMm
  const_WhToJ,  // constFactorWhJ
  const_LbToKg,  // constFactorLbKg
  const_OzToG,  // constFactorOzG
  const_ShortcwtToKg,  // constFactorShortcwtKg
  const_StoneToKg,  // constFactorStoneKg
  const_ShorttonToKg,  // constFactorShorttonKg
  const_LongtonToKg,  // constFactorTonKg
  const_20,  // constFactorLiangKg
  const_TrozToG,  // constFactorTrozG
  const_LbfToN,  // constFactorLbfN
  const_LyToM,  // constFactorLyM
  const_MmhgToPa,  // constFactorMmhgPa
  const_MiToKm,  // constFactorMiKm
  const_NmiToKm,  // constFactorNmiKm
  const39_PcToM,  // constFactorPcM
  const39_PointToMm,  // constFactorPointMm
  const_MiToM,  // constFactorMileM
  const_YardToM,  // constFactorYardM
  const39_PsiToPa,  // constFactorPsiPa
  const39_TorrToPa,  // constFactorTorrPa
  const_YearToS,  // constFactorYearS
  const_CaratToG,  // constFactorCaratG
  const_2,  // constFactorJinKg
  const_QuartToL,  // constFactorQuartL
  const_FathomToM,  // constFactorFathomM
  const_NmiToM,  // constFactorNMiM
  const_BarrelToM3,  // constFactorBarrelM3
  const_10000,  // constFactorHectareM2
  const_MuToM2,  // constFactorMuM2
  const_LiToM,  // constFactorLiM
  const_3,  // constFactorChiM
  const_YinToM,  // constFactorYinM
  const_CunToM,  // constFactorCunM
  const_ZhangToM,  // constFactorZhangM
  const_FenToM,  // constFactorFenM
  const_MiSqToKmSq,  // constFactorMi2Km2
  const_NmiSqToKmSq,  // constFactorNmi2Km2
  const39_Kmphmps,  // constFactorKmphmps
  const_RpmDegps,  // constFactorRpmDegps
  const_Mphmps,  // constFactorMphmps
  const39_RpmRadps,  // constFactorRpmRadps
  const_InchToCm,  // constFactorInchCm
  const39_NmiToMi,  // constFactorNmiMi
  const_furToM,  // constFactorFurtom
  const_ftnToS,  // constFactorFtntos
  const_fpfToMps,  // constFactorFpftomps
  const_brdsTom,  // constFactorBrdstom
  const_firToKg,  // constFactorFirtokg
  const_fpfToKph,  // constFactorFpftokph
  const_brdsToIn,  // constFactorBrdstoin
  const_firToLb,  // constFactorFirtolb
  const_fpfToMph,  // constFactorFpftomph
  const_fpsToKph,  // constFactorFpstokph
  const_fpsToMps,  // constFactorFpstomps
  const_100,  // constFactorL100Tokml
  nullptr,  // constFactorKmletok100K: its own function
  const_100,  // constFactorK100Ktokmk
  nullptr,  // constFactorL100Tomgus: its own function
  nullptr,  // constFactorMgeustok100M: its own function
  const_MiToKm,  // constFactorK100Ktok100M
  nullptr,  // constFactorL100Tomguk: its own function
  nullptr,  // constFactorMgeuktok100M: its own function
  const_100,  // constFactorK100Mtomik
  const_CupcFzus,  // constFactorCupcFzus
  const_CupcMl,  // constFactorCupcMl
  const_CupukFzuk,  // constFactorCupukFzuk
  const_CupukMl,  // constFactorCupukMl
  const_CupukFzuk,  // constFactorFzukCupuk
  const_FzukTbspuk,  // constFactorFzukTbspuk
  const_FzukTspuk,  // constFactorFzukTspuk
  const_CupcFzus,  // constFactorFzusCupc
  const_FzusTbspc,  // constFactorFzusTbspc
  const_FzusTspc,  // constFactorFzusTspc
  const_CupcMl,  // constFactorMlCupc
  const_CupukMl,  // constFactorMlCupuk
  const_PintlqMl,  // constFactorMlPintlq
  const_PintukMl,  // constFactorMlPintuk
  const_QtMl,  // constFactorMlQt
  const_QtusMl,  // constFactorMlQtus
  const_TbspcMl,  // constFactorMlTbspc
  const_TbspukMl,  // constFactorMlTbspuk
  const_TspcMl,  // constFactorMlTspc
  const39_TspukMl,  // constFactorMlTspuk
  const_PintlqMl,  // constFactorPintlqMl
  const_PintukMl,  // constFactorPintukMl
  const_QtMl,  // constFactorQtMl
  const_QtusMl,  // constFactorQtusMl
  const_FzusTbspc,  // constFactorTbspcFzus
  const_TbspcMl,  // constFactorTbspcMl
  const_FzukTbspuk,  // constFactorTbspukFzuk
  const_TbspukMl,  // constFactorTbspukMl
  const_FzusTspc,  // constFactorTspcFzus
  const_TspcMl,  // constFactorTspcMl
  const_FzukTspuk,  // constFactorTspukFzuk
  const39_TspukMl,  // constFactorTspukMl
  const_In3Ml,  // constFactorMlIn3
  const_In3Ml,  // constFactorIn3Ml
  const_Ft3Gluk,  // constFactorFt3Gluk
  const_Ft3Gluk,  // constFactorGlukFt3
  const_Ft3L,  // constFactorLFt3
  const_Ft3L,  // constFactorFt3L
  const_LQtus,  // constFactorLQtus
  const_LQtus,  // constFactorQtusL
  const_GlukFzuk,  // constFactorGlukFzuk
  const_GlukFzuk,  // constFactorFzukGluk
  const_GlusFzus,  // constFactorGlusFzus
  const_GlusFzus,  // constFactorFzusGlus
  const_e,  // constFactoreVJ
  const_e,  // constFactorJeV
  const_bananamm,  // constFactormmBanana
  const_bananamm,  // constFactorBananamm
  const39_bananaInch,  // constFactorInchBanana
  const39_bananaInch,  // constFactorBananaInch
  const_ErgToJ,  // constFactorErgJ
  const_FoeToJ,  // constFactorFoeJ
  const39_KnotToMps,  // constFactorKnotMps
  const39_180onPi,  // constFactor180onPi
  const39_SlugToKg,  // constFactorSlugKg
  const39_SlinchToKg,  // constFactorSlinchKg
  const39_SlinchToKg,  // constFactorBlobKg
  const_1000,  // constFactorTonneKg
};

// Each row is applied from left to right, with const_0 and const_1 marking steps to skip. For
// °F→°C, 212 - 32 = 180 and 180 / 1.8 = 100; for °C→°F, 100 * 1.8 = 180 and 180 + 32 = 212. The
// row number is the parameter of fnCvtTemp(), so rows must keep their places.
const real_t *const cvtTempConsts[13][4] = {
  // subtract     divide           multiply         add
  {const_0,       const_1,         const_1p8 ,      const_32},      // °C→°F
  {const_32,      const_1p8 ,      const_1,         const_0},       // °F→°C
  {const_0,       const_1,         const_1,         const_T0    },  // °C→K
  {const_T0    ,  const_1,         const_1,         const_0},       // K→°C
  {const_0,       const_1p8 ,      const_1,         const_0},       // °R→K
  {const_0,       const_1,         const_1p8 ,      const_0},       // K→°R
  {const_459p67,  const_1,         const_1,         const_0},       // °R→°F
  {const_0,       const_1,         const_1,         const_459p67},  // °F→°R
  {const_0,       const39_kBeVK,   const_1,         const_0},       // eV/kB→K
  {const_0,       const_1,         const39_kBeVK,   const_0},       // K→eV/kB
  {const_32,      const_1p8 ,      const_1,         const_T0    },  // °F→K
  {const_T0    ,  const_1,         const_1p8 ,      const_32},      // K→°F
  {const_0,       const_1,         const_1,         const_0},
};

namespace {

// X as a working real, copied to last X; false after the type error.
bool readX(real_t *x) {
  // The order matters: last X is saved only once X has proved readable. A failed save also returns
  // false, so callers simply return.
  return getRegisterAsReal(REGISTER_X, x) && saveLastX();
}

void resultToX(const real_t *x) {
  // The result is written with amNone, so it is a plain number even if X carried an angle tag.
  convertRealToResultRegister(x, REGISTER_X, amNone);
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

// The fuel and energy economies that are their own inverse: k / x.
void reciprocalEconomy(const real_t *numerator, const real_t *denominator) {
  real_t k;
  realDivide(&k, numerator, denominator, &ctxtReal39);
  // Inverting first and then multiplying gives (1 / x) * k. Applying it again gives k / (k / x) =
  // x, so one function serves both directions.
  unitConversion(&k, multiply, invert);
}

// An angle conversion from the unit whose tag X may carry.
void angleConversion(const real_t *factor, uint16_t multiplyDivide, uint32_t fromTag) {
  // A tag that names the source unit is dropped, so that the bare number is what gets converted.
  // This precedes the save in readX(), so last X loses the tag too. An X with another tag or type
  // goes on unchanged.
  if(getRegisterDataType(REGISTER_X) == dtReal34 && getRegisterTag(REGISTER_X) == fromTag) {
    setRegisterTag(REGISTER_X, amNone);
  }
  unitConversion(factor, multiplyDivide, 0);
}

}  // namespace

// The reciprocal is taken before the factor is applied. With x = 4 and coefficient 100, invert
// alone gives 0.25 * 100 = 25, while invert with divide gives 0.25 / 100 = 0.0025. The trailing
// underscore keeps the parameter apart from the enumerator invert.
void unitConversion(const real_t *coefficient, uint16_t multiplyDivide, uint16_t invert_) {
  real_t x;
  if(!readX(&x)) {
    return;
  }
  if(invert_ != 0) {
    if(realIsZero(&x)) {
      // Without FLAG_SPCRES the reciprocal of zero is an error and X gets no result, though last X
      // has already been saved.
      if(!getSystemFlag(FLAG_SPCRES)) {
        displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
        moreInfoOnError("In function unitConversion:", "cannot calculate divide by zero", nullptr, nullptr);
        return;
      }
      // With the flag set, the sign of the zero carries over: -0 gives minus infinity.
      realCopy(&x, realIsNegative(&x) ? const_minusInfinity : const_plusInfinity);
    }
    else {
      realDivide(&x, const_1, &x, &ctxtReal39);
    }
  }
  if(multiplyDivide != 0) {
    realDivide(&x, &x, coefficient, &ctxtReal39);
  }
  else {
    realMultiply(&x, &x, coefficient, &ctxtReal39);
  }
  resultToX(&x);
}

void fnUnitConvert(uint16_t param) {
  const uint16_t index = param & CONVERSION_FACTOR_MASK;
  // The range is tested before the lookup, as the 14-bit mask lets through indexes far beyond the
  // table.
  if(index >= constFactorEND || conversionFactors[index] == nullptr) {
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "In function fnUnitConvert:%d is an unexpected value for %s!", index, "the conversion factor");
    displayBugScreen(errorMessage);
    return;
  }
  // The two direction bits are passed on as masked, since unitConversion() only asks whether they
  // are nonzero. For example, 32768 + 2 selects constFactorHectareKm2 with division, so 250
  // hectares become 250 / 100 = 2.5 square kilometres.
  unitConversion(conversionFactors[index], param & divide, param & invert);
}

void fnCvtTemp(uint16_t ix) {
  real_t x;
  // An index above 11 returns silently, before X is read or last X changed.
  if(ix > 11 || !readX(&x)) {
    return;
  }
  const real_t *const *row = cvtTempConsts[ix];
  // These tests compare addresses, not values. They work because the table uses const_0 and
  // const_1 themselves for neutral steps, and skipping those saves needless arithmetic.
  if(row[0] != const_0) {
    realSubtract(&x, &x, row[0], &ctxtReal39);
  }
  if(row[1] != const_1) {
    realDivide(&x, &x, row[1], &ctxtReal39);
  }
  if(row[2] != const_1) {
    realMultiply(&x, &x, row[2], &ctxtReal39);
  }
  if(row[3] != const_0) {
    realAdd(&x, &x, row[3], &ctxtReal39);
  }
  resultToX(&x);
}

// Computes tenOrTwenty * log10(x): a ratio of 100 gives 20 dB with 10 and 40 dB with 20. Zero of
// either sign goes on to the logarithm, and so does a negative ratio when FLAG_SPCRES is set.
void fnCvtRatioDb(uint16_t tenOrTwenty) {
  real_t x, n;
  if(!readX(&x)) {
    return;
  }
  // A negative ratio has no level in decibels.
  if(realIsNegative(&x) && !realIsZero(&x) && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnCvtRatioDb:", "cannot convert a negative ratio to decibels", nullptr, nullptr);
    return;
  }
  Kavlo_Log10(&x, &x, &ctxtReal39);
  int32ToReal(&n, tenOrTwenty);
  realMultiply(&x, &x, &n, &ctxtReal39);
  resultToX(&x);
}

// Undoes fnCvtRatioDb() when given the same tenOrTwenty: 40 dB with 20 gives 40 / 20 = 2, then
// 10^2 = 100.
void fnCvtDbRatio(uint16_t tenOrTwenty) {
  real_t x, n;
  if(!readX(&x)) {
    return;
  }
  int32ToReal(&n, tenOrTwenty);
  realDivide(&x, &x, &n, &ctxtReal39);
  realPower10(&x, &x, &ctxtReal39);
  resultToX(&x);
}

// The factor is degrees per radian, so dividing goes from degrees to radians and multiplying goes
// back: 180 degrees / (180/π) = π. The expected source tag has to switch along with the direction.
void fnCvtDegRad(uint16_t multiplyDivide) {
  angleConversion(const39_180onPi, multiplyDivide, multiplyDivide != 0 ? (uint32_t)amDegree : (uint32_t)amRadian);
}

// One grad is 0.9 degree: multiplying turns 100 grads into 90 degrees, and dividing turns 90
// degrees into 100 grads.
void fnCvtDegGrad(uint16_t multiplyDivide) {
  angleConversion(const_9on10, multiplyDivide, multiplyDivide != 0 ? (uint32_t)amDegree : (uint32_t)amGrad);
}

// Multiplying by 200/π turns π radians into 200 grads; dividing goes from grads to radians.
void fnCvtGradRad(uint16_t multiplyDivide) {
  angleConversion(const39_200onPi, multiplyDivide, multiplyDivide != 0 ? (uint32_t)amGrad : (uint32_t)amRadian);
}

void fnKmletok100K(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t energy;
  // The energy constant is per US gallon, so the division by const_GalusToL brings it to one
  // litre; the 100 accounts for the distance of 100 km.
  realMultiply(&energy, const_GaluseqE, const_100, &ctxtReal39);
  reciprocalEconomy(&energy, const_GalusToL);
}

// The constant is 100 * 3.785411784 / 1.609344, about 235.21. So 8 litres per 100 km gives about
// 29.4 miles per US gallon, and 29.4 gives about 8 back.
void fnL100Tomgus(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t volume;
  realMultiply(&volume, const_100, const_GalusToL, &ctxtReal39);
  reciprocalEconomy(&volume, const_MiToKm);
}

void fnMgeustok100M(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t energy;
  realMultiply(&energy, const_GaluseqE, const_100, &ctxtReal39);
  // Distance is in miles and energy per US gallon on both sides, so no unit ratio is needed and
  // reciprocalEconomy() is bypassed.
  unitConversion(&energy, multiply, invert);
}

// Same scheme as fnL100Tomgus() with the imperial gallon: 100 * 4.54609 / 1.609344 is about
// 282.48.
void fnL100Tomguk(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t volume;
  realMultiply(&volume, const_100, const_GalukToL, &ctxtReal39);
  reciprocalEconomy(&volume, const_MiToKm);
}

void fnMgeuktok100M(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t energy;
  realMultiply(&energy, const_GaluseqE, const_100, &ctxtReal39);
  // Scales the energy from a US to an imperial gallon in two steps: times litres per imperial
  // gallon here, then divided by litres per US gallon in reciprocalEconomy().
  realMultiply(&energy, &energy, const_GalukToL, &ctxtReal39);
  reciprocalEconomy(&energy, const_GalusToL);
}

// Writes count + 2 characters including the terminator, so text must have room for them. A count
// of 3 gives 1000, and 0 gives just 1.
void addzeroes(char *text, uint8_t count) {
  text[0] = '1';
  memset(text + 1, '0', count);
  text[count + 1] = 0;
}

// The multiplier encodes both base and exponent. Below 100 it divides by 10^(100 - multiplier),
// from 100 it multiplies by 10^(multiplier - 100), and from 200 by 2^(multiplier - 200). So 97
// divides by 1000, 103 multiplies by 1000 and 210 multiplies by 1024.
void fnMultiplySI(uint16_t multiplier) {
  // Last X is left as it was: the multiplication below would change it.
  copySourceRegisterToDestRegister(REGISTER_L, TEMP_REGISTER_1);
  // Without a good copy of last X nothing could be restored at the end, so stop before the stack
  // is touched.
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  char text[64];
  int radix = 10;
  bool divideByPower = false;
  if(multiplier >= 200) {
    radix = 2;
    addzeroes(text, (uint8_t)(multiplier - 200));
  }
  else if(multiplier >= 100) {
    addzeroes(text, (uint8_t)(multiplier - 100));
  }
  else {
    // The power is a long integer and cannot hold a fraction such as 0.001, so small prefixes
    // divide by the positive power instead.
    divideByPower = true;
    addzeroes(text, (uint8_t)(100 - multiplier));
  }
  longInteger_t power;
  longIntegerInit(power);
  // The same digit string serves both bases: 1 followed by ten zeros, read in radix 2, is 1024.
  stringToLongInteger(text, radix, power);
  setSystemFlag(FLAG_ASLIFT);
  // The lift moves the number to Y and frees X for the power, giving the two-operand layout that
  // fnDivide() and fnMultiply() work on.
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    convertLongIntegerToLongIntegerRegister(power, REGISTER_X);
    if(divideByPower) {
      fnDivide(NOPARAM);
    }
    else {
      fnMultiply(NOPARAM);
    }
  }
  // Reached on failure as well, so the long integer is released on every path after its
  // initialisation.
  longIntegerFree(power);
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  }
  // Runs even when the lift or the arithmetic failed, so last X gets its earlier content back
  // either way.
  copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_L);
}
