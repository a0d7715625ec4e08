// The settings items: each sets one setting of the calculator (often with a
// clamp) or pushes it into X as a long integer for programs to read, and
// asks the status bar and the softkeys to follow.
//
// Rules of this file
//  1. A setter that reads its value from X (ISM, ADM, DMXX, DF, NDEC) takes
//     only an integer: any other X raises the error of getRegisterAsLongInt
//     (a real with a fraction the data-type error) and changes nothing.
//  2. A getter lifts the stack and leaves its value in X as a long integer.
//  3. Argument entry and scripts keep the items with an argument to their
//     range; the functions clamp only where the comments say, so that a
//     program step read from a file still gives a valid setting.
#pragma once

#include <cstdint>

// Rounding mode (RMODE 0..6) and its getter.
void fnSetRoundingMode(uint16_t mode);
void fnGetRoundingMode(uint16_t unusedButMandatoryParameter);

// Sign mode of short integers: SIM_UNSIGN .. SIM_SIGNMT.
void fnIntegerMode(uint16_t mode);
// ISM#: 2 two's complement, 1 ones' complement, 0 unsigned, -1 sign and magnitude.
void fnGetIntegerSignMode(uint16_t unusedButMandatoryParameter);
// ISM: X 0, 1, 2 choose unsigned, ones', two's complement; any other integer sign and magnitude.
void fnSetISM(uint16_t unusedButMandatoryParameter);
// WSIZE#: the word size, shown with the bits label.
void fnGetWordSize(uint16_t unusedButMandatoryParameter);
// 6:2 .. 64:2 and 6:u .. 64:u: word size, then two's complement or unsigned.
void fnByteShortcutsS(uint16_t wordSize);
void fnByteShortcutsU(uint16_t wordSize);
// BCDUNS, 9CMPL, 10CMPL: BCDu .. BCD10c; another value changes nothing.
void fnSetBCD(uint16_t bcd);
// dSI 0..3: stack lines given to X shown in other bases.
void fnShoiXRepeats(uint16_t lines);
// dBASE 0..16, 1 stored as 0 (no base lines).
void fnSetBaseNr(uint16_t base);

// Significant and fraction digits 0..34, 0 stored as 34, and their getters.
void fnSetSignificantDigits(uint16_t digits);
void fnGetSignificantDigits(uint16_t unusedButMandatoryParameter);
void fnSetFractionDigits(uint16_t digits);
void fnGetFractionDigits(uint16_t unusedButMandatoryParameter);
// RNG 0..6145, 98 and below give 99; HIDE 0..99, 1..11 give 12.
void fnRange(uint16_t limit);
void fnGetRange(uint16_t unusedButMandatoryParameter);
void fnHide(uint16_t limit);
void fnGetHide(uint16_t unusedButMandatoryParameter);

// Angular mode amRadian .. amMultPi; ADM from X (0..4, others ignored).
void fnAngularMode(uint16_t angularMode);
void fnGetADM(uint16_t unusedButMandatoryParameter);
void fnSetADM(uint16_t unusedButMandatoryParameter);
// Largest denominator from X (through fnDenMax) and its getter.
void fnGetDMX(uint16_t unusedButMandatoryParameter);
void fnSetDMX(uint16_t unusedButMandatoryParameter);
// Display format from X (DF_ALL .. DF_UN, others ignored) and its digits
// from X (the format stays), with their getters.
void fnGetREALDF(uint16_t unusedButMandatoryParameter);
void fnSetREALDF(uint16_t unusedButMandatoryParameter);
void fnGetNDEC(uint16_t unusedButMandatoryParameter);
void fnSetNDEC(uint16_t unusedButMandatoryParameter);

// Digit groups: integer part, the lowest integer group, its overflow, fraction part.
void fnSettingsDispFormatGrpL(uint16_t digits);
void fnSettingsDispFormatGrp1Lo(uint16_t digits);
void fnSettingsDispFormatGrp1L(uint16_t digits);
void fnSettingsDispFormatGrpR(uint16_t digits);
// IPART, RADIX, FPART: the menus of separator choices.
void fnMenuGapL(uint16_t unusedButMandatoryParameter);
void fnMenuGapRX(uint16_t unusedButMandatoryParameter);
void fnMenuGapR(uint16_t unusedButMandatoryParameter);
// I.DEF0, I.DEFr, I.DEFc, I.DEFi: the type of typed integers.
void fnInDefault(uint16_t inputDefault);
// a b/c: the fraction display on and off, or through its cycle with FRCYC.
void fnFractionType(uint16_t unusedButMandatoryParameter);
// F.14 .. F.1234 and M.14 .. M.1234; any other value restores both defaults.
void fnLongPressSwitches(uint16_t value);
// SRESET: the comfort key options on, or off when any of them is on.
void fnSafeReset(uint16_t unusedButMandatoryParameter);
// CFLG: flip a flag (its argument prompt), over the system-flag menu.
void fnCFGsettings(uint16_t unusedButMandatoryParameter);
// MEM: free calculator memory in bytes; LSTERR: the code of the last error.
void fnFreeMemory(uint16_t unusedButMandatoryParameter);
void fnGetLastErr(uint16_t unusedButMandatoryParameter);
// The free flash memory in bytes, pushed like MEM (no item runs it).
void fnFreeFlashMemory(uint16_t unusedButMandatoryParameter);
// VERS and WHO: the version and credits screens.
void fnVersion(uint16_t unusedButMandatoryParameter);
void fnWho(uint16_t unusedButMandatoryParameter);
