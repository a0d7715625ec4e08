// The logic items: NOT, AND, OR, XOR, NAND, NOR and XNOR bit by bit on
// short integers and on truth values (zero false, anything else true) for
// every other number; the bit count #B and the masks MASKL and MASKR.
#pragma once

#include <cstdint>

void fnLogicalNot(uint16_t unusedButMandatoryParameter);
void fnLogicalAnd(uint16_t unusedButMandatoryParameter);
void fnLogicalOr(uint16_t unusedButMandatoryParameter);
void fnLogicalXor(uint16_t unusedButMandatoryParameter);
void fnLogicalNand(uint16_t unusedButMandatoryParameter);
void fnLogicalNor(uint16_t unusedButMandatoryParameter);
void fnLogicalXnor(uint16_t unusedButMandatoryParameter);
void fnCountBits(uint16_t unusedButMandatoryParameter);
void fnMaskl(uint16_t numberOfBits);
void fnMaskr(uint16_t numberOfBits);

// Per-type handlers
void notShoI(void);
void notCplx(void);
void andShoI(void);
void orShoI(void);
void xorShoI(void);
void nandShoI(void);
void norShoI(void);
void xnorShoI(void);
void andCplx(void);
void orCplx(void);
void xorCplx(void);
void nandCplx(void);
void norCplx(void);
void xnorCplx(void);

// Truth tables indexed by 2 x (truth of Y) + (truth of X).
extern const uint8_t andTable[4];
extern const uint8_t orTable[4];
extern const uint8_t xorTable[4];
extern const uint8_t nandTable[4];
extern const uint8_t norTable[4];
extern const uint8_t xnorTable[4];

// X becomes the truth value res: a long integer when both types are long
// integers, a complex number when either is complex, else a real.
void logicalOpResult(uint8_t res, uint32_t xtype, uint32_t ytype);
// The truth values of Y and X combined by table into X.
void dyadicLogicalOp(const uint8_t table[4]);
