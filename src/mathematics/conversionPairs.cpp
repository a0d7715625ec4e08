/*
 * Looks up unit conversions in a constant table and uses its rows to carry a value between the
 * unit of a conversion and a shared base unit. Every query goes through findPair, a binary search
 * that relies on the ascending item order checked at compile time. The two run functions are
 * counterparts: runConversionToSI starts from the unit an item produces and ends in the base unit,
 * while runConversionFromSI starts in the base unit and ends in the unit an item takes as input.
 * Run one after the other, they bridge two different conversions of the same type. The table is
 * never written, so the lookups share no changing state.
 */
#include "mathematics/conversionPairs.h"

#include "core/items.h"
#include "mathematics/unitConversions.h"

// Sorted by item number.
constexpr convPair_t convertPairs[NUMBER_OF_CONVERSION_PAIRS] = {
  // item             partner            unity            exponent type
  {ITM_CtoF,          ITM_FtoC,          ITM_FtoK,            0, UT_TEMPERATURE},
  {ITM_FtoC,          ITM_CtoF,          ITM_CtoK,            0, UT_TEMPERATURE},
  {ITM_CtoK,          ITM_KtoC,          0,                   0, UT_TEMPERATURE},
  {ITM_KtoC,          ITM_CtoK,          ITM_CtoK,            0, UT_TEMPERATURE},
  {ITM_RAtoK,         ITM_KtoRA,         0,                   0, UT_TEMPERATURE},
  {ITM_KtoRA,         ITM_RAtoK,         ITM_RAtoK,           0, UT_TEMPERATURE},
  {ITM_RAtoF,         ITM_FtoRA,         ITM_FtoK,            0, UT_TEMPERATURE},
  {ITM_FtoRA,         ITM_RAtoF,         ITM_RAtoK,           0, UT_TEMPERATURE},
  {ITM_EVKBtoK,       ITM_KtoEVKB,       0,                   0, UT_TEMPERATURE},
  {ITM_KtoEVKB,       ITM_EVKBtoK,       ITM_EVKBtoK,         0, UT_TEMPERATURE},
  {ITM_FtoK,          ITM_KtoF,          0,                   0, UT_TEMPERATURE},
  {ITM_KtoF,          ITM_FtoK,          ITM_FtoK,            0, UT_TEMPERATURE},
  {ITM_FT2toHA,       ITM_HAtoFT2,       0,                   4, UT_AREA},
  {ITM_HAtoFT2,       ITM_FT2toHA,       ITM_FT2toM2,         0, UT_AREA},
  {ITM_FT2toM2,       ITM_M2toFT2,       0,                   0, UT_AREA},
  {ITM_M2toFT2,       ITM_FT2toM2,       ITM_FT2toM2,         0, UT_AREA},
  {ITM_HAtoKM2,       ITM_KM2toHA,       0,                   6, UT_AREA},
  {ITM_KM2toHA,       ITM_HAtoKM2,       0,                   4, UT_AREA},
  {ITM_ACtoHA,        ITM_HAtoAC,        0,                   4, UT_AREA},
  {ITM_HAtoAC,        ITM_ACtoHA,        ITM_ACtoHA,          4, UT_AREA},
  {ITM_ACUStoHA,      ITM_HAtoACUS,      0,                   4, UT_AREA},
  {ITM_HAtoACUS,      ITM_ACUStoHA,      ITM_ACUStoHA,        4, UT_AREA},
  {ITM_PAtoATM,       ITM_ATMtoPA,       ITM_ATMtoPA,         0, UT_PRESSURE},
  {ITM_ATMtoPA,       ITM_PAtoATM,       0,                   0, UT_PRESSURE},
  {ITM_AUtoM,         ITM_MtoAU,         0,                   0, UT_DISTANCE},
  {ITM_MtoAU,         ITM_AUtoM,         ITM_AUtoM,           0, UT_DISTANCE},
  {ITM_BARtoPA,       ITM_PAtoBAR,       0,                   0, UT_PRESSURE},
  {ITM_PAtoBAR,       ITM_BARtoPA,       ITM_BARtoPA,         0, UT_PRESSURE},
  {ITM_BTUtoJ,        ITM_JtoBTU,        0,                   0, UT_ENERGY},
  {ITM_JtoBTU,        ITM_BTUtoJ,        ITM_BTUtoJ,          0, UT_ENERGY},
  {ITM_CALtoJ,        ITM_JtoCAL,        0,                   0, UT_ENERGY},
  {ITM_JtoCAL,        ITM_CALtoJ,        ITM_CALtoJ,          0, UT_ENERGY},
  {ITM_LBFFTtoNM,     ITM_NMtoLBFFT,     0,                   0, UT_TORQUE},
  {ITM_NMtoLBFFT,     ITM_LBFFTtoNM,     ITM_LBFFTtoNM,       0, UT_TORQUE},
  {ITM_CWTtoKG,       ITM_KGtoCWT,       0,                   0, UT_MASS},
  {ITM_KGtoCWT,       ITM_CWTtoKG,       ITM_CWTtoKG,         0, UT_MASS},
  {ITM_FTtoM,         ITM_MtoFT,         0,                   0, UT_DISTANCE},
  {ITM_MtoFT,         ITM_FTtoM,         ITM_FTtoM,           0, UT_DISTANCE},
  {ITM_FTUStoM,       ITM_MtoFTUS,       0,                   0, UT_DISTANCE},
  {ITM_MtoFTUS,       ITM_FTUStoM,       ITM_FTUStoM,         0, UT_DISTANCE},
  {ITM_IN3toFZUK,     ITM_FZUKtoIN3,     ITM_FZUKtoML,       -3, UT_VOLUME},
  {ITM_FZUKtoIN3,     ITM_IN3toFZUK,     ITM_IN3toML,        -3, UT_VOLUME},
  {ITM_FZUKtoML,      ITM_MLtoFZUK,      0,                  -3, UT_VOLUME},
  {ITM_MLtoFZUK,      ITM_FZUKtoML,      ITM_FZUKtoML,       -3, UT_VOLUME},
  {ITM_IN3toFZUS,     ITM_FZUStoIN3,     ITM_FZUStoML,       -3, UT_VOLUME},
  {ITM_FZUStoIN3,     ITM_IN3toFZUS,     ITM_IN3toML,        -3, UT_VOLUME},
  {ITM_FZUStoML,      ITM_MLtoFZUS,      0,                  -3, UT_VOLUME},
  {ITM_MLtoFZUS,      ITM_FZUStoML,      ITM_FZUStoML,       -3, UT_VOLUME},
  {ITM_FT3toGalUS,    ITM_GalUStoFT3,    ITM_GLUStoL,         0, UT_VOLUME},
  {ITM_GalUStoFT3,    ITM_FT3toGalUS,    ITM_FT3toL,          0, UT_VOLUME},
  {ITM_GLUKtoL,       ITM_LtoGLUK,       0,                   0, UT_VOLUME},
  {ITM_LtoGLUK,       ITM_GLUKtoL,       ITM_GLUKtoL,         0, UT_VOLUME},
  {ITM_GLUStoL,       ITM_LtoGLUS,       0,                   0, UT_VOLUME},
  {ITM_LtoGLUS,       ITM_GLUStoL,       ITM_GLUStoL,         0, UT_VOLUME},
  {ITM_HPEtoW,        ITM_WtoHPE,        0,                   0, UT_POWER},
  {ITM_WtoHPE,        ITM_HPEtoW,        ITM_HPEtoW,          0, UT_POWER},
  {ITM_HPMtoW,        ITM_WtoHPM,        0,                   0, UT_POWER},
  {ITM_WtoHPM,        ITM_HPMtoW,        ITM_HPMtoW,          0, UT_POWER},
  {ITM_HPUKtoW,       ITM_WtoHPUK,       0,                   0, UT_POWER},
  {ITM_WtoHPUK,       ITM_HPUKtoW,       ITM_HPUKtoW,         0, UT_POWER},
  {ITM_INCHHGtoPA,    ITM_PAtoINCHHG,    0,                   0, UT_PRESSURE},
  {ITM_PAtoINCHHG,    ITM_INCHHGtoPA,    ITM_INCHHGtoPA,      0, UT_PRESSURE},
  {ITM_INCHtoMM,      ITM_MMtoINCH,      0,                  -3, UT_DISTANCE},
  {ITM_MMtoINCH,      ITM_INCHtoMM,      ITM_INCHtoCM,       -2, UT_DISTANCE},
  {ITM_WHtoJ,         ITM_JtoWH,         0,                   0, UT_ENERGY},
  {ITM_JtoWH,         ITM_WHtoJ,         ITM_WHtoJ,           0, UT_ENERGY},
  {ITM_KGtoLBS,       ITM_LBStoKG,       ITM_LBStoKG,         0, UT_MASS},
  {ITM_LBStoKG,       ITM_KGtoLBS,       0,                   0, UT_MASS},
  {ITM_GtoOZ,         ITM_OZtoG,         ITM_OZtoG,          -3, UT_MASS},
  {ITM_OZtoG,         ITM_GtoOZ,         0,                  -3, UT_MASS},
  {ITM_KGtoSCW,       ITM_SCWtoKG,       ITM_SCWtoKG,         0, UT_MASS},
  {ITM_SCWtoKG,       ITM_KGtoSCW,       0,                   0, UT_MASS},
  {ITM_KGtoSTO,       ITM_STOtoKG,       ITM_STOtoKG,         0, UT_MASS},
  {ITM_STOtoKG,       ITM_KGtoSTO,       0,                   0, UT_MASS},
  {ITM_KGtoST,        ITM_STtoKG,        ITM_STtoKG,          0, UT_MASS},
  {ITM_STtoKG,        ITM_KGtoST,        0,                   0, UT_MASS},
  {ITM_KGtoLT,        ITM_LTtoKG,        ITM_LTtoKG,          0, UT_MASS},
  {ITM_LTtoKG,        ITM_KGtoLT,        0,                   0, UT_MASS},
  {ITM_KGtoLIANG,     ITM_LIANGtoKG,     ITM_LIANGtoKG,       0, UT_MASS},
  {ITM_LIANGtoKG,     ITM_KGtoLIANG,     0,                   0, UT_MASS},
  {ITM_GtoTRZ,        ITM_TRZtoG,        ITM_TRZtoG,         -3, UT_MASS},
  {ITM_TRZtoG,        ITM_GtoTRZ,        0,                  -3, UT_MASS},
  {ITM_LBFtoN,        ITM_NtoLBF,        0,                   0, UT_FORCE},
  {ITM_NtoLBF,        ITM_LBFtoN,        ITM_LBFtoN,          0, UT_FORCE},
  {ITM_LYtoM,         ITM_MtoLY,         0,                   0, UT_DISTANCE},
  {ITM_MtoLY,         ITM_LYtoM,         ITM_LYtoM,           0, UT_DISTANCE},
  {ITM_MMHGtoPA,      ITM_PAtoMMHG,      0,                   0, UT_PRESSURE},
  {ITM_PAtoMMHG,      ITM_MMHGtoPA,      ITM_MMHGtoPA,        0, UT_PRESSURE},
  {ITM_MItoKM,        ITM_KMtoMI,        0,                   3, UT_DISTANCE},
  {ITM_KMtoMI,        ITM_MItoKM,        ITM_MILEtoM,         0, UT_DISTANCE},
  {ITM_MPHtoKMH,      ITM_KMHtoMPH,      ITM_KMHtoMPS,        0, UT_SPEED},
  {ITM_KMHtoMPH,      ITM_MPHtoKMH,      ITM_MPHtoMPS,        0, UT_SPEED},
  {ITM_KMtoNMI,       ITM_NMItoKM,       ITM_NMItoM,          0, UT_DISTANCE},
  {ITM_NMItoKM,       ITM_KMtoNMI,       0,                   3, UT_DISTANCE},
  {ITM_KNOTtoKMH,     ITM_KMHtoKNOT,     ITM_KMHtoMPS,        0, UT_SPEED},
  {ITM_KMHtoKNOT,     ITM_KNOTtoKMH,     ITM_KNOTtoMPS,       0, UT_SPEED},
  {ITM_MtoPC,         ITM_PCtoM,         ITM_PCtoM,           0, UT_DISTANCE},
  {ITM_PCtoM,         ITM_MtoPC,         0,                   0, UT_DISTANCE},
  {ITM_MMtoPOINT,     ITM_POINTtoMM,     ITM_POINTtoMM,      -3, UT_DISTANCE},
  {ITM_POINTtoMM,     ITM_MMtoPOINT,     0,                  -3, UT_DISTANCE},
  {ITM_MILEtoM,       ITM_MtoMILE,       0,                   0, UT_DISTANCE},
  {ITM_MtoMILE,       ITM_MILEtoM,       ITM_MILEtoM,         0, UT_DISTANCE},
  {ITM_MtoYD,         ITM_YDtoM,         ITM_YDtoM,           0, UT_DISTANCE},
  {ITM_YDtoM,         ITM_MtoYD,         0,                   0, UT_DISTANCE},
  {ITM_PSItoPA,       ITM_PAtoPSI,       0,                   0, UT_PRESSURE},
  {ITM_PAtoPSI,       ITM_PSItoPA,       ITM_PSItoPA,         0, UT_PRESSURE},
  {ITM_PAtoTOR,       ITM_TORtoPA,       ITM_TORtoPA,         0, UT_PRESSURE},
  {ITM_TORtoPA,       ITM_PAtoTOR,       0,                   0, UT_PRESSURE},
  {ITM_StoYEAR,       ITM_YEARtoS,       ITM_YEARtoS,         0, UT_TIME},
  {ITM_YEARtoS,       ITM_StoYEAR,       0,                   0, UT_TIME},
  {ITM_CARATtoG,      ITM_GtoCARAT,      0,                  -3, UT_MASS},
  {ITM_GtoCARAT,      ITM_CARATtoG,      ITM_CARATtoG,       -3, UT_MASS},
  {ITM_JINtoKG,       ITM_KGtoJIN,       0,                   0, UT_MASS},
  {ITM_KGtoJIN,       ITM_JINtoKG,       ITM_JINtoKG,         0, UT_MASS},
  {ITM_QTtoL,         ITM_LtoQT,         0,                   0, UT_VOLUME},
  {ITM_LtoQT,         ITM_QTtoL,         ITM_QTtoL,           0, UT_VOLUME},
  {ITM_FATHOMtoM,     ITM_MtoFATHOM,     0,                   0, UT_DISTANCE},
  {ITM_MtoFATHOM,     ITM_FATHOMtoM,     ITM_FATHOMtoM,       0, UT_DISTANCE},
  {ITM_NMItoM,        ITM_MtoNMI,        0,                   0, UT_DISTANCE},
  {ITM_MtoNMI,        ITM_NMItoM,        ITM_NMItoM,          0, UT_DISTANCE},
  {ITM_BARRELtoM3,    ITM_M3toBARREL,    0,                   3, UT_VOLUME},
  {ITM_M3toBARREL,    ITM_BARRELtoM3,    ITM_BARRELtoM3,      3, UT_VOLUME},
  {ITM_HECTAREtoM2,   ITM_M2toHECTARE,   0,                   0, UT_AREA},
  {ITM_M2toHECTARE,   ITM_HECTAREtoM2,   0,                   4, UT_AREA},
  {ITM_MUtoM2,        ITM_M2toMU,        0,                   0, UT_AREA},
  {ITM_M2toMU,        ITM_MUtoM2,        ITM_MUtoM2,          0, UT_AREA},
  {ITM_LItoM,         ITM_MtoLI,         0,                   0, UT_DISTANCE},
  {ITM_MtoLI,         ITM_LItoM,         ITM_LItoM,           0, UT_DISTANCE},
  {ITM_CHItoM,        ITM_MtoCHI,        0,                   0, UT_DISTANCE},
  {ITM_MtoCHI,        ITM_CHItoM,        ITM_CHItoM,          0, UT_DISTANCE},
  {ITM_YINtoM,        ITM_MtoYIN,        0,                   0, UT_DISTANCE},
  {ITM_MtoYIN,        ITM_YINtoM,        ITM_YINtoM,          0, UT_DISTANCE},
  {ITM_CUNtoM,        ITM_MtoCUN,        0,                   0, UT_DISTANCE},
  {ITM_MtoCUN,        ITM_CUNtoM,        ITM_CUNtoM,          0, UT_DISTANCE},
  {ITM_ZHANGtoM,      ITM_MtoZHANG,      0,                   0, UT_DISTANCE},
  {ITM_MtoZHANG,      ITM_ZHANGtoM,      ITM_ZHANGtoM,        0, UT_DISTANCE},
  {ITM_FENtoM,        ITM_MtoFEN,        0,                   0, UT_DISTANCE},
  {ITM_MtoFEN,        ITM_FENtoM,        ITM_FENtoM,          0, UT_DISTANCE},
  {ITM_MI2toKM2,      ITM_KM2toMI2,      0,                   6, UT_AREA},
  {ITM_KM2toMI2,      ITM_MI2toKM2,      ITM_MI2toKM2,        6, UT_AREA},
  {ITM_NMI2toKM2,     ITM_KM2toNMI2,     0,                   6, UT_AREA},
  {ITM_KM2toNMI2,     ITM_NMI2toKM2,     ITM_NMI2toKM2,       6, UT_AREA},
  {ITM_KMHtoMPS,      ITM_MPStoKMH,      0,                   0, UT_SPEED},
  {ITM_MPStoKMH,      ITM_KMHtoMPS,      ITM_KMHtoMPS,        0, UT_SPEED},
  {ITM_RPMtoDEGPS,    ITM_DEGPStoRPM,    ITM_DEGPStoRADPS,    0, UT_ANGULAR_SPEED},
  {ITM_DEGPStoRPM,    ITM_RPMtoDEGPS,    ITM_RPMtoRADPS,      0, UT_ANGULAR_SPEED},
  {ITM_MPHtoMPS,      ITM_MPStoMPH,      0,                   0, UT_SPEED},
  {ITM_MPStoMPH,      ITM_MPHtoMPS,      ITM_MPHtoMPS,        0, UT_SPEED},
  {ITM_RPMtoRADPS,    ITM_RADPStoRPM,    0,                   0, UT_ANGULAR_SPEED},
  {ITM_RADPStoRPM,    ITM_RPMtoRADPS,    ITM_RPMtoRADPS,      0, UT_ANGULAR_SPEED},
  {ITM_INCHtoCM,      ITM_CMtoINCH,      0,                  -2, UT_DISTANCE},
  {ITM_CMtoINCH,      ITM_INCHtoCM,      ITM_INCHtoCM,       -2, UT_DISTANCE},
  {ITM_NMItoMI,       ITM_MItoNMI,       ITM_MILEtoM,         0, UT_DISTANCE},
  {ITM_MItoNMI,       ITM_NMItoMI,       ITM_NMItoM,          0, UT_DISTANCE},
  {ITM_FURtoM,        ITM_MtoFUR,        0,                   0, UT_DISTANCE},
  {ITM_MtoFUR,        ITM_FURtoM,        ITM_FURtoM,          0, UT_DISTANCE},
  {ITM_FTNtoS,        ITM_StoFTN,        0,                   0, UT_TIME},
  {ITM_StoFTN,        ITM_FTNtoS,        ITM_FTNtoS,          0, UT_TIME},
  {ITM_FPFtoMPS,      ITM_MPStoFPF,      0,                   0, UT_SPEED},
  {ITM_MPStoFPF,      ITM_FPFtoMPS,      ITM_FPFtoMPS,        0, UT_SPEED},
  {ITM_BRDStoM,       ITM_MtoBRDS,       0,                   0, UT_DISTANCE},
  {ITM_MtoBRDS,       ITM_BRDStoM,       ITM_BRDStoM,         0, UT_DISTANCE},
  {ITM_FIRtoKG,       ITM_KGtoFIR,       0,                   0, UT_MASS},
  {ITM_KGtoFIR,       ITM_FIRtoKG,       ITM_FIRtoKG,         0, UT_MASS},
  {ITM_FPFtoKPH,      ITM_KPHtoFPF,      ITM_KMHtoMPS,        0, UT_SPEED},
  {ITM_KPHtoFPF,      ITM_FPFtoKPH,      ITM_FPFtoMPS,        0, UT_SPEED},
  {ITM_BRDStoIN,      ITM_INtoBRDS,      ITM_INCHtoCM,       -2, UT_DISTANCE},
  {ITM_INtoBRDS,      ITM_BRDStoIN,      ITM_BRDStoM,         0, UT_DISTANCE},
  {ITM_FIRtoLB,       ITM_LBtoFIR,       ITM_LBStoKG,         0, UT_MASS},
  {ITM_LBtoFIR,       ITM_FIRtoLB,       ITM_FIRtoKG,         0, UT_MASS},
  {ITM_FPFtoMPH,      ITM_MPHtoFPF,      ITM_MPHtoMPS,        0, UT_SPEED},
  {ITM_MPHtoFPF,      ITM_FPFtoMPH,      ITM_FPFtoMPS,        0, UT_SPEED},
  {ITM_FPStoKMH,      ITM_KMHtoFPS,      ITM_KMHtoMPS,        0, UT_SPEED},
  {ITM_KMHtoFPS,      ITM_FPStoKMH,      ITM_FPStoMPS,        0, UT_SPEED},
  {ITM_FPStoMPS,      ITM_MPStoFPS,      0,                   0, UT_SPEED},
  {ITM_MPStoFPS,      ITM_FPStoMPS,      ITM_FPStoMPS,        0, UT_SPEED},
  {ITM_HMStoHR,       ITM_HRtoHMS,       0,                   0, UT_NOT_CONFIGURABLE},
  {ITM_HRtoHMS,       ITM_HMStoHR,       0,                   0, UT_NOT_CONFIGURABLE},
  {ITM_L100toKML,     ITM_KMLtoL100,     0,                   0, UT_FUELECON},
  {ITM_KMLtoL100,     ITM_L100toKML,     0,                   0, UT_FUELECON},
  {ITM_KMLEtoK100K,   ITM_K100KtoKMLE,   0,                   0, UT_EVECON},
  {ITM_K100KtoKMLE,   ITM_KMLEtoK100K,   0,                   0, UT_EVECON},
  {ITM_K100KtoKMK,    ITM_KMKtoK100K,    0,                   0, UT_EVECON},
  {ITM_KMKtoK100K,    ITM_K100KtoKMK,    0,                   0, UT_EVECON},
  {ITM_L100toMGUS,    ITM_MGUStoL100,    0,                   0, UT_FUELECON},
  {ITM_MGUStoL100,    ITM_L100toMGUS,    0,                   0, UT_FUELECON},
  {ITM_MGEUStoK100M,  ITM_K100MtoMGEUS,  0,                   0, UT_EVECON},
  {ITM_K100MtoMGEUS,  ITM_MGEUStoK100M,  0,                   0, UT_EVECON},
  {ITM_K100KtoK100M,  ITM_K100MtoK100K,  0,                   0, UT_EVECON},
  {ITM_K100MtoK100K,  ITM_K100KtoK100M,  0,                   0, UT_EVECON},
  {ITM_L100toMGUK,    ITM_MGUKtoL100,    0,                   0, UT_FUELECON},
  {ITM_MGUKtoL100,    ITM_L100toMGUK,    0,                   0, UT_FUELECON},
  {ITM_MGEUKtoK100M,  ITM_K100MtoMGEUK,  0,                   0, UT_EVECON},
  {ITM_K100MtoMGEUK,  ITM_MGEUKtoK100M,  0,                   0, UT_EVECON},
  {ITM_K100MtoMIK,    ITM_MIKtoK100M,    0,                   0, UT_EVECON},
  {ITM_MIKtoK100M,    ITM_K100MtoMIK,    0,                   0, UT_EVECON},
  {ITM_CUPCtoFZUS,    ITM_FZUStoCUPC,    ITM_FZUStoML,       -3, UT_VOLUME},
  {ITM_CUPCtoML,      ITM_MLtoCUPC,      0,                  -3, UT_VOLUME},
  {ITM_CUPUKtoFZUK,   ITM_FZUKtoCUPUK,   ITM_FZUKtoML,       -3, UT_VOLUME},
  {ITM_CUPUKtoML,     ITM_MLtoCUPUK,     0,                  -3, UT_VOLUME},
  {ITM_FZUKtoCUPUK,   ITM_CUPUKtoFZUK,   ITM_CUPUKtoML,      -3, UT_VOLUME},
  {ITM_FZUKtoTBSPUK,  ITM_TBSPUKtoFZUK,  ITM_TBSPUKtoML,     -3, UT_VOLUME},
  {ITM_FZUKtoTSPUK,   ITM_TSPUKtoFZUK,   ITM_TSPUKtoML,      -3, UT_VOLUME},
  {ITM_FZUStoCUPC,    ITM_CUPCtoFZUS,    ITM_CUPCtoML,       -3, UT_VOLUME},
  {ITM_FZUStoTBSPC,   ITM_TBSPCtoFZUS,   ITM_TBSPCtoML,      -3, UT_VOLUME},
  {ITM_FZUStoTSPC,    ITM_TSPCtoFZUS,    ITM_TSPCtoML,       -3, UT_VOLUME},
  {ITM_MLtoCUPC,      ITM_CUPCtoML,      ITM_CUPCtoML,       -3, UT_VOLUME},
  {ITM_MLtoCUPUK,     ITM_CUPUKtoML,     ITM_CUPUKtoML,      -3, UT_VOLUME},
  {ITM_MLtoPINTLQ,    ITM_PINTLQtoML,    ITM_PINTLQtoML,     -3, UT_VOLUME},
  {ITM_MLtoPINTUK,    ITM_PINTUKtoML,    ITM_PINTUKtoML,     -3, UT_VOLUME},
  {ITM_MLtoQT,        ITM_QTtoML,        ITM_QTtoL,           0, UT_VOLUME},
  {ITM_MLtoQTUS,      ITM_QTUStoML,      ITM_QTUStoL,         0, UT_VOLUME},
  {ITM_MLtoTBSPC,     ITM_TBSPCtoML,     ITM_TBSPCtoML,      -3, UT_VOLUME},
  {ITM_MLtoTBSPUK,    ITM_TBSPUKtoML,    ITM_TBSPUKtoML,     -3, UT_VOLUME},
  {ITM_MLtoTSPC,      ITM_TSPCtoML,      ITM_TSPCtoML,       -3, UT_VOLUME},
  {ITM_MLtoTSPUK,     ITM_TSPUKtoML,     ITM_TSPUKtoML,      -3, UT_VOLUME},
  {ITM_PINTLQtoML,    ITM_MLtoPINTLQ,    0,                  -3, UT_VOLUME},
  {ITM_PINTUKtoML,    ITM_MLtoPINTUK,    0,                  -3, UT_VOLUME},
  {ITM_QTtoML,        ITM_MLtoQT,        0,                  -3, UT_VOLUME},
  {ITM_QTUStoML,      ITM_MLtoQTUS,      0,                  -3, UT_VOLUME},
  {ITM_TBSPCtoFZUS,   ITM_FZUStoTBSPC,   ITM_FZUStoML,       -3, UT_VOLUME},
  {ITM_TBSPCtoML,     ITM_MLtoTBSPC,     0,                  -3, UT_VOLUME},
  {ITM_TBSPUKtoFZUK,  ITM_FZUKtoTBSPUK,  ITM_FZUKtoML,       -3, UT_VOLUME},
  {ITM_TBSPUKtoML,    ITM_MLtoTBSPUK,    0,                  -3, UT_VOLUME},
  {ITM_TSPCtoFZUS,    ITM_FZUStoTSPC,    ITM_FZUStoML,       -3, UT_VOLUME},
  {ITM_TSPCtoML,      ITM_MLtoTSPC,      0,                  -3, UT_VOLUME},
  {ITM_TSPUKtoFZUK,   ITM_FZUKtoTSPUK,   ITM_FZUKtoML,       -3, UT_VOLUME},
  {ITM_TSPUKtoML,     ITM_MLtoTSPUK,     0,                  -3, UT_VOLUME},
  {ITM_MLtoIN3,       ITM_IN3toML,       ITM_IN3toML,        -3, UT_VOLUME},
  {ITM_IN3toML,       ITM_MLtoIN3,       0,                  -3, UT_VOLUME},
  {ITM_FT3toGLUK,     ITM_GLUKtoFT3,     ITM_GLUKtoL,         0, UT_VOLUME},
  {ITM_GLUKtoFT3,     ITM_FT3toGLUK,     ITM_FT3toL,          0, UT_VOLUME},
  {ITM_LtoFT3,        ITM_FT3toL,        ITM_FT3toL,          0, UT_VOLUME},
  {ITM_FT3toL,        ITM_LtoFT3,        0,                   0, UT_VOLUME},
  {ITM_LtoQTUS,       ITM_QTUStoL,       ITM_QTUStoL,         0, UT_VOLUME},
  {ITM_QTUStoL,       ITM_LtoQTUS,       0,                   0, UT_VOLUME},
  {ITM_GLUKtoFZUK,    ITM_FZUKtoGLUK,    ITM_FZUKtoML,       -3, UT_VOLUME},
  {ITM_FZUKtoGLUK,    ITM_GLUKtoFZUK,    ITM_GLUKtoL,         0, UT_VOLUME},
  {ITM_GLUStoFZUS,    ITM_FZUStoGLUS,    ITM_FZUStoML,       -3, UT_VOLUME},
  {ITM_FZUStoGLUS,    ITM_GLUStoFZUS,    ITM_GLUStoL,         0, UT_VOLUME},
  {ITM_DEGtoRAD,      ITM_RADtoDEG,      0,                   0, UT_ANGLE},
  {ITM_RADtoDEG,      ITM_DEGtoRAD,      ITM_DEGtoRAD,        0, UT_ANGLE},
  {ITM_DEGtoGRAD,     ITM_GRADtoDEG,     ITM_GRADtoRAD,       0, UT_ANGLE},
  {ITM_GRADtoDEG,     ITM_DEGtoGRAD,     ITM_DEGtoRAD,        0, UT_ANGLE},
  {ITM_GRADtoRAD,     ITM_RADtoGRAD,     0,                   0, UT_ANGLE},
  {ITM_RADtoGRAD,     ITM_GRADtoRAD,     ITM_GRADtoRAD,       0, UT_ANGLE},
  {ITM_PRtoDB,        ITM_DBtoPR,        0,                   0, UT_NOT_CONFIGURABLE},
  {ITM_FRtoDB,        ITM_DBtoFR,        0,                   0, UT_NOT_CONFIGURABLE},
  {ITM_DBtoPR,        ITM_PRtoDB,        0,                   0, UT_NOT_CONFIGURABLE},
  {ITM_DBtoFR,        ITM_FRtoDB,        0,                   0, UT_NOT_CONFIGURABLE},
  {ITM_EVtoJ,         ITM_JtoEV,         0,                   0, UT_ENERGY},
  {ITM_JtoEV,         ITM_EVtoJ,         ITM_EVtoJ,           0, UT_ENERGY},
  {ITM_MMtoBANANA,    ITM_BANANAtoMM,    ITM_BANANAtoMM,     -3, UT_DISTANCE},
  {ITM_BANANAtoMM,    ITM_MMtoBANANA,    0,                  -3, UT_DISTANCE},
  {ITM_INCHtoBANANA,  ITM_BANANAtoINCH,  ITM_BANANAtoMM,     -3, UT_DISTANCE},
  {ITM_BANANAtoINCH,  ITM_INCHtoBANANA,  ITM_INCHtoCM,       -2, UT_DISTANCE},
  {ITM_ERGtoJ,        ITM_JtoERG,        0,                   0, UT_ENERGY},
  {ITM_JtoERG,        ITM_ERGtoJ,        ITM_ERGtoJ,          0, UT_ENERGY},
  {ITM_FoetoJ,        ITM_JtoFoe,        0,                   0, UT_ENERGY},
  {ITM_JtoFoe,        ITM_FoetoJ,        ITM_FoetoJ,          0, UT_ENERGY},
  {ITM_KNOTtoMPS,     ITM_MPStoKNOT,     0,                   0, UT_SPEED},
  {ITM_MPStoKNOT,     ITM_KNOTtoMPS,     ITM_KNOTtoMPS,       0, UT_SPEED},
  {ITM_DEGPStoRADPS,  ITM_RADPStoDEGPS,  0,                   0, UT_ANGULAR_SPEED},
  {ITM_RADPStoDEGPS,  ITM_DEGPStoRADPS,  ITM_DEGPStoRADPS,    0, UT_ANGULAR_SPEED},
  {ITM_SLUGtoKG,      ITM_KGtoSLUG,      0,                   0, UT_MASS},
  {ITM_KGtoSLUG,      ITM_SLUGtoKG,      ITM_SLUGtoKG,        0, UT_MASS},
  {ITM_SLINCHtoKG,    ITM_KGtoSLINCH,    0,                   0, UT_MASS},
  {ITM_KGtoSLINCH,    ITM_SLINCHtoKG,    ITM_SLINCHtoKG,      0, UT_MASS},
  {ITM_BLOBtoKG,      ITM_KGtoBLOB,      0,                   0, UT_MASS},
  {ITM_KGtoBLOB,      ITM_BLOBtoKG,      ITM_BLOBtoKG,        0, UT_MASS},
  {ITM_TONNEtoKG,     ITM_KGtoTONNE,     0,                   0, UT_MASS},
  {ITM_KGtoTONNE,     ITM_TONNEtoKG,     ITM_TONNEtoKG,       0, UT_MASS},
};

// Walks the table once and compares each row with the one before it. Being constexpr, it can run
// inside the static_assert below, so a row put in the wrong place stops the build instead of
// making findPair miss items at run time.
static constexpr bool pairsAreSorted(void) {
  // Starts at 1 because each step looks back at row i - 1.
  for(int i = 1; i < NUMBER_OF_CONVERSION_PAIRS; i++) {
    // The test is >= and not >, so two rows with the same item number are rejected too; findPair
    // would only ever return the first of them. It also catches a table with fewer rows than
    // NUMBER_OF_CONVERSION_PAIRS, because the remaining entries are zero-filled and an item of 0
    // after a positive one breaks the order.
    if(convertPairs[i - 1].item >= convertPairs[i].item) {
      return false;
    }
  }
  return true;
}
// The order depends on the numeric values of the ITM_ constants, not on their names, so
// renumbering items can trigger this even when the table itself was not edited. The cure is to
// move the rows, not to relax the check.
static_assert(pairsAreSorted(), "the conversion pairs must be sorted by item number");

// Returns the row whose item equals input, or nullptr when there is none. The search narrows down
// to the first row whose item is not less than input and tests for equality only at the end. The
// pointer refers to the static table, so it stays valid for the whole run and must not be freed.
const convPair_t *findPair(int16_t input) {
  // The range is half open: lo can still be the answer, hi is one past the last candidate.
  // Starting hi at the row count lets lo end there when input is larger than every item.
  int lo = 0, hi = NUMBER_OF_CONVERSION_PAIRS;
  // Each pass shrinks the range, since mid is always below hi. With items 10, 20, 30 and input 20:
  // mid is 1, 20 is not less than 20, so hi becomes 1; then mid is 0, 10 is less, so lo becomes 1
  // and the loop ends on the matching row.
  while(lo < hi) {
    const int mid = (lo + hi) / 2;
    if(convertPairs[mid].item < input) {
      lo = mid + 1;
    }
    else {
      // Keeps mid reachable, because this row may be the match itself; hi = mid - 1 could drop it.
      hi = mid;
    }
  }
  // The bounds test has to come first. With items 10, 20, 30 and input 40, lo ends at 3, and
  // reading that row would go past the table. An input of 25 ends at lo = 2, where 30 differs from
  // 25, so the result is nullptr.
  return (lo < NUMBER_OF_CONVERSION_PAIRS && convertPairs[lo].item == input) ? &convertPairs[lo] : nullptr;
}

// Returns the item that undoes input, for example ITM_MtoFT for ITM_FTtoM, and copies the other
// columns of the row to the caller. For an unknown item it returns 0 and leaves the outputs
// untouched, so a caller must test the result before using them or set them beforehand.
int16_t conversionPartner(int16_t input, int16_t *unity, int8_t *exponent, uint8_t *type) {
  const convPair_t *pair = findPair(input);
  if(pair == nullptr) {
    return 0;
  }
  // Each output is optional: a caller that does not need a column passes nullptr, as
  // isStandardPair does for all three.
  if(unity != nullptr) {
    *unity = pair->unity;
  }
  if(exponent != nullptr) {
    *exponent = pair->exponent;
  }
  if(type != nullptr) {
    *type = pair->type;
  }
  return pair->partner;
}

// True for an item that has a row of its own. Both directions of a conversion are separate rows,
// so ITM_FTtoM and ITM_MtoFT are each recognised directly.
bool isItemConversion(int16_t itemNr) {
  return findPair(itemNr) != nullptr;
}

// Tells whether two conversions deal with the same kind of quantity, so that the result of one can
// be carried over to the other. ITM_FTtoM and ITM_INCHtoMM are both UT_DISTANCE and give true;
// ITM_LBFFTtoNM and ITM_BTUtoJ give false, as torque and energy are separate types. The order of
// the arguments does not matter, and the same item given twice passes if its type is configurable.
bool areBothConvertConfigurable(int16_t item1Nr, int16_t item2Nr) {
  const convPair_t *a = findPair(item1Nr);
  const convPair_t *b = findPair(item2Nr);
  // The null tests come before the type reads, so an unknown item gives false. UT_NOT_CONFIGURABLE
  // needs its own test because it is a shared marker and not a quantity: ITM_HMStoHR and
  // ITM_PRtoDB both carry it, and would otherwise match each other.
  return a != nullptr && b != nullptr && a->type == b->type && a->type != UT_NOT_CONFIGURABLE;
}

// True when item2Nr is listed as the inverse of item1Nr. Only the row of item1Nr is read, so the
// answer is the same for swapped arguments only as long as the table lists the pair in both
// directions.
bool isStandardPair(int16_t item1Nr, int16_t item2Nr) {
  // conversionPartner returns 0 for an unknown item. Without the test for 0, an unknown item1Nr
  // together with an item2Nr of 0 would count as a pair.
  return item2Nr != 0 && conversionPartner(item1Nr, nullptr, nullptr, nullptr) == item2Nr;
}

// Reports whether itemNr is a conversion, and for an even x also hands out its partner. The return
// value does not depend on x: with an odd x the result is still true, but *oddNrPartner keeps its
// old value, so the caller needs to have set it.
bool isOneOfAConvertPair(int16_t x, int16_t itemNr, int16_t *oddNrPartner) {
  const convPair_t *pair = findPair(itemNr);
  if(pair == nullptr) {
    return false;
  }
  // Zero counts as even, and the test also works for negative x, since -3 % 2 is -1 and not 0. The
  // pointer may be nullptr when only the yes or no answer is wanted.
  if(x % 2 == 0 && oddNrPartner != nullptr) {
    *oddNrPartner = pair->partner;
  }
  return true;
}

// Takes a value in the unit that itemNr produces and brings it to the base unit in at most two
// steps. For ITM_MMtoINCH the value is in inches: unity ITM_INCHtoCM turns 10 into 25.4 cm, then
// exponent -2 gives 0.254 m. For ITM_FTtoM both columns are 0, because the result is already in
// metres, and nothing runs. An unknown item leaves the value as it is.
void runConversionToSI(int16_t itemNr) {
  const convPair_t *pair = findPair(itemNr);
  if(pair == nullptr) {
    return;
  }
  // A unity of 0 means that no conversion is needed, only the power of ten if there is one.
  // ITM_INCHtoMM is such a row: its result is in millimetres, and exponent -3 alone leads to
  // metres.
  if(pair->unity != 0) {
    runFunction(pair->unity);
  }
  // Comes after unity because the exponent belongs to the unit in which unity ends: the -2 of
  // ITM_MMtoINCH scales centimetres, not inches.
  if(pair->exponent != 0) {
    // The exponent is passed with an offset of 100, which keeps the argument positive: -3 becomes
    // 97 and 6 becomes 106. Without the offset, -3 cast to uint16_t would turn into 65533.
    fnMultiplySI((uint16_t)(100 + pair->exponent));
  }
}

void runConversionFromSI(int16_t itemNr) {
  const convPair_t *pair = findPair(itemNr);
  if(pair == nullptr) {
    return;
  }
  if(pair->exponent != 0) {
    // Subtracting flips the sign of the power of ten relative to runConversionToSI: exponent -3
    // gives 103 here and 97 there, so the two scalings cancel each other.
    fnMultiplySI((uint16_t)(100 - pair->exponent));
  }
  if(pair->unity != 0) {
    // The table stores unity only in the direction towards the base unit. Its inverse is found
    // through the row of unity itself, where the partner column holds it: ITM_INCHtoCM leads to
    // ITM_CMtoINCH. Any item used as unity therefore needs a row of its own; if it has none, this
    // step is skipped.
    const convPair_t *unity = findPair(pair->unity);
    if(unity != nullptr) {
      runFunction(unity->partner);
    }
  }
  // Runs for every known item, even when exponent and unity are both 0: for ITM_FTtoM the value is
  // in metres and ITM_MtoFT alone gives feet. It has to come last, because the partner starts from
  // the unit itemNr produces. With ITM_CtoF, 300 K first becomes 80.33 °F through ITM_KtoF, and
  // only then does ITM_FtoC give 26.85 °C; in the other order the offsets would be applied to the
  // wrong scale.
  runFunction(pair->partner);
}
