// Pushing values given from outside (texts, integers, doubles) onto the
// stack: each lifts the stack and leaves FLAG_ASLIFT set.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// Makes regist a string register holding text.
void   fnStrtoReg(const char *text, calcRegister_t regist);
void   fnStrtoX(const char *text);
void   fnStrInputReal34(const char *text);
void   fnStrInputLongint(const char *text);
void   doubleToXRegisterReal34(double x);
// Lifts only when FLAG_ASLIFT is already set.
void   fnIntInputLongint(int32_t value);
// A long integer or real register as a double, through single precision.
double convert_to_double(calcRegister_t regist);
