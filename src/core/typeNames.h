// Names of data types, tags, modes and regression models for messages,
// details and listings.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// Regression-model bits
#define CF_LINEAR_FITTING       1
#define CF_EXPONENTIAL_FITTING  2
#define CF_LOGARITHMIC_FITTING  4
#define CF_POWER_FITTING        8
#define CF_ROOT_FITTING        16
#define CF_HYPERBOLIC_FITTING  32
#define CF_PARABOLIC_FITTING   64
#define CF_CAUCHY_FITTING     128
#define CF_GAUSS_FITTING      256
#define CF_ORTHOGONAL_FITTING 512

// The name of data type dt: plain or with its article, optionally blank-padded
// to 21 characters; "???" for a type above 9.
const char *getDataTypeName(uint16_t dt, bool article, bool padWithBlanks);
const char *getRegisterDataTypeName(calcRegister_t regist, bool article, bool padWithBlanks);
// Eight characters naming the register's tag.
const char *getRegisterTagName(calcRegister_t regist, bool padWithBlanks);
const char *getAngularModeName(uint16_t angularMode);
const char *getShortIntegerModeName(uint16_t im);
// Index 0..9 of the lowest of the ten model bits (0 counts as the last model).
uint16_t    LogBaseTwoOfPowersOfTwo(uint16_t selection);
const char *getCurveFitModeName(uint16_t selection);
const char *getCurveFitModeFormula(uint16_t selection);
// The names of every selected model, joined by one blank (in errorMessage).
const char *getCurveFitModeNames(uint16_t selection);
const char *getRunningModeName(uint8_t mode);
// Copies without trailing blanks (the first character stays) / without any blank.
const char *eatSpacesEnd(const char *text);
const char *eatSpacesMid(const char *text);
