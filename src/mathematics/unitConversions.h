// Conversions of the number in X between units: the linear conversions of
// one table of factors, temperatures, decibels, angle units, fuel and
// energy economy, and the SI prefixes of powers of ten and two.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// The bits of the parameter of a linear conversion: the factor index in
// the low 14 bits, division instead of multiplication, the reciprocal first.
enum : uint16_t { multiply = 0, invert = 16384, divide = 32768 };
#define CONVERSION_FACTOR_MASK 0x3fff

enum conversionFactorIndex_t {
  constFactorFt2Hectare = 0,
  constFactorFt2M2 = 1,
  constFactorHectareKm2 = 2,
  constFactorAcreHa = 3,
  constFactorAcreusHa = 4,
  constFactorAtmPa = 5,
  constFactorAuM = 6,
  constFactorBarPa = 7,
  constFactorBtuJ = 8,
  constFactorCalJ = 9,
  constFactorLbfftNm = 10,
  constFactorCwtKg = 11,
  constFactorFtM = 12,
  constFactorSfeetM = 13,
  constFactorFlozukIn3 = 14,
  constFactorFlozukMl = 15,
  constFactorFlozusIn3 = 16,
  constFactorFlozusMl = 17,
  constFactorFt3toGalUS = 18,
  constFactorGalukL = 19,
  constFactorGalusL = 20,
  constFactorHpeW = 21,
  constFactorHpmW = 22,
  constFactorHpukW = 23,
  constFactorInhgPa = 24,
  constFactorInchMm = 25,
  constFactorWhJ = 26,
  constFactorLbKg = 27,
  constFactorOzG = 28,
  constFactorShortcwtKg = 29,
  constFactorStoneKg = 30,
  constFactorShorttonKg = 31,
  constFactorTonKg = 32,
  constFactorLiangKg = 33,
  constFactorTrozG = 34,
  constFactorLbfN = 35,
  constFactorLyM = 36,
  constFactorMmhgPa = 37,
  constFactorMiKm = 38,
  constFactorNmiKm = 39,
  constFactorPcM = 40,
  constFactorPointMm = 41,
  constFactorMileM = 42,
  constFactorYardM = 43,
  constFactorPsiPa = 44,
  constFactorTorrPa = 45,
  constFactorYearS = 46,
  constFactorCaratG = 47,
  constFactorJinKg = 48,
  constFactorQuartL = 49,
  constFactorFathomM = 50,
  constFactorNMiM = 51,
  constFactorBarrelM3 = 52,
  constFactorHectareM2 = 53,
  constFactorMuM2 = 54,
  constFactorLiM = 55,
  constFactorChiM = 56,
  constFactorYinM = 57,
  constFactorCunM = 58,
  constFactorZhangM = 59,
  constFactorFenM = 60,
  constFactorMi2Km2 = 61,
  constFactorNmi2Km2 = 62,
  constFactorKmphmps = 63,
  constFactorRpmDegps = 64,
  constFactorMphmps = 65,
  constFactorRpmRadps = 66,
  constFactorInchCm = 67,
  constFactorNmiMi = 68,
  constFactorFurtom = 69,
  constFactorFtntos = 70,
  constFactorFpftomps = 71,
  constFactorBrdstom = 72,
  constFactorFirtokg = 73,
  constFactorFpftokph = 74,
  constFactorBrdstoin = 75,
  constFactorFirtolb = 76,
  constFactorFpftomph = 77,
  constFactorFpstokph = 78,
  constFactorFpstomps = 79,
  constFactorL100Tokml = 80,
  constFactorKmletok100K = 81,
  constFactorK100Ktokmk = 82,
  constFactorL100Tomgus = 83,
  constFactorMgeustok100M = 84,
  constFactorK100Ktok100M = 85,
  constFactorL100Tomguk = 86,
  constFactorMgeuktok100M = 87,
  constFactorK100Mtomik = 88,
  constFactorCupcFzus = 89,
  constFactorCupcMl = 90,
  constFactorCupukFzuk = 91,
  constFactorCupukMl = 92,
  constFactorFzukCupuk = 93,
  constFactorFzukTbspuk = 94,
  constFactorFzukTspuk = 95,
  constFactorFzusCupc = 96,
  constFactorFzusTbspc = 97,
  constFactorFzusTspc = 98,
  constFactorMlCupc = 99,
  constFactorMlCupuk = 100,
  constFactorMlPintlq = 101,
  constFactorMlPintuk = 102,
  constFactorMlQt = 103,
  constFactorMlQtus = 104,
  constFactorMlTbspc = 105,
  constFactorMlTbspuk = 106,
  constFactorMlTspc = 107,
  constFactorMlTspuk = 108,
  constFactorPintlqMl = 109,
  constFactorPintukMl = 110,
  constFactorQtMl = 111,
  constFactorQtusMl = 112,
  constFactorTbspcFzus = 113,
  constFactorTbspcMl = 114,
  constFactorTbspukFzuk = 115,
  constFactorTbspukMl = 116,
  constFactorTspcFzus = 117,
  constFactorTspcMl = 118,
  constFactorTspukFzuk = 119,
  constFactorTspukMl = 120,
  constFactorMlIn3 = 121,
  constFactorIn3Ml = 122,
  constFactorFt3Gluk = 123,
  constFactorGlukFt3 = 124,
  constFactorLFt3 = 125,
  constFactorFt3L = 126,
  constFactorLQtus = 127,
  constFactorQtusL = 128,
  constFactorGlukFzuk = 129,
  constFactorFzukGluk = 130,
  constFactorGlusFzus = 131,
  constFactorFzusGlus = 132,
  constFactoreVJ = 133,
  constFactorJeV = 134,
  constFactormmBanana = 135,
  constFactorBananamm = 136,
  constFactorInchBanana = 137,
  constFactorBananaInch = 138,
  constFactorErgJ = 139,
  constFactorFoeJ = 140,
  constFactorKnotMps = 141,
  constFactor180onPi = 142,
  constFactorSlugKg = 143,
  constFactorSlinchKg = 144,
  constFactorBlobKg = 145,
  constFactorTonneKg = 146,
  constFactorEND = 147
};

// Indexed by conversionFactorIndex_t; null for the conversions with a
// function of their own.
extern const real_t *const conversionFactors[constFactorEND];
// The rows of the temperature conversions: subtract, divide, multiply, add.
extern const real_t *const cvtTempConsts[13][4];

// X converted by coefficient: divided when multiplyDivide is not 0, after
// taking the reciprocal when invert is not 0.
void unitConversion(const real_t *coefficient, uint16_t multiplyDivide, uint16_t invert);

void fnUnitConvert(uint16_t param);
void fnCvtTemp(uint16_t ix);
void fnCvtRatioDb(uint16_t tenOrTwenty);
void fnCvtDbRatio(uint16_t tenOrTwenty);
void fnCvtDegRad(uint16_t multiplyDivide);
void fnCvtDegGrad(uint16_t multiplyDivide);
void fnCvtGradRad(uint16_t multiplyDivide);
void fnKmletok100K(uint16_t unusedButMandatoryParameter);
void fnL100Tomgus(uint16_t unusedButMandatoryParameter);
void fnMgeustok100M(uint16_t unusedButMandatoryParameter);
void fnL100Tomguk(uint16_t unusedButMandatoryParameter);
void fnMgeuktok100M(uint16_t unusedButMandatoryParameter);
void fnMultiplySI(uint16_t multiplier);
// "1" followed by count zeros.
void addzeroes(char *text, uint8_t count);
