// Store items: X (and Y, Z or the whole stack) into registers and variables,
// register arithmetic, minimum and maximum, and configuration registers.
//
// Rules of this file:
//  1. Every test (existence, write protection, type, range) comes before the
//     first write, so that a refused store changes no register.
//  2. The reserved variables 2031..2047 own fixed blocks of calculator
//     memory: they are written in place and never reallocated.
#pragma once

#include "core/typeDefinitions.h"

#include <cstddef>
#include <cstdint>

// Zoom step of the graph's y axis (-16..16); 18 makes the graph take its y
// range from the variables of the upper and lower y limit.
extern int8_t PLOT_ZMY;

// The value of a configuration register (dtConfig): 840 bytes, little-endian,
// written byte for byte into backup and state files.
typedef struct {
  uint8_t  shortIntegerMode;               //   0
  uint8_t  shortIntegerWordSize;           //   1
  uint8_t  displayFormat;                  //   2
  uint8_t  displayFormatDigits;            //   3
  uint16_t gapItemLeft;                    //   4
  uint16_t gapItemRight;                   //   6
  uint16_t gapItemRadix;                   //   8
  uint8_t  grpGroupingLeft;                //  10
  uint8_t  grpGroupingGr1LeftOverflow;     //  11
  uint8_t  grpGroupingGr1Left;             //  12
  uint8_t  grpGroupingRight;               //  13
  uint8_t  padding14[2];
  uint32_t currentAngularMode;             //  16
  uint16_t lrSelection;                    //  20
  uint16_t lrChosen;                       //  22
  uint32_t denMax;                         //  24
  uint8_t  displayStack;                   //  28
  uint8_t  padding29[3];
  uint32_t firstGregorianDay;              //  32
  uint8_t  roundingMode;                   //  36
  uint8_t  padding37[3];
  uint64_t systemFlags0;                   //  40
  uint64_t systemFlags1;                   //  48
  uint8_t  kbd_usr[666];                   //  56: 37 keys of 18 bytes
  uint8_t  compatibility_byte1;            // 722
  uint8_t  compatibility_byte19;
  uint8_t  compatibility_byte27;
  uint8_t  compatibility_byte29;
  uint8_t  compatibility_byte21;
  uint8_t  compatibility_byte30;
  uint8_t  compatibility_byte00;           // 728
  uint8_t  padding729;
  uint16_t compatibility_int1;             // 730
  uint8_t  Input_Default;                  // 732
  uint8_t  dispBase;                       // 733: 1 when set
  uint8_t  compatibility_byte31;
  uint8_t  compatibility_byte26;
  uint32_t compatibility_float1;           // 736: 0.1 as a float
  uint32_t compatibility_float2;           // 740: 0.2 as a float
  uint8_t  Norm_Key_00[20];                // 744: int16 func, char[16] funcParam, bool used, padding
  uint8_t  compatibility_byte2_15[14];     // 764
  uint8_t  fractionDigits;                 // 778
  uint8_t  compatibility_byte23;
  uint8_t  compatibility_byte16;
  uint8_t  compatibility_byte20;
  uint8_t  compatibility_byte17;
  uint8_t  IrFractionsCurrentStatus;       // 783
  uint8_t  compatibility_byte18;
  uint8_t  displayStackSHOIDISP;           // 785
  uint8_t  compatibility_byte25;
  uint8_t  compatibility_byte24;
  uint8_t  bcdDisplaySign;                 // 788
  uint8_t  DRG_Cycling;                    // 789
  uint8_t  DM_Cycling;                     // 790
  uint8_t  compatibility_byte22;
  uint8_t  LongPressM;                     // 792
  uint8_t  LongPressF;                     // 793
  uint8_t  padding794[2];
  uint32_t lastDenominator;                // 796
  uint8_t  significantDigits;              // 800
  uint8_t  padding801[7];
  uint64_t randomState;                    // 808
  uint64_t randomInc;                      // 816
  int16_t  exponentLimit;                  // 824
  int16_t  exponentHideLimit;              // 826
  uint32_t lastIntegerBase;                // 828
  uint8_t  compatibility_byte28;           // 832
  uint8_t  timeDisplayFormatDigits;        // 833
  uint8_t  reservedForPossibleFutureUse[6];
} __attribute__((packed, aligned(4))) dtConfigDescriptor_t;
static_assert(sizeof(dtConfigDescriptor_t) == 840);
static_assert(offsetof(dtConfigDescriptor_t, systemFlags0) == 40);
static_assert(offsetof(dtConfigDescriptor_t, compatibility_byte1) == 722);
static_assert(offsetof(dtConfigDescriptor_t, Input_Default) == 732);
static_assert(offsetof(dtConfigDescriptor_t, Norm_Key_00) == 744);
static_assert(offsetof(dtConfigDescriptor_t, fractionDigits) == 778);
static_assert(offsetof(dtConfigDescriptor_t, lastDenominator) == 796);
static_assert(offsetof(dtConfigDescriptor_t, randomState) == 808);
static_assert(offsetof(dtConfigDescriptor_t, exponentLimit) == 824);
static_assert(offsetof(dtConfigDescriptor_t, timeDisplayFormatDigits) == 833);

// Whether the register exists now: 0..125, 135..136, a defined local
// register or named variable, a reserved variable 2000..2025 or 2031..2047.
// Silent.
bool isRegInRange(calcRegister_t regist);
// isRegInRange, raising ERROR_OUT_OF_RANGE when false.
bool regInRange(calcRegister_t regist);
// Whether regist and its count - 1 successors form a block of 2STO/3STO and
// 2RCL/3RCL; when not, ERROR_OUT_OF_RANGE is raised in the name of function.
bool storeRecallBlockFits(calcRegister_t regist, int count, const char *function);
// Whether a stack image of size levels may start at start (STOS, RCLS):
// below 100 it must end before X, else it must be a block of defined local
// registers. When not, an error is raised in the name of item and function.
bool stackImageFits(calcRegister_t start, int size, const char *item, const char *function);
// False, with ERROR_WRITE_PROTECTED_VAR, for a write-protected reserved variable.
bool _checkReadOnlyVariable(calcRegister_t regist);
// Copies X into the register, converting for reserved variables. Raises on
// a value a reserved variable cannot take, and then writes nothing.
void _storeValue(calcRegister_t regist);

// After a write into the named variable STATS: the statistical sums are
// recomputed from a statistics matrix (two real columns), or cleared when
// clearOtherwise. Other registers: nothing.
void statisticsAfterStore(calcRegister_t regist, bool clearOtherwise);

void fnStore(uint16_t regist);
void fn2Sto(uint16_t regist);
void fn3Sto(uint16_t regist);
void fnStoreAdd(uint16_t regist);
void fnStoreSub(uint16_t regist);
void fnStoreMult(uint16_t regist);
void fnStoreDiv(uint16_t regist);
void fnStoreMin(uint16_t regist);
void fnStoreMax(uint16_t regist);
void fnStoreConfig(uint16_t regist);
void fnStoreStack(uint16_t regist);
// The first six bytes of the alpha text (whole glyphs) as a string.
void fn42AlphaStore(uint16_t regist);
