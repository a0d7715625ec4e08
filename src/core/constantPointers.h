// The constants of the constants catalog (item CNST and the catalog items),
// by their number 0..83.
#pragma once

#include "core/decimalLayer.h"

#define NUMBER_OF_CATALOG_CONSTANTS 84

// realtConstants[n]: the working real of catalog constant n, a pointer into
// the generated table `constants`. Entry 78 is a zero (its item is not
// available); 36 is NaN, 76 and 77 are -Infinity and +Infinity. Values of
// more than 34 digits are held with all their digits; the caller rounds.
extern const real_t *const realtConstants[NUMBER_OF_CATALOG_CONSTANTS];

// Item CNST (argument 0..83) and the catalog constants: lifts the stack and
// puts the constant, rounded to 34 digits, into X.
void fnConstant(uint16_t constant);
// Item pi: lifts the stack and puts pi into X, rounded to the significant digits.
void fnPi(uint16_t unusedButMandatoryParameter);
