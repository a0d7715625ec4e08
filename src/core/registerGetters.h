// Reading a register as the type an item wants. Each getter has a quiet
// form, which only answers, and a loud form, which also raises the type
// error (badTypeError) or the domain error (badDomainError).
#pragma once

#include "core/decimalLayer.h"
#include "core/longIntegerType.h"
#include "core/typeDefinitions.h"

#include <cstdint>

void badTypeError(calcRegister_t reg);
void badDomainError(calcRegister_t reg);
void badTypeErrorX(void);
void badDomainErrorX(void);

// true for long integers, reals and short integers (*cmplx = 0) and complex
// numbers (*cmplx = 1); cmplx may be null and is left alone for other types.
bool typeIsNumber(uint32_t type, uint8_t *cmplx);

bool getRegisterAsComplex(calcRegister_t reg, real_t *real, real_t *imag);
bool getRegisterAsComplexOrAnyRealQuiet(calcRegister_t reg, real_t *real, real_t *imag, uint8_t *cmplx);
bool getRegisterAsComplexOrAnyReal(calcRegister_t reg, real_t *real, real_t *imag, uint8_t *cmplx);
bool getRegisterAsComplexOrRealQuiet(calcRegister_t reg, real_t *real, real_t *imag, uint8_t *cmplx);
bool getRegisterAsComplexOrReal(calcRegister_t reg, real_t *real, real_t *imag, uint8_t *cmplx);
bool getRegisterAsAnyRealQuiet(calcRegister_t reg, real_t *real);
bool getRegisterAsAnyReal(calcRegister_t reg, real_t *real);
bool getRegisterAsRealQuiet(calcRegister_t reg, real_t *real);
bool getRegisterAsReal(calcRegister_t reg, real_t *real);
bool getRegisterAsReal34Quiet(calcRegister_t reg, real34_t *real34);

bool    getRegisterAsShortInt(calcRegister_t reg, uint8_t *sign, uint64_t *val, uint8_t *overflow, uint8_t *fractional);
bool    getRegisterAsRawShortInt(calcRegister_t reg, uint64_t *val, uint32_t *base);
// Initialises val on every path (the caller frees it); answers an error code.
uint8_t getRegisterAsLongIntQuiet(calcRegister_t reg, longInteger_t val, uint8_t *fractional);
bool    getRegisterAsLongInt(calcRegister_t reg, longInteger_t val, uint8_t *fractional);

bool getRegisterAsRealAngle(calcRegister_t reg, real_t *val, uint32_t *xAngularMode, bool reduceLongintegerAngle);
void longIntegerAngleReduction(calcRegister_t regist, uint32_t angularMode, real_t *reducedAngle, bool reduceLongintegerAngle);
